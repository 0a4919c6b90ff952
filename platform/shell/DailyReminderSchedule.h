#pragma once

#include "core/foundation/WallClock.h"
#include "platform/shell/NotificationPresenter.h"

#include <QDateTime>
#include <QObject>
#include <QTimer>

#include <optional>

namespace brivalen {

// One notification repeated every day at an hour and a minute of local time.
struct DailyReminderRequest {
    QString identifier;
    QString title;
    QString body;
    int hour = 0;
    int minute = 0;

    bool operator==(const DailyReminderRequest &) const = default;
};

// The daily schedule of reminders, kept by the running application: desktop notification
// services have no scheduled notifications, so nothing fires while the application is closed.
// At most one pending request per identifier.
class DailyReminderSchedule : public QObject {
    Q_OBJECT
public:
    DailyReminderSchedule(NotificationPresenter &presenter, const WallClock &clock,
                          QObject *parent = nullptr);

    // Replaces any pending request with the same identifier.
    void add(const DailyReminderRequest &request);
    void remove(const QString &identifier);
    std::optional<DailyReminderRequest> pending(const QString &identifier) const;
    QList<DailyReminderRequest> pendingRequests() const { return m_requests; }

    // The next time the request fires (local time), absent when none is pending.
    std::optional<QDateTime> nextFireDate(const QString &identifier) const;

    // Shows every reminder whose time has come, then arms the timer again. The timer calls it;
    // it never waits longer than a minute, so suspend and clock changes are caught up.
    void fireDueReminders();

private:
    struct Armed {
        QString identifier;
        QDateTime next;
    };
    QDateTime nextOccurrence(const DailyReminderRequest &request, const QDateTime &after) const;
    void arm();

    NotificationPresenter &m_presenter;
    const WallClock &m_clock;
    QList<DailyReminderRequest> m_requests;
    QList<Armed> m_armed;
    QTimer m_timer;
};

} // namespace brivalen

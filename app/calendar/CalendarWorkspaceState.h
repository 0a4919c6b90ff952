#pragma once

#include "core/calendar/CalendarViewport.h"

#include <QDateTime>
#include <QObject>
#include <QSet>
#include <QString>

namespace brivalen {

// What the calendar overview and the reminders list share: the date shown, the selected day, the
// period, the hidden calendars, the reminders' scope and search, and the new-item counter. Every
// setter notifies only when the value changes.
class CalendarWorkspaceState : public QObject {
    Q_OBJECT
public:
    explicit CalendarWorkspaceState(QObject *parent = nullptr);

    QDateTime date() const { return m_date; }
    void setDate(const QDateTime &date);
    QDateTime selectedDay() const { return m_selectedDay; }
    void setSelectedDay(const QDateTime &day);
    CalendarViewport period() const { return m_period; }
    // Stores the period when it differs.
    void setPeriod(CalendarViewport period);
    const QSet<QString> &hiddenSources() const { return m_hiddenSources; }
    void setHiddenSources(const QSet<QString> &keys);
    void hideSource(const QString &key);
    void showSource(const QString &key);
    // Hidden becomes shown and shown hidden.
    void toggleSource(const QString &key);
    QString reminderScope() const { return m_reminderScope; }
    void setReminderScope(const QString &scope);
    QString reminderQuery() const { return m_reminderQuery; }
    void setReminderQuery(const QString &query);
    qint64 creationRequest() const { return m_creationRequest; }
    void requestCreation();

Q_SIGNALS:
    void dateChanged();
    void selectedDayChanged();
    void periodChanged();
    void hiddenSourcesChanged();
    void reminderScopeChanged();
    void reminderQueryChanged();
    void creationRequestChanged();

private:
    QDateTime m_date;
    QDateTime m_selectedDay;
    CalendarViewport m_period = CalendarViewport::week;
    QSet<QString> m_hiddenSources;
    QString m_reminderScope = QStringLiteral("open");
    QString m_reminderQuery;
    qint64 m_creationRequest = 0;
};

} // namespace brivalen

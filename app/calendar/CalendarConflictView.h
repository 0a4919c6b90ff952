#pragma once

#include "core/caldav/CalendarOutbox.h"
#include "core/calendar/CalendarObject.h"

#include <QDialog>
#include <QString>

#include <optional>

class QVBoxLayout;

namespace brivalen {

class CalendarController;

// The queued calendar changes that a server refused, each with both versions, for the user to
// keep one. A window-modal sheet; it follows the controller's list of conflicts.
class CalendarConflictView : public QDialog {
    Q_OBJECT
public:
    // One version of a conflict as shown.
    struct Side {
        QString title;
        QString summary;
        std::optional<QString> detail;
        bool operator==(const Side &) const = default;
    };

    explicit CalendarConflictView(CalendarController &calendars, QWidget *parent = nullptr);

    // The local version first, then the server's.
    static QList<Side> sides(const CalendarPendingWrite &write);
    static QString rowTitle(const CalendarPendingWrite &write);
    // The start (or due) date of an object as the rows show it; none without either.
    static std::optional<QString> objectDetail(const CalendarObject &object);

    const std::optional<QString> &failure() const { return m_failure; }

private:
    void rebuild();
    void perform(const CalendarPendingWrite &write, bool keepMine);

    CalendarController &m_calendars;
    std::optional<QString> m_failure;
    QVBoxLayout *m_rows;
};

} // namespace brivalen

#pragma once

#include "app/calendar/CalendarDisplaySource.h"
#include "core/calendar/CalendarOccurrence.h"
#include "core/calendar/CalendarTaskSection.h"
#include "core/calendar/GregorianCalendar.h"
#include "core/foundation/JournalKnowledgeStatus.h"

#include <QList>
#include <QLocale>
#include <QSet>
#include <QString>

#include <optional>

namespace brivalen {

// The reminders list's filters, counts and sections, and the decisions of its completion toggle
// and undo, over the tasks the controller holds.
class CalendarTaskListModel {
public:
    enum class Scope { open, today, scheduled, completed };

    // One completion toggle: the task as it was shown, and the status written.
    struct Change {
        CalendarOccurrence original;
        JournalKnowledgeStatus status = JournalKnowledgeStatus::done;

        bool operator==(const Change &) const = default;
    };

    static QList<Scope> allScopes();
    static QString rawValue(Scope scope);
    // The scope of a stored raw value; `open` for any text that names none.
    static Scope scope(const QString &rawValue);

    // STATUS COMPLETED or CANCELLED.
    static bool isFinished(const CalendarOccurrence &task);
    static bool includes(Scope scope, const CalendarOccurrence &task, const QDateTime &now,
                         const GregorianCalendar &calendar);

    CalendarTaskListModel(QList<CalendarOccurrence> tasks, QList<CalendarDisplaySource> sources,
                          QSet<QString> hiddenSources, const QDateTime &now,
                          const GregorianCalendar &calendar);

    // The tasks in the controller's order, less those of hidden calendars.
    const QList<CalendarOccurrence> &visibleTasks() const { return m_visible; }
    // Summary, description, calendar name, account name and categories, joined by spaces.
    QString searchText(const CalendarOccurrence &task) const;
    // In the scope and, for a query that is not blank, holding it (case and accents ignored).
    bool matches(const CalendarOccurrence &task, Scope scope, const QString &query) const;
    QList<CalendarOccurrence> listedTasks(Scope scope, const QString &query) const;
    // The visible tasks in the scope, whatever the search.
    qsizetype count(Scope scope) const;
    // The listed tasks of each section, in section order, empty sections left out.
    QList<std::pair<CalendarTaskSection, QList<CalendarOccurrence>>>
    sections(Scope scope, const QString &query) const;
    CalendarTaskSection section(const CalendarOccurrence &task) const;

    // "Sans échéance"; else "Aujourd’hui", "Demain" or the day (with its year when it is not this
    // year), then " · " and the time for a task that is not all-day.
    static QString dueText(const CalendarOccurrence &task, const QDateTime &now,
                           const GregorianCalendar &calendar, const QLocale &locale = QLocale());

    // The status a toggle writes: reopened when finished, else done.
    static JournalKnowledgeStatus toggledStatus(const CalendarOccurrence &task);
    // The task an undo gives its former status back to: the same account, path and UID among
    // the current tasks, still carrying the status the change wrote; none when it changed.
    static std::optional<CalendarOccurrence> undoTarget(const Change &change,
                                                        const QList<CalendarOccurrence> &tasks);

private:
    QList<CalendarDisplaySource> m_sources;
    QList<CalendarOccurrence> m_visible;
    QDateTime m_now;
    GregorianCalendar m_calendar;
};

} // namespace brivalen

/*
 * Sorts a task into a section of the list and converts sections to and from their text. Status is
 * weighed before dates, and a task that matches no test stays upcoming.
 */
#include "core/calendar/CalendarTaskSection.h"

namespace brivalen {

CalendarTaskSection::CalendarTaskSection(const CalendarOccurrence &occurrence, const QDateTime &now,
                                         const GregorianCalendar &calendar)
    : m_value(upcoming)
{
    // Status goes first so that a finished task from last week is not called overdue. An all-day
    // task is compared by day: due today, it is still today at 15:00, while a task timed for 09:00
    // is already overdue.
    const auto status = occurrence.object.status();
    if (status == JournalKnowledgeStatus::done)
        m_value = completed;
    else if (status == JournalKnowledgeStatus::archived)
        m_value = cancelled;
    else if (!occurrence.start)
        m_value = undated;
    else if (occurrence.isAllDay ? calendar.startOfDay(*occurrence.start) < calendar.startOfDay(now)
                                 : *occurrence.start < now)
        m_value = overdue;
    else if (calendar.isSameDay(*occurrence.start, now))
        m_value = today;
}

// Matches exactly, including case; unknown text gives nothing.
std::optional<CalendarTaskSection> CalendarTaskSection::fromRawValue(const QString &raw)
{
    for (const CalendarTaskSection &section : allCases()) {
        if (section.rawValue() == raw)
            return section;
    }
    return std::nullopt;
}

QList<CalendarTaskSection> CalendarTaskSection::allCases()
{
    // A section missing here could not be found by fromRawValue().
    return {overdue, today, upcoming, undated, completed, cancelled};
}

QString CalendarTaskSection::rawValue() const
{
    switch (m_value) {
    case overdue:
        return QStringLiteral("overdue");
    case today:
        return QStringLiteral("today");
    case upcoming:
        return QStringLiteral("upcoming");
    case undated:
        return QStringLiteral("undated");
    case completed:
        return QStringLiteral("completed");
    case cancelled:
        return QStringLiteral("cancelled");
    }
    return {};
}

} // namespace brivalen

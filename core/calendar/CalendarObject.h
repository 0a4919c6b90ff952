#pragma once

#include "core/calendar/ICalendar.h"
#include "core/calendar/ICalendarDate.h"
#include "core/foundation/JournalKnowledgeStatus.h"

#include <QDateTime>
#include <QList>
#include <QSet>
#include <QTimeZone>

#include <optional>

namespace brivalen {

struct RecurrenceRule;

// One event (VEVENT) or task (VTODO) of a resource, read afresh from its component each time.
struct CalendarObject {
    enum class Kind { event, task };
    struct Draft;

    ICalendarComponent component;

    static QList<CalendarObject> objects(const QList<ICalendarComponent> &components);
    static std::optional<Kind> kind(const QString &componentName);
    static QString rawValue(Kind kind);

    std::optional<QString> summary() const;
    std::optional<QString> location() const;
    std::optional<QString> details() const;
    std::optional<QString> uid() const;
    std::optional<ICalendarDate> start() const;
    std::optional<ICalendarDate> end() const;
    std::optional<ICalendarDate> due() const;
    std::optional<ICalendarDate> recurrenceID() const;
    std::optional<JournalKnowledgeStatus> status() const;
    // Writes STATUS and COMPLETED; `done` without an instant stamps the current time.
    void setStatus(std::optional<JournalKnowledgeStatus> status,
                   const std::optional<QDateTime> &completedAt);
    QStringList categories() const;
    bool isRecurring() const;
    bool hasAttendees() const;
    bool isEditable() const;

    // Series support.
    std::optional<RecurrenceRule> recurrenceRule() const;
    // Seconds, zero or more: DTEND, else DURATION, else one day for an all-day start.
    double duration(const QTimeZone &zone) const;
    double duration(const GregorianCalendar &calendar) const;
    QSet<qint64> excludedDates(const QTimeZone &zone) const; // instants in ms since 1970
    QSet<qint64> excludedDates(const GregorianCalendar &calendar) const;
    // The EXDATE values given as whole days (VALUE=DATE), as days since 1970-01-01.
    QSet<qint64> excludedDays() const;
    // Throws the first ICalendarError of DTSTART, DTEND, DUE, RECURRENCE-ID and EXDATE.
    void validateDates() const;

    bool operator==(const CalendarObject &) const = default;
};

} // namespace brivalen

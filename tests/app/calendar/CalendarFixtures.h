/*
 * Builds the occurrences and Paris times shared by the calendar tests. Each event goes through
 * occurrence(), which wraps a one-component object, so tests state just the fields they depend on.
 */
#pragma once

#include "core/calendar/CalendarOccurrence.h"
#include "core/calendar/GregorianCalendar.h"

#include <QTimeZone>

namespace brivalen::test {

// Paris, weeks from Monday: the calendar of the calendar screens' tests.
inline const GregorianCalendar &parisCalendar()
{
    static const GregorianCalendar calendar(QTimeZone("Europe/Paris"), 2);
    return calendar;
}

// Wall-clock time in Paris.
inline QDateTime at(int y, int mo, int d, int h = 0, int mi = 0)
{
    // The fields must form a time the calendar can build, since the result is dereferenced at
    // once.
    return *parisCalendar().date({y, mo, d, h, mi, 0});
}

// Callers fill this by position, as in {uid, start, end, allDay}; a field moved or inserted among
// these would change their meaning.
struct OccurrenceFields {
    QString uid;
    std::optional<QDateTime> start;
    std::optional<QDateTime> end;
    bool allDay = false;
    QString path = QStringLiteral("/cal/work/event.ics");
    QString component = QStringLiteral("VEVENT");
    QList<ICalendarProperty> extra = {};
};

inline CalendarOccurrence occurrence(const OccurrenceFields &fields)
{
    ICalendarComponent component{fields.component, {{"UID", {}, fields.uid}}, {}};
    // Extra properties follow the UID, which stays first.
    for (const ICalendarProperty &property : fields.extra)
        component.properties.append(property);
    return CalendarOccurrence(CalendarObject{component}, fields.path, fields.start, fields.end,
                              fields.allDay, false, false);
}

inline CalendarOccurrence event(const QString &uid, const QDateTime &start, const QDateTime &end,
                                bool allDay = false)
{
    return occurrence({uid, start, end, allDay});
}

} // namespace brivalen::test

#pragma once

#include "core/calendar/CalendarEventTiming.h"
#include "core/calendar/CalendarOccurrence.h"
#include "core/calendar/GregorianCalendar.h"

#include <QPointF>
#include <QString>

#include <optional>

namespace brivalen {

// Where a dragged chip sits, with the grid sizes that turn points into days and rows.
struct EventLayout {
    enum class Kind { timeline, banner, month };
    Kind kind = Kind::timeline;
    double column = 1;
    double row = 0; // month only: the pitch of one week row

    static EventLayout timeline(double column) { return {Kind::timeline, column, 0}; }
    static EventLayout banner(double column) { return {Kind::banner, column, 0}; }
    static EventLayout month(double column, double row) { return {Kind::month, column, row}; }

    bool operator==(const EventLayout &) const = default;
};

// The live state of one chip being moved or resized.
struct EventInteraction {
    QString id;
    QDateTime day;
    CalendarEventTiming::Action action = CalendarEventTiming::Action::move;
    CalendarInterval interval;
    qint64 days = 0;
    qint64 columns = 0;
    qint64 rows = 0;

    // The state of a drag from `start` to `current` (points in the carrier's space): whole days
    // and, in the timeline, 15-minute steps. None when the occurrence has no start, no end, or
    // an end that is not after its start.
    static std::optional<EventInteraction>
    dragged(const CalendarOccurrence &occurrence, const QDateTime &day,
            CalendarEventTiming::Action action, const EventLayout &layout, QPointF start,
            QPointF current, const GregorianCalendar &calendar);

    bool operator==(const EventInteraction &) const = default;
};

// Rounds to the nearest whole number, halves away from zero (2.5 gives 3, -2.5 gives -3).
qint64 roundedAwayFromZero(double value);

} // namespace brivalen

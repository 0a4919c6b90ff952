#pragma once

#include <QString>

#include <optional>

namespace brivalen {

// The value of an iCalendar DURATION, in seconds (negative for a negative duration).
struct ICalendarDuration {
    double seconds = 0;

    static std::optional<ICalendarDuration> parse(const QString &text);

    bool operator==(const ICalendarDuration &) const = default;
};

} // namespace brivalen

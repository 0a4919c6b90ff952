#pragma once

#include "core/calendar/ICalendarDate.h"

#include <QList>
#include <QString>

#include <optional>

namespace brivalen {

// One parsed RRULE value.
struct RecurrenceRule {
    // Rules of seconds, minutes and hours are read but never expanded (`isBeyondUs`).
    enum class Frequency { daily, weekly, monthly, yearly, secondly, minutely, hourly };

    Frequency frequency = Frequency::daily;
    qint64 interval = 1;
    std::optional<qint64> count;
    std::optional<ICalendarDate> until;
    QList<qint64> weekdays; // 1 for Sunday to 7 for Saturday, as listed
    QList<qint64> monthDays;
    QList<qint64> months;
    bool isBeyondUs = false;

    RecurrenceRule() = default;
    RecurrenceRule(Frequency frequency, qint64 interval, std::optional<qint64> count,
                   std::optional<ICalendarDate> until, QList<qint64> weekdays,
                   QList<qint64> monthDays, QList<qint64> months, bool isBeyondUs);

    // None exactly when the value has no usable FREQ.
    static std::optional<RecurrenceRule> parse(const QString &value);
    static QString rawValue(Frequency frequency);

    bool operator==(const RecurrenceRule &) const = default;
};

} // namespace brivalen

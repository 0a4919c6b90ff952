#pragma once

#include "platform/shell/DailyReminderSchedule.h"

namespace brivalen {

inline const QString dailyReminderIdentifier = QStringLiteral("eu.orvask.brivalen.daily");

struct ReminderTime {
    int hour = 0;
    int minute = 0;
    bool operator==(const ReminderTime &) const = default;
};

// Minutes after midnight to an hour (bounded to 0…23) and a minute (the remainder, 0 when
// negative): 1260 is 21:00, 1450 is 23:10, -5 is 00:00.
ReminderTime reminderTime(qint64 minutes);

// Replaces the daily reminder with one at the given time, its texts in the language in force now.
void scheduleDailyReminder(DailyReminderSchedule &schedule, qint64 minutes);
void cancelDailyReminder(DailyReminderSchedule &schedule);

} // namespace brivalen

/*
 * Turns minutes after midnight into the one daily reminder, whose fixed identifier lets scheduling
 * and cancelling reach the same entry.
 */
#include "app/services/DailyReminder.h"

#include <QCoreApplication>

#include <algorithm>

namespace brivalen {

ReminderTime reminderTime(qint64 minutes)
{
    const qint64 hour = std::clamp<qint64>(minutes / 60, 0, 23);
    qint64 minute = minutes % 60;
    // Division truncates toward zero: -5 gives hour 0 but remainder -5, which would not be a valid
    // minute.
    if (minute < 0)
        minute = 0;
    return {int(hour), int(minute)};
}

void scheduleDailyReminder(DailyReminderSchedule &schedule, qint64 minutes)
{
    // The former reminder goes first, since the new one is added under the same identifier.
    schedule.remove(dailyReminderIdentifier);
    const ReminderTime time = reminderTime(minutes);
    DailyReminderRequest request;
    request.identifier = dailyReminderIdentifier;
    request.title = QCoreApplication::translate("DailyReminder", "Un moment pour vous");
    request.body = QCoreApplication::translate(
        "DailyReminder", "Quelques lignes, une photo, ou une minute de voix.");
    request.hour = time.hour;
    request.minute = time.minute;
    schedule.add(request);
}

void cancelDailyReminder(DailyReminderSchedule &schedule)
{
    schedule.remove(dailyReminderIdentifier);
}

} // namespace brivalen

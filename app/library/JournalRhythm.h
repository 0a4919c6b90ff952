#pragma once

#include "app/services/LibraryCalendar.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

namespace brivalen {

// How regularly the user writes: the run of writing days that ends today or yesterday, the
// longest run ever, and whether today already has something. A writing day is a calendar day on
// which at least one of the given dates falls.
struct JournalRhythm {
    qint64 current = 0;
    qint64 best = 0;
    bool wroteToday = false;

    static JournalRhythm compute(const QList<QDateTime> &dates, const QDateTime &now,
                                 const LibraryCalendar &calendar);
    // The same from the calendar days the dates fall on, and today's.
    static JournalRhythm fromDays(QList<QDate> days, const QDate &today);
    // Whether a day is today's month and day in an earlier year.
    static bool isAnniversary(const QDate &day, const QDate &today);
    // The dates that fall on today's month and day in an earlier year, newest first.
    static QList<QDateTime> anniversaries(const QList<QDateTime> &dates, const QDateTime &now,
                                          const LibraryCalendar &calendar);
    // The years shown on an anniversary chip: this year minus the year of the date.
    static qint64 anniversaryYears(const QDateTime &date, const QDateTime &now,
                                   const LibraryCalendar &calendar);

    bool operator==(const JournalRhythm &) const = default;
};

// The fifteen questions of the day, localised, in their fixed order.
QStringList dailyPrompts();
// The question of the day of a date: consecutive days give consecutive questions.
QString dailyPrompt(const QDateTime &date, const LibraryCalendar &calendar);
// The question after the one shown; after the last comes the first, and a text that is none of
// them gives the second.
QString nextDailyPrompt(const QString &shown);
// The question shown, in the language in force; a text that is none of them is kept.
QString dailyPromptInCurrentLanguage(const QString &shown);

} // namespace brivalen

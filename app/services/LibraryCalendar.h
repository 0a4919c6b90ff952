#pragma once

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QTimeZone>

namespace brivalen {

// The user's calendar as the library window counts days: one time zone and one locale. Every day
// computation of the window (writing days, anniversaries, the question of the day, the period
// filter, the agenda) goes through one value of this type, in whole calendar days.
struct LibraryCalendar {
    QTimeZone timeZone = QTimeZone::systemTimeZone();
    QLocale locale;

    // The system's time zone and the application's locale.
    static LibraryCalendar current();

    // The calendar day on which an instant falls.
    QDate day(const QDateTime &instant) const;
    // The first instant of that day (01:00 on a day that starts with a clock change).
    QDateTime startOfDay(const QDate &day) const;
    QDateTime startOfDay(const QDateTime &instant) const { return startOfDay(day(instant)); }
    bool isSameDay(const QDateTime &a, const QDateTime &b) const { return day(a) == day(b); }
    // Whole days from one instant's day to the other's, whatever the length of the days between.
    qint64 daysBetween(const QDateTime &from, const QDateTime &to) const
    {
        return day(from).daysTo(day(to));
    }

    bool operator==(const LibraryCalendar &) const = default;
};

} // namespace brivalen

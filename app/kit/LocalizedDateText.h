#pragma once

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <QTimeZone>

namespace brivalen {

// Dates and times as the desktop writes them in a language: an ICU skeleton ("yMMMMd", "EEEEdMMMM",
// "Hm", "MMMM", "EEE") becomes the locale's best pattern ("16 décembre 2026", "mercredi 16
// décembre", "14:05"). Everything defaults to the application's locale (`appLocale`).

// A moment in the given time zone.
QString localizedDateText(const QDateTime &moment, const QString &skeleton, const QTimeZone &zone,
                          const QLocale &locale);
QString localizedDateText(const QDateTime &moment, const QString &skeleton, const QTimeZone &zone);
// A moment in the system's time zone.
QString localizedDateText(const QDateTime &moment, const QString &skeleton);
// A moment in the system's time zone, with the locale's complete date and shortened time styles
// ("jeudi 17 décembre 2026 à 17:54", "Thursday, December 17, 2026 at 5:54 PM").
QString completeDateTimeText(const QDateTime &moment, const QLocale &locale);
QString completeDateTimeText(const QDateTime &moment);
// A calendar day, whatever the time zone.
QString localizedDateText(QDate day, const QString &skeleton, const QLocale &locale);
QString localizedDateText(QDate day, const QString &skeleton);

// The locale's best pattern for a skeleton ("d MMMM y" for "yMMMMd" in French).
QString localizedDatePattern(const QString &skeleton, const QLocale &locale);

enum class WeekdaySymbolWidth {
    veryShort, // "L", "M", "M", "J" ...
    shortened, // "lun.", "mar." ...
    full       // "lundi", "mardi" ...
};

// The stand-alone name of a weekday (as a column header says it, not inside a date).
QString weekdaySymbol(Qt::DayOfWeek day, WeekdaySymbolWidth width, const QLocale &locale);
QString weekdaySymbol(Qt::DayOfWeek day, WeekdaySymbolWidth width);
// The seven stand-alone names from the locale's first day of the week on.
QStringList weekdaySymbols(WeekdaySymbolWidth width, const QLocale &locale);
QStringList weekdaySymbols(WeekdaySymbolWidth width);

// The stand-alone name of a month, 1 to 12 ("janvier"; "janv." when shortened).
QString monthSymbol(int month, bool shortened, const QLocale &locale);
QString monthSymbol(int month, bool shortened);

} // namespace brivalen

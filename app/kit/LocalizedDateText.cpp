#include "app/kit/LocalizedDateText.h"

#include "app/services/AppLanguageState.h"

#include <unicode/datefmt.h>
#include <unicode/dtfmtsym.h>
#include <unicode/dtptngen.h>
#include <unicode/locid.h>
#include <unicode/simpletz.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>

#include <QHash>
#include <QMutex>
#include <QMutexLocker>

#include <memory>

namespace brivalen {

namespace {

QString fromUnicode(const icu::UnicodeString &text)
{
    return QString(reinterpret_cast<const QChar *>(text.getBuffer()), text.length());
}

icu::UnicodeString toUnicode(const QString &text)
{
    return icu::UnicodeString(reinterpret_cast<const UChar *>(text.utf16()), int32_t(text.size()));
}

icu::Locale icuLocale(const QLocale &locale)
{
    return icu::Locale(locale.name().toUtf8().constData());
}

// Pattern generators are slow to build: one pattern per locale and skeleton, kept for the run.
QString cachedPattern(const QString &skeleton, const QLocale &locale)
{
    static QMutex lock;
    static QHash<QString, QString> patterns;
    const QString key = locale.name() + QLatin1Char('\n') + skeleton;
    QMutexLocker locker(&lock);
    if (const auto found = patterns.constFind(key); found != patterns.cend())
        return *found;
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::DateTimePatternGenerator> generator(
        icu::DateTimePatternGenerator::createInstance(icuLocale(locale), status));
    QString pattern = skeleton;
    if (U_SUCCESS(status)) {
        const icu::UnicodeString best = generator->getBestPattern(toUnicode(skeleton), status);
        if (U_SUCCESS(status))
            pattern = fromUnicode(best);
    }
    patterns.insert(key, pattern);
    return pattern;
}

QString format(UDate moment, const QString &skeleton, const icu::TimeZone &zone,
               const QLocale &locale)
{
    UErrorCode status = U_ZERO_ERROR;
    icu::SimpleDateFormat formatter(toUnicode(cachedPattern(skeleton, locale)), icuLocale(locale),
                                    status);
    if (U_FAILURE(status))
        return {};
    formatter.setTimeZone(zone);
    icu::UnicodeString text;
    formatter.format(moment, text);
    return fromUnicode(text);
}

std::unique_ptr<icu::TimeZone> icuZoneAt(const QTimeZone &zone, const QDateTime &moment)
{
    const QByteArray zoneID = zone.isValid() ? zone.id() : QTimeZone::systemTimeZoneId();
    std::unique_ptr<icu::TimeZone> icuZone(
        icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(zoneID.constData())));
    if (*icuZone == icu::TimeZone::getUnknown()) {
        // A zone ICU does not know: its fixed offset at that moment stands in.
        const int offset = zone.isValid() ? zone.offsetFromUtc(moment) : 0;
        icuZone = std::make_unique<icu::SimpleTimeZone>(offset * 1000, icu::UnicodeString("UTC"));
    }
    return icuZone;
}

// ICU counts weekdays from Sunday (1) to Saturday (7).
int icuWeekday(Qt::DayOfWeek day)
{
    return day == Qt::Sunday ? 1 : int(day) + 1;
}

} // namespace

QString localizedDatePattern(const QString &skeleton, const QLocale &locale)
{
    return cachedPattern(skeleton, locale);
}

QString localizedDateText(const QDateTime &moment, const QString &skeleton, const QTimeZone &zone,
                          const QLocale &locale)
{
    if (!moment.isValid())
        return {};
    return format(UDate(moment.toMSecsSinceEpoch()), skeleton, *icuZoneAt(zone, moment), locale);
}

QString completeDateTimeText(const QDateTime &moment, const QLocale &locale)
{
    if (!moment.isValid())
        return {};
    std::unique_ptr<icu::DateFormat> formatter(icu::DateFormat::createDateTimeInstance(
        icu::DateFormat::kFull, icu::DateFormat::kShort, icuLocale(locale)));
    if (!formatter)
        return {};
    formatter->adoptTimeZone(icuZoneAt(QTimeZone::systemTimeZone(), moment).release());
    icu::UnicodeString text;
    formatter->format(UDate(moment.toMSecsSinceEpoch()), text);
    return fromUnicode(text);
}

QString completeDateTimeText(const QDateTime &moment)
{
    return completeDateTimeText(moment, appLocale());
}

QString localizedDateText(const QDateTime &moment, const QString &skeleton, const QTimeZone &zone)
{
    return localizedDateText(moment, skeleton, zone, appLocale());
}

QString localizedDateText(const QDateTime &moment, const QString &skeleton)
{
    return localizedDateText(moment, skeleton, QTimeZone::systemTimeZone(), appLocale());
}

QString localizedDateText(QDate day, const QString &skeleton, const QLocale &locale)
{
    if (!day.isValid())
        return {};
    // Noon in UTC, formatted in UTC: the same day in every zone.
    const QDateTime noon(day, QTime(12, 0), Qt::UTC);
    return format(UDate(noon.toMSecsSinceEpoch()), skeleton, *icu::TimeZone::getGMT(), locale);
}

QString localizedDateText(QDate day, const QString &skeleton)
{
    return localizedDateText(day, skeleton, appLocale());
}

QString weekdaySymbol(Qt::DayOfWeek day, WeekdaySymbolWidth width, const QLocale &locale)
{
    UErrorCode status = U_ZERO_ERROR;
    const icu::DateFormatSymbols symbols(icuLocale(locale), status);
    if (U_FAILURE(status))
        return {};
    const auto icuWidth = width == WeekdaySymbolWidth::veryShort ? icu::DateFormatSymbols::NARROW
                          : width == WeekdaySymbolWidth::shortened
                              ? icu::DateFormatSymbols::ABBREVIATED
                              : icu::DateFormatSymbols::WIDE;
    int32_t count = 0;
    const icu::UnicodeString *names =
        symbols.getWeekdays(count, icu::DateFormatSymbols::STANDALONE, icuWidth);
    const int index = icuWeekday(day);
    if (!names || index >= count)
        return {};
    return fromUnicode(names[index]);
}

QString weekdaySymbol(Qt::DayOfWeek day, WeekdaySymbolWidth width)
{
    return weekdaySymbol(day, width, appLocale());
}

QStringList weekdaySymbols(WeekdaySymbolWidth width, const QLocale &locale)
{
    QStringList result;
    const int first = int(locale.firstDayOfWeek());
    for (int offset = 0; offset < 7; ++offset)
        result << weekdaySymbol(Qt::DayOfWeek((first - 1 + offset) % 7 + 1), width, locale);
    return result;
}

QStringList weekdaySymbols(WeekdaySymbolWidth width)
{
    return weekdaySymbols(width, appLocale());
}

QString monthSymbol(int month, bool shortened, const QLocale &locale)
{
    UErrorCode status = U_ZERO_ERROR;
    const icu::DateFormatSymbols symbols(icuLocale(locale), status);
    if (U_FAILURE(status) || month < 1 || month > 12)
        return {};
    int32_t count = 0;
    const icu::UnicodeString *names = symbols.getMonths(
        count, icu::DateFormatSymbols::STANDALONE,
        shortened ? icu::DateFormatSymbols::ABBREVIATED : icu::DateFormatSymbols::WIDE);
    if (!names || month > count)
        return {};
    return fromUnicode(names[month - 1]);
}

QString monthSymbol(int month, bool shortened)
{
    return monthSymbol(month, shortened, appLocale());
}

} // namespace brivalen

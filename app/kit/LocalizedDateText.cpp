/*
 * Formats dates and names of days and months with ICU for a given locale, while callers use Qt
 * types. A moment goes through icuZoneAt for its zone and cachedPattern for the locale's pattern,
 * then to a formatter in format. Patterns are shared by all threads behind a mutex, while
 * formatters and zones are kept per thread. The overloads without a locale use the app's own, and
 * those without a zone use the system's. Input that is invalid or that ICU cannot serve gives an
 * empty text.
 */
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
    // Both libraries hold UTF-16, so the units are copied across without conversion.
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
    // Held while a pattern is built too, so threads asking for the same one build it once.
    QMutexLocker locker(&lock);
    if (const auto found = patterns.constFind(key); found != patterns.cend())
        return *found;
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::DateTimePatternGenerator> generator(
        icu::DateTimePatternGenerator::createInstance(icuLocale(locale), status));
    // If ICU fails, the skeleton itself serves as the pattern and is cached like any other.
    QString pattern = skeleton;
    if (U_SUCCESS(status)) {
        const icu::UnicodeString best = generator->getBestPattern(toUnicode(skeleton), status);
        if (U_SUCCESS(status))
            pattern = fromUnicode(best);
    }
    patterns.insert(key, pattern);
    return pattern;
}

// An ICU zone, and its name among the formatters a thread keeps.
struct IcuZone {
    QString key;
    std::shared_ptr<const icu::TimeZone> zone;
};

// Building a formatter loads its locale's data, and a zone its rules: each thread keeps those it
// used, one formatter per locale, pattern and zone. A formatter serves one thread at a time.
QString format(UDate moment, const QString &skeleton, const IcuZone &zone, const QLocale &locale)
{
    thread_local QHash<QString, std::shared_ptr<icu::SimpleDateFormat>> formatters;
    const QString pattern = cachedPattern(skeleton, locale);
    // Keyed by the pattern rather than the skeleton, so skeletons that resolve to the same pattern
    // share a formatter.
    const QString key = locale.name() + QLatin1Char('\n') + pattern + QLatin1Char('\n') + zone.key;
    auto found = formatters.constFind(key);
    if (found == formatters.cend()) {
        UErrorCode status = U_ZERO_ERROR;
        auto formatter =
            std::make_shared<icu::SimpleDateFormat>(toUnicode(pattern), icuLocale(locale), status);
        // A failure is not cached; the next call tries again.
        if (U_FAILURE(status))
            return {};
        formatter->setTimeZone(*zone.zone);
        // The limit bounds memory by emptying the whole cache. That invalidates found, which the
        // insertion below sets afresh.
        if (formatters.size() >= 64)
            formatters.clear();
        found = formatters.insert(key, formatter);
    }
    icu::UnicodeString text;
    (*found)->format(moment, text);
    return fromUnicode(text);
}

IcuZone icuZoneAt(const QTimeZone &zone, const QDateTime &moment)
{
    // The zones ICU knows, by their names; none where it does not know the name.
    thread_local QHash<QByteArray, std::shared_ptr<const icu::TimeZone>> known;
    // An invalid zone stands for the system's.
    const QByteArray zoneID = zone.isValid() ? zone.id() : QTimeZone::systemTimeZoneId();
    auto found = known.constFind(zoneID);
    if (found == known.cend()) {
        std::shared_ptr<const icu::TimeZone> made(
            icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(zoneID.constData())));
        // ICU answers an unknown name with its unknown zone, not with null. It is remembered as an
        // empty pointer, so the name is not looked up again.
        if (*made == icu::TimeZone::getUnknown())
            made.reset();
        if (known.size() >= 64)
            known.clear();
        found = known.insert(zoneID, made);
    }
    if (*found)
        return {QString::fromUtf8(zoneID), *found};
    // A zone ICU does not know: its fixed offset at that moment stands in.
    const int offset = zone.isValid() ? zone.offsetFromUtc(moment) : 0;
    // Qt gives seconds and ICU wants milliseconds: 5400 becomes 5400000. The offset is part of the
    // key, so a zone with summer time does not reuse a formatter made for its other offset.
    return {QStringLiteral("UTC%1").arg(offset),
            std::make_shared<icu::SimpleTimeZone>(offset * 1000, icu::UnicodeString("UTC"))};
}

// ICU counts weekdays from Sunday (1) to Saturday (7).
int icuWeekday(Qt::DayOfWeek day)
{
    // Qt counts from Monday (1) to Sunday (7): Monday becomes 2, Saturday 7, and Sunday wraps to
    // 1.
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
    return format(UDate(moment.toMSecsSinceEpoch()), skeleton, icuZoneAt(zone, moment), locale);
}

QString completeDateTimeText(const QDateTime &moment, const QLocale &locale)
{
    if (!moment.isValid())
        return {};
    // Takes the locale's own full date and short time styles instead of a skeleton, and builds a
    // new formatter at each call.
    std::unique_ptr<icu::DateFormat> formatter(icu::DateFormat::createDateTimeInstance(
        icu::DateFormat::kFull, icu::DateFormat::kShort, icuLocale(locale)));
    if (!formatter)
        return {};
    // setTimeZone copies the zone, so the temporary that owns it may end with this statement.
    formatter->setTimeZone(*icuZoneAt(QTimeZone::systemTimeZone(), moment).zone);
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
    // getGMT returns an object that ICU owns; the clone gives the shared pointer one it may
    // delete.
    static const IcuZone gmt{QStringLiteral("GMT"), std::shared_ptr<const icu::TimeZone>(
                                                        icu::TimeZone::getGMT()->clone())};
    return format(UDate(noon.toMSecsSinceEpoch()), skeleton, gmt, locale);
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
    // The standalone names are the forms used outside a date, which differ in some languages. The
    // array belongs to symbols, so the chosen name is copied out before returning.
    const icu::UnicodeString *names =
        symbols.getWeekdays(count, icu::DateFormatSymbols::STANDALONE, icuWidth);
    const int index = icuWeekday(day);
    // ICU leaves entry 0 unused, so the array is one longer than the week and the weekday number
    // is the index.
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
    // Rotates the week to the locale's first day. With Sunday (7) first, offset 0 gives 6 % 7 + 1
    // = 7 and offset 1 gives 7 % 7 + 1 = 1, Monday.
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
    // Months, unlike weekdays, are stored from index 0, so a month equal to the count is still
    // valid: December is names[11].
    if (!names || month > count)
        return {};
    return fromUnicode(names[month - 1]);
}

QString monthSymbol(int month, bool shortened)
{
    return monthSymbol(month, shortened, appLocale());
}

} // namespace brivalen

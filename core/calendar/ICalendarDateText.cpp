/*
 * Converts between iCalendar date text and plain wall-clock parts, without resolving any time
 * zone. read tells a day from a date-time by the VALUE parameter and the shape of the text, and
 * passes date-times on to dateTime. Both check the range of the fields but not the length of the
 * month, so 31 February passes and is left to the calendar that later uses the parts. format goes
 * the other way and writes no "Z"; a caller that writes UTC adds it.
 */
#include "core/calendar/ICalendarDateText.h"

#include "core/calendar/ICalendarError.h"

namespace brivalen::ICalendarDateText {

namespace {

// A base-10 integer with an optional sign, nothing else.
std::optional<qint64> readInteger(QStringView text)
{
    if (text.isEmpty())
        return std::nullopt;
    qsizetype i = 0;
    bool negative = false;
    if (text[0] == u'+' || text[0] == u'-') {
        negative = text[0] == u'-';
        i = 1;
    }
    // A sign with no digit after it is not a number.
    if (i == text.size())
        return std::nullopt;
    qint64 value = 0;
    for (; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        // The limit is tested before the multiplication: a value of at most 10^17 grows to at most
        // 10^18 + 9, which still fits in qint64.
        if (c < u'0' || c > u'9' || value > 100000000000000000LL)
            return std::nullopt;
        value = value * 10 + (c - u'0');
    }
    return negative ? -value : value;
}

QString formatDateTime(qint64 year, int month, int day, int hour, int minute, int second)
{
    const auto twoDigits = [](int value) { return value >= 0 && value <= 99; };
    // put keeps only the low digits, so year 12024 would come out as "2024". Such values go
    // through asprintf, whose widths are minimums and which writes all the digits.
    if (year < 0 || year > 9999 || !twoDigits(month) || !twoDigits(day) || !twoDigits(hour) ||
        !twoDigits(minute) || !twoDigits(second)) {
        return QString::asprintf("%04lld%02d%02dT%02d%02d%02d", static_cast<long long>(year), month,
                                 day, hour, minute, second);
    }
    // The usual case, written without printf: it is on the path of every date written.
    QString text(15, u'T');
    QChar *out = text.data();
    // Fills the digits from right to left, then moves `out` past them, so the calls must follow
    // the order of the text.
    const auto put = [&out](int value, int digits) {
        for (int i = digits - 1; i >= 0; --i) {
            out[i] = QChar(char16_t(u'0' + value % 10));
            value /= 10;
        }
        out += digits;
    };
    put(int(year), 4);
    put(month, 2);
    put(day, 2);
    // Steps over index 8, where the fill character has already put the "T".
    ++out;
    put(hour, 2);
    put(minute, 2);
    put(second, 2);
    return text;
}

} // namespace

Value read(const ICalendarProperty &property)
{
    const QString value = ICalendar::trimmedBlanks(property.value);
    const auto valueType = property.parameter(QStringLiteral("VALUE"));
    // Eight characters without a "T" count as a day even when VALUE is missing. In the other
    // direction, VALUE=DATE on "20240305T140709" is an error, not a date-time.
    const bool dateOnly = (valueType && valueType->compare(u"DATE", Qt::CaseInsensitive) == 0) ||
                          (value.size() == 8 && !value.contains(u'T'));
    if (dateOnly) {
        auto fail = [&]() {
            return ICalendarError::malformed(QStringLiteral("date invalide : ") + value);
        };
        if (value.size() != 8)
            throw fail();
        const auto year = readInteger(QStringView(value).mid(0, 4));
        const auto month = readInteger(QStringView(value).mid(4, 2));
        const auto day = readInteger(QStringView(value).mid(6, 2));
        if (!year || !month || !day || *month < 1 || *month > 12 || *day < 1 || *day > 31)
            throw fail();
        return {Form::day, CalendarDateParts{*year, int(*month), int(*day), 0, 0, 0}};
    }
    return {value.endsWith(u'Z') ? Form::utc : Form::local, dateTime(value)};
}

CalendarDateParts dateTime(const QString &text)
{
    auto fail = [&]() {
        return ICalendarError::malformed(QStringLiteral("instant invalide : ") + text);
    };
    QStringView rest(text);
    if (rest.endsWith(u'Z'))
        rest.chop(1);
    const qsizetype t = rest.indexOf(u'T');
    // With the "T" at index 8 and a length of 15, the fixed positions read below are all inside
    // the text.
    if (t != 8 || rest.size() != 15 || rest.indexOf(u'T', t + 1) >= 0)
        throw fail();
    const auto year = readInteger(rest.mid(0, 4));
    const auto month = readInteger(rest.mid(4, 2));
    const auto day = readInteger(rest.mid(6, 2));
    const auto hour = readInteger(rest.mid(9, 2));
    const auto minute = readInteger(rest.mid(11, 2));
    const auto second = readInteger(rest.mid(13, 2));
    if (!year || !month || !day || !hour || !minute || !second)
        throw fail();
    // Second 60 is accepted because iCalendar allows it for a leap second.
    if (*month < 1 || *month > 12 || *day < 1 || *day > 31 || *hour < 0 || *hour > 23 ||
        *minute < 0 || *minute > 59 || *second < 0 || *second > 60)
        throw fail();
    return CalendarDateParts{*year, int(*month), int(*day), int(*hour), int(*minute), int(*second)};
}

QString format(const CalendarDateParts &parts)
{
    return formatDateTime(parts.year, parts.month, parts.day, parts.hour, parts.minute,
                          parts.second);
}

} // namespace brivalen::ICalendarDateText

/*
 * Reads an iCalendar duration into signed seconds by adding up its number and letter pairs:
 * "-PT1H30M" gives -(3600 + 1800) = -5400.
 */
#include "core/calendar/ICalendarDuration.h"

#include "core/calendar/ICalendar.h"

namespace brivalen {

std::optional<ICalendarDuration> ICalendarDuration::parse(const QString &input)
{
    QString text = ICalendar::trimmedBlanks(input).toUpper();

    double sign = 1;
    if (text.startsWith(u'-')) {
        sign = -1;
        text.remove(0, 1);
    } else if (text.startsWith(u'+'))
        text.remove(0, 1);
    if (!text.startsWith(u'P'))
        return std::nullopt;
    text.remove(0, 1);

    QString buffer;
    bool time = false;
    bool sawDesignator = false;
    double total = 0;
    for (const QChar c : text) {
        if (c.isNumber()) {
            buffer += c;
            continue;
        }
        if (c == u'T') {
            time = true;
            continue;
        }
        // isNumber also accepts digits of other scripts, so the buffer is checked again for 0 to
        // 9. Fifteen digits at most stay exact in a double.
        bool digitsOnly = !buffer.isEmpty() && buffer.size() <= 15;
        for (const QChar d : buffer)
            digitsOnly = digitsOnly && d >= u'0' && d <= u'9';
        if (!digitsOnly)
            return std::nullopt;
        const double number = buffer.toDouble();
        buffer.clear();
        switch (c.unicode()) {
        case u'W':
            total += number * 604800;
            break;
        case u'D':
            total += number * 86400;
            break;
        case u'H':
        case u'M':
        case u'S':
            // Hours, minutes and seconds count only after the "T": "PT1M" is 60 seconds, while
            // "P1M" is refused.
            if (!time)
                return std::nullopt;
            total += number * (c == u'H' ? 3600 : c == u'M' ? 60 : 1);
            break;
        default:
            return std::nullopt;
        }
        sawDesignator = true;
    }
    // Refuses digits without a letter ("PT5") and text without any pair ("P", "PT").
    if (!buffer.isEmpty() || !sawDesignator)
        return std::nullopt;
    return ICalendarDuration{sign * total};
}

} // namespace brivalen

/*
 * Turns the text of an RRULE value into a RecurrenceRule and gives frequencies their RRULE names.
 * parse first splits the value into named parts, then reads each part in turn with the small
 * helpers of the anonymous namespace. Only a missing or unknown FREQ makes it return nothing; a
 * part it cannot honour leaves a rule with isBeyondUs set. That flag gathers in one local during
 * the whole reading and is stored at the end, after the checks that compare the lists with the
 * frequency.
 */
#include "core/calendar/RecurrenceRule.h"

#include <QHash>

namespace brivalen {

namespace {

// Reads a signed decimal number, or returns nothing when the text is empty, malformed or outside
// the range of qint64.
std::optional<qint64> readRuleInteger(QStringView text)
{
    bool ok = false;
    const qint64 value = text.toLongLong(&ok, 10);
    if (!ok)
        return std::nullopt;
    // toLongLong ignores blanks around a number, so " 5" would convert; this loop refuses it.
    // Callers that accept blanks trim them first.
    for (const QChar c : text) {
        if (!(c.isDigit() || c == u'+' || c == u'-'))
            return std::nullopt;
    }
    return value;
}

// Strips spaces and tabs from both ends by narrowing the view, without copying. Text made of
// blanks alone ends as an empty view.
QStringView trimmedBlanks(QStringView value)
{
    while (!value.isEmpty() && (value.front() == u' ' || value.front() == u'\t'))
        value = value.mid(1);
    while (!value.isEmpty() && (value.back() == u' ' || value.back() == u'\t'))
        value.chop(1);
    return value;
}

// Gives 1 for SU up to 7 for SA, in either letter case. Only the bare two-letter code matches:
// "1MO" has three characters and gives nothing, which parse turns into a rule that is not
// expanded.
std::optional<int> weekdayNumber(QStringView code)
{
    static const QHash<QString, int> table{{QStringLiteral("SU"), 1}, {QStringLiteral("MO"), 2},
                                           {QStringLiteral("TU"), 3}, {QStringLiteral("WE"), 4},
                                           {QStringLiteral("TH"), 5}, {QStringLiteral("FR"), 6},
                                           {QStringLiteral("SA"), 7}};
    if (code.size() != 2)
        return std::nullopt;
    const auto it = table.constFind(code.toString().toUpper());
    if (it == table.constEnd())
        return std::nullopt;
    return *it;
}

// Items of a comma list, empty ones dropped.
QList<QStringView> items(QStringView value)
{
    // The views point into the caller's text and are valid only as long as it is.
    QList<QStringView> result;
    for (QStringView item : value.tokenize(u',', Qt::SkipEmptyParts))
        result.append(item);
    return result;
}

} // namespace

// Applies the same floor to the interval as parse: 0, -3 and 1 all become 1, so a rule built here
// steps forward by at least one unit.
RecurrenceRule::RecurrenceRule(Frequency frequency, qint64 interval, std::optional<qint64> count,
                               std::optional<ICalendarDate> until, QList<qint64> weekdays,
                               QList<qint64> monthDays, QList<qint64> months, bool isBeyondUs)
    : frequency(frequency)
    , interval(interval < 2 ? 1 : interval)
    , count(count)
    , until(std::move(until))
    , weekdays(std::move(weekdays))
    , monthDays(std::move(monthDays))
    , months(std::move(months))
    , isBeyondUs(isBeyondUs)
{
}

// Returns the upper-case names that parse compares FREQ with; a new frequency needs its name in
// both places.
QString RecurrenceRule::rawValue(Frequency frequency)
{
    switch (frequency) {
    case Frequency::daily:
        return QStringLiteral("DAILY");
    case Frequency::weekly:
        return QStringLiteral("WEEKLY");
    case Frequency::monthly:
        return QStringLiteral("MONTHLY");
    case Frequency::yearly:
        return QStringLiteral("YEARLY");
    case Frequency::secondly:
        return QStringLiteral("SECONDLY");
    case Frequency::minutely:
        return QStringLiteral("MINUTELY");
    case Frequency::hourly:
        return QStringLiteral("HOURLY");
    }
    // Reached only by a value outside the enumeration, which gives a null string.
    return {};
}

std::optional<RecurrenceRule> RecurrenceRule::parse(const QString &value)
{
    // The part names this function takes into account. A name added here without code that reads
    // it would let the rule pass as fully understood.
    static const QStringList known{QStringLiteral("FREQ"),    QStringLiteral("INTERVAL"),
                                   QStringLiteral("COUNT"),   QStringLiteral("UNTIL"),
                                   QStringLiteral("BYDAY"),   QStringLiteral("BYMONTHDAY"),
                                   QStringLiteral("BYMONTH"), QStringLiteral("WKST")};

    // Holds views into value, which outlives them because it is the caller's string. A part given
    // twice keeps its last text: "INTERVAL=2;INTERVAL=3" reads as 3.
    QHash<QString, QStringView> parts;
    bool beyond = false;
    for (QStringView piece : QStringView(value).tokenize(u';', Qt::SkipEmptyParts)) {
        // A piece without an equals sign is skipped and leaves the flag alone, whereas a named
        // part that is not in the list, such as "BYSETPOS=1", raises it.
        const qsizetype equals = piece.indexOf(u'=');
        if (equals < 0)
            continue;
        const QString name = piece.left(equals).toString().toUpper();
        parts.insert(name, piece.mid(equals + 1));
        if (!known.contains(name))
            beyond = true;
    }

    const auto freq = parts.constFind(QStringLiteral("FREQ"));
    if (freq == parts.constEnd())
        return std::nullopt;
    const QString frequencyText = freq->toString().toUpper();
    RecurrenceRule rule;
    if (frequencyText == u"DAILY")
        rule.frequency = Frequency::daily;
    else if (frequencyText == u"WEEKLY")
        rule.frequency = Frequency::weekly;
    else if (frequencyText == u"MONTHLY")
        rule.frequency = Frequency::monthly;
    else if (frequencyText == u"YEARLY")
        rule.frequency = Frequency::yearly;
    else if (frequencyText == u"HOURLY")
        rule.frequency = Frequency::hourly;
    else if (frequencyText == u"MINUTELY")
        rule.frequency = Frequency::minutely;
    else if (frequencyText == u"SECONDLY")
        rule.frequency = Frequency::secondly;
    else
        return std::nullopt;
    // A series that repeats within a day is a rule all the same, one that is not expanded.
    if (rule.frequency == Frequency::hourly || rule.frequency == Frequency::minutely ||
        rule.frequency == Frequency::secondly)
        beyond = true;

    // Weeks starting on Monday are the one setting accepted; with any other start the rule is kept
    // but flagged.
    if (const auto it = parts.constFind(QStringLiteral("WKST")); it != parts.constEnd()) {
        if (it->toString().toUpper() != u"MO")
            beyond = true;
    }
    // Readable codes are kept even when another one fails: "MO,1TU" leaves the list at 2 and
    // raises the flag.
    if (const auto it = parts.constFind(QStringLiteral("BYDAY")); it != parts.constEnd()) {
        for (QStringView item : items(*it)) {
            if (const auto number = weekdayNumber(trimmedBlanks(item)))
                rule.weekdays.append(*number);
            else
                beyond = true;
        }
    }
    // Both lists are read alike, through a pointer to the member each name fills. Numbers are not
    // checked against a range here, so -1 is kept as it stands.
    for (const auto &[name, list] : {std::pair{QStringLiteral("BYMONTHDAY"), &rule.monthDays},
                                     std::pair{QStringLiteral("BYMONTH"), &rule.months}}) {
        const auto it = parts.constFind(name);
        if (it == parts.constEnd())
            continue;
        for (QStringView item : items(*it)) {
            if (const auto number = readRuleInteger(trimmedBlanks(item)))
                list->append(*number);
        }
        // A part that yields no number would otherwise look the same as a part that was never
        // given.
        if (list->isEmpty())
            beyond = true;
    }
    if (const auto it = parts.constFind(QStringLiteral("UNTIL")); it != parts.constEnd()) {
        try {
            rule.until =
                ICalendarDate(ICalendarProperty{QStringLiteral("UNTIL"), {}, it->toString()});
        } catch (const ICalendarError &) {
            // The assignment did not take place, so until is still empty. Without the flag the
            // rule would look as if it had no end date.
            beyond = true;
        }
    }
    // "0", "-2" and "x" all give 1, as does a missing part through the member's default.
    if (const auto it = parts.constFind(QStringLiteral("INTERVAL")); it != parts.constEnd()) {
        const auto number = readRuleInteger(*it);
        rule.interval = number && *number >= 2 ? *number : 1;
    }
    if (const auto it = parts.constFind(QStringLiteral("COUNT")); it != parts.constEnd())
        rule.count = readRuleInteger(*it);

    // Lists that the stepping does not apply on this frequency would be ignored and give
    // plainly wrong instances (weekends for a weekday-only daily rule): such rules are not
    // expanded.
    const bool weekly = rule.frequency == Frequency::weekly;
    const bool monthly = rule.frequency == Frequency::monthly;
    const bool yearly = rule.frequency == Frequency::yearly;
    // These three checks need the lists and the frequency already read, so they stay after the
    // parts above.
    if (!rule.weekdays.isEmpty() && !weekly)
        beyond = true;
    // Month days fit a monthly rule, or a yearly one that also names months.
    // "FREQ=YEARLY;BYMONTHDAY=14" is flagged, and adding ";BYMONTH=7" makes it acceptable.
    if (!rule.monthDays.isEmpty() && !(monthly || (yearly && !rule.months.isEmpty())))
        beyond = true;
    if (!rule.months.isEmpty() && !yearly)
        beyond = true;

    rule.isBeyondUs = beyond;
    return rule;
}

} // namespace brivalen

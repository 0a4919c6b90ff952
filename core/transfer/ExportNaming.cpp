/*
 * Turns dates and titles into file and folder names for the export, and reads such names back.
 * Dates are first broken into local components, which the name builders pad and join. Titles are
 * handled by user-perceived character: each is mapped to a safe form, white space is collapsed,
 * and the result is trimmed and cut to a byte limit. uniqueName() then resolves clashes through a
 * set that the caller owns and must pass again for each name in the same folder.
 */
#include "core/transfer/ExportNaming.h"

#include "core/audio/AudioImport.h"
#include "core/journal/JournalText.h"

#include <QVarLengthArray>

#include <cmath>

namespace brivalen {

namespace {

const QString enDashSeparator = QStringLiteral(" \u2013 ");

QString twoDigits(int value)
{
    // Pads but does not cut: 7 gives "07", while 123 would stay "123".
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

QString fourDigits(int value)
{
    return QStringLiteral("%1").arg(value, 4, 10, QLatin1Char('0'));
}

QString dayText(const ExportNaming::LocalComponents &local)
{
    return fourDigits(local.year) + QLatin1Char('-') + twoDigits(local.month) + QLatin1Char('-') +
           twoDigits(local.day);
}

// The scalars of one character; most are a single UTF-16 unit, taken as it is.
QVarLengthArray<uint, 4> scalarsOf(QStringView character)
{
    QVarLengthArray<uint, 4> scalars;
    // A lone surrogate takes the other branch, so the single-unit path handles only units that are
    // complete scalars.
    if (character.size() == 1 && !character[0].isSurrogate()) {
        scalars.append(character[0].unicode());
    } else {
        const QList<uint> all = character.toUcs4();
        scalars.append(all.constData(), all.size());
    }
    return scalars;
}

char32_t firstScalar(QStringView character)
{
    const auto scalars = scalarsOf(character);
    return scalars.isEmpty() ? 0 : char32_t(scalars.first());
}

bool startsLineBreak(char32_t scalar)
{
    // 0x0A to 0x0D covers line feed, vertical tab, form feed and carriage return.
    return (scalar >= 0x0A && scalar <= 0x0D) || scalar == 0x85 || scalar == 0x2028 ||
           scalar == 0x2029;
}

bool isAsciiDigit(QStringView character)
{
    // The size check leaves out a digit that carries a combining mark, since such a character has
    // more than one unit.
    return character.size() == 1 && character[0] >= QLatin1Char('0') &&
           character[0] <= QLatin1Char('9');
}

// One user-perceived character of a title as it may stand in a file name, appended.
void appendSafeCharacter(QString &out, QStringView character, QStringView before, QStringView after)
{
    if (character == u":") {
        // The neighbours come from the original title, not from the output: "14:30" gives "14h30",
        // while "Note: x" gives "Note- x".
        out += isAsciiDigit(before) && isAsciiDigit(after) ? u'h' : u'-';
        return;
    }
    const auto scalars = scalarsOf(character);
    bool reserved = false;
    bool control = false;
    bool onlyFormat = true;
    for (const uint scalar : scalars) {
        reserved = reserved || JournalText::isReservedInFileName(scalar);
        const bool format = JournalText::isFormatCharacter(scalar);
        // Format characters are kept out of this test, because a control becomes a space whereas a
        // lone format character is dropped.
        control = control || (JournalText::isControlCharacter(scalar) && !format);
        onlyFormat = onlyFormat && format;
    }
    // A reserved character that carries marks is still a separator to the file system: each of
    // its reserved scalars goes.
    if (reserved) {
        // Marks are kept: a slash followed by U+0301 becomes a hyphen followed by U+0301.
        for (const uint scalar : scalars) {
            const char32_t value =
                JournalText::isReservedInFileName(scalar) ? U'-' : char32_t(scalar);
            out += QString::fromUcs4(&value, 1);
        }
        return;
    }
    // Looking at the first scalar is enough for a carriage return and line feed pair taken as one
    // character, which gives a single space.
    if (startsLineBreak(scalars.isEmpty() ? 0 : char32_t(scalars.first())) || control) {
        out += u' ';
        return;
    }
    // Applies when every scalar is a format character. A joiner inside an emoji sequence stays,
    // because the other scalars of that character are not format characters.
    if (onlyFormat)
        return;
    out += character;
}

QString trimmedOfDotsAndSpaces(const QString &text)
{
    const QList<qsizetype> bounds = JournalText::characterBoundaries(text);
    // Compares whole characters, so a dot or space that carries a combining mark is not trimmed.
    const auto isTrimmed = [&](qsizetype index) {
        const QStringView character =
            QStringView(text).mid(bounds[index], bounds[index + 1] - bounds[index]);
        return character == u"." || character == u" ";
    };
    qsizetype begin = 0;
    qsizetype end = bounds.size() - 1;
    // The bound keeps both loops from crossing: text made only of dots and spaces ends with begin
    // equal to end and gives an empty string.
    while (begin < end && isTrimmed(begin))
        ++begin;
    while (end > begin && isTrimmed(end - 1))
        --end;
    return text.mid(bounds[begin], bounds[end] - bounds[begin]);
}

} // namespace

ExportNaming::LocalComponents ExportNaming::localComponents(const QDateTime &date,
                                                            const QTimeZone &timeZone)
{
    LocalComponents local;
    const QDateTime there = date.toTimeZone(timeZone);
    // An invalid date gives the default components, so names built from it start at 1970-01-01
    // 00:00.
    if (!there.isValid())
        return local;
    local.year = there.date().year();
    local.month = there.date().month();
    local.day = there.date().day();
    local.hour = there.time().hour();
    local.minute = there.time().minute();
    return local;
}

QString ExportNaming::folderName(const QDateTime &date, const QTimeZone &timeZone)
{
    return QStringLiteral("Brivalen \u2013 export du ") + dayText(localComponents(date, timeZone));
}

QString ExportNaming::folderCandidate(const QDateTime &date, const QTimeZone &timeZone, int number)
{
    const QString name = folderName(date, timeZone);
    // Numbers below 2 give the plain name; 2 is the first to get a suffix.
    return number <= 1 ? name : name + QStringLiteral(" (%1)").arg(number);
}

QString ExportNaming::monthFolder(const QDateTime &date, const QTimeZone &timeZone)
{
    return monthFolder(localComponents(date, timeZone));
}

QString ExportNaming::monthFolder(const LocalComponents &local)
{
    return fourDigits(local.year) + QLatin1Char('/') + twoDigits(local.month);
}

QString ExportNaming::baseName(const QString &title, const QDateTime &date,
                               const QTimeZone &timeZone)
{
    return baseName(title, localComponents(date, timeZone));
}

QString ExportNaming::baseName(const QString &title, const LocalComponents &local)
{
    // For 5 March 2024 at 09:07 and the title "Appel" the result is "2024-03-05 09h07 – Appel".
    // With a four-digit year the stamp takes 16 bytes and the separator 5, so a title at its limit
    // of 180 gives 201 bytes, before any clash suffix or file extension.
    const QString stamp = dayText(local) + QLatin1Char(' ') + twoDigits(local.hour) +
                          QLatin1Char('h') + twoDigits(local.minute);
    const QString safe = sanitizedTitle(title);
    return safe.isEmpty() ? stamp : stamp + enDashSeparator + safe;
}

QString ExportNaming::sanitizedTitle(const QString &title)
{
    const QList<qsizetype> bounds = JournalText::characterBoundaries(title);
    const qsizetype count = bounds.size() - 1;
    const auto character = [&](qsizetype index) {
        // An empty view stands for a missing neighbour, so a colon at either end of the title
        // counts as not between digits: ":30" gives "-30".
        if (index < 0 || index >= count)
            return QStringView();
        return QStringView(title).mid(bounds[index], bounds[index + 1] - bounds[index]);
    };
    QString mapped;
    mapped.reserve(title.size());
    for (qsizetype index = 0; index < count; ++index)
        appendSafeCharacter(mapped, character(index), character(index - 1), character(index + 1));

    // Runs of white space become one space; the characters are taken again, since a removed
    // format character may have joined its neighbours into one.
    const QList<qsizetype> pieces = JournalText::characterBoundaries(mapped);
    QStringList words;
    QString word;
    for (qsizetype index = 0; index + 1 < pieces.size(); ++index) {
        const QStringView piece =
            QStringView(mapped).mid(pieces[index], pieces[index + 1] - pieces[index]);
        if (JournalText::isWhiteSpace(firstScalar(piece))) {
            // Consecutive white space finds the word empty and adds nothing, so no empty words
            // reach the join.
            if (!word.isEmpty())
                words.append(word);
            word.clear();
        } else {
            word += piece;
        }
    }
    if (!word.isEmpty())
        words.append(word);

    // Trimming comes before the cut so that leading dots and spaces do not use up the byte limit.
    // The cut can then end the text on a dot or space again, which is why it is trimmed once more
    // below.
    QString safe = trimmedOfDotsAndSpaces(words.join(QLatin1Char(' ')));
    safe = JournalText::utf8Prefix(safe, maximumTitleBytes).toString();
    // A space can still end the title inside a character that a prefixed mark begins (U+0600
    // and its kind join the next character): gone too, so the name reads back to the title.
    return AudioImport::trimSpaces(trimmedOfDotsAndSpaces(safe));
}

QString ExportNaming::uniqueName(const QString &baseName, QSet<QString> &usedNames)
{
    QString candidate = baseName;
    QString key = JournalText::caseFoldedKey(candidate);
    // With "A" already used, the next "A" becomes "A (2)". If "a (2)" is taken as well, by a title
    // of its own for example, the loop moves on to "A (3)".
    for (int counter = 2; usedNames.contains(key); ++counter) {
        candidate = baseName + QStringLiteral(" (%1)").arg(counter);
        key = JournalText::caseFoldedKey(candidate);
    }
    // The folded key is stored, not the name itself, so the set is of use only for comparison with
    // other folded keys.
    usedNames.insert(std::move(key));
    return candidate;
}

std::optional<ExportNaming::Parsed> ExportNaming::parse(const QString &name,
                                                        const QTimeZone &timeZone)
{
    const auto parsed = AudioImport::parseExportName(name, timeZone);
    if (!parsed)
        return std::nullopt;
    return Parsed{parsed->first, parsed->second};
}

QString ExportNaming::indexDate(const QDateTime &date, const QTimeZone &timeZone)
{
    const LocalComponents local = localComponents(date, timeZone);
    return dayText(local) + QLatin1Char(' ') + twoDigits(local.hour) + QLatin1Char(':') +
           twoDigits(local.minute);
}

QString ExportNaming::durationText(qint64 milliseconds)
{
    // Rounding comes before the split, so a carry reaches the minutes and hours: 3661500 ms is
    // 3661.5 s, rounded to 3662, which gives "1:01:02".
    const qint64 seconds = std::llround(double(milliseconds) / 1000.0);
    const qint64 magnitude = seconds < 0 ? -seconds : seconds;
    // The sign follows the rounded value: -400 ms rounds to zero and gives "0:00:00" without a
    // minus.
    return QStringLiteral("%1%2:%3:%4")
        .arg(seconds < 0 ? QStringLiteral("-") : QString())
        .arg(magnitude / 3600)
        .arg(twoDigits(int(magnitude / 60 % 60)))
        .arg(twoDigits(int(magnitude % 60)));
}

} // namespace brivalen

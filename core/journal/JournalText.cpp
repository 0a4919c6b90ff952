/*
 * Gives journal text its Unicode rules, on top of ICU: trimming, case, composed form, ordering,
 * size limits and file name cleaning. Three units are in play: UTF-16 code units, in which offsets
 * are returned, code points, and characters as a reader sees them, which may span several code
 * points. Quick scans let simple text skip ICU and must give the answer the long path would give.
 * ICU failures while composing or creating the break iterator are not reported; the text is then
 * used as it stands or split by code point.
 */
#include "core/journal/JournalText.h"

#include <unicode/brkiter.h>
#include <unicode/locid.h>
#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/ustring.h>

#include <memory>

namespace brivalen {

namespace {

// Walks the code points and stops at the first one the visitor accepts. A surrogate pair is joined
// into one value; a surrogate without its partner is passed on alone.
template <typename Visitor> bool anyScalar(QStringView text, Visitor visitor)
{
    for (qsizetype index = 0; index < text.size(); ++index) {
        char32_t scalar = text[index].unicode();
        if (QChar::isHighSurrogate(scalar) && index + 1 < text.size() &&
            text[index + 1].isLowSurrogate()) {
            scalar = QChar::surrogateToUcs4(text[index], text[index + 1]);
            ++index;
        }
        if (visitor(scalar))
            return true;
    }
    return false;
}

icu::UnicodeString toIcu(QStringView text)
{
    return icu::UnicodeString(reinterpret_cast<const UChar *>(text.utf16()), int32_t(text.size()));
}

QString fromIcu(const icu::UnicodeString &text)
{
    return QString(reinterpret_cast<const QChar *>(text.getBuffer()), text.length());
}

bool isAscii(QStringView text)
{
    for (const QChar c : text) {
        if (c.unicode() >= 0x80)
            return false;
    }
    return true;
}

// Below U+0100 no character extends, prepends to or joins another (those begin at U+0300), so
// each code point is a character of its own but for CR LF, as in ASCII.
bool isLatin1(QStringView text)
{
    for (const QChar c : text) {
        if (c.unicode() > 0xff)
            return false;
    }
    return true;
}

// A break iterator holds its text and position, so each thread keeps its own and reuses it. If ICU
// cannot create one, the null is kept for the life of the thread and callers must handle it.
icu::BreakIterator *characterIterator()
{
    thread_local std::unique_ptr<icu::BreakIterator> iterator = [] {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::BreakIterator> made(
            icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
        if (U_FAILURE(status))
            made.reset();
        return made;
    }();
    return iterator.get();
}

} // namespace

// Covers format characters as well as controls, so invisible ones such as the zero width joiner
// U+200D count.
bool JournalText::isControlCharacter(char32_t scalar)
{
    const int8_t type = u_charType(UChar32(scalar));
    return type == U_CONTROL_CHAR || type == U_FORMAT_CHAR;
}

bool JournalText::isFormatCharacter(char32_t scalar)
{
    return u_charType(UChar32(scalar)) == U_FORMAT_CHAR;
}

bool JournalText::containsControlCharacter(QStringView text)
{
    return anyScalar(text, [](char32_t scalar) { return isControlCharacter(scalar); });
}

bool JournalText::isWhitespaceOrNewline(char32_t scalar)
{
    // Tab, the line controls 0x0A to 0x0D and U+0085 have the control category in Unicode, so the
    // category test below would miss them.
    if (scalar == 0x09 || (scalar >= 0x0A && scalar <= 0x0D) || scalar == 0x85)
        return true;
    const int8_t type = u_charType(UChar32(scalar));
    return type == U_SPACE_SEPARATOR || type == U_LINE_SEPARATOR || type == U_PARAGRAPH_SEPARATOR;
}

// Moves inward from both ends and leaves inner blanks alone: two spaces, "a b" and one space are 6
// code points, begin stops at 2 and end at 5, which leaves "a b". Text that is all blank ends with
// begin equal to end and gives an empty string.
QString JournalText::trimmed(QStringView text)
{
    const std::u32string scalars = text.toString().toStdU32String();
    size_t begin = 0;
    size_t end = scalars.size();
    while (begin < end && isWhitespaceOrNewline(scalars[begin]))
        ++begin;
    while (end > begin && isWhitespaceOrNewline(scalars[end - 1]))
        --end;
    if (begin == 0 && end == scalars.size())
        return text.toString();
    return QString::fromStdU32String(scalars.substr(begin, end - begin));
}

bool JournalText::containsLineBreak(QStringView text)
{
    // Single code units are enough, since none of these breaks needs a surrogate pair.
    for (const QChar character : text) {
        const char16_t unit = character.unicode();
        if ((unit >= 0x0A && unit <= 0x0D) || unit == 0x85 || unit == 0x2028 || unit == 0x2029)
            return true;
    }
    return false;
}

QString JournalText::lowercased(QStringView text)
{
    icu::UnicodeString value = toIcu(text);
    // The root locale keeps keys the same whatever the user's language; under Turkish rules "I"
    // would become a dotless letter.
    value.toLower(icu::Locale::getRoot());
    return fromIcu(value);
}

namespace {

// Below U+0300 every character is its own composed form and none combines with the next one, so
// such a text is composed as it stands and its code units are its code points.
bool isPlainlyComposed(QStringView text)
{
    for (const QChar c : text) {
        if (c.unicode() >= 0x300)
            return false;
    }
    return true;
}

} // namespace

// Returns the NFC form, in which "e" followed by U+0301 becomes the single U+00E9.
QString JournalText::composed(QStringView text)
{
    if (isPlainlyComposed(text))
        return text.toString();
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2 *nfc = icu::Normalizer2::getNFCInstance(status);
    if (U_FAILURE(status))
        return text.toString();
    const icu::UnicodeString source = toIcu(text);
    if (nfc->isNormalized(source, status) && U_SUCCESS(status))
        return text.toString();
    // Cleared because ICU calls do nothing when handed a status that already holds a failure.
    status = U_ZERO_ERROR;
    const icu::UnicodeString result = nfc->normalize(source, status);
    return U_FAILURE(status) ? text.toString() : fromIcu(result);
}

bool JournalText::equivalent(QStringView a, QStringView b)
{
    return a == b || composed(a) == composed(b);
}

bool JournalText::equivalent(const QStringList &a, const QStringList &b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype index = 0; index < a.size(); ++index) {
        if (!JournalText::equivalent(a[index], b[index]))
            return false;
    }
    return true;
}

// Orders by code point of the composed forms and returns -1, 0 or 1. Raw UTF-16 order would
// differ: U+1F600 starts with the unit 0xD83D and would come before U+FF5E, though its code point
// is higher.
int JournalText::compare(QStringView a, QStringView b)
{
    if (isPlainlyComposed(a) && isPlainlyComposed(b)) {
        const int order = a.compare(b, Qt::CaseSensitive);
        return order < 0 ? -1 : (order == 0 ? 0 : 1);
    }
    const std::u32string left = composed(a).toStdU32String();
    const std::u32string right = composed(b).toStdU32String();
    return left.compare(right) < 0 ? -1 : (left == right ? 0 : 1);
}

qsizetype JournalText::utf8Size(QStringView text)
{
    qsizetype size = 0;
    anyScalar(text, [&size](char32_t scalar) {
        // The visitor never accepts, so the walk covers the whole text. A lone surrogate counts as
        // 3 bytes.
        size += scalar < 0x80 ? 1 : scalar < 0x800 ? 2 : scalar < 0x10000 ? 3 : 4;
        return false;
    });
    return size;
}

// Accepts exactly 64 digits; upper-case A to F is refused.
bool JournalText::isLowerHexDigest(QStringView text)
{
    if (text.size() != 64)
        return false;
    for (const QChar character : text) {
        const char16_t unit = character.unicode();
        if (!((unit >= '0' && unit <= '9') || (unit >= 'a' && unit <= 'f')))
            return false;
    }
    return true;
}

bool JournalText::isReservedInFileName(char32_t scalar)
{
    switch (scalar) {
    case U'/':
    case U'\\':
    case U':':
    case U'*':
    case U'?':
    case U'"':
    case U'<':
    case U'>':
    case U'|':
        return true;
    default:
        return false;
    }
}

bool JournalText::isWhiteSpace(char32_t scalar)
{
    return u_hasBinaryProperty(UChar32(scalar), UCHAR_WHITE_SPACE);
}

// Folding goes further than lower-casing: "Straße" and "STRASSE" share the key "strasse". It can
// also leave text that is no longer composed, hence the second pass.
QString JournalText::caseFoldedKey(QStringView text)
{
    icu::UnicodeString value = toIcu(composed(text));
    value.foldCase(U_FOLD_CASE_DEFAULT);
    return composed(fromIcu(value));
}

// Returns the start of each character plus the end of the text, in code units. There is thus one
// more entry than there are characters, and empty text gives just 0.
QList<qsizetype> JournalText::characterBoundaries(QStringView text)
{
    QList<qsizetype> boundaries;
    boundaries.reserve(text.size() + 1);
    icu::BreakIterator *iterator = isLatin1(text) ? nullptr : characterIterator();
    if (!iterator) {
        // Latin-1 (or no break data): every code point is a character, but CR LF is one.
        for (qsizetype i = 0; i < text.size(); ++i) {
            // Matters only without a break iterator, as Latin-1 text has no surrogates.
            if (i > 0 && text.at(i).isLowSurrogate() && text.at(i - 1).isHighSurrogate())
                continue;
            if (i > 0 && text.at(i) == QLatin1Char('\n') && text.at(i - 1) == QLatin1Char('\r'))
                continue;
            boundaries.append(i);
        }
        boundaries.append(text.size());
        return boundaries;
    }
    // This constructor borrows the buffer instead of copying it, and false says that no
    // terminating null is promised.
    const icu::UnicodeString source(false, reinterpret_cast<const UChar *>(text.utf16()),
                                    int32_t(text.size()));
    iterator->setText(source);
    for (int32_t position = iterator->first(); position != icu::BreakIterator::DONE;
         position = iterator->next())
        boundaries.append(position);
    // Callers rely on the last entry being the text's length.
    if (boundaries.isEmpty() || boundaries.last() != text.size())
        boundaries.append(text.size());
    return boundaries;
}

qsizetype JournalText::characterCount(QStringView text)
{
    if (isAscii(text)) {
        // "a\r\nb" has 4 units and one CR LF, so 3 characters.
        qsizetype count = text.size();
        for (qsizetype i = 1; i < text.size(); ++i) {
            if (text.at(i) == QLatin1Char('\n') && text.at(i - 1) == QLatin1Char('\r'))
                --count;
        }
        return count;
    }
    return characterBoundaries(text).size() - 1;
}

QStringView JournalText::characterPrefix(QStringView text, qsizetype count)
{
    // A character takes at least one code unit, so text this short cannot exceed the count.
    if (text.size() <= count)
        return text;
    // Looks one unit past the cut, and any CR there sends the text down the slower path, which
    // keeps CR LF whole: "ab\r\ncd" cut to 3 characters has boundaries 0, 1, 2, 4, 5, 6 and keeps
    // 4 units.
    if (isAscii(text) && !text.left(count + 1).contains(QLatin1Char('\r')))
        return text.left(count);
    const QList<qsizetype> boundaries = characterBoundaries(text);
    if (boundaries.size() - 1 <= count)
        return text;
    return text.left(boundaries.at(count));
}

// Cuts between characters, never inside one. "aé€" takes 1, 2 and 3 bytes; with a limit of 4 the
// sums run 1, 3, 6, so "aé" is kept. If the first character is already too large, the result is
// empty.
QStringView JournalText::utf8Prefix(QStringView text, qsizetype maximumBytes)
{
    if (utf8Size(text) <= maximumBytes)
        return text;
    const QList<qsizetype> boundaries = characterBoundaries(text);
    qsizetype bytes = 0;
    qsizetype kept = 0;
    for (qsizetype index = 1; index < boundaries.size(); ++index) {
        bytes += utf8Size(text.mid(kept, boundaries[index] - kept));
        if (bytes > maximumBytes)
            break;
        kept = boundaries[index];
    }
    return text.left(kept);
}

// Each refused code point becomes one underscore, so "a/b:c" gives "a_b_c"; nothing is dropped or
// shortened, and empty text stays empty.
QString sanitizedFileName(QStringView text)
{
    QString result;
    result.reserve(text.size());
    for (const char32_t scalar : text.toUcs4()) {
        if (JournalText::isControlCharacter(scalar) || JournalText::isReservedInFileName(scalar))
            result += QLatin1Char('_');
        else
            result += QString::fromUcs4(&scalar, 1);
    }
    return result;
}

} // namespace brivalen

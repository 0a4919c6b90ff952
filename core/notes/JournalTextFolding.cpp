#include "core/notes/JournalTextFolding.h"

#include "core/journal/JournalText.h"

#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <memory>

namespace brivalen {

namespace {

bool isAscii(QStringView text)
{
    for (QChar c : text) {
        if (c.unicode() >= 0x80)
            return false;
    }
    return true;
}

char32_t scalarAt(QStringView text, qsizetype index)
{
    const QChar c = text.at(index);
    if (c.isHighSurrogate() && index + 1 < text.size() && text.at(index + 1).isLowSurrogate())
        return QChar::surrogateToUcs4(c, text.at(index + 1));
    return c.unicode();
}

QString toQString(const icu::UnicodeString &text)
{
    return QString(reinterpret_cast<const QChar *>(text.getBuffer()), text.length());
}

} // namespace

bool JournalTextFolding::isWordScalar(char32_t scalar)
{
    if (scalar < 0x80) {
        return (scalar >= 'a' && scalar <= 'z') || (scalar >= 'A' && scalar <= 'Z') ||
               (scalar >= '0' && scalar <= '9');
    }
    return u_hasBinaryProperty(UChar32(scalar), UCHAR_ALPHABETIC) ||
           u_getIntPropertyValue(UChar32(scalar), UCHAR_NUMERIC_TYPE) != U_NT_NONE;
}

QString JournalTextFolding::fold(QStringView text)
{
    if (isAscii(text))
        return text.toString().toLower();
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2 *nfd = icu::Normalizer2::getNFDInstance(status);
    const icu::Normalizer2 *nfc = icu::Normalizer2::getNFCInstance(status);
    if (U_FAILURE(status))
        return text.toString().toLower();
    icu::UnicodeString source(reinterpret_cast<const UChar *>(text.utf16()), int32_t(text.size()));
    source.foldCase(U_FOLD_CASE_DEFAULT);
    icu::UnicodeString decomposed = nfd->normalize(source, status);
    if (U_FAILURE(status))
        return text.toString().toLower();
    // The marks go, straight from one buffer to the other; none lies below U+0300.
    const UChar *units = decomposed.getBuffer();
    const int32_t length = decomposed.length();
    icu::UnicodeString stripped;
    UChar *kept = stripped.getBuffer(length);
    if (!kept)
        return text.toString().toLower();
    int32_t keptLength = 0;
    for (int32_t i = 0; i < length;) {
        const int32_t start = i;
        UChar32 c;
        U16_NEXT(units, i, length, c);
        if (c < 0x300 || u_charType(c) != U_NON_SPACING_MARK) {
            for (int32_t unit = start; unit < i; ++unit)
                kept[keptLength++] = units[unit];
        }
    }
    stripped.releaseBuffer(keptLength);
    icu::UnicodeString composed = nfc->normalize(stripped, status);
    if (U_FAILURE(status))
        return toQString(stripped);
    return toQString(composed);
}

QStringList JournalTextFolding::wordRuns(QStringView text)
{
    QStringList runs;
    for (const QStringView run : wordRunViews(text))
        runs.append(run.toString());
    return runs;
}

QList<QStringView> JournalTextFolding::wordRunViews(QStringView text)
{
    QList<QStringView> runs;
    qsizetype runStart = -1;
    auto closeRun = [&](qsizetype end) {
        if (runStart >= 0 && end > runStart)
            runs.append(text.mid(runStart, end - runStart));
        runStart = -1;
    };
    if (isAscii(text)) {
        for (qsizetype i = 0; i < text.size(); ++i) {
            if (isWordScalar(text.at(i).unicode())) {
                if (runStart < 0)
                    runStart = i;
            } else {
                closeRun(i);
            }
        }
        closeRun(text.size());
        return runs;
    }
    const QList<qsizetype> boundaries = JournalText::characterBoundaries(text);
    for (qsizetype index = 0; index + 1 < boundaries.size(); ++index) {
        const qsizetype start = boundaries[index];
        if (isWordScalar(scalarAt(text, start))) {
            if (runStart < 0)
                runStart = start;
        } else {
            closeRun(start);
        }
    }
    closeRun(text.size());
    return runs;
}

int JournalTextFolding::compareCodePoints(QStringView a, QStringView b)
{
    const qsizetype length = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < length; ++i) {
        const char16_t x = a.at(i).unicode();
        const char16_t y = b.at(i).unicode();
        if (x == y)
            continue;
        // Surrogates (code points above U+FFFF) sort after every other UTF-16 unit.
        const bool xs = x >= 0xD800 && x <= 0xDFFF;
        const bool ys = y >= 0xD800 && y <= 0xDFFF;
        if (xs != ys)
            return xs ? 1 : -1;
        return x < y ? -1 : 1;
    }
    if (a.size() == b.size())
        return 0;
    return a.size() < b.size() ? -1 : 1;
}

bool standardContains(QStringView text, QStringView query)
{
    return JournalTextFolding::fold(text).contains(JournalTextFolding::fold(query));
}

} // namespace brivalen

#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

namespace brivalen {

// The Unicode rules of the journal, independent of the user's locale: control and format
// characters (Cc and Cf), white space and line breaks, lower-casing, canonical composition and
// the text order of stored names (code points of the composed texts).
class JournalText {
public:
    static bool isControlCharacter(char32_t scalar);
    // Format characters alone (Cf): the zero-width joiner, the soft hyphen, the byte-order mark.
    static bool isFormatCharacter(char32_t scalar);
    // True when any scalar of the text is a control or format character (Cc or Cf).
    static bool containsControlCharacter(QStringView text);
    // White space (Zs, Zl, Zp, tab) and line breaks (U+000A to U+000D, U+0085).
    static bool isWhitespaceOrNewline(char32_t scalar);
    static QString trimmed(QStringView text);
    // A character that starts a line break: U+000A to U+000D, U+0085, U+2028, U+2029.
    static bool containsLineBreak(QStringView text);
    // The locale-independent Unicode lower-case mapping.
    static QString lowercased(QStringView text);
    // Unicode canonical composition (NFC).
    static QString composed(QStringView text);
    // Canonical equivalence.
    static bool equivalent(QStringView a, QStringView b);
    // The same number of texts, each canonically equivalent to the one at its place.
    static bool equivalent(const QStringList &a, const QStringList &b);
    // Compares the code points of the composed texts: < 0, 0 or > 0.
    static int compare(QStringView a, QStringView b);
    static qsizetype utf8Size(QStringView text);
    // True when the text is exactly 64 characters of "0" to "9" and "a" to "f".
    static bool isLowerHexDigest(QStringView text);

    // The nine characters that file systems and file managers reserve in names:
    // / \ : * ? " < > |
    static bool isReservedInFileName(char32_t scalar);
    // The Unicode White_Space property (spaces of every width, tabs, line breaks).
    static bool isWhiteSpace(char32_t scalar);
    // The composed, fully case-folded form (NFC, then Unicode default case folding, then NFC):
    // texts that differ only in letter case or in composition give the same key.
    static QString caseFoldedKey(QStringView text);

    // User-perceived characters (extended grapheme clusters) on ICU. The positions (UTF-16
    // offsets) where they begin, followed by the text's length.
    static QList<qsizetype> characterBoundaries(QStringView text);
    static qsizetype characterCount(QStringView text);
    // The first count user-perceived characters of the text.
    static QStringView characterPrefix(QStringView text, qsizetype count);
    // The longest run of whole user-perceived characters from the start whose UTF-8 form holds
    // at most maximumBytes bytes.
    static QStringView utf8Prefix(QStringView text, qsizetype maximumBytes);
};

// A file name made from user text: every control or format scalar (Cc, Cf) and every one of
// / \ : * ? " < > | becomes "_", one "_" per scalar; nothing else is changed, trimmed or cut.
QString sanitizedFileName(QStringView text);

} // namespace brivalen

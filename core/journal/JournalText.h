#pragma once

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
};

} // namespace brivalen

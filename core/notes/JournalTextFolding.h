#pragma once

#include "core/journal/JournalText.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

namespace brivalen {

// Locale-independent text folding and word splitting shared by the text search index and the
// research ranking (on ICU).
class JournalTextFolding {
public:
    // Case folded and diacritics removed (Été -> ete), in composed form.
    static QString fold(QStringView text);
    // The maximal runs of user-perceived characters (grapheme clusters) whose first code point is
    // Alphabetic or has a numeric type, in text order; everything else separates them.
    static QStringList wordRuns(QStringView text);
    // The same runs as views into the text.
    static QList<QStringView> wordRunViews(QStringView text);
    // fold, then wordRuns.
    static QStringList foldedWords(QStringView text) { return wordRuns(fold(text)); }

    // The positions (UTF-16 offsets) where the grapheme clusters of the text begin, followed by
    // the text's length.
    static QList<qsizetype> characterBoundaries(QStringView text)
    {
        return JournalText::characterBoundaries(text);
    }
    // The number of user-perceived characters (grapheme clusters).
    static qsizetype characterCount(QStringView text) { return JournalText::characterCount(text); }
    // The first count user-perceived characters of the text.
    static QStringView characterPrefix(QStringView text, qsizetype count)
    {
        return JournalText::characterPrefix(text, count);
    }

    // Compares the code points of two texts (not UTF-16 units): < 0, 0 or > 0.
    static int compareCodePoints(QStringView a, QStringView b);
    // True when the scalar has the Alphabetic property or a numeric type.
    static bool isWordScalar(char32_t scalar);
};

// Whether text contains the query ignoring case and diacritics; an empty query is contained.
bool standardContains(QStringView text, QStringView query);

} // namespace brivalen

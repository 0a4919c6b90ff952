/*
 * Compares JournalText::characterBoundaries with Qt's own grapheme finder, which serves as the
 * reference, over short texts tried exhaustively and one ordinary title. Both sides list their
 * cuts as UTF-16 positions, from 0 to the text's size.
 */
#include "core/journal/JournalText.h"

#include <QTextBoundaryFinder>

#include <gtest/gtest.h>

#include <initializer_list>

namespace brivalen {
namespace {

QString of(std::initializer_list<char16_t> units)
{
    QString text;
    for (const char16_t unit : units)
        text.append(QChar(unit));
    return text;
}

QList<qsizetype> graphemeBoundaries(const QString &text)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    QList<qsizetype> boundaries{0};
    // toNextBoundary returns -1 once no boundary is left, which ends the loop.
    while (finder.toNextBoundary() > 0)
        boundaries.append(finder.position());
    // The end always closes the list, but an empty text keeps its single 0 rather than listing it
    // twice.
    if (boundaries.last() != text.size())
        boundaries.append(text.size());
    return boundaries;
}

// Every pair of code points below U+0100, and each of them before and after a combining mark and
// a joiner, is cut as the Unicode rules cut it.
TEST(JournalTextCharacters, TextsOfTheFirstTwoHundredFiftySixCodePointsAreCutAsUnicodeCutsThem)
{
    for (char16_t first = 0; first <= 0xff; ++first) {
        for (char16_t second = 0; second <= 0xff; ++second) {
            const QString pair = of({first, second});
            ASSERT_EQ(JournalText::characterBoundaries(pair), graphemeBoundaries(pair))
                << int(first) << " " << int(second);
        }
        // The third, œ, is an ordinary letter past the range, so texts mixing both sides of U+0100
        // are compared as well.
        for (const char16_t other : {u'\u0301', u'\u200d', u'\u0153'}) {
            for (const QString &text :
                 {of({first, other}), of({other, first}), of({u'e', first, other})})
                ASSERT_EQ(JournalText::characterBoundaries(text), graphemeBoundaries(text))
                    << int(first) << " " << int(other);
        }
    }
    const QString title = QStringLiteral("Réunion d'été : «\u00a0bilan\u00a0» \r\n©\u00ad½");
    EXPECT_EQ(JournalText::characterBoundaries(title), graphemeBoundaries(title));
    EXPECT_EQ(JournalText::characterBoundaries(QString()), (QList<qsizetype>{0}));
}

} // namespace
} // namespace brivalen

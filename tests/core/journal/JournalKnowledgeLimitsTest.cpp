// The knowledge record's limits hold exactly at their value and refuse one more, and a PDF
// markup is accepted only for one page of an attachment, with a digest and regions inside it.
#include "core/journal/JournalEntryError.h"
#include "core/journal/JournalKnowledge.h"
#include "core/journal/JournalLinks.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

namespace brivalen {
namespace {

// Turns the exception from validate into a yes or no. Only JournalEntryError counts as a refusal,
// so an exception of another type still fails the test. The duration stays unset for records whose
// rules do not depend on the length of the audio.
bool valid(const JournalKnowledge &knowledge, std::optional<double> duration = std::nullopt)
{
    try {
        knowledge.validate(duration);
        return true;
    } catch (const JournalEntryError &) {
        return false;
    }
}

// One limit: a record made at the limit is accepted, the same made one past it is refused.
struct Limit {
    const char *name;
    // Called with 0 for a record exactly at the limit and with 1 for the smallest step past it.
    // Each record must break no other rule, or the refusal would prove nothing about the limit
    // named.
    std::function<JournalKnowledge(int over)> make;
    std::optional<double> duration = std::nullopt;
};

// Gives each card a fresh identifier, so that edges can name their two ends without ambiguity.
JournalBoard boardWithCards(int count)
{
    JournalBoard board;
    for (int index = 0; index < count; ++index)
        board.cards.append({QUuid::createUuid(), "c", double(index), 0});
    return board;
}

// Lengths are in ASCII letters, so one character is one UTF-8 byte and the counts can be read as
// bytes. A collection of 0 leaves the field unset instead of setting an empty string.
JournalKnowledge savedView(qsizetype query, qsizetype tag, qsizetype collection)
{
    JournalKnowledge knowledge;
    knowledge.savedView = JournalSavedView{QString(query, 'q'), QString(tag, 't')};
    if (collection > 0)
        knowledge.savedView->collection = QString(collection, 'c');
    return knowledge;
}

JournalKnowledge transcript(int segments, qsizetype bytesEach)
{
    JournalKnowledge knowledge;
    QList<JournalTranscriptSegment> list;
    // Segments start a tenth of a second apart. With 8001 of them the last starts at 800.0, still
    // inside the 1000 seconds the test passes, so only their number can cause the refusal.
    for (int index = 0; index < segments; ++index)
        list.append({double(index) / 10, QString(bytesEach, 'x')});
    knowledge.transcript = list;
    return knowledge;
}

TEST(JournalKnowledgeLimitsTest, EveryLimitHoldsAtItsValueAndRefusesOneMore)
{
    const std::vector<Limit> limits = {
        {"saved view query of 512 bytes", [](int over) { return savedView(512 + over, 1, 0); }},
        {"saved view query in two-byte letters",
         [](int over) {
             JournalKnowledge knowledge = savedView(0, 1, 0);
             // 256 letters of two UTF-8 bytes each make exactly 512 bytes. A limit counted in
             // characters would see 257 in the refused case and let it pass.
             knowledge.savedView->query = QString(256, QChar(0xE9)) + QString(over, 'q');
             return knowledge;
         }},
        {"saved view tag of 120 bytes", [](int over) { return savedView(1, 120 + over, 0); }},
        {"saved view collection of 120 bytes",
         [](int over) { return savedView(1, 1, 120 + over); }},
        {"board of 120 cards",
         [](int over) {
             JournalKnowledge knowledge;
             knowledge.board = boardWithCards(120 + over);
             return knowledge;
         }},
        {"board of 360 edges",
         [](int over) {
             JournalKnowledge knowledge;
             knowledge.board = boardWithCards(40);
             int edges = 0;
             // 40 cards give 40 × 39 = 1560 ordered pairs, well over what is needed. The first
             // nine cards supply 351 edges and the tenth supplies the remaining 9, or 10 for the
             // refused case. Edges are appended directly because connect stops at the limit and
             // could not build a board past it.
             for (int from = 0; from < 40 && edges < 360 + over; ++from) {
                 for (int to = 0; to < 40 && edges < 360 + over; ++to) {
                     if (from == to)
                         continue;
                     knowledge.board->edges.append(
                         {knowledge.board->cards[from].id, knowledge.board->cards[to].id});
                     ++edges;
                 }
             }
             return knowledge;
         }},
        {"card text of 4096 bytes",
         [](int over) {
             JournalKnowledge knowledge;
             knowledge.board = boardWithCards(1);
             knowledge.board->cards[0].text = QString(4096 + over, 'c');
             return knowledge;
         }},
        {"8000 transcript segments", [](int over) { return transcript(8000 + over, 1); }, 1000.0},
        {"500,000 transcript bytes",
         [](int over) {
             // 100 segments of 5000 bytes are exactly 500,000 bytes, and the extra letter goes
             // into the last one. The number of segments stays far below its own limit.
             JournalKnowledge knowledge = transcript(100, 5000);
             knowledge.transcript->last().text += QString(over, 'x');
             return knowledge;
         },
         1000.0},
        {"segment starting at the end of the audio",
         [](int over) {
             JournalKnowledge knowledge = transcript(1, 1);
             // A start equal to the duration, 60.0, is still accepted; 61.0 is refused.
             knowledge.transcript->first().start = 60.0 + over;
             return knowledge;
         },
         60.0},
    };
    for (const Limit &limit : limits) {
        SCOPED_TRACE(limit.name);
        // The record is built before valid is entered, so an exception while building it would
        // fail the test and not pass for a refusal.
        EXPECT_TRUE(valid(limit.make(0), limit.duration));
        EXPECT_FALSE(valid(limit.make(1), limit.duration));
    }

    // The board's own edge operation stops at the limit instead of going past it.
    JournalBoard board = boardWithCards(40);
    // Tries all 1600 pairs, a card with itself included, which is far more than the board may
    // hold.
    for (int from = 0; from < 40; ++from) {
        for (int to = 0; to < 40; ++to)
            board.connect(board.cards[from].id, board.cards[to].id);
    }
    EXPECT_EQ(board.edges.size(), JournalBoard::maximumEdges);
}

TEST(JournalKnowledgeLimitsTest, PdfMarkupNamesOnePageOfAnAttachmentAndRegionsInsideIt)
{
    const QUuid id = QUuid::createUuid();
    const JournalEntryFile revision =
        JournalEntryFile::make(JournalEntryFile::uuidText(id) + "." + QString(64, 'a') + ".entry");
    const QUuid attachment = QUuid::createUuid();
    const JournalSourceLink page{revision, JournalSourceLink::Attachment{attachment, 2}};
    const QString digest(64, 'd');
    // Like the records above, the markup is built outside the try block of valid: make has to
    // accept bad regions quietly and leave the refusal to validate.
    const auto markup = [&](const QList<JournalPDFMarkup::Region> &regions) {
        JournalKnowledge knowledge;
        knowledge.pdfMarkup = JournalPDFMarkup::make(page, digest, regions);
        return knowledge;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double infinity = std::numeric_limits<double>::infinity();

    EXPECT_TRUE(valid(markup({})));
    // Regions are fractions of the page and may touch its far edge: 0.5 + 0.5 and 0.25 + 0.75 both
    // come to exactly 1.
    EXPECT_TRUE(valid(markup({{0, 0, 1, 1}, {0.5, 0.25, 0.5, 0.75}})));
    EXPECT_TRUE(valid(markup(QList<JournalPDFMarkup::Region>(100, {0.1, 0.1, 0.2, 0.2}))));
    EXPECT_FALSE(valid(markup(QList<JournalPDFMarkup::Region>(101, {0.1, 0.1, 0.2, 0.2}))));
    // Each region breaks one rule: a negative origin, an empty side, an end past the edge (0.6 +
    // 0.5 = 1.1), or a number that is not finite. NaN needs its own rows because every ordered
    // comparison with it is false, so a check such as x < 0 would not catch it.
    const QList<JournalPDFMarkup::Region> refused = {
        {-0.1, 0, 0.5, 0.5}, {0, -0.1, 0.5, 0.5},   {0, 0, 0, 0.5},
        {0, 0, 0.5, 0},      {0.6, 0, 0.5, 0.5},    {0, 0.6, 0.5, 0.5},
        {nan, 0, 0.5, 0.5},  {0, 0, infinity, 0.5}, {0, 0, 0.5, nan},
    };
    for (const auto &region : refused) {
        SCOPED_TRACE(testing::Message()
                     << region.x << " " << region.y << " " << region.width << " " << region.height);
        EXPECT_FALSE(valid(markup({region})));
    }

    // Only a page of an attachment, given in its own form, with a lower-case SHA-256.
    JournalKnowledge other = markup({});
    other.pdfMarkup->source =
        JournalSourceLink{revision, JournalSourceLink::Attachment{attachment, std::nullopt}}.url();
    EXPECT_FALSE(valid(other));
    other.pdfMarkup->source = JournalSourceLink{revision, JournalSourceLink::Audio{12}}.url();
    EXPECT_FALSE(valid(other));
    other.pdfMarkup->source = "https://exemple.fr/document.pdf";
    EXPECT_FALSE(valid(other));
    // Starts again from a valid markup, so that the digest is the only thing wrong in the last two
    // cases: upper-case letters, then 63 characters instead of 64.
    other = markup({});
    other.pdfMarkup->digest = QString(64, 'D');
    EXPECT_FALSE(valid(other));
    other.pdfMarkup->digest = QString(63, 'd');
    EXPECT_FALSE(valid(other));
}

} // namespace
} // namespace brivalen

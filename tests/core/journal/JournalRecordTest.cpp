/*
 * Checks which knowledge records and link texts the journal accepts, often by pairing a value on a
 * limit with one just past it. Validity goes through recordValid, while JSON is checked by writing
 * a record, reading it back and comparing the two. The link tests turn identities into text and
 * back, then alter the text slightly to show which differences the parsers refuse and which they
 * normalise.
 */
#include "core/foundation/VaultJSONReader.h"
#include "core/journal/JournalEntryError.h"
#include "core/journal/JournalKnowledge.h"
#include "core/journal/JournalLinks.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <gtest/gtest.h>

#include <functional>
#include <limits>

namespace brivalen {
namespace {

// Only JournalEntryError counts as a refusal; another exception escapes and fails the calling
// test.
bool recordValid(const JournalKnowledge &knowledge, std::optional<double> duration = std::nullopt)
{
    try {
        knowledge.validate(duration);
        return true;
    } catch (const JournalEntryError &) {
        return false;
    }
}

TEST(JournalKnowledge, EmptinessCodingAndRules)
{
    JournalKnowledge knowledge;
    EXPECT_TRUE(knowledge.isEmpty());
    // A flag set to false is still content: having a value is what counts, so the key is written
    // too.
    knowledge.isProject = false;
    EXPECT_FALSE(knowledge.isEmpty());
    EXPECT_EQ(knowledge.toJSON().keys(), QStringList{"isProject"});

    JournalKnowledge source;
    // The prefix has 19 characters, so the whole address is 4096 long and accepted; one more
    // letter makes 4097 and is refused.
    source.source = "HTTPS://exemple.fr/" + QString(4096 - 19, 'a');
    EXPECT_TRUE(recordValid(source));
    source.source = *source.source + "a";
    EXPECT_FALSE(recordValid(source));
    source.source = "ftp://exemple.fr";
    EXPECT_FALSE(recordValid(source));
    source.source = "https://";
    EXPECT_FALSE(recordValid(source));

    JournalKnowledge board;
    board.board = JournalBoard();
    // 120 cards at 6000 are accepted. The next one is the 121st and sits at 6000.5; it is removed
    // again before the edges are tried.
    for (int index = 0; index < 120; ++index)
        board.board->cards.append({QUuid::createUuid(), "c", 6000, 0});
    EXPECT_TRUE(recordValid(board));
    board.board->cards.append({QUuid::createUuid(), "c", 6000.5, 10});
    EXPECT_FALSE(recordValid(board));
    board.board->cards.removeLast();
    const QUuid first = board.board->cards[0].id;
    const QUuid second = board.board->cards[1].id;
    board.board->connect(first, second);
    board.board->connect(second, first);
    board.board->connect(first, second);
    board.board->connect(first, first);
    // The four calls give a pair, its reverse, the same pair again and a card joined to itself,
    // and only two edges remain.
    EXPECT_EQ(board.board->edges.size(), 2);
    board.board->removeCard(first);
    EXPECT_TRUE(board.board->edges.isEmpty());

    JournalKnowledge transcript;
    transcript.transcript = QList<JournalTranscriptSegment>{{0, "a"}, {10, "b"}};
    // The duration alone decides here: without one the segments are refused, and with 10 a segment
    // at exactly 10 still fits. Two segments at 0 are refused even within the duration.
    EXPECT_FALSE(recordValid(transcript));
    EXPECT_TRUE(recordValid(transcript, 10));
    transcript.transcript = QList<JournalTranscriptSegment>{{0, "a"}, {0, "b"}};
    EXPECT_FALSE(recordValid(transcript, 10));

    JournalKnowledge full;
    full.status = JournalKnowledge::Status::active;
    full.dueAt = QDateTime(QDate(2024, 5, 1), QTime(8, 0), Qt::UTC);
    full.savedView = JournalSavedView{"q", "t", JournalKnowledge::Status::done, true};
    full.board = JournalBoard{{{QUuid::createUuid(), "x", 1, 2, JournalBoard::Color::blue}}, {}};
    EXPECT_EQ(JournalKnowledge::fromJSON(VaultJSONReader(full.toJSON())), full);
    EXPECT_THROW(JournalKnowledge::fromJSON(VaultJSONReader(QJsonObject{{"status", "Inbox"}})),
                 JSONDecodingError);
}

TEST(JournalKnowledge, MemoCardCarriesTheMemoIdentity)
{
    const MemoID memo = *MemoID::validated(u"01HZX3K9Q8W5V2N7M4B6C1D0EF");
    JournalKnowledge knowledge;
    knowledge.board = JournalBoard();
    JournalBoard::Card card{QUuid::createUuid(), "mémo", 10, 20};
    card.memo = memo;
    knowledge.board->cards.append(card);
    EXPECT_TRUE(recordValid(knowledge));
    EXPECT_EQ(card.linkedContent(), JournalLinkedContent::forMemo(memo));

    const QJsonObject json = knowledge.toJSON();
    const QJsonObject written = json["board"].toObject()["cards"].toArray()[0].toObject();
    EXPECT_EQ(written["memo"].toString(), memo.rawValue());
    EXPECT_EQ(JournalKnowledge::fromJSON(VaultJSONReader(json)), knowledge);

    // A lowercase identity, one of 25 characters instead of 26, and an empty one: none may pass
    // for a card without a memo.
    for (const QString bad : {"01hzx3k9q8w5v2n7m4b6c1d0ef", "01HZX3K9Q8W5V2N7M4B6C1D0E", ""}) {
        SCOPED_TRACE(bad.toStdString());
        // The JSON accessors return copies, so the altered card has to be put back into the array,
        // the board and the record in turn; otherwise broken would still equal json and decode.
        QJsonObject broken = json;
        QJsonObject board = broken["board"].toObject();
        QJsonArray cards = board["cards"].toArray();
        QJsonObject first = cards[0].toObject();
        first["memo"] = bad;
        cards[0] = first;
        board["cards"] = cards;
        broken["board"] = board;
        EXPECT_THROW(JournalKnowledge::fromJSON(VaultJSONReader(broken)), JSONDecodingError);
    }
}

TEST(JournalLinks, NoteMemoAndSourceLinks)
{
    const QUuid id = QUuid::createUuid();
    const QString upper = id.toString(QUuid::WithoutBraces).toUpper();
    EXPECT_EQ(JournalNoteLink::noteID("brivalen://note/" + upper), id);
    EXPECT_FALSE(JournalNoteLink::noteID("brivalen://note/" + upper + "?a=b"));
    EXPECT_FALSE(JournalNoteLink::noteID("brivalen://note:80/" + upper));
    EXPECT_FALSE(JournalNoteLink::noteID("brivalen://note/" + upper + "/x"));
    EXPECT_FALSE(JournalNoteLink::noteID("Brivalen://note/" + upper));
    EXPECT_EQ(JournalNoteLink::noteID("brivalen://note/" + upper + "#bad"), id);
    // noteID ignores the fragment, but targetNote refuses the same link because of it.
    EXPECT_FALSE(JournalNoteLink::targetNote("brivalen://note/" + upper + "#bad"));

    const auto memo = JournalMemoLink::memoID("brivalen://memo/01HZX3K9Q8W5V2N7M4B6C1D0EF");
    ASSERT_TRUE(memo);
    EXPECT_EQ(memo->rawValue(), "01HZX3K9Q8W5V2N7M4B6C1D0EF");
    EXPECT_EQ(JournalMemoLink::url(*memo), "brivalen://memo/01HZX3K9Q8W5V2N7M4B6C1D0EF");
    EXPECT_EQ(JournalLinkedContent::forMemo(*memo), JournalLinkedContent::forMemo(*memo));
    EXPECT_FALSE(JournalMemoLink::memoID("brivalen://memo/01hzx3k9q8w5v2n7m4b6c1d0ef"));
    EXPECT_FALSE(JournalMemoLink::memoID("brivalen://memo/01HZX3K9Q8W5V2N7M4B6C1D0E"));

    const JournalEntryFile revision =
        JournalEntryFile::make(JournalEntryFile::uuidText(id) + "." + QString(64, 'a') + ".entry",
                               "pages/" + JournalEntryFile::uuidText(id));
    const QUuid attachment = QUuid::createUuid();
    const JournalSourceLink page{revision, JournalSourceLink::Attachment{attachment, 3}};
    const QString text = page.url();
    EXPECT_TRUE(text.endsWith("/file/" + JournalEntryFile::uuidText(attachment) + "/3"));
    const auto parsed = JournalSourceLink::parse(text);
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->url(), text);
    EXPECT_FALSE(*parsed == page); // the text carries no folder
    EXPECT_EQ(JournalNoteLink::targetNote(text), id);
    // The text ends in page 3. These endings give page 0, then nothing after the slash, then +3,
    // which is read as 3 and written back without the sign.
    EXPECT_FALSE(JournalSourceLink::parse(text.chopped(1) + "0"));
    EXPECT_FALSE(JournalSourceLink::parse(text.chopped(2) + "/"));
    EXPECT_EQ(JournalSourceLink::parse(text.chopped(1) + "+3")->url(), text);

    struct Row {
        double seconds;
        const char *text;
    };
    const Row rows[] = {{0, "0.0"}, {42, "42.0"}, {42.25, "42.25"}, {0.00001, "1e-05"}};
    for (const Row &row : rows)
        EXPECT_EQ(JournalSourceLink::secondsText(row.seconds), row.text);
    const JournalSourceLink audio{revision, JournalSourceLink::Audio{1200}};
    EXPECT_TRUE(JournalSourceLink::parse(audio.url()));
    // 1200 seconds is accepted and 1200.5 is not. The replacement relies on the link holding
    // 1200.0, the form secondsText gives whole numbers; otherwise the text would stay unchanged
    // and parse.
    EXPECT_FALSE(JournalSourceLink::parse(audio.url().replace("1200.0", "1200.5")));
}

} // namespace
} // namespace brivalen

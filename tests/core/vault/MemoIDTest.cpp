/*
 * Checks the 26-character memo identifier: ten characters that encode the creation time in
 * milliseconds, then sixteen drawn from a random source. The tests pin the time part to known
 * values, then rely on it to show that identifiers sort by time, and finally cover the two ways in
 * from text, validation and JSON parsing.
 */
#include "core/vault/MemoID.h"
#include "core/foundation/VaultJSONReader.h"
#include "tests/core/vault/VaultFixtures.h"

#include <QSet>

#include <gtest/gtest.h>

namespace brivalen {
namespace {

using test::utc;

TEST(MemoID, TimePartEncodesTheMillisecond)
{
    EXPECT_EQ(MemoID::timePart(utc(1970, 1, 1)), "0000000000");
    EXPECT_EQ(MemoID::timePart(utc(1969, 6, 1)), "0000000000");
    // Ten characters of five bits each hold 50 bits. The 1969 date above lies before the epoch and
    // gives zero, where its low bits would have looked like a far later time.
    EXPECT_EQ(MemoID::timePart(utc(2024, 3, 5, 14, 7, 9)), "01HR7F12P8");
    // 2^50 ms wraps to zero: only the low 50 bits are encoded.
    EXPECT_EQ(MemoID::timePart(QDateTime::fromMSecsSinceEpoch(qint64(1) << 50, Qt::UTC)),
              "0000000000");
    // 33 is 1 × 32 + 1, so the last two characters are both 1.
    EXPECT_EQ(MemoID::timePart(QDateTime::fromMSecsSinceEpoch((qint64(1) << 50) + 33, Qt::UTC)),
              "0000000011");
}

TEST(MemoID, NewIdentifiersAreValidAndSortByTime)
{
    const QDateTime date = utc(2024, 3, 5, 14, 7, 9);
    QSet<MemoID> seen;
    for (int i = 0; i < 100; ++i) {
        const MemoID id(date);
        EXPECT_TRUE(MemoID::validated(id.rawValue()));
        EXPECT_TRUE(id.rawValue().startsWith("01HR7F12P8"));
        seen.insert(id);
    }
    EXPECT_EQ(seen.size(), 100);
    // a and b share a millisecond, so their order relative to each other is random and is not
    // checked; one millisecond more is enough to sort after both.
    const MemoID a(date), b(date), later(date.addMSecs(1));
    EXPECT_TRUE(a < later && b < later);
    EXPECT_EQ(a.description(), a.rawValue());
}

TEST(MemoID, GenerateDrawsEachCharacterFromTheGivenSource)
{
    // Equal seeds yield equal sequences, so equal texts show that the passed generator is the only
    // source of randomness.
    QRandomGenerator first(7), second(7);
    const QDateTime date = utc(2024, 3, 5);
    const QString text = MemoID::generate(date, first);
    EXPECT_EQ(text, MemoID::generate(date, second));
    EXPECT_EQ(text.size(), 26);
    EXPECT_TRUE(MemoID::validated(text));
}

TEST(MemoID, ValidationAcceptsOnlyTwentySixAlphabetCharacters)
{
    const QString valid = "01HR7F12P8K2M3N4P5Q6R7S8TV";
    struct Row {
        QString text;
        bool valid;
    };
    // Length and alphabet alone decide. The rows that end in one odd character keep the length at
    // 26, so they can fail only through that character, and lower case is refused, not folded.
    const Row rows[] = {{valid, true},
                        {"ZZZZZZZZZZZZZZZZZZZZZZZZZZ", true},
                        {valid.left(25), false},
                        {valid + "0", false},
                        {valid.toLower(), false},
                        {valid.left(25) + "I", false},
                        {valid.left(25) + "L", false},
                        {valid.left(25) + "O", false},
                        {valid.left(25) + "U", false},
                        {valid.left(25) + "-", false},
                        {valid.left(25) + QString::fromUtf8("É"), false}};
    for (const Row &row : rows) {
        SCOPED_TRACE(row.text.toStdString());
        EXPECT_EQ(MemoID::validated(row.text).has_value(), row.valid);
    }
}

TEST(MemoID, ParsingAnInvalidTextFailsWithItsDescription)
{
    // A string with the wrong content and a value of the wrong type fail with different kinds;
    // only the first quotes the text.
    const VaultJSONReader reader = VaultJSONReader::parse(R"({"id": "abc", "n": 3})");
    try {
        MemoID::parse(reader, "id");
        FAIL();
    } catch (const JSONDecodingError &error) {
        EXPECT_EQ(error.kind(), JSONDecodingError::Kind::dataCorrupted);
        EXPECT_EQ(error.description(), "Identifiant ULID invalide : abc");
    }
    try {
        MemoID::parse(reader, "n");
        FAIL();
    } catch (const JSONDecodingError &error) {
        EXPECT_EQ(error.kind(), JSONDecodingError::Kind::typeMismatch);
    }
}

} // namespace
} // namespace brivalen

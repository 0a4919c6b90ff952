/*
 * Fixes the exact bytes that the vault's JSON encoder and streaming writer produce, and how
 * strictly the reader takes JSON back. Encoder tests compare whole texts, since key order,
 * spacing, escapes and dates may not vary for equal values. The writer is held to the encoder's
 * output for the same content in both layouts. Reader tests use kindOf() to tell a missing key, a
 * null, a wrong type and damaged data apart, and the last test sends a date both ways.
 */
#include "core/foundation/VaultJSONEncoder.h"
#include "core/foundation/VaultJSONReader.h"

#include <QJsonArray>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <limits>

namespace brivalen {
namespace {

// Milliseconds are zero unless given; tests pass them to show that a fraction is dropped.
QDateTime utc(int y, int mo, int d, int h, int mi, int s, int ms = 0)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s, ms), Qt::UTC);
}

// Returns the kind of the decoding error the action throws. When none is thrown, the failure is
// already recorded and dataCorrupted is a mere filler, so a test that expects this very kind still
// fails.
JSONDecodingError::Kind kindOf(const std::function<void()> &action)
{
    try {
        action();
    } catch (const JSONDecodingError &error) {
        return error.kind();
    }
    ADD_FAILURE() << "no decoding error";
    return JSONDecodingError::Kind::dataCorrupted;
}

TEST(VaultJSONEncoder, WritesSortedKeysAtEveryLevelWithTwoSpacesAndSpacedColons)
{
    QJsonObject inner{{"zeta", 1}, {"alpha", QJsonArray{1, "two", true, QJsonValue::Null}}};
    // The value of big is 2^53 + 1, the first whole number a double cannot hold; passing through
    // one would print 9007199254740992.
    QJsonObject object{{"path", "memos/2024/03"},
                       {"b", inner},
                       {"a", QJsonObject{}},
                       {"c", QJsonArray{}},
                       {"big", QJsonValue(qint64(9007199254740993))}};
    // Empty containers stay on one line, slashes are not escaped and no line break follows the
    // last brace.
    const QByteArray expected = "{\n"
                                "  \"a\" : {},\n"
                                "  \"b\" : {\n"
                                "    \"alpha\" : [\n"
                                "      1,\n"
                                "      \"two\",\n"
                                "      true,\n"
                                "      null\n"
                                "    ],\n"
                                "    \"zeta\" : 1\n"
                                "  },\n"
                                "  \"big\" : 9007199254740993,\n"
                                "  \"c\" : [],\n"
                                "  \"path\" : \"memos/2024/03\"\n"
                                "}";
    EXPECT_EQ(makeVaultJSONEncoder().encode(object), expected);
}

TEST(VaultJSONEncoder, TheCompactLayoutHasNoSpaceOrLineBreak)
{
    // The two ends of the 64-bit range must keep all their digits, and the space inside a string
    // stays although the layout has none.
    const QJsonObject object{{"path", "a b/c"},
                             {"b", QJsonObject{{"z", QJsonArray{1, QJsonObject{}}}, {"a", true}}},
                             {"max", QJsonValue(std::numeric_limits<qint64>::max())},
                             {"min", QJsonValue(std::numeric_limits<qint64>::min())},
                             {"empty", QJsonArray{}}};
    EXPECT_EQ(VaultJSONEncoder(VaultJSONEncoder::Layout::compact).encode(object),
              QByteArray(R"({"b":{"a":true,"z":[1,{}]},"empty":[],"max":9223372036854775807,)"
                         R"("min":-9223372036854775808,"path":"a b/c"})"));
    EXPECT_EQ(VaultJSONEncoder(VaultJSONEncoder::Layout::compact).encode(QJsonArray{}), "[]");
}

TEST(VaultJSONWriter, StreamsTheSameFormAndKeepsMembersInOrder)
{
    // The same calls run in both layouts, so the layout alone decides the spacing.
    for (const auto layout : {VaultJSONWriter::Layout::pretty, VaultJSONWriter::Layout::compact}) {
        VaultJSONWriter writer(layout);
        writer.beginObject();
        writer.name("a");
        writer.beginArray();
        writer.integer(1);
        writer.beginObject();
        writer.endObject();
        writer.endArray();
        writer.name("b");
        // The 900 ms are cut off, not rounded: the text ends in 09Z and not in 10Z.
        writer.date(utc(2024, 3, 5, 14, 7, 9, 900));
        writer.name("c");
        writer.beginArray();
        writer.endArray();
        // é (U+00E9) comes after the ASCII letters, so this name may follow c.
        writer.name(QStringLiteral("é"));
        writer.string(QStringLiteral("x/y"));
        writer.endObject();
        const QJsonObject same{{"a", QJsonArray{1, QJsonObject{}}},
                               {"b", "2024-03-05T14:07:09Z"},
                               {"c", QJsonArray{}},
                               {QStringLiteral("é"), "x/y"}};
        EXPECT_EQ(writer.bytes(), VaultJSONEncoder(layout).encode(same));
    }

    // Members out of order, a value without a name, an unbalanced end: refused.
    VaultJSONWriter unordered;
    unordered.beginObject();
    unordered.name("b");
    unordered.null();
    // After b, a smaller name and b itself are both refused: names must strictly rise, which also
    // rules out duplicates.
    EXPECT_THROW(unordered.name("a"), JSONEncodingError);
    EXPECT_THROW(unordered.name("b"), JSONEncodingError);
    VaultJSONWriter nameless;
    nameless.beginObject();
    // Inside an object a value needs a name first, and endArray does not match the object that is
    // open.
    EXPECT_THROW(nameless.integer(1), JSONEncodingError);
    EXPECT_THROW(nameless.endArray(), JSONEncodingError);
    VaultJSONWriter infinite;
    // JSON has no notation for infinity, so it is refused instead of written as something else.
    EXPECT_THROW(infinite.number(std::numeric_limits<double>::infinity()), JSONEncodingError);
}

TEST(VaultJSONEncoder, KeysFollowCodePointsBeyondTheBasicPlane)
{
    // U+1F600 is stored as surrogates, which sort before U+FF21 as UTF-16 code units.
    const QString high = QString::fromUcs4(U"\U0001F600");
    const QJsonObject object{{high, 1}, {QStringLiteral("\uFF21"), 2}, {"a", 3}};
    const QByteArray text = VaultJSONEncoder(VaultJSONEncoder::Layout::compact).encode(object);
    // By code point the order is U+0061, U+FF21, U+1F600. By UTF-16 unit the last key would start
    // with 0xD83D and come before 0xFF21.
    EXPECT_EQ(QString::fromUtf8(text),
              QStringLiteral("{\"a\":3,\"\uFF21\":2,\"") + high + QStringLiteral("\":1}"));
}

TEST(VaultJSONEncoder, EqualValuesGiveEqualBytesWhateverTheInsertionOrder)
{
    QJsonObject first;
    first.insert("b", 2);
    first.insert("a", 1);
    QJsonObject second;
    second.insert("a", 1);
    second.insert("b", 2);
    EXPECT_EQ(makeVaultJSONEncoder().encode(first), makeVaultJSONEncoder().encode(second));
}

TEST(VaultJSONEncoder, EscapesOnlyWhatJSONRequires)
{
    const QJsonObject object{{"t", QString::fromUtf8("a/b \"q\" \\ é\n\t\x01")}};
    EXPECT_EQ(makeVaultJSONEncoder().encode(object),
              QByteArray("{\n  \"t\" : \"a/b \\\"q\\\" \\\\ \xc3\xa9\\n\\t\\u0001\"\n}"));
    // What it writes reads back unchanged.
    EXPECT_EQ(VaultJSONReader::parse(makeVaultJSONEncoder().encode(object)).string("t"),
              object["t"].toString());
}

TEST(VaultJSONEncoder, DatesAreUtcInWholeSeconds)
{
    // Paris is one hour ahead of UTC in early March, so 15:07:09.999 becomes 14:07:09, again
    // without rounding up.
    const QDateTime paris(QDate(2024, 3, 5), QTime(15, 7, 9, 999), QTimeZone("Europe/Paris"));
    EXPECT_EQ(VaultJSONEncoder::dateText(paris), "2024-03-05T14:07:09Z");
    // The year is padded to four digits, which keeps the text at a fixed width.
    EXPECT_EQ(VaultJSONEncoder::dateText(utc(999, 1, 2, 3, 4, 5)), "0999-01-02T03:04:05Z");
    EXPECT_EQ(VaultJSONEncoder::wholeSeconds(utc(2024, 3, 5, 14, 7, 9, 500)),
              utc(2024, 3, 5, 14, 7, 9));
    // Before 1970 the cut still goes towards the past: -1.5 s gives -2, where dividing -1500 by
    // 1000 in whole numbers would give -1.
    EXPECT_EQ(VaultJSONEncoder::wholeSeconds(QDateTime::fromMSecsSinceEpoch(-1500, Qt::UTC)),
              QDateTime::fromSecsSinceEpoch(-2, Qt::UTC));
}

TEST(VaultJSONEncoder, OptionalsAreLeftOutWhenAbsent)
{
    QJsonObject object;
    // An empty optional adds no key at all, not a null.
    VaultJSONEncoder::insertIfPresent(object, "a", std::optional<qint64>());
    VaultJSONEncoder::insertIfPresent(object, "b", std::optional<qint64>(3));
    EXPECT_EQ(makeVaultJSONEncoder().encode(object), "{\n  \"b\" : 3\n}");
}

TEST(VaultJSONReader, ReadsDatesWithZOrAnOffset)
{
    struct Row {
        const char *text;
        std::optional<QDateTime> date;
    };
    // The offset is taken off to reach UTC: 16:07:09 at +02:00 and 09:37:09 at -04:30 are both
    // 14:07:09, with or without the colon. Rows with nullopt must be refused: a fraction, no zone,
    // a space for the T, 30 February, hour 24, small letters, nothing at all.
    const Row rows[] = {
        {"2024-03-05T14:07:09Z", utc(2024, 3, 5, 14, 7, 9)},
        {"2024-03-05T16:07:09+02:00", utc(2024, 3, 5, 14, 7, 9)},
        {"2024-03-05T09:37:09-0430", utc(2024, 3, 5, 14, 7, 9)},
        {"2024-03-05T14:07:09.5Z", std::nullopt},
        {"2024-03-05T14:07:09", std::nullopt},
        {"2024-03-05 14:07:09Z", std::nullopt},
        {"2024-02-30T14:07:09Z", std::nullopt},
        {"2024-03-05T24:00:00Z", std::nullopt},
        {"2024-03-05t14:07:09z", std::nullopt},
        {"", std::nullopt},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(VaultJSONReader::parseDate(QString::fromLatin1(row.text)), row.date);
    }
}

TEST(VaultJSONReader, RequiredAccessorsAreStrictAndOptionalsTreatNullAsAbsent)
{
    // The member called unknown is never asked for: extra keys do not disturb the reading.
    const VaultJSONReader reader = VaultJSONReader::parse(R"({
        "n": 42, "f": 1.5, "s": "text", "b": true, "d": "2024-03-05T14:07:09Z",
        "o": {"inner": 1}, "a": [1, 2], "nothing": null, "unknown": {"deep": [1]}
    })");
    EXPECT_EQ(reader.integer("n"), 42);
    EXPECT_EQ(reader.number("f"), 1.5);
    EXPECT_EQ(reader.string("s"), "text");
    EXPECT_TRUE(reader.boolean("b"));
    EXPECT_EQ(reader.date("d"), utc(2024, 3, 5, 14, 7, 9));
    EXPECT_EQ(reader.object("o").integer("inner"), 1);
    EXPECT_EQ(reader.array("a").integer(1), 2);
    // Optional accessors treat a null and a missing key alike, and isPresent does so for null.
    EXPECT_FALSE(reader.optionalString("nothing"));
    EXPECT_FALSE(reader.optionalString("missing"));
    EXPECT_FALSE(reader.isPresent("nothing"));
    EXPECT_EQ(reader.optionalInteger("n"), 42);

    using Kind = JSONDecodingError::Kind;
    EXPECT_EQ(kindOf([&] { reader.integer("s"); }), Kind::typeMismatch);
    // 1.5 is a number, so its type is right, but it is not whole: the content is at fault, hence
    // dataCorrupted. The same goes for a string that is no date.
    EXPECT_EQ(kindOf([&] { reader.integer("f"); }), Kind::dataCorrupted);
    EXPECT_EQ(kindOf([&] { reader.string("n"); }), Kind::typeMismatch);
    // Nothing is converted: 42 does not count as true, nor as the text "42" above.
    EXPECT_EQ(kindOf([&] { reader.boolean("n"); }), Kind::typeMismatch);
    EXPECT_EQ(kindOf([&] { reader.date("s"); }), Kind::dataCorrupted);
    EXPECT_EQ(kindOf([&] { reader.object("a"); }), Kind::typeMismatch);
    EXPECT_EQ(kindOf([&] { reader.array("o"); }), Kind::typeMismatch);
    // Required accessors do keep the two cases apart: keyNotFound for a missing key, valueNotFound
    // for a null.
    EXPECT_EQ(kindOf([&] { reader.string("missing"); }), Kind::keyNotFound);
    EXPECT_EQ(kindOf([&] { reader.string("nothing"); }), Kind::valueNotFound);
    // Optional excuses absence only; a value of the wrong type still throws.
    EXPECT_EQ(kindOf([&] { reader.optionalString("n"); }), Kind::typeMismatch);
    EXPECT_EQ(kindOf([&] { reader.array("a").string(0); }), Kind::typeMismatch);
}

TEST(VaultJSONReader, RefusesWhatIsNotOneObject)
{
    using Kind = JSONDecodingError::Kind;
    EXPECT_EQ(kindOf([] { VaultJSONReader::parse("abc"); }), Kind::dataCorrupted);
    EXPECT_EQ(kindOf([] { VaultJSONReader::parse(""); }), Kind::dataCorrupted);
    EXPECT_EQ(kindOf([] { VaultJSONReader::parse("{\"a\": 1"); }), Kind::dataCorrupted);
    // This text is valid JSON whose top level is not an object, so the type is at fault; the three
    // above cannot be parsed at all.
    EXPECT_EQ(kindOf([] { VaultJSONReader::parse("[1]"); }), Kind::typeMismatch);
}

TEST(VaultJSONReader, ErrorsNameTheKeyPathInFrench)
{
    const VaultJSONReader reader = VaultJSONReader::parse(R"({"audio": {"bytes": "x"}})");
    try {
        reader.object("audio").integer("bytes");
        FAIL();
    } catch (const JSONDecodingError &error) {
        // The nested reader knows the way it was reached, so the error names the key from the
        // root.
        EXPECT_EQ(error.codingPath(), "audio.bytes");
        EXPECT_EQ(error.description(),
                  QString::fromUtf8("la valeur de « audio.bytes » n'a pas le type attendu"));
    }
    try {
        reader.fail("id", QString::fromUtf8("Identifiant ULID invalide : abc"));
    } catch (const JSONDecodingError &error) {
        // A text given to fail() becomes the whole description, without the key path added.
        EXPECT_EQ(error.description(), QString::fromUtf8("Identifiant ULID invalide : abc"));
    }
}

TEST(VaultJSON, ADateWithAFractionComesBackInWholeSeconds)
{
    const QDateTime precise = utc(2024, 3, 5, 14, 7, 9, 800);
    const QByteArray bytes =
        makeVaultJSONEncoder().encode(QJsonObject{{"at", VaultJSONEncoder::date(precise)}});
    const QDateTime back = VaultJSONReader::parse(bytes).date("at");
    // The 800 ms are lost in encoding, so a date kept in memory does not equal its stored form
    // unless it is cut to whole seconds first.
    EXPECT_NE(back, precise);
    EXPECT_EQ(back, utc(2024, 3, 5, 14, 7, 9));
}

} // namespace
} // namespace brivalen

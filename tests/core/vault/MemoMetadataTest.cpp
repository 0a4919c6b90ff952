/*
 * Checks the memo record, its JSON file form and the rules for editing it. One golden record,
 * matched by a file in the test data, is the base: tests encode it, decode it, or swap a single
 * member of its JSON to see what the reader accepts. Later tests cover the parts around the
 * record: coordinates, edit times, tag changes applied to a newer stored list, the user-editable
 * fields read alone, and audio file names. Records are mostly compared whole, so a member lost on
 * the way through a file shows up as inequality.
 */
#include "core/vault/MemoMetadata.h"
#include "core/foundation/VaultJSONEncoder.h"
#include "core/foundation/VaultJSONReader.h"
#include "tests/core/vault/VaultFixtures.h"
#include "tests/support/TestFiles.h"

#include <QJsonDocument>

#include <gtest/gtest.h>

#include <functional>
#include <limits>

namespace brivalen {
namespace {

using test::utc;

// Has to describe exactly what memo-metadata.json contains; a change to either needs the same
// change in the other. The optional members are all set, so the file covers each of them.
MemoMetadata goldenRecord()
{
    const QDateTime created = utc(2024, 3, 5, 14, 7, 9);
    MemoMetadata metadata = test::sampleMetadata(created);
    metadata.id = *MemoID::validated(QStringLiteral("01HR7F12P8K2M3N4P5Q6R7S8TV"));
    // Built after the identifier is replaced, because the file name contains it.
    metadata.audio.file = VaultLayout::audioFileName(metadata.id, created, false);
    metadata.title = QString::fromUtf8("Réunion");
    metadata.tags = {"travail", QString::fromUtf8("idée")};
    metadata.note = QString::fromUtf8("Dans memos/2024/03 : « note »\nsur deux lignes");
    metadata.capsule = CapsuleDescriptor();
    // Differs from the other field times, so a coder that mixed them up would be noticed.
    metadata.updatedAt.note = utc(2024, 3, 6, 8);
    metadata.markers = QList<Marker>{{1500}, {30000}};
    metadata.location = MemoLocation::fromDegrees(48.8566, 2.3522, 12.5);
    return metadata;
}

QByteArray golden()
{
    return test::readFile(QStringLiteral(BRIVALEN_TEST_DATA "/vault/memo-metadata.json"));
}

// The golden record with one member replaced (or removed when value is undefined).
QByteArray withMember(const QString &key, const QJsonValue &value)
{
    // The result is laid out by Qt and not by the vault encoder, so it is suited to decoding tests
    // and not to byte comparisons.
    QJsonObject object = MemoMetadataCoder::toJSON(goldenRecord());
    if (value.isUndefined())
        object.remove(key);
    else
        object.insert(key, value);
    return QJsonDocument(object).toJson();
}

TEST(MemoMetadata, WritesTheGoldenFileAndReadsItBack)
{
    // The two directions are checked separately: a round trip alone would still pass if writer and
    // reader changed the format together.
    EXPECT_EQ(MemoMetadataCoder::encode(goldenRecord()), golden());
    EXPECT_EQ(MemoMetadataCoder::decode(golden()), goldenRecord());
}

// Whatever members a record has, its file is the canonical form of its own JSON value and reads
// back as the record.
TEST(MemoMetadata, EveryRecordIsWrittenInTheCanonicalFormAndReadsBack)
{
    const auto variant = [](const std::function<void(MemoMetadata &)> &change) {
        MemoMetadata metadata = goldenRecord();
        change(metadata);
        return metadata;
    };
    const MemoMetadata rows[] = {
        goldenRecord(),
        test::sampleMetadata(utc(2024, 3, 5, 14, 7, 9)),
        variant([](MemoMetadata &m) {
            m.capsule.reset();
            // An empty list, unlike a reset one, is still written, so this differs from the sample
            // record's markers.
            m.markers = QList<Marker>{};
            m.location = MemoLocation::fromDegrees(-33.8688, 151.2093, std::nullopt);
            m.audio.bitrateBps.reset();
        }),
        variant([](MemoMetadata &m) {
            // Gathers what string escaping can get wrong: quotes, a backslash in the middle and at
            // the very end, a tab, a control character and an emoji that takes two UTF-16 units.
            // The space after \x99 also ends that escape; without it the f of "fin" would be read
            // as a hex digit.
            m.title = QString::fromUtf8("\"Cité\" \\ 10:30\t\x01 \xf0\x9f\x8e\x99 fin\\");
            m.tags = {QString(), QStringLiteral("a\"b"), QString::fromUtf8("été")};
            m.note = QStringLiteral("\n");
            m.origin = {QStringLiteral("/dev/ice"), QString()};
            // This value, 2^63 - 1, has no exact double, so it survives only if numbers stay
            // integers all the way through writing and reading.
            m.durationMs = std::numeric_limits<qint64>::max();
            m.audio.bytes = 0;
            m.schemaVersion = 2;
        }),
    };
    for (const MemoMetadata &metadata : rows) {
        const QByteArray bytes = MemoMetadataCoder::encode(metadata);
        const QJsonDocument document = QJsonDocument::fromJson(bytes);
        ASSERT_TRUE(document.isObject()) << bytes.toStdString();
        // Parsing the bytes and encoding the result with the general encoder must reproduce them,
        // so key order, spacing and escaping have to agree with that encoder.
        EXPECT_EQ(bytes, makeVaultJSONEncoder().encode(document.object()));
        EXPECT_EQ(MemoMetadataCoder::decode(bytes), metadata) << bytes.toStdString();
    }
}

TEST(MemoMetadata, ANewMemoHasNoOptionalMembersAndArchiveNoBitRate)
{
    MemoMetadata metadata = test::sampleMetadata(utc(2024, 3, 5, 14, 7, 9));
    metadata.audio.codec = "pcm-s24le";
    metadata.audio.bitrateBps.reset();
    const VaultJSONReader reader = VaultJSONReader::parse(MemoMetadataCoder::encode(metadata));
    // Unset optionals leave no key at all, not a null, whereas empty tags and an empty note are
    // still written.
    for (const char *key : {"capsule", "markers", "location"})
        EXPECT_FALSE(reader.object().contains(key)) << key;
    EXPECT_FALSE(reader.object("audio").object().contains("bitrateBps"));
    EXPECT_EQ(reader.array("tags").size(), 0);
    EXPECT_EQ(reader.string("note"), "");
    EXPECT_EQ(reader.object("updatedAt").date("title"), metadata.createdAt);
}

TEST(MemoMetadata, CapsuleIsPresentForAnyValueButNull)
{
    struct Row {
        QJsonValue value;
        bool present;
    };
    const Row rows[] = {{QJsonValue::Null, false},
                        {QJsonValue::Undefined, false},
                        {QJsonObject(), true},
                        {QJsonObject{{"a", 1}}, true},
                        {QStringLiteral("yes"), true},
                        {QJsonArray{}, true},
                        {false, true}};
    for (const Row &row : rows) {
        // The array is there because a JSON document needs an array or object at its top level.
        SCOPED_TRACE(QJsonDocument(QJsonArray{row.value}).toJson().toStdString());
        const MemoMetadata read = MemoMetadataCoder::decode(withMember("capsule", row.value));
        EXPECT_EQ(read.capsule.has_value(), row.present);
        // Only presence is kept: a capsule read from {"a": 1}, "yes" or even false is written back
        // as an empty object.
        if (row.present)
            EXPECT_TRUE(MemoMetadataCoder::encode(read).contains("\"capsule\" : {}"));
    }
}

TEST(MemoMetadata, NullMarkersAreAbsentAndDifferFromAnEmptyList)
{
    // Null means no list and [] means a list without entries. Equality tells them apart, so code
    // that turned one into the other would make the record look changed.
    const MemoMetadata absent = MemoMetadataCoder::decode(withMember("markers", QJsonValue::Null));
    const MemoMetadata empty = MemoMetadataCoder::decode(withMember("markers", QJsonArray{}));
    EXPECT_FALSE(absent.markers);
    ASSERT_TRUE(empty.markers);
    EXPECT_TRUE(empty.markers->isEmpty());
    EXPECT_NE(absent, empty);
}

TEST(MemoMetadata, UnknownKeysAreIgnoredAndDroppedOnWrite)
{
    // Reading and rewriting a file therefore loses members this record has no place for.
    const MemoMetadata read =
        MemoMetadataCoder::decode(withMember("future", QJsonObject{{"x", 1}}));
    EXPECT_EQ(read, goldenRecord());
    EXPECT_FALSE(MemoMetadataCoder::encode(read).contains("future"));
}

TEST(MemoMetadata, RequiredMembersAndTypesAreChecked)
{
    struct Row {
        const char *key;
        QJsonValue value;
        bool readable;
    };
    // Each row alters one member of a readable record. A number must be whole, so 1.5 fails while
    // -5 passes. An optional member may be missing, but once present it must be complete, as the
    // location with just a latitude shows. 16:07:09+02:00 is the same instant as 14:07:09 UTC, and
    // an unknown schema version does not stop the read.
    const Row rows[] = {
        {"updatedAt", QJsonValue::Undefined, false},
        {"origin", QJsonValue::Undefined, false},
        {"location", QJsonValue::Undefined, true},
        {"durationMs", QStringLiteral("12"), false},
        {"durationMs", 1.5, false},
        {"durationMs", -5, true}, // only the type is checked
        {"title", QString(), true},
        {"tags", QJsonArray{1}, false},
        {"createdAt", QStringLiteral("yesterday"), false},
        {"createdAt", QStringLiteral("2024-03-05T16:07:09+02:00"), true},
        {"markers", QJsonArray{QJsonObject{{"offsetMs", "x"}}}, false},
        {"location", QJsonObject{{"latitudeE6", 1}}, false},
        {"schemaVersion", 7, true},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.key);
        const QByteArray bytes = withMember(row.key, row.value);
        if (row.readable)
            EXPECT_NO_THROW(MemoMetadataCoder::decode(bytes));
        else
            EXPECT_THROW(MemoMetadataCoder::decode(bytes), JSONDecodingError);
    }
}

TEST(MemoMetadata, ALowerCaseIdentifierMakesTheFileUnreadable)
{
    // One bad identifier fails the whole decode instead of yielding a partial record, and its
    // message quotes the text as found.
    try {
        MemoMetadataCoder::decode(withMember("id", "01hr7f12p8k2m3n4p5q6r7s8tv"));
        FAIL();
    } catch (const JSONDecodingError &error) {
        EXPECT_EQ(error.description(), "Identifiant ULID invalide : 01hr7f12p8k2m3n4p5q6r7s8tv");
    }
}

TEST(MemoMetadata, LocationFromDegreesRoundsHalvesAwayFromZero)
{
    const MemoLocation paris = MemoLocation::fromDegrees(48.8566, 2.3522, 12.5);
    EXPECT_EQ(paris.latitudeE6, 48856600);
    EXPECT_EQ(paris.longitudeE6, 2352200);
    // The accuracy is rounded like the coordinates: 12.5 becomes 13. Below, -0.0000005 degrees is
    // -0.5 millionths and gives -1, where rounding halves upwards would give 0.
    EXPECT_EQ(paris.accuracyM, 13);
    EXPECT_EQ(MemoLocation::fromDegrees(-0.0000005, 0).latitudeE6, -1);
    EXPECT_EQ(MemoLocation::fromDegrees(1, 2).accuracyM, std::nullopt);
    EXPECT_DOUBLE_EQ(paris.latitude(), 48.8566);
}

TEST(MemoMetadata, AFractionOfASecondIsLostOnTheWayThroughAFile)
{
    // The 250 ms exist only in memory, since the file stores whole seconds. A record with a
    // fraction is thus unequal to its own copy read back, and code comparing the two has to allow
    // for that.
    const MemoMetadata precise = test::sampleMetadata(utc(2024, 3, 5, 14, 7, 9, 250));
    MemoMetadata whole = precise;
    whole.createdAt = whole.updatedAt.title = whole.updatedAt.tags = whole.updatedAt.note =
        utc(2024, 3, 5, 14, 7, 9);
    EXPECT_NE(precise, whole);
    EXPECT_EQ(MemoMetadataCoder::decode(MemoMetadataCoder::encode(precise)), whole);
}

// An edit counts as one for the merge: its time is later than the time it replaces and than the
// field's last synced time, in whole seconds, even when the clock has not moved on or went back.
TEST(MemoMetadata, AnEditIsStampedLaterThanTheTimeItReplacesAndTheLastSync)
{
    const QDateTime noon = utc(2025, 6, 1, 12);
    struct Row {
        const char *name;
        QDateTime now;
        QDateTime replaced;
        std::optional<QDateTime> synced;
        QDateTime expected;
    };
    // The current time is cut to whole seconds, then raised to one second past the later of the
    // replaced and synced times if it isn't already beyond them. 12:00:02.7 becomes 12:00:02; with
    // a replaced time of 11:59:55 and a sync at 12:00:03, noon becomes 12:00:04. An invalid
    // replaced time sets no lower limit.
    const QList<Row> rows{
        {"the clock moved on", noon.addMSecs(2700), noon, noon, noon.addSecs(2)},
        {"same second as the time replaced", noon.addMSecs(400), noon, std::nullopt,
         noon.addSecs(1)},
        {"same second as the last sync", noon.addMSecs(999), noon.addSecs(-30), noon,
         noon.addSecs(1)},
        {"last sync later than the time replaced", noon, noon.addSecs(-5), noon.addSecs(3),
         noon.addSecs(4)},
        {"the clock went back", noon.addSecs(-60), noon, std::nullopt, noon.addSecs(1)},
        {"no time replaced", noon.addMSecs(10), QDateTime(), std::nullopt, noon},
    };
    for (const Row &row : rows)
        EXPECT_EQ(FieldTimestamps::nextEditTime(row.now, row.replaced, row.synced), row.expected)
            << row.name;

    // Two edits in the same second each get a time of their own, and only edited fields do.
    MemoMetadata metadata = test::sampleMetadata(noon);
    MemoFieldEdits edits;
    edits.title = QStringLiteral("Premier");
    // These tags are stored already, so adding them changes nothing and the tags keep their time.
    edits.addedTags = metadata.tags;
    ASSERT_TRUE(edits.applyTo(metadata, noon));
    EXPECT_EQ(metadata.updatedAt.title, noon.addSecs(1));
    EXPECT_EQ(metadata.updatedAt.tags, noon);
    edits.title = QStringLiteral("Second");
    // The title's time is already 12:00:01, as is the last sync, so a clock still at noon gives
    // 12:00:02. Applying the same edits once more finds the title equal, returns false and leaves
    // the time alone.
    ASSERT_TRUE(edits.applyTo(metadata, noon, FieldTimestamps::uniform(noon.addSecs(1))));
    EXPECT_EQ(metadata.updatedAt.title, noon.addSecs(2));
    EXPECT_FALSE(edits.applyTo(metadata, noon)) << "nothing differs";
    EXPECT_EQ(metadata.updatedAt.title, noon.addSecs(2));
}

// What the user added and removed on the list a screen showed goes onto the newest stored list:
// the tags stored since then stay where they stand, the added ones go at the end, once.
TEST(MemoMetadata, TagEditsApplyTheUsersAdditionsAndRemovalsToTheStoredList)
{
    struct Row {
        const char *name;
        QStringList shown;
        QStringList edited;
        QStringList stored;
        QStringList expected;
    };
    const QStringList four{"b1", "b2", "b3", "b4"};
    const QStringList five{"b1", "b2", "b3", "b4", "b5"};
    // In "the stored order stands", going from x, y to y, z means removing x and adding z. Applied
    // to the stored y, w, x, this leaves y, w and then appends z, while w, which the screen never
    // showed, survives.
    const QList<Row> rows{
        {"a removal keeps a tag stored since",
         four,
         {"b2", "b3", "b4"},
         five,
         {"b2", "b3", "b4", "b5"}},
        {"an addition keeps a tag stored since",
         four,
         {"b1", "b2", "b3", "b4", "a"},
         five,
         {"b1", "b2", "b3", "b4", "b5", "a"}},
        {"both at once", four, {"b2", "b3", "b4", "a"}, five, {"b2", "b3", "b4", "b5", "a"}},
        {"the stored order stands", {"x", "y"}, {"y", "z"}, {"y", "w", "x"}, {"y", "w", "z"}},
        {"an addition stored already is kept once", {"x"}, {"x", "y"}, {"y", "x"}, {"y", "x"}},
        {"a removal stored already changes nothing", {"x", "y"}, {"x"}, {"x"}, {"x"}},
        {"tags differ by case", {"Jardin"}, {"Jardin", "jardin"}, {"Jardin"}, {"Jardin", "jardin"}},
    };
    const QDateTime noon = test::utc(2026, 6, 1, 12);
    for (const Row &row : rows) {
        MemoFieldEdits edits;
        // Records the difference between the two lists, not the edited list itself; writing that
        // list over the stored one would drop tags stored in the meantime.
        edits.setTagChanges(row.shown, row.edited);
        EXPECT_FALSE(edits.isEmpty()) << row.name;
        // Dated a day earlier, so noon is later than the replaced time and is used unchanged as
        // the new stamp.
        MemoMetadata metadata = test::sampleMetadata(noon.addDays(-1));
        metadata.tags = row.stored;
        const QDateTime storedAt = metadata.updatedAt.tags;
        const bool changed = edits.applyTo(metadata, noon);
        EXPECT_EQ(metadata.tags, row.expected) << row.name;
        // An edit can be non-empty and still have no effect, when the stored list already includes
        // it. The tags then keep their old time, so the merge does not see a change that never
        // happened.
        EXPECT_EQ(changed, row.expected != row.stored) << row.name;
        EXPECT_EQ(metadata.updatedAt.tags, changed ? noon : storedAt) << row.name;
    }
    MemoFieldEdits unchanged;
    unchanged.setTagChanges(four, four);
    EXPECT_TRUE(unchanged.isEmpty());
}

TEST(MemoMetadata, FieldsReadFromAWholeMetadataFile)
{
    // The fields decoder picks its five members out of a full metadata file and ignores the rest,
    // and it reads its own shorter encoding equally well.
    const MemoFields fields = MemoFields::decode(golden());
    const MemoMetadata record = goldenRecord();
    EXPECT_EQ(fields, (MemoFields{record.title, record.tags, record.note, record.markers,
                                  record.location}));
    EXPECT_EQ(MemoFields::decode(fields.encode()), fields);
}

TEST(MemoMetadata, AudioFileNamesMustBeBare)
{
    for (const char *name : {"", ".", "..", "a/b.m4a", "../x.m4a", "/abs.m4a"})
        EXPECT_FALSE(AudioDescriptor::isBareFileName(QString::fromLatin1(name))) << name;
    // The null character is added through QChar because a C string literal would end there.
    // Control characters such as this and the newline are refused along with path separators.
    EXPECT_FALSE(AudioDescriptor::isBareFileName(QString("a") + QChar(0) + "b"));
    EXPECT_FALSE(AudioDescriptor::isBareFileName("a\nb.m4a"));
    EXPECT_TRUE(AudioDescriptor::isBareFileName("20240305T140709Z-X.m4a"));
    // Only the exact names "." and ".." are refused; leading dots alone do no harm.
    EXPECT_TRUE(AudioDescriptor::isBareFileName("...m4a"));
}

} // namespace
} // namespace brivalen

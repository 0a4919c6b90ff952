/*
 * Checks how an entry's media are packed into a binary property list, read back, and compared with
 * a file without decoding it. Much of the input is hostile on purpose: damaged byte by byte,
 * nested very deeply, or small on disk but huge once shared objects are expanded. The files that
 * the normal encoder cannot produce are built by hand, byte by byte. Refusals are expected as
 * JournalEntryError, and the limits on media are also checked on the inventory, which describes
 * them without their bytes.
 */
#include "core/journal/JournalMedia.h"
#include "core/journal/JournalEntryError.h"
#include "tests/core/journal/JournalFixtures.h"
#include "tests/support/TestFiles.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace brivalen {
namespace {

using Case = JournalEntryError::Case;
using test::errorOf;

TEST(JournalMediaPayload, RoundTripsThroughABinaryPropertyList)
{
    JournalMediaPayload payload;
    payload.photo = test::jpeg();
    payload.extraPhotos = QList<QByteArray>{test::jpeg(10, 'e')};
    payload.attachments = QList<JournalAttachment>{{QUuid::createUuid(), "note é.pdf", "%PDF"}};
    payload.handwriting = QByteArray("drawing");
    payload.audio = JournalAudio{test::m4a(), 12.5};
    const QByteArray bytes = payload.encoded();
    EXPECT_TRUE(bytes.startsWith("bplist00"));
    EXPECT_EQ(JournalMediaPayload::decode(bytes), payload);

    JournalMediaPayload small;
    small.extraPhotos = QList<QByteArray>{QByteArray(1, 'x')};
    small.attachments = QList<JournalAttachment>{{QUuid::createUuid(), "a", "abcd"}};
    small.audio = JournalAudio{"abcdef", 1};
    // The sum matches the base64 lengths of the three data blocks: 1 byte gives 4, 4 bytes give 8
    // and 6 bytes give 8. The file name, the identifier and the duration add nothing.
    EXPECT_EQ(small.estimatedEncodedSize(), 20);
}

TEST(JournalMediaPayload, RefusesMalformedInputWithoutCrashing)
{
    const QByteArray valid = JournalMediaPayload{test::jpeg()}.encoded();
    QList<QByteArray> inputs{QByteArray(), "bplist00",
                             QByteArray("bplist00") + QByteArray(40, '\0'),
                             valid.left(valid.size() - 1), "<plist></plist>"};
    // Starts after the eight bytes of the signature, so the damage reaches the objects, the offset
    // table and the trailer and is not stopped by a wrong signature.
    for (int index = 8; index < valid.size(); ++index) {
        QByteArray damaged = valid;
        damaged[index] = char(0xFF);
        inputs.append(damaged);
    }
    // Decoding may succeed or be refused, since damage to a photo byte still leaves a readable
    // file. What must not happen is a crash or an exception of another type.
    for (const QByteArray &input : inputs) {
        try {
            JournalMediaPayload::decode(input);
        } catch (const JournalEntryError &) {
        }
    }
    // A deeply nested property list is refused before it is parsed.
    QByteArray nested("bplist00");
    const int depth = 100000;
    QList<quint32> offsets;
    for (int index = 0; index < depth; ++index) {
        offsets.append(quint32(nested.size()));
        // 0xA1 is an array of one item, followed by a four-byte reference to the next object. Each
        // level thus costs only five bytes. The last array has no successor and refers to itself.
        nested.append(char(0xA1));
        const quint32 next = quint32(index + 1 < depth ? index + 1 : index);
        for (int shift = 24; shift >= 0; shift -= 8)
            nested.append(char(next >> shift));
    }
    const quint64 table = quint64(nested.size());
    for (const quint32 offset : offsets) {
        for (int shift = 24; shift >= 0; shift -= 8)
            nested.append(char(offset >> shift));
    }
    // The trailer gives the size of an offset (byte 6) and of a reference (byte 7), then three
    // big-endian numbers of eight bytes: the object count, the top object, left at 0 for the
    // outermost array, and the position of the offset table.
    QByteArray trailer(32, '\0');
    trailer[6] = 4;
    trailer[7] = 4;
    for (int shift = 0; shift < 8; ++shift) {
        trailer[15 - shift] = char(quint64(depth) >> (8 * shift));
        trailer[31 - shift] = char(table >> (8 * shift));
    }
    nested.append(trailer);
    EXPECT_EQ(errorOf([&] { JournalMediaPayload::decode(nested); }), Case::invalidEntry);
}

// A binary property list written object by object, so that one object can be named by many
// references, as a hand-made file can (our own writer never does).
class SharedObjectsPlist {
public:
    // Each of these methods stores one object and returns its index, which is the reference other
    // objects use. An object must therefore be added before the array or dictionary that names it,
    // and the same index may be given many times.
    quint16 ascii(const QByteArray &text) { return add(marker(0x5, text.size()) + text); }
    quint16 data(const QByteArray &bytes) { return add(marker(0x4, bytes.size()) + bytes); }
    quint16 array(const QList<quint16> &items)
    {
        return add(marker(0xA, items.size()) + references(items));
    }
    quint16 dictionary(const QList<std::pair<QByteArray, quint16>> &items)
    {
        QList<quint16> keys;
        QList<quint16> values;
        for (const auto &[key, value] : items) {
            keys.append(ascii(key));
            values.append(value);
        }
        // The format wants all the key references first, then all the values in the same order, so
        // pairs cannot be written one after the other.
        return add(marker(0xD, items.size()) + references(keys) + references(values));
    }

    QByteArray bytes(quint16 top) const
    {
        QByteArray file("bplist00");
        QByteArray table;
        for (const QByteArray &object : m_objects) {
            // The offset is noted before the object is appended, so it points at the object's
            // first byte.
            table.append(bigEndian(quint64(file.size()), 4));
            file.append(object);
        }
        const quint64 tableOffset = quint64(file.size());
        file.append(table);
        file.append(QByteArray(6, '\0'));
        // Offsets take four bytes and references two. These sizes must agree with the widths used
        // for the table above and in references().
        file.append(char(4));
        file.append(char(2));
        file.append(bigEndian(quint64(m_objects.size()), 8));
        file.append(bigEndian(top, 8));
        file.append(bigEndian(tableOffset, 8));
        return file;
    }

private:
    static QByteArray bigEndian(quint64 value, int width)
    {
        QByteArray bytes;
        for (int shift = 8 * (width - 1); shift >= 0; shift -= 8)
            bytes.append(char(value >> shift));
        return bytes;
    }
    static QByteArray marker(int type, qsizetype count)
    {
        // A count below 15 fits in the low half of the marker byte. From 15 on that half is 0xF
        // and the count follows as a four-byte integer, announced by 0x12: an array of 1000 items
        // starts with AF 12 00 00 03 E8.
        if (count < 15)
            return QByteArray(1, char(type << 4 | int(count)));
        return QByteArray(1, char(type << 4 | 0xF)) + char(0x12) + bigEndian(quint64(count), 4);
    }
    static QByteArray references(const QList<quint16> &items)
    {
        QByteArray bytes;
        for (const quint16 item : items)
            bytes.append(bigEndian(item, 2));
        return bytes;
    }
    quint16 add(const QByteArray &object)
    {
        m_objects.append(object);
        // References have 16 bits, so a file can hold at most 65,536 objects before indices would
        // repeat.
        return quint16(m_objects.size() - 1);
    }

    QList<QByteArray> m_objects;
};

// A file of a few hundred KB whose lists name one large data object again and again would
// expand to hundreds of MB: lists longer than an entry may hold, and a decoded size beyond what
// a payload file may hold, are refused before anything is expanded. What an entry may hold
// still decodes, shared objects included.
TEST(JournalMediaPayload, BoundsWhatSharedReferencesExpandTo)
{
    const QByteArray photo = test::jpeg(300 * 1024);
    struct Row {
        const char *name;
        const char *key;
        int references;
        bool accepted;
    };
    // A thousand references to a photo of about 300 KB stand for some 300 MB, a hundred for some
    // 30 MB. Nine extra photos are the most accepted beside the main one. A list under an unknown
    // key has no length limit of its own but still counts towards the decoded size.
    const QList<Row> rows{
        {"a thousand extra photos", "extraPhotos", 1000, false},
        {"ten extra photos", "extraPhotos", 10, false},
        {"nine extra photos", "extraPhotos", 9, true},
        {"eleven attachments", "attachments", 11, false},
        {"ten attachments", "attachments", 10, true},
        {"an unknown list beyond the payload limit", "notes", 1000, false},
        {"an unknown list within it", "notes", 100, true},
    };
    const QUuid id = QUuid::createUuid();
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        SharedObjectsPlist plist;
        const quint16 data = plist.data(photo);
        quint16 item = data;
        // For attachments the repeated object is a whole dictionary, so all the attachments
        // decoded from it share one identifier, and that is accepted.
        if (QByteArray(row.key) == "attachments")
            item = plist.dictionary(
                {{"data", data},
                 {"filename", plist.ascii("photo.jpg")},
                 {"id", plist.ascii(id.toString(QUuid::WithoutBraces).toLatin1())}});
        const quint16 list = plist.array(QList<quint16>(row.references, item));
        const QByteArray bytes = plist.bytes(plist.dictionary({{"photo", data}, {row.key, list}}));
        // The photo is stored once however many references name it, so the size of the file alone
        // gives no warning.
        EXPECT_LT(bytes.size(), 400 * 1024);
        if (!row.accepted) {
            EXPECT_EQ(errorOf([&] { JournalMediaPayload::decode(bytes); }), Case::invalidEntry);
            continue;
        }
        const JournalMediaPayload decoded = JournalMediaPayload::decode(bytes);
        EXPECT_EQ(decoded.photo, photo);
        if (QByteArray(row.key) == "extraPhotos") {
            EXPECT_EQ(decoded.extraPhotos, QList<QByteArray>(row.references, photo));
        } else if (QByteArray(row.key) == "attachments") {
            EXPECT_EQ(decoded.attachments,
                      QList<JournalAttachment>(row.references,
                                               JournalAttachment{id, "photo.jpg", photo}));
        }
    }

    // The same shapes as files: the fuzzing seeds.
    const QString folder = QStringLiteral(BRIVALEN_TEST_DATA "/journal/");
    EXPECT_EQ(errorOf([&] {
                  JournalMediaPayload::decode(
                      test::readFile(folder + "payload-shared-references.bplist"));
              }),
              Case::invalidEntry);
    const JournalMediaPayload media =
        JournalMediaPayload::decode(test::readFile(folder + "payload-media.bplist"));
    EXPECT_EQ(media.extraPhotos->size(), 1);
    ASSERT_EQ(media.attachments->size(), 1);
    EXPECT_EQ(media.attachments->at(0).filename, QString::fromUtf8("note é.pdf"));
    EXPECT_EQ(media.audio->duration, 12.5);
}

TEST(JournalMediaInventory, Rules)
{
    struct Row {
        JournalMediaInventory inventory;
        std::optional<Case> expected;
    };
    // Eleven photos are too many, and an inventory with nothing in it is refused. An audio
    // duration must be above 0 and at most 1200 seconds, the limit itself included. A slash in an
    // attachment name has its own error case.
    const Row rows[] = {{{1, {}, false, std::nullopt}, std::nullopt},
                        {{11, {}, false, std::nullopt}, Case::invalidEntry},
                        {{0, {}, false, 0.0}, Case::invalidEntry},
                        {{0, {}, false, 1200.5}, Case::invalidEntry},
                        {{0, {}, false, 1200.0}, std::nullopt},
                        {{0, {}, false, std::nullopt}, Case::invalidEntry},
                        {{0, {"a/b"}, false, std::nullopt}, Case::invalidFilename}};
    for (const Row &row : rows) {
        if (row.expected)
            EXPECT_EQ(errorOf([&] { row.inventory.validate(); }), *row.expected);
        else
            EXPECT_NO_THROW(row.inventory.validate());
    }
    // A media reference is a digest in lower-case letters; the right length is not enough.
    EXPECT_EQ(errorOf([] { JournalMediaReference{QString(64, 'A')}.validate(); }),
              Case::invalidEntry);
    JournalEntry header = JournalEntry::make(test::fields());
    header.knowledge = JournalKnowledge{JournalKnowledge::Status::done};
    // The knowledge in the header decides the version here, since the payload attached is empty.
    EXPECT_EQ(JournalMediaPayload::empty().attach(header).schemaVersion, 3);
}

JournalMediaPayload everyMedium()
{
    JournalMediaPayload payload;
    payload.photo = test::jpeg(3000, 'p');
    payload.extraPhotos = QList<QByteArray>{test::jpeg(40, 'e'), test::jpeg(50, 'f')};
    // The first attachment runs a little past 2 MiB, so a comparison that stopped early would miss
    // a change in its last byte.
    payload.attachments = QList<JournalAttachment>{
        {QUuid::createUuid(), "été.pdf", QByteArray(2 * 1024 * 1024 + 5, 'a')},
        {QUuid::createUuid(), "b.txt", "texte"}};
    payload.handwriting = QByteArray("drawing");
    payload.audio = JournalAudio{test::m4a(), 12.5};
    return payload;
}

// The comparison of media with a stored payload file, without decoding it: every difference is
// seen, and anything it does not recognise answers false (the caller then decodes the file).
TEST(JournalMediaPayload, TellsWhetherAFileHoldsTheseMedia)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("payload.media");
    const JournalMediaPayload stored = everyMedium();
    // Replaces the whole file each time. The assertions return from this lambda only, not from the
    // test.
    const auto write = [&](const QByteArray &bytes) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(file.write(bytes), bytes.size());
    };
    write(stored.encoded());

    using Change = std::function<void(JournalMediaPayload &)>;
    // Each change touches one thing, often a single byte or only the order of a list, so a
    // comparison that skipped a field or looked only at sizes would fail on its row.
    const QList<std::pair<const char *, Change>> changes{
        {"photo byte", [](auto &p) { (*p.photo)[7] = 'q'; }},
        {"photo removed", [](auto &p) { p.photo.reset(); }},
        {"extra photo byte", [](auto &p) { (*p.extraPhotos)[1][3] = 'g'; }},
        {"extra photos swapped", [](auto &p) { p.extraPhotos->swapItemsAt(0, 1); }},
        {"extra photo added", [](auto &p) { p.extraPhotos->append(test::jpeg(60)); }},
        {"attachment last byte", [](auto &p) { (*p.attachments)[0].data.back() = 'b'; }},
        {"attachment one byte longer", [](auto &p) { (*p.attachments)[1].data.append('x'); }},
        {"attachment renamed", [](auto &p) { (*p.attachments)[0].filename = "ete.pdf"; }},
        {"attachment identity", [](auto &p) { (*p.attachments)[1].id = QUuid::createUuid(); }},
        {"attachments swapped", [](auto &p) { p.attachments->swapItemsAt(0, 1); }},
        {"handwriting", [](auto &p) { p.handwriting = QByteArray("drawinG"); }},
        {"audio removed", [](auto &p) { p.audio.reset(); }},
        {"audio duration", [](auto &p) { p.audio->duration = 12.500001; }},
        {"audio byte", [](auto &p) { p.audio->data[10] = 'z'; }},
    };
    // The unchanged media must match first; without this, a comparison that always answered false
    // would pass the loop below.
    EXPECT_TRUE(stored.isStoredIn(path));
    for (const auto &[name, change] : changes) {
        SCOPED_TRACE(name);
        JournalMediaPayload other = stored;
        change(other);
        EXPECT_FALSE(other.isStoredIn(path));
    }

    // An absent list and an empty one are the same media.
    JournalMediaPayload withoutExtras = stored;
    withoutExtras.extraPhotos.reset();
    JournalMediaPayload emptyExtras = stored;
    emptyExtras.extraPhotos = QList<QByteArray>();
    write(emptyExtras.encoded());
    EXPECT_TRUE(withoutExtras.isStoredIn(path));
    EXPECT_TRUE(emptyExtras.isStoredIn(path));

    // Truncated, foreign or missing files never match.
    const QByteArray valid = stored.encoded();
    for (const QByteArray &bytes :
         {QByteArray(), QByteArray("bplist00"), valid.left(valid.size() - 1),
          valid.left(valid.size() / 2), QByteArray("<plist></plist>")}) {
        write(bytes);
        EXPECT_FALSE(stored.isStoredIn(path));
    }
    EXPECT_FALSE(stored.isStoredIn(dir.filePath("absent.media")));

    // One byte damaged anywhere: a match is only ever answered when the property-list reader
    // reads the very same media from the file (damage in unused bytes is harmless).
    JournalMediaPayload small = stored;
    (*small.attachments)[0].data = "%PDF-1.7";
    const QByteArray smallBytes = small.encoded();
    // Tries three values at every position, which is why the large attachment was first replaced
    // with a few bytes.
    for (qsizetype index = 0; index < smallBytes.size(); ++index) {
        for (const char value : {char(0xFF), char(0x00), char(0x5F)}) {
            QByteArray bytes = smallBytes;
            // Writing the value already there would damage nothing.
            if (bytes[index] == value)
                continue;
            bytes[index] = value;
            write(bytes);
            // Answering false is acceptable for any damaged file, because it only costs a full
            // decoding. A wrong yes would pass off different media as the stored ones, so only
            // matches are checked further.
            if (!small.isStoredIn(path))
                continue;
            SCOPED_TRACE(index);
            JournalMediaPayload decoded;
            ASSERT_NO_THROW(decoded = JournalMediaPayload::decode(bytes));
            EXPECT_EQ(decoded, small);
        }
    }
}

} // namespace
} // namespace brivalen

#include "core/journal/JournalMedia.h"
#include "core/journal/JournalEntryError.h"
#include "tests/core/journal/JournalFixtures.h"

#include <gtest/gtest.h>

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
    EXPECT_EQ(small.estimatedEncodedSize(), 20);
}

TEST(JournalMediaPayload, RefusesMalformedInputWithoutCrashing)
{
    const QByteArray valid = JournalMediaPayload{test::jpeg()}.encoded();
    QList<QByteArray> inputs{QByteArray(), "bplist00",
                             QByteArray("bplist00") + QByteArray(40, '\0'),
                             valid.left(valid.size() - 1), "<plist></plist>"};
    for (int index = 8; index < valid.size(); ++index) {
        QByteArray damaged = valid;
        damaged[index] = char(0xFF);
        inputs.append(damaged);
    }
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

TEST(JournalMediaInventory, Rules)
{
    struct Row {
        JournalMediaInventory inventory;
        std::optional<Case> expected;
    };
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
    EXPECT_EQ(errorOf([] { JournalMediaReference{QString(64, 'A')}.validate(); }),
              Case::invalidEntry);
    JournalEntry header = JournalEntry::make(test::fields());
    header.knowledge = JournalKnowledge{JournalKnowledge::Status::done};
    EXPECT_EQ(JournalMediaPayload::empty().attach(header).schemaVersion, 3);
}

} // namespace
} // namespace brivalen

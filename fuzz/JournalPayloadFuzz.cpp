// seeds: tests/data/journal
// libFuzzer target: the media payload reader (binary property lists) and the revision decoder
// (snapshot or plain form). Any input must be refused with an error, never crash or hang.
#include "core/foundation/DescribedError.h"
#include "core/journal/JournalEntryStore.h"
#include "core/journal/JournalMedia.h"
#include "hashing/Sha256ChecksumProvider.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>

using namespace brivalen;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    try {
        JournalMediaPayload::decode(bytes);
    } catch (const std::exception &) {
    }
    static const JournalEntryStore store(QStringLiteral("/nonexistent-vault"),
                                         std::make_shared<Sha256ChecksumProvider>());
    static const JournalEntryFile file =
        JournalEntryFile::make(QStringLiteral("00000000-0000-0000-0000-000000000001.") +
                               QString(64, QLatin1Char('0')) + QStringLiteral(".entry"));
    try {
        store.decodeRecord(bytes, file);
    } catch (const std::exception &) {
    }
    return 0;
}

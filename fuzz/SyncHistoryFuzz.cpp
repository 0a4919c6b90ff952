// seeds: tests/data/sync
// libFuzzer target: the sync history file; whatever decodes is written back and read again the
// same.
#include "core/foundation/VaultJSONReader.h"
#include "core/sync/FileSyncJournal.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    try {
        const QList<brivalen::SyncJournalEntry> entries = brivalen::FileSyncJournal::decode(bytes);
        const QByteArray written = brivalen::FileSyncJournal::encode(entries);
        const QList<brivalen::SyncJournalEntry> again = brivalen::FileSyncJournal::decode(written);
        if (again.size() != entries.size() || brivalen::FileSyncJournal::encode(again) != written)
            __builtin_trap();
    } catch (const brivalen::JSONDecodingError &) {
    }
    return 0;
}

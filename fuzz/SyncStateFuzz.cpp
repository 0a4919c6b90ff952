// seeds: tests/data/sync/state.json
// libFuzzer target: the sync state file; whatever decodes is written back and read again the same.
#include "core/foundation/VaultJSONReader.h"
#include "core/sync/SyncState.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    try {
        const brivalen::VaultSyncState state = brivalen::SyncStateCoder::decode(bytes);
        const QByteArray written = brivalen::SyncStateCoder::encode(state);
        if (brivalen::SyncStateCoder::encode(brivalen::SyncStateCoder::decode(written)) != written)
            __builtin_trap();
    } catch (const brivalen::JSONDecodingError &) {
    }
    return 0;
}

// seeds: tests/data/sync
// libFuzzer target: the paired account file; whatever decodes is written back and read again the
// same.
#include "core/foundation/VaultJSONReader.h"
#include "core/sync/NextcloudAccount.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    try {
        const brivalen::NextcloudAccount account = brivalen::NextcloudAccount::decode(bytes);
        const QByteArray written = account.encoded();
        if (brivalen::NextcloudAccount::decode(written).encoded() != written)
            __builtin_trap();
    } catch (const brivalen::JSONDecodingError &) {
    }
    return 0;
}

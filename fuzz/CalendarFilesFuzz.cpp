// seeds: tests/data/caldav/*.json
// libFuzzer target: the decoders of the four calendar files of the vault's hidden folder.
#include "core/caldav/CalendarCache.h"
#include "core/caldav/CalendarOutbox.h"
#include "core/caldav/CalendarSettings.h"
#include "core/caldav/JournalTaskLinks.h"
#include "core/foundation/VaultJSONReader.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using namespace brivalen;
    const QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    try {
        const CalendarSettings settings = CalendarSettings::decode(bytes);
        // What was read is written again and reads back to the same file.
        const QByteArray encoded = settings.encoded();
        if (CalendarSettings::decode(encoded).encoded() != encoded)
            __builtin_trap();
    } catch (const JSONDecodingError &) {
    }
    try {
        const CalendarCache cache = CalendarCache::decode(bytes);
        (void)cache.allObjects();
    } catch (const JSONDecodingError &) {
    }
    try {
        const CalendarOutbox outbox = CalendarOutbox::decode(bytes);
        (void)outbox.pending();
    } catch (const JSONDecodingError &) {
    } catch (const CalendarOutboxError &) {
    }
    try {
        const JournalTaskLinks links = JournalTaskLinks::decode(bytes);
        if (JournalTaskLinks::decode(links.encoded()) != links)
            __builtin_trap();
    } catch (const JSONDecodingError &) {
    }
    return 0;
}

// seeds: tests/data/net/*.xml tests/data/caldav/*.xml
// dictionaries: fuzz/dictionaries/xml.dict
// libFuzzer target: the XML scanner and the WebDAV multistatus parser on arbitrary replies.
#include "core/net/SyncError.h"
#include "core/net/WebDAVMultistatus.h"
#include "core/net/XMLScanner.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    try {
        const brivalen::XMLNode root = brivalen::XMLScanner::parse(bytes);
        (void)root.textAtPath({QStringLiteral("response"), QStringLiteral("href")});
    } catch (const brivalen::XMLParseError &) {
    }
    try {
        const brivalen::WebDAVMultistatus parsed = brivalen::WebDAVMultistatusParser::parse(
            bytes, QStringLiteral("/remote.php/dav/files/alice"));
        for (const brivalen::WebDAVEntry &entry : parsed.entries) {
            // Whatever the reply, an entry's path stays below the account's folder.
            if (!entry.path.startsWith(u'/') || entry.name() == QLatin1String(".."))
                __builtin_trap();
        }
    } catch (const brivalen::XMLParseError &) {
    } catch (const brivalen::SyncError &) {
    }
    return 0;
}

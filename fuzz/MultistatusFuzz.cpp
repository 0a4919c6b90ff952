// seeds: tests/data/net/*.xml tests/data/caldav/*.xml
// dictionaries: fuzz/dictionaries/xml.dict
// libFuzzer target: the XML scanner, whole and streamed, and the WebDAV multistatus parser on
// arbitrary replies.
#include "core/net/SyncError.h"
#include "core/net/WebDAVMultistatus.h"
#include "core/net/XMLScanner.h"

#include <cstddef>
#include <cstdint>
#include <optional>

namespace {

// The root of the document read whole, then read in three pieces cut where the first byte says:
// both ways must agree, on the document or on its error.
void compareStreamed(const QByteArray &bytes)
{
    std::optional<brivalen::XMLNode> root;
    std::optional<brivalen::XMLParseError> error;
    try {
        root = brivalen::XMLScanner::parse(bytes);
        (void)root->textAtPath({QStringLiteral("response"), QStringLiteral("href")});
    } catch (const brivalen::XMLParseError &caught) {
        error = caught;
    }
    const qsizetype first = bytes.isEmpty() ? 0 : quint8(bytes[0]) % (bytes.size() + 1);
    const qsizetype second = first + (bytes.size() - first) / 2;
    brivalen::XMLStreamScanner scanner;
    scanner.append(QByteArrayView(bytes).first(first));
    scanner.append(QByteArrayView(bytes).sliced(first, second - first));
    scanner.append(QByteArrayView(bytes).sliced(second));
    try {
        const brivalen::XMLNode &streamed = scanner.finish();
        if (!root || streamed != *root)
            __builtin_trap();
    } catch (const brivalen::XMLParseError &caught) {
        if (!error || caught != *error)
            __builtin_trap();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    compareStreamed(bytes);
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

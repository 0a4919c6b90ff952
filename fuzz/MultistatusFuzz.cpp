// seeds: tests/data/net/*.xml tests/data/caldav/*.xml
// dictionaries: fuzz/dictionaries/xml.dict
// libFuzzer target: the XML scanner, whole and streamed, and the WebDAV multistatus parser, whole
// and streamed, on arbitrary replies.
#include "core/net/SyncError.h"
#include "core/net/WebDAVMultistatus.h"
#include "core/net/XMLScanner.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <variant>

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

// What a reply reads as: its fields, or its error.
using Outcome =
    std::variant<brivalen::WebDAVMultistatus, brivalen::XMLParseError, brivalen::SyncError>;

template <typename Read> Outcome outcome(Read read)
{
    try {
        return read();
    } catch (const brivalen::XMLParseError &error) {
        return error;
    } catch (const brivalen::SyncError &error) {
        return error;
    }
}

// The multistatus read from the scanner's events, whole and in three pieces, gives what the
// document's tree gives.
Outcome compareMultistatus(const QByteArray &bytes, const QString &davRoot)
{
    const Outcome tree = outcome([&] {
        return brivalen::WebDAVMultistatusParser::fromDocument(brivalen::XMLScanner::parse(bytes),
                                                               davRoot);
    });
    const Outcome whole =
        outcome([&] { return brivalen::WebDAVMultistatusParser::parse(bytes, davRoot); });
    if (!(whole == tree))
        __builtin_trap();
    const qsizetype first =
        bytes.isEmpty() ? 0 : quint8(bytes[bytes.size() - 1]) % (bytes.size() + 1);
    const qsizetype second = first + (bytes.size() - first) / 2;
    brivalen::WebDAVMultistatusReader reader;
    reader.append(QByteArrayView(bytes).first(first));
    reader.append(QByteArrayView(bytes).sliced(first, second - first));
    reader.append(QByteArrayView(bytes).sliced(second));
    if (!(outcome([&] { return reader.finish(davRoot); }) == tree))
        __builtin_trap();
    return whole;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    compareStreamed(bytes);
    const Outcome read = compareMultistatus(bytes, QStringLiteral("/remote.php/dav/files/alice"));
    if (const auto *parsed = std::get_if<brivalen::WebDAVMultistatus>(&read)) {
        for (const brivalen::WebDAVEntry &entry : parsed->entries) {
            // Whatever the reply, an entry's path stays below the account's folder.
            if (!entry.path.startsWith(u'/') || entry.name() == QLatin1String(".."))
                __builtin_trap();
        }
    }
    return 0;
}

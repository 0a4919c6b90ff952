// seeds: tests/data/caldav/*.xml tests/data/net/*.xml
// dictionaries: fuzz/dictionaries/xml.dict fuzz/dictionaries/icalendar.dict
// libFuzzer target: the CalDAV multistatus readers on arbitrary replies.
#include "core/caldav/CalDAVEndpoints.h"
#include "core/caldav/CalDAVResponses.h"
#include "core/net/XMLParseError.h"

#include <cstddef>
#include <cstdint>

namespace {

// Whatever the reply, a stored path is a server path without control characters.
void checkPath(const QString &path)
{
    // The trap aborts the process, which libFuzzer reports as a crash along with the input that
    // caused it.
    if (!path.startsWith(u'/') || brivalen::CalDAVEndpoints::containsControlCharacter(path))
        __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using namespace brivalen;
    // fromRawData does not copy: the array points into the fuzzer's buffer, so nothing that refers
    // to it may outlive this call.
    const QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    // The two discovery readers have a try block each, so a reply refused by one still reaches the
    // next.
    try {
        (void)CalDAVResponses::principal(bytes);
    } catch (const XMLParseError &) {
    } catch (const CalDAVResponses::DiscoveryError &) {
    }
    try {
        (void)CalDAVResponses::calendarHome(bytes);
    } catch (const XMLParseError &) {
    } catch (const CalDAVResponses::DiscoveryError &) {
    }
    // These three readers share one block, so a parse error in one skips those after it.
    // DiscoveryError is not caught here and would end the run as a crash.
    try {
        for (const CalDAVCollection &collection : CalDAVResponses::collections(bytes))
            checkPath(collection.path);
        for (const CalDAVObjectRecord &record : CalDAVResponses::objects(bytes))
            checkPath(record.path);
        const CalDAVResponses::Changes changes = CalDAVResponses::changes(bytes);
        for (const CalDAVObjectRecord &record : changes.changed)
            checkPath(record.path);
        for (const QString &path : changes.removed)
            checkPath(path);
    } catch (const XMLParseError &) {
    }
    return 0;
}

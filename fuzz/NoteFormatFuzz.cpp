// seeds: tests/data/notes
// libFuzzer target: the Markdown note parser and its value readers on arbitrary bytes.
#include "core/notes/OpenJournalDocument.h"

#include "hashing/Sha256ChecksumProvider.h"

#include <cstddef>
#include <cstdint>
#include <exception>

using namespace brivalen;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    try {
        const OpenJournalDocument document = OpenJournalDocument::parse(bytes);
        // Created at the first document that parses, then reused by later runs.
        static const Sha256ChecksumProvider checksum;
        (void)document.hasValidHash(checksum);
        (void)document.editableBody(checksum);
        // Every known key goes through every reader, whatever type its value has, so readers also
        // meet values meant for another one.
        for (const QString &key : OpenJournalDocument::knownFields()) {
            (void)document.string(key);
            (void)document.date(key);
            // These readers may throw on a malformed value; catching here, inside the loop, lets
            // the remaining keys still be read.
            try {
                (void)document.list(key);
                (void)document.flag(key);
                (void)document.strictDate(key);
            } catch (const std::exception &) {
            }
        }
        // Has its own catch because metadata may refuse a document that parsed.
        try {
            (void)document.metadata(nullptr);
        } catch (const std::exception &) {
        }
    } catch (const std::exception &) {
    }
    return 0;
}

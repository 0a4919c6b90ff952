// seeds: tests/data/sync/purge
// libFuzzer target: the purge record check the deletion registry relies on before a record from
// the server is kept (its name against its digest, then the JSON object and every name in it),
// and the name check of a registry listing. Any input must be refused with an error, never
// crash or hang.
#include "core/journal/JournalEntryStore.h"
#include "core/sync/DeletionRegistryPass.h"
#include "hashing/Sha256ChecksumProvider.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>

using namespace brivalen;

namespace {

// Hashes the record being checked in place of reading its file, so that no input touches the
// disk.
class InputChecksum final : public ChecksumProvider {
public:
    QByteArray input;

    QString checksumOfFile(const QString &) const override { return checksumOfData(input); }
    QString checksumOfData(const QByteArray &bytes) const override
    {
        return m_sha256.checksumOfData(bytes);
    }

private:
    Sha256ChecksumProvider m_sha256;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const auto checksum = std::make_shared<InputChecksum>();
    static const JournalEntryStore store(QStringLiteral("/nonexistent-vault"), checksum);
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    checksum->input = bytes;
    const QString matching = checksum->checksumOfData(bytes) + QStringLiteral(".purge");
    const QString given = QString::fromLatin1(bytes.left(80));
    DeletionRegistryPass::isRecordName(given);
    for (const QString &name : {matching, given}) {
        try {
            store.validatePurgeRecord(name, bytes, QStringLiteral("/nonexistent-record"));
        } catch (const std::exception &) {
        }
    }
    return 0;
}

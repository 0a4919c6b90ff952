// seeds: tests/data/sync/memo.json tests/data/vault
// libFuzzer target: a memo metadata body from the server, with the checks it passes before it is
// taken into the vault.
#include "core/sync/RemoteMemoFile.h"
#include "core/vault/VaultLayout.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    // The name is the memo's own: the record decides whether it belongs there.
    const QString name = QStringLiteral("20260314T090000Z-01KKNWXE00ABCDEFGHJKMNPQRS.json");
    if (const auto metadata = brivalen::RemoteMemoFile::decode(bytes, name)) {
        // What passes names itself and carries an audio name that stays beside it.
        if (!brivalen::AudioDescriptor::isBareFileName(metadata->audio.file) ||
            !metadata->audio.file.startsWith(name.left(name.size() - 5)) ||
            brivalen::VaultLayout::baseName(metadata->id, metadata->createdAt) + ".json" != name)
            __builtin_trap();
    }
    (void)brivalen::RemoteMemoFile::isMetadataPath(QString::fromUtf8(bytes),
                                                   QStringLiteral("/Brivalen"));
    return 0;
}

#pragma once

// The voice memos that the sync benchmarks share: small audio files, one every three hours, as a
// user records them over the years.
#include "core/vault/FileSystemMemoStore.h"
#include "hashing/Sha256ChecksumProvider.h"
#include "tests/core/vault/VaultFixtures.h"

#include <QFile>

namespace brivalen::bench {

// Inserts `count` memos of `audioBytes` each into the vault's memo store, the audio staged in
// the given file first; untitled, as the recorder leaves them, unless `titled`.
inline void addMemos(const VaultLayout &layout, const QString &staged, int count, qint64 audioBytes,
                     const QDateTime &start, bool titled = true)
{
    const FileSystemMemoStore store(layout);
    const Sha256ChecksumProvider checksum;
    for (int i = 0; i < count; ++i) {
        QByteArray audio(audioBytes, char(i % 251));
        audio.replace(0, 4, QByteArray::number(i).rightJustified(4, '0').right(4));
        QFile file(staged);
        file.open(QIODevice::WriteOnly);
        file.write(audio);
        file.close();
        MemoMetadata metadata = test::sampleMetadata(start.addSecs(qint64(i) * 10800), i);
        if (!titled)
            metadata.title.clear();
        metadata.audio.bytes = audio.size();
        metadata.audio.sha256 = checksum.checksumOfData(audio);
        store.insert(staged, metadata);
    }
}

} // namespace brivalen::bench

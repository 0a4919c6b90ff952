#pragma once

#include "core/foundation/FaultInjectingFileSystem.h"
#include "core/foundation/PosixFileSystem.h"
#include "core/journal/JournalEntryError.h"
#include "core/journal/JournalEntryFile.h"
#include "core/journal/JournalPhotoConverter.h"
#include "core/vault/FileSystemMemoStore.h"
#include "hashing/Sha256ChecksumProvider.h"
#include "tests/core/vault/VaultFixtures.h"
#include "tests/support/AudioTools.h"
#include "tests/support/TestFiles.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>

namespace brivalen::test {

inline const QTimeZone &parisZone()
{
    static const QTimeZone zone("Europe/Paris");
    return zone;
}

// Runs a program and gives its standard output; fails the test when it does not succeed.
inline QByteArray runTool(const QString &program, const QStringList &arguments,
                          const QByteArray &input = {})
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForStarted(30000)) {
        ADD_FAILURE() << program.toStdString() << " did not start";
        return {};
    }
    if (!input.isEmpty())
        process.write(input);
    process.closeWriteChannel();
    if (!process.waitForFinished(120000) || process.exitCode() != 0) {
        ADD_FAILURE() << program.toStdString()
                      << " failed: " << process.readAllStandardError().toStdString();
        return {};
    }
    return process.readAllStandardOutput();
}

inline QString lowerID(const QUuid &id)
{
    return JournalEntryFile::uuidText(id);
}

// The digest the sha256sum program prints for a file.
inline QString sha256sum(const QString &path)
{
    return QString::fromLatin1(runTool(QStringLiteral("sha256sum"), {path}).left(64));
}

// Every file below a folder, relative, sorted (hidden ones included).
inline QStringList filesBelow(const QString &folder)
{
    QStringList files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        files.append(QDir(folder).relativeFilePath(it.next()));
    files.sort();
    return files;
}

// Stands in for the platform's image decoding: "images" are bytes that start as a JPEG does; one
// that also ends as a JPEG does is its own conversion, any other becomes a small JPEG of its first
// bytes. Anything else is refused as the real one would.
class FakePhotoConverter final : public JournalPhotoConverter {
public:
    mutable std::atomic<int> calls{0};
    mutable std::atomic<int> longestSide{0};

    static QByteArray image(const QByteArray &label)
    {
        return QByteArray("\xFF\xD8", 2) + label + QByteArray("\xFF\xD9", 2);
    }
    QByteArray jpegPhoto(const QByteArray &imageBytes, int side) const override
    {
        ++calls;
        longestSide = side;
        if (!imageBytes.startsWith(QByteArray("\xFF\xD8", 2)))
            throw JournalEntryError::invalidPhoto();
        if (imageBytes.endsWith(QByteArray("\xFF\xD9", 2)))
            return imageBytes;
        return imageBytes.left(64) + QByteArray("\xFF\xD9", 2);
    }
};

// A vault with voice memos made by ffmpeg, and a folder to export into.
class MemoVaultFixture : public ::testing::Test {
protected:
    QTemporaryDir scratch;
    QString root = scratch.path() + QStringLiteral("/Vault");
    QString exports = scratch.path() + QStringLiteral("/Exports");
    VaultLayout layout{root};
    FileSystemMemoStore store{layout};
    std::shared_ptr<const ChecksumProvider> checksum = std::make_shared<Sha256ChecksumProvider>();

    void SetUp() override
    {
        ASSERT_TRUE(QDir().mkpath(exports));
        ASSERT_TRUE(QDir().mkpath(layout.memosRootDirectory()));
    }

    // One second of a tone in AAC, made once for the whole run; each memo gets a copy.
    static QString tone()
    {
        static QTemporaryDir folder;
        static const QString path =
            makeTone(folder.filePath(QStringLiteral("tone.m4a")), 1.0, 48000, 1,
                     {QStringLiteral("-c:a"), QStringLiteral("aac")});
        return path;
    }

    // A memo recorded at the given instant, with its audio inserted through the store; its
    // metadata records the audio's real size and digest.
    Memo addMemo(const QString &title, const QDateTime &createdAt, int number,
                 const QString &audioFile = {}, const QString &codec = QStringLiteral("aac-lc"))
    {
        MemoMetadata metadata = sampleMetadata(createdAt.toUTC(), number);
        metadata.title = title;
        metadata.audio.codec = codec;
        if (!audioFile.isEmpty())
            metadata.audio.file = audioFile;
        const QString copy = scratch.filePath(QStringLiteral("incoming-%1").arg(number));
        QFile::remove(copy);
        EXPECT_TRUE(QFile::copy(tone(), copy));
        metadata.audio.bytes = QFileInfo(copy).size();
        metadata.audio.sha256 = checksum->checksumOfFile(copy);
        return store.insert(copy, metadata);
    }
};

} // namespace brivalen::test

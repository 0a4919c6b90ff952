/*
 * Brings an outside audio file into the vault in two steps. First stage makes a private copy under
 * a fresh name and notes the oldest file date; then importFile copies or transcodes that copy into
 * the pending folder and hands the result to the store with its metadata. File errors surface as
 * exceptions, and the staged copy is deleted only once the store has accepted the memo.
 */
#include "core/audio/AudioImporter.h"

#include "core/audio/AudioTemporaryFolder.h"
#include "core/foundation/FileSystem.h"
#include "core/foundation/PosixFileSystem.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QUuid>

#include <cmath>
#include <fcntl.h>
#include <unistd.h>

namespace brivalen {

QString AudioImporter::ImportError::description() const
{
    // The French text is also the key for looking up translations, so changing it detaches the
    // existing ones.
    return QCoreApplication::translate("AudioImporter",
                                       "Ce fichier ne contient aucun son lisible.");
}

QString AudioImporter::stagingFolder()
{
    return AudioTemporaryFolder::largeFileFolder(QStringLiteral("Import"));
}

namespace {

[[noreturn]] void failWith(FileOperation operation, const QString &path)
{
    // Reads errno as it stands, so call this straight after the failing system call.
    throw FileSystemError(operation, path, errno);
}

// Copies bytes into a new owner-only file; removes it on failure.
void copyPrivately(const QString &from, const QString &to)
{
    QFile input(from);
    // The source is opened before the target is created, so an unreadable source leaves no empty
    // file behind.
    if (!input.open(QIODevice::ReadOnly))
        throw FileSystemError(FileOperation::readFile, from, EACCES);
    const QByteArray name = QFile::encodeName(to);
    // O_EXCL refuses an existing path, so the copy never overwrites a file and the removals below
    // only concern the one created here. The mode is given at creation, leaving no moment with
    // wider permissions.
    const int descriptor = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (descriptor < 0)
        failWith(FileOperation::createFile, to);
    QByteArray buffer(1 << 20, Qt::Uninitialized);
    while (true) {
        const qint64 count = input.read(buffer.data(), buffer.size());
        if (count < 0) {
            ::close(descriptor);
            QFile::remove(to);
            throw FileSystemError(FileOperation::readFile, from, EIO);
        }
        if (count == 0)
            break;
        qint64 written = 0;
        // A write may take fewer bytes than asked: if 600,000 of 1,048,576 go through, the next
        // call sends the remaining 448,576 from that offset.
        while (written < count) {
            const ssize_t done =
                ::write(descriptor, buffer.constData() + written, size_t(count - written));
            if (done <= 0) {
                // Saved first, because close and remove may change errno.
                const int error = errno;
                ::close(descriptor);
                QFile::remove(to);
                throw FileSystemError(FileOperation::createFile, to, error);
            }
            written += done;
        }
    }
    // Some file systems report a failed write only on close, so the copy counts as complete only
    // after this succeeds.
    if (::close(descriptor) != 0) {
        const int error = errno;
        QFile::remove(to);
        throw FileSystemError(FileOperation::createFile, to, error);
    }
}

} // namespace

AudioImporter::Staged AudioImporter::stage(const QString &source)
{
    const QString folder = stagingFolder();
    if (folder.isEmpty())
        throw FileSystemError(FileOperation::createFolder, QStringLiteral("Import"), EACCES);
    const QFileInfo info(source);
    // A fresh UUID keeps sources with equal names apart. Only the suffix survives, so title and
    // date hints must be read from the source path, not from the staged one.
    QString name = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
    if (!info.suffix().isEmpty())
        name += QLatin1Char('.') + info.suffix();
    const QString staged = QDir(folder).filePath(name);
    copyPrivately(source, staged);

    std::optional<QDateTime> date;
    for (const QDateTime &candidate :
         {info.fileTime(QFileDevice::FileBirthTime), info.lastModified()}) {
        // Takes the earlier of the two times, read from the source since the copy has new ones. A
        // file copied to this disk in June but last modified in March gives March. A birth time
        // the file system does not provide is invalid and skipped; with neither time the date
        // stays empty.
        if (candidate.isValid() && (!date || candidate < *date))
            date = candidate.toUTC();
    }
    return {staged, date};
}

Memo AudioImporter::importFile(const QString &staged, const AudioAnalysis &analysis,
                               const QString &title, const QDateTime &date,
                               const Destination &destination, const AudioTranscoder &transcoder)
{
    const AudioImport::Conversion plan = AudioImport::conversion(analysis.format);
    const AudioProfile profile = plan.profile();
    const qint64 ms = date.toMSecsSinceEpoch();
    // Rounded down to the whole second, also before 1970, so that the file name and the metadata
    // start from the same date.
    const QDateTime createdAt =
        QDateTime::fromSecsSinceEpoch(ms >= 0 ? ms / 1000 : -((-ms + 999) / 1000), Qt::UTC);
    // A ULID cannot hold a time before 1970: its time part stops at 0, the memo keeps its date.
    const MemoID id(ms < 0 ? QDateTime::fromMSecsSinceEpoch(0, Qt::UTC) : createdAt);

    if (destination.pending)
        destination.pending->claim(id);
    // Set up right after the claim, so the id is released on every way out, exceptions included. A
    // null pending means nothing is claimed or released.
    const auto released = qScopeGuard([&] {
        if (destination.pending)
            destination.pending->release(id);
    });
    const QString pendingFolder = destination.layout.pendingDirectory();
    PosixFileSystem::shared()->createFolders(pendingFolder, 0700);
    // The name depends on the profile, so the conversion must be decided before this point.
    const QString pending =
        QDir(pendingFolder).filePath(VaultLayout::audioFileName(id, createdAt, profile));

    qint64 durationMs = 0;
    int sampleRate = 0;
    int channels = 0;
    std::optional<int> bitrate;
    if (plan.keep) {
        // copyPrivately fails on an existing file, so a leftover of the same name has to go first.
        QFile::remove(pending);
        copyPrivately(staged, pending);
        // A kept file is described by its analysis; the plan holds 0 for rate and channels in this
        // case.
        durationMs = analysis.durationMs;
        sampleRate = analysis.format.sampleRate;
        channels = analysis.format.channels;
        bitrate = analysis.bitrateBps;
    } else {
        const double seconds =
            transcoder.transcode(staged, pending,
                                 TranscodeTarget::forProfile(profile, plan.sampleRate,
                                                             plan.channels, plan.bitrateBps()));
        // The duration is that of the transcoded result, not of the source: 12.3456 s gives 12346
        // ms.
        durationMs = std::llround(seconds * 1000.0);
        sampleRate = plan.sampleRate;
        channels = plan.channels;
        // Empty for the archive profile; for voice 96,000 per channel, so 192,000 in stereo.
        bitrate = plan.bitrateBps();
    }

    // A title of blanks alone counts as missing and gets the default one built from the date.
    QString finalTitle = title.trimmed();
    if (finalTitle.isEmpty())
        finalTitle = MemoMetadataFactory::defaultTitle(createdAt);
    try {
        MemoMetadata metadata =
            destination.factory.make(id, createdAt, durationMs, profile, pending);
        metadata.title = finalTitle;
        // These values replace whatever the factory put in the same fields, so they must be set
        // after make and before insert.
        metadata.audio.sampleRate = sampleRate;
        metadata.audio.channels = channels;
        metadata.audio.bitrateBps = bitrate ? std::optional<qint64>(*bitrate) : std::nullopt;
        const Memo memo = destination.store.insert(pending, metadata);
        // Comes after insert, so a refused memo still has its staged copy. The result is ignored:
        // a failed removal does not undo the import.
        QFile::remove(staged);
        return memo;
    } catch (...) {
        // Drops the pending file and passes the same exception on; the staged copy stays for the
        // caller.
        QFile::remove(pending);
        throw;
    }
}

} // namespace brivalen

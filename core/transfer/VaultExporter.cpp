/*
 * Copies memos out of the vault into a new dated folder, with a subfolder per month that holds
 * each audio file and a JSON file of its metadata, and adds an index and a readme at the end.
 * exportMemos drives the work and exportMemo handles one memo; the names used per month are shared
 * between them. The failure of one memo is noted in the report and the export goes on, while a
 * cancellation or an error with the export folder, the index or the readme ends it. exportMemos
 * does not call requireSpace, so a caller that wants that check makes it first.
 */
#include "core/transfer/VaultExporter.h"

#include "core/foundation/PosixFileSystem.h"
#include "core/journal/JournalText.h"
#include "core/transfer/ExportNaming.h"
#include "core/vault/AudioProfile.h"

#include <QCoreApplication>
#include <QLocale>

#include <algorithm>
#include <cerrno>
#include <string>

namespace brivalen {

namespace {

// Bounds the search for a free folder name, which then ends with EEXIST.
constexpr int maximumFolderCandidates = 10000;
// A copy like any other: the system writes it back in its own time, as a file manager's copy.
// The vault itself is never written here.
constexpr FileSystem::Flush exportFlush = FileSystem::Flush::bySystem;

bool isSafeExtension(const QString &extension)
{
    // The extension becomes part of a file name, where a slash would turn it into a path.
    return !extension.contains(QLatin1Char('/')) && !extension.contains(QLatin1Char('\\')) &&
           !JournalText::containsControlCharacter(extension);
}

} // namespace

// The base class is initialised before the members, so the text of the reason is read before the
// move empties it.
VaultExporter::Failed::Failed(FailureReason reason)
    : DescribedError(reason.kind == FailureReason::Kind::audioMissing
                         ? "audio file missing"
                         : "memo unreadable: " + reason.text.toStdString())
    , m_reason(std::move(reason))
{
}

QString VaultExporter::Failed::description() const
{
    if (m_reason.kind == FailureReason::Kind::audioMissing)
        return QCoreApplication::translate("VaultExporter",
                                           "Son audio n'est pas encore sur cet appareil.");
    // The text of an unreadable memo was made when the failure was caught and is shown as it is.
    return m_reason.text;
}

VaultExporter::NotEnoughSpace::NotEnoughSpace(qint64 needed, qint64 available)
    : DescribedError("not enough space: " + std::to_string(needed) + " needed, " +
                     std::to_string(available) + " available")
    , m_needed(needed)
    , m_available(available)
{
}

QString VaultExporter::NotEnoughSpace::description() const
{
    const QLocale locale;
    return QCoreApplication::translate("VaultExporter",
                                       "Pas assez de place : l'export demande environ %1, il en "
                                       "reste %2.")
        .arg(locale.formattedDataSize(m_needed), locale.formattedDataSize(m_available));
}

VaultExporter::VaultExporter(std::shared_ptr<const ChecksumProvider> checksum, QTimeZone timeZone,
                             FileSystemPointer fileSystem)
    : m_checksum(std::move(checksum))
    , m_timeZone(std::move(timeZone))
    , m_fileSystem(fileSystem ? std::move(fileSystem) : PosixFileSystem::shared())
    , m_modes(FileSystem::exportedModes())
{
}

VaultExporter::Report
VaultExporter::exportMemos(const QList<Memo> &memos, const QString &parentFolder,
                           const QDateTime &exportDate, const ProgressCallback &progress,
                           const CancellationCheck &isCancelled, const JournalCounts &journal) const
{
    const QString folder = makeExportFolder(parentFolder, exportDate);

    QList<Memo> sorted = memos;
    // Equal dates are settled by the identifier, so the result does not depend on the order of the
    // input. This matters because memos that want the same name are given theirs in this order.
    std::stable_sort(sorted.begin(), sorted.end(), [](const Memo &a, const Memo &b) {
        if (a.metadata.createdAt != b.metadata.createdAt)
            return a.metadata.createdAt < b.metadata.createdAt;
        return a.metadata.id.rawValue() < b.metadata.id.rawValue();
    });

    // By month folder. The presence of a month also tells exportMemo that its folder was made, so
    // an entry must not be added ahead of the folder.
    QHash<QString, QSet<QString>> usedNames;
    QList<Row> rows;
    QList<Failure> failures;
    const int total = int(sorted.size());
    // Reported before the first memo as well: 3 memos give 0, 1, 2 and 3 of 3. A memo that fails
    // also moves the count on.
    if (progress)
        progress({0, total});
    for (int index = 0; index < total; ++index) {
        if (isCancelled && isCancelled())
            throw CancellationError();
        const Memo &memo = sorted[index];
        try {
            rows.append(exportMemo(memo, folder, usedNames));
        } catch (const CancellationError &) {
            // Caught ahead of the general handler, so that a cancellation ends the export and is
            // not noted as a failure of this memo.
            throw;
        } catch (const Failed &failed) {
            failures.append({memo.metadata.id, failed.reason()});
        } catch (const std::exception &error) {
            failures.append({memo.metadata.id, FailureReason::unreadable(errorDescription(error))});
        }
        if (progress)
            progress({index + 1, total});
    }

    // Written after the loop, when the rows and both counts are final; an export without memos
    // gets these two files as well.
    m_fileSystem->writeNewFile(folder + QStringLiteral("/index.csv"),
                               indexCSV(rows, m_timeZone).toUtf8(), m_modes.file, exportFlush);
    m_fileSystem->writeNewFile(
        folder + QStringLiteral("/LISEZMOI.txt"),
        readme(exportDate, m_timeZone, int(rows.size()), int(failures.size()), journal).toUtf8(),
        m_modes.file, exportFlush);

    Report report;
    report.folder = folder;
    report.exported = int(rows.size());
    report.failures = failures;
    for (const Row &row : rows) {
        // Taken from the metadata, not measured on the copies.
        report.audioBytes += row.metadata.audio.bytes;
        // If an identifier comes twice, links lead to the first copy, the older memo after the
        // sort.
        if (!report.memoPaths.contains(row.metadata.id))
            report.memoPaths.insert(row.metadata.id, row.path);
    }
    return report;
}

void VaultExporter::requireSpace(const QString &folder, qint64 neededBytes) const
{
    const std::optional<qint64> available = m_fileSystem->availableSpace(folder);
    // When the free space is not known, the export may go ahead; exactly the needed amount is
    // enough.
    if (available && *available < neededBytes)
        throw NotEnoughSpace(neededBytes, *available);
}

QString VaultExporter::makeExportFolder(const QString &parentFolder,
                                        const QDateTime &exportDate) const
{
    const QString parent = cleanedPath(parentFolder);
    for (int number = 1; number <= maximumFolderCandidates; ++number) {
        const QString candidate = parent + QLatin1Char('/') +
                                  ExportNaming::folderCandidate(exportDate, m_timeZone, number);
        // This test just skips names that are taken. Creating the folder is what claims it, so an
        // export started at the same moment cannot end up in the same one.
        if (m_fileSystem->exists(candidate))
            continue;
        try {
            m_fileSystem->createFolder(candidate, m_modes.folder);
            return candidate;
        } catch (const FileSystemError &error) {
            // Made by someone else since the test: the next number.
            if (error.errorNumber() != EEXIST)
                throw;
        }
    }
    throw FileSystemError(
        FileOperation::createFolder,
        parent + QLatin1Char('/') + ExportNaming::folderName(exportDate, m_timeZone), EEXIST);
}

// Order matters here: the month folder, then the name, the audio and last the JSON. Whatever is
// thrown makes exportMemos note this memo as failed, cancellation aside.
VaultExporter::Row VaultExporter::exportMemo(const Memo &memo, const QString &exportFolder,
                                             QHash<QString, QSet<QString>> &usedNames) const
{
    const MemoMetadata &metadata = memo.metadata;
    const ExportNaming::LocalComponents local =
        ExportNaming::localComponents(metadata.createdAt, m_timeZone);
    const QString month = ExportNaming::monthFolder(local);
    const QString monthPath = exportFolder + QLatin1Char('/') + month;
    // A month folder has used names once it was made in this export: later memos of that month
    // neither look at it again nor look for their audio before copying it, the copy telling a
    // missing audio by itself. A memo whose audio is missing never makes a folder.
    const bool monthMade = usedNames.contains(month);
    if (!monthMade) {
        if (!m_fileSystem->exists(memo.audioURL))
            throw Failed(FailureReason::audioMissing());
        m_fileSystem->createFolders(monthPath, m_modes.folder);
    }

    // The [] adds the month to usedNames and so marks its folder as made. It comes after
    // createFolders, so a folder that could not be made is tried again for the next memo.
    const QString name =
        ExportNaming::uniqueName(ExportNaming::baseName(metadata.title, local), usedNames[month]);
    const QString audioName = name + QLatin1Char('.') + audioExtension(metadata);
    const QString audioPath = monthPath + QLatin1Char('/') + audioName;
    // Exclusive: a file already there (planted, or an earlier memo's on a disk that folds names
    // in its own way) fails this memo and stays untouched; a failed copy leaves nothing behind.
    const auto copy = [&] {
        m_fileSystem->copyFile(memo.audioURL, audioPath, m_modes.file, exportFlush);
    };
    try {
        copy();
    } catch (const FileSystemError &error) {
        const bool missing = error.errorNumber() == ENOENT || error.errorNumber() == ENOTDIR;
        // The path in the error tells which side is missing: the memo's audio, or the month folder
        // that should receive the copy.
        if (missing && error.path() == memo.audioURL) {
            // As when the audio is found missing before the name is given: the name stays free.
            usedNames[month].remove(JournalText::caseFoldedKey(name));
            throw Failed(FailureReason::audioMissing());
        }
        // The month folder went away since it was made: made again, as for its first memo.
        if (!(monthMade && missing && error.path() == audioPath))
            throw;
        // Tried again just once: an error from the second copy leaves this method and fails the
        // memo.
        m_fileSystem->createFolders(monthPath, m_modes.folder);
        copy();
    }

    // The JSON must name the audio file lying beside it, so the name is changed in a copy and the
    // caller's memo stays as it was.
    MemoMetadata written = metadata;
    written.audio.file = audioName;
    try {
        m_fileSystem->writeNewFile(monthPath + QLatin1Char('/') + name + QStringLiteral(".json"),
                                   MemoMetadataCoder::encode(written), m_modes.file, exportFlush);
    } catch (...) {
        // Without its JSON the audio copy would be left in the export with no row in the index, so
        // it is taken away before the error goes on.
        removeQuietly(audioPath);
        throw;
    }
    // Relative to the export folder, which lets links and the index keep working when the folder
    // is moved.
    return Row{month + QLatin1Char('/') + audioName, written};
}

QString VaultExporter::audioExtension(const MemoMetadata &metadata)
{
    const QString &file = metadata.audio.file;
    const qsizetype dot = file.lastIndexOf(QLatin1Char('.'));
    // "clip.m4a" gives "m4a". A name that ends with its dot, such as "clip.", has no extension,
    // and the codec decides instead.
    if (dot >= 0 && dot + 1 < file.size()) {
        const QString extension = file.mid(dot + 1);
        if (isSafeExtension(extension))
            return extension;
    }
    const auto profile = AudioProfile::fromCodecLabel(metadata.audio.codec);
    // An unknown codec label gives no profile and falls to "m4a", like the profiles other than
    // archive.
    return profile && *profile == AudioProfile::archive ? QStringLiteral("wav")
                                                        : QStringLiteral("m4a");
}

void VaultExporter::removeQuietly(const QString &path) const
{
    // Runs while another error is being handled; a FileSystemError let out of here would take its
    // place.
    try {
        m_fileSystem->removeFile(path);
    } catch (const FileSystemError &) {
        // The failure that matters is the one being reported.
    }
}

} // namespace brivalen

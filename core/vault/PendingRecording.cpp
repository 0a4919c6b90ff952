/*
 * Records captures in the pending folder and finds them again later. save writes a JSON sidecar
 * named after the identifier; scan starts from the capture files and pairs each with its sidecar,
 * or makes up a record when that cannot be used. scanImports instead finds files already named as
 * memo audio that have no capture beside them. Both scans pass over claimed identifiers, held in a
 * mutex-guarded set, and remove deletes a recording's files before it releases the claim.
 */
#include "core/vault/PendingRecording.h"

#include "core/foundation/PosixFileSystem.h"
#include "core/foundation/VaultJSONEncoder.h"
#include "core/foundation/VaultJSONReader.h"

#include <algorithm>

namespace brivalen {

namespace {

// The sort is stable, so recordings with equal start times keep the order of the folder listing.
QList<PendingRecording> oldestFirst(QList<PendingRecording> found)
{
    std::stable_sort(found.begin(), found.end(),
                     [](const PendingRecording &a, const PendingRecording &b) {
                         return a.startedAt < b.startedAt;
                     });
    return found;
}

} // namespace

// scan undoes this by cutting the name at its last dot, so the two must change together.
QString PendingRecording::captureFileName(const MemoID &id)
{
    return id.rawValue() + QLatin1Char('.') + captureExtension;
}

QString PendingRecording::sidecarName(const MemoID &id)
{
    return id.rawValue() + QStringLiteral(".json");
}

// Markers are written even when there are none, the location only when set. decode is more lenient
// and also takes a sidecar without markers.
QByteArray PendingRecording::encode() const
{
    QJsonObject object{{QStringLiteral("id"), id.rawValue()},
                       {QStringLiteral("startedAt"), VaultJSONEncoder::date(startedAt)},
                       {QStringLiteral("profile"), profile.rawValue()},
                       {QStringLiteral("captureFile"), captureFile},
                       {QStringLiteral("markers"), MemoMetadataCoder::markersToJSON(markers)}};
    if (location)
        object.insert(QStringLiteral("location"), location->toJSON());
    return makeVaultJSONEncoder().encode(object);
}

PendingRecording PendingRecording::decode(const QByteArray &bytes)
{
    const VaultJSONReader reader = VaultJSONReader::parse(bytes);
    PendingRecording pending;
    pending.id = MemoID::parse(reader, QStringLiteral("id"));
    pending.startedAt = reader.date(QStringLiteral("startedAt"));
    pending.profile = AudioProfile::decode(reader.string(QStringLiteral("profile")),
                                           reader.pathOf(QStringLiteral("profile")));
    pending.captureFile = reader.string(QStringLiteral("captureFile"));
    if (reader.isPresent(QStringLiteral("markers")))
        pending.markers = MemoMetadataCoder::markersFromJSON(reader, QStringLiteral("markers"));
    if (const auto location = reader.optionalObject(QStringLiteral("location")))
        pending.location = MemoLocation::fromJSON(*location);
    return pending;
}

// Claims are a set, not a count: claiming an identifier twice is the same as once, and a single
// release frees it.
void CaptureClaims::claim(const MemoID &id)
{
    QMutexLocker lock(&m_lock);
    m_ids.insert(id);
}

void CaptureClaims::release(const MemoID &id)
{
    QMutexLocker lock(&m_lock);
    m_ids.remove(id);
}

// The answer holds only for the moment of the call, since another thread may claim or release as
// soon as the lock is dropped.
bool CaptureClaims::isClaimed(const MemoID &id) const
{
    QMutexLocker lock(&m_lock);
    return m_ids.contains(id);
}

PendingRecordingScanner::PendingRecordingScanner(VaultLayout layout, FileSystemPointer fileSystem)
    : m_layout(std::move(layout))
    , m_fileSystem(std::move(fileSystem))
    , m_claims(std::make_shared<CaptureClaims>())
{
}

FileSystemPointer PendingRecordingScanner::defaultFileSystem()
{
    return PosixFileSystem::shared();
}

void PendingRecordingScanner::save(const PendingRecording &pending) const
{
    // The folder has to exist before the write. A second save for the same identifier goes to the
    // same name and replaces the first.
    m_fileSystem->createFolders(m_layout.pendingDirectory());
    m_fileSystem->writeFileAtomically(m_layout.pendingDirectory() + QLatin1Char('/') +
                                          PendingRecording::sidecarName(pending.id),
                                      pending.encode());
}

QString PendingRecordingScanner::captureURL(const PendingRecording &pending) const
{
    return m_layout.pendingDirectory() + QLatin1Char('/') + pending.captureFile;
}

void PendingRecordingScanner::remove(const PendingRecording &pending) const
{
    const QString folder = m_layout.pendingDirectory() + QLatin1Char('/');
    // Only ever a file directly in ".pending": never the folder itself nor anything outside it.
    if (AudioDescriptor::isBareFileName(pending.captureFile)) {
        // Each removal has its own handler, so a capture that is already gone stops neither the
        // sidecar's removal nor the release of the claim.
        try {
            m_fileSystem->removeFile(folder + pending.captureFile);
        } catch (const FileSystemError &) {
        }
    }
    // A default-made record has an empty identifier, and its sidecar name would be just ".json".
    if (!pending.id.rawValue().isEmpty()) {
        try {
            m_fileSystem->removeFile(folder + PendingRecording::sidecarName(pending.id));
        } catch (const FileSystemError &) {
        }
    }
    // Released last: while the files are being removed, a scan on another thread still skips this
    // recording and does not list it half gone.
    m_claims->release(pending.id);
}

QList<PendingRecording> PendingRecordingScanner::scan(AudioProfile defaultProfile) const
{
    const QString folder = m_layout.pendingDirectory();
    // The folder is created by the first save, so its absence simply means that nothing is
    // pending.
    if (!m_fileSystem->status(folder))
        return {};
    QList<PendingRecording> found;
    for (const FolderEntry &entry : m_fileSystem->list(folder, FileSystem::Hidden::skip)) {
        const qsizetype dot = entry.name.lastIndexOf(QLatin1Char('.'));
        // The index is -1 for a name without a dot and 0 for one with nothing before it; both are
        // refused. For a dot at index 26, the extension starts at 27 and the first 26 characters
        // are the identifier.
        if (dot <= 0 || QStringView(entry.name).mid(dot + 1) != PendingRecording::captureExtension)
            continue;
        const auto id = MemoID::validated(QStringView(entry.name).left(dot));
        if (!id || m_claims->isClaimed(*id))
            continue;
        const QString path = folder + QLatin1Char('/') + entry.name;
        std::optional<PendingRecording> record;
        // A sidecar that cannot be read or decoded, is over the size limit or names another
        // capture leaves the record empty. The capture is then still listed, through the fallback
        // below.
        try {
            PendingRecording sidecar = PendingRecording::decode(m_fileSystem->readFile(
                folder + QLatin1Char('/') + PendingRecording::sidecarName(*id),
                maximumSidecarBytes));
            // A sidecar speaks only for its own capture.
            if (sidecar.id == *id && sidecar.captureFile == entry.name)
                record = std::move(sidecar);
        } catch (const std::exception &) {
        }
        // Only the identifier and file name are known here. The profile is the caller's default,
        // and markers and location stay empty.
        if (!record) {
            PendingRecording fallback;
            fallback.id = *id;
            try {
                const auto status = m_fileSystem->status(path);
                if (status)
                    fallback.startedAt = status->createdAt;
            } catch (const FileSystemError &) {
            }
            // Used when the file's creation time is missing or its status cannot be read. The
            // start time is a sort key, so it must be valid.
            if (!fallback.startedAt.isValid())
                fallback.startedAt = QDateTime::currentDateTimeUtc();
            fallback.profile = defaultProfile;
            fallback.captureFile = entry.name;
            record = std::move(fallback);
        }
        found.append(std::move(*record));
    }
    return oldestFirst(std::move(found));
}

QList<PendingRecording> PendingRecordingScanner::scanImports() const
{
    const QString folder = m_layout.pendingDirectory();
    if (!m_fileSystem->status(folder))
        return {};
    const QList<FolderEntry> entries = m_fileSystem->list(folder, FileSystem::Hidden::skip);
    // A recording's finalisation writes its memo's audio beside its capture: that file is the
    // capture's, never an import's.
    QSet<QString> names;
    // All names are gathered before any is judged, because a capture may come after its audio file
    // in the listing.
    for (const FolderEntry &entry : entries)
        names.insert(entry.name);
    QList<PendingRecording> found;
    for (const FolderEntry &entry : entries) {
        if (entry.kind != FileKind::regularFile)
            continue;
        // The identifier, date and profile all come from the file name, and no sidecar is read. A
        // name that does not parse is left alone.
        const auto name = VaultLayout::parseAudioFileName(entry.name);
        if (!name || m_claims->isClaimed(name->id) ||
            names.contains(PendingRecording::captureFileName(name->id)))
            continue;
        PendingRecording pending;
        pending.id = name->id;
        pending.startedAt = name->createdAt;
        pending.profile = name->profile;
        pending.captureFile = entry.name;
        found.append(std::move(pending));
    }
    return oldestFirst(std::move(found));
}

} // namespace brivalen

/*
 * Stores the sync state as one encoded file, reached through a file-system object that can be
 * swapped at construction. Loading gives no state when the file is absent or carries another
 * schema version, while read and decoding errors go to the caller. Leftover removal swallows
 * file-system errors; saving and clearing let them through.
 */
#include "core/sync/SyncStateStore.h"

#include "core/foundation/PosixFileSystem.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace brivalen {

namespace {

constexpr uint stateFolderMode = 0700;
constexpr uint privateFileMode = 0600;

} // namespace

FileSyncStateStore::FileSyncStateStore(QString url, FileSystemPointer fileSystem)
    : m_url(std::move(url))
    , m_fileSystem(fileSystem ? std::move(fileSystem) : PosixFileSystem::shared())
{
}

std::optional<VaultSyncState> FileSyncStateStore::load()
{
    if (!m_fileSystem->status(m_url))
        return std::nullopt;
    const QByteArray bytes = m_fileSystem->readFile(m_url, maximumFileBytes);
    VaultSyncState state = SyncStateCoder::decode(bytes);
    // The check needs a decoded state, so bytes that do not decode throw before it. A refused file
    // stays on disk.
    if (state.schemaVersion != VaultSyncState::currentSchemaVersion)
        return std::nullopt;
    return state;
}

void FileSyncStateStore::save(const VaultSyncState &state)
{
    m_fileSystem->createFolders(QFileInfo(m_url).absolutePath(), stateFolderMode);
    m_fileSystem->writeFileAtomically(m_url, SyncStateCoder::encode(state), privateFileMode);
}

void FileSyncStateStore::removeLeftovers()
{
    // The names the atomic write gives its temporary file: "." + name + "." + 8 hex + ".tmp".
    const QFileInfo file(m_url);
    // For "state.json" this matches ".state.json.0a1b2c3d.tmp" but not the state file itself;
    // escaping makes the dots in the name literal.
    const QRegularExpression leftover(QStringLiteral("^\\.") +
                                      QRegularExpression::escape(file.fileName()) +
                                      QStringLiteral("\\.[0-9a-f]{8}\\.tmp$"));
    const QString folder = file.absolutePath();
    QList<FolderEntry> entries;
    try {
        if (!m_fileSystem->status(folder))
            return;
        entries = m_fileSystem->list(folder, FileSystem::Hidden::include);
    } catch (const FileSystemError &) {
        return;
    }
    for (const FolderEntry &entry : std::as_const(entries)) {
        if (entry.kind != FileKind::regularFile || !leftover.match(entry.name).hasMatch())
            continue;
        // Caught per file, so one that cannot be removed does not stop the rest.
        try {
            m_fileSystem->removeFile(folder + QLatin1Char('/') + entry.name);
        } catch (const FileSystemError &) {
        }
    }
}

void FileSyncStateStore::clear()
{
    if (m_fileSystem->status(m_url))
        m_fileSystem->removeFile(m_url);
}

} // namespace brivalen

/*
 * Hands vault conflicts to VaultConflictResolution and tells whether the local vault holds any
 * files. The emptiness test walks the memo, trash, pending and journal folders and the open
 * journal roots, and stops at the first content found.
 */
#include "core/sync/SyncEngine.h"

#include "core/journal/JournalEntryStore.h"
#include "core/notes/OpenJournalDocument.h"
#include "core/sync/VaultConflictResolution.h"

#include <cerrno>

namespace brivalen {

namespace {

// True when nothing but empty folders lies at the path; a missing item counts as empty, a link or
// any other file as content.
bool holdsNoFiles(FileSystem &fs, const QString &path)
{
    std::optional<FileStatus> status;
    try {
        // Only a missing path or a missing parent folder counts as empty. Other errors are
        // rethrown, so that an unreadable folder is not reported as empty.
        status = fs.status(path);
    } catch (const FileSystemError &error) {
        if (error.errorNumber() == ENOENT || error.errorNumber() == ENOTDIR)
            return true;
        throw;
    }
    if (!status)
        return true;
    if (!status->isFolder())
        return false;
    QList<FolderEntry> children;
    try {
        // Hidden entries are included, so a single dot file makes the folder count as content.
        children = fs.list(path, FileSystem::Hidden::include);
    } catch (const FileSystemError &error) {
        // The folder can vanish between the status call and the listing; it then counts as
        // missing.
        if (error.errorNumber() == ENOENT)
            return true;
        throw;
    }
    return std::all_of(children.begin(), children.end(), [&](const FolderEntry &child) {
        return holdsNoFiles(fs, path + QLatin1Char('/') + child.name);
    });
}

} // namespace

SyncEngine::VaultResolutionReceipt SyncEngine::resolveVaultConflict(const VaultConflict &conflict,
                                                                    VaultResolution resolution,
                                                                    VaultWriteHold *hold)
{
    return VaultConflictResolution(*this, hold).resolve(conflict, resolution);
}

// Folders alone do not count: a memos folder with ten empty subfolders is still empty, but one
// file at any depth gives false.
bool SyncEngine::localVaultIsEmpty() const
{
    const JournalEntryStore journal(m_layout, m_collaborators.checksum, m_fileSystem);
    QStringList folders{m_layout.memosRootDirectory(), m_layout.trashRootDirectory(),
                        m_layout.pendingDirectory(), journal.directory()};
    for (const QString &root : OpenJournalDocument::roots())
        folders.append(m_layout.root() + QLatin1Char('/') + root);
    return std::all_of(folders.begin(), folders.end(),
                       [&](const QString &folder) { return holdsNoFiles(*m_fileSystem, folder); });
}

} // namespace brivalen

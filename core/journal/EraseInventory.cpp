/*
 * Counts what an erase of the whole vault would take away, and removes a file or folder tree on
 * request. The counts come from three stores over one layout and one file system: the memo store,
 * the journal store and the scanner of pending recordings. Memo store errors reach the caller,
 * while a failure in the journal or the scanner only leaves its own counts unknown. The caller
 * gets a plain Inventory, and nothing is kept between calls.
 */
#include "core/journal/EraseInventory.h"

#include "core/foundation/PosixFileSystem.h"
#include "core/journal/JournalEntryStore.h"
#include "core/journal/JournalInventory.h"
#include "core/vault/FileSystemMemoStore.h"
#include "core/vault/PendingRecording.h"
#include "hashing/Sha256ChecksumProvider.h"

#include <QSet>
#include <QUuid>

namespace brivalen {

namespace {

// A null pointer stands for the shared POSIX file system, so callers may leave the argument out.
FileSystemPointer orDefault(FileSystemPointer fileSystem)
{
    return fileSystem ? std::move(fileSystem) : PosixFileSystem::shared();
}

} // namespace

VaultEraser::Inventory VaultEraser::inventory(const VaultLayout &layout,
                                              FileSystemPointer fileSystem,
                                              std::shared_ptr<const ChecksumProvider> checksum)
{
    // Replaced once, before any store is built, so that the memos, the journal and the captures
    // are all read through the same file system.
    fileSystem = orDefault(std::move(fileSystem));
    if (!checksum)
        checksum = std::make_shared<Sha256ChecksumProvider>();

    // These listings stay outside the try blocks below on purpose of the contract: an error here
    // ends the count instead of giving a total without memos.
    const FileSystemMemoStore memoStore(layout, fileSystem);
    const VaultContents live = memoStore.contents();
    const VaultContents trash = memoStore.trashContents();
    QList<Memo> all = live.memos;
    all.append(trash.memos);

    Inventory inventory;
    // Two levels of fallback. When the listing works but the revisions cannot be counted, the
    // inner handler counts from file names and folders; when even the listing fails, the outer one
    // makes all three journal counts unknown.
    try {
        const JournalEntryStore journal(layout, checksum, fileSystem);
        const JournalEntryStore::Contents contents = journal.contents();
        try {
            // The entries and pages as every screen counts them, with those in the trash under
            // their own kind, and the files attached to their current revisions.
            const JournalInventory counted = JournalInventory::of(journal, contents);
            inventory.journalEntries = counted.entries + counted.trashedEntries;
            inventory.journalPages = counted.pages + counted.trashedPages;
            inventory.journalAttachments = counted.attachments;
        } catch (const std::exception &) {
            // Revisions that cannot be verified: every note among the files, by its folder.
            QSet<QUuid> entries;
            // Sets of identifiers, because several files can belong to one note: three revisions
            // of one page add one to the pages, not three.
            QSet<QUuid> pages;
            for (const JournalEntryFile &file : contents.files)
                (JournalInventory::isPageFolder(file) ? pages : entries).insert(file.id);
            inventory.journalEntries = entries.size();
            inventory.journalPages = pages.size();
            // The files alone do not give the number of attachments here, so it becomes unknown
            // rather than keeping its initial 0.
            inventory.journalAttachments.reset();
        }
    } catch (const std::exception &) {
        inventory.journalEntries.reset();
        inventory.journalPages.reset();
        inventory.journalAttachments.reset();
    }
    inventory.memos = live.memos.size();
    inventory.trashedMemos = trash.memos.size();
    inventory.unreadableFiles = live.unreadable.size() + trash.unreadable.size();
    // Live and trashed memos both count towards the audio bytes and the conflict copies, although
    // the memos themselves are reported apart.
    for (const Memo &memo : all)
        inventory.audioBytes += memo.metadata.audio.bytes;
    for (const Memo &memo : all)
        inventory.conflictCopies += memoStore.conflictCopies(memo).size();
    try {
        const PendingRecordingScanner scanner(layout, fileSystem);
        inventory.pendingCaptures = scanner.scan(AudioProfile::voice).size();
    } catch (const std::exception &) {
        inventory.pendingCaptures.reset();
    }
    return inventory;
}

void VaultEraser::removeIfPresent(const QString &location, FileSystemPointer fileSystem)
{
    fileSystem = orDefault(std::move(fileSystem));
    if (!fileSystem->status(location))
        return;
    fileSystem->removeTree(location);
}

} // namespace brivalen

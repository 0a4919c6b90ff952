#pragma once

#include "core/foundation/CancellationError.h"
#include "core/foundation/FileSystem.h"
#include "core/journal/JournalEditingHolds.h"
#include "core/journal/JournalEntry.h"
#include "core/journal/JournalEntryFile.h"
#include "core/journal/JournalLinks.h"
#include "core/journal/JournalMedia.h"
#include "core/vault/VaultLayout.h"
#include "hashing/ChecksumProvider.h"

#include <QDateTime>
#include <QHash>
#include <QMap>
#include <QRecursiveMutex>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <mutex>
#include <optional>

namespace brivalen {

// The journal store over the vault's "entries" folder: immutable checksummed revision files,
// media payloads in ".media", purge records in ".purged" and journaled batches in
// ".folder-moves". A plain value: every operation works on the disk, through the file-system
// seam, and every listing and write holds the one process-wide recursive lock().
class JournalEntryStore {
public:
    static constexpr qint64 maximumPurgeRecordBytes = 4000000;
    static constexpr qsizetype maximumPurgeNames = 20000;
    static constexpr qsizetype maximumBatchRevisions = 20000;
    static constexpr qint64 maximumManifestBytes = 20000000;

    using DrawingPreview = std::function<std::optional<QByteArray>(const QByteArray &)>;

    // A listing: well-named revision files sorted by file name, the visible items refused, and
    // what was set aside in the quarantine folder (damaged batches and purge records) so the
    // library can warn about it.
    struct Contents {
        QList<JournalEntryFile> files;
        QStringList unreadable;
        QStringList quarantined;
    };

    // What listings found in each folder of the store, by absolute path, with the folder's file
    // facts (size, nanosecond modification and status-change times, inode). A folder whose facts
    // are those remembered is not listed again; facts within two seconds of the listing are not
    // remembered, since an entry added in the same timestamp tick would leave them unchanged.
    struct FolderListing {
        qint64 size = 0;
        qint64 modifiedNanoseconds = 0;
        qint64 changedNanoseconds = 0;
        quint64 inode = 0;
        QList<FolderEntry> entries;
        // Each entry's revision file as its name was read, nothing for an entry that is not one:
        // an unchanged folder's names are not read again.
        QList<std::optional<JournalEntryFile>> files;

        bool hasFactsOf(const FileStatus &status) const
        {
            return status.isFolder() && size == status.size &&
                   modifiedNanoseconds == status.modifiedNanoseconds &&
                   changedNanoseconds == status.changedNanoseconds && inode == status.inode;
        }
    };
    struct FolderListings {
        QHash<QString, FolderListing> byFolder;
        // What the last listing gave when it remembered every folder it walked and the store
        // held no purge record: given again while every folder keeps its facts.
        std::optional<Contents> whole;
    };
    static constexpr qint64 folderSettlingNanoseconds = 2000000000;

    // One decoded revision file: its header, and for the snapshot form its media reference and
    // inventory.
    struct Record {
        JournalEntry header;
        std::optional<JournalMediaReference> media;
        std::optional<JournalMediaInventory> inventory;
    };

    struct InventoryResult {
        JournalMediaInventory inventory;
        JournalEntry entry;
    };

    // The mirror pass of the open journal (installed by the notes model): runs over the store,
    // holding lock() for its whole run, stops with CancellationError once the check says so, and
    // returns the listing taken at its end.
    using RefreshOpenJournal =
        std::function<Contents(const JournalEntryStore &, const CancellationCheck &)>;

    // The pairs of a journaled batch: the replaced revision and its successor.
    struct BatchItem {
        JournalEntryFile replaced;
        JournalEntry successor;
    };

    // The store over the layout's "entries" folder.
    JournalEntryStore(const VaultLayout &layout, std::shared_ptr<const ChecksumProvider> checksum,
                      FileSystemPointer fileSystem = {}, DrawingPreview drawingPreview = {});
    // The same from the vault root folder.
    JournalEntryStore(const QString &vaultRoot, std::shared_ptr<const ChecksumProvider> checksum,
                      FileSystemPointer fileSystem = {}, DrawingPreview drawingPreview = {});

    // The one lock of the journal, shared by every store value of the process.
    static QRecursiveMutex &lock();
    // Runs work that removes or remakes the whole vault while no listing or write of the journal
    // can run: they wait for its end, so none lands between the removal and the new folders.
    static void excludingJournalWrites(const std::function<void()> &work);
    // One more each time excludingJournalWrites ran: a write planned in one generation of the
    // vault never lands in the next.
    static quint64 vaultGeneration();
    // Runs work holding lock() when the vault is still that of the generation; throws
    // CancellationError when it was removed or made again since.
    static void writingInGeneration(quint64 generation, const std::function<void()> &work);
    // Test seams, called on the thread concerned: lockWait when a check-then-write operation
    // finds lock() held by another thread and is about to wait for it; beforeWrite when a write
    // of revisions begins, before it takes lock() for itself.
    struct Observers {
        std::function<void()> lockWait;
        std::function<void()> beforeWrite;
    };
    static void setObservers(Observers observers);
    static void setRefreshOpenJournal(RefreshOpenJournal pass);

    // The entries open in composers: the organisation and folder writes (tags, collections,
    // moves, folder changes) refuse a new revision of a held entry with openInComposer.
    void setEditingHolds(std::shared_ptr<const JournalEditingHolds> holds)
    {
        m_editingHolds = std::move(holds);
    }

    const QString &directory() const { return m_directory; }
    const ChecksumProvider &checksum() const { return *m_checksum; }
    const FileSystemPointer &fileSystem() const { return m_fileSystem; }
    const DrawingPreview &drawingPreview() const { return m_drawingPreview; }
    QString quarantineDirectory() const;
    // Removes what writes killed before their end left in the entries' folders and the media
    // folder (their hidden temporary files), under lock() so that no write in progress is cut.
    void removeInterruptedWrites() const;

    // Listing and reading.
    Contents contents() const;
    // The same, taking unchanged folders' entries from the listings remembered and leaving in
    // them what this listing found.
    Contents contents(FolderListings &remembered) const;
    QSet<QString> purgedNames() const;
    QString fileURL(const JournalEntryFile &file) const;
    void ensureDirectory(const QString &target) const;
    void verifyFile(const JournalEntryFile &file, const QString &location) const;
    Record decodeRecord(const QByteArray &bytes, const JournalEntryFile &file) const;
    static void checkHeader(const JournalEntry &entry, const JournalEntryFile &file);
    void validateFile(const JournalEntryFile &file,
                      const std::optional<QString> &location = {}) const;
    JournalEntry load(const JournalEntryFile &file) const;
    JournalEntry header(const JournalEntryFile &file) const;
    JournalEntry loadMedia(const Record &record) const;
    InventoryResult inventory(const JournalEntryFile &file, bool loadingMedia) const;
    // The same of a record already read.
    InventoryResult inventory(const Record &record, bool loadingMedia) const;
    qint64 storedSize(const JournalEntryFile &file) const;

    // Media payloads.
    QByteArray encodeRevision(const JournalEntry &entry,
                              const std::optional<QString> &digestToReuse) const;
    void checkMediaFile(const QString &digest, const std::optional<QString> &location = {}) const;
    void checkMediaPresence(const QString &location) const;
    std::optional<QString> mediaDigest(const JournalEntryFile &file,
                                       const std::optional<QString> &location = {}) const;
    QString mediaLocation(const QString &digest) const;

    // Writing, current revisions, trash.
    JournalEntryFile commit(const JournalEntry &entry,
                            const std::optional<JournalEntryFile> &replacedFile = {},
                            const std::optional<JournalEntry> &replacedEntry = {}) const;
    JournalEntryFile createEntry(const JournalEntry::Fields &fields) const;
    // What a commit of a new entry would refuse for its content, found without writing anything:
    // its validation, the size of its media payload and the size limit of its plain form.
    static void checkCommittable(const JournalEntry &entry);
    QList<JournalEntryFile> currentRevisions(const QList<JournalEntryFile> &files,
                                             const CancellationCheck &isCancelled = {}) const;
    // The current revisions of the files in file name order, each with its record: every file is
    // read once.
    struct CurrentRecord {
        JournalEntryFile file;
        Record record;
    };
    // checkedFolders, when given, holds the folders found sound earlier in the same pass over many
    // entries; they are not examined again.
    QList<CurrentRecord> currentRecords(const QList<JournalEntryFile> &files,
                                        const CancellationCheck &isCancelled = {},
                                        QSet<QString> *checkedFolders = nullptr) const;
    // Moves the entry to the trash. The file must be a current revision of its entry (one of
    // concurrent versions counts); a superseded one is refused with invalidEntry.
    JournalEntryFile trashEntry(const JournalEntryFile &file, const QDateTime &date) const;
    // The same when the file is its entry's only current revision: a page shown before a newer
    // version or a concurrent one arrived is left as it is (invalidEntry).
    JournalEntryFile trashSoleCurrent(const JournalEntryFile &file, const QDateTime &date) const;
    void installMedia(const QString &digest, const QString &source) const;
    Contents publishOpenJournal(const CancellationCheck &isCancelled = {}) const;

    // Editing. The new revision takes the edited content, but keeps the revision's attachments,
    // knowledge and organization where the content has none, and always its document.
    JournalEntryFile updateEntry(const JournalEntryFile &file, const JournalEntryContent &content,
                                 const QDateTime &editTime) const;
    JournalEntryFile restoreEntry(const JournalEntryFile &file, const QDateTime &editTime) const;
    JournalEntryFile revise(const JournalEntryFile &file, const QList<JournalEntryFile> &files,
                            const QDateTime &editTime) const;
    // Installs a downloaded revision; with mediaSource, its payload is installed first under the
    // same lock section.
    void installRevision(const JournalEntryFile &file, const QString &location,
                         const std::optional<QString> &mediaSource = {}) const;

    // Organization, status and links. Each checks that the file is its entry's only current
    // revision (invalidEntry otherwise) and writes under the same hold of lock().
    JournalEntryFile updateOrganization(const JournalEntryFile &file, const QStringList &tags,
                                        const QStringList &collections,
                                        const QDateTime &editTime) const;
    // Undoes a change of tags and collections: puts the given ones back when the entry's only
    // current revision still has the expected organization.
    JournalEntryFile restoreOrganization(const QUuid &id, const JournalOrganization &expected,
                                         const QStringList &tags, const QStringList &collections,
                                         const QDateTime &editTime) const;
    JournalEntryFile addLabel(const JournalEntryFile &file, JournalOrganization::Group group,
                              const QString &label, const QDateTime &editTime) const;
    int replaceLabel(JournalOrganization::Group group, const QString &oldLabel,
                     const std::optional<QString> &newLabel, const QDateTime &editTime) const;
    JournalEntryFile setStatus(const JournalEntryFile &file,
                               const std::optional<JournalKnowledge::Status> &status,
                               const QDateTime &editTime) const;
    JournalEntryFile appendNoteLink(const JournalEntryFile &source, const JournalEntryFile &target,
                                    const QString &label, const QDateTime &editTime) const;

    // Purge records and media collection.
    QStringList validatePurgeRecord(const QString &name, const QByteArray &bytes,
                                    const QString &location) const;
    void recordPurge(const QString &name, const QByteArray &bytes) const;
    QMap<QString, QByteArray> purgeRecords() const;
    QSet<QString> recordedPurgeNames() const;
    QSet<MemoID> purgedMemoIDs() const;
    // The files that no header of the given ones supersedes, sorted by file name.
    static QList<JournalEntryFile> currentAmong(const QList<JournalEntryFile> &files,
                                                const QHash<QString, JournalEntry> &headers);
    static QList<JournalEntryFile> currentOutside(const QList<JournalEntryFile> &files,
                                                  const QSet<QString> &superseded);
    static QSet<QString> supersededNames(const QList<JournalEntryFile> &files,
                                         const QHash<QString, JournalEntry> &headers);
    int purgeTrash(const QList<MemoID> &memoIDs) const;
    void collectMedia() const;
    void removeQuietly(const QString &location) const;

    // Folders and moves.
    JournalEntryFile renameFolder(const JournalEntryFile &file, const QString &name,
                                  const QDateTime &editTime) const;
    QList<JournalEntryFile> movePages(const QList<JournalEntryFile> &files,
                                      const QList<QUuid> &destination,
                                      const QDateTime &editTime) const;
    QList<JournalEntryFile> deleteFolderKeepingPages(const JournalEntryFile &file,
                                                     const QDateTime &editTime) const;
    QList<JournalEntryFile> moveFolder(const JournalEntryFile &file, const QList<QUuid> &newParents,
                                       const QDateTime &editTime) const;
    // Moves a page or folder (with everything below it) into the destination path and orders
    // the destination's members as `order` lists them, every one of them exactly once.
    QList<JournalEntryFile> moveAndOrder(const JournalEntryFile &file,
                                         const QList<QUuid> &destination, const QList<QUuid> &order,
                                         const QDateTime &editTime) const;
    // Undoes a move: when the moved revision is still its entry's only current one and still
    // lies in the destination, moves it back to its former parents and order (invalidEntry
    // otherwise).
    QList<JournalEntryFile> moveBack(const JournalEntryFile &moved, const QList<QUuid> &destination,
                                     const QList<QUuid> &previousParents,
                                     const QList<QUuid> &previousOrder,
                                     const QDateTime &editTime) const;

    // The Markdown export: the current revisions among the files written as plain files below the
    // destination ("Journal", "Pages" with one folder per page folder), each with its text,
    // Markdown, JSON (without the media bytes, which lie beside it) and media. With both link
    // functions, links to exported notes and to the exported recordings (memo paths, relative to
    // the destination) become relative paths. Returns the entries and pages written; throws the
    // first error (what is written stays) or CancellationError, checked before each revision.
    using LinkReader = std::function<QSet<JournalLinkedContent>(const QString &markdown)>;
    using LinkRewriter = std::function<QString(const QString &markdown,
                                               const QHash<QString, QString> &replacements)>;
    int exportMarkdown(const QList<JournalEntryFile> &files, const QString &destination,
                       const QHash<MemoID, QString> &memoPaths = {},
                       const LinkReader &linkReader = {}, const LinkRewriter &linkRewriter = {},
                       const CancellationCheck &isCancelled = {}) const;
    // The directory name of an exported folder: its sanitised text, trimmed of dots and spaces
    // ("Folder" when nothing is left), cut to 80 characters and 200 UTF-8 bytes, then "-" and the
    // first 8 hexadecimal digits of its identifier.
    static QString exportFolderName(const QString &text, const QUuid &id);
    // The export file of an entry: its JSON without media bytes, with the media inventory when it
    // has media. Throws the validation's JournalEntryError.
    static QByteArray exportedJSON(const JournalEntry &entry);

    // The folder-move journal.
    QList<JournalEntryFile> commitBatch(const QList<BatchItem> &items) const;
    void completeFolderMoves() const;
    void discardBatch(bool committed, const QString &batchFolder) const;

    // The successor rules shared by the editing operations and the moves.
    static JournalEntry successor(const JournalEntry &base, const QStringList &replacedNames,
                                  const QDateTime &editTime);
    static JournalEntry moveSuccessor(const JournalEntry &base, const QString &replacedName,
                                      const JournalDocument &document,
                                      const std::optional<QDateTime> &deletedAt,
                                      const QDateTime &editTime);

private:
    // lock() for a check and the write that depends on it, taken before the check.
    std::unique_lock<QRecursiveMutex> lockForCheckAndWrite() const;
    static void noteWriteBegins();

    // A payload verified against its digest while an edit read its base: the size and time of the
    // file then, so that the commit of the same edit can tell it is still the same file.
    struct VerifiedMedia {
        QString digest;
        qint64 size = 0;
        QDateTime modifiedAt;
    };
    // The base of an edit, loaded with its media as load() does.
    struct EditBase {
        JournalEntry entry;
        std::optional<VerifiedMedia> media;
    };

    EditBase loadForEdit(const JournalEntryFile &file,
                         const JournalMediaPayload *expected = nullptr) const;
    JournalEntry loadMedia(const Record &record, const JournalMediaPayload *expected,
                           std::optional<VerifiedMedia> *verified) const;
    // The bytes of a payload file, checked as checkMediaFile() does, the checksum taken of the
    // very bytes returned.
    QByteArray readMediaFile(const QString &digest, std::optional<VerifiedMedia> *verified) const;
    // The writes of trashEntry() and updateOrganization() once their checks passed.
    JournalEntryFile commitTrash(const JournalEntryFile &file, const QDateTime &date) const;
    JournalEntryFile commitOrganization(const JournalEntryFile &file,
                                        const JournalOrganization &organization,
                                        const QDateTime &editTime) const;
    // Throws openInComposer when the entry is open in a composer.
    void refuseHeldForEditing(const QUuid &id) const;
    // commit() of a successor whose base was read by loadForEdit() in the same operation.
    JournalEntryFile commitSuccessor(const JournalEntry &entry, const JournalEntryFile &replaced,
                                     const EditBase &base) const;
    // Writes the bytes of the entry's revision to a new file at the staging path and names the
    // revision after their checksum: "<uuid>.<digest>.entry" in the entry's folder. The staging
    // file is removed when it cannot be hashed.
    JournalEntryFile stageRevision(const JournalEntry &entry, const QByteArray &bytes,
                                   const QString &staging) const;
    // Steps 4 on of a commit, the lock held.
    JournalEntryFile writeRevision(const JournalEntry &entry, const std::optional<QString> &reuse,
                                   bool reuseVerified) const;
    QByteArray encodeRevision(const JournalEntry &entry,
                              const std::optional<QString> &digestToReuse,
                              bool reuseVerified) const;
    static JournalMediaSnapshot snapshotOf(const JournalEntry &entry, const QString &digest);
    static void checkPlainFormLimit(const JournalEntry &entry, qsizetype snapshotBytes,
                                    const JournalMediaPayload &payload);

    QString absolute(const QString &relative) const;
    void requireInside(const QString &path) const;
    QByteArray readRevisionBytes(const QString &location) const;
    // The folders of a revision's location, up to the store's: each must be there and no link.
    void checkRevisionFolders(const QString &location, QSet<QString> *checkedFolders) const;
    // The place and kind checks of a revision file before its checksum: no link on the way
    // inside the store, a regular file of 1 byte to 48 MiB.
    void checkRevisionLocation(const QString &location,
                               QSet<QString> *checkedFolders = nullptr) const;
    Record readRecord(const JournalEntryFile &file, const QString &location,
                      QSet<QString> *checkedFolders = nullptr) const;
    bool holdsValidRevision(const JournalEntryFile &file, const QString &location) const;
    QString stagingName() const;
    void quarantine(const QString &path) const;
    // The folders' statuses taken ahead, by absolute path; a folder not in them is examined
    // when it is listed.
    using FolderStatuses = QHash<QString, std::optional<FileStatus>>;
    // One listing that takes unchanged folders from the remembered ones and leaves in `found`
    // what it listed; everyFolderKept stays true while each folder walked was remembered.
    struct ListingWalk {
        const FolderListings *remembered = nullptr;
        FolderListings *found = nullptr;
        qint64 listingStart = 0;
        const FolderStatuses *statuses = nullptr;
        bool everyFolderKept = true;
    };
    // Lists a folder and its subfolders into `contents`; with `spread` (never on the main
    // thread), a listing that remembers nothing lists the subfolders of one folder with many on
    // the pool.
    void listFolder(const QString &folder, const QString &relative, const QSet<QString> &purged,
                    Contents &contents, ListingWalk *walk = nullptr, bool spread = true) const;
    Contents listContents(const FolderListings *remembered, FolderListings *found) const;
    QList<JournalEntryFile> currentOf(const Contents &contents, const QUuid &id) const;
    void requireSoleCurrent(const Contents &contents, const JournalEntryFile &file) const;
    void checkDestination(const Contents &contents, const QList<JournalEntryFile> &current,
                          const QList<QUuid> &destination) const;
    void completeBatch(const QString &batchFolder) const;
    static bool isPinned(const QString &location);
    void pinMedia(const QString &digest) const;
    void unpinMedia(const QString &digest) const;

    QString m_directory;
    std::shared_ptr<const ChecksumProvider> m_checksum;
    FileSystemPointer m_fileSystem;
    DrawingPreview m_drawingPreview;
    std::shared_ptr<const JournalEditingHolds> m_editingHolds;
};

} // namespace brivalen

#pragma once

#include "core/foundation/FileSystem.h"
#include "core/vault/MemoStore.h"
#include "core/vault/VaultLayout.h"

namespace brivalen {

// The memo store as plain files: per memo a metadata ".json" and an audio file side by side in
// "memos"/year/month, with the conflict copies that sync writes beside them; trashed memos move
// whole into ".trash"/yyyy-MM-dd. No state, cache or lock: every call goes to the file system.
// Moves never replace files, moves and removals only ever touch files (never folders), and an
// audio name from metadata must be a bare file name before any location is formed from it.
// Every operation that writes, moves or removes takes one lock shared by all stores of the
// process, so a check and the write it guards happen with no other store write in between.
class FileSystemMemoStore final : public MemoStore {
public:
    // A metadata file above this size is reported unreadable rather than read.
    static constexpr qint64 maximumMetadataBytes = 4 * 1024 * 1024;

    explicit FileSystemMemoStore(VaultLayout layout,
                                 FileSystemPointer fileSystem = defaultFileSystem());

    const VaultLayout &layout() const { return m_layout; }

    VaultContents contents() const override;
    VaultContents trashContents() const override;
    Memo insert(const QString &audio, const MemoMetadata &metadata) const override;
    Memo update(const MemoMetadata &metadata) const override;
    Memo replaceAudio(const Memo &memo, const QString &file,
                      const MemoMetadata &metadata) const override;
    Memo save(const MemoMetadata &metadata) const override;
    Memo installAudio(const Memo &memo, const QString &file) const override;
    bool hasAudio(const Memo &memo) const override;
    // Checks that every file can go before moving any; moves back what moved if a step fails.
    void trash(const Memo &memo, const QDateTime &day) const override;
    Memo restore(const Memo &memo) const override;
    void remove(const Memo &memo) const override;
    int purgeTrash(const QDateTime &before) const override;

    // The memo's conflict copies beside its metadata file, sorted by name.
    QList<QString> conflictCopies(const Memo &memo) const;
    // Reads one conflict copy (written by another device) within the size limit of metadata
    // files; throws the file system's error or a JSON decoding error.
    MemoMetadata readConflictCopy(const QString &path) const;
    // Writes a new conflict copy beside the memo's metadata, never over an existing file: the
    // wanted name (".json" added when missing), else base-2.json, base-3.json, ... The name must
    // be a bare file name. Answers the path written.
    QString writeConflictCopy(const QByteArray &data, const QString &name, const Memo &memo) const;

    // The metadata in the memo file at this path now; absent when no file is there. Throws the
    // file system's error or a JSON decoding error.
    std::optional<MemoMetadata> storedMetadata(const QString &metadataURL) const;
    // Writes the metadata at its place only while the record the caller planned with is what
    // is stored: the expected memo's file still holds its metadata or, without one, nothing is
    // at the place yet. Checked and written under the store's lock; answers whether it wrote. A
    // file that cannot be read or decoded counts as changed.
    bool saveIfUnchanged(const std::optional<Memo> &expected, const MemoMetadata &metadata) const;
    // What an edit of a memo's fields left stored: the memo as stored afterwards, and whether
    // anything had to be written.
    struct FieldsUpdate {
        Memo memo;
        bool written = false;
    };
    // Writes the edited fields onto the newest stored record of the memo (named by its
    // identifier and creation date), checked and written under the store's lock: each edited
    // field that differs from the stored one takes the edit and a new edit time
    // (MemoFieldEdits::applyTo, with the fields' last synced times when known); every other field
    // keeps what is stored, whoever stored it. Nothing is written when nothing differs. Throws
    // MemoStoreError::notFound when the memo has no metadata file, the file system's error or a
    // JSON decoding error when the stored record cannot be read.
    FieldsUpdate updateFields(const MemoID &id, const QDateTime &createdAt,
                              const MemoFieldEdits &edits, const QDateTime &now,
                              const std::optional<FieldTimestamps> &synced = std::nullopt) const;
    // Removes the hidden temporary files that an interrupted metadata write left in the memo
    // folders (".<memo file>.<8 hex>.tmp"), and nothing else; answers how many went. Failures
    // leave the file for a later attempt.
    int removeLeftoverTemporaryFiles() const;

    // A folder walked by metadataPaths(), with its status taken before it was listed (nothing
    // when none could be taken).
    struct WalkedFolder {
        QString path;
        std::optional<FileStatus> status;
    };
    // The metadata files under the memos folder in the order met: hidden entries and the insides
    // of hidden folders skipped, links never descended into. With walked given, each folder
    // listed is added to it. Throws when the memos folder is there but cannot be listed.
    QStringList metadataPaths(QList<WalkedFolder> *walked = nullptr) const;
    // The memo whose metadata file is at this path; nothing when it cannot be read or decoded.
    std::optional<Memo> readMemo(const QString &path) const;

    static FileSystemPointer defaultFileSystem();

    // Holds the writes of every store of the process for the calling thread, which writes on:
    // once a write under way has ended, a write on the main thread throws
    // MemoStoreError::Case::writesHeld and one on any other thread waits for releaseWrites().
    // Holds nest on one thread; another thread's hold throws writesHeld.
    static void holdWrites();
    // Ends the calling thread's hold (the outermost one); a thread without one changes nothing.
    static void releaseWrites();
    static bool writesHeld();

private:
    struct Move {
        QString from;
        QString to;
    };

    static constexpr qsizetype decodeChunk = 64;

    VaultContents scan(const QString &top) const;
    QStringList metadataPathsUnder(const QString &top, QList<WalkedFolder> *walked) const;
    void moveAll(const QList<Move> &moves) const;
    bool isFileAt(const QString &path) const;
    Memo memoAt(const MemoMetadata &metadata) const;

    VaultLayout m_layout;
    FileSystemPointer m_fileSystem;
};

} // namespace brivalen

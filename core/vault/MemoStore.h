#pragma once

#include "core/foundation/DescribedError.h"
#include "core/vault/MemoMetadata.h"

#include <QList>
#include <QString>

namespace brivalen {

// A listing of the memo store: memos newest first, and the metadata files that could not be
// read (in the order met). Unreadable files are reported, never removed.
struct VaultContents {
    QList<Memo> memos;
    QList<QString> unreadable;
    bool operator==(const VaultContents &) const = default;
};

// The memo store's own failures; every other failure is a FileSystemError or JSON error.
class MemoStoreError : public DescribedError {
public:
    enum class Case { duplicate, notFound, audioFileMissing, writesHeld };

    // duplicate and notFound carry the memo's identifier; audioFileMissing the file's path;
    // writesHeld (the vault is being replaced) nothing.
    MemoStoreError(Case which, QString payload);
    static MemoStoreError duplicate(const MemoID &id) { return {Case::duplicate, id.rawValue()}; }
    static MemoStoreError notFound(const MemoID &id) { return {Case::notFound, id.rawValue()}; }
    static MemoStoreError audioFileMissing(const QString &path)
    {
        return {Case::audioFileMissing, path};
    }

    Case which() const { return m_case; }
    const QString &payload() const { return m_payload; }
    QString description() const override;
    bool operator==(const MemoStoreError &other) const
    {
        return m_case == other.m_case && m_payload == other.m_payload;
    }

private:
    Case m_case;
    QString m_payload;
};

// The voice-memo store over "memos" and ".trash". Every operation may throw except hasAudio.
class MemoStore {
public:
    virtual ~MemoStore() = default;
    virtual VaultContents contents() const = 0;
    virtual VaultContents trashContents() const = 0;
    // Moves the finished audio file into the memo's month folder and writes its metadata.
    virtual Memo insert(const QString &audio, const MemoMetadata &metadata) const = 0;
    // Rewrites the metadata of an existing memo.
    virtual Memo update(const MemoMetadata &metadata) const = 0;
    // Puts a new audio file (perhaps of another format) in place of the memo's current one.
    virtual Memo replaceAudio(const Memo &memo, const QString &file,
                              const MemoMetadata &metadata) const = 0;
    // Writes (creates or replaces) the metadata whether or not the memo exists locally.
    virtual Memo save(const MemoMetadata &metadata) const = 0;
    // Puts a downloaded audio file at the memo's audio place.
    virtual Memo installAudio(const Memo &memo, const QString &file) const = 0;
    virtual bool hasAudio(const Memo &memo) const = 0;
    // Moves the memo's files into the trash folder of the UTC day of the date.
    virtual void trash(const Memo &memo, const QDateTime &day) const = 0;
    virtual Memo restore(const Memo &memo) const = 0;
    // Removes the memo's files for good.
    virtual void remove(const Memo &memo) const = 0;
    // Removes the trash day folders older than the cut-off; answers the number of memos removed.
    virtual int purgeTrash(const QDateTime &before) const = 0;
};

} // namespace brivalen

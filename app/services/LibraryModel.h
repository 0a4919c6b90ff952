#pragma once

#include "app/services/MemoWriteQueue.h"
#include "core/audio/RecordingFinalizer.h"
#include "core/journal/JournalEntryFile.h"
#include "core/vault/FileSystemMemoStore.h"
#include "core/vault/MemoMetadata.h"
#include "core/vault/PendingRecording.h"
#include "core/vault/VaultIdentity.h"

#include <QHash>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QStringList>

#include <any>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>

namespace brivalen {

class AppEnvironment;
class MemoStore;
class SyncControl;

// The observable model of the library: the vault's memos and journal revision files, the files
// that cannot be read, the start-up state, the error banner and the voice-memo search and tag
// filter. Memo edits are written here, on the pool, and announced to sync. Main thread only;
// the writes, finalising and the open-journal working-files pass run on worker threads and report
// back here.
class LibraryModel : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY isLoadingChanged)
    Q_PROPERTY(qint64 recoveredCount READ recoveredCount NOTIFY recoveredCountChanged)
    Q_PROPERTY(QString searchText READ searchText WRITE setSearchText NOTIFY searchTextChanged)

public:
    using TagChange = QPair<MemoMetadata, MemoMetadata>;
    // Work that follows the journal's listing on the pool, on the thread that listed it, while the
    // memos may still be read; what it gives is handed over with the listing (journalFollowUp()).
    // It must not wait: work of its own goes to the pool.
    using JournalFollower = std::function<std::any(const QList<JournalEntryFile> &files)>;
    // Called on the main thread as each reading of the vault begins; may give no follower.
    using JournalFollowerFactory = std::function<JournalFollower()>;

    static constexpr double workingFilesInterval = 2.0;     // seconds
    static constexpr qint64 memoTrashRetention = 2'592'000; // seconds

    LibraryModel(AppEnvironment &environment, VaultIdentity *vault, SyncControl &sync,
                 RecordingFinalizer finalizer, QObject *parent = nullptr);
    ~LibraryModel() override;

    const QList<Memo> &memos() const { return m_memos; }
    const QList<JournalEntryFile> &journalFiles() const { return m_journalFiles; }
    const QStringList &unreadable() const { return m_unreadable; }
    qint64 recoveredCount() const { return m_recoveredCount; }
    bool isLoading() const { return m_isLoading; }
    const std::optional<QString> &errorMessage() const { return m_errorMessage; }
    void setErrorMessage(const std::optional<QString> &message);
    const QString &searchText() const { return m_searchText; }
    void setSearchText(const QString &text);
    const std::optional<QString> &selectedTag() const { return m_selectedTag; }
    void setSelectedTag(const std::optional<QString> &tag);

    AppEnvironment &environment() const { return m_environment; }
    VaultIdentity *vault() const { return m_vault; }
    SyncControl &sync() const { return m_sync; }
    bool isWorkingFilesPassRunning() const { return m_workingFilesRunning; }
    void setJournalFollowerFactory(JournalFollowerFactory factory);
    // What the follower gave for the journal listing applied last; empty when none ran.
    const std::any &journalFollowUp() const { return m_journalFollowUp; }

    // The start-up pass: finalises left-over captures, purges the memo trash older than 30
    // days, reloads; emits loaded() at the end.
    void load();
    // Reads the vault again on the calling thread; failures land in errorMessage. It lists the
    // whole vault and waits for the journal's lock: the application reads in the background.
    void reload();
    // Reads the vault again off the main thread and applies the listing when it arrives, unless a
    // reading begun later was applied meanwhile; emits reloadedInBackground() once applied.
    // Requests during a reading fold into one more reading after it.
    void reloadInBackground();
    // Forgets what the user saw of a vault that was erased: the recovered count, the error, the
    // tag filter and the search text.
    void clearAfterErase();
    // The distinct memo tags, most used first, then in the order of a file browser.
    QStringList tags() const;
    // Starts the open-journal pass unless one runs or, unforced, one ended under 2 s ago.
    void scheduleWorkingFilesPass(bool force);
    // The memos the voice-memo timeline shows for the search text and the tag filter.
    QList<Memo> filteredMemos() const;

    // Renames (or removes, without a new label) a memo tag everywhere; writes nothing. Each
    // matching tag (ignoring case) is replaced where it stands, its edit time set to now (or
    // just after the time it replaces and the memo's last synced one in `synced`,
    // FieldTimestamps::nextEditTime); the other tags are kept exactly. Throws
    // JournalEntryError::invalidEntry. Reads every memo file: on the pool, never on the main
    // thread.
    static QList<TagChange> plannedTagChanges(const MemoStore &store, const QString &oldTag,
                                              const std::optional<QString> &newTag,
                                              const QDateTime &now,
                                              const QHash<MemoID, FieldTimestamps> &synced = {});
    // The last synced edit times of the listed memos, as sync knows them (for a plan made on the
    // pool).
    QHash<MemoID, FieldTimestamps> syncedEditTimes() const;
    // Writes the planned changes, adding each memo written to `written` (for sync to be told of
    // on the main thread); throws when a memo changed since planning (nothing written) or a write
    // fails (the earlier ones stay written). Each memo is compared and written under the store's
    // lock: one changed just before its write stops the writes there. On the pool, like the plan.
    static void applyTagChanges(const FileSystemMemoStore &store, const QList<TagChange> &changes,
                                QList<MemoID> &written);

    // Hears on the main thread whether a memo write was made: false when it failed (the error
    // banner says why) or erasing everything stopped it.
    using WriteDone = std::function<void(bool written)>;

    // Writes the edited fields onto the newest stored record of the memo (metadata names it and
    // is what the memos show meanwhile), stamping only the fields that really change. The write
    // is made on the pool, after the memo writes asked for before it; the memos show the edits at
    // once, and again as they were when the write fails. Sync is told only when something was
    // written. No edit at all is done at once.
    void saveFields(const MemoFieldEdits &edits, const MemoMetadata &metadata, WriteDone done = {});
    // Moves the memo to the trash the same way: it leaves the memos at once and comes back when
    // the move fails.
    void deleteMemo(const Memo &memo);
    // Whether memo writes wait or run.
    bool isWritingMemos() const;
    // Finalises a capture that the record sheet has just stopped off the main thread; emits
    // recordingFinalized, on success once the new memo is listed.
    void finalizeRecording(const PendingRecording &pending);

Q_SIGNALS:
    void memosChanged();
    void journalFilesChanged();
    void unreadableChanged();
    void recoveredCountChanged();
    void isLoadingChanged();
    void errorMessageChanged();
    void searchTextChanged();
    void selectedTagChanged();
    void loaded();
    void workingFilesPassFinished();
    void recordingFinalized(bool succeeded);
    void reloadedInBackground();
    // A memo write's result was applied.
    void memoWriteFinished();

private:
    struct Listing;
    // A memo write queued here: what the memos show of it while it waits or runs and, once
    // written, until a listing begun after its end is applied (one begun before may have read
    // the memo as it was).
    struct MemoWrite {
        quint64 number = 0;
        MemoID memo;
        std::optional<MemoMetadata> metadata; // none: the memo goes to the trash
        std::optional<quint64> readingsWhenWritten;
        // An edit of fields: what the store left, filled in by the write on the pool.
        std::shared_ptr<FileSystemMemoStore::FieldsUpdate> fields;
    };
    // Removes the memo trash's day folders from before the cut-off; on the pool, at start-up.
    static void purgeOldTrash(const MemoStore &store, const QDateTime &cutoff);
    void finishLoad(const RecordingFinalizer::Outcome &outcome, int notImported,
                    const Listing &listing);
    void apply(const Listing &listing);
    void setMemos(const QList<Memo> &memos);
    void setJournalFiles(const QList<JournalEntryFile> &files);
    void setUnreadable(const QStringList &files);
    void setRecoveredCount(qint64 count);
    void setLoading(bool loading);
    void dropLostTagFilter();
    void queueMemoWrite(MemoWrite write, std::function<void()> work, WriteDone done);
    void finishMemoWrite(quint64 number, const MemoWriteQueue::Outcome &outcome, WriteDone done);
    // Whether sync is to be told of a write that ended so.
    static bool changedTheVault(const MemoWriteQueue::Outcome &outcome,
                                const FileSystemMemoStore::FieldsUpdate *fields);
    // What sync is told once the write is made.
    static std::optional<MemoID> notice(const MemoWrite &write);
    // The memos listed, as the memo writes queued here leave them.
    QList<Memo> withMemoWrites(QList<Memo> memos) const;
    JournalFollower journalFollower() const;
    QStringList countedTags() const;
    // Ends a working-files pass that found other revisions than the model listed when it
    // began: once the readings under way are applied, reads the vault again unless the model
    // lists what the pass found.
    void endWorkingFilesPass(const QList<JournalEntryFile> &found,
                             const QList<JournalEntryFile> &listed,
                             const std::function<void()> &end);

    AppEnvironment &m_environment;
    QPointer<VaultIdentity> m_vault;
    SyncControl &m_sync;
    RecordingFinalizer m_finalizer;

    QList<Memo> m_memos;
    // The memos of the last listing applied, before the memo writes.
    QList<Memo> m_listedMemos;
    QList<MemoWrite> m_memoWrites;
    quint64 m_memoWriteNumbers = 0;
    MemoWriteQueue m_memoWriteQueue;
    QList<JournalEntryFile> m_journalFiles;
    QStringList m_unreadable;
    qint64 m_recoveredCount = 0;
    bool m_isLoading = true;
    // Between load() and the application of its reading.
    bool m_loadUnderWay = false;
    std::optional<QString> m_errorMessage;
    QString m_searchText;
    std::optional<QString> m_selectedTag;

    // Numbers the readings of the vault as they begin, so that an older one never replaces a
    // newer one already applied.
    std::shared_ptr<std::atomic<quint64>> m_readings = std::make_shared<std::atomic<quint64>>(0);
    quint64 m_appliedReading = 0;
    bool m_readingInBackground = false;
    bool m_readAgain = false;
    bool m_workingFilesRunning = false;
    std::optional<QDateTime> m_lastWorkingFilesPass;
    JournalFollowerFactory m_journalFollowerFactory;
    std::any m_journalFollowUp;
    mutable std::optional<QStringList> m_tags;
};

} // namespace brivalen

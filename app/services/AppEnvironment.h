#pragma once

#include "app/services/AppShutdown.h"
#include "app/services/JournalThumbnails.h"
#include "app/services/JournalWriters.h"
#include "core/foundation/FileSystem.h"
#include "core/foundation/WallClock.h"
#include "core/journal/JournalEntryStore.h"
#include "core/knowledge/JournalKnowledgeIndex.h"
#include "core/notes/JournalDraftAccess.h"
#include "core/notes/JournalVoiceIndex.h"
#include "core/vault/DataFolderPlan.h"
#include "core/vault/FileSystemMemoStore.h"
#include "core/vault/MemoMetadataFactory.h"
#include "core/vault/PendingRecording.h"
#include "core/vault/VaultLayout.h"

#include <QObject>
#include <QStringList>
#include <QUuid>

#include <exception>
#include <functional>
#include <memory>
#include <optional>

class QThreadPool;

namespace brivalen {

class AppSettings;
class ChecksumProvider;

// The vault services that every window shares: the vault's folder plan, the memo store, the
// pending-recording scanner, the metadata factory, the clock, the device identifier and the gate
// of the local drafts, with the observable counters through which views learn that drafts or the
// whole vault changed. One instance, built first by the application; main thread only.
//
class AppEnvironment : public QObject {
    Q_OBJECT
public:
    static constexpr double trashRetention = 2'592'000; // 30 days, in seconds
    static constexpr int maximumRecentNotes = 30;
    // The lock file in the data folder that keeps one process per vault; an erase leaves it.
    static constexpr QLatin1String instanceLockName{"Vault.lock"};

    struct Folders {
        // The application's data folder ("Brivalen" in the user's data folder); empty when the
        // system gives none, in which case no vault is opened at all.
        QString data;
        // The private per-user root of temporary folders; may be empty.
        QString temporary;
        // Its counterpart on disk, for large files (the staged copies of imported audio); may be
        // empty.
        QString largeTemporary;
    };

    // The data folder of a normal run: "Brivalen" inside the user's data folder (XDG_DATA_HOME).
    static Folders defaultFolders();
    // The application version ("0.0.0" when unknown).
    static QString appVersion();

    // Never fails: a vault that cannot be prepared leaves setupWarning.
    AppEnvironment(Folders folders, AppSettings &settings, FileSystemPointer fileSystem,
                   std::shared_ptr<const ChecksumProvider> checksum,
                   std::shared_ptr<const WallClock> clock, QObject *parent = nullptr);

    bool isVaultAvailable() const { return !m_folders.data.isEmpty(); }
    // The vault's folders exist and are ours: false while preparing them fails.
    bool isVaultReady() const { return isVaultAvailable() && !m_preparationFailed; }
    // Prepares the vault again after a failure; true when it is ready now.
    bool retryPreparation();
    // The deepest existing folder on the way to the vault root, for the user to look at when the
    // vault cannot be prepared.
    QString nearestExistingFolder() const;
    const VaultLayout &layout() const { return m_layout; }
    const FileSystemMemoStore &store() const { return m_store; }
    const PendingRecordingScanner &scanner() const { return m_scanner; }
    const MemoMetadataFactory &metadataFactory() const { return m_metadataFactory; }
    // The journal store of the vault; its drawings are previewed as SVG beside their notes in the
    // open-journal mirror.
    JournalEntryStore journalStore() const;
    // The entries open in the application's composers, which the store's organisation and
    // folder writes leave alone.
    JournalEditingHolds &editingHolds() { return *m_editingHolds; }
    std::shared_ptr<const WallClock> clock() const { return m_clock; }
    std::shared_ptr<const ChecksumProvider> checksum() const { return m_checksum; }
    FileSystemPointer fileSystem() const { return m_fileSystem; }
    const QString &deviceID() const { return m_deviceID; }
    const QString &syncDirectory() const { return m_plan.sync; }
    QString draftsDirectory() const;
    QString dataDirectory() const { return m_folders.data; }
    // Where the text read from the vault's photos, PDFs and documents is kept, so that no payload
    // is read twice; empty without a data folder.
    QString extractedTextDirectory() const;
    // Where the audio import runs keep their traces (ImportRunRecord); empty without a data
    // folder.
    QString importRunsDirectory() const;
    // The temporary folders that start-up and the reset clear.
    QString temporaryFolder(const QString &name) const;
    // Where shared pages are exported ("Partage-" folders, owner-only), on disk since pages
    // carry audio; start-up and the reset clear them. Empty when there is no private root.
    QString sharingRoot() const;

    // The gate every draft operation runs through; erasing everything switches it off for good
    // and puts a new one in its place. Shared, since background draft work holds on to the gate
    // it started with.
    std::shared_ptr<JournalDraftAccess> draftAccess() const { return m_draftAccess; }
    void setDraftAccess(std::shared_ptr<JournalDraftAccess> access);
    qint64 draftRevision() const { return m_draftRevision; }
    // The journal writes running in the background, which erasing everything stops and awaits.
    JournalWriters &journalWriters() { return m_journalWriters; }
    // A pass of the journal's Markdown copy began: it holds every write begun until now. A quit
    // after later writes makes one more pass before it ends.
    void noteMirrorPassBegun();
    // The application's way out, where every owner of running work is asked to stop it; the
    // vault's background writes are among them from the start, and are made before it finishes.
    AppShutdown &shutdown() { return m_shutdown; }
    void setDraftRevision(qint64 revision);
    QStringList knownTags() const { return m_knownTags; }
    void setKnownTags(const QStringList &tags);
    QStringList knownCollections() const { return m_knownCollections; }
    void setKnownCollections(const QStringList &collections);
    // Both lists at once: each change is announced once both are in place, so that a list drawn
    // from the two is made once.
    void setKnownOrganization(const QStringList &tags, const QStringList &collections);
    QList<QUuid> recentlyOpenedNotes() const { return m_recentlyOpenedNotes; }
    void setRecentlyOpenedNotes(const QList<QUuid> &notes);
    // The one cache of the journal rows' thumbnails; the library window empties it when the
    // application locks.
    JournalThumbnailCache &thumbnails() { return m_thumbnails; }
    // The searchable snapshot of the vault's voice memos; empty at start and after erasing.
    const JournalVoiceIndex &voiceIndex() const { return m_voiceIndex; }
    void setVoiceIndex(JournalVoiceIndex index);
    std::optional<QString> setupWarning() const { return m_setupWarning; }
    void setSetupWarning(const std::optional<QString> &warning);
    qint64 erasedGeneration() const { return m_erasedGeneration; }

    // The index of every note, replaced as a whole on the main thread by the library window;
    // empty (not ready) at start and after everything is erased.
    const JournalKnowledgeIndex &knowledgeIndex() const { return m_knowledgeIndex; }
    void setKnowledgeIndex(JournalKnowledgeIndex index);
    // The pool of the readings and runs that wait for a store's lock (a sheet counting or listing
    // the vault, a memo's edit): kept apart from the work pool, so that work held behind a long
    // pass never takes the threads that pass and the rest of the work need. What it still runs
    // when the application object goes is waited for, as the work pool's is.
    static QThreadPool &readingPool();
    // Increased by one whenever the knowledge or the voice index is replaced: what searches
    // observe.
    qint64 knowledgeSearchRevision() const { return m_knowledgeSearchRevision; }
    // Every note search of the application: the index's answer, keeping in its order the notes
    // that are readable, dated and not folders; a blank query gives every such note.
    QList<JournalSummary> searchNotes(const QString &query) const;
    // The same search over the index as it is now, callable on any thread: it holds its own
    // copy of the index.
    std::function<QList<JournalSummary>(const QString &)> noteSearch() const;

    // Creates the vault root with "memos", ".pending" and ".trash", then makes the data folder
    // and the vault root owner-only. Throws FileSystemError.
    void prepareVault();
    // Returns the device to a fresh, empty vault after everything was erased: the indexes are
    // emptied and the draft gate switched off, the vault's folders are removed and made again,
    // then the application's settings go. Throws the first file-system error met (the steps done
    // before stay done, the settings stay). Removes the files on the calling thread.
    void resetAfterErase();
    // The same, with the files removed on the pool: the main thread goes on meanwhile, and
    // `done` is called on it at the end with the failure (null when none), unless `context` is
    // gone by then.
    void eraseInBackground(QObject *context, std::function<void(std::exception_ptr)> done);
    void recordOpenedNote(const QUuid &note);

Q_SIGNALS:
    void draftAccessChanged();
    void draftRevisionChanged();
    void knownTagsChanged();
    void voiceIndexChanged();
    void knownCollectionsChanged();
    void recentlyOpenedNotesChanged();
    void setupWarningChanged();
    void erasedGenerationChanged();
    void knowledgeSearchRevisionChanged();

private:
    QString loadDeviceID();
    // The steps of an erase: on the main thread before the removal, the removal itself (callable
    // on any thread, holding copies of what it needs), and on the main thread after it.
    void beginErase();
    std::function<void()> vaultRemoval() const;
    void finishErase(const std::exception_ptr &failure);
    // Waits for the writes, brings the Markdown copy up to date with them, then calls done.
    void mirrorWritesThen(std::function<void()> done);

    Folders m_folders;
    AppSettings &m_settings;
    FileSystemPointer m_fileSystem;
    std::shared_ptr<const ChecksumProvider> m_checksum;
    std::shared_ptr<JournalEditingHolds> m_editingHolds = std::make_shared<JournalEditingHolds>();
    std::shared_ptr<const WallClock> m_clock;
    QString m_deviceID;
    DataFolderPlan m_plan;
    VaultLayout m_layout;
    FileSystemMemoStore m_store;
    PendingRecordingScanner m_scanner;
    MemoMetadataFactory m_metadataFactory;

    std::shared_ptr<JournalDraftAccess> m_draftAccess = std::make_shared<JournalDraftAccess>();
    qint64 m_draftRevision = 0;
    QStringList m_knownTags;
    QStringList m_knownCollections;
    JournalVoiceIndex m_voiceIndex;
    JournalThumbnailCache m_thumbnails;
    JournalWriters m_journalWriters;
    AppShutdown m_shutdown;
    quint64 m_mirroredWrites = 0;
    QList<QUuid> m_recentlyOpenedNotes;
    std::optional<QString> m_setupWarning;
    bool m_preparationFailed = false;
    qint64 m_erasedGeneration = 0;
    JournalKnowledgeIndex m_knowledgeIndex;
    qint64 m_knowledgeSearchRevision = 0;
};

} // namespace brivalen

#include "app/services/AppEnvironment.h"

#include "app/services/AppSettings.h"
#include "core/drawing/DrawingSVG.h"
#include "core/foundation/DescribedError.h"
#include "core/foundation/PrivateTemporaryFolders.h"
#include "core/foundation/WorkPool.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QPointer>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QThread>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

namespace brivalen {

namespace {

const QString audioCaptureFolder = QStringLiteral("JournalAudioCapture");
const QString attachmentPreviewFolder = QStringLiteral("JournalAttachmentPreview");
const QString importFolder = QStringLiteral("Import");

// Without a data folder the layout still needs a root; nothing is ever created under it.
QString vaultRootOf(const DataFolderPlan &plan)
{
    return plan.isAvailable() ? plan.vault : QStringLiteral("/nonexistent/Brivalen/Vault");
}

// Removes root + "/" + name; a folder that cannot be removed now is tried again later.
void removeTemporaryFolder(FileSystem &fileSystem, const QString &root, const QString &name)
{
    if (root.isEmpty())
        return;
    try {
        fileSystem.removeTree(root + QLatin1Char('/') + name);
    } catch (const std::exception &) {
        // A temporary folder that cannot be removed now is tried again at the next start.
    }
}

QString sharingRootOf(const AppEnvironment::Folders &folders)
{
    return folders.largeTemporary.isEmpty() ? folders.temporary : folders.largeTemporary;
}

void removeSharedPages(FileSystem &fileSystem, const AppEnvironment::Folders &folders)
{
    const QString root = sharingRootOf(folders);
    if (root.isEmpty())
        return;
    for (const QString &name :
         QDir(root).entryList({QStringLiteral("Partage-*")}, QDir::Dirs | QDir::NoDotAndDotDot))
        removeTemporaryFolder(fileSystem, root, name);
}

// Creates the vault root with "memos", ".pending" and ".trash" inside the owner-only data
// folder, then makes the vault root owner-only.
void prepareVaultFolders(FileSystem &fileSystem, const DataFolderPlan &plan,
                         const VaultLayout &layout)
{
    // Everything beside the vault (drafts, sync state, backups) lives in the data folder, which
    // only its owner may enter.
    fileSystem.createFolders(plan.data, 0700);
    fileSystem.setPermissions(plan.data, 0700);
    for (const QString &folder : {layout.root(), layout.memosRootDirectory(),
                                  layout.pendingDirectory(), layout.trashRootDirectory()})
        fileSystem.createFolders(folder);
    fileSystem.setPermissions(layout.root(), 0700);
}

// What an erase removes from the device and makes again, copied from the environment so that
// the removal runs on a pooled thread whatever becomes of the environment meanwhile.
struct VaultRemoval {
    AppEnvironment::Folders folders;
    DataFolderPlan plan;
    VaultLayout layout;
    QString drafts;
    FileSystemPointer fileSystem;

    void removeIfPresent(const QString &path) const
    {
        if (!path.isEmpty() && fileSystem->status(path))
            fileSystem->removeTree(path);
    }

    // Removes everything in the folder but the instance lock, sockets and the data folder.
    void removeEverythingIn(const QString &folder) const
    {
        if (folder.isEmpty() || !fileSystem->status(folder))
            return;
        for (const FolderEntry &entry : fileSystem->list(folder)) {
            const QString path = folder + QLatin1Char('/') + entry.name;
            // The running instance's socket holds nothing of the vault; its lock keeps this
            // process the only one.
            if (entry.kind == FileKind::other ||
                (folder == plan.data && entry.name == AppEnvironment::instanceLockName) ||
                plan.data.startsWith(path + QLatin1Char('/')))
                continue;
            fileSystem->removeTree(path);
        }
    }

    // Throws the first file-system error met; the steps done before stay done.
    void run() const
    {
        removeIfPresent(drafts);
        removeTemporaryFolder(*fileSystem, folders.temporary, audioCaptureFolder);
        removeTemporaryFolder(*fileSystem, folders.temporary, attachmentPreviewFolder);
        removeIfPresent(layout.root());
        removeIfPresent(plan.vaultBackups);
        removeIfPresent(plan.sync);
        removeTemporaryFolder(*fileSystem, folders.largeTemporary, importFolder);
        removeSharedPages(*fileSystem, folders);
        // Whatever else was derived from the vault (text read from its media, caches, previews)
        // lives in these folders too, and goes with it.
        removeEverythingIn(plan.data);
        removeEverythingIn(folders.temporary);
        removeEverythingIn(folders.largeTemporary);
        if (!plan.isAvailable())
            throw FileSystemError(FileOperation::createFolder, layout.root(), ENOENT);
        prepareVaultFolders(*fileSystem, plan, layout);
    }
};

} // namespace

AppEnvironment::Folders AppEnvironment::defaultFolders()
{
    Folders folders;
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (!data.isEmpty() && QDir::isAbsolutePath(data))
        folders.data = cleanedPath(data + QStringLiteral("/Brivalen"));
    folders.temporary = privateTemporaryRoot();
    folders.largeTemporary = privateDiskTemporaryRoot();
    return folders;
}

QString AppEnvironment::appVersion()
{
    const QString version = QCoreApplication::applicationVersion();
    return version.isEmpty() ? QStringLiteral("0.0.0") : version;
}

JournalEntryStore AppEnvironment::journalStore() const
{
    JournalEntryStore store(m_layout, m_checksum, m_fileSystem, drawingPreview());
    store.setEditingHolds(m_editingHolds);
    return store;
}

AppEnvironment::AppEnvironment(Folders folders, AppSettings &settings, FileSystemPointer fileSystem,
                               std::shared_ptr<const ChecksumProvider> checksum,
                               std::shared_ptr<const WallClock> clock, QObject *parent)
    : QObject(parent)
    , m_folders(std::move(folders))
    , m_settings(settings)
    , m_fileSystem(std::move(fileSystem))
    , m_checksum(std::move(checksum))
    , m_clock(std::move(clock))
    , m_deviceID(loadDeviceID())
    , m_plan(DataFolderPlan::of(m_folders.data))
    , m_layout(vaultRootOf(m_plan))
    , m_store(m_layout, m_fileSystem)
    , m_scanner(m_layout, m_fileSystem)
    , m_metadataFactory(m_layout, m_checksum, m_deviceID, appVersion(), m_fileSystem)
{
    // Quitting waits for the vault's writes under way or queued (memo edits, moves, journal
    // saves): each is made, none is dropped; then the journal's Markdown copy is brought up to
    // date with them.
    m_shutdown.add(this, [this](std::function<void()> done) { mirrorWritesThen(std::move(done)); });

    // Left-overs of captures, previews and imports of an earlier run.
    removeTemporaryFolder(*m_fileSystem, m_folders.temporary, audioCaptureFolder);
    removeTemporaryFolder(*m_fileSystem, m_folders.temporary, attachmentPreviewFolder);
    removeTemporaryFolder(*m_fileSystem, m_folders.largeTemporary, importFolder);
    removeSharedPages(*m_fileSystem, m_folders);

    if (!isVaultAvailable()) {
        m_setupWarning = tr("Brivalen ne trouve aucun dossier de données pour y garder le coffre. "
                            "Vérifiez que votre dossier personnel est accessible.");
        return;
    }
    retryPreparation();
}

bool AppEnvironment::retryPreparation()
{
    if (!isVaultAvailable())
        return false;
    try {
        prepareVault();
        m_preparationFailed = false;
        if (m_setupWarning)
            setSetupWarning(std::nullopt);
    } catch (const std::exception &error) {
        m_preparationFailed = true;
        setSetupWarning(tr("Le coffre n'a pas pu être préparé : %1").arg(errorDescription(error)));
    }
    return !m_preparationFailed;
}

QString AppEnvironment::nearestExistingFolder() const
{
    QString folder = m_layout.root();
    while (!folder.isEmpty() && !QFileInfo(folder).isDir()) {
        const QString parent = QFileInfo(folder).path();
        if (parent == folder)
            break;
        folder = parent;
    }
    return folder;
}

QString AppEnvironment::loadDeviceID()
{
    const QString key = QLatin1String(AppSettings::deviceID);
    if (m_settings.contains(key))
        return m_settings.string(key);
    const QString created = QUuid::createUuid().toString(QUuid::WithoutBraces).left(8).toLower();
    m_settings.setValue(key, created);
    return created;
}

QString AppEnvironment::draftsDirectory() const
{
    return m_plan.journalDrafts;
}

QString AppEnvironment::extractedTextDirectory() const
{
    return m_plan.isAvailable() ? m_plan.data + QStringLiteral("/ExtractedText") : QString();
}

QString AppEnvironment::importRunsDirectory() const
{
    return m_plan.isAvailable() ? m_plan.data + QStringLiteral("/ImportRuns") : QString();
}

QString AppEnvironment::temporaryFolder(const QString &name) const
{
    return m_folders.temporary.isEmpty() ? QString()
                                         : m_folders.temporary + QLatin1Char('/') + name;
}

QString AppEnvironment::sharingRoot() const
{
    return sharingRootOf(m_folders);
}

void AppEnvironment::prepareVault()
{
    if (!isVaultAvailable())
        throw FileSystemError(FileOperation::createFolder, m_layout.root(), ENOENT);
    prepareVaultFolders(*m_fileSystem, m_plan, m_layout);
}

void AppEnvironment::beginErase()
{
    // The search indexes are emptied first, by the subsystems that own them. What their signals
    // start may list the journal on the pool, which takes the journal lock: nothing is announced
    // while the removal holds it.
    setVoiceIndex({});
    m_thumbnails.clear();
    setKnowledgeIndex({});
    setRecentlyOpenedNotes({});
    // Draft work still holding the old gate fails from now on instead of writing into the new,
    // empty vault; one already running completes first.
    m_draftAccess->deactivate();
}

std::function<void()> AppEnvironment::vaultRemoval() const
{
    return [removal = VaultRemoval{m_folders, m_plan, m_layout, draftsDirectory(), m_fileSystem}] {
        // No journal write may land between the removal of the vault and its new folders.
        JournalEntryStore::excludingJournalWrites([&removal] { removal.run(); });
    };
}

void AppEnvironment::finishErase(const std::exception_ptr &failure)
{
    // A new gate is put in place once the removals are over, whether they succeed or not.
    setDraftAccess(std::make_shared<JournalDraftAccess>());
    if (failure)
        std::rethrow_exception(failure);
    m_settings.removeAll();
    ++m_erasedGeneration;
    Q_EMIT erasedGenerationChanged();
}

void AppEnvironment::resetAfterErase()
{
    beginErase();
    std::exception_ptr failure;
    try {
        vaultRemoval()();
    } catch (...) {
        failure = std::current_exception();
    }
    finishErase(failure);
}

void AppEnvironment::eraseInBackground(QObject *context,
                                       std::function<void(std::exception_ptr)> done)
{
    beginErase();
    auto *watcher = new QFutureWatcher<std::exception_ptr>(this);
    QPointer<QObject> receiver(context);
    connect(watcher, &QFutureWatcher<std::exception_ptr>::finished, this,
            [this, watcher, receiver, done = std::move(done)] {
                watcher->deleteLater();
                std::exception_ptr failure = watcher->result();
                try {
                    finishErase(failure);
                } catch (...) {
                    failure = std::current_exception();
                }
                if (receiver)
                    done(failure);
            });
    // The removal waits for the journal's lock, which pooled passes may hold long.
    watcher->setFuture(
        QtConcurrent::run(&readingPool(), [removal = vaultRemoval()]() -> std::exception_ptr {
            try {
                removal();
                return nullptr;
            } catch (...) {
                return std::current_exception();
            }
        }));
}

void AppEnvironment::noteMirrorPassBegun()
{
    m_mirroredWrites = m_journalWriters.begunCount();
}

void AppEnvironment::mirrorWritesThen(std::function<void()> done)
{
    m_journalWriters.whenIdle(this, [this, done = std::move(done)]() mutable {
        if (m_journalWriters.begunCount() == m_mirroredWrites || !isVaultReady()) {
            done();
            return;
        }
        // A write made since the last pass of the Markdown copy: one more pass, then whatever
        // began meanwhile.
        auto run = m_journalWriters.begin();
        noteMirrorPassBegun();
        auto *watcher = new QFutureWatcher<void>(this);
        connect(watcher, &QFutureWatcher<void>::finished, this,
                [this, watcher, run, done = std::move(done)]() mutable {
                    watcher->deleteLater();
                    run.reset();
                    mirrorWritesThen(std::move(done));
                });
        watcher->setFuture(QtConcurrent::run(&readingPool(), [store = journalStore()] {
            try {
                store.publishOpenJournal();
            } catch (const std::exception &) {
                // A copy that cannot be brought up to date now is at the next launch.
            }
        }));
    });
}

void AppEnvironment::setVoiceIndex(JournalVoiceIndex index)
{
    m_voiceIndex = std::move(index);
    ++m_knowledgeSearchRevision;
    Q_EMIT voiceIndexChanged();
    Q_EMIT knowledgeSearchRevisionChanged();
}

QThreadPool &AppEnvironment::readingPool()
{
    static QThreadPool *pool = [] {
        auto *created = new QThreadPool;
        created->setMaxThreadCount(std::max(QThread::idealThreadCount(), 2));
        created->setExpiryTimeout(30000);
        // A write queued as the last window went (a memo's note) is made before the process ends.
        qAddPostRoutine([] { readingPool().waitForDone(); });
        return created;
    }();
    return *pool;
}

void AppEnvironment::setKnowledgeIndex(JournalKnowledgeIndex index)
{
    // The notes of a large journal take a while to free: the index replaced goes on the pool.
    workPool().start([replaced = std::exchange(m_knowledgeIndex, std::move(index))] {});
    ++m_knowledgeSearchRevision;
    Q_EMIT knowledgeSearchRevisionChanged();
}

namespace {

QList<JournalSummary> listedNotes(const JournalKnowledgeIndex &index, const QString &query)
{
    QList<JournalSummary> notes = index.search(query);
    notes.removeIf([](const JournalSummary &note) {
        return note.unreadable || !note.createdAt || note.kind() == JournalDocument::Kind::folder;
    });
    return notes;
}

} // namespace

QList<JournalSummary> AppEnvironment::searchNotes(const QString &query) const
{
    return listedNotes(m_knowledgeIndex, query);
}

std::function<QList<JournalSummary>(const QString &)> AppEnvironment::noteSearch() const
{
    return [index = m_knowledgeIndex](const QString &query) { return listedNotes(index, query); };
}

void AppEnvironment::recordOpenedNote(const QUuid &note)
{
    QList<QUuid> notes = m_recentlyOpenedNotes;
    notes.removeAll(note);
    notes.prepend(note);
    if (notes.size() > maximumRecentNotes)
        notes.removeLast();
    setRecentlyOpenedNotes(notes);
}

void AppEnvironment::setDraftAccess(std::shared_ptr<JournalDraftAccess> access)
{
    if (access == m_draftAccess || !access)
        return;
    m_draftAccess = std::move(access);
    Q_EMIT draftAccessChanged();
}

void AppEnvironment::setDraftRevision(qint64 revision)
{
    if (revision == m_draftRevision)
        return;
    m_draftRevision = revision;
    Q_EMIT draftRevisionChanged();
}

void AppEnvironment::setKnownTags(const QStringList &tags)
{
    setKnownOrganization(tags, m_knownCollections);
}

void AppEnvironment::setKnownCollections(const QStringList &collections)
{
    setKnownOrganization(m_knownTags, collections);
}

void AppEnvironment::setKnownOrganization(const QStringList &tags, const QStringList &collections)
{
    const bool tagsChanged = tags != m_knownTags;
    const bool collectionsChanged = collections != m_knownCollections;
    m_knownTags = tags;
    m_knownCollections = collections;
    if (tagsChanged)
        Q_EMIT knownTagsChanged();
    if (collectionsChanged)
        Q_EMIT knownCollectionsChanged();
}

void AppEnvironment::setRecentlyOpenedNotes(const QList<QUuid> &notes)
{
    if (notes == m_recentlyOpenedNotes)
        return;
    m_recentlyOpenedNotes = notes;
    Q_EMIT recentlyOpenedNotesChanged();
}

void AppEnvironment::setSetupWarning(const std::optional<QString> &warning)
{
    if (warning == m_setupWarning)
        return;
    m_setupWarning = warning;
    Q_EMIT setupWarningChanged();
}

} // namespace brivalen

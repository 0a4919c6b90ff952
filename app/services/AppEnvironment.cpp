#include "app/services/AppEnvironment.h"

#include "app/services/AppSettings.h"
#include "core/drawing/DrawingSVG.h"
#include "core/foundation/DescribedError.h"
#include "core/foundation/PrivateTemporaryFolders.h"
#include "core/foundation/WorkPool.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QThread>
#include <QThreadPool>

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
    // saves): each is made, none is dropped.
    m_shutdown.add(this, [this](std::function<void()> done) {
        m_journalWriters.whenIdle(this, std::move(done));
    });

    // Left-overs of captures, previews and imports of an earlier run.
    removeTemporaryFolder(m_folders.temporary, audioCaptureFolder);
    removeTemporaryFolder(m_folders.temporary, attachmentPreviewFolder);
    removeTemporaryFolder(m_folders.largeTemporary, importFolder);
    removeSharedPages();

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

QString AppEnvironment::temporaryFolder(const QString &name) const
{
    return m_folders.temporary.isEmpty() ? QString()
                                         : m_folders.temporary + QLatin1Char('/') + name;
}

QString AppEnvironment::sharingRoot() const
{
    return m_folders.largeTemporary.isEmpty() ? m_folders.temporary : m_folders.largeTemporary;
}

void AppEnvironment::removeSharedPages()
{
    const QString root = sharingRoot();
    if (root.isEmpty())
        return;
    for (const QString &name :
         QDir(root).entryList({QStringLiteral("Partage-*")}, QDir::Dirs | QDir::NoDotAndDotDot))
        removeTemporaryFolder(root, name);
}

void AppEnvironment::removeTemporaryFolder(const QString &root, const QString &name)
{
    if (root.isEmpty())
        return;
    try {
        m_fileSystem->removeTree(root + QLatin1Char('/') + name);
    } catch (const std::exception &) {
        // A temporary folder that cannot be removed now is tried again at the next start.
    }
}

void AppEnvironment::removeIfPresent(const QString &path)
{
    if (!path.isEmpty() && m_fileSystem->status(path))
        m_fileSystem->removeTree(path);
}

void AppEnvironment::prepareVault()
{
    if (!isVaultAvailable())
        throw FileSystemError(FileOperation::createFolder, m_layout.root(), ENOENT);
    // Everything beside the vault (drafts, sync state, backups) lives in the data folder, which
    // only its owner may enter.
    m_fileSystem->createFolders(m_plan.data, 0700);
    m_fileSystem->setPermissions(m_plan.data, 0700);
    for (const QString &folder : {m_layout.root(), m_layout.memosRootDirectory(),
                                  m_layout.pendingDirectory(), m_layout.trashRootDirectory()})
        m_fileSystem->createFolders(folder);
    m_fileSystem->setPermissions(m_layout.root(), 0700);
}

void AppEnvironment::resetAfterErase()
{
    // The search indexes are emptied first, by the subsystems that own them. What their signals
    // start may list the journal on the pool, which takes the journal lock: nothing is announced
    // while the lock below is held.
    setVoiceIndex({});
    m_thumbnails.clear();
    setKnowledgeIndex({});
    setRecentlyOpenedNotes({});
    // Draft work still holding the old gate fails from now on instead of writing into the new,
    // empty vault; one already running completes first.
    m_draftAccess->deactivate();
    {
        // A new gate is put in place once the removals are over, whether they succeed or not.
        const auto newGate =
            qScopeGuard([this] { setDraftAccess(std::make_shared<JournalDraftAccess>()); });
        // No journal write may land between the removal of the vault and its new folders.
        JournalEntryStore::excludingJournalWrites([this] { removeVaultFolders(); });
    }
    m_settings.removeAll();
    AppSettings::forgetFileDialogHistory();
    ++m_erasedGeneration;
    Q_EMIT erasedGenerationChanged();
}

void AppEnvironment::removeVaultFolders()
{
    removeIfPresent(draftsDirectory());
    removeTemporaryFolder(m_folders.temporary, audioCaptureFolder);
    removeTemporaryFolder(m_folders.temporary, attachmentPreviewFolder);
    removeIfPresent(m_layout.root());
    removeIfPresent(m_plan.vaultBackups);
    removeIfPresent(m_plan.sync);
    removeTemporaryFolder(m_folders.largeTemporary, importFolder);
    removeSharedPages();
    // Whatever else was derived from the vault (text read from its media, caches, previews)
    // lives in these folders too, and goes with it.
    removeEverythingIn(m_plan.data);
    removeEverythingIn(m_folders.temporary);
    removeEverythingIn(m_folders.largeTemporary);
    prepareVault();
}

void AppEnvironment::removeEverythingIn(const QString &folder)
{
    if (folder.isEmpty() || !m_fileSystem->status(folder))
        return;
    for (const FolderEntry &entry : m_fileSystem->list(folder)) {
        const QString path = folder + QLatin1Char('/') + entry.name;
        // The running instance's socket holds nothing of the vault; its lock keeps this process
        // the only one.
        if (entry.kind == FileKind::other ||
            (folder == m_plan.data && entry.name == instanceLockName) ||
            m_plan.data.startsWith(path + QLatin1Char('/')))
            continue;
        m_fileSystem->removeTree(path);
    }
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

QList<JournalSummary> AppEnvironment::searchNotes(const QString &query) const
{
    QList<JournalSummary> notes = m_knowledgeIndex.search(query);
    notes.removeIf([](const JournalSummary &note) {
        return note.unreadable || !note.createdAt || note.kind() == JournalDocument::Kind::folder;
    });
    return notes;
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

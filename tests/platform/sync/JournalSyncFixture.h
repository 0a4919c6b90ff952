#pragma once

#include "core/drawing/DrawingSVG.h"
#include "core/journal/JournalEntryStore.h"
#include "core/notes/JournalRevisionRecords.h"
#include "core/notes/OpenJournalMirror.h"
#include "core/sync/VaultJournalPasses.h"
#include "core/vault/VaultIdentity.h"
#include "tests/core/journal/JournalFixtures.h"
#include "tests/platform/sync/SyncServerFixture.h"

#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>

#include <cstdio>

namespace brivalen::test {

// A device set up as the application sets one up: its vault identity made at launch, its memo
// folders prepared, its journal and Markdown mirror written through the real stores.
class JournalDevice : public Device {
public:
    explicit JournalDevice(QString id)
        : Device(std::move(id))
    {
        VaultIdentity identity(VaultSettingsStore(layout()), std::make_shared<SystemWallClock>());
        identity.load();
        m_vaultId = identity.vaultId();
        for (const QString &folder : {layout().memosRootDirectory(), layout().trashRootDirectory(),
                                      layout().pendingDirectory()})
            QDir().mkpath(folder);
    }

    const QString &vaultId() const { return m_vaultId; }
    QString at(const QString &relative) const { return layout().root() + '/' + relative; }

    JournalEntryStore journal() const
    {
        return JournalEntryStore(layout(), std::make_shared<Sha256ChecksumProvider>(),
                                 PosixFileSystem::shared(), drawingPreview());
    }
    // What the application does after an edit: publishes the Markdown mirror.
    OpenJournalMirror::Result publish() const
    {
        const JournalEntryStore store = journal();
        return OpenJournalMirror(store).refreshOpenJournal();
    }
    JournalEntryFile write(const JournalEntry::Fields &fields) const
    {
        const JournalEntryFile file = journal().createEntry(fields);
        publish();
        return file;
    }
    // The current revisions of the journal, by entry.
    QHash<QUuid, JournalEntry> entries() const
    {
        const JournalEntryStore store = journal();
        const JournalRevisionRecords records = JournalRevisionRecords::load(store);
        QHash<QUuid, JournalEntry> current;
        for (const JournalEntryFile &file :
             JournalRevisionRecords::currentRevisionFiles(records.headers))
            current.insert(file.id, records.headers.value(file));
        return current;
    }

    // Saves a note the way a text editor does: a temporary file beside it, renamed over it.
    void saveNote(const QString &relative, const QByteArray &bytes) const
    {
        const QString target = at(relative);
        const QString folder = target.left(target.lastIndexOf('/'));
        QDir().mkpath(folder);
        const QString temporary = folder + "/.editor-save.tmp";
        writeFile(temporary, bytes);
        ASSERT_EQ(std::rename(QFile::encodeName(temporary).constData(),
                              QFile::encodeName(target).constData()),
                  0);
    }

    // An engine with the product's journal passes; a test may put its own journal entries pass
    // in place of the product's.
    std::unique_ptr<SyncEngine>
    journalEngine(const QString &server, const ApacheNextcloudServer &peer,
                  const QString &remoteRoot,
                  VaultJournalPasses::JournalEntriesPass journalEntries = {},
                  CancellationCheck cancelled = {}, FileSystemPointer fileSystem = {},
                  std::shared_ptr<SyncStateStore> stateStore = {}) const
    {
        return engine(
            server, peer, remoteRoot, {}, 10485760, std::move(cancelled), std::move(stateStore),
            [&](SyncEngine::Configuration &configuration,
                SyncEngine::Collaborators &collaborators) {
                configuration.drawingPreview = drawingPreview();
                collaborators.fileSystem = fileSystem;
                collaborators.makeJournalPasses = VaultJournalPasses::factory(journalEntries);
            });
    }

private:
    QString m_vaultId;
};

// A stand-in for the journal entries pass where the test is about the notes alone: every local
// revision counts as on the server.
inline VaultJournalPasses::JournalEntriesPass revisionsOnServer(const JournalDevice &device)
{
    return [&device](VaultSyncState &state, SyncOutcome &) {
        const JournalEntryStore store = device.journal();
        for (const JournalEntryFile &file : store.contents().files)
            state.journalEntries.insert(file.relativePath(), QStringLiteral("etag"));
    };
}

// Apache's ETags stay weak for a second after a change, and a weak tag never satisfies If-Match.
// Between runs the server's files changed last are made older than that, as time would; files
// already old keep their times, and so their ETags.
inline void ageFiles(const QString &folder)
{
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QByteArray path = QFile::encodeName(it.next());
        struct stat status {};
        struct timespec times[2];
        clock_gettime(CLOCK_REALTIME, &times[0]);
        if (::stat(path.constData(), &status) != 0 || status.st_mtim.tv_sec < times[0].tv_sec - 3)
            continue;
        times[0].tv_sec -= 5;
        times[1] = times[0];
        utimensat(AT_FDCWD, path.constData(), times, 0);
    }
}

// Every visible file below a vault's folders that sync carries, by vault-relative path.
inline QMap<QString, QByteArray> mirrorTree(const QString &root)
{
    QMap<QString, QByteArray> files;
    for (const QString &folder : {QStringLiteral("Notes"), QStringLiteral("Journal"),
                                  QStringLiteral("Médias"), QStringLiteral("Canevas")}) {
        const QMap<QString, QByteArray> below = tree(root + '/' + folder);
        for (auto it = below.cbegin(); it != below.cend(); ++it) {
            if (!it.key().contains("/."))
                files.insert(folder + it.key(), it.value());
        }
    }
    return files;
}

} // namespace brivalen::test

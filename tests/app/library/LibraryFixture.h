#pragma once

#include "app/library/LibraryViewModel.h"
#include "app/services/AppEnvironment.h"
#include "app/services/AppSettings.h"
#include "app/services/LibraryModel.h"
#include "app/services/SyncControl.h"
#include "core/foundation/FaultInjectingFileSystem.h"
#include "core/foundation/PosixFileSystem.h"
#include "core/foundation/Scheduler.h"
#include "core/journal/JournalEntryStore.h"
#include "core/knowledge/JournalKnowledgeIndex.h"
#include "core/notes/OpenJournalMirror.h"
#include "core/vault/VaultIdentity.h"
#include "core/vault/VaultSettings.h"
#include "hashing/Sha256ChecksumProvider.h"
#include "platform/audio/FfmpegAudioTranscoder.h"
#include "tests/app/shell/ShellTestEnvironment.h"
#include "tests/core/journal/JournalFixtures.h"
#include "tests/core/vault/VaultFixtures.h"
#include "tests/support/AudioTools.h"
#include "tests/support/TestFiles.h"
#include "tests/support/TestWait.h"

#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace brivalen::test {

// The application's summary builder over the real journal store, without an extraction process.
inline JournalKnowledgeIndex::SummaryMaker storeSummaries(const JournalEntryStore &store)
{
    return JournalKnowledgeIndex::storeSummaries(store, nullptr);
}

// A sync control that records the local-change notices and can pretend to be paired.
class RecordingSync final : public SyncControl {
public:
    void noteLocalChange(const std::optional<MemoID> &memo) override { notices.append(memo); }
    qint64 vaultRevision() const override { return revision; }
    std::optional<MemoBackupStatus> backupStatus(const Memo &) const override { return status; }
    std::optional<MemoBackupStatus> journalBackupStatus(const JournalEntryFile &) const override
    {
        return journalStatus;
    }
    SyncPhase phase() const override { return currentPhase; }
    std::optional<FieldTimestamps> syncedEditTimes(const MemoID &) const override { return synced; }
    void syncNow() override { ++manualRuns; }
    void raiseRevision()
    {
        ++revision;
        Q_EMIT vaultRevisionChanged();
    }
    void setPhase(const SyncPhase &phase)
    {
        currentPhase = phase;
        Q_EMIT phaseChanged();
    }

    QList<std::optional<MemoID>> notices;
    qint64 revision = 0;
    std::optional<MemoBackupStatus> status;
    std::optional<MemoBackupStatus> journalStatus;
    SyncPhase currentPhase;
    std::optional<FieldTimestamps> synced;
    int manualRuns = 0;
};

// A private vault with a real memo store and journal store behind a fault-injecting file
// system, a settable clock, and a library model over them.
class LibraryFixture : public ::testing::Test {
protected:
    LibraryFixture()
    {
        resetShellState();
        OpenJournalMirror::install();
        m_fileSystem =
            std::make_shared<FaultInjectingFileSystem>(std::make_shared<PosixFileSystem>());
        m_environment = std::make_unique<AppEnvironment>(
            AppEnvironment::Folders{m_root.path() + QStringLiteral("/Brivalen"),
                                    m_root.path() + QStringLiteral("/tmp")},
            AppSettings::shared(), m_fileSystem, std::make_shared<Sha256ChecksumProvider>(),
            m_clock);
    }

    RecordingFinalizer finalizer() const
    {
        return RecordingFinalizer(m_environment->layout(), m_environment->store(),
                                  m_environment->scanner(), m_environment->metadataFactory(),
                                  std::make_shared<FfmpegAudioTranscoder>());
    }

    // The identity of the fixture's vault.
    std::unique_ptr<VaultIdentity> makeVault() const
    {
        return std::make_unique<VaultIdentity>(
            VaultSettingsStore(m_environment->layout(), m_fileSystem), m_clock);
    }

    // What every library window of these tests is given: the fixture's environment and sync
    // control, the vault identity and the scheduler its test holds; a test adds what it observes.
    LibraryViewModel::Services windowServices(VaultIdentity *vault, Scheduler &scheduler)
    {
        LibraryViewModel::Services services;
        services.environment = m_environment.get();
        services.vault = vault;
        services.sync = &m_sync;
        services.scheduler = &scheduler;
        return services;
    }

    // A library window over the fixture's vault, on a manual scheduler, counting days in Paris.
    std::unique_ptr<LibraryViewModel> makeWindow()
    {
        LibraryViewModel::Services services = windowServices(nullptr, m_windowScheduler);
        services.makeFinalizer = [this] { return finalizer(); };
        services.calendar = {QTimeZone("Europe/Paris"), QLocale(QLocale::French, QLocale::France)};
        return std::make_unique<LibraryViewModel>(std::move(services));
    }

    LibraryModel &model()
    {
        if (!m_model)
            m_model = std::make_unique<LibraryModel>(*m_environment, nullptr, m_sync, finalizer());
        return *m_model;
    }

    // A memo in the vault with a small audio file.
    Memo addMemo(const QDateTime &createdAt, int number, const QString &title = {},
                 const QStringList &tags = {}, const QString &note = {})
    {
        MemoMetadata metadata = sampleMetadata(createdAt, number);
        metadata.title = title;
        metadata.tags = tags;
        metadata.note = note;
        const QString audio = m_root.filePath(QStringLiteral("audio-%1.m4a").arg(number));
        writeFile(audio, QByteArray(1234, 'a'));
        return m_environment->store().insert(audio, metadata);
    }

    // Waits for the working-files pass in flight, if any.
    void waitForPass()
    {
        if (!m_model || !m_model->isWorkingFilesPassRunning())
            return;
        QSignalSpy finished(m_model.get(), &LibraryModel::workingFilesPassFinished);
        ASSERT_TRUE(finished.wait(brivalen::test::waitLimitMs));
    }

    void TearDown() override { waitForPass(); }

    QTemporaryDir m_root;
    std::shared_ptr<FixedClock> m_clock = std::make_shared<FixedClock>(utc(2025, 3, 10, 12));
    std::shared_ptr<FaultInjectingFileSystem> m_fileSystem;
    std::unique_ptr<AppEnvironment> m_environment;
    RecordingSync m_sync;
    ManualScheduler m_windowScheduler;
    std::unique_ptr<LibraryModel> m_model;
};

} // namespace brivalen::test

#pragma once

#include "app/compose/JournalComposeModel.h"
#include "app/services/AppEnvironment.h"
#include "app/services/AppSettings.h"
#include "app/services/SyncControl.h"
#include "core/foundation/FaultInjectingFileSystem.h"
#include "core/foundation/PosixFileSystem.h"
#include "core/foundation/Scheduler.h"
#include "core/notes/JournalDraftStore.h"
#include "core/vault/VaultIdentity.h"
#include "hashing/Sha256ChecksumProvider.h"
#include "tests/app/shell/ShellFakes.h"
#include "tests/app/shell/ShellTestEnvironment.h"
#include "tests/core/vault/VaultFixtures.h"
#include "tests/support/TestWait.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>

namespace brivalen::test {

using namespace std::chrono_literals;

// Counts the local-change notices of written revisions.
class CountingSync final : public SyncControl {
public:
    void noteLocalChange(const std::optional<MemoID> &) override { ++notices; }
    qint64 vaultRevision() const override { return revision; }
    std::optional<MemoBackupStatus> backupStatus(const Memo &) const override { return {}; }
    void raiseRevision()
    {
        ++revision;
        Q_EMIT vaultRevisionChanged();
    }

    int notices = 0;
    qint64 revision = 0;
};

// What a composer's host saw: the revisions handed back, the closes and the dismissals.
struct HostRecord {
    QList<JournalEntryFile> saved;
    int closed = 0;
    int autosaved = 0;
    int dismissed = 0;
};

// A private vault with its real journal store and drafts folder, behind a file system that can
// be made to fail, a settable clock and a scheduler advanced by hand.
class ComposeFixture : public ::testing::Test {
protected:
    ComposeFixture()
    {
        resetShellState();
        m_fileSystem =
            std::make_shared<FaultInjectingFileSystem>(std::make_shared<PosixFileSystem>());
        m_environment = std::make_unique<AppEnvironment>(
            AppEnvironment::Folders{m_root.path() + QStringLiteral("/Brivalen"),
                                    m_root.path() + QStringLiteral("/tmp"), QString()},
            AppSettings::shared(), m_fileSystem, std::make_shared<Sha256ChecksumProvider>(),
            m_clock);
        m_vault = std::make_unique<VaultIdentity>(
            VaultSettingsStore(m_environment->layout(), m_fileSystem), m_clock);
        m_vault->load();
    }

    JournalComposeModel::Services services()
    {
        return {m_environment.get(), m_vault.get(), &m_sync, &m_scene, m_scheduler};
    }

    // A composer whose host records what it is handed; withClosed gives it an onClosed.
    std::unique_ptr<JournalComposeModel> makeModel(JournalComposeModel::Request request,
                                                   bool withClosed = false)
    {
        JournalComposeModel::Callbacks callbacks;
        callbacks.onAutosaved = [this] { ++m_host.autosaved; };
        callbacks.onSaved = [this](const JournalEntryFile &file) { m_host.saved.append(file); };
        if (withClosed)
            callbacks.onClosed = [this] { ++m_host.closed; };
        auto model = std::make_unique<JournalComposeModel>(services(), std::move(request),
                                                           std::move(callbacks));
        QObject::connect(model.get(), &JournalComposeModel::dismissRequested,
                         [this] { ++m_host.dismissed; });
        return model;
    }

    // Prepares a composer and waits until it is ready or has failed.
    void prepare(JournalComposeModel &model)
    {
        model.prepare();
        ASSERT_TRUE(waitFor([&] { return model.draftReady() || model.errorMessage(); }));
    }

    [[nodiscard]] static bool waitFor(const std::function<bool()> &condition)
    {
        return brivalen::test::waitFor(condition);
    }

    // Waits for the running revision write and the draft work behind it.
    static void settle(JournalComposeModel &model)
    {
        ASSERT_TRUE(waitFor([&] {
            return !model.saving() &&
                   model.draftSession().status() != JournalDraftSession::Status::saving;
        }));
    }

    // Moves the clock by delay and lets the work it started finish.
    void advance(Scheduler::Duration delay, JournalComposeModel *model = nullptr)
    {
        m_scheduler->advance(delay);
        if (model) {
            ASSERT_TRUE(waitFor([&] { return !model->saving(); }));
        }
    }

    JournalEntryStore store() const { return m_environment->journalStore(); }

    // The revisions of the journal.
    QList<JournalEntryFile> revisions() const { return store().contents().files; }

    // The fields of a new entry; tests set the others they need.
    JournalEntry::Fields fields(const QString &text, const QUuid &id = QUuid::createUuid()) const
    {
        JournalEntry::Fields fields;
        fields.id = id;
        fields.createdAt = m_clock->now();
        fields.text = text;
        return fields;
    }

    JournalEntryFile createEntry(const QString &text, const QUuid &id = QUuid::createUuid())
    {
        return store().createEntry(fields(text, id));
    }

    QString draftFile(const JournalComposeModel &model) const
    {
        return JournalDraftStore(m_environment->draftsDirectory(), model.newDraftID())
            .fileURL(model.originalEditing());
    }

    bool draftExists(const JournalComposeModel &model) const
    {
        return QFile::exists(draftFile(model));
    }

    std::optional<JournalDraft> storedDraft(const JournalComposeModel &model) const
    {
        return JournalDraftStore(m_environment->draftsDirectory(), model.newDraftID())
            .load(model.originalEditing());
    }

    QTemporaryDir m_root;
    std::shared_ptr<FixedClock> m_clock = std::make_shared<FixedClock>(utc(2025, 3, 10, 12));
    std::shared_ptr<FaultInjectingFileSystem> m_fileSystem;
    std::unique_ptr<AppEnvironment> m_environment;
    std::unique_ptr<VaultIdentity> m_vault;
    CountingSync m_sync;
    FakeScenePhaseSource m_scene;
    std::shared_ptr<ManualScheduler> m_scheduler = std::make_shared<ManualScheduler>();
    HostRecord m_host;
};

} // namespace brivalen::test

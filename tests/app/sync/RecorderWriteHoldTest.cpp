// The hold a vault resolution takes from its worker thread: the recorder cannot start and says
// why, a memo edit on the main thread is refused with a message, a memo write from another
// thread waits, and everything goes on after resume.
#include "app/audio/RecordSheet.h"
#include "app/audio/RecordingController.h"
#include "app/sync/RecorderWriteHold.h"
#include "core/vault/FileSystemMemoStore.h"
#include "tests/app/shell/RecordingFakes.h"
#include "tests/app/shell/ShellTestEnvironment.h"
#include "tests/core/vault/VaultFixtures.h"
#include "tests/support/TestFiles.h"

#include <QCoreApplication>
#include <QLabel>
#include <QSemaphore>
#include <QStackedWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace brivalen {
namespace {

using RecorderState = RecordingController::State;

// The resolution's side: a worker thread that pauses, waits to be told, then resumes.
class ResolutionThread {
public:
    // Returns only once the hold has answered, so paused() is already settled when the caller
    // first reads it.
    explicit ResolutionThread(VaultWriteHold &hold)
        : m_thread([this, &hold] {
            // m_paused is written before m_answered, the flag the constructor waits on: in the
            // other order a test could read false for a hold that was granted.
            m_paused = hold.pause();
            m_answered = true;
            // A refused pause skips both the semaphore and resume(), and the thread runs straight
            // to its end.
            if (m_paused) {
                m_go.acquire();
                hold.resume();
            }
            m_done = true;
        })
    {
        waitFor(m_answered);
    }
    ~ResolutionThread()
    {
        finish();
        m_thread.join();
    }
    bool paused() const { return m_paused; }
    void finish()
    {
        // Does nothing after a refusal or on a second call. Waiting for m_done with events still
        // running, before the destructor joins, lets resume() end even if it needs the main
        // thread.
        if (m_paused && !m_done) {
            m_go.release();
            waitFor(m_done);
        }
    }

private:
    // The main thread keeps its events going: the hold asks the recorder on it.
    static void waitFor(const std::atomic<bool> &flag)
    {
        while (!flag)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        // One more pass delivers what was queued between the last pass and the flag.
        QCoreApplication::processEvents();
    }

    std::atomic<bool> m_answered = false;
    std::atomic<bool> m_done = false;
    std::atomic<bool> m_paused = false;
    QSemaphore m_go;
    // Stays the last member: the thread starts as soon as it is built and uses the flags and the
    // semaphore at once.
    std::thread m_thread;
};

class RecorderWriteHoldTest : public ::testing::Test {
protected:
    void SetUp() override { test::resetShellState(); }

    Memo addMemo()
    {
        const QString audio = m_rig.folder.filePath("staged.m4a");
        test::writeFile(audio, "audio");
        return m_store.insert(audio, test::sampleMetadata(test::utc(2026, 3, 14, 9)));
    }
    QString storedTitle(const Memo &memo) const
    {
        return m_store.storedMetadata(memo.metadataURL)->title;
    }
    static MemoMetadata titled(const Memo &memo, const QString &title)
    {
        // Edits a copy, so memo keeps the title it was inserted with and can still be compared
        // with the stored one.
        MemoMetadata metadata = memo.metadata;
        metadata.title = title;
        return metadata;
    }

    test::RecordingRig m_rig;
    // Built from m_rig.layout, so it has to stay below m_rig.
    FileSystemMemoStore m_store{m_rig.layout};
};

TEST_F(RecorderWriteHoldTest, WhileHeldNothingRecordsOrWritesUntilResume)
{
    const Memo memo = addMemo();
    // Declared before the worker, so that a failed ASSERT leaving the test early still resumes and
    // joins while the hold exists.
    RecorderWriteHold hold(&m_rig.recorder);
    auto resolution = std::make_unique<ResolutionThread>(hold);
    ASSERT_TRUE(resolution->paused());
    EXPECT_TRUE(m_rig.recorder.startsHeld());

    // The record sheet opens and says why nothing records.
    QWidget parent;
    auto *sheet = new RecordSheet(
        AudioProfile::voice, QDateTime::currentDateTimeUtc(),
        [](const PendingRecording &, bool) {}, m_rig.recorder, nullptr, &parent);
    sheet->open();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(sheet));
    EXPECT_EQ(m_rig.recorder.state(), RecorderState::idle);
    EXPECT_TRUE(m_rig.pendingFiles().isEmpty());
    EXPECT_EQ(sheet->findChild<QStackedWidget *>("recordSheet.main")->currentWidget()->objectName(),
              "recordSheet.error");
    const auto labels = sheet->findChildren<QLabel *>();
    EXPECT_TRUE(std::any_of(labels.begin(), labels.end(), [](const QLabel *label) {
        return label->text().contains("La synchronisation remplace le coffre");
    }));
    // Deleting a child takes it off its parent's list, so parent does not delete it a second time.
    delete sheet;

    // An edit on the main thread is refused with a message; a write from elsewhere waits.
    try {
        m_store.update(titled(memo, "Sur le fil principal"));
        ADD_FAILURE() << "the edit was written during the hold";
    } catch (const MemoStoreError &error) {
        EXPECT_EQ(error.which(), MemoStoreError::Case::writesHeld);
        EXPECT_TRUE(error.description().contains("réessayez dans un instant"));
    }
    // From here to join() only EXPECT is used: a failed ASSERT would return and destroy a joinable
    // std::thread, which terminates the program.
    std::atomic<bool> written = false;
    std::thread writer([&] {
        m_store.update(titled(memo, "Depuis une tâche"));
        written = true;
    });
    QCoreApplication::processEvents();
    EXPECT_FALSE(written);
    EXPECT_EQ(storedTitle(memo), memo.metadata.title);

    // The hold ends before join(): the writer waits for that end, and the other order would block
    // the test for good.
    resolution->finish();
    writer.join();
    EXPECT_EQ(storedTitle(memo), "Depuis une tâche");
    EXPECT_FALSE(m_rig.recorder.startsHeld());
    resolution.reset();

    m_store.update(titled(memo, "Après"));
    EXPECT_EQ(storedTitle(memo), "Après");
    // Only fills in the failure message below; the check itself is the recorder's state right
    // after start().
    QString error;
    m_rig.recorder.start(AudioProfile::voice, nullptr,
                         [&](const PendingRecording *, const std::exception_ptr &failure) {
                             error = errorDescription(failure);
                         });
    EXPECT_EQ(m_rig.recorder.state(), RecorderState::recording) << error.toStdString();
    m_rig.recorder.cancel();
}

// The recording is running before the worker asks, so pause() answers false and there is nothing
// to resume.
TEST_F(RecorderWriteHoldTest, ARunningRecordingRefusesTheHoldAndHoldsNothing)
{
    const Memo memo = addMemo();
    m_rig.recorder.start(AudioProfile::voice, nullptr,
                         [](const PendingRecording *, const std::exception_ptr &) {});
    ASSERT_EQ(m_rig.recorder.state(), RecorderState::recording);
    RecorderWriteHold hold(&m_rig.recorder);
    {
        // The block joins the worker before the flags are read, so they show what the refused
        // pause left behind.
        ResolutionThread resolution(hold);
        EXPECT_FALSE(resolution.paused());
    }
    EXPECT_FALSE(m_rig.recorder.startsHeld());
    EXPECT_FALSE(FileSystemMemoStore::writesHeld());
    // On the main thread a held store throws, as the first test shows, so this write also proves
    // that no hold remains.
    m_store.update(titled(memo, "Pendant l'enregistrement"));
    EXPECT_EQ(storedTitle(memo), "Pendant l'enregistrement");
    m_rig.recorder.cancel();
}

} // namespace
} // namespace brivalen

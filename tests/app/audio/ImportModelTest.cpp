/*
 * Drives an import model end to end, with real FFmpeg analysis and conversion, against a vault and
 * environment folders held in a temporary directory. Tests add source files, wait for the model to
 * fall idle, then start an import and compare the items' states with what reached the disk. The
 * model reports back through callbacks that count reloads and collect changed memo ids in the
 * fixture. Where a test has to act in the middle of a run, a transcoder gated by two semaphores
 * stops each conversion until it is released.
 */
#include "app/audio/ImportModel.h"
#include "core/foundation/DescribedError.h"
#include "core/foundation/PosixFileSystem.h"
#include "core/foundation/VaultJSONReader.h"

#include "hashing/Sha256ChecksumProvider.h"
#include "platform/audio/FfmpegAudioAnalyzer.h"
#include "platform/audio/FfmpegAudioTranscoder.h"
#include "tests/support/AudioTools.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/TestFiles.h"
#include "tests/support/TestWait.h"

#include <QDir>
#include <QFile>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace brivalen {
namespace {

struct FixedClock : WallClock {
    // One constant instant, so nothing the model takes from its clock depends on when the test
    // runs.
    QDateTime now() const override { return QDateTime(QDate(2025, 1, 10), QTime(12, 0), Qt::UTC); }
};

// The FFmpeg transcoder, each conversion held until the test lets it go.
class HeldTranscoder final : public AudioTranscoder {
public:
    // The start is signalled before the wait, so a test woken by it knows this conversion is held.
    // The wait's result is not looked at: after the time limit the conversion goes ahead anyway,
    // so a test that returns early cannot block the worker for good.
    double transcode(const QString &source, const QString &destination,
                     const TranscodeTarget &target) const override
    {
        m_started.release();
        m_go.tryAcquire(1, brivalen::test::waitLimitMs);
        return FfmpegAudioTranscoder().transcode(source, destination, target);
    }
    // Uses up one start per successful call, so a second call waits for the next conversion. False
    // means that none began within the time limit.
    bool waitUntilStarted() const { return m_started.tryAcquire(1, brivalen::test::waitLimitMs); }
    // Permits add up: one given before a conversion reaches its wait lets that conversion straight
    // through.
    void letOneGo() const { m_go.release(); }

private:
    // Both semaphores are mutable because transcode() is const in the interface and still has to
    // signal and wait.
    mutable QSemaphore m_started;
    mutable QSemaphore m_go;
};

class ImportModelTest : public ::testing::Test {
protected:
    ImportModelTest()
        : m_layout(m_dir.filePath(QStringLiteral("Vault")))
    {
        // The runtime folder has to exist on disk before the model is built, as the environment
        // already points to it.
        QDir().mkpath(m_dir.filePath(QStringLiteral("runtime")));
        m_model =
            std::make_unique<ImportModel>(services(std::make_shared<FfmpegAudioTranscoder>()));
    }

    ImportModel::Services services(std::shared_ptr<const AudioTranscoder> transcoder)
    {
        // The callbacks capture the fixture, not copies of its fields. The library is read at the
        // time of the call, so a test can fill m_library after the model is built and still have
        // it taken into account.
        return ImportModel::Services{
            {m_layout, FileSystemMemoStore(m_layout),
             MemoMetadataFactory(m_layout, std::make_shared<Sha256ChecksumProvider>(),
                                 QStringLiteral("device"), QStringLiteral("1.0"))},
            std::make_shared<FixedClock>(),
            std::make_shared<FfmpegAudioAnalyzer>(),
            std::move(transcoder),
            [this] { return m_library; },
            [this] { ++m_reloads; },
            [this](const MemoID &id) { m_changed.append(id); }};
    }

    void addAndWait(const QStringList &paths)
    {
        // The spy is connected before add(), and its count is looked at before waiting: an idle
        // signal sent during add() itself would otherwise be missed and the wait would run to its
        // limit.
        QSignalSpy idle(m_model.get(), &ImportModel::idle);
        m_model->add(paths);
        ASSERT_TRUE(idle.count() > 0 || idle.wait(brivalen::test::waitLimitMs));
    }

    QString tone(const QString &name, double seconds, QStringList options = {})
    {
        return test::makeTone(m_dir.filePath(name), seconds, 48000, 1, options);
    }

    // The order of these fields matters. The folder comes first because the environment overrides
    // and the layout take their paths from it. The model comes last, so it is destroyed first,
    // while the lists and the counter its callbacks touch still exist.
    QTemporaryDir m_dir;
    test::ScopedEnvironment m_runtime{"XDG_RUNTIME_DIR", m_dir.filePath(QStringLiteral("runtime"))};
    test::ScopedEnvironment m_cache{"XDG_CACHE_HOME", m_dir.filePath(QStringLiteral("cache"))};
    VaultLayout m_layout;
    QList<Memo> m_library;
    int m_reloads = 0;
    QList<MemoID> m_changed;
    std::unique_ptr<ImportModel> m_model;
};

TEST_F(ImportModelTest, filesAreAnalysedDatedCheckedAndImportedOneByOne)
{
    // The name carries a day, a time and a title: the title expected below is the part after the
    // dash, and the date counts as reliable. The second file's name has no date.
    const QString dated = tone(QStringLiteral("2024-05-03 14h05 – Réunion.wav"), 1.0);
    const QString plain = tone(QStringLiteral("notes.wav"), 2.0);
    test::writeFile(m_dir.filePath(QStringLiteral("broken.mp3")), "not audio");
    addAndWait({dated, m_dir.filePath(QStringLiteral("broken.mp3")), plain});

    // Kept as a reference on purpose: the checks after setCreatedAt() read the changed item
    // through it.
    const auto &items = m_model->items();
    ASSERT_EQ(items.size(), 3);
    EXPECT_EQ(items[0].title, QStringLiteral("Réunion"));
    EXPECT_TRUE(items[0].isDateReliable);
    EXPECT_EQ(items[0].status, ImportModel::Status::ready);
    // A file that fails keeps its row, so the third path is still items[2]. It is left unchecked,
    // which makes two ready files out of three.
    EXPECT_EQ(items[1].status, ImportModel::Status::failed);
    EXPECT_EQ(errorDescription(items[1].failure),
              QStringLiteral("Ce fichier ne contient aucun son lisible."));
    EXPECT_FALSE(items[1].include);
    EXPECT_FALSE(items[2].isDateReliable) << "a date on disk is not reliable";
    EXPECT_EQ(m_model->readyCount(), 2);

    // A date before the earliest one is raised to it, not refused, and setting a date by hand
    // makes it reliable.
    m_model->setCreatedAt(items[2].id, QDateTime(QDate(1950, 1, 1), QTime(0, 0), Qt::UTC));
    EXPECT_EQ(items[2].createdAt, ImportModel::earliestDate()) << "the date picker stops at 1970";
    EXPECT_TRUE(items[2].isDateReliable);

    QSignalSpy done(m_model.get(), &ImportModel::didImportChanged);
    m_model->importSelected();
    m_model->importSelected(); // ignored while running
    ASSERT_TRUE(done.wait(brivalen::test::waitLimitMs));
    EXPECT_TRUE(m_model->didImport());
    EXPECT_FALSE(m_model->isImporting());
    // Each imported file is announced by its own id, but the library is reloaded once for the
    // whole run: two ids, one reload. A second run started by the repeated call would show up in
    // these counts.
    EXPECT_EQ(m_model->importedCount(), 2);
    EXPECT_EQ(m_changed.size(), 2);
    EXPECT_EQ(m_reloads, 1);
    // A store built anew reads the vault itself, so this count does not rest on what the model
    // says of its work.
    const VaultContents contents = FileSystemMemoStore(m_layout).contents();
    ASSERT_EQ(contents.memos.size(), 2);
    EXPECT_TRUE(QFile::exists(dated)) << "chosen files are never touched";
    EXPECT_TRUE(QFile::exists(plain));
}

TEST_F(ImportModelTest, aLikelyDuplicateArrivesUncheckedAndSourcesInTheInboxStay)
{
    const QString home = m_dir.filePath(QStringLiteral("home"));
    QDir().mkpath(home + QStringLiteral("/Documents/Inbox"));
    // Points the home folder into the temporary directory, so the Documents/Inbox used here is not
    // the real user's.
    qputenv("HOME", home.toUtf8());
    const QString inboxFile = test::makeTone(
        home + QStringLiteral("/Documents/Inbox/2024-05-03 14h05.wav"), 3.0, 48000, 1);
    Memo existing;
    // Close to the file without being equal: the name says 14:05 and the memo 14:05:01, the tone
    // lasts 3000 ms and the memo 3900 ms. One second and 0.9 s apart still count as a likely
    // duplicate. The time is built in the local zone, as a file name carries none, then stored as
    // UTC.
    existing.metadata.createdAt =
        QDateTime(QDate(2024, 5, 3), QTime(14, 5, 1), QTimeZone::systemTimeZone()).toUTC();
    existing.metadata.durationMs = 3900;
    m_library = {existing};
    // The same path twice gives two items, each with its own staged copy, hence the two files
    // counted below.
    addAndWait({inboxFile, inboxFile});
    ASSERT_EQ(m_model->items().size(), 2);
    EXPECT_FALSE(m_model->items()[0].include);
    EXPECT_FALSE(m_model->items()[1].include);
    EXPECT_TRUE(QFile::exists(inboxFile));
    // Staged on disk in the cache folder, never in the memory-backed runtime folder.
    const QDir staging(m_dir.filePath(QStringLiteral("cache/brivalen/tmp/Import")));
    EXPECT_EQ(staging.entryList(QDir::Files).size(), 2);
    EXPECT_FALSE(QDir(m_dir.filePath(QStringLiteral("runtime/brivalen/Import"))).exists());
    m_model->discardStaging();
    EXPECT_FALSE(staging.exists());
}

// A long import can be stopped: the file under way goes in whole and is announced, the files
// after it stay ready and out of the vault, and the run ends as every run ends.
TEST_F(ImportModelTest, aStoppedRunKeepsWhatItImportedAndLeavesTheRestReady)
{
    auto transcoder = std::make_shared<HeldTranscoder>();
    // Replaces the fixture's model. The test keeps its own pointer to the transcoder, so it can
    // steer the one the model uses.
    m_model = std::make_unique<ImportModel>(services(transcoder));
    addAndWait({tone(QStringLiteral("un.wav"), 1.0), tone(QStringLiteral("deux.wav"), 1.0),
                tone(QStringLiteral("trois.wav"), 1.0)});
    ASSERT_EQ(m_model->readyCount(), 3);

    m_model->importSelected();
    ASSERT_TRUE(transcoder->waitUntilStarted());
    EXPECT_EQ(m_model->items()[0].status, ImportModel::Status::importing);
    // The first file is held inside its conversion here, so the stop can only be a request: the
    // run is both stopping and importing until that file is done.
    m_model->stop();
    EXPECT_TRUE(m_model->isStopping());
    EXPECT_TRUE(m_model->isImporting());
    // Connecting the spy this late misses nothing, because the run cannot end before the held
    // conversion is let go.
    QSignalSpy done(m_model.get(), &ImportModel::didImportChanged);
    // One permit is enough: the second and third files must not reach the transcoder.
    transcoder->letOneGo();
    ASSERT_TRUE(done.wait(brivalen::test::waitLimitMs));

    EXPECT_FALSE(m_model->isImporting());
    EXPECT_FALSE(m_model->isStopping());
    const auto &items = m_model->items();
    EXPECT_EQ(items[0].status, ImportModel::Status::imported);
    EXPECT_EQ(items[1].status, ImportModel::Status::ready);
    EXPECT_EQ(items[2].status, ImportModel::Status::ready);
    EXPECT_EQ(m_reloads, 1);
    ASSERT_EQ(m_changed.size(), 1);
    const VaultContents contents = FileSystemMemoStore(m_layout).contents();
    ASSERT_EQ(contents.memos.size(), 1);
    // The item's memo id is set once it is imported, and names the very memo found in the vault.
    EXPECT_EQ(contents.memos[0].metadata.id, *items[0].memo);
    EXPECT_TRUE(test::probeAudio(contents.memos[0].audioURL).ok);
    // Nothing half-written may stay in the pending folder after a stop.
    EXPECT_TRUE(QDir(m_layout.pendingDirectory()).entryList(QDir::Files).isEmpty());
}

// While a run imports, its trace tells how many of its files are not in yet, the one under way
// included; it goes once the run ends, stopped or not, so a later launch has nothing to tell.
TEST_F(ImportModelTest, ARunsTraceCountsTheFilesNotInYetUntilItEnds)
{
    const QString traces = m_dir.filePath(QStringLiteral("ImportRuns"));
    auto transcoder = std::make_shared<HeldTranscoder>();
    ImportModel::Services withTraces = services(transcoder);
    // Set before the model is built, since the services are handed over in the constructor.
    withTraces.runTraces = traces;
    m_model = std::make_unique<ImportModel>(withTraces);
    addAndWait({tone(QStringLiteral("un.wav"), 1.0), tone(QStringLiteral("deux.wav"), 1.0),
                tone(QStringLiteral("trois.wav"), 1.0)});
    // Reads the count from the trace on disk. No trace, or more than one, gives an empty optional,
    // which equals no number, so the comparisons below also check that exactly one trace exists.
    const auto remaining = [&]() -> std::optional<qint64> {
        const QStringList names = QDir(traces).entryList(QDir::Files);
        if (names.size() != 1)
            return std::nullopt;
        return VaultJSONReader::parse(test::readFile(traces + QLatin1Char('/') + names.first()))
            .integer(QStringLiteral("remaining"));
    };

    m_model->importSelected();
    ASSERT_TRUE(transcoder->waitUntilStarted());
    EXPECT_EQ(remaining(), 3);
    // The call must also leave the live trace in place, as it is read again after the first file.
    EXPECT_EQ(ImportRunRecord::takeInterrupted(traces, *PosixFileSystem::shared()), 0)
        << "a run under way is no killed run";
    transcoder->letOneGo();
    // The second file being under way means the first is in: 3 - 1 = 2 remain. The single permit
    // was used by the first, so the second is held while the trace is read.
    ASSERT_TRUE(brivalen::test::waitFor(
        [&] { return m_model->items()[1].status == ImportModel::Status::importing; }));
    EXPECT_EQ(remaining(), 2);
    // Stopped during the second file, which still goes in: two are imported and one is not, yet
    // the trace goes.
    m_model->stop();
    QSignalSpy done(m_model.get(), &ImportModel::didImportChanged);
    transcoder->letOneGo();
    ASSERT_TRUE(done.wait(brivalen::test::waitLimitMs));
    EXPECT_EQ(m_model->importedCount(), 2);
    EXPECT_TRUE(QDir(traces).entryList(QDir::Files).isEmpty());
}

} // namespace
} // namespace brivalen

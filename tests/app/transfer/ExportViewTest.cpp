/*
 * Runs the export sheet, its model and its presenter against a temporary vault, and checks both
 * what the sheet shows and what lands on disk. A test seeds memos, journal entries and pages, then
 * builds an ExportModel, which begins counting the vault by itself, and usually puts a view on it.
 * The export starts from the button or straight from the model, and the test waits for the
 * exporting phase to end before it reads the report, the labels and the folder. Where timing
 * matters, a scope keeps the pool or the journal's lock busy, so the state in between can be
 * examined without a race.
 */
#include "app/transfer/ExportView.h"
#include "core/foundation/WorkPool.h"

#include "app/kit/FormattedByteCount.h"
#include "app/kit/WarningRow.h"
#include "app/transfer/PageSharing.h"
#include "app/transfer/VaultExportPresenter.h"
#include "core/journal/JournalEntryStore.h"
#include "tests/app/library/LibraryFixture.h"
#include "tests/app/shell/ShellFakes.h"
#include "tests/support/FileReadSeen.h"
#include "tests/support/LockHeldOnPool.h"
#include "tests/support/MainThreadListings.h"
#include "tests/support/MainThreadWatchdog.h"
#include "tests/support/TestFiles.h"
#include "tests/support/TestWait.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTest>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace brivalen {
namespace {

using ExportPhaseKind = ExportModel::Phase::Kind;
using test::utc;

// Keeps every thread of the pool that the export sheet reads and exports on busy while it lives:
// a reading or an export started meanwhile waits.
class PoolHold {
public:
    PoolHold()
    {
        // The hold works on the pool's present thread limit: one blocking task per thread leaves
        // none free for work queued later.
        QThreadPool *pool = &AppEnvironment::readingPool();
        m_count = pool->maxThreadCount();
        for (int i = 0; i < m_count; ++i)
            m_tasks.append(QtConcurrent::run(pool, [this] {
                // Each task first reports that it runs, then blocks on the gate. Both semaphores
                // are reached through this, so the object must outlive its tasks.
                m_started.release();
                m_gate.acquire();
            }));
        // Takes one permit per task, so it succeeds when all of them run at the same moment. If
        // other work keeps a thread past the limit, it gives false instead of hanging, which is
        // why tests assert isHeld() before relying on the hold.
        m_held = m_started.tryAcquire(m_count, brivalen::test::waitLimitMs);
    }
    ~PoolHold()
    {
        // The gate opens before the wait below, otherwise the tasks would block for ever. It gets
        // a permit for every task, so one that had not yet started when the hold timed out also
        // passes through.
        m_gate.release(m_count);
        for (QFuture<void> &task : m_tasks)
            task.waitForFinished();
    }

    bool isHeld() const { return m_held; }

private:
    bool m_held = false;
    int m_count = 0;
    QSemaphore m_started;
    QSemaphore m_gate;
    QList<QFuture<void>> m_tasks;
};

class ExportViewTest : public test::LibraryFixture {
protected:
    // The base fixture is built first, so m_root already has its path here. The folder itself is
    // made in SetUp, because gtest's fatal assertions cannot be used in a constructor.
    ExportViewTest() { m_target = m_root.path() + QStringLiteral("/Exports"); }

    void SetUp() override
    {
        m_chosen = m_target;
        ASSERT_TRUE(QDir().mkpath(m_target));
    }

    // The document kind is what makes this entry a page: the sheet counts it under pages, while an
    // entry made from test::fields alone counts under the journal.
    JournalEntryFile addPage(const QString &text)
    {
        JournalEntry::Fields fields = test::fields(text);
        fields.document = JournalDocument{JournalDocument::Kind::page, {}, std::nullopt};
        return m_environment->journalStore().createEntry(fields);
    }

    std::unique_ptr<ExportView> makeView(ExportModel &model)
    {
        // The chooser reads m_chosen when the sheet calls it, not when the view is built. It
        // captures the fixture, and the view keeps references to the test's model, so the view
        // should be destroyed before the model, as declaring it later ensures.
        auto view = std::make_unique<ExportView>(
            model, [this](QWidget *) { return m_chosen; }, &m_sharing);
        view->show();
        return view;
    }

    // Returns at once when no export is running, so it must come after the start. A fatal
    // assertion leaves this helper but not its caller, hence the ASSERT_NO_FATAL_FAILURE around
    // the calls.
    static void waitForEnd(ExportModel &model)
    {
        ASSERT_TRUE(brivalen::test::waitFor([&] { return !model.isExporting(); }));
    }

    // Waits until the model's first reading of the vault has arrived.
    static void waitForCount(ExportModel &model)
    {
        ASSERT_TRUE(brivalen::test::waitFor([&] { return !model.isCounting(); }));
    }

    // Gives null when no child of that type bears the name. Tests use this to tell a row that is
    // absent from one that exists but is hidden.
    template <typename T> static T *find(QWidget &view, const QString &name)
    {
        return view.findChild<T *>(name);
    }

    // Gives bare folder names without their path, and leaves out loose files. An empty list means
    // that no export got as far as making its folder.
    QStringList exportFolders() const
    {
        return QDir(m_target).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    }

    QString m_target;
    // What the fake folder chooser answers. SetUp sets it to m_target, and a test may change it
    // afterwards without rebuilding the view.
    QString m_chosen;
    test::FakeSharing m_sharing;
};

TEST_F(ExportViewTest, AnEmptyVaultOffersNoExportButStartingAnywayWritesIndexAndReadme)
{
    ExportModel model(*m_environment, nullptr);
    waitForCount(model);
    auto view = makeView(model);
    // The button exists but is hidden, unlike during counting, when it is visible and disabled.
    EXPECT_FALSE(find<QPushButton>(*view, QStringLiteral("export.start"))->isVisible());
    EXPECT_EQ(find<QLabel>(*view, QStringLiteral("export.memoCount"))->text(), QStringLiteral("0"));
    EXPECT_EQ(find<QLabel>(*view, QStringLiteral("export.journalCount"))->text(),
              QStringLiteral("0"));
    EXPECT_EQ(find<QLabel>(*view, QStringLiteral("export.estimate"))->text(),
              formattedByteCount(0));
    ASSERT_TRUE(find<QLabel>(*view, QStringLiteral("export.empty")));
    EXPECT_EQ(find<QLabel>(*view, QStringLiteral("export.estimateFooter"))->text(),
              QStringLiteral("La corbeille n'est pas exportée."));

    // With the button hidden, the export is started on the model itself. An empty vault is not
    // refused there: it ends as finished with 0 memos.
    model.start(m_target);
    ASSERT_NO_FATAL_FAILURE(waitForEnd(model));
    ASSERT_EQ(model.phase().kind, ExportPhaseKind::finished);
    EXPECT_EQ(model.phase().report.exported, 0);
    ASSERT_EQ(exportFolders().size(), 1);
    const QDir folder(m_target + QLatin1Char('/') + exportFolders().constFirst());
    EXPECT_TRUE(folder.exists(QStringLiteral("index.csv")));
    EXPECT_TRUE(folder.exists(QStringLiteral("LISEZMOI.txt")));
    EXPECT_EQ(find<QPushButton>(*view, QStringLiteral("export.close"))->text(),
              QStringLiteral("Terminé"));
}

TEST_F(ExportViewTest, ExportsMemosAndJournalFromTheSheetAndRevealsTheFolder)
{
    addMemo(utc(2025, 3, 1, 9), 1, QStringLiteral("Matin"));
    addMemo(utc(2025, 3, 2, 9), 2, QStringLiteral("Soir"));
    const JournalEntryFile page = addPage(QStringLiteral("# Réunion"));
    const JournalEntryFile trashed = addPage(QStringLiteral("Partie"));
    // Trashed before the model reads the vault, so this page must be missing from the files, the
    // estimate and the report alike.
    m_environment->journalStore().trashEntry(trashed, utc(2025, 3, 3));

    ExportModel model(*m_environment, nullptr);
    waitForCount(model);
    ASSERT_EQ(model.memos().size(), 2);
    ASSERT_EQ(model.journalFiles(), QList<JournalEntryFile>{page});
    // Each memo adds 1234 bytes, so the two give 2468, and the stored size of the one page left
    // comes on top.
    EXPECT_EQ(model.estimatedBytes(), 2 * 1234 + m_environment->journalStore().storedSize(page));
    auto view = makeView(model);
    QPushButton *start = find<QPushButton>(*view, QStringLiteral("export.start"));
    ASSERT_TRUE(start->isVisible());
    QTest::mouseClick(start, Qt::LeftButton);
    // The phase must change during the click itself, not when the pool gets round to the work.
    // waitForEnd depends on this: otherwise it could return before the export had begun.
    EXPECT_EQ(model.phase().kind, ExportPhaseKind::exporting);
    EXPECT_FALSE(start->isVisible());
    EXPECT_EQ(find<QPushButton>(*view, QStringLiteral("export.close"))->text(),
              QStringLiteral("Fermer"));
    ASSERT_TRUE(find<QProgressBar>(*view, QStringLiteral("export.progress")));
    ASSERT_NO_FATAL_FAILURE(waitForEnd(model));

    ASSERT_EQ(model.phase().kind, ExportPhaseKind::finished) << model.phase().text.toStdString();
    const VaultExporter::Report &report = model.phase().report;
    // The report keeps three separate counts: memos, journal entries and pages. The summary below
    // adds them up, here 2 + 0 + 1 = 3.
    EXPECT_EQ(report.exported, 2);
    EXPECT_EQ(report.journalExported, 0);
    EXPECT_EQ(report.pagesExported, 1);
    EXPECT_TRUE(report.failures.isEmpty());
    // A count of zero gets no row at all, so the label is absent rather than showing "0".
    EXPECT_FALSE(find<QLabel>(*view, QStringLiteral("export.journalExported")));
    EXPECT_EQ(find<QLabel>(*view, QStringLiteral("export.pagesExported"))->text(),
              QStringLiteral("1"));
    // The memos and the page.
    EXPECT_EQ(find<QLabel>(*view, QStringLiteral("export.summary"))->text(),
              QStringLiteral("3 souvenirs exportés dans « %1 ».")
                  .arg(QFileInfo(report.folder).fileName()));
    EXPECT_TRUE(QFileInfo::exists(report.folder + QStringLiteral("/Journal")) ||
                QFileInfo::exists(report.folder + QStringLiteral("/Pages")));
    QTest::mouseClick(find<QPushButton>(*view, QStringLiteral("export.reveal")), Qt::LeftButton);
    EXPECT_EQ(m_sharing.shown, QStringList{report.folder});
}

// A vault of journal entries made with the dictaphone and no voice memo: the sheet, LISEZMOI.txt
// and index.csv tell one story, and the audio figure is the size of the recordings written.
TEST_F(ExportViewTest, AJournalOfRecordingsIsExportedAndCountedAlikeOnTheSheetAndInItsFiles)
{
    QByteArray recording(5000, 'a');
    // Puts the type marker of MP4 files at offset 4, where such files carry it. Four bytes replace
    // four, so the recording stays 5000 bytes long.
    recording.replace(4, 4, "ftyp");
    for (int index = 0; index < 3; ++index) {
        JournalEntry::Fields fields = test::fields(QStringLiteral("Dicté %1").arg(index));
        fields.audio = JournalAudio{recording, 4};
        m_environment->journalStore().createEntry(fields);
    }
    ExportModel model(*m_environment, nullptr);
    waitForCount(model);
    auto view = makeView(model);
    QTest::mouseClick(find<QPushButton>(*view, QStringLiteral("export.start")), Qt::LeftButton);
    ASSERT_NO_FATAL_FAILURE(waitForEnd(model));
    ASSERT_EQ(model.phase().kind, ExportPhaseKind::finished) << model.phase().text.toStdString();
    const VaultExporter::Report &report = model.phase().report;

    // What was written: three recordings beside their entries, no memo.
    qint64 written = 0;
    int recordings = 0;
    // Sizes are taken from the files on disk, subfolders included, and not from the report. The
    // audio figure is thus compared with something the exporter did not compute.
    QDirIterator files(report.folder, {QStringLiteral("*.m4a")}, QDir::Files,
                       QDirIterator::Subdirectories);
    while (files.hasNext()) {
        written += QFileInfo(files.next()).size();
        ++recordings;
    }
    EXPECT_EQ(recordings, 3);
    EXPECT_EQ(find<QLabel>(*view, QStringLiteral("export.audioBytes"))->text(),
              formattedByteCount(written));
    EXPECT_EQ(find<QLabel>(*view, QStringLiteral("export.journalExported"))->text(),
              QStringLiteral("3"));
    EXPECT_FALSE(find<QLabel>(*view, QStringLiteral("export.memosExported")));
    EXPECT_EQ(find<QLabel>(*view, QStringLiteral("export.summary"))->text(),
              QStringLiteral("3 souvenirs exportés dans « %1 ».")
                  .arg(QFileInfo(report.folder).fileName()));
    QFile readme(report.folder + QStringLiteral("/LISEZMOI.txt"));
    ASSERT_TRUE(readme.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(readme.readAll());
    // The readme gives the same counts in French and in English. Zero is singular in the French
    // sentence and plural in the English one, so the two forms are checked apart.
    EXPECT_TRUE(
        text.contains(QStringLiteral(" : 0 souvenir vocal, 3 entrées du journal et 0 page.\n")))
        << text.toStdString();
    EXPECT_TRUE(
        text.contains(QStringLiteral(": 0 voice memories, 3 journal entries and 0 pages.\n")));
    // The index lists the voice memos: none here.
    QFile index(report.folder + QStringLiteral("/index.csv"));
    ASSERT_TRUE(index.open(QIODevice::ReadOnly));
    // One line ending means the header row alone: recordings of journal entries add no row to the
    // index.
    EXPECT_EQ(index.readAll().count("\r\n"), 1);
}

// Three saved views and one plain page make 4 pages, beside 1 journal entry. The same figures must
// appear before the export and after it, so counting and exporting have to sort notes by the same
// rule.
TEST_F(ExportViewTest, TheSheetAnnouncesTheNotesItThenExportsSavedViewsIncluded)
{
    addPage(QStringLiteral("# Réunion"));
    m_environment->journalStore().createEntry(test::fields(QStringLiteral("Une entrée")));
    for (int index = 0; index < 3; ++index) {
        JournalEntry::Fields fields = test::fields(QStringLiteral("Vue %1").arg(index));
        fields.document = JournalDocument{JournalDocument::Kind::page, {}, std::nullopt};
        JournalKnowledge knowledge;
        // A default saved view is enough to mark the page as one; its content plays no part here.
        knowledge.savedView = JournalSavedView{};
        fields.knowledge = knowledge;
        m_environment->journalStore().createEntry(fields);
    }

    ExportModel model(*m_environment, nullptr);
    waitForCount(model);
    auto view = makeView(model);
    EXPECT_EQ(find<QLabel>(*view, QStringLiteral("export.journalCount"))->text(),
              QStringLiteral("1"));
    EXPECT_EQ(find<QLabel>(*view, QStringLiteral("export.pageCount"))->text(), QStringLiteral("4"));
    QTest::mouseClick(find<QPushButton>(*view, QStringLiteral("export.start")), Qt::LeftButton);
    ASSERT_NO_FATAL_FAILURE(waitForEnd(model));
    ASSERT_EQ(model.phase().kind, ExportPhaseKind::finished) << model.phase().text.toStdString();
    EXPECT_EQ(find<QLabel>(*view, QStringLiteral("export.journalExported"))->text(),
              QStringLiteral("1"));
    EXPECT_EQ(find<QLabel>(*view, QStringLiteral("export.pagesExported"))->text(),
              QStringLiteral("4"));
}

// Pooled work may hold the journal's lock for a long stretch. The export sheet, opened as the
// window opens it, counts the vault on the pool meanwhile: the main thread goes on answering and
// lists no folder, and the sheet says that it is counting, neither that the vault is empty nor
// that an export can start, until the figures arrive. The export reads the vault again on the
// pool, what was added since included.
TEST_F(ExportViewTest, TheSheetCountsTheVaultOnThePoolWhileTheJournalsLockIsHeld)
{
    addMemo(utc(2025, 3, 1, 9), 1, QStringLiteral("Matin"));
    addMemo(utc(2025, 3, 2, 9), 2, QStringLiteral("Soir"));
    const JournalEntryFile page = addPage(QStringLiteral("# Réunion"));
    const test::MainThreadWatchdog watchdog(std::chrono::seconds(20));
    std::optional<test::MainThreadListings> listings(*m_fileSystem);
    QWidget window;
    VaultExportPresenter presenter(*m_environment, nullptr, &m_sharing);
    int chosen = 0;
    // Counts how often the sheet asks for a folder, which shows whether a click on the start
    // button got through.
    presenter.setFolderChooser([&](QWidget *) {
        ++chosen;
        return m_target;
    });
    // Looks the label up anew at each call, since rows come and go as the sheet changes state. The
    // placeholder keeps a missing label distinct from one with empty text.
    const auto text = [&](const char *name) {
        auto *label = presenter.view()->findChild<QLabel *>(QLatin1String(name));
        return label ? label->text() : QStringLiteral("(absent)");
    };
    ExportView *view = nullptr;
    QPushButton *start = nullptr;
    {
        // Taken before the sheet is presented, so the first count is sure to meet a held lock and
        // cannot finish inside this block.
        test::LockHeldOnPool held(JournalEntryStore::lock());
        ASSERT_TRUE(held.isHeld());
        view = presenter.present(&window);
        // Runs the event loop for 300 ms, which gives a finished count time to arrive. That the
        // model is still counting afterwards is therefore due to the lock.
        QTest::qWait(300);
        EXPECT_TRUE(presenter.model()->isCounting());
        auto *counting = find<QProgressBar>(*view, QStringLiteral("export.counting"));
        ASSERT_TRUE(counting);
        EXPECT_TRUE(counting->isVisible());
        EXPECT_EQ(text("export.memoCount"), QStringLiteral("(absent)"));
        EXPECT_EQ(text("export.estimate"), QStringLiteral("(absent)"));
        EXPECT_EQ(text("export.empty"), QStringLiteral("(absent)"));
        start = find<QPushButton>(*view, QStringLiteral("export.start"));
        EXPECT_TRUE(start->isVisible());
        EXPECT_FALSE(start->isEnabled());
        EXPECT_FALSE(view->canExport());
        // A disabled button ignores the click, so the chooser is not called and chosen stays 0.
        QTest::mouseClick(start, Qt::LeftButton);
        EXPECT_EQ(chosen, 0);
    }
    ExportModel &model = *presenter.model();
    waitForCount(model);
    EXPECT_EQ(text("export.memoCount"), QStringLiteral("2"));
    EXPECT_EQ(text("export.journalCount"), QStringLiteral("0"));
    EXPECT_EQ(text("export.pageCount"), QStringLiteral("1"));
    EXPECT_EQ(text("export.estimate"),
              formattedByteCount(2 * 1234 + m_environment->journalStore().storedSize(page)));
    EXPECT_FALSE(find<QProgressBar>(*view, QStringLiteral("export.counting")));
    EXPECT_TRUE(start->isVisible());
    EXPECT_TRUE(start->isEnabled());
    EXPECT_EQ(listings->folders(), std::string());

    // Added after the count and without a refresh, so the sheet still shows 2 memos when the
    // export starts.
    addMemo(utc(2025, 3, 3, 9), 3, QStringLiteral("Nuit"));
    {
        // Held again so that the export cannot end during the wait: the click must return and
        // leave the main thread free while the work is blocked on the pool.
        test::LockHeldOnPool held(JournalEntryStore::lock());
        ASSERT_TRUE(held.isHeld());
        QTest::mouseClick(start, Qt::LeftButton);
        EXPECT_EQ(chosen, 1);
        QTest::qWait(300);
        EXPECT_TRUE(model.isExporting()) << "the export waits for the journal on the pool";
    }
    ASSERT_NO_FATAL_FAILURE(waitForEnd(model));
    ASSERT_EQ(model.phase().kind, ExportPhaseKind::finished) << model.phase().text.toStdString();
    // Three memos, not the two that were counted, because the export reads the vault afresh. With
    // the page, the summary comes to 3 + 1 = 4, and the model's own memo list is brought up to
    // date too.
    EXPECT_EQ(model.phase().report.exported, 3);
    EXPECT_EQ(model.phase().report.pagesExported, 1);
    EXPECT_EQ(model.memos().size(), 3);
    EXPECT_EQ(text("export.summary"), QStringLiteral("4 souvenirs exportés dans « %1 ».")
                                          .arg(QFileInfo(model.phase().report.folder).fileName()));
    EXPECT_EQ(listings->folders(), std::string());
}

// A reading begun before a later request is out of date when it arrives: it is not shown, and the
// one reading after it, which the requests made meanwhile share, shows the vault as it is.
TEST_F(ExportViewTest, AReadingBegunBeforeALaterRequestIsNotShown)
{
    const Memo first = addMemo(utc(2025, 3, 1, 9), 1);
    const test::MainThreadWatchdog watchdog(std::chrono::seconds(20));
    std::unique_ptr<ExportModel> model;
    QList<qsizetype> shown;
    {
        // The memos are read at once, the journal waits for the lock: the first reading has
        // listed one memo, and reads it, when the second is added.
        test::LockHeldOnPool held(JournalEntryStore::lock());
        ASSERT_TRUE(held.isHeld());
        // Watches the first memo's metadata file. It must be in place before the model is built,
        // since building the model starts the reading.
        const test::FileReadSeen firstRead(*m_fileSystem, first.metadataURL);
        model = std::make_unique<ExportModel>(*m_environment, nullptr);
        // Connecting after construction misses nothing: the first reading cannot complete while
        // the lock is held.
        QObject::connect(model.get(), &ExportModel::inventoryChanged,
                         [&] { shown.append(model->memos().size()); });
        // Once this file is read, the listing has already been made with one memo. Adding the
        // second before that point could let the first reading find both, and the test would prove
        // nothing.
        ASSERT_TRUE(firstRead.waitForRead());
        addMemo(utc(2025, 3, 2, 9), 2);
        model->refresh();
        model->refresh();
        EXPECT_TRUE(model->isCounting());
    }
    waitForCount(*model);
    // One notification with 2 memos. {1, 2} would mean that the outdated reading was shown, and
    // {2, 2} that the two refreshes did not share a reading.
    EXPECT_EQ(shown, QList<qsizetype>{2});
    EXPECT_EQ(model->estimatedBytes(), 2 * 1234);
}

TEST_F(ExportViewTest, TheVolumeMustHoldTheEstimate)
{
    addMemo(utc(2025, 3, 1, 9), 1);
    struct Row {
        const char *name;
        // Without a value, the free space is unknown, and the export goes ahead rather than being
        // refused.
        std::optional<qint64> available;
        bool exports;
    };
    const qint64 needed = 1234;
    // The limit is inclusive: with 1234 bytes needed, 1233 available fails and 1234 passes.
    for (const Row &row :
         {Row{"one byte short", needed - 1, false}, Row{"exactly the estimate", needed, true},
          Row{"unknown", std::nullopt, true}}) {
        // Clears the export left by the row before, so that the folder count of each row starts
        // from zero.
        QDir(m_target).removeRecursively();
        QDir().mkpath(m_target);
        m_fileSystem->setAvailableSpace(row.available);
        ExportModel model(*m_environment, nullptr);
        waitForCount(model);
        ASSERT_EQ(model.estimatedBytes(), needed);
        auto view = makeView(model);
        model.start(m_target);
        ASSERT_NO_FATAL_FAILURE(waitForEnd(model));
        if (row.exports) {
            EXPECT_EQ(model.phase().kind, ExportPhaseKind::finished) << row.name;
            EXPECT_EQ(exportFolders().size(), 1) << row.name;
        } else {
            ASSERT_EQ(model.phase().kind, ExportPhaseKind::failed) << row.name;
            // Reached by the first row alone, the one that does not export, so the space left in
            // the message is 1233 bytes.
            EXPECT_EQ(model.phase().text,
                      QStringLiteral("Pas assez de place : l'export demande environ %1, il en "
                                     "reste %2.")
                          .arg(formattedByteCount(needed), formattedByteCount(needed - 1)));
            // The space is checked before anything is created, so a refusal leaves no folder
            // behind.
            EXPECT_TRUE(exportFolders().isEmpty()) << row.name;
            auto *warning = find<WarningRow>(*view, QStringLiteral("export.failed"));
            ASSERT_TRUE(warning) << row.name;
            EXPECT_EQ(warning->message(), model.phase().text);
            // The button comes back after a failure, so the user can try again.
            EXPECT_TRUE(find<QPushButton>(*view, QStringLiteral("export.start"))->isVisible());
        }
    }
}

TEST_F(ExportViewTest, ProgressNeverGoesBackAndAStopEndsCancelledKeepingWhatWasWritten)
{
    for (int number = 1; number <= 3; ++number)
        addMemo(utc(2025, 3, number, 9), number);
    addPage(QStringLiteral("Une page"));
    ExportModel model(*m_environment, nullptr);
    // No wait for the count here: an export may be started before the first reading of the vault
    // has arrived.
    auto view = makeView(model);
    {
        // Every thread of the pool is busy, so the export waits to start until the stop is in.
        PoolHold hold;
        ASSERT_TRUE(hold.isHeld());
        model.start(m_target);
        // Progress is fed in by hand, since the held pool can report none. The later {1, 3} is
        // behind {2, 3} and must be ignored, so both the phase and the bar stay at 2 of 3.
        model.applyProgress({2, 3});
        model.applyProgress({1, 3});
        EXPECT_EQ(model.phase(), ExportModel::Phase::exporting(2, 3));
        EXPECT_EQ(find<QProgressBar>(*view, QStringLiteral("export.progress"))->format(),
                  QStringLiteral("2 sur 3"));
        QTest::mouseClick(find<QPushButton>(*view, QStringLiteral("export.stop")), Qt::LeftButton);
    }
    ASSERT_NO_FATAL_FAILURE(waitForEnd(model));
    // The stop was in before the export could run, yet the run still makes its folder and ends as
    // cancelled, neither finished nor failed.
    EXPECT_EQ(model.phase().kind, ExportPhaseKind::cancelled);
    auto *notice = find<WarningRow>(*view, QStringLiteral("export.cancelled"));
    ASSERT_TRUE(notice);
    EXPECT_EQ(notice->message(),
              QStringLiteral("Export arrêté. Ce qui était déjà exporté reste dans le dossier."));
    // What was written stays.
    EXPECT_EQ(exportFolders().size(), 1);
}

TEST_F(ExportViewTest, AMemoWhoseAudioIsMissingIsListedByTitleWithItsReason)
{
    const Memo kept = addMemo(utc(2025, 3, 1, 9), 1, QStringLiteral("Présent"));
    const Memo missing = addMemo(utc(2025, 3, 2, 9), 2, QStringLiteral("Absent"));
    // Removes the audio and leaves the metadata, so the memo is still listed and the export meets
    // the gap while copying.
    ASSERT_TRUE(QFile::remove(missing.audioURL));
    ExportModel model(*m_environment, nullptr);
    auto view = makeView(model);
    model.start(m_target);
    ASSERT_NO_FATAL_FAILURE(waitForEnd(model));
    // A memo that cannot be exported does not fail the whole run: the export finishes and the memo
    // goes into the report's failures.
    ASSERT_EQ(model.phase().kind, ExportPhaseKind::finished);
    ASSERT_EQ(model.phase().report.failures.size(), 1);
    EXPECT_EQ(view->failureTitle(missing.metadata.id), QStringLiteral("Absent"));
    const MemoID gone(utc(2025, 1, 1));
    // An id that belongs to no memo in the vault has no title to show, so the raw id stands in for
    // it.
    EXPECT_EQ(view->failureTitle(gone), gone.rawValue());
    const QList<QWidget *> rows = view->findChildren<QWidget *>(QStringLiteral("export.failure"));
    ASSERT_EQ(rows.size(), 1);
    // Title and reason are joined in a single accessible name, so a screen reader speaks the whole
    // row at once.
    EXPECT_EQ(rows.constFirst()->accessibleName(),
              QStringLiteral("Absent, Son audio n'est pas encore sur cet appareil."));
    Q_UNUSED(kept);
}

TEST_F(ExportViewTest, AJournalThatCannotBeVerifiedFailsTheInventoryButKeepsEveryRevision)
{
    const JournalEntryFile page = addPage(QStringLiteral("Une page"));
    const JournalEntryStore store = m_environment->journalStore();
    QFile file(store.fileURL(page));
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    const QByteArray bytes = file.readAll();
    // Reading left the position at the end, so without the seek the new bytes would be appended.
    // The overwrite has the same length: the content changes while the file's size does not.
    file.seek(0);
    file.write(QByteArray(bytes.size(), 'x'));
    file.close();

    ExportModel model(*m_environment, nullptr);
    waitForCount(model);
    // No export was started: the counting alone puts the model in the failed phase.
    ASSERT_EQ(model.phase().kind, ExportPhaseKind::failed);
    EXPECT_EQ(model.phase().text, QStringLiteral("Les versions du journal n'ont pas pu être "
                                                 "vérifiées. Aucun historique n'a été supprimé."));
    // The damaged page stays in the list, so a failed check does not make an entry vanish from the
    // model.
    EXPECT_EQ(model.journalFiles(), QList<JournalEntryFile>{page});
    auto view = makeView(model);
    auto *warning = find<WarningRow>(*view, QStringLiteral("export.failed"));
    ASSERT_TRUE(warning);
    EXPECT_EQ(warning->message(), model.phase().text);
}

// Sets the process's file creation mask while it lives.
class CreationMask {
public:
    // umask() sets the new mask and returns the old one, which is kept for the destructor. The
    // mask belongs to the whole process, so files written by pool threads follow it too.
    explicit CreationMask(mode_t mask)
        : m_previous(::umask(mask))
    {
    }
    ~CreationMask() { ::umask(m_previous); }
    // A copy would restore the old mask a second time, possibly while another one is meant to be
    // in force.
    CreationMask(const CreationMask &) = delete;
    CreationMask &operator=(const CreationMask &) = delete;

private:
    mode_t m_previous;
};

TEST_F(ExportViewTest, EveryExportGetsTheModesTheUsersCreationMaskGivesAndNeverWritableByOthers)
{
    addMemo(utc(2025, 3, 1, 9), 1, QStringLiteral("Matin"));
    addMemo(utc(2025, 4, 2, 9), 2, QStringLiteral("Soir"));
    JournalEntry::Fields fields = test::fields(QStringLiteral("# Réunion\nSuite"));
    fields.document = JournalDocument{JournalDocument::Kind::page, {}, std::nullopt};
    fields.attachments = QList<JournalAttachment>{
        {QUuid::createUuid(), QStringLiteral("rapport.pdf"), QByteArray("%PDF-1.4")}};
    fields.photo = test::jpeg();
    const JournalEntryFile page = m_environment->journalStore().createEntry(fields);
    m_environment->journalStore().createEntry(test::fields(QStringLiteral("Une entrée")));
    const QString shares = m_root.path() + QStringLiteral("/Partages");

    // Masks and the modes they should give. With 022, files come to 0666 less 022 = 0644 and
    // folders to 0777 less 022 = 0755. Mask 0 would leave 0666 and 0777, but write access for
    // others is dropped as well, hence 0664 and 0775, the same as for 002.
    const struct {
        mode_t mask;
        uint file;
        uint folder;
    } rows[] = {{077, 0600, 0700}, {022, 0644, 0755}, {002, 0664, 0775}, {0, 0664, 0775}};
    for (const auto &row : rows) {
        SCOPED_TRACE(QString::number(row.mask, 8).toStdString());
        // Three octal digits padded with zeros, such as umask-022, give each row a folder of its
        // own.
        const QString chosen =
            m_target + QStringLiteral("/umask-%1").arg(row.mask, 3, 8, QChar(u'0'));
        // Made before the mask changes, so the chosen folder keeps its ordinary modes and the mask
        // bears on what the export creates.
        ASSERT_TRUE(QDir().mkpath(chosen));
        // Lasts to the end of this pass, and its destructor also runs when a failed assertion
        // leaves the test early, so later tests get the former mask back.
        CreationMask mask(row.mask);

        // The vault: memos with their audio copies, the journal, its attachment and photo.
        ExportModel model(*m_environment, nullptr);
        model.start(chosen);
        ASSERT_NO_FATAL_FAILURE(waitForEnd(model));
        ASSERT_EQ(model.phase().kind, ExportPhaseKind::finished)
            << model.phase().text.toStdString();
        const QString vault = model.phase().report.folder;
        ASSERT_EQ(model.phase().report.exported, 2);
        ASSERT_TRUE(QFileInfo::exists(vault + QStringLiteral("/index.csv")));
        EXPECT_EQ(test::entriesWithOtherModes(vault, row.file, row.folder), QStringList());

        // One page into a folder of the user's choice, that folder included.
        const QString one =
            PageSharing::exportEntryToFolder(page, m_environment->journalStore(), chosen);
        EXPECT_EQ(test::entriesWithOtherModes(one, row.file, row.folder), QStringList());

        // A page handed to another application: its folder stays its owner's alone, what it
        // holds is exported as any other.
        const JournalSharedExport shared =
            PageSharing::exportPageForSharing(page, m_environment->journalStore(), shares);
        const QStringList sharedModes =
            test::entriesWithOtherModes(shared.folder, row.file, row.folder);
        // The entry expected for the shared folder itself: a dot for the folder, then its mode,
        // here ". 700". Under mask 077 folders are 0700 anyway, so nothing differs and the list is
        // empty.
        const QString own = QStringLiteral(". %1").arg(QString::number(0700, 8));
        EXPECT_EQ(sharedModes, row.folder == 0700 ? QStringList() : QStringList{own});
        PageSharing::removeSharedExportFolder(shared.folder);
    }
}

TEST_F(ExportViewTest, ThePresenterKeepsARunningExportAndDropsItOnErase)
{
    addMemo(utc(2025, 3, 1, 9), 1);
    addPage(QStringLiteral("Une page"));
    QWidget window;
    VaultExportPresenter presenter(*m_environment, nullptr, &m_sharing);
    presenter.setFolderChooser([this](QWidget *) { return m_target; });
    // Kept outside the block to compare with what the presenter holds later, and to wait on the
    // export once the pool is free again.
    ExportModel *first = nullptr;
    {
        // The export cannot end before the sheet is presented again.
        PoolHold hold;
        ASSERT_TRUE(hold.isHeld());
        ExportView *view = presenter.present(&window);
        first = presenter.model();
        first->start(m_target);
        view->close();
        // Lets whatever the close has queued run first, so the next presentation meets a sheet
        // that is really closed.
        QCoreApplication::processEvents();
        presenter.present(&window);
        // The same model means that the running export was kept: closing the sheet neither stops
        // it nor starts another.
        EXPECT_EQ(presenter.model(), first);
        // Closed once more with the export still pending, so it has to end with no sheet open, and
        // the model must live on for the wait below.
        presenter.view()->close();
    }
    ASSERT_NO_FATAL_FAILURE(waitForEnd(*first));
    presenter.present(&window);
    EXPECT_NE(presenter.model(), nullptr);
    // Dropping clears the model and the view together, even though the sheet has just been
    // presented.
    presenter.drop();
    EXPECT_EQ(presenter.model(), nullptr);
    EXPECT_EQ(presenter.view(), nullptr);
}

} // namespace
} // namespace brivalen

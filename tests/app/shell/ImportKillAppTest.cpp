#include "app/audio/ImportModel.h"
#include "app/audio/ImportView.h"
#include "app/library/LibraryColumns.h"
#include "app/library/LibraryTimelineModel.h"
#include "app/library/LibraryTimelineView.h"
#include "app/library/LibraryView.h"
#include "app/library/LibraryViewModel.h"
#include "app/services/AppSettings.h"
#include "app/services/LibraryModel.h"
#include "app/shell/BrivalenApp.h"
#include "app/shell/MainWindow.h"
#include "tests/app/shell/ShellFakes.h"
#include "tests/app/shell/ShellTestEnvironment.h"
#include "tests/support/AudioTools.h"
#include "tests/support/MemoStoreLockHeldOnPool.h"
#include "tests/support/TestWait.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <csignal>
#include <unistd.h>

namespace brivalen {
namespace {

constexpr char dataVariable[] = "BRIVALEN_IMPORT_KILL_DATA";

// The application on a data folder that outlives it: started, and killed, in a process of its
// own, then started again in this one.
class ImportKillAppTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        test::resetShellState();
        AppSettings::shared().setValue(QLatin1String(AppSettings::onboardingDone), true);
    }
    void TearDown() override { m_app.reset(); }

    void startApp(const QString &root)
    {
        auto fake =
            test::fakePlatform(root + QStringLiteral("/Brivalen"), root + QStringLiteral("/tmp"));
        m_app = std::make_unique<BrivalenApp>(std::move(fake.platform));
        ASSERT_TRUE(m_app->start({QStringLiteral("brivalen")}));
        m_window = m_app->mainWindows().constFirst();
        m_window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_window));
        ASSERT_TRUE(brivalen::test::waitFor(
            [&] { return model().model() && !model().model()->isLoading(); }));
    }

    // In the child: five files chosen for import, the first one transcoded into ".pending" and
    // held at its insertion into the vault, then the process is killed.
    void importAndDie(const QString &root)
    {
        ASSERT_NO_FATAL_FAILURE(startApp(root));
        QList<QUrl> files;
        for (int i = 1; i <= 5; ++i)
            files.append(QUrl::fromLocalFile(
                test::makeTone(root + QStringLiteral("/choisi-%1.wav").arg(i), 1.0, 48000, 1)));
        model().enqueueAudioImport(files);
        ImportView *sheet = nullptr;
        ASSERT_TRUE(brivalen::test::waitFor([&] {
            sheet = qobject_cast<ImportView *>(view().presentedSheet(LibraryView::Sheet::import));
            return sheet && sheet->model() && sheet->model()->readyCount() == 5;
        }));
        test::MemoStoreLockHeldOnPool held;
        ASSERT_TRUE(held.isHeld());
        auto *start = sheet->findChild<QPushButton *>(QStringLiteral("import.start"));
        ASSERT_TRUE(start && start->isEnabled());
        start->click();
        // The first file's conversion ends with its index, the last thing written.
        const QDir pending(m_app->environment().layout().pendingDirectory());
        ASSERT_TRUE(brivalen::test::waitFor([&] {
            const QStringList names = pending.entryList(QDir::Files);
            return names.size() == 1 && test::probeAudio(pending.filePath(names.first())).ok;
        }));
        ::kill(::getpid(), SIGKILL);
    }

    LibraryView &view() { return *m_window->libraryView(); }
    LibraryViewModel &model() { return view().viewModel(); }

    std::unique_ptr<BrivalenApp> m_app;
    MainWindow *m_window = nullptr;
};

// The process is killed while the first of five files goes in. The next launch makes a memo of
// that file, which was whole, and says that the four others were not imported; the launch after
// it says nothing more.
TEST_F(ImportKillAppTest, TheLaunchAfterAKilledImportSaysHowManyFilesWereNotImported)
{
    if (qEnvironmentVariableIsSet(dataVariable)) {
        importAndDie(qEnvironmentVariable(dataVariable));
        FAIL() << "the process was to be killed during the import";
    }
    QTemporaryDir root;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QLatin1String(dataVariable), root.path());
    QProcess child;
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    const auto *test = ::testing::UnitTest::GetInstance()->current_test_info();
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=%1.%2")
                     .arg(QString::fromLatin1(test->test_suite_name()),
                          QString::fromLatin1(test->name()))});
    ASSERT_TRUE(child.waitForFinished(brivalen::test::waitLimitMs))
        << child.readAll().toStdString();
    const QByteArray output = child.readAll();
    ASSERT_EQ(child.exitStatus(), QProcess::CrashExit) << output.toStdString();
    ASSERT_FALSE(output.contains("Failure")) << output.toStdString();

    ASSERT_NO_FATAL_FAILURE(startApp(root.path()));
    LibraryModel &library = *model().model();
    ASSERT_EQ(library.memos().size(), 1);
    EXPECT_EQ(library.recoveredCount(), 1);
    const QString told = QStringLiteral("Une importation a été interrompue : 4 fichiers n'ont pas "
                                        "été importés. Importez-les de nouveau depuis leur "
                                        "emplacement.");
    EXPECT_EQ(library.errorMessage(), told);
    // The window shows it among its notices.
    const LibraryTimelineModel &rows = view().columns()->timeline()->listModel();
    QStringList notices;
    for (qsizetype row = 0; row < rows.rows().size(); ++row)
        if (rows.rows().at(row).kind == LibraryTimelineModel::RowKind::libraryError)
            notices.append(rows.rows().at(row).title);
    EXPECT_EQ(notices, QStringList{told});

    m_app.reset();
    test::resetShellState();
    ASSERT_NO_FATAL_FAILURE(startApp(root.path()));
    EXPECT_EQ(model().model()->memos().size(), 1);
    EXPECT_FALSE(model().model()->errorMessage());
}

} // namespace
} // namespace brivalen

#include "app/audio/ImportModel.h"
#include "app/audio/ImportView.h"
#include "tests/app/library/LibraryAppFixture.h"
#include "tests/support/AudioTools.h"
#include "tests/support/MemoStoreLockHeldOnPool.h"

#include <QDir>
#include <QProcess>
#include <QPushButton>

#include <csignal>
#include <unistd.h>

namespace brivalen {
namespace {

constexpr char importKillRootVariable[] = "BRIVALEN_IMPORT_KILL_ROOT";

class ImportKillAppTest : public test::LibraryAppFixture {
protected:
    // In the child, on the parent's vault: five files chosen for import, the first one
    // transcoded into ".pending" and held at its insertion into the vault, then the process is
    // killed.
    void importAndDie(const QString &root)
    {
        m_app.reset();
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
};

// The process is killed while the first of five files goes in. The next launch makes a memo of
// that file, which was whole, and says that the four others were not imported; the launch after
// it says nothing more.
TEST_F(ImportKillAppTest, TheLaunchAfterAKilledImportSaysHowManyFilesWereNotImported)
{
    if (qEnvironmentVariableIsSet(importKillRootVariable)) {
        importAndDie(qEnvironmentVariable(importKillRootVariable));
        FAIL() << "the process was to be killed during the import";
    }
    // This vault is the child's while it runs.
    m_app.reset();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QLatin1String(importKillRootVariable), m_root.path());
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

    ASSERT_NO_FATAL_FAILURE(startApp());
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
    for (const LibraryTimelineModel::Row &row : rows.rows())
        if (row.kind == LibraryTimelineModel::RowKind::libraryError)
            notices.append(row.title);
    EXPECT_EQ(notices, QStringList{told});

    m_app.reset();
    ASSERT_NO_FATAL_FAILURE(startApp());
    EXPECT_EQ(model().model()->memos().size(), 1);
    EXPECT_FALSE(model().model()->errorMessage());
}

} // namespace
} // namespace brivalen

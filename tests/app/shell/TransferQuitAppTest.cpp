#include "app/audio/ImportView.h"
#include "app/shell/BrivalenCommands.h"
#include "app/transfer/VaultExportPresenter.h"
#include "tests/app/library/LibraryAppFixture.h"
#include "tests/support/AudioTools.h"
#include "tests/support/LockHeldOnPool.h"
#include "tests/support/MemoStoreLockHeldOnPool.h"

#include <QPushButton>
#include <QSignalSpy>

namespace brivalen {
namespace {

using TransferQuitAppTest = test::LibraryAppFixture;

// Ctrl+Q while files are imported, from the import sheet itself: the run stops where it stands
// and what it imported is whole and listed, before the application may end. The sheet offers
// the same stop.
TEST_F(TransferQuitAppTest, CtrlQFromTheImportSheetStopsTheImportWhereItStands)
{
    QList<QUrl> files;
    for (const char *name : {"un.wav", "deux.wav", "trois.wav"})
        files.append(QUrl::fromLocalFile(
            test::makeTone(m_root.filePath(QLatin1String(name)), 1.0, 48000, 1)));
    model().enqueueAudioImport(files);
    ImportView *sheet = nullptr;
    ASSERT_TRUE(brivalen::test::waitFor([&] {
        sheet = qobject_cast<ImportView *>(view().presentedSheet(LibraryView::Sheet::import));
        return sheet && sheet->model() && sheet->model()->readyCount() == 3;
    }));
    ImportModel &import = *sheet->model();
    auto *stop = sheet->findChild<QPushButton *>(QStringLiteral("import.stop"));
    ASSERT_TRUE(stop);
    EXPECT_FALSE(stop->isVisible());
    sheet->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(sheet));

    // The first file is held at its insertion into the vault.
    test::MemoStoreLockHeldOnPool held;
    ASSERT_TRUE(held.isHeld());
    auto *start = sheet->findChild<QPushButton *>(QStringLiteral("import.start"));
    ASSERT_TRUE(start && start->isEnabled());
    start->click();
    ASSERT_TRUE(import.isImporting());
    EXPECT_TRUE(stop->isVisible());
    EXPECT_TRUE(stop->isEnabled());
    EXPECT_EQ(stop->text(), QStringLiteral("Arrêter l'import"));

    // The shortcut is taken as the key is pressed: a sheet's window that was not lent the command
    // fails here, not at the wait's limit.
    QSignalSpy quit(&m_app->menus(), &BrivalenCommands::quitRequested);
    QTest::keyClick(sheet, Qt::Key_Q, Qt::ControlModifier);
    ASSERT_EQ(quit.count(), 1) << "Ctrl+Q did not reach the quit from the sheet";
    ASSERT_TRUE(brivalen::test::waitFor([&] { return import.isStopping(); }));
    EXPECT_FALSE(stop->isEnabled());
    held.release();
    ASSERT_TRUE(brivalen::test::waitFor([&] { return !import.isImporting(); }));

    EXPECT_EQ(import.importedCount(), 1);
    EXPECT_EQ(m_app->environment().store().contents().memos.size(), 1);
    EXPECT_TRUE(brivalen::test::waitFor([&] { return model().model()->memos().size() == 1; }));
    EXPECT_TRUE(
        QDir(m_app->environment().layout().pendingDirectory()).entryList(QDir::Files).isEmpty());
    // Nothing runs any more: a stop ends at once.
    bool stopped = false;
    m_app->stopTransfers([&] { stopped = true; });
    EXPECT_TRUE(stopped);
}

// Quitting while the vault is exported: the export stops where it stands before the application
// may end.
TEST_F(TransferQuitAppTest, QuittingStopsAVaultExportWhereItStands)
{
    write(JournalDocument::Kind::page, QStringLiteral("Recette"));
    reloadJournal(1);
    const QString target = m_root.path() + QStringLiteral("/Exports");
    ASSERT_TRUE(QDir().mkpath(target));
    ExportView *sheet = m_app->vaultExports().present(m_window);
    ASSERT_TRUE(sheet);
    ExportModel &exporting = *m_app->vaultExports().model();
    ASSERT_TRUE(brivalen::test::waitFor([&] { return !exporting.isCounting(); }));
    bool stopped = false;
    {
        // The export is held at its reading of the journal.
        test::LockHeldOnPool<QRecursiveMutex> held(JournalEntryStore::lock());
        ASSERT_TRUE(held.isHeld());
        exporting.start(target);
        ASSERT_TRUE(exporting.isExporting());
        m_app->stopTransfers([&] { stopped = true; });
        EXPECT_FALSE(stopped);
    }
    ASSERT_TRUE(brivalen::test::waitFor([&] { return stopped; }));
    EXPECT_FALSE(exporting.isExporting());
    EXPECT_EQ(exporting.phase().kind, ExportModel::Phase::Kind::cancelled);
}

// What an import ended in the middle of a file left in ".pending" is dealt with at the next
// launch: a whole file becomes its memo and is listed, a file cut short is removed unseen.
TEST_F(TransferQuitAppTest, ALaunchRecoversAWholeImportedFileAndRemovesOneCutShort)
{
    m_app.reset();
    const QString pending = m_root.path() + QStringLiteral("/Brivalen/Vault/.pending/");
    const QDateTime createdAt(QDate(2026, 12, 20), QTime(9, 30), Qt::UTC);
    const MemoID whole(createdAt);
    const MemoID cut(createdAt.addSecs(60));
    test::makeTone(pending + VaultLayout::audioFileName(whole, createdAt, AudioProfile::voice), 2.0,
                   48000, 1, {QStringLiteral("-c:a"), QStringLiteral("aac")});
    const QString cutFile =
        pending + VaultLayout::audioFileName(cut, createdAt.addSecs(60), AudioProfile::voice);
    test::makeTone(cutFile, 2.0, 48000, 1, {QStringLiteral("-c:a"), QStringLiteral("aac")});
    QFile file(cutFile);
    ASSERT_TRUE(file.resize(file.size() / 2));
    ASSERT_FALSE(test::probeAudio(cutFile).ok);

    startApp();
    ASSERT_FALSE(HasFatalFailure());

    // The launch's own pass, done before the library counts as loaded.
    ASSERT_EQ(model().model()->memos().size(), 1);
    EXPECT_EQ(model().model()->memos().constFirst().metadata.id, whole);
    EXPECT_EQ(model().model()->memos().constFirst().metadata.createdAt, createdAt);
    EXPECT_TRUE(QDir(pending).entryList(QDir::Files).isEmpty());
}

} // namespace
} // namespace brivalen

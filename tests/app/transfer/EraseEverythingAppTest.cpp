#include "app/library/LibraryViewModel.h"
#include "app/transfer/EraseEverythingView.h"
#include "tests/app/library/LibraryAppFixture.h"
#include "tests/core/vault/VaultFixtures.h"
#include "tests/support/KeyringSession.h"
#include "tests/support/TestFiles.h"
#include "tests/support/TestWait.h"

#include <QDirIterator>
#include <QLocalServer>
#include <QPointer>
#include <QPushButton>
#include <QSettings>

namespace brivalen {
namespace erase_everything_app_test {
namespace {

// Everything below a folder, relative to it and prefixed, folders included (hidden entries too).
QStringList treeBelow(const QString &folder, const QString &prefix)
{
    QStringList items;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        items.append(prefix + QDir(folder).relativeFilePath(it.next()));
    items.sort();
    return items;
}

// "Tout supprimer" as the application composes it, on a vault in use; the erase removes the
// application's passwords from the desktop keyring.
class EraseEverythingAppTest : public test::LibraryAppFixture {
protected:
    void SetUp() override
    {
        if (!m_keyring.start()) {
            if (test::KeyringSession::isRequired())
                FAIL() << m_keyring.error().toStdString();
            GTEST_SKIP() << "keyring unavailable: " << m_keyring.error().toStdString();
        }
        LibraryAppFixture::SetUp();
    }

    QString data() const { return m_root.path() + QStringLiteral("/Brivalen"); }
    QString temporary() const { return m_root.path() + QStringLiteral("/tmp"); }
    // The data, temporary and disk temporary folders (the last inside the second).
    QStringList wholeTree() const
    {
        return treeBelow(data(), QStringLiteral("data/")) +
               treeBelow(temporary(), QStringLiteral("tmp/"));
    }

    // Confirms the erase from its sheet and waits until it is over.
    void eraseEverything()
    {
        QPointer<QDialog> sheet = m_app->openEraseEverything(m_window);
        ASSERT_TRUE(sheet);
        auto *start = sheet->findChild<QPushButton *>(QStringLiteral("erase.start"));
        ASSERT_TRUE(start && start->isEnabled());
        QTest::mouseClick(start, Qt::LeftButton);
        auto *confirm = sheet->findChild<QPushButton *>(QStringLiteral("erase.confirm"));
        ASSERT_TRUE(confirm);
        QTest::mouseClick(confirm, Qt::LeftButton);
        auto *view = qobject_cast<EraseEverythingView *>(sheet.data());
        ASSERT_TRUE(brivalen::test::waitFor([&] { return !sheet || !sheet->isVisible(); }))
            << int(view->phase().kind) << " " << view->phase().text.toStdString();
        EXPECT_EQ(m_app->environment().erasedGeneration(), 1);
    }

    test::KeyringSession m_keyring;
};

TEST_F(EraseEverythingAppTest, NothingDerivedFromTheVaultIsLeftButAFreshEmptyVault)
{
    // What a first start leaves: the fresh vault that an erase must come back to.
    const QStringList fresh = wholeTree();

    write(JournalDocument::Kind::page, QStringLiteral("Facture du plombier"));
    reloadJournal(1);
    // The text read from a scanned invoice, and what a later version may keep beside it.
    test::writeFile(data() + QStringLiteral("/ExtractedText/v-1/8f3a"),
                    QByteArray("Facture n° 42, M. Martin, 12 rue des Lilas"));
    test::writeFile(data() + QStringLiteral("/Miniatures/8f3a.jpg"), QByteArray("jpeg"));
    test::writeFile(data() + QStringLiteral("/.index"), QByteArray("plombier"));
    test::writeFile(temporary() + QStringLiteral("/JournalAttachmentPreview/facture.pdf"),
                    QByteArray("%PDF"));
    test::writeFile(temporary() + QStringLiteral("/Apercus/facture.png"), QByteArray("png"));
    test::writeFile(temporary() + QStringLiteral("/disk/Import/dictee.m4a"), QByteArray("m4a"));
    test::writeFile(temporary() + QStringLiteral("/disk/Transcodage/dictee.wav"),
                    QByteArray("wav"));
    // What keeps this run the only one stays: its lock and the socket a later start speaks to.
    test::writeFile(data() + QStringLiteral("/Vault.lock"), QByteArray());
    QLocalServer instance;
    ASSERT_TRUE(instance.listen(temporary() + QStringLiteral("/instance-test")));

    eraseEverything();

    // Nothing is left that a first start does not make, but for what keeps this run the only one.
    const QSet<QString> allowed =
        QSet<QString>(fresh.cbegin(), fresh.cend()) +
        QSet<QString>{QStringLiteral("data/Vault.lock"), QStringLiteral("tmp/instance-test")};
    const QStringList after = wholeTree();
    QStringList left;
    for (const QString &item : after)
        if (!allowed.contains(item))
            left.append(item);
    EXPECT_EQ(left.join(QLatin1Char('\n')).toStdString(), "");
    // And the vault is there again, empty.
    for (const char *folder :
         {"data/Vault/memos", "data/Vault/.pending", "data/Vault/.trash", "tmp/instance-test"})
        EXPECT_TRUE(after.contains(QLatin1String(folder))) << folder;
}

TEST_F(EraseEverythingAppTest, ANewPageAfterTheEraseLandsInNoFolderOfTheOldVault)
{
    const JournalEntryFile folder =
        write(JournalDocument::Kind::folder, QStringLiteral("Projets maison"));
    reloadJournal(1);
    clickSidebar(SidebarItem::folder({folder.id}));
    ASSERT_EQ(model().state().selectedFolders, QList<QUuid>{folder.id});
    model().update([&](LibraryViewState &s) {
        s.expandedFolders.insert(folder.id);
        s.selectedCollection = QStringLiteral("Maison");
    });

    eraseEverything();

    const LibraryViewState &state = model().state();
    EXPECT_TRUE(state.selectedFolders.isEmpty());
    EXPECT_TRUE(state.expandedFolders.isEmpty());
    EXPECT_FALSE(state.selectedCollection.has_value());
    EXPECT_TRUE(state.journalPath.isEmpty());
    model().finishOnboarding();
    model().perform(AppCommands::Action::newPage);
    ASSERT_TRUE(model().state().composingDocument.has_value());
    EXPECT_EQ(model().state().composingDocument->kind, JournalDocument::Kind::page);
    EXPECT_TRUE(model().state().composingDocument->folders.isEmpty());
}

TEST_F(EraseEverythingAppTest, TheWindowComesBackAsAFreshStartShowsIt)
{
    const LibraryViewState fresh = model().state();

    const JournalEntryFile folder =
        write(JournalDocument::Kind::folder, QStringLiteral("Projets maison"));
    const JournalEntryFile page = write(JournalDocument::Kind::page, QStringLiteral("Devis"),
                                        {folder.id}, {QStringLiteral("travaux")});
    const QString audio = m_root.filePath(QStringLiteral("memo.m4a"));
    test::writeFile(audio, QByteArray(1234, 'a'));
    MemoMetadata metadata =
        test::sampleMetadata(m_app->environment().clock()->now().addDays(-1), 1);
    metadata.title = QStringLiteral("Appel du plombier");
    metadata.tags = QStringList{QStringLiteral("travaux")};
    const Memo memo = m_app->environment().store().insert(audio, metadata);
    reloadJournal(2);
    clickSidebar(SidebarItem::folder({folder.id}));
    model().update([&](LibraryViewState &s) {
        s.expandedFolders.insert(folder.id);
        s.selectedCollection = QStringLiteral("Maison");
        s.selectedNoteTag = QStringLiteral("travaux");
        s.journalPath = {page};
    });
    model().openMemo(memo);
    ASSERT_TRUE(model().state().openedMemo.has_value());
    ASSERT_FALSE(model().state() == fresh);

    eraseEverything();

    // Once the empty vault is read again.
    ASSERT_TRUE(brivalen::test::waitFor([&] { return !model().state().journalLoading; }));
    // A fresh start on an erased vault: the settings are gone, so the welcome shows again.
    LibraryViewState expected = fresh;
    expected.showOnboarding = true;
    const LibraryViewState &state = model().state();
    EXPECT_FALSE(state.selectedNoteTag.has_value());
    EXPECT_FALSE(state.openedMemo.has_value());
    EXPECT_TRUE(state.selectedFolders.isEmpty());
    EXPECT_TRUE(state.journalPath.isEmpty());
    EXPECT_EQ(state.workspaceSection, WorkspaceSection::all);
    // Every field of the window, those added later too.
    EXPECT_TRUE(state == expected);
}

TEST_F(EraseEverythingAppTest, TheFileDialogForgetsTheFoldersItVisited)
{
    const QString imported =
        QUrl::fromLocalFile(m_root.path() + QStringLiteral("/Dictées")).toString();
    {
        QSettings qt(QSettings::UserScope, QStringLiteral("QtProject"));
        qt.beginGroup(QStringLiteral("FileDialog"));
        qt.setValue(QStringLiteral("history"), QStringList{imported});
        qt.setValue(QStringLiteral("lastVisited"), imported);
        qt.setValue(QStringLiteral("shortcuts"), QStringList{imported});
        qt.setValue(QStringLiteral("viewMode"), QStringLiteral("Detail"));
        qt.endGroup();
        qt.setValue(QStringLiteral("BrivalenTest/autre"), 1);
    }

    eraseEverything();

    QSettings qt(QSettings::UserScope, QStringLiteral("QtProject"));
    for (const char *key : {"FileDialog/history", "FileDialog/lastVisited", "FileDialog/shortcuts"})
        EXPECT_FALSE(qt.contains(QLatin1String(key))) << key;
    // How the dialog is laid out, and what other applications keep there, stays.
    EXPECT_EQ(qt.value(QStringLiteral("FileDialog/viewMode")).toString(), QStringLiteral("Detail"));
    EXPECT_EQ(qt.value(QStringLiteral("BrivalenTest/autre")).toInt(), 1);
    qt.remove(QStringLiteral("BrivalenTest"));
}

} // namespace
} // namespace erase_everything_app_test
} // namespace brivalen

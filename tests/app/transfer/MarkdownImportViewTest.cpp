/*
 * Drives the Markdown import sheet through listing, preparing and writing, with files on disk
 * below the fixture's root and the journal store of its environment. The stages end
 * asynchronously, so a test starts one, waits until the sheet is idle and only then reads its
 * rows, error or prepared plan. One confirm button serves both preparing and writing, and its
 * label tells which comes next. What was written is checked by reading the journal back with
 * entries(), while m_picks answers for the folder dialog and m_imported counts the completion
 * callbacks.
 */
#include "app/transfer/MarkdownImportView.h"

#include "core/foundation/FaultInjectingFileSystem.h"
#include "core/journal/JournalEntryStore.h"
#include "platform/media/ImageReaderPhotoConverter.h"
#include "tests/app/library/LibraryFixture.h"
#include "tests/support/TestWait.h"

#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace brivalen {
namespace {

// Markdown notes in a source tree beside the vault, imported through the sheet.
class MarkdownImportViewTest : public test::LibraryFixture {
protected:
    void SetUp() override
    {
        m_source = m_root.path() + QStringLiteral("/Sources");
        m_vault = makeVault();
        m_vault->load();
        // Stops the test at once when the vault can't be read: the sheet enables its confirm
        // button only with a usable vault, as the last test shows by passing none.
        ASSERT_TRUE(m_vault->configurationReadable());
    }

    void writeNote(const QString &relative, const QString &text)
    {
        const QString path = m_source + QLatin1Char('/') + relative;
        // mkpath creates the missing parents and accepts existing ones, so notes such as
        // Export/Sub/B.markdown can be written in any order.
        QDir().mkpath(QFileInfo(path).path());
        test::writeFile(path, text.toUtf8());
    }

    // The sheet receives raw pointers to the fixture's members and callbacks that capture the
    // fixture, so it must not outlive it. The tests hold it in a local variable, which is
    // destroyed first.
    std::unique_ptr<MarkdownImportView> makeView(const QList<QUuid> &folders = {})
    {
        MarkdownImportView::Services services;
        services.environment = m_environment.get();
        services.vault = m_vault.get();
        services.sync = &m_sync;
        services.photoConverter = std::make_shared<ImageReaderPhotoConverter>();
        // m_picks is read when the sheet asks for files, not when it is built, so a test can set
        // it up to the moment of the click.
        services.choose = [this](QWidget *) { return m_picks; };
        auto view =
            std::make_unique<MarkdownImportView>(services, folders, [this] { ++m_imported; });
        // The visibility checks need a shown window, because Qt reports the children of a hidden
        // window as not visible.
        view->show();
        return view;
    }

    static void waitIdle(MarkdownImportView &view)
    {
        // A timeout fails the test but returns from this helper only; the caller goes on to its
        // next line.
        ASSERT_TRUE(brivalen::test::waitFor([&] { return !view.isWorking(); }));
    }

    static QPushButton *confirm(MarkdownImportView &view)
    {
        return view.findChild<QPushButton *>(QStringLiteral("markdownImport.confirm"));
    }

    static QStringList rows(MarkdownImportView &view)
    {
        QStringList texts;
        auto *list = view.findChild<QListWidget *>(QStringLiteral("markdownImport.files"));
        for (int row = 0; row < list->count(); ++row)
            texts.append(list->item(row)->text());
        return texts;
    }

    // The current entries of the journal, by their text.
    QHash<QString, JournalEntry> entries() const
    {
        // The map is keyed by text, and a folder's text is its name. Equal texts would collapse
        // into one item, so the tests that count entries give each note and folder a different
        // text.
        const JournalEntryStore store = m_environment->journalStore();
        QHash<QString, JournalEntry> byText;
        for (const JournalEntryFile &file : store.currentRevisions(store.contents().files))
            byText.insert(store.load(file).text, store.load(file));
        return byText;
    }

    QString m_source;
    QStringList m_picks;
    std::unique_ptr<VaultIdentity> m_vault;
    int m_imported = 0;
};

TEST_F(MarkdownImportViewTest, ListsPreparesAndWritesPagesInFoldersMirroringTheSources)
{
    writeNote(QStringLiteral("Export/A.md"), QStringLiteral("Voir [B](Sub/B.markdown)"));
    writeNote(QStringLiteral("Export/Sub/B.markdown"), QStringLiteral("Note B"));
    writeNote(QStringLiteral("Export/.brouillon.md"), QStringLiteral("caché"));
    writeNote(QStringLiteral("Notes/C.md"), QStringLiteral("Note C"));
    // One folder and one single file, to cover both kinds of pick. Four files exist below them,
    // but the dot file must be skipped, which leaves three rows.
    m_picks = {m_source + QStringLiteral("/Export"), m_source + QStringLiteral("/Notes/C.md")};

    auto view = makeView();
    EXPECT_FALSE(confirm(*view)->isEnabled());
    QTest::mouseClick(view->findChild<QPushButton *>(QStringLiteral("markdownImport.choose")),
                      Qt::LeftButton);
    waitIdle(*view);
    // A row gives the path from the picked folder, that folder's name included. A file picked on
    // its own has no folder to name, so nothing stands before the separator in " / C.md".
    EXPECT_EQ(rows(*view), (QStringList{QStringLiteral("Export / A.md"),
                                        QStringLiteral("Export / Sub / B.markdown"),
                                        QStringLiteral(" / C.md")}));
    ASSERT_TRUE(confirm(*view)->isEnabled());
    EXPECT_EQ(confirm(*view)->text(), QStringLiteral("Préparer l’import"));

    QTest::mouseClick(confirm(*view), Qt::LeftButton);
    waitIdle(*view);
    ASSERT_TRUE(view->prepared().has_value()) << view->error().value_or(QString()).toStdString();
    EXPECT_EQ(view->findChild<QLabel *>(QStringLiteral("markdownImport.notes"))->text(),
              QStringLiteral("3"));
    EXPECT_TRUE(view->findChild<QLabel *>(QStringLiteral("markdownImport.notes"))->isVisible());
    EXPECT_EQ(confirm(*view)->text(), QStringLiteral("Importer"));

    QTest::mouseClick(confirm(*view), Qt::LeftButton);
    waitIdle(*view);
    EXPECT_EQ(view->result(), QDialog::Accepted);
    // The callback and the sync notice come once for the whole import, although it wrote five
    // entries.
    EXPECT_EQ(m_imported, 1);
    EXPECT_EQ(m_sync.notices.size(), 1);

    const auto written = entries();
    ASSERT_EQ(written.size(), 5); // Export, Sub, and three pages
    // The key is the folder's path starting at the picked folder's name, and the value is the list
    // of folder identifiers that its pages carry: one for /Export, two for /Export/Sub.
    const QList<QUuid> exportChain = view->importedFolderPaths().value(QStringLiteral("/Export"));
    const QList<QUuid> subChain = view->importedFolderPaths().value(QStringLiteral("/Export/Sub"));
    ASSERT_EQ(exportChain.size(), 1);
    ASSERT_EQ(subChain.size(), 2);
    EXPECT_EQ(written.value(QStringLiteral("Export")).document->kind,
              JournalDocument::Kind::folder);
    EXPECT_EQ(written.value(QStringLiteral("Note B")).document->folders, subChain);
    EXPECT_EQ(written.value(QStringLiteral("Note C")).document->folders, QList<QUuid>{});
    // The relative link in A must come out as a link to B's new identifier, in lower case and
    // without braces. That identifier exists only after the import, so it is read from B's entry
    // first.
    const QUuid b = written.value(QStringLiteral("Note B")).id;
    EXPECT_TRUE(written.contains(QStringLiteral("Voir [B](brivalen://note/%1)")
                                     .arg(b.toString(QUuid::WithoutBraces).toLower())));
}

TEST_F(MarkdownImportViewTest, AWriteThatFailsAtTheThirdPageGoesOnInTheSameFolders)
{
    // Five pages and their folder make six writes. The fault below hits the fourth, so the folder,
    // A and B land, and C, D and E remain.
    for (const char *name : {"A", "B", "C", "D", "E"})
        writeNote(QStringLiteral("Export/%1.md").arg(QLatin1String(name)),
                  QStringLiteral("Page %1").arg(QLatin1String(name)));
    auto view = makeView({});
    view->scan({m_source + QStringLiteral("/Export")});
    waitIdle(*view);
    view->prepareImport();
    waitIdle(*view);
    ASSERT_TRUE(view->prepared().has_value());

    // The folder is the first revision written, so the third page is the fourth.
    m_fileSystem->inject({FileOperation::moveNoReplace, QStringLiteral("/entries/"), EIO, 3, 1});
    QTest::mouseClick(confirm(*view), Qt::LeftButton);
    waitIdle(*view);
    // Lifted only when the sheet is idle, so that the fault is still in place while the pages are
    // being written.
    m_fileSystem->clearFaults();

    EXPECT_TRUE(view->isVisible());
    // A partial import calls back too, which is why the second run brings the count to 2.
    EXPECT_EQ(m_imported, 1);
    ASSERT_TRUE(view->error().has_value());
    EXPECT_TRUE(view->error()->startsWith(QStringLiteral(
        "L’import n’a pas pu être terminé. Les notes déjà importées sont conservées.\n")));
    // The failure drops the prepared plan, so the remaining notes must be prepared again before
    // they can be written. The written ones have left the list and can't be imported twice.
    EXPECT_FALSE(view->prepared().has_value());
    EXPECT_EQ(confirm(*view)->text(), QStringLiteral("Préparer l’import"));
    EXPECT_EQ(rows(*view),
              (QStringList{QStringLiteral("Export / C.md"), QStringLiteral("Export / D.md"),
                           QStringLiteral("Export / E.md")}));
    EXPECT_EQ(entries().size(), 3); // the folder, A and B
    const QList<QUuid> chain = view->importedFolderPaths().value(QStringLiteral("/Export"));
    ASSERT_EQ(chain.size(), 1);

    // Prepared and imported again, the remaining pages go into the folder already written.
    view->prepareImport();
    waitIdle(*view);
    ASSERT_TRUE(view->prepared().has_value());
    view->importPrepared();
    waitIdle(*view);
    EXPECT_EQ(m_imported, 2);
    const auto written = entries();
    // One folder and five pages. A second folder named Export would share its key and not show in
    // this count; comparing each page's folders with the earlier chain is what proves the reuse.
    ASSERT_EQ(written.size(), 6);
    for (const char *name : {"A", "B", "C", "D", "E"})
        EXPECT_EQ(
            written.value(QStringLiteral("Page %1").arg(QLatin1String(name))).document->folders,
            chain)
            << name;
}

TEST_F(MarkdownImportViewTest, MoreThanAThousandNotesAreRefusedAndBadNotesFailThePreparation)
{
    // One note more than the limit of 1,000. The whole pick is refused, and the list stays empty
    // instead of holding the first thousand.
    for (int number = 0; number < 1001; ++number)
        writeNote(QStringLiteral("Many/%1.md").arg(number), QStringLiteral("x"));
    auto view = makeView();
    view->scan({m_source + QStringLiteral("/Many")});
    waitIdle(*view);
    EXPECT_TRUE(view->files().isEmpty());
    EXPECT_EQ(view->error(), QStringLiteral("Importez au maximum 1 000 notes à la fois."));
    EXPECT_FALSE(confirm(*view)->isEnabled());

    const QString bad = m_source + QStringLiteral("/Bad/latin1.md");
    QDir().mkpath(QFileInfo(bad).path());
    // The byte E9 is "é" in Latin-1, but in UTF-8 it opens a sequence that is never completed
    // here, so the file isn't valid UTF-8.
    test::writeFile(bad, QByteArray("caf\xe9"));
    view->scan({bad});
    waitIdle(*view);
    // Listing accepts the file and clears the previous error; the content makes only the
    // preparation fail, before anything reaches the journal.
    ASSERT_EQ(view->files().size(), 1);
    EXPECT_FALSE(view->error().has_value());
    view->prepareImport();
    waitIdle(*view);
    EXPECT_EQ(view->error(), QStringLiteral("Impossible de préparer cet import Markdown."));
    EXPECT_FALSE(view->prepared().has_value());
    EXPECT_TRUE(entries().isEmpty());
}

TEST_F(MarkdownImportViewTest, ClosingIsRefusedWhileWorkingAndAnUnreadableVaultCannotImport)
{
    writeNote(QStringLiteral("A.md"), QStringLiteral("a"));
    auto view = makeView();
    view->scan({m_source + QStringLiteral("/A.md")});
    // Read straight after scan(), with no event loop in between: the sheet must count as working
    // from the call itself, or the reject() below could close it.
    EXPECT_TRUE(view->isWorking());
    view->reject();
    EXPECT_TRUE(view->isVisible());
    waitIdle(*view);
    EXPECT_TRUE(confirm(*view)->isEnabled());

    // The vault and the sync are left unset. Scanning still runs and ends, but the import can't be
    // confirmed.
    MarkdownImportView::Services services;
    services.environment = m_environment.get();
    services.photoConverter = std::make_shared<ImageReaderPhotoConverter>();
    MarkdownImportView unreadable(services, {}, [this] { ++m_imported; });
    unreadable.scan({m_source + QStringLiteral("/A.md")});
    waitIdle(unreadable);
    EXPECT_FALSE(confirm(unreadable)->isEnabled());
    view->reject();
    EXPECT_FALSE(view->isVisible());
    EXPECT_EQ(m_imported, 0);
}

} // namespace
} // namespace brivalen

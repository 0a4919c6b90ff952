/*
 * Exports a vault of voice memos and journal entries into one folder and checks the result from
 * the outside. Memos are exported first, because their report supplies the destination folder and
 * the memo paths that the journal export needs to write its links. The first scenario renders each
 * Markdown file, follows its relative links to real files, then imports the exported pages again.
 * The second fills the vault with conflict copies, trash and concurrent versions and checks which
 * of them reach the export.
 */
#include "core/journal/JournalEntryStore.h"
#include "core/journal/JournalInventory.h"
#include "core/journal/JournalLinks.h"
#include "core/transfer/JournalExportLinks.h"
#include "core/transfer/MarkdownImportSelection.h"
#include "core/transfer/MarkdownImporter.h"
#include "core/transfer/VaultExporter.h"
#include "tests/core/transfer/TransferFixtures.h"

#include <QRegularExpression>
#include <QUrl>

namespace brivalen {
namespace {

// The relative destinations of the links and images of a Markdown file as the cmark-gfm program
// renders it.
QStringList renderedRelativeLinks(const QString &markdownFile)
{
    // An independent renderer decides what counts as a link, so an escaping mistake in the
    // exported Markdown shows up as a broken target. The program must be installed: if it cannot
    // run, runTool records a failure and the list is empty.
    const QString html = QString::fromUtf8(test::runTool(
        QStringLiteral("cmark-gfm"),
        {QStringLiteral("--to"), QStringLiteral("html"), QStringLiteral("-e"),
         QStringLiteral("table"), QStringLiteral("-e"), QStringLiteral("strikethrough"),
         QStringLiteral("-e"), QStringLiteral("autolink"), QStringLiteral("-e"),
         QStringLiteral("tasklist"), markdownFile}));
    // The raw string has its own delimiter because the pattern contains a parenthesis followed by
    // a quote, which would end a plain raw string early.
    static const QRegularExpression attribute(QStringLiteral(R"re((?:href|src)="([^"]*)")re"));
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*:"));
    QStringList links;
    for (auto it = attribute.globalMatch(html); it.hasNext();) {
        // The renderer writes & as &amp; inside attributes; without this step a file name
        // containing & would not be found. The call to next() is also what advances the loop.
        const QString link =
            it.next().captured(1).replace(QStringLiteral("&amp;"), QStringLiteral("&"));
        // Anchors within the page and addresses with a scheme, such as https:, are dropped, since
        // they name no file of the export.
        if (!link.startsWith(QLatin1Char('#')) && !scheme.match(link).hasMatch())
            links.append(link);
    }
    return links;
}

class VaultExportScenarioTest : public test::MemoVaultFixture {
protected:
    // Opens the journal on the same root as the memo store. The base class is built first, so root
    // and checksum are ready here.
    JournalEntryStore journal{root, checksum};

    JournalEntryFile create(const QString &text, const std::optional<JournalDocument> &document,
                            const QList<QByteArray> &photos = {},
                            const QList<JournalAttachment> &attachments = {},
                            const QUuid &id = QUuid::createUuid())
    {
        JournalEntry::Fields fields;
        fields.id = id;
        fields.createdAt = test::utc(2024, 5, 2, 9, 0);
        fields.text = text;
        fields.document = document;
        // The first photo has a field of its own and the others follow in extraPhotos. Their order
        // matters, as texts refer to them by number: the second is -2.jpg.
        if (!photos.isEmpty()) {
            fields.photo = photos.first();
            fields.extraPhotos = photos.mid(1);
        }
        fields.attachments = attachments;
        return journal.createEntry(fields);
    }
};

TEST_F(VaultExportScenarioTest, TheWholeVaultExportsIntoOneFolderWhoseLinksAllResolve)
{
    const Memo morning =
        addMemo(QStringLiteral("Réunion 10:30"), test::paris(2024, 5, 1, 14, 5), 1);
    const Memo evening = addMemo(QStringLiteral("Soirée"), test::paris(2024, 6, 1, 21, 0), 2);
    // Ids are drawn before anything is created, because the page and the journal entry link to
    // each other and each text needs the other's id.
    const QUuid projects = QUuid::createUuid();
    create(QStringLiteral("Projets: 2024"), JournalDocument{JournalDocument::Kind::folder, {}, {}},
           {}, {}, projects);
    const QUuid pageID = QUuid::createUuid();
    const QUuid entryID = QUuid::createUuid();
    const QString pageText = QStringLiteral("# Chantier\n\n![](%1.jpg)\n\n![plan](%1-2.jpg)\n\n"
                                            "[le matin](%2) et [le soir](%3)\n")
                                 .arg(test::lowerID(pageID), JournalNoteLink::url(entryID),
                                      JournalMemoLink::url(evening.metadata.id));
    const JournalAttachment report{QUuid::createUuid(), QStringLiteral("compte rendu [v2].pdf"),
                                   "%PDF"};
    create(pageText, JournalDocument{JournalDocument::Kind::page, {projects}, {}},
           {test::FakePhotoConverter::image("p1"), test::FakePhotoConverter::image("p2")}, {report},
           pageID);
    // No document makes this a journal entry rather than a page or a folder.
    create(QStringLiteral("Matin : [écouter](%1), [page](%2)")
               .arg(JournalMemoLink::url(morning.metadata.id), JournalNoteLink::url(pageID)),
           std::nullopt, {test::FakePhotoConverter::image("j")}, {}, entryID);

    const VaultExporter exporter(checksum, test::parisZone());
    VaultExporter::Report result =
        exporter.exportMemos(store.contents().memos, exports, test::paris(2024, 7, 1, 10, 0));
    // Has to follow exportMemos: it writes into the folder that call made and turns memo links
    // into the paths it reported.
    result.journalExported = JournalExportLinks::exportJournal(journal, journal.contents().files,
                                                               result.folder, result.memoPaths);
    EXPECT_EQ(result.exported, 2);
    // The page and the journal entry. The folder Projets was created in the journal as well but is
    // not counted.
    EXPECT_EQ(result.journalExported, 2);

    // Counting the links keeps the loop from passing without having checked any.
    int checked = 0;
    for (const QString &file : test::filesBelow(result.folder)) {
        if (!file.endsWith(QStringLiteral(".md")))
            continue;
        const QString markdown = result.folder + QLatin1Char('/') + file;
        for (const QString &link : renderedRelativeLinks(markdown)) {
            // A link is relative to the Markdown file that holds it and is percent-encoded.
            // Cleaning the path resolves its ".." parts, without which the prefix test below would
            // accept a link that climbs out of the export.
            const QString target =
                QDir::cleanPath(QFileInfo(markdown).absolutePath() + QLatin1Char('/') +
                                QUrl::fromPercentEncoding(link.toUtf8()));
            // The final slash keeps a neighbouring folder whose name merely begins the same way
            // from passing.
            EXPECT_TRUE(target.startsWith(result.folder + QLatin1Char('/'))) << link.toStdString();
            EXPECT_TRUE(QFileInfo(target).isFile())
                << file.toStdString() << " -> " << link.toStdString();
            ++checked;
        }
    }
    // Two photos, the attachment, the journal entry and the memo from the page; the memo and the
    // page from the entry.
    EXPECT_EQ(checked, 7);

    // The exported pages come back through the Markdown import with their photos and files.
    const MarkdownImportSelection selection = MarkdownImportSelection::scan(
        {result.folder + QStringLiteral("/Pages")}, *PosixFileSystem::shared());
    ASSERT_EQ(selection.files.size(), 1);
    // The colon of "Projets: 2024" has become an underscore in the folder name, and the first
    // eight characters of the folder's id are appended. The chain starts with the picked folder
    // itself, Pages.
    EXPECT_EQ(selection.sourceFolders.value(selection.files.first()),
              (QStringList{QStringLiteral("Pages"),
                           QStringLiteral("Projets_ 2024-") + test::lowerID(projects).left(8)}));
    const MarkdownImporter importer(std::make_shared<test::FakePhotoConverter>());
    const QList<MarkdownImporter::Prepared> back = importer.prepareNotes(selection, {});
    ASSERT_EQ(back.size(), 1);
    // These images start and end as JPEGs, so the fake converter returns them as they are and the
    // bytes can be compared directly, in order.
    EXPECT_EQ(back[0].images, (QList<QByteArray>{test::FakePhotoConverter::image("p1"),
                                                 test::FakePhotoConverter::image("p2")}));
    ASSERT_EQ(back[0].attachments.size(), 1);
    EXPECT_EQ(back[0].attachments[0].filename, report.filename);
    EXPECT_EQ(back[0].attachments[0].data, report.data);
    // Its photos under their new names; the links out of the picked folder stay and are counted.
    QString expected = pageText;
    // The import gives the page a new id and names its photos after it. The two replacements do
    // not overlap: the first looks for the id directly followed by .jpg, which -2.jpg does not
    // match.
    expected.replace(test::lowerID(pageID) + QStringLiteral(".jpg"),
                     test::lowerID(back[0].id) + QStringLiteral(".jpg"));
    expected.replace(test::lowerID(pageID) + QStringLiteral("-2.jpg"),
                     test::lowerID(back[0].id) + QStringLiteral("-2.jpg"));
    // Only the text before the first link is compared. From there on the exported page holds
    // relative paths in place of the original note and memo links.
    const QString importedHead = back[0].text.section(QStringLiteral("[le matin]"), 0, 0);
    EXPECT_EQ(importedHead, expected.section(QStringLiteral("[le matin]"), 0, 0));
    // The links to the journal entry and to the evening memo lead out of Pages, the only folder
    // picked.
    EXPECT_EQ(back[0].unresolved, 2);
}

// What the read-me says is left out is left out: the memos' conflict copies and the memo trash, and
// the journal's trash; the concurrent versions of a page are both written, each under its digest.
TEST_F(VaultExportScenarioTest, TheReadMeTellsWhatIsLeftOut)
{
    const Memo kept = addMemo(QStringLiteral("Réunion"), test::paris(2024, 5, 1, 14, 5), 1);
    const QString copy =
        store.writeConflictCopy(QByteArray("{}"), QStringLiteral("Réunion (conflit)"), kept);
    // Makes sure the conflict copy exists in the vault; otherwise its absence from the export
    // would prove nothing.
    ASSERT_TRUE(QFileInfo::exists(copy));
    const Memo thrown = addMemo(QStringLiteral("Brouillon"), test::paris(2024, 5, 2, 9, 0), 2);
    store.trash(thrown, test::paris(2024, 5, 3, 9, 0));
    const JournalEntryFile page =
        create(QStringLiteral("# Carnet"), JournalDocument{JournalDocument::Kind::page, {}, {}});
    JournalEntryContent first;
    first.text = QStringLiteral("# Carnet\n\nAjout A");
    // Both updates start from the same revision, page, and not from each other's result. That
    // leaves two concurrent versions instead of a sequence in which the second replaces the first.
    journal.updateEntry(page, first, test::utc(2024, 5, 3, 9, 0));
    JournalEntryContent second;
    second.text = QStringLiteral("# Carnet\n\nAjout B");
    journal.updateEntry(page, second, test::utc(2024, 5, 3, 9, 1));
    const JournalEntryFile gone =
        create(QStringLiteral("# Vieux"), JournalDocument{JournalDocument::Kind::page, {}, {}});
    journal.trashEntry(gone, test::utc(2024, 5, 3, 10, 0));

    const JournalInventory inventory = JournalInventory::take(journal);
    // The page counts once despite its two versions, while the export below writes both and
    // reports 2.
    EXPECT_EQ(inventory.pages, 1);
    EXPECT_EQ(inventory.trashed, 1);
    const VaultExporter exporter(checksum, test::parisZone());
    VaultExporter::Report result =
        exporter.exportMemos(store.contents().memos, exports, test::paris(2024, 7, 1, 10, 0));
    // Passes the live files of the inventory, which leave the trashed page out.
    result.journalExported =
        JournalExportLinks::exportJournal(journal, inventory.live, result.folder, result.memoPaths);
    EXPECT_EQ(result.exported, 1);
    EXPECT_EQ(result.journalExported, 2);
    const QString readme =
        QString::fromUtf8(test::readFile(result.folder + QStringLiteral("/LISEZMOI.txt")));
    EXPECT_TRUE(readme.contains(
        QStringLiteral("Ne sont pas exportés : la corbeille et les copies de conflit.")));

    QStringList markdown;
    for (const QString &file : test::filesBelow(result.folder)) {
        EXPECT_FALSE(file.contains(QStringLiteral("conflit"))) << file.toStdString();
        EXPECT_FALSE(file.contains(QStringLiteral("Brouillon"))) << file.toStdString();
        // Journal file names carry the entry's id, so the trashed page is looked for by id and the
        // memos by their titles.
        EXPECT_FALSE(file.contains(test::lowerID(gone.id))) << file.toStdString();
        if (file.endsWith(QStringLiteral(".md")))
            markdown.append(
                QString::fromUtf8(test::readFile(result.folder + QLatin1Char('/') + file)));
    }
    // Two memo files (audio and metadata), index, read-me; both versions of the page.
    ASSERT_EQ(markdown.size(), 2);
    // Each addition must be found in exactly one file: neither version may be lost or written
    // twice.
    EXPECT_TRUE(markdown.filter(QStringLiteral("Ajout A")).size() == 1);
    EXPECT_TRUE(markdown.filter(QStringLiteral("Ajout B")).size() == 1);
}

} // namespace
} // namespace brivalen

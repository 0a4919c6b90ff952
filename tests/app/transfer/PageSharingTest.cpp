/*
 * Checks the two ways an entry leaves the vault: a private folder of files made for sharing, and
 * an export into a folder the user chooses. The first returns its folder and files directly and is
 * undone by removeSharedExportFolder. The second is a function that pageExport builds from a
 * sharing service and a folder chooser, and it reports through a callback, so the tests wait for
 * an outcome before looking at the disk. The last test starts a second environment over a folder
 * with leftovers to see what is cleared.
 */
#include "app/transfer/PageSharing.h"

#include "core/journal/JournalEntryError.h"
#include "core/journal/JournalEntryStore.h"
#include "tests/app/library/LibraryFixture.h"
#include "tests/app/shell/ShellFakes.h"
#include "tests/support/CreatedModes.h"
#include "tests/support/TestWait.h"

#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace brivalen {
namespace {

using test::utc;

class PageSharingTest : public test::LibraryFixture {
protected:
    // Only the path is set here. The export has to create the folder itself, which lets the first
    // test check the mode it is created with.
    PageSharingTest() { m_shares = m_root.path() + QStringLiteral("/shares"); }

    JournalEntryFile addPage(const QString &text, const QList<JournalAttachment> &attachments = {},
                             const std::optional<QByteArray> &photo = std::nullopt)
    {
        JournalEntry::Fields fields = test::fields(text);
        // A fixed creation time, so that a page without a usable first line has a predictable
        // name, 2025-03-09.
        fields.createdAt = utc(2025, 3, 9, 23);
        fields.document = JournalDocument{JournalDocument::Kind::page, {}, std::nullopt};
        fields.attachments = attachments;
        fields.photo = photo;
        return store().createEntry(fields);
    }

    JournalEntryStore store() const { return m_environment->journalStore(); }

    // Drops the folders from the paths, so a file in a subfolder is listed by its bare name; where
    // a file lies has to be checked on the full path.
    static QStringList names(const QStringList &files)
    {
        QStringList result;
        for (const QString &file : files)
            result.append(QFileInfo(file).fileName());
        return result;
    }

    QString m_shares;
};

TEST_F(PageSharingTest, SharesThePageMarkdownUnderItsNameWithPhotoAndAttachmentsInAPrivateFolder)
{
    // An attachment that is itself Markdown must not take the page's name.
    const JournalEntryFile page = addPage(
        QStringLiteral("# Réunion: bilan\nSuite"),
        {JournalAttachment{QUuid::createUuid(), QStringLiteral("0-notes.md"), QByteArray("piece")}},
        test::jpeg());
    // Forgets the calls made while the page was stored, so that the modes read below come from the
    // export alone.
    m_fileSystem->clearCalls();
    const JournalSharedExport shared = PageSharing::exportPageForSharing(page, store(), m_shares);

    EXPECT_TRUE(QFileInfo(shared.folder).fileName().startsWith(QStringLiteral("Partage-")));
    // "Partage-" has 8 characters, and 36 is the length of a UUID written without braces.
    EXPECT_EQ(QFileInfo(shared.folder).fileName().size(), 8 + 36);
    // The folders that hold what is shared are owner only from their creation.
    const auto created = test::createdModes(*m_fileSystem, m_root.path());
    // Octal 0700 gives the owner full access and the group and others none. The keys are paths
    // relative to the fixture's root.
    EXPECT_EQ(created.value(QStringLiteral("shares")), 0700u);
    EXPECT_EQ(created.value("shares/" + QFileInfo(shared.folder).fileName()), 0700u);

    const QString id = page.id.toString(QUuid::WithoutBraces).toLower();
    const QStringList files = names(shared.files);
    // The heading mark is dropped and the colon replaced: "# Réunion: bilan" becomes "Réunion_
    // bilan.md".
    EXPECT_TRUE(files.contains(QStringLiteral("Réunion_ bilan.md")))
        << files.join(u',').toStdString();
    EXPECT_TRUE(files.contains(QStringLiteral("0-notes.md")));
    EXPECT_TRUE(files.contains(id + QStringLiteral(".jpg")));
    // The entry's own .json and .txt files must stay out of what is shared.
    EXPECT_FALSE(files.contains(id + QStringLiteral(".json")));
    EXPECT_FALSE(files.contains(id + QStringLiteral(".txt")));
    EXPECT_TRUE(QFileInfo::exists(shared.folder + QStringLiteral("/Réunion_ bilan.md")));
    // The attachment stays an attachment, with its own content.
    for (const QString &file : shared.files)
        if (file.endsWith(QStringLiteral("/0-notes.md"))) {
            // The attachment lies in a subfolder whose name ends in "-files", while the page's
            // Markdown is at the top of the shared folder.
            EXPECT_TRUE(file.contains(QStringLiteral("-files/")));
        }

    // Removal may be repeated: a folder already gone and an empty path must both pass without an
    // exception.
    PageSharing::removeSharedExportFolder(shared.folder);
    EXPECT_FALSE(QFileInfo::exists(shared.folder));
    PageSharing::removeSharedExportFolder(shared.folder);
    PageSharing::removeSharedExportFolder({});
}

TEST_F(PageSharingTest, ThePageNameComesFromItsFirstLineOrItsCreationDay)
{
    struct Row {
        QString text;
        QString name;
    };
    // Ten characters over the length kept: the name is the first 60. In the rows below, leading
    // empty lines are skipped, and a line of dots and spaces counts as no name, so the creation
    // day takes its place.
    const QString longLine(70, QLatin1Char('a'));
    for (const Row &row :
         {Row{QStringLiteral("# Réunion: bilan"), QStringLiteral("Réunion_ bilan")},
          Row{QStringLiteral("\n\nDeuxième ligne"), QStringLiteral("Deuxième ligne")},
          Row{QStringLiteral(" . . "), QStringLiteral("2025-03-09")},
          Row{QString(), QStringLiteral("2025-03-09")}, Row{longLine, longLine.left(60)}}) {
        const JournalEntryFile page = addPage(row.text);
        // The name is compared without the .md extension that the shared file carries.
        EXPECT_EQ(PageSharing::sharedPageFileName(page, store()), row.name)
            << row.text.toStdString();
    }
}

TEST_F(PageSharingTest, ADeletedPageLeavesNothingToShareAndNoFolder)
{
    const JournalEntryFile page = addPage(QStringLiteral("Bientôt partie"));
    const JournalEntryFile trashed = store().trashEntry(page, utc(2025, 3, 10));
    EXPECT_THROW(PageSharing::exportPageForSharing(trashed, store(), m_shares), JournalEntryError);
    // The listing is also empty when the folder doesn't exist, so this holds whether or not the
    // export created m_shares before it threw.
    EXPECT_TRUE(QDir(m_shares).entryList(QDir::Dirs | QDir::NoDotAndDotDot).isEmpty());
}

TEST_F(PageSharingTest, TheOneEntryExportMakesItsOwnFolderAndShowsIt)
{
    const JournalEntryFile page = addPage(QStringLiteral("Une page"));
    const QString parent = m_root.path() + QStringLiteral("/Chosen");
    QDir().mkpath(parent);
    test::FakeSharing sharing;

    // Cancelling the folder choice is no failure and creates nothing.
    std::optional<bool> outcome;
    // An empty path from the chooser means the user cancelled. The outcome is checked without
    // waiting, so the callback must have run before the call returns.
    PageSharing::pageExport(&sharing, [](QWidget *) { return QString(); })(
        page, store(), nullptr, [&](bool succeeded) { outcome = succeeded; });
    EXPECT_EQ(outcome, true);
    EXPECT_TRUE(QDir(parent).isEmpty());

    // Without this reset the wait below would see the outcome of the cancelled export and end at
    // once.
    outcome.reset();
    PageSharing::pageExport(&sharing, [&](QWidget *) { return parent; })(
        page, store(), nullptr, [&](bool succeeded) { outcome = succeeded; });
    ASSERT_TRUE(brivalen::test::waitFor([&] { return outcome.has_value(); }));
    EXPECT_TRUE(*outcome);
    const QStringList made = QDir(parent).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    ASSERT_EQ(made.size(), 1);
    EXPECT_TRUE(made.constFirst().startsWith(QStringLiteral("Brivalen-")));
    EXPECT_EQ(made.constFirst().size(), 17);
    // The sharing service is asked once, and for the new folder, not for the parent that the user
    // chose.
    EXPECT_EQ(sharing.shown, QStringList{parent + QLatin1Char('/') + made.constFirst()});
}

// A desktop without a file manager to show the export.
class NoFileManager final : public SharingService {
public:
    bool canShowItems() const override { return false; }
    bool canSendMail() const override { return false; }
    QString showItems(const QStringList &) override { return QStringLiteral("indisponible"); }
    QString sendMail(const QStringList &) override { return QStringLiteral("indisponible"); }
};

// The one-entry export holds the folder its entry needs and no empty one; when no file manager
// can show it, a message says where it went.
TEST_F(PageSharingTest, TheOneEntryExportSaysWhereItWentWhenNothingCanShowIt)
{
    const JournalEntryFile page = addPage(QStringLiteral("Une page"));
    JournalEntry::Fields fields = test::fields(QStringLiteral("Une entrée"));
    fields.document = JournalDocument{JournalDocument::Kind::journal, {}, std::nullopt};
    const JournalEntryFile entry = store().createEntry(fields);
    // The two rows differ in the kind of document, which decides the folder expected inside the
    // export: Pages for a page, Journal for a journal entry.
    const struct {
        JournalEntryFile file;
        QString folder;
    } rows[] = {{page, QStringLiteral("Pages")}, {entry, QStringLiteral("Journal")}};
    NoFileManager sharing;
    for (const auto &row : rows) {
        SCOPED_TRACE(row.folder.toStdString());
        const QString parent = m_root.path() + QStringLiteral("/Choisi-") + row.folder;
        QDir().mkpath(parent);
        // A new window for each row, since the message is looked up among its children; with a
        // shared one, the first row's message could be found again.
        QWidget window;
        std::optional<bool> outcome;
        PageSharing::pageExport(&sharing, [&](QWidget *) { return parent; })(
            row.file, store(), &window, [&](bool succeeded) { outcome = succeeded; });
        ASSERT_TRUE(brivalen::test::waitFor([&] { return outcome.has_value(); }));
        // The export counts as a success even though nothing could show it, because the files were
        // written.
        EXPECT_TRUE(*outcome);
        const QStringList made = QDir(parent).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        ASSERT_EQ(made.size(), 1);
        const QString folder = parent + QLatin1Char('/') + made.constFirst();
        // The list must match exactly, so an empty folder for the other kind would fail the test.
        EXPECT_EQ(QDir(folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot),
                  QStringList{row.folder});
        auto *told = window.findChild<QMessageBox *>(QStringLiteral("journal.page.exported"));
        ASSERT_TRUE(told);
        EXPECT_TRUE(told->text().contains(folder)) << told->text().toStdString();
    }
}

TEST_F(PageSharingTest, SharesLeftByAnEarlierRunAreClearedAtStartUp)
{
    const QString disk = m_root.path() + QStringLiteral("/disk");
    const QString stale = disk + QStringLiteral("/Partage-0000");
    QDir().mkpath(stale + QStringLiteral("/Journal"));
    QDir().mkpath(disk + QStringLiteral("/Autre"));
    // The third path is the sharing root. The leftovers must be gone once the environment is
    // constructed, without any share being made.
    AppEnvironment environment(
        {m_root.path() + QStringLiteral("/Other"), m_root.path() + QStringLiteral("/tmp2"), disk},
        AppSettings::shared(), m_fileSystem, std::make_shared<Sha256ChecksumProvider>(), m_clock);
    EXPECT_EQ(environment.sharingRoot(), disk);
    EXPECT_FALSE(QFileInfo::exists(stale));
    // Only the folder with the "Partage-" prefix goes; a neighbour under another name stays.
    EXPECT_TRUE(QFileInfo::exists(disk + QStringLiteral("/Autre")));
}

} // namespace
} // namespace brivalen

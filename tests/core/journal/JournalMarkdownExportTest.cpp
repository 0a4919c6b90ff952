/*
 * Checks the folder tree and the file contents that a journal export writes. Each test creates
 * entries in the fixture's store, exports chosen revisions into a temporary directory of its own,
 * then compares paths and bytes with values written out by hand. The journal entries go under
 * Journal and the pages under Pages, in a directory for their folder. Rewriting links needs two
 * functions handed to the export, one that finds the targets in the text and one that replaces
 * them; linkTargets and rewriteLinks play those parts here.
 */
#include "core/foundation/VaultJSONReader.h"
#include "core/journal/JournalText.h"
#include "tests/core/journal/JournalFixtures.h"
#include "tests/support/TestFiles.h"

#include <QDirIterator>
#include <QRegularExpression>

namespace brivalen {
namespace {

using Kind = JournalDocument::Kind;

QString lower(const QUuid &id)
{
    return JournalEntryFile::uuidText(id);
}

class JournalMarkdownExportTest : public test::StoreFixture {
protected:
    QTemporaryDir destination;

    QString out(const QString &relative) const { return destination.filePath(relative); }
    // Lists directories as well as files, hidden ones included, so a leftover temporary file would
    // show up in a comparison. Sorting is needed because the iterator promises no order.
    QStringList exported() const
    {
        QStringList items;
        QDirIterator it(destination.path(), QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            items.append(QDir(destination.path()).relativeFilePath(it.next()));
        items.sort();
        return items;
    }
    // A folder is itself a journal entry, told apart by its document kind. A test passes a fixed
    // identifier when it has to predict the directory name, which ends with the first digits of
    // that identifier.
    JournalEntryFile folder(const JournalEntryStore &s, const QString &name,
                            const QList<QUuid> &parents = {}, const QUuid &id = QUuid::createUuid())
    {
        JournalEntry::Fields fields = test::fields(name);
        fields.id = id;
        fields.document = JournalDocument{Kind::folder, parents, std::nullopt};
        return s.createEntry(fields);
    }
    JournalEntryFile page(const JournalEntryStore &s, const QString &text,
                          const QList<QUuid> &folders = {})
    {
        JournalEntry::Fields fields = test::fields(text);
        fields.document = JournalDocument{Kind::page, folders, std::nullopt};
        return s.createEntry(fields);
    }
    // Expects exactly eight hexadecimal digits, the first group of a UUID: "3f2a9c1d" gives
    // 3f2a9c1d-0000-4000-8000-000000000001. Another length would not parse and would give a null
    // identifier.
    static QUuid idStartingWith(const char *hex)
    {
        return QUuid::fromString(QLatin1String(hex) +
                                 QStringLiteral("-0000-4000-8000-000000000001"));
    }
};

// The link functions as the export model passes them, reduced to what the journal needs: note
// and memo links found by their text, and a rewrite of inline destinations.
QSet<JournalLinkedContent> linkTargets(const QString &markdown)
{
    QSet<JournalLinkedContent> targets;
    // Captures the address between the parentheses, up to the first space or closing parenthesis.
    // Being static, the expression is compiled once for all calls.
    static const QRegularExpression link(QStringLiteral(R"(\((brivalen://[^)\s]+)\))"));
    for (auto it = link.globalMatch(markdown); it.hasNext();) {
        const QString url = it.next().captured(1);
        // An address that is neither a note nor a memo link is passed over, so the export is not
        // asked to resolve it.
        if (const auto note = JournalNoteLink::noteID(url))
            targets.insert(JournalLinkedContent::forNote(*note));
        else if (const auto memo = JournalMemoLink::memoID(url))
            targets.insert(JournalLinkedContent::forMemo(*memo));
    }
    return targets;
}

QString rewriteLinks(const QString &markdown, const QHash<QString, QString> &replacements)
{
    QString text = markdown;
    // The parentheses are part of the search, so an address is replaced only as a whole
    // destination: one that merely begins another address, or stands in plain prose, is left
    // alone.
    for (auto it = replacements.cbegin(); it != replacements.cend(); ++it)
        text.replace(QLatin1Char('(') + it.key() + QLatin1Char(')'),
                     QLatin1Char('(') + it.value() + QLatin1Char(')'));
    return text;
}

TEST_F(JournalMarkdownExportTest, NothingCurrentLeavesTheDestinationUntouched)
{
    // With no revision to export, not even the Journal and Pages directories are created.
    EXPECT_EQ(store().exportMarkdown({}, destination.path()), 0);
    EXPECT_TRUE(exported().isEmpty());
}

TEST_F(JournalMarkdownExportTest, EntriesPagesAndFoldersMakeTheTree)
{
    const auto s = store();
    const QUuid voyagesID = idStartingWith("3f2a9c1d");
    const JournalEntryFile voyages = folder(s, QStringLiteral("Voyages: été"), {}, voyagesID);
    const JournalEntryFile gone = folder(s, QStringLiteral("Supprimé"));
    // The folder is trashed before its page is created below, so that page names a parent that
    // exists in the store but is no longer current.
    s.trashEntry(gone, test::date(2));
    const QUuid elsewhere = QUuid::createUuid();

    JournalEntry::Fields entry = test::fields(QStringLiteral("Matin ![](photo.jpg)"));
    entry.photo = test::jpeg(64, 'p');
    // Together with the main photo these make three images. The main one takes the plain name and
    // the extras are numbered from 2, so extraPhotos[1] ends up in the file "-3.jpg".
    entry.extraPhotos = QList<QByteArray>{test::jpeg(64, 'q'), test::jpeg(64, 'r')};
    entry.handwriting = QByteArray("dessin");
    entry.audio = JournalAudio{test::m4a(), 3};
    entry.attachments = QList<JournalAttachment>{
        {QUuid::createUuid(), QStringLiteral("rapport [final].pdf"), QByteArray("pdf")},
        {QUuid::createUuid(), QStringLiteral("été 100%.txt"), QByteArray("txt")}};
    const JournalEntryFile journal = s.createEntry(entry);
    // Four pages cover the cases of placement: in a current folder, in a trashed one, in a folder
    // the store has never held, and a page that is itself in the trash.
    const JournalEntryFile inVoyages = page(s, QStringLiteral("Lisbonne"), {voyagesID});
    const JournalEntryFile inGone = page(s, QStringLiteral("Orpheline"), {gone.id});
    const JournalEntryFile unknown = page(s, QStringLiteral("Ailleurs"), {elsewhere});
    const JournalEntryFile deleted = s.trashEntry(page(s, QStringLiteral("Jetée")), test::date(3));

    const int count = s.exportMarkdown(s.contents().files, destination.path());
    // The journal entry and the three pages still current. The folder Voyages shapes the tree but
    // is not counted, and the trashed page is left out.
    EXPECT_EQ(count, 4);

    // The colon becomes an underscore while the space and the accents stay. The first eight digits
    // of the identifier follow, which keeps apart two folders with the same title.
    const QString voyagesFolder = QStringLiteral("Pages/Voyages_ été-3f2a9c1d");
    const QString base = QStringLiteral("Journal/") + lower(journal.id);
    const QString files = base + QStringLiteral("-files/");
    // Each attachment has a directory named after its identifier, so two attachments with the same
    // file name do not overwrite each other and the name can be kept as it is.
    const QString report = files + lower(entry.attachments->at(0).id);
    const QString summer = files + lower(entry.attachments->at(1).id);
    QStringList expected{
        QStringLiteral("Journal"),
        base + QStringLiteral(".txt"),
        base + QStringLiteral(".md"),
        base + QStringLiteral(".json"),
        base + QStringLiteral(".jpg"),
        base + QStringLiteral("-2.jpg"),
        base + QStringLiteral("-3.jpg"),
        base + QStringLiteral(".drawing"),
        base + QStringLiteral(".m4a"),
        base + QStringLiteral("-files"),
        report,
        report + QStringLiteral("/rapport [final].pdf"),
        summer,
        summer + QStringLiteral("/été 100%.txt"),
        QStringLiteral("Pages"),
        voyagesFolder,
        voyagesFolder + QLatin1Char('/') + lower(inVoyages.id) + QStringLiteral(".txt"),
        voyagesFolder + QLatin1Char('/') + lower(inVoyages.id) + QStringLiteral(".md"),
        voyagesFolder + QLatin1Char('/') + lower(inVoyages.id) + QStringLiteral(".json"),
    };
    for (const JournalEntryFile &orphan : {inGone, unknown}) {
        // When the parent folder is not among the current entries there is no title to use, so the
        // directory takes the folder's full identifier. The page is still exported and not lost
        // with its folder.
        const QString folderName = lower(orphan == inGone ? gone.id : elsewhere);
        expected << QStringLiteral("Pages/") + folderName;
        for (const char *extension : {".txt", ".md", ".json"})
            expected << QStringLiteral("Pages/") + folderName + QLatin1Char('/') +
                            lower(orphan.id) + QLatin1String(extension);
    }
    expected.sort();
    // Comparing the whole sorted list catches a file too many as well as a missing one.
    EXPECT_EQ(exported(), expected);
    // Others may read the export, only its owner may change it.
    for (const char *top : {"Journal", "Pages"})
        EXPECT_EQ(test::entriesWithOtherModes(out(QLatin1String(top)), 0644, 0755), QStringList())
            << top;
    EXPECT_FALSE(exported().join(QLatin1Char(' ')).contains(lower(deleted.id)));

    EXPECT_EQ(test::readFile(out(base + QStringLiteral(".txt"))), entry.text.toUtf8());
    EXPECT_EQ(test::readFile(out(base + QStringLiteral("-3.jpg"))), entry.extraPhotos->at(1));
    EXPECT_EQ(test::readFile(out(report + QStringLiteral("/rapport [final].pdf"))), "pdf");
    // The attachments are added after the text as links. The label escapes its square brackets
    // with backslashes, while the address percent-encodes them along with spaces and the percent
    // sign: "été 100%.txt" becomes "été%20100%25.txt", its accents left readable. The image link
    // already in the text comes out unchanged.
    EXPECT_EQ(QString::fromUtf8(test::readFile(out(base + QStringLiteral(".md")))),
              entry.text + QStringLiteral("\n\n[rapport \\[final\\].pdf](") + lower(journal.id) +
                  QStringLiteral("-files/") + lower(entry.attachments->at(0).id) +
                  QStringLiteral("/rapport%20%5Bfinal%5D.pdf)\n\n[été 100%.txt](") +
                  lower(journal.id) + QStringLiteral("-files/") +
                  lower(entry.attachments->at(1).id) + QStringLiteral("/été%20100%25.txt)"));
}

TEST_F(JournalMarkdownExportTest, TheJsonHoldsNoMediaBytesOnlyTheirInventory)
{
    const auto s = store();
    JournalEntry::Fields fields = test::fields(QStringLiteral("Avec médias"));
    fields.photo = test::jpeg(4096, 'p');
    fields.attachments = QList<JournalAttachment>{
        {QUuid::createUuid(), QStringLiteral("note.pdf"), QByteArray(5000, 'n')}};
    const JournalEntryFile file = s.createEntry(fields);
    s.exportMarkdown({file}, destination.path());

    const QByteArray json =
        test::readFile(out(QStringLiteral("Journal/") + lower(file.id) + QStringLiteral(".json")));
    // The photo and the attachment hold over 9000 bytes between them, so a file under 2000 bytes
    // cannot contain them in any plain encoding.
    EXPECT_LT(json.size(), 2000);
    EXPECT_FALSE(json.contains(QByteArray(4096, 'p').toBase64().left(64)));
    const VaultJSONReader reader = VaultJSONReader::parse(json);
    // The exported JSON can be read back as an entry, but one without media. What was attached is
    // known only from the inventory object, read separately below.
    const JournalEntry header = JournalEntry::fromJSON(reader);
    EXPECT_EQ(header.text, fields.text);
    EXPECT_FALSE(header.photo);
    EXPECT_FALSE(header.attachments);
    const VaultJSONReader inventory = reader.object(QStringLiteral("inventory"));
    EXPECT_EQ(inventory.integer(QStringLiteral("photoCount")), 1);
    EXPECT_EQ(inventory.array(QStringLiteral("attachmentNames")).strings(),
              QStringList{QStringLiteral("note.pdf")});

    // Ten photos of 8 MiB, beyond any one JSON file with its media inlined: a few hundred bytes
    // without them.
    JournalEntry big = JournalEntry::make(test::fields(QStringLiteral("Dix photos")));
    big.photo = test::jpeg(JournalEntry::maximumPhotoBytes, 'a');
    big.extraPhotos = QList<QByteArray>(9, test::jpeg(JournalEntry::maximumPhotoBytes, 'b'));
    EXPECT_LT(JournalEntryStore::exportedJSON(big).size(), 1000);
}

TEST_F(JournalMarkdownExportTest, FolderNamesStaySafeShortAndWithinTheirBytes)
{
    const QUuid id = idStartingWith("0a1b2c3d");
    // Each refused character becomes one underscore, so "<b>|" gives two in a row at its end.
    // Spaces and dots at both ends are trimmed, and a title with nothing left is called "Folder".
    // The title is cut at 80 characters, then at 200 bytes: 66 euro signs take 198 bytes and a
    // 67th would make 201. The last row, 180 + 8 = 188 bytes, fits, so its emoji must stay whole.
    const struct {
        QString text;
        QString name;
    } rows[] = {
        {QStringLiteral("a/b:c"), QStringLiteral("a_b_c-0a1b2c3d")},
        {QStringLiteral("a<b>|c"), QStringLiteral("a_b__c-0a1b2c3d")},
        {QStringLiteral("tab\tet\u200Djoint"), QStringLiteral("tab_et_joint-0a1b2c3d")},
        {QStringLiteral(" . . "), QStringLiteral("Folder-0a1b2c3d")},
        {QStringLiteral("..Été.."), QStringLiteral("Été-0a1b2c3d")},
        {QString(100, QLatin1Char('x')),
         QString(80, QLatin1Char('x')) + QStringLiteral("-0a1b2c3d")},
        // Eighty characters of three bytes each would make 240 bytes: cut at 200.
        {QString(100, QChar(0x20AC)), QString(66, QChar(0x20AC)) + QStringLiteral("-0a1b2c3d")},
        {QString(60, QChar(0x20AC)) + QStringLiteral("\U0001F600\U0001F600"),
         QString(60, QChar(0x20AC)) + QStringLiteral("\U0001F600\U0001F600-0a1b2c3d")},
    };
    for (const auto &row : rows) {
        const QString name = JournalEntryStore::exportFolderName(row.text, id);
        EXPECT_EQ(name, row.name) << row.text.toStdString();
        // At most 200 bytes of title, then the hyphen and eight digits: 200 + 1 + 8 = 209.
        EXPECT_LE(JournalText::utf8Size(name), 209);
    }
    // The shared function only replaces characters: it adds no identifier. The soft hyphen is
    // replaced although it is invisible, but an emoji, stored as two UTF-16 units, must come
    // through intact.
    EXPECT_EQ(sanitizedFileName(QStringLiteral("a<b>|c")), QStringLiteral("a_b__c"));
    EXPECT_EQ(sanitizedFileName(QStringLiteral("été \U0001F600\u00AD")),
              QStringLiteral("été \U0001F600_"));
}

TEST_F(JournalMarkdownExportTest, ConcurrentVersionsEachGetTheirFilesAndPhotoNames)
{
    const auto s = store();
    JournalEntry::Fields fields = test::fields();
    fields.photo = test::jpeg(64, 'p');
    fields.extraPhotos = QList<QByteArray>{test::jpeg(64, 'q')};
    const JournalEntryFile first = s.createEntry(fields);
    const QString id = lower(first.id);
    // Names the photos in each form a text can use: an inline image, one with "./" in front, a
    // reference definition, and a plain mention in a sentence, which is not a link.
    const QString text = QStringLiteral("![](") + id + QStringLiteral(".jpg) et ![](./") + id +
                         QStringLiteral("-2.jpg)\n\n[p]: ./") + id +
                         QStringLiteral("-2.jpg\n\nLe fichier ") + id + QStringLiteral(".jpg");
    const JournalEntryFile a =
        s.updateEntry(first, {text, fields.photo, fields.extraPhotos}, test::date(2));
    // Both updates start from the same first revision, so neither replaces the other and the entry
    // has two current versions.
    const JournalEntryFile b = s.updateEntry(
        first, {text + QStringLiteral(" B"), fields.photo, fields.extraPhotos}, test::date(3));
    EXPECT_EQ(s.exportMarkdown(s.contents().files, destination.path()), 2);

    for (const JournalEntryFile &version : {a, b}) {
        // With two versions the identifier alone would give both the same file names, so the
        // digest of the version is added: id.digest.md, id.digest-2.jpg and so on.
        const QString base = id + QLatin1Char('.') + version.digest;
        for (const char *suffix : {".txt", ".md", ".json", ".jpg", "-2.jpg"})
            EXPECT_TRUE(
                QFile::exists(out(QStringLiteral("Journal/") + base + QLatin1String(suffix))))
                << suffix;
        const QString markdown = QString::fromUtf8(
            test::readFile(out(QStringLiteral("Journal/") + base + QStringLiteral(".md"))));
        // The three links follow the photos to their new names; the mention in the sentence keeps
        // the old one. Only the beginning is compared because the second version ends with " B".
        EXPECT_TRUE(markdown.startsWith(
            QStringLiteral("![](") + base + QStringLiteral(".jpg) et ![](./") + base +
            QStringLiteral("-2.jpg)\n\n[p]: ./") + base + QStringLiteral("-2.jpg\n\nLe fichier ") +
            id + QStringLiteral(".jpg")))
            << markdown.toStdString();
    }
}

TEST_F(JournalMarkdownExportTest, LinksToNotesAndRecordingsBecomeRelativePaths)
{
    const auto s = store();
    const QUuid projetsID = idStartingWith("1a2b3c4d");
    folder(s, QStringLiteral("Projets"), {}, projetsID);
    const JournalEntryFile target = s.createEntry(test::fields(QStringLiteral("Cible")));
    const JournalEntryFile other = s.createEntry(test::fields(QStringLiteral("Autre")));
    const MemoID memo = *MemoID::validated(QStringLiteral("01HXYZ0000000000000000000A"));
    const MemoID unknownMemo = *MemoID::validated(QStringLiteral("01HXYZ0000000000000000000B"));
    const QString memoPath = QStringLiteral("2024/05/2024-05-01 14h05 \u2013 Réunion.m4a");

    JournalEntry::Fields pageFields = test::fields();
    pageFields.document = JournalDocument{Kind::page, {projetsID}, std::nullopt};
    // The page links to itself, which works because its identifier is already set in the fields
    // before the entry is created.
    pageFields.text =
        QStringLiteral("[cible](%1) [memo](%2) [inconnu](%3) [moi](%4)")
            .arg(JournalNoteLink::url(target.id), JournalMemoLink::url(memo),
                 JournalMemoLink::url(unknownMemo), JournalNoteLink::url(pageFields.id));
    const JournalEntryFile pageFile = s.createEntry(pageFields);
    JournalEntry::Fields journalFields =
        test::fields(QStringLiteral("[voisin](%1)").arg(JournalNoteLink::url(other.id)));
    const JournalEntryFile journalFile = s.createEntry(journalFields);

    const QHash<MemoID, QString> memoPaths{{memo, memoPath}};
    s.exportMarkdown(s.contents().files, destination.path(), memoPaths, linkTargets, rewriteLinks);

    const QString pageMarkdown = QString::fromUtf8(test::readFile(out(
        QStringLiteral("Pages/Projets-1a2b3c4d/") + lower(pageFile.id) + QStringLiteral(".md"))));
    // The page lies two directories below the root, hence "../../" before both paths. In the
    // memo's path spaces and the en dash are percent-encoded while the accent stays. The memo
    // without a known path and the link from the page to itself keep their original addresses.
    EXPECT_EQ(pageMarkdown,
              QStringLiteral("[cible](../../Journal/%1.md) "
                             "[memo](../../2024/05/2024-05-01%2014h05%20%E2%80%93%20Réunion.m4a) "
                             "[inconnu](%2) [moi](%3)")
                  .arg(lower(target.id), JournalMemoLink::url(unknownMemo),
                       JournalNoteLink::url(pageFile.id)));
    // Two entries in the same directory need only the file name, without any "../".
    EXPECT_EQ(QString::fromUtf8(test::readFile(
                  out(QStringLiteral("Journal/") + lower(journalFile.id) + QStringLiteral(".md")))),
              QStringLiteral("[voisin](%1.md)").arg(lower(other.id)));

    // Without the link functions, or without memo paths, links stay as written.
    QTemporaryDir plain;
    // Only the page is passed, not its folder, so the directory below is named after the folder's
    // full identifier and not "Projets-1a2b3c4d".
    s.exportMarkdown({pageFile}, plain.path());
    EXPECT_EQ(QString::fromUtf8(test::readFile(
                  plain.filePath(QStringLiteral("Pages/") + lower(projetsID) + QLatin1Char('/') +
                                 lower(pageFile.id) + QStringLiteral(".md")))),
              pageFields.text);
}

TEST_F(JournalMarkdownExportTest, CancellationKeepsWhatWasWritten)
{
    const auto s = store();
    for (int i = 0; i < 3; ++i)
        s.createEntry(test::fields(QStringLiteral("Entrée %1").arg(i)));
    int asked = 0;
    // The revisions are listed first (three questions), then each entry asks once.
    const auto cancelled = [&] { return ++asked > 5; };
    EXPECT_THROW(s.exportMarkdown(s.contents().files, destination.path(), {}, {}, {}, cancelled),
                 CancellationError);
    QDir journal(out(QStringLiteral("Journal")));
    EXPECT_EQ(journal.entryList({QStringLiteral("*.md")}, QDir::Files).size(), 2);
}

} // namespace
} // namespace brivalen

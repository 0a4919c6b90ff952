// Notes edited outside come back as revisions only when they can be tied to the right entry;
// anything else is refused and left on disk, and links come back to what they pointed at.
#include "tests/core/notes/OpenJournalMirrorFixture.h"

#include "core/journal/JournalLinks.h"

#include <QFileInfo>

#include <variant>

namespace brivalen {
namespace {

using Case = JournalEntryError::Case;

class OpenJournalImportTest : public test::MirrorFixture {
protected:
    JournalEntryStore s = store();

    QString notePath(const JournalEntryFile &file) const
    {
        return OpenJournalMirror::openJournalPaths(JournalRevisionRecords::load(s)).value(file.id);
    }
    // The current revisions of one entry, with their headers.
    QList<JournalEntry> heads(const QUuid &id) const
    {
        QList<JournalEntry> result;
        const auto records = JournalRevisionRecords::load(s);
        for (const auto &file : JournalRevisionRecords::currentRevisionFiles(records.headers)) {
            if (file.id == id)
                result.append(records.headers.value(file));
        }
        return result;
    }
    // Imports one note as the pass does; the error case when it is refused.
    std::variant<bool, Case> import(const QByteArray &bytes, const QString &path,
                                    const std::optional<OpenJournalPublication> &publication) const
    {
        const OpenJournalMirror mirror(s);
        auto records = JournalRevisionRecords::load(s);
        const auto ids = mirror.openJournalNoteIDs({{path, bytes}}, records);
        try {
            return mirror.importOpenJournalNote(bytes, path, ids, publication, records,
                                                s.purgedNames());
        } catch (const JournalEntryError &error) {
            return error.errorCase();
        }
    }
    static QByteArray edited(QByteArray note, const QByteArray &from, const QByteArray &to)
    {
        note.replace(from, to);
        return note;
    }
};

TEST_F(OpenJournalImportTest, NotesThatCannotBeTiedToTheirEntryAreRefused)
{
    const auto published = s.createEntry(page("Une page publiée"));
    const auto other = s.createEntry(page("Une autre page"));
    const auto state = pass(s).state;
    const QString path = notePath(published);
    const QByteArray note = read(path);
    const auto publication = state.notes.value(path);
    const QString id = JournalEntryFile::uuidText(published.id);
    const QString otherID = JournalEntryFile::uuidText(other.id);
    const QString unknownBase = id + "." + QString(64, 'f') + ".entry";

    const struct {
        const char *name;
        QByteArray bytes;
        QString path;
        std::optional<OpenJournalPublication> publication;
        std::variant<bool, Case> expected;
    } rows[] = {
        {"untouched", note, path, publication, false},
        {"edited", edited(note, "---\nUne page publiée", "---\nUne page modifiée"), path,
         publication, true},
        {"base missing from the records",
         edited(note, published.filename.toUtf8(), unknownBase.toUtf8()), path, std::nullopt,
         Case::invalidEntry},
        {"identifier of another entry",
         edited(note, "brivalen-id: " + id.toUtf8(), "brivalen-id: " + otherID.toUtf8()), path,
         std::nullopt, Case::invalidEntry},
        {"identifier of another entry at the published path",
         edited(edited(note, "brivalen-id: " + id.toUtf8(), "brivalen-id: " + otherID.toUtf8()),
                "---\nUne page publiée", "---\nUne page modifiée"),
         path, publication, Case::invalidEntry},
        {"no base, identifier of an existing entry",
         "---\nbrivalen-id: \"" + otherID.toUtf8() + "\"\n---\nPrise de contrôle\n",
         "Notes/Nouvelle.md", std::nullopt, Case::invalidEntry},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        const QStringList before = tree();
        const auto result = import(row.bytes, row.path, row.publication);
        EXPECT_EQ(result, row.expected);
        if (row.expected != std::variant<bool, Case>(true))
            EXPECT_EQ(tree(), before);
    }
    // Only the one edit made a revision; the other entry is untouched.
    ASSERT_EQ(heads(published.id).size(), 1);
    EXPECT_TRUE(heads(published.id).first().text.contains("modifiée"));
    EXPECT_EQ(heads(other.id).first().supersedes, std::nullopt);
}

TEST_F(OpenJournalImportTest, NoteOfAPurgedRevisionIsRemovedUntouchedAndKeptWhenEdited)
{
    const auto untouched = s.createEntry(page("Page oubliée"));
    const auto edited = s.createEntry(page("Page retouchée"));
    pass(s);
    const QString untouchedPath = notePath(untouched);
    const QString editedPath = notePath(edited);
    save(editedPath, OpenJournalImportTest::edited(read(editedPath), "---\nPage retouchée",
                                                   "---\nPage réécrite"));
    // Both go to the trash and are purged before the next pass sees the edit.
    s.trashEntry(untouched, test::date(2));
    s.trashEntry(edited, test::date(2));
    s.purgeTrash({});
    ASSERT_TRUE(s.purgedNames().contains(edited.filename));

    const auto result = pass(s);
    EXPECT_FALSE(QFileInfo::exists(at(untouchedPath)));
    // The edit is neither lost nor brought back to life: it stays on disk and is reported.
    EXPECT_TRUE(read(editedPath).contains("réécrite"));
    EXPECT_TRUE(result.contents.unreadable.contains(at(editedPath)));
    EXPECT_TRUE(heads(edited.id).isEmpty());
}

TEST_F(OpenJournalImportTest, CopyOfANoteBecomesARevisionOfTheSameEntryAtTheCopysPath)
{
    const auto file = s.createEntry(page("Original"));
    pass(s);
    const QString path = notePath(file);
    save("Notes/Copie.md", read(path));
    pass(s);
    const auto current = heads(file.id);
    ASSERT_EQ(current.size(), 1);
    ASSERT_TRUE(current.first().openSource);
    EXPECT_EQ(current.first().openSource->path, "Notes/Copie.md");
    EXPECT_EQ(current.first().supersedes, QStringList{file.filename});
    EXPECT_TRUE(current.first().text.startsWith("Original"));
    // The entry is published once, at the copy's path; the untouched original is removed.
    EXPECT_EQ(mirrorFiles("Notes"), QStringList{"Notes/Copie.md"});
}

TEST_F(OpenJournalImportTest, LinksComeBackOnlyWhereTheirTargetIsCertain)
{
    // Notes written by hand keep their file names: two of them share one.
    save("Notes/Un/Même titre.md", "Premier\n");
    save("Notes/Deux/Même titre.md", "Second\n");
    save("Notes/Unique.md", "Seule\n");
    const auto target = s.createEntry(page("Cible"));
    const auto source = s.createEntry(page("Source"));
    pass(s);
    std::optional<QUuid> unique;
    const auto records = JournalRevisionRecords::load(s);
    for (const auto &file : JournalRevisionRecords::liveDocumentFiles(records.headers)) {
        const auto &header = records.headers.value(file);
        if (header.openSource && header.openSource->path == QStringLiteral("Notes/Unique.md"))
            unique = file.id;
    }
    ASSERT_TRUE(unique);
    const QString targetPath = notePath(target);
    const QString sourcePath = notePath(source);
    const QString targetName = targetPath.section('/', -1);
    // The target goes to the trash in the program; an image is added by hand beside the notes.
    s.trashEntry(target, test::date(2));
    pass(s);
    ASSERT_FALSE(QFileInfo::exists(at(targetPath)));
    test::writeFile(at("Médias/ajout.png"), "png");

    save(sourcePath,
         edited(read(sourcePath), "Source",
                "Source\n\n[cible](" + targetName.toUtf8() +
                    ")\n\n[[Même titre]] et [[Unique]]\n\n![ajout](../Médias/ajout.png)"));
    pass(s);
    const auto current = heads(source.id);
    ASSERT_EQ(current.size(), 1);
    const QString text = current.first().text;
    // A link to a trashed entry's former note stays as written, so does an ambiguous wiki link
    // and an image added by hand; an unambiguous wiki link becomes a program link.
    EXPECT_TRUE(text.contains("[cible](" + targetName + ")")) << text.toStdString();
    EXPECT_TRUE(text.contains("[[Même titre]]")) << text.toStdString();
    EXPECT_TRUE(text.contains(JournalNoteLink::url(*unique))) << text.toStdString();
    EXPECT_TRUE(text.contains("![ajout](../Médias/ajout.png)")) << text.toStdString();
    EXPECT_EQ(read("Médias/ajout.png"), "png");
}

TEST_F(OpenJournalImportTest, LinksOfANoteMovedByHandStillReachTheirTargets)
{
    const auto target = s.createEntry(page("Cible"));
    auto sourceFields = page("Source\n\n[vers la cible](" + JournalNoteLink::url(target.id) + ")");
    const auto source = s.createEntry(sourceFields);
    pass(s);
    const QString sourcePath = notePath(source);
    // Published with a path relative to "Notes"; the note is then moved by hand one folder
    // down, untouched, so its relative link no longer resolves from where it now is.
    const QByteArray note = read(sourcePath);
    ASSERT_TRUE(note.contains("](" + notePath(target).section('/', -1).toUtf8() + ")"));
    const QString moved = "Notes/Rangement/" + sourcePath.section('/', -1);
    save(moved, note);
    ASSERT_TRUE(QFile::remove(at(sourcePath)));
    pass(s);
    const auto current = heads(source.id);
    ASSERT_EQ(current.size(), 1);
    EXPECT_FALSE(current.first().isTrashed());
    EXPECT_TRUE(current.first().text.contains(JournalNoteLink::url(target.id)))
        << current.first().text.toStdString();
    ASSERT_TRUE(current.first().document);
    EXPECT_EQ(current.first().document->folders.size(), 1);
    // Published again from its new place, the link is relative to that place.
    EXPECT_TRUE(read(moved).contains("](../" + notePath(target).section('/', -1).toUtf8() + ")"));
}

} // namespace
} // namespace brivalen

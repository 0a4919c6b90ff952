/*
 * Runs publication passes between a journal store and its folder of notes, and checks both
 * directions: revisions go out as notes, sidecars and a state file, while edits, moves and
 * deletions of notes come back as new revisions. Most tests create entries, call pass(s) to
 * publish, change the disk or the store, call pass(s) again, then compare files, returned state
 * and current revisions. Where a note is edited, moved or deleted, the first pass has to come
 * before, since it puts the note there. The last two tests go through the store's own
 * publishOpenJournal instead.
 */
#include "tests/core/notes/OpenJournalMirrorFixture.h"

#include "core/drawing/Drawing.h"
#include "core/drawing/DrawingSVG.h"
#include "core/journal/JournalEntryError.h"
#include "core/journal/JournalLinks.h"

#include <QFile>

#include <unistd.h>

namespace brivalen {
namespace {

using test::MirrorFixture;

class OpenJournalPublicationTest : public MirrorFixture {
protected:
    // Loads the records afresh on each call, so the answer follows the store as it is now. The
    // lookup is by entry id, not by revision: the file of a first revision still finds the note
    // after later edits. Keep the result in a variable when the old place is needed after a
    // change. An entry without a note gives an empty string.
    QString notePath(const JournalEntryStore &s, const JournalEntryFile &file) const
    {
        return OpenJournalMirror::openJournalPaths(JournalRevisionRecords::load(s)).value(file.id);
    }
    // The current revisions of one entry.
    QList<JournalEntryFile> heads(const JournalEntryStore &s, const QUuid &id) const
    {
        // One element means a straight history, two mean the entry has forked. A trashed entry
        // still has its head here, so callers check isTrashed() on the header rather than expect
        // an empty list.
        QList<JournalEntryFile> result;
        const auto records = JournalRevisionRecords::load(s);
        for (const auto &file : JournalRevisionRecords::currentRevisionFiles(records.headers)) {
            if (file.id == id)
                result.append(file);
        }
        return result;
    }
};

TEST_F(OpenJournalPublicationTest, FirstPublicationWritesNotesSidecarsAndStateThenStopsEarly)
{
    // The hooked file system counts writes, which the second half of the test needs to show that a
    // repeated pass writes nothing.
    auto fs = std::make_shared<test::HookedFileSystem>();
    const auto s = store(fs);
    auto withPhoto = test::fields("Avec photo\n\n![](%1.jpg)");
    // The text names its photo by the entry's own id, so the placeholder is filled in from the id
    // the fields already carry, before the entry is created.
    withPhoto.text = withPhoto.text.arg(JournalEntryFile::uuidText(withPhoto.id));
    withPhoto.photo = test::jpeg();
    const auto a = s.createEntry(withPhoto);
    const auto b = s.createEntry(test::fields("Deuxième"));
    const auto c = s.createEntry(test::fields("Troisième"));

    const auto result = pass(s);
    EXPECT_EQ(mirrorFiles("Journal").size(), 3);
    EXPECT_EQ(result.state.notes.size(), 3);
    ASSERT_TRUE(result.state.inputFingerprint);
    EXPECT_EQ(result.contents.files.size(), 3);
    const QString path = notePath(s, a);
    const QByteArray note = read(path);
    const auto parsed = OpenJournalDocument::parse(note);
    EXPECT_TRUE(parsed.hasValidHash(*checksum));
    EXPECT_EQ(parsed.string("brivalen-base"), a.filename);
    ASSERT_EQ(result.state.assets.size(), 1);
    // Three entries but a single photo, hence one asset; its key is the path relative to the
    // mirror's root. Notes in Journal lie one level down, so they reach it with one "../".
    const QString photoPath = result.state.assets.firstKey();
    EXPECT_TRUE(photoPath.startsWith("Médias/photo-"));
    EXPECT_EQ(read(photoPath), test::jpeg());
    // The photo name in the text and the media line both link the sidecar file.
    EXPECT_EQ(note.count(("../" + photoPath).toUtf8()), 2);
    EXPECT_EQ(OpenJournalState::decode(read(OpenJournalMirror::stateFilePath())), result.state);
    // Folders and files are open to their owner alone: 0700 for the three folders, 0600 for a
    // note, a sidecar and the state.
    for (const QString folder : {"Journal", "Médias", ".brivalen"})
        EXPECT_EQ(modeOf(at(folder)), 0700u) << folder.toStdString();
    EXPECT_EQ(modeOf(at(path)), 0600u);
    EXPECT_EQ(modeOf(at(photoPath)), 0600u);
    EXPECT_EQ(modeOf(at(OpenJournalMirror::stateFilePath())), 0600u);

    // Nothing changes between the two passes, so the write counter must stand still. The early
    // stop must still return the full state and contents, not empty ones.
    const int writes = fs->writes;
    const auto again = pass(s);
    EXPECT_EQ(fs->writes, writes);
    EXPECT_EQ(again.state, result.state);
    EXPECT_EQ(again.contents.files, result.contents.files);
    (void)b;
    (void)c;
}

TEST_F(OpenJournalPublicationTest, NoteEditedOutsideIsImportedAndRepublished)
{
    const auto s = store();
    const auto target = s.createEntry(page("Cible"));
    const auto file = s.createEntry(page("Source"));
    pass(s);
    const QString path = notePath(s, file);
    const QString targetPath = notePath(s, target);
    QByteArray note = read(path);
    // The wiki link uses the bare note name: section() keeps what follows the last slash and
    // chopped(3) drops the extension, so "Notes/Cible.md" would give "Cible". The second link
    // climbs out of the mirror and has to survive as plain text.
    note.replace("Source", "Source modifiée\n\nVoir [[" +
                               targetPath.section('/', -1).chopped(3).toUtf8() +
                               "]] et [mot](../../../../etc/passwd)");
    save(path, note);

    const auto result = pass(s);
    const auto current = heads(s, file.id);
    ASSERT_EQ(current.size(), 1);
    const JournalEntry entry = s.load(current.first());
    // The import extends the published revision instead of starting a second branch, which
    // together with the single head shows a straight history.
    EXPECT_EQ(entry.supersedes, QStringList{file.filename});
    EXPECT_TRUE(entry.text.startsWith("Source modifiée"));
    // The wiki link came back as a program link, the escaping link stays as written.
    EXPECT_TRUE(entry.text.contains(JournalNoteLink::url(target.id))) << entry.text.toStdString();
    EXPECT_TRUE(entry.text.contains("../../../../etc/passwd"));
    ASSERT_TRUE(entry.openSource);
    EXPECT_EQ(entry.openSource->path, path);
    // Import and republication happen in the same pass: the state and the note must both name the
    // new revision already, without a further pass.
    EXPECT_EQ(result.state.notes.value(path).revision, current.first().filename);
    const auto republished = OpenJournalDocument::parse(read(path));
    EXPECT_TRUE(republished.hasValidHash(*checksum));
    EXPECT_EQ(republished.string("brivalen-base"), current.first().filename);
    // The published link to the target is relative again.
    EXPECT_TRUE(read(path).contains(targetPath.section('/', -1).toUtf8()));
}

TEST_F(OpenJournalPublicationTest, NoteDeletedOutsideSendsItsEntryToTheTrash)
{
    const auto s = store();
    // The second entry shows that the deletion stays confined to one note: it must still be in the
    // state at the end.
    const auto kept = s.createEntry(test::fields("Gardée"));
    const auto gone = s.createEntry(test::fields("Supprimée"));
    pass(s);
    const QString path = notePath(s, gone);
    ASSERT_TRUE(QFile::remove(at(path)));
    const auto result = pass(s);
    const auto current = heads(s, gone.id);
    ASSERT_EQ(current.size(), 1);
    // The deletion is recorded as a revision that marks the entry trashed, so there is still one
    // head to look at.
    EXPECT_TRUE(s.header(current.first()).isTrashed());
    EXPECT_FALSE(QFile::exists(at(path)));
    EXPECT_EQ(result.state.notes.size(), 1);
    EXPECT_TRUE(result.state.notes.contains(notePath(s, kept)));
}

TEST_F(OpenJournalPublicationTest, NoteOfAnOlderVersionDeletedOutsideLeavesTheNewerOneAlone)
{
    const auto s = store();
    const auto file = s.createEntry(test::fields("Première version"));
    pass(s);
    const QString path = notePath(s, file);
    JournalEntryContent update;
    update.text = QStringLiteral("Version écrite ensuite");
    // No pass may run between this edit and the removal. The missing note then stands for the
    // superseded revision while the head is already the edited one; with a pass in between, the
    // note would belong to the head and its removal would trash the entry, as in the test above.
    const auto edited = s.updateEntry(file, update, test::date(2));
    ASSERT_TRUE(QFile::remove(at(path)));
    pass(s);
    // Trashing the version the note was written from would fork the entry.
    EXPECT_EQ(heads(s, file.id), QList<JournalEntryFile>{edited});
    EXPECT_FALSE(s.header(edited).isTrashed());
    EXPECT_TRUE(read(notePath(s, edited)).contains("Version écrite ensuite"));
}

TEST_F(OpenJournalPublicationTest, PageMovedOutsideLandsInTheFolderOfItsNewPlace)
{
    const auto s = store();
    const auto file = s.createEntry(page("Voyage"));
    pass(s);
    const QString path = notePath(s, file);
    // Only the folder changes, the file name stays. The new folder must exist first, because
    // QFile::rename does not create it.
    const QString moved = "Notes/Archives/" + path.section('/', -1);
    QDir().mkpath(at("Notes/Archives"));
    ASSERT_TRUE(QFile::rename(at(path), at(moved)));

    pass(s);
    const auto current = heads(s, file.id);
    ASSERT_EQ(current.size(), 1);
    const JournalEntry entry = s.header(current.first());
    EXPECT_FALSE(entry.isTrashed());
    ASSERT_TRUE(entry.document && entry.document->folders.size() == 1);
    const auto records = JournalRevisionRecords::load(s);
    // The page knows its folder by id only, so the headers are searched for that id. Without the
    // flag, a folder id that matches no record would skip the check on the name and pass
    // unnoticed. The store held no folder before, so the pass must have created this one.
    bool found = false;
    for (const auto &[f, header] : records.headers.asKeyValueRange()) {
        if (f.id == entry.document->folders.first()) {
            EXPECT_EQ(header.text, "Archives");
            found = true;
        }
    }
    EXPECT_TRUE(found);
    // Comparing the whole list also proves that no copy remains at the old place.
    EXPECT_EQ(mirrorFiles("Notes"), QStringList{moved});
}

// A folder renamed in the journal moves its pages to the folder of the new name: the old folder
// goes once empty; one that still holds a file of the user's stays, and so does an empty folder
// the user made.
TEST_F(OpenJournalPublicationTest, ARenamedFolderLeavesNoEmptyFolderBehind)
{
    const auto s = store();
    const auto projects = s.createEntry(folder("Projets"));
    // Folder ids run from the outermost to the innermost: Détail, with {projects.id, steps.id},
    // lands in Notes/Projets/Étapes/.
    const auto steps = s.createEntry(folder("Étapes", {projects.id}));
    const auto travels = s.createEntry(folder("Voyages"));
    const auto plan = s.createEntry(page("Plan", {projects.id}));
    const auto detail = s.createEntry(page("Détail", {projects.id, steps.id}));
    const auto rome = s.createEntry(page("Rome", {travels.id}));
    pass(s);
    ASSERT_TRUE(notePath(s, detail).startsWith(QStringLiteral("Notes/Projets/Étapes/")));
    // Both are made after the first pass, so they are the user's own and not something the pass
    // published.
    QDir().mkpath(at("Notes/Vide"));
    test::writeFile(at("Notes/Voyages/à moi.txt"), "mes notes");

    // Only the folder entries are updated. The pages get no new revision from the test; their
    // paths change because they are built from the folder's name.
    s.updateEntry(projects, {QStringLiteral("Projets2026")}, test::date(3));
    s.updateEntry(travels, {QStringLiteral("Voyages 2026")}, test::date(3));
    pass(s);
    // List equality counts order too. The expected order agrees with character codes: "P" comes
    // before "É", and "Voyages 2026" before "Voyages/" because a space (0x20) sorts before a slash
    // (0x2F).
    EXPECT_EQ(mirrorFiles("Notes"),
              (QStringList{notePath(s, plan), notePath(s, detail), notePath(s, rome),
                           QStringLiteral("Notes/Voyages/à moi.txt")}));
    EXPECT_TRUE(notePath(s, detail).startsWith(QStringLiteral("Notes/Projets2026/Étapes/")));
    EXPECT_TRUE(notePath(s, plan).startsWith(QStringLiteral("Notes/Projets2026/")));
    // Projets held nothing but published notes and the Étapes folder, so it goes with its
    // subfolder, whereas Voyages stays for the sake of the text file.
    EXPECT_FALSE(QFileInfo::exists(at("Notes/Projets")));
    EXPECT_TRUE(QFileInfo(at("Notes/Vide")).isDir());
    EXPECT_TRUE(QFileInfo(at("Notes")).isDir());
}

TEST_F(OpenJournalPublicationTest, NoteChangedDuringThePassIsNeverOverwritten)
{
    auto fs = std::make_shared<test::HookedFileSystem>();
    const auto s = store(fs);
    const auto file = s.createEntry(page("Premier"));
    pass(s);
    const QString path = notePath(s, file);
    // An edit in the program makes the pass republish; another editor saves meanwhile.
    JournalEntryContent update;
    update.text = "Premier, revu dans l'application";
    s.updateEntry(file, update, test::date(3));
    int reads = 0;
    const QByteArray outside = read(path) + "\nAjout d'un autre éditeur\n";
    // Reads of other files leave the counter alone. The first read of the note sees the old bytes,
    // and the outside text is saved just before the second, so the file changes after the pass has
    // already looked at it. The test for exactly 2 makes this happen once.
    fs->beforeRead = [&](const QString &location) {
        if (location == at(path) && ++reads == 2)
            save(path, outside);
    };
    const auto result = pass(s);
    // The hook refers to local variables and is taken off before the next pass, which must run
    // undisturbed.
    fs->beforeRead = nullptr;
    EXPECT_EQ(read(path), outside);
    // The state must not claim bytes the pass did not write; the path is left out, and the
    // following pass takes the note as an outside edit.
    EXPECT_FALSE(result.state.notes.contains(path));

    // The next pass imports that edit beside the application's own: two heads.
    pass(s);
    EXPECT_EQ(heads(s, file.id).size(), 2);
}

TEST_F(OpenJournalPublicationTest, OversizeNoteIsSetApartAndReported)
{
    const auto s = store();
    auto withPhoto = page("Photo");
    withPhoto.photo = test::jpeg();
    const auto photoFile = s.createEntry(withPhoto);
    const auto file = s.createEntry(page("Normale"));
    const auto first = pass(s);
    const QString path = notePath(s, file);
    // One byte over the limit, the smallest size that must be refused.
    save(path, QByteArray(OpenJournalDocument::maximumNoteBytes + 1, 'x'));
    // The photo's entry leaves: its sidecar would be stale, but nothing is judged this pass.
    s.trashEntry(photoFile, test::date(4));
    const auto result = pass(s);
    EXPECT_TRUE(result.contents.unreadable.contains(at(path)));
    EXPECT_EQ(read(path).size(), OpenJournalDocument::maximumNoteBytes + 1);
    // The oversize text neither becomes a revision nor counts as a deletion: the head is still the
    // one first published.
    EXPECT_EQ(heads(s, file.id), QList{file});
    EXPECT_EQ(result.state.assets, first.state.assets);
    EXPECT_TRUE(QFile::exists(at(first.state.assets.firstKey())));
}

TEST_F(OpenJournalPublicationTest, DamagedSidecarIsRewrittenAndForeignStatePathsAreNotTouched)
{
    const auto s = store();
    auto withAttachment = page("Pièce jointe");
    withAttachment.attachments =
        QList{JournalAttachment{QUuid::createUuid(), "rapport [final].pdf", "%PDF-1.4 x"}};
    const auto file = s.createEntry(withAttachment);
    const auto first = pass(s);
    ASSERT_EQ(first.state.assets.size(), 1);
    const QString sidecar = first.state.assets.firstKey();
    // The brackets stay as they are in the file name but are escaped in the note, where they would
    // otherwise end the Markdown link label early. The doubled backslash in the C++ literal below
    // is a single one in the note.
    EXPECT_TRUE(sidecar.startsWith("Médias/rapport [final]-"));
    EXPECT_TRUE(sidecar.endsWith(".pdf"));
    EXPECT_TRUE(read(notePath(s, file)).contains("[rapport \\[final\\].pdf]"));

    // Cut short by a crash or an editor; and a forged state that claims a revision file.
    save(sidecar, "%PDF");
    const QString revision = "entries/" + file.relativePath();
    const QByteArray revisionBytes = read(revision);
    ASSERT_FALSE(revisionBytes.isEmpty());
    OpenJournalState forged = first.state;
    forged.inputFingerprint = QString(64, QLatin1Char('0'));
    // Both forged entries carry the true checksum of the revision's bytes, so a matching checksum
    // cannot be what decides. The second key reaches the same file through "Médias/..", which
    // means that starting with the sidecar folder's name is not enough either.
    forged.assets.insert(revision, checksum->checksumOfData(read(revision)));
    forged.assets.insert("Médias/../entries/" + file.relativePath(),
                         checksum->checksumOfData(read(revision)));
    test::writeFile(at(OpenJournalMirror::stateFilePath()), forged.encoded());

    const auto result = pass(s);
    EXPECT_EQ(read(sidecar), "%PDF-1.4 x");
    EXPECT_EQ(modeOf(at(sidecar)), 0600u);
    EXPECT_EQ(read(revision), revisionBytes);
    // The forged paths are dropped from the new state as well, leaving the one real sidecar.
    EXPECT_EQ(result.state.assets.keys(), QStringList{sidecar});
}

TEST_F(OpenJournalPublicationTest, LinkedMirrorFolderEndsThePassWithoutTouchingOutside)
{
    const auto s = store();
    s.createEntry(page("Page"));
    QTemporaryDir outside;
    test::writeFile(outside.path() + "/secret.md", "secret");
    // The link takes the place of the Notes folder before any pass has created it; symlink() fails
    // when the name already exists. The entry is a page, so its note belongs under Notes.
    ASSERT_EQ(::symlink(QFile::encodeName(outside.path()).constData(),
                        QFile::encodeName(at("Notes")).constData()),
              0);
    EXPECT_EQ(test::errorOf([&] { pass(s); }), JournalEntryError::Case::invalidFilename);
    // Hidden files are listed too, so a temporary file with a leading dot would also be noticed.
    EXPECT_EQ(QDir(outside.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"secret.md"});
}

TEST_F(OpenJournalPublicationTest, HandWrittenNoteBecomesAPageAndDrawingsGetTheirSVG)
{
    // Built by hand instead of through store() because this store needs a function that turns
    // drawing bytes into SVG.
    const auto s = JournalEntryStore(vault.path(), checksum, {},
                                     [](const QByteArray &bytes) { return drawingSVG(bytes); });
    save("Notes/Idées/Nouvelle.md", "Écrite à la main\n");
    const auto result = pass(s);
    const auto records = JournalRevisionRecords::load(s);
    const auto live = JournalRevisionRecords::liveDocumentFiles(records.headers);
    ASSERT_EQ(live.size(), 1);
    const JournalEntry entry = records.headers.value(live.first());
    EXPECT_EQ(entry.text, "Écrite à la main\n");
    ASSERT_TRUE(entry.document);
    EXPECT_EQ(entry.document->kind, JournalDocument::Kind::page);
    EXPECT_EQ(result.state.notes.size(), 1);
    // The hand-written file is now the published note at the same place.
    const auto note = OpenJournalDocument::parse(read("Notes/Idées/Nouvelle.md"));
    EXPECT_TRUE(note.hasValidHash(*checksum));

    // A drawing added to the page is published with its SVG, linked as an image by the note.
    DrawingStrokePoint from;
    from.size = {3, 3};
    // The second point copies the first, so the two differ in location only and the stroke is
    // drawn as a line.
    DrawingStrokePoint to = from;
    to.location = {10, 10};
    DrawingStroke stroke;
    stroke.points = {from, to};
    const QByteArray drawing = Drawing{{stroke}}.dataRepresentation();
    JournalEntryContent update;
    // The text is carried over so that the update adds the drawing beside unchanged words.
    update.text = entry.text;
    update.handwriting = drawing;
    s.updateEntry(live.first(), update, test::date(3));
    const auto drawn = pass(s);
    // The expected path comes from the same function the mirror offers, given the rendered SVG
    // rather than the raw drawing bytes.
    const QString svgPath =
        OpenJournalMirror(s).openJournalAssetPath(*drawingSVG(drawing), "dessin.svg", "Médias");
    EXPECT_TRUE(drawn.state.assets.contains(svgPath));
    const QByteArray svg = read(svgPath);
    EXPECT_TRUE(svg.startsWith("<svg")) << svg.left(80).toStdString();
    EXPECT_TRUE(svg.contains("<polyline")) << svg.toStdString();
    EXPECT_EQ(svg, *drawingSVG(drawing));
    // This note lies two folders deep, in Notes/Idées, so its link needs "../../" where a note in
    // Journal needs one step.
    const QByteArray published = read("Notes/Idées/Nouvelle.md");
    EXPECT_TRUE(published.contains("![Dessin](../../" + svgPath.toUtf8() + ")"))
        << published.toStdString();
}

TEST_F(OpenJournalPublicationTest, InstalledPassRunsThroughTheStore)
{
    OpenJournalMirror::install();
    const auto s = store();
    const auto file = s.createEntry(test::fields("Par le magasin"));
    const auto contents = s.publishOpenJournal();
    EXPECT_EQ(contents.files, QList{file});
    EXPECT_EQ(mirrorFiles("Journal").size(), 1);
}

TEST_F(OpenJournalPublicationTest, InstalledPassStopsWhenTheCallerCancels)
{
    OpenJournalMirror::install();
    const auto s = store();
    for (int index = 0; index < 3; ++index)
        s.createEntry(test::fields(QString("Entrée %1").arg(index)));
    // Cancelled once the records are read: nothing is published, no state is written.
    int checks = 0;
    // Calls one to three answer false and the fourth answers true, so everything up to the fourth
    // check has to run without writing a note or the state. Moving a write ahead of that check
    // would break the expectations below.
    EXPECT_THROW(s.publishOpenJournal([&checks] { return ++checks > 3; }), CancellationError);
    EXPECT_GT(checks, 3);
    EXPECT_TRUE(mirrorFiles("Journal").isEmpty());
    EXPECT_FALSE(QFile::exists(at(OpenJournalMirror::stateFilePath())));
    // A caller that lets it run gets the whole publication.
    EXPECT_EQ(s.publishOpenJournal([] { return false; }).files.size(), 3);
    // The cancelled call leaves nothing behind that holds up the next one: the same store then
    // publishes all three entries.
    EXPECT_EQ(mirrorFiles("Journal").size(), 3);
}

} // namespace
} // namespace brivalen

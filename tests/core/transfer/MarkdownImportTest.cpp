/*
 * Runs the Markdown import against real files in a temporary directory, from the user's picks to
 * pages in a vault. A scan turns picked paths into a selection: the ordered note files, an id for
 * each, its folder chain and its root. The importer reads that selection to rewrite a note's
 * images and links and to gather photos and attachments, and the writer then stores the result.
 * The ids have to exist before the first note is prepared, because links between notes are
 * rewritten to them. A fake converter and a fault-injecting file system replace image decoding and
 * disk failures.
 */
#include "core/journal/JournalAttachmentLoader.h"
#include "core/journal/JournalEntryFile.h"
#include "core/journal/JournalEntryStore.h"
#include "core/journal/JournalLinks.h"
#include "core/transfer/MarkdownImportSelection.h"
#include "core/transfer/MarkdownImportWriter.h"
#include "core/transfer/MarkdownImporter.h"
#include "tests/core/transfer/TransferFixtures.h"

namespace brivalen {
namespace {

using Prepared = MarkdownImporter::Prepared;
using Case = JournalEntryError::Case;

// Only a JournalEntryError is caught; another exception type leaves the helper and fails the test.
// When nothing is thrown the failure is recorded and the value returned is one that no test here
// expects, so the caller's comparison fails too.
template <typename Work> Case errorOf(Work work)
{
    try {
        work();
    } catch (const JournalEntryError &error) {
        return error.errorCase();
    }
    ADD_FAILURE() << "no journal error";
    return Case::configurationUnreadable;
}

// Members are initialised in declaration order: top needs scratch, and importer needs converter.
// The importer shares the converter, so a test can read the call count and the requested side
// after a preparation.
class MarkdownImportTest : public ::testing::Test {
protected:
    QTemporaryDir scratch;
    QString top = scratch.path();
    std::shared_ptr<test::FakePhotoConverter> converter =
        std::make_shared<test::FakePhotoConverter>();
    MarkdownImporter importer{converter};

    // Gives back the absolute path, which is also the form of the keys in the selection's maps.
    // Writing the same path again replaces the contents, which lets one test prepare several
    // versions of a note.
    QString write(const QString &relative, const QByteArray &bytes = "# note")
    {
        const QString path = top + QLatin1Char('/') + relative;
        test::writeFile(path, bytes);
        return path;
    }
    // The target is passed as an absolute path, since a relative one would be resolved from the
    // link's own folder. That folder must already exist. A failed ASSERT leaves only this helper,
    // not the calling test.
    void link(const QString &target, const QString &relative)
    {
        ASSERT_TRUE(QFile::link(target, top + QLatin1Char('/') + relative));
    }
    MarkdownImportSelection scan(const QStringList &picks)
    {
        QStringList roots;
        for (const QString &pick : picks)
            roots.append(top + QLatin1Char('/') + pick);
        return MarkdownImportSelection::scan(roots, *PosixFileSystem::shared());
    }
    // Removes the random temporary directory from the paths, so that expected lists can be written
    // as constants.
    QStringList relative(const QStringList &paths) const
    {
        QStringList result;
        for (const QString &path : paths)
            result.append(QDir(top).relativeFilePath(path));
        return result;
    }
    // The one note of a picked folder "Notes" with the text given, beside the other files made.
    Prepared prepare(const QByteArray &text, const QStringList &others = {})
    {
        const QString note = write(QStringLiteral("Notes/note.md"), text);
        // These files get the default text "# note", whatever their extension. One named bad.png
        // is therefore bytes that the fake converter refuses.
        for (const QString &other : others)
            write(QStringLiteral("Notes/") + other);
        const MarkdownImportSelection selection = scan({QStringLiteral("Notes")});
        // The id is looked up by the exact path string. A path that differed from the scan's would
        // silently give a null QUuid here.
        return importer.prepareNote(note, selection.noteIDs.value(note),
                                    top + QStringLiteral("/Notes"), selection.noteIDs);
    }
};

TEST_F(MarkdownImportTest, APickedFolderListsItsNotesWithTheirFolderChains)
{
    write(QStringLiteral("Export/A.md"));
    write(QStringLiteral("Export/Sub/B.markdown"));
    write(QStringLiteral("Export/Note.MD"));
    write(QStringLiteral("Export/note.txt"));
    write(QStringLiteral("Export/.brouillon.md"));
    write(QStringLiteral("Export/.cache/C.md"));
    // The two links made below lead from inside the picked folder to these notes. Neither lien.md
    // nor Dossier lié appears in the result: links met during the walk are not followed.
    write(QStringLiteral("Ailleurs/lié.md"));
    write(QStringLiteral("Ailleurs/Dossier/D.md"));
    link(top + QStringLiteral("/Ailleurs/lié.md"), QStringLiteral("Export/lien.md"));
    link(top + QStringLiteral("/Ailleurs/Dossier"), QStringLiteral("Export/Dossier lié"));
    write(QStringLiteral("Notes/C.md"));

    // Export/A.md is picked twice, through its folder and by itself. It is listed once and keeps
    // the folder chain that the picked folder gave it.
    const MarkdownImportSelection selection = scan(
        {QStringLiteral("Export"), QStringLiteral("Notes/C.md"), QStringLiteral("Export/A.md")});
    // The extension matches in any case (Note.MD) and in its long form (.markdown), while
    // note.txt, the hidden file and the contents of the hidden folder are left out.
    EXPECT_EQ(relative(selection.files),
              (QStringList{QStringLiteral("Export/A.md"), QStringLiteral("Export/Note.MD"),
                           QStringLiteral("Export/Sub/B.markdown"), QStringLiteral("Notes/C.md")}));
    const QString exportRoot = top + QStringLiteral("/Export");
    EXPECT_EQ(selection.sourceFolders.value(exportRoot + QStringLiteral("/A.md")),
              QStringList{QStringLiteral("Export")});
    EXPECT_EQ(selection.sourceFolders.value(exportRoot + QStringLiteral("/Sub/B.markdown")),
              (QStringList{QStringLiteral("Export"), QStringLiteral("Sub")}));
    // A note picked directly has no chain, so no folder is made for it. It still has a root, the
    // folder that holds it, which bounds the references it may make.
    EXPECT_FALSE(selection.sourceFolders.contains(top + QStringLiteral("/Notes/C.md")));
    EXPECT_EQ(selection.sourceRoots.value(exportRoot + QStringLiteral("/Sub/B.markdown")),
              exportRoot);
    EXPECT_EQ(selection.sourceRoots.value(top + QStringLiteral("/Notes/C.md")),
              top + QStringLiteral("/Notes"));
    EXPECT_EQ(selection.noteIDs.size(), 4);
    // Putting the ids in a set shows that they are distinct; the size of the map alone would not
    // reveal two notes sharing one.
    EXPECT_EQ(QSet<QUuid>(selection.noteIDs.cbegin(), selection.noteIDs.cend()).size(), 4);
    EXPECT_FALSE(selection.tooManyNotes);
}

TEST_F(MarkdownImportTest, NotesAreInPlainPathOrderAndAPickedLinkToAFolderIsWalked)
{
    write(QStringLiteral("Réel/Note2.md"));
    write(QStringLiteral("Réel/Note10.md"));
    // Unlike a link met inside a folder, a link that is itself picked is walked. Paths and chain
    // keep the link's name, Raccourci, not the name of its target.
    link(top + QStringLiteral("/Réel"), QStringLiteral("Raccourci"));
    const MarkdownImportSelection selection = scan({QStringLiteral("Raccourci")});
    // Names are compared character by character, so Note10 precedes Note2 because '1' sorts before
    // '2'; the digits are not read as numbers.
    EXPECT_EQ(relative(selection.files), (QStringList{QStringLiteral("Raccourci/Note10.md"),
                                                      QStringLiteral("Raccourci/Note2.md")}));
    EXPECT_EQ(selection.sourceFolders.value(selection.files.first()),
              QStringList{QStringLiteral("Raccourci")});
}

TEST_F(MarkdownImportTest, AThousandNotesAreListedOneMoreIsRefused)
{
    for (int i = 0; i < 1000; ++i)
        write(QStringLiteral("Mille/%1.md").arg(i, 4, 10, QLatin1Char('0')));
    const MarkdownImportSelection thousand = scan({QStringLiteral("Mille")});
    EXPECT_EQ(thousand.files.size(), 1000);
    EXPECT_FALSE(thousand.tooManyNotes);

    write(QStringLiteral("Encore/une.md"));
    // The limit applies to all picks together: 1000 from one folder and 1 from the other make
    // 1001. Going over it empties the list rather than cutting it at 1000, so a partial import
    // cannot pass for a whole one.
    const MarkdownImportSelection more = scan({QStringLiteral("Mille"), QStringLiteral("Encore")});
    EXPECT_TRUE(more.files.isEmpty());
    EXPECT_TRUE(more.tooManyNotes);
}

TEST_F(MarkdownImportTest, LocalImagesBecomeNumberedPhotosInOrderOfFirstReference)
{
    const QByteArray a = test::FakePhotoConverter::image("a");
    const QByteArray b = test::FakePhotoConverter::image("b");
    write(QStringLiteral("Notes/images/a.png"), a);
    write(QStringLiteral("Notes/images/b.png"), b);
    // images/a.png and ./images/a.png are the same file, so three local references yield two
    // photos and two conversions. The second line holds the references that must come out
    // unchanged.
    const Prepared note = prepare("![](images/a.png) ![x](images/b.png) ![](./images/a.png)\n"
                                  "![](images/absente.png) ![](https://exemple.fr/c.png) "
                                  "![](/etc/d.png) ![](../e.png)");
    const QString u = test::lowerID(note.id);
    EXPECT_EQ(note.images.size(), 2);
    EXPECT_EQ(converter->calls, 2);
    EXPECT_EQ(converter->longestSide, 4096);
    // The first photo is named after the note's id alone and the second gets the suffix -2. The
    // third image reuses the first name, since numbers follow files and not references.
    EXPECT_EQ(note.text, QStringLiteral("![](%1.jpg) ![x](%1-2.jpg) ![](%1.jpg)\n"
                                        "![](images/absente.png) ![](https://exemple.fr/c.png) "
                                        "![](/etc/d.png) ![](../e.png)")
                             .arg(u));
    EXPECT_EQ(note.unresolved, 1);
    EXPECT_TRUE(note.attachments.isEmpty());
}

TEST_F(MarkdownImportTest, BadImagesFailThePreparation)
{
    // Each of these images is acceptable to the converter and differs from the others, so what is
    // refused is their number and not their contents.
    QByteArray eleven;
    for (int i = 0; i < 11; ++i) {
        write(QStringLiteral("Notes/%1.png").arg(i),
              test::FakePhotoConverter::image(QByteArray::number(i)));
        eleven += QStringLiteral("![](%1.png)\n").arg(i).toUtf8();
    }
    EXPECT_EQ(errorOf([&] { prepare(eleven); }), Case::invalidPhoto);
    EXPECT_EQ(errorOf([&] { prepare("![](bad.png)", {QStringLiteral("bad.png")}); }),
              Case::invalidPhoto);
    {
        // The file still starts with the JPEG marker after it has grown, and the fake converter
        // would accept it. The error therefore comes from the size check. The block closes the
        // QFile before the importer reads the file.
        QFile huge(write(QStringLiteral("Notes/huge.png"), test::FakePhotoConverter::image("x")));
        ASSERT_TRUE(huge.resize(MarkdownImporter::maximumImageFileBytes + 1));
    }
    EXPECT_EQ(errorOf([&] { prepare("![](huge.png)"); }), Case::invalidPhoto);
    // A folder with an image's name fails the preparation; it is not left in place like a
    // reference to an absent file.
    QDir().mkpath(top + QStringLiteral("/Notes/dossier.png"));
    EXPECT_EQ(errorOf([&] { prepare("![](dossier.png)"); }), Case::invalidPhoto);
}

TEST_F(MarkdownImportTest, LinksToNotesOfTheImportBecomeNoteLinks)
{
    write(QStringLiteral("Notes/B.md"));
    write(QStringLiteral("Notes/Autre.txt"));
    write(QStringLiteral("Notes/plan.pdf"), "%PDF");
    write(QStringLiteral("Hors.md"));
    // Stored decomposed, written composed in the link.
    write(QStringLiteral("Notes/Cafe\u0301.md"));
    // One link for each outcome: rewritten to a note link, attached as a file, left alone as an
    // outside address or an anchor in the same note, or left alone and counted as unresolved.
    const QString text = QStringLiteral(
        "[suite](B.md) [partie](B.md#partie) [haut](#titre) [web](https://exemple.fr) "
        "[mail](mailto:a@b.fr) [absent](Absent.md) [x](../Hors.md) [café](Caf%C3%A9.md) "
        "[plan](plan.pdf) [encore](./plan.pdf?v=2) [nul](a%00b.md) [octets](%FF.md)");
    const QString note = write(QStringLiteral("Notes/note.md"), text.toUtf8());
    const MarkdownImportSelection selection = scan({QStringLiteral("Notes")});
    const Prepared prepared = importer.prepareNote(
        note, selection.noteIDs.value(note), top + QStringLiteral("/Notes"), selection.noteIDs);

    const QString b =
        JournalNoteLink::url(selection.noteIDs.value(top + QStringLiteral("/Notes/B.md")));
    // The lookup key is the decomposed name, as it was written to disk, while the link decodes to
    // the composed é. The two match only if the importer compares names regardless of Unicode
    // form.
    const QString cafe =
        JournalNoteLink::url(selection.noteIDs.value(top + QStringLiteral("/Notes/Cafe\u0301.md")));
    // B.md#partie becomes the plain note link, because its anchor is dropped. Links to the PDF
    // keep their text even though the file is attached.
    EXPECT_EQ(prepared.text,
              QStringLiteral("[suite](") + b + QStringLiteral(") [partie](") + b +
                  QStringLiteral(") [haut](#titre) [web](https://exemple.fr) [mail](mailto:a@b.fr) "
                                 "[absent](Absent.md) [x](../Hors.md) [café](") +
                  cafe +
                  QStringLiteral(") [plan](plan.pdf) [encore](./plan.pdf?v=2) [nul](a%00b.md) "
                                 "[octets](%FF.md)"));
    // The anchor lost, the missing note, the escape, the NUL and the bad bytes.
    EXPECT_EQ(prepared.unresolved, 5);
    // plan.pdf and ./plan.pdf?v=2 name the same file once the query is removed and the path
    // cleaned, so two links give one attachment.
    ASSERT_EQ(prepared.attachments.size(), 1);
    EXPECT_EQ(prepared.attachments[0].filename, QStringLiteral("plan.pdf"));
    EXPECT_EQ(prepared.attachments[0].data, QByteArray("%PDF"));
}

TEST_F(MarkdownImportTest, NotesOutsideTheImportAndFoldersAreNotAttached)
{
    // Autre.md lies beside the note but only the note is picked.
    const QString note = write(QStringLiteral("Seul/note.md"), "[suite](Autre.md)");
    write(QStringLiteral("Seul/Autre.md"));
    // Only one file is picked, so noteIDs holds no id for Autre.md. The file exists, yet the link
    // stays as written and is counted; a Markdown neighbour is not taken as an attachment.
    const MarkdownImportSelection alone = scan({QStringLiteral("Seul/note.md")});
    const Prepared prepared = importer.prepareNote(note, alone.noteIDs.value(note),
                                                   top + QStringLiteral("/Seul"), alone.noteIDs);
    EXPECT_EQ(prepared.text, QStringLiteral("[suite](Autre.md)"));
    EXPECT_EQ(prepared.unresolved, 1);
    EXPECT_TRUE(prepared.attachments.isEmpty());

    QDir().mkpath(top + QStringLiteral("/Notes/dossier"));
    // A link to a folder stops the preparation with an error, whereas a link to a missing note
    // only raises the unresolved count.
    EXPECT_EQ(errorOf([&] { prepare("[d](dossier)"); }), Case::invalidFilename);
}

TEST_F(MarkdownImportTest, TextsStayAsWrittenAndEmptyNotesTakeTheirName)
{
    // The front matter, the blank lines, the trailing spaces and the final newline must all
    // survive, so the comparison is with the whole input.
    const QByteArray front = "---\ntitle: Bonjour\n---\n\n*Rien* à changer   \n";
    EXPECT_EQ(prepare(front).text, QString::fromUtf8(front));
    // A note of nothing but white space takes its file name as text. Only the last extension is
    // removed: "Ma note.v2.md" gives "Ma note.v2".
    const QString empty = write(QStringLiteral("Vide/Ma note.v2.md"), "\n  \n\t\n");
    const MarkdownImportSelection selection = scan({QStringLiteral("Vide")});
    EXPECT_EQ(importer
                  .prepareNote(empty, selection.noteIDs.value(empty), top + QStringLiteral("/Vide"),
                               selection.noteIDs)
                  .text,
              QStringLiteral("Ma note.v2"));
}

TEST_F(MarkdownImportTest, NotesThatAreNotPlainUtf8FilesAreRefused)
{
    // The byte E9 opens a three-byte sequence in UTF-8, and the space after it cannot continue
    // one. The error is a FileSystemError, which errorOf does not catch, hence EXPECT_THROW.
    EXPECT_THROW(prepare("caf\xE9 en latin-1"), FileSystemError);
    EXPECT_EQ(errorOf([&] { prepare(QByteArray(MarkdownImporter::maximumNoteBytes + 1, 'a')); }),
              Case::tooLarge);
    const QString target = write(QStringLiteral("Ailleurs/cible.md"));
    QDir().mkpath(top + QStringLiteral("/Liens"));
    link(target, QStringLiteral("Liens/lien.md"));
    const QString linked = top + QStringLiteral("/Liens/lien.md");
    // A scan of the folder would skip this link, so it is handed to prepareNote directly with a
    // fresh id. The link is refused under the same case as an oversized note, although its target
    // is small.
    EXPECT_EQ(errorOf([&] {
                  importer.prepareNote(linked, QUuid::createUuid(), top + QStringLiteral("/Liens"),
                                       {});
              }),
              Case::tooLarge);
}

TEST_F(MarkdownImportTest, ReferencesStayInsideThePickedFolderWhateverLinksLieAboveIt)
{
    // The picked folder is reached through a link above it: its references still resolve.
    write(QStringLiteral("réel/Export/note.md"));
    write(QStringLiteral("réel/Export/image.png"), test::FakePhotoConverter::image("i"));
    write(QStringLiteral("réel/Export/sous/doc.pdf"));
    write(QStringLiteral("secret/clé.png"), test::FakePhotoConverter::image("s"));
    link(top + QStringLiteral("/réel"), QStringLiteral("alias"));
    // This link lies inside the picked folder but leads out of it, unlike alias, which lies above.
    // A check of the path text alone would let fuite/clé.png through.
    link(top + QStringLiteral("/secret"), QStringLiteral("réel/Export/fuite"));
    const QString root = top + QStringLiteral("/alias/Export");
    const QString note = root + QStringLiteral("/note.md");

    // The result keeps the root as it was given, through alias, and not the resolved location, so
    // it still matches paths from the scan.
    EXPECT_EQ(importer.localReference(QStringLiteral("image.png"), note, root),
              root + QStringLiteral("/image.png"));
    // The fragment is cut and the path cleaned before it is judged: going up is allowed as long as
    // the end point stays inside the root.
    EXPECT_EQ(importer.localReference(QStringLiteral("sous/../sous/doc.pdf#p2"), note, root),
              root + QStringLiteral("/sous/doc.pdf"));
    // A file that does not exist still gets a path. This step decides only whether the reference
    // stays inside the root.
    EXPECT_EQ(importer.localReference(QStringLiteral("nouveau.png"), note, root),
              root + QStringLiteral("/nouveau.png"));
    // Refused are paths that leave the root, absolute paths, addresses with a host or scheme,
    // references with no path left, the folder itself, and escapes that decode to a NUL or to
    // invalid UTF-8. %2Fetc/passwd is refused because it decodes to an absolute path.
    const QStringList refused{QStringLiteral("fuite/clé.png"), QStringLiteral("../Export/../x.png"),
                              QStringLiteral("/etc/passwd"),   QStringLiteral("//hôte/x.png"),
                              QStringLiteral("file:///etc/x"), QStringLiteral("#ancre"),
                              QStringLiteral("?q=1"),          QStringLiteral("."),
                              QStringLiteral("a%00.png"),      QStringLiteral("%C3.png"),
                              QStringLiteral("%2Fetc/passwd")};
    for (const QString &reference : refused)
        EXPECT_EQ(importer.localReference(reference, note, root), std::nullopt)
            << reference.toStdString();

    test::writeFile(note, "![](image.png) ![](fuite/clé.png)");
    const MarkdownImportSelection selection =
        MarkdownImportSelection::scan({root}, *PosixFileSystem::shared());
    const Prepared prepared =
        importer.prepareNote(note, selection.noteIDs.value(note), root, selection.noteIDs);
    // The image already starts and ends as a JPEG, so the fake gives it back unchanged and the
    // side passed here has no effect on the comparison.
    EXPECT_EQ(prepared.images,
              QList<QByteArray>{converter->jpegPhoto(test::FakePhotoConverter::image("i"), 1)});
    EXPECT_TRUE(prepared.text.endsWith(QStringLiteral("![](fuite/clé.png)")));
}

TEST_F(MarkdownImportTest, FolderChainsAndIdentifiersAreChecked)
{
    // Racine followed by N1 to N11 makes a chain of twelve folder names.
    QString nested = QStringLiteral("Racine");
    for (int depth = 1; depth < 12; ++depth)
        nested += QStringLiteral("/N%1").arg(depth);
    write(nested + QStringLiteral("/profond.md"));
    const MarkdownImportSelection selection = scan({QStringLiteral("Racine")});
    ASSERT_EQ(selection.sourceFolders.value(selection.files.first()).size(), 12);
    EXPECT_EQ(importer.prepareNotes(selection, {}).size(), 1);
    // The same chain of twelve passes with an empty second argument and is refused once that list
    // holds one id.
    EXPECT_EQ(errorOf([&] { importer.prepareNotes(selection, {QUuid::createUuid()}); }),
              Case::invalidEntry);

    // Each case starts again from the intact selection, so a single defect causes each error: a
    // line break in a folder name, a name of 201 characters, then notes without ids.
    MarkdownImportSelection bad = selection;
    bad.sourceFolders[bad.files.first()][3] = QStringLiteral("deux\nlignes");
    EXPECT_EQ(errorOf([&] { importer.prepareNotes(bad, {}); }), Case::invalidEntry);
    bad = selection;
    bad.sourceFolders[bad.files.first()][3] = QString(201, QLatin1Char('n'));
    EXPECT_EQ(errorOf([&] { importer.prepareNotes(bad, {}); }), Case::invalidEntry);
    bad = selection;
    bad.noteIDs.clear();
    EXPECT_EQ(errorOf([&] { importer.prepareNotes(bad, {}); }), Case::invalidEntry);
}

// Writes the prepared notes in order, as the import sheet does, until one fails; gives the notes
// left to write.
QStringList writeUntilFailure(const MarkdownImportWriter &writer,
                              const MarkdownImportSelection &selection,
                              const QList<Prepared> &prepared,
                              MarkdownImportWriter::FolderChains &written)
{
    // A note leaves the list only after its write returns, so on failure the list starts with the
    // note that failed. Indexes pair prepared with selection.files, so both must come from the
    // same selection.
    QStringList remaining = selection.files;
    for (qsizetype index = 0; index < prepared.size(); ++index) {
        try {
            // The writer records in written the folders it has made. The caller keeps that map
            // between runs, which is what lets a second run find them again.
            writer.writeNote(prepared[index], selection.sourceFolders.value(selection.files[index]),
                             {}, written);
        } catch (const std::exception &) {
            return remaining;
        }
        remaining.removeFirst();
    }
    return remaining;
}

TEST_F(MarkdownImportTest, AWriteThatFailsAtTheThirdOfFivePagesGoesOnInTheSameFolders)
{
    // Each text ends with a space and the note's letter, which identifies the page later, when its
    // link has been rewritten.
    for (const char *name : {"A", "B", "C", "D"})
        write(QStringLiteral("Export/%1.md").arg(QLatin1String(name)),
              QStringLiteral("[suivante](E.md) %1").arg(QLatin1String(name)).toUtf8());
    write(QStringLiteral("Export/Sub/E.md"), "[retour](../A.md)");
    MarkdownImportSelection selection = scan({QStringLiteral("Export")});
    const QList<Prepared> prepared = importer.prepareNotes(selection, {});
    ASSERT_EQ(prepared.size(), 5);

    const QString vault = top + QStringLiteral("/Vault");
    ASSERT_TRUE(QDir().mkpath(vault));
    auto faults = std::make_shared<FaultInjectingFileSystem>(PosixFileSystem::shared());
    const JournalEntryStore store(vault, std::make_shared<Sha256ChecksumProvider>(), faults);
    const MarkdownImportWriter writer(store);
    // The fault is tied to the third note's id, so A and B are written before C fails.
    faults->inject({FileOperation::createFile, test::lowerID(prepared[2].id), EIO, 0, -1});

    MarkdownImportWriter::FolderChains written;
    const QStringList remaining = writeUntilFailure(writer, selection, prepared, written);
    EXPECT_EQ(relative(remaining),
              (QStringList{QStringLiteral("Export/C.md"), QStringLiteral("Export/D.md"),
                           QStringLiteral("Export/Sub/E.md")}));
    // Sub belongs to the fifth note, which was not reached, so only the chain of Export has been
    // recorded.
    EXPECT_EQ(written.keys(), QStringList{QStringLiteral("/Export")});

    // The user prepares what is left and imports again: same identifiers, same folders.
    faults->clearFaults();
    // Only the file list shrinks. The id map still covers all five notes, so C keeps its id and
    // E's link to the already written A can still be rewritten.
    selection.files = remaining;
    const QList<Prepared> again = importer.prepareNotes(selection, {});
    EXPECT_EQ(again[0].id, prepared[2].id);
    EXPECT_TRUE(writeUntilFailure(writer, selection, again, written).isEmpty());

    QHash<QString, QList<QUuid>> chains;
    QSet<QUuid> folders;
    // Pages are keyed by what follows the last space of their text: "A" for the first. E's text
    // has no space, so its key is the whole text.
    for (const JournalEntryFile &file : store.currentRevisions(store.contents().files)) {
        const JournalEntry entry = store.load(file);
        if (entry.document->kind == JournalDocument::Kind::folder)
            folders.insert(entry.id);
        else
            chains.insert(entry.text.section(QLatin1Char(' '), -1), entry.document->folders);
    }
    // Export and Sub, once each. A second run that ignored written would have made another Export
    // and given three.
    EXPECT_EQ(folders.size(), 2);
    const QList<QUuid> exportChain = written.value(QStringLiteral("/Export"));
    EXPECT_EQ(chains.value(QStringLiteral("A")), exportChain);
    EXPECT_EQ(chains.value(QStringLiteral("D")), exportChain);
    EXPECT_EQ(written.value(QStringLiteral("/Export/Sub")).mid(0, 1), exportChain);
    EXPECT_EQ(chains.size(), 5);
}

TEST_F(MarkdownImportTest, APageIsCheckedAsTheStoreWillWriteIt)
{
    // Photos of 7.5 MiB: four make a page the store writes, five one it refuses (its revision
    // could not be read back as one file). The preparation draws the same line before anything
    // is written.
    const qsizetype size = 7864320;
    QByteArray text;
    for (int i = 0; i < 5; ++i) {
        // The image helper adds four marker bytes, so each file is exactly 7,864,320 bytes. With
        // both markers present the fake returns it whole; otherwise it would shrink to a few bytes
        // and no limit would be reached.
        write(QStringLiteral("Notes/%1.jpg").arg(i),
              test::FakePhotoConverter::image(QByteArray(size - 4, char('a' + i))));
        if (i < 4)
            text += QStringLiteral("![](%1.jpg)\n").arg(i).toUtf8();
    }
    const Prepared four = prepare(text);
    ASSERT_EQ(four.images.size(), 4);
    ASSERT_TRUE(QDir().mkpath(top + QStringLiteral("/Vault")));
    const JournalEntryStore store(top + QStringLiteral("/Vault"),
                                  std::make_shared<Sha256ChecksumProvider>());
    // There is no assertion because a refusal would throw and fail the test. Four photos come to
    // 30 MiB; the fifth, added below, brings them to 37.5 MiB.
    MarkdownImportWriter(store).createPage(four, {});

    text += "![](4.jpg)\n";
    EXPECT_EQ(errorOf([&] { prepare(text); }), Case::tooLarge);
}

} // namespace
} // namespace brivalen

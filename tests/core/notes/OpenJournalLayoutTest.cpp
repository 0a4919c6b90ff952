#include "tests/core/notes/OpenJournalMirrorFixture.h"

#include "core/journal/JournalEntryError.h"

#include <QFile>

#include <unistd.h>

namespace brivalen {
namespace {

using test::MirrorFixture;

TEST(OpenJournalFileNameTest, CleansTrimsAndShortensTitles)
{
    const struct {
        QString title;
        QString name;
    } rows[] = {
        {QStringLiteral("# Plan: quoi ?"), QStringLiteral("Plan- quoi -")},
        {QStringLiteral(""), QStringLiteral("Sans titre")},
        {QStringLiteral(" .#. "), QStringLiteral("Sans titre")},
        {QStringLiteral("a/b\\c|d"), QStringLiteral("a-b-c-d")},
        {QString(60, QLatin1Char('x')), QString(50, QLatin1Char('x'))},
        {QString::fromUtf8("\xF0\x9F\x98\x80").repeated(50),
         QString::fromUtf8("\xF0\x9F\x98\x80").repeated(25)},
        {QStringLiteral("Caf\u00e9 d\u00e9j\u00e0"), QStringLiteral("Caf\u00e9 d\u00e9j\u00e0")},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.title.toStdString());
        EXPECT_EQ(openJournalFileName(row.title), row.name);
    }
}

TEST(OpenJournalRelativeLinkTest, ClimbsOutOfTheNoteFolderAndEncodes)
{
    EXPECT_EQ(openJournalRelativeLink("Notes/Projets/a.md", "Médias/photo-1.jpg"),
              "../../Médias/photo-1.jpg");
    EXPECT_EQ(openJournalRelativeLink("Notes/a.md", "Notes/b c.md"), "b%20c.md");
    EXPECT_EQ(openJournalRelativeLink("Journal/x.md", "Notes/P/Q/n #1?.md"),
              "../Notes/P/Q/n%20%231%3F.md");
    EXPECT_TRUE(openJournalPathMatchesName("Notes/P/Plan.md", "Plan"));
    EXPECT_TRUE(openJournalPathMatchesName("Notes/P/Plan.md", "Notes/P/Plan"));
    EXPECT_TRUE(openJournalPathMatchesName("Notes/P/Plan.md", "Notes/P/Plan.md"));
    EXPECT_FALSE(openJournalPathMatchesName("Notes/P/Plan.md", "P"));
}

TEST(OpenJournalStateTest, EncodesCompactSortedWithEscapedSlashesAndReadsLeniently)
{
    OpenJournalState state;
    state.inputFingerprint = QString(64, QLatin1Char('a'));
    state.notes.insert(QStringLiteral("Journal/2024-03-01-abcdef01.md"),
                       {QStringLiteral("r.entry"), QString(64, QLatin1Char('b'))});
    state.assets.insert(QStringLiteral("Médias/photo-x.jpg"), QString(64, QLatin1Char('c')));
    const QByteArray bytes = state.encoded();
    EXPECT_EQ(bytes,
              QStringLiteral("{\"assets\":{\"Médias\\/photo-x.jpg\":\"%1\"},\"inputFingerprint\":"
                             "\"%2\",\"notes\":{\"Journal\\/2024-03-01-abcdef01.md\":{\"digest\":"
                             "\"%3\",\"revision\":\"r.entry\"}}}")
                  .arg(QString(64, QLatin1Char('c')), QString(64, QLatin1Char('a')),
                       QString(64, QLatin1Char('b')))
                  .toUtf8());
    EXPECT_EQ(OpenJournalState::decode(bytes), state);
    EXPECT_FALSE(OpenJournalState::decode("{}"));
    EXPECT_FALSE(OpenJournalState::decode("[]"));
    EXPECT_EQ(OpenJournalState::decode("{\"notes\":{},\"assets\":{},\"x\":1}"), OpenJournalState());
}

TEST(OpenJournalStateTest, KeepsNoteFileFactsBesideAndReadsFilesWithoutThem)
{
    OpenJournalState state;
    state.notes.insert(QStringLiteral("Notes/Page.md"),
                       {QStringLiteral("r.entry"), QString(64, QLatin1Char('b'))});
    // Nanoseconds since 1970 pass what a JSON number holds exactly.
    state.noteFiles.insert(QStringLiteral("Notes/Page.md"),
                           {1234, 1734000000123456789, 1734000000987654321, 9876543210});
    const QByteArray bytes = state.encoded();
    EXPECT_TRUE(bytes.contains("\"noteFiles\":{\"Notes\\/Page.md\":"
                               "\"1234:1734000000123456789:1734000000987654321:9876543210\"}"));
    EXPECT_EQ(OpenJournalState::decode(bytes), state);

    // A state file written before the facts were kept reads as having none; facts that do not
    // read as such are dropped, and the note is simply read again.
    OpenJournalState older = state;
    older.noteFiles.clear();
    EXPECT_EQ(OpenJournalState::decode(older.encoded()), older);
    EXPECT_FALSE(older.encoded().contains("noteFiles"));
    QByteArray damaged = bytes;
    damaged.replace("1234:", "-1:");
    EXPECT_EQ(OpenJournalState::decode(damaged), older);
    damaged = bytes;
    damaged.replace(":9876543210", "");
    EXPECT_EQ(OpenJournalState::decode(damaged), older);
}

TEST_F(MirrorFixture, LocationsRefuseEscapesAndSymbolicLinks)
{
    const auto s = store();
    const OpenJournalMirror mirror(s);
    for (const QString path : {"Notes//a.md", "Notes/../x.md", "Notes/./a.md", "Notes/a\\b.md",
                               "/Notes/a.md", "Notes/a\u0007.md"}) {
        SCOPED_TRACE(path.toStdString());
        EXPECT_EQ(test::errorOf([&] { mirror.openJournalURL(path); }),
                  JournalEntryError::Case::invalidFilename);
    }
    EXPECT_EQ(mirror.openJournalURL("Notes/nouveau/a.md"), at("Notes/nouveau/a.md"));
    // Paths taken from notes, links or the state stay in the mirror folders and never hidden.
    for (const QString path :
         {"entries/x.entry", ".brivalen/vault.json", "Médias/.cache/x", "Notes"}) {
        SCOPED_TRACE(path.toStdString());
        EXPECT_EQ(test::errorOf([&] { mirror.mirrorURL(path); }),
                  JournalEntryError::Case::invalidFilename);
    }

    QTemporaryDir outside;
    ASSERT_EQ(::symlink(QFile::encodeName(outside.path()).constData(),
                        QFile::encodeName(at("Notes")).constData()),
              0);
    EXPECT_EQ(test::errorOf([&] { mirror.openJournalURL("Notes/a.md"); }),
              JournalEntryError::Case::invalidFilename);
    EXPECT_EQ(test::errorOf([&] { mirror.scanOpenJournalNotes(); }),
              JournalEntryError::Case::invalidFilename);
}

TEST_F(MirrorFixture, ReadingRefusesAnythingButARegularFileWithinTheCap)
{
    const auto s = store();
    const OpenJournalMirror mirror(s);
    EXPECT_FALSE(mirror.readOpenJournalFile(at("Notes/absent.md"), 10));
    test::writeFile(at("Notes/big.md"), QByteArray(11, 'x'));
    test::writeFile(at("Notes/ok.md"), QByteArray(10, 'x'));
    QDir().mkpath(at("Notes/dossier.md"));
    ASSERT_EQ(::symlink(QFile::encodeName(at("Notes/ok.md")).constData(),
                        QFile::encodeName(at("Notes/lien.md")).constData()),
              0);
    EXPECT_EQ(mirror.readOpenJournalFile(at("Notes/ok.md"), 10), QByteArray(10, 'x'));
    for (const QString name : {"big.md", "dossier.md", "lien.md"}) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_EQ(test::errorOf([&] { mirror.readOpenJournalFile(at("Notes/" + name), 10); }),
                  JournalEntryError::Case::tooLarge);
    }
}

TEST_F(MirrorFixture, ScanListsNotesOnlySkippingHiddenItemsLinksAndOtherFiles)
{
    const auto s = store();
    test::writeFile(at("Notes/a.md"), "a");
    test::writeFile(at("Notes/P/b.TXT"), "b");
    test::writeFile(at("Journal/c.md"), "c");
    test::writeFile(at("Notes/.cachée.md"), "x");
    test::writeFile(at("Notes/.dossier/d.md"), "x");
    test::writeFile(at("Notes/e.markdown"), "x");
    QString deep = QStringLiteral("Notes");
    for (int i = 0; i < 13; ++i)
        deep += QStringLiteral("/d");
    test::writeFile(at(deep + "/trop.md"), "x");
    ASSERT_EQ(::symlink(QFile::encodeName(at("Journal/c.md")).constData(),
                        QFile::encodeName(at("Notes/lien.md")).constData()),
              0);
    QTemporaryDir outside;
    test::writeFile(outside.path() + "/dehors.md", "x");
    ASSERT_EQ(::symlink(QFile::encodeName(outside.path()).constData(),
                        QFile::encodeName(at("Notes/ailleurs")).constData()),
              0);
    // In path order, which the pass relies on to walk the scan beside its records.
    const QStringList found = OpenJournalMirror(s).scanOpenJournalNotes();
    EXPECT_EQ(found, (QStringList{"Journal/c.md", "Notes/P/b.TXT", "Notes/a.md"}));
}

TEST_F(MirrorFixture, NotePathsFollowTitlesFoldersAndResolveCollisions)
{
    const auto s = store();
    auto entry = test::fields("Matin");
    entry.createdAt = QDateTime(QDate(2024, 3, 6), QTime(0, 30), QTimeZone(3600 * 5));
    const auto journal = s.createEntry(entry);
    const auto projects = s.createEntry(folder("Projets"));
    const auto hiddenFolder = s.createEntry(folder(".Privé: notes "));
    const auto trashedFolder = s.trashEntry(s.createEntry(folder("Vieux")), test::date(2));
    const auto plan = s.createEntry(page("# Plan: quoi ?\nsuite", {projects.id}));
    const auto upper = s.createEntry(page("Idée", {projects.id}));
    const auto lower = s.createEntry(page("idée", {projects.id}));
    const auto deep = s.createEntry(page("Profond", {hiddenFolder.id}));
    const auto orphan = s.createEntry(page("", {trashedFolder.id}));

    const auto records = JournalRevisionRecords::load(s);
    const auto paths = OpenJournalMirror::openJournalPaths(records);
    const auto id8 = [](const JournalEntryFile &f) {
        return JournalEntryFile::uuidText(f.id).left(8);
    };
    EXPECT_EQ(paths.value(journal.id), "Journal/2024-03-05-" + id8(journal) + ".md");
    EXPECT_EQ(paths.value(plan.id), "Notes/Projets/Plan- quoi --" + id8(plan) + ".md");
    // A folder title that breaks the path rules gets the short file name, so its pages stay in
    // the mirror rather than vanish with a hidden or refused folder component.
    EXPECT_EQ(paths.value(deep.id), "Notes/Privé- notes/Profond-" + id8(deep) + ".md");
    EXPECT_EQ(OpenJournalMirror::openJournalFolderName(QString(121, QChar(0x00E9))),
              QString(50, QChar(0x00E9)));
    EXPECT_EQ(paths.value(orphan.id), "Notes/" + JournalEntryFile::uuidText(trashedFolder.id) +
                                          "/Sans titre-" + id8(orphan) + ".md");
    // Titles equal but for letter case never meet: each generated name carries its own id8.
    EXPECT_EQ(paths.value(upper.id), "Notes/Projets/Idée-" + id8(upper) + ".md");
    EXPECT_EQ(paths.value(lower.id), "Notes/Projets/idée-" + id8(lower) + ".md");
}

TEST_F(MirrorFixture, MirrorFilesAreOwnerOnlyFromTheStart)
{
    auto recording = std::make_shared<FaultInjectingFileSystem>(PosixFileSystem::shared());
    const auto s = store(recording);
    const OpenJournalMirror mirror(s);
    mirror.writeOpenJournalFile("texte", mirror.openJournalURL("Notes/A/B/n.md"));
    // Each folder and the file were created owner-only, not narrowed afterwards.
    QStringList folders;
    int files = 0;
    for (const auto &call : recording->creations()) {
        if (call.operation == FileOperation::createFolder) {
            EXPECT_EQ(call.mode, 0700u) << call.path.toStdString();
            folders.append(call.path.mid(vault.path().size() + 1));
        } else {
            EXPECT_EQ(call.mode, 0600u) << call.path.toStdString();
            ++files;
        }
    }
    EXPECT_EQ(folders, (QStringList{"Notes", "Notes/A", "Notes/A/B"}));
    EXPECT_EQ(files, 1);
    for (const auto &call : recording->calls())
        EXPECT_NE(call.operation, FileOperation::setPermissions) << call.path.toStdString();
    for (const QString folderPath : {"Notes", "Notes/A", "Notes/A/B"})
        EXPECT_EQ(modeOf(at(folderPath)), 0700u) << folderPath.toStdString();
    EXPECT_EQ(modeOf(at("Notes/A/B/n.md")), 0600u);
    EXPECT_EQ(read("Notes/A/B/n.md"), "texte");
}

} // namespace
} // namespace brivalen

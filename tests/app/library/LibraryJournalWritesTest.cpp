#include "app/library/LibraryJournalWrites.h"

#include "tests/core/journal/JournalFixtures.h"

namespace brivalen {
namespace {

using test::errorOf;

class LibraryJournalWritesTest : public test::StoreFixture {
protected:
    JournalEntryFile makePage(const QString &text, const QList<QUuid> &folders = {})
    {
        JournalEntry::Fields page = test::fields(text);
        page.document = JournalDocument{JournalDocument::Kind::page, folders, std::nullopt};
        return store().createEntry(page);
    }

    JournalEntryFile edit(const JournalEntryFile &file, const QString &text, int day)
    {
        JournalEntryStore::Update update;
        update.text = text;
        return store().updateEntry(file, update, test::date(day));
    }

    QList<JournalEntryFile> current(const QUuid &id) const
    {
        QList<JournalEntryFile> files;
        for (const JournalEntryFile &file : store().contents().files) {
            if (file.id == id)
                files.append(file);
        }
        return store().currentRevisions(files);
    }
};

TEST_F(LibraryJournalWritesTest, FolderNameLimits)
{
    struct Row {
        const char *name;
        QString typed;
        qsizetype parents;
        std::optional<QString> accepted;
    };
    const QString e = QStringLiteral("\u00e9");
    const QList<Row> rows{
        {"trimmed", QStringLiteral("  Voyages \n"), 0, QStringLiteral("Voyages")},
        {"200 ASCII letters", QString(200, QLatin1Char('a')), 0, QString(200, QLatin1Char('a'))},
        {"201 ASCII letters", QString(201, QLatin1Char('a')), 0, std::nullopt},
        {"100 accented letters", e.repeated(100), 0, e.repeated(100)},
        {"101 accented letters", e.repeated(101), 0, std::nullopt},
        {"line feed", QStringLiteral("Deux\nmots"), 0, std::nullopt},
        {"line separator", QStringLiteral("Deux\u2028mots"), 0, std::nullopt},
        {"carriage return", QStringLiteral("Deux\rmots"), 0, std::nullopt},
        {"only spaces", QStringLiteral("   "), 0, std::nullopt},
        {"empty", QString(), 0, std::nullopt},
        {"under 11 folders", QStringLiteral("Fond"), 11, QStringLiteral("Fond")},
        {"under 12 folders", QStringLiteral("Trop"), 12, std::nullopt},
    };
    for (const Row &row : rows) {
        QList<QUuid> parents;
        for (qsizetype index = 0; index < row.parents; ++index)
            parents.append(QUuid::createUuid());
        EXPECT_EQ(LibraryJournalWrites::acceptedFolderName(row.typed, parents), row.accepted)
            << row.name;
    }
}

TEST_F(LibraryJournalWritesTest, CreatesAFolderTwelveLevelsDeep)
{
    QList<QUuid> parents;
    for (int level = 0; level < 11; ++level) {
        const auto name = LibraryJournalWrites::acceptedFolderName(
            QStringLiteral("Niveau %1").arg(level), parents);
        ASSERT_TRUE(name);
        const JournalEntryFile folder =
            LibraryJournalWrites::createFolder(store(), *name, parents, test::date());
        parents.append(folder.id);
    }
    const JournalEntryFile deepest =
        LibraryJournalWrites::createFolder(store(), QStringLiteral("Fond"), parents, test::date());
    const JournalEntry loaded = store().load(deepest);
    EXPECT_EQ(loaded.text, QStringLiteral("Fond"));
    ASSERT_TRUE(loaded.document);
    EXPECT_EQ(loaded.document->kind, JournalDocument::Kind::folder);
    EXPECT_EQ(loaded.document->folders.size(), 11);
}

TEST_F(LibraryJournalWritesTest, TrashesTheOnlyCurrentRevision)
{
    const JournalEntryFile file = makePage(QStringLiteral("Une page"));
    const JournalEntryFile trashed = LibraryJournalWrites::trashPage(store(), file, test::date(2));
    EXPECT_TRUE(store().load(trashed).isTrashed());
    EXPECT_EQ(current(file.id), QList<JournalEntryFile>{trashed});
}

TEST_F(LibraryJournalWritesTest, RefusesToTrashAnOutdatedOrConflictedPage)
{
    struct Row {
        const char *name;
        std::function<JournalEntryFile(const JournalEntryFile &)> change;
    };
    const QList<Row> rows{
        {"edited since listed",
         [&](const JournalEntryFile &file) {
             edit(file, QStringLiteral("Plus tard"), 2);
             return file;
         }},
        {"concurrent versions",
         [&](const JournalEntryFile &file) {
             const JournalEntryFile mine = edit(file, QStringLiteral("Ici"), 2);
             edit(file, QStringLiteral("Ailleurs"), 3);
             return mine;
         }},
    };
    for (const Row &row : rows) {
        const JournalEntryFile original = makePage(QStringLiteral("Page"));
        const JournalEntryFile shown = row.change(original);
        const QList<JournalEntryFile> before = current(original.id);
        EXPECT_EQ(errorOf([&] { LibraryJournalWrites::trashPage(store(), shown, test::date(4)); }),
                  JournalEntryError::Case::invalidEntry)
            << row.name;
        EXPECT_EQ(current(original.id), before) << row.name;
    }
}

TEST_F(LibraryJournalWritesTest, ReplacesOrganizationOnlyOnTheCurrentRevision)
{
    const JournalEntryFile file = makePage(QStringLiteral("Page"));
    const JournalEntryFile organized = LibraryJournalWrites::replaceOrganization(
        store(), file, {QStringLiteral("Italie")}, {QStringLiteral("Voyages")}, test::date(2));
    const JournalEntry loaded = store().load(organized);
    ASSERT_TRUE(loaded.organization);
    EXPECT_EQ(loaded.organization->tags, QStringList{QStringLiteral("Italie")});
    EXPECT_EQ(loaded.organization->collections, QStringList{QStringLiteral("Voyages")});

    // The editor still holds the earlier file: writing on it would fork the page.
    EXPECT_EQ(errorOf([&] {
                  LibraryJournalWrites::replaceOrganization(store(), file, {QStringLiteral("x")},
                                                            {}, test::date(3));
              }),
              JournalEntryError::Case::invalidEntry);
    EXPECT_EQ(current(file.id), QList<JournalEntryFile>{organized});
}

TEST_F(LibraryJournalWritesTest, FailedTrashWriteLeavesThePageAsItWas)
{
    const JournalEntryFile file = makePage(QStringLiteral("Page"));
    auto faults = std::make_shared<FaultInjectingFileSystem>(std::make_shared<PosixFileSystem>());
    faults->failOn(FileOperation::createFile, QStringLiteral("entries"));
    const JournalEntryStore failing = store(faults);
    EXPECT_ANY_THROW(LibraryJournalWrites::trashPage(failing, file, test::date(2)));
    EXPECT_EQ(current(file.id), QList<JournalEntryFile>{file});
    EXPECT_FALSE(store().load(file).isTrashed());
}

TEST_F(LibraryJournalWritesTest, KnowledgeNoteIsAPageAtTheRoot)
{
    JournalKnowledge knowledge;
    knowledge.status = JournalKnowledge::Status::inbox;
    const JournalEntryFile file = LibraryJournalWrites::createKnowledgeNote(
        store(), QStringLiteral("Idée"), knowledge, {}, test::date(5));
    const JournalEntry loaded = store().load(file);
    ASSERT_TRUE(loaded.document);
    EXPECT_EQ(loaded.document->kind, JournalDocument::Kind::page);
    EXPECT_TRUE(loaded.document->folders.isEmpty());
    ASSERT_TRUE(loaded.knowledge);
    EXPECT_EQ(loaded.knowledge->status, JournalKnowledge::Status::inbox);
}

} // namespace
} // namespace brivalen

/*
 * Exercises the creation of journal folders at its two limits, the length of a name and the depth
 * of nesting. One test runs a table of typed names and parent counts through acceptedFolderName.
 * The other builds a chain in the fixture's store, where each new folder's id joins the parents of
 * the next, then loads the deepest folder back.
 */
#include "app/library/LibraryJournalWrites.h"

#include "tests/core/journal/JournalFixtures.h"

namespace brivalen {
namespace {

class LibraryJournalWritesTest : public test::StoreFixture {};

TEST_F(LibraryJournalWritesTest, FolderNameLimits)
{
    struct Row {
        const char *name;
        QString typed;
        qsizetype parents;
        std::optional<QString> accepted;
    };
    const QString e = QStringLiteral("\u00e9");
    // Length counts as UTF-8 bytes, up to 200: "é" takes two, so 100 of them fit and 101 make 202.
    // Trimming comes before the check for line breaks, so a trailing line feed is dropped while
    // one between words refuses the name.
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
    // The parents now hold eleven ids, the most that acceptedFolderName lets through, so this
    // folder stands at the twelfth level.
    const JournalEntryFile deepest =
        LibraryJournalWrites::createFolder(store(), QStringLiteral("Fond"), parents, test::date());
    const JournalEntry loaded = store().load(deepest);
    EXPECT_EQ(loaded.text, QStringLiteral("Fond"));
    ASSERT_TRUE(loaded.document);
    EXPECT_EQ(loaded.document->kind, JournalDocument::Kind::folder);
    // The list names the ancestors without the folder itself, hence 11 at level twelve.
    EXPECT_EQ(loaded.document->folders.size(), 11);
}

} // namespace
} // namespace brivalen

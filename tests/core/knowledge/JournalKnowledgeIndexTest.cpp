#include "core/knowledge/JournalKnowledgeIndex.h"
#include "core/notes/JournalTextFolding.h"

#include <QHash>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <algorithm>

namespace brivalen {
namespace {

// Summaries made from a table of notes by entry, counting what is read and with which flag.
class NoteTable {
public:
    JournalEntryFile add(const QUuid &id, int revision, const QString &text, int day,
                         bool unreadable = false, QString passage = {})
    {
        JournalEntryFile file;
        file.id = id;
        file.digest = QString(64, QChar('0' + revision));
        file.filename = id.toString(QUuid::WithoutBraces) + "." + file.digest + ".entry";
        JournalSummary summary;
        summary.file = file;
        summary.text = text;
        summary.displayTitle = text.section('\n', 0, 0);
        summary.unreadable = unreadable;
        if (!unreadable)
            summary.createdAt = QDateTime(QDate(2026, 1, day), QTime(12, 0), QTimeZone::utc());
        m_summaries.insert(file, summary);
        m_passages.insert(file, passage);
        return file;
    }

    JournalKnowledgeIndex::SummaryMaker maker()
    {
        return [this](const QList<JournalEntryFile> &files, bool withPassages,
                      const CancellationCheck &) {
            // The latest revision of each entry stands for it.
            QHash<QUuid, JournalEntryFile> latest;
            QList<QUuid> order;
            for (const auto &file : files) {
                if (!latest.contains(file.id))
                    order.append(file.id);
                if (!latest.contains(file.id) || file.filename > latest[file.id].filename)
                    latest[file.id] = file;
            }
            QList<JournalSummary> made;
            for (const QUuid &id : order) {
                ++reads;
                if (withPassages)
                    ++passageReads;
                JournalSummary summary = m_summaries.value(latest[id]);
                if (withPassages && !m_passages.value(latest[id]).isEmpty())
                    summary.passages = {{QUuid::createUuid(), std::nullopt, "PDF",
                                         m_passages.value(latest[id]), 1, std::nullopt}};
                made.append(summary);
            }
            return made;
        };
    }

    void markReadable(const JournalEntryFile &file) { m_summaries[file].unreadable = false; }
    JournalSummary &summary(const JournalEntryFile &file) { return m_summaries[file]; }

    // Entries read, with and without passages.
    int reads = 0;
    int passageReads = 0;

private:
    QHash<JournalEntryFile, JournalSummary> m_summaries;
    QHash<JournalEntryFile, QString> m_passages;
};

QStringList texts(const QList<JournalSummary> &notes)
{
    QStringList result;
    for (const auto &note : notes)
        result.append(note.text);
    return result;
}

TEST(JournalKnowledgeIndexTest, BothStagesReuseUnchangedEntriesAndCarryPassages)
{
    NoteTable table;
    const QUuid a = QUuid::createUuid(), b = QUuid::createUuid();
    const auto a1 = table.add(a, 1, "Abeilles du jardin", 3, false, "rucher et miel");
    const auto b1 = table.add(b, 1, "Budget", 5);
    QList<JournalEntryFile> listing{a1, b1};

    const auto fast = JournalKnowledgeIndex::summaries(listing, {}, table.maker());
    EXPECT_EQ(fast.size(), 2);
    EXPECT_TRUE(fast[0].passages.isEmpty());
    const auto full = JournalKnowledgeIndex::build(listing, {}, table.maker());
    ASSERT_TRUE(full.isReady());
    EXPECT_EQ(texts(full.notes()), (QStringList{"Budget", "Abeilles du jardin"}));
    EXPECT_EQ(texts(full.search("miel")), QStringList{"Abeilles du jardin"});
    EXPECT_EQ(table.passageReads, 2);

    // A new revision of b: only b is read again; a keeps its passages in the fast stage.
    const auto b2 = table.add(b, 2, "Budget révisé", 6);
    listing.append(b2);
    const auto refreshed = full.refreshed(listing);
    EXPECT_FALSE(refreshed.isReady());
    EXPECT_EQ(texts(refreshed.notes()), QStringList{"Abeilles du jardin"});
    table.reads = 0;
    const auto summaries =
        JournalKnowledgeIndex::summaries(listing, refreshed.groups(), table.maker());
    EXPECT_EQ(table.reads, 1);
    const JournalKnowledgeIndex shown(refreshed.groups(), summaries, refreshed.notes());
    EXPECT_EQ(texts(shown.search("miel")), QStringList{"Abeilles du jardin"});
    table.reads = 0;
    const auto rebuilt = JournalKnowledgeIndex::build(listing, refreshed.groups(), table.maker());
    EXPECT_EQ(table.reads, 1);
    EXPECT_EQ(texts(rebuilt.notes()), (QStringList{"Budget révisé", "Abeilles du jardin"}));

    // Nothing changed: nothing read, and a listing that only adds entries keeps the index.
    table.reads = 0;
    JournalKnowledgeIndex::build(listing, rebuilt.groups(), table.maker());
    EXPECT_EQ(table.reads, 0);
    const auto c1 = table.add(QUuid::createUuid(), 1, "Nouveau", 7);
    const auto same = rebuilt.refreshed(listing + QList<JournalEntryFile>{c1});
    EXPECT_TRUE(same.isReady());
    EXPECT_EQ(same.notes().size(), 2);
}

// The first stage's search finds what each note's own matching finds, whether its texts are
// folded on the first search, ahead of it, or kept from the last full stage.
TEST(JournalKnowledgeIndexTest, FirstStageSearchAgreesWithEachNotesMatching)
{
    NoteTable table;
    const QUuid a = QUuid::createUuid(), b = QUuid::createUuid(), c = QUuid::createUuid();
    QList<JournalEntryFile> listing{
        table.add(a, 1, "Été au jardin\nles tomates mûrissent", 1, false, "rucher et MIEL"),
        table.add(b, 1, "Réunion\nbudget de l’école", 2),
        table.add(c, 1, "Naïve\ncafé noir", 3),
    };
    JournalOrganization organization;
    organization.tags = {"Potager"};
    table.summary(listing[2]).organization = organization;
    const auto full = JournalKnowledgeIndex::build(listing, {}, table.maker());
    const auto b2 = table.add(b, 2, "Réunion\nbudget révisé", 4);
    listing.append(b2);
    const auto refreshed = full.refreshed(listing);
    const auto summaries =
        JournalKnowledgeIndex::summaries(listing, refreshed.groups(), table.maker());

    const JournalKnowledgeIndex fresh({}, summaries, {});
    const JournalKnowledgeIndex carried(refreshed.groups(), summaries, refreshed.notes());
    const JournalKnowledgeIndex prepared(refreshed.groups(), summaries, refreshed.notes());
    const JournalKnowledgeIndex copy = prepared;
    copy.prepareSearch();
    for (const QString query : {"ete", "ÉTÉ", "miel", "revise", "école", "naive", "potager",
                                "au jardin", "mûr", "?!", "absent", "e\u0301"}) {
        QStringList expected;
        for (const JournalSummary &note : carried.notes())
            if (note.matches(query))
                expected.append(note.text);
        EXPECT_EQ(texts(fresh.search(query)), expected) << query.toStdString();
        EXPECT_EQ(texts(carried.search(query)), expected) << query.toStdString();
        EXPECT_EQ(texts(prepared.search(query)), expected) << query.toStdString();
    }
    EXPECT_EQ(texts(carried.search("miel")), QStringList{"Été au jardin\nles tomates mûrissent"});
    EXPECT_EQ(texts(fresh.search("potager")), QStringList{"Naïve\ncafé noir"});
}

TEST(JournalKnowledgeIndexTest, UnreadableEntriesAreReadAgain)
{
    NoteTable table;
    const auto file = table.add(QUuid::createUuid(), 1, "", 1, true);
    const auto first = JournalKnowledgeIndex::build({file}, {}, table.maker());
    table.markReadable(file);
    table.reads = 0;
    const auto second = JournalKnowledgeIndex::build({file}, first.groups(), table.maker());
    EXPECT_EQ(table.reads, 1);
    EXPECT_FALSE(second.notes().first().unreadable);
}

TEST(JournalKnowledgeIndexTest, CancellationGivesNothingAtEveryGroup)
{
    NoteTable table;
    QList<JournalEntryFile> listing;
    for (int index = 0; index < 4; ++index)
        listing.append(table.add(QUuid::createUuid(), 1, QString("Note %1").arg(index), index + 1));
    for (int after = 0; after <= 4; ++after) {
        int checks = 0;
        const auto cancel = [&] { return ++checks > after; };
        const auto index = JournalKnowledgeIndex::build(listing, {}, table.maker(), cancel);
        EXPECT_FALSE(index.isReady()) << after;
        EXPECT_TRUE(index.notes().isEmpty()) << after;
        checks = 0;
        EXPECT_TRUE(
            JournalKnowledgeIndex::summaries(listing, {}, table.maker(), cancel).isEmpty() ||
            after >= 4)
            << after;
    }
}

TEST(JournalKnowledgeIndexTest, SearchRanksTitleMatchesAndFavourites)
{
    NoteTable table;
    QList<JournalEntryFile> listing{
        table.add(QUuid::createUuid(), 1, "Recette\nune tarte aux pommes", 1),
        table.add(QUuid::createUuid(), 1, "Pommes\nverger", 2),
        table.add(QUuid::createUuid(), 1, "Divers\npommier", 3),
        table.add(QUuid::createUuid(), 1, "Ponctuation ?!", 4),
    };
    auto index = JournalKnowledgeIndex::build(listing, {}, table.maker());
    EXPECT_EQ(texts(index.search("pommes")),
              (QStringList{"Pommes\nverger", "Recette\nune tarte aux pommes"}));
    // Word prefixes only: "omm" inside a word finds nothing on a ready index.
    EXPECT_TRUE(index.search("omm").isEmpty());
    EXPECT_EQ(index.search("  ").size(), 4);
    // Punctuation only falls back to the containment scan.
    EXPECT_EQ(texts(index.search("?!")), QStringList{"Ponctuation ?!"});
    EXPECT_EQ(index.rankKey(2, "pommes"), 12);
}

// Notes listed in any order come newest first, each with its own folded texts: a word of one note
// finds that note and no other.
TEST(JournalKnowledgeIndexTest, NotesListedInAnyOrderComeNewestFirstWithTheirOwnTexts)
{
    NoteTable table;
    // One word per day, none the beginning of another.
    const auto text = [](int day) {
        return QStringLiteral("Jour\nmot") + QChar(char16_t(u'a' + day - 1));
    };
    // Days 1..26 in an order with cycles of several lengths and fixed points.
    const QList<int> days{5,  2, 17, 1,  9,  26, 3,  12, 7,  22, 4,  14, 6,
                          19, 8, 25, 10, 11, 21, 13, 15, 24, 16, 18, 20, 23};
    QList<JournalEntryFile> listing;
    for (const int day : days)
        listing.append(table.add(QUuid::createUuid(), 1, text(day), day));
    const auto index = JournalKnowledgeIndex::build(listing, {}, table.maker());
    QStringList expected;
    for (int day = 26; day >= 1; --day)
        expected.append(text(day));
    EXPECT_EQ(texts(index.notes()), expected);
    for (const int day : days) {
        const QString word = text(day).section('\n', 1);
        EXPECT_EQ(texts(index.search(word)), QStringList{text(day)}) << word.toStdString();
    }
}

// Whatever the query and whatever a note's title stands for, hits come by their rank key, then in
// index order; an unchanged rebuild gives the same word index and the same answers.
TEST(JournalKnowledgeIndexTest, HitsFollowTheirRankKeysAndRebuildsKeepTheWordIndex)
{
    NoteTable table;
    QList<JournalEntryFile> listing;
    const auto add = [&](const QString &text, int day) {
        listing.append(table.add(QUuid::createUuid(), 1, text, day));
        return listing.last();
    };
    add("Pommes du verger\nune tarte aux pommes et au miel", 1);
    add("Divers\npommier, pommes: jardin d'été", 2);
    // No title of its own: "Sans titre", which no match text holds.
    table.summary(add("\nles pommes du jardin", 3)).displayTitle = std::nullopt;
    // Titled by an attachment that no match text holds.
    JournalSummary &attached = table.summary(add("\nun fichier", 4));
    attached.displayTitle = std::nullopt;
    attached.attachmentFilename = "pommes.pdf";
    JournalSummary &favourite = table.summary(add("Favori\nles pommes du jardin d'été", 5));
    favourite.knowledge = JournalKnowledge();
    favourite.knowledge->favorite = true;
    add("Été\nÉTÉ au jardin, des pommes", 6);
    add("Sans titre\nsans pommes", 7);

    const auto index = JournalKnowledgeIndex::build(listing, {}, table.maker());
    const QStringList queries = {"pommes", "pomm",   "POMMES",       "jardin d'été", "ete",
                                 "sans",   "titre",  "pommes du",    "du jardin",    "pdf",
                                 "p",      "été au", "pommes tarte", "fichier"};
    for (const QString &query : queries) {
        SCOPED_TRACE(query.toStdString());
        // The rank key as defined: the title holds the query (8), a match text does (4), a
        // favourite (1), case and diacritics ignored.
        const auto key = [&](qint64 i) {
            const JournalSummary &note = index.notes()[i];
            const QStringList texts = note.matchTexts();
            const bool inText = std::any_of(texts.begin(), texts.end(), [&](const QString &text) {
                return standardContains(text, query);
            });
            return (standardContains(note.title(), query) ? 8 : 0) + (inText ? 4 : 0) +
                   (note.knowledge && note.knowledge->favorite.value_or(false) ? 1 : 0);
        };
        std::vector<qint64> expected = index.textIndex().matchingDocuments(query);
        std::stable_sort(expected.begin(), expected.end(),
                         [&](qint64 a, qint64 b) { return key(a) > key(b); });
        for (const qint64 hit : expected)
            EXPECT_EQ(index.rankKey(hit, query), key(hit));
        QStringList expectedTexts;
        for (const qint64 hit : expected)
            expectedTexts.append(index.notes()[hit].text);
        EXPECT_EQ(texts(index.search(query)), expectedTexts);
    }

    const int reads = table.reads;
    const auto rebuilt = JournalKnowledgeIndex::build(listing, index.groups(), table.maker());
    EXPECT_EQ(table.reads, reads);
    EXPECT_EQ(rebuilt.textIndex().terms(), index.textIndex().terms());
    EXPECT_EQ(rebuilt.textIndex().postings(), index.textIndex().postings());
    for (const QString &query : queries)
        EXPECT_EQ(texts(rebuilt.search(query)), texts(index.search(query)));
}

TEST(JournalKnowledgeIndexTest, Excerpts)
{
    const QString start = QStringLiteral("Le café était bon. ") + QString(300, 'x');
    const QString later =
        QString(100, 'y') + QStringLiteral(" Réunion importante ") + QString(300, 'z');
    // The cut 55 characters before the match falls on the full stop of the sentence before.
    const QString evening = QString(40, 'x') + QStringLiteral(". Le soir, ") + QString(43, 'w') +
                            QStringLiteral(" Écureuil roux.");
    const QString title = QStringLiteral("Écureuil et forêt n°30\n\nLe soir, un écureuil.");
    const QString decomposed = title.normalized(QString::NormalizationForm_D);
    struct Row {
        QString text;
        QString query;
        QString expected;
    };
    const QList<Row> rows{
        {start, "CAFE", start.left(180)},
        {start, "", start.left(180)},
        // A cut inside a word moves to the next word's start.
        {later, "reunion", QStringLiteral("… ") + later.mid(101, 180)},
        {later, "absent importante", QStringLiteral("… ") + later.mid(101, 180)},
        {evening, "ecureuil", QStringLiteral("… ") + evening.mid(42)},
        // A match inside a word is never left out.
        {QString(80, 'y') + QStringLiteral("reunion"), "union",
         QStringLiteral("…") + QString(53, 'y') + QStringLiteral("reunion")},
        // The first letter keeps its accent, composed or not.
        {title, "foret", title},
        {title, "ecureuil", title},
        {decomposed, "forêt", decomposed},
    };
    for (const Row &row : rows)
        EXPECT_EQ(searchExcerpt(row.text, row.query), row.expected)
            << row.text.left(60).toStdString() << " / " << row.query.toStdString();
}

} // namespace
} // namespace brivalen

#include "core/notes/OpenJournalDocument.h"

#include "core/journal/JournalEntryError.h"
#include "hashing/Sha256ChecksumProvider.h"
#include "tests/support/TestFiles.h"

#include <gtest/gtest.h>

using namespace brivalen;

namespace {

const Sha256ChecksumProvider checksum;

QDateTime utc(const char *text)
{
    return QDateTime::fromString(QString::fromLatin1(text), Qt::ISODate).toUTC();
}

JournalEntry fullEntry()
{
    JournalEntry entry;
    entry.schemaVersion = 3;
    entry.id = QUuid::fromString(QStringLiteral("6F9619FF-8B86-D011-B42D-00C04FC964FF"));
    entry.createdAt = utc("2024-03-05T14:07:09.750Z");
    entry.updatedAt = utc("2024-03-06T08:00:00Z");
    entry.text = QStringLiteral("# Été à Paris\r\n\r\nUne journée \"chaude\" / belle.\n");
    entry.organization = JournalOrganization{{"voyage", "été"}, {"Carnets/2024"}};
    JournalKnowledge knowledge;
    knowledge.status = JournalKnowledge::Status::active;
    knowledge.isProject = false;
    knowledge.favorite = true;
    knowledge.dueAt = utc("2024-04-01T00:00:00Z");
    knowledge.reviewAt = utc("2024-05-01T12:30:00Z");
    knowledge.source = QStringLiteral("https://example.org/a");
    entry.knowledge = knowledge;
    entry.openSource =
        OpenJournalSource{QStringLiteral("Journal/ancien.md"),
                          QStringLiteral("aliases: [paris]\nlang: fr"), std::nullopt};
    return entry;
}

const QString base =
    QStringLiteral("6f9619ff-8b86-d011-b42d-00c04fc964ff."
                   "0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef.entry");

QByteArray golden(const char *name)
{
    return test::readFile(QStringLiteral(BRIVALEN_TEST_DATA "/notes/") + QLatin1String(name));
}

} // namespace

TEST(OpenJournalDocumentTest, RendersTheGoldenNotes)
{
    const QByteArray full = OpenJournalDocument::render(
        fullEntry(), base, QStringLiteral("Journal/2024-03-05-6f9619ff.md"), fullEntry().text,
        {QStringLiteral("![Photo 1](../Médias/photo-abc.jpg)"),
         QStringLiteral("[Audio](../Médias/audio-def.m4a)")},
        checksum);
    EXPECT_EQ(full, golden("full-note.md"));

    JournalEntry plain;
    plain.id = fullEntry().id;
    plain.createdAt = utc("2024-01-01T00:00:00Z");
    plain.text = QStringLiteral("Bonjour");
    const QByteArray minimal = OpenJournalDocument::render(
        plain, base, QStringLiteral("Notes/Projets/Plan \"A\".md"), plain.text, {}, checksum);
    EXPECT_EQ(minimal, golden("minimal-note.md"));
}

TEST(OpenJournalDocumentTest, ParsesWhatItRenders)
{
    for (const char *name : {"full-note.md", "minimal-note.md"}) {
        SCOPED_TRACE(name);
        const OpenJournalDocument document = OpenJournalDocument::parse(golden(name));
        EXPECT_TRUE(document.hasFrontMatter);
        EXPECT_TRUE(document.hasValidHash(checksum));
    }
    const OpenJournalDocument full = OpenJournalDocument::parse(golden("full-note.md"));
    EXPECT_EQ(full.customProperties, "aliases: [paris]\nlang: fr");
    EXPECT_EQ(full.editableBody(checksum),
              QStringLiteral("# Été à Paris\n\nUne journée \"chaude\" / belle.\n"));
    ASSERT_TRUE(full.generatedMedia);
    EXPECT_EQ(full.string("brivalen-path"), "Journal/2024-03-05-6f9619ff.md");
    EXPECT_EQ(full.string("brivalen-base"), base);
    EXPECT_EQ(full.date("created"), utc("2024-03-05T14:07:09Z"));
    const auto [knowledge, organization] = full.metadata(nullptr);
    EXPECT_EQ(organization.tags, (QStringList{"voyage", "été"})); // code-point order
    EXPECT_EQ(organization.collections, QStringList{"Carnets/2024"});
    EXPECT_EQ(knowledge.status, JournalKnowledge::Status::active);
    EXPECT_EQ(knowledge.isProject, false);
    EXPECT_EQ(knowledge.favorite, true);
    EXPECT_EQ(knowledge.dueAt, utc("2024-04-01T00:00:00Z"));
    EXPECT_EQ(knowledge.reviewAt, utc("2024-05-01T12:30:00Z"));
    EXPECT_FALSE(knowledge.source); // not in the front matter, not in an existing entry
    const JournalEntry existing = fullEntry();
    EXPECT_EQ(full.metadata(&existing).first.source, existing.knowledge->source);
}

TEST(OpenJournalDocumentTest, HashSurvivesCrlfButNotOtherEdits)
{
    const QByteArray note = golden("full-note.md");
    QByteArray crlf = note;
    crlf.replace("\n", "\r\n");
    EXPECT_TRUE(OpenJournalDocument::parse(crlf).hasValidHash(checksum));

    struct Row {
        const char *name;
        QByteArray bytes;
    };
    QByteArray reordered = note;
    reordered.replace("status: active\nproject: false", "project: false\nstatus: active");
    QByteArray hashMoved = note;
    const qsizetype hashLineEnd = hashMoved.indexOf('\n', 4);
    const QByteArray hashLine = hashMoved.mid(4, hashLineEnd - 4 + 1);
    hashMoved.remove(4, hashLine.size());
    hashMoved.insert(hashMoved.indexOf("\n---\n") + 1, hashLine);
    QByteArray emptyHash = note;
    emptyHash.replace(note.mid(4, hashLineEnd - 4), "brivalen-hash: ");
    const Row rows[] = {
        {"reordered", reordered},
        {"space added", QByteArray(note).replace("lang: fr", "lang:  fr")},
        {"other key", QByteArray(note).replace("lang: fr", "lang: fr\nx: y")},
        {"empty hash", emptyHash},
        {"upper-case hash", QByteArray(note).replace(note.mid(19, 64), note.mid(19, 64).toUpper())},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const OpenJournalDocument document = OpenJournalDocument::parse(row.bytes);
        EXPECT_FALSE(document.hasValidHash(checksum));
        EXPECT_EQ(document.string("brivalen-base"), base);
    }
    // The hash line may stand anywhere in the front matter.
    EXPECT_TRUE(OpenJournalDocument::parse(hashMoved).hasValidHash(checksum));
}

TEST(OpenJournalDocumentTest, ReadsValuesWrittenByPeople)
{
    const QByteArray note = "---\n"
                            "tags:\n"
                            "  - un\n"
                            "  # commentaire\n"
                            "- 'deux mots'\n"
                            "collections: [a, 'b c', \"d\"]\n"
                            "due: 2024-03-05\n"
                            "review: null\n"
                            "project: 'true'\n"
                            "status: done # fini\n"
                            "Tags: x\n"
                            " suite\n"
                            "---\n"
                            "Corps";
    const OpenJournalDocument document = OpenJournalDocument::parse(note);
    EXPECT_EQ(document.list("tags"), (QStringList{"un", "deux mots"}));
    EXPECT_EQ(document.list("collections"), (QStringList{"a", "b c", "d"}));
    EXPECT_EQ(document.strictDate("due"), utc("2024-03-05T00:00:00Z"));
    EXPECT_EQ(document.strictDate("review"), std::nullopt);
    EXPECT_EQ(document.flag("project"), true);
    EXPECT_EQ(document.string("status"), "done");
    EXPECT_EQ(document.customProperties, "Tags: x\n suite");
    EXPECT_EQ(document.body, "Corps");

    struct Scalar {
        const char *raw;
        const char *value;
    };
    const Scalar scalars[] = {{" abc # note", "abc"},
                              {"a#b", "a#b"},
                              {" 'it''s' ", "it's"},
                              {" \"a\\\"b\" ", "a\"b"},
                              {"  plain text  ", "plain text"}};
    for (const Scalar &row : scalars) {
        SCOPED_TRACE(row.raw);
        EXPECT_EQ(OpenJournalDocument::unquote(QString::fromUtf8(row.raw)),
                  QString::fromUtf8(row.value));
    }
}

TEST(OpenJournalDocumentTest, RefusesUnreadableValuesAndNotes)
{
    auto parse = [](const char *front) {
        return OpenJournalDocument::parse(QByteArray("---\n") + front + "\n---\nx");
    };
    EXPECT_THROW(parse("tags: seul").list("tags"), JournalEntryError);
    EXPECT_THROW(parse("project: True").flag("project"), JournalEntryError);
    EXPECT_THROW(parse("due: demain").strictDate("due"), JournalEntryError);
    EXPECT_EQ(parse("due: demain").date("due"), std::nullopt);
    EXPECT_THROW(parse("status: Inbox").metadata(nullptr), JournalEntryError);
    EXPECT_THROW(parse("tags: a\ntags: b"), JournalEntryError);
    EXPECT_THROW(OpenJournalDocument::parse(QByteArray("---\n\xff\xfe\n---\n")), JournalEntryError);
    EXPECT_THROW(
        OpenJournalDocument::parse(QByteArray(OpenJournalDocument::maximumNoteBytes + 1, 'a')),
        JournalEntryError);
    EXPECT_THROW(OpenJournalDocument::parse("---\n" + QByteArray(65537, 'a') + "\n---\n"),
                 JournalEntryError);
    // A deleted status line unsets the status of an existing entry.
    const JournalEntry existing = fullEntry();
    EXPECT_FALSE(parse("tags: []").metadata(&existing).first.status);
}

TEST(OpenJournalDocumentTest, FindsOnlyAWellFormedMediaBlockAfterAFrontMatter)
{
    const QByteArray note = golden("full-note.md");
    QByteArray edited = note;
    edited.replace("[Audio]", "[Son]");
    const OpenJournalDocument document = OpenJournalDocument::parse(edited);
    ASSERT_TRUE(document.generatedMedia);
    EXPECT_EQ(document.editableBody(checksum), document.body);

    const qsizetype bodyStart = note.indexOf("\n---\n") + 5;
    const QByteArray withoutFront = note.mid(bodyStart);
    EXPECT_FALSE(OpenJournalDocument::parse(withoutFront).generatedMedia);
    const OpenJournalDocument unclosed = OpenJournalDocument::parse("---\nbrivalen-id: x\ncorps");
    EXPECT_FALSE(unclosed.hasFrontMatter);
    EXPECT_EQ(unclosed.body, "---\nbrivalen-id: x\ncorps");
}

TEST(OpenJournalDocumentTest, RenderRefusesOversizedNotes)
{
    JournalEntry entry = fullEntry();
    const QString body(OpenJournalDocument::maximumNoteBytes, QLatin1Char('x'));
    EXPECT_THROW(OpenJournalDocument::render(entry, base, "Notes/a.md", body, {}, checksum),
                 JournalEntryError);
}

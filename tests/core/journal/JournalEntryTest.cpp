/*
 * Pins down the rules that journal entries, their file names, their labels and their JSON form
 * must keep. Most tests build a valid value through the fixtures, alter one aspect and compare the
 * outcome with the error case that errorOf returns. The longer rule sets are tables whose rows run
 * in a loop under SCOPED_TRACE, so a failure names its row. Limits are mostly tested at the last
 * accepted value and at the first refused one. Nothing here touches a store: the values live in
 * memory.
 */
#include "core/journal/JournalEntry.h"
#include "core/journal/JournalEntryError.h"
#include "core/journal/JournalEntryFile.h"
#include "core/journal/JournalOrganization.h"
#include "tests/core/journal/JournalFixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

namespace brivalen {
namespace {

using Case = JournalEntryError::Case;
using test::errorOf;

// Builds a well-formed revision file name: the entry's id, a dot, 64 copies of one digit and the
// suffix. The digit must be lowercase hexadecimal, since NamesAndFoldersGrammar shows a capital A
// being refused. The digest matches no real content, which is enough for checks that look at the
// name alone.
QString revisionName(const QUuid &id, char digit = 'a')
{
    return JournalEntryFile::uuidText(id) + QLatin1Char('.') + QString(64, QLatin1Char(digit)) +
           QStringLiteral(".entry");
}

// Turns a first revision into a valid later one by setting the three things that go together: a
// change date, a superseded name and the matching schema version. The name is built from the
// entry's own id, so rows that break one part must call this first and alter the result
// afterwards.
JournalEntry later(JournalEntry entry)
{
    entry.updatedAt = test::date(2);
    entry.supersedes = QStringList{revisionName(entry.id)};
    entry.schemaVersion = JournalEntry::schemaVersionFor(entry.knowledge, true);
    return entry;
}

TEST(JournalEntry, ConstructionChoosesTheSchemaVersionAndDropsEmptyValues)
{
    // Empty lists and an empty knowledge value are set here but must come out of make as absent,
    // otherwise the entry would need a higher schema version than 1.
    auto fields = test::fields();
    fields.extraPhotos = QList<QByteArray>();
    fields.attachments = QList<JournalAttachment>();
    fields.knowledge = JournalKnowledge();
    JournalEntry entry = JournalEntry::make(fields);
    EXPECT_EQ(entry.schemaVersion, 1);
    EXPECT_FALSE(entry.extraPhotos || entry.attachments || entry.knowledge || entry.openSource);

    // Here presence counts, not content: an empty supersedes list is kept and raises the version
    // to 2. Making the entry succeeds and only validate refuses it, so construction and validation
    // are separate steps.
    fields.supersedes = QStringList();
    EXPECT_EQ(JournalEntry::make(fields).schemaVersion, 2);
    EXPECT_EQ(errorOf([&] { JournalEntry::make(fields).validate(); }), Case::invalidEntry);

    // A field set to false is still a set field, so this knowledge is not empty and is kept. It
    // takes the version to 3 even though supersedes is still present, so knowledge outranks the 2
    // seen above.
    JournalKnowledge knowledge;
    knowledge.isProject = false;
    fields.knowledge = knowledge;
    EXPECT_EQ(JournalEntry::make(fields).schemaVersion, 3);
}

// One row of the table: a change applied to a valid entry and the error it must cause. An absent
// expected value means that validate must accept the result.
struct ValidationRow {
    const char *name;
    std::function<void(JournalEntry &)> change;
    std::optional<Case> expected;
};

TEST(JournalEntry, ValidationRulesInOrder)
{
    // Captured by value in the rows that need an id differing from the entry's own.
    const QUuid other = QUuid::createUuid();
    const std::vector<ValidationRow> rows = {
        {"plain", [](JournalEntry &) {}, std::nullopt},
        {"version 4", [](JournalEntry &e) { e.schemaVersion = 4; }, Case::invalidEntry},
        {"version 3 without knowledge", [](JournalEntry &e) { e.schemaVersion = 3; },
         Case::invalidEntry},
        {"empty knowledge under version 1",
         [](JournalEntry &e) { e.knowledge = JournalKnowledge(); }, std::nullopt},
        {"blank text", [](JournalEntry &e) { e.text = " \n\t"; }, Case::invalidEntry},
        {"blank page",
         [](JournalEntry &e) {
             // Blank text is refused on a plain entry, as the row above shows, but a page may be
             // blank.
             e.text = " \n";
             e.document = JournalDocument{JournalDocument::Kind::page, {}, std::nullopt};
         },
         std::nullopt},
        {"blank later revision",
         [](JournalEntry &e) {
             // A later revision may be blank too, so a text can be emptied after the entry was
             // first written.
             e = later(e);
             e.text = " ";
         },
         std::nullopt},
        {"board card only",
         [](JournalEntry &e) {
             e.text.clear();
             JournalKnowledge k;
             // One card on the board is enough content to make up for a missing text. The version
             // is set to 3 by hand because the change runs after make, which would otherwise have
             // chosen it.
             k.board = JournalBoard{{JournalBoard::Card{QUuid::createUuid(), "a", 1, 1}}, {}};
             e.knowledge = k;
             e.schemaVersion = 3;
         },
         std::nullopt},
        {"empty board only",
         [](JournalEntry &e) {
             e.text.clear();
             JournalKnowledge k;
             // The counterpart of the row above: a board without cards does not stand in for the
             // text.
             k.board = JournalBoard();
             e.knowledge = k;
             e.schemaVersion = 3;
         },
         Case::invalidEntry},
        {"version 1 with updatedAt", [](JournalEntry &e) { e.updatedAt = test::date(); },
         Case::invalidEntry},
        {"version 2 without updatedAt",
         [](JournalEntry &e) {
             e = later(e);
             // Version 2 and updatedAt need each other: the row before this one has the date
             // without the version, this one the version without the date.
             e.updatedAt.reset();
         },
         Case::invalidEntry},
        {"superseded name malformed",
         [](JournalEntry &e) {
             e = later(e);
             // A name that breaks the grammar is reported as invalidFilename, while the next row's
             // well-formed name with a foreign id gives invalidEntry.
             e.supersedes = QStringList{"x.entry"};
         },
         Case::invalidFilename},
        {"superseded name of another entry",
         [other](JournalEntry &e) {
             e = later(e);
             e.supersedes = QStringList{revisionName(other)};
         },
         Case::invalidEntry},
        {"superseded twice",
         [](JournalEntry &e) {
             e = later(e);
             // Both names are valid on their own; the repetition is what gets refused.
             e.supersedes = QStringList{revisionName(e.id), revisionName(e.id)};
         },
         Case::invalidEntry},
        {"65 superseded names",
         [](JournalEntry &e) {
             e = later(e);
             QStringList names;
             // The counter is padded with zeros to 64 digits, so index 7 gives 63 zeros and a 7.
             // Decimal digits are valid in a digest and the names all differ, which leaves their
             // number, 65, as the reason for the refusal.
             for (int index = 0; index < 65; ++index)
                 names.append(JournalEntryFile::uuidText(e.id) + "." +
                              QString::number(index).rightJustified(64, '0') + ".entry");
             e.supersedes = names;
         },
         Case::invalidEntry},
        {"folder name with a line break",
         [](JournalEntry &e) {
             // A folder's text is its name, so it has to fit on one line.
             e.text = "a\nb";
             e.document = JournalDocument{JournalDocument::Kind::folder, {}, std::nullopt};
         },
         Case::invalidEntry},
        {"folder name of 201 bytes",
         [](JournalEntry &e) {
             // An ASCII letter takes one byte in UTF-8, so 201 letters are one byte over the limit
             // of 200.
             e.text = QString(201, 'a');
             e.document = JournalDocument{JournalDocument::Kind::folder, {}, std::nullopt};
         },
         Case::invalidEntry},
        {"folder with a place",
         [](JournalEntry &e) {
             e.document = JournalDocument{JournalDocument::Kind::folder, {}, std::nullopt};
             e.place = JournalPlace{"Lyon", {}, {}};
         },
         Case::invalidEntry},
        {"journal document in a folder",
         [other](JournalEntry &e) {
             // Folder paths belong to pages and folders; a journal document must have an empty
             // one.
             e.document = JournalDocument{JournalDocument::Kind::journal, {other}, std::nullopt};
         },
         Case::invalidEntry},
        {"page listing itself",
         [](JournalEntry &e) {
             // An entry may not appear in its own folder path, which would place it inside itself.
             e.document = JournalDocument{JournalDocument::Kind::page, {e.id}, -5};
         },
         Case::invalidEntry},
        {"page 13 deep",
         [](JournalEntry &e) {
             QList<QUuid> folders;
             // Thirteen distinct random ids, so the depth is at fault and not a repeated folder.
             // Twelve folders is the deepest path, as the file name test also shows.
             for (int index = 0; index < 13; ++index)
                 folders.append(QUuid::createUuid());
             e.document = JournalDocument{JournalDocument::Kind::page, folders, std::nullopt};
         },
         Case::invalidEntry},
        {"handwriting empty", [](JournalEntry &e) { e.handwriting = QByteArray(); },
         Case::tooLarge},
        {"handwriting too large", [](JournalEntry &e) { e.handwriting = QByteArray(2097153, 'h'); },
         Case::tooLarge},
        {"photo of the largest size", [](JournalEntry &e) { e.photo = test::jpeg(8388608); },
         std::nullopt},
        {"photo one byte over", [](JournalEntry &e) { e.photo = test::jpeg(8388609); },
         Case::invalidPhoto},
        {"png photo", [](JournalEntry &e) { e.photo = QByteArray("\x89PNG\r\n\x1a\n"); },
         Case::invalidPhoto},
        {"3-byte photo", [](JournalEntry &e) { e.photo = QByteArray("\xFF\xD8\xD9"); },
         Case::invalidPhoto},
        {"extra photos without photo",
         [](JournalEntry &e) { e.extraPhotos = QList<QByteArray>{test::jpeg()}; },
         Case::invalidEntry},
        {"10 extra photos",
         [](JournalEntry &e) {
             // The main photo is set first because extra photos without one are refused already,
             // as the row above shows. What remains at fault is the number of extras.
             e.photo = test::jpeg();
             e.extraPhotos = QList<QByteArray>(10, test::jpeg());
         },
         Case::invalidEntry},
        {"11 attachments",
         [](JournalEntry &e) {
             QList<JournalAttachment> list;
             // The files hold one byte each, so it is their number that passes the limit, not
             // their size. Too many attachments count as tooLarge, whereas too many photos count
             // as invalidEntry.
             for (int index = 0; index < 11; ++index)
                 list.append({QUuid::createUuid(), "a.txt", "a"});
             e.attachments = list;
         },
         Case::tooLarge},
        {"attachments of 24 MiB + 1",
         [](JournalEntry &e) {
             // The sizes are 16 MiB and 25165825 - 16777216 = 8388609 bytes, that is 8 MiB and one
             // byte. Their sum is one byte over 24 MiB, so the limit applies to the attachments
             // taken together.
             e.attachments = QList<JournalAttachment>{
                 {QUuid::createUuid(), "a", QByteArray(16777216, 'a')},
                 {QUuid::createUuid(), "b", QByteArray(25165825 - 16777216, 'b')}};
         },
         Case::tooLarge},
        {"attachment name with a tab",
         [](JournalEntry &e) {
             e.attachments = QList<JournalAttachment>{{QUuid::createUuid(), "a\tb", ""}};
         },
         Case::invalidFilename},
        {"attachment name ..",
         [](JournalEntry &e) {
             // A name made of two dots would mean the parent folder if it were used as a path.
             e.attachments = QList<JournalAttachment>{{QUuid::createUuid(), "..", ""}};
         },
         Case::invalidFilename},
        {"attachment name with a format character",
         [](JournalEntry &e) {
             // U+200E is an invisible direction mark. It is not a control character like the tab
             // above, so it needs a check of its own.
             e.attachments = QList<JournalAttachment>{{QUuid::createUuid(), u"a\u200Eb"_qs, ""}};
         },
         Case::invalidFilename},
        {"audio of 1200 s",
         [](JournalEntry &e) {
             // The longest duration is inclusive: 1200 passes, and half a second more in the next
             // row does not.
             e.audio = JournalAudio{test::m4a(), 1200};
         },
         std::nullopt},
        {"audio of 1200.5 s",
         [](JournalEntry &e) {
             e.audio = JournalAudio{test::m4a(), 1200.5};
         },
         Case::invalidEntry},
        {"audio of infinite length",
         [](JournalEntry &e) {
             // Infinity is a legal double, but JSON has no number for it.
             e.audio = JournalAudio{test::m4a(), std::numeric_limits<double>::infinity()};
         },
         Case::invalidEntry},
        {"11 bytes of audio",
         [](JournalEntry &e) {
             // The type mark at bytes 4 to 7 is intact here, so the refusal comes from the length
             // alone.
             e.audio = JournalAudio{test::m4a(11), 3};
         },
         Case::invalidEntry},
        {"wave audio",
         [](JournalEntry &e) {
             // Long enough this time, but without the type mark that m4a writes at byte 4.
             e.audio = JournalAudio{QByteArray(64, 'R'), 3};
         },
         Case::invalidEntry},
        {"place with latitude only",
         [](JournalEntry &e) {
             // Coordinates come as a pair or not at all; a name without coordinates is a separate,
             // allowed form.
             e.place = JournalPlace{"Lyon", 45.0, {}};
         },
         Case::invalidEntry},
        {"place at the edge",
         [](JournalEntry &e) {
             // Both bounds are inclusive, and the accent shows that the name is not limited to
             // ASCII.
             e.place = JournalPlace{"Pôle", 90.0, -180.0};
         },
         std::nullopt},
        {"place named with spaces",
         [](JournalEntry &e) {
             e.place = JournalPlace{"  ", {}, {}};
         },
         Case::invalidEntry},
    };
    for (const ValidationRow &row : rows) {
        SCOPED_TRACE(row.name);
        // A fresh entry for every row keeps one change from leaking into the next. The change
        // comes after make, so nothing corrects the schema version or drops empty values before
        // validate sees them.
        JournalEntry entry = JournalEntry::make(test::fields());
        row.change(entry);
        if (row.expected)
            EXPECT_EQ(errorOf([&] { entry.validate(); }), *row.expected);
        else
            EXPECT_NO_THROW(entry.validate());
    }
}

TEST(JournalEntry, PlainJSONFormAndItsReading)
{
    JournalEntry entry = JournalEntry::make(test::fields());
    const QByteArray bytes = entry.encoded();
    const QJsonObject object = QJsonDocument::fromJson(bytes).object();
    // QJsonObject returns its keys sorted, so the expected list is alphabetical. Absent optional
    // fields are left out of the JSON instead of being written as null.
    EXPECT_EQ(object.keys(), (QStringList{"createdAt", "id", "schemaVersion", "text"}));
    EXPECT_EQ(JournalEntry::decode(bytes), entry);

    // Dates keep whole seconds: the first reading differs, the second equals the first.
    entry.createdAt = entry.createdAt.addMSecs(250);
    const JournalEntry once = JournalEntry::decode(entry.encoded());
    EXPECT_FALSE(once == entry);
    EXPECT_EQ(JournalEntry::decode(once.encoded()), once);

    // The readable form is edited step by step from here on. The error type tells two situations
    // apart: JournalEntryError for a value that reads well but breaks a rule, JSONDecodingError
    // for a form that cannot be read.
    QJsonObject changed = object;
    changed.insert("schemaVersion", 4);
    EXPECT_EQ(errorOf([&] { JournalEntry::decode(QJsonDocument(changed).toJson()); }),
              Case::invalidEntry);
    // A missing version is a fault of form, unlike the unknown version 4 above.
    changed.remove("schemaVersion");
    EXPECT_THROW(JournalEntry::decode(QJsonDocument(changed).toJson()), JSONDecodingError);
    changed = object;
    // Null is read like an absent field, although encoding does not write it. The null photo stays
    // in place for the next steps and does no harm there.
    changed.insert("photo", QJsonValue::Null);
    EXPECT_FALSE(JournalEntry::decode(QJsonDocument(changed).toJson()).photo);
    // The folders key is required, even for a page that lies in no folder.
    changed.insert("document", QJsonObject{{"kind", "page"}});
    EXPECT_THROW(JournalEntry::decode(QJsonDocument(changed).toJson()), JSONDecodingError);
    // With folders present, the capital letter is the only fault left: kinds are matched with
    // case.
    changed.insert("document", QJsonObject{{"kind", "Page"}, {"folders", QJsonArray()}});
    EXPECT_THROW(JournalEntry::decode(QJsonDocument(changed).toJson()), JSONDecodingError);

    // 50331648 bytes are 48 MiB. One byte more gives tooLarge and not a parsing error, so the size
    // is checked before the parser runs; at the limit itself, the blanks reach the parser and fail
    // there.
    EXPECT_EQ(errorOf([] { JournalEntry::decode(QByteArray(50331649, ' ')); }), Case::tooLarge);
    EXPECT_THROW(JournalEntry::decode(QByteArray(50331648, ' ')), JSONDecodingError);
    // Encoding validates first, so an invalid entry cannot be turned into bytes.
    entry.text = " ";
    EXPECT_EQ(errorOf([&] { entry.encoded(); }), Case::invalidEntry);
}

// A file name is a lowercase id, a dot, 64 lowercase hexadecimal digits and the suffix. The folder
// is empty, or "journal/" and the entry's own id, or "pages/", up to twelve folder ids and the
// entry's own id last.
TEST(JournalEntryFile, NamesAndFoldersGrammar)
{
    const QUuid id = QUuid::createUuid();
    const QString lower = JournalEntryFile::uuidText(id);
    const QString name = revisionName(id);
    const QString folder = JournalEntryFile::uuidText(QUuid::createUuid());
    struct Row {
        QString name;
        QString directory;
        bool valid;
    };
    QStringList twelve;
    for (int index = 0; index < 12; ++index)
        twelve.append(JournalEntryFile::uuidText(QUuid::createUuid()));
    // Name rows keep the folder empty and folder rows keep the name valid, so a refusal has one
    // cause. The deepest valid path holds twelve folders before the entry's id; one more in front
    // of them is refused.
    const Row rows[] = {
        {name, "", true},
        {lower.toUpper() + "." + QString(64, 'a') + ".entry", "", false},
        {lower + "." + QString(63, 'a') + ".entry", "", false},
        {lower + "." + QString(65, 'a') + ".entry", "", false},
        {lower + "." + QString(63, 'a') + "A.entry", "", false},
        {lower + ".x." + QString(64, 'a') + ".entry", "", false},
        {lower + "." + QString(64, 'a') + ".json", "", false},
        {".entry", "", false},
        {name, "journal/" + lower, true},
        {name, "journal/" + folder, false},
        {name, "journal/" + lower + "/", false},
        {name, "journal/" + folder + "/" + lower, false},
        {name, "pages/" + lower, true},
        {name, "pages", false},
        {name, "pages/" + twelve.join('/') + "/" + lower, true},
        {name, "pages/" + folder + "/" + twelve.join('/') + "/" + lower, false},
        {name, "/pages/" + lower, false},
        {name, "pages//" + lower, false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE((row.name + " in " + row.directory).toStdString());
        if (row.valid) {
            // Valid rows also go through the relative path and back, which proves that the path
            // loses nothing of the name or the folder.
            const JournalEntryFile file = JournalEntryFile::make(row.name, row.directory);
            EXPECT_EQ(JournalEntryFile::fromRelativePath(file.relativePath()), file);
        } else {
            EXPECT_EQ(errorOf([&] { JournalEntryFile::make(row.name, row.directory); }),
                      Case::invalidFilename);
        }
    }
    const QUuid a = QUuid::createUuid();
    const QUuid b = QUuid::createUuid();
    // Folders keep the order given, outermost first, and the entry's id closes the path.
    EXPECT_EQ(JournalEntryFile::directoryPath(JournalDocument::Kind::page, {a, b}, id),
              "pages/" + JournalEntryFile::uuidText(a) + "/" + JournalEntryFile::uuidText(b) + "/" +
                  lower);
    EXPECT_EQ(JournalEntryFile::directoryPath(JournalDocument::Kind::journal, {}, id),
              "journal/" + lower);
}

TEST(JournalOrganization, NormalisesValidatesAndReplaces)
{
    // Labels are trimmed, blank ones dropped, and those differing only in case merged, with the
    // first spelling kept: " beta " comes before "\tBeta", so "beta" remains.
    EXPECT_EQ(JournalOrganization::normalize({" beta ", "", "Alpha", "alpha", "\tBeta", "été"}),
              (QStringList{"Alpha", "beta", "été"}));
    // Sorting ignores case; by character code the capital B would come before the small a.
    EXPECT_EQ(JournalOrganization::normalize({"Banane", "abricot"}),
              (QStringList{"abricot", "Banane"}));

    struct Row {
        QStringList tags;
        bool valid;
    };
    QStringList thirtyTwo;
    // Makes 33 distinct labels. The first 32 are the most that validate accepts, the full list is
    // one too many.
    for (int index = 0; index < 33; ++index)
        thirtyTwo.append(QString::number(index));
    // Validation is stricter than normalising in one way and looser in another: " a" is refused,
    // not trimmed, while an unsorted list is accepted.
    const Row rows[] = {{thirtyTwo.mid(0, 32), true},
                        {thirtyTwo, false},
                        {{QString(120, 'a')}, true},
                        {{QString(121, 'a')}, false},
                        {{"a,b"}, false},
                        {{"a\tb"}, false},
                        {{"a\nb"}, false},
                        {{" a"}, false},
                        {{""}, false},
                        {{"Tag", "tag"}, false},
                        {{"z", "a"}, true}};
    for (const Row &row : rows) {
        SCOPED_TRACE(row.tags.join('|').toStdString());
        // Filled in directly and not through make, so the labels reach validate exactly as written
        // in the row.
        const JournalOrganization organization{row.tags, {}};
        if (row.valid)
            EXPECT_NO_THROW(organization.validate());
        else
            EXPECT_EQ(errorOf([&] { organization.validate(); }), Case::invalidEntry);
    }

    // "voyage" finds "Voyage" without regard to case. Its replacement "famille" equals the
    // existing "Famille", so the two merge and two labels are left of three.
    const auto organization = JournalOrganization::make({"Voyage", "travail", "Famille"}, {"Été"});
    EXPECT_EQ(
        organization.replacingLabel(JournalOrganization::Group::tag, "voyage", "famille").tags,
        (QStringList{"Famille", "travail"}));
    // An absent replacement removes the label. The name searched for is trimmed and compared
    // without case, and the collections stay as they were.
    const auto removed =
        organization.replacingLabel(JournalOrganization::Group::tag, " VOYAGE ", std::nullopt);
    EXPECT_EQ(removed.tags, (QStringList{"Famille", "travail"}));
    EXPECT_EQ(removed.collections, QStringList{"Été"});
    // A blank replacement is an error and not a removal. No tag is called "a", so the replacement
    // is checked even where nothing would change.
    EXPECT_EQ(errorOf([&] {
                  organization.replacingLabel(JournalOrganization::Group::tag, "a", QString(" "));
              }),
              Case::invalidEntry);
    EXPECT_EQ(errorOf([&] {
                  organization.replacingLabel(JournalOrganization::Group::tag, " ", QString("b"));
              }),
              Case::invalidEntry);
    EXPECT_EQ(errorOf([&] {
                  organization.replacingLabel(JournalOrganization::Group::tag, "a", QString("b,c"));
              }),
              Case::invalidEntry);
}

TEST(JournalDocument, KindsAndEquality)
{
    EXPECT_EQ(JournalDocument::rawText(JournalDocument::Kind::journal), "journal");
    EXPECT_EQ(JournalDocument::rawText(JournalDocument::Kind::page), "page");
    EXPECT_EQ(JournalDocument::rawText(JournalDocument::Kind::folder), "folder");
    const JournalDocument a{JournalDocument::Kind::page, {}, std::nullopt};
    // Position 0 is a real place in an order and differs from having no position.
    const JournalDocument b{JournalDocument::Kind::page, {}, 0};
    EXPECT_FALSE(a == b);
    EXPECT_EQ(JournalEntryError::invalidEntry(), JournalEntryError(Case::invalidEntry));
}

} // namespace
} // namespace brivalen

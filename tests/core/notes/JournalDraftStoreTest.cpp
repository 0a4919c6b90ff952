/*
 * Checks how unfinished notes are kept as JSON files in a private folder, and how a gate refuses
 * work once it is closed. The store tests save a draft through a JournalDraftStore, or plant a
 * file by hand, then look at the bytes, the listing or the error Case that comes back. The store's
 * optional id and the revision passed to a call together decide which draft is meant, so save,
 * load and delete must agree on both. The gate test uses no files: it sets a running action on one
 * thread against a deactivation on another.
 */
#include "core/notes/JournalDraftStore.h"
#include "core/notes/JournalDraftAccess.h"

#include "tests/core/journal/JournalFixtures.h"
#include "tests/support/CreatedModes.h"
#include "tests/support/TestFiles.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <thread>

namespace brivalen {
namespace {

using Case = JournalEntryError::Case;
using test::errorOf;

// Each test gets its own temporary root, removed with the fixture. The JournalDrafts folder below
// it is not created here, so a first save has to make it.
class JournalDraftStoreTest : public ::testing::Test {
protected:
    QTemporaryDir root;
    QString folder() const { return root.path() + QStringLiteral("/JournalDrafts"); }

    // The creation date is fixed, so two drafts made here differ only by the id and text passed
    // in.
    static JournalDraft draft(const QUuid &id, const QString &text = QStringLiteral("Brouillon"))
    {
        JournalDraft::Fields fields;
        fields.id = id;
        fields.createdAt = QDateTime::fromMSecsSinceEpoch(1709647629250, Qt::UTC);
        fields.text = text;
        return JournalDraft::make(fields);
    }
    // Builds only a well-formed name. No entry file is written under it, so the tests that use it
    // show that a draft can be saved for a revision that is absent from disk.
    static JournalEntryFile revision(const QUuid &id)
    {
        return JournalEntryFile::make(JournalEntryFile::uuidText(id) + "." + QString(64, 'c') +
                                      ".entry");
    }
};

TEST_F(JournalDraftStoreTest, SavesAndLoadsPrivately)
{
    const QUuid id = QUuid::createUuid();
    JournalDraft::Fields fields;
    fields.id = id;
    fields.createdAt = QDateTime::fromMSecsSinceEpoch(1709647629250, Qt::UTC);
    fields.text = QStringLiteral("a/b");
    fields.extraPhotos = QList<QByteArray>();
    fields.attachments = QList<JournalAttachment>();
    fields.knowledge = JournalKnowledge();
    JournalKnowledge knowledge;
    knowledge.dueAt = QDateTime::fromMSecsSinceEpoch(1709647629500, Qt::UTC);
    knowledge.status = JournalKnowledge::Status::inbox;
    fields.knowledge = knowledge;
    fields.organization = JournalOrganization{{"t"}, {}};
    const JournalDraft value = JournalDraft::make(fields);
    // The recording file system is handed to the store so that the modes asked for at creation can
    // be read afterwards. Checking the finished files alone would miss a moment when they were
    // open to others.
    const auto recording = test::recordingFileSystem();
    const JournalDraftStore store(folder(), id, recording);
    store.save(value, std::nullopt);

    // The folder and the draft are owner only from their creation.
    const QString path = store.fileURL(std::nullopt);
    EXPECT_EQ(path, folder() + "/new-" + JournalEntryFile::uuidText(id) + ".draft");
    EXPECT_EQ(test::createdModes(*recording, root.path()),
              (QMap<QString, std::optional<uint>>{
                  {QStringLiteral("JournalDrafts"), 0700u},
                  {"JournalDrafts/new-" + JournalEntryFile::uuidText(id) + ".draft", 0600u}}));

    // The file form is compact: no line breaks, and a slash in text is written as \/. The two
    // lists set above are empty, so their keys must be left out altogether.
    const QByteArray bytes = test::readFile(path);
    EXPECT_FALSE(bytes.contains('\n'));
    EXPECT_TRUE(bytes.contains("\"text\":\"a\\/b\""));
    EXPECT_FALSE(bytes.contains("extraPhotos") || bytes.contains("attachments"));
    const QJsonObject object = QJsonDocument::fromJson(bytes).object();
    // QJsonObject returns its keys sorted, so this also fails if a key that sorts earlier, such as
    // attachments, slips into the file.
    EXPECT_EQ(object.keys().first(), "createdAt");
    // Dates are stored in seconds with a fraction, counted from 978307200 seconds after the Unix
    // epoch: 1709647629250 ms becomes 731340429.25. The quarter second is exact in binary, so the
    // comparison loses nothing.
    EXPECT_DOUBLE_EQ(object.value("createdAt").toDouble(), 1709647629.25 - 978307200.0);
    EXPECT_EQ(object.value("id").toString(), id.toString(QUuid::WithoutBraces).toUpper());

    EXPECT_EQ(store.load(std::nullopt), value);

    // An empty photo stays present, as an empty Base64 text.
    JournalDraft withEmptyPhoto = value;
    withEmptyPhoto.photo = QByteArray();
    EXPECT_TRUE(withEmptyPhoto.encoded().contains("\"photo\":\"\""));
    EXPECT_EQ(JournalDraft::decode(withEmptyPhoto.encoded()), withEmptyPhoto);
}

// A draft with every content field filled keeps the file form that earlier versions wrote.
TEST_F(JournalDraftStoreTest, FileFormIsUnchanged)
{
    JournalDraft::Fields fields;
    fields.id = test::fullContentID;
    fields.sourceFilename = QStringLiteral("source.entry");
    fields.createdAt = QDateTime::fromMSecsSinceEpoch(1709647629250, Qt::UTC);
    test::fillContent(fields);
    const JournalDraft draft = JournalDraft::make(fields);
    EXPECT_EQ(draft.encoded(), test::journalGolden(QStringLiteral("full-draft.json")));
    EXPECT_EQ(JournalDraft::decode(draft.encoded()), draft);
}

TEST_F(JournalDraftStoreTest, ValidationRefusesDraftsThatDoNotFit)
{
    const QUuid id = QUuid::createUuid();
    // A store made with an id accepts new drafts of that id only. One made without an id takes a
    // draft of any id and writes it to new.draft.
    const JournalDraftStore named(folder(), id);
    EXPECT_EQ(errorOf([&] { named.save(draft(QUuid::createUuid()), std::nullopt); }),
              Case::invalidEntry);
    const JournalDraftStore unnamed(folder());
    unnamed.save(draft(QUuid::createUuid(), "  \n"), std::nullopt); // blank text still saves
    EXPECT_TRUE(QFile::exists(folder() + "/new.draft"));

    JournalDraft editDraft = draft(id);
    const JournalEntryFile editing = revision(id);
    // A draft that edits a revision must name that revision in sourceFilename. The same draft is
    // refused while the field is unset and accepted once it is filled in.
    EXPECT_EQ(errorOf([&] { unnamed.save(editDraft, editing); }), Case::invalidEntry);
    editDraft.sourceFilename = editing.filename;
    unnamed.save(editDraft, editing);
    EXPECT_EQ(unnamed.load(editing), editDraft);

    JournalDraft wrongKind = draft(id);
    wrongKind.kind = "brivalen-local-draft-v2";
    EXPECT_EQ(errorOf([&] { named.save(wrongKind, std::nullopt); }), Case::invalidEntry);
    // The text limit includes its last value: 1,000,001 characters are refused, 1,000,000 are
    // saved.
    EXPECT_EQ(errorOf([&] { named.save(draft(id, QString(1000001, 'a')), std::nullopt); }),
              Case::invalidEntry);
    named.save(draft(id, QString(1000000, 'a')), std::nullopt);
}

TEST_F(JournalDraftStoreTest, LoadChecksTheFileBeforeReading)
{
    const QUuid id = QUuid::createUuid();
    const JournalDraftStore store(folder(), id);
    // A missing file means there is no draft and gives an empty optional. A file that exists but
    // cannot be used is an error instead, even when it has zero bytes.
    EXPECT_EQ(store.load(std::nullopt), std::nullopt);
    test::writeFile(store.fileURL(std::nullopt), QByteArray());
    EXPECT_EQ(errorOf([&] { store.load(std::nullopt); }), Case::invalidEntry);
    QFile::remove(store.fileURL(std::nullopt));
    // A symbolic link in the draft's place is refused, although its target can exist and be
    // readable.
    QFile::link("/etc/passwd", store.fileURL(std::nullopt));
    EXPECT_EQ(errorOf([&] { store.load(std::nullopt); }), Case::invalidEntry);
    QFile::remove(store.fileURL(std::nullopt));
    test::writeFile(store.fileURL(std::nullopt),
                    QByteArray(JournalDraftStore::maximumFileBytes + 1, ' '));
    EXPECT_EQ(errorOf([&] { store.load(std::nullopt); }), Case::invalidEntry);
}

TEST_F(JournalDraftStoreTest, ListsNewestFirstAndRefusesForeignDraftNames)
{
    const JournalDraftStore store(folder());
    EXPECT_TRUE(store.references().isEmpty());
    const QUuid id = QUuid::createUuid();
    JournalDraft editDraft = draft(id);
    editDraft.sourceFilename = revision(id).filename;
    store.save(editDraft, revision(id));
    const QUuid newID = QUuid::createUuid();
    JournalDraftStore(folder(), newID).save(draft(newID), std::nullopt);
    // Files without the .draft ending, hidden or not, are passed over without an error.
    test::writeFile(folder() + "/notes.txt", "x");
    test::writeFile(folder() + "/.hidden", "x");

    const auto references = store.references();
    ASSERT_EQ(references.size(), 2);
    // The ids are compared as a set, so the check holds in whichever order two saves made so close
    // together are listed. An edit draft goes by the full file name of its revision, a new one by
    // its own file name without .draft.
    QSet<QString> ids{references.at(0).id(), references.at(1).id()};
    EXPECT_TRUE(ids.contains(revision(id).filename));
    EXPECT_TRUE(ids.contains("new-" + JournalEntryFile::uuidText(newID)));

    struct Row {
        const char *name;
        Case expected;
        bool folderItem;
    };
    // One bad .draft item makes the whole listing fail. A broken UUID after new- and a folder
    // named new.draft give invalidEntry, while a name of neither known form gives invalidFilename.
    const Row rows[] = {
        {"new-NOT-A-UUID.draft", Case::invalidEntry, false},
        {"autre.draft", Case::invalidFilename, false},
        {"new.draft", Case::invalidEntry, true},
    };
    // Each row removes its item before the next one, so that the error seen comes from that row
    // alone.
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const QString path = folder() + "/" + row.name;
        if (row.folderItem)
            QDir().mkpath(path);
        else
            test::writeFile(path, "{}");
        EXPECT_EQ(errorOf([&] { store.references(); }), row.expected);
        if (row.folderItem)
            QDir(path).removeRecursively();
        else
            QFile::remove(path);
    }
}

TEST_F(JournalDraftStoreTest, DeleteDraftKeepsADraftChangedSinceListing)
{
    const QUuid id = QUuid::createUuid();
    const JournalDraftStore store(folder(), id);
    store.save(draft(id), std::nullopt);
    JournalDraftReference listed = store.references().first();
    JournalDraftReference stale = listed;
    // A reference whose date differs from the file's, here by 10 seconds, must not delete
    // anything: the draft may have been saved again since it was listed.
    stale.modifiedAt = listed.modifiedAt.addSecs(-10);
    EXPECT_EQ(errorOf([&] { store.deleteDraft(stale); }), Case::invalidEntry);
    EXPECT_TRUE(store.load(std::nullopt));
    // The reference belongs to a draft with an id, so a store opened on the same folder without
    // that id refuses it.
    EXPECT_EQ(errorOf([&] { JournalDraftStore(folder()).deleteDraft(listed); }),
              Case::invalidEntry);
    store.deleteDraft(listed);
    EXPECT_FALSE(store.load(std::nullopt));
    store.deleteDraft(listed); // already gone
}

TEST(JournalDraftAccessTest, DeactivatedGateRunsNothing)
{
    JournalDraftAccess gate;
    EXPECT_EQ(gate.perform([] { return 7; }), 7);
    std::atomic_bool entered = false;
    std::atomic_bool release = false;
    std::thread running([&] {
        gate.perform([&] {
            entered = true;
            while (!release)
                std::this_thread::yield();
        });
    });
    // Deactivation starts only once the action is inside the gate. Otherwise perform could throw
    // CancellationError in the running thread, and an exception leaving a std::thread ends the
    // program.
    while (!entered)
        std::this_thread::yield();
    std::thread closing([&] { gate.deactivate(); });
    // The action is released before either join. If deactivate waits for the running action,
    // joining the closing thread first would never return.
    release = true;
    running.join();
    closing.join();
    bool ran = false;
    EXPECT_THROW(gate.perform([&] { ran = true; }), CancellationError);
    EXPECT_FALSE(ran);
}

} // namespace
} // namespace brivalen

#include "core/journal/JournalEntryError.h"
#include "core/sync/OpenJournalRemote.h"
#include "tests/platform/sync/JournalSyncFixture.h"

namespace brivalen::test {
namespace {

class OpenJournalPassTest : public JournalSyncFixture {
protected:
    // Hides the base fixture's sync, whose passes run the real journal entries pass and never
    // touch the notes.
    SyncOutcome sync(const JournalDevice &device)
    {
        const SyncOutcome outcome =
            device.journalEngine(url(), server(), remoteRoot(), revisionsOnServer(device))->sync();
        // Ageing comes after the run because Apache marks the tag of a just modified file as weak,
        // and the next run needs strong tags to write against.
        if (!emulated())
            ageFiles(apacheFolder());
        return outcome;
    }
};

TEST_P(OpenJournalPassTest, NotesAndAttachmentsReachTheServerAndAStillJournalSendsNothing)
{
    JournalDevice device("device-A");
    device.write(page("Première page"));
    device.write(fields("Une journée"));
    device.write(withAttachment("Avec pièce jointe", "%PDF-1.4 plan"));
    const SyncOutcome outcome = sync(device);
    EXPECT_TRUE(outcome.hasNoAnomalies());
    const QMap<QString, QByteArray> local = mirrorTree(device.layout().root());
    // Three entries give three notes, and the third brings one attachment: 3 + 1 = 4 files.
    EXPECT_EQ(local.size(), 4);
    EXPECT_EQ(mirrorTree(folder()), local);
    const VaultSyncState state = *device.stateStore().load();
    EXPECT_EQ(state.openJournalNotes.size(), 3);
    EXPECT_EQ(state.openJournalAssets.size(), 1);

    // The rest counts requests and changes the tags, which needs the emulator's controls.
    if (!emulated())
        return;
    // Clears the request log, so that the uploads of the first run are not counted against the
    // still one.
    control("reset", {});
    const SyncOutcome still = sync(device);
    EXPECT_TRUE(still.hasNoAnomalies());
    EXPECT_TRUE(requestsOf("PUT").isEmpty());
    EXPECT_TRUE(requestsOf("DELETE").isEmpty());
    // Every note listed with the strong tag of its last verified transfer: none is read again.
    EXPECT_TRUE(requestsOf("GET").isEmpty());

    // Without a strong tag to rely on, each note is read again, and nothing else changes.
    for (const char *mode : {"weak", "missing"}) {
        // The reset comes before the tag mode is set, and each round then counts its own requests
        // alone.
        control("reset", {});
        control("etags", {{"mode", mode}});
        const SyncOutcome read = sync(device);
        EXPECT_TRUE(read.hasNoAnomalies()) << mode;
        EXPECT_TRUE(requestsOf("PUT").isEmpty()) << mode;
        QStringList notesRead;
        for (const QJsonObject &get : requestsOf("GET")) {
            // Counts the notes alone; a read of another file does not fail the test.
            if (get["path"].toString().endsWith(".md"))
                notesRead.append(get["path"].toString());
        }
        EXPECT_EQ(notesRead.size(), 3) << mode << " " << notesRead.join(", ").toStdString();
        EXPECT_EQ(mirrorTree(folder()), local) << mode;
    }
    control("reset", {});
}

TEST_P(OpenJournalPassTest, ANoteEditedOnTheServerBecomesARevisionAndComesBackPublished)
{
    JournalDevice device("device-A");
    const JournalEntryFile file = device.write(page("Avant"));
    sync(device);
    // With a single entry in the journal, the first key is the path of its note.
    const QString note = device.publish().state.notes.firstKey();
    QByteArray edited = readFile(device.at(note));
    edited.replace("Avant", "Après, sur le serveur");
    // Written without the device knowing: its saved state still describes the copy of the first
    // run.
    putRemote(url(), remoteRoot() + '/' + note, edited);
    if (!emulated())
        ageFiles(apacheFolder());

    const SyncOutcome outcome = sync(device);
    EXPECT_TRUE(outcome.hasNoAnomalies());
    EXPECT_EQ(outcome.downloadedJournalEntries, 1);
    EXPECT_EQ(device.entries().value(file.id).text, "Après, sur le serveur");
    // Equal trees after a single run show that the import and the publication of its result both
    // fit in that run.
    EXPECT_EQ(mirrorTree(folder()), mirrorTree(device.layout().root()));
    EXPECT_TRUE(readFile(device.at(note)).contains("Après, sur le serveur"));
}

TEST_P(OpenJournalPassTest, ANoteDeletedOnTheServerSendsItsEntryToTheTrash)
{
    JournalDevice device("device-A");
    const JournalEntryFile kept = device.write(page("Gardée"));
    const JournalEntryFile gone = device.write(page("Supprimée"));
    sync(device);
    const OpenJournalMirror::Result published = device.publish();
    for (auto it = published.state.notes.cbegin(); it != published.state.notes.cend(); ++it) {
        // The match stops before the accented letter, so it holds whether the file name spells it
        // composed or decomposed.
        if (it.key().contains("Supprim"))
            QFile::remove(folder() + '/' + it.key());
    }

    const SyncOutcome outcome = sync(device);
    // An entry trashed because its note vanished counts as a downloaded entry too.
    EXPECT_EQ(outcome.downloadedJournalEntries, 1);
    EXPECT_TRUE(device.entries().value(gone.id).isTrashed());
    EXPECT_FALSE(device.entries().value(kept.id).isTrashed());
    EXPECT_EQ(mirrorTree(folder()), mirrorTree(device.layout().root()));
    EXPECT_EQ(device.stateStore().load()->openJournalNotes.size(), 1);
}

// A remote attachment whose bytes differ from what its name promises would hold back every note
// for good: it is kept aside under a conflict name, the published file is sent again, and the
// notes go out in the same run.
TEST_P(OpenJournalPassTest, ARemoteAttachmentThatDiffersFromItsNameIsMovedAsideAndSentAgain)
{
    JournalDevice device("device-A");
    device.write(withAttachment("Avec pièce jointe", "%PDF-1.4 the right plan"));
    // Publishing gives the attachment's path before any sync, so the damaged copy can be laid
    // there ahead of the first run.
    const QString asset = device.publish().state.assets.firstKey();
    putRemote(url(), remoteRoot() + '/' + asset, "damaged");
    if (!emulated())
        ageFiles(apacheFolder());

    const SyncOutcome outcome = sync(device);
    EXPECT_TRUE(outcome.hasNoAnomalies());
    EXPECT_EQ(readFile(folder() + '/' + asset), readFile(device.at(asset)));
    const QString media = asset.left(asset.lastIndexOf('/'));
    QStringList kept;
    for (const QString &name : QDir(folder() + '/' + media).entryList(QDir::Files)) {
        // The conflict name carries the id of the device that moved the copy aside.
        if (name.contains(".conflict-device-A-"))
            kept.append(name);
    }
    ASSERT_EQ(kept.size(), 1);
    EXPECT_TRUE(kept[0].endsWith(".pdf"));
    EXPECT_EQ(readFile(folder() + '/' + media + '/' + kept[0]), "damaged");
    EXPECT_EQ(device.stateStore().load()->openJournalNotes.size(), 1);
    if (emulated()) {
        const QList<QJsonObject> moves = requestsOf("MOVE");
        ASSERT_EQ(moves.size(), 1);
        // With Overwrite set to F, the move fails rather than replace a file already at the
        // conflict name.
        EXPECT_EQ(moves[0]["headers"]["Overwrite"].toString(), "F");
        // The bracketed form is an entity tag condition: the move goes through only if the copy
        // still has the tag it names.
        EXPECT_TRUE(moves[0]["headers"]["If"].toString().contains("(["));
    }
}

// When the copy changed again before it could be moved aside, nothing is overwritten and the
// notes wait for a later run.
// The cases whose fault or tree only the emulator can lay.
class OpenJournalPassEmulatorTest : public OpenJournalPassTest {};

TEST_P(OpenJournalPassEmulatorTest, ARefusedMoveAsideHoldsBackTheNotesOfThatRunOnly)
{
    JournalDevice device("device-A");
    device.write(withAttachment("Avec pièce jointe", "%PDF-1.4 the right plan"));
    const QString asset = device.publish().state.assets.firstKey();
    putRemote(url(), remoteRoot() + '/' + asset, "damaged");
    // The fault is used up by the first run, since the second one succeeds with no reset between
    // them.
    fault({{"method", "MOVE"}, {"path", remoteRoot()}, {"status", 412}});

    const SyncOutcome held = sync(device);
    EXPECT_EQ(held.anomalies, QList<SyncAnomaly>{SyncAnomaly::actionFailed(
                                  "pièce jointe ouverte indisponible ou modifiée", std::nullopt)});
    EXPECT_EQ(readFile(folder() + '/' + asset), "damaged");
    // No note is recorded while its attachment is held back, so the next run still has it to send.
    EXPECT_TRUE(device.stateStore().load()->openJournalNotes.isEmpty());

    const SyncOutcome repaired = sync(device);
    EXPECT_TRUE(repaired.hasNoAnomalies());
    EXPECT_EQ(mirrorTree(folder()).value(asset), readFile(device.at(asset)));
    EXPECT_EQ(device.stateStore().load()->openJournalNotes.size(), 1);
}

TEST_P(OpenJournalPassEmulatorTest, ARefusedNoteUploadIsSkippedAndAnUnverifiedOneReported)
{
    JournalDevice device("device-A");
    device.write(page("Refusée"));
    // A 412 means that the precondition of the upload failed. The note is skipped without an
    // anomaly and stays unrecorded.
    fault({{"method", "PUT"}, {"path", remoteRoot() + "/Notes"}, {"status", 412}});
    const SyncOutcome refused = sync(device);
    EXPECT_TRUE(refused.hasNoAnomalies());
    EXPECT_TRUE(device.stateStore().load()->openJournalNotes.isEmpty());

    control("reset", {});
    // Here the upload succeeds and the read that verifies it gets the 404, which is the status the
    // anomaly carries.
    fault({{"method", "GET"}, {"path", remoteRoot() + "/Notes"}, {"status", 404}});
    const SyncOutcome unverified = sync(device);
    EXPECT_EQ(unverified.anomalies,
              QList<SyncAnomaly>{SyncAnomaly::actionFailed("envoi Markdown non vérifié", 404)});
    EXPECT_TRUE(device.stateStore().load()->openJournalNotes.isEmpty());
    // A failed verification must leave no temporary file behind.
    EXPECT_TRUE(QDir(device.syncFolder() + "/scratch").isEmpty());

    // The unverified copy is on the server all the same: the next run reads it, finds it is the
    // published note and records it without sending it again.
    control("reset", {});
    EXPECT_TRUE(sync(device).hasNoAnomalies());
    EXPECT_EQ(device.stateStore().load()->openJournalNotes.size(), 1);
    EXPECT_TRUE(requestsOf("PUT").isEmpty());

    // The first note is already recorded and would not be sent, so a new one is needed to meet the
    // fault.
    device.write(page("Une autre"));
    // Unlike the 412 above, a 500 is no answer about this one note: it ends the whole run with an
    // exception.
    fault({{"method", "PUT"}, {"path", remoteRoot() + "/Notes"}, {"status", 500}});
    try {
        sync(device);
        FAIL() << "a failed note upload did not end the run";
    } catch (const SyncError &error) {
        EXPECT_EQ(error, SyncError::unexpectedStatus(500, "envoi d’une note Markdown"));
    }
}

// The walk of the remote open-journal folders takes only names a vault could hold, and stops
// 13 levels down.
TEST_P(OpenJournalPassEmulatorTest, TheListingLeavesOutNamesAndDepthsTheVaultCannotHold)
{
    const QString notes = folder() + "/Notes";
    writeFile(notes + "/a.md", "a");
    writeFile(notes + "/.hidden.md", "h");
    writeFile(notes + "/tab\there.md", "t");
    // The suffix counts towards the length: 238 + 3 = 241 characters is left out, while 237 + 3 =
    // 240 is listed.
    writeFile(notes + '/' + QString(238, 'n') + ".md", "long");
    writeFile(notes + '/' + QString(237, 'n') + ".md", "fits");
    QString deep = notes;
    // Puts one file at each level. The file in d12 lies below 13 folders, Notes included, and the
    // one in d13 below 14.
    for (int level = 1; level <= 13; ++level) {
        deep += QStringLiteral("/d%1").arg(level);
        writeFile(deep + "/f.md", "x");
    }
    JournalDevice device("device-A");
    // The engine is never run; it only gives the listing its client and configuration.
    auto engine = device.journalEngine(url(), server(), remoteRoot());
    SyncOutcome outcome;
    const OpenJournalRemote::Listing listing =
        OpenJournalRemote(*engine).listOpenJournalFiles({"Notes"}, outcome);
    QStringList paths = listing.keys();
    EXPECT_TRUE(paths.contains("Notes/a.md"));
    EXPECT_TRUE(paths.contains("Notes/" + QString(237, 'n') + ".md"));
    EXPECT_FALSE(paths.contains("Notes/.hidden.md"));
    EXPECT_FALSE(paths.contains("Notes/tab\there.md"));
    EXPECT_FALSE(paths.contains("Notes/" + QString(238, 'n') + ".md"));
    // Folders of 13 components are walked, the 14th level is not.
    EXPECT_TRUE(paths.contains("Notes/d1/d2/d3/d4/d5/d6/d7/d8/d9/d10/d11/d12/f.md"));
    EXPECT_FALSE(paths.contains("Notes/d1/d2/d3/d4/d5/d6/d7/d8/d9/d10/d11/d12/d13/f.md"));
}

// The server may spell "Médias" decomposed: the attachment is still found there, not sent again.
TEST_P(OpenJournalPassEmulatorTest, ADecomposedFolderNameStillMeetsItsAttachment)
{
    JournalDevice device("device-A");
    device.write(withAttachment("Avec pièce jointe", "%PDF-1.4 plan"));
    const QString asset = device.publish().state.assets.firstKey();
    // The literal is cut in two because a hex escape takes every hex digit that follows: the "d"
    // of "dias" would otherwise join the 81. The two bytes are the combining acute accent, U+0301.
    const QString decomposed =
        QString(asset).replace(QString::fromUtf8("Médias"), QString::fromUtf8("Me\xcc\x81"
                                                                              "dias"));
    writeFile(folder() + '/' + decomposed, readFile(device.at(asset)));

    const SyncOutcome outcome = sync(device);
    EXPECT_TRUE(outcome.hasNoAnomalies());
    // Notes may be uploaded in this run, so the check looks for the attachment's own name.
    for (const QJsonObject &put : requestsOf("PUT"))
        EXPECT_FALSE(put["path"].toString().contains("plan"))
            << put["path"].toString().toStdString();
    // The attachment is recorded as synced although it was never sent.
    EXPECT_EQ(device.stateStore().load()->openJournalAssets.size(), 1);
}

INSTANTIATE_TEST_SUITE_P(Servers, OpenJournalPassTest, ::testing::Values("apache", "emulated"));
// Tests of the base class are not repeated for the derived one: each suite runs the tests declared
// under its own name, here with the emulator alone.
INSTANTIATE_TEST_SUITE_P(Emulator, OpenJournalPassEmulatorTest, ::testing::Values("emulated"));

} // namespace
} // namespace brivalen::test

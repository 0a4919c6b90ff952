/*
 * Exercises SyncController from pairing to erasure, with a scripted engine, a keyring that can be
 * held or made to fail, and a clock and scheduler moved by hand. A test queues the engine's next
 * result with script->push(), asks for a run, lets settle() or waitFor() turn the event loop until
 * the work is over, then checks phase, history, counters and files. A step pushed with hold parks
 * the engine in the middle of a run, so that the test can act while the controller is busy.
 * Accounts are stored before the controller that has to load them is made. One test leaves the
 * scripted engine aside and talks to a real socket on the loopback address.
 */
#include "app/sync/SyncController.h"
#include "core/foundation/CancellationError.h"
#include "core/net/HTTPTransportError.h"
#include "core/net/ServerTrustErrors.h"
#include "core/vault/VaultSettings.h"
#include "tests/app/sync/SyncControllerFixture.h"
#include "tests/support/CreatedModes.h"
#include "tests/support/TestFiles.h"
#include "tests/support/TestWait.h"
#include "tests/support/ThrownError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <thread>

namespace brivalen {
namespace {

using Trigger = SyncJournalEntry::Trigger;
using FailureCase = SyncJournalEntry::Failure::Case;
using Kind = SyncPhase::Kind;

// GoogleTest builds a new object of this class for each TEST_F, so whatever the fixture base holds
// as members starts afresh and the tests do not depend on their order.
class SyncControllerTest : public ::testing::Test, public test::SyncControllerFixture {};

// Gives a distinct, repeatable identifier per number. The number is padded to two digits, so
// memo(3) ends in "5F03" and memo(12) in "5F12". Keep it between 0 and 99: a third digit would
// lengthen the text.
MemoID memo(int number)
{
    // The result of validated() is dereferenced without a check, so the fixed prefix and the two
    // digits must together stay a valid identifier.
    return *MemoID::validated(
        QStringLiteral("01HZY3NDEKTSV4RRFFQ69G5F%1").arg(number, 2, 10, QLatin1Char('0')));
}

// The other fields keep their defaults: the backup status tests tell memos apart by their
// identifier alone.
Memo memoWithID(const MemoID &id)
{
    Memo memo;
    memo.metadata.id = id;
    return memo;
}

// Builds the outcome of a run that finished and reports these findings, with nothing downloaded
// and no stop at the vault settings.
SyncOutcome outcomeWith(const QList<SyncAnomaly> &anomalies)
{
    SyncOutcome outcome;
    outcome.anomalies = anomalies;
    return outcome;
}

TEST_F(SyncControllerTest, StartsUnpairedWithNothingKnownOnAnEmptySyncFolder)
{
    // Nothing was stored beforehand, so this start finds no account file, no state and no history.
    // Both revisions begin at 0, the base from which later tests measure increments.
    SyncController &sync = make();
    EXPECT_EQ(sync.phase().kind, Kind::unpaired);
    EXPECT_EQ(sync.vaultRevision(), 0);
    EXPECT_EQ(sync.vaultFilesRevision(), 0);
    EXPECT_FALSE(sync.syncState());
    EXPECT_TRUE(sync.journalEntries().isEmpty());
    EXPECT_FALSE(sync.account());
}

TEST_F(SyncControllerTest, LoadsAStoredAccountIdleOrNeedingReconnectionWithoutItsPassword)
{
    // The second argument says whether the password goes into the keyring along with the account
    // file. Without it the account loads but cannot be used, which shows as needsReconnection and
    // not as unpaired.
    storeAccount(storedAccount(), false);
    EXPECT_EQ(make().phase().kind, Kind::needsReconnection);

    // The account is stored again, now with its password, and a new controller is made, because
    // the keyring is read when a controller starts.
    storeAccount(storedAccount(), true);
    SyncController &again = make();
    EXPECT_EQ(again.phase().kind, Kind::idle);
    ASSERT_TRUE(again.credentials());
    EXPECT_EQ(again.credentials()->appPassword, "app-password-1");
}

TEST_F(SyncControllerTest, AKeyringFailureAtStartIsAFailedPhaseNamingItsStatus)
{
    storeAccount(storedAccount());
    // The failure is set after the account is stored and before the controller is made, so it
    // strikes the read at start and not the fixture's own write.
    keychain->setFailure(-2);
    SyncController &sync = make();
    EXPECT_EQ(sync.phase().kind, Kind::failed);
    EXPECT_TRUE(sync.phase().message.startsWith("L'appairage n'a pas pu être relu : "));
    EXPECT_TRUE(sync.phase().message.contains("(-2)")) << sync.phase().message.toStdString();
}

// The password is read from the keyring off the main thread: while the keyring holds the read
// (its unlock prompt open, or a slow bus), events go on, the paired account shows idle, and a run
// asked meanwhile starts once the password is there.
TEST_F(SyncControllerTest, ThePasswordReadAtStartLeavesTheMainThreadFreeAndIsTakenWhenItComes)
{
    storeAccount(storedAccount());
    keychain->hold();
    // The controller is built directly from services() so that the test can look at it while the
    // password read is still held.
    controller = std::make_unique<SyncController>(services());
    // Checked before any waiting: a held read on the main thread would block the very event loop
    // that waitFor() depends on.
    ASSERT_EQ(keychain->heldOnMainThread(), 0) << "the keyring was read on the main thread";
    ASSERT_TRUE(test::waitFor([&] { return keychain->heldCalls() == 1; }));
    bool answered = false;
    // A zero timer fires only when the main thread gets back to its event loop, so seeing it fire
    // while the keyring holds the read proves that the thread is free.
    QTimer::singleShot(0, [&] { answered = true; });
    EXPECT_TRUE(test::waitFor([&] { return answered; }));
    EXPECT_TRUE(controller->isReadingPassword());
    EXPECT_EQ(controller->phase().kind, Kind::idle);
    EXPECT_FALSE(controller->credentials());
    // The request cannot start without the password, so the controller is not busy yet. It is
    // remembered and not dropped: the single run counted after the release, with the manual
    // trigger, is this one.
    controller->syncNow();
    EXPECT_FALSE(controller->isBusy());

    keychain->release();
    ASSERT_TRUE(test::waitFor([&] { return !controller->isReadingPassword(); }));
    ASSERT_TRUE(controller->credentials());
    EXPECT_EQ(controller->credentials()->appPassword, "app-password-1");
    EXPECT_TRUE(settle());
    EXPECT_EQ(script->syncCalls(), 1);
    EXPECT_EQ(triggers(), QList<Trigger>{Trigger::manual});
}

// A pairing made while the old password is still being read keeps its own password and phase.
TEST_F(SyncControllerTest, APairingMadeWhileThePasswordIsReadIsNotUndoneByTheRead)
{
    // No password is stored, so the pending read will come back with nothing. Applied after the
    // pairing, that answer would turn the new account into one needing reconnection.
    storeAccount(storedAccount(), false);
    keychain->hold();
    controller = std::make_unique<SyncController>(services());
    ASSERT_EQ(keychain->heldOnMainThread(), 0) << "the keyring was read on the main thread";
    // Waits until the read has really reached the keyring, so that the pairing below overlaps it
    // and does not simply come first.
    ASSERT_TRUE(test::waitFor([&] { return keychain->heldCalls() == 1; }));
    // The pairing's keyring writes wait behind the read, as they would on the keyring.
    keychain->release();
    // pair() returns a null exception pointer on success, hence the EXPECT_FALSE. The pairing also
    // ends the reading state, whatever the older read brings back.
    EXPECT_FALSE(pair(*controller, credentials(), "/Brivalen"));
    EXPECT_FALSE(controller->isReadingPassword());
    EXPECT_TRUE(settle());
    // Gives an answer of the old read that is still queued for the main thread a last chance to
    // arrive before the phase and password are checked.
    QCoreApplication::processEvents();
    EXPECT_NE(controller->phase().kind, Kind::needsReconnection);
    ASSERT_TRUE(controller->credentials());
    EXPECT_EQ(controller->credentials()->appPassword, "app-password-1");
}

// The pairing's password goes to the keyring off the main thread: while the keyring holds it,
// events go on and nothing of the pairing shows yet; once stored, the account is there and its
// first run starts. A keyring that refuses leaves the device as it was.
TEST_F(SyncControllerTest, APairingStoresItsPasswordWithoutHoldingTheMainThread)
{
    SyncController &sync = make();
    keychain->hold();
    // Two levels are needed: the outer optional tells whether the callback has come, the inner
    // pointer whether it brought an error. A null pointer inside a filled optional means success.
    std::optional<std::exception_ptr> result;
    sync.pair(credentials(), "/Brivalen", [&](std::exception_ptr error) { result = error; });
    ASSERT_EQ(keychain->heldOnMainThread(), 0) << "the keyring was written on the main thread";
    ASSERT_TRUE(test::waitFor([&] { return keychain->heldCalls() == 1; }));
    bool answered = false;
    // Same probe as for the password read: the timer can fire only if the main thread is back in
    // its event loop while the keyring write is held.
    QTimer::singleShot(0, [&] { answered = true; });
    EXPECT_TRUE(test::waitFor([&] { return answered; }));
    EXPECT_TRUE(sync.isPairing());
    // The account must not appear before its password is stored; otherwise a run could start, or a
    // refusal would have to be undone.
    EXPECT_FALSE(sync.account());
    EXPECT_EQ(sync.phase().kind, Kind::unpaired);

    keychain->release();
    ASSERT_TRUE(test::waitFor([&] { return result.has_value(); }));
    EXPECT_FALSE(*result);
    EXPECT_FALSE(sync.isPairing());
    ASSERT_TRUE(sync.account());
    // One entry under the service shows that the password was written once and that no temporary
    // entry stays behind.
    EXPECT_EQ(keychain->count(NextcloudAccountStore::defaultService()), 1);
    EXPECT_TRUE(settle());
    EXPECT_EQ(triggers(), QList<Trigger>{Trigger::pairing});

    // Refused by the keyring: nothing else changes.
    keychain->setFailure(-2);
    // A different folder is used for the refused pairing, so that a partial change would show up
    // as "/Ailleurs" in the account.
    const std::exception_ptr refused = pair(sync, credentials(), "/Ailleurs");
    ASSERT_TRUE(refused);
    EXPECT_TRUE(sync.errorMessage(refused).contains("(-2)"))
        << sync.errorMessage(refused).toStdString();
    EXPECT_EQ(sync.account()->remoteRoot, "/Brivalen");
    // The account is read again from disk through a separate store, because the controller's copy
    // in memory could be right while the file had already been replaced.
    EXPECT_EQ(NextcloudAccountStore(syncFolder() + "/account.json", keychain).load()->remoteRoot,
              "/Brivalen");
}

// Disconnecting removes the passwords off the main thread: while the keyring holds the removal,
// events go on and no run starts; then the device is unpaired. A keyring that refuses keeps the
// account and says why.
TEST_F(SyncControllerTest, DisconnectingWaitsForTheKeyringWithoutHoldingTheMainThread)
{
    SyncController &sync = paired();
    keychain->hold();
    // The outer optional tells whether the callback has come; the inner one carries the failure
    // text, with nullopt for success. A plain optional could not tell "no answer yet" from "done
    // without failure".
    std::optional<std::optional<QString>> result;
    sync.disconnect([&](std::optional<QString> failure) { result = failure; });
    ASSERT_EQ(keychain->heldOnMainThread(), 0) << "the keyring was written on the main thread";
    ASSERT_TRUE(test::waitFor([&] { return keychain->heldCalls() == 1; }));
    bool answered = false;
    QTimer::singleShot(0, [&] { answered = true; });
    EXPECT_TRUE(test::waitFor([&] { return answered; }));
    EXPECT_TRUE(sync.isDisconnecting());
    // A request made while disconnecting is dropped, unlike one made while the password is being
    // read. The count of 0 runs checked after the release shows that it was not kept for later.
    sync.syncNow();
    EXPECT_FALSE(sync.isBusy());

    keychain->release();
    ASSERT_TRUE(test::waitFor([&] { return result.has_value(); }));
    EXPECT_EQ(*result, std::nullopt);
    EXPECT_EQ(sync.phase().kind, Kind::unpaired);
    // The password and the account file have to go together: a file left alone would load as an
    // account needing reconnection at the next start.
    EXPECT_EQ(keychain->count(NextcloudAccountStore::defaultService()), 0);
    EXPECT_FALSE(QFileInfo::exists(syncFolder() + "/account.json"));
    EXPECT_EQ(script->syncCalls(), 0);

    // Sets up a second, paired device state for the refusal, since the first part of the test
    // removed both the file and the password.
    storeAccount(storedAccount());
    SyncController &again = make();
    keychain->setFailure(-2);
    const std::optional<QString> refused = disconnectNow(again);
    ASSERT_TRUE(refused);
    EXPECT_TRUE(refused->startsWith("La déconnexion n'a pas abouti : ")) << refused->toStdString();
    // The text handed to the callback is also the message of the phase, so the two places that can
    // show the failure agree.
    EXPECT_EQ(again.phase().message, *refused);
    EXPECT_TRUE(again.account());
    EXPECT_TRUE(QFileInfo::exists(syncFolder() + "/account.json"));
}

TEST_F(SyncControllerTest, AnAccountFileWithoutPairingDateLeavesTheDeviceUnpaired)
{
    QDir().mkpath(syncFolder());
    // Valid JSON with a server, login and folder but no pairing date. Such a file counts as no
    // account at all, and not as a failure to report.
    test::writeFile(syncFolder() + "/account.json",
                    R"({"allowsCellular":false,"loginName":"a","remoteRoot":"/B",)"
                    R"("server":"https://cloud.example.org"})");
    EXPECT_EQ(make().phase().kind, Kind::unpaired);
}

TEST_F(SyncControllerTest, RequestsDuringARunFoldIntoOneRerunCarryingTheLastTrigger)
{
    SyncController &sync = paired();
    // The next run will stop inside the engine until release(), which leaves time to send requests
    // while it is in flight.
    script->push({.hold = true});
    sync.sync(Trigger::manual);
    // Without this wait the requests below could arrive before the engine has begun, and the test
    // would not be about folding during a run.
    ASSERT_TRUE(brivalen::test::waitFor([&] { return script->isHolding(); }));
    sync.sync(Trigger::manual);
    sync.sync(Trigger::localChange);
    sync.sync(Trigger::background);
    script->release();
    ASSERT_TRUE(settle());
    // Four requests give two runs: the first, and one rerun for the three that came during it. The
    // rerun takes the trigger of the last of them, background; the manual and localChange ones
    // leave no line of their own.
    EXPECT_EQ(script->syncCalls(), 2);
    // triggers() reads from the oldest run to the newest, whereas journalEntries() has the newest
    // first.
    EXPECT_EQ(triggers(), (QList<Trigger>{Trigger::manual, Trigger::background}));
}

// The state file a run or an integrity check leaves is read on the worker and taken when the end
// of the run reaches the main thread, which reads no state file meanwhile; a state file that
// cannot be read leaves no state, as before.
TEST_F(SyncControllerTest, TheStateARunLeavesIsReadOffTheMainThread)
{
    // One row per way of ending: check chooses an integrity check over a run, readable chooses a
    // valid state file over a broken one.
    struct Row {
        const char *name;
        bool check;
        bool readable;
    };
    const QList<Row> rows{{"a run", false, true},
                          {"a run leaving a state that cannot be read", false, false},
                          {"an integrity check", true, true}};
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        SyncController &sync = paired();
        // Atomic because the observer runs on whichever thread makes the file call, which may be
        // the worker as well as the main thread.
        std::atomic<int> readsOnMainThread{0};
        // Set after paired(), so that the state reads of the controller's own start are not
        // counted, only those made from here to the end of the run.
        fileSystem->setObserver([&](const FaultInjectingFileSystem::Call &call) {
            // Three conditions must hold together: the state file, a read, and the application's
            // own thread. Reads on the worker are expected and pass uncounted.
            if (call.path.endsWith(QStringLiteral("/state.json")) &&
                call.operation == FileOperation::readFile &&
                QThread::currentThread() == QCoreApplication::instance()->thread())
                ++readsOnMainThread;
        });
        script->push({.hold = true});
        if (row.check)
            sync.checkIntegrity(false, Trigger::integrityCheck);
        else
            sync.sync(Trigger::manual);
        // The file is written while the engine is parked, so it exists before the run ends and was
        // not there when the controller loaded its state.
        ASSERT_TRUE(brivalen::test::waitFor([&] { return script->isHolding(); }));
        // What the engine saves as it ends.
        VaultSyncState saved = VaultSyncState::fresh("/Brivalen");
        // The row's name is stored as a value, which makes the state of each row different: a
        // state kept from an earlier row could not pass the comparison.
        saved.journalEntries.insert(QStringLiteral("journal/2026/a.entry"),
                                    QLatin1String(row.name));
        // The broken file stops in the middle of an object, so parsing fails although the file
        // exists and can be opened.
        if (row.readable)
            FileSyncStateStore(syncFolder() + "/state.json").save(saved);
        else
            test::writeFile(syncFolder() + "/state.json", "{ \"version\" : ");
        script->release();
        ASSERT_TRUE(settle());
        // The observer refers to readsOnMainThread, a local of this turn of the loop, and must be
        // removed before that variable goes away.
        fileSystem->setObserver({});
        EXPECT_EQ(readsOnMainThread.load(), 0);
        // A state that cannot be read gives nullopt, and not the state held before the run.
        EXPECT_EQ(sync.syncState(), row.readable ? std::optional(saved) : std::nullopt);
        // Otherwise the next row's controller would load this state at its start.
        QFile::remove(syncFolder() + "/state.json");
    }
}

TEST_F(SyncControllerTest, AFoldedRequestDropsItsResolution)
{
    SyncController &sync = paired();
    script->push({.hold = true});
    sync.sync(Trigger::manual);
    ASSERT_TRUE(brivalen::test::waitFor([&] { return script->isHolding(); }));
    // This request comes during a run and carries a decision about a conflict. Folding keeps its
    // trigger for the rerun but not the decision, so a choice made against an older view of the
    // vault is not applied later.
    sync.sync(Trigger::manual, std::nullopt,
              SyncController::Resolving{SyncVaultConflict{}, SyncVaultResolution::keepLocal});
    script->release();
    ASSERT_TRUE(settle());
    EXPECT_EQ(script->syncCalls(), 2);
    // The second run did take place, so an empty list shows that it was an ordinary run without
    // any resolution.
    EXPECT_TRUE(script->resolutions().isEmpty());
}

TEST_F(SyncControllerTest, ABurstOfLocalChangesStartsOneRunTwoSecondsAfterTheLast)
{
    SyncController &sync = paired();
    // Changes come at seconds 0 to 9, one second apart. Each arrives before the two seconds of the
    // previous one are over and restarts the delay, so nothing starts during the burst.
    for (int second = 0; second < 10; ++second) {
        sync.noteLocalChange(memo(second));
        scheduler.advance(std::chrono::seconds(1));
    }
    EXPECT_EQ(script->syncCalls(), 0);
    // The last change was at second 9 and the loop ended at second 10, so the run is due at second
    // 11. This step reaches 10.999 and the next millisecond reaches the due time exactly.
    scheduler.advance(std::chrono::milliseconds(999));
    EXPECT_FALSE(sync.isBusy());
    scheduler.advance(std::chrono::milliseconds(1));
    ASSERT_TRUE(settle());
    EXPECT_EQ(script->syncCalls(), 1);
    EXPECT_EQ(triggers(), QList<Trigger>{Trigger::localChange});
}

TEST_F(SyncControllerTest, LocalChangesWithoutAccountAreForgottenAndWithoutPasswordWaitInVain)
{
    SyncController &unpaired = make();
    unpaired.noteLocalChange(memo(1));
    // Without an account there is nowhere to send the change, so it is neither remembered nor
    // given a timer.
    EXPECT_TRUE(unpaired.locallyChanged().isEmpty());
    EXPECT_EQ(scheduler.pendingCount(), 0);

    storeAccount(storedAccount(), false);
    SyncController &reconnect = make();
    reconnect.noteLocalChange(memo(1));
    // With an account but no password the change is kept, ready for a later pairing. The delay
    // still passes, but the run it asks for does not start.
    EXPECT_TRUE(reconnect.locallyChanged().contains(memo(1)));
    scheduler.advance(std::chrono::seconds(2));
    EXPECT_FALSE(reconnect.isBusy());
    EXPECT_EQ(script->syncCalls(), 0);
}

TEST_F(SyncControllerTest, ARunAfterDisconnectionIsDiscardedWithoutHistoryOrState)
{
    SyncController &sync = paired();
    script->push({.hold = true});
    sync.sync(Trigger::manual);
    ASSERT_TRUE(brivalen::test::waitFor([&] { return script->isHolding(); }));
    // Disconnects while the engine is parked. The test itself does not release the run, which must
    // nevertheless be over for settle() to succeed.
    EXPECT_EQ(disconnectNow(sync), std::nullopt);
    ASSERT_TRUE(settle());
    EXPECT_EQ(sync.phase().kind, Kind::unpaired);
    // A run that ends after its account is gone leaves no history line, and no state in memory or
    // on disk, since it belongs to a pairing that no longer exists.
    EXPECT_TRUE(sync.journalEntries().isEmpty());
    EXPECT_FALSE(sync.syncState());
    EXPECT_FALSE(QFileInfo::exists(syncFolder() + "/state.json"));
}

TEST_F(SyncControllerTest, OnlyChangesToTheVaultRaiseTheVaultRevision)
{
    // raised is the increase expected from that one run, 0 or 1, and not an absolute revision.
    struct Case {
        const char *name;
        SyncOutcome outcome;
        qint64 raised;
    };
    SyncOutcome downloaded;
    downloaded.downloaded = {memo(2)};
    SyncOutcome journal;
    journal.downloadedJournalEntries = 1;
    SyncOutcome purges;
    purges.journalPurgesChanged = true;
    // A failed request alone changes nothing in the local vault and so raises nothing. A loss on
    // the server, a downloaded memo, a downloaded journal entry and changed purges each raise the
    // revision by one.
    const QList<Case> cases{
        {"nothing", SyncOutcome{}, 0},
        {"action failed only", outcomeWith({SyncAnomaly::actionFailed("x", 409)}), 0},
        {"remote loss", outcomeWith({SyncAnomaly::remoteLoss(memo(1))}), 1},
        {"downloaded memo", downloaded, 1},
        {"downloaded journal entry", journal, 1},
        {"purges changed", purges, 1},
    };
    SyncController &sync = paired();
    for (const Case &c : cases) {
        // The same controller serves all the cases, so its revision keeps growing and has to be
        // compared with the value just before the run.
        const qint64 before = sync.vaultRevision();
        script->push({.outcome = c.outcome});
        sync.sync(Trigger::manual);
        ASSERT_TRUE(settle());
        EXPECT_EQ(sync.vaultRevision() - before, c.raised) << c.name;
        // Findings in an outcome do not make a run fail: even with a failed request among them,
        // the phase returns to idle.
        EXPECT_EQ(sync.phase().kind, Kind::idle) << c.name;
    }
}

TEST_F(SyncControllerTest, AMemoNotedDuringTheRunStaysChangedAndOneNotedBeforeIsTaken)
{
    SyncController &sync = paired();
    // Noted before the run, so it belongs to the set of changes the run takes when it starts. The
    // scheduler is not advanced in this test, so the run delayed by this change does not start by
    // itself.
    sync.noteLocalChange(memo(1));
    script->push({.hold = true});
    sync.sync(Trigger::manual);
    ASSERT_TRUE(brivalen::test::waitFor([&] { return script->isHolding(); }));
    sync.noteLocalChange(memo(1));
    sync.noteLocalChange(memo(2));
    script->release();
    ASSERT_TRUE(settle());
    // The run takes away the identifiers that were in the set at its start. memo(1) goes, although
    // it was noted again meanwhile; memo(2), first noted during the run, stays for the next one.
    EXPECT_EQ(sync.locallyChanged(), QSet<MemoID>{memo(2)});
}

TEST_F(SyncControllerTest, ARunStoppedAtTheVaultSettingsFailsWithTheConflictOrVaultChangedText)
{
    SyncController &sync = paired();
    SyncOutcome conflict;
    conflict.stoppedAtVaultSettings = true;
    // The members are, in order, the local identity, the remote identity, whether joining is
    // possible, and the folder's address.
    conflict.vaultConflict = SyncVaultConflict{"local", "remote", true, QUrl("https://x/B")};
    script->push({.outcome = conflict});
    sync.sync(Trigger::manual);
    ASSERT_TRUE(settle());
    EXPECT_EQ(sync.phase(), (SyncPhase{Kind::failed, "Un autre coffre occupe ce dossier"}));
    // The controller keeps the conflict after the run, because joining or resolving later is
    // checked against this held value.
    EXPECT_EQ(sync.vaultConflict(), conflict.vaultConflict);

    SyncOutcome stopped;
    // The same stop without a conflict attached: the message then asks for another run, and the
    // conflict held from the first run is cleared.
    stopped.stoppedAtVaultSettings = true;
    script->push({.outcome = stopped});
    sync.sync(Trigger::manual);
    ASSERT_TRUE(settle());
    EXPECT_EQ(sync.phase().message, "Le dossier du coffre a changé. Relancez la synchronisation "
                                    "pour vérifier son état.");
    EXPECT_FALSE(sync.vaultConflict());
}

TEST_F(SyncControllerTest, AFailedRunKeepsItsFoldedRequestForTheNextRunAndACancelledOneStartsIt)
{
    SyncController &sync = paired();
    // The first held run will end with a 500 once released, with a background request folded into
    // it meanwhile.
    script->push({.outcome = std::nullopt,
                  .error = std::make_exception_ptr(SyncError::unexpectedStatus(500, "x")),
                  .hold = true});
    sync.sync(Trigger::manual);
    ASSERT_TRUE(brivalen::test::waitFor([&] { return script->isHolding(); }));
    sync.sync(Trigger::background);
    script->release();
    ASSERT_TRUE(settle());
    // After a failure the folded request does not start a run at once, which would only meet the
    // same server error; the count stays at 1.
    EXPECT_EQ(script->syncCalls(), 1);
    EXPECT_EQ(sync.journalEntries().first().failure, SyncJournalEntry::Failure::serverStatus(500));

    // This time the held run ends as cancelled. That says nothing against the server, so the
    // request folded into it may start straight away.
    script->push({.outcome = std::nullopt,
                  .error = std::make_exception_ptr(CancellationError()),
                  .hold = true});
    sync.sync(Trigger::manual);
    ASSERT_TRUE(brivalen::test::waitFor([&] { return script->isHolding(); }));
    sync.sync(Trigger::localChange);
    script->release();
    ASSERT_TRUE(settle());
    // One failed run, one cancelled run and the rerun after it make three.
    EXPECT_EQ(script->syncCalls(), 3);
    EXPECT_EQ(sync.phase().kind, Kind::idle);
    // With the newest entry first, index 0 is the rerun, index 1 the cancelled run and index 2 the
    // run that got the 500.
    EXPECT_EQ(sync.journalEntries().at(1).failure->failureCase, FailureCase::interrupted);
    EXPECT_EQ(sync.journalEntries().first().trigger, Trigger::localChange);
}

TEST_F(SyncControllerTest, RevokedCredentialsStopEveryRunUntilPairedAgain)
{
    SyncController &sync = paired();
    script->push({.outcome = std::nullopt,
                  .error = std::make_exception_ptr(SyncError::credentialsRevoked())});
    sync.sync(Trigger::manual);
    ASSERT_TRUE(settle());
    EXPECT_EQ(sync.phase().kind, Kind::needsReconnection);
    // A new request is refused at once, before any engine is used: with a revoked password a run
    // could only fail again.
    sync.sync(Trigger::manual);
    EXPECT_FALSE(sync.isBusy());
}

TEST_F(SyncControllerTest, FailuresAreClassifiedForTheHistory)
{
    SyncController &sync = paired();
    // A FailureCase converts to a Failure by itself; the case with a server status is made by
    // serverStatus(), which also carries the number.
    struct Case {
        const char *name;
        std::exception_ptr error;
        SyncJournalEntry::Failure failure;
    };
    // Several errors may share one case: both kinds of cancellation are interrupted, and an
    // unknown certificate and a pin mismatch are both untrustedCertificate. A secure connection
    // that fails without a trust error falls under other, as does a malformed reply.
    const QList<Case> cases{
        {"revoked", std::make_exception_ptr(SyncError::credentialsRevoked()),
         FailureCase::credentialsRevoked},
        {"quota", std::make_exception_ptr(SyncError::quotaExceeded()), FailureCase::quotaExceeded},
        {"cancelled", std::make_exception_ptr(SyncError::cancelled()), FailureCase::interrupted},
        {"task cancelled", std::make_exception_ptr(CancellationError()), FailureCase::interrupted},
        {"500", std::make_exception_ptr(SyncError::unexpectedStatus(500, "x")),
         SyncJournalEntry::Failure::serverStatus(500)},
        {"unsupported", std::make_exception_ptr(SyncError::unsupportedServer("x")),
         FailureCase::unsupportedServer},
        {"untrusted", std::make_exception_ptr(ServerTrustUntrustedCertificate("h")),
         FailureCase::untrustedCertificate},
        {"pin", std::make_exception_ptr(ServerTrustPinMismatch("h")),
         FailureCase::untrustedCertificate},
        // Offline only when the computer is; a server that does not answer, or stops answering,
        // is told as such.
        {"offline",
         std::make_exception_ptr(
             HTTPTransportError(HTTPTransportError::Kind::notConnectedToInternet, "")),
         FailureCase::offline},
        {"dropped",
         std::make_exception_ptr(
             HTTPTransportError(HTTPTransportError::Kind::networkConnectionLost, "")),
         FailureCase::serverStoppedAnswering},
        {"timed out",
         std::make_exception_ptr(HTTPTransportError(HTTPTransportError::Kind::timedOut, "")),
         FailureCase::serverNotAnswering},
        {"refused",
         std::make_exception_ptr(
             HTTPTransportError(HTTPTransportError::Kind::cannotConnectToHost, "")),
         FailureCase::serverNotAnswering},
        {"tls",
         std::make_exception_ptr(
             HTTPTransportError(HTTPTransportError::Kind::secureConnectionFailed, "")),
         FailureCase::other},
        {"malformed", std::make_exception_ptr(SyncError::malformedResponse("x")),
         FailureCase::other},
    };
    // The errors are handed over directly and no run is started, so the paired controller stays
    // idle throughout.
    for (const Case &c : cases)
        EXPECT_EQ(sync.classifyFailure(c.error), c.failure) << c.name;
}

TEST_F(SyncControllerTest, ACellularRefusalIsTheCapOnlyWhenThisMonthsUsageReachesIt)
{
    // The cap is set to 100,000,000 bytes with mobile data allowed. The cases below differ only in
    // the usage file, so the recorded usage alone decides between the two texts.
    NextcloudAccount account = storedAccount();
    account.allowsCellular = true;
    account.cellularCapBytes = 100'000'000;
    storeAccount(account);
    struct Case {
        const char *name;
        QString month;
        qint64 used;
        FailureCase failure;
        const char *message;
    };
    const char *cap =
        "Plafond mensuel de données mobiles atteint : la synchronisation attend le Wi-Fi.";
    const char *wifi =
        "En attente du Wi-Fi : les données mobiles sont désactivées pour la synchronisation.";
    // Reaching the cap is enough: 100,000,000 used of 100,000,000 is cellularCapReached, while
    // 99,000,000 is waitingForWiFi. The 150,000,000 recorded for 2026-04 do not count against the
    // current month, so that case also waits for Wi-Fi.
    const QList<Case> cases{
        {"cap reached", "2026-05", 100'000'000, FailureCase::cellularCapReached, cap},
        {"above cap", "2026-05", 150'000'000, FailureCase::cellularCapReached, cap},
        {"below cap", "2026-05", 99'000'000, FailureCase::waitingForWiFi, wifi},
        {"last month", "2026-04", 150'000'000, FailureCase::waitingForWiFi, wifi},
    };
    // The transport reports the same refusal in all cases and does not say why; the controller
    // finds the reason by comparing usage and cap.
    const auto error = std::make_exception_ptr(
        HTTPTransportError(HTTPTransportError::Kind::cellularNotAllowed, ""));
    for (const Case &c : cases) {
        QDir().mkpath(syncFolder());
        // Written before make(), so that each case has a new controller which finds this usage at
        // its start.
        test::writeFile(
            syncFolder() + "/cellular-usage.json",
            QStringLiteral(R"({"bytes":%1,"month":"%2"})").arg(c.used).arg(c.month).toUtf8());
        SyncController &sync = make();
        EXPECT_EQ(sync.classifyFailure(error).failureCase, c.failure) << c.name;
        EXPECT_EQ(sync.errorMessage(error), QString::fromUtf8(c.message)) << c.name;
    }
}

// A server that takes each connection and drops it at once with a reset, as a server killed in
// the middle of a run does.
class ResettingServer {
public:
    // Opens the listening socket and learns its port before the thread starts, so that url() is
    // valid as soon as the object exists and the thread reads a socket that no longer changes.
    ResettingServer()
    {
        m_socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        // Zeroed, so the port is 0 and the system picks a free one; tests running side by side do
        // not compete for a fixed port.
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        // The order matters: bind, then listen, then ask which port was given. The chain stops at
        // the first failure, which marks the test as failed without throwing, and the constructor
        // goes on.
        if (::bind(m_socket, reinterpret_cast<sockaddr *>(&address), length) != 0 ||
            ::listen(m_socket, 16) != 0 ||
            ::getsockname(m_socket, reinterpret_cast<sockaddr *>(&address), &length) != 0)
            ADD_FAILURE() << "no listening socket";
        m_port = ntohs(address.sin_port);
        // Started last, once the socket and port are set. The thread serves one connection after
        // another until accept() fails.
        m_thread = std::thread([this] {
            while (true) {
                const int client = ::accept(m_socket, nullptr, nullptr);
                // accept() fails once the destructor has shut the socket down, or at once if the
                // socket was never opened. Both end the thread.
                if (client < 0)
                    return;
                char hello[512];
                // Waits for the client's first bytes before dropping it, so the connection is
                // already established and in use when it breaks. What was read does not matter.
                [[maybe_unused]] const ssize_t read = ::recv(client, hello, sizeof hello, 0);
                // Lingering switched on with a time of 0 makes close() send a reset instead of an
                // orderly end, which the client sees as a lost connection.
                const linger reset{1, 0};
                ::setsockopt(client, SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
                ::close(client);
                ++m_resets;
            }
        });
    }
    // Shutting the socket down wakes the thread from accept(), the join then waits for it to
    // finish, and the descriptor is closed last.
    ~ResettingServer()
    {
        ::shutdown(m_socket, SHUT_RDWR);
        // Closing the descriptor before this point could let its number be reused while the thread
        // still calls accept() on it. A std::thread destroyed without being joined would also end
        // the program.
        m_thread.join();
        ::close(m_socket);
    }
    // The address is https although the server speaks no TLS: the connection is reset during the
    // handshake, before any certificate could be judged.
    QUrl url() const { return QUrl(QStringLiteral("https://127.0.0.1:%1").arg(m_port)); }
    int resets() const { return m_resets; }

private:
    int m_socket = -1;
    quint16 m_port = 0;
    // Raised by the server thread and read by the test thread, hence atomic.
    std::atomic<int> m_resets = 0;
    std::thread m_thread;
};

TEST_F(SyncControllerTest, AServerThatResetsTheConnectionIsSaidToHaveStoppedAnswering)
{
    ResettingServer server;
    NextcloudAccount account = storedAccount();
    // The account must carry the server's address before it is stored, since the port is known
    // only once the server is listening.
    account.server = server.url();
    storeAccount(account);
    SyncController::Services real = services();
    // Without an engine factory the run does not use the scripted engine and opens real
    // connections. The reset count below confirms that the server was actually reached.
    real.makeEngine = {};
    start(real);
    SyncController &sync = *controller;
    sync.sync(Trigger::manual);
    ASSERT_TRUE(settle());
    EXPECT_GT(server.resets(), 0);
    EXPECT_EQ(sync.phase().kind, SyncPhase::Kind::failed);
    // The text speaks of a server that stopped answering, and not of one that does not answer,
    // because the connection had been accepted before it broke.
    EXPECT_EQ(sync.phase().message,
              QStringLiteral("Le serveur a cessé de répondre. La synchronisation reprendra plus "
                             "tard."));
}

TEST_F(SyncControllerTest, ErrorsAndFindingsReadAsTheirFrenchTexts)
{
    SyncController &sync = make();
    struct Case {
        std::exception_ptr error;
        QString text;
    };
    // Texts that name a status, a host or a server version take it from the error itself. A status
    // of -1 is shown like any other number.
    const QList<Case> cases{
        {std::make_exception_ptr(SyncError::unexpectedStatus(503, "x")),
         "Le serveur a répondu 503. Nouvel essai à la prochaine synchronisation."},
        {std::make_exception_ptr(SyncError::unexpectedStatus(-1, "x")),
         "Le serveur a répondu -1. Nouvel essai à la prochaine synchronisation."},
        {std::make_exception_ptr(SyncError::unsupportedServer("Nextcloud 27")),
         "Serveur non pris en charge : Nextcloud 27."},
        {std::make_exception_ptr(SyncError::quotaExceeded()),
         "L'espace de votre Nextcloud est plein. Les souvenirs restent en sécurité sur cet "
         "appareil."},
        {std::make_exception_ptr(ServerTrustUntrustedCertificate("cloud.example.org")),
         "Le certificat de cloud.example.org n'est pas reconnu. Examinez-le avant de l'accepter "
         ": c'est aussi ce que produirait une interception."},
        {std::make_exception_ptr(ServerTrustPinMismatch("cloud.example.org")),
         "La clé présentée par cloud.example.org n'est pas celle qui est épinglée : connexion "
         "refusée. Si le serveur a changé de clé, retirez l'épinglage."},
        {std::make_exception_ptr(HTTPTransportError(HTTPTransportError::Kind::timedOut, "")),
         "Le serveur ne répond pas. La synchronisation reprendra plus tard."},
        {std::make_exception_ptr(
             HTTPTransportError(HTTPTransportError::Kind::cannotConnectToHost, "")),
         "Le serveur ne répond pas. La synchronisation reprendra plus tard."},
        {std::make_exception_ptr(
             HTTPTransportError(HTTPTransportError::Kind::networkConnectionLost, "")),
         "Le serveur a cessé de répondre. La synchronisation reprendra plus tard."},
        {std::make_exception_ptr(
             HTTPTransportError(HTTPTransportError::Kind::notConnectedToInternet, "")),
         "Pas de connexion. La synchronisation reprendra plus tard."},
    };
    for (const Case &c : cases)
        EXPECT_EQ(sync.errorMessage(c.error), c.text);
    // The detail a malformed reply carries is never shown.
    const QString malformed =
        sync.errorMessage(std::make_exception_ptr(SyncError::malformedResponse("secret detail")));
    // An error without a text of its own gets this general sentence.
    EXPECT_EQ(malformed, "L'opération n'a pas pu s'achever.");

    // The texts of findings come from static functions, as they need nothing from the controller.
    // A status is added in parentheses when there is one and left out when it is nullopt.
    EXPECT_EQ(SyncController::anomalyMessage(SyncAnomaly::actionFailed("x", 409)),
              "Une requête au serveur a échoué (409).");
    EXPECT_EQ(SyncController::anomalyMessage(SyncAnomaly::actionFailed("x", std::nullopt)),
              "Une requête au serveur a échoué.");
    // The number of passes, 4 here, is not shown in the text.
    EXPECT_EQ(
        SyncController::anomalyMessage(SyncAnomaly::passLimitReached(4)),
        "La synchronisation n'est pas allée au bout. Elle reprendra à la prochaine occasion.");
}

TEST_F(SyncControllerTest, AssigningTheSameFailedPhaseNotifiesOnce)
{
    SyncController &sync = paired();
    // Created after paired(), so the phase changes of the start are not counted.
    QSignalSpy phases(&sync, &SyncControl::phaseChanged);
    for (int i = 0; i < 2; ++i) {
        // One step per run: the same error is pushed again on the second turn, so that both runs
        // end in an equal failed phase.
        script->push({.outcome = std::nullopt,
                      .error = std::make_exception_ptr(SyncError::quotaExceeded())});
        sync.sync(Trigger::manual);
        ASSERT_TRUE(settle());
    }
    // idle -> syncing -> failed, then syncing -> failed: four changes, never two equal in a row.
    EXPECT_EQ(phases.count(), 4);
}

TEST_F(SyncControllerTest, JoiningIsIgnoredWhenNotAllowedOrStaleOrWhileBusy)
{
    SyncController &sync = paired();
    SyncOutcome stopped;
    stopped.stoppedAtVaultSettings = true;
    // This conflict, with joining not possible, is the one the controller will hold after the run.
    const SyncVaultConflict conflict{"local", "remote", false, QUrl("https://x/B")};
    stopped.vaultConflict = conflict;
    script->push({.outcome = stopped});
    sync.sync(Trigger::manual);
    ASSERT_TRUE(settle());
    // The run that found the conflict has already been counted, so the final check compares with
    // this value and not with 0.
    const int calls = script->syncCalls();

    sync.joinRemoteVault(conflict); // canJoin false
    // Differs from the held conflict in canJoin alone. Joining compares the whole value, so a
    // caller cannot make a join possible by changing its own copy.
    SyncVaultConflict joinable = conflict;
    joinable.canJoin = true;
    sync.joinRemoteVault(joinable); // not the held conflict
    SyncVaultConflict other = conflict;
    // A different remote identity stands for a conflict seen earlier or elsewhere; a decision
    // about it must not be applied to the one now held.
    other.remoteID = "newer";
    sync.resolveVaultConflict(other, SyncVaultResolution::keepLocal);
    EXPECT_FALSE(sync.isBusy());
    EXPECT_EQ(script->syncCalls(), calls);
}

TEST_F(SyncControllerTest, AFailedJoinWhoseVaultAlreadyCarriesTheRemoteIdentityClearsTheConflict)
{
    SyncController &sync = paired();
    SyncOutcome stopped;
    stopped.stoppedAtVaultSettings = true;
    const SyncVaultConflict conflict{"local", "remote-id", true, QUrl("https://x/B")};
    stopped.vaultConflict = conflict;
    script->push({.outcome = stopped});
    sync.sync(Trigger::manual);
    ASSERT_TRUE(settle());

    // Puts on disk what a join leaves when it has already adopted the remote identity and then
    // fails: the vault settings now carry "remote-id".
    VaultSettingsStore(environment->layout()).save(VaultSettings{1, "remote-id", clock->now()});
    // The run that performs the join will fail with a 500, so the conflict cannot be cleared
    // merely because the run succeeded.
    script->push({.outcome = std::nullopt,
                  .error = std::make_exception_ptr(SyncError::unexpectedStatus(500, "x"))});
    const qint64 files = sync.vaultFilesRevision();
    sync.joinRemoteVault(conflict);
    ASSERT_TRUE(settle());
    // The accepted conflict did reach the engine, so this was a real attempt at joining.
    EXPECT_EQ(script->accepted().last(), conflict);
    // The local identity now equals the remote one of the conflict, so there is nothing left to
    // decide even though the run failed. The files counter rises by one because the settings on
    // disk have changed.
    EXPECT_FALSE(sync.vaultConflict());
    EXPECT_EQ(sync.vaultFilesRevision(), files + 1);
}

TEST_F(SyncControllerTest, AResolutionWithALocalBackupRaisesBothCountersAndClearsTheChecks)
{
    NextcloudAccount account = storedAccount();
    // Both dates are set beforehand, so that the clearing of the check date after the resolution
    // can be seen.
    account.lastSuccessAt = clock->now();
    account.lastIntegrityCheckAt = clock->now();
    storeAccount(account);
    SyncController &sync = make();
    SyncOutcome stopped;
    stopped.stoppedAtVaultSettings = true;
    const SyncVaultConflict conflict{"local", "remote", false, QUrl("https://x/B")};
    stopped.vaultConflict = conflict;
    script->push({.outcome = stopped});
    sync.sync(Trigger::manual);
    ASSERT_TRUE(settle());

    // A recording going on: keep-remote is refused, saying why.
    recorderIdle = false;
    // A refusal is a text giving the reason; nullopt means that the choice is allowed. Keeping the
    // remote vault has to wait for the recording to end, while keeping the local one does not.
    ASSERT_TRUE(sync.resolutionRefusal(SyncVaultResolution::keepRemote));
    sync.resolveVaultConflict(conflict, SyncVaultResolution::keepRemote);
    EXPECT_FALSE(sync.isBusy());
    EXPECT_FALSE(sync.resolutionRefusal(SyncVaultResolution::keepLocal));
    recorderIdle = true;

    const qint64 revision = sync.vaultRevision();
    const qint64 files = sync.vaultFilesRevision();
    // The receipt names a local backup first and a remote one second. The second is what
    // remoteVaultBackup() returns afterwards.
    script->push({.receipt = SyncVaultResolutionReceipt{QString("/backups/x"), QString("/Old")}});
    sync.resolveVaultConflict(conflict, SyncVaultResolution::keepRemote);
    ASSERT_TRUE(settle());
    // A single entry shows that the attempt made during the recording did not reach the engine.
    EXPECT_EQ(script->resolutions(), QList<SyncVaultResolution>{SyncVaultResolution::keepRemote});
    EXPECT_FALSE(sync.vaultConflict());
    EXPECT_EQ(sync.remoteVaultBackup(), QString("/Old"));
    // The local vault was set aside and replaced, so both its content and its files have changed,
    // each counted once.
    EXPECT_EQ(sync.vaultRevision(), revision + 1);
    EXPECT_EQ(sync.vaultFilesRevision(), files + 1);
    EXPECT_FALSE(sync.lastIntegrityReport());
    // An earlier check spoke about the replaced vault and says nothing about the present one, so
    // its date is cleared and the report is gone.
    EXPECT_FALSE(sync.account()->lastIntegrityCheckAt);
    // The run after the resolution succeeded and stamped its own success.
    EXPECT_TRUE(sync.account()->lastSuccessAt);
}

TEST_F(SyncControllerTest, AnotherFolderMustBeOutsideAndApartFromThePairedOne)
{
    SyncController &sync = paired();
    struct Case {
        QString typed;
        std::optional<QString> result;
    };
    // Spaces around the path and a slash at its end are removed first. The paired folder is
    // "/Brivalen": itself, a folder inside it and its parent are refused, and so are "/Bri" and
    // "/Brivalen2", which only share the beginning of the name. A path with ".." is refused as
    // well.
    const QList<Case> cases{
        {"  /Autre/  ", QString("/Autre")},
        {"/Brivalen", std::nullopt},
        {"/Brivalen/inside", std::nullopt},
        {"/", std::nullopt},
        {"/Bri", std::nullopt},
        {"/Brivalen2", std::nullopt},
        {"/Autre/../x", std::nullopt},
    };
    for (const Case &c : cases)
        EXPECT_EQ(sync.otherFolderPath(c.typed), c.result) << c.typed.toStdString();
    // Without a pending conflict even a good folder is refused.
    EXPECT_EQ(test::thrownError<SyncError>([&] { sync.pairWithOtherFolder("/Autre"); }),
              SyncError::vaultChanged());
}

TEST_F(SyncControllerTest, LocalBackupsAreListedGreatestNameFirstWithoutHiddenEntries)
{
    SyncController &sync = make();
    // The backups folder has not been made yet; that gives an empty list and not an error.
    EXPECT_TRUE(sync.localVaultBackups().isEmpty());
    const QString folder = environment->layout().backupsDirectory();
    // Created with the older one first, so the reversed result shows a real sort. The names carry
    // their date from year to second, which makes the greatest name the latest backup.
    for (const char *name : {"Vault-20260101T000000Z", "Vault-20260301T000000Z", ".hidden"})
        QDir().mkpath(folder + "/" + name);
    EXPECT_EQ(sync.localVaultBackups(), (QStringList{folder + "/Vault-20260301T000000Z",
                                                     folder + "/Vault-20260101T000000Z"}));
}

TEST_F(SyncControllerTest, TheEraseRefusesAConflictAndAMissingPasswordAndAwaitsTheCancelledRun)
{
    // No account: done without any request.
    SyncController &none = make();
    std::optional<SyncReply<bool>> reply;
    // The answer comes before the call returns, as there is nothing to wait for; that is why the
    // reply is checked without waitFor().
    none.eraseRemoteVault([&](SyncReply<bool> r) { reply = r; });
    ASSERT_TRUE(reply);
    EXPECT_TRUE(reply->succeeded());
    EXPECT_EQ(script->deleteCalls(), 0);

    // No stored password: revoked credentials, not done.
    storeAccount(storedAccount(), false);
    // The account exists but its password does not, so the deletion cannot be sent. The error
    // tells the caller that the remote vault is still there.
    SyncController &reconnect = make();
    reply.reset();
    reconnect.eraseRemoteVault([&](SyncReply<bool> r) { reply = r; });
    ASSERT_TRUE(reply);
    EXPECT_EQ(test::thrownError<SyncError>(reply->error), SyncError::credentialsRevoked());
    EXPECT_EQ(script->deleteCalls(), 0);

    // A run in flight is cancelled and over before the deletion; no run starts meanwhile.
    SyncController &sync = paired();
    script->push({.hold = true});
    sync.sync(Trigger::manual);
    ASSERT_TRUE(brivalen::test::waitFor([&] { return script->isHolding(); }));
    reply.reset();
    // Called while a run is parked in the engine. The erase cancels that run and waits for its
    // end, so a run cannot write to the folder while it is being deleted.
    sync.eraseRemoteVault([&](SyncReply<bool> r) { reply = r; });
    sync.sync(Trigger::manual);
    ASSERT_TRUE(brivalen::test::waitFor([&] { return reply.has_value(); }));
    EXPECT_TRUE(reply->succeeded());
    EXPECT_EQ(script->deleteCalls(), 1);
    // The request made just after the erase was neither started nor kept: the run in flight is
    // still the only one.
    EXPECT_EQ(script->syncCalls(), 1);
    EXPECT_EQ(sync.journalEntries().first().failure->failureCase, FailureCase::interrupted);

    // A pending conflict: refused, nothing deleted.
    SyncOutcome stopped;
    stopped.stoppedAtVaultSettings = true;
    stopped.vaultConflict = SyncVaultConflict{"l", "r", false, QUrl("https://x/B")};
    script->push({.outcome = stopped});
    sync.sync(Trigger::manual);
    ASSERT_TRUE(settle());
    reply.reset();
    // A conflict means that the folder may hold someone else's vault, so the erase answers at once
    // with vaultChanged.
    sync.eraseRemoteVault([&](SyncReply<bool> r) { reply = r; });
    ASSERT_TRUE(reply);
    EXPECT_EQ(test::thrownError<SyncError>(reply->error), SyncError::vaultChanged());
    // Still the one deletion of the previous part.
    EXPECT_EQ(script->deleteCalls(), 1);
}

TEST_F(SyncControllerTest, PairingAgainWithTheSameFolderKeepsTheStateAndAnotherFolderClearsIt)
{
    SyncController &sync = make();
    // Forgets the file calls made so far, so that the modes checked below come from the pairing
    // and the run after it.
    fileSystem->clearCalls();
    EXPECT_FALSE(pair(sync, credentials(), "/Brivalen"));
    ASSERT_TRUE(settle());
    ASSERT_TRUE(QFileInfo::exists(syncFolder() + "/account.json"));
    // The account and the history are owner only from their creation, and so is anything else
    // the pairing made.
    const auto created = test::createdModes(*fileSystem, syncFolder());
    // Octal 0600: read and write for the owner, nothing for others. The mode is taken at creation,
    // so a file opened wide and narrowed afterwards would fail here.
    EXPECT_EQ(created.value("account.json"), 0600u);
    EXPECT_EQ(created.value("journal.json"), 0600u);
    test::expectOwnerOnly(created, syncFolder());
    EXPECT_FALSE(test::readFile(syncFolder() + "/account.json").contains("app-password-1"));
    // Puts a state on disk by hand, to see which of the two pairings below keeps it.
    FileSyncStateStore(syncFolder() + "/state.json").save(VaultSyncState::fresh("/Brivalen"));
    const QDateTime success = *sync.account()->lastSuccessAt;

    // Moves the clock by a minute, so that the success stamped by the next run differs from the
    // one saved above.
    clock->advance(60);
    EXPECT_FALSE(pair(sync, credentials(), "/Brivalen"));
    ASSERT_TRUE(settle());
    EXPECT_EQ(sync.account()->lastSuccessAt, clock->now()); // the run after it succeeded
    EXPECT_TRUE(QFileInfo::exists(syncFolder() + "/state.json"));
    EXPECT_NE(success, clock->now());

    EXPECT_FALSE(pair(sync, credentials(), "/Ailleurs"));
    // Checked before settle(): the old state has to be gone as soon as the pairing is done, or the
    // first run in the new folder would start from what was known of the other one.
    EXPECT_FALSE(QFileInfo::exists(syncFolder() + "/state.json"));
    EXPECT_FALSE(sync.syncState());
    ASSERT_TRUE(settle());
    // Three pairings leave one password: each replaces the previous one.
    EXPECT_EQ(keychain->count(NextcloudAccountStore::defaultService()), 1);
    EXPECT_EQ(triggers(), (QList<Trigger>{Trigger::pairing, Trigger::pairing, Trigger::pairing}));
}

TEST_F(SyncControllerTest, PairingKeepsCellularSettingsAndOnlyTheSameServersTrust)
{
    NextcloudAccount account = storedAccount();
    account.allowsCellular = true;
    account.cellularCapBytes = 5;
    // One accepted authority, "aa", and one pinned key, "bb", both belonging to the stored
    // account's server.
    account.trust = CertificateTrustSettings({"aa"}, {"bb"});
    storeAccount(account);
    SyncController &sync = make();
    // Fingerprints are compared without colons and in lower case, so "CC:DD" and "ccdd" are one
    // authority and it is added once, after "aa".
    sync.acceptAuthority("CC:DD");
    sync.acceptAuthority("ccdd");
    EXPECT_EQ(sync.account()->trust->acceptedAuthorities, (QStringList{"aa", "ccdd"}));

    EXPECT_FALSE(pair(sync, credentials("https://other.example.org"), "/Brivalen"));
    ASSERT_TRUE(settle());
    EXPECT_TRUE(sync.account()->allowsCellular);
    EXPECT_EQ(sync.account()->cellularCapBytes, 5);
    // A new server: only the authorities accepted while pairing.
    ASSERT_TRUE(sync.account()->trust);
    // "aa" and the pin "bb" belonged to the old server and are dropped. "ccdd" was accepted in
    // this session before the pairing, so it goes with the new account.
    EXPECT_EQ(sync.account()->trust->acceptedAuthorities, QStringList{"ccdd"});
    EXPECT_TRUE(sync.account()->trust->pinnedPublicKeys.isEmpty());
    // Emptied once handed to the account; otherwise a later pairing with yet another server would
    // receive it too.
    EXPECT_TRUE(sync.pendingTrust().acceptedAuthorities.isEmpty());
}

TEST_F(SyncControllerTest, DisconnectingForgetsTheAccountButKeepsTheHistory)
{
    SyncController &sync = paired();
    sync.sync(Trigger::manual);
    ASSERT_TRUE(settle());
    ASSERT_EQ(sync.journalEntries().size(), 1);
    EXPECT_EQ(disconnectNow(sync), std::nullopt);
    EXPECT_EQ(sync.phase().kind, Kind::unpaired);
    // The history line of the earlier run outlives the account, while the password and the account
    // file are gone.
    EXPECT_EQ(sync.journalEntries().size(), 1);
    EXPECT_EQ(keychain->count(NextcloudAccountStore::defaultService()), 0);
    EXPECT_FALSE(QFileInfo::exists(syncFolder() + "/account.json"));
    EXPECT_FALSE(sync.credentials());
}

TEST_F(SyncControllerTest, TheCellularPolicyFollowsTheAccount)
{
    NextcloudAccount account = storedAccount();
    // As long as mobile data is not allowed, the cap in the account plays no part.
    EXPECT_EQ(SyncController::cellularPolicy(account), CellularPolicy::wifiOnly());
    account.allowsCellular = true;
    EXPECT_EQ(SyncController::cellularPolicy(account), CellularPolicy::capped(100'000'000));
    // The largest value stands for no cap at all and gives the unlimited policy, not a cap of that
    // size.
    account.cellularCapBytes = std::numeric_limits<qint64>::max();
    EXPECT_EQ(SyncController::cellularPolicy(account), CellularPolicy::unlimited());
    account.cellularCapBytes = 42;
    EXPECT_EQ(SyncController::cellularPolicy(account), CellularPolicy::capped(42));
    // Even a Wi-Fi only account gets a meter.
    storeAccount(storedAccount());
    EXPECT_TRUE(make().meter());
}

TEST_F(SyncControllerTest, AnIntegrityCheckIsDueThirtyDaysAfterTheLastOnceARunSucceeded)
{
    NextcloudAccount account = storedAccount();
    storeAccount(account);
    // No run has succeeded yet, so there is nothing on the server to check.
    EXPECT_FALSE(make().isIntegrityCheckDue());
    // A success without any earlier check makes one due immediately.
    account.lastSuccessAt = clock->now();
    storeAccount(account);
    EXPECT_TRUE(make().isIntegrityCheckDue());
    // Thirty days are 30 × 86,400 = 2,592,000 seconds. The last check is one second short of that,
    // so none is due.
    account.lastIntegrityCheckAt = clock->now().addSecs(-2'592'000 + 1);
    storeAccount(account);
    EXPECT_FALSE(make().isIntegrityCheckDue());
    // Exactly thirty days ago: the limit itself already counts as due.
    account.lastIntegrityCheckAt = clock->now().addSecs(-2'592'000);
    storeAccount(account);
    EXPECT_TRUE(make().isIntegrityCheckDue());
}

TEST_F(SyncControllerTest, ACheckThatVerifiedNothingIsRecordedButNotStamped)
{
    SyncController &sync = paired();
    SyncIntegrityReport unverifiable;
    // One memo and two journal entries that could not be verified; the history line adds them up
    // to 3.
    unverifiable.unverifiable = {memo(1)};
    unverifiable.journalUnverifiable = 2;
    script->push({.report = unverifiable});
    bool done = false;
    sync.checkIntegrity(false, Trigger::integrityCheck, [&] { done = true; });
    ASSERT_TRUE(brivalen::test::waitFor([&] { return done; }));
    EXPECT_EQ(sync.lastIntegrityReport(), unverifiable);
    // The date stays empty because not one item was verified: stamping it would put off the next
    // real check by thirty days.
    EXPECT_FALSE(sync.account()->lastIntegrityCheckAt);
    ASSERT_EQ(sync.journalEntries().size(), 1);
    EXPECT_EQ(sync.journalEntries().first().integrity->unverifiable, 3);
    EXPECT_EQ(script->syncCalls(), 0); // clean: no repair run

    SyncIntegrityReport damaged;
    // One intact memo is enough for the check to count, so its date is stamped. The damaged one
    // causes a repair run after the check.
    damaged.intact = {memo(2)};
    damaged.damaged = {memo(3)};
    script->push({.report = damaged});
    done = false;
    sync.checkIntegrity(false, Trigger::integrityCheck, [&] { done = true; });
    ASSERT_TRUE(brivalen::test::waitFor([&] { return done; }));
    EXPECT_EQ(sync.account()->lastIntegrityCheckAt.has_value(), true);
    EXPECT_EQ(script->syncCalls(), 1);
    // Two checks and one repair run. The repair takes the trigger of the check that asked for it,
    // and done is called after the repair.
    EXPECT_EQ(triggers(), (QList<Trigger>{Trigger::integrityCheck, Trigger::integrityCheck,
                                          Trigger::integrityCheck}));
}

TEST_F(SyncControllerTest, AFailedCheckIsRecordedAndLeavesTheCheckDateAlone)
{
    SyncController &sync = paired();
    script->push({.outcome = std::nullopt,
                  .error = std::make_exception_ptr(SyncError::unexpectedStatus(502, "x"))});
    bool done = false;
    sync.checkIntegrity(false, Trigger::integrityCheck, [&] { done = true; });
    ASSERT_TRUE(brivalen::test::waitFor([&] { return done; }));
    // A check that fails is written to the history like a failed run, with the server's status.
    EXPECT_EQ(sync.journalEntries().first().failure, SyncJournalEntry::Failure::serverStatus(502));
    EXPECT_FALSE(sync.account()->lastIntegrityCheckAt);
    EXPECT_EQ(sync.phase().kind, Kind::failed);
    EXPECT_FALSE(sync.isCheckingIntegrity());
}

TEST_F(SyncControllerTest, ACheckWaitsForTheRunInFlight)
{
    SyncController &sync = paired();
    script->push({.hold = true});
    sync.sync(Trigger::manual);
    ASSERT_TRUE(brivalen::test::waitFor([&] { return script->isHolding(); }));
    bool done = false;
    sync.checkIntegrity(false, Trigger::integrityCheck, [&] { done = true; });
    // The check was accepted but must not reach the engine while a run is parked there; it starts
    // after release().
    EXPECT_EQ(script->checkCalls(), 0);
    script->release();
    ASSERT_TRUE(brivalen::test::waitFor([&] { return done; }));
    EXPECT_EQ(script->checkCalls(), 1);
}

TEST_F(SyncControllerTest, BackupStatusFollowsAnomaliesLocalChangesAndTheState)
{
    SyncController &sync = paired();
    VaultSyncState state = VaultSyncState::fresh("/Brivalen");
    // The state of a fully saved memo: audio verified, record on the server with its ETag, no
    // local edit waiting. The other states are copies of it with one or two fields changed.
    MemoSyncState verified;
    verified.audioVerified = true;
    verified.metadataETag = "e";
    verified.metadataDirty = false;
    state.setMemoState(verified, memo(1));
    // The finding of the run, kept in the state it saved.
    MemoSyncState toCheck = verified;
    toCheck.needsCheck = true;
    state.setMemoState(toCheck, memo(2));
    // A record edited here since it was sent waits; so does a memo whose audio is verified on
    // the server while its record is not there, whether or not it was marked clean.
    MemoSyncState edited = verified;
    edited.metadataDirty = true;
    state.setMemoState(edited, memo(3));
    MemoSyncState noETag = verified;
    noETag.metadataETag.reset();
    noETag.metadataDirty = true;
    state.setMemoState(noETag, memo(6));
    noETag.metadataDirty = false;
    state.setMemoState(noETag, memo(7));
    // Saved after the controller was made, so it is taken at the end of the run below, as if the
    // engine had written it.
    FileSyncStateStore(syncFolder() + "/state.json").save(state);
    script->push({.outcome = outcomeWith({SyncAnomaly::audioMismatch(memo(2), 1, 2)})});
    sync.sync(Trigger::manual);
    ASSERT_TRUE(settle());

    EXPECT_EQ(sync.backupStatus(memoWithID(memo(1))), MemoBackupStatus::saved);
    EXPECT_EQ(sync.backupStatus(memoWithID(memo(2))), MemoBackupStatus::attention);
    EXPECT_EQ(sync.backupStatus(memoWithID(memo(3))), MemoBackupStatus::pending);
    // memo(4) is not in the state at all, which counts as pending.
    EXPECT_EQ(sync.backupStatus(memoWithID(memo(4))), MemoBackupStatus::pending);
    EXPECT_EQ(sync.backupStatus(memoWithID(memo(6))), MemoBackupStatus::pending);
    EXPECT_EQ(sync.backupStatus(memoWithID(memo(7))), MemoBackupStatus::pending);
    // A local change outranks the saved state, and memo(1) becomes pending before any run has
    // looked at it.
    sync.noteLocalChange(memo(1));
    EXPECT_EQ(sync.backupStatus(memoWithID(memo(1))), MemoBackupStatus::pending);
    sync.noteLocalChange(memo(2));
    // A finding outranks a local change: memo(2) keeps asking for attention.
    EXPECT_EQ(sync.backupStatus(memoWithID(memo(2))), MemoBackupStatus::attention);
    // memo(1) is pending, memo(2) needs attention and memo(5) is unknown to the state. All that is
    // not saved is counted, hence 3.
    EXPECT_EQ(
        sync.pendingBackupCount({memoWithID(memo(1)), memoWithID(memo(2)), memoWithID(memo(5))}),
        3);

    EXPECT_EQ(disconnectNow(sync), std::nullopt);
    // Without an account there is no status to give, but the count still treats both memos as not
    // backed up.
    EXPECT_FALSE(sync.backupStatus(memoWithID(memo(1))));
    EXPECT_EQ(sync.pendingBackupCount({memoWithID(memo(1)), memoWithID(memo(2))}), 2);
}

TEST_F(SyncControllerTest, JournalRevisionsTheStateDoesNotListAreCountedAsPending)
{
    // Two revisions on disk, the state listing one of them as on the server.
    QStringList paths;
    for (int i = 0; i < 2; ++i) {
        const QUuid id = QUuid::createUuid();
        const QString directory =
            JournalEntryFile::directoryPath(JournalDocument::Kind::journal, {}, id);
        // The file name is made of the identifier, 64 equal characters ("a" for the first, "b" for
        // the second) and the extension. It must be a name that JournalEntryFile accepts, as the
        // paths are parsed again below.
        const JournalEntryFile file = JournalEntryFile::make(
            JournalEntryFile::uuidText(id) + "." + QString(64, QLatin1Char('a' + i)) + ".entry",
            directory);
        QDir().mkpath(environment->layout().root() + "/entries/" + directory);
        test::writeFile(environment->layout().root() + "/entries/" + file.relativePath(), "x");
        paths.append(file.relativePath());
    }
    VaultSyncState state = VaultSyncState::fresh("/Brivalen");
    // The state lists the first path only, so the second is the one that waits.
    state.journalEntries.insert(paths.first(), "etag");
    FileSyncStateStore(syncFolder() + "/state.json").save(state);

    SyncController &sync = paired();
    // The count is waited for, as the entries on disk may not have been compared with the state
    // yet when paired() returns.
    ASSERT_TRUE(brivalen::test::waitFor([&] { return sync.pendingJournalEntryCount() == 1; }));
    // One memo unknown to the state and one waiting journal entry make 2.
    EXPECT_EQ(sync.pendingBackupCount({memoWithID(memo(1))}), 2);
    const JournalEntryFile saved = JournalEntryFile::fromRelativePath(paths.first());
    const JournalEntryFile waiting = JournalEntryFile::fromRelativePath(paths.last());
    EXPECT_EQ(sync.journalBackupStatus(saved), MemoBackupStatus::saved);
    EXPECT_EQ(sync.journalBackupStatus(waiting), MemoBackupStatus::pending);

    // The history line of a run carries the same count.
    sync.sync(Trigger::manual);
    ASSERT_TRUE(settle());
    EXPECT_EQ(sync.journalEntries().first().pending, 1);
    EXPECT_EQ(disconnectNow(sync), std::nullopt);
    // After disconnection no entry counts as waiting, although the files are still on disk.
    EXPECT_EQ(sync.pendingJournalEntryCount(), 0);
    EXPECT_FALSE(sync.journalBackupStatus(saved));
}

TEST_F(SyncControllerTest, ClearingTheHistoryEmptiesItAndAFailureKeepsIt)
{
    SyncController &sync = paired();
    sync.sync(Trigger::manual);
    ASSERT_TRUE(settle());
    ASSERT_EQ(sync.journalEntries().size(), 1);
    // A history that cannot be deleted: "journal.json" held by a folder's permissions is not
    // reliable under root, so the folder holding it is replaced by a file for the moment.
    const QString journal = syncFolder() + "/journal.json";
    // Kept so that the history can be put back exactly as it was once the failure has been seen.
    const QByteArray bytes = test::readFile(journal);
    QFile::remove(journal);
    // The path of the history becomes a folder with something in it, which a plain file removal
    // cannot delete.
    QDir().mkpath(journal + "/busy");
    const std::optional<QString> failure = sync.clearJournal();
    ASSERT_TRUE(failure);
    EXPECT_TRUE(failure->startsWith("L'historique n'a pas pu être effacé : "));
    // The entries in memory stay while the file could not be removed, so what is shown agrees with
    // what is kept.
    EXPECT_EQ(sync.journalEntries().size(), 1);
    QDir(journal).removeRecursively();
    test::writeFile(journal, bytes);
    EXPECT_FALSE(sync.clearJournal());
    EXPECT_TRUE(sync.journalEntries().isEmpty());
}

TEST_F(SyncControllerTest, TheBackgroundSchedulerRunsEveryFifteenMinutesOnce)
{
    SyncController &sync = paired();
    sync.scheduleBackgroundSync();
    // The second call must not add another timer, or background runs would come twice as often.
    sync.scheduleBackgroundSync();
    EXPECT_EQ(scheduler.pendingCount(), 1);
    // 900 seconds are the fifteen minutes of the interval.
    scheduler.advance(std::chrono::seconds(900));
    ASSERT_TRUE(settle());
    ASSERT_FALSE(triggers().isEmpty());
    EXPECT_EQ(triggers().first(), Trigger::background);
    // The timer has been set again for the next interval, and still only once.
    EXPECT_EQ(scheduler.pendingCount(), 1);
}

TEST_F(SyncControllerTest, ABackgroundPassChecksIntegrityWhenDueAfterAnIdleRun)
{
    NextcloudAccount account = storedAccount();
    // A success without any check date makes a check due, so the background pass has both things
    // to do.
    account.lastSuccessAt = clock->now();
    storeAccount(account);
    SyncController &sync = make();
    std::optional<bool> idle;
    sync.runBackgroundSync(true, [&](bool result) { idle = result; });
    ASSERT_TRUE(brivalen::test::waitFor([&] { return idle.has_value(); }));
    // The callback reports whether the pass ended idle, and comes after the check as well as the
    // run: checkCalls is already 1 here.
    EXPECT_TRUE(*idle);
    EXPECT_EQ(script->checkCalls(), 1);
    // One line for the run and one for the check. The check carries the background trigger,
    // because the pass started it.
    EXPECT_EQ(triggers(), (QList<Trigger>{Trigger::background, Trigger::background}));
}

} // namespace
} // namespace brivalen

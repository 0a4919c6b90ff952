/*
 * Exercises the sync settings page from pairing state to backups, with a real SyncController whose
 * runs are replaced by functions placed in m_script. A test stores an account, opens the page
 * through open(), starts a run or clicks a widget found by object name, then compares what the
 * page shows with the controller's state. The form is rebuilt when the state changes, so widgets
 * are looked up again after each step instead of being kept. The controller reads the stored
 * account as it starts, which is why accounts and keychains are put in place before open().
 */
#include "app/sync/SyncSettingsView.h"

#include "app/kit/AppDisplay.h"
#include "app/kit/RelativeDateText.h"
#include "app/kit/WarningRow.h"
#include "app/services/AppSettings.h"
#include "app/services/SettingsRoute.h"
#include "app/settings/SettingsPageHost.h"
#include "app/sync/SyncJournalView.h"
#include "app/sync/SyncScreens.h"
#include "app/sync/VaultOverviewView.h"
#include "core/net/CertificateTrustPolicy.h"
#include "core/net/ServerTrustErrors.h"
#include "core/net/SyncError.h"
#include "platform/keychain/SecretServiceKeychain.h"
#include "tests/app/sync/SyncViewFixture.h"
#include "tests/support/KeyringSession.h"
#include "tests/support/TestFiles.h"
#include "tests/support/TestWait.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionProgressBar>
#include <QThread>
#include <QTimer>
#include <QToolButton>

#include <atomic>

namespace brivalen {
namespace {

class SyncSettingsViewTest : public test::SyncViewFixture {
protected:
    // Starts the controller unless the test already has, then shows the page over the given memos.
    // Whatever the controller reads at its start, such as the account, has to be stored before
    // this call. A second call replaces the page but keeps the controller.
    SyncSettingsView &open(QList<Memo> memos = {})
    {
        if (!m_sync)
            startController();
        m_view = std::make_unique<SyncSettingsView>(*m_sync, std::move(memos));
        m_view->resize(700, 900);
        m_view->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(m_view.get()));
        return *m_view;
    }

    // The widget with that name in the form shown now (a rebuilt form leaves its old one until
    // the event loop deletes it).
    template <typename T = QWidget> T *shown(const QString &name)
    {
        // Runs the pending deletions first. Without it, findChild could return a widget of the
        // replaced form, with the texts and enabled state of before.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return m_view->findChild<T *>(name);
    }

    // Gives a marker instead of failing when the label is absent, so a comparison prints what was
    // missing and a null label is never dereferenced.
    QString text(const QString &name)
    {
        auto *label = shown<QLabel>(name);
        return label ? label->text() : QStringLiteral("<absent>");
    }

    // Starts a run and waits for its end. The script has to be set before, because the run calls
    // it.
    void runOnce()
    {
        m_sync->sync(SyncJournalEntry::Trigger::manual);
        waitIdle();
    }

    // Lays out a local backup with one file and one link, directly in the backups directory. It
    // has to exist before open() for its export button to be there.
    QString makeBackup(const QString &name)
    {
        const QString folder = m_environment->layout().backupsDirectory() + QLatin1Char('/') + name;
        QDir().mkpath(folder + QStringLiteral("/memos"));
        test::writeFile(folder + QStringLiteral("/memos/a.json"), QByteArray("{}"));
        // The target is relative to the link's own folder, so a copy that keeps the link as it is
        // points into the copy and not back here.
        QFile::link(QStringLiteral("memos/a.json"), folder + QStringLiteral("/lien"));
        return folder;
    }

    // Memos recorded a minute apart until now, newest first.
    static QList<Memo> recentMemos(int count)
    {
        QList<Memo> memos;
        for (int i = 0; i < count; ++i) {
            Memo memo;
            // The identifier is made from the date. For three memos the offsets are 0, -60 and
            // -120 seconds, which keeps the identifiers distinct, as tests that use them as keys
            // in a sync state need.
            memo.metadata.id = MemoID(QDateTime::currentDateTimeUtc().addSecs(-60 * i));
            memos.append(memo);
        }
        return memos;
    }

    // The page holds a reference to the controller, so it is destroyed first, while the rest of
    // the fixture is still whole.
    void TearDown() override { m_view.reset(); }

    std::unique_ptr<SyncSettingsView> m_view;
};

TEST_F(SyncSettingsViewTest, UnpairedShowsTheConnectionAndTheLocalBackups)
{
    // Backups are local, so they are offered for export even though no account is stored.
    makeBackup(QStringLiteral("20250301T080000Z"));
    open();
    EXPECT_NE(shown<QPushButton>(QStringLiteral("sync.connect")), nullptr);
    EXPECT_EQ(shown(QStringLiteral("sync.now")), nullptr);
    EXPECT_EQ(shown(QStringLiteral("sync.disconnect")), nullptr);
    EXPECT_NE(shown<QPushButton>(QStringLiteral("sync.backups.export.0")), nullptr);
    EXPECT_EQ(shown(QStringLiteral("sync.backups.remote")), nullptr);
}

// "Connecter un Nextcloud" takes the text size as the texts around it do, at once.
TEST_F(SyncSettingsViewTest, TheConnectButtonFollowsTheTextSize)
{
    open();
    // The second size shows that the font also follows on the way back. It leaves the shared
    // settings at "system" as well.
    for (const char *size : {"accessible", "system"}) {
        AppSettings::shared().setValue(QLatin1String(AppSettings::textSize), QLatin1String(size));
        QCoreApplication::processEvents();
        auto *connect = shown<QPushButton>(QStringLiteral("sync.connect"));
        ASSERT_TRUE(connect);
        EXPECT_DOUBLE_EQ(connect->font().pointSizeF(),
                         AppDisplay::shared().font(AppTextStyle::body).pointSizeF())
            << size;
    }
}

TEST_F(SyncSettingsViewTest, TheLastSyncIsNowWhenItHasJustEndedAndIsWrittenAgainWhileShown)
{
    NextcloudAccount account = sampleAccount();
    account.lastSuccessAt = QDateTime::currentDateTimeUtc();
    storeAccount(account);
    open();
    auto *label = shown<QLabel>(QStringLiteral("sync.lastSync"));
    ASSERT_TRUE(label);
    // Under a second ago is neither past nor future.
    EXPECT_TRUE(label->text() == QStringLiteral("maintenant") ||
                label->text().startsWith(QStringLiteral("il y a")))
        << label->text().toStdString();
    EXPECT_FALSE(label->text().startsWith(QStringLiteral("dans")));
    // The label's ticker writes it again from the clock while it is on screen.
    auto *ticker = label->findChild<QTimer *>(QStringLiteral("relativeDate.ticker"));
    ASSERT_TRUE(ticker);
    EXPECT_TRUE(ticker->isActive());
    // A text the page would never write, so that any rewriting by the ticker can be seen.
    label->setText(QStringLiteral("périmé"));
    // Emits the signal by name instead of waiting for the timer's real interval.
    QMetaObject::invokeMethod(ticker, "timeout");
    EXPECT_NE(label->text(), QStringLiteral("périmé"));
    EXPECT_FALSE(label->text().startsWith(QStringLiteral("dans")));
}

TEST_F(SyncSettingsViewTest, PairedIdleShowsStateAccountAndSecurity)
{
    storeAccount(sampleAccount());
    open();
    EXPECT_EQ(shown(QStringLiteral("sync.connect")), nullptr);
    // The sample account has no date of last success, and open() was given no memos. These are the
    // texts for both of those empty cases.
    EXPECT_EQ(text(QStringLiteral("sync.lastSync")), QStringLiteral("Jamais"));
    EXPECT_EQ(text(QStringLiteral("sync.pending")), QStringLiteral("Aucun souvenir"));
    EXPECT_TRUE(shown<QPushButton>(QStringLiteral("sync.now"))->isEnabled());
    EXPECT_EQ(shown<QPushButton>(QStringLiteral("sync.now"))->text(),
              QStringLiteral("Synchroniser maintenant"));
    EXPECT_EQ(text(QStringLiteral("sync.server")), QStringLiteral("cloud.exemple.fr"));
    EXPECT_EQ(text(QStringLiteral("sync.account")), QStringLiteral("camille"));
    EXPECT_EQ(text(QStringLiteral("sync.folder")), QStringLiteral("/Brivalen"));
    EXPECT_FALSE(shown<QCheckBox>(QStringLiteral("sync.pinKey"))->isChecked());
    // The sample account trusts no particular authority, so the list has no first row. A test
    // further down stores one and finds it under this name.
    EXPECT_EQ(shown(QStringLiteral("sync.authority.0")), nullptr);
    EXPECT_EQ(shown(QStringLiteral("sync.failure")), nullptr);
    EXPECT_EQ(shown(QStringLiteral("sync.revoked")), nullptr);
    EXPECT_TRUE(m_view->integrityText().startsWith(QStringLiteral("Le serveur recalcule")));
}

TEST_F(SyncSettingsViewTest, RevokedCredentialsAskForReconnection)
{
    // With false the account is stored but its credentials are not, so the controller starts
    // paired and asks for reconnection.
    storeAccount(sampleAccount(), false);
    open();
    EXPECT_EQ(m_sync->phase().kind, SyncPhase::Kind::needsReconnection);
    EXPECT_NE(shown<WarningRow>(QStringLiteral("sync.revoked")), nullptr);
    EXPECT_NE(shown<QPushButton>(QStringLiteral("sync.reconnect")), nullptr);
    // The buttons that need the server stay in place but disabled, while the one for reconnecting
    // is added.
    EXPECT_FALSE(shown<QPushButton>(QStringLiteral("sync.now"))->isEnabled());
    EXPECT_FALSE(shown<QPushButton>(QStringLiteral("sync.integrity.check"))->isEnabled());
    // "Se reconnecter" opens the pairing sheet filled from the account.
    QTest::mouseClick(shown<QPushButton>(QStringLiteral("sync.reconnect")), Qt::LeftButton);
    ASSERT_NE(m_view->pairingView(), nullptr);
    EXPECT_EQ(m_view->pairingView()->title(), QStringLiteral("Se reconnecter"));
}

TEST_F(SyncSettingsViewTest, AFailedRunShowsItsTextAndRunNotesAreMerged)
{
    storeAccount(sampleAccount());
    // The body only throws, so the return type has to be written out; it would otherwise be
    // deduced as void.
    m_script->sync = [](const auto &) -> SyncOutcome { throw SyncError::quotaExceeded(); };
    open();
    runOnce();
    auto *failure = shown<WarningRow>(QStringLiteral("sync.failure"));
    ASSERT_NE(failure, nullptr);
    EXPECT_EQ(failure->message(), m_sync->phase().message);

    const MemoID memo(QDateTime::currentDateTimeUtc());
    m_script->sync = [memo](const auto &) {
        SyncOutcome outcome;
        // Three anomalies give one note. The two losses of the same memo are merged, and the
        // different vault is left out of the notes because the page presents it elsewhere.
        outcome.anomalies = {SyncAnomaly::differentVault(), SyncAnomaly::remoteLoss(memo),
                             SyncAnomaly::remoteLoss(memo)};
        return outcome;
    };
    runOnce();
    EXPECT_EQ(shown(QStringLiteral("sync.failure")), nullptr);
    ASSERT_EQ(m_view->runNotes().size(), 1);
    EXPECT_EQ(m_view->runNotes().first(),
              SyncController::anomalyMessage(SyncAnomaly::remoteLoss(memo)));
    EXPECT_NE(shown<QLabel>(QStringLiteral("sync.note.0")), nullptr);
    EXPECT_EQ(shown(QStringLiteral("sync.note.1")), nullptr);

    m_script->sync = [](const auto &) {
        SyncOutcome outcome;
        // With the different vault as the only anomaly, the notes are empty and the label of the
        // earlier run has to go with them.
        outcome.anomalies = {SyncAnomaly::differentVault()};
        return outcome;
    };
    runOnce();
    EXPECT_TRUE(m_view->runNotes().isEmpty());
    EXPECT_EQ(shown(QStringLiteral("sync.note.0")), nullptr);
}

TEST_F(SyncSettingsViewTest, AVaultConflictOffersItsChoicesAndAnotherFolder)
{
    storeAccount(sampleAccount());
    // The third value lets this device join the remote vault, which is why the button below speaks
    // of joining. With false, in a later test, the same button speaks of keeping the Nextcloud
    // vault.
    SyncVaultConflict conflict{QStringLiteral("local"), QStringLiteral("remote"), true,
                               QUrl(QStringLiteral("https://cloud.exemple.fr/Brivalen"))};
    m_script->sync = [conflict](const auto &) {
        SyncOutcome outcome;
        outcome.vaultConflict = conflict;
        outcome.stoppedAtVaultSettings = true;
        return outcome;
    };
    open();
    runOnce();
    ASSERT_TRUE(m_sync->vaultConflict().has_value());
    // A conflict is a question for the user and not an error, so no failure is shown next to the
    // choices.
    EXPECT_EQ(shown(QStringLiteral("sync.failure")), nullptr);
    EXPECT_EQ(shown<QPushButton>(QStringLiteral("sync.conflict.keepRemote"))->text(),
              QStringLiteral("Rejoindre le coffre distant"));
    EXPECT_EQ(shown<QPushButton>(QStringLiteral("sync.conflict.keepLocal"))->text(),
              QStringLiteral("Garder le coffre de cet appareil"));
    // Until the conflict is resolved there is no agreed vault to check against.
    EXPECT_FALSE(shown<QPushButton>(QStringLiteral("sync.integrity.check"))->isEnabled());

    // The confirmation explains the choice.
    QTest::mouseClick(shown<QPushButton>(QStringLiteral("sync.conflict.merge")), Qt::LeftButton);
    // Found as soon as the click returns, so the box is opened without a nested event loop. The
    // test would otherwise hang on the click.
    auto *box = m_view->findChild<QMessageBox *>(QStringLiteral("sync.resolution"));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->windowTitle(), QStringLiteral("Résoudre le conflit de coffres"));
    EXPECT_EQ(box->text(),
              SyncSettingsView::choiceExplanation(SyncVaultResolution::merge, conflict));
    // Closing applies nothing: the conflict stays and the choices remain for the next step.
    box->close();

    // Another folder: the paired folder followed by "-2" is proposed; a folder that merely
    // extends the paired one's name, the paired folder itself and the root are refused.
    QTest::mouseClick(shown<QPushButton>(QStringLiteral("sync.conflict.otherFolder")),
                      Qt::LeftButton);
    auto *field = m_view->findChild<QLineEdit *>(QStringLiteral("sync.otherFolder.field"));
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->text(), QStringLiteral("/Brivalen-2"));
    auto *start = m_view->findChild<QPushButton *>(QStringLiteral("sync.otherFolder.start"));
    // The proposed name is filled in, yet the button is disabled until the field holds an accepted
    // folder, as the next lines try out.
    EXPECT_FALSE(start->isEnabled());
    for (const QString &refused :
         {QStringLiteral("/Brivalen"), QStringLiteral("/"), QStringLiteral("/Brivalen/sous")}) {
        // The button is checked without running the event loop, so the field has to be validated
        // as its text changes.
        field->setText(refused);
        EXPECT_FALSE(start->isEnabled()) << refused.toStdString();
    }
    field->setText(QStringLiteral("/Souvenirs"));
    EXPECT_TRUE(start->isEnabled());

    // Starting there pairs the same account to that folder and closes the sheet.
    QTest::mouseClick(start, Qt::LeftButton);
    ASSERT_TRUE(brivalen::test::waitFor([&] { return !m_sync->isPairing(); }));
    // Pairing to the new folder can be followed by a run. Waiting for it keeps the account and the
    // sheet from being read while the controller is still at work.
    waitIdle();
    EXPECT_EQ(m_sync->account()->remoteRoot, QStringLiteral("/Souvenirs"));
    EXPECT_EQ(m_view->findChild<QLineEdit *>(QStringLiteral("sync.otherFolder.field")), nullptr);
}

TEST_F(SyncSettingsViewTest, TheIntegrityCheckSaysWhatItVerified)
{
    // An earlier check verified everything; the newer ones speak for themselves.
    NextcloudAccount account = sampleAccount();
    const QDateTime now = QDateTime::currentDateTimeUtc();
    // Old dates on purpose: if the page dated its line from the stored check of 35 days ago
    // instead of the newest report, the comparison with the report's time would fail.
    account.lastSuccessAt = now.addDays(-40);
    account.lastIntegrityCheckAt = now.addDays(-35);
    storeAccount(account);
    // The one memo handed to the page. Its title can therefore be quoted, whereas the six
    // identifiers in "others" belong to no memo the page knows.
    Memo letter;
    letter.metadata.id = MemoID(now.addSecs(-60));
    letter.metadata.title = QStringLiteral("Lettre à Jeanne");
    QList<MemoID> others;
    for (int i = 0; i < 6; ++i)
        others.append(MemoID(now.addSecs(-120 - i)));

    SyncIntegrityReport partial;
    // One intact and one unverifiable. The counts come first, then the title of the unverifiable
    // memo.
    partial.intact = {others.first()};
    partial.unverifiable = {letter.metadata.id};
    SyncIntegrityReport nothing;
    // The titled memo, six others and two journal entries make 9 unverifiable. One is quoted by
    // title, which leaves "et 8 autres".
    nothing.unverifiable = QList<MemoID>{letter.metadata.id} + others;
    nothing.journalUnverifiable = 2;
    SyncIntegrityReport clean;
    // Six memos and three journal entries are intact and nothing else is reported: the only one of
    // the four reports that may say everything is intact.
    clean.intact = others;
    clean.journalIntact = 3;
    SyncIntegrityReport damaged;
    // One damaged memo and one missing journal entry are counted together as 2 sent again. The
    // unverifiable memo has no title known to the page, so a general sentence replaces the
    // quotation.
    damaged.damaged = {others.first()};
    damaged.journalMissing = {QUuid::createUuid()};
    damaged.unverifiable = {others.last()};
    struct Row {
        const char *name;
        SyncIntegrityReport report;
        QStringList shown;
    };
    const QList<Row> rows = {
        {"some verified, one not",
         partial,
         {QStringLiteral(" : 1 intact, 1 invérifiable. Invérifiables, faute d'empreinte donnée "
                         "par le serveur : « Lettre à Jeanne ». Le serveur recalcule")}},
        {"nothing verified",
         nothing,
         {QStringLiteral(" : rien n'a pu être vérifié (9 invérifiables). "),
          QStringLiteral(" : « Lettre à Jeanne » et 8 autres.")}},
        {"all intact", clean, {QStringLiteral(" : tout est intact. Le serveur recalcule")}},
        {"damaged",
         damaged,
         {QStringLiteral(" : 2 souvenirs renvoyés depuis cet appareil, 1 invérifiable. "
                         "Le serveur n'a pas donné l'empreinte")}},
    };
    open({letter});
    // Opens the folding group. A click on the check button only works while it is visible.
    QTest::mouseClick(shown<QToolButton>(QStringLiteral("sync.integrity")), Qt::LeftButton);
    for (const Row &row : rows) {
        // The report is copied into the function, which therefore does not depend on the row.
        m_script->verifyIntegrity = [report = row.report](bool) { return report; };
        auto *check = shown<QPushButton>(QStringLiteral("sync.integrity.check"));
        // The group stays open across every redraw.
        ASSERT_TRUE(check->isVisible()) << row.name;
        QTest::mouseClick(check, Qt::LeftButton);
        waitIdle();
        const QString shownText = text(QStringLiteral("sync.integrity.text"));
        // The line dates the newest check, not the last one that was stamped, as seen from some
        // moment between the check and now: a second may have begun in between.
        ASSERT_TRUE(m_sync->lastIntegrityReportAt()) << row.name;
        const QDateTime checkedAt = *m_sync->lastIntegrityReportAt();
        bool dated = false;
        // Tries each second from the check to just after now, because the relative text may have
        // been written in any of them. A check at 10:00:00 read at 10:00:02 is compared as seen at
        // :00, :01, :02 and :03, and one match is enough.
        for (QDateTime seenAt = checkedAt; !dated && seenAt <= m_sync->clockNow().addSecs(1);
             seenAt = seenAt.addSecs(1)) {
            dated =
                shownText.startsWith(QStringLiteral("Dernier contrôle ") +
                                     relativeDateText(checkedAt, seenAt) + QStringLiteral(" : "));
        }
        EXPECT_TRUE(dated) << row.name << ": " << shownText.toStdString();
        for (const QString &part : row.shown)
            EXPECT_TRUE(shownText.contains(part)) << row.name << ": " << shownText.toStdString();
        // Applies to every row but the clean one: the partial report has something unverifiable,
        // and the other two have nothing intact.
        if (row.report.intact.isEmpty() || !row.report.unverifiable.isEmpty())
            EXPECT_FALSE(shownText.contains(QStringLiteral("tout est intact")))
                << row.name << ": " << shownText.toStdString();
    }
}

TEST_F(SyncSettingsViewTest, ARunShowsWhatItHasVerifiedSoFar)
{
    storeAccount(sampleAccount());
    const QList<Memo> memos = recentMemos(4);
    // The run has verified the audio of one memo and sent another whole, and goes on until the
    // test lets it end.
    auto release = std::make_shared<std::atomic<bool>>(false);
    // A failed check below still lets the run end, so that the controller can go.
    const auto releaseAtTheEnd = qScopeGuard([release] { *release = true; });
    // The function stays in its loop until released, so the run is still in progress while the
    // test reads the page. The flag is atomic because the run and the test use it at the same
    // time.
    m_script->sync = [this, memos, release](const auto &) {
        VaultSyncState state;
        MemoSyncState audio;
        audio.audioVerified = true;
        state.memos.insert(memos.at(0).metadata.id.rawValue(), audio);
        // Starts from the verified audio and adds a record that is on the server and unchanged
        // since, which makes both halves of this memo done.
        MemoSyncState whole = audio;
        whole.metadataETag = QStringLiteral("\"e1\"");
        whole.metadataDirty = false;
        state.memos.insert(memos.at(1).metadata.id.rawValue(), whole);
        // Reports the state in the middle of the run, as a real engine does when it saves, and
        // this is what moves the progress.
        m_script->stateSaved(state);
        while (!*release)
            QThread::msleep(5);
        return SyncOutcome();
    };
    open(memos);
    EXPECT_EQ(text(QStringLiteral("sync.pending")), QStringLiteral("4 souvenirs"));
    m_sync->sync(SyncJournalEntry::Trigger::manual);
    // One step for the first memo's audio and two for the whole second memo make 3. The wait is
    // needed because the state reaches the controller after sync() has returned.
    ASSERT_TRUE(brivalen::test::waitFor([&] { return m_sync->runProgress(memos).done == 3; }));
    // A memo whose record is not on the server still waits; the bar counts each audio file and
    // each record as a step.
    EXPECT_EQ(text(QStringLiteral("sync.pending")), QStringLiteral("3 souvenirs"));
    auto *bar = shown<QProgressBar>(QStringLiteral("sync.now.progress"));
    ASSERT_NE(bar, nullptr);
    // Four memos with two steps each.
    EXPECT_EQ(bar->maximum(), 8);
    EXPECT_EQ(bar->value(), 3);
    EXPECT_EQ(text(QStringLiteral("sync.now.progress.count")), QStringLiteral("3 envois sur 8"));
    // The bar is drawn as full as its count says.
    QStyleOptionProgressBar option;
    // The style is asked where it would draw this bar's contents, so the expected width follows
    // the style in use instead of a fixed size.
    option.initFrom(bar);
    option.minimum = bar->minimum();
    option.maximum = bar->maximum();
    option.progress = bar->value();
    option.textVisible = false;
    // Inside the groove's frame.
    const QRect groove = bar->style()
                             ->subElementRect(QStyle::SE_ProgressBarContents, &option, bar)
                             .adjusted(1, 1, -1, -1);
    const QImage drawn = bar->grab().toImage();
    const QColor highlight = bar->palette().color(QPalette::Highlight);
    int filled = 0;
    // Counts the highlighted pixels along the middle row. For a groove 400 pixels wide, 3 steps of
    // 8 should fill 150 of them, give or take one for rounding.
    for (int x = 0; x < drawn.width(); ++x)
        filled += drawn.pixelColor(x, groove.center().y()) == highlight ? 1 : 0;
    EXPECT_NEAR(filled, groove.width() * 3.0 / 8.0, 1.0) << groove.width();
    *release = true;
    waitIdle();
    // The bar belongs to the run and disappears with it.
    EXPECT_EQ(shown<QProgressBar>(QStringLiteral("sync.now.progress")), nullptr);
}

// A run's steps change its figures where they stand: the form built as the run was counted stays
// until the run ends.
TEST_F(SyncSettingsViewTest, ARunsStepsChangeItsFiguresWithoutBuildingTheFormAgain)
{
    storeAccount(sampleAccount());
    const QList<Memo> memos = recentMemos(4);
    // The run saves a state for each memo on the server, when the test lets it.
    auto allowed = std::make_shared<std::atomic<int>>(0);
    // Four is the number of memos, so the run's loop can reach its end even when an assertion
    // leaves the test early.
    const auto releaseAtTheEnd = qScopeGuard([allowed] { *allowed = 4; });
    m_script->sync = [this, memos, allowed](const auto &) {
        VaultSyncState state;
        // Each pass waits for its permission, then adds one whole memo to the same state and
        // reports it. The states are cumulative: after the third, three memos are in it.
        for (int sent = 1; sent <= int(memos.size()); ++sent) {
            while (*allowed < sent)
                QThread::msleep(5);
            MemoSyncState record;
            record.audioVerified = true;
            record.metadataETag = QStringLiteral("\"etag\"");
            record.metadataDirty = false;
            state.memos.insert(memos.at(sent - 1).metadata.id.rawValue(), record);
            m_script->stateSaved(state);
        }
        return SyncOutcome();
    };
    open(memos);
    m_sync->sync(SyncJournalEntry::Trigger::manual);
    *allowed = 1;
    // The form is built again as the run starts and is counted. Waiting for the first two steps
    // makes sure the pointers below are taken from the form that should last.
    ASSERT_TRUE(brivalen::test::waitFor([&] { return m_sync->runProgress(memos).done == 2; }));
    // These pointers turn null if their widget is deleted, so a rebuilt form could not pass by
    // landing at the same address.
    const QPointer<QWidget> form = shown(QStringLiteral("sync.form"));
    const QPointer<QLabel> pending = shown<QLabel>(QStringLiteral("sync.pending"));
    ASSERT_TRUE(form && pending);
    for (int sent = 2; sent <= 3; ++sent) {
        *allowed = sent;
        // A memo whole on the server is two steps done: its audio file and its record.
        ASSERT_TRUE(
            brivalen::test::waitFor([&] { return m_sync->runProgress(memos).done == 2 * sent; }));
        EXPECT_EQ(shown(QStringLiteral("sync.form")), form.data()) << sent;
        EXPECT_EQ(shown<QLabel>(QStringLiteral("sync.pending")), pending.data()) << sent;
        auto *bar = shown<QProgressBar>(QStringLiteral("sync.now.progress"));
        ASSERT_TRUE(bar);
        // With two memos sent the bar stands at 4, and with three at 6, out of 8.
        EXPECT_EQ(bar->value(), 2 * sent);
        EXPECT_EQ(text(QStringLiteral("sync.now.progress.count")),
                  QStringLiteral("%1 envois sur 8").arg(2 * sent));
    }
    // The label kept since the first step holds the current text, so it was updated in place and
    // not left behind.
    EXPECT_EQ(pending->text(), m_view->pendingText());
    *allowed = 4;
    waitIdle();
    EXPECT_EQ(shown<QProgressBar>(QStringLiteral("sync.now.progress")), nullptr);
}

TEST_F(SyncSettingsViewTest, ARefusedCertificateIsOfferedForReview)
{
    storeAccount(sampleAccount());
    m_script->sync = [](const auto &) -> SyncOutcome {
        // Thrown as the refusal a run meets when the server's certificate is not accepted. The
        // controller has to recognise this type to offer the review, instead of showing a plain
        // failure.
        throw ServerTrustUntrustedCertificate(QStringLiteral("cloud.exemple.fr"),
                                              QString(64, QLatin1Char('b')), {});
    };
    open();
    runOnce();
    ASSERT_TRUE(m_sync->certificateRefused());
    auto *review = shown<QPushButton>(QStringLiteral("sync.reviewCertificate"));
    ASSERT_NE(review, nullptr);
    EXPECT_EQ(review->text(), QStringLiteral("Examiner le certificat du serveur"));
    QTest::mouseClick(review, Qt::LeftButton);
    ASSERT_NE(m_view->pairingView(), nullptr);
    EXPECT_EQ(m_view->pairingView()->title(), QStringLiteral("Se reconnecter"));
}

TEST_F(SyncSettingsViewTest, AFailedPinningShowsItsMessageInTheSecuritySection)
{
    NextcloudAccount account = sampleAccount();
    // An address on this machine where no server is expected, so reading the key to pin fails
    // without depending on a network.
    account.server = QUrl(QStringLiteral("https://127.0.0.1:1"));
    // One accepted authority, which gives the security section its first row.
    account.trust = CertificateTrustSettings({QString(64, QLatin1Char('c'))}, {});
    storeAccount(account);
    open();
    EXPECT_EQ(shown<QLabel>(QStringLiteral("sync.authority.0"))->text(),
              CertificateTrustPolicy::displayFingerprint(QString(64, QLatin1Char('c'))));
    // The group is opened first, because the check box inside can otherwise not be seen, nor the
    // message at the end.
    QTest::mouseClick(shown<QToolButton>(QStringLiteral("sync.security")), Qt::LeftButton);
    shown<QCheckBox>(QStringLiteral("sync.pinKey"))->click();
    ASSERT_TRUE(brivalen::test::waitFor([&] { return m_sync->trustMessage().has_value(); }));
    auto *message = shown<WarningRow>(QStringLiteral("sync.trustMessage"));
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->message(), *m_sync->trustMessage());
    // Pinning did not take place, so the box goes back to unchecked although the click had ticked
    // it.
    EXPECT_FALSE(shown<QCheckBox>(QStringLiteral("sync.pinKey"))->isChecked());
    // The group stays open across the redraw.
    EXPECT_TRUE(message->isVisible());
}

TEST_F(SyncSettingsViewTest, AResolutionThatReplacesTheVaultWaitsForTheRecorder)
{
    storeAccount(sampleAccount());
    SyncVaultConflict conflict{QStringLiteral("local"), QStringLiteral("remote"), false,
                               QUrl(QStringLiteral("https://cloud.exemple.fr/Brivalen"))};
    m_script->sync = [conflict](const auto &) {
        SyncOutcome outcome;
        outcome.vaultConflict = conflict;
        outcome.stoppedAtVaultSettings = true;
        return outcome;
    };
    open();
    runOnce();
    // Set after the run, so that the conflict is already there and only the resolution meets a
    // busy recorder.
    m_recorderIdle = false;
    EXPECT_EQ(shown<QPushButton>(QStringLiteral("sync.conflict.keepRemote"))->text(),
              QStringLiteral("Garder le coffre Nextcloud"));
    QTest::mouseClick(shown<QPushButton>(QStringLiteral("sync.conflict.keepRemote")),
                      Qt::LeftButton);
    auto *box = m_view->findChild<QMessageBox *>(QStringLiteral("sync.resolution"));
    ASSERT_NE(box, nullptr);
    auto *apply = box->findChild<QPushButton *>(QStringLiteral("sync.resolution.apply"));
    // The choice is still offered while the recorder is busy. The refusal comes when it is
    // applied.
    ASSERT_TRUE(apply && apply->isEnabled());
    QTest::mouseClick(apply, Qt::LeftButton);
    // Nothing starts; the section says why.
    EXPECT_FALSE(m_sync->isBusy());
    auto *refusal = shown<WarningRow>(QStringLiteral("sync.conflict.refusal"));
    ASSERT_NE(refusal, nullptr);
    EXPECT_EQ(refusal->message(), *m_sync->resolutionRefusal(SyncVaultResolution::keepRemote));
    // The refused resolution leaves the conflict as it was, so the user can choose again once the
    // recorder is idle.
    EXPECT_EQ(m_sync->vaultConflict(), conflict);
}

TEST_F(SyncSettingsViewTest, ChoiceTextsFollowWhetherTheDeviceCanJoin)
{
    SyncVaultConflict joinable;
    joinable.canJoin = true;
    // Left at its defaults, it gets the wording used when the device cannot join.
    SyncVaultConflict other;
    EXPECT_EQ(SyncSettingsView::choiceTitle(SyncVaultResolution::keepRemote, other),
              QStringLiteral("Garder le coffre Nextcloud"));
    EXPECT_EQ(SyncSettingsView::choiceTitle(SyncVaultResolution::merge, joinable),
              QStringLiteral("Fusionner les deux coffres"));
    // Joining is explained by this device's vault being empty: there is nothing here to replace,
    // only memos to download.
    EXPECT_EQ(SyncSettingsView::choiceExplanation(SyncVaultResolution::keepRemote, joinable),
              QStringLiteral("Le coffre de cet appareil est vide. Les souvenirs du dossier "
                             "Nextcloud seront téléchargés ici."));
}

TEST_F(SyncSettingsViewTest, ExportCopiesLinksAsLinksAndNeverReplaces)
{
    const QString backup = makeBackup(QStringLiteral("20250301T080000Z"));
    QTemporaryDir destination;
    SyncSettingsView &view = open();
    // Stands in for the folder dialog, which would block the test waiting for a user.
    view.setFolderChooser([&](QWidget *) { return std::optional<QString>(destination.path()); });

    // Created before the click, so that an export that ends quickly is still counted.
    QSignalSpy finished(&view, &SyncSettingsView::exportFinished);
    QTest::mouseClick(shown<QPushButton>(QStringLiteral("sync.backups.export.0")), Qt::LeftButton);
    // The count is looked at first because wait() only sees signals emitted after it is called:
    // with the export already finished, it would run to its limit and fail.
    ASSERT_TRUE(finished.count() == 1 || finished.wait(brivalen::test::waitLimitMs));
    EXPECT_EQ(view.backupExportMessage(), QStringLiteral("Copie de sécurité exportée."));
    EXPECT_EQ(text(QStringLiteral("sync.backups.message")),
              QStringLiteral("Copie de sécurité exportée."));
    const QString copied = destination.path() + QStringLiteral("/20250301T080000Z");
    EXPECT_TRUE(QFileInfo(copied + QStringLiteral("/memos/a.json")).isFile());
    EXPECT_TRUE(QFileInfo(copied + QStringLiteral("/lien")).isSymLink());
    // The target lies inside the copy. A link followed while copying would have become a plain
    // file, and an absolute one would still lead to the original backup.
    EXPECT_EQ(QFileInfo(copied + QStringLiteral("/lien")).symLinkTarget(),
              QFileInfo(copied + QStringLiteral("/memos/a.json")).absoluteFilePath());

    // Again into the same folder: the move refuses to replace, and no temporary copy stays.
    QTest::mouseClick(shown<QPushButton>(QStringLiteral("sync.backups.export.0")), Qt::LeftButton);
    ASSERT_TRUE(finished.count() == 2 || finished.wait(brivalen::test::waitLimitMs));
    EXPECT_NE(view.backupExportMessage(), QStringLiteral("Copie de sécurité exportée."));
    EXPECT_FALSE(view.backupExportMessage().value_or(QString()).isEmpty());
    // Hidden entries are listed too, so a temporary copy with a dotted name would not go
    // unnoticed.
    const QStringList left =
        QDir(destination.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    EXPECT_EQ(left, QStringList{QStringLiteral("20250301T080000Z")});
    // Exporting copies: the backup stays in its place after both attempts.
    EXPECT_TRUE(QFileInfo(backup).isDir());
}

TEST_F(SyncSettingsViewTest, ACancelledFolderChoiceChangesNothing)
{
    makeBackup(QStringLiteral("20250301T080000Z"));
    SyncSettingsView &view = open();
    // An empty value is how the chooser reports that the user cancelled.
    view.setFolderChooser([](QWidget *) { return std::optional<QString>(); });
    QTest::mouseClick(shown<QPushButton>(QStringLiteral("sync.backups.export.0")), Qt::LeftButton);
    // Checked right after the click: no export has begun and no message is set, since cancelling
    // is not a failure.
    EXPECT_FALSE(view.isExporting());
    EXPECT_FALSE(view.backupExportMessage().has_value());
}

TEST_F(SyncSettingsViewTest, DisconnectingAsksFirstThenForgetsTheAccount)
{
    storeAccount(sampleAccount());
    open();
    QTest::mouseClick(shown<QPushButton>(QStringLiteral("sync.disconnect")), Qt::LeftButton);
    auto *box = m_view->findChild<QMessageBox *>(QStringLiteral("sync.disconnect.confirm"));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->windowTitle(), QStringLiteral("Déconnecter Nextcloud ?"));
    QTest::mouseClick(
        box->findChild<QPushButton *>(QStringLiteral("sync.disconnect.confirm.button")),
        Qt::LeftButton);
    // The keyring's items and the account go first.
    ASSERT_TRUE(brivalen::test::waitFor([&] { return !m_sync->isDisconnecting(); }));
    EXPECT_EQ(m_sync->phase().kind, SyncPhase::Kind::unpaired);
    EXPECT_NE(shown<QPushButton>(QStringLiteral("sync.connect")), nullptr);
    // Disconnecting removes the stored secrets as well as the account, so nothing is left in the
    // keychain.
    EXPECT_TRUE(m_keychain->items().isEmpty());
}

TEST_F(SyncSettingsViewTest, TheHistoryIsPushedInsideThePage)
{
    storeAccount(sampleAccount());
    open();
    QTest::mouseClick(shown<QPushButton>(QStringLiteral("sync.history")), Qt::LeftButton);
    // The history opens as a view inside the page, not as a window. Going back hides it and shows
    // the settings again, without needing it to be destroyed.
    ASSERT_NE(m_view->journalView(), nullptr);
    EXPECT_TRUE(m_view->journalView()->isVisible());
    QTest::mouseClick(
        m_view->journalView()->findChild<QPushButton *>(QStringLiteral("syncJournal.back")),
        Qt::LeftButton);
    EXPECT_FALSE(m_view->journalView()->isVisible());
    EXPECT_TRUE(shown<QPushButton>(QStringLiteral("sync.history"))->isVisible());
}

TEST_F(SyncSettingsViewTest, TheSettingsWindowGetsTheSyncPageAndTheVaultState)
{
    SyncController &sync = startController();
    SettingsServices services;
    SyncScreens::addTo(services, *m_environment, sync);
    // Both functions have to be set before they are called below, as calling an empty one would
    // throw.
    ASSERT_TRUE(services.makeSyncPage && services.makeVaultOverview);
    QWidget parent;
    EXPECT_NE(qobject_cast<SyncSettingsView *>(services.makeSyncPage({}, &parent)), nullptr);
    EXPECT_NE(qobject_cast<VaultOverviewView *>(services.makeVaultOverview(&parent)), nullptr);
}

TEST_F(SyncSettingsViewTest, TheSyncPageOfTheSettingsWindowFollowsTheLibraryWhileShown)
{
    storeAccount(sampleAccount());
    SyncController &sync = startController();
    SettingsRoute route;
    SettingsServices services;
    // Passing the route is what lets the pages follow the library. The previous test leaves it out
    // and gets pages all the same.
    SyncScreens::addTo(services, *m_environment, sync, &route);
    // Declared after the route and the services, so the window and its pages are destroyed before
    // them.
    QWidget window;
    auto *page = qobject_cast<SyncSettingsView *>(services.makeSyncPage(route.memos(), &window));
    ASSERT_NE(page, nullptr);
    // Does for this page what shown() and text() do for m_view, which this test does not use. The
    // old form's deletion is run first here too.
    auto pendingShown = [&] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        auto *label = page->findChild<QLabel *>(QStringLiteral("sync.pending"));
        return label ? label->text() : QStringLiteral("<absent>");
    };
    EXPECT_EQ(pendingShown(), QStringLiteral("Aucun souvenir"));

    // Memos imported while the page is shown are counted at once.
    QList<Memo> memos;
    for (int i = 0; i < 8; ++i) {
        Memo memo;
        memo.metadata.id = MemoID(QDateTime::currentDateTimeUtc().addSecs(-60 * i));
        memos.append(memo);
    }
    route.setMemos(memos);
    // No waiting in between: setMemos has to reach the page before it returns.
    EXPECT_EQ(pendingShown(), QStringLiteral("8 souvenirs"));
    // A page built from a list older than the library's starts from the library's.
    auto *later = qobject_cast<SyncSettingsView *>(services.makeSyncPage({}, &window));
    // This page was given an empty list although the route already holds eight memos, so the count
    // it shows can only come from the route.
    ASSERT_NE(later, nullptr);
    EXPECT_EQ(later->pendingText(), QStringLiteral("8 souvenirs"));
}

// A session bus without a Secret Service: the stored pairing cannot be read back, and the page
// says the keyring failed, never that the password is missing (which would ask to reconnect).
TEST_F(SyncSettingsViewTest, ABusWithoutSecretServiceShowsTheKeyringError)
{
    test::KeyringSession session(test::KeyringSession::Keyring::absent);
    BRIVALEN_START_KEYRING_SESSION(session);
    storeAccount(sampleAccount(), false);
    // Has to be set before open(), which starts the controller. From then on the controller talks
    // to the real keyring service of this session instead of the fixture's keychain.
    m_controllerKeychain = std::make_shared<SecretServiceKeychain>();
    open();
    EXPECT_EQ(m_sync->phase().kind, SyncPhase::Kind::failed);
    EXPECT_TRUE(m_sync->phase().message.startsWith(
        QStringLiteral("L'appairage n'a pas pu être relu : Le service de trousseau du système ne "
                       "répond pas.")))
        << m_sync->phase().message.toStdString();
    // The account was stored without credentials, just as in the test about reconnection. The
    // difference is that the keyring could not answer, so a missing password must not be concluded
    // from it.
    EXPECT_EQ(shown(QStringLiteral("sync.revoked")), nullptr);
    EXPECT_EQ(shown(QStringLiteral("sync.reconnect")), nullptr);
    auto *failure = shown<WarningRow>(QStringLiteral("sync.failure"));
    ASSERT_NE(failure, nullptr);
    EXPECT_EQ(failure->message(), m_sync->phase().message);
    // The account stays as it was: nothing is lost while the keyring is away.
    ASSERT_TRUE(m_sync->account().has_value());
    EXPECT_EQ(m_sync->account()->loginName, sampleAccount().loginName);
    // Both are released here, while the session declared in this test still exists; the fixture
    // would do it only after the session has ended. The page goes first because it refers to the
    // controller.
    m_view.reset();
    m_sync.reset();
}

} // namespace
} // namespace brivalen

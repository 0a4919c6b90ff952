/*
 * Drives the erase sheet through its own buttons, with a fake in place of the Nextcloud account
 * and the fixture's vault on disk. A test fills the vault, has makeView hand the sheet its
 * services and clicks through confirmErase; it then waits for the sheet to hide, for its phase to
 * turn failed, or for a refusal alert. The outcome is read from the fake's counters, the files
 * left and the environment's generation. The fakes answer from a later turn of the event loop and
 * the count runs on a pool, so results are polled with waitFor, not read right after the click.
 */
#include "app/transfer/EraseEverythingView.h"

#include "app/kit/AppDisplay.h"
#include "app/kit/FormattedByteCount.h"
#include "app/kit/WarningRow.h"
#include "app/services/AppSettings.h"
#include "core/foundation/Keychain.h"
#include "core/journal/JournalEntryStore.h"
#include "core/net/HTTPTransportError.h"
#include "core/net/SyncError.h"
#include "tests/app/library/LibraryFixture.h"
#include "tests/support/FileReadSeen.h"
#include "tests/support/LockHeldOnPool.h"
#include "tests/support/MainThreadListings.h"
#include "tests/support/MainThreadWatchdog.h"
#include "tests/support/TestWait.h"

#include <QDir>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace brivalen {
namespace {

using ErasePhaseKind = EraseEverythingView::Phase::Kind;
using test::utc;

// The Nextcloud side of an erase: an account or none, a remote erase that succeeds or throws
// what the test says, a disconnection that may fail.
class FakeEraseSync final : public EraseSyncControl {
public:
    std::optional<Account> account() const override { return connected; }
    bool hasLocalVaultBackups() const override { return backups; }
    void eraseRemoteVault(std::function<void(std::exception_ptr)> done) override
    {
        ++remoteErases;
        std::exception_ptr failure;
        try {
            if (refusal)
                refusal();
        } catch (...) {
            // The exception must not leave this method: the sheet learns of it through done, where
            // a null pointer means that the server erased its copy.
            failure = std::current_exception();
        }
        // Posted with a zero delay, so done runs after this method has returned. It captures
        // copies because the locals are gone by then.
        QTimer::singleShot(0, [done, failure] { done(failure); });
    }
    QString errorMessage(const std::exception &) const override
    {
        // One fixed sentence for any error. A refusal test that expects other words thereby shows
        // that the sheet did not get them from here.
        return QStringLiteral("Le serveur a répondu autrement que prévu.");
    }
    void disconnect(std::function<void(std::optional<QString>)> done) override
    {
        ++disconnections;
        std::optional<QString> failure = disconnectFailure;
        // The account goes before done is called, and stays on failure: a second erase after a
        // failed disconnection asks the server again.
        if (!failure)
            connected.reset();
        QTimer::singleShot(0, [done, failure] { done(failure); });
    }
    void clearJournal() override { ++journalClears; }

    std::optional<Account> connected =
        Account{QUrl(QStringLiteral("https://cloud.example.org/")), QStringLiteral("Brivalen")};
    bool backups = false;
    // Empty for a server that accepts. Once set it stays set, so a retry is refused in the same
    // way.
    std::function<void()> refusal;
    std::optional<QString> disconnectFailure;
    int remoteErases = 0;
    int disconnections = 0;
    int journalClears = 0;
};

class EraseEverythingViewTest : public test::LibraryFixture {
protected:
    void SetUp() override
    {
        m_vault = makeVault();
        m_vault->load();
    }

    // The sheet, shown once it has counted the vault unless told otherwise.
    std::unique_ptr<EraseEverythingView> makeView(EraseSyncControl *sync, bool counted = true)
    {
        EraseEverythingView::Services services;
        // Handed over as raw pointers: the environment, the vault and the caller's fake must
        // outlive the sheet. Tests declare the fake before the view, so the view is destroyed
        // first.
        services.environment = m_environment.get();
        services.vault = m_vault.get();
        services.sync = sync;
        // Plays the removal of the stored calendar passwords. The call is counted even when it
        // fails, and m_credentialFailure is read when the sheet calls, so a test may flip it
        // between two erases.
        services.resetCredentials = [this](std::function<void(std::exception_ptr)> done) {
            ++m_credentialResets;
            const std::exception_ptr failure =
                m_credentialFailure
                    ? std::make_exception_ptr(KeychainError(-2, QStringLiteral("refusé")))
                    : nullptr;
            QTimer::singleShot(0, [done, failure] { done(failure); });
        };
        auto view = std::make_unique<EraseEverythingView>(std::move(services));
        view->show();
        // Tests that hold the journal's lock pass false: the count cannot finish before the lock
        // is released, which happens after this method returns, so waiting here would time out.
        if (counted)
            waitForCount(*view);
        return view;
    }

    // Waits until the sheet's reading of the vault has arrived.
    static void waitForCount(EraseEverythingView &view)
    {
        // ASSERT_TRUE needs a function that returns void, which makeView does not. A timeout ends
        // this helper and marks the test failed, but the caller goes on.
        ASSERT_TRUE(brivalen::test::waitFor([&] { return !view.isCounting(); }));
    }

    static QStringList rowTexts(EraseEverythingView &view, const QString &identifier)
    {
        // The rows of a section share one object name: for "erase.deletion" the labels looked up
        // are named "erase.deletion.row". Nothing matches while the sheet is still counting, and
        // the list is then empty.
        QStringList texts;
        for (QLabel *label : view.findChildren<QLabel *>(identifier + QStringLiteral(".row")))
            texts.append(label->text());
        return texts;
    }

    // Confirms "Tout supprimer…" in the sheet and its dialog.
    static void confirmErase(EraseEverythingView &view)
    {
        // After a failed erase the sheet counts again with its start button disabled, so a second
        // confirmation has to wait here first.
        waitForCount(view);
        auto *start = view.findChild<QPushButton *>(QStringLiteral("erase.start"));
        ASSERT_TRUE(start && start->isEnabled());
        // The click is handled before mouseClick returns, and the confirm button is looked up at
        // once: the dialog must by then be a child of the sheet, opened without a nested event
        // loop that would hold up this helper.
        QTest::mouseClick(start, Qt::LeftButton);
        auto *confirm = view.findChild<QPushButton *>(QStringLiteral("erase.confirm"));
        ASSERT_TRUE(confirm);
        QTest::mouseClick(confirm, Qt::LeftButton);
    }

    static QMessageBox *waitForRefusal(EraseEverythingView &view)
    {
        QMessageBox *alert = nullptr;
        // Being visible is asked for besides being present, because a dismissed alert can remain a
        // child of the sheet for a while. EXPECT is used since the function returns a value; after
        // a timeout callers get null and stop with their own ASSERT.
        EXPECT_TRUE(brivalen::test::waitFor([&] {
            alert = view.findChild<QMessageBox *>(QStringLiteral("erase.refusal"));
            return alert && alert->isVisible();
        }));
        return alert && alert->isVisible() ? alert : nullptr;
    }

    bool vaultHolds(const Memo &memo) const { return QFileInfo::exists(memo.audioURL); }

    std::unique_ptr<VaultIdentity> m_vault;
    int m_credentialResets = 0;
    bool m_credentialFailure = false;
};

TEST_F(EraseEverythingViewTest, AnEmptyVaultWithoutAccountShowsTheFixedRows)
{
    auto view = makeView(nullptr);
    ASSERT_TRUE(view->inventory().has_value());
    // The whole list is compared, in order: with no account there is no row for a server or for
    // local backups, and with no entries or pages none for the journal, while the memo row stays
    // even at 0.
    EXPECT_EQ(rowTexts(*view, QStringLiteral("erase.deletion")),
              (QStringList{
                  QStringLiteral("Les brouillons enregistrés sur cet appareil"),
                  QStringLiteral("0 souvenir sur cet appareil, soit %1").arg(formattedByteCount(0)),
                  QStringLiteral("Le texte lu dans vos photos et vos documents, les index et les "
                                 "aperçus tirés du coffre"),
                  QStringLiteral("L'état et le journal de synchronisation, les réglages "
                                 "de l'application")}));
    EXPECT_EQ(rowTexts(*view, QStringLiteral("erase.outOfReach")).size(), 2);
    EXPECT_TRUE(view->canStart());
}

// The button that starts the erase takes the text size as the rows around it do, at once.
TEST_F(EraseEverythingViewTest, TheStartButtonFollowsTheTextSize)
{
    auto view = makeView(nullptr);
    // Two changes in a row: a button that kept its first font would match at most one of two
    // different sizes. The loop ends on "system", which is what stays in the shared settings.
    for (const char *size : {"accessible", "system"}) {
        AppSettings::shared().setValue(QLatin1String(AppSettings::textSize), QLatin1String(size));
        auto *start = view->findChild<QPushButton *>(QStringLiteral("erase.start"));
        ASSERT_TRUE(start);
        EXPECT_DOUBLE_EQ(start->font().pointSizeF(),
                         AppDisplay::shared().font(AppTextStyle::body).pointSizeF())
            << size;
    }
}

TEST_F(EraseEverythingViewTest, AnAccountAddsItsRowsWithTheServerHost)
{
    addMemo(utc(2025, 3, 1, 9), 1);
    FakeEraseSync sync;
    sync.backups = true;
    // The rows are to show the host alone, without scheme or final slash, and the folder from the
    // account's second value, here still « Brivalen ».
    sync.connected->server = QUrl(QStringLiteral("https://nuage.example.org/"));
    auto view = makeView(&sync);
    const QStringList deletion = rowTexts(*view, QStringLiteral("erase.deletion"));
    EXPECT_TRUE(deletion.contains(QStringLiteral("Les copies de sécurité locales des coffres")));
    EXPECT_TRUE(deletion.contains(
        QStringLiteral("Le coffre sur nuage.example.org, dossier « Brivalen » : souvenirs et "
                       "corbeille")));
    EXPECT_TRUE(deletion.contains(
        QStringLiteral("1 souvenir sur cet appareil, soit %1").arg(formattedByteCount(1234))));
    EXPECT_TRUE(rowTexts(*view, QStringLiteral("erase.outOfReach"))
                    .contains(QStringLiteral("Les sauvegardes de nuage.example.org, qui dépendent "
                                             "de son administrateur.")));
}

TEST_F(EraseEverythingViewTest, EntriesPagesAndTheirAttachmentsAreEachNamed)
{
    const JournalEntryStore journal = m_environment->journalStore();
    JournalEntry::Fields entry;
    entry.id = QUuid::createUuid();
    entry.createdAt = utc(2025, 3, 1, 9);
    entry.text = QStringLiteral("Visite du chantier");
    entry.attachments = QList<JournalAttachment>{
        {QUuid::createUuid(), QStringLiteral("devis.pdf"), QByteArray("%PDF-1.4 devis")}};
    const JournalEntryFile first = journal.createEntry(entry);
    JournalEntryContent edited = entry;
    edited.text = QStringLiteral("Visite du chantier, suite");
    journal.updateEntry(first, edited, utc(2025, 3, 2));
    JournalEntry::Fields page = entry;
    // The page begins as a copy of the entry, so it needs an id of its own; the document of kind
    // page is what moves it from the entries row to the pages row.
    page.id = QUuid::createUuid();
    page.text = QStringLiteral("# Travaux cuisine");
    page.document = JournalDocument{JournalDocument::Kind::page, {}, std::nullopt};
    page.attachments = QList<JournalAttachment>{
        {QUuid::createUuid(), QStringLiteral("plan.pdf"), QByteArray("%PDF-1.4 plan")},
        {QUuid::createUuid(), QStringLiteral("photo.heic"), QByteArray("heic")}};
    journal.createEntry(page);

    auto view = makeView(nullptr);
    const QStringList deletion = rowTexts(*view, QStringLiteral("erase.deletion"));
    EXPECT_TRUE(
        deletion.contains(QStringLiteral("1 entrée du journal avec son texte et ses photos")))
        << deletion.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(deletion.contains(QStringLiteral("1 page avec son texte et ses photos")))
        << deletion.join(QLatin1Char('|')).toStdString();
    // 1 attachment on the entry and 2 on the page make 3; the edit adds none.
    EXPECT_TRUE(deletion.contains(QStringLiteral("3 pièces jointes de ces entrées et pages")))
        << deletion.join(QLatin1Char('|')).toStdString();
}

TEST_F(EraseEverythingViewTest, SavedViewsAreAmongThePagesItAnnouncesAndErases)
{
    const JournalEntryStore journal = m_environment->journalStore();
    QList<JournalEntryFile> pages;
    for (const bool savedView : {false, true, true, true}) {
        JournalEntry::Fields page;
        page.id = QUuid::createUuid();
        page.createdAt = utc(2025, 3, 1, 9);
        page.text = savedView ? QStringLiteral("Vue") : QStringLiteral("# Page");
        page.document = JournalDocument{JournalDocument::Kind::page, {}, std::nullopt};
        if (savedView) {
            JournalKnowledge knowledge;
            knowledge.savedView = JournalSavedView{};
            page.knowledge = knowledge;
        }
        pages.append(journal.createEntry(page));
    }
    // The last of the views goes to the trash and must still be counted and erased: 1 page and 3
    // views, the trashed one included, make 4.
    journal.trashEntry(pages.last(), utc(2025, 3, 2));

    auto view = makeView(nullptr);
    const QStringList deletion = rowTexts(*view, QStringLiteral("erase.deletion"));
    EXPECT_TRUE(deletion.contains(QStringLiteral("4 pages avec leur texte et leurs photos")))
        << deletion.join(QLatin1Char('|')).toStdString();
    confirmErase(*view);
    ASSERT_TRUE(brivalen::test::waitFor([&] { return !view->isVisible(); }));
    EXPECT_TRUE(journal.contents().files.isEmpty());
}

TEST_F(EraseEverythingViewTest, ServerThenDeviceLeavesAFreshEmptyVault)
{
    const Memo memo = addMemo(utc(2025, 3, 1, 9), 1);
    const QString oldVault = m_vault->vaultId();
    const QString share = m_environment->sharingRoot() + QStringLiteral("/Partage-0000");
    ASSERT_TRUE(QDir().mkpath(share));
    FakeEraseSync sync;
    auto view = makeView(&sync);
    confirmErase(*view);
    ASSERT_TRUE(brivalen::test::waitFor([&] { return !view->isVisible(); }));
    // A hidden sheet could also have been cancelled; the accepted result tells the two apart.
    EXPECT_EQ(view->result(), QDialog::Accepted);
    EXPECT_FALSE(QFileInfo::exists(share));
    EXPECT_EQ(sync.remoteErases, 1);
    EXPECT_EQ(sync.disconnections, 1);
    EXPECT_EQ(sync.journalClears, 1);
    EXPECT_EQ(m_credentialResets, 1);
    EXPECT_FALSE(vaultHolds(memo));
    EXPECT_TRUE(QFileInfo(m_environment->layout().memosRootDirectory()).isDir());
    EXPECT_EQ(m_environment->erasedGeneration(), 1);
    EXPECT_NE(m_vault->vaultId(), oldVault);
    // Being different is not enough, as an id that was merely cleared would differ too.
    EXPECT_FALSE(m_vault->vaultId().isEmpty());
}

TEST_F(EraseEverythingViewTest, ARefusedServerEraseRemovesNothingAndOffersRetryOrDeviceOnly)
{
    struct Row {
        const char *name;
        std::function<void()> refusal;
        QString message;
    };
    // The refusals whose texts differ from the fake's errorMessage are worded elsewhere; the last
    // row, another vault, gets the fake's sentence and so shows that such an error is passed to
    // errorMessage.
    const QList<Row> rows = {
        {"refused login", [] { throw SyncError::credentialsRevoked(); },
         QStringLiteral("Nextcloud refuse l'accès de cet appareil.")},
        // The computer online and the server stopped: the sync page's words for it.
        {"server stopped",
         [] {
             throw HTTPTransportError(HTTPTransportError::Kind::cannotConnectToHost,
                                      QStringLiteral("refused"));
         },
         QStringLiteral("Le serveur ne répond pas.")},
        {"server name unknown",
         [] {
             throw HTTPTransportError(HTTPTransportError::Kind::cannotFindHost,
                                      QStringLiteral("no such host"));
         },
         QStringLiteral("Le serveur ne répond pas.")},
        {"offline",
         [] {
             throw HTTPTransportError(HTTPTransportError::Kind::notConnectedToInternet,
                                      QStringLiteral("no network"));
         },
         QStringLiteral("Pas de connexion au serveur.")},
        {"another vault", [] { throw SyncError::vaultChanged(); },
         QStringLiteral("Le serveur a répondu autrement que prévu.")},
    };
    for (const Row &row : rows) {
        // Each pass ends with an erase that raises the generation, so the memos get the numbers 1,
        // 2, 3 and so on without a counter of their own.
        const Memo memo = addMemo(utc(2025, 3, 1, 9), int(m_environment->erasedGeneration()) + 1);
        FakeEraseSync sync;
        sync.refusal = row.refusal;
        auto view = makeView(&sync);
        confirmErase(*view);
        QMessageBox *alert = waitForRefusal(*view);
        ASSERT_TRUE(alert) << row.name;
        EXPECT_EQ(alert->text(), row.message + QStringLiteral(" Rien n'a encore été supprimé."))
            << row.name;
        EXPECT_EQ(view->phase().kind, ErasePhaseKind::ready) << row.name;
        EXPECT_TRUE(vaultHolds(memo)) << row.name;
        // Disconnecting comes after the server's answer. Done earlier, it would take away the
        // account that a retry needs.
        EXPECT_EQ(sync.disconnections, 0) << row.name;

        // Retrying asks the server again; erasing on this device only does not.
        QTest::mouseClick(alert->findChild<QPushButton *>(QStringLiteral("erase.retry")),
                          Qt::LeftButton);
        // The refusal is still set, so the retry fails too. The pointer must be taken again: the
        // first alert was dismissed by the click.
        alert = waitForRefusal(*view);
        ASSERT_TRUE(alert) << row.name;
        EXPECT_EQ(sync.remoteErases, 2) << row.name;
        QTest::mouseClick(alert->findChild<QPushButton *>(QStringLiteral("erase.deviceOnly")),
                          Qt::LeftButton);
        ASSERT_TRUE(brivalen::test::waitFor([&] { return !view->isVisible(); }));
        EXPECT_EQ(sync.remoteErases, 2) << row.name;
        EXPECT_EQ(sync.disconnections, 1) << row.name;
        EXPECT_FALSE(vaultHolds(memo)) << row.name;
    }
}

TEST_F(EraseEverythingViewTest, AFailedDisconnectionOrResetKeepsTheSheetOpenWithWhatIsLeft)
{
    // Four erases in a row on one sheet: the disconnection fails, then the credentials, then the
    // removal of files, and the last succeeds. The fake loses its account in the second, so the
    // server is asked in the first two and remoteErases stops at 2.
    const Memo memo = addMemo(utc(2025, 3, 1, 9), 1);
    FakeEraseSync sync;
    sync.disconnectFailure =
        QStringLiteral("La déconnexion n'a pas abouti : Le trousseau est verrouillé.");
    auto view = makeView(&sync);
    confirmErase(*view);
    ASSERT_TRUE(brivalen::test::waitFor([&] {
        return view->phase().kind == ErasePhaseKind::failed;
    })) << int(view->phase().kind);
    EXPECT_EQ(view->phase().text,
              QStringLiteral("La déconnexion n'a pas abouti : Le trousseau est verrouillé."));
    EXPECT_TRUE(vaultHolds(memo));
    EXPECT_TRUE(view->isVisible());
    auto *warning = view->findChild<WarningRow *>(QStringLiteral("erase.failed"));
    ASSERT_TRUE(warning);
    EXPECT_EQ(warning->message(), view->phase().text);

    // Then the keyring refuses the calendar passwords: nothing of the vault is removed.
    sync.disconnectFailure.reset();
    m_credentialFailure = true;
    confirmErase(*view);
    // The first run left the phase at failed as well. The text checked next differs from that
    // run's, so it shows that the new failure was reached.
    ASSERT_TRUE(brivalen::test::waitFor([&] {
        return view->phase().kind == ErasePhaseKind::failed;
    })) << int(view->phase().kind);
    EXPECT_TRUE(
        view->phase().text.startsWith(QStringLiteral("La suppression n'est pas allée au bout : ")));
    EXPECT_TRUE(view->phase().text.endsWith(QStringLiteral(" Relancez-la.")));
    EXPECT_TRUE(vaultHolds(memo));

    // A vault folder that cannot be removed: the failure, and a fresh inventory.
    m_credentialFailure = false;
    // Removing a file whose path matches "/memos/" fails until clearFaults, which must come before
    // the last erase.
    m_fileSystem->failOn(FileOperation::removeFile, QStringLiteral("/memos/"), EACCES);
    confirmErase(*view);
    ASSERT_TRUE(brivalen::test::waitFor([&] {
        return view->phase().kind == ErasePhaseKind::failed;
    })) << int(view->phase().kind);
    m_fileSystem->clearFaults();
    EXPECT_TRUE(
        view->phase().text.startsWith(QStringLiteral("La suppression n'est pas allée au bout : ")));
    // The second run disconnected the account: the third went straight to the device.
    EXPECT_EQ(sync.remoteErases, 2);
    EXPECT_FALSE(sync.connected.has_value());
    // After this failure the vault may be partly gone, so the sheet reads it anew, and confirming
    // again needs the new figures.
    waitForCount(*view);
    ASSERT_TRUE(view->inventory().has_value());
    confirmErase(*view);
    ASSERT_TRUE(brivalen::test::waitFor([&] { return !view->isVisible(); }));
    EXPECT_FALSE(vaultHolds(memo));
}

// Pooled work may hold the journal's lock for a long stretch. The sheet counts the vault on the
// pool meanwhile: the main thread goes on answering and lists no folder, and the sheet says that
// it is counting and offers no erase until the figures arrive; then it shows them and erases.
TEST_F(EraseEverythingViewTest, TheSheetCountsTheVaultOnThePoolWhileTheJournalsLockIsHeld)
{
    const Memo memo = addMemo(utc(2025, 3, 1, 9), 1);
    JournalEntry::Fields page;
    page.id = QUuid::createUuid();
    page.createdAt = utc(2025, 3, 1, 9);
    page.text = QStringLiteral("# Réunion");
    page.document = JournalDocument{JournalDocument::Kind::page, {}, std::nullopt};
    m_environment->journalStore().createEntry(page);
    const test::MainThreadWatchdog watchdog(std::chrono::seconds(20));
    const test::MainThreadListings listings(*m_fileSystem);
    std::unique_ptr<EraseEverythingView> view;
    QPushButton *start = nullptr;
    {
        test::LockHeldOnPool held(JournalEntryStore::lock());
        ASSERT_TRUE(held.isHeld());
        view = makeView(nullptr, false);
        // Runs the event loop for a while, so that a count which did not need the lock would have
        // time to arrive and be caught by the checks below.
        QTest::qWait(300);
        EXPECT_TRUE(view->isCounting());
        EXPECT_FALSE(view->inventory().has_value());
        auto *counting = view->findChild<QProgressBar *>(QStringLiteral("erase.counting"));
        ASSERT_TRUE(counting);
        EXPECT_TRUE(counting->isVisible());
        // No partial figures: the memos do not need the journal's lock, yet their row is held back
        // until the journal has been counted.
        EXPECT_TRUE(rowTexts(*view, QStringLiteral("erase.deletion")).isEmpty());
        start = view->findChild<QPushButton *>(QStringLiteral("erase.start"));
        ASSERT_TRUE(start);
        EXPECT_FALSE(start->isEnabled());
        EXPECT_FALSE(view->canStart());
        QTest::mouseClick(start, Qt::LeftButton);
        EXPECT_FALSE(view->findChild<QMessageBox *>(QStringLiteral("erase.confirmation")));
    }
    waitForCount(*view);
    EXPECT_FALSE(view->findChild<QProgressBar *>(QStringLiteral("erase.counting")));
    const QStringList deletion = rowTexts(*view, QStringLiteral("erase.deletion"));
    EXPECT_TRUE(deletion.contains(
        QStringLiteral("1 souvenir sur cet appareil, soit %1").arg(formattedByteCount(1234))))
        << deletion.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(deletion.contains(QStringLiteral("1 page avec son texte et ses photos")))
        << deletion.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(view->canStart());
    // Read before confirmErase, so it speaks of the count and not of the erase. An empty string
    // means that no folder was listed on the main thread.
    EXPECT_EQ(listings.folders(), std::string());
    confirmErase(*view);
    ASSERT_TRUE(brivalen::test::waitFor([&] { return !view->isVisible(); }));
    EXPECT_FALSE(vaultHolds(memo));
    EXPECT_TRUE(m_environment->journalStore().contents().files.isEmpty());
}

// A reading begun before a later request is out of date when it arrives: it is not shown, and the
// one reading after it, which the requests made meanwhile share, shows the vault as it is.
TEST_F(EraseEverythingViewTest, AReadingBegunBeforeALaterRequestIsNotShown)
{
    const Memo first = addMemo(utc(2025, 3, 1, 9), 1);
    const test::MainThreadWatchdog watchdog(std::chrono::seconds(20));
    std::unique_ptr<EraseEverythingView> view;
    QList<qint64> shown;
    {
        // The memos are counted at once, the journal waits for the lock: the first reading has
        // listed one memo, and reads it, when the second is added.
        test::LockHeldOnPool held(JournalEntryStore::lock());
        ASSERT_TRUE(held.isHeld());
        const test::FileReadSeen firstRead(*m_fileSystem, first.metadataURL);
        view = makeView(nullptr, false);
        QObject::connect(view.get(), &EraseEverythingView::inventoryChanged,
                         [&] { shown.append(view->inventory() ? view->inventory()->memos : -1); });
        ASSERT_TRUE(firstRead.waitForRead());
        addMemo(utc(2025, 3, 2, 9), 2);
        view->loadInventory();
        view->loadInventory();
        EXPECT_TRUE(view->isCounting());
    }
    waitForCount(*view);
    // One signal with 2 memos. A list of 1 then 2 would mean that the stale reading was shown, 2
    // twice that each request had its own reading.
    EXPECT_EQ(shown, QList<qint64>{2});
    EXPECT_EQ(view->inventory()->audioBytes, 2 * 1234);
}

TEST_F(EraseEverythingViewTest, TheJournalLockIsHeldWhileTheVaultIsRemovedAndFreeWhenItIsTold)
{
    // Whether another thread can take the journal's lock at this moment.
    const auto freeForOthers = [] {
        std::atomic_bool taken = false;
        // Asked from a new thread, since the thread running the callback may itself hold the lock.
        // tryLock returns at once, so the question cannot hang, and a lock that was taken is given
        // back on the thread that took it.
        std::thread other([&] {
            if (JournalEntryStore::lock().tryLock()) {
                taken = true;
                JournalEntryStore::lock().unlock();
            }
        });
        other.join();
        return bool(taken);
    };
    const QString vault = m_environment->layout().root();
    std::optional<bool> freeAtRemoval;
    m_fileSystem->setObserver([&](const FaultInjectingFileSystem::Call &call) {
        // The vault's own folder goes once it is empty, so this moment comes after its contents
        // were removed, while the lock must still be held.
        if (call.operation == FileOperation::removeEmptyFolder && call.path == vault)
            freeAtRemoval = freeForOthers();
    });
    // The window reads the vault again when told, listing the journal on the pool.
    std::optional<bool> freeWhenTold;
    QObject::connect(m_environment.get(), &AppEnvironment::erasedGenerationChanged,
                     m_environment.get(), [&] { freeWhenTold = freeForOthers(); });
    auto view = makeView(nullptr);
    confirmErase(*view);
    ASSERT_TRUE(brivalen::test::waitFor([&] { return !view->isVisible(); }));
    // The observer refers to locals of this test, and the file system belongs to the fixture,
    // which outlives them.
    m_fileSystem->setObserver({});
    ASSERT_TRUE(freeAtRemoval.has_value()) << "the vault folder was never removed";
    EXPECT_FALSE(*freeAtRemoval);
    ASSERT_TRUE(freeWhenTold.has_value());
    EXPECT_TRUE(*freeWhenTold);
}

} // namespace
} // namespace brivalen

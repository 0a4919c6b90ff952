#include "app/calendar/CalendarAccountEditor.h"
#include "app/calendar/CalendarConflictView.h"
#include "app/calendar/CalendarSettingsView.h"

#include "core/caldav/CalDAVResponses.h"
#include "core/caldav/CalendarCache.h"
#include "core/caldav/CalendarSettings.h"
#include "core/net/SyncError.h"
#include "tests/app/calendar/CalendarControllerFixture.h"
#include "tests/support/TestWait.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace brivalen {
namespace {

using test::CalendarControllerFixture;

class CalendarAccountEditorTest : public CalendarControllerFixture {
protected:
    void SetUp() override
    {
        CalendarControllerFixture::SetUp();
        // Discovery answers with two collections, whatever is asked.
        m_script->answer = [this](const HTTPRequest &request) -> HTTPResponse {
            if (request.method != HTTPRequest::Method::propfind)
                return {404, {}, {}};
            const QString path = request.url.path();
            if (m_refuseLogin)
                return {401, {}, {}};
            if (path.contains("well-known") || path == "/")
                return xml("<d:response><d:href>/</d:href><d:propstat><d:prop>"
                           "<d:current-user-principal><d:href>/p/anne/</d:href>"
                           "</d:current-user-principal></d:prop>"
                           "<d:status>HTTP/1.1 200 OK</d:status></d:propstat></d:response>");
            if (path == "/p/anne/")
                return xml("<d:response><d:href>/p/anne/</d:href><d:propstat><d:prop>"
                           "<c:calendar-home-set><d:href>/cal/anne/</d:href>"
                           "</c:calendar-home-set></d:prop>"
                           "<d:status>HTTP/1.1 200 OK</d:status></d:propstat></d:response>");
            if (m_emptyHome)
                return xml("<d:response><d:href>/cal/anne/</d:href><d:propstat><d:prop>"
                           "<d:resourcetype><d:collection/></d:resourcetype></d:prop>"
                           "<d:status>HTTP/1.1 200 OK</d:status></d:propstat></d:response>");
            return xml(collectionXML("/cal/anne/work/", "Travail", true) +
                       collectionXML("/cal/anne/shared/", "Partagé", false));
        };
    }

    static HTTPResponse xml(const QString &responses)
    {
        return {207,
                {{"Content-Type", "application/xml"}},
                ("<?xml version=\"1.0\"?><d:multistatus xmlns:d=\"DAV:\" "
                 "xmlns:c=\"urn:ietf:params:xml:ns:caldav\">" +
                 responses + "</d:multistatus>")
                    .toUtf8()};
    }
    static QString collectionXML(const QString &path, const QString &name, bool writable)
    {
        const QString privileges =
            writable ? "<d:privilege><d:read/></d:privilege><d:privilege><d:write/></d:privilege>"
                     : "<d:privilege><d:read/></d:privilege>";
        return "<d:response><d:href>" + path +
               "</d:href><d:propstat><d:prop><d:resourcetype><d:collection/><c:calendar/>"
               "</d:resourcetype><d:displayname>" +
               name + "</d:displayname><d:current-user-privilege-set>" + privileges +
               "</d:current-user-privilege-set></d:prop><d:status>HTTP/1.1 200 OK</d:status>"
               "</d:propstat></d:response>";
    }

    template <typename T> T *find(QWidget &root, const QString &name)
    {
        T *widget = root.findChild<T *>(name);
        EXPECT_NE(widget, nullptr) << name.toStdString();
        return widget;
    }

    void fill(CalendarAccountEditor &editor, const QString &server, const QString &password)
    {
        find<QLineEdit>(editor, "calendars.editor.label")->setText("Travail");
        find<QLineEdit>(editor, "calendars.editor.server")->setText(server);
        find<QLineEdit>(editor, "calendars.editor.login")->setText("anne");
        find<QLineEdit>(editor, "calendars.editor.password")->setText(password);
    }

    // Anne's account on "https://cal.example/", showing her work calendar, with its password.
    CalendarAccount addWorkAccount(const QString &password)
    {
        CalendarAccount account;
        account.id = QUuid::createUuid();
        account.label = "Travail";
        account.server = "https://cal.example/";
        account.loginName = "anne";
        account.discovered = {collection("/cal/anne/work/")};
        account.readPaths = {"/cal/anne/work/"};
        EXPECT_TRUE(brivalen::test::waitForFuture(m_controller->addAccount(account, password)));
        return account;
    }

    void checkAndWait(CalendarAccountEditor &editor)
    {
        find<QPushButton>(editor, "calendars.editor.check")->click();
        ASSERT_TRUE(brivalen::test::waitFor([&] { return !editor.isChecking(); }));
    }

    bool m_refuseLogin = false;
    bool m_emptyHome = false;
};

TEST_F(CalendarAccountEditorTest, ANewAccountIsCheckedTickedAndSavedWithoutItsPasswordInTheVault)
{
    CalendarAccountEditor editor(*m_controller, std::nullopt);
    editor.show();
    EXPECT_FALSE(find<QPushButton>(editor, "calendars.editor.check")->isEnabled());
    fill(editor, "https://anne:secret@cal.example/", "app-password");
    EXPECT_TRUE(find<QPushButton>(editor, "calendars.editor.check")->isEnabled());
    EXPECT_FALSE(find<QPushButton>(editor, "calendars.editor.save")->isEnabled());

    checkAndWait(editor);
    EXPECT_FALSE(editor.failure().has_value()) << editor.failure()->toStdString();
    ASSERT_EQ(editor.discovered().size(), 2);
    // The user name and password written into the address are gone before anything is sent.
    EXPECT_EQ(find<QLineEdit>(editor, "calendars.editor.server")->text(), "https://cal.example/");
    for (const HTTPRequest &request : m_script->requests(HTTPRequest::Method::propfind))
        EXPECT_TRUE(request.url.userInfo().isEmpty());
    EXPECT_EQ(CalendarAccountEditor::collectionSummary(editor.discovered()[1]),
              "Événements · Tâches · Lecture seule");

    const QList<QCheckBox *> toggles =
        editor.findChildren<QCheckBox *>("calendars.editor.collection");
    ASSERT_EQ(toggles.size(), 2);
    toggles[1]->setChecked(true);
    toggles[0]->setChecked(true);
    QComboBox *events = find<QComboBox>(editor, "calendars.editor.eventTarget");
    events->setCurrentIndex(1);
    EXPECT_TRUE(find<QPushButton>(editor, "calendars.editor.save")->isEnabled());
    find<QPushButton>(editor, "calendars.editor.save")->click();
    ASSERT_TRUE(brivalen::test::waitFor([&] { return !editor.isSaving(); }));

    ASSERT_EQ(m_controller->accounts().size(), 1);
    const CalendarAccount saved = m_controller->accounts().first();
    EXPECT_EQ(saved.server, "https://cal.example/");
    EXPECT_EQ(saved.readPaths, QStringList({"/cal/anne/work/", "/cal/anne/shared/"}));
    EXPECT_EQ(saved.eventWritePath, QStringLiteral("/cal/anne/work/"));
    EXPECT_EQ(m_controller->credentials().password(saved.id), QStringLiteral("app-password"));
    QFile file(m_environment->layout().root() + "/.brivalen/calendars.json");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray stored = file.readAll();
    EXPECT_FALSE(stored.contains("secret"));
    EXPECT_FALSE(stored.contains("app-password"));
}

// Checked from the keyboard, the new account is saved by the next Return: the check hands the
// default to the step it made possible, never to "Annuler".
TEST_F(CalendarAccountEditorTest, ReturnAfterTheCheckSavesTheCheckedAccount)
{
    CalendarAccountEditor editor(*m_controller, std::nullopt);
    editor.show();
    editor.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&editor));
    fill(editor, "https://cal.example/", "app-password");
    auto *check = find<QPushButton>(editor, "calendars.editor.check");
    check->setFocus();
    QTest::keyClick(check, Qt::Key_Space);
    ASSERT_TRUE(brivalen::test::waitFor([&] { return !editor.isChecking(); }));
    ASSERT_FALSE(editor.failure().has_value());
    auto *save = find<QPushButton>(editor, "calendars.editor.save");
    ASSERT_TRUE(save->isEnabled());
    EXPECT_TRUE(save->isDefault());
    QWidget *focused = QApplication::focusWidget();
    ASSERT_TRUE(focused);
    QTest::keyClick(focused, Qt::Key_Return);
    EXPECT_TRUE(editor.isVisible());
    ASSERT_TRUE(brivalen::test::waitFor([&] { return m_controller->accounts().size() == 1; }));
}

// The check of an existing account reads its stored password off the main thread: while the
// keyring holds the read, the sheet answers and shows the check under way; the check goes on
// with that password once it comes.
TEST_F(CalendarAccountEditorTest, TheStoredPasswordIsReadWithoutHoldingTheSheet)
{
    const CalendarAccount account = addWorkAccount("stored-password");
    CalendarAccountEditor editor(*m_controller, account);
    editor.show();

    m_keychain->hold();
    find<QPushButton>(editor, "calendars.editor.check")->click();
    ASSERT_EQ(m_keychain->heldOnMainThread(), 0) << "the keyring was read on the main thread";
    ASSERT_TRUE(brivalen::test::waitFor([&] { return m_keychain->heldCalls() == 1; }));
    bool answered = false;
    QTimer::singleShot(0, [&] { answered = true; });
    EXPECT_TRUE(brivalen::test::waitFor([&] { return answered; }));
    EXPECT_TRUE(editor.isChecking());
    EXPECT_FALSE(find<QPushButton>(editor, "calendars.editor.check")->isEnabled());
    EXPECT_TRUE(m_script->requests(HTTPRequest::Method::propfind).isEmpty());

    m_keychain->release();
    ASSERT_TRUE(brivalen::test::waitFor([&] { return !editor.isChecking(); }));
    EXPECT_FALSE(editor.failure().has_value()) << editor.failure()->toStdString();
    EXPECT_EQ(editor.discovered().size(), 2);
    const QList<HTTPRequest> asked = m_script->requests(HTTPRequest::Method::propfind);
    ASSERT_FALSE(asked.isEmpty());
    EXPECT_EQ(asked.first().headers.value("Authorization"),
              "Basic " + QString::fromLatin1(QByteArray("anne:stored-password").toBase64()));
}

TEST_F(CalendarAccountEditorTest, AnotherServerNeedsItsOwnPasswordAndCheck)
{
    const CalendarAccount account = addWorkAccount("old-password");

    CalendarAccountEditor editor(*m_controller, account);
    editor.show();
    EXPECT_EQ(find<QLineEdit>(editor, "calendars.editor.password")->text(), "");
    EXPECT_TRUE(find<QPushButton>(editor, "calendars.editor.save")->isEnabled());

    find<QLineEdit>(editor, "calendars.editor.server")->setText("https://elsewhere.example/");
    EXPECT_FALSE(find<QPushButton>(editor, "calendars.editor.save")->isEnabled());
    EXPECT_FALSE(find<QPushButton>(editor, "calendars.editor.check")->isEnabled());
    find<QLineEdit>(editor, "calendars.editor.password")->setText("new-password");
    EXPECT_FALSE(find<QPushButton>(editor, "calendars.editor.save")->isEnabled());
    checkAndWait(editor);
    for (const HTTPRequest &request : m_script->requests(HTTPRequest::Method::propfind))
        EXPECT_EQ(request.url.host(), "elsewhere.example");
    EXPECT_TRUE(find<QPushButton>(editor, "calendars.editor.save")->isEnabled());
    // A login changed after the check needs another one.
    find<QLineEdit>(editor, "calendars.editor.login")->setText("bernard");
    EXPECT_FALSE(find<QPushButton>(editor, "calendars.editor.save")->isEnabled());
    find<QLineEdit>(editor, "calendars.editor.login")->setText("anne");
    find<QPushButton>(editor, "calendars.editor.save")->click();
    ASSERT_TRUE(brivalen::test::waitFor([&] { return !editor.isSaving(); }));
    EXPECT_EQ(m_controller->credentials().password(account.id), QStringLiteral("new-password"));
    EXPECT_EQ(m_controller->accounts().first().server, "https://elsewhere.example/");
}

// Saving stores the password off the main thread: while the keyring holds it, the sheet answers
// and cannot be saved twice, and nothing is added yet; a refusal is said on the sheet, which
// stays, with nothing added.
TEST_F(CalendarAccountEditorTest, SavingWaitsForTheKeyringWithoutHoldingTheSheet)
{
    for (const bool refused : {false, true}) {
        SCOPED_TRACE(refused ? "refused" : "stored");
        CalendarAccountEditor editor(*m_controller, std::nullopt);
        editor.show();
        fill(editor, "https://cal.example/", "app-password");
        checkAndWait(editor);
        editor.findChildren<QCheckBox *>("calendars.editor.collection").value(0)->setChecked(true);
        QPushButton *save = find<QPushButton>(editor, "calendars.editor.save");
        ASSERT_TRUE(save->isEnabled());

        m_keychain->hold();
        if (refused)
            m_keychain->setFailure(-1);
        save->click();
        ASSERT_EQ(m_keychain->heldOnMainThread(), 0)
            << "the keyring was written on the main thread";
        ASSERT_TRUE(brivalen::test::waitFor([&] { return m_keychain->heldCalls() > 0; }));
        bool answered = false;
        QTimer::singleShot(0, [&] { answered = true; });
        EXPECT_TRUE(brivalen::test::waitFor([&] { return answered; }));
        EXPECT_TRUE(editor.isSaving());
        EXPECT_FALSE(save->isEnabled());
        EXPECT_TRUE(m_controller->accounts().isEmpty());

        m_keychain->release();
        ASSERT_TRUE(brivalen::test::waitFor([&] { return !editor.isSaving(); }));
        m_keychain->setFailure(std::nullopt);
        if (refused) {
            EXPECT_EQ(editor.failure(), "Le trousseau a renvoyé une erreur (-1).");
            EXPECT_TRUE(editor.isVisible());
            EXPECT_TRUE(m_controller->accounts().isEmpty());
        } else {
            EXPECT_FALSE(editor.failure().has_value());
            EXPECT_EQ(editor.result(), QDialog::Accepted);
            ASSERT_EQ(m_controller->accounts().size(), 1);
            EXPECT_EQ(m_controller->credentials().password(m_controller->accounts().first().id),
                      QStringLiteral("app-password"));
            const CalendarAccount added = m_controller->accounts().first();
            m_controller->removeAccount(added);
        }
    }
}

TEST_F(CalendarAccountEditorTest, ChecksReportTheirFailuresInFrench)
{
    struct Case {
        QString server;
        bool refuse;
        QString message;
    };
    const QList<Case> cases = {
        {"http://cal.example/", false, "L'adresse doit être en HTTPS."},
        {"cal.example", false, "Cette adresse n'est pas valide."},
        {"https://cal.example/", true, "Identifiant ou mot de passe refusé."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.server.toStdString());
        m_refuseLogin = c.refuse;
        CalendarAccountEditor editor(*m_controller, std::nullopt);
        editor.show();
        fill(editor, c.server, "pw");
        checkAndWait(editor);
        EXPECT_EQ(editor.failure(), c.message);
        EXPECT_EQ(find<QLabel>(editor, "calendars.editor.failure")->text(), c.message);
        EXPECT_TRUE(m_controller->accounts().isEmpty());
    }
    EXPECT_EQ(
        CalendarAccountEditor::failureMessage(std::make_exception_ptr(
            CalDAVResponses::DiscoveryError(CalDAVResponses::DiscoveryError::Case::noPrincipal))),
        "Ce serveur n'a pas répondu comme un serveur CalDAV.");
}

TEST_F(CalendarAccountEditorTest, TheSettingsPageListsAccountsAndWhatWaits)
{
    CalendarSettingsView page(*m_controller);
    page.show();
    EXPECT_NE(page.findChild<QPushButton *>("settings.calendars.add"), nullptr);
    EXPECT_EQ(page.findChild<QPushButton *>("settings.calendars.refresh"), nullptr);

    CalendarAccount account;
    account.id = QUuid::createUuid();
    account.label = "Travail";
    account.server = "https://cal.example/";
    account.discovered = {collection("/cal/anne/work/")};
    EXPECT_TRUE(brivalen::test::waitForFuture(m_controller->addAccount(account, "pw")));
    ASSERT_TRUE(brivalen::test::waitFor(
        [&] { return page.findChild<QPushButton *>("settings.calendars.refresh") != nullptr; }));
    EXPECT_EQ(page.findChild<QLabel *>("settings.calendars.status")->text(), "Jamais relu");

    CalendarAccount failed = account;
    failed.lastFailure = "Mot de passe refusé.";
    EXPECT_EQ(CalendarSettingsView::statusText(failed, m_clock->current), "Mot de passe refusé.");
    CalendarAccount read = account;
    read.lastSuccessAt = m_clock->current.addSecs(-180);
    EXPECT_TRUE(CalendarSettingsView::statusText(read, m_clock->current).startsWith("Relu "));
    EXPECT_EQ(CalendarSettingsView::kindsText(collection("/x/")), "Événements et tâches");
    EXPECT_EQ(CalendarSettingsView::kindsText(collection("/x/", true, {"VTODO"})), "Tâches");
}

// Whether a drawing has any ink: a symbol without a drawing is left blank.
bool inked(const QImage &image)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) > 0)
                return true;
    return false;
}

// The writes that wait show on the settings page: the conflicts as a button that opens the
// conflict sheet, the writes not yet sent as a line, the last failure under them; each line
// with its symbol drawn.
TEST_F(CalendarAccountEditorTest, TheSettingsPageShowsTheConflictsThePendingWritesAndTheFailure)
{
    CalendarSettingsView page(*m_controller);
    page.resize(600, 700);
    page.show();
    const CalendarAccount account = addAccount({collection("/cal/anne/work/")});
    // The first creation meets another client's object, the second a server that cannot take it.
    int puts = 0;
    m_script->answer = [&puts](const HTTPRequest &request) -> HTTPResponse {
        if (request.method == HTTPRequest::Method::put)
            return {++puts == 1 ? 412 : 503, {}, {}};
        if (request.method == HTTPRequest::Method::get)
            return {404, {}, {}};
        return {207, {}, "<d:multistatus xmlns:d=\"DAV:\"/>"};
    };
    const QDateTime start = m_clock->current.addDays(1);
    for (const QString summary : {QStringLiteral("Un"), QStringLiteral("Deux")}) {
        m_controller->create(eventDraft(summary, start, start.addSecs(600)),
                             CalendarObject::Kind::event, account.id);
        waitForIdle();
    }
    ASSERT_EQ(m_controller->conflicts().size(), 1);
    ASSERT_EQ(m_controller->pendingCount(), 1);
    QCoreApplication::processEvents();

    auto *conflicts = find<QPushButton>(page, "settings.calendars.conflicts");
    ASSERT_TRUE(conflicts);
    EXPECT_EQ(conflicts->text(), "1 modification à trancher");
    EXPECT_TRUE(inked(conflicts->icon().pixmap(16, 16).toImage()));
    auto *pending = find<QLabel>(page, "settings.calendars.pending");
    ASSERT_TRUE(pending);
    EXPECT_EQ(pending->text(), "1 modification en attente d'envoi.");
    auto *pendingSymbol = find<QLabel>(page, "settings.calendars.pending.symbol");
    ASSERT_TRUE(pendingSymbol);
    EXPECT_TRUE(inked(pendingSymbol->pixmap().toImage()));
    auto *error = find<QLabel>(page, "settings.calendars.error");
    ASSERT_TRUE(error);
    EXPECT_EQ(error->text(), *m_controller->errorMessage());
    EXPECT_TRUE(error->text().startsWith("Travail : Le serveur a répondu par le statut 503"));

    conflicts->click();
    auto *sheet = page.findChild<CalendarConflictView *>();
    ASSERT_TRUE(sheet);
    EXPECT_TRUE(brivalen::test::waitFor([&] { return sheet->isVisible(); }));
    sheet->close();

    // The account editor's check button carries its symbol too.
    CalendarAccountEditor editor(*m_controller, std::nullopt);
    EXPECT_TRUE(inked(
        find<QPushButton>(editor, "calendars.editor.check")->icon().pixmap(16, 16).toImage()));
}

// The account editor's own decisions: a server without calendars is said so, unticking the
// calendar that new events go to stops them going there, and a removal asks first and then
// forgets the account, its password and its cache.
TEST_F(CalendarAccountEditorTest, UntickingRemovingAndAServerWithoutCalendars)
{
    // A server that answers with no calendar.
    m_emptyHome = true;
    {
        CalendarAccountEditor editor(*m_controller, std::nullopt);
        editor.show();
        fill(editor, "https://cal.example/", "pw");
        checkAndWait(editor);
        EXPECT_EQ(editor.failure(), "Le serveur a répondu, mais n'offre aucun calendrier.");
        EXPECT_FALSE(find<QPushButton>(editor, "calendars.editor.save")->isEnabled());
    }
    m_emptyHome = false;

    // The calendar new events go to, unticked.
    CalendarAccountEditor editor(*m_controller, std::nullopt);
    editor.show();
    fill(editor, "https://cal.example/", "pw");
    checkAndWait(editor);
    QCheckBox *work = nullptr;
    for (QCheckBox *toggle : editor.findChildren<QCheckBox *>("calendars.editor.collection"))
        if (toggle->property("path") == "/cal/anne/work/")
            work = toggle;
    ASSERT_TRUE(work);
    work->setChecked(true);
    QComboBox *events = find<QComboBox>(editor, "calendars.editor.eventTarget");
    ASSERT_EQ(events->count(), 2);
    events->setCurrentIndex(1);
    work->setChecked(false);
    QCoreApplication::processEvents();
    events = find<QComboBox>(editor, "calendars.editor.eventTarget");
    EXPECT_EQ(events->currentIndex(), 0);
    for (QCheckBox *toggle : editor.findChildren<QCheckBox *>("calendars.editor.collection"))
        if (toggle->property("path") == "/cal/anne/shared/")
            toggle->setChecked(true);
    find<QPushButton>(editor, "calendars.editor.save")->click();
    ASSERT_TRUE(brivalen::test::waitFor([&] { return !editor.isSaving(); }));
    ASSERT_EQ(m_controller->accounts().size(), 1);
    const CalendarAccount saved = m_controller->accounts().first();
    EXPECT_FALSE(saved.eventWritePath.has_value());
    EXPECT_EQ(saved.readPaths, QStringList({"/cal/anne/shared/"}));

    // Removing asks first; "Annuler" keeps the account, "Retirer" forgets it.
    m_controller->applyToCache(
        CalendarCachedObject("/cal/anne/shared/a.ics", "\"1\"",
                             "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//T//FR\r\nBEGIN:VEVENT"
                             "\r\nUID:a\r\nDTSTAMP:20260301T000000Z\r\nDTSTART:20260311T090000Z"
                             "\r\nSUMMARY:A\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n"),
        "/cal/anne/shared/a.ics", saved.id, "/cal/anne/shared/");
    const QString cacheFile =
        CalendarCacheStore(m_environment->layout(), m_environment->fileSystem()).fileURL(saved.id);
    waitForCacheWrites();
    ASSERT_TRUE(QFile::exists(cacheFile));
    for (const QString answer : {QStringLiteral("Annuler"), QStringLiteral("Retirer")}) {
        SCOPED_TRACE(answer.toStdString());
        CalendarAccountEditor existing(*m_controller, saved);
        existing.show();
        QString asked;
        QString body;
        QTimer::singleShot(0, &existing, [&] {
            auto *box = existing.findChild<QMessageBox *>("calendars.editor.confirmRemoval");
            ASSERT_TRUE(box);
            asked = box->windowTitle();
            body = box->text();
            for (QAbstractButton *button : box->buttons())
                if (button->text() == answer)
                    button->click();
        });
        find<QPushButton>(existing, "calendars.editor.remove")->click();
        EXPECT_EQ(asked, "Retirer ce compte ?");
        // The window's title may be cut or hidden by the window manager: the question is asked
        // in the dialog itself.
        EXPECT_EQ(body, "Retirer ce compte ?");
        const bool kept = answer == "Annuler";
        EXPECT_EQ(m_controller->accounts().size(), kept ? 1 : 0);
        waitForKeyringCalls();
        EXPECT_EQ(m_controller->credentials().password(saved.id).has_value(), kept);
        waitForCacheWrites();
        EXPECT_EQ(QFile::exists(cacheFile), kept);
        EXPECT_EQ(m_controller->caches().contains(saved.id), kept);
    }
}

// Each account's row on the settings page opens the editor of that account, the add button an
// empty one; a change saved in the editor shows on the page at once.
TEST_F(CalendarAccountEditorTest, AnAccountRowOpensItsEditor)
{
    CalendarSettingsView page(*m_controller);
    page.resize(600, 700);
    page.show();
    QList<CalendarAccount> accounts;
    for (const auto &[label, server] : {std::pair{"Travail", "https://cal.example/"},
                                        std::pair{"Maison", "https://dav.example/maison/"}}) {
        CalendarAccount account;
        account.id = QUuid::createUuid();
        account.label = label;
        account.server = server;
        account.loginName = "anne";
        account.discovered = {collection("/cal/anne/work/")};
        account.readPaths = {"/cal/anne/work/"};
        EXPECT_TRUE(brivalen::test::waitForFuture(m_controller->addAccount(account, "pw")));
        accounts.append(account);
    }
    ASSERT_TRUE(brivalen::test::waitFor([&] {
        return page.findChildren<QPushButton *>("settings.calendars.account").size() == 2;
    }));

    struct Case {
        std::optional<qsizetype> row; // none: the add button
        QString label;
        QString server;
    };
    const QList<Case> cases = {
        {0, "Travail", "https://cal.example/"},
        {1, "Maison", "https://dav.example/maison/"},
        {std::nullopt, "", ""},
    };
    const auto openedBy = [&](const Case &c) -> CalendarAccountEditor * {
        QPushButton *button =
            c.row ? page.findChildren<QPushButton *>("settings.calendars.account").value(*c.row)
                  : find<QPushButton>(page, "settings.calendars.add");
        if (!button)
            return nullptr;
        button->click();
        CalendarAccountEditor *editor = page.findChild<CalendarAccountEditor *>();
        if (editor)
            EXPECT_TRUE(brivalen::test::waitFor([&] { return editor->isVisible(); }));
        return editor;
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label.toStdString());
        QPointer<CalendarAccountEditor> editor = openedBy(c);
        ASSERT_TRUE(editor);
        EXPECT_TRUE(editor->isVisible());
        EXPECT_TRUE(editor->isModal());
        EXPECT_EQ(find<QLineEdit>(*editor, "calendars.editor.label")->text(), c.label);
        EXPECT_EQ(find<QLineEdit>(*editor, "calendars.editor.server")->text(), c.server);
        EXPECT_EQ(editor->findChild<QPushButton *>("calendars.editor.remove") != nullptr,
                  c.row.has_value());
        // Cancelling closes the sheet and changes nothing.
        find<QPushButton>(*editor, "calendars.editor.cancel")->click();
        ASSERT_TRUE(brivalen::test::waitFor([&] { return editor.isNull(); }));
        EXPECT_EQ(m_controller->accounts().size(), 2);
        EXPECT_EQ(m_controller->accounts().value(c.row.value_or(0)).label,
                  accounts.value(c.row.value_or(0)).label);
    }

    // The second row's editor renames its account; the page follows.
    QPointer<CalendarAccountEditor> editor = openedBy(cases[1]);
    ASSERT_TRUE(editor);
    find<QLineEdit>(*editor, "calendars.editor.label")->setText("Famille");
    find<QPushButton>(*editor, "calendars.editor.save")->click();
    ASSERT_TRUE(brivalen::test::waitFor([&] { return !editor || !editor->isSaving(); }));
    ASSERT_TRUE(brivalen::test::waitFor([&] { return editor.isNull(); }));
    EXPECT_EQ(m_controller->accounts().value(1).id, accounts[1].id);
    EXPECT_EQ(m_controller->accounts().value(1).label, "Famille");
    EXPECT_EQ(m_controller->accounts().value(0).label, "Travail");
    ASSERT_TRUE(brivalen::test::waitFor([&] {
        const QList<QPushButton *> rows =
            page.findChildren<QPushButton *>("settings.calendars.account");
        if (rows.size() != 2)
            return false;
        for (QLabel *line : rows[1]->findChildren<QLabel *>())
            if (line->text() == "Famille")
                return true;
        return false;
    }));
}

} // namespace
} // namespace brivalen

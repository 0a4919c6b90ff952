#include "app/calendar/CalendarAccountEditor.h"
#include "app/calendar/CalendarSettingsView.h"

#include "core/caldav/CalDAVResponses.h"
#include "core/caldav/CalendarSettings.h"
#include "core/net/SyncError.h"
#include "tests/app/calendar/CalendarControllerFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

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

    void checkAndWait(CalendarAccountEditor &editor)
    {
        find<QPushButton>(editor, "calendars.editor.check")->click();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !editor.isChecking(); }, 20000));
    }

    bool m_refuseLogin = false;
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

TEST_F(CalendarAccountEditorTest, AnotherServerNeedsItsOwnPasswordAndCheck)
{
    CalendarAccount account;
    account.id = QUuid::createUuid();
    account.label = "Travail";
    account.server = "https://cal.example/";
    account.loginName = "anne";
    account.discovered = {collection("/cal/anne/work/")};
    account.readPaths = {"/cal/anne/work/"};
    m_controller->addAccount(account, "old-password");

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
    EXPECT_EQ(m_controller->credentials().password(account.id), QStringLiteral("new-password"));
    EXPECT_EQ(m_controller->accounts().first().server, "https://elsewhere.example/");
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
    m_controller->addAccount(account, "pw");
    ASSERT_TRUE(QTest::qWaitFor(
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

} // namespace
} // namespace brivalen

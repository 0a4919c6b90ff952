/*
 * Exercises the pairing sheet through its real widgets, from the address or manual step to the
 * choice of a remote folder and the stored account. Quick tests replace the browser login with a
 * scripted one whose answer they give by hand, and check which texts, buttons and steps follow.
 * Longer ones run against a local Nextcloud, where a URL handler approves the login, and follow
 * the pairing into the keyring, the account file and the first run. The controller is created on
 * the first opening of a sheet unless the test started it before, so certificates, keychain and
 * stored accounts have to be in place by then. Tests with a local server are skipped when it is
 * not available.
 */
#include "app/sync/PairingView.h"
#include "tests/support/TestWait.h"

#include "app/kit/AppDisplay.h"
#include "app/kit/AppPalette.h"
#include "app/kit/WarningRow.h"
#include "app/sync/LoginFlowSession.h"
#include "app/sync/SyncScreens.h"
#include "core/foundation/CancellationError.h"
#include "core/net/HTTPTransportError.h"
#include "core/net/SyncError.h"
#include "platform/keychain/SecretServiceKeychain.h"
#include "tests/app/sync/SyncViewFixture.h"
#include "tests/support/ApacheNextcloudServer.h"
#include "tests/support/KeyringSession.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>

namespace brivalen {
namespace {

// A browser login the test answers by hand.
struct ScriptedLogin {
    // Counting the starts shows whether the sheet refused an address by itself or handed it on to
    // a login.
    int starts = 0;
    int cancels = 0;
    QUrl server;
    // Replaced at each start, so fail() answers the latest login. It stays callable after a
    // cancellation, which lets a test send a late answer.
    PairingView::LoginDone done;

    // The returned function captures this object, which therefore has to outlive the view that
    // holds it. It ignores the HTTP client, so no request is sent, and it returns the function the
    // sheet calls to cancel.
    PairingView::LoginStarter starter()
    {
        return [this](const QUrl &url, std::shared_ptr<CurlHTTPClient>,
                      PairingView::LoginDone finished) {
            ++starts;
            server = url;
            done = std::move(finished);
            return [this] { ++cancels; };
        };
    }
    // Ends the login without credentials. A login must have been started before, since done is
    // empty until then.
    void fail(std::exception_ptr error) { done(std::nullopt, error); }
};

// Plays the user who approves the login in the browser: the service's grant with the account's
// own password.
class GrantingBrowser : public QObject {
    Q_OBJECT
public:
    // User, password and certificate file have to be set before the login starts, as open() reads
    // them when the page is requested.
    QString user;
    QString password;
    QString caBundle;
    // Pages the application asked to open, in order; an empty list shows that a login stopped
    // before its page.
    QList<QUrl> opened;
public Q_SLOTS:
    void open(const QUrl &url)
    {
        opened.append(url);
        // Only the path changes, so host and port stay those of the server. A page at
        // /login/v2/flow/abc is granted at /login/v2/grant/abc, the last path segment being the
        // token.
        QUrl grant = url;
        grant.setPath(QStringLiteral("/login/v2/grant/") +
                      url.path().section(QLatin1Char('/'), -1));
        // Blocks until curl has finished, so the grant request is over when the slot returns. Its
        // exit code is not looked at: if the grant failed, the login would not complete and the
        // test's own wait would report it.
        QProcess::execute(QStringLiteral("curl"),
                          {QStringLiteral("-s"), QStringLiteral("--cacert"), caBundle,
                           QStringLiteral("-u"), user + QLatin1Char(':') + password,
                           QStringLiteral("-X"), QStringLiteral("POST"), grant.toString()});
    }
};

class PairingViewTest : public test::SyncViewFixture {
protected:
    // Starts the local server and lets the controller's runs reach it through the real engine.
    void startForRealRuns(test::ApacheNextcloudServer &server)
    {
        ASSERT_TRUE(server.start()) << server.error().toStdString();
        // The certificate and the engine choice are set before the sheet is opened, because
        // opening it may start the controller.
        m_caBundle = server.rootCertificate();
        m_realEngine = true;
        m_environment->prepareVault();
    }

    // Shows the sheet with the scripted login and returns it. Calling it again destroys the
    // previous sheet, so a reference obtained earlier must no longer be used.
    PairingView &open(std::optional<NextcloudAccount> reconnecting = std::nullopt)
    {
        // A controller that a test started itself, or that an earlier opening created, is kept.
        if (!m_sync)
            startController();
        m_view = std::make_unique<PairingView>(*m_sync, std::move(reconnecting), m_login.starter());
        m_view->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(m_view.get()));
        return *m_view;
    }

    // Looks a widget up by object name and records a failure naming it when it is missing, in
    // which case the result is null. The default type suits callers that just ask for visibility.
    template <typename T = QWidget> T *find(const QString &name)
    {
        auto *found = m_view->findChild<T *>(name);
        EXPECT_NE(found, nullptr) << name.toStdString();
        return found;
    }

    // The sheet with the desktop's browser login, as the application opens it.
    void openWithDesktopLogin(std::optional<NextcloudAccount> reconnecting = std::nullopt)
    {
        if (!m_sync)
            startController();
        m_view = std::make_unique<PairingView>(*m_sync, std::move(reconnecting),
                                               SyncScreens::desktopLogin());
        m_view->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_view.get()));
    }

    // For each folder row, whether the tint colour's checkmark is drawn at its trailing edge. The
    // leading edge, where the folder symbol sits, never carries the tint.
    static QList<bool> checkmarks(QListWidget &list)
    {
        // Pending events and the layout are dealt with first, so that the row rectangles match
        // what is painted.
        QCoreApplication::processEvents();
        list.doItemsLayout();
        // Judges the pixels actually painted rather than the model's data. Rows scrolled out of
        // the viewport would not be in the picture, so the list has to be short enough to show
        // them.
        const QImage image = list.viewport()->grab().toImage();
        // Row rectangles are in logical pixels and the image in device pixels: at a ratio of 2,
        // the point (10, 5) is read at (20, 10).
        const qreal scale = image.devicePixelRatio();
        const QColor tint = journalColor(JournalColor::accent);
        // Adds up the differences of the three channels, so that smoothed edges of the mark still
        // count. Differences of 20, 20 and 19 make 59 and match; 20 on each channel makes 60 and
        // does not.
        const auto near = [&](const QColor &pixel) {
            return std::abs(pixel.red() - tint.red()) + std::abs(pixel.green() - tint.green()) +
                       std::abs(pixel.blue() - tint.blue()) <
                   60;
        };
        const auto tinted = [&](const QRect &area) {
            int count = 0;
            for (int y = area.top(); y <= area.bottom(); ++y)
                for (int x = area.left(); x <= area.right(); ++x)
                    count += near(image.pixelColor(int(x * scale), int(y * scale))) ? 1 : 0;
            return count;
        };
        QList<bool> marks;
        for (int index = 0; index < list.count(); ++index) {
            const QRect row = list.visualItemRect(list.item(index));
            // Width in logical pixels of the strip examined at either end of a row; it has to
            // contain the mark at one end and the folder symbol at the other.
            const int edge = 48;
            // Tint found at the leading edge would mean that the mark is drawn on the wrong side,
            // or that the symbol has taken the tint.
            EXPECT_EQ(tinted(QRect(row.left(), row.top(), edge, row.height())), 0) << index;
            marks.append(tinted(QRect(row.right() - edge, row.top(), edge, row.height())) > 0);
        }
        return marks;
    }

    // Sends key events instead of calling setText(), so the sheet reacts as it does to a user. The
    // selection makes the first key replace the old text; an empty text would therefore leave the
    // field unchanged.
    void type(const QString &field, const QString &text)
    {
        auto *edit = find<QLineEdit>(field);
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }

    // Returns an empty text when the row is hidden, even if it still holds an earlier message:
    // what counts is what the user can see.
    QString shownError()
    {
        auto *row = find<WarningRow>(QStringLiteral("pairing.error"));
        return row->isVisible() ? row->message() : QString();
    }

    // The sheet is built on the controller of the base fixture, so it is destroyed here while that
    // controller still exists.
    void TearDown() override { m_view.reset(); }

    // Declared before the view, hence destroyed after it: the view holds functions that point into
    // this object.
    ScriptedLogin m_login;
    std::unique_ptr<PairingView> m_view;
};

TEST_F(PairingViewTest, TitlesFollowTheStepAndReconnectionFillsTheFieldsOnce)
{
    PairingView &fresh = open();
    EXPECT_EQ(fresh.title(), QStringLiteral("Connecter Nextcloud"));
    fresh.goTo(PairingView::Step::manual);
    EXPECT_EQ(fresh.title(), QStringLiteral("Mot de passe d'application"));
    EXPECT_EQ(fresh.windowTitle(), QStringLiteral("Mot de passe d'application"));

    NextcloudAccount account = sampleAccount();
    account.remoteRoot = QStringLiteral("/Souvenirs");
    // This second opening destroys the first sheet; the checks that follow use the new one.
    PairingView &view = open(account);
    EXPECT_EQ(view.title(), QStringLiteral("Se reconnecter"));
    EXPECT_EQ(find<QLineEdit>(QStringLiteral("pairing.address"))->text(),
              QStringLiteral("https://cloud.exemple.fr"));
    EXPECT_EQ(find<QLineEdit>(QStringLiteral("pairing.loginName"))->text(),
              QStringLiteral("camille"));
    // The address and login name come from the account, but the password has to be entered again.
    EXPECT_TRUE(find<QLineEdit>(QStringLiteral("pairing.appPassword"))->text().isEmpty());
    EXPECT_EQ(view.remoteRoot(), QStringLiteral("/Souvenirs"));
    // Shown again after an edit, the sheet keeps what the user typed.
    type(QStringLiteral("pairing.address"), QStringLiteral("https://autre.exemple.fr"));
    // The second show() would overwrite the edit if the fields were filled at every showing
    // instead of once.
    view.hide();
    view.show();
    EXPECT_EQ(find<QLineEdit>(QStringLiteral("pairing.address"))->text(),
              QStringLiteral("https://autre.exemple.fr"));
}

TEST_F(PairingViewTest, AnAddressOfSpacesStartsNothing)
{
    PairingView &view = open();
    type(QStringLiteral("pairing.address"), QStringLiteral("   "));
    EXPECT_FALSE(find<QPushButton>(QStringLiteral("pairing.login"))->isEnabled());
    // Return in the field is a second way to submit, so disabling the button alone would not be
    // enough.
    QTest::keyClick(find<QLineEdit>(QStringLiteral("pairing.address")), Qt::Key_Return);
    EXPECT_EQ(m_login.starts, 0);
    EXPECT_FALSE(view.isWorking());
    EXPECT_TRUE(shownError().isEmpty());
}

TEST_F(PairingViewTest, AnUnencryptedAddressIsRefusedWithoutARequest)
{
    open();
    type(QStringLiteral("pairing.address"), QStringLiteral("http://cloud.exemple.fr"));
    QTest::mouseClick(find<QPushButton>(QStringLiteral("pairing.login")), Qt::LeftButton);
    // The scripted starter was not called: the sheet refuses the address itself, before any login
    // exists.
    EXPECT_EQ(m_login.starts, 0);
    EXPECT_EQ(shownError(),
              QStringLiteral("Adresse refusée : la connexion doit être chiffrée (https)."));
}

TEST_F(PairingViewTest, LoginFailuresShowTheirTextAndCancellationsNothing)
{
    PairingView &view = open();
    type(QStringLiteral("pairing.address"), QStringLiteral("cloud.exemple.fr"));
    QTest::mouseClick(find<QPushButton>(QStringLiteral("pairing.login")), Qt::LeftButton);
    ASSERT_EQ(m_login.starts, 1);
    // The address was typed without a scheme, and the sheet completes it with https before
    // starting the login.
    EXPECT_EQ(m_login.server, QUrl(QStringLiteral("https://cloud.exemple.fr")));
    EXPECT_TRUE(view.isWorking());
    EXPECT_TRUE(find(QStringLiteral("pairing.waiting"))->isVisible());
    // While working, only "Annuler" closes the sheet.
    view.reject();
    EXPECT_TRUE(view.isVisible());

    // A 404 from the address is told as a missing Nextcloud. The detail "x" carried by the error
    // is not part of the text.
    m_login.fail(std::make_exception_ptr(SyncError::unexpectedStatus(404, QStringLiteral("x"))));
    EXPECT_FALSE(view.isWorking());
    EXPECT_EQ(shownError(), QStringLiteral("Aucun Nextcloud ne répond à cette adresse."));

    QTest::mouseClick(find<QPushButton>(QStringLiteral("pairing.login")), Qt::LeftButton);
    // Starting a new login removes the message of the failed one at once, without waiting for the
    // new outcome.
    EXPECT_TRUE(shownError().isEmpty());
    // A cancellation ends the work and leaves the user on the address step with no message.
    m_login.fail(std::make_exception_ptr(SyncError::cancelled()));
    EXPECT_FALSE(view.isWorking());
    EXPECT_TRUE(shownError().isEmpty());
    EXPECT_EQ(view.step(), PairingView::Step::address);
}

TEST_F(PairingViewTest, ClosingTheLoginPageEndsTheLoginSilently)
{
    PairingView &view = open();
    type(QStringLiteral("pairing.address"), QStringLiteral("https://cloud.exemple.fr"));
    QTest::mouseClick(find<QPushButton>(QStringLiteral("pairing.login")), Qt::LeftButton);
    ASSERT_TRUE(view.isWorking());
    // What the login session ends with once the page was closed without granting access.
    m_login.fail(std::make_exception_ptr(LoginFlowError(LoginFlowError::Case::cancelled)));
    EXPECT_FALSE(view.isWorking());
    EXPECT_TRUE(shownError().isEmpty());
    // The sheet is back where the login began, with the login button in place of the waiting
    // display, so the user can start again.
    EXPECT_EQ(view.step(), PairingView::Step::address);
    EXPECT_TRUE(find<QPushButton>(QStringLiteral("pairing.login"))->isVisible());
    EXPECT_FALSE(find(QStringLiteral("pairing.waiting"))->isVisible());
}

TEST_F(PairingViewTest, AServerThatIsDownAsksToTryAgain)
{
    PairingView &view = open();
    QTest::mouseClick(find<QPushButton>(QStringLiteral("pairing.manual")), Qt::LeftButton);
    // Nothing listens on this port: the connection is refused.
    type(QStringLiteral("pairing.manual.address"), QStringLiteral("https://127.0.0.1:1"));
    type(QStringLiteral("pairing.loginName"), QStringLiteral("camille"));
    type(QStringLiteral("pairing.appPassword"), QStringLiteral("secret"));
    QTest::mouseClick(find<QPushButton>(QStringLiteral("pairing.verify")), Qt::LeftButton);
    ASSERT_TRUE(brivalen::test::waitFor([&] { return !view.isWorking(); }));
    // The manual step has its own path to the server, but a refused connection gives the same
    // advice to retry as a timeout does.
    EXPECT_EQ(shownError(),
              QStringLiteral("Le serveur ne répond pas. Vérifiez l'adresse, ou réessayez quand il "
                             "sera joignable."));
    EXPECT_EQ(view.step(), PairingView::Step::manual);
    // A failed verification leaves the controller without an account.
    EXPECT_EQ(m_sync->phase().kind, SyncPhase::Kind::unpaired);
}

TEST_F(PairingViewTest, StopEndsTheLoginSilently)
{
    PairingView &view = open();
    type(QStringLiteral("pairing.address"), QStringLiteral("https://cloud.exemple.fr"));
    QTest::mouseClick(find<QPushButton>(QStringLiteral("pairing.login")), Qt::LeftButton);
    QTest::mouseClick(find<QPushButton>(QStringLiteral("pairing.stop")), Qt::LeftButton);
    // The sheet calls the function returned by the starter once, and stops working at once instead
    // of waiting for the login to report back.
    EXPECT_EQ(m_login.cancels, 1);
    EXPECT_FALSE(view.isWorking());
    // A late answer of the stopped login changes nothing.
    m_login.fail(std::make_exception_ptr(SyncError::credentialsRevoked()));
    EXPECT_TRUE(shownError().isEmpty());
    EXPECT_TRUE(find<QPushButton>(QStringLiteral("pairing.login"))->isVisible());
}

TEST_F(PairingViewTest, AnUntrustedCertificateIsAskedAboutInsideTheForm)
{
    PairingView &view = open();
    type(QStringLiteral("pairing.address"), QStringLiteral("https://cloud.exemple.fr"));
    QTest::mouseClick(find<QPushButton>(QStringLiteral("pairing.login")), Qt::LeftButton);
    // Any 64 characters would do: the sheet is expected to show whatever displayFingerprint()
    // makes of them.
    const QString fingerprint(64, QLatin1Char('a'));
    m_login.fail(std::make_exception_ptr(
        ServerTrustUntrustedCertificate(QStringLiteral("cloud.exemple.fr"), fingerprint,
                                        QStringLiteral("<b>Autorité</b> maison"))));
    // An unknown authority is put to the user as a question, in its own section, and not as an
    // error.
    EXPECT_TRUE(shownError().isEmpty());
    EXPECT_TRUE(find(QStringLiteral("pairing.certificate"))->isVisible());
    auto *authority = find<QLabel>(QStringLiteral("pairing.certificate.authority"));
    EXPECT_EQ(authority->text(), QStringLiteral("<b>Autorité</b> maison"));
    // The authority's name comes from the server's certificate. As plain text its tags are
    // displayed literally; a label left to detect rich text would render them as formatting.
    EXPECT_EQ(authority->textFormat(), Qt::PlainText);
    EXPECT_EQ(find<QLabel>(QStringLiteral("pairing.certificate.fingerprint"))->text(),
              CertificateTrustPolicy::displayFingerprint(fingerprint));
    EXPECT_TRUE(find<WarningRow>(QStringLiteral("pairing.certificate.warning"))
                    ->message()
                    .contains(QStringLiteral("cloud.exemple.fr")));

    QTest::mouseClick(find<QPushButton>(QStringLiteral("pairing.certificate.refuse")),
                      Qt::LeftButton);
    // Refusing forgets the certificate and closes the section without a message, so the next login
    // can ask again.
    EXPECT_FALSE(view.untrusted().has_value());
    EXPECT_FALSE(find(QStringLiteral("pairing.certificate"))->isVisible());
    EXPECT_TRUE(shownError().isEmpty());

    // Trusting the authority repeats the login once.
    QTest::mouseClick(find<QPushButton>(QStringLiteral("pairing.login")), Qt::LeftButton);
    m_login.fail(std::make_exception_ptr(
        ServerTrustUntrustedCertificate(QStringLiteral("cloud.exemple.fr"), fingerprint, {})));
    // Two logins have been started by now, the refused one and this one; trusting the authority
    // makes it three.
    const int before = m_login.starts;
    QTest::mouseClick(find<QPushButton>(QStringLiteral("pairing.certificate.trust")),
                      Qt::LeftButton);
    EXPECT_EQ(m_login.starts, before + 1);
    EXPECT_TRUE(view.isWorking());
    // No account exists yet, so the accepted authority is kept by the controller as pending trust
    // until there is one.
    EXPECT_TRUE(m_sync->pendingTrust().acceptedAuthorities.contains(fingerprint));
}

TEST_F(PairingViewTest, ErrorTextsOfTheFailures)
{
    PairingView &view = open();
    // Each row pairs an error with the text the sheet gives for it. No value means that nothing is
    // shown, which differs from an empty text.
    const QList<QPair<std::exception_ptr, std::optional<QString>>> rows = {
        {std::make_exception_ptr(SyncError::cancelled()), std::nullopt},
        {std::make_exception_ptr(CancellationError()), std::nullopt},
        {std::make_exception_ptr(SyncError::invalidServerURL(QStringLiteral("x"))),
         QStringLiteral("Adresse de serveur invalide.")},
        {std::make_exception_ptr(SyncError::unexpectedStatus(500, QStringLiteral("x"))),
         QStringLiteral("Le serveur a répondu 500.")},
        {std::make_exception_ptr(SyncError::malformedResponse(QStringLiteral("x"))),
         QStringLiteral("Aucun Nextcloud ne répond à cette adresse.")},
        {std::make_exception_ptr(SyncError::unsupportedServer(QStringLiteral("version 27"))),
         QStringLiteral("Serveur non pris en charge : version 27.")},
        {std::make_exception_ptr(SyncError::credentialsRevoked()),
         QStringLiteral("Accès refusé : vérifiez le nom de connexion et le mot de passe "
                        "d'application.")},
        {std::make_exception_ptr(ServerTrustPinMismatch(QStringLiteral("cloud.exemple.fr"))),
         QStringLiteral("La clé présentée par cloud.exemple.fr n'est pas celle qui est épinglée.")},
        {std::make_exception_ptr(
             HTTPTransportError(HTTPTransportError::Kind::cannotFindHost, QStringLiteral("x"))),
         QStringLiteral("Serveur introuvable. Vérifiez l'adresse.")},
        // Nothing is paired yet: nothing "resumes later", the user tries again.
        {std::make_exception_ptr(
             HTTPTransportError(HTTPTransportError::Kind::timedOut, QStringLiteral("x"))),
         QStringLiteral("Le serveur ne répond pas. Vérifiez l'adresse, ou réessayez quand il sera "
                        "joignable.")},
        {std::make_exception_ptr(HTTPTransportError(HTTPTransportError::Kind::networkConnectionLost,
                                                    QStringLiteral("x"))),
         QStringLiteral("Pas de connexion. Réessayez une fois cet ordinateur connecté.")},
        // The user closed the login page: nothing to tell.
        {std::make_exception_ptr(LoginFlowError(LoginFlowError::Case::cancelled)), std::nullopt},
        {std::make_exception_ptr(LoginFlowError(LoginFlowError::Case::expired)),
         QStringLiteral("La demande de connexion a expiré. Recommencez depuis le début.")},
        {std::make_exception_ptr(LoginFlowError(LoginFlowError::Case::browserUnavailable)),
         QStringLiteral("La page de connexion n'a pas pu s'ouvrir.")},
    };
    // errorText() is asked directly, without a login. The expected text is printed on failure
    // because the rows have no name.
    for (const auto &[error, text] : rows)
        EXPECT_EQ(view.errorText(error), text)
            << text.value_or(QStringLiteral("none")).toStdString();
}

TEST_F(PairingViewTest, TheManualStepNeedsEveryField)
{
    PairingView &view = open();
    QTest::mouseClick(find<QPushButton>(QStringLiteral("pairing.manual")), Qt::LeftButton);
    EXPECT_EQ(view.step(), PairingView::Step::manual);
    // The same button is checked after each field, so the enabling has to follow the typing.
    auto *verify = find<QPushButton>(QStringLiteral("pairing.verify"));
    EXPECT_FALSE(verify->isEnabled());
    type(QStringLiteral("pairing.manual.address"), QStringLiteral("https://cloud.exemple.fr"));
    type(QStringLiteral("pairing.loginName"), QStringLiteral("camille"));
    EXPECT_FALSE(verify->isEnabled());
    // A password made of spaces counts as missing, like the address of spaces in the browser step.
    type(QStringLiteral("pairing.appPassword"), QStringLiteral("  "));
    EXPECT_FALSE(verify->isEnabled());
    type(QStringLiteral("pairing.appPassword"), QStringLiteral("secret"));
    EXPECT_TRUE(verify->isEnabled());
    EXPECT_EQ(find<QLineEdit>(QStringLiteral("pairing.appPassword"))->echoMode(),
              QLineEdit::Password);
    // The address is shared with the browser step.
    QTest::mouseClick(find<QPushButton>(QStringLiteral("pairing.backToBrowser")), Qt::LeftButton);
    EXPECT_EQ(find<QLineEdit>(QStringLiteral("pairing.address"))->text(),
              QStringLiteral("https://cloud.exemple.fr"));
}

// Through the real widgets against the local Nextcloud: a wrong password is refused, the right
// one reaches the folder step, and the pairing stores the account with its password in the
// keyring only.
TEST_F(PairingViewTest, ManualPairingAgainstTheLocalServer)
{
    // The reason is empty when the local server can be run; otherwise it becomes the message of
    // the skipped test.
    if (const QString reason = test::ApacheNextcloudServer::unavailableReason(); !reason.isEmpty())
        GTEST_SKIP() << reason.toStdString();
    test::ApacheNextcloudServer server;
    ASSERT_TRUE(server.start()) << server.error().toStdString();
    // Created in the reverse of the order expected below, so the list cannot pass just by keeping
    // the order of creation.
    for (const char *folder : {"zeta", "Alpha"})
        QDir().mkpath(server.davFolder() + QLatin1Char('/') + QLatin1String(folder));
    m_caBundle = server.rootCertificate();
    PairingView &view = open();
    QTest::mouseClick(find<QPushButton>(QStringLiteral("pairing.manual")), Qt::LeftButton);
    type(QStringLiteral("pairing.manual.address"), server.baseURL());
    type(QStringLiteral("pairing.loginName"), server.user());
    type(QStringLiteral("pairing.appPassword"), QStringLiteral("faux"));
    QTest::mouseClick(find<QPushButton>(QStringLiteral("pairing.verify")), Qt::LeftButton);
    ASSERT_TRUE(brivalen::test::waitFor([&] { return !view.isWorking(); }));
    // The text is the one for revoked credentials: a login refused by the server reads the same
    // whether the password was wrong or withdrawn.
    EXPECT_EQ(shownError(), QStringLiteral("Accès refusé : vérifiez le nom de connexion et le mot "
                                           "de passe d'application."));

    // The sheet has stayed on the manual step with its other fields filled, so only the password
    // is typed again.
    type(QStringLiteral("pairing.appPassword"), server.password());
    QTest::mouseClick(find<QPushButton>(QStringLiteral("pairing.verify")), Qt::LeftButton);
    ASSERT_TRUE(brivalen::test::waitFor([&] { return !view.isWorking(); }));
    ASSERT_EQ(view.step(), PairingView::Step::folder) << shownError().toStdString();
    // The step's main action is in sight at the sheet's first size, whatever the form's length.
    QCoreApplication::processEvents();
    auto *start = find<QPushButton>(QStringLiteral("pairing.start"));
    EXPECT_TRUE(start->isVisible());
    // The visible region equals the whole button when nothing clips it, for instance a scroll area
    // around the form.
    EXPECT_EQ(start->visibleRegion().boundingRect(), start->rect());
    // The button's rectangle is translated into the sheet's coordinates before it is compared with
    // the sheet's own rectangle.
    EXPECT_TRUE(view.rect().contains(QRect(start->mapTo(&view, QPoint(0, 0)), start->size())));
    EXPECT_EQ(find<QLabel>(QStringLiteral("pairing.account"))->text(), server.user());
    EXPECT_TRUE(find<QLabel>(QStringLiteral("pairing.version"))
                    ->text()
                    .startsWith(QStringLiteral("Nextcloud ")));
    // Enabled without picking a folder, because the step proposes one of its own.
    EXPECT_TRUE(find<QPushButton>(QStringLiteral("pairing.start"))->isEnabled());

    // The folder rows: picking one moves the checkmark there, at the row's trailing edge; the
    // folder symbol stays at the leading edge of every row.
    auto *list = find<QListWidget>(QStringLiteral("pairing.folders"));
    ASSERT_EQ(view.folders(), (QStringList{QStringLiteral("/Alpha"), QStringLiteral("/zeta")}));
    EXPECT_TRUE(list->isVisible());
    const auto row = [&](int index) { return list->item(index); };
    // The proposed folder is not among the server's two, so neither row is marked yet.
    EXPECT_EQ(checkmarks(*list), (QList<bool>{false, false}));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(row(1)).center());
    // Picking a row fills the field, and the marks follow the field; that is why typing below
    // moves them too.
    EXPECT_EQ(find<QLineEdit>(QStringLiteral("pairing.remoteRoot"))->text(),
              QStringLiteral("/zeta"));
    EXPECT_EQ(checkmarks(*list), (QList<bool>{false, true}));
    // Outer spaces, the missing leading slash and the trailing one are evened out before the
    // comparison, so this text stands for /Alpha, the first row.
    type(QStringLiteral("pairing.remoteRoot"), QStringLiteral(" Alpha/ "));
    EXPECT_EQ(checkmarks(*list), (QList<bool>{true, false}));
    // The mark is painted, so the choice is also given as a description for assistive tools. An
    // unmarked row has no description at all rather than an empty one.
    EXPECT_EQ(row(0)->data(Qt::AccessibleDescriptionRole).toString(),
              QStringLiteral("Sélectionné"));
    EXPECT_FALSE(row(1)->data(Qt::AccessibleDescriptionRole).isValid());
    for (int index = 0; index < list->count(); ++index)
        EXPECT_FALSE(row(index)->icon().isNull());

    // The root of the account is not accepted as the folder; the button is disabled and a footer
    // appears.
    type(QStringLiteral("pairing.remoteRoot"), QStringLiteral("/"));
    EXPECT_FALSE(find<QPushButton>(QStringLiteral("pairing.start"))->isEnabled());
    EXPECT_TRUE(find(QStringLiteral("pairing.start.footer"))->isVisible());
    // This folder is not in the list: a name that does not exist on the server may be entered.
    type(QStringLiteral("pairing.remoteRoot"), QStringLiteral("/Coffre"));
    QTest::mouseClick(find<QPushButton>(QStringLiteral("pairing.start")), Qt::LeftButton);
    // The password reaches the keyring first.
    ASSERT_TRUE(brivalen::test::waitFor([&] { return !view.isWorking(); }));
    EXPECT_EQ(view.result(), QDialog::Accepted);
    ASSERT_TRUE(m_sync->account().has_value());
    EXPECT_EQ(m_sync->account()->remoteRoot, QStringLiteral("/Coffre"));
    // One item in the keyring and, below, no trace of the password in the account file: together
    // they show where it is kept and where it is not.
    EXPECT_EQ(m_keychain->items().size(), 1);
    QFile account(m_environment->syncDirectory() + QStringLiteral("/account.json"));
    ASSERT_TRUE(account.open(QIODevice::ReadOnly));
    EXPECT_FALSE(account.readAll().contains(server.password().toUtf8()));
    // The server is a local object and is destroyed when the test body ends, so the controller has
    // to finish its work before that.
    waitIdle();
}

// The normal road: the login through the browser (the URL handler approving it), the folder step
// with the server's folders, then the pairing.
TEST_F(PairingViewTest, BrowserPairingAgainstTheLocalServer)
{
    if (const QString reason = test::ApacheNextcloudServer::unavailableReason(); !reason.isEmpty())
        GTEST_SKIP() << reason.toStdString();
    test::ApacheNextcloudServer server;
    ASSERT_TRUE(server.start()) << server.error().toStdString();
    m_caBundle = server.rootCertificate();
    GrantingBrowser browser;
    browser.user = server.user();
    browser.password = server.password();
    browser.caBundle = server.rootCertificate();
    // Takes the place of the desktop's browser for https addresses. The slot is found by its name
    // at run time, which is why the class needs Q_OBJECT.
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &browser, "open");
    ASSERT_NO_FATAL_FAILURE(openWithDesktopLogin());
    type(QStringLiteral("pairing.address"), server.baseURL());
    QTest::mouseClick(find<QPushButton>(QStringLiteral("pairing.login")), Qt::LeftButton);
    EXPECT_TRUE(m_view->isWorking());
    // The result is kept instead of asserted at once: a fatal assertion would return here and
    // leave the process-wide handler registered for a local object about to be destroyed.
    const bool done = brivalen::test::waitFor([&] { return !m_view->isWorking(); });
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    ASSERT_TRUE(done);
    // Polling goes on for the same login, so the page is opened a single time.
    ASSERT_EQ(browser.opened.size(), 1);
    ASSERT_EQ(m_view->step(), PairingView::Step::folder) << shownError().toStdString();
    // The label shows the host without the scheme or port of the address.
    EXPECT_EQ(find<QLabel>(QStringLiteral("pairing.server"))->text(), QStringLiteral("127.0.0.1"));
    // The account holds no folder yet: no empty list stands below the folder's field.
    EXPECT_TRUE(m_view->folders().isEmpty());
    EXPECT_FALSE(find<QListWidget>(QStringLiteral("pairing.folders"))->isVisible());
    EXPECT_TRUE(find<QLineEdit>(QStringLiteral("pairing.remoteRoot"))->isVisible());
    QTest::mouseClick(find<QPushButton>(QStringLiteral("pairing.start")), Qt::LeftButton);
    // The password reaches the keyring first.
    ASSERT_TRUE(brivalen::test::waitFor([&] { return !m_view->isWorking(); }));
    EXPECT_EQ(m_view->result(), QDialog::Accepted);
    ASSERT_TRUE(m_sync->account().has_value());
    // Nothing was typed in the folder field, so this is the folder the step proposes by default.
    EXPECT_EQ(m_sync->account()->remoteRoot, QStringLiteral("/Brivalen"));
    EXPECT_EQ(m_keychain->items().size(), 1);
    waitIdle();
}

// A server whose certificate no known authority signed: the login stops at the certificate
// section; trusting the authority repeats the login, which then reaches the folder step, and the
// first run's client trusts the accepted authority too.
TEST_F(PairingViewTest, ASelfSignedServerIsTrustedThenTheLoginRepeats)
{
    if (const QString reason = test::ApacheNextcloudServer::unavailableReason(); !reason.isEmpty())
        GTEST_SKIP() << reason.toStdString();
    test::ApacheNextcloudServer server;
    ASSERT_NO_FATAL_FAILURE(startForRealRuns(server));
    GrantingBrowser browser;
    browser.user = server.user();
    browser.password = server.password();
    // The certificate is its own authority, so curl needs this file and not the root certificate
    // used in the other tests.
    browser.caBundle = server.selfSignedCertificate();
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &browser, "open");
    openWithDesktopLogin();
    type(QStringLiteral("pairing.address"), server.selfSignedURL());
    QTest::mouseClick(find<QPushButton>(QStringLiteral("pairing.login")), Qt::LeftButton);
    bool stopped = brivalen::test::waitFor([&] { return !m_view->isWorking(); });
    ASSERT_TRUE(stopped);
    // The certificate was refused on the request that starts the login, before there was a page to
    // open.
    EXPECT_TRUE(browser.opened.isEmpty());
    EXPECT_TRUE(shownError().isEmpty());
    ASSERT_TRUE(find(QStringLiteral("pairing.certificate"))->isVisible());
    // Computed with openssl rather than by the application, so a mistake in the application's own
    // calculation would show up as a difference.
    const QString fingerprint =
        test::ApacheNextcloudServer::opensslCertificateFingerprint(server.selfSignedCertificate());
    EXPECT_EQ(find<QLabel>(QStringLiteral("pairing.certificate.fingerprint"))->text(),
              CertificateTrustPolicy::displayFingerprint(fingerprint));

    QTest::mouseClick(find<QPushButton>(QStringLiteral("pairing.certificate.trust")),
                      Qt::LeftButton);
    // Accepting the authority restarts the login by itself; the login button is not clicked again.
    EXPECT_TRUE(m_view->isWorking());
    stopped = brivalen::test::waitFor([&] { return !m_view->isWorking(); });
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    ASSERT_TRUE(stopped);
    ASSERT_EQ(m_view->step(), PairingView::Step::folder) << shownError().toStdString();
    // One page over both attempts, since the first one stopped before reaching it.
    ASSERT_EQ(browser.opened.size(), 1);
    EXPECT_EQ(browser.opened.first().port(), QUrl(server.selfSignedURL()).port());
    EXPECT_FALSE(find(QStringLiteral("pairing.certificate"))->isVisible());

    QTest::mouseClick(find<QPushButton>(QStringLiteral("pairing.start")), Qt::LeftButton);
    // The password reaches the keyring first.
    ASSERT_TRUE(brivalen::test::waitFor([&] { return !m_view->isWorking(); }));
    EXPECT_EQ(m_view->result(), QDialog::Accepted);
    ASSERT_TRUE(m_sync->account().has_value());
    EXPECT_EQ(m_sync->account()->server, QUrl(server.selfSignedURL()));
    ASSERT_TRUE(m_sync->account()->trust.has_value());
    // The pending trust has moved into the account, with this authority alone. Accepting an
    // authority does not pin the server's key, as the next check shows.
    EXPECT_EQ(m_sync->account()->trust->acceptedAuthorities, QStringList{fingerprint});
    EXPECT_TRUE(m_sync->account()->trust->pinnedPublicKeys.isEmpty());
    // Acceptance of the sheet is not the end: the first run still has to finish before its journal
    // can be read.
    ASSERT_TRUE(brivalen::test::waitFor([&] { return !m_sync->isBusy(); }));
    EXPECT_EQ(m_sync->phase().kind, SyncPhase::Kind::idle) << m_sync->phase().message.toStdString();
    ASSERT_EQ(m_sync->journalEntries().size(), 1);
    EXPECT_FALSE(m_sync->journalEntries().first().failure);
    // A count above zero shows that the run's own client reached the server, which needs the
    // accepted authority just as the login did.
    EXPECT_GT(m_sync->journalEntries().first().requests, 0);
}

// The server changed its key: reconnecting through the sheet still works (pairing pins nothing),
// but the account's pin refuses the new key on the first run, before anything is written there.
TEST_F(PairingViewTest, ReconnectingToAServerWhoseKeyChangedIsRefusedByThePin)
{
    if (const QString reason = test::ApacheNextcloudServer::unavailableReason(); !reason.isEmpty())
        GTEST_SKIP() << reason.toStdString();
    test::ApacheNextcloudServer server;
    ASSERT_NO_FATAL_FAILURE(startForRealRuns(server));
    const QString pinned =
        test::ApacheNextcloudServer::opensslPublicKeyFingerprint(server.serverCertificate());
    // The scenario depends on two different keys; with equal ones the pin would match and nothing
    // would be refused.
    ASSERT_NE(pinned, test::ApacheNextcloudServer::opensslPublicKeyFingerprint(
                          server.secondServerCertificate()));
    NextcloudAccount account = sampleAccount();
    // The account points at the address that presents the second key, while its pin below names
    // the first.
    account.server = QUrl(server.secondKeyURL());
    account.loginName = server.user();
    // No accepted authority and one pinned key, so the pin is the sole extra condition on this
    // server.
    account.trust = CertificateTrustSettings({}, {pinned});
    // Stored before startController(), which reads it and comes up asking for reconnection.
    storeAccount(account, false);
    GrantingBrowser browser;
    browser.user = server.user();
    browser.password = server.password();
    browser.caBundle = server.rootCertificate();
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &browser, "open");
    startController();
    EXPECT_EQ(m_sync->phase().kind, SyncPhase::Kind::needsReconnection);
    openWithDesktopLogin(m_sync->account());
    EXPECT_EQ(find<QLineEdit>(QStringLiteral("pairing.address"))->text(),
              QUrl(server.secondKeyURL()).toString());
    QTest::mouseClick(find<QPushButton>(QStringLiteral("pairing.login")), Qt::LeftButton);
    const bool stopped = brivalen::test::waitFor([&] { return !m_view->isWorking(); });
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    ASSERT_TRUE(stopped);
    ASSERT_EQ(m_view->step(), PairingView::Step::folder) << shownError().toStdString();
    ASSERT_EQ(browser.opened.size(), 1);

    // Counts the lines of the server's access log, or gives -1 when the file cannot be opened.
    const auto accessLines = [&] {
        QFile log(server.accessLog());
        return log.open(QIODevice::ReadOnly) ? log.readAll().count('\n') : -1;
    };
    // Apache logs a request after answering it: wait until the pairing's last lines are in.
    qsizetype linesBefore = accessLines();
    // Leaves when two counts 300 ms apart agree. Counts of 12, 15 and 15 take two rounds: 12
    // differs from 15, then 15 equals 15. An unreadable log gives -1 and skips the loop.
    for (qsizetype settled = -1; settled != linesBefore;) {
        settled = linesBefore;
        QTest::qWait(300);
        linesBefore = accessLines();
    }
    QTest::mouseClick(find<QPushButton>(QStringLiteral("pairing.start")), Qt::LeftButton);
    // The password reaches the keyring first.
    ASSERT_TRUE(brivalen::test::waitFor([&] { return !m_view->isWorking(); }));
    // The pairing itself succeeds, because the pin is first applied by the run that follows.
    EXPECT_EQ(m_view->result(), QDialog::Accepted);
    ASSERT_TRUE(brivalen::test::waitFor([&] { return !m_sync->isBusy(); }));
    // The refusal happens at the handshake: no request of the run reached the server.
    EXPECT_EQ(accessLines(), linesBefore);
    // Rules out an empty or unreadable log, for which the equality above would hold without
    // meaning anything.
    EXPECT_GT(linesBefore, 0);
    EXPECT_EQ(m_sync->phase().kind, SyncPhase::Kind::failed);
    EXPECT_EQ(m_sync->phase().message,
              QStringLiteral("La clé présentée par 127.0.0.1 n'est pas celle qui est épinglée : "
                             "connexion refusée. Si le serveur a changé de clé, retirez "
                             "l'épinglage."));
    EXPECT_TRUE(m_sync->certificateRefused());
    ASSERT_EQ(m_sync->journalEntries().size(), 1);
    ASSERT_TRUE(m_sync->journalEntries().first().failure);
    // A key that does not match the pin is journalled under the same case as a certificate that is
    // not trusted.
    EXPECT_EQ(m_sync->journalEntries().first().failure->failureCase,
              SyncJournalEntry::Failure::Case::untrustedCertificate);
    ASSERT_TRUE(m_sync->account()->trust.has_value());
    // Reconnecting keeps the old pin: neither the new key nor an empty list has taken its place.
    EXPECT_EQ(m_sync->account()->trust->pinnedPublicKeys, QStringList{pinned});
}

// A session bus without a Secret Service: the pairing cannot keep its app password, so it stops
// at the folder step with the keyring's error and stores nothing.
TEST_F(PairingViewTest, WithoutSecretServiceThePairingShowsTheKeyringErrorAndStoresNothing)
{
    if (const QString reason = test::ApacheNextcloudServer::unavailableReason(); !reason.isEmpty())
        GTEST_SKIP() << reason.toStdString();
    test::KeyringSession session(test::KeyringSession::Keyring::absent);
    BRIVALEN_START_KEYRING_SESSION(session);
    test::ApacheNextcloudServer server;
    ASSERT_TRUE(server.start()) << server.error().toStdString();
    m_caBundle = server.rootCertificate();
    // Uses the real keychain instead of the fixture's, so the error comes from the session bus
    // itself. It has to be set before open() starts the controller.
    m_controllerKeychain = std::make_shared<SecretServiceKeychain>();
    PairingView &view = open();
    QTest::mouseClick(find<QPushButton>(QStringLiteral("pairing.manual")), Qt::LeftButton);
    type(QStringLiteral("pairing.manual.address"), server.baseURL());
    type(QStringLiteral("pairing.loginName"), server.user());
    type(QStringLiteral("pairing.appPassword"), server.password());
    QTest::mouseClick(find<QPushButton>(QStringLiteral("pairing.verify")), Qt::LeftButton);
    ASSERT_TRUE(brivalen::test::waitFor([&] { return !view.isWorking(); }));
    // Verification works without a keyring, since the password is first stored when the pairing is
    // started.
    ASSERT_EQ(view.step(), PairingView::Step::folder) << shownError().toStdString();

    QTest::mouseClick(find<QPushButton>(QStringLiteral("pairing.start")), Qt::LeftButton);
    // The password reaches the keyring first.
    ASSERT_TRUE(brivalen::test::waitFor([&] { return !view.isWorking(); }));
    // The sheet stays open on the folder step, so the user keeps what was entered and can try
    // again.
    EXPECT_NE(view.result(), QDialog::Accepted);
    EXPECT_TRUE(view.isVisible());
    EXPECT_EQ(view.step(), PairingView::Step::folder);
    // Only the beginning of the message is fixed; the rest is left free.
    EXPECT_TRUE(shownError().startsWith(
        QStringLiteral("Le service de trousseau du système ne répond pas.")))
        << shownError().toStdString();
    // Checked in memory as well as on disk, because an account without its password must not
    // survive in either place.
    EXPECT_FALSE(m_sync->account().has_value());
    EXPECT_EQ(m_sync->phase().kind, SyncPhase::Kind::unpaired);
    EXPECT_FALSE(
        QFileInfo::exists(m_environment->syncDirectory() + QStringLiteral("/account.json")));
    // The session and server are local and end with the test body, before TearDown() runs. The
    // sheet and then the controller it refers to are destroyed here, while both still exist.
    m_view.reset();
    m_sync.reset();
}

} // namespace
} // namespace brivalen

#include "PairingViewTest.moc"

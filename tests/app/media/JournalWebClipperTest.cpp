/*
 * Tests web clipping in three layers: which addresses a page may load or move to, which script
 * results become a page, and whole captures in a browser view fed by a local Python server. The
 * interceptor tests that look up names bring their own resolver, so their verdicts need no name
 * server. For the captures, a fixture starts one server per test, opens a clipper on one of its
 * paths and waits until the page is ready or has failed. It gathers the request lines printed by
 * the server, which lets a test show that something was not asked for, and the clips handed to the
 * use callback.
 */
#include "app/media/JournalWebClipper.h"
#include "app/media/JournalClipBrowser.h"
#include "app/media/JournalClipRequestInterceptor.h"
#include "tests/support/TestWait.h"

#include <QCheckBox>
#include <QHostAddress>
#include <QImage>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QThread>
#include <QWebEngineScript>
#include <QWebEngineView>

#include <gtest/gtest.h>

namespace brivalen {
namespace {

// A public-looking site that the browser engine reaches on the loopback test server, set before
// the engine starts.
constexpr char publicSite[] = "publique.exemple";
// Initialising a global runs this before main, and so before a web view can start the engine and
// have it read the flags. The constant holds the result of qputenv, which the redirect test
// asserts before it relies on the mapping.
const bool publicSiteMapped = [] {
    QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    // Flags given from outside are kept as they are. The GPU is switched off when there are none
    // and the platform is unset or offscreen.
    if (flags.isEmpty() && (platform.isEmpty() || platform == "offscreen"))
        flags = "--disable-gpu";
    flags += QByteArray(" --host-resolver-rules=\"MAP ") + publicSite + " 127.0.0.1\"";
    return qputenv("QTWEBENGINE_CHROMIUM_FLAGS", flags);
}();

TEST(JournalClipRequestInterceptorTest, ResourcesOfThePageStayOffTheUsersNetwork)
{
    const QUrl publicPage(QStringLiteral("https://exemple.fr/article"));
    const QUrl localPage(QStringLiteral("http://192.168.1.10/wiki"));
    const struct {
        const char *resource;
        bool fromPublic;
        bool fromLocal;
    } rows[] = {
        {"https://cdn.exemple.fr/a.png", true, true},
        {"http://exemple.fr/style.css", true, true},
        {"data:image/png;base64,AAAA", true, true},
        {"file:///etc/passwd", false, false},
        {"ftp://exemple.fr/a.png", false, false},
        {"brivalen-preview://site/1/", false, false},
        {"http://127.0.0.1:8080/admin", false, true},
        {"http://localhost/", false, true},
        {"http://printer.localhost/", false, true},
        {"http://10.0.0.1/", false, true},
        {"http://172.16.5.4/", false, true},
        {"http://172.32.0.1/", true, true},
        {"http://192.168.0.1/", false, true},
        {"http://169.254.169.254/latest/meta-data", false, true},
        {"http://100.64.0.1/", false, true},
        {"http://0.0.0.0/", false, true},
        {"http://[::1]/", false, true},
        {"http://[fe80::1]/", false, true},
        {"http://[fd00::1]/", false, true},
        {"http://[::ffff:127.0.0.1]/", false, true},
        {"http://[2001:db8::1]/", true, true},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.resource);
        const QUrl resource(QString::fromLatin1(row.resource));
        EXPECT_EQ(JournalClipRequestInterceptor::allowsResource(resource, publicPage),
                  row.fromPublic);
        EXPECT_EQ(JournalClipRequestInterceptor::allowsResource(resource, localPage),
                  row.fromLocal);
    }
}

// Where the page may go: the address asked for and its redirects, judged by that address.
TEST(JournalClipRequestInterceptorTest, RedirectsAreJudgedByThePageAskedFor)
{
    // This resolver finds no address for any name, so the verdicts rest on the addresses as
    // written. A name without addresses counts as public, which is why autre.exemple is allowed.
    JournalClipRequestInterceptor interceptor(
        nullptr, [](const QString &) { return QList<QHostAddress>(); });
    interceptor.setPage(QUrl(QStringLiteral("https://exemple.fr/article")));
    EXPECT_TRUE(interceptor.allowsNavigation(QUrl(QStringLiteral("https://exemple.fr/article"))));
    EXPECT_TRUE(interceptor.allowsNavigation(QUrl(QStringLiteral("https://autre.exemple/b"))));
    EXPECT_FALSE(interceptor.allowsNavigation(QUrl(QStringLiteral("http://192.168.1.1/admin"))));
    EXPECT_FALSE(interceptor.allowsNavigation(QUrl(QStringLiteral("http://127.0.0.1:8080/"))));
    EXPECT_FALSE(interceptor.allowsNavigation(QUrl(QStringLiteral("http://[::1]/"))));
    interceptor.setPage(QUrl(QStringLiteral("http://192.168.1.10/wiki")));
    EXPECT_TRUE(interceptor.allowsNavigation(QUrl(QStringLiteral("http://192.168.1.1/admin"))));
}

// A host name is judged by every address it resolves to, as a literal address would be.
TEST(JournalClipRequestInterceptorTest, NamesThatResolveToTheUsersNetworkAreRefused)
{
    // One local address is enough to make a name local: double.exemple has a public address and
    // the loopback one, and is refused to the public page. The name inconnu.exemple is left out on
    // purpose, gets an empty list and counts as public.
    const QHash<QString, QList<QHostAddress>> names = {
        {QStringLiteral("intranet.exemple"), {QHostAddress(QStringLiteral("10.1.2.3"))}},
        {QStringLiteral("routeur.exemple"), {QHostAddress(QStringLiteral("192.168.1.1"))}},
        {QStringLiteral("boucle.exemple"), {QHostAddress(QStringLiteral("127.0.0.1"))}},
        {QStringLiteral("double.exemple"),
         {QHostAddress(QStringLiteral("93.184.216.34")),
          QHostAddress(QStringLiteral("127.0.0.1"))}},
        {QStringLiteral("metadonnees.exemple"), {QHostAddress(QStringLiteral("169.254.169.254"))}},
        {QStringLiteral("prive6.exemple"), {QHostAddress(QStringLiteral("fd00::5"))}},
        {QStringLiteral("cdn.exemple"), {QHostAddress(QStringLiteral("93.184.216.34"))}},
        {QStringLiteral("site.exemple"), {QHostAddress(QStringLiteral("93.184.216.35"))}},
    };
    QHash<QString, int> lookups;
    JournalClipRequestInterceptor interceptor(nullptr, [&](const QString &host) {
        // The keys of the table are in lower case without a final dot. For "INTRANET.exemple." to
        // be refused as well, the host has to be brought to that form before it is looked up, and
        // the single lookup counted per name shows that both spellings share one result.
        ++lookups[host];
        return names.value(host);
    });
    const auto isLocalName = [&](const QString &host) { return interceptor.resolvesToLocal(host); };
    const QUrl publicPage(QStringLiteral("https://site.exemple/article"));
    const QUrl localPage(QStringLiteral("http://routeur.exemple/statut"));
    const struct {
        const char *resource;
        bool fromPublic;
        bool fromLocal;
    } rows[] = {
        {"http://intranet.exemple/a.png", false, true},
        {"http://INTRANET.exemple./a.png", false, true},
        {"http://localhost./", false, true},
        {"http://boucle.exemple:8080/admin", false, true},
        {"http://double.exemple/", false, true},
        {"http://metadonnees.exemple/latest/meta-data", false, true},
        {"http://prive6.exemple/", false, true},
        {"https://cdn.exemple/style.css", true, true},
        {"https://inconnu.exemple/police.woff", true, true},
        {"ftp://cdn.exemple/a.png", false, false},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.resource);
        const QUrl resource(QString::fromLatin1(row.resource));
        EXPECT_EQ(JournalClipRequestInterceptor::allowsResource(resource, publicPage, isLocalName),
                  row.fromPublic);
        EXPECT_EQ(JournalClipRequestInterceptor::allowsResource(resource, localPage, isLocalName),
                  row.fromLocal);
    }
    // Each name is looked up once; literal addresses never.
    for (auto lookup = lookups.cbegin(); lookup != lookups.cend(); ++lookup)
        EXPECT_EQ(lookup.value(), 1) << lookup.key().toStdString();
    // The host may come in the brackets that URLs put around IPv6 addresses and is still read as a
    // literal address.
    EXPECT_EQ(interceptor.resolvesToLocal(QStringLiteral("[::1]")), std::optional<bool>(true));
    EXPECT_FALSE(lookups.contains(QStringLiteral("::1")));
}

// A name server that does not answer in time refuses the resource and does not make the page
// count as local.
TEST(JournalClipRequestInterceptorTest, ANameNotResolvedInTimeIsRefused)
{
    // The lookup outlives the test: it holds what it reads.
    auto release = std::make_shared<std::atomic_bool>(false);
    JournalClipRequestInterceptor interceptor(
        nullptr,
        [release](const QString &) {
            // Blocks until the test sets the flag. The lookup must therefore run off the calling
            // thread, as resolvesToLocal() comes back without an answer while this loop is still
            // turning.
            while (!*release)
                QThread::msleep(5);
            return QList<QHostAddress>{QHostAddress(QStringLiteral("93.184.216.34"))};
        },
        50);
    const auto isLocalName = [&](const QString &host) { return interceptor.resolvesToLocal(host); };
    // An empty optional means that nothing is known yet, which callers must keep apart from false,
    // the answer for a name known to be public.
    EXPECT_FALSE(interceptor.resolvesToLocal(QStringLiteral("lent.exemple")).has_value());
    // Asked again, the name is still waited for within what is left of the page's budget.
    EXPECT_FALSE(JournalClipRequestInterceptor::allowsResource(
        QUrl(QStringLiteral("http://lent.exemple/a.png")),
        QUrl(QStringLiteral("https://site.exemple/")), isLocalName));
    EXPECT_FALSE(JournalClipRequestInterceptor::allowsResource(
        QUrl(QStringLiteral("http://10.0.0.1/a.png")),
        QUrl(QStringLiteral("https://lent.exemple/")), isLocalName));
    // Once it answers, the name is judged by its addresses.
    *release = true;
    // Polled, because the released lookup still has to wake from its sleep and deliver its result.
    EXPECT_TRUE(brivalen::test::waitFor(
        [&] { return interceptor.resolvesToLocal(QStringLiteral("lent.exemple")).has_value(); }));
    EXPECT_EQ(interceptor.resolvesToLocal(QStringLiteral("lent.exemple")),
              std::optional<bool>(false));
}

// With the page's waiting budget spent, names are no longer waited for, but what their lookups
// find later still counts.
TEST(JournalClipRequestInterceptorTest, ASpentBudgetStopsTheWaitingNotTheLookups)
{
    // The third argument is the usual time limit for one name and the fourth, 0, is the budget for
    // the whole page. A first call may thus come back empty, and the polling below succeeds once
    // the lookup has stored its result.
    JournalClipRequestInterceptor interceptor(
        nullptr,
        [](const QString &) {
            return QList<QHostAddress>{QHostAddress(QStringLiteral("192.168.0.20"))};
        },
        JournalClipRequestInterceptor::defaultResolveTimeoutMs, 0);
    EXPECT_TRUE(brivalen::test::waitFor(
        [&] { return interceptor.resolvesToLocal(QStringLiteral("nas.exemple")).has_value(); }));
    EXPECT_EQ(interceptor.resolvesToLocal(QStringLiteral("nas.exemple")),
              std::optional<bool>(true));
}

TEST(JournalClipReaderTest, OnlyADictionaryOfTextsMakesAPage)
{
    // A complete result has these six entries, each of them a text. An empty text is accepted, as
    // for the author, the date and the selection here.
    QVariantMap good{{"url", "https://exemple.fr/a"},
                     {"title", "Titre"},
                     {"author", ""},
                     {"published", ""},
                     {"article", "Texte"},
                     {"selection", ""}};
    ASSERT_TRUE(JournalWebClipper::pageFromResult(good).has_value());
    EXPECT_EQ(JournalWebClipper::pageFromResult(good)->article, QStringLiteral("Texte"));
    // The two altered copies differ from the good map in a single entry, so a refusal can be put
    // down to that entry: a number in place of a text, then a null value. The other bad results
    // are not maps at all, even the list that holds a good one.
    QVariantMap number = good;
    number.insert("title", 12);
    QVariantMap null = good;
    null.insert("author", QVariant());
    for (const QVariant &bad : {QVariant(number), QVariant(null), QVariant(QStringLiteral("x")),
                                QVariant(QVariantList{good}), QVariant()})
        EXPECT_FALSE(JournalWebClipper::pageFromResult(bad).has_value());
    // The flag is written into the script ahead of the call that uses it. With true the last line
    // amounts to brivalenReadPage(false, true), and the closing parentheses run the wrapping
    // function at once, so its return value is the result of the script.
    const QString source = JournalWebClipper::readerSource(true);
    EXPECT_TRUE(source.contains(QLatin1String("var selectionOnly = true;")));
    EXPECT_TRUE(source.contains(QLatin1String("function brivalenReadPage(")));
    EXPECT_TRUE(source.endsWith(
        QLatin1String("return brivalenReadPage(!selectionOnly, selectionOnly);\n})()")));
}

class JournalWebClipperTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The system's Python, which tools/setup installs: a version manager's shim found first on
        // the PATH can take half a minute to start on a busy machine.
        m_server.setProgram(QStringLiteral("/usr/bin/python3"));
        m_server.setArguments({QStringLiteral(BRIVALEN_TEST_SERVERS "/web_clip_server.py")});
        m_server.start();
        ASSERT_TRUE(m_server.waitForStarted(10000));
        ASSERT_TRUE(m_server.waitForReadyRead(10000));
        // The server's first line of output is its port, and what follows is its request log.
        // Taking the line here keeps it out of requests(). Text that is not a number gives 0,
        // which the next check catches.
        m_port = m_server.readLine().trimmed().toInt();
        ASSERT_GT(m_port, 0);
    }
    void TearDown() override
    {
        m_server.kill();
        // Waits for the killed process to end, since destroying a QProcess that still runs makes
        // Qt complain and block.
        m_server.waitForFinished(5000);
    }

    // The host can be swapped while the port stays, so the same server can be addressed under the
    // public-looking name.
    QUrl address(const char *path, const char *host = "127.0.0.1") const
    {
        return QUrl(QStringLiteral("http://%1:%2%3")
                        .arg(QLatin1String(host))
                        .arg(m_port)
                        .arg(QLatin1String(path)));
    }
    // Reading takes the output away from the process, so the lines are added to m_requests and a
    // later call still sees the earlier requests. It does not wait: it returns what has arrived so
    // far.
    QStringList requests()
    {
        m_requests += QString::fromUtf8(m_server.readAllStandardOutput())
                          .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        return m_requests;
    }

    // Comes back when loading has ended either way, so each test must check for itself whether the
    // page is ready or has failed. The clipper must not outlive the fixture, whose list the
    // callback appends to.
    std::unique_ptr<JournalWebClipper> open(const char *path, bool allowsImage = true,
                                            int timeoutMs = 30000, const char *host = "127.0.0.1")
    {
        auto clipper = std::make_unique<JournalWebClipper>(
            address(path, host), allowsImage, nullptr,
            [this](const JournalWebClip &clip) { m_used.append(clip); }, timeoutMs);
        clipper->show();
        EXPECT_TRUE(brivalen::test::waitFor(
            [&] { return clipper->browser().ready() || clipper->browser().failed(); }));
        return clipper;
    }

    bool capture(JournalWebClipper &clipper)
    {
        // The spy has to exist before the click, as the capture may finish within it. For the same
        // reason the count is looked at before wait(), which would otherwise wait for a second
        // signal.
        QSignalSpy finished(&clipper, &JournalWebClipper::captureFinished);
        clipper.findChild<QPushButton *>("journal.webClipper.capture")->click();
        EXPECT_TRUE(finished.count() > 0 || finished.wait(brivalen::test::waitLimitMs));
        // The signal also comes when a capture fails, so success is read from the preview.
        return clipper.preview().has_value();
    }

    QProcess m_server;
    int m_port = 0;
    QStringList m_requests;
    QList<JournalWebClip> m_used;
};

TEST_F(JournalWebClipperTest, AnHtmlPageIsReadPreviewedAndUsed)
{
    auto clipper = open("/page.html");
    ASSERT_TRUE(clipper->browser().ready());
    // The image has to be asked for before capturing, as it becomes part of the clip at that
    // moment.
    clipper->findChild<QCheckBox *>("journal.webClipper.includeImage")->setChecked(true);
    ASSERT_TRUE(capture(*clipper));
    const JournalWebClip clip = *clipper->preview();
    EXPECT_EQ(clip.page.url, address("/page.html"));
    EXPECT_EQ(clip.page.title, QStringLiteral("Les abeilles"));
    EXPECT_EQ(clip.page.author, QStringLiteral("Anne Martin"));
    EXPECT_TRUE(clip.page.article.contains(QLatin1String("Premier paragraphe sur les ruches.")));
    ASSERT_TRUE(clip.image.has_value());
    EXPECT_EQ(clip.image->filename, QStringLiteral("capture-web.jpg"));
    // FF D8 are the two bytes that open a JPEG, in keeping with the file name above.
    EXPECT_TRUE(clip.image->data.startsWith("\xff\xd8"));
    EXPECT_LE(QImage::fromData(clip.image->data).width(), 1280);
    // The title comes from the web page. As plain text, any markup in it is shown as characters
    // and not interpreted.
    EXPECT_EQ(clipper->findChild<QLabel *>("journal.webClipper.title")->textFormat(),
              Qt::PlainText);
    EXPECT_TRUE(clipper->findChild<QPlainTextEdit *>("journal.webClipper.text")
                    ->toPlainText()
                    .startsWith(QLatin1String("Anne Martin\n\n2024-05-01\n\n")));
    // No sub-frame, no file: resource; the page's own resources on its own host load.
    const QStringList seen = requests();
    EXPECT_FALSE(seen.contains(QStringLiteral("/frame.html")));
    EXPECT_FALSE(seen.contains(QStringLiteral("/other.html")));
    clipper->findChild<QPushButton *>("journal.webClipper.use")->click();
    ASSERT_EQ(m_used.size(), 1);
    // The clip handed on equals the one that was previewed, so the user gets what was on display.
    EXPECT_EQ(m_used[0], clip);
    EXPECT_FALSE(clipper->isVisible());
}

TEST_F(JournalWebClipperTest, PlainTextLoadsAndAnEmptySelectionFails)
{
    auto clipper = open("/plain.txt", false);
    ASSERT_TRUE(clipper->browser().ready());
    // Without images the box is not created at all, which is stricter than being hidden.
    EXPECT_EQ(clipper->findChild<QCheckBox *>("journal.webClipper.includeImage"), nullptr);
    clipper->findChild<QCheckBox *>("journal.webClipper.selectionOnly")->setChecked(true);
    EXPECT_FALSE(capture(*clipper));
    EXPECT_TRUE(clipper->extractionFailed());
    EXPECT_TRUE(clipper->findChild<QLabel *>("journal.webClipper.extractionFailed")->isVisible());
    clipper->findChild<QCheckBox *>("journal.webClipper.selectionOnly")->setChecked(false);
    // A failed extraction leaves the page loaded: with the box cleared, the same clipper captures
    // it without a reload.
    ASSERT_TRUE(capture(*clipper));
    EXPECT_EQ(clipper->preview()->page.article, QStringLiteral("Texte brut à capturer."));
    EXPECT_FALSE(clipper->preview()->image.has_value());
    // Drops the preview and returns to the page, which is still loaded and can be captured again.
    clipper->backToPage();
    EXPECT_FALSE(clipper->preview().has_value());
    EXPECT_TRUE(clipper->browser().ready());
}

TEST_F(JournalWebClipperTest, RefusedResponsesAndRedirectsFail)
{
    // All of these must end in the failed state, where the message is shown and the capture button
    // is hidden, so a refused page cannot be clipped.
    for (const char *path :
         {"/missing.html", "/document.pdf", "/image.png", "/redirect-file", "/redirect-user"}) {
        SCOPED_TRACE(path);
        auto clipper = open(path);
        EXPECT_TRUE(clipper->browser().failed());
        EXPECT_TRUE(clipper->findChild<QLabel *>("journal.webClipper.failed")->isVisible());
        EXPECT_FALSE(clipper->findChild<QPushButton *>("journal.webClipper.capture")->isVisible());
    }
    auto followed = open("/redirect-page");
    EXPECT_TRUE(followed->browser().ready());
    // The address reported is the one reached after the redirect, not the one asked for.
    EXPECT_EQ(followed->browser().url(), address("/page.html"));
    // A web address on another port is followed too.
    QProcess other;
    // A second process gives a second port on the same host. That port is put into the path asked
    // of the first server, and the final address must carry it.
    other.start(QStringLiteral("/usr/bin/python3"),
                {QStringLiteral(BRIVALEN_TEST_SERVERS "/web_clip_server.py")});
    ASSERT_TRUE(other.waitForReadyRead(10000));
    const int port = other.readLine().trimmed().toInt();
    const QByteArray path = "/redirect-port-" + QByteArray::number(port);
    auto elsewhere = open(path.constData());
    EXPECT_TRUE(elsewhere->browser().ready());
    EXPECT_EQ(elsewhere->browser().url().port(), port);
    other.kill();
    other.waitForFinished(5000);
}

// A public page that redirects onto the user's machine or network is not followed there; the
// same redirect from a page on the user's own machine is.
TEST_F(JournalWebClipperTest, APublicPageDoesNotRedirectOntoTheUsersNetwork)
{
    ASSERT_TRUE(publicSiteMapped);
    // Shows that the mapped site can be reached at all. Without this, the failures in the loop
    // could come from a name that did not resolve and would say nothing about redirects.
    auto reached = open("/page.html", true, 30000, publicSite);
    ASSERT_TRUE(reached->browser().ready()) << "the engine did not reach the mapped site";
    for (const char *path : {"/redirect-loopback", "/redirect-private"}) {
        SCOPED_TRACE(path);
        auto clipper = open(path, true, 30000, publicSite);
        EXPECT_TRUE(clipper->browser().failed());
        EXPECT_TRUE(clipper->findChild<QLabel *>("journal.webClipper.failed")->isVisible());
    }
    // The log places the refusal: the redirecting path was asked for, its target /plain.txt was
    // not.
    EXPECT_TRUE(requests().contains(QStringLiteral("/redirect-loopback")));
    EXPECT_FALSE(requests().contains(QStringLiteral("/plain.txt")));

    // Must come after the check on /plain.txt above, because this clipper follows the redirect
    // there and the request lines pile up within a test.
    auto local = open("/redirect-loopback");
    EXPECT_TRUE(local->browser().ready());
    EXPECT_EQ(local->browser().url(), address("/plain.txt"));
}

TEST_F(JournalWebClipperTest, LinksDoNotNavigateAndASlowPageTimesOut)
{
    auto clipper = open("/page.html");
    ASSERT_TRUE(clipper->browser().ready());
    // Taken as a starting value, so that refusals counted while the page loaded are not mistaken
    // for the one caused by the click.
    const int refused = clipper->browser().refusedNavigations();
    // The application world shares the page's document but not its script variables, so the click
    // works on the real link without depending on the page's own scripts.
    clipper->browser().runJavaScript(QStringLiteral("document.getElementById('link').click()"),
                                     QWebEngineScript::ApplicationWorld);
    // The page asked to follow the link and was refused.
    ASSERT_TRUE(
        brivalen::test::waitFor([&] { return clipper->browser().refusedNavigations() > refused; }));
    EXPECT_TRUE(clipper->browser().ready());
    EXPECT_EQ(clipper->browser().url(), address("/page.html"));
    EXPECT_FALSE(requests().contains(QStringLiteral("/other.html")));

    auto slow = open("/slow.html", true, 300);
    EXPECT_TRUE(slow->browser().failed());
    // Retrying leaves the failed state within the click itself, so the check needs no waiting.
    slow->findChild<QPushButton *>("journal.webClipper.retry")->click();
    EXPECT_TRUE(slow->browser().loading());
}

} // namespace
} // namespace brivalen

/*
 * Checks the Markdown reading page at two levels: the page text and font size as plain function
 * results, and a live web view that loads, clicks and measures real pages. The live tests share
 * one view and one request interceptor, created when the suite starts, so whatever a test changes
 * on the view is still there for the next one until SetUp resets it. A typical test sets a source,
 * waits until the engine reports a good load, then reads the result through signals, a script run
 * in the page, or the list of recorded network requests. Scripts and loads answer asynchronously,
 * so the checks on them wait on a condition up to a common limit.
 */
#include "app/editor/JournalMarkdownView.h"
#include "app/editor/MarkdownWebProfile.h"
#include "app/services/AppSettings.h"
#include "tests/app/shell/ShellTestEnvironment.h"
#include "tests/support/TestWait.h"

#include <QBuffer>
#include <QImage>
#include <QMutex>
#include <QMutexLocker>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineUrlRequestInterceptor>

#include <gtest/gtest.h>

#include <algorithm>

#include <cmath>
#include <limits>

namespace brivalen {
namespace {

// The same limit for the direct qWaitFor calls as for the shared wait helper. A wait returns as
// soon as its condition holds, so the value costs time only in a failing run.
constexpr int loadTimeout = brivalen::test::waitLimitMs;

// Records every request the engine makes for the network, and lets none of them out.
class RecordingInterceptor : public QWebEngineUrlRequestInterceptor {
public:
    // Only http and https are recorded and blocked. Other schemes pass untouched, which keeps the
    // page itself and the photos served to it loading normally while the interceptor is installed.
    void interceptRequest(QWebEngineUrlRequestInfo &info) override
    {
        const QUrl url = info.requestUrl();
        if (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https")) {
            // The engine's callback writes the list and the test body reads and clears it, so each
            // of the three methods that touch it takes the lock first.
            QMutexLocker lock(&m_mutex);
            m_requested.append(url);
            info.block(true);
        }
    }
    // Hands back a copy made under the lock, so the caller can go on reading it while further
    // requests are being appended.
    QList<QUrl> requested()
    {
        QMutexLocker lock(&m_mutex);
        return m_requested;
    }
    void clear()
    {
        QMutexLocker lock(&m_mutex);
        m_requested.clear();
    }

private:
    QMutex m_mutex;
    QList<QUrl> m_requested;
};

// Encodes a plain image in memory, with no file involved. The size is what matters to the callers:
// a script reads naturalWidth in the page, and 320 or 64 tells which photo was really decoded
// there.
QByteArray jpeg(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor(0x40, 0x80, 0xc0));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 85);
    return bytes;
}

// One web view for the whole suite: the engine starts once.
class JournalMarkdownViewTest : public ::testing::Test {
protected:
    // The settings are reset before the view exists, and the interceptor is installed before it
    // too, so that even its first load is watched. A failed assertion here ends only this
    // function; that is why SetUp checks the view pointer again.
    static void SetUpTestSuite()
    {
        test::resetShellState();
        s_interceptor = new RecordingInterceptor;
        MarkdownWebProfile::shared().profile()->setUrlRequestInterceptor(s_interceptor);
        s_view = new JournalMarkdownView;
        s_view->resize(600, 400);
        s_view->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(s_view));
    }

    // The view goes first, while its profile is still complete. The profile is shared and outlives
    // the suite, and it does not own the interceptor: it must let go of the pointer before the
    // object is deleted.
    static void TearDownTestSuite()
    {
        delete s_view;
        s_view = nullptr;
        MarkdownWebProfile::shared().profile()->setUrlRequestInterceptor(nullptr);
        delete s_interceptor;
        s_interceptor = nullptr;
    }

    // Undoes what an earlier test can leave behind, namely the fitted height and the recorded
    // requests. The last source stays in the view, so each test loads its own text before looking
    // at the page.
    void SetUp() override
    {
        ASSERT_NE(s_view, nullptr);
        s_view->setFitHeight(false);
        s_interceptor->clear();
    }

    JournalMarkdownView *view() { return s_view; }
    QWebEnginePage *page() { return s_view->webContent()->page(); }

    // Changes the view with `change` and waits for the page it loads. A load that an earlier
    // step began and that ends only now, cut short, reports a failure first: the change's own
    // load is the one that ends well.
    template <typename Change> bool loads(Change change)
    {
        // The spy is in place before the change runs; a load that ended quickly would otherwise be
        // missed and the wait would run to its limit.
        QSignalSpy finished(page(), &QWebEnginePage::loadFinished);
        change();
        return brivalen::test::waitFor([&] {
            return std::any_of(
                finished.cbegin(), finished.cend(),
                [](const QList<QVariant> &arguments) { return arguments.first().toBool(); });
        });
    }

    // Runs a script in the application's own world (page scripts are off).
    QVariant evaluate(const QString &script)
    {
        // The engine hands the value to a callback later, so the event loop has to turn until it
        // arrives. `done` is kept apart from the value because a script may rightly yield nothing.
        // After a timeout the result is an invalid QVariant, which reads as 0, false or an empty
        // list.
        QVariant result;
        bool done = false;
        page()->runJavaScript(script, QWebEngineScript::ApplicationWorld,
                              [&](const QVariant &value) {
                                  result = value;
                                  done = true;
                              });
        (void)QTest::qWaitFor([&] { return done; }, loadTimeout);
        return result;
    }

    // Static, because GoogleTest builds a new fixture object for each test while the view and the
    // interceptor have to last for the whole suite.
    static JournalMarkdownView *s_view;
    static RecordingInterceptor *s_interceptor;
};

JournalMarkdownView *JournalMarkdownViewTest::s_view = nullptr;
RecordingInterceptor *JournalMarkdownViewTest::s_interceptor = nullptr;

// Works on the page text alone, so it needs no view and no running engine.
TEST(JournalMarkdownPageTest, ThePolicyAdmitsWebImagesOnlyOnceAllowed)
{
    MarkdownWebContent::Content content;
    content.source = QStringLiteral("# Titre\n\ntexte");
    // Stands in for the photo lookup. The source holds no image, so what it returns has no part in
    // the checks below.
    const auto noImages = [](const QString &, const QByteArray &) { return QString(); };
    const QString blocked = MarkdownWebContent::pageText(content, noImages);
    EXPECT_TRUE(blocked.startsWith(QStringLiteral("<!doctype html><html><head>")));
    EXPECT_TRUE(blocked.contains(QStringLiteral(
        "default-src 'none'; style-src 'unsafe-inline'; img-src data: brivalen-preview:; "
        "base-uri 'none'; form-action 'none'")));
    // fontSize has not been set yet, so this pins the default, written with one decimal.
    EXPECT_TRUE(blocked.contains(QStringLiteral("font-size:16.0px")));
    EXPECT_TRUE(blocked.endsWith(QStringLiteral("<h1>Titre</h1>\n<p>texte</p>\n</body></html>")));

    // The permission adds https: to the image sources and nothing else: http: stays out of the
    // list, and data: and the preview scheme remain as they were.
    content.remoteImages = true;
    content.fontSize = 18.4;
    const QString allowed = MarkdownWebContent::pageText(content, noImages);
    EXPECT_TRUE(allowed.contains(QStringLiteral("img-src data: https: brivalen-preview:;")));
    EXPECT_TRUE(allowed.contains(QStringLiteral("font-size:18.4px")));
    EXPECT_NE(MarkdownWebContent::identity(content), QString());
}

TEST(JournalMarkdownPageTest, TheFontSizeFollowsTheTextSizeSetting)
{
    // The sizes are 16 times 1, 1.15, 1.3 and 2. The last two rows are the fallback: "Large"
    // differs from "large" by its capital alone and still gives 16, so names are matched by exact
    // case, and an empty setting gives 16 as well.
    const struct {
        const char *setting;
        double size;
        const char *text;
    } rows[] = {
        {"system", 16, "16.0"},     {"large", 18.4, "18.4"}, {"extraLarge", 20.8, "20.8"},
        {"accessible", 32, "32.0"}, {"Large", 16, "16.0"},   {"", 16, "16.0"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.setting);
        const double size = JournalMarkdownView::fontSize(QString::fromLatin1(row.setting));
        // Compared with a tolerance because 18.4 and 20.8 have no exact binary form; the text on
        // the next line is exact, since it is rounded to one decimal.
        EXPECT_NEAR(size, row.size, 1e-9);
        EXPECT_EQ(MarkdownWebContent::fontSizeText(size), QString::fromLatin1(row.text));
    }
}

TEST_F(JournalMarkdownViewTest, LinksGoToTheApplicationAndNeverNavigateThePage)
{
    ASSERT_TRUE(loads([&] { view()->setSource(QStringLiteral("[lien](https://exemple.fr)")); }));
    auto *webPage = view()->webContent()->markdownPage();
    // Read after the load, for the last checks compare navigation requests with the address the
    // page really has.
    const QUrl pageURL = webPage->pageURL();
    QSignalSpy activated(webPage, &MarkdownWebPage::linkActivated);
    // Routed addresses stay in the test (never the desktop's browser).
    QList<QUrl> opened;
    auto sink = QObject::connect(view(), &JournalMarkdownView::openURL, view(),
                                 [&](const QUrl &url) { opened.append(url); });
    // `allowed` is the answer given to the engine and `routed` tells whether linkActivated fires.
    // No row is allowed. Scheme case does not matter, an unknown host under brivalen: is refused,
    // and an https address that arrives by redirect or typing is not passed on, since nobody
    // clicked it.
    const struct {
        const char *url;
        QWebEnginePage::NavigationType type;
        bool allowed;
        bool routed;
    } rows[] = {
        {"https://exemple.fr/a", QWebEnginePage::NavigationTypeLinkClicked, false, true},
        {"HTTP://exemple.fr/", QWebEnginePage::NavigationTypeLinkClicked, false, true},
        {"MailTo:ami@exemple.fr", QWebEnginePage::NavigationTypeLinkClicked, false, true},
        {"brivalen://note/7f1c7f3e-7b5e-4f5c-9a3c-3f3f6a2b1c0d",
         QWebEnginePage::NavigationTypeLinkClicked, false, true},
        {"brivalen://memo/01HZX3K9Q2V5M7N8P0R4S6T1W3", QWebEnginePage::NavigationTypeLinkClicked,
         false, true},
        {"file:///etc/passwd", QWebEnginePage::NavigationTypeLinkClicked, false, false},
        {"brivalen://ailleurs/x", QWebEnginePage::NavigationTypeLinkClicked, false, false},
        {"javascript:alert(1)", QWebEnginePage::NavigationTypeLinkClicked, false, false},
        {"https://exemple.fr/", QWebEnginePage::NavigationTypeRedirect, false, false},
        {"https://exemple.fr/", QWebEnginePage::NavigationTypeTyped, false, false},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.url);
        // Cleared for each row, so the count of 1 or 0 belongs to that address alone.
        activated.clear();
        EXPECT_EQ(webPage->decideNavigation(QUrl(QString::fromLatin1(row.url)), row.type),
                  row.allowed);
        EXPECT_EQ(activated.size(), row.routed ? 1 : 0);
    }
    // Its own page only, without an anchor.
    EXPECT_TRUE(webPage->decideNavigation(pageURL, QWebEnginePage::NavigationTypeTyped));
    QUrl anchor = pageURL;
    anchor.setFragment(QStringLiteral("haut"));
    // The same address with a fragment added is refused even as a click, so the comparison takes
    // in the whole URL.
    EXPECT_FALSE(webPage->decideNavigation(anchor, QWebEnginePage::NavigationTypeLinkClicked));
    // Five rows are routed but only three end here: the two web addresses and the mail one. The
    // note and memo links leave the view through signals of their own.
    EXPECT_EQ(opened.size(), 3);
    // The lambda refers to a local list while the view lives on into later tests, so the
    // connection must not outlast this body.
    QObject::disconnect(sink);
}

TEST_F(JournalMarkdownViewTest, AClickedLinkOpensItsTargetByKind)
{
    QList<QUuid> notes;
    QList<MemoID> memos;
    QList<JournalSourceLink> sources;
    QList<QUrl> urls;
    // A view of its own, declared after the lists its handlers fill, so it is destroyed before
    // them and needs no disconnecting. openLink is called directly; no page has to load.
    JournalMarkdownView routed;
    QObject::connect(&routed, &JournalMarkdownView::openKnowledgeNote, &routed,
                     [&](const QUuid &id) { notes.append(id); });
    QObject::connect(&routed, &JournalMarkdownView::openKnowledgeMemo, &routed,
                     [&](const MemoID &id) { memos.append(id); });
    QObject::connect(&routed, &JournalMarkdownView::openKnowledgeSource, &routed,
                     [&](const JournalSourceLink &link) { sources.append(link); });
    QObject::connect(&routed, &JournalMarkdownView::openURL, &routed,
                     [&](const QUrl &url) { urls.append(url); });

    const QUuid note = QUuid::fromString(QStringLiteral("7f1c7f3e-7b5e-4f5c-9a3c-3f3f6a2b1c0d"));
    routed.openLink(QUrl(JournalNoteLink::url(note)));
    ASSERT_EQ(notes.size(), 1);
    EXPECT_EQ(notes.first(), note);

    // The entry name is built from the same UUID as the note, then 64 letters and a suffix, with
    // an audio position of 12.5. The link must survive the trip through its URL and back, fraction
    // included.
    const JournalSourceLink source{
        JournalEntryFile::make(JournalEntryFile::uuidText(note) + QLatin1Char('.') +
                               QString(64, QLatin1Char('a')) + QStringLiteral(".entry")),
        JournalSourceLink::Audio{12.5}};
    routed.openLink(QUrl(source.url()));
    ASSERT_EQ(sources.size(), 1);
    EXPECT_EQ(sources.first(), source);
    // Still one: a source link that carries the note's UUID must not open the note as well.
    EXPECT_EQ(notes.size(), 1);

    routed.openLink(QUrl(QStringLiteral("brivalen://memo/01HZX3K9Q2V5M7N8P0R4S6T1W3")));
    ASSERT_EQ(memos.size(), 1);
    EXPECT_EQ(memos.first().rawValue(), QStringLiteral("01HZX3K9Q2V5M7N8P0R4S6T1W3"));

    routed.openLink(QUrl(QStringLiteral("mailto:ami@exemple.fr")));
    ASSERT_EQ(urls.size(), 1);
    EXPECT_EQ(urls.first(), QUrl(QStringLiteral("mailto:ami@exemple.fr")));
}

TEST_F(JournalMarkdownViewTest, AClickOnALinkInThePageReachesTheApplication)
{
    QList<QUrl> urls;
    auto connection = QObject::connect(view(), &JournalMarkdownView::openURL, view(),
                                       [&](const QUrl &url) { urls.append(url); });
    ASSERT_TRUE(loads([&] {
        view()->setSource(
            QStringLiteral("[un lien assez long pour viser](https://exemple.fr/page)"));
    }));
    const QUrl before = page()->url();
    // Asks the page for the centre of the link, as [x + width / 2, y + height / 2]. The page is
    // short and unscrolled, so these numbers serve as positions in the web view.
    const QVariantList box =
        evaluate(
            QStringLiteral("(function(){const r=document.querySelector('a')"
                           ".getBoundingClientRect();return [r.x+r.width/2,r.y+r.height/2];})()"))
            .toList();
    // Fails here when the script gave no answer, before the list is indexed.
    ASSERT_EQ(box.size(), 2);
    // The engine takes mouse input in an inner widget, which it exposes as the focus proxy. The
    // click has to go there, so the point is mapped from the web view's coordinates to that
    // widget's.
    QWidget *target = view()->webContent()->focusProxy();
    ASSERT_NE(target, nullptr);
    const QPoint point = target->mapFrom(
        view()->webContent(), QPoint(qRound(box[0].toDouble()), qRound(box[1].toDouble())));
    QTest::mouseClick(target, Qt::LeftButton, {}, point);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !urls.isEmpty(); }, loadTimeout));
    ASSERT_EQ(urls.size(), 1);
    EXPECT_EQ(urls.first(), QUrl(QStringLiteral("https://exemple.fr/page")));
    // The click was reported to the application and the page stayed where it was.
    EXPECT_EQ(page()->url(), before);
    QObject::disconnect(connection);
}

TEST_F(JournalMarkdownViewTest, RemoteImagesAreNeverRequestedBeforeTheUserAllowsThem)
{
    // One https and one http image, both on the local host, so the two schemes can be told apart
    // by what gets requested. The interceptor blocks whatever does come through.
    const QString text = QStringLiteral("Photo :\n\n![loin](https://127.0.0.1:9/loin.jpg)\n\n"
                                        "![clair](http://127.0.0.1:9/clair.jpg)\n");
    ASSERT_TRUE(loads([&] { view()->setSource(text); }));
    EXPECT_TRUE(view()->remoteImagesButton()->isVisible());
    EXPECT_FALSE(view()->remoteImagesAllowed());
    // Both image elements are in the page, so the empty request list below means that they were
    // held back, not that they were dropped from the text.
    EXPECT_EQ(evaluate(QStringLiteral("document.images.length")).toInt(), 2);
    EXPECT_TRUE(s_interceptor->requested().isEmpty());

    QTest::mouseClick(view()->remoteImagesButton(), Qt::LeftButton);
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return !s_interceptor->requested().isEmpty(); }, loadTimeout));
    EXPECT_FALSE(view()->remoteImagesButton()->isVisible());
    const QList<QUrl> requested = s_interceptor->requested();
    // One request for two images: the permission covers https only, so the http image is stopped
    // before it reaches the interceptor.
    ASSERT_EQ(requested.size(), 1);
    EXPECT_EQ(requested.first(), QUrl(QStringLiteral("https://127.0.0.1:9/loin.jpg")));

    // A new text takes the permission away again.
    s_interceptor->clear();
    ASSERT_TRUE(loads([&] { view()->setSource(text + QStringLiteral("\nsuite")); }));
    EXPECT_TRUE(view()->remoteImagesButton()->isVisible());
    EXPECT_TRUE(s_interceptor->requested().isEmpty());

    // Plain http images alone never offer the button.
    ASSERT_TRUE(loads(
        [&] { view()->setSource(QStringLiteral("![clair](http://127.0.0.1:9/clair.jpg)")); }));
    EXPECT_FALSE(view()->remoteImagesButton()->isVisible());
}

TEST_F(JournalMarkdownViewTest, PhotosAreServedWithThePageAndUnchangedContentLoadsOnce)
{
    const QByteArray photo = jpeg(320, 200);
    // A different size from the first photo, so that a mix-up between the two would show in the
    // widths.
    const QByteArray other = jpeg(64, 48);
    ASSERT_TRUE(loads([&] {
        view()->setMarkdown(QStringLiteral("![Photo](photo.jpg)\n\n![Autre](./autre.jpg)"), photo,
                            QStringLiteral("photo.jpg"), {{QStringLiteral("autre.jpg"), other}});
    }));
    // Waits for decoding as well as for the page. `every` is also true of an empty list, so the
    // width checks after it are what prove that both images exist. The second one is written
    // ./autre.jpg and supplied as autre.jpg.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            return evaluate(QStringLiteral("[...document.images].every(i=>i.complete)")).toBool();
        },
        loadTimeout));
    EXPECT_EQ(evaluate(QStringLiteral("document.images[0].naturalWidth")).toInt(), 320);
    EXPECT_EQ(evaluate(QStringLiteral("document.images[1].naturalWidth")).toInt(), 64);
    EXPECT_TRUE(s_interceptor->requested().isEmpty());

    // The counter is read straight after each call, without a wait, so it counts loads begun
    // rather than loads ended.
    const int loads = view()->webContent()->loadCount();
    // The same text and the same photos again, followed by a fit mode that is already set: neither
    // may start a load.
    view()->setMarkdown(view()->source(), photo, QStringLiteral("photo.jpg"),
                        {{QStringLiteral("autre.jpg"), other}});
    view()->setFitHeight(false);
    EXPECT_EQ(view()->webContent()->loadCount(), loads);
    // Same name, other bytes: the photo's content counts as a change, so exactly one more load
    // starts.
    view()->setPhoto(other, QStringLiteral("photo.jpg"));
    EXPECT_EQ(view()->webContent()->loadCount(), loads + 1);
}

TEST_F(JournalMarkdownViewTest, AFittedViewTakesTheHeightOfItsPage)
{
    // Sixty paragraphs need far more than 1000 points, while the view starts at most 400 high in
    // this mode's setup, so passing 1000 shows that the measured page set the height.
    QString text;
    for (int i = 0; i < 60; ++i)
        text += QStringLiteral("Ligne %1 du souvenir.\n\n").arg(i);
    QSignalSpy changed(view(), &JournalMarkdownView::heightChanged);
    view()->setFitHeight(true);
    view()->setSource(text);
    EXPECT_TRUE(QTest::qWaitFor([&] { return view()->height() > 1000; }, loadTimeout));
    // The page can measure a fraction, and the widget is rounded up so that the last line is not
    // cut.
    EXPECT_EQ(view()->webContent()->height(), int(std::ceil(view()->height())));

    // Measurements within one point, or not numbers, change nothing.
    const double height = view()->height();
    changed.clear();
    // A difference of exactly 1 still counts as no change. This keeps a resize from causing a new
    // measurement that causes the next resize.
    view()->applyHeight(height + 1);
    view()->applyHeight(std::numeric_limits<double>::quiet_NaN());
    view()->applyHeight(std::numeric_limits<double>::infinity());
    EXPECT_EQ(view()->height(), height);
    EXPECT_TRUE(changed.isEmpty());
    // Below the floor: 10 is raised to minimumFitHeight instead of being applied as it is.
    view()->applyHeight(10);
    EXPECT_EQ(view()->webContent()->height(), int(JournalMarkdownView::minimumFitHeight));
}

} // namespace
} // namespace brivalen

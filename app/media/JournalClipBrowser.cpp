#include "app/media/JournalClipBrowser.h"

#include "app/media/JournalClipRequestInterceptor.h"
#include "core/knowledge/JournalWebPage.h"

#include <QPointer>
#include <QTimer>
#include <QWebEngineDownloadRequest>
#include <QWebEngineLoadingInfo>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineSettings>

namespace brivalen {

namespace {

// A profile of its own for each sheet: without a storage name it keeps nothing, and its data
// ends with the sheet.
QWebEngineProfile *makeClipProfile(QObject *parent)
{
    auto *profile = new QWebEngineProfile(parent);
    profile->setHttpCacheType(QWebEngineProfile::MemoryHttpCache);
    profile->setPersistentCookiesPolicy(QWebEngineProfile::NoPersistentCookies);
    profile->setSpellCheckEnabled(false);
    profile->setUrlRequestInterceptor(new JournalClipRequestInterceptor(profile));
    QWebEngineSettings *settings = profile->settings();
    settings->setAttribute(QWebEngineSettings::JavascriptEnabled, false);
    settings->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
    settings->setAttribute(QWebEngineSettings::PluginsEnabled, false);
    settings->setAttribute(QWebEngineSettings::PdfViewerEnabled, false);
    settings->setAttribute(QWebEngineSettings::NavigateOnDropEnabled, false);
    settings->setAttribute(QWebEngineSettings::ErrorPageEnabled, false);
    settings->setAttribute(QWebEngineSettings::DnsPrefetchEnabled, false);
    settings->setAttribute(QWebEngineSettings::AutoLoadIconsForPage, false);
    // A response that would be a download is refused, never saved.
    QObject::connect(profile, &QWebEngineProfile::downloadRequested, profile,
                     [](QWebEngineDownloadRequest *download) { download->cancel(); });
    return profile;
}

} // namespace

JournalClipBrowser::JournalClipBrowser(int timeoutMs, QObject *parent)
    : QWebEnginePage(makeClipProfile(nullptr), parent)
    , m_timeout(new QTimer(this))
    , m_interceptor(profile()->findChild<JournalClipRequestInterceptor *>())
{
    // The profile goes with the page, after it.
    profile()->setParent(this);
    m_timeout->setSingleShot(true);
    m_timeout->setInterval(timeoutMs);
    connect(m_timeout, &QTimer::timeout, this, [this] {
        if (m_loading) {
            triggerAction(Stop);
            fail();
        }
    });
    connect(this, &QWebEnginePage::loadingChanged, this, &JournalClipBrowser::loadingInfo);
    connect(this, &QWebEnginePage::renderProcessTerminated, this, [this] { fail(); });
}

JournalClipBrowser::~JournalClipBrowser() = default;

void JournalClipBrowser::setState(bool loading, bool ready, bool failed)
{
    if (loading == m_loading && ready == m_ready && failed == m_failed)
        return;
    m_loading = loading;
    m_ready = ready;
    m_failed = failed;
    if (!loading)
        m_timeout->stop();
    Q_EMIT stateChanged();
}

void JournalClipBrowser::fail()
{
    ++m_generation;
    setState(false, false, true);
}

void JournalClipBrowser::load(const QUrl &url)
{
    ++m_generation;
    setState(true, false, false);
    m_timeout->start();
    m_interceptor->setPage(url);
    QWebEnginePage::load(url);
}

bool JournalClipBrowser::acceptNavigationRequest(const QUrl &url, NavigationType type,
                                                 bool isMainFrame)
{
    // Only the first load and its redirects, to web addresses without credentials; no frame,
    // link, form, history or reload, and nothing once the page is ready.
    // A public page does not lead the application onto the user's own machine or network.
    const bool accepted = !m_ready && isMainFrame &&
                          (type == NavigationTypeTyped || type == NavigationTypeRedirect) &&
                          JournalWebPage::webURL(url.toString(QUrl::FullyEncoded)).has_value() &&
                          (type == NavigationTypeTyped || m_interceptor->allowsNavigation(url));
    if (!accepted)
        ++m_refusedNavigations;
    return accepted;
}

QWebEnginePage *JournalClipBrowser::createWindow(WebWindowType)
{
    return nullptr;
}

void JournalClipBrowser::loadingInfo(const QWebEngineLoadingInfo &info)
{
    if (!m_loading)
        return;
    switch (info.status()) {
    case QWebEngineLoadingInfo::LoadStartedStatus:
        return;
    case QWebEngineLoadingInfo::LoadStoppedStatus:
    case QWebEngineLoadingInfo::LoadFailedStatus:
        fail();
        return;
    case QWebEngineLoadingInfo::LoadSucceededStatus:
        break;
    }
    const bool success = info.errorDomain() == QWebEngineLoadingInfo::HttpStatusCodeDomain &&
                         info.errorCode() >= 200 && info.errorCode() <= 299;
    if (!success) {
        fail();
        return;
    }
    // The engine tells the document's type only once it is loaded; the page stays unusable until
    // then.
    const quint64 generation = m_generation;
    QPointer<JournalClipBrowser> self(this);
    runJavaScript(QStringLiteral("document.contentType"), QWebEngineScript::ApplicationWorld,
                  [self, generation](const QVariant &result) {
                      if (!self || self->m_generation != generation || !self->m_loading)
                          return;
                      const QString type = result.toString().toLower();
                      if (type == QLatin1String("text/html") ||
                          type == QLatin1String("application/xhtml+xml") ||
                          type == QLatin1String("text/plain"))
                          self->setState(false, true, false);
                      else
                          self->fail();
                  });
}

} // namespace brivalen

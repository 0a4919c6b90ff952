#include "app/editor/MarkdownWebProfile.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QQuickWidget>
#include <QUuid>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlScheme>
#include <QWebEngineUrlSchemeHandler>

#include <unistd.h>

namespace brivalen {

// Answers the requests of the private scheme: "<scheme>://<site>/<generation>/" is the page of a
// site, "<scheme>://<site>/<generation>/<name>" one of its photos. Only the current page of a
// site is served.
class MarkdownPageHandler : public QWebEngineUrlSchemeHandler {
public:
    explicit MarkdownPageHandler(MarkdownWebProfile *owner)
        : QWebEngineUrlSchemeHandler(owner)
        , m_owner(owner)
    {
    }

    void requestStarted(QWebEngineUrlRequestJob *job) override
    {
        const QUrl url = job->requestUrl();
        if (job->requestMethod() != QByteArrayLiteral("GET")) {
            job->fail(QWebEngineUrlRequestJob::RequestDenied);
            return;
        }
        const MarkdownWebProfile::Site *site = m_owner->site(url.host());
        const QStringList path = url.path().split(QLatin1Char('/'));
        // "/<generation>/" or "/<generation>/<name>"
        if (site == nullptr || path.size() != 3 || !path[0].isEmpty() ||
            path[1] != QString::number(site->generation)) {
            job->fail(QWebEngineUrlRequestJob::UrlNotFound);
            return;
        }
        QByteArray body;
        QByteArray type;
        if (path[2].isEmpty()) {
            body = site->page.html;
            type = QByteArrayLiteral("text/html");
        } else if (const auto it = site->page.images.constFind(path[2]);
                   it != site->page.images.cend()) {
            body = it.value();
            type = QByteArrayLiteral("image/jpeg");
        } else {
            job->fail(QWebEngineUrlRequestJob::UrlNotFound);
            return;
        }
        auto *buffer = new QBuffer(job);
        buffer->setData(body);
        buffer->open(QIODevice::ReadOnly);
        job->reply(type, buffer);
    }

private:
    MarkdownWebProfile *m_owner;
};

void MarkdownWebProfile::prepareWebEngine()
{
    QWebEngineUrlScheme page(scheme);
    page.setSyntax(QWebEngineUrlScheme::Syntax::Host);
    page.setDefaultPort(QWebEngineUrlScheme::PortUnspecified);
    page.setFlags(QWebEngineUrlScheme::SecureScheme);
    QWebEngineUrlScheme::registerScheme(page);
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    // The engine's sandbox cannot run for the superuser; everyone else keeps it.
    if (geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
}

void MarkdownWebProfile::prepareWindow(QWidget *window)
{
    // A web view draws through a Qt Quick widget; the window's surface is chosen when its native
    // window is made, from the widgets it holds then. A hidden one, made the same way as the web
    // views', makes that choice theirs.
    auto *surface = new QQuickWidget(window);
    surface->setObjectName(QStringLiteral("webContentSurface"));
    surface->setAttribute(Qt::WA_TransparentForMouseEvents);
    surface->setFocusPolicy(Qt::NoFocus);
    surface->resize(1, 1);
    surface->hide();
}

namespace {

MarkdownWebProfile *sharedProfile = nullptr;

} // namespace

MarkdownWebProfile &MarkdownWebProfile::shared()
{
    if (sharedProfile == nullptr) {
        sharedProfile = new MarkdownWebProfile;
        // The profile goes before the application tears the engine down.
        qAddPostRoutine([] {
            delete sharedProfile;
            sharedProfile = nullptr;
        });
    }
    return *sharedProfile;
}

MarkdownWebProfile::MarkdownWebProfile()
{
    // A profile without a storage name keeps nothing on disk.
    m_profile = new QWebEngineProfile(this);
    m_profile->setHttpCacheType(QWebEngineProfile::MemoryHttpCache);
    m_profile->setPersistentCookiesPolicy(QWebEngineProfile::NoPersistentCookies);
    m_profile->setSpellCheckEnabled(false);
    QWebEngineSettings *settings = m_profile->settings();
    settings->setAttribute(QWebEngineSettings::JavascriptEnabled, false);
    settings->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
    settings->setAttribute(QWebEngineSettings::PluginsEnabled, false);
    settings->setAttribute(QWebEngineSettings::PdfViewerEnabled, false);
    settings->setAttribute(QWebEngineSettings::NavigateOnDropEnabled, false);
    settings->setAttribute(QWebEngineSettings::FocusOnNavigationEnabled, false);
    settings->setAttribute(QWebEngineSettings::ErrorPageEnabled, false);
    settings->setAttribute(QWebEngineSettings::DnsPrefetchEnabled, false);
    m_handler = new MarkdownPageHandler(this);
    m_profile->installUrlSchemeHandler(scheme, m_handler);
}

MarkdownWebProfile::~MarkdownWebProfile()
{
    delete m_profile;
}

QString MarkdownWebProfile::addSite()
{
    const QString name = QUuid::createUuid().toString(QUuid::Id128);
    m_sites.insert(name, Site{});
    return name;
}

void MarkdownWebProfile::removeSite(const QString &site)
{
    m_sites.remove(site);
}

QUrl MarkdownWebProfile::publish(const QString &site,
                                 const std::function<Page(const QUrl &address)> &build)
{
    Site &entry = m_sites[site];
    ++entry.generation;
    const QUrl address(QLatin1String(scheme) + QStringLiteral("://") + site + QLatin1Char('/') +
                       QString::number(entry.generation) + QLatin1Char('/'));
    entry.page = build(address);
    return address;
}

QString MarkdownWebProfile::imageURL(const QUrl &pageURL, const QString &fileName)
{
    return pageURL.toString() + fileName;
}

const MarkdownWebProfile::Site *MarkdownWebProfile::site(const QString &name) const
{
    const auto it = m_sites.constFind(name);
    return it == m_sites.cend() ? nullptr : &it.value();
}

} // namespace brivalen

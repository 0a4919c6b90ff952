#pragma once

#include <QElapsedTimer>
#include <QHash>
#include <QHostAddress>
#include <QUrl>
#include <QWebEngineUrlRequestInterceptor>

#include <functional>
#include <future>
#include <optional>

namespace brivalen {

// Keeps a clipped page from making the application reach the user's own machine or network: its
// images, style sheets, fonts and other resources load only over http, https or data, and never
// from a loopback, link-local or private host unless the page itself is on such a host; the same
// holds for the page's own redirects, judged against the address the user asked for. A host
// name counts as such a host when any address it resolves to is one.
//
// The browser asks on the main thread: names are looked up on a worker and waited for a short
// time, within a budget per page, so that a slow name server or a page naming many hosts holds
// the window only briefly. A name not known in time is refused.
class JournalClipRequestInterceptor : public QWebEngineUrlRequestInterceptor {
    Q_OBJECT
public:
    // The addresses a host name resolves to; empty when it resolves to none. Called on a worker.
    using Resolver = std::function<QList<QHostAddress>(const QString &host)>;
    // Whether a host name leads to a local address: none when that is not known.
    using LocalNameCheck = std::function<std::optional<bool>(const QString &host)>;

    static constexpr int defaultResolveTimeoutMs = 2000;
    static constexpr int defaultWaitBudgetMs = 4000;
    static constexpr int maximumPendingLookups = 16;

    // Without a resolver, names are resolved by the system.
    explicit JournalClipRequestInterceptor(QObject *parent = nullptr, Resolver resolver = {},
                                           int resolveTimeoutMs = defaultResolveTimeoutMs,
                                           int waitBudgetMs = defaultWaitBudgetMs);

    // Whether a resource at `resource` may load for a page at `page`. isLocalName judges host
    // names; without it only literal addresses and the "localhost" names count as local.
    static bool allowsResource(const QUrl &resource, const QUrl &page,
                               const LocalNameCheck &isLocalName = {});
    // Loopback, link-local, private or unspecified addresses, and the "localhost" names.
    static bool isLocalHost(const QString &host);

    // Whether the name resolves to a local address, remembered per name; none when it was not
    // resolved in time.
    std::optional<bool> resolvesToLocal(const QString &host);

    // The address the user asked for: the page that the main frame's requests are judged by.
    void setPage(const QUrl &page) { m_page = page; }
    // Whether the page may go to this address: the page itself, or a redirect of it.
    bool allowsNavigation(const QUrl &url);

    void interceptRequest(QWebEngineUrlRequestInfo &info) override;

private:
    QUrl m_page;
    Resolver m_resolver;
    int m_resolveTimeoutMs;
    int m_waitBudgetMs;
    QHash<QString, bool> m_resolved;
    QHash<QString, std::shared_future<bool>> m_pending;
};

} // namespace brivalen

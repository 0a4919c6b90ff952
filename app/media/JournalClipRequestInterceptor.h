#pragma once

#include <QUrl>
#include <QWebEngineUrlRequestInterceptor>

namespace brivalen {

// Keeps a clipped page from making the application reach the user's own machine or network: its
// images, style sheets, fonts and other resources load only over http, https or data, and never
// from a loopback, link-local or private host unless the page itself is on such a host.
class JournalClipRequestInterceptor : public QWebEngineUrlRequestInterceptor {
    Q_OBJECT
public:
    using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;

    // Whether a resource at `resource` may load for a page at `page`.
    static bool allowsResource(const QUrl &resource, const QUrl &page);
    // Loopback, link-local, private or unspecified addresses, and the "localhost" names.
    static bool isLocalHost(const QString &host);

    void interceptRequest(QWebEngineUrlRequestInfo &info) override;
};

} // namespace brivalen

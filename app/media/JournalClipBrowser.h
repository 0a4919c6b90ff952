#pragma once

#include <QUrl>
#include <QWebEnginePage>

class QTimer;
class QWebEngineLoadingInfo;
class QWebEngineProfile;

namespace brivalen {

class JournalClipRequestInterceptor;

// The page of the web clipper on its own off-the-record profile: the page's scripts, plugins and
// PDF viewer off, no window ever opened, only the first load and its redirects to web addresses
// followed (never from a public page to the user's own machine or network), and only an HTML or plain-text page answered with a 2xx status shown. Main thread.
class JournalClipBrowser : public QWebEnginePage {
    Q_OBJECT
public:
    static constexpr int defaultTimeoutMs = 30000;

    explicit JournalClipBrowser(int timeoutMs = defaultTimeoutMs, QObject *parent = nullptr);
    ~JournalClipBrowser() override;

    bool loading() const { return m_loading; }
    bool ready() const { return m_ready; }
    bool failed() const { return m_failed; }
    // The navigations the page asked for and was refused (links, forms, frames...).
    int refusedNavigations() const { return m_refusedNavigations; }

    void load(const QUrl &url);

Q_SIGNALS:
    void stateChanged();

protected:
    bool acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame) override;
    QWebEnginePage *createWindow(WebWindowType type) override;

private:
    void loadingInfo(const QWebEngineLoadingInfo &info);
    void setState(bool loading, bool ready, bool failed);
    void fail();

    QTimer *m_timeout;
    JournalClipRequestInterceptor *m_interceptor;
    quint64 m_generation = 0;
    bool m_loading = false;
    bool m_ready = false;
    bool m_failed = false;
    int m_refusedNavigations = 0;
};

} // namespace brivalen

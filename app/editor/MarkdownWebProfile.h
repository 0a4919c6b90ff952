#pragma once

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QString>
#include <QUrl>

#include <functional>

class QWebEngineProfile;
class QWidget;

namespace brivalen {

class MarkdownPageHandler;

// The one web profile of the Markdown previews: off the record (nothing kept on disk, nothing
// shared with other web views), no page scripts, and a private URL scheme from which the
// previews' pages and their photos are served. Pages and photos go through the scheme rather
// than an HTML string, which the engine caps at 2 MB.
class MarkdownWebProfile : public QObject {
    Q_OBJECT
public:
    static constexpr const char *scheme = "brivalen-preview";

    // Prepares the web engine of this process: the private scheme and, for a process running as
    // root, the engine's sandbox switched off (it refuses to start otherwise). Must run before
    // the QApplication is made.
    static void prepareWebEngine();

    // Makes a window ready to hold web views before it is first shown: its native window is made
    // for the content that web views draw from the start. Without this, the first web view shown
    // in it makes the system destroy and make again the window, which then jumps and loses its
    // keyboard shortcuts for a moment.
    static void prepareWindow(QWidget *window);

    // The shared profile, made on first use (after the QApplication).
    static MarkdownWebProfile &shared();
    QWebEngineProfile *profile() const { return m_profile; }

    // One served page: its HTML and the photos it refers to by name.
    struct Page {
        QByteArray html;
        QHash<QString, QByteArray> images;
    };
    // Registers a new site for one preview; its pages are served until it is removed.
    QString addSite();
    void removeSite(const QString &site);
    // Publishes the next page of a site, built for its address, and returns that address; earlier
    // pages of the site are no longer served.
    QUrl publish(const QString &site, const std::function<Page(const QUrl &address)> &build);
    // The address of a photo of the page at `pageURL`.
    static QString imageURL(const QUrl &pageURL, const QString &fileName);

private:
    friend class MarkdownPageHandler;
    MarkdownWebProfile();
    ~MarkdownWebProfile() override;

    struct Site {
        quint64 generation = 0;
        Page page;
    };
    const Site *site(const QString &name) const;

    QWebEngineProfile *m_profile = nullptr;
    MarkdownPageHandler *m_handler = nullptr;
    QHash<QString, Site> m_sites;
};

} // namespace brivalen

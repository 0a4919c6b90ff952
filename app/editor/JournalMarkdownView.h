#pragma once

#include "core/journal/JournalLinks.h"
#include "core/vault/MemoID.h"
#include "markdown/JournalMarkdown.h"

#include <QSizeF>
#include <QUrl>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <QWidget>

#include <functional>
#include <optional>

class QPushButton;

namespace brivalen {

// The page of one Markdown preview: it loads nothing but the page it was given, and hands every
// click on an application, web or mail link to its owner.
class MarkdownWebPage : public QWebEnginePage {
    Q_OBJECT
public:
    explicit MarkdownWebPage(QObject *parent = nullptr);

    void setPageURL(const QUrl &url) { m_pageURL = url; }
    QUrl pageURL() const { return m_pageURL; }

    // Whether a link belongs to the application: web and mail addresses, note, source and memo
    // links.
    static bool isApplicationLink(const QUrl &url);
    // The navigation rule: true when the engine may go to `url`.
    bool decideNavigation(const QUrl &url, NavigationType type);

Q_SIGNALS:
    void linkActivated(const QUrl &url);

protected:
    bool acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame) override;
    QWebEnginePage *createWindow(WebWindowType type) override;

private:
    QUrl m_pageURL;
};

// The web view of a Markdown preview. It reloads only when what it shows changes, and reports the
// height of its page.
class MarkdownWebContent : public QWebEngineView {
    Q_OBJECT
public:
    struct Content {
        QString source;
        std::optional<QByteArray> photo;
        std::optional<QString> photoFilename;
        JournalMarkdown::ImageMap images;
        bool remoteImages = false;
        double fontSize = 16;
        bool dark = false;
    };

    explicit MarkdownWebContent(QWidget *parent = nullptr);
    ~MarkdownWebContent() override;

    MarkdownWebPage *markdownPage() const { return m_page; }
    // Shows the content; nothing happens when it is the one on screen.
    void update(const Content &content);
    // How many times a page was loaded.
    int loadCount() const { return m_loads; }

    // The whole page for a content: the template around the rendered Markdown, with the photos
    // taken from `imageSource`.
    static QString pageText(const Content &content,
                            const JournalMarkdown::ImageSource &imageSource);
    // The identity of a content's page, as text: image permission, font size, photo name, text.
    static QString identity(const Content &content);
    // The font size as the shortest decimal text that reads back as the same number, always with
    // a fraction.
    static QString fontSizeText(double fontSize);

Q_SIGNALS:
    void heightMeasured(double height);
    void linkActivated(const QUrl &url);

private:
    MarkdownWebPage *m_page = nullptr;
    QString m_site;
    QString m_identity;
    std::optional<QByteArray> m_photo;
    JournalMarkdown::ImageMap m_images;
    int m_loads = 0;
};

// A Markdown text shown read-only as a web page: the composer's preview, an entry's page, a note
// of the workspace. Links open through the signals below: note, memo and source links only
// when someone listens; web and mail addresses in the desktop's browser or mail application
// unless someone listens to `openURL`.
class JournalMarkdownView : public QWidget {
    Q_OBJECT
public:
    static constexpr double initialHeight = 160;
    static constexpr double minimumFitHeight = 44;

    explicit JournalMarkdownView(QWidget *parent = nullptr);

    QString source() const { return m_source; }
    void setSource(const QString &source);
    // The entry's own photo and the file name the text refers to it by.
    void setPhoto(const std::optional<QByteArray> &photo,
                  const std::optional<QString> &photoFilename);
    // Further JPEG images of the entry by file name.
    void setImages(const JournalMarkdown::ImageMap &images);
    // All at once: the text and the images of an entry.
    void setMarkdown(const QString &source, const std::optional<QByteArray> &photo,
                     const std::optional<QString> &photoFilename,
                     const JournalMarkdown::ImageMap &images);
    // True: as tall as the page (inside a scrolling screen); false: fills its space and the page
    // scrolls.
    void setFitHeight(bool fitHeight);
    bool fitHeight() const { return m_fitHeight; }

    // The last measured page height.
    double height() const { return m_height; }
    bool remoteImagesAllowed() const;
    // What the "Afficher les images distantes" button does.
    void allowRemoteImages();
    MarkdownWebContent *webContent() const { return m_content; }
    QPushButton *remoteImagesButton() const { return m_remoteImages; }

    // The font size of the page for a stored text size: 16 times its scale.
    static double fontSize(const QString &textSize);
    // Applies a measured page height: only finite values more than 1 away from the current one.
    void applyHeight(double value);
    // What a click on a link does.
    void openLink(const QUrl &url);

Q_SIGNALS:
    void openKnowledgeNote(const QUuid &note);
    void openKnowledgeMemo(const brivalen::MemoID &memo);
    void openKnowledgeSource(const brivalen::JournalSourceLink &link);
    void openURL(const QUrl &url);
    void heightChanged(double height);

protected:
    void changeEvent(QEvent *event) override;

private:
    void updateContent();

    QString m_source;
    std::optional<QByteArray> m_photo;
    std::optional<QString> m_photoFilename;
    JournalMarkdown::ImageMap m_images;
    bool m_fitHeight = false;
    double m_height = initialHeight;
    std::optional<QString> m_approvedImageSource;
    bool m_shown = false;

    QPushButton *m_remoteImages = nullptr;
    MarkdownWebContent *m_content = nullptr;
};

} // namespace brivalen

#include "app/editor/JournalMarkdownView.h"

#include "app/editor/MarkdownWebProfile.h"
#include "app/kit/AppDisplay.h"
#include "app/kit/AppPalette.h"
#include "app/kit/SymbolIcon.h"
#include "app/services/AppPreferences.h"
#include "app/services/AppSettings.h"

#include <QDesktopServices>
#include <QEvent>
#include <QLocale>
#include <QMetaMethod>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace brivalen {

MarkdownWebPage::MarkdownWebPage(QObject *parent)
    : QWebEnginePage(MarkdownWebProfile::shared().profile(), parent)
{
    setBackgroundColor(Qt::transparent);
}

bool MarkdownWebPage::isApplicationLink(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("https") || scheme == QLatin1String("http") ||
        scheme == QLatin1String("mailto"))
        return true;
    const QString text = url.toString(QUrl::FullyEncoded);
    return JournalNoteLink::targetNote(text).has_value() ||
           JournalMemoLink::memoID(text).has_value();
}

bool MarkdownWebPage::decideNavigation(const QUrl &url, NavigationType type)
{
    if (type == NavigationTypeLinkClicked && url.isValid() && !url.isEmpty() &&
        isApplicationLink(url)) {
        Q_EMIT linkActivated(url);
        return false;
    }
    // Only the page this view loaded itself: no other scheme, no anchor, no redirect.
    return !m_pageURL.isEmpty() && url == m_pageURL;
}

bool MarkdownWebPage::acceptNavigationRequest(const QUrl &url, NavigationType type, bool)
{
    return decideNavigation(url, type);
}

QWebEnginePage *MarkdownWebPage::createWindow(WebWindowType)
{
    return nullptr;
}

MarkdownWebContent::MarkdownWebContent(QWidget *parent)
    : QWebEngineView(parent)
{
    m_page = new MarkdownWebPage(this);
    setPage(m_page);
    setContextMenuPolicy(Qt::NoContextMenu);
    setAcceptDrops(false);
    setObjectName(QStringLiteral("journal.markdown.rendered"));
    m_site = MarkdownWebProfile::shared().addSite();
    connect(m_page, &MarkdownWebPage::linkActivated, this, &MarkdownWebContent::linkActivated);
    connect(m_page, &QWebEnginePage::contentsSizeChanged, this,
            [this](const QSizeF &size) { Q_EMIT heightMeasured(size.height()); });
}

MarkdownWebContent::~MarkdownWebContent()
{
    m_page->triggerAction(QWebEnginePage::Stop);
    MarkdownWebProfile::shared().removeSite(m_site);
    // The page goes before the view that shows it.
    setPage(nullptr);
    delete m_page;
}

QString MarkdownWebContent::fontSizeText(double fontSize)
{
    QString text = QString::number(fontSize, 'g', QLocale::FloatingPointShortest);
    if (!text.contains(QLatin1Char('.')) && !text.contains(QLatin1Char('e')))
        text += QStringLiteral(".0");
    return text;
}

QString MarkdownWebContent::identity(const Content &content)
{
    return (content.remoteImages ? QStringLiteral("true") : QStringLiteral("false")) +
           QLatin1Char(':') + fontSizeText(content.fontSize) + QLatin1Char(':') +
           (content.dark ? QStringLiteral("dark") : QStringLiteral("light")) + QLatin1Char(':') +
           content.photoFilename.value_or(QString()) + QLatin1Char(':') + content.source;
}

QString MarkdownWebContent::pageText(const Content &content,
                                     const JournalMarkdown::ImageSource &imageSource)
{
    const QString size = fontSizeText(content.fontSize);
    QString page;
    page += QStringLiteral("<!doctype html><html><head><meta charset=\"utf-8\">\n");
    page +=
        QStringLiteral("<meta name=\"viewport\" content=\"width=device-width,initial-scale=1\">\n");
    // Photos come from the page's own scheme; web images only once allowed, and only over https.
    page += QStringLiteral("<meta http-equiv=\"Content-Security-Policy\" content=\"default-src "
                           "'none'; style-src 'unsafe-inline'; img-src ") +
            (content.remoteImages ? QStringLiteral("data: https:") : QStringLiteral("data:")) +
            QLatin1Char(' ') + QLatin1String(MarkdownWebProfile::scheme) +
            QStringLiteral(":; base-uri 'none'; form-action 'none'\">\n");
    page += QStringLiteral("<style>\n");
    // The engine does not know the application's appearance: the page is told which it is.
    page += QStringLiteral(":root{color-scheme:") +
            (content.dark ? QStringLiteral("dark") : QStringLiteral("light")) +
            QStringLiteral("}body{margin:0;padding:8px 0 24px;font-family:system-ui,sans-serif;"
                           "font-size:") +
            size +
            QStringLiteral("px;line-height:1.55;overflow-wrap:anywhere;color:CanvasText;"
                           "background:transparent}\n");
    page += QStringLiteral("h1,h2,h3,h4,h5,h6{line-height:1.25;margin:1.1em 0 .5em}h1:first-"
                           "child,h2:first-child,p:first-child{margin-top:0}\n");
    page += QStringLiteral(
        "a{color:LinkText}img{max-width:100%;height:auto}pre{padding:14px;background:color-mix(in "
        "srgb,CanvasText 7%,Canvas);border-radius:12px;overflow:auto;white-space:pre}\n");
    if (content.dark) {
        // The engine's link colour stays a dark blue on a dark page: links take the accent of
        // the dark palette instead.
        page += QStringLiteral("a{color:") +
                journalColor(JournalColor::accent, {MacColorTraits::UserInterfaceStyle::dark,
                                                    MacColorTraits::AccessibilityContrast::normal})
                    .name() +
                QStringLiteral("}\n");
    }
    page += QStringLiteral(
        "code{font-family:ui-monospace,monospace;font-size:.9em}blockquote{margin:1em "
        "0;padding-left:16px;border-left:3px solid GrayText;color:GrayText}\n");
    page += QStringLiteral(
        "table{border-collapse:collapse;display:block;overflow-x:auto;max-width:100%}th,td{"
        "border:1px solid GrayText;padding:8px 12px;min-width:48px}\n");
    page += QStringLiteral(
        "hr{border:0;border-top:1px solid GrayText;margin:24px 0}li{margin:.3em "
        "0}input[type=checkbox]{accent-color:#6654c0;width:18px;height:18px;vertical-align:"
        "middle}\n");
    page += QStringLiteral("li:has(>input[type=checkbox]){list-style:none}li>input[type=checkbox]{"
                           "margin:0 .35em .15em -1.45em}\n");
    page += QStringLiteral("</style></head><body>") +
            JournalMarkdown::html(content.source, content.photo, content.photoFilename,
                                  content.images, imageSource) +
            QStringLiteral("</body></html>");
    return page;
}

void MarkdownWebContent::update(const Content &content)
{
    const QString identity = MarkdownWebContent::identity(content);
    if (identity == m_identity && content.photo == m_photo && content.images == m_images)
        return;
    m_identity = identity;
    m_photo = content.photo;
    m_images = content.images;
    const QUrl address = MarkdownWebProfile::shared().publish(m_site, [&](const QUrl &url) {
        MarkdownWebProfile::Page served;
        const QString html =
            pageText(content, [&](const QString &fileName, const QByteArray &bytes) {
                served.images.insert(fileName, bytes);
                return MarkdownWebProfile::imageURL(url, fileName);
            });
        served.html = html.toUtf8();
        return served;
    });
    m_page->setPageURL(address);
    ++m_loads;
    m_page->load(address);
}

JournalMarkdownView::JournalMarkdownView(QWidget *parent)
    : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);

    m_remoteImages = new QPushButton(tr("Afficher les images distantes"), this);
    m_remoteImages->setObjectName(QStringLiteral("journal.markdown.remoteImages"));
    m_remoteImages->setFont(AppDisplay::shared().font(AppTextStyle::footnote));
    m_remoteImages->setIcon(symbolIcon(QStringLiteral("photo"), QPalette::Text));
    m_remoteImages->hide();
    connect(m_remoteImages, &QPushButton::clicked, this, &JournalMarkdownView::allowRemoteImages);
    layout->addWidget(m_remoteImages, 0, Qt::AlignLeft);

    m_content = new MarkdownWebContent(this);
    connect(m_content, &MarkdownWebContent::heightMeasured, this,
            &JournalMarkdownView::applyHeight);
    connect(m_content, &MarkdownWebContent::linkActivated, this, &JournalMarkdownView::openLink);
    layout->addWidget(m_content, 1);

    connect(&AppSettings::shared(), &AppSettings::changed, this, [this](const QString &key) {
        if (key == QLatin1String(AppSettings::textSize))
            updateContent();
    });
    connect(&AppDisplay::shared(), &AppDisplay::textSizeChanged, this,
            [this] { m_remoteImages->setFont(AppDisplay::shared().font(AppTextStyle::footnote)); });
    updateContent();
}

void JournalMarkdownView::setSource(const QString &source)
{
    if (source == m_source)
        return;
    m_source = source;
    // A permission covers exactly the text it was given for.
    m_approvedImageSource.reset();
    updateContent();
}

void JournalMarkdownView::setPhoto(const std::optional<QByteArray> &photo,
                                   const std::optional<QString> &photoFilename)
{
    m_photo = photo;
    m_photoFilename = photoFilename;
    updateContent();
}

void JournalMarkdownView::setImages(const JournalMarkdown::ImageMap &images)
{
    m_images = images;
    updateContent();
}

void JournalMarkdownView::setMarkdown(const QString &source, const std::optional<QByteArray> &photo,
                                      const std::optional<QString> &photoFilename,
                                      const JournalMarkdown::ImageMap &images)
{
    if (source != m_source)
        m_approvedImageSource.reset();
    m_source = source;
    m_photo = photo;
    m_photoFilename = photoFilename;
    m_images = images;
    updateContent();
}

void JournalMarkdownView::setFitHeight(bool fitHeight)
{
    m_fitHeight = fitHeight;
    updateContent();
}

bool JournalMarkdownView::remoteImagesAllowed() const
{
    return m_approvedImageSource == m_source;
}

void JournalMarkdownView::allowRemoteImages()
{
    m_approvedImageSource = m_source;
    updateContent();
}

double JournalMarkdownView::fontSize(const QString &textSize)
{
    return 16 * brivalen::fontScale(textSize);
}

void JournalMarkdownView::applyHeight(double value)
{
    if (!std::isfinite(value))
        return;
    if (std::abs(value - m_height) > 1) {
        m_height = value;
        updateContent();
        Q_EMIT heightChanged(m_height);
    }
}

void JournalMarkdownView::openLink(const QUrl &url)
{
    const QString text = url.toString(QUrl::FullyEncoded);
    if (const std::optional<JournalSourceLink> source = JournalSourceLink::parse(text)) {
        Q_EMIT openKnowledgeSource(*source);
    } else if (const std::optional<QUuid> note = JournalNoteLink::targetNote(text)) {
        Q_EMIT openKnowledgeNote(*note);
    } else if (const std::optional<MemoID> memo = JournalMemoLink::memoID(text)) {
        Q_EMIT openKnowledgeMemo(*memo);
    } else if (isSignalConnected(QMetaMethod::fromSignal(&JournalMarkdownView::openURL))) {
        Q_EMIT openURL(url);
    } else {
        QDesktopServices::openUrl(url);
    }
}

void JournalMarkdownView::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange) {
        m_remoteImages->setIcon(symbolIcon(QStringLiteral("photo"), QPalette::Text));
        updateContent();
    }
}

void JournalMarkdownView::updateContent()
{
    const bool allowed = remoteImagesAllowed();
    m_remoteImages->setVisible(!allowed && JournalMarkdown::containsRemoteImages(m_source));

    if (m_fitHeight) {
        m_content->setFixedHeight(int(std::ceil(std::max(m_height, minimumFitHeight))));
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    } else {
        m_content->setMinimumHeight(0);
        m_content->setMaximumHeight(QWIDGETSIZE_MAX);
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    }

    MarkdownWebContent::Content content;
    content.source = m_source;
    content.photo = m_photo;
    content.photoFilename = m_photoFilename;
    content.images = m_images;
    content.remoteImages = allowed;
    content.fontSize = fontSize(AppSettings::shared().string(QLatin1String(AppSettings::textSize)));
    content.dark = palette().color(QPalette::Window).lightness() < 128;
    m_content->update(content);
}

} // namespace brivalen

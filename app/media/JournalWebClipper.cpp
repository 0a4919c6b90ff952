#include "app/media/JournalWebClipper.h"

#include "app/kit/AppDisplay.h"
#include "app/kit/AppPalette.h"
#include "app/kit/SymbolIcon.h"
#include "app/kit/TextLabels.h"
#include "app/media/JournalClipBrowser.h"
#include "app/services/AppLockController.h"

#include <QBuffer>
#include <QCheckBox>
#include <QFile>
#include <QHBoxLayout>
#include <QImageWriter>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QUuid>
#include <QVBoxLayout>
#include <QWebEngineScript>
#include <QWebEngineView>

static void initMediaResources()
{
    Q_INIT_RESOURCE(media);
}

namespace brivalen {

namespace {

QLabel *clipWarning(const QString &text, const char *name)
{
    auto *label = new QLabel(text);
    label->setObjectName(QLatin1String(name));
    label->setWordWrap(true);
    setJournalColor(label, QPalette::WindowText, JournalColor::warning);
    return label;
}

QString previewText(const JournalWebClip &clip)
{
    QStringList parts;
    for (const QString &part : {clip.page.author, clip.page.published,
                                clip.selectionOnly ? clip.page.selection : clip.page.article})
        if (!part.isEmpty())
            parts.append(part);
    return parts.join(QStringLiteral("\n\n"));
}

} // namespace

JournalWebClipper::JournalWebClipper(QUrl url, bool allowsImage, AppLockController *appLock,
                                     Use onUse, int timeoutMs, QWidget *parent)
    : QDialog(parent)
    , m_url(std::move(url))
    , m_allowsImage(allowsImage)
    , m_appLock(appLock)
    , m_onUse(std::move(onUse))
{
    setObjectName(QStringLiteral("journal.webClipper"));
    setWindowTitle(tr("Capture Web"));
    setWindowModality(Qt::WindowModal);
    setMinimumSize(580, 440);
    resize(660, 620);

    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(10);
    m_browser = new JournalClipBrowser(timeoutMs, this);
    m_view = new QWebEngineView;
    m_view->setObjectName(QStringLiteral("journal.webClipper.page"));
    m_view->setPage(m_browser);
    m_view->setContextMenuPolicy(Qt::NoContextMenu);
    layout->addWidget(m_view, 1);

    m_progress = new QProgressBar;
    m_progress->setRange(0, 0);
    m_progress->setTextVisible(false);
    m_progress->setMaximumWidth(120);
    layout->addWidget(m_progress);

    m_failure = new QWidget;
    auto *failure = new QVBoxLayout(m_failure);
    failure->setContentsMargins(0, 0, 0, 0);
    failure->addWidget(
        clipWarning(tr("Cette page ne peut pas être ouverte. Vous pouvez conserver son adresse."),
                    "journal.webClipper.failed"));
    auto *retry = new QPushButton(tr("Réessayer"));
    retry->setObjectName(QStringLiteral("journal.webClipper.retry"));
    connect(retry, &QPushButton::clicked, this, [this] {
        m_extractionFailed = false;
        m_browser->load(m_url);
    });
    failure->addWidget(retry, 0, Qt::AlignLeft);
    layout->addWidget(m_failure);

    m_controls = new QWidget;
    auto *controls = new QVBoxLayout(m_controls);
    controls->setContentsMargins(0, 0, 0, 0);
    m_selectionOnly = new QCheckBox(tr("Capturer uniquement le texte sélectionné"));
    m_selectionOnly->setObjectName(QStringLiteral("journal.webClipper.selectionOnly"));
    controls->addWidget(m_selectionOnly);
    if (m_allowsImage) {
        m_includeImage = new QCheckBox(tr("Joindre une image de la zone visible"));
        m_includeImage->setObjectName(QStringLiteral("journal.webClipper.includeImage"));
        controls->addWidget(m_includeImage);
    }
    m_capture = new QPushButton(symbolIcon(QStringLiteral("text.viewfinder"), QPalette::ButtonText),
                                tr("Prévisualiser la capture"));
    m_capture->setObjectName(QStringLiteral("journal.webClipper.capture"));
    connect(m_capture, &QPushButton::clicked, this, &JournalWebClipper::startCapture);
    controls->addWidget(m_capture, 0, Qt::AlignLeft);
    m_extractionLabel = clipWarning(tr("Aucun texte à capturer ou capture indisponible."),
                                    "journal.webClipper.extractionFailed");
    controls->addWidget(m_extractionLabel);
    layout->addWidget(m_controls);

    m_previewBox = new QWidget;
    auto *preview = new QVBoxLayout(m_previewBox);
    preview->setContentsMargins(0, 0, 0, 0);
    m_title = new QLabel;
    m_title->setObjectName(QStringLiteral("journal.webClipper.title"));
    m_title->setTextFormat(Qt::PlainText);
    m_title->setWordWrap(true);
    QFont headline = m_title->font();
    headline.setBold(true);
    m_title->setFont(headline);
    preview->addWidget(m_title);
    m_address = new QLabel;
    m_address->setObjectName(QStringLiteral("journal.webClipper.address"));
    m_address->setTextFormat(Qt::PlainText);
    m_address->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_address->setWordWrap(true);
    preview->addWidget(m_address);
    m_text = new QPlainTextEdit;
    m_text->setObjectName(QStringLiteral("journal.webClipper.text"));
    m_text->setReadOnly(true);
    preview->addWidget(m_text, 1);
    auto *row = new QHBoxLayout;
    auto *back = new QPushButton(tr("Retour à la page"));
    back->setObjectName(QStringLiteral("journal.webClipper.back"));
    connect(back, &QPushButton::clicked, this, &JournalWebClipper::backToPage);
    row->addWidget(back);
    row->addStretch();
    auto *useButton = new QPushButton(tr("Utiliser cette capture"));
    useButton->setObjectName(QStringLiteral("journal.webClipper.use"));
    useButton->setDefault(true);
    connect(useButton, &QPushButton::clicked, this, &JournalWebClipper::use);
    row->addWidget(useButton);
    preview->addLayout(row);
    layout->addWidget(m_previewBox, 1);

    auto *close = new QPushButton(tr("Fermer"));
    close->setObjectName(QStringLiteral("journal.webClipper.close"));
    close->setAutoDefault(false);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    layout->addWidget(close, 0, Qt::AlignRight);

    connect(m_browser, &JournalClipBrowser::stateChanged, this, &JournalWebClipper::updateState);
    if (m_appLock)
        connect(m_appLock, &AppLockController::isLockedChanged, this, [this] {
            if (m_appLock->isLocked() && isVisible())
                reject();
        });
    updateState();
    QPointer<JournalWebClipper> self(this);
    QMetaObject::invokeMethod(
        this,
        [self] {
            if (self)
                self->m_browser->load(self->m_url);
        },
        Qt::QueuedConnection);
}

JournalWebClipper::~JournalWebClipper()
{
    // The page goes before its view and its profile.
    m_view->setPage(nullptr);
    delete m_browser;
}

QString JournalWebClipper::readerSource(bool selectionOnly)
{
    initMediaResources();
    QFile file(QStringLiteral(":/media/JournalWebPage.js"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QString flag = selectionOnly ? QStringLiteral("true") : QStringLiteral("false");
    return QStringLiteral("(function () {\nvar selectionOnly = ") + flag + QStringLiteral(";\n") +
           QString::fromUtf8(file.readAll()) +
           QStringLiteral("\nreturn brivalenReadPage(!selectionOnly, selectionOnly);\n})()");
}

std::optional<JournalWebPage> JournalWebClipper::pageFromResult(const QVariant &result)
{
    if (result.typeId() != QMetaType::QVariantMap)
        return std::nullopt;
    QHash<QString, QString> texts;
    const QVariantMap map = result.toMap();
    for (auto it = map.cbegin(); it != map.cend(); ++it) {
        if (it.value().typeId() != QMetaType::QString)
            return std::nullopt;
        texts.insert(it.key(), it.value().toString());
    }
    return JournalWebPage::fromReaderResult(texts);
}

std::optional<JournalAttachment> JournalWebClipper::snapshot(QWidget *view)
{
    if (!view)
        return std::nullopt;
    QImage image = view->grab().toImage();
    if (image.isNull())
        return std::nullopt;
    image.setDevicePixelRatio(1);
    if (image.width() > maximumSnapshotWidth)
        image = image.scaledToWidth(maximumSnapshotWidth, Qt::SmoothTransformation);
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "JPEG");
    writer.setQuality(80);
    if (!writer.write(image.convertToFormat(QImage::Format_RGB32)))
        return std::nullopt;
    JournalAttachment attachment{QUuid::createUuid(), QStringLiteral("capture-web.jpg"), jpeg};
    try {
        attachment.validate();
    } catch (...) {
        return std::nullopt;
    }
    return attachment;
}

void JournalWebClipper::startCapture()
{
    if (m_capturing)
        return;
    m_capturing = true;
    m_extractionFailed = false;
    updateState();
    const bool selectionOnly = m_selectionOnly->isChecked();
    const bool includeImage = m_allowsImage && m_includeImage && m_includeImage->isChecked();
    const auto address = JournalWebPage::webURL(m_browser->url().toString(QUrl::FullyEncoded));
    const QString source = readerSource(selectionOnly);
    if (!m_browser->ready() || !address || source.isEmpty()) {
        captureFailed();
        return;
    }
    const quint64 generation = ++m_generation;
    QPointer<JournalWebClipper> self(this);
    const QUrl page = *address;
    m_browser->runJavaScript(
        source, QWebEngineScript::ApplicationWorld,
        [self, generation, page, selectionOnly, includeImage](const QVariant &result) {
            if (self)
                self->captured(result, generation, page, selectionOnly, includeImage);
        });
}

void JournalWebClipper::captured(const QVariant &result, quint64 generation, const QUrl &address,
                                 bool selectionOnly, bool includeImage)
{
    if (generation != m_generation || !m_capturing)
        return;
    const auto stillThere = [&] {
        return m_browser->ready() &&
               JournalWebPage::webURL(m_browser->url().toString(QUrl::FullyEncoded)) == address;
    };
    const auto page = pageFromResult(result);
    if (!page || page->url != address || !stillThere()) {
        captureFailed();
        return;
    }
    JournalWebClip clip{*page, selectionOnly, std::nullopt};
    if ((selectionOnly ? page->selection : page->article).isEmpty()) {
        captureFailed();
        return;
    }
    if (includeImage) {
        clip.image = snapshot(m_view);
        if (!clip.image || !stillThere()) {
            captureFailed();
            return;
        }
    }
    if (!m_appLock || !m_appLock->isLocked())
        m_preview = clip;
    m_capturing = false;
    updateState();
    Q_EMIT captureFinished();
}

void JournalWebClipper::captureFailed()
{
    m_extractionFailed = true;
    m_capturing = false;
    updateState();
    Q_EMIT captureFinished();
}

void JournalWebClipper::use()
{
    if (!m_preview || (m_appLock && m_appLock->isLocked()))
        return;
    const JournalWebClip clip = *m_preview;
    if (m_onUse)
        m_onUse(clip);
    accept();
}

void JournalWebClipper::backToPage()
{
    m_preview.reset();
    updateState();
}

void JournalWebClipper::hideEvent(QHideEvent *event)
{
    m_browser->triggerAction(QWebEnginePage::Stop);
    m_preview.reset();
    QDialog::hideEvent(event);
}

void JournalWebClipper::updateState()
{
    const bool previewing = m_preview.has_value();
    m_view->setVisible(!previewing);
    m_progress->setVisible(!previewing && m_browser->loading());
    m_failure->setVisible(!previewing && m_browser->failed());
    m_controls->setVisible(!previewing && !m_browser->failed());
    m_capture->setEnabled(m_browser->ready() && !m_capturing);
    m_extractionLabel->setVisible(m_extractionFailed);
    m_previewBox->setVisible(previewing);
    if (previewing) {
        m_title->setText(m_preview->page.title);
        m_address->setText(m_preview->page.url.toString());
        m_text->setPlainText(previewText(*m_preview));
    }
    Q_EMIT stateChanged();
}

} // namespace brivalen

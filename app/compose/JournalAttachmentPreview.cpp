#include "app/compose/JournalAttachmentPreview.h"

#include "app/kit/AppDisplay.h"
#include "app/kit/AppPalette.h"
#include "app/kit/ContentScrollArea.h"
#include "app/kit/JournalPDFDocument.h"
#include "app/kit/TextLabels.h"
#include "core/foundation/FutureContinuation.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QLabel>
#include <QMimeDatabase>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QStringDecoder>
#include <QVBoxLayout>

namespace brivalen {

JournalAttachmentPreview::Kind JournalAttachmentPreview::kindOf(const QString &path)
{
    const QMimeType type = QMimeDatabase().mimeTypeForFile(path);
    if (type.inherits(QStringLiteral("application/pdf")))
        return Kind::pdf;
    if (type.name().startsWith(QLatin1String("image/")) &&
        QImageReader::supportedMimeTypes().contains(type.name().toLatin1()))
        return Kind::image;
    if (type.inherits(QStringLiteral("text/plain")))
        return Kind::text;
    return Kind::other;
}

JournalAttachmentPreview::JournalAttachmentPreview(const QString &path, QWidget *parent)
    : QDialog(parent)
    , m_kind(kindOf(path))
{
    setObjectName(QStringLiteral("journal.attachment.preview"));
    setWindowTitle(QFileInfo(path).fileName());
    setMinimumSize(480, 360);
    resize(760, 620);

    auto *layout = new QVBoxLayout(this);
    QWidget *content = nullptr;
    switch (m_kind) {
    case Kind::image:
        content = makeImageView(path);
        break;
    case Kind::pdf:
        content = makePdfView(path);
        break;
    case Kind::text:
        content = makeTextView(path);
        break;
    case Kind::other:
        content = makeUnavailableView(tr("Aucun aperçu n’est disponible pour ce type de fichier."));
        break;
    }
    layout->addWidget(content, 1);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    buttons->button(QDialogButtonBox::Close)->setText(tr("Fermer"));
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

QWidget *JournalAttachmentPreview::makeImageView(const QString &path)
{
    QImageReader reader(path);
    reader.setAutoTransform(true);
    const QImage image = reader.read();
    if (image.isNull())
        return makeUnavailableView(tr("Cette image ne peut pas être affichée."));
    auto *label = new QLabel;
    label->setObjectName(QStringLiteral("journal.attachment.preview.image"));
    label->setAlignment(Qt::AlignCenter);
    const QSize bounded = image.size().boundedTo(QSize(1600, 1600));
    label->setPixmap(QPixmap::fromImage(
        image.size() == bounded
            ? image
            : image.scaled(bounded, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    auto *scroll = new ContentScrollArea;
    scroll->setWidget(label);
    scroll->setWidgetResizable(true);
    return scroll;
}

QWidget *JournalAttachmentPreview::makePdfView(const QString &path)
{
    // The file may come from anywhere (a sync, an import): it is opened away from the window's
    // thread, and only once the extraction process has opened it without failing.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > maximumPDFBytes)
        return makeUnavailableView(tr("Ce PDF ne peut pas être affiché."));
    const QByteArray bytes = file.readAll();
    auto *holder = new QWidget;
    auto *layout = new QVBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *progress = new QProgressBar;
    progress->setObjectName(QStringLiteral("journal.attachment.preview.loading"));
    progress->setRange(0, 0);
    progress->setTextVisible(false);
    layout->addWidget(progress, 0, Qt::AlignCenter);
    QPointer<QWidget> guard(holder);
    continueLater(JournalPDFDocument::load(bytes), this,
                  [this, guard, layout, progress](QFuture<std::shared_ptr<PDFDocument>> loading) {
                      if (!guard)
                          return;
                      std::shared_ptr<PDFDocument> document = resultOr(loading, {});
                      delete progress;
                      QWidget *view = nullptr;
                      if (document) {
                          view = new JournalPDFDocument(std::move(document), 1);
                          view->setObjectName(QStringLiteral("journal.attachment.preview.pdf"));
                      } else {
                          view = makeUnavailableView(tr("Ce PDF ne peut pas être affiché."));
                      }
                      layout->addWidget(view, 1);
                      Q_EMIT pdfLoaded();
                  });
    return holder;
}

QWidget *JournalAttachmentPreview::makeTextView(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return makeUnavailableView(tr("Ce texte ne peut pas être affiché."));
    const QByteArray bytes = file.read(maximumTextBytes + 1);
    QString text = QString::fromUtf8(bytes.left(maximumTextBytes));
    if (bytes.size() > maximumTextBytes)
        text += QLatin1Char('\n') + tr("… (la suite du fichier n’est pas affichée)");
    auto *view = new QPlainTextEdit;
    view->setObjectName(QStringLiteral("journal.attachment.preview.text"));
    view->setReadOnly(true);
    view->setPlainText(text);
    return view;
}

QWidget *JournalAttachmentPreview::makeUnavailableView(const QString &message)
{
    auto *label = new QLabel(message);
    label->setObjectName(QStringLiteral("journal.attachment.preview.unavailable"));
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    setJournalColor(label, QPalette::WindowText, JournalColor::secondaryText);
    return label;
}

} // namespace brivalen

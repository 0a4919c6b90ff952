/*
 * Shows one attached file as a row and opens it in an in-app dialog that reads a temporary copy
 * from disk. openPreview writes the copy and shows the dialog, and removePreviewCopy undoes both;
 * the end of the dialog, a lock, hiding the row, a failure and the destructor all lead there.
 * m_folder and m_preview are the state these paths share. Removing the file and opening its
 * annotations are left to the callbacks given at construction.
 */
#include "app/compose/JournalAttachmentRow.h"

#include "app/compose/JournalAttachmentPreview.h"
#include "app/kit/AppDisplay.h"
#include "app/kit/AppPalette.h"
#include "app/kit/FormattedByteCount.h"
#include "app/kit/LineLimitedLabel.h"
#include "app/kit/SymbolIcon.h"
#include "app/kit/TextLabels.h"
#include "app/services/AppLockController.h"
#include "app/services/OwnerOnlyFile.h"
#include "core/foundation/PrivateTemporaryFolders.h"

#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QLabel>
#include <QToolButton>
#include <QUuid>
#include <QVBoxLayout>

namespace brivalen {

namespace {

const QString previewFolderName = QStringLiteral("JournalAttachmentPreview");

} // namespace

JournalAttachmentRow::JournalAttachmentRow(JournalAttachment attachment, OnRemove onRemove,
                                           std::optional<JournalEntryFile> pdfRevision,
                                           OpenSource openSource, AppLockController *appLock,
                                           QWidget *parent)
    : QWidget(parent)
    , m_attachment(std::move(attachment))
    , m_onRemove(std::move(onRemove))
    , m_pdfRevision(std::move(pdfRevision))
    , m_openSource(std::move(openSource))
    , m_appLock(appLock)
{
    initSymbolResources();
    setObjectName(QStringLiteral("journal.attachment.row"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);

    auto *line = new QHBoxLayout;
    layout->addLayout(line);

    // The open button: the document symbol beside the name and, under it, the size.
    m_open = new QToolButton;
    m_open->setObjectName(QStringLiteral("journal.attachment.open"));
    m_open->setAutoRaise(true);
    m_open->setCursor(Qt::PointingHandCursor);
    m_open->setAccessibleName(m_attachment.filename);
    m_open->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto *openLayout = new QHBoxLayout(m_open);
    openLayout->setContentsMargins(4, 4, 4, 4);
    openLayout->setSpacing(8);
    m_icon = new QLabel;
    openLayout->addWidget(m_icon, 0, Qt::AlignTop);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(3);
    // Two lines at most at any text size, the second cut with "…" where the name goes on.
    auto *name = new LineLimitedLabel(2);
    name->setText(m_attachment.filename);
    name->setObjectName(QStringLiteral("journal.attachment.name"));
    texts->addWidget(name);
    m_size = new QLabel(formattedByteCount(m_attachment.data.size()));
    m_size->setObjectName(QStringLiteral("journal.attachment.size"));
    applyJournalFont(m_size, AppTextStyle::caption);
    texts->addWidget(m_size);
    openLayout->addLayout(texts, 1);
    // The labels lie on top of the button and would take the mouse presses; made transparent, they
    // let a click on the name or the size reach m_open.
    for (QWidget *label : std::initializer_list<QWidget *>{m_icon, name, m_size})
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
    // A tool button works out its size from its own text and icon, not from a layout placed inside
    // it, so without this minimum the labels could be squeezed.
    m_open->setMinimumHeight(openLayout->sizeHint().height());
    connect(m_open, &QToolButton::clicked, this, &JournalAttachmentRow::openPreview);
    line->addWidget(m_open, 1);

    // The last suffix decides, whatever its case: "Plan.PDF" counts as a PDF, "plan.pdf.zip"
    // yields "zip" and does not.
    const bool isPDF = QFileInfo(m_attachment.filename).suffix().toLower() == QLatin1String("pdf");
    if (m_pdfRevision && m_openSource && isPDF) {
        auto *annotate = symbolButton(tr("Annotations PDF"), QStringLiteral("highlighter"),
                                      QStringLiteral("journal.attachment.annotate"));
        connect(annotate, &QToolButton::clicked, this, [this] {
            m_openSource(JournalSourceLink{*m_pdfRevision,
                                           JournalSourceLink::Attachment{m_attachment.id, 1}});
        });
        line->addWidget(annotate);
    }
    if (m_onRemove) {
        auto *remove = symbolButton(tr("Retirer le fichier"), QStringLiteral("xmark.circle"),
                                    QStringLiteral("journal.attachment.remove"));
        // The row may be deleted by what the removal changes: leave the click first.
        connect(remove, &QToolButton::clicked, this, [this] {
            // Queued on the row itself, so the call is dropped if the row is destroyed before the
            // event loop reaches it.
            QMetaObject::invokeMethod(
                this, [this] { m_onRemove(); }, Qt::QueuedConnection);
        });
        line->addWidget(remove);
    }

    m_errorLabel = new QLabel(tr("Le fichier n’a pas pu être ouvert. Réessayez."));
    m_errorLabel->setObjectName(QStringLiteral("journal.attachment.error"));
    m_errorLabel->setWordWrap(true);
    m_errorLabel->hide();
    layout->addWidget(m_errorLabel);

    if (m_appLock) {
        connect(m_appLock, &AppLockController::isLockedChanged, this, [this] {
            if (m_appLock->isLocked())
                removePreviewCopy();
        });
    }
    // Comes last because it writes to the icon, size and error labels, which must all exist by
    // then.
    updateColors();
}

JournalAttachmentRow::~JournalAttachmentRow()
{
    // The dialog is a child of the window, not of the row, so it would outlive the row if it were
    // not closed here.
    removePreviewCopy();
}

QString JournalAttachmentRow::previewRoot()
{
    return privateTemporaryFolder(previewFolderName);
}

void JournalAttachmentRow::removePreviewFolder()
{
    const QString root = previewRoot();
    // An empty path makes QDir mean the current directory, so without this test a missing root
    // would have the working folder deleted.
    if (!root.isEmpty())
        QDir(root).removeRecursively();
}

void JournalAttachmentRow::openPreview()
{
    // While locked, a click writes no copy and leaves the error state as it was.
    if (m_appLock && m_appLock->isLocked())
        return;
    // A second opening replaces the first. This must come before m_folder takes its new value, or
    // the path of the old folder would be lost and its copy left behind.
    removePreviewCopy();
    // Usable at any stage below, since removePreviewCopy copes with a folder or a dialog that does
    // not exist yet.
    const auto fail = [this] {
        removePreviewCopy();
        m_error = true;
        m_errorLabel->show();
    };
    // Checked before anything touches the disk: an attachment that throws here leaves no folder to
    // clear.
    try {
        m_attachment.validate();
    } catch (const std::exception &) {
        fail();
        return;
    }
    const QString root = previewRoot();
    if (root.isEmpty()) {
        fail();
        return;
    }
    // Set before the folder is created, so that fail can delete whatever a later step leaves. The
    // fresh UUID keeps two rows that both hold "scan.pdf" from sharing a path.
    m_folder =
        root + QLatin1Char('/') + QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
    // The root comes first because m_folder lies inside it; if the root fails, the second call is
    // not made.
    if (!makeOwnerOnlyFolder(root) || !makeOwnerOnlyFolder(m_folder)) {
        fail();
        return;
    }
    const QString path = m_folder + QLatin1Char('/') + m_attachment.filename;
    try {
        writeOwnerOnlyFile(m_attachment.data, path);
    } catch (const FileSystemError &) {
        fail();
        return;
    }
    m_error = false;
    m_errorLabel->hide();
    m_preview = new JournalAttachmentPreview(path, window());
    m_preview->setAttribute(Qt::WA_DeleteOnClose);
    m_preview->setWindowModality(Qt::WindowModal);
    // The dialog is compared with the current one because it may already have been replaced; its
    // late signal must not delete the folder of its successor.
    connect(m_preview, &QDialog::finished, this, [this, preview = m_preview.data()] {
        if (m_preview == preview)
            removePreviewCopy();
    });
    m_preview->show();
}

void JournalAttachmentRow::removePreviewCopy()
{
    if (m_preview) {
        JournalAttachmentPreview *preview = m_preview;
        // Cleared before close(), which makes the dialog emit finished: the handler then finds no
        // match and does not enter this method a second time.
        m_preview = nullptr;
        preview->close();
    }
    if (!m_folder.isEmpty()) {
        QDir(m_folder).removeRecursively();
        m_folder.clear();
    }
}

void JournalAttachmentRow::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    // Spontaneous hide events come from the window system, as when the window is minimised, and
    // leave the preview open. A hide made by the application closes it.
    if (!event->spontaneous())
        removePreviewCopy();
}

void JournalAttachmentRow::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        updateColors();
}

void JournalAttachmentRow::updateColors()
{
    const QColor secondary = journalColor(JournalColor::secondaryText);
    // The colour is painted into the pixmap, so a palette change needs a new one.
    m_icon->setPixmap(symbolPixmap(QStringLiteral("doc"), 22, palette().color(QPalette::Text),
                                   devicePixelRatioF()));
    QPalette sizePalette = m_size->palette();
    sizePalette.setColor(QPalette::WindowText, secondary);
    m_size->setPalette(sizePalette);
    setJournalColor(m_errorLabel, QPalette::WindowText, JournalColor::warning);
}

} // namespace brivalen

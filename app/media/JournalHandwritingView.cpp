#include "app/media/JournalHandwritingView.h"

#include "app/kit/AppDisplay.h"
#include "app/kit/AppPalette.h"
#include "app/kit/TextLabels.h"
#include "app/media/MacDrawingOptions.h"
#include "app/media/MacDrawingToolbar.h"
#include "app/media/MacDrawingView.h"

#include <QCloseEvent>
#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace brivalen {

JournalHandwritingView::JournalHandwritingView(std::optional<QByteArray> data, Write write,
                                               QWidget *parent)
    : QDialog(parent)
    , m_original(std::move(data))
    , m_write(std::move(write))
    , m_options(new MacDrawingOptions(this))
{
    setObjectName(QStringLiteral("journal.handwriting.editor"));
    setWindowTitle(tr("Note manuscrite"));
    setWindowModality(Qt::WindowModal);
    setMinimumSize(640, 360);
    resize(760, 520);
    if (m_original) {
        try {
            m_drawing = Drawing::fromDataRepresentation(*m_original);
        } catch (const DrawingDecodingError &) {
            m_loadFailed = true;
        }
    }
    setJournalColor(this, QPalette::Window, JournalColor::panel);
    setAutoFillBackground(true);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new MacDrawingToolbar(*m_options));
    if (m_loadFailed) {
        auto *unreadable = new QLabel(tr("Note manuscrite illisible"));
        unreadable->setObjectName(QStringLiteral("journal.handwriting.unreadable"));
        unreadable->setAlignment(Qt::AlignCenter);
        layout->addWidget(unreadable, 1);
    } else {
        m_canvas = new MacDrawingView;
        m_canvas->setOptions(m_options);
        m_canvas->setDrawing(m_drawing);
        m_canvas->setChanged([this](const Drawing &drawing) { drawingChanged(drawing); });
        layout->addWidget(m_canvas, 1);
    }
    m_errorLabel =
        new QLabel(tr("Cette note manuscrite est trop volumineuse. Retirez quelques traits."));
    m_errorLabel->setObjectName(QStringLiteral("journal.handwriting.tooLarge"));
    m_errorLabel->setWordWrap(true);
    setJournalColor(m_errorLabel, QPalette::WindowText, JournalColor::warning);
    m_errorLabel->hide();
    layout->addWidget(m_errorLabel);

    auto *buttons = new QDialogButtonBox;
    QPushButton *cancel = buttons->addButton(tr("Annuler"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("journal.handwriting.cancel"));
    cancel->setAutoDefault(false);
    connect(cancel, &QPushButton::clicked, this, &JournalHandwritingView::cancel);
    QPushButton *save = buttons->addButton(tr("Terminé"), QDialogButtonBox::AcceptRole);
    save->setObjectName(QStringLiteral("journal.handwriting.save"));
    save->setEnabled(!m_loadFailed);
    connect(save, &QPushButton::clicked, this, &JournalHandwritingView::finish);
    layout->addWidget(buttons);
}

bool JournalHandwritingView::encode(const Drawing &drawing, std::optional<QByteArray> &result)
{
    if (drawing.isEmpty()) {
        result.reset();
        return true;
    }
    QByteArray bytes = drawing.dataRepresentation();
    if (bytes.size() > maximumBytes)
        return false;
    result = std::move(bytes);
    return true;
}

void JournalHandwritingView::setError(bool error)
{
    m_error = error;
    m_errorLabel->setVisible(error);
}

void JournalHandwritingView::drawingChanged(const Drawing &drawing)
{
    m_drawing = drawing;
    std::optional<QByteArray> bytes;
    if (!encode(m_drawing, bytes)) {
        setError(true);
        return;
    }
    setError(false);
    m_write(bytes);
}

void JournalHandwritingView::finish()
{
    if (m_loadFailed)
        return;
    std::optional<QByteArray> bytes;
    if (!encode(m_drawing, bytes)) {
        setError(true);
        return;
    }
    m_write(bytes);
    m_closing = true;
    QDialog::done(Accepted);
}

void JournalHandwritingView::cancel()
{
    m_write(m_original);
    m_closing = true;
    QDialog::done(Rejected);
}

void JournalHandwritingView::done(int result)
{
    // Only the two buttons close the sheet.
    if (m_closing)
        QDialog::done(result);
}

void JournalHandwritingView::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void JournalHandwritingView::closeEvent(QCloseEvent *event)
{
    if (!m_closing)
        event->ignore();
}

} // namespace brivalen

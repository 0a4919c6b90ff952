/*
 * Lays out a symbol, a wrapped message and an optional button in one row. setMessage() keeps the
 * shown text and the accessible names in step. updateSymbol() redraws the symbol when the palette
 * or the font changes, since its pixmap holds a fixed colour and size.
 */
#include "app/shell/WarningRow.h"

#include "app/shell/AppDisplay.h"
#include "app/shell/AppPalette.h"
#include "app/shell/SymbolIcon.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace brivalen {

WarningRow::WarningRow(const QString &message, bool dismissible, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("warningRow"));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    m_symbol = new QLabel(this);
    m_symbol->setAccessibleName(QString());
    layout->addWidget(m_symbol, 0, Qt::AlignTop);
    m_message = new QLabel(this);
    m_message->setWordWrap(true);
    // Plain text, so that markup characters in a message show as they are.
    m_message->setTextFormat(Qt::PlainText);
    m_message->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_message->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    applyJournalFont(m_message, AppTextStyle::footnote);
    layout->addWidget(m_message, 1, Qt::AlignTop);
    if (dismissible) {
        m_dismiss = new QPushButton(tr("Fermer"), this);
        m_dismiss->setObjectName(QStringLiteral("warningRow.dismiss"));
        m_dismiss->setFlat(true);
        m_dismiss->setMinimumSize(44, 44);
        applyJournalFont(m_dismiss, AppTextStyle::footnote);
        // The row only reports the click; hiding or removing it is left to whoever listens.
        connect(m_dismiss, &QPushButton::clicked, this, &WarningRow::dismissed);
        layout->addWidget(m_dismiss, 0, Qt::AlignTop);
    }
    // Comes after both labels exist, since these two calls write to them.
    setMessage(message);
    updateSymbol();
}

QString WarningRow::message() const
{
    return m_message->text();
}

void WarningRow::setMessage(const QString &message)
{
    m_message->setText(message);
    const QString spoken = tr("Attention. %1").arg(message);
    m_message->setAccessibleName(spoken);
    setAccessibleName(spoken);
}

void WarningRow::updateSymbol()
{
    // Follows the height of the message's font, but not below 12: a height of 9 gives 12, one of
    // 17 gives 17.
    const int size = qMax(12, QFontMetrics(m_message->font()).height());
    m_symbol->setPixmap(symbolPixmap(QStringLiteral("exclamationmark.triangle"), size,
                                     journalColor(JournalColor::warning), devicePixelRatioF()));
}

void WarningRow::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::FontChange)
        updateSymbol();
    QWidget::changeEvent(event);
}

} // namespace brivalen

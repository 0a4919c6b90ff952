#include "app/lock/PrivacyCoverView.h"

#include "app/kit/AppDisplay.h"
#include "app/kit/AppPalette.h"
#include "app/kit/SymbolIcon.h"
#include "app/kit/TextLabels.h"

#include <QEvent>
#include <QLabel>
#include <QVBoxLayout>

namespace brivalen {

PrivacyCoverView::PrivacyCoverView(QWidget *parent)
    : QWidget(parent)
    , m_symbol(new QLabel(this))
{
    setObjectName(QStringLiteral("privacyCover"));
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Window);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_symbol, 0, Qt::AlignCenter);
    // Nothing here is meant to be read out.
    m_symbol->setAccessibleName(QString());
    setAccessibleName(QString());
    updateSymbol();
}

void PrivacyCoverView::updateSymbol()
{
    showSymbol(m_symbol, QStringLiteral("waveform"), 44, JournalColor::secondaryText);
}

void PrivacyCoverView::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::PaletteChange)
        updateSymbol();
    QWidget::changeEvent(event);
}

} // namespace brivalen

#include "app/kit/WarningRow.h"

#include "app/kit/AppDisplay.h"
#include "app/kit/AppPalette.h"
#include "app/kit/SymbolIcon.h"
#include "app/kit/TextLabels.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace brivalen {

WarningRow::WarningRow(const QString &message, std::function<void()> onDismiss, QWidget *parent)
    : QWidget(parent)
    , m_message(message)
    , m_onDismiss(std::move(onDismiss))
    , m_symbol(new QLabel(this))
    , m_text(new QLabel(this))
{
    setObjectName(QStringLiteral("warningRow"));
    m_symbol->setObjectName(QStringLiteral("warningRow.symbol"));
    m_symbol->setAccessibleName(QString());
    m_symbol->setFocusPolicy(Qt::NoFocus);
    m_text->setObjectName(QStringLiteral("warningRow.message"));
    m_text->setTextFormat(Qt::PlainText);
    m_text->setWordWrap(true);
    m_text->setAlignment(Qt::AlignLeading | Qt::AlignTop);
    m_text->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    m_text->setText(withUnbreakableSpaces(m_message));
    applyJournalFont(m_text, AppTextStyle::footnote);

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    layout->addWidget(m_symbol, 0, Qt::AlignTop);
    layout->addWidget(m_text, 1, Qt::AlignTop);
    if (m_onDismiss) {
        m_dismiss = new QPushButton(this);
        m_dismiss->setObjectName(QStringLiteral("warningRow.dismiss"));
        m_dismiss->setFlat(true);
        m_dismiss->setAutoDefault(false);
        m_dismiss->setMinimumSize(44, 44);
        applyJournalFont(m_dismiss, AppTextStyle::footnote);
        connect(m_dismiss, &QPushButton::clicked, this, [this] {
            if (m_onDismiss)
                m_onDismiss();
        });
        layout->addWidget(m_dismiss, 0, Qt::AlignTop);
    }

    connect(&AppDisplay::shared(), &AppDisplay::appearanceChanged, this, &WarningRow::updateSymbol);
    connect(&AppDisplay::shared(), &AppDisplay::textSizeChanged, this, &WarningRow::updateSymbol);
    updateSymbol();
    retranslate();
}

void WarningRow::setMessage(const QString &message)
{
    m_message = message;
    m_text->setText(withUnbreakableSpaces(message));
    retranslate();
}

void WarningRow::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}

void WarningRow::retranslate()
{
    const QString spoken = tr("Attention. ") + m_message;
    m_text->setAccessibleName(spoken);
    setAccessibleName(spoken);
    if (m_dismiss)
        m_dismiss->setText(tr("Fermer"));
}

void WarningRow::updateSymbol()
{
    // The sign matches the first line of the footnote text.
    const int size = qMax(12, QFontMetrics(m_text->font()).height());
    m_symbol->setFixedSize(size, size);
    showSymbol(m_symbol, QStringLiteral("exclamationmark.triangle"), size, JournalColor::warning);
}

} // namespace brivalen

/*
 * Shows a centred column of lock symbol, title, error text and unlock button. The button calls the
 * controller, whose two change signals lead back to updateState(), so the view keeps no lock state
 * of its own and reads the error and the progress from the controller each time. Language and
 * palette changes arrive through changeEvent() and renew the texts or the colours. The view holds
 * a reference to the controller, which therefore has to outlive it.
 */
#include "app/shell/AppLockView.h"

#include "app/shell/AppDisplay.h"
#include "app/shell/AppLockController.h"
#include "app/shell/AppPalette.h"
#include "app/shell/SymbolIcon.h"

#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace brivalen {

AppLockView::AppLockView(AppLockController &controller, QWidget *parent)
    : QWidget(parent)
    , m_controller(controller)
    , m_symbol(new QLabel(this))
    , m_title(new QLabel(this))
    , m_error(new QLabel(this))
    , m_unlock(new QPushButton(this))
{
    setObjectName(QStringLiteral("appLockView"));
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Window);

    m_title->setObjectName(QStringLiteral("appLockView.title"));
    m_title->setAlignment(Qt::AlignCenter);
    m_title->setWordWrap(true);
    applyJournalFont(m_title, AppTextStyle::title3, QFont::DemiBold);
    m_error->setObjectName(QStringLiteral("appLockView.error"));
    m_error->setAlignment(Qt::AlignCenter);
    m_error->setWordWrap(true);
    // Plain text shows the controller's message as written: a character such as < is not taken for
    // markup.
    m_error->setTextFormat(Qt::PlainText);
    applyJournalFont(m_error, AppTextStyle::footnote);
    m_unlock->setObjectName(QStringLiteral("appLockView.unlock"));
    m_unlock->setDefault(true);
    m_unlock->setAutoDefault(true);
    m_unlock->setMinimumHeight(32);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(32, 0, 32, 0);
    layout->setSpacing(20);
    // Equal stretches here and after the button keep the column vertically centred.
    layout->addStretch(1);
    layout->addWidget(m_symbol, 0, Qt::AlignHCenter);
    layout->addWidget(m_title, 0, Qt::AlignHCenter);
    layout->addWidget(m_error, 0, Qt::AlignHCenter);
    layout->addWidget(m_unlock, 0, Qt::AlignHCenter);
    layout->addStretch(1);

    connect(m_unlock, &QPushButton::clicked, &m_controller, &AppLockController::unlock);
    connect(&m_controller, &AppLockController::errorMessageChanged, this,
            &AppLockView::updateState);
    connect(&m_controller, &AppLockController::isAuthenticatingChanged, this,
            &AppLockView::updateState);
    // The signals only report later changes, so the first texts, colours and state are set by
    // hand.
    retranslate();
    updateColors();
    updateState();
}

void AppLockView::retranslate()
{
    m_title->setText(tr("Brivalen est verrouillé"));
    m_unlock->setText(tr("Déverrouiller"));
}

void AppLockView::updateState()
{
    const auto message = m_controller.errorMessage();
    m_error->setVisible(message.has_value());
    m_error->setText(message.value_or(QString()));
    // Disabled while an authentication runs, so that a second click cannot ask for another one.
    m_unlock->setEnabled(!m_controller.isAuthenticating());
}

void AppLockView::updateColors()
{
    // The symbol is a bitmap drawn in one colour, so a palette change needs a new one.
    m_symbol->setPixmap(symbolPixmap(QStringLiteral("lock.fill"), 44,
                                     journalColor(JournalColor::secondaryText),
                                     devicePixelRatioF()));
    QPalette errorPalette = m_error->palette();
    errorPalette.setColor(QPalette::WindowText, journalColor(JournalColor::secondaryText));
    m_error->setPalette(errorPalette);
    // A prominent button: the accent colour with its own text colour.
    QPalette buttonPalette = m_unlock->palette();
    buttonPalette.setColor(QPalette::Button, journalColor(JournalColor::accent));
    buttonPalette.setColor(QPalette::ButtonText, journalColor(JournalColor::onAccent));
    m_unlock->setPalette(buttonPalette);
}

void AppLockView::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    else if (event->type() == QEvent::PaletteChange)
        updateColors();
    QWidget::changeEvent(event);
}

} // namespace brivalen

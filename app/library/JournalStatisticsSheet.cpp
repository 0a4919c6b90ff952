/*
 * Shows the journal's figures in a dialog with two pages in one place: the scrolling cards and, on
 * request, a screen made by a function the owner supplies. A snapshot from contentOf() goes to
 * setContent(), which rebuilds the cards when it differs; a change of language rebuilds them as
 * well. Pressing the close button or the places tile only emits a signal for the owner to act on.
 */
#include "app/library/JournalStatisticsSheet.h"

#include "app/kit/AppDisplay.h"
#include "app/kit/ContentScrollArea.h"
#include "app/kit/FollowLanguage.h"
#include "app/kit/SymbolIcon.h"
#include "app/library/JournalOverviewCards.h"
#include "app/library/LibraryViewModel.h"
#include "app/services/LibraryModel.h"

#include <QDialogButtonBox>
#include <QFrame>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace brivalen {

JournalStatisticsSheet::Content JournalStatisticsSheet::contentOf(const LibraryViewModel &window)
{
    const LibraryViewModel::OverviewFigures figures = window.overviewFigures();
    // Filled by position, so this list must follow the order of the fields in Content.
    return {window.model() != nullptr, figures.count, figures.days, figures.words, figures.places,
            window.state().rhythm};
}

JournalStatisticsSheet::JournalStatisticsSheet(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("journal.statistics"));
    setWindowModality(Qt::WindowModal);
    setMinimumSize(580, 440);
    resize(660, 620);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 12);
    auto *scroll = new ContentScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *content = new QWidget(scroll);
    m_stack = new QVBoxLayout(content);
    m_stack->setContentsMargins(24, 24, 24, 24);
    m_stack->setSpacing(24);
    // The stretch stays last and holds the cards at the top; setVaultOverview() counts on it when
    // it inserts the link at count() - 1.
    m_stack->addStretch(1);
    scroll->setWidget(content);
    layout->addWidget(scroll, 1);
    m_figures = scroll;

    auto *buttons = new QDialogButtonBox(this);
    buttons->setContentsMargins(24, 0, 24, 0);
    QPushButton *close = buttons->addButton(QString(), QDialogButtonBox::AcceptRole);
    close->setObjectName(QStringLiteral("journal.statistics.close"));
    // The press does not close the dialog by itself: that is left to whoever receives the signal.
    connect(close, &QPushButton::clicked, this, &JournalStatisticsSheet::closeRequested);
    layout->addWidget(buttons);
    // The titles, the cards' captions and the vault's screen in the language in force.
    followLanguage(this, [this, close] {
        setWindowTitle(tr("Votre journal"));
        close->setText(tr("Fermer"));
        if (m_vaultLink)
            m_vaultLink->setText(tr("État du coffre"));
        if (m_overview) {
            const bool shown = m_overview->isVisible();
            // Set to null after the deletion because showVaultOverview() builds a page only when
            // there is none.
            delete m_overview;
            m_overview = nullptr;
            if (shown)
                showVaultOverview();
        }
        rebuild();
    });
}

void JournalStatisticsSheet::setContent(const Content &content)
{
    // The test on m_rhythm lets a first content equal to the default one still build its cards.
    if (content == m_content && m_rhythm)
        return;
    m_content = content;
    rebuild();
}

void JournalStatisticsSheet::rebuild()
{
    for (QWidget *old : {m_tiles, m_rhythm}) {
        if (old) {
            m_stack->removeWidget(old);
            // Hidden at once so that old and new cards are not seen together, but deleted later: a
            // press on the places tile may lead back here while the old card is still running its
            // handler.
            old->hide();
            old->deleteLater();
        }
    }
    // Cleared because no tiles are made without a model, and the next rebuild would otherwise
    // touch the deleted ones.
    m_tiles = nullptr;
    QWidget *content = m_stack->parentWidget();
    int at = 0;
    if (m_content.hasModel) {
        m_tiles = new JournalOverviewCards(
            {m_content.count, m_content.days, m_content.words, m_content.places}, true, false, {},
            [this] { Q_EMIT placesRequested(); }, content);
        m_stack->insertWidget(at++, m_tiles);
    }
    m_rhythm = new JournalRhythmCard(m_content.rhythm, content);
    m_stack->insertWidget(at, m_rhythm);
}

void JournalStatisticsSheet::setVaultOverview(std::function<QWidget *(QWidget *parent)> make)
{
    m_makeVaultOverview = std::move(make);
    if (m_vaultLink || !m_makeVaultOverview)
        return;
    // Made once, even when the function is replaced later. If this comes before any content, the
    // link lands at 0, and rebuild() later inserts its cards above it.
    auto *link = new QToolButton(m_stack->parentWidget());
    link->setObjectName(QStringLiteral("journal.statistics.vault"));
    link->setText(tr("État du coffre"));
    link->setIcon(symbolIcon(QStringLiteral("lock.shield"), JournalColor::accent));
    link->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    link->setAutoRaise(true);
    applyJournalFont(link, AppTextStyle::body);
    applySymbolSize(link, 16);
    connect(link, &QToolButton::clicked, this, &JournalStatisticsSheet::showVaultOverview);
    // Under the figures, above the closing stretch.
    m_stack->insertWidget(m_stack->count() - 1, link, 0, Qt::AlignLeft);
    m_vaultLink = link;
}

void JournalStatisticsSheet::showVaultOverview()
{
    if (!m_makeVaultOverview)
        return;
    if (!m_overview) {
        m_overview = new QWidget(this);
        m_overview->setObjectName(QStringLiteral("journal.statistics.vaultPage"));
        auto *column = new QVBoxLayout(m_overview);
        column->setContentsMargins(12, 8, 12, 0);
        auto *back = new QToolButton(m_overview);
        back->setObjectName(QStringLiteral("journal.statistics.back"));
        back->setText(tr("Votre journal"));
        back->setIcon(symbolIcon(QStringLiteral("chevron.left"), JournalColor::accent));
        back->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        back->setAutoRaise(true);
        connect(back, &QToolButton::clicked, this, [this] {
            m_overview->hide();
            m_figures->show();
        });
        column->addWidget(back, 0, Qt::AlignLeft);
        column->addWidget(m_makeVaultOverview(m_overview), 1);
        // Index 1 lies between the figures and the buttons, which the constructor added in that
        // order.
        static_cast<QVBoxLayout *>(layout())->insertWidget(1, m_overview, 1);
    }
    m_figures->hide();
    m_overview->show();
}

void JournalStatisticsSheet::reject()
{
    // The sheet goes whoever closes it (its button, Escape, or the window dismissing it), then
    // tells its owner.
    QDialog::reject();
    // By now the dialog is hidden, so the owner finds it closed when it reacts.
    Q_EMIT closeRequested();
}

} // namespace brivalen

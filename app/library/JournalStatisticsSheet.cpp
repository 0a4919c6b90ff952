#include "app/library/JournalStatisticsSheet.h"

#include "app/shell/AppDisplay.h"

#include <QDialogButtonBox>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace brivalen {

namespace {

// One tile: the figure large, its name below it.
QLabel *addTile(QGridLayout *grid, int row, int column, const QString &name, const QString &id,
                QWidget *parent)
{
    auto *tile = new QFrame(parent);
    tile->setObjectName(id);
    tile->setFrameShape(QFrame::StyledPanel);
    tile->setMinimumHeight(96);
    auto *layout = new QVBoxLayout(tile);
    layout->setContentsMargins(16, 12, 16, 12);
    auto *figure = new QLabel(tile);
    applyJournalFont(figure, AppTextStyle::title, QFont::Bold);
    layout->addWidget(figure);
    auto *label = new QLabel(name, tile);
    label->setForegroundRole(QPalette::PlaceholderText);
    applyJournalFont(label, AppTextStyle::subheadline);
    layout->addWidget(label);
    layout->addStretch(1);
    tile->setAccessibleName(name);
    grid->addWidget(tile, row, column);
    return figure;
}

} // namespace

JournalStatisticsSheet::JournalStatisticsSheet(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("journal.statistics"));
    setWindowTitle(tr("Votre journal"));
    setWindowModality(Qt::WindowModal);
    setMinimumSize(580, 440);
    resize(660, 620);

    auto *layout = new QVBoxLayout(this);
    auto *scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *content = new QWidget(scroll);
    auto *stack = new QVBoxLayout(content);
    stack->setContentsMargins(24, 24, 24, 24);
    stack->setSpacing(24);

    m_tiles = new QWidget(content);
    auto *grid = new QGridLayout(m_tiles);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(12);
    m_count =
        addTile(grid, 0, 0, tr("Souvenirs"), QStringLiteral("journal.statistics.count"), m_tiles);
    m_days = addTile(grid, 0, 1, tr("Jours d’écriture"), QStringLiteral("journal.statistics.days"),
                     m_tiles);
    m_words =
        addTile(grid, 1, 0, tr("Mots écrits"), QStringLiteral("journal.statistics.words"), m_tiles);
    m_places = addTile(grid, 1, 1, tr("Souvenirs localisés"),
                       QStringLiteral("journal.statistics.places"), m_tiles);
    stack->addWidget(m_tiles);

    m_sections = new QVBoxLayout;
    m_sections->setSpacing(24);
    stack->addLayout(m_sections);
    stack->addStretch(1);
    scroll->setWidget(content);
    layout->addWidget(scroll, 1);

    auto *buttons = new QDialogButtonBox(this);
    QPushButton *close = buttons->addButton(tr("Fermer"), QDialogButtonBox::AcceptRole);
    close->setObjectName(QStringLiteral("journal.statistics.close"));
    connect(close, &QPushButton::clicked, this, &JournalStatisticsSheet::closeRequested);
    layout->addWidget(buttons);
    setFigures({});
}

QString JournalStatisticsSheet::figureText(const std::optional<qint64> &figure)
{
    return figure ? QLocale().toString(*figure) : QStringLiteral("\u2014");
}

void JournalStatisticsSheet::setFigures(const Figures &figures)
{
    m_tiles->setVisible(figures.hasModel);
    m_count->setText(figureText(figures.count));
    m_days->setText(figureText(figures.days));
    m_words->setText(figureText(figures.words));
    m_places->setText(figureText(figures.places));
}

void JournalStatisticsSheet::setCards(QWidget *cards)
{
    cards->setParent(m_tiles->parentWidget());
    static_cast<QVBoxLayout *>(m_tiles->parentWidget()->layout())->replaceWidget(m_tiles, cards);
    m_tiles->hide();
    m_tiles = cards;
}

void JournalStatisticsSheet::addSection(QWidget *section)
{
    m_sections->addWidget(section);
}

void JournalStatisticsSheet::reject()
{
    // The sheet goes whoever closes it (its button, Escape, or the window dismissing it), then
    // tells its owner.
    QDialog::reject();
    Q_EMIT closeRequested();
}

} // namespace brivalen

#include "app/calendar/CalendarSourceFilterButton.h"

#include "app/calendar/CalendarEventChipItem.h"
#include "app/calendar/CalendarWorkspaceState.h"
#include "app/kit/AppDisplay.h"
#include "app/kit/ContentScrollArea.h"
#include "app/kit/PopupPlacement.h"
#include "app/kit/SymbolIcon.h"
#include "app/kit/TextLabels.h"
#include "app/services/AppLanguageState.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QStyleOptionToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace brivalen {

namespace {

constexpr int maximumNameWidth = 280;

} // namespace

CalendarSourceFilterButton::CalendarSourceFilterButton(CalendarWorkspaceState &workspace,
                                                       bool tasksOnly, QWidget *parent)
    : QToolButton(parent)
    , m_workspace(workspace)
    , m_tasksOnly(tasksOnly)
    , m_popup(new QFrame(this, Qt::Popup))
    , m_rows(nullptr)
{
    setObjectName(QStringLiteral("calendar.sources.filter"));
    setAutoRaise(true);
    setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    setIcon(symbolIcon(QStringLiteral("line.3.horizontal.decrease.circle"), QPalette::ButtonText));
    applySymbolSize(this, 16);
    m_popup->setObjectName(QStringLiteral("calendar.sources.popup"));
    m_popup->setFrameShape(QFrame::StyledPanel);
    m_popup->setFixedWidth(320);
    connect(this, &QToolButton::clicked, this, &CalendarSourceFilterButton::showPopup);
    connect(&workspace, &CalendarWorkspaceState::hiddenSourcesChanged, this, [this] {
        updateTitle();
        // The row that was clicked is still handling its click: refill afterwards.
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (m_popup->isVisible())
                    fillPopup();
            },
            Qt::QueuedConnection);
    });
    // The title and an open popup, in the language in force.
    connect(&AppLanguageState::shared(), &AppLanguageState::languageChanged, this, [this] {
        updateTitle();
        if (m_popup->isVisible())
            fillPopup();
    });
    updateTitle();
}

void CalendarSourceFilterButton::setSources(const QList<CalendarDisplaySource> &sources)
{
    m_sources = sources;
    updateTitle();
    if (m_popup->isVisible())
        fillPopup();
}

QList<CalendarDisplaySource> CalendarSourceFilterButton::listedSources() const
{
    return CalendarDisplaySource::listed(m_sources, m_tasksOnly);
}

QString CalendarSourceFilterButton::title() const
{
    qsizetype shown = 0;
    for (const CalendarDisplaySource &source : listedSources())
        shown += m_workspace.hiddenSources().contains(source.id()) ? 0 : 1;
    return tr("Calendriers") + QStringLiteral(" · ") + QString::number(shown);
}

void CalendarSourceFilterButton::setIconOnly(bool iconOnly)
{
    m_iconOnly = iconOnly;
    setToolButtonStyle(iconOnly ? Qt::ToolButtonIconOnly : Qt::ToolButtonTextBesideIcon);
}

int CalendarSourceFilterButton::widthWithTitle() const
{
    return widthIn(Qt::ToolButtonTextBesideIcon);
}

int CalendarSourceFilterButton::widthOfSymbol() const
{
    return widthIn(Qt::ToolButtonIconOnly);
}

// As QToolButton measures itself, in that form.
int CalendarSourceFilterButton::widthIn(Qt::ToolButtonStyle form) const
{
    QStyleOptionToolButton option;
    initStyleOption(&option);
    option.toolButtonStyle = form;
    QSize contents = option.iconSize;
    if (form == Qt::ToolButtonTextBesideIcon) {
        const QFontMetrics metrics = fontMetrics();
        const QSize label = metrics.size(Qt::TextShowMnemonic, text());
        contents =
            QSize(option.iconSize.width() + 4 + label.width() + 2 * metrics.horizontalAdvance(u' '),
                  std::max(option.iconSize.height(), label.height()));
    }
    option.rect.setSize(contents);
    return style()->sizeFromContents(QStyle::CT_ToolButton, &option, contents, this).width();
}

void CalendarSourceFilterButton::updateTitle()
{
    setText(title());
    setToolTip(title());
    setAccessibleName(title());
}

void CalendarSourceFilterButton::showPopup()
{
    fillPopup();
    brivalen::showPopup(m_popup, this, true);
}

void CalendarSourceFilterButton::fillPopup()
{
    delete m_popup->layout();
    qDeleteAll(m_popup->findChildren<QWidget *>(Qt::FindDirectChildrenOnly));
    auto *layout = new QVBoxLayout(m_popup);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->setSpacing(12);

    auto *header = new QHBoxLayout;
    header->addWidget(textLabel(tr("Calendriers"), AppTextStyle::headline));
    header->addStretch(1);
    auto *close = new QPushButton(tr("Fermer"), m_popup);
    close->setFlat(true);
    connect(close, &QPushButton::clicked, m_popup, &QWidget::hide);
    header->addWidget(close);
    layout->addLayout(header);

    const QList<CalendarDisplaySource> listed = listedSources();
    auto *all = new QHBoxLayout;
    auto *showAll = new QPushButton(tr("Tout afficher"), m_popup);
    showAll->setObjectName(QStringLiteral("calendar.sources.show_all"));
    auto *hideAll = new QPushButton(tr("Tout masquer"), m_popup);
    hideAll->setObjectName(QStringLiteral("calendar.sources.hide_all"));
    for (QPushButton *button : {showAll, hideAll}) {
        button->setFlat(true);
        applyJournalFont(button, AppTextStyle::caption);
        all->addWidget(button);
    }
    all->addStretch(1);
    connect(showAll, &QPushButton::clicked, this, [this, listed] {
        for (const CalendarDisplaySource &source : listed)
            m_workspace.showSource(source.id());
    });
    connect(hideAll, &QPushButton::clicked, this, [this, listed] {
        for (const CalendarDisplaySource &source : listed)
            m_workspace.hideSource(source.id());
    });
    layout->addLayout(all);
    auto *divider = new QFrame(m_popup);
    divider->setFrameShape(QFrame::HLine);
    layout->addWidget(divider);

    auto *scroll = new ContentScrollArea(m_popup);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setMaximumHeight(360);
    auto *content = new QWidget;
    auto *rows = new QVBoxLayout(content);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(2);
    const MacColorTraits traits = AppDisplay::shared().traits();
    for (const CalendarDisplaySource &source : listed) {
        const bool hidden = m_workspace.hiddenSources().contains(source.id());
        auto *row = new QPushButton(content);
        row->setObjectName(QStringLiteral("calendar.overview.source"));
        row->setFlat(true);
        row->setAccessibleName(source.name());
        row->setAccessibleDescription(hidden ? tr("Masqué") : tr("Affiché"));
        row->setProperty("sourceID", source.id());
        auto *line = new QHBoxLayout(row);
        line->setContentsMargins(4, 8, 4, 8);
        line->setSpacing(10);
        auto *check = new QLabel(row);
        check->setTextFormat(Qt::PlainText);
        check->setPixmap(
            symbolIcon(hidden ? QStringLiteral("square") : QStringLiteral("checkmark.square.fill"),
                       source.color(traits))
                .pixmap(20, 20));
        line->addWidget(check);
        auto *texts = new QVBoxLayout;
        texts->setSpacing(2);
        // Names from the server are cut to the popup's width; the tool tip holds all of them.
        auto elided = [](QLabel *label, const QString &text) {
            label->setWordWrap(false);
            label->setText(QFontMetrics(label->font())
                               .elidedText(CalendarEventChipItem::paintedText(text), Qt::ElideRight,
                                           maximumNameWidth));
        };
        auto *name = textLabel(QString(), AppTextStyle::subheadline, std::nullopt, row);
        elided(name, source.name());
        texts->addWidget(name);
        auto *account = secondaryLabel(QString(), row, AppTextStyle::caption2);
        elided(account, source.accountName);
        texts->addWidget(account);
        row->setToolTip(CalendarEventChipItem::plainToolTip(source.name()));
        line->addLayout(texts, 1);
        for (QLabel *label : row->findChildren<QLabel *>())
            label->setAttribute(Qt::WA_TransparentForMouseEvents);
        row->setMinimumHeight(line->sizeHint().height());
        const QString key = source.id();
        connect(row, &QPushButton::clicked, this, [this, key] { m_workspace.toggleSource(key); });
        rows->addWidget(row);
    }
    rows->addStretch(1);
    scroll->setWidget(content);
    layout->addWidget(scroll);
}

} // namespace brivalen

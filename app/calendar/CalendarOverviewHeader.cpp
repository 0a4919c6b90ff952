#include "app/calendar/CalendarOverviewHeader.h"

#include "app/calendar/CalendarOccurrenceText.h"
#include "app/calendar/CalendarOverviewModel.h"
#include "app/calendar/CalendarSourceFilterButton.h"
#include "app/calendar/CalendarWorkspaceState.h"
#include "app/kit/AppDisplay.h"
#include "app/kit/FollowLanguage.h"
#include "app/kit/PopupPlacement.h"
#include "app/kit/SymbolIcon.h"
#include "app/services/AppLanguageState.h"

#include <QButtonGroup>
#include <QCalendarWidget>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace brivalen {

namespace {

Qt::DayOfWeek firstDayOfWeek(const GregorianCalendar &calendar)
{
    return Qt::DayOfWeek((calendar.firstWeekday() + 5) % 7 + 1); // Sunday 1 → Qt::Sunday 7
}

} // namespace

CalendarOverviewHeader::CalendarOverviewHeader(CalendarOverviewModel &model,
                                               CalendarSourceFilterButton *filter, QWidget *parent)
    : QWidget(parent)
    , m_model(model)
    , m_filter(filter)
    , m_title(new QToolButton(this))
    , m_periods(new QWidget(this))
    , m_periodGroup(new QButtonGroup(this))
    , m_navigation(new QWidget(this))
    , m_layout(new QGridLayout(this))
    , m_popup(new QFrame(this, Qt::Popup))
    , m_picker(new QCalendarWidget(m_popup))
{
    setObjectName(QStringLiteral("calendar.overview.header"));
    // As high as its rows, no more.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    m_title->setObjectName(QStringLiteral("calendar.overview.title"));
    m_title->setAutoRaise(true);
    m_title->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_title->setLayoutDirection(Qt::RightToLeft); // the chevron after the title
    m_title->setIcon(symbolIcon(QStringLiteral("chevron.down"), JournalColor::secondaryText));
    applySymbolSize(m_title, 16);
    applyJournalFont(m_title, AppTextStyle::title2, QFont::DemiBold);
    // Shortened only where even the narrowest form leaves it too little room: the window keeps
    // its size.
    m_title->setMinimumWidth(120);
    // Sizes change with the text size: arranged again with the new fonts.
    connect(&AppDisplay::shared(), &AppDisplay::textSizeChanged, this,
            &CalendarOverviewHeader::arrange);
    connect(m_title, &QToolButton::clicked, this, &CalendarOverviewHeader::openDatePopup);

    m_periods->setObjectName(QStringLiteral("calendar.overview.period"));
    m_periods->setAccessibleName(tr("Vue du calendrier"));
    auto *periods = new QHBoxLayout(m_periods);
    periods->setContentsMargins(0, 0, 0, 0);
    periods->setSpacing(0);
    const QList<std::pair<CalendarViewport, QString>> cases = {
        {CalendarViewport::day, tr("Jour")},
        {CalendarViewport::week, tr("Semaine")},
        {CalendarViewport::month, tr("Mois")},
        {CalendarViewport::year, tr("Année")},
    };
    for (const auto &[period, label] : cases) {
        auto *button = new QToolButton(m_periods);
        button->setText(label);
        button->setCheckable(true);
        button->setObjectName(QStringLiteral("calendar.overview.period.") + period.rawValue());
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        m_periodGroup->addButton(button, int(period.value()));
        periods->addWidget(button);
    }
    m_periodGroup->setExclusive(true);
    // The chosen period stands out in the accent colour, in light and dark alike. The sheet
    // gives each button its text colour from whether it is the chosen one when it is polished,
    // so that its palette says the colour its text is drawn in: a palette set on a button besides
    // would be put back, by the next polish of the sheet (a new text size or appearance), to the
    // one the button had when the sheet was polished before, which may be the chosen button's.
    auto stylePeriods = [this] {
        QColor hover = journalColor(JournalColor::secondaryText);
        hover.setAlphaF(0.15);
        m_periods->setStyleSheet(
            QStringLiteral("QToolButton { background: transparent; border: none; "
                           "border-radius: 7px; padding: 4px 12px; color: %1; }"
                           "QToolButton:hover:!checked { background: %2; }"
                           "QToolButton[chosen=\"true\"] { background: %3; color: %4; }")
                .arg(QGuiApplication::palette().color(QPalette::ButtonText).name(),
                     hover.name(QColor::HexArgb), journalColor(JournalColor::accent).name(),
                     journalColor(JournalColor::onAccent).name()));
    };
    stylePeriods();
    connect(&AppDisplay::shared(), &AppDisplay::appearanceChanged, this, stylePeriods);
    for (QAbstractButton *button : m_periodGroup->buttons()) {
        connect(button, &QAbstractButton::toggled, this, [button](bool checked) {
            button->setProperty("chosen", checked);
            button->style()->unpolish(button);
            button->style()->polish(button);
            button->update();
        });
    }
    connect(m_periodGroup, &QButtonGroup::idClicked, this, [this](int id) {
        m_model.workspace().setPeriod(CalendarViewport(CalendarViewport::Value(id)));
    });

    auto *navigation = new QHBoxLayout(m_navigation);
    navigation->setContentsMargins(0, 0, 0, 0);
    navigation->setSpacing(0);
    auto *previous = new QToolButton(m_navigation);
    previous->setObjectName(QStringLiteral("calendar.overview.previous"));
    previous->setIcon(symbolIcon(QStringLiteral("chevron.left"), QPalette::ButtonText));
    previous->setToolTip(tr("Précédent"));
    previous->setAccessibleName(tr("Précédent"));
    previous->setAutoRaise(true);
    previous->setFixedSize(32, 32);
    auto *today = new QToolButton(m_navigation);
    today->setObjectName(QStringLiteral("calendar.overview.today"));
    today->setText(tr("Aujourd’hui"));
    today->setAutoRaise(true);
    auto *next = new QToolButton(m_navigation);
    next->setObjectName(QStringLiteral("calendar.overview.next"));
    next->setIcon(symbolIcon(QStringLiteral("chevron.right"), QPalette::ButtonText));
    next->setToolTip(tr("Suivant"));
    next->setAccessibleName(tr("Suivant"));
    next->setAutoRaise(true);
    next->setFixedSize(32, 32);
    navigation->addWidget(previous);
    navigation->addWidget(today);
    navigation->addWidget(next);
    connect(previous, &QToolButton::clicked, this, [this] { step(-1); });
    connect(next, &QToolButton::clicked, this, [this] { step(1); });
    connect(today, &QToolButton::clicked, this, &CalendarOverviewHeader::showToday);
    // Texts set once above, in the language in force.
    followLanguage(this, [this, previous, today, next] {
        m_periods->setAccessibleName(tr("Vue du calendrier"));
        const std::pair<CalendarViewport::Value, QString> periods[] = {
            {CalendarViewport::day, tr("Jour")},
            {CalendarViewport::week, tr("Semaine")},
            {CalendarViewport::month, tr("Mois")},
            {CalendarViewport::year, tr("Année")},
        };
        for (const auto &[period, label] : periods)
            if (QAbstractButton *button = m_periodGroup->button(int(period)))
                button->setText(label);
        previous->setToolTip(tr("Précédent"));
        previous->setAccessibleName(tr("Précédent"));
        today->setText(tr("Aujourd’hui"));
        next->setToolTip(tr("Suivant"));
        next->setAccessibleName(tr("Suivant"));
        m_picker->setAccessibleName(tr("Date"));
    });
    connect(&AppLanguageState::shared(), &AppLanguageState::languageChanged, this,
            &CalendarOverviewHeader::updateTitle);

    m_popup->setObjectName(QStringLiteral("calendar.overview.date_popup"));
    m_popup->installEventFilter(this);
    auto *popupLayout = new QVBoxLayout(m_popup);
    popupLayout->addWidget(m_picker);
    m_popup->setFixedWidth(320);
    m_picker->setObjectName(QStringLiteral("calendar.overview.date_picker"));
    m_picker->setAccessibleName(tr("Date"));
    m_picker->setFirstDayOfWeek(firstDayOfWeek(m_model.calendar()));
    connect(m_picker, &QCalendarWidget::clicked, this, [this](QDate picked) {
        // A new date keeps the time of day; the day picked becomes the selected day too.
        CalendarWorkspaceState &workspace = m_model.workspace();
        const QDateTime local = workspace.date().toTimeZone(m_model.calendar().timeZone());
        if (local.date() == picked)
            return;
        const CalendarDateParts parts = m_model.calendar().parts(workspace.date());
        const auto moved = m_model.calendar().date(
            {picked.year(), picked.month(), picked.day(), parts.hour, parts.minute, parts.second});
        if (!moved)
            return;
        workspace.setDate(*moved);
        workspace.setSelectedDay(*moved);
        m_model.setChoosingDate(false);
        m_popup->hide();
    });

    m_layout->setContentsMargins(20, 14, 20, 14);
    m_layout->setHorizontalSpacing(20);
    m_layout->setVerticalSpacing(12);

    CalendarWorkspaceState &workspace = model.workspace();
    connect(&workspace, &CalendarWorkspaceState::dateChanged, this,
            &CalendarOverviewHeader::updateTitle);
    connect(&workspace, &CalendarWorkspaceState::periodChanged, this,
            &CalendarOverviewHeader::updateTitle);
    // The week's title and the date picker start the week where the columns do.
    connect(&model, &CalendarOverviewModel::visibleIntervalChanged, this, [this] {
        m_picker->setFirstDayOfWeek(firstDayOfWeek(m_model.calendar()));
        updateTitle();
    });
    updateTitle();
    arrange();
}

QString CalendarOverviewHeader::periodTitle() const
{
    const GregorianCalendar &calendar = m_model.calendar();
    const QDateTime date = m_model.workspace().date();
    switch (m_model.workspace().period().value()) {
    case CalendarViewport::day:
        return CalendarOccurrenceText::dateText(date, "yMMMMEEEEd", calendar);
    case CalendarViewport::week: {
        const CalendarInterval interval = m_model.visibleInterval();
        return CalendarOccurrenceText::dateText(interval.start, "dMMM", calendar) +
               QStringLiteral(" – ") +
               CalendarOccurrenceText::dateText(interval.end.addSecs(-1), "yMMMd", calendar);
    }
    case CalendarViewport::month:
        return CalendarOccurrenceText::dateText(date, "yMMMM", calendar);
    case CalendarViewport::year:
        return CalendarOccurrenceText::dateText(date, "y", calendar);
    }
    return {};
}

void CalendarOverviewHeader::step(int by)
{
    CalendarWorkspaceState &workspace = m_model.workspace();
    workspace.setDate(workspace.period().advance(workspace.date(), by, m_model.calendar()));
    workspace.setSelectedDay(workspace.date());
}

void CalendarOverviewHeader::showToday()
{
    CalendarWorkspaceState &workspace = m_model.workspace();
    workspace.setDate(m_model.now());
    workspace.setSelectedDay(workspace.date());
}

void CalendarOverviewHeader::updateTitle()
{
    m_title->setText(periodTitle());
    if (QAbstractButton *button = m_periodGroup->button(int(m_model.workspace().period().value())))
        button->setChecked(true);
    arrange();
}

void CalendarOverviewHeader::openDatePopup()
{
    m_picker->setSelectedDate(
        m_model.workspace().date().toTimeZone(m_model.calendar().timeZone()).date());
    m_model.setChoosingDate(true);
    showPopup(m_popup, m_title);
}

void CalendarOverviewHeader::arrange()
{
    // Wide: one row; compact: the title and the filter, then the periods and the buttons; narrow:
    // the title, the periods and the filter, then the buttons.
    // The periods take the width their titles need at the text size in force, 270 at least.
    // The choice rests on the width alone: the filter is measured with its title whichever form
    // it shows, so that the form chosen cannot change the width needed for another.
    // The title is measured at its style's size, whatever size it was last fitted to.
    const QFont titleFont = AppDisplay::shared().font(AppTextStyle::title2, QFont::DemiBold);
    const int titleChrome =
        m_title->sizeHint().width() - m_title->fontMetrics().horizontalAdvance(m_title->text());
    const int titleWidth = titleChrome + QFontMetrics(titleFont).horizontalAdvance(m_title->text());
    const int periodsWidth = std::max(270, m_periods->sizeHint().width());
    const int navigationWidth = m_navigation->sizeHint().width();
    const int wideWidth =
        titleWidth + 16 + periodsWidth + navigationWidth + m_filter->widthWithTitle() + 4 * 20 + 40;
    // The second row's periods and buttons in a grid of five columns, 20 apart.
    const int compactWidth = std::max(m_periods->sizeHint().width() + navigationWidth + 4 * 20,
                                      titleWidth + 20 + m_filter->widthOfSymbol()) +
                             40;
    // The narrowest form sets the least width whichever form is shown: the window can always be
    // made narrow enough for it.
    setMinimumWidth(std::max({m_title->minimumWidth(),
                              m_periods->sizeHint().width() + 20 + m_filter->widthOfSymbol(),
                              navigationWidth}) +
                    40);
    // Before it has a width, the narrowest form: a wider one would widen the window for itself.
    const int rows = width() >= wideWidth ? 1 : width() >= compactWidth ? 2 : 3;
    // Where the form leaves the title less room than it needs, its text is made smaller, down to
    // the "Normale" size, rather than cut.
    const int titleRoom = width() - 40 - (rows == 2 ? 20 + m_filter->widthOfSymbol() : 0);
    const QFont fitted =
        rows > 1 && titleWidth > titleRoom
            ? AppDisplay::shared().fittedFont(AppTextStyle::title2, QFont::DemiBold,
                                              {m_title->text()}, titleRoom - titleChrome)
            : titleFont;
    if (m_title->font() != fitted)
        m_title->setFont(fitted);
    if (rows == 1)
        m_periods->setFixedWidth(periodsWidth);
    if (rows == m_rows && m_layout->count() > 0)
        return;
    while (QLayoutItem *item = m_layout->takeAt(0))
        delete item; // the widgets stay

    m_filter->setIconOnly(rows > 1);
    m_layout->setColumnStretch(1, 0);
    m_layout->setColumnStretch(3, 0);
    if (rows == 1) {
        m_layout->addWidget(m_title, 0, 0);
        m_layout->setColumnStretch(1, 1);
        m_layout->addWidget(m_periods, 0, 2);
        m_layout->addWidget(m_navigation, 0, 3);
        m_layout->addWidget(m_filter, 0, 4);
    } else {
        m_periods->setMinimumWidth(0);
        m_periods->setMaximumWidth(QWIDGETSIZE_MAX);
        m_layout->setColumnStretch(3, 1);
        if (rows == 2) {
            // The title takes the whole row up to the filter.
            m_layout->addWidget(m_title, 0, 0, 1, 4, Qt::AlignLeft | Qt::AlignAbsolute);
            m_layout->addWidget(m_filter, 0, 4, Qt::AlignRight);
            m_layout->addWidget(m_periods, 1, 0);
            m_layout->addWidget(m_navigation, 1, 1, 1, 3, Qt::AlignLeft | Qt::AlignAbsolute);
        } else {
            // The title has the whole width.
            m_layout->addWidget(m_title, 0, 0, 1, 5, Qt::AlignLeft | Qt::AlignAbsolute);
            m_layout->addWidget(m_periods, 1, 0, 1, 4);
            m_layout->addWidget(m_filter, 1, 4, Qt::AlignRight);
            m_layout->addWidget(m_navigation, 2, 0, 1, 5, Qt::AlignLeft | Qt::AlignAbsolute);
        }
    }
    m_rows = rows;
    // The rows' height, at once: never two rows in one row's height.
    updateGeometry();
}

bool CalendarOverviewHeader::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_popup && event->type() == QEvent::Hide)
        m_model.setChoosingDate(false);
    return QWidget::eventFilter(watched, event);
}

void CalendarOverviewHeader::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    arrange();
}

bool CalendarOverviewHeader::event(QEvent *event)
{
    if (event->type() == QEvent::LayoutRequest)
        arrange();
    return QWidget::event(event);
}

} // namespace brivalen

/*
 * Builds three menu buttons behind an expanding spacer and redraws them when something they
 * reflect changes. Signals from the sync service, the view model, the appearance and the language
 * lead to updateLabels, which works out the look from the current state and ends with
 * updateFilterLabel; changes in the window model take the shorter way to updateFilterLabel alone.
 * While a sync runs, updateLabels starts a timer whose ticks redraw only the sync icon, in the
 * colour updateLabels left in the button's palette. The sync and more menus are filled as they
 * open, so nothing has to refresh their items in between.
 */
#include "app/library/LibraryToolbar.h"

#include "app/kit/AppDisplay.h"
#include "app/kit/FollowLanguage.h"
#include "app/kit/SymbolIcon.h"
#include "app/library/LibraryMenus.h"
#include "app/library/LibraryResources.h"
#include "app/library/LibraryTimelineView.h"
#include "app/library/LibraryViewModel.h"
#include "app/library/LibraryWindowModel.h"
#include "app/services/LibraryModel.h"
#include "app/settings/SettingsView.h"

#include <QLayout>
#include <QMenu>
#include <QPainter>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

namespace brivalen {

namespace {

// Also the unit of the spinner's drawing: its coordinates are written for a square of this side
// and scaled from there.
constexpr int labelSize = 20;
constexpr int libraryToolbarSpacing = 6;
constexpr int spinnerSteps = 12;

// White in the dark appearance, black in the light one.
QColor menuColor()
{
    return AppDisplay::shared().traits().userInterfaceStyle ==
                   MacColorTraits::UserInterfaceStyle::dark
               ? QColor(Qt::white)
               : QColor(Qt::black);
}

// One frame of the small busy indicator shown while a run goes on: twelve spokes, the current
// one darkest.
QIcon spinnerFrame(int step, const QColor &color)
{
    QIcon icon;
    const int side = symbolSize(labelSize);
    // The icon gets a normal and a double-size pixmap, so Qt can pick the one that suits the
    // screen's density.
    for (const int size : {side, 2 * side}) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.translate(size / 2.0, size / 2.0);
        // At size 40 the scale is 2, so a spoke runs from 9 to 16 pixels above the centre with a
        // 3.6-pixel pen.
        const qreal scale = size / qreal(labelSize);
        for (int spoke = 0; spoke < spinnerSteps; ++spoke) {
            QColor shade = color;
            // Steps since this spoke was the current one; adding spinnerSteps before the modulo
            // keeps the result from going negative. At step 0, spoke 11 gives (0 - 11 + 12) % 12 =
            // 1 and opacity 0.93, while spoke 1 gives 11 and 0.23, so the tail fades behind the
            // turn and no spoke vanishes.
            const int age = (step - spoke + spinnerSteps) % spinnerSteps;
            shade.setAlphaF(1.0 - 0.07 * age);
            painter.setPen(QPen(shade, 1.8 * scale, Qt::SolidLine, Qt::RoundCap));
            painter.drawLine(QPointF(0, -4.5 * scale), QPointF(0, -8 * scale));
            painter.rotate(360.0 / spinnerSteps);
        }
        // The painter has to let go of the pixmap before the icon copies it.
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

QToolButton *menuButton(const QString &name, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(name);
    button->setPopupMode(QToolButton::InstantPopup);
    button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    button->setAutoRaise(true);
    applySymbolSize(button, labelSize);
    // A toolbar menu shows its label alone, without the style's small arrow.
    button->setStyleSheet(QStringLiteral("QToolButton::menu-indicator { image: none; width: 0; }"));
    // A tool button does not take ownership of its menu, so the parent given here is what frees
    // it.
    auto *menu = new QMenu(button);
    menu->setObjectName(name + QStringLiteral(".menu"));
    button->setMenu(menu);
    return button;
}

} // namespace

LibraryToolbar::LibraryToolbar(QToolBar *toolbar, LibraryViewModel &model,
                               LibraryTimelineView *timeline, QObject *parent)
    : QObject(parent)
    , m_model(model)
    , m_spinner(new QTimer(this))
{
    initSymbolResources();
    applySymbolSize(toolbar, labelSize);
    toolbar->setContentsMargins(8, 2, 12, 2);
    toolbar->layout()->setSpacing(libraryToolbarSpacing);
    // Takes up the free width and so pushes the items added after it to the end of the toolbar.
    auto *spacer = new QWidget(toolbar);
    spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    toolbar->addWidget(spacer);

    m_sync = menuButton(QStringLiteral("journal.sync"), toolbar);
    // A widget in a toolbar is shown and hidden through its action, so the action is kept for
    // updateLabels.
    m_syncAction = toolbar->addWidget(m_sync);
    connect(m_sync->menu(), &QMenu::aboutToShow, this, [this] {
        fillLibraryMenu(m_sync->menu(), librarySyncMenu(m_model),
                        m_sync->palette().color(QPalette::ButtonText));
    });

    m_filter = menuButton(QStringLiteral("journal.filters"), toolbar);
    m_filter->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    toolbar->addWidget(m_filter);
    if (timeline) {
        QMenu *filters = m_filter->menu();
        // The timeline is the context object, so the connection ends with it. Without a timeline
        // the button stays, but nothing here fills its menu.
        connect(filters, &QMenu::aboutToShow, timeline,
                [timeline, filters] { timeline->fillFilterMenu(filters); });
    }

    m_more = menuButton(QStringLiteral("journal.more"), toolbar);
    toolbar->addWidget(m_more);
    connect(m_more->menu(), &QMenu::aboutToShow, this,
            [this] { fillLibraryMenu(m_more->menu(), libraryMoreMenu(m_model), menuColor()); });

    // Twelve steps of 80 ms make a turn of just under a second.
    m_spinner->setInterval(80);
    connect(m_spinner, &QTimer::timeout, this, &LibraryToolbar::advanceSpinner);

    if (SyncControl *sync = m_model.services().sync) {
        connect(sync, &SyncControl::phaseChanged, this, &LibraryToolbar::updateLabels);
        connect(sync, &SyncControl::backupStatusChanged, this, &LibraryToolbar::updateLabels);
    }
    connect(&m_model, &LibraryViewModel::modelChanged, this, [this] {
        if (LibraryModel *library = m_model.model())
            connect(library, &LibraryModel::memosChanged, this, &LibraryToolbar::updateLabels);
        updateLabels();
    });
    connect(&m_model.windowModel(), &LibraryWindowModel::stateChanged, this,
            &LibraryToolbar::updateFilterLabel);
    connect(&AppDisplay::shared(), &AppDisplay::appearanceChanged, this,
            &LibraryToolbar::updateLabels);
    followLanguage(this, [this] { updateLabels(); });
}

void LibraryToolbar::updateLabels()
{
    // Without a sync service a default SyncPhase stands in, so the code below needs no further
    // null checks.
    const SyncControl *sync = m_model.services().sync;
    const SyncPhase phase = sync ? sync->phase() : SyncPhase();
    const QString status = m_model.windowModel().syncStatusText();
    const QColor color =
        syncNeedsAttention(phase) ? journalColor(JournalColor::warning) : menuColor();

    // The sync menu leads to the sync settings: it shows once the settings have that page.
    m_syncAction->setVisible(
        showsSyncMenu(phase) &&
        availableMacSettingsCategories().contains(MacSettingsCategory::sync));
    // The colour goes into the palette as well as the icon, because advanceSpinner and the sync
    // menu read it back from there.
    QPalette colors = m_sync->palette();
    colors.setColor(QPalette::ButtonText, color);
    m_sync->setPalette(colors);
    m_sync->setToolTip(status);
    if (phase.kind == SyncPhase::Kind::syncing) {
        m_sync->setAccessibleName(tr("Synchronisation en cours"));
        // Other signals can bring updateLabels here again during the same sync; a running timer
        // keeps its step, so the animation does not jump back to the first spoke.
        if (!m_spinner->isActive()) {
            m_spinnerStep = 0;
            m_spinner->start();
        }
        // Drawn at once, since the first tick comes only after a full interval.
        m_sync->setIcon(spinnerFrame(m_spinnerStep, color));
    } else {
        m_spinner->stop();
        m_sync->setAccessibleName(tr("Synchronisation"));
        m_sync->setIcon(symbolIcon(syncLabelSymbol(phase), color));
    }

    m_more->setIcon(symbolIcon(QStringLiteral("ellipsis"), menuColor()));
    m_more->setToolTip(tr("Plus"));
    m_more->setAccessibleName(tr("Plus"));
    updateFilterLabel();
}

void LibraryToolbar::updateFilterLabel()
{
    // The label turns to the filled symbol in the accent colour while a filter narrows the
    // timeline.
    const bool active = m_model.windowModel().state().hasActiveFilters();
    const QColor color = active ? journalColor(JournalColor::accent) : menuColor();
    m_filter->setIcon(symbolIcon(active ? QStringLiteral("line.3.horizontal.decrease.circle.fill")
                                        : QStringLiteral("line.3.horizontal.decrease.circle"),
                                 color));
    QPalette colors = m_filter->palette();
    colors.setColor(QPalette::ButtonText, color);
    m_filter->setPalette(colors);
    m_filter->setText(tr("Filtrer"));
    m_filter->setToolTip(tr("Filtrer"));
    m_filter->setAccessibleName(tr("Filtrer"));
}

void LibraryToolbar::advanceSpinner()
{
    m_spinnerStep = (m_spinnerStep + 1) % spinnerSteps;
    m_sync->setIcon(spinnerFrame(m_spinnerStep, m_sync->palette().color(QPalette::ButtonText)));
}

} // namespace brivalen

/*
 * Builds the settings window: a sidebar of categories beside one content area that holds a single
 * page at a time. A click on a row travels as selectionChanged to selectCategory, which stores the
 * category, checks the row and has rebuildPage construct a fresh page for setContent to swap in.
 * Pages are not kept between visits, so a change of language, text size or microphone permission
 * is shown by building the page again. The vault screen is the exception: it replaces the content
 * while the stored category stays put. hostSettingsView puts such a view into a window and makes a
 * new one whenever the route's page changes.
 */
#include "app/settings/SettingsView.h"

#include "app/audio/AudioSessionController.h"
#include "app/kit/AppDisplay.h"
#include "app/kit/AppPalette.h"
#include "app/kit/SymbolIcon.h"
#include "app/services/AppSettings.h"
#include "app/services/DailyReminder.h"
#include "app/settings/FeedbackView.h"
#include "app/settings/SettingsPages.h"
#include "platform/shell/NotificationPresenter.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCoreApplication>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QToolButton>
#include <QVBoxLayout>

namespace brivalen {

// The order here is the order of the sidebar rows. A category left out gets no row and cannot be
// found by macSettingsCategoryFromRaw.
QList<MacSettingsCategory> allMacSettingsCategories()
{
    using C = MacSettingsCategory;
    return {C::writing, C::appearance, C::privacy, C::sync, C::calendars, C::help, C::about};
}

// These strings form the rows' object names, such as "settings.category.writing", and are what
// macSettingsCategoryFromRaw matches, so they stay untranslated and distinct.
QString rawValue(MacSettingsCategory category)
{
    switch (category) {
    case MacSettingsCategory::writing:
        return QStringLiteral("writing");
    case MacSettingsCategory::appearance:
        return QStringLiteral("appearance");
    case MacSettingsCategory::privacy:
        return QStringLiteral("privacy");
    case MacSettingsCategory::sync:
        return QStringLiteral("sync");
    case MacSettingsCategory::calendars:
        return QStringLiteral("calendars");
    case MacSettingsCategory::help:
        return QStringLiteral("help");
    case MacSettingsCategory::about:
        return QStringLiteral("about");
    }
    // Reached only by a value outside the enumerators; without a default case, compilers with
    // switch warnings can report a category that was not handled.
    return {};
}

// Reverses rawValue by comparing against each category in turn, so the two cannot drift apart. The
// match is exact and case-sensitive: "sync" gives the sync category, "Sync" gives nullopt.
std::optional<MacSettingsCategory> macSettingsCategoryFromRaw(const QString &raw)
{
    for (MacSettingsCategory category : allMacSettingsCategories()) {
        if (rawValue(category) == raw)
            return category;
    }
    return std::nullopt;
}

// Looks the translation up on each call, which is what lets retranslate pick up a new language; a
// stored result would stay in the old one. With no translation installed, the French source text
// is returned.
QString title(MacSettingsCategory category)
{
    switch (category) {
    case MacSettingsCategory::writing:
        return QCoreApplication::translate("SettingsView", "Écriture");
    case MacSettingsCategory::appearance:
        return QCoreApplication::translate("SettingsView", "Affichage");
    case MacSettingsCategory::privacy:
        return QCoreApplication::translate("SettingsView", "Confidentialité");
    case MacSettingsCategory::sync:
        return QCoreApplication::translate("SettingsView", "Synchronisation");
    case MacSettingsCategory::calendars:
        return QCoreApplication::translate("SettingsView", "Calendriers");
    case MacSettingsCategory::help:
        return QCoreApplication::translate("SettingsView", "Aide et retour");
    case MacSettingsCategory::about:
        return QCoreApplication::translate("SettingsView", "À propos");
    }
    return {};
}

// Names the symbol that updateIcons hands to symbolIcon for the row.
QString systemImage(MacSettingsCategory category)
{
    switch (category) {
    case MacSettingsCategory::writing:
        return QStringLiteral("pencil");
    case MacSettingsCategory::appearance:
        return QStringLiteral("textformat.size");
    case MacSettingsCategory::privacy:
        return QStringLiteral("lock.shield");
    case MacSettingsCategory::sync:
        return QStringLiteral("arrow.triangle.2.circlepath");
    case MacSettingsCategory::calendars:
        return QStringLiteral("calendar");
    case MacSettingsCategory::help:
        return QStringLiteral("questionmark.bubble");
    case MacSettingsCategory::about:
        return QStringLiteral("info.circle");
    }
    return {};
}

// The sidebar is filled from this list, and SettingsView consults it before opening on the sync
// page; narrowing it here removes the row as well.
QList<MacSettingsCategory> availableMacSettingsCategories()
{
    return allMacSettingsCategories();
}

// The layout

MacSettingsLayout::MacSettingsLayout(QWidget *parent)
    : QWidget(parent)
    , m_sidebar(new QWidget(this))
    , m_buttons(new QButtonGroup(this))
{
    setObjectName(QStringLiteral("settings.mac.layout"));
    m_sidebar->setObjectName(QStringLiteral("settings.sidebar"));
    // As wide as its longest row needs at the text size in force, never narrower than 200.
    m_sidebar->setMinimumWidth(200);
    // A fixed horizontal policy holds the sidebar at its size hint, so widening the window
    // enlarges only the page.
    m_sidebar->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    m_sidebar->setAutoFillBackground(true);
    m_sidebar->setBackgroundRole(QPalette::Base);
    m_sidebar->setAccessibleName(tr("Réglages"));
    auto *sidebar = new QVBoxLayout(m_sidebar);
    sidebar->setContentsMargins(10, 12, 10, 12);
    sidebar->setSpacing(2);
    // The exclusive group keeps at most one row checked: checking a row unchecks the previous one,
    // and clicking the checked row does not uncheck it.
    m_buttons->setExclusive(true);
    for (MacSettingsCategory category : availableMacSettingsCategories()) {
        auto *row = new QToolButton(m_sidebar);
        row->setObjectName(QStringLiteral("settings.category.") + rawValue(category));
        row->setCheckable(true);
        row->setAutoRaise(true);
        row->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        row->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        applySymbolSize(row, 18);
        applyJournalFont(row, AppTextStyle::body);
        row->setStyleSheet(QStringLiteral("QToolButton { padding: 5px 6px; text-align: left; }"));
        m_buttons->addButton(row);
        sidebar->addWidget(row);
        m_rows.append({category, row});
        // Uses clicked rather than toggled, because setSelection also changes the checked state
        // and would otherwise send the selection round again. A click on the row already checked
        // still emits, which is how the privacy row leads back from the vault screen.
        connect(row, &QToolButton::clicked, this,
                [this, category] { Q_EMIT selectionChanged(category); });
    }
    // Takes up the leftover height so that the rows stay together at the top.
    sidebar->addStretch(1);

    auto *divider = new QFrame(this);
    divider->setFrameShape(QFrame::VLine);
    divider->setFrameShadow(QFrame::Plain);
    divider->setFixedWidth(1);
    divider->setForegroundRole(QPalette::Mid);

    auto *contentArea = new QWidget(this);
    contentArea->setAutoFillBackground(true);
    contentArea->setBackgroundRole(QPalette::Window);
    m_contentLayout = new QVBoxLayout(contentArea);
    m_contentLayout->setContentsMargins(0, 0, 0, 0);

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_sidebar);
    layout->addWidget(divider);
    layout->addWidget(contentArea, 1);

    // The accent colour is passed in when an icon is made, so a change of appearance needs the
    // icons made again.
    connect(&AppDisplay::shared(), &AppDisplay::appearanceChanged, this,
            &MacSettingsLayout::updateIcons);
    // The rows have neither text nor icon until these two calls, which therefore have to follow
    // the loop that fills m_rows.
    retranslate();
    updateIcons();
}

// Moves the highlight without emitting selectionChanged; the page itself is changed by the caller.
void MacSettingsLayout::setSelection(std::optional<MacSettingsCategory> category)
{
    for (const auto &[rowCategory, row] : std::as_const(m_rows))
        row->setChecked(category && rowCategory == *category);
}

// Takes ownership of the new page through the layout and disposes of the previous one.
void MacSettingsLayout::setContent(QWidget *content)
{
    if (m_content) {
        m_content->hide();
        // Deletion waits for the event loop because the call can come from a control inside the
        // old page, such as the vault screen's back button, whose click is still being handled.
        // Hiding it first takes it out of the visible layout at once.
        m_content->deleteLater();
    }
    m_content = content;
    m_contentLayout->addWidget(content);
    // Shown and laid out at once, not on a later turn of the event loop: the page's pickers take
    // their width from the page they are shown in.
    if (isVisible()) {
        // A widget added to a parent that is already visible stays hidden until shown. During
        // construction this branch is skipped and the page appears together with its parent.
        content->show();
        settleWindowLayouts();
    }
}

// Covers the sidebar only; the page's own texts are renewed by SettingsView, which rebuilds it.
void MacSettingsLayout::retranslate()
{
    m_sidebar->setAccessibleName(tr("Réglages"));
    for (const auto &[category, row] : std::as_const(m_rows)) {
        row->setText(title(category));
        row->setAccessibleName(title(category));
    }
}

void MacSettingsLayout::updateIcons()
{
    const QColor accent = journalColor(JournalColor::accent);
    for (const auto &[category, row] : std::as_const(m_rows))
        row->setIcon(symbolIcon(systemImage(category), accent));
}

// The view

SettingsView::SettingsView(SettingsServices services, QList<Memo> memos,
                           std::optional<SettingsPage> page, std::function<void()> onShowOnboarding,
                           QWidget *parent)
    : SettingsPageHost(parent)
    , m_services(std::move(services))
    , m_memos(std::move(memos))
    , m_onShowOnboarding(std::move(onShowOnboarding))
    , m_layout(new MacSettingsLayout(this))
{
    setObjectName(QStringLiteral("settingsView"));
    setMinimumSize(minimumFrameWidth, minimumFrameHeight);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_layout);
    connect(m_layout, &MacSettingsLayout::selectionChanged, this,
            [this](MacSettingsCategory category) { selectCategory(category); });

    // Gives the WindowActivate handler a starting value to compare with.
    refreshMicrophone();
    // The vault state screen lives on the privacy page; any other request opens on the writing
    // page.
    std::optional<MacSettingsCategory> initial = MacSettingsCategory::writing;
    // An empty page compares unequal to each of these values, so a view opened without a request
    // keeps the writing page.
    if (page == SettingsPage::vault)
        initial = MacSettingsCategory::privacy;
    else if (page == SettingsPage::calendars)
        initial = MacSettingsCategory::calendars;
    else if (page == SettingsPage::sync &&
             availableMacSettingsCategories().contains(MacSettingsCategory::sync))
        initial = MacSettingsCategory::sync;
    // Has to come before showVaultOverview: selecting a category rebuilds the content and would
    // replace the vault screen.
    selectCategory(initial);
    if (page == SettingsPage::vault)
        showVaultOverview();
    // Pickers keep the size they measured at the text size they were made with: a new text size
    // makes the page again, with the new fonts.
    // The control that had the keyboard focus (the text size picker, after an arrow key) has it
    // again on the new page.
    connect(&AppDisplay::shared(), &AppDisplay::textSizeChanged, this, [this] {
        QWidget *shown = m_layout->content();
        // rebuildPage would build the privacy page from the stored category and so close the vault
        // screen under the user.
        if (shown && shown->objectName() == QLatin1String("settings.page.vault"))
            return;
        // The name is taken before the rebuild, since hiding the old page takes the focus away
        // from its controls. Focus outside the page, or on a control without an object name,
        // leaves the name empty and nothing is restored.
        QWidget *focused = QApplication::focusWidget();
        const QString focusedName =
            shown && focused && shown->isAncestorOf(focused) ? focused->objectName() : QString();
        rebuildPage();
        if (focusedName.isEmpty())
            return;
        // content() already returns the new page here, although the old one is still waiting to be
        // deleted.
        if (QWidget *again = m_layout->content()->findChild<QWidget *>(focusedName))
            again->setFocus(Qt::OtherFocusReason);
    });
}

// Leaves m_category untouched, so the sidebar keeps its row and the back button needs only
// rebuildPage to return. Without a factory for the overview, the current page stays.
void SettingsView::showVaultOverview()
{
    if (!m_services.makeVaultOverview)
        return;
    // Pushed over the privacy page, with the way back to it.
    auto *holder = new QWidget;
    holder->setObjectName(QStringLiteral("settings.page.vault"));
    auto *column = new QVBoxLayout(holder);
    column->setContentsMargins(12, 8, 12, 0);
    auto *back = new QToolButton(holder);
    back->setObjectName(QStringLiteral("settings.vault.back"));
    back->setText(title(MacSettingsCategory::privacy));
    back->setIcon(symbolIcon(QStringLiteral("chevron.left"), JournalColor::accent));
    back->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    back->setAutoRaise(true);
    applySymbolSize(back, 16);
    connect(back, &QToolButton::clicked, this, [this] { rebuildPage(); });
    column->addWidget(back, 0, Qt::AlignLeft);
    // Created as a child of the holder, so the overview is deleted along with it.
    column->addWidget(m_services.makeVaultOverview(holder), 1);
    m_layout->setContent(holder);
}

// The category is stored first because rebuildPage reads it. An empty category is shown as the
// writing page, in the sidebar and the content alike.
void SettingsView::selectCategory(std::optional<MacSettingsCategory> category)
{
    m_category = category;
    m_layout->setSelection(category.value_or(MacSettingsCategory::writing));
    rebuildPage();
}

QWidget *SettingsView::page() const
{
    return m_layout->content();
}

// Constructs the page for m_category from scratch, which also discards whatever state the old
// page's widgets held. The pages start without a parent and receive one when setContent adds them
// to the layout.
void SettingsView::rebuildPage()
{
    QWidget *page = nullptr;
    switch (m_category.value_or(MacSettingsCategory::writing)) {
    case MacSettingsCategory::writing:
        page = new WritingSettingsPage(*this);
        break;
    case MacSettingsCategory::calendars: {
        page = new QWidget;
        page->setObjectName(QStringLiteral("settings.page.calendars"));
        auto *layout = new QVBoxLayout(page);
        layout->setContentsMargins(0, 0, 0, 0);
        // Without a supplied factory the page stays blank but keeps its object name; the sync page
        // does the same.
        if (m_services.calendarsPage)
            layout->addWidget(m_services.calendarsPage(page));
        break;
    }
    case MacSettingsCategory::sync: {
        // Built by the sync screens, above this folder; handed in by the application.
        page = new QWidget;
        page->setObjectName(QStringLiteral("settings.page.sync"));
        auto *column = new QVBoxLayout(page);
        column->setContentsMargins(0, 0, 0, 0);
        if (m_services.makeSyncPage)
            column->addWidget(m_services.makeSyncPage(m_memos, page));
        break;
    }
    case MacSettingsCategory::appearance:
        page = new DisplaySettingsPage(*this);
        break;
    case MacSettingsCategory::privacy:
        page = new PrivacySettingsPage(*this, m_services);
        break;
    case MacSettingsCategory::help:
        page = new HelpSettingsPage(*this);
        break;
    case MacSettingsCategory::about:
        page = new AboutSettingsPage(*this, nullptr, m_services.eraseEverything);
        break;
    }
    m_layout->setContent(page);
}

FeedbackView *SettingsView::feedbackView() const
{
    return m_feedback;
}

// While a feedback view is already there, a further request only raises it, and the kind asked for
// is ignored.
void SettingsView::showFeedback(Feedback::Kind kind)
{
    if (m_feedback) {
        m_feedback->raise();
        return;
    }
    m_feedback = new FeedbackView(kind, this);
    m_feedback->setAttribute(Qt::WA_DeleteOnClose);
    m_feedback->open();
}

// Stores the choice, then takes it back if notifications are unavailable. Turning the reminder on
// without them writes true, then false, sets m_reminderRefused and schedules nothing. Turning it
// off cancels the schedule and clears an earlier refusal.
void SettingsView::setReminderEnabled(bool on)
{
    AppSettings &settings = AppSettings::shared();
    settings.setValue(QLatin1String(AppSettings::reminder), on);
    if (on) {
        // 1260 applies when no reminder time has been stored yet.
        const qint64 minutes = settings.integer(QLatin1String(AppSettings::reminderMinutes), 1260);
        // Without a notification service nothing could ever be shown: the same as a refusal.
        if (m_services.notifications && m_services.notifications->isAvailable()) {
            m_reminderRefused = false;
            if (m_services.reminders)
                scheduleDailyReminder(*m_services.reminders, minutes);
        } else {
            settings.setValue(QLatin1String(AppSettings::reminder), false);
            m_reminderRefused = true;
        }
    } else {
        if (m_services.reminders)
            cancelDailyReminder(*m_services.reminders);
        m_reminderRefused = false;
    }
    // Emitted on every path, even when the flag kept its value, so a receiver should read the
    // current state and not assume that it flipped.
    Q_EMIT reminderRefusedChanged();
}

// Schedules with the value read back from the settings, so the reminder follows what was stored;
// the argument serves as the fallback.
void SettingsView::setReminderMinutes(int minutes)
{
    AppSettings &settings = AppSettings::shared();
    settings.setValue(QLatin1String(AppSettings::reminderMinutes), minutes);
    if (m_services.reminders)
        scheduleDailyReminder(
            *m_services.reminders,
            settings.integer(QLatin1String(AppSettings::reminderMinutes), minutes));
}

void SettingsView::showOnboarding()
{
    if (m_onShowOnboarding)
        m_onShowOnboarding();
}

// A missing audio session counts as not granted.
void SettingsView::refreshMicrophone()
{
    m_microphoneGranted = m_services.audioSession && m_services.audioSession->isGranted();
}

// Qt sends LanguageChange when a translator is installed or removed. Texts are fixed when a page
// is built, so the sidebar is retitled in place and the page is made anew.
void SettingsView::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        m_layout->retranslate();
        rebuildPage();
    }
    QWidget::changeEvent(event);
}

bool SettingsView::event(QEvent *event)
{
    // A permission granted meanwhile shows as soon as the window is active again.
    if (event->type() == QEvent::WindowActivate) {
        const bool before = m_microphoneGranted;
        refreshMicrophone();
        // Rebuilding only on an actual change spares the user a reset page at each return to the
        // window. Other categories need nothing, as the display page is built afresh when it is
        // next selected.
        if (before != m_microphoneGranted && m_category == MacSettingsCategory::appearance)
            rebuildPage();
    }
    return QWidget::event(event);
}

// Fills the window at once and again on each pageChanged. The services are copied into the build
// function, and the route is held through a QPointer, so neither has to outlive this call for the
// view's sake.
void hostSettingsView(QWidget *window, SettingsRoute &route, SettingsServices services)
{
    auto *layout = qobject_cast<QVBoxLayout *>(window->layout());
    if (!layout) {
        layout = new QVBoxLayout(window);
        layout->setContentsMargins(0, 0, 0, 0);
    }
    window->setMinimumSize(SettingsView::minimumFrameWidth, SettingsView::minimumFrameHeight);
    const QPointer<SettingsRoute> routePointer(&route);
    auto build = [window, layout, routePointer, services] {
        if (!routePointer)
            return;
        // Looks at direct children only, so widgets nested deeper are left alone. The old view is
        // hidden now and deleted later, which allows the route to change from within one of its
        // own handlers.
        for (auto *old : window->findChildren<SettingsView *>(Qt::FindDirectChildrenOnly)) {
            old->hide();
            old->deleteLater();
        }
        // Memos and page are read from the route at each build, so the new view opens on the page
        // just requested.
        auto *view = new SettingsView(
            services, routePointer->memos(), routePointer->page(),
            [routePointer] {
                // Checked again because this runs on a later user action, when the route may be
                // gone.
                if (routePointer)
                    routePointer->setShowsOnboarding(true);
            },
            window);
        layout->addWidget(view);
    };
    build();
    if (window->width() < SettingsView::idealFrameWidth ||
        window->height() < SettingsView::idealFrameHeight)
        window->resize(SettingsView::idealFrameWidth, SettingsView::idealFrameHeight);
    // The window is the connection's context: destroying it ends the connection, so build never
    // runs with dangling window and layout pointers.
    QObject::connect(&route, &SettingsRoute::pageChanged, window, build);
}

} // namespace brivalen

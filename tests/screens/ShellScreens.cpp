/*
 * Builds the pictures of the settings pages, the feedback and help views, the onboarding pages and
 * the warning rows. Most settings pages are a standalone view made by settingsCategory(), while
 * the narrowest ones go through the application's real settings window. Each builder hands its
 * widget to the caller, which shows, grabs and deletes it. shellScreens() joins them with the
 * names and sizes used for the files.
 */
#include "tests/screens/ScreenCatalog.h"

#include "app/kit/WarningRow.h"
#include "app/settings/FeedbackView.h"
#include "app/settings/MacJournalHelpView.h"
#include "app/settings/OnboardingView.h"
#include "app/settings/SettingsView.h"
#include "app/shell/BrivalenApp.h"
#include "app/shell/MainWindow.h"

#include <QToolButton>
#include <QVBoxLayout>

namespace brivalen::screens {

namespace {

// Builds the view on the running application's own services, then selects the page; the other
// settings builders only choose the category.
QWidget *settingsCategory(ScreenContext &context, MacSettingsCategory category)
{
    BrivalenApp &app = context.app;
    auto *view = new SettingsView(
        {&app.appLock(), &app.locationCapture(), app.audioSession(), &app.reminders(), nullptr}, {},
        std::nullopt, [] {});
    view->selectCategory(category);
    return view;
}

QWidget *settingsWriting(ScreenContext &context)
{
    return settingsCategory(context, MacSettingsCategory::writing);
}

QWidget *settingsDisplay(ScreenContext &context)
{
    return settingsCategory(context, MacSettingsCategory::appearance);
}

QWidget *settingsPrivacy(ScreenContext &context)
{
    return settingsCategory(context, MacSettingsCategory::privacy);
}

QWidget *settingsHelp(ScreenContext &context)
{
    return settingsCategory(context, MacSettingsCategory::help);
}

QWidget *settingsAbout(ScreenContext &context)
{
    // The downcast holds because settingsCategory() always creates a SettingsView and returns it
    // as a plain QWidget.
    auto *view = static_cast<SettingsView *>(settingsCategory(context, MacSettingsCategory::about));
    // The button is found by its object name. If that name changes, the lookup gives null and the
    // page is pictured without the button checked, with no error.
    if (auto *licence = view->findChild<QToolButton *>(QStringLiteral("settings.license")))
        licence->setChecked(true);
    return view;
}

// Réglages as the application opens it, on its narrowest window: at the largest text size its
// pages wrap their texts and buttons into the page's width.
QWidget *settingsNarrowest(ScreenContext &context, MacSettingsCategory category)
{
    // The window comes from the application rather than from `new` here, yet it is deleted by the
    // caller like any other screen, so it has to be asked for again at each build.
    SettingsWindow *window = context.app.openSettings();
    window->resize(SettingsView::minimumFrameWidth, SettingsView::minimumFrameHeight);
    // The view is searched for inside the window, since the window is what gets returned and
    // grabbed.
    if (auto *view = window->findChild<SettingsView *>())
        view->selectCategory(category);
    return window;
}

QWidget *feedback(ScreenContext &)
{
    auto *view = new FeedbackView(Feedback::Kind::bug);
    view->setWindowModality(Qt::NonModal);
    return view;
}

QWidget *help(ScreenContext &)
{
    return new MacJournalHelpView;
}

// `page` counts from 0 while the screen names count from 1: "onboarding-1" is page 0 and
// "onboarding-3" is page 2. The first argument is a callback that does nothing.
QWidget *onboardingPage(ScreenContext &context, int page)
{
    auto *view = new OnboardingView([] {}, context.app.audioSession());
    view->setPage(page);
    return view;
}

// Shows both forms of the row: a long text without a callback, which has to wrap, and a short one
// given a callback.
QWidget *warningRows(ScreenContext &)
{
    auto *holder = new QWidget;
    auto *layout = new QVBoxLayout(holder);
    layout->setContentsMargins(20, 20, 20, 20);
    layout->addWidget(new WarningRow(QStringLiteral("2 fichier(s) de métadonnées sont illisibles. "
                                                    "Les enregistrements correspondants sont "
                                                    "toujours sur l'appareil.")));
    layout->addWidget(
        new WarningRow(QStringLiteral("Suppression impossible : disque plein"), [] {}));
    // The stretch takes the spare height, so the rows keep together at the top instead of
    // spreading over the 200 pixels.
    layout->addStretch(1);
    return holder;
}

} // namespace

QList<Screen> shellScreens()
{
    const QSize settings(860, 620);
    // The same minimum that settingsNarrowest() applies. The renderer resizes each widget to its
    // screen's size after building it, so a different value here would undo that one.
    const QSize narrowest(SettingsView::minimumFrameWidth, SettingsView::minimumFrameHeight);
    return {
        {QStringLiteral("settings-writing"), settings, settingsWriting},
        {QStringLiteral("settings-display"), settings, settingsDisplay},
        {QStringLiteral("settings-privacy"), settings, settingsPrivacy},
        {QStringLiteral("settings-help"), settings, settingsHelp},
        {QStringLiteral("settings-about"), settings, settingsAbout},
        {QStringLiteral("settings-help-narrowest"), narrowest,
         [](ScreenContext &context) {
             return settingsNarrowest(context, MacSettingsCategory::help);
         }},
        {QStringLiteral("settings-calendars-narrowest"), narrowest,
         [](ScreenContext &context) {
             return settingsNarrowest(context, MacSettingsCategory::calendars);
         }},
        {QStringLiteral("settings-about-narrowest"), narrowest,
         [](ScreenContext &context) {
             return settingsNarrowest(context, MacSettingsCategory::about);
         }},
        {QStringLiteral("feedback"), QSize(660, 620), feedback},
        {QStringLiteral("help"), QSize(660, 620), help},
        {QStringLiteral("onboarding-1"), QSize(560, 600),
         [](ScreenContext &context) { return onboardingPage(context, 0); }},
        {QStringLiteral("onboarding-2"), QSize(560, 600),
         [](ScreenContext &context) { return onboardingPage(context, 1); }},
        {QStringLiteral("onboarding-3"), QSize(560, 600),
         [](ScreenContext &context) { return onboardingPage(context, 2); }},
        {QStringLiteral("warning-rows"), QSize(480, 200), warningRows},
    };
}

} // namespace brivalen::screens

#include "tests/screens/ScreenCatalog.h"

#include "app/services/AppSettings.h"
#include "app/shell/MainWindow.h"

#include <QCoreApplication>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QTest>

namespace brivalen::screens {

namespace {

// A screen made at the other text size, or in the other appearance, and switched to the one in
// force while it is shown: what it shows must be what the screen made in this one shows.
Screen switchedLive(const Screen &screen, const char *key, const QString &first,
                    const QString &second, const QString &suffix)
{
    const auto build = screen.build;
    const QSize size = screen.size;
    return {screen.name + suffix, size, [build, size, key, first, second](ScreenContext &context) {
                const QString setting = QLatin1String(key);
                const QString shown = AppSettings::shared().string(setting, first);
                AppSettings::shared().setValue(setting, shown == first ? second : first);
                QWidget *widget = build(context);
                widget->resize(size);
                widget->show();
                shownOrFail(QTest::qWaitForWindowExposed(widget->window()), "its window");
                AppSettings::shared().setValue(setting, shown);
                return widget;
            }};
}

// The views a change made in Réglages lays out again while they are open: the calendar's header
// and week, and the window with a note open beside the timeline.
QList<Screen> liveChangeScreens(const QList<Screen> &screens)
{
    QList<Screen> switched;
    for (const Screen &screen : screens) {
        if (screen.name != QLatin1String("calendar-week") &&
            screen.name != QLatin1String("library-window-composer"))
            continue;
        switched.append(switchedLive(screen, AppSettings::textSize, QStringLiteral("system"),
                                     QStringLiteral("accessible"), QStringLiteral("-live-size")));
        switched.append(switchedLive(screen, AppSettings::appearance, QStringLiteral("light"),
                                     QStringLiteral("dark"), QStringLiteral("-live-appearance")));
    }
    return switched;
}

// The screens whose colours were set once when they were built, made in the other appearance and
// switched to the one in force while shown: the whiteboard, the reminders, the agenda, the day's
// events, the tags and collections, the attachments' prompt and the settings' calendars.
QList<Screen> liveAppearanceScreens(const QList<Screen> &screens)
{
    static const QStringList names = {QStringLiteral("workspace-board"),
                                      QStringLiteral("calendar-reminders"),
                                      QStringLiteral("library-agenda"),
                                      QStringLiteral("calendar-day"),
                                      QStringLiteral("library-organization-manager"),
                                      QStringLiteral("compose-attachments-sidebar-empty"),
                                      QStringLiteral("settings-calendars")};
    QList<Screen> switched;
    for (const Screen &screen : screens)
        if (names.contains(screen.name))
            switched.append(switchedLive(screen, AppSettings::appearance, QStringLiteral("light"),
                                         QStringLiteral("dark"),
                                         QStringLiteral("-live-appearance")));
    return switched;
}

// The states the text-size walk opens, at their first size and at the smallest their window
// allows (the library window's at its first size, 1150×780): looked at in their "-accessible-"
// form, at the largest text.
QList<Screen> textSizeWalkScreens(const QList<Screen> &screens)
{
    static const QStringList names = {QStringLiteral("library-home"),
                                      QStringLiteral("library-window-composer"),
                                      QStringLiteral("library-agenda"),
                                      QStringLiteral("library-window-calendar-day"),
                                      QStringLiteral("library-window-calendar-week"),
                                      QStringLiteral("library-window-calendar-month"),
                                      QStringLiteral("calendar-reminders"),
                                      QStringLiteral("calendar-event-sheet"),
                                      QStringLiteral("calendar-event-editor"),
                                      QStringLiteral("memo-detail"),
                                      QStringLiteral("dictaphone"),
                                      QStringLiteral("workspace-board"),
                                      QStringLiteral("statistics"),
                                      QStringLiteral("settings-display")};
    // Views shown here outside a window of their own: at their smallest in their windows, where
    // "text-size-reminders-smallest" and the memo's column show them.
    static const QStringList inColumns = {QStringLiteral("calendar-reminders"),
                                          QStringLiteral("memo-detail")};
    QList<Screen> sized;
    for (const Screen &screen : screens) {
        if (!names.contains(screen.name))
            continue;
        const QSize first = screen.name.startsWith(QLatin1String("library-"))
                                ? QSize(MainWindow::defaultWidth, MainWindow::defaultHeight)
                                : screen.size;
        sized.append({QStringLiteral("text-size-walk-") + screen.name, first, screen.build});
        if (!inColumns.contains(screen.name))
            sized.append(
                {QStringLiteral("text-size-walk-") + screen.name + QStringLiteral("-smallest"),
                 QSize(1, 1), screen.build});
    }
    return sized;
}

} // namespace

QList<Screen> allScreens()
{
    QList<Screen> screens;
    screens += shellScreens();
    screens += libraryWindowScreens();
    screens += libraryScreens();
    screens += pageActionScreens();
    screens += journalScreens();
    screens += composeScreens();
    screens += editorScreens();
    screens += timelineScreens();
    screens += mediaScreens();
    screens += transferScreens();
    screens += calendarScreens();
    screens += calendarViewScreens();
    screens += workspaceScreens();
    screens += syncScreens();
    screens += textSizeScreens();
    screens += liveChangeScreens(screens);
    screens += liveAppearanceScreens(screens);
    screens += textSizeWalkScreens(screens);
    return screens;
}

void shownOrFail(bool shown, const char *what)
{
    if (!shown)
        qFatal("The screen never showed %s", what);
}

QWidget *pictureWithMenu(QWidget *window, QMenu *menu)
{
    shownOrFail(QTest::qWaitForWindowExposed(menu), "its menu");
    QCoreApplication::processEvents();
    QPixmap picture = window->grab();
    QPainter painter(&picture);
    painter.drawPixmap(menu->mapToGlobal(QPoint()) - window->mapToGlobal(QPoint()), menu->grab());
    painter.end();
    menu->hide();
    auto *shown = new QLabel;
    shown->setPixmap(picture);
    return shown;
}

} // namespace brivalen::screens

#include "tests/screens/ScreenCatalog.h"

#include <QCoreApplication>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QTest>

namespace brivalen::screens {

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
    return screens;
}

QWidget *pictureWithMenu(QWidget *window, QMenu *menu)
{
    QTest::qWaitForWindowExposed(menu);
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

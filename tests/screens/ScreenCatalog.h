#pragma once

#include <QEventLoop>
#include <QList>
#include <QObject>
#include <QSize>
#include <QString>
#include <QTimer>

#include <functional>
#include <memory>

class QMenu;
class QWidget;

namespace brivalen {

class BrivalenApp;

namespace screens {

// What every screen is built from: the whole application started on the fixture vault (its
// folders under the temporary XDG folders that tools/screens sets up).
struct ScreenContext {
    BrivalenApp &app;
    QString dataFolder;      // XDG_DATA_HOME/Brivalen: the vault lies in "Vault"
    QString temporaryFolder; // private scratch space for fixtures
};

// One screen: its file name (without the "-light.png"/"-dark.png" suffix), the size it is
// grabbed at, and the function that builds it. The widget is shown, grabbed and then deleted;
// it may be a window of its own or a child of one of the application's windows.
struct Screen {
    QString name;
    QSize size;
    std::function<QWidget *(ScreenContext &)> build;
};

// Each area lists its screens in a function of its own (one function per screen inside it),
// and the catalog joins them: add yours to allScreens() in ScreenCatalog.cpp.
QList<Screen> shellScreens();
QList<Screen> libraryScreens();
QList<Screen> libraryWindowScreens();
QList<Screen> pageActionScreens();
QList<Screen> journalScreens();
QList<Screen> composeScreens();
QList<Screen> editorScreens();
QList<Screen> timelineScreens();
QList<Screen> mediaScreens();
QList<Screen> transferScreens();
QList<Screen> calendarScreens();
QList<Screen> calendarViewScreens();
QList<Screen> workspaceScreens();
QList<Screen> syncScreens();
QList<Screen> textSizeScreens();

QList<Screen> allScreens();

// A picture of a shown window with a menu that popped up over it: a menu is a window of its own,
// drawn here where it opened. The menu is hidden afterwards; the window stays the caller's.
QWidget *pictureWithMenu(QWidget *window, QMenu *menu);

// Waits for a signal, at most a few seconds.
template <typename Sender, typename Signal> void waitFor(Sender *sender, Signal signal)
{
    QEventLoop loop;
    QObject::connect(sender, signal, &loop, &QEventLoop::quit);
    QTimer::singleShot(20000, &loop, &QEventLoop::quit);
    loop.exec();
}

// Stops the renderer when what a screen waits for never comes: a picture of another state than
// the one it names would be taken for it.
void shownOrFail(bool shown, const char *what);

} // namespace screens
} // namespace brivalen

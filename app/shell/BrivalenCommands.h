#pragma once

#include "app/services/AppCommands.h"

#include <QHash>
#include <QKeySequence>
#include <QList>
#include <QObject>
#include <QPointer>

#include <functional>

class QAction;
class QMenu;
class QMenuBar;

namespace brivalen {

class AppLockController;

// The application's menus: one set of actions, shared by the menu bar of every main window, that
// act on the active window through the values it publishes (FocusedValues). While the application
// is locked every action that could reach the vault is disabled.
class BrivalenCommands : public QObject {
    Q_OBJECT
public:
    using OpenWindow = std::function<void(const QString &identifier)>;

    BrivalenCommands(AppCommands &commands, OpenWindow openWindow, QObject *parent = nullptr);

    // The lock is built after the menus on a first launch; the menus follow it from then on.
    void setAppLock(AppLockController *lock);
    // Adds the four menus (and the platform's own items) to a window's menu bar.
    void populate(QMenuBar *menuBar);

    void send(AppCommands::Action action);
    void stepTextSize(int step);

    QAction *action(const QString &objectName) const;
    QList<QAction *> actions() const { return m_actions; }

    void updateStates();

Q_SIGNALS:
    void settingsRequested();
    void quitRequested();

private:
    QAction *makeAction(const char *name, const QKeySequence &shortcut = {});
    void retranslate();
    void runCommandOr(FocusedValues::Key key, std::optional<AppCommands::Action> fallback);

    AppCommands &m_commands;
    OpenWindow m_openWindow;
    QPointer<AppLockController> m_lock;
    QList<QAction *> m_actions;
    QList<QPointer<QMenu>> m_menus;
    QPointer<FocusedValues> m_watched;
};

} // namespace brivalen

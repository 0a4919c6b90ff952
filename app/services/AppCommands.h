#pragma once

#include <QObject>

#include <functional>
#include <optional>

class QWidget;

namespace brivalen {

// The application-wide mailbox of one pending action for the library window, which takes it,
// clears it and performs it.
class AppCommands : public QObject {
    Q_OBJECT
public:
    enum class Action {
        quickCapture,
        knowledgeWorkspace,
        openNote,
        write,
        newPage,
        record,
        search,
        settings,
        today,
        importNotes,
        importAudio,
        exportVault,
        help,
        statistics,
        places,
        trash,
        movePages
    };
    Q_ENUM(Action)

    using QObject::QObject;

    std::optional<Action> pending() const { return m_pending; }
    void setPending(std::optional<Action> action);

Q_SIGNALS:
    void pendingChanged();

private:
    std::optional<Action> m_pending;
};

// What the library window publishes for the menus while the application is not locked.
struct JournalWorkspaceCommand {
    std::function<void(AppCommands::Action)> perform;
    bool canCreate = false;
    // Whether the window can carry out an action; an item it cannot is hidden.
    std::function<bool(AppCommands::Action)> offers;
};

// What a compose view publishes for save, find, export and record.
struct JournalCommand {
    std::function<void()> perform;
};

// The values a window publishes for the menus while it is the active one. A view publishes for
// its whole window; the menus read the values of the active window.
class FocusedValues : public QObject {
    Q_OBJECT
public:
    enum class Key { workspace, save, find, exportPage, record };

    // The values of the window that holds widget (created on first use), or null without widget.
    static FocusedValues *of(QWidget *widget);
    // The values of the application's active window, or null.
    static FocusedValues *ofActiveWindow();

    std::optional<JournalWorkspaceCommand> workspace() const { return m_workspace; }
    std::optional<JournalCommand> command(Key key) const;

    void publishWorkspace(std::optional<JournalWorkspaceCommand> command);
    void publish(Key key, std::optional<JournalCommand> command);

Q_SIGNALS:
    void changed();

private:
    using QObject::QObject;
    std::optional<JournalWorkspaceCommand> m_workspace;
    std::optional<JournalCommand> m_save;
    std::optional<JournalCommand> m_find;
    std::optional<JournalCommand> m_export;
    std::optional<JournalCommand> m_record;
};

} // namespace brivalen

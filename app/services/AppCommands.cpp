#include "app/services/AppCommands.h"

#include <QApplication>
#include <QWidget>

namespace brivalen {

void AppCommands::setPending(std::optional<Action> action)
{
    if (action == m_pending)
        return;
    m_pending = action;
    Q_EMIT pendingChanged();
}

FocusedValues *FocusedValues::of(QWidget *widget)
{
    if (!widget)
        return nullptr;
    QWidget *window = widget->window();
    auto *values = window->findChild<FocusedValues *>(QString(), Qt::FindDirectChildrenOnly);
    if (!values)
        values = new FocusedValues(window);
    return values;
}

FocusedValues *FocusedValues::ofActiveWindow()
{
    QWidget *active = QApplication::activeWindow();
    if (!active)
        return nullptr;
    return active->findChild<FocusedValues *>(QString(), Qt::FindDirectChildrenOnly);
}

std::optional<JournalCommand> FocusedValues::command(Key key) const
{
    switch (key) {
    case Key::save:
        return m_save;
    case Key::find:
        return m_find;
    case Key::exportPage:
        return m_export;
    case Key::record:
        return m_record;
    case Key::workspace:
        break;
    }
    return std::nullopt;
}

void FocusedValues::publishWorkspace(std::optional<JournalWorkspaceCommand> command)
{
    m_workspace = std::move(command);
    Q_EMIT changed();
}

void FocusedValues::publish(Key key, std::optional<JournalCommand> command)
{
    switch (key) {
    case Key::save:
        m_save = std::move(command);
        break;
    case Key::find:
        m_find = std::move(command);
        break;
    case Key::exportPage:
        m_export = std::move(command);
        break;
    case Key::record:
        m_record = std::move(command);
        break;
    case Key::workspace:
        return;
    }
    Q_EMIT changed();
}

} // namespace brivalen

#include "app/media/MacDrawingOptions.h"

#include <algorithm>
#include <utility>

namespace brivalen {

MacDrawingOptions::MacDrawingOptions(QObject *parent)
    : QObject(parent)
{
}

void MacDrawingOptions::setTool(Tool tool)
{
    if (std::exchange(m_tool, tool) != tool)
        Q_EMIT changed();
}

void MacDrawingOptions::setWidth(double width)
{
    width = std::clamp(width, minimumWidth, maximumWidth);
    if (std::exchange(m_width, width) != width)
        Q_EMIT changed();
}

void MacDrawingOptions::setInk(const QColor &ink)
{
    if (std::exchange(m_ink, ink) != ink)
        Q_EMIT changed();
}

void MacDrawingOptions::setView(MacDrawingView *view, QUndoStack *undo, std::function<void()> clear)
{
    if (m_view == view)
        return;
    m_view = view;
    m_undo = undo;
    m_clear = std::move(clear);
    refreshUndoState();
    Q_EMIT changed();
}

void MacDrawingOptions::refreshUndoState()
{
    QUndoStack *stack = m_view ? m_undo.data() : nullptr;
    const bool canUndo = stack && stack->canUndo();
    const bool canRedo = stack && stack->canRedo();
    if (canUndo == m_canUndo && canRedo == m_canRedo)
        return;
    m_canUndo = canUndo;
    m_canRedo = canRedo;
    Q_EMIT changed();
}

void MacDrawingOptions::undo()
{
    if (m_view && m_undo)
        m_undo->undo();
    refreshUndoState();
}

void MacDrawingOptions::redo()
{
    if (m_view && m_undo)
        m_undo->redo();
    refreshUndoState();
}

void MacDrawingOptions::clear()
{
    if (m_view && m_clear)
        m_clear();
}

} // namespace brivalen

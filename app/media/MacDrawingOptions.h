#pragma once

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QUndoStack>

#include <functional>

namespace brivalen {

class MacDrawingView;

// The settings the drawing canvas and its toolbar share. Signals only for real changes.
class MacDrawingOptions : public QObject {
    Q_OBJECT
public:
    enum class Tool { pen, eraser };
    Q_ENUM(Tool)

    static constexpr double minimumWidth = 1;
    static constexpr double maximumWidth = 16;

    explicit MacDrawingOptions(QObject *parent = nullptr);

    Tool tool() const { return m_tool; }
    void setTool(Tool tool);
    // The stroke width in points; also the eraser's reach when above 8.
    double width() const { return m_width; }
    void setWidth(double width);
    QColor ink() const { return m_ink; }
    void setInk(const QColor &ink);
    bool canUndo() const { return m_canUndo; }
    bool canRedo() const { return m_canRedo; }
    // The canvas the toolbar acts on; none while no canvas exists. The canvas attaches itself
    // with its undo stack and its undoable clearing.
    MacDrawingView *view() const { return m_view; }
    void setView(MacDrawingView *view, QUndoStack *undo, std::function<void()> clear);

    // Reads undo and redo from the canvas's undo stack.
    void refreshUndoState();
    // The toolbar's actions; nothing without a canvas.
    void undo();
    void redo();
    void clear();

Q_SIGNALS:
    void changed();

private:
    Tool m_tool = Tool::pen;
    double m_width = 3;
    QColor m_ink = Qt::black;
    bool m_canUndo = false;
    bool m_canRedo = false;
    QPointer<MacDrawingView> m_view;
    QPointer<QUndoStack> m_undo;
    std::function<void()> m_clear;
};

} // namespace brivalen

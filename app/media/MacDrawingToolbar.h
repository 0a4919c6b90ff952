#pragma once

#include <QWidget>

class QButtonGroup;
class QSlider;
class QToolButton;

namespace brivalen {

class MacDrawingOptions;

// The row above the drawing canvas: tool, colour, width, undo, redo and clearing (confirmed).
class MacDrawingToolbar : public QWidget {
    Q_OBJECT
public:
    explicit MacDrawingToolbar(MacDrawingOptions &options, QWidget *parent = nullptr);

    // Asks before clearing; "Effacer" clears (undoably), "Annuler" does nothing.
    void confirmClear();

private:
    void updateFromOptions();

    MacDrawingOptions &m_options;
    QButtonGroup *m_tools;
    QToolButton *m_color;
    QSlider *m_width;
    QToolButton *m_undo;
    QToolButton *m_redo;
};

} // namespace brivalen

#pragma once

#include "markdown/MarkdownEdit.h"
#include "markdown/MarkdownTable.h"

#include <QFrame>
#include <QHash>

#include <functional>
#include <optional>

class QAction;
class QGridLayout;
class QLineEdit;
class QScrollArea;
class QToolButton;

namespace brivalen {

// The editor of one pipe table in the writing canvas: one field per cell, buttons to add and
// remove rows and columns. It keeps no copy of the table: every change becomes an edit of the
// Markdown source, and the next styling pass rebuilds the editor from the new source.
class MacMarkdownTableView : public QFrame {
    Q_OBJECT
public:
    struct CellPosition {
        qsizetype row = 0;
        qsizetype column = 0;
        bool operator==(const CellPosition &) const = default;
    };

    MacMarkdownTableView(qsizetype offset, const QList<QList<MarkdownTable::Cell>> &rows,
                         const QList<int> &alignments, std::function<QString()> source,
                         double fontScale, bool editable,
                         std::function<void(const MarkdownEdit &)> edit,
                         std::function<void(bool)> editing, QWidget *parent = nullptr);

    qsizetype offset() const { return m_offset; }
    qsizetype rowCount() const { return m_rowCount; }
    qsizetype columnCount() const { return m_columnCount; }
    std::optional<CellPosition> selectedCell() const { return m_selectedCell; }
    // The table of the current text that this editor stands for; nullopt when it is gone.
    std::optional<MarkdownTable> currentTable() const;
    QLineEdit *cellField(qsizetype row, qsizetype column) const;

    // Called when a restyle replaces this editor: its fields no longer reach the text.
    void detach();

    void insertRow();
    void insertColumn();
    void removeRow();
    void removeColumn();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void commitCell(QLineEdit *field);
    void endCellEditing();
    void updateRemoveActions();

    std::function<QString()> m_source;
    qsizetype m_offset = 0;
    std::function<void(const MarkdownEdit &)> m_edit;
    std::function<void(bool)> m_editing;
    QWidget *m_grid = nullptr;
    QScrollArea *m_scroll = nullptr;
    qsizetype m_rowCount = 0;
    qsizetype m_columnCount = 1;
    double m_fontScale = 1.0;
    QHash<QLineEdit *, CellPosition> m_cells;
    QWidget *m_footer = nullptr;
    QAction *m_removeRow = nullptr;
    QAction *m_removeColumn = nullptr;
    std::optional<CellPosition> m_selectedCell;
};

} // namespace brivalen

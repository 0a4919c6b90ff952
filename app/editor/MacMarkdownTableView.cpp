#include "app/editor/MacMarkdownTableView.h"

#include "app/kit/ContentScrollArea.h"
#include "markdown/MarkdownPresentation.h"

#include <QAction>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>

namespace brivalen {

MacMarkdownTableView::MacMarkdownTableView(qsizetype offset,
                                           const QList<QList<MarkdownTable::Cell>> &rows,
                                           const QList<int> &alignments,
                                           std::function<QString()> source, double fontScale,
                                           bool editable,
                                           std::function<void(const MarkdownEdit &)> edit,
                                           std::function<void(bool)> editing, QWidget *parent)
    : QFrame(parent)
    , m_source(std::move(source))
    , m_offset(offset)
    , m_edit(std::move(edit))
    , m_editing(std::move(editing))
    , m_fontScale(fontScale)
{
    m_rowCount = rows.size();
    m_columnCount = rows.isEmpty() ? 1 : rows.first().size();

    setFrameShape(QFrame::StyledPanel);
    setObjectName(QStringLiteral("journal.markdown.tableEditor.%1").arg(offset));
    setAccessibleName(tr("Tableau"));

    m_grid = new QWidget;
    auto *gridLayout = new QGridLayout(m_grid);
    gridLayout->setContentsMargins(0, 0, 0, 0);
    gridLayout->setHorizontalSpacing(2);
    gridLayout->setVerticalSpacing(3);
    const QList<QString> header = [&] {
        QList<QString> texts;
        if (!rows.isEmpty())
            for (const MarkdownTable::Cell &cell : rows.first())
                texts.append(cell.text);
        return texts;
    }();
    for (qsizetype r = 0; r < rows.size(); ++r) {
        for (qsizetype c = 0; c < rows[r].size(); ++c) {
            auto *field = new QLineEdit(rows[r][c].text);
            field->setReadOnly(!editable);
            QFont font = field->font();
            font.setPixelSize(qRound((r == 0 ? 14 : 15) * fontScale));
            font.setBold(r == 0);
            field->setFont(font);
            field->setMinimumWidth(qRound(120 * fontScale));
            field->setObjectName(
                QStringLiteral("journal.markdown.table.%1.%2.%3").arg(offset).arg(r).arg(c));
            field->setAccessibleName(
                tr("Cellule %1, %2").arg(QLocale().toString(r + 1), QLocale().toString(c + 1)));
            if (c < header.size())
                field->setAccessibleDescription(header[c]);
            const int alignment = c < alignments.size() ? alignments[c] : 0;
            field->setAlignment(alignment == 1   ? Qt::AlignHCenter
                                : alignment == 2 ? Qt::AlignRight
                                                 : Qt::AlignLeft);
            m_cells.insert(field, {r, c});
            field->installEventFilter(this);
            connect(field, &QLineEdit::textEdited, this, [this, field] { commitCell(field); });
            connect(field, &QLineEdit::editingFinished, this, [this, field] {
                commitCell(field);
                endCellEditing();
            });
            gridLayout->addWidget(field, int(r), int(c));
        }
    }

    m_scroll = new ContentScrollArea(this);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    m_scroll->setWidget(m_grid);
    m_grid->setMinimumSize(int(m_columnCount * 124 * fontScale), int(m_rowCount * 38 * fontScale));

    m_footer = new QWidget(this);
    auto *footerLayout = new QHBoxLayout(m_footer);
    footerLayout->setContentsMargins(0, 0, 0, 0);
    auto *addRow = new QPushButton(tr("Ajouter une ligne"), m_footer);
    addRow->setObjectName(QStringLiteral("journal.markdown.table.addRow"));
    auto *addColumn = new QPushButton(tr("Ajouter une colonne"), m_footer);
    addColumn->setObjectName(QStringLiteral("journal.markdown.table.addColumn"));
    auto *remove = new QToolButton(m_footer);
    remove->setText(tr("Supprimer"));
    remove->setObjectName(QStringLiteral("journal.markdown.table.remove"));
    remove->setPopupMode(QToolButton::InstantPopup);
    auto *menu = new QMenu(remove);
    m_removeRow = menu->addAction(tr("Supprimer la ligne"), this, &MacMarkdownTableView::removeRow);
    m_removeColumn =
        menu->addAction(tr("Supprimer la colonne"), this, &MacMarkdownTableView::removeColumn);
    connect(menu, &QMenu::aboutToShow, this, &MacMarkdownTableView::updateRemoveActions);
    remove->setMenu(menu);
    connect(addRow, &QPushButton::clicked, this, &MacMarkdownTableView::insertRow);
    connect(addColumn, &QPushButton::clicked, this, &MacMarkdownTableView::insertColumn);
    for (QWidget *control : {static_cast<QWidget *>(addRow), static_cast<QWidget *>(addColumn),
                             static_cast<QWidget *>(remove)}) {
        control->setEnabled(editable);
        footerLayout->addWidget(control);
    }
    footerLayout->addStretch();
    updateRemoveActions();
}

QLineEdit *MacMarkdownTableView::cellField(qsizetype row, qsizetype column) const
{
    for (auto it = m_cells.cbegin(); it != m_cells.cend(); ++it)
        if (it.value() == CellPosition{row, column})
            return it.key();
    return nullptr;
}

std::optional<MarkdownTable> MacMarkdownTableView::currentTable() const
{
    const MarkdownPresentation presentation(m_source());
    for (const MarkdownTable &table : presentation.tables)
        if (table.range.location == m_offset)
            return table;
    return std::nullopt;
}

void MacMarkdownTableView::resizeEvent(QResizeEvent *event)
{
    QFrame::resizeEvent(event);
    m_scroll->setGeometry(6, 4, qMax(0, width() - 12), qMax(0, height() - 42));
    m_footer->setGeometry(6, qMax(0, height() - 32), qMax(0, width() - 12), 28);
}

void MacMarkdownTableView::keyPressEvent(QKeyEvent *event)
{
    // Keys the cells leave alone (Return, Escape...) stop here: passed on, they would reach the
    // text view behind and edit the table's hidden source.
    event->accept();
}

bool MacMarkdownTableView::eventFilter(QObject *watched, QEvent *event)
{
    // Leaving a cell ends its editing whether or not its text changed, so the text is styled
    // again.
    if (event->type() == QEvent::FocusOut) {
        if (auto *field = qobject_cast<QLineEdit *>(watched); field && m_cells.contains(field)) {
            commitCell(field);
            endCellEditing();
        }
    }
    if (event->type() == QEvent::FocusIn) {
        if (auto *field = qobject_cast<QLineEdit *>(watched)) {
            const auto it = m_cells.constFind(field);
            m_selectedCell =
                it == m_cells.cend() ? std::nullopt : std::optional<CellPosition>(it.value());
            updateRemoveActions();
            m_editing(true);
        }
    }
    return QFrame::eventFilter(watched, event);
}

void MacMarkdownTableView::detach()
{
    for (auto it = m_cells.cbegin(); it != m_cells.cend(); ++it) {
        it.key()->removeEventFilter(this);
        it.key()->blockSignals(true);
    }
    m_edit = [](const MarkdownEdit &) {};
    m_editing = [](bool) {};
}

void MacMarkdownTableView::commitCell(QLineEdit *field)
{
    const auto it = m_cells.constFind(field);
    if (it == m_cells.cend())
        return;
    const std::optional<MarkdownTable> table = currentTable();
    if (!table)
        return;
    const CellPosition position = it.value();
    if (position.row >= table->rows.size() || position.column >= table->rows[position.row].size())
        return;
    if (field->text() == table->rows[position.row][position.column].text)
        return;
    if (const std::optional<MarkdownEdit> edit =
            MarkdownTable::editCell(*table, position.row, position.column, field->text()))
        m_edit(*edit);
}

void MacMarkdownTableView::endCellEditing()
{
    m_editing(false);
}

void MacMarkdownTableView::updateRemoveActions()
{
    m_removeRow->setEnabled(m_selectedCell && m_selectedCell->row > 0);
    m_removeColumn->setEnabled(m_selectedCell && m_columnCount > 1);
}

static void endEditingIn(QWidget *view)
{
    // Ends a cell's editing, which commits it first.
    if (QWidget *focused = view->focusWidget(); focused != nullptr && view->isAncestorOf(focused))
        focused->clearFocus();
}

void MacMarkdownTableView::insertRow()
{
    endEditingIn(this);
    const std::optional<MarkdownTable> table = currentTable();
    if (table)
        m_edit(MarkdownTable::insertRow(*table, m_source()));
}

void MacMarkdownTableView::insertColumn()
{
    endEditingIn(this);
    const std::optional<MarkdownTable> table = currentTable();
    if (table)
        m_edit(MarkdownTable::insertColumn(*table, m_source()));
}

void MacMarkdownTableView::removeRow()
{
    if (!m_selectedCell || m_selectedCell->row == 0)
        return;
    const qsizetype row = m_selectedCell->row;
    endEditingIn(this);
    const std::optional<MarkdownTable> table = currentTable();
    if (!table)
        return;
    if (const std::optional<MarkdownEdit> edit = MarkdownTable::removeRow(*table, row, m_source()))
        m_edit(*edit);
}

void MacMarkdownTableView::removeColumn()
{
    if (!m_selectedCell || m_columnCount <= 1)
        return;
    const qsizetype column = m_selectedCell->column;
    endEditingIn(this);
    const std::optional<MarkdownTable> table = currentTable();
    if (!table)
        return;
    if (const std::optional<MarkdownEdit> edit =
            MarkdownTable::removeColumn(*table, column, m_source()))
        m_edit(*edit);
}

} // namespace brivalen

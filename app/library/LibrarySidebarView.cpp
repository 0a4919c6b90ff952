/*
 * Builds the sidebar column: buttons above and below, and between them a tree over
 * LibrarySidebarModel. Clicks, and key moves onto a section, end in activate(), which changes the
 * window's state through change() or emits a signal. The state comes back through refresh(), which
 * rebuilds the model if its inputs differ, then sets expansion, selection and row buttons, in that
 * order. m_syncing and blocked selection signals keep these updates from being taken for the
 * user's. The delegate measures and paints wrapping rows; the tree subclass draws drop highlights
 * and reports when rows may have moved.
 */
#include "app/library/LibrarySidebarView.h"

#include "app/calendar/CalendarController.h"
#include "app/kit/AppDisplay.h"
#include "app/kit/AppPalette.h"
#include "app/kit/FollowLanguage.h"
#include "app/kit/LineLimitedLabel.h"
#include "app/kit/SymbolIcon.h"
#include "app/library/LibraryMenus.h"
#include "app/library/LibraryPageActions.h"
#include "app/library/LibraryPageDrops.h"
#include "app/library/LibraryWindowModel.h"
#include "app/services/AppEnvironment.h"
#include "app/services/LibraryModel.h"

#include <QApplication>
#include <QFrame>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QSignalBlocker>
#include <QStyledItemDelegate>
#include <QTextLayout>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace brivalen {

namespace {

// Makes a full-width button with its symbol before the title, as used above and below the tree.
// The parent owns it. The title set here is fixed text; a caller that wants it to follow the
// language adds retranslateButton().
QToolButton *rowButton(const QString &title, const QString &symbol, const QString &name,
                       QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setText(title);
    button->setIcon(symbolIcon(symbol, JournalColor::accent));
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setAutoRaise(true);
    applySymbolSize(button, 16);
    button->setMinimumHeight(24);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    button->setObjectName(name);
    button->setAccessibleName(title);
    return button;
}

// A row button's title and accessible name, in the language in force.
void retranslateButton(QToolButton *button, const char *title)
{
    // The function keeps the bare pointer to the untranslated title, so the title has to outlive
    // the button, as the literals passed through QT_TR_NOOP do.
    followLanguage(button, [button, title] {
        button->setText(LibrarySidebarView::tr(title));
        button->setAccessibleName(LibrarySidebarView::tr(title));
    });
}

// Draws the rows whose text takes more than one line: the explanations of empty sections,
// wrapped to the column's width, and the recent entries (a title on up to two lines, then its
// date). Their height follows the text at the column's current width.
class LibrarySidebarRowDelegate : public QStyledItemDelegate {
public:
    // The symbols grow with the text beside them.
    static int iconSize() { return symbolSize(16); }
    // Space between icon and text. textWidth() subtracts it and paint() moves the text by it, so
    // both have to use the same value.
    static constexpr int iconGap = 6;
    // Space above and below the text, counted twice in sizeHint() and taken off both edges in
    // paint().
    static constexpr int verticalPadding = 4;

    // The tree is the delegate's parent and thereby its owner, as a view does not take ownership
    // of its delegate.
    explicit LibrarySidebarRowDelegate(QTreeView *tree)
        : QStyledItemDelegate(tree)
        , m_tree(tree)
    {
    }

    // Measures with the same fonts, widths and line limits that paint() uses. If the two differ,
    // lines are cut off or empty space is left below them. The result is never lower than the
    // standard height.
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const QSize standard = QStyledItemDelegate::sizeHint(option, index);
        if (index.data(LibrarySidebarModel::HintRole).toBool()) {
            // Example: three caption lines with a spacing of 15 need 3 * 15 + 2 * 4 = 53 pixels.
            // The limit of 100 lines in effect lets an explanation wrap freely.
            const QFont font = AppDisplay::shared().font(AppTextStyle::caption);
            const int lines =
                int(lineLimitedLines(text(index), font, textWidth(index, false), 100).size());
            return {standard.width(),
                    std::max(standard.height(),
                             lines * QFontMetrics(font).lineSpacing() + 2 * verticalPadding)};
        }
        // A recent entry takes this path even with a short title, because of its date line; other
        // rows take it when their title is too wide.
        if (index.data(LibrarySidebarModel::RecentRole).isValid() || wraps(option, index)) {
            const QFont title = option.font;
            const int lines =
                int(lineLimitedLines(text(index), title, textWidth(index, true), 2).size());
            // Example: two title lines of 18 and one date line of 15 give 36 + 8 for the title and
            // 2 + 15 for the date, 61 pixels in all.
            int height = lines * QFontMetrics(title).lineSpacing() + 2 * verticalPadding;
            const QFont caption = AppDisplay::shared().font(AppTextStyle::caption);
            // Rows other than recent entries have no date, so their height comes from the title
            // alone.
            const qsizetype dateLines =
                lineLimitedLines(index.data(LibrarySidebarModel::DateRole).toString(), caption,
                                 textWidth(index, true), 2)
                    .size();
            if (dateLines > 0)
                height += 2 + int(dateLines) * QFontMetrics(caption).lineSpacing();
            return {standard.width(), std::max(standard.height(), height)};
        }
        return standard;
    }

    // Leaves ordinary rows to the base class. For wrapping rows the style draws the panel, and the
    // text and icon are then painted here line by line.
    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override
    {
        const bool hint = index.data(LibrarySidebarModel::HintRole).toBool();
        const bool recent =
            index.data(LibrarySidebarModel::RecentRole).isValid() || wraps(option, index);
        if (!hint && !recent) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        // initStyleOption() reads the model's roles into the copy, so the panel still shows the
        // selection and the tint of the open page. Text and icon are cleared because they are
        // painted below.
        QStyleOptionViewItem background = option;
        initStyleOption(&background, index);
        background.text.clear();
        background.icon = QIcon();
        const QWidget *widget = option.widget;
        QStyle *style = widget ? widget->style() : QApplication::style();
        style->drawPrimitive(QStyle::PE_PanelItemViewItem, &background, painter, widget);

        // The hint branch returns early, so each of the two ways out has its own restore().
        painter->save();
        const bool selected = option.state & QStyle::State_Selected;
        const QColor primary =
            option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text);
        // On a selected row the date and the hint text take the title's colour, since the
        // secondary grey is meant for the plain background.
        const QColor secondary = selected ? primary : journalColor(JournalColor::secondaryText);
        // The 4 pixels at the right and the leading offset are the ones textWidth() subtracts; a
        // change here has to be made there too.
        QRect area = option.rect.adjusted(leadingOffset(), verticalPadding, -4, -verticalPadding);
        if (hint) {
            const QFont font = AppDisplay::shared().font(AppTextStyle::caption);
            painter->setFont(font);
            painter->setPen(secondary);
            const int lineHeight = QFontMetrics(font).lineSpacing();
            // The area's top moves down by one line after each line drawn, so the next rectangle
            // starts where the last one ended.
            for (const QString &line : lineLimitedLines(text(index), font, area.width(), 100)) {
                painter->drawText(QRect(area.left(), area.top(), area.width(), lineHeight),
                                  Qt::AlignLeft | Qt::AlignVCenter, line);
                area.setTop(area.top() + lineHeight);
            }
            painter->restore();
            return;
        }
        const QIcon icon = index.data(Qt::DecorationRole).value<QIcon>();
        const int titleHeight = QFontMetrics(option.font).lineSpacing();
        // The icon is centred on the first title line, not on the whole row: with a line of 20 and
        // an icon of 16 it starts 2 pixels down.
        if (!icon.isNull())
            icon.paint(painter,
                       QRect(area.left(), area.top() + (titleHeight - iconSize()) / 2, iconSize(),
                             iconSize()),
                       Qt::AlignCenter, selected ? QIcon::Selected : QIcon::Normal);
        // All title lines and the date start to the right of the icon, so wrapped text lines up.
        area.setLeft(area.left() + iconSize() + iconGap);
        painter->setFont(option.font);
        painter->setPen(primary);
        for (const QString &line : lineLimitedLines(text(index), option.font, area.width(), 2)) {
            painter->drawText(QRect(area.left(), area.top(), area.width(), titleHeight),
                              Qt::AlignLeft | Qt::AlignVCenter, line);
            area.setTop(area.top() + titleHeight);
        }
        const QString date = index.data(LibrarySidebarModel::DateRole).toString();
        if (!date.isEmpty()) {
            // The date and the version of a recent entry wrap too where the column is narrow.
            const QFont caption = AppDisplay::shared().font(AppTextStyle::caption);
            painter->setFont(caption);
            painter->setPen(secondary);
            const int lineHeight = QFontMetrics(caption).lineSpacing();
            // The gap of 2 pixels between title and date is the one sizeHint() adds.
            int y = area.top() + 2;
            for (const QString &line : lineLimitedLines(date, caption, area.width(), 2)) {
                painter->drawText(QRect(area.left(), y, area.width(), lineHeight),
                                  Qt::AlignLeft | Qt::AlignVCenter, line);
                y += lineHeight;
            }
        }
        painter->restore();
    }

private:
    static QString text(const QModelIndex &index) { return index.data().toString(); }
    // A row with an icon whose title is wider than its place wraps over two lines, as the
    // recent entries do, rather than being cut.
    bool wraps(const QStyleOptionViewItem &option, const QModelIndex &index) const
    {
        // Hints are measured in their own way and rows without an icon, such as headers, stay on
        // one line. The width compared is the one left beside the icon, so a title that fits
        // exactly does not wrap.
        return !index.data(LibrarySidebarModel::HintRole).toBool() &&
               !index.data(Qt::DecorationRole).value<QIcon>().isNull() &&
               QFontMetrics(option.font).horizontalAdvance(text(index)) > textWidth(index, true);
    }
    // Where the text of a row without an icon starts: aligned with the icons of the other rows.
    static int leadingOffset() { return 4; }
    // The width left for a row's text at the column's current width.
    int textWidth(const QModelIndex &index, bool withIcon) const
    {
        // Each ancestor adds one step of indentation, and so does the root decoration. Example: a
        // child of a top row, in a viewport of 240 with decoration, an indentation of 20 and an
        // icon of 16, has 240 - 40 - 4 - 4 - 22 = 170 pixels for its text.
        int depth = m_tree->rootIsDecorated() ? 1 : 0;
        for (QModelIndex parent = index.parent(); parent.isValid(); parent = parent.parent())
            ++depth;
        return m_tree->viewport()->width() - depth * m_tree->indentation() - leadingOffset() - 4 -
               (withIcon ? iconSize() + iconGap : 0);
    }

    // Asked for the viewport's width and the indentation, which sizeHint() needs before the row
    // has a rectangle.
    QTreeView *m_tree;
};

// The sidebar's tree, drawing the drop highlights of the rows a drag hovers.
class LibrarySidebarTree : public QTreeView {
public:
    using Highlight = std::function<SidebarDropHighlight(const QModelIndex &)>;

    explicit LibrarySidebarTree(QWidget *parent)
        : QTreeView(parent)
    {
    }
    // The function is asked again for a row each time it is painted. Setting it, or a change of
    // what it would answer, repaints nothing by itself; the view's refresh() asks for the repaint.
    void setHighlight(Highlight highlight) { m_highlight = std::move(highlight); }
    // Called whenever the rows may have moved: a new layout, a resize, a scroll.
    void setRowsMoved(std::function<void()> moved) { m_rowsMoved = std::move(moved); }
    // Called when a key moved the current row, with the row it reached.
    void setKeyboardMoved(std::function<void(const QModelIndex &)> moved)
    {
        m_keyboardMoved = std::move(moved);
    }

protected:
    // A row that stands for nothing to show (a header, a hint, a command) and the space below the
    // rows leave the highlight on what the window shows.
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex &index,
                                                         const QEvent *event) const override
    {
        // This guards the selection alone: the current index can still move to such a row. Code
        // that wants the highlighted row has to check isSelected() as well as currentIndex().
        if (!index.isValid() || !(index.flags() & Qt::ItemIsSelectable))
            return QItemSelectionModel::NoUpdate;
        return QTreeView::selectionCommand(index, event);
    }

    void keyPressEvent(QKeyEvent *event) override
    {
        // A persistent index, because handling the key can lead to a change of the model. A reset
        // makes it invalid, where a plain index would be left dangling.
        const QPersistentModelIndex before = currentIndex();
        QTreeView::keyPressEvent(event);
        const QModelIndex after = currentIndex();
        // A key that leaves the current row in place, such as Up on the first row, does not report
        // a move, so the section shown is not opened again.
        if (m_keyboardMoved && after.isValid() && after != before)
            m_keyboardMoved(after);
    }

    // Wrapped rows take another height at another width.
    void resizeEvent(QResizeEvent *event) override
    {
        // A change of height alone does not affect how text wraps and needs no new layout.
        const bool widthChanged = event->oldSize().width() != event->size().width();
        QTreeView::resizeEvent(event);
        if (widthChanged)
            scheduleDelayedItemsLayout();
    }
    void updateGeometries() override
    {
        // The base class runs first, so that the callback reads the positions of the new layout.
        QTreeView::updateGeometries();
        if (m_rowsMoved)
            m_rowsMoved();
    }
    void scrollContentsBy(int dx, int dy) override
    {
        // Buttons placed over the rows are positioned by hand, so they are placed again once the
        // scroll has been applied.
        QTreeView::scrollContentsBy(dx, dy);
        if (m_rowsMoved)
            m_rowsMoved();
    }

    // Paints in three layers: the drop tint below the row's content, the row itself, and the
    // insertion lines on top, where the row's background cannot cover them.
    void drawRow(QPainter *painter, const QStyleOptionViewItem &option,
                 const QModelIndex &index) const override
    {
        const SidebarDropHighlight highlight =
            m_highlight ? m_highlight(index) : SidebarDropHighlight();
        QColor accent = journalColor(JournalColor::accent);
        // Starts at the row's indentation and runs to the right edge of the viewport, so the left
        // end of an insertion line shows the level at which the page would land.
        const QRect row(visualRect(index).left(), option.rect.top(),
                        viewport()->width() - visualRect(index).left(), option.rect.height());
        if (highlight.background) {
            QColor tint = accent;
            tint.setAlphaF(0.18);
            painter->fillRect(row, tint);
        }
        QTreeView::drawRow(painter, option, index);
        if (highlight.lineBefore)
            painter->fillRect(QRect(row.left(), row.top(), row.width(), 2), accent);
        // QRect::bottom() is the last pixel inside the rectangle: a row from 100 with a height of
        // 24 ends at 123, and the line fills 122 and 123.
        if (highlight.lineAfter)
            painter->fillRect(QRect(row.left(), row.bottom() - 1, row.width(), 2), accent);
    }

private:
    // May be empty; drawRow() then paints without a highlight.
    Highlight m_highlight;
    std::function<void()> m_rowsMoved;
    std::function<void(const QModelIndex &)> m_keyboardMoved;
};

// A small icon button at the end of a sidebar row; its title is its tooltip and accessible name.
QToolButton *sidebarAccessoryButton(const char *title, const QString &name, QWidget *parent)
{
    // The button starts hidden and without an icon. placeRowButtons() gives it both, according to
    // the row it stands on.
    auto *button = new QToolButton(parent);
    button->setObjectName(name);
    followLanguage(button, [button, title] {
        button->setToolTip(LibrarySidebarView::tr(title));
        button->setAccessibleName(LibrarySidebarView::tr(title));
    });
    button->setAutoRaise(true);
    button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    // Reached with Tab but not focused by a click, so using the button with the mouse leaves the
    // keyboard focus where it was.
    button->setFocusPolicy(Qt::TabFocus);
    button->hide();
    return button;
}

// The look of a row's button: filled with the row's own colour, so that a long title never
// shows through, and tinted with its symbol's colour under the pointer.
QString sidebarAccessoryStyle(const QColor &row, const QColor &symbol)
{
    const auto rgba = [](const QColor &color, qreal alpha) {
        return QStringLiteral("rgba(%1, %2, %3, %4)")
            .arg(color.red())
            .arg(color.green())
            .arg(color.blue())
            .arg(alpha);
    };
    return QStringLiteral("QToolButton { border: none; border-radius: 4px; background: %1; }"
                          " QToolButton:hover, QToolButton:pressed { background: %2; }")
        .arg(rgba(row, 1.0), rgba(symbol, 0.18));
}

// The side of a row button before symbolSize() scales it; placeRowButtons() limits it further by
// the row's height.
constexpr int sidebarAccessorySize = 22;

} // namespace

// The order matters in places: the model has to exist before the tree shows it, the tree before
// the row buttons, which are children of its viewport, and the members that refresh() uses before
// the signals that call it are connected.
LibrarySidebarView::LibrarySidebarView(LibraryWindowModel &window, QWidget *parent)
    : QWidget(parent)
    , m_window(window)
    , m_model(new LibrarySidebarModel(this))
{
    setObjectName(QStringLiteral("journal.sidebar.column"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto *header = new QVBoxLayout;
    header->setContentsMargins(12, 10, 12, 6);
    header->setSpacing(8);
    // Created without a title: refresh() sets it from the state, since it depends on what the
    // window shows.
    m_newItem =
        rowButton(QString(), QStringLiteral("plus"), QStringLiteral("journal.sidebar.new"), this);
    // The mirrored direction puts the symbol on the right of the title.
    m_newItem->setLayoutDirection(Qt::RightToLeft);
    applyJournalFont(m_newItem, AppTextStyle::headline);
    m_resume = rowButton(tr("Reprendre un brouillon"), QStringLiteral("pencil.line"),
                         QStringLiteral("journal.sidebar.resume"), this);
    retranslateButton(m_resume, QT_TR_NOOP("Reprendre un brouillon"));
    header->addWidget(m_newItem);
    header->addWidget(m_resume);
    column->addLayout(header);
    connect(m_newItem, &QToolButton::clicked, this, [this] {
        // The view does not set its own widgets on a click. It hands a function to change(), and
        // refresh() later reads the resulting state.
        m_window.change([](LibraryWindowState &state, LibraryModel *) { state.startNewItem(); });
    });
    connect(m_resume, &QToolButton::clicked, this, [this] {
        m_window.change([](LibraryWindowState &state, LibraryModel *) { state.showDrafts = true; });
    });

    auto *tree = new LibrarySidebarTree(this);
    // Drop targets are read from the window while painting, so the highlights need no rebuild of
    // the model as a drag moves on.
    tree->setHighlight(
        [this](const QModelIndex &index) { return m_model->dropHighlight(index, dropTargets()); });
    m_tree = tree;
    m_tree->setObjectName(QStringLiteral("journal.sidebar"));
    m_tree->setModel(m_model);
    m_tree->setItemDelegate(new LibrarySidebarRowDelegate(m_tree));
    m_tree->setHeaderHidden(true);
    m_tree->setFrameShape(QFrame::NoFrame);
    m_tree->setSelectionMode(QAbstractItemView::SingleSelection);
    m_tree->setContextMenuPolicy(Qt::CustomContextMenu);
    // Three functions join the drag to the model: what a row gives when dragged, where a drop on
    // it goes, and a key that stays the same for the row when the rows are rebuilt.
    m_drag = new JournalItemViewDrag(
        m_tree,
        [this](const QModelIndex &index) -> std::optional<QString> {
            // Recent entries, tags and destinations cannot be dragged. For a tree node summaryAt()
            // has a value, so it is dereferenced without a test.
            if (!m_model->isTreeNode(index))
                return std::nullopt;
            return m_window.drops().registerDrag(*m_model->summaryAt(index));
        },
        [this](const QModelIndex &index) { return dropPlace(index); },
        [this](const QModelIndex &index) { return m_model->dropKey(index); });
    tree->setRowsMoved([this] { placeRowButtons(); });
    // As in a file manager's sidebar, the arrow keys show the section they reach; the rows that
    // open a sheet or a page wait for Return or a click.
    tree->setKeyboardMoved([this](const QModelIndex &index) {
        using Action = LibrarySidebarModel::Action;
        // A key move onto a page row selects it without opening it; headers, hints and commands
        // are left alone too.
        const Action action = m_model->actionAt(index);
        if (action == Action::select || action == Action::calendar || action == Action::reminders)
            activate(index);
    });
    // Without tracking, moves arrive just while a mouse button is held, and the options button
    // would not follow the pointer.
    m_tree->setMouseTracking(true);
    m_treeViewport = m_tree->viewport();
    m_treeViewport->installEventFilter(this);
    m_tree->setAccessibleName(tr("Barre latérale"));
    applyJournalFont(m_tree, AppTextStyle::body);
    applySymbolSize(m_tree, 16);
    column->addWidget(m_tree, 1);
    connect(m_tree, &QTreeView::clicked, this, &LibrarySidebarView::activate);
    // Below the rows the index is invalid, fillRowMenu() adds nothing, and no menu opens. The menu
    // lives on the stack, which works because exec() returns after it has closed.
    connect(m_tree, &QTreeView::customContextMenuRequested, this, [this](const QPoint &point) {
        const QModelIndex index = m_tree->indexAt(point);
        QMenu menu(this);
        fillRowMenu(&menu, index);
        if (!menu.isEmpty())
            menu.exec(m_tree->viewport()->mapToGlobal(point));
    });
    // Records in the state what the user opened or closed. Changes that syncExpansion() makes are
    // skipped through m_syncing; without it they would be written back as the user's. Section
    // headers and "Pages" have no folder role and are not recorded.
    const auto expansion = [this](const QModelIndex &index, bool expanded) {
        if (m_syncing)
            return;
        const auto summary = m_model->summaryAt(index);
        if (!summary || !index.data(LibrarySidebarModel::FolderRole).toBool())
            return;
        const QUuid id = summary->file.id;
        m_window.change([id, expanded](LibraryWindowState &state, LibraryModel *) {
            if (expanded)
                state.expandedFolders.insert(id);
            else
                state.expandedFolders.remove(id);
        });
    };
    connect(m_tree, &QTreeView::expanded, this,
            [expansion](const QModelIndex &index) { expansion(index, true); });
    connect(m_tree, &QTreeView::collapsed, this,
            [expansion](const QModelIndex &index) { expansion(index, false); });

    auto *divider = new QFrame(this);
    divider->setFrameShape(QFrame::HLine);
    divider->setFrameShadow(QFrame::Sunken);
    column->addWidget(divider);
    auto *footer = new QVBoxLayout;
    footer->setContentsMargins(12, 8, 12, 8);
    footer->setSpacing(8);
    QToolButton *trash = rowButton(tr("Corbeille"), QStringLiteral("trash"),
                                   QStringLiteral("journal.sidebar.trash"), this);
    QToolButton *settings = rowButton(tr("Réglages"), QStringLiteral("gearshape"),
                                      QStringLiteral("journal.sidebar.settings"), this);
    retranslateButton(trash, QT_TR_NOOP("Corbeille"));
    retranslateButton(settings, QT_TR_NOOP("Réglages"));
    footer->addWidget(trash);
    footer->addWidget(settings);
    column->addLayout(footer);
    connect(trash, &QToolButton::clicked, this, &LibrarySidebarView::trashRequested);
    connect(settings, &QToolButton::clicked, this, &LibrarySidebarView::settingsRequested);

    // Comes after the tree is set up, since the buttons are children of its viewport.
    buildRowButtons();
    connect(&m_window, &LibraryWindowModel::stateChanged, this, &LibrarySidebarView::refresh);
    // There may be no calendar controller; the new-item button then stays as
    // updateNewItemAvailability() leaves it.
    if (CalendarController *calendars = m_window.calendars()) {
        // A new event or reminder needs a calendar that takes it.
        for (const auto change :
             {&CalendarController::accountsChanged, &CalendarController::cachesChanged,
              &CalendarController::outboxIsUnusableChanged})
            connect(calendars, change, this, &LibrarySidebarView::refresh);
    }
    // The tags and collections of the vault are known once the journal is read, after the window
    // announced its new state.
    AppEnvironment &environment = m_window.environment();
    connect(&environment, &AppEnvironment::knownTagsChanged, this, &LibrarySidebarView::refresh);
    connect(&environment, &AppEnvironment::knownCollectionsChanged, this,
            &LibrarySidebarView::refresh);
    // The rows' titles are made in the language in force: made again at every change.
    followLanguage(this, [this] {
        m_tree->setAccessibleName(tr("Barre latérale"));
        // The inputs compared in refresh() do not include the language, so they are forgotten here
        // to force a rebuild.
        m_builtFrom.reset();
        refresh();
    });
}

// Creates the buttons that lie over the tree. They belong to the viewport, so they are clipped to
// it and share its coordinates. The options menu is created after all the buttons, and
// placeRowButtons() takes its presence as the sign that they exist.
void LibrarySidebarView::buildRowButtons()
{
    QWidget *viewport = m_tree->viewport();
    m_newPage = sidebarAccessoryButton(QT_TR_NOOP("Nouvelle page"),
                                       QStringLiteral("journal.sidebar.page.new"), viewport);
    // The symbol's name is kept on the button because placeRowButtons() draws the icon again when
    // the row's colour changes.
    m_newPage->setProperty("symbol", QStringLiteral("plus"));
    connect(m_newPage, &QToolButton::clicked, this, [this] {
        m_window.change([](LibraryWindowState &state, LibraryModel *) {
            // No folder path is passed here, whereas the folder menu passes the path of its
            // folder.
            state.composeEntry(true, std::nullopt, std::nullopt, std::nullopt);
        });
    });
    m_newFolder = sidebarAccessoryButton(QT_TR_NOOP("Nouveau dossier"),
                                         QStringLiteral("journal.sidebar.folder.new"), viewport);
    m_newFolder->setProperty("symbol", QStringLiteral("folder.badge.plus"));
    // The empty path is the root, so the folder is created directly under "Pages".
    connect(m_newFolder, &QToolButton::clicked, this,
            [this] { m_window.pageActions().beginNewFolder({}); });

    m_addTag = sidebarAccessoryButton(QT_TR_NOOP("Ajouter un tag"),
                                      QStringLiteral("journal.sidebar.tag.add"), viewport);
    m_addCollection =
        sidebarAccessoryButton(QT_TR_NOOP("Ajouter une collection"),
                               QStringLiteral("journal.sidebar.collection.add"), viewport);
    // Both buttons do the same thing: they ask for the page to organize. The group is not passed
    // on.
    for (QToolButton *add : {m_addTag, m_addCollection}) {
        add->setProperty("symbol", QStringLiteral("plus"));
        connect(add, &QToolButton::clicked, this,
                [this] { m_window.pageActions().setChoosingOrganizationPage(true); });
    }

    m_folderOptions = sidebarAccessoryButton(QT_TR_NOOP("Options du dossier"),
                                             QStringLiteral("journal.folder.options"), viewport);
    m_pageOptions = sidebarAccessoryButton(QT_TR_NOOP("Options de la page"),
                                           QStringLiteral("journal.page.options"), viewport);
    // One menu serves both options buttons, since a row is either a folder or a page and at most
    // one of them is shown. It is filled anew at each opening.
    m_optionsMenu = new QMenu(this);
    m_optionsMenu->setObjectName(QStringLiteral("journal.sidebar.options.menu"));
    for (QToolButton *options : {m_folderOptions, m_pageOptions}) {
        options->setProperty("symbol", QStringLiteral("ellipsis"));
        connect(options, &QToolButton::clicked, this, &LibrarySidebarView::showRowOptions);
    }
}

// Watches the viewport to learn where the pointer is, in the viewport's coordinates. Events are
// noted and passed on, not consumed, so the tree still handles them.
bool LibrarySidebarView::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_treeViewport) {
        if (event->type() == QEvent::MouseMove) {
            m_hoverPoint = static_cast<QMouseEvent *>(event)->position().toPoint();
            placeRowButtons();
        } else if (event->type() == QEvent::Leave) {
            // Without a pointer position optionsRow() falls back to the selected row.
            m_hoverPoint.reset();
            placeRowButtons();
        } else if (event->type() == QEvent::PaletteChange) {
            // The row buttons take their row's colours.
            placeRowButtons();
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Finds a section header by its object name, which stays the same in all languages, unlike its
// title. Returns an invalid index when no top row has the name.
QModelIndex LibrarySidebarView::topLevelRow(const QString &name) const
{
    for (int row = 0; row < m_model->rowCount(); ++row) {
        const QModelIndex index = m_model->index(row, 0);
        if (index.data(Qt::AccessibleDescriptionRole).toString() == name)
            return index;
    }
    return {};
}

// The row under the pointer wins over the selected one, so the button follows the mouse and stays
// within reach of the keyboard. Other kinds of row under the pointer do not count: over a tag, the
// selected page keeps the button.
QModelIndex LibrarySidebarView::optionsRow() const
{
    if (m_hoverPoint) {
        const QModelIndex hovered = m_tree->indexAt(*m_hoverPoint);
        if (m_model->isTreeNode(hovered))
            return hovered;
    }
    const QModelIndex current = m_tree->currentIndex();
    // The current row may be one that was reached without being selected, or whose selection was
    // cleared, so both are tested.
    if (m_model->isTreeNode(current) && m_tree->selectionModel()->isSelected(current))
        return current;
    return {};
}

// Puts the row buttons where their rows are now. It runs at pointer moves, scrolls, layouts and
// refreshes, so it has to be cheap when little has changed.
void LibrarySidebarView::placeRowButtons()
{
    // The tree can report moved rows while the constructor is still at work, before the buttons
    // exist.
    if (!m_optionsMenu)
        return;
    QWidget *viewport = m_tree->viewport();
    // Lines the buttons up at the right end of the row, or hides them when the index is invalid or
    // the row is collapsed or scrolled out of view.
    const auto place = [&](const QList<QToolButton *> &buttons, const QModelIndex &index) {
        const QRect row = index.isValid() ? m_tree->visualRect(index) : QRect();
        const bool shown = row.isValid() && row.bottom() >= 0 && row.top() < viewport->height();
        const bool selected = shown && m_tree->selectionModel()->isSelected(index);
        const QColor symbol =
            journalColor(selected ? JournalColor::onAccent : JournalColor::accent);
        // Follows the row's height between 16 pixels and the scaled size. With a scaled size of
        // 22, a row of 20 gives 20, one of 40 gives 22 and one of 12 gives 16.
        const int size = qMin(symbolSize(sidebarAccessorySize), qMax(row.height(), 16));
        int right = viewport->width() - 4;
        // Goes backwards from the right edge, so the buttons read in the order of the list. In a
        // viewport of 240 with a size of 22, the last starts at 214 and the one before it at 190.
        for (auto it = buttons.crbegin(); it != buttons.crend(); ++it) {
            QToolButton *button = *it;
            button->setVisible(shown);
            if (!shown)
                continue;
            // The colour last used is kept on the button, so the icon is made again when it
            // differs and not at every pointer move.
            if (button->property("symbolColor").value<QColor>() != symbol) {
                button->setIcon(symbolIcon(button->property("symbol").toString(), symbol));
                button->setProperty("symbolColor", symbol);
            }
            const QColor background =
                m_tree->palette().color(selected ? QPalette::Highlight : QPalette::Base);
            // The same holds for the style sheet, which Qt has to parse again each time it is set.
            if (button->property("rowColor").value<QColor>() != background) {
                button->setStyleSheet(sidebarAccessoryStyle(background, symbol));
                button->setProperty("rowColor", background);
            }
            button->setIconSize(QSize(size - 6, size - 6));
            // QRect::center() rounds down, hence the added pixel: a row from 100 with a height of
            // 24 has its centre at 111, and a button of 22 goes from 101 to 122, with one pixel
            // free on either side.
            button->setGeometry(right - size, row.center().y() - size / 2 + 1, size, size);
            button->raise();
            right -= size + 2;
        }
    };
    place({m_newPage, m_newFolder}, m_model->indexOf(SidebarItem::pages()));
    place({m_addTag}, topLevelRow(QStringLiteral("journal.sidebar.tags")));
    place({m_addCollection}, topLevelRow(QStringLiteral("journal.sidebar.collections")));

    // The options button of a row stays on it while its menu is open.
    if (!m_optionsMenu->isVisible())
        m_optionsRow = optionsRow();
    const auto summary = m_model->summaryAt(m_optionsRow);
    // Uses the kind of the summary and not FolderRole, so a folder drawn as a leaf gets the folder
    // button too.
    const bool folder = summary && summaryKind(*summary) == JournalDocument::Kind::folder;
    // The button that does not fit the row gets an invalid index, which hides it.
    place({m_folderOptions}, folder ? QModelIndex(m_optionsRow) : QModelIndex());
    place({m_pageOptions}, summary && !folder ? QModelIndex(m_optionsRow) : QModelIndex());
    if (summary) {
        // The buttons have the same name on all rows, so the description tells a screen reader
        // which row they act on.
        const QString title = summaryTitle(*summary);
        m_folderOptions->setAccessibleDescription(title);
        m_pageOptions->setAccessibleDescription(title);
    }
}

// Opens the menu of m_optionsRow below the button. popup() returns at once, which is why the menu
// is a member and why placeRowButtons() holds the row while it is visible.
void LibrarySidebarView::showRowOptions()
{
    if (!m_optionsRow.isValid())
        return;
    // sender() is null when the slot is called directly; the menu then opens at the lower left
    // corner of the row.
    auto *button = qobject_cast<QToolButton *>(sender());
    m_optionsMenu->clear();
    fillRowMenu(m_optionsMenu, m_optionsRow);
    if (m_optionsMenu->isEmpty())
        return;
    const QPoint at =
        button ? button->mapToGlobal(QPoint(0, button->height()))
               : m_tree->viewport()->mapToGlobal(m_tree->visualRect(m_optionsRow).bottomLeft());
    m_optionsMenu->popup(at);
}

// Shared by the context menu and the options button. Rows without a summary leave the menu empty,
// which both callers take as a sign not to open it. A recent entry gets the page menu.
void LibrarySidebarView::fillRowMenu(QMenu *menu, const QModelIndex &index)
{
    const auto summary = m_model->summaryAt(index);
    if (!summary)
        return;
    // A folder too deep for a group is drawn as a leaf, but it keeps the folder's menu.
    if (m_model->isTreeNode(index) && summaryKind(*summary) == JournalDocument::Kind::folder)
        fillFolderMenu(menu, index);
    else
        fillPageMenu(menu, *summary);
}

// Translates the window's drag state into the model's terms. A target that is absent stays absent,
// so rows compare unequal to it and show nothing.
SidebarDropTargets LibrarySidebarView::dropTargets() const
{
    SidebarDropTargets targets;
    const LibraryViewState &state = m_window.state();
    targets.folder = state.targetedFolder;
    if (state.targetedInsertion)
        targets.insertion = SidebarDropTargets::Insertion{state.targetedInsertion->parents,
                                                          state.targetedInsertion->before};
    // A tag or collection becomes a sidebar item, which the model compares directly with the item
    // of each such row.
    if (const auto &organization = state.targetedOrganization)
        targets.organization = organization->group == JournalOrganization::Group::tag
                                   ? SidebarItem::tag(organization->name)
                                   : SidebarItem::collection(organization->name);
    return targets;
}

// Tells where a drop on a row goes, or none when the row takes no drop, as for recent entries and
// destinations. The rows accepted here are the ones for which dropKey() is not empty.
std::optional<JournalDropPlace> LibrarySidebarView::dropPlace(const QModelIndex &index)
{
    LibraryPageDrops &drops = m_window.drops();
    if (m_model->isTreeNode(index)) {
        const JournalSummary summary = *m_model->summaryAt(index);
        const QList<QUuid> parents = m_model->parentsAt(index);
        // The siblings are handed over as well, since a drop on a tree row can mean a place before
        // or after it.
        return JournalDropPlace(
            drops.treeRowDrop(summary, parents, m_model->tree().treeChildren(parents)));
    }
    const std::optional<SidebarItem> item = m_model->itemAt(index);
    if (!item)
        return std::nullopt;
    switch (item->kind) {
    case SidebarItem::Kind::pages:
        // The empty path is the root folder, for which the "Pages" row stands.
        return JournalDropPlace(drops.folderDropDelegate({}));
    case SidebarItem::Kind::tag:
        return JournalDropPlace(
            drops.organizationDropDelegate(JournalOrganization::Group::tag, item->text));
    case SidebarItem::Kind::collection:
        return JournalDropPlace(
            drops.organizationDropDelegate(JournalOrganization::Group::collection, item->text));
    default:
        return std::nullopt;
    }
}

// Carries out the action of a row, for clicks and for key moves onto sections. Sheets are
// announced by signals; the other actions change the window's state. Headers and hints do nothing.
void LibrarySidebarView::activate(const QModelIndex &index)
{
    using Action = LibrarySidebarModel::Action;
    switch (m_model->actionAt(index)) {
    case Action::none:
        return;
    case Action::workspace:
        Q_EMIT workspaceRequested();
        return;
    case Action::capture:
        Q_EMIT captureRequested();
        return;
    case Action::manage:
        Q_EMIT manageOrganizationRequested();
        return;
    case Action::calendar:
    case Action::reminders: {
        const CalendarDestination destination = m_model->actionAt(index) == Action::calendar
                                                    ? CalendarDestination::calendar
                                                    : CalendarDestination::reminders;
        // Goes through its own call instead of selectSidebarItem(), so it also takes effect when
        // the destination is already selected.
        m_window.change([destination](LibraryViewState &state, LibraryModel *) {
            state.showCalendarDestination(destination, std::nullopt);
        });
        return;
    }
    case Action::select:
        // The item is copied out of the model before the state changes. A refresh may rebuild the
        // rows, after which the index no longer names this row.
        if (const auto item = m_model->itemAt(index)) {
            m_window.change([&](LibraryWindowState &state, LibraryModel *model) {
                state.selectSidebarItem(item, model);
            });
        }
        return;
    case Action::openPage:
        if (const auto summary = m_model->summaryAt(index)) {
            // Copied for the same reason as the item above.
            const JournalEntryFile file = summary->file;
            m_window.change(
                [&](LibraryWindowState &state, LibraryModel *) { state.openPage(file); });
        }
        return;
    }
}

// Fills the menu of a folder. What is enabled is decided now, from the present state, and holds
// for this one opening.
void LibrarySidebarView::fillFolderMenu(QMenu *menu, const QModelIndex &index)
{
    const auto summary = m_model->summaryAt(index);
    if (!summary)
        return;
    const LibraryWindowState &state = m_window.state();
    // The path of the folder itself, its parents followed by its own id: a folder F inside A gives
    // [A, F], and new pages and folders go there.
    QList<QUuid> childPath = m_model->parentsAt(index);
    childPath.append(summary->file.id);

    QAction *newPage = menu->addAction(tr("Nouvelle page"));
    newPage->setObjectName(QStringLiteral("journal.folder.newPage"));
    // A page in a folder too deep for a group would sit under more folders than the tree holds.
    newPage->setEnabled(childPath.size() <= JournalPageTree::maximumDepth);
    // The path is captured by value, because the options menu is still open after this function
    // has returned.
    connect(newPage, &QAction::triggered, this, [this, childPath] {
        m_window.change([&](LibraryWindowState &s, LibraryModel *) {
            s.composeEntry(true, childPath, std::nullopt, std::nullopt);
        });
    });
    QAction *newFolder = menu->addAction(tr("Nouveau dossier"));
    newFolder->setObjectName(QStringLiteral("journal.folder.newFolder"));
    newFolder->setEnabled(JournalPageTree::canCreateSubfolder(childPath));
    connect(newFolder, &QAction::triggered, this, [this, childPath] {
        m_window.change(
            [&](LibraryWindowState &s, LibraryModel *) { s.beginNewFolder(childPath); });
    });
    menu->addSeparator();
    QAction *rename = menu->addAction(tr("Renommer le dossier"));
    rename->setObjectName(QStringLiteral("journal.folder.rename"));
    rename->setEnabled(!summary->unreadable);
    // A copy for the actions below, which may run after the model has been rebuilt.
    const JournalSummary folder = *summary;
    // The three fields go together: the file to rename, the name the prompt starts with, and the
    // flag for the prompt.
    connect(rename, &QAction::triggered, this, [this, folder] {
        m_window.change([&](LibraryWindowState &s, LibraryModel *) {
            s.renamingFolder = folder.file;
            s.folderName = folder.text;
            s.folderPrompt = true;
        });
    });
    QAction *remove = menu->addAction(tr("Supprimer le dossier"));
    remove->setObjectName(QStringLiteral("journal.folder.delete"));
    // Not offered while a move is in progress, nor for a folder that is in conflict or cannot be
    // read.
    remove->setEnabled(!state.isMoving && !summary->hasConflict && !summary->unreadable);
    connect(remove, &QAction::triggered, this,
            [this, folder] { Q_EMIT deleteFolderRequested(folder); });
    QAction *move = menu->addAction(tr("Déplacer le dossier"));
    move->setObjectName(QStringLiteral("journal.folder.move"));
    // As for deletion, and also not while the composer is shown.
    move->setEnabled(!state.isMoving && !state.showJournalComposer && !summary->unreadable &&
                     !summary->hasConflict);
    connect(move, &QAction::triggered, this, [this, folder] { Q_EMIT moveRequested(folder); });
}

void LibrarySidebarView::fillPageMenu(QMenu *menu, const JournalSummary &summary)
{
    fillLibraryMenu(menu, pageRowMenu(m_window, summary), palette().color(QPalette::Text));
}

// Outside the calendar destinations something new can be created at any time. In them the button
// needs a calendar that accepts the kind of object shown; otherwise it is disabled and its tooltip
// gives the reason.
void LibrarySidebarView::updateNewItemAvailability()
{
    const std::optional<CalendarDestination> destination = m_window.state().calendarDestination;
    if (!destination) {
        m_newItem->setEnabled(true);
        m_newItem->setToolTip(QString());
        return;
    }
    const bool events = *destination == CalendarDestination::calendar;
    CalendarController *calendars = m_window.calendars();
    // The controller is tested first, as the rest of the condition uses it. A calendar that takes
    // events but no tasks enables the button for the calendar and not for the reminders.
    const bool available =
        calendars && !calendars->outboxIsUnusable() &&
        !calendars
             ->creationTargets(events ? CalendarObject::Kind::event : CalendarObject::Kind::task)
             .isEmpty();
    m_newItem->setEnabled(available);
    // Pending changes that cannot be read are named before a missing account, because adding an
    // account would not help then. Without a controller the advice to add an account is shown.
    if (available)
        m_newItem->setToolTip(QString());
    else if (calendars && calendars->outboxIsUnusable())
        m_newItem->setToolTip(tr("Les modifications de calendrier en attente ne peuvent pas être "
                                 "lues : rien ne peut être créé pour l’instant."));
    else if (events)
        m_newItem->setToolTip(tr("Pour créer un événement, ajoutez d’abord un compte de "
                                 "calendrier dans les Réglages, rubrique Calendriers."));
    else
        m_newItem->setToolTip(tr("Pour créer un rappel, ajoutez d’abord un compte de calendrier "
                                 "qui accepte les tâches dans les Réglages, rubrique "
                                 "Calendriers."));
}

// Brings the whole column in line with the window. It can be called at any time and as often as
// needed: the costly rebuild is skipped when its inputs are the same.
void LibrarySidebarView::refresh()
{
    const LibraryWindowState &state = m_window.state();
    m_newItem->setText(state.newItemTitle());
    m_newItem->setAccessibleName(state.newItemTitle());
    updateNewItemAvailability();
    m_resume->setVisible(!m_window.drafts().references().isEmpty());
    // The open page is represented by its id alone, so other changes to the path do not cause a
    // rebuild.
    BuiltFrom inputs{state.journalSummaries,
                     state.journalPath.isEmpty() ? std::nullopt
                                                 : std::optional(state.journalPath.last().id),
                     state.journalLoading,
                     m_window.knownTags(),
                     m_window.knownCollections(),
                     state.offersKnowledge};
    if (m_builtFrom != inputs) {
        // Resetting the model also resets the selection. The blocked signals and m_syncing keep
        // this from passing for an act of the user.
        const QSignalBlocker blocker(m_tree->selectionModel());
        m_syncing = true;
        m_model->rebuild(state, inputs.tags, inputs.collections);
        m_syncing = false;
        m_builtFrom = std::move(inputs);
    }
    // Drop targets may have changed without any change of rows. The paint is deferred, so it also
    // shows the selection set below while signals are blocked.
    m_tree->viewport()->update();
    // Expansion comes first because it moves rows, and the buttons come last because they need the
    // final positions and selection.
    syncExpansion();
    syncSelection();
    placeRowButtons();
}

// Walks the whole model and sets the expansion of its rows from the state. A rebuild makes new
// indexes, so the tree has kept nothing it could restore by itself.
void LibrarySidebarView::syncExpansion()
{
    m_syncing = true;
    const LibraryWindowState &state = m_window.state();
    // A std::function, so that the lambda can call itself through the reference it captures.
    std::function<void(const QModelIndex &)> walk = [&](const QModelIndex &parent) {
        for (int row = 0; row < m_model->rowCount(parent); ++row) {
            const QModelIndex index = m_model->index(row, 0, parent);
            // Sections and "Pages" are always opened, so one the user has closed opens again at
            // the next refresh.
            if (index.data(LibrarySidebarModel::HeaderRole).toBool() ||
                m_model->itemAt(index) == SidebarItem::pages()) {
                m_tree->expand(index);
            } else if (index.data(LibrarySidebarModel::FolderRole).toBool()) {
                const auto summary = m_model->summaryAt(index);
                // A folder missing from the state's set is closed, not left as it was.
                m_tree->setExpanded(index,
                                    summary && state.expandedFolders.contains(summary->file.id));
            }
            // Goes below closed folders as well, so that their subfolders have the right state
            // when they are opened.
            if (m_model->hasChildren(index))
                walk(index);
        }
    };
    walk({});
    m_syncing = false;
}

// Highlights the row of what the window shows. When no row stands for it, the selection is cleared
// instead of being left on the former row.
void LibrarySidebarView::syncSelection()
{
    const QModelIndex current = m_model->indexOf(m_window.state().currentSidebarItem());
    // No slot connected to the selection model runs during the change, those of the tree itself
    // included.
    const QSignalBlocker blocker(m_tree->selectionModel());
    if (current.isValid() && (current.flags() & Qt::ItemIsSelectable))
        m_tree->selectionModel()->setCurrentIndex(current, QItemSelectionModel::ClearAndSelect);
    else
        m_tree->selectionModel()->clearSelection();
}

} // namespace brivalen

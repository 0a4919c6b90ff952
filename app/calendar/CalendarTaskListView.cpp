/*
 * Shows reminders under scope tiles and a search field, with status lines below, and turns clicks
 * into calls on the functions held in m_actions. The scope, the query and the hidden calendars
 * live in the workspace state: the controls write there, and its signals lead back to
 * refreshContent, which builds a fresh model from m_calendars and refills the list. m_items and
 * m_rows are filled together, one entry per row, so that the delegate finds a task by its row
 * number. A toggle writes the new status through m_actions and keeps the change in m_lastChange
 * for a single undo. The page never edits m_calendars itself: a written status reaches the rows
 * when setCalendars brings the next set.
 */
#include "app/calendar/CalendarTaskListView.h"

#include "app/calendar/CalendarEventChipItem.h"
#include "app/calendar/CalendarOccurrenceText.h"
#include "app/calendar/CalendarOverviewModel.h"
#include "app/calendar/CalendarSourceFilterButton.h"
#include "app/calendar/CalendarWorkspaceState.h"
#include "app/kit/AppDisplay.h"
#include "app/kit/FollowLanguage.h"
#include "app/kit/SymbolIcon.h"
#include "app/kit/TextLabels.h"

#include <QDialog>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace brivalen {

namespace {

// Besides these two, refreshContent fills roles given by number: Qt::UserRole + 10 the calendar's
// name, + 11 its colour, + 12 whether the task is overdue, + 13 the due text, + 14 whether its
// circle may toggle it, + 15 the task's id. headerColourRole follows rowRole and so takes + 2; a
// new role has to avoid all of these.
enum Role {
    rowRole = Qt::UserRole + 1, // index into the rows, -1 for a header
    headerColourRole,
};

// Shared by the painting, the title's width and the hit test in editorEvent, so that the title
// starts where the toggle's click area has ended.
constexpr int toggleWidth = 44;

// Looked up at each call rather than kept in a table, so that a change of language gives the new
// words when the tiles are titled again.
QString scopeTitle(CalendarTaskListModel::Scope scope)
{
    switch (scope) {
    case CalendarTaskListModel::Scope::open:
        return QCoreApplication::translate("CalendarTaskListView", "À faire");
    case CalendarTaskListModel::Scope::today:
        return QCoreApplication::translate("CalendarTaskListView", "Aujourd’hui");
    case CalendarTaskListModel::Scope::scheduled:
        return QCoreApplication::translate("CalendarTaskListView", "Planifiés");
    case CalendarTaskListModel::Scope::completed:
        return QCoreApplication::translate("CalendarTaskListView", "Terminés");
    }
    return {};
}

// These names go to symbolIcon, so they are never translated.
QString scopeSymbol(CalendarTaskListModel::Scope scope)
{
    switch (scope) {
    case CalendarTaskListModel::Scope::open:
        return QStringLiteral("tray");
    case CalendarTaskListModel::Scope::today:
        return QStringLiteral("sun.max");
    case CalendarTaskListModel::Scope::scheduled:
        return QStringLiteral("calendar");
    case CalendarTaskListModel::Scope::completed:
        return QStringLiteral("checkmark.circle");
    }
    return {};
}

QString sectionTitle(CalendarTaskSection section)
{
    // The lambda receives a variable, which the translation tools cannot read; QT_TRANSLATE_NOOP
    // around each literal below is what puts it in the catalogue. The context has to be the same
    // in both places, or the lookup misses and the source text is shown.
    auto translated = [](const char *text) {
        return QCoreApplication::translate("CalendarTaskListView", text);
    };
    switch (section.value()) {
    case CalendarTaskSection::overdue:
        return translated(QT_TRANSLATE_NOOP("CalendarTaskListView", "En retard"));
    case CalendarTaskSection::today:
        return translated(QT_TRANSLATE_NOOP("CalendarTaskListView", "Aujourd’hui"));
    case CalendarTaskSection::upcoming:
        return translated(QT_TRANSLATE_NOOP("CalendarTaskListView", "À venir"));
    case CalendarTaskSection::undated:
        return translated(QT_TRANSLATE_NOOP("CalendarTaskListView", "Sans échéance"));
    case CalendarTaskSection::completed:
        return translated(QT_TRANSLATE_NOOP("CalendarTaskListView", "Terminées"));
    case CalendarTaskSection::cancelled:
        return translated(QT_TRANSLATE_NOOP("CalendarTaskListView", "Annulées"));
    }
    return {};
}

// A scope tile: its symbol and title on the leading side, its count on the trailing side; the
// current scope's tile is tinted with the accent colour.
class ScopeTile : public QToolButton {
public:
    // The title is kept as the button's own text, which sizeHint, paintEvent and the accessible
    // name all read back.
    ScopeTile(const QString &title, const QString &symbol, QWidget *parent)
        : QToolButton(parent)
        , m_symbol(symbol)
    {
        setText(title);
        setCheckable(true);
        setCursor(Qt::PointingHandCursor);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

    // The title has to be set before the count, because the accessible name joins the two, as in
    // "À faire, 3". After a change of language the name stays in the old one until this runs
    // again.
    void setCount(qsizetype count)
    {
        // Kept as text in the locale's digits and grouping, since the tile measures and draws it
        // but never computes with it.
        m_count = QLocale().toString(qlonglong(count));
        setAccessibleName(text() + QStringLiteral(", ") + m_count);
        updateGeometry();
        update();
    }
    const QString &count() const { return m_count; }

    QSize sizeHint() const override
    {
        const AppDisplay &display = AppDisplay::shared();
        const QFontMetrics title(display.font(AppTextStyle::subheadline));
        const QFontMetrics count(countFont());
        // From the leading edge: margin 12, an icon as wide as the title is high, gap 8, the
        // title, gap 4, the count, margin 12. With a title 16 high and 70 wide and a count of 10
        // that is 12 + 16 + 8 + 70 + 4 + 10 + 12 = 132. paintEvent uses the same distances, so
        // change them together.
        const int width = 12 + title.height() + 8 + title.horizontalAdvance(text()) + 4 +
                          count.horizontalAdvance(m_count) + 12;
        // The 24 is the margin of 12 above and below the count: a count 22 high gives 46, raised
        // to 48, while one 30 high gives 54.
        return {std::max(width, 120), std::max(48, 24 + count.height())};
    }
    // A tile may be narrower than its texts, down to 120; paintEvent then cuts the title and keeps
    // the count whole.
    QSize minimumSizeHint() const override { return {120, sizeHint().height()}; }

protected:
    // Draws the whole tile itself and never calls the base class, so the checked, hovered and
    // focused looks exist only as far as they are drawn here.
    void paintEvent(QPaintEvent *) override
    {
        const AppDisplay &display = AppDisplay::shared();
        const MacColorTraits traits = display.traits();
        const QColor accent = journalColor(JournalColor::accent, traits);
        const bool current = isChecked();
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // Half a pixel in on each side, so that the one-pixel border falls on whole pixels instead
        // of being smeared over two.
        const QRectF frame = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        QColor fill = current ? accent : journalColor(JournalColor::secondaryText, traits);
        fill.setAlphaF(current ? 0.13 : (underMouse() ? 0.09 : 0.05));
        painter.setBrush(fill);
        QColor border = accent;
        border.setAlphaF(0.45);
        painter.setPen(current ? QPen(border, 1) : QPen(Qt::NoPen));
        painter.drawRoundedRect(frame, 10, 10);
        // The focus ring is a second outline inside the first, so keyboard focus stays visible on
        // the current tile, which already has an accent border.
        if (hasFocus()) {
            painter.setBrush(Qt::NoBrush);
            painter.setPen(QPen(accent, 2));
            painter.drawRoundedRect(frame.adjusted(1, 1, -1, -1), 9, 9);
        }

        const QColor foreground = current ? accent : palette().color(QPalette::WindowText);
        const QFont titleFont = display.font(AppTextStyle::subheadline);
        const QFont numberFont = countFont();
        const QFontMetrics title(titleFont);
        const QFontMetrics count(numberFont);
        const QRect content = rect().adjusted(12, 12, -12, -12);
        // The title's line height, as sizeHint assumes, so the icon grows with the text size.
        const int iconSize = title.height();
        symbolIcon(m_symbol, foreground)
            .paint(&painter, QRect(content.left(), content.center().y() - iconSize / 2 + 1,
                                   iconSize, iconSize));
        // The count is measured first and takes its full width at the trailing edge; the title
        // gets what is left.
        const int countWidth = count.horizontalAdvance(m_count);
        painter.setPen(foreground);
        painter.setFont(numberFont);
        painter.drawText(
            QRect(content.right() - countWidth + 1, content.top(), countWidth, content.height()),
            Qt::AlignRight | Qt::AlignVCenter, m_count);
        const int left = content.left() + iconSize + 8;
        // Clamped at zero, since a long count in a narrow tile could otherwise leave a negative
        // width for the title.
        const int available = std::max(content.right() - countWidth - 4 - left, 0);
        painter.setFont(titleFont);
        painter.drawText(QRect(left, content.top(), available, content.height()),
                         Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                         title.elidedText(text(), Qt::ElideRight, available));
    }

private:
    static QFont countFont()
    {
        return AppDisplay::shared().font(AppTextStyle::title3, QFont::DemiBold);
    }

    QString m_symbol;
    QString m_count;
};

// The four tiles in one row when it fits the width, otherwise in two columns.
class ScopeTileRow : public QWidget {
public:
    explicit ScopeTileRow(QWidget *parent)
        : QWidget(parent)
    {
        // The height depends on the width, one row or two, so the policy announces it along with
        // hasHeightForWidth; the layout above can then ask heightForWidth for the room to reserve.
        QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
    }

    // Only takes the tile in; it gets its place at the next relayout or resize. The row becomes
    // its parent and so deletes it.
    void add(ScopeTile *tile)
    {
        tile->setParent(this);
        m_tiles.append(tile);
    }
    // Both steps are needed: updateGeometry tells the layout above that the wanted size changed,
    // and place covers the case where the row keeps its size and no resize event follows.
    void relayout()
    {
        updateGeometry();
        place();
    }
    bool fitsInOneRow(int width) const { return oneRowWidth() <= width; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override
    {
        // Two columns need half the tiles, rounded up: four tiles give (4 + 1) / 2 = 2 rows, and
        // at a height of 48 the row asks for 2 * 48 + 10 = 106.
        const int rows = fitsInOneRow(width) ? 1 : int(m_tiles.size() + 1) / 2;
        return rows * tileHeight() + (rows - 1) * spacing;
    }
    QSize sizeHint() const override { return {oneRowWidth(), tileHeight()}; }
    // Two tiles at their smallest side by side, 2 * 120 + 10 = 250, with the height that this
    // width leads to.
    QSize minimumSizeHint() const override
    {
        return {2 * 120 + spacing, heightForWidth(2 * 120 + spacing)};
    }

protected:
    void resizeEvent(QResizeEvent *) override { place(); }
    bool event(QEvent *event) override
    {
        // A tile's title or count changed what it needs.
        if (event->type() == QEvent::LayoutRequest)
            relayout();
        return QWidget::event(event);
    }

private:
    static constexpr int spacing = 10;

    // The tiles of a row share it equally: each needs the room of the widest.
    int oneRowWidth() const
    {
        // With four tiles, the widest needing 130, one row takes 3 * 10 + 4 * 130 = 550. A sum of
        // the separate widths would come out smaller, and the widest tile would then be cut in its
        // equal share.
        int widest = 0;
        for (const ScopeTile *tile : m_tiles)
            widest = std::max(widest, tile->sizeHint().width());
        return spacing * int(std::max<qsizetype>(m_tiles.size() - 1, 0)) +
               widest * int(m_tiles.size());
    }
    int tileHeight() const
    {
        // All tiles share the height of the tallest, never under 48, so that the rows line up.
        int height = 48;
        for (const ScopeTile *tile : m_tiles)
            height = std::max(height, tile->sizeHint().height());
        return height;
    }
    void place()
    {
        // Has to choose the columns by the same test as heightForWidth, or the tiles would not
        // fill the height the layout reserved.
        const int columns = fitsInOneRow(width()) ? int(m_tiles.size()) : 2;
        const int height = tileHeight();
        // Kept as a fraction, and both edges of each tile are rounded from it, so the rounding
        // does not add up. At a width of 555 with four columns a tile is 131.25 wide: the left
        // edges fall at 0, 141, 283 and 424, and the last tile ends exactly at 555.
        const double tileWidth = (width() - spacing * (columns - 1)) / double(columns);
        for (qsizetype i = 0; i < m_tiles.size(); ++i) {
            const int column = int(i) % columns;
            const int row = int(i) / columns;
            const int left = int(std::round(column * (tileWidth + spacing)));
            const int right = int(std::round(column * (tileWidth + spacing) + tileWidth));
            m_tiles[i]->setGeometry(left, row * (height + spacing), right - left, height);
        }
    }

    QList<ScopeTile *> m_tiles;
};

// The title with the actions beside it where both fit the width, otherwise the actions on a row
// of their own under the title, so that neither is ever narrowed below its texts.
class TitleRow : public QWidget {
public:
    // Takes both widgets as its children and places them by hand, without a layout of its own.
    TitleRow(QLabel *title, QWidget *actions, QWidget *parent)
        : QWidget(parent)
        , m_title(title)
        , m_actions(actions)
    {
        title->setParent(this);
        actions->setParent(this);
        QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
    }

    // The one test that heightForWidth and place share, so the height asked for is that of the
    // arrangement used.
    bool fitsInOneRow(int width) const
    {
        return m_title->sizeHint().width() + spacing + m_actions->sizeHint().width() <= width;
    }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override
    {
        // A label that does not wrap has no height for a width and answers -1; its size hint is
        // used then.
        const int title = m_title->heightForWidth(width) > 0 ? m_title->heightForWidth(width)
                                                             : m_title->sizeHint().height();
        const int actions = m_actions->sizeHint().height();
        return fitsInOneRow(width) ? std::max(m_title->sizeHint().height(), actions)
                                   : title + rowSpacing + actions;
    }
    QSize sizeHint() const override
    {
        return {m_title->sizeHint().width() + spacing + m_actions->sizeHint().width(),
                std::max(m_title->sizeHint().height(), m_actions->sizeHint().height())};
    }
    QSize minimumSizeHint() const override
    {
        // As wide as the wider of the two, because they can stand one under the other; the height
        // is then worked out for that width.
        const int width =
            std::max(m_title->minimumSizeHint().width(), m_actions->sizeHint().width());
        return {width, heightForWidth(width)};
    }

protected:
    void resizeEvent(QResizeEvent *) override { place(); }
    bool event(QEvent *event) override
    {
        // A title, a font or a button shown or hidden changes what the row needs.
        if (event->type() == QEvent::LayoutRequest) {
            // The layout above may leave the row at its size after this, in which case no resize
            // event comes; placing the widgets here moves them all the same.
            updateGeometry();
            place();
        }
        return QWidget::event(event);
    }

private:
    static constexpr int spacing = 12;
    static constexpr int rowSpacing = 8;

    void place()
    {
        const QSize actions = m_actions->sizeHint();
        if (fitsInOneRow(width())) {
            const int height = std::max(m_title->sizeHint().height(), actions.height());
            // The title takes all the width the actions leave, and the lower of the two is centred
            // against the other.
            m_title->setGeometry(0, (height - m_title->sizeHint().height()) / 2,
                                 width() - spacing - actions.width(), m_title->sizeHint().height());
            m_actions->setGeometry(width() - actions.width(), (height - actions.height()) / 2,
                                   actions.width(), actions.height());
            return;
        }
        const int title = m_title->heightForWidth(width()) > 0 ? m_title->heightForWidth(width())
                                                               : m_title->sizeHint().height();
        m_title->setGeometry(0, 0, width(), title);
        // In a row narrower than the actions they are limited to its width rather than running
        // past its edge.
        m_actions->setGeometry(0, title + rowSpacing, std::min(actions.width(), width()),
                               actions.height());
    }

    QLabel *m_title;
    QWidget *m_actions;
};

} // namespace

// Paints one task row or one section header; a click on the circle toggles the task, anywhere
// else on the row opens it.
class CalendarTaskRowDelegate : public QStyledItemDelegate {
public:
    explicit CalendarTaskRowDelegate(CalendarTaskListView &list)
        : QStyledItemDelegate(&list)
        , m_list(list)
    {
    }

    // Has to wrap the title with the same font, width and limit of two lines as paint, or a row
    // would be too low for its text or leave a gap. The display text read here is the title that
    // paint asks for, set by refreshContent.
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // The viewport's width is preferred, as the option's rectangle need not hold the row's
        // final width while the list is still being measured; it also leaves out the scroll bar.
        int width = option.rect.width();
        if (const auto *view = qobject_cast<const QAbstractItemView *>(option.widget))
            width = view->viewport()->width();
        const AppDisplay &display = AppDisplay::shared();
        if (index.data(rowRole).toInt() < 0)
            return {width, headerHeight()};
        const QFont title = display.font(AppTextStyle::body, QFont::Medium);
        const int lines =
            int(CalendarEventChipItem::wrappedLines(index.data(Qt::DisplayRole).toString(), title,
                                                    titleWidth(width), 2)
                    .size());
        const int text = lines * QFontMetrics(title).height() + 6 +
                         QFontMetrics(display.font(AppTextStyle::caption)).height();
        // The 10 is what paint trims from the row, 5 above and 5 below. Two title lines of 18 and
        // a caption of 14 make 36 + 6 + 14 = 56, so the row is 10 + 60 = 70 high; with one line
        // the floor applies and it is 10 + 52 = 62.
        return {width, 10 + std::max(52, text + 4)};
    }

    // A section's header: its title's line, accents and descenders whole, with room above it.
    static int headerHeight()
    {
        const QFontMetrics metrics(
            AppDisplay::shared().font(AppTextStyle::subheadline, QFont::DemiBold));
        // The extra 12 ends up above the text, since paint aligns a header to the bottom of its
        // row.
        return std::max(30, metrics.height() + 12);
    }

    // The title's width in a row of the given width: what the toggle and the chevron leave.
    static int titleWidth(int width) { return std::max(width - 12 - toggleWidth - 16, 1); }

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override
    {
        const AppDisplay &display = AppDisplay::shared();
        const MacColorTraits traits = display.traits();
        const QColor text = option.palette.color(QPalette::Text);
        const QColor secondary = journalColor(JournalColor::secondaryText, traits);
        // Each way out below, early or not, has to restore the painter, because the list goes on
        // to paint the next rows with it.
        painter->save();
        const int row = index.data(rowRole).toInt();
        if (row < 0) {
            painter->setFont(display.font(AppTextStyle::subheadline, QFont::DemiBold));
            painter->setPen(index.data(headerColourRole).value<QColor>());
            painter->drawText(option.rect.adjusted(8, 0, -8, 0), Qt::AlignLeft | Qt::AlignBottom,
                              index.data(Qt::DisplayRole).toString());
            painter->restore();
            return;
        }
        // Looked up by the model's row and not by rowRole, as m_rows has an entry for the headers
        // too. No task comes back for a row that m_rows does not hold yet, as while refreshContent
        // is adding it; nothing is drawn then.
        const auto task = m_list.task(index.row());
        if (!task) {
            painter->restore();
            return;
        }
        const bool finished = CalendarTaskListModel::isFinished(*task);
        const QRect rect = option.rect.adjusted(4, 5, -8, -5);
        // Centred in the row. The symbol is drawn 4 in from the sides and 6 in from the top and
        // bottom, which makes it 24 by 24.
        const QRect toggle(rect.left(), rect.top() + (rect.height() - 36) / 2, 32, 36);
        const auto source = index.data(Qt::UserRole + 10).toString();
        const QColor sourceColour = index.data(Qt::UserRole + 11).value<QColor>();
        // A finished task's tick has its calendar's colour, or the default calendar colour when no
        // source was found and the stored colour is invalid. An open circle stays grey whatever
        // its calendar.
        const QColor tick = finished ? (sourceColour.isValid()
                                            ? sourceColour
                                            : journalColor(JournalColor::calendarDefault, traits))
                                     : secondary;
        symbolIcon(finished ? QStringLiteral("checkmark.circle.fill") : QStringLiteral("circle"),
                   tick)
            .paint(painter, toggle.adjusted(4, 6, -4, -6));

        // Starts toggleWidth after the trimmed left edge and has the width sizeHint wrapped for.
        // In a row 400 wide that is 400 - 12 - 44 - 16 = 328: the 12 trimmed from the sides, the
        // toggle, then 16 for the chevron and its gap.
        const QRect body(rect.left() + toggleWidth, rect.top(), titleWidth(option.rect.width()),
                         rect.height());
        QFont titleFont = display.font(AppTextStyle::body, QFont::Medium);
        // Only a done task is struck through; one that counts as finished for another reason is
        // just greyed.
        titleFont.setStrikeOut(task->object.status() == JournalKnowledgeStatus::done);
        painter->setFont(titleFont);
        painter->setPen(finished ? secondary : text);
        const QFontMetrics titleMetrics(titleFont);
        const QFont caption = display.font(AppTextStyle::caption);
        const QFontMetrics captionMetrics(caption);
        const QStringList lines = CalendarEventChipItem::wrappedLines(
            CalendarOccurrenceText::title(*task), titleFont, body.width(), 2);
        const int textHeight =
            int(lines.size()) * titleMetrics.height() + 6 + captionMetrics.height();
        // The title and its caption are centred as one block; a block higher than the row starts
        // at the top instead of above it.
        int y = body.top() + std::max((body.height() - textHeight) / 2, 0);
        for (const QString &line : lines) {
            painter->drawText(QRect(body.left(), y, body.width(), titleMetrics.height()),
                              Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, line);
            y += titleMetrics.height();
        }
        painter->setFont(caption);
        y += 6;
        // Overdue was decided in refreshContent, so the colour agrees with the section the task is
        // listed under.
        const QColor dueColour = index.data(Qt::UserRole + 12).toBool()
                                     ? journalColor(JournalColor::danger, traits)
                                     : secondary;
        const int iconSize = captionMetrics.height() - 2;
        symbolIcon(task->start ? QStringLiteral("calendar")
                               : QStringLiteral("calendar.badge.minus"),
                   dueColour)
            .paint(painter, QRect(body.left(), y + 1, iconSize, iconSize));
        const int dueLeft = body.left() + iconSize + 4;
        painter->setPen(dueColour);
        const QString due = index.data(Qt::UserRole + 13).toString();
        // The due text never takes more than half of the body, so a long date leaves room for the
        // calendar's name: in a body of 328 it stops at 164 and is cut there. The 6 is slack, so
        // that a text that just fits is not cut by rounding.
        const int dueWidth =
            std::min(captionMetrics.horizontalAdvance(due) + 6, std::max(body.width() / 2, 0));
        painter->drawText(QRect(dueLeft, y, dueWidth, captionMetrics.height()),
                          Qt::AlignLeft | Qt::AlignVCenter,
                          captionMetrics.elidedText(due, Qt::ElideRight, dueWidth));
        // A task without a known source has an empty name here and gets neither dot nor name.
        if (!source.isEmpty()) {
            const int x = dueLeft + dueWidth + 12;
            painter->setRenderHint(QPainter::Antialiasing);
            painter->setPen(Qt::NoPen);
            painter->setBrush(sourceColour);
            painter->drawEllipse(QRect(x, y + (captionMetrics.height() - 7) / 2, 7, 7));
            painter->setPen(secondary);
            // What remains after the dot and its gap, 12 in all; clamped because a narrow row can
            // leave nothing.
            const int width = std::max(body.right() - x - 12, 0);
            painter->drawText(QRect(x + 12, y, width, captionMetrics.height()),
                              Qt::AlignLeft | Qt::AlignVCenter,
                              captionMetrics.elidedText(source, Qt::ElideRight, width));
        }
        symbolIcon(QStringLiteral("chevron.right"), secondary)
            .paint(painter, QRect(rect.right() - 12, rect.center().y() - 6, 12, 12));
        painter->restore();
    }

    // The list passes the mouse events of a row through here, so rows are clicked without any
    // editor or button widget. Returning true tells the list that the event has been dealt with.
    bool editorEvent(QEvent *event, QAbstractItemModel *, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override
    {
        if (event->type() != QEvent::MouseButtonRelease)
            return false;
        // This is a copy. The calls below may lead to refreshContent, which clears m_rows, and the
        // task has to outlive that. A header has no task and ignores the click.
        const auto task = m_list.task(index.row());
        if (!task)
            return false;
        const auto *mouse = static_cast<QMouseEvent *>(event);
        // The toggle's click area is the whole height of the row and 44 wide, larger than the
        // circle drawn in it.
        if (mouse->position().x() < option.rect.left() + toggleWidth) {
            // When the status may not be changed the click is still taken and does nothing; it
            // does not fall through to opening the task.
            if (index.data(Qt::UserRole + 14).toBool())
                m_list.toggle(*task);
        } else {
            m_open(*task);
        }
        return true;
    }

    // Has to be set before the first click, since calling an empty std::function throws; the
    // page's constructor does so before it installs the delegate.
    std::function<void(const CalendarOccurrence &)> m_open;

private:
    CalendarTaskListView &m_list;
};

// Without a workspace the page makes its own, as its child, so that the code below never meets a
// null one. The filter button is given *m_workspace, which therefore has to be initialised before
// m_filter.
CalendarTaskListView::CalendarTaskListView(CalendarWorkspaceState *workspace, QWidget *parent)
    : QWidget(parent)
    , m_workspace(workspace ? workspace : new CalendarWorkspaceState(this))
    , m_clock([] { return QDateTime::currentDateTimeUtc(); })
    , m_calendar(CalendarOverviewModel::systemCalendar())
    , m_filter(new CalendarSourceFilterButton(*m_workspace, true, this))
    , m_progress(new QProgressBar(this))
    , m_error(secondaryLabel(QString(), this, AppTextStyle::caption))
    , m_search(new QLineEdit(this))
    , m_body(new QStackedWidget(this))
    , m_list(new QListView(this))
    , m_items(new QStandardItemModel(this))
    , m_emptyIcon(new QLabel(this))
    , m_emptyTitle(textLabel(QString(), AppTextStyle::title3, QFont::DemiBold, this))
    , m_emptyText(secondaryLabel(QString(), this, AppTextStyle::body))
    , m_notice(new QFrame(this))
    , m_noticeText(textLabel(QString(), AppTextStyle::subheadline, std::nullopt, this))
    , m_conflicts(new QPushButton(this))
    , m_pending(secondaryLabel(QString(), this, AppTextStyle::caption))
    , m_unreadable(secondaryLabel(QString(), this, AppTextStyle::caption))
    , m_branched(secondaryLabel(QString(), this, AppTextStyle::caption))
    , m_refresh(new QToolButton(this))
    , m_create(new QToolButton(this))
{
    setObjectName(QStringLiteral("journal.calendar.tasks"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_error->setObjectName(QStringLiteral("calendar.reminders.error"));
    // updateStatus shows and hides the label through its parent widget, so that the symbol goes
    // with the text. The label has to stay in this row of its own: placed straight in the page,
    // hiding it would hide the page.
    QWidget *errorRow = withSymbol(m_error, QStringLiteral("exclamationmark.triangle"),
                                   JournalColor::secondaryText, this);
    errorRow->setContentsMargins(16, 4, 16, 4);
    layout->addWidget(errorRow);

    auto *header = new QWidget(this);
    auto *headerLayout = new QVBoxLayout(header);
    headerLayout->setContentsMargins(20, 20, 20, 20);
    headerLayout->setSpacing(16);
    QLabel *title = textLabel(QString(), AppTextStyle::title2, QFont::DemiBold, header);
    title->setObjectName(QStringLiteral("calendar.reminders.title"));
    auto *actions = new QWidget(header);
    auto *titleRow = new QHBoxLayout(actions);
    titleRow->setContentsMargins(0, 0, 0, 0);
    // An empty range makes the bar a busy indicator with no percentage.
    m_progress->setRange(0, 0);
    m_progress->setMaximumWidth(60);
    m_progress->setTextVisible(false);
    titleRow->addWidget(m_progress);
    m_refresh->setObjectName(QStringLiteral("calendar.reminders.refresh"));
    m_refresh->setIcon(symbolIcon(QStringLiteral("arrow.clockwise"), QPalette::ButtonText));
    m_refresh->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_refresh->setAutoRaise(true);
    m_create->setObjectName(QStringLiteral("journal.calendar.new_task"));
    m_create->setIcon(symbolIcon(QStringLiteral("plus"), QPalette::ButtonText));
    m_create->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_create->setAutoRaise(true);
    titleRow->addWidget(m_refresh);
    titleRow->addWidget(m_create);
    titleRow->addWidget(m_filter);
    headerLayout->addWidget(new TitleRow(title, actions, header));
    auto *tiles = new ScopeTileRow(header);
    tiles->setObjectName(QStringLiteral("calendar.reminders.scopes"));
    // m_tiles keeps the order of allScopes(); refreshContent and the change of titles pair the two
    // by index, so nothing else may be added to it.
    for (const CalendarTaskListModel::Scope scope : CalendarTaskListModel::allScopes()) {
        auto *tile = new ScopeTile(scopeTitle(scope), scopeSymbol(scope), tiles);
        tile->setObjectName(QStringLiteral("calendar.reminders.scope.") +
                            CalendarTaskListModel::rawValue(scope));
        // A checkable button has already flipped itself when clicked is emitted. Flipping it back
        // leaves the decision to refreshContent: a click on the current tile, for one, would
        // otherwise leave no tile checked when the scope does not change.
        connect(tile, &QToolButton::clicked, this, [this, tile, scope] {
            // The tile shows the workspace's scope, not its own toggled state.
            tile->setChecked(!tile->isChecked());
            m_workspace->setReminderScope(CalendarTaskListModel::rawValue(scope));
        });
        tiles->add(tile);
        m_tiles.append(tile);
    }
    // Held as a plain widget pointer and cast back to ScopeTileRow in refreshContent, so no other
    // kind of widget may be stored in it.
    m_tileRow = tiles;
    headerLayout->addWidget(tiles);
    m_search->setObjectName(QStringLiteral("calendar.reminders.search"));
    m_search->setClearButtonEnabled(true);
    headerLayout->addWidget(m_search);
    layout->addWidget(header);
    auto *divider = new QFrame(this);
    divider->setFrameShape(QFrame::HLine);
    divider->setFrameShadow(QFrame::Plain);
    // The palette is set from inside the callback because the separator's colour is computed from
    // the appearance; a colour set once would stay that of the old one.
    followAppearance(divider, [divider] {
        QPalette dividerPalette = divider->palette();
        QColor separator = journalColor(JournalColor::secondaryText);
        separator.setAlphaF(0.3);
        dividerPalette.setColor(QPalette::WindowText, separator);
        divider->setPalette(dividerPalette);
    });
    layout->addWidget(divider);

    m_list->setObjectName(QStringLiteral("calendar.reminders.list"));
    m_list->setModel(m_items);
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setSelectionMode(QAbstractItemView::NoSelection);
    m_list->setMouseTracking(true);
    // Lays the rows out again when the list is resized. Their heights depend on how the titles
    // wrap, so with the default mode they would keep the heights of the former width.
    m_list->setResizeMode(QListView::Adjust);
    // The backdrop shows through the list.
    m_list->viewport()->setAutoFillBackground(false);
    auto *delegate = new CalendarTaskRowDelegate(*this);
    delegate->m_open = [this](const CalendarOccurrence &task) { open(task); };
    // The view does not take ownership of a delegate; this one is a child of the page and goes
    // with it.
    m_list->setItemDelegate(delegate);
    auto *empty = new QWidget(this);
    auto *emptyLayout = new QVBoxLayout(empty);
    emptyLayout->setContentsMargins(24, 24, 24, 24);
    emptyLayout->setSpacing(8);
    emptyLayout->addStretch(1);
    m_emptyIcon->setObjectName(QStringLiteral("calendar.reminders.empty.icon"));
    m_emptyIcon->setAlignment(Qt::AlignCenter);
    m_emptyIcon->setTextFormat(Qt::PlainText);
    emptyLayout->addWidget(m_emptyIcon);
    // Shown in place of the large symbol while the first reading is under way; refreshContent
    // makes exactly one of the two visible.
    m_reading = new QProgressBar(empty);
    m_reading->setObjectName(QStringLiteral("calendar.reminders.reading"));
    m_reading->setRange(0, 0);
    m_reading->setTextVisible(false);
    m_reading->setFixedSize(120, 6);
    emptyLayout->addWidget(m_reading, 0, Qt::AlignHCenter);
    m_emptyTitle->setAlignment(Qt::AlignCenter);
    m_emptyTitle->setWordWrap(true);
    m_emptyText->setWordWrap(true);
    m_emptyTitle->setObjectName(QStringLiteral("calendar.reminders.empty"));
    m_emptyText->setAlignment(Qt::AlignCenter);
    emptyLayout->addWidget(m_emptyTitle);
    emptyLayout->addWidget(m_emptyText);
    emptyLayout->addStretch(1);
    // The order matters: refreshContent selects the empty page by its index, 1.
    m_body->addWidget(m_list);
    m_body->addWidget(empty);
    // The list scrolls, and takes what the header leaves it: in a short window the header and
    // its tiles stand whole above it.
    m_body->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Ignored);
    layout->addWidget(m_body, 1);

    auto *status = new QVBoxLayout;
    status->setContentsMargins(16, 8, 16, 8);
    status->setSpacing(6);
    m_notice->setObjectName(QStringLiteral("calendar.reminders.notice"));
    m_notice->setFrameShape(QFrame::StyledPanel);
    auto *notice = new QHBoxLayout(m_notice);
    notice->setContentsMargins(12, 12, 12, 12);
    notice->addWidget(m_noticeText, 1);
    auto *undoButton = new QPushButton(m_notice);
    undoButton->setObjectName(QStringLiteral("calendar.reminders.undo"));
    notice->addWidget(undoButton);
    QToolButton *dismiss = symbolButton(QString(), QStringLiteral("xmark"),
                                        QStringLiteral("calendar.reminders.notice.close"));
    notice->addWidget(dismiss);
    status->addWidget(m_notice);
    m_conflicts->setFlat(true);
    m_conflicts->setObjectName(QStringLiteral("calendar.reminders.conflicts"));
    status->addWidget(m_conflicts, 0, Qt::AlignLeft);
    status->addWidget(withSymbol(m_pending, QStringLiteral("arrow.up.circle"),
                                 JournalColor::secondaryText, this));
    status->addWidget(withSymbol(m_unreadable, QStringLiteral("exclamationmark.triangle"),
                                 JournalColor::secondaryText, this));
    status->addWidget(withSymbol(m_branched, QStringLiteral("arrow.triangle.branch"),
                                 JournalColor::secondaryText, this));
    layout->addLayout(status);

    // The notice is visible only while a change is held, but the test keeps a click without one
    // from reading an empty optional.
    connect(undoButton, &QPushButton::clicked, this, [this] {
        if (m_lastChange)
            undo(*m_lastChange);
    });
    // Closing the notice also gives up the undo, as the change is not kept anywhere else.
    connect(dismiss, &QToolButton::clicked, this, [this] {
        m_lastChange.reset();
        updateStatus();
    });
    // Any of the actions can be unset, and a dialog maker may return null; present accepts null
    // and shows nothing.
    connect(m_conflicts, &QPushButton::clicked, this,
            [this] { present(m_actions.conflicts ? m_actions.conflicts(this) : nullptr); });
    m_refresh->setShortcut(QKeySequence::Refresh);
    connect(m_refresh, &QToolButton::clicked, this, [this] {
        if (m_actions.refresh)
            m_actions.refresh();
    });
    connect(m_create, &QToolButton::clicked, this,
            [this] { present(m_actions.newTask ? m_actions.newTask(this) : nullptr); });
    // Typing goes to the workspace first, and the list is refilled by the signal that comes back
    // from it, so a query set from another view takes the same path.
    connect(m_search, &QLineEdit::textChanged, m_workspace.data(),
            &CalendarWorkspaceState::setReminderQuery);
    // The search text lives in the workspace, which the calendar overview shares.
    connect(m_workspace.data(), &CalendarWorkspaceState::reminderQueryChanged, m_search, [this] {
        // The text typed here comes back through this signal. Setting it again would move the
        // cursor to the end, so it is written only when it differs.
        if (m_search->text() != m_workspace->reminderQuery())
            m_search->setText(m_workspace->reminderQuery());
    });
    // The three signals have the same type and can be looped over; each one changes which tasks
    // are listed.
    for (auto signal : {&CalendarWorkspaceState::reminderScopeChanged,
                        &CalendarWorkspaceState::reminderQueryChanged,
                        &CalendarWorkspaceState::hiddenSourcesChanged})
        connect(m_workspace.data(), signal, this, &CalendarTaskListView::refreshContent);
    // The rows' colours (section headers, calendar colours) are those of the appearance in force.
    connect(&AppDisplay::shared(), &AppDisplay::appearanceChanged, this, [this] {
        // The refill empties the model, so the scroll position is read before it and written back
        // after it.
        const int scrolled = m_list->verticalScrollBar()->value();
        refreshContent();
        m_list->verticalScrollBar()->setValue(scrolled);
    });
    connect(m_workspace.data(), &CalendarWorkspaceState::creationRequestChanged, this,
            &CalendarTaskListView::requestCreation);
    // The workspace may already hold a query when the page is built, and its signal only tells of
    // later changes.
    m_search->setText(m_workspace->reminderQuery());
    // The tiles and the rows are measured with the fonts of the text size in force.
    connect(&AppDisplay::shared(), &AppDisplay::textSizeChanged, this,
            &CalendarTaskListView::refreshContent);
    // Its titles, and the sections, dates and counts of the list, in the language in force.
    followLanguage(this, [this, title, undoButton, dismiss] {
        // The labels and buttons were created without text and most get their words nowhere else,
        // so a new one has to be added here. The tiles are titled before refreshContent because
        // setCount builds their accessible names from the titles, and updateStatus, at its end,
        // gives the refresh button its busy wording back when needed.
        setWindowTitle(tr("Rappels"));
        title->setText(tr("Rappels"));
        m_refresh->setText(tr("Actualiser"));
        m_create->setText(tr("Nouveau rappel"));
        m_search->setPlaceholderText(tr("Rechercher un rappel"));
        for (qsizetype i = 0; i < m_tiles.size(); ++i)
            m_tiles[i]->setText(scopeTitle(CalendarTaskListModel::allScopes().at(i)));
        undoButton->setText(tr("Annuler"));
        setSymbolButtonTitle(dismiss, tr("Fermer"));
        m_conflicts->setText(tr("Conflits"));
        refreshContent();
    });
}

// Replaces the whole set. A change held for undo is kept across this, since undo looks its task up
// again among the new ones.
void CalendarTaskListView::setCalendars(const Calendars &calendars)
{
    m_calendars = calendars;
    m_filter->setSources(calendars.sources);
    refreshContent();
}

void CalendarTaskListView::setCalendar(const GregorianCalendar &calendar)
{
    m_calendar = calendar;
    refreshContent();
}

// Built anew at each call, so that the hidden calendars and the clock are those of the moment and
// no stale filter can remain.
CalendarTaskListModel CalendarTaskListView::model() const
{
    return CalendarTaskListModel(m_calendars.tasks, m_calendars.sources,
                                 m_workspace->hiddenSources(), m_clock(), m_calendar);
}

// None for a row out of range and also for a section header, whose entry in m_rows is empty.
std::optional<CalendarOccurrence> CalendarTaskListView::task(int row) const
{
    if (row < 0 || row >= m_rows.size())
        return std::nullopt;
    return m_rows.at(row);
}

// Rebuilds everything that depends on the tasks, the workspace, the clock, the appearance or the
// language. It does not look for differences: the rows are dropped and made again, so no pointer
// to an item may be kept across a call.
void CalendarTaskListView::refreshContent()
{
    const CalendarTaskListModel tasks = model();
    const auto scope = CalendarTaskListModel::scope(m_workspace->reminderScope());
    const QString query = m_workspace->reminderQuery();
    const MacColorTraits traits = AppDisplay::shared().traits();
    const QDateTime now = m_clock();
    for (qsizetype i = 0; i < m_tiles.size(); ++i) {
        const auto tileScope = CalendarTaskListModel::allScopes().at(i);
        // The count follows the scope and the hidden calendars but not the search, so typing does
        // not change the tiles.
        static_cast<ScopeTile *>(m_tiles[i])->setCount(tasks.count(tileScope));
        m_tiles[i]->setChecked(tileScope == scope);
    }
    // Called directly so that the tiles are placed for their new counts at once, without waiting
    // for a layout event.
    static_cast<ScopeTileRow *>(m_tileRow)->relayout();
    // The two have to be cleared together and grow by one entry each per row below; a row added to
    // only one of them would shift each later click to another task.
    m_items->clear();
    m_rows.clear();
    for (const auto &[section, list] : tasks.sections(scope, query)) {
        auto *header = new QStandardItem(sectionTitle(section) + QStringLiteral("  ") +
                                         QLocale().toString(qlonglong(list.size())));
        header->setData(-1, rowRole);
        header->setData(section == CalendarTaskSection::overdue
                            ? journalColor(JournalColor::danger, traits)
                            : journalColor(JournalColor::secondaryText, traits),
                        headerColourRole);
        header->setFlags(Qt::ItemIsEnabled);
        m_items->appendRow(header);
        // The header's place in m_rows. With a first section of two tasks, the header is row 0,
        // the tasks rows 1 and 2, and the next header row 3.
        m_rows.append(std::nullopt);
        for (const CalendarOccurrence &task : list) {
            auto *item = new QStandardItem(CalendarOccurrenceText::title(task));
            // The size before the append is the index this task is about to get, which is also its
            // row in the model.
            item->setData(int(m_rows.size()), rowRole);
            // The task's calendar may not be among the sources; the name is then empty and the
            // colour invalid, and the delegate tests for both.
            const auto source = CalendarDisplaySource::source(task, m_calendars.sources);
            item->setData(source ? source->name() : QString(), Qt::UserRole + 10);
            item->setData(source ? source->color(traits) : QColor(), Qt::UserRole + 11);
            item->setData(tasks.section(task) == CalendarTaskSection::overdue, Qt::UserRole + 12);
            item->setData(CalendarTaskListModel::dueText(task, now, m_calendar), Qt::UserRole + 13);
            // Without the function nothing may be changed, and the circle is drawn but does not
            // react.
            item->setData(m_actions.canChangeStatus && m_actions.canChangeStatus(task),
                          Qt::UserRole + 14);
            item->setData(task.id(), Qt::UserRole + 15);
            // Read as the task's title, then what its circle does.
            item->setAccessibleText(CalendarOccurrenceText::title(task));
            item->setAccessibleDescription(CalendarTaskListModel::isFinished(task)
                                               ? tr("Marquer comme à faire")
                                               : tr("Marquer comme terminé"));
            // Enabled but neither selectable nor editable: the delegate handles the clicks itself.
            item->setFlags(Qt::ItemIsEnabled);
            m_items->appendRow(item);
            m_rows.append(task);
        }
    }
    if (m_items->rowCount() > 0) {
        m_body->setCurrentWidget(m_list);
    } else {
        m_body->setCurrentIndex(1);
        // Left empty only in the reading case below, which is how the end of this branch knows to
        // show the progress bar instead of a symbol.
        QString symbol;
        // Tested first, because before the first tasks arrive nothing can yet be said about the
        // search, the filter or the accounts. A refresh with tasks already held goes on to the
        // later cases.
        if (m_calendars.isRefreshing && m_calendars.tasks.isEmpty()) {
            m_emptyTitle->setText(tr("Lecture du calendrier en cours…"));
            m_emptyText->clear();
        } else if (!query.isEmpty()) {
            // The search view names what was typed, on one line and cut when it runs long.
            const QString typed = CalendarEventChipItem::paintedText(query);
            symbol = QStringLiteral("magnifyingglass");
            // The typed text gets at most half of the page's width and never less than 120: 300 in
            // a page 600 wide. Only that part is cut, so the words around it stay whole.
            m_emptyTitle->setText(
                tr("Aucun résultat pour « %1 »")
                    .arg(QFontMetrics(m_emptyTitle->font())
                             .elidedText(typed, Qt::ElideRight, std::max(width() / 2, 120))));
            m_emptyText->setText(tr("Vérifiez l'orthographe ou essayez une autre recherche."));
        } else if (m_calendars.hasReadableCalendars) {
            const bool completed = scope == CalendarTaskListModel::Scope::completed;
            symbol = completed ? QStringLiteral("checkmark.circle") : QStringLiteral("checklist");
            m_emptyTitle->setText(completed ? tr("Aucun rappel terminé")
                                            : tr("Aucun rappel à afficher"));
            m_emptyText->setText(tr("Changez de filtre ou ajoutez un rappel."));
        } else {
            symbol = QStringLiteral("checklist");
            m_emptyTitle->setText(tr("Aucun rappel"));
            m_emptyText->setText(tr("Aucun compte de calendrier n'est configuré."));
        }
        m_reading->setVisible(symbol.isEmpty());
        m_emptyIcon->setVisible(!symbol.isEmpty());
        m_emptyIcon->setProperty("symbol", symbol);
        if (!symbol.isEmpty())
            m_emptyIcon->setPixmap(
                symbolIcon(symbol, journalColor(JournalColor::secondaryText, traits))
                    .pixmap(44, 44));
        // An empty label would still take its line and the spacing around it in the layout.
        m_emptyText->setVisible(!m_emptyText->text().isEmpty());
    }
    updateStatus();
}

// Touches only the header's buttons and the lines around the list, not the rows, so toggle, undo
// and the notice's close button can call it without a refill.
void CalendarTaskListView::updateStatus()
{
    m_progress->setVisible(m_calendars.isRefreshing);
    m_refresh->setText(m_calendars.isRefreshing ? tr("Actualisation…") : tr("Actualiser"));
    m_refresh->setEnabled(!m_calendars.isRefreshing);
    m_create->setVisible(m_calendars.canCreateTask);
    // The parent is the row that holds the symbol and the text; the same goes for the pending,
    // unreadable and branched lines.
    m_error->parentWidget()->setVisible(m_calendars.errorMessage.has_value());
    m_error->setText(m_calendars.errorMessage.value_or(QString()));
    m_notice->setVisible(m_lastChange.has_value());
    // The wording comes from the status written, not from the task, which is held as it was before
    // the change.
    if (m_lastChange)
        m_noticeText->setText(m_lastChange->status == JournalKnowledgeStatus::done
                                  ? tr("Rappel terminé.")
                                  : tr("Rappel rouvert."));
    m_conflicts->setVisible(m_calendars.conflictCount > 0);
    m_pending->parentWidget()->setVisible(m_calendars.pendingCount > 0);
    m_pending->setText(
        tr("%n modification(s) en attente d'envoi.", nullptr, int(m_calendars.pendingCount)));
    m_unreadable->parentWidget()->setVisible(m_calendars.unreadableCount > 0);
    m_unreadable->setText(tr("%n objet(s) illisible(s) : fuseau inconnu ou contenu refusé.",
                             nullptr, int(m_calendars.unreadableCount)));
    m_branched->parentWidget()->setVisible(m_calendars.branchedCount > 0);
    m_branched->setText(tr("%n note(s) laissée(s) de côté : elles ont deux versions concurrentes. "
                           "Résolvez-les dans la bibliothèque.",
                           nullptr, int(m_calendars.branchedCount)));
}

// A failed write leaves m_lastChange alone, so the notice and undo of an earlier toggle remain. A
// successful one replaces it, which makes undo one step deep.
void CalendarTaskListView::toggle(const CalendarOccurrence &task)
{
    const JournalKnowledgeStatus status = CalendarTaskListModel::toggledStatus(task);
    if (!m_actions.setStatus || !m_actions.setStatus(task, status)) {
        fail(tr("La modification n’a pas pu être enregistrée."));
        return;
    }
    // Holds the task as it was before the write; its former status is what undo puts back.
    m_lastChange = CalendarTaskListModel::Change{task, status};
    updateStatus();
}

void CalendarTaskListView::undo(const CalendarTaskListModel::Change &change)
{
    // The task is looked up among the current ones, because the copy in the change may be out of
    // date. If it was marked done here and has since been reopened elsewhere, no target is found
    // and nothing is overwritten.
    const auto target = CalendarTaskListModel::undoTarget(change, m_calendars.tasks);
    if (!target) {
        fail(tr("Le rappel a changé entre-temps. Ouvrez-le pour vérifier son état."));
        return;
    }
    // Writes the former status itself instead of toggling again: a cancelled task that was
    // reopened becomes cancelled once more, where a toggle would mark it done.
    if (!m_actions.setStatus || !m_actions.setStatus(*target, change.original.object.status())) {
        fail(tr("La modification n’a pas pu être enregistrée."));
        return;
    }
    // The undo button passes the value held in m_lastChange, so change must not be read after this
    // line.
    m_lastChange.reset();
    updateStatus();
}

// Does not wait for the answer: open() returns at once, and failureShown is emitted while the
// alert is still up. m_failure holds the message until the alert is finished.
void CalendarTaskListView::fail(const QString &message)
{
    m_failure = message;
    auto *alert = new QMessageBox(QMessageBox::Warning, tr("Opération impossible"), message,
                                  QMessageBox::NoButton, this);
    alert->setObjectName(QStringLiteral("calendar.reminders.alert"));
    // Keeps the message from being taken for markup, whatever characters it contains.
    alert->setTextFormat(Qt::PlainText);
    alert->addButton(tr("Fermer"), QMessageBox::AcceptRole);
    alert->setWindowModality(Qt::WindowModal);
    // The alert deletes itself once closed, as no pointer to it is kept.
    alert->setAttribute(Qt::WA_DeleteOnClose);
    connect(alert, &QMessageBox::finished, this, [this] { m_failure.reset(); });
    alert->open();
    Q_EMIT failureShown(message);
}

void CalendarTaskListView::open(const CalendarOccurrence &task)
{
    present(m_actions.inspector ? m_actions.inspector(task, this) : nullptr);
}

// Accepts null, for an action that is unset or gave no dialog. The dialog is deleted when it
// closes, so it has to be created with new, and its maker must not use it after that.
void CalendarTaskListView::present(QDialog *dialog)
{
    if (!dialog)
        return;
    dialog->setWindowModality(Qt::WindowModal);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
}

// Runs when the workspace announces a creation request. The button is hidden when no task can be
// created, but a request can arrive all the same, so the flag is tested again here.
void CalendarTaskListView::requestCreation()
{
    if (m_calendars.canCreateTask)
        present(m_actions.newTask ? m_actions.newTask(this) : nullptr);
}

} // namespace brivalen

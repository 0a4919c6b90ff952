/*
 * Draws one occurrence as a coloured chip in a graphics scene and turns mouse input on it into a
 * click, a move or a change of start or end. The look is prepared from the model first, the chip
 * is built with it, and a later setRect gives it its size; the text layout is derived from that
 * rectangle at each real paint. Mouse positions go to a range gesture, whose callbacks report to
 * the model, so the chip never changes its occurrence itself. Resize handles are child items with
 * their own gesture, and they pass presses and clicks on to the chip. The model is held by
 * reference and must outlive the items.
 */
#include "app/calendar/CalendarEventChipItem.h"

#include "app/calendar/CalendarOccurrenceText.h"
#include "app/calendar/CalendarOverviewModel.h"
#include "app/calendar/CalendarWorkspaceState.h"
#include "app/kit/AppDisplay.h"

#include <QApplication>
#include <QGraphicsSceneMouseEvent>
#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>

namespace brivalen {

namespace {

QPalette widgetPalette()
{
    return QGuiApplication::palette();
}

// Wires a gesture to the model for one action: move for the chip's body, start or end for a
// handle. The callbacks copy the occurrence, day and layout, so they stay valid after the caller's
// arguments are gone; the model alone is captured by reference.
void connectGesture(CalendarRangeGesture &gesture, CalendarOverviewModel &model,
                    const CalendarOccurrence &occurrence, const QDateTime &day,
                    CalendarEventTiming::Action action, const EventLayout &layout)
{
    gesture.setPriority(true);
    // The permission is read once, when the item is built; a later change in the model does not
    // reach this gesture.
    gesture.setEnabled(model.canReschedule(occurrence));
    gesture.setChanged([&model, occurrence, day, action, layout](QPointF start, QPointF current) {
        model.dragChanged(occurrence, day, action, layout, start, current);
    });
    gesture.setEnded([&model, occurrence, day, action, layout](QPointF start, QPointF current) {
        model.commitDrag(occurrence, day, action, layout, start, current);
    });
    gesture.setCancelled([&model] { model.dragCancelled(); });
}

// A cached item is painted again when the appearance or the text size changes.
void repaintOnDisplayChanges(QGraphicsObject *item)
{
    // Passing the item as the context object makes Qt drop the connection when the item is
    // destroyed, so the lambda cannot run on a dead item.
    QObject::connect(&AppDisplay::shared(), &AppDisplay::appearanceChanged, item,
                     [item] { item->update(); });
    QObject::connect(&AppDisplay::shared(), &AppDisplay::textSizeChanged, item,
                     [item] { item->update(); });
}

// The font made smaller, down to the system's caption size, until a line of it is no higher
// than `height`.
QFont shrunkToHeight(QFont font, double height)
{
    // The floor is the same size that fittedTitleFont measures with. Steps of half a point are
    // clamped to it, which ends the loop: with a floor of 7.5, a font of 9 goes through 8.5 and 8
    // to 7.5. At the floor the line may still be higher than asked, so a caller that needs it
    // whole must check.
    const double least = journalFontBaseSize(AppTextStyle::caption2) * 0.75;
    while (font.pointSizeF() > least && QFontMetricsF(font).height() > height)
        font.setPointSizeF(std::max(least, font.pointSizeF() - 0.5));
    return font;
}

} // namespace

// The occurrence and the look are moved into members, so the body must read m_occurrence and
// m_look, not the parameters. The rectangle is still empty here; handles created now are placed
// properly by the first setRect.
CalendarEventChipItem::CalendarEventChipItem(CalendarOverviewModel &model,
                                             CalendarOccurrence occurrence, const QDateTime &day,
                                             const EventLayout &layout, Look look,
                                             QGraphicsItem *parent)
    : QGraphicsObject(parent)
    , m_model(model)
    , m_occurrence(std::move(occurrence))
    , m_day(day)
    , m_look(std::move(look))
{
    setObjectName(QStringLiteral("calendar.overview.event"));
    setAcceptedMouseButtons(Qt::LeftButton);
    setCursor(Qt::PointingHandCursor);
    // Painted once into a pixmap of the device's resolution, drawn from it again while the chip
    // keeps its size: a drag moves one chip and repaints the others many times a second.
    setCacheMode(QGraphicsItem::DeviceCoordinateCache);
    repaintOnDisplayChanges(this);
    connectGesture(m_move, model, m_occurrence, day, CalendarEventTiming::Action::move, layout);
    setToolTip(plainToolTip(m_look.toolTip));
    // Handles need both the right to reschedule and the look's flag. Their parent item owns them,
    // so they are not deleted by hand.
    if (model.canReschedule(m_occurrence)) {
        if (m_look.startHandle)
            new CalendarResizeHandleItem(model, m_occurrence, day,
                                         CalendarEventTiming::Action::start, layout, this);
        if (m_look.endHandle)
            new CalendarResizeHandleItem(model, m_occurrence, day, CalendarEventTiming::Action::end,
                                         layout, this);
    }
}

CalendarEventChipItem::Look CalendarEventChipItem::look(const CalendarOverviewModel &model,
                                                        const CalendarOccurrence &occurrence,
                                                        bool compact, bool startHandle,
                                                        bool endHandle)
{
    CalendarEventChipItem::Look look;
    const auto source = model.source(occurrence);
    // An occurrence without a known calendar gets the default colour. The colour is resolved here
    // with the traits in force, and paint uses it as stored.
    look.color = source
                     ? source->color(AppDisplay::shared().traits())
                     : journalColor(JournalColor::calendarDefault, AppDisplay::shared().traits());
    look.title = CalendarOccurrenceText::title(occurrence);
    look.timeText =
        CalendarOccurrenceText::timeText(occurrence, model.workspace().date(), model.calendar());
    // The tool tip: the title, the time as seen from the selected day, the calendar.
    look.toolTip = occurrence.object.summary().value_or(QString()) + QStringLiteral(" · ") +
                   CalendarOccurrenceText::timeText(occurrence, model.workspace().selectedDay(),
                                                    model.calendar()) +
                   QStringLiteral(" · ") + (source ? source->name() : QString());
    // fitsTitle is left false here; a fitted title is asked for by setting it on the returned
    // look.
    look.compact = compact;
    look.startHandle = startHandle;
    look.endHandle = endHandle;
    return look;
}

void CalendarEventChipItem::setRect(const QRectF &rect)
{
    if (rect == m_rect)
        return;
    // The scene must be told before m_rect changes, because boundingRect returns it and the scene
    // still needs the old bounds to update its index and the area left behind.
    prepareGeometryChange();
    m_rect = rect;
    // Handles are positioned from the chip's rectangle and not from its position, so they do not
    // follow a resize by themselves.
    for (QGraphicsItem *child : childItems()) {
        if (auto *handle = dynamic_cast<CalendarResizeHandleItem *>(child))
            handle->place(rect);
    }
}

QRectF CalendarEventChipItem::boundingRect() const
{
    return m_rect;
}

QString CalendarEventChipItem::paintedText(const QString &text)
{
    // The cut at 500 UTF-16 units bounds the cost of measuring and laying out a very long title.
    // Separators are replaced one for one, so "A", a line feed and "B" become "A B" and cannot
    // start a new line in the layout.
    QString result = text.left(500);
    for (QChar &c : result) {
        if (c.category() == QChar::Other_Control || c == QChar::LineSeparator ||
            c == QChar::ParagraphSeparator)
            c = u' ';
    }
    return result;
}

QString CalendarEventChipItem::plainToolTip(const QString &text)
{
    // The paragraph tag makes Qt treat the text as rich text, which it wraps. Cutting comes before
    // escaping: the other way round, the cut could fall inside an entity such as "&lt;".
    return QStringLiteral("<p>") + paintedText(text).toHtmlEscaped() + QStringLiteral("</p>");
}

QStringList CalendarEventChipItem::wrappedLines(const QString &text, const QFont &font,
                                                double width, int maxLines)
{
    const QString plain = CalendarEventChipItem::paintedText(text);
    const QFontMetricsF metrics(font);
    // A width of 1 or less, even a negative one from a tiny chip, skips the layout and still
    // yields one line.
    if (width <= 1)
        return {metrics.elidedText(plain, Qt::ElideRight, std::max(width, 1.0))};
    QTextLayout layout(plain, font);
    QTextOption option;
    // Breaks fall between words where possible; a single word wider than the line is split instead
    // of running past the edge.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    QStringList lines;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // The width must be set before the line's start and length are read, since it decides how
        // much text the line takes.
        line.setLineWidth(width);
        const bool last = maxLines > 0 && lines.size() == maxLines - 1;
        const int end = line.textStart() + line.textLength();
        if (last && end < plain.size()) {
            // The last allowed line is elided from all the remaining text, not from the part that
            // fitted, otherwise no ellipsis would show. With two lines allowed and "Team" on the
            // first, the second elides "budget meeting in May" as a whole.
            lines.append(metrics.elidedText(plain.mid(line.textStart()).simplified(),
                                            Qt::ElideRight, width));
            break;
        }
        lines.append(plain.mid(line.textStart(), line.textLength()).trimmed());
    }
    layout.endLayout();
    if (lines.isEmpty())
        lines.append(QString());
    return lines;
}

QFont CalendarEventChipItem::fittedTitleFont(const QString &title, double width)
{
    // Collapsing blanks lets the split at a single space below find a real first word even when
    // the title starts with spaces.
    const QString text = paintedText(title).simplified();
    // The whole title when the system's size shows it whole, else at least its first word and
    // the ellipsis after it.
    const AppDisplay &display = AppDisplay::shared();
    QFont system = display.font(AppTextStyle::caption2, QFont::Medium);
    system.setPointSizeF(journalFontBaseSize(AppTextStyle::caption2) * 0.75);
    // Chooses what has to fit, measured at the smallest size: if "Budget meeting" is too wide even
    // there, only "Budget…" is fitted, so one long title does not force the font down in vain.
    const QString wanted = QFontMetricsF(system).horizontalAdvance(text) <= width
                               ? text
                               : text.section(u' ', 0, 0) + QChar(0x2026);
    return display.fittedFont(AppTextStyle::caption2, QFont::Medium, {wanted}, width);
}

QRectF CalendarEventChipItem::textRect() const
{
    // The left inset of 11 is the 4 point margin, the bar's 3 and a gap of 4, and must follow the
    // bar drawn in paint. A chip of 100 by 40 leaves 85 by 32 for text; a very narrow one gives a
    // negative width, which drawnLines rejects.
    return m_rect.adjusted(4 + 3 + 4, 4, -4, -4);
}

QFont CalendarEventChipItem::titleFont() const
{
    if (!m_look.fitsTitle)
        return AppDisplay::shared().font(
            m_look.compact ? AppTextStyle::caption2 : AppTextStyle::caption, QFont::Medium);
    // A line no taller than the chip holds.
    const QRectF text = textRect();
    // Width is settled first, then height; the second step can only shrink the font, so it does
    // not undo the fit in width.
    return shrunkToHeight(fittedTitleFont(m_look.title, text.width()), text.height());
}

QFont CalendarEventChipItem::timeFontFor(const QFont &title) const
{
    QFont font = AppDisplay::shared().font(AppTextStyle::caption2);
    if (m_look.fitsTitle)
        font.setPointSizeF(std::min(font.pointSizeF(), title.pointSizeF()));
    return font;
}

QStringList CalendarEventChipItem::titleLines() const
{
    return titleLinesIn(titleFont());
}

QStringList CalendarEventChipItem::titleLinesIn(const QFont &title) const
{
    const QRectF text = textRect();
    // Two lines of title when the chip is tall enough for them and the time below.
    const bool roomForTwo = text.height() >= 2 * QFontMetricsF(title).height() + 1 +
                                                 QFontMetricsF(timeFontFor(title)).height();
    return wrappedLines(m_look.title, title, text.width(), m_look.compact || !roomForTwo ? 1 : 2);
}

QList<CalendarEventChipItem::DrawnLine> CalendarEventChipItem::drawnLines() const
{
    const QRectF text = textRect();
    // With the insets of textRect, a chip 19 wide or less shows its fill and bar alone.
    if (text.width() <= 4)
        return {};
    const QFont title = titleFont();
    const double titleHeight = QFontMetricsF(title).height();
    const QStringList lines = titleLinesIn(title);
    // The time goes under the title, smaller where the chip is short, and only where it is
    // whole: it is in the tool tip too.
    const double room = text.height() - double(lines.size()) * titleHeight - 1;
    const QFont time = shrunkToHeight(timeFontFor(title), room);
    const QFontMetricsF timeMetrics(time);
    const bool showsTime =
        !m_look.compact && !m_look.timeText.isEmpty() && timeMetrics.height() <= room;
    // The height of the whole block, with the gap and time only when shown, is needed before the
    // first line is placed, for the centring below.
    const double height =
        double(lines.size()) * titleHeight + (showsTime ? 1 + timeMetrics.height() : 0);
    double y = text.top();
    // A title fitted to a narrow chip stands in its middle, with its time.
    if (m_look.fitsTitle)
        y += std::max((text.height() - height) / 2, 0.0);
    QList<DrawnLine> drawn;
    for (const QString &line : lines) {
        drawn.append({line, title, QRectF(text.left(), y, text.width(), titleHeight)});
        y += titleHeight;
    }
    // Height alone decides whether the time appears; where it is too wide, it is elided.
    if (showsTime)
        drawn.append({timeMetrics.elidedText(m_look.timeText, Qt::ElideRight, text.width()), time,
                      QRectF(text.left(), y + 1, text.width(), timeMetrics.height()), true});
    return drawn;
}

void CalendarEventChipItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    QColor fill = m_look.color;
    // The fill is a faint tint of the calendar's colour, while the bar uses the same colour at its
    // own opacity.
    fill.setAlphaF(0.15);
    painter->setPen(Qt::NoPen);
    painter->setBrush(fill);
    painter->drawRoundedRect(m_rect, 4, 4);
    // The bar and the texts keep 4 points from every edge, inside the rounded corners: no clip
    // is needed (a clip path makes every later fill and glyph costly while a chip is dragged).
    painter->fillRect(QRectF(m_rect.left() + 4, m_rect.top() + 4, 3, m_rect.height() - 8),
                      m_look.color);
    const AppDisplay &display = AppDisplay::shared();
    const QColor primary = widgetPalette().color(QPalette::WindowText);
    const QColor secondary = journalColor(JournalColor::secondaryText, display.traits());
    for (const DrawnLine &line : drawnLines()) {
        painter->setFont(line.font);
        painter->setPen(line.secondary ? secondary : primary);
        painter->drawText(line.rect, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, line.text);
    }
    painter->restore();
}

void CalendarEventChipItem::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    pressed();
    // Scene coordinates stay comparable throughout the drag, whatever happens to the item's own
    // geometry. Accepting the press makes this item the mouse grabber, so the moves and the
    // release come here.
    m_move.press(event->scenePos());
    event->accept();
}

void CalendarEventChipItem::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    m_move.move(event->scenePos());
}

void CalendarEventChipItem::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    // The click test comes first, even if the gesture is already tracking, so a small slip is not
    // committed as a move. Otherwise a tracked drag gets the release, and only when it does not
    // return true does the occurrence open.
    if (isClick(*event)) {
        click();
        return;
    }
    if (m_move.isTracking()) {
        if (m_move.release(event->scenePos()))
            return;
    }
    // A click: the chip opens its occurrence (ignored right after a drag).
    m_model.openOccurrence(m_occurrence);
}

bool CalendarEventChipItem::isClick(const QGraphicsSceneMouseEvent &release)
{
    // The net displacement counts, not the path travelled. With a drag distance of 10, an offset
    // of (4, 5) sums to 9 and is a click, while (6, 4) sums to 10 and is not.
    const QPointF moved = release.scenePos() - release.buttonDownScenePos(Qt::LeftButton);
    return moved.manhattanLength() < QApplication::startDragDistance();
}

void CalendarEventChipItem::pressed()
{
    m_model.pressOccurrence();
}

void CalendarEventChipItem::click()
{
    // The press may have started on the chip or on a handle, so every gesture is cancelled before
    // the model receives the click.
    m_move.cancel();
    for (QGraphicsItem *child : childItems()) {
        if (auto *handle = dynamic_cast<CalendarResizeHandleItem *>(child))
            handle->cancel();
    }
    m_model.clickOccurrence(m_occurrence);
}

QStringList CalendarEventChipItem::accessibleActions() const
{
    return {QAccessibleActionInterface::pressAction()};
}

void CalendarEventChipItem::doAccessibleAction(const QString &name)
{
    // An accessible press has no pointer or gesture behind it, so it opens the occurrence
    // directly, without the press and click notes.
    if (name == QAccessibleActionInterface::pressAction())
        m_model.openOccurrence(m_occurrence);
}

bool CalendarEventChipItem::sceneEvent(QEvent *event)
{
    // Qt also sends this event once an ordinary release has been handled, so the cancel must do no
    // harm to a gesture that has already ended.
    if (event->type() == QEvent::UngrabMouse)
        m_move.cancel();
    return QGraphicsObject::sceneEvent(event);
}

// The chip must not be null: it is the parent and owner, its rectangle is read here, and the mouse
// handlers cast the parent back to a chip.
CalendarResizeHandleItem::CalendarResizeHandleItem(
    CalendarOverviewModel &model, const CalendarOccurrence &occurrence, const QDateTime &day,
    CalendarEventTiming::Action action, const EventLayout &layout, CalendarEventChipItem *chip)
    : QGraphicsObject(chip)
    , m_action(action)
{
    const bool start = action == CalendarEventTiming::Action::start;
    setObjectName(start ? QStringLiteral("calendar.event.resize.start")
                        : QStringLiteral("calendar.event.resize.end"));
    setToolTip(start ? tr("Début") : tr("Fin"));
    setAcceptedMouseButtons(Qt::LeftButton);
    setCursor(Qt::SizeVerCursor);
    setCacheMode(QGraphicsItem::DeviceCoordinateCache);
    repaintOnDisplayChanges(this);
    connectGesture(m_resize, model, occurrence, day, action, layout);
    place(chip->rect());
}

void CalendarResizeHandleItem::place(const QRectF &chip)
{
    const bool start = m_action == CalendarEventTiming::Action::start;
    // The rectangle is in the chip's coordinates, which are also those of a child's position, so
    // no mapping is needed. For a chip from (0, 0) to (100, 40), x is 50 - 18 = 32, and y is 0 for
    // the start and 28 for the end.
    setPos(chip.center().x() - 18, start ? chip.top() : chip.bottom() - 12);
}

QRectF CalendarResizeHandleItem::boundingRect() const
{
    // The size is fixed, so place only has to move the item. It must agree with the 18 and 12 used
    // there.
    return {0, 0, 36, 12};
}

void CalendarResizeHandleItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    QColor colour = widgetPalette().color(QPalette::WindowText);
    colour.setAlphaF(0.6);
    painter->setPen(Qt::NoPen);
    painter->setBrush(colour);
    const bool start = m_action == CalendarEventTiming::Action::start;
    // The visible grip is smaller than the area that takes the mouse: 24 wide with 6 on each side,
    // and 1 point from the chip's edge, at the top for the start and, as 8 + 3 = 11 of 12, at the
    // bottom for the end.
    painter->drawRoundedRect(QRectF(6, start ? 1 : 8, 24, 3), 1.5, 1.5);
    painter->restore();
}

void CalendarResizeHandleItem::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    // The handle takes this press itself, so the chip's own press handler does not run and the
    // model has to be told through the chip.
    static_cast<CalendarEventChipItem *>(parentItem())->pressed();
    m_resize.press(event->scenePos());
    event->accept();
}

void CalendarResizeHandleItem::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    m_resize.move(event->scenePos());
}

void CalendarResizeHandleItem::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    // The handle lies over the chip's title: a click on it is the chip's.
    if (CalendarEventChipItem::isClick(*event)) {
        // Returning without a release leaves the resize uncommitted; the chip's click cancels it
        // together with the other gestures.
        static_cast<CalendarEventChipItem *>(parentItem())->click();
        return;
    }
    m_resize.release(event->scenePos());
}

bool CalendarResizeHandleItem::sceneEvent(QEvent *event)
{
    // As on the chip, this cancel also follows a normal release and must then have no effect.
    if (event->type() == QEvent::UngrabMouse)
        m_resize.cancel();
    return QGraphicsObject::sceneEvent(event);
}

} // namespace brivalen

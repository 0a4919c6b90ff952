/*
 * Lays out, paints and hit-tests one list row from the roles its model answers. Every geometry
 * question goes through contentRect and buttonRects, so painting, clicks and tool tips agree on
 * where a button lies. Card rows leave 4 pixels free above and below, and each method that works
 * with buttons has to shrink the row's rectangle by that amount before asking for their places.
 * sizeHint repeats the arithmetic of paint: a change to paddings, spacing or fonts in one has to
 * be matched in the other.
 */
#include "app/workspace/JournalKnowledgeRowDelegate.h"

#include "app/kit/AppDisplay.h"
#include "app/kit/LineLimitedLabel.h"
#include "app/kit/SymbolIcon.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>

namespace brivalen {

namespace {

constexpr int rowPadding = 6;
constexpr int rowCardPadding = 10;
constexpr int rowIconSize = 16;
constexpr int rowButtonHeight = 22;
constexpr int rowButtonSpacing = 4;

QFont rowTitleFont(const QFont &base)
{
    QFont font = base;
    font.setWeight(QFont::DemiBold);
    return font;
}

QFont rowCaptionFont(const QFont &base)
{
    QFont font = base;
    // Captions are 1.5 points smaller than the base but never under 7: a base of 10 gives 8.5, a
    // base of 8 gives 7 instead of 6.5.
    font.setPointSizeF(std::max(7.0, base.pointSizeF() - 1.5));
    return font;
}

// Reads back the maps made by button(), so the keys must stay the same in both. A missing key
// yields an empty string, and a row without the role yields no buttons.
QList<JournalKnowledgeRowDelegate::Button> rowButtonsOf(const QModelIndex &index)
{
    QList<JournalKnowledgeRowDelegate::Button> buttons;
    for (const QVariant &value : index.data(JournalKnowledgeRowDelegate::buttonsRole).toList()) {
        const QVariantMap map = value.toMap();
        buttons.append({map.value(QStringLiteral("id")).toString(),
                        map.value(QStringLiteral("symbol")).toString(),
                        map.value(QStringLiteral("text")).toString(),
                        map.value(QStringLiteral("help")).toString()});
    }
    return buttons;
}

} // namespace

QVariantMap JournalKnowledgeRowDelegate::button(const QString &id, const QString &symbol,
                                                const QString &text, const QString &help)
{
    return {{QStringLiteral("id"), id},
            {QStringLiteral("symbol"), symbol},
            {QStringLiteral("text"), text},
            {QStringLiteral("help"), help}};
}

JournalKnowledgeRowDelegate::JournalKnowledgeRowDelegate(QObject *parent)
    : QStyledItemDelegate(parent)
{
}

QRect JournalKnowledgeRowDelegate::contentRect(const QRect &rect, const QModelIndex &index) const
{
    // Cards need a wider inset than plain rows. The 4-pixel margin around a card isn't included
    // here, so callers pass a rectangle already reduced by it.
    const int inset = index.data(cardRole).toBool() ? rowCardPadding : rowPadding;
    return rect.adjusted(inset, inset, -inset, -inset);
}

QList<std::pair<JournalKnowledgeRowDelegate::Button, QRect>>
JournalKnowledgeRowDelegate::buttonRects(const QRect &rect, const QModelIndex &index) const
{
    QList<std::pair<Button, QRect>> placed;
    const QRect content = contentRect(rect, index);
    // No style option is available here, so the application font is measured. This gives painting
    // and hit-testing the same widths.
    const QFontMetrics metrics(rowCaptionFont(QApplication::font()));
    int right = content.right();
    const QList<Button> buttons = rowButtonsOf(index);
    // Placement runs from the last button to the first, against the right edge, and prepending
    // restores the model's order. The first entry is thus the leftmost button, which titleLines
    // and paint use as the end of the title's space.
    for (auto button = buttons.crbegin(); button != buttons.crend(); ++button) {
        // A button with only a symbol is a 22-pixel square. With text it holds the 16-pixel
        // symbol, 8 pixels of spacing, the text and 6 pixels at the end: a text 40 pixels wide
        // makes a button of 70.
        const int width = button->text.isEmpty()
                              ? rowButtonHeight
                              : rowIconSize + 8 + metrics.horizontalAdvance(button->text) + 6;
        // QRect::right() is the last pixel inside the rectangle, hence the + 1. With right at 199
        // and a width of 22 the button covers 178 to 199, and the next one ends at 173, leaving 4
        // free pixels between them.
        const QRect area(right - width + 1, content.top(), width, rowButtonHeight);
        placed.prepend({*button, area});
        right -= width + rowButtonSpacing;
    }
    return placed;
}

QStringList JournalKnowledgeRowDelegate::titleLines(const QRect &rect, const QModelIndex &index,
                                                    const QFont &font) const
{
    const QString title = index.data(Qt::DisplayRole).toString();
    const QRect content = contentRect(rect, index);
    const auto buttons = buttonRects(rect, index);
    // Without buttons the limit is one past the last content pixel, so that it means the same as a
    // button's left edge: the first pixel the title may not use.
    const int buttonsLeft = buttons.isEmpty() ? content.right() + 1 : buttons.first().second.left();
    int left = content.left();
    if (!index.data(Qt::DecorationRole).value<QIcon>().isNull())
        left += rowIconSize + 6;
    // The last 4 pixels keep the title from touching the first button. paint computes the same
    // width, and both must change together or lines wrapped here would be elided there.
    const int width = buttonsLeft - left - 4;
    const QFont titleFont = rowTitleFont(font);
    // Most titles fit: they are measured, not laid out.
    if (width < 1 || QFontMetrics(titleFont).horizontalAdvance(title) <= width)
        return {title};
    const int lines = AppDisplay::shared().textSize() == AppTextSize::accessible ? 4 : 2;
    return lineLimitedLines(title, titleFont, width, lines);
}

QSize JournalKnowledgeRowDelegate::sizeHint(const QStyleOptionViewItem &option,
                                            const QModelIndex &index) const
{
    const QFontMetrics title(rowTitleFont(option.font));
    const QFontMetrics caption(rowCaptionFont(option.font));
    const QVariant counted = index.data(lineCountRole);
    // The counted role lets a model give the height without building the caption texts. Models
    // that don't answer it have their detail list measured instead.
    const int lines =
        counted.isValid() ? counted.toInt() : int(index.data(detailRole).toStringList().size());
    const int inset = index.data(cardRole).toBool() ? rowCardPadding : rowPadding;
    // Every row but a header has a button beside its title.
    const bool header = !(index.flags() & Qt::ItemIsSelectable);
    // Wrapping depends on the row's width, which may not be known yet, and then one line is
    // assumed. The full rectangle will do for cards too, as their margin changes only the height.
    const int titleLines =
        option.rect.width() > 0
            ? std::max(1, int(this->titleLines(option.rect, index, option.font).size()))
            : 1;
    // With a title height of 20, a caption height of 15 and two captions, a selectable plain row
    // of one title line needs max(20, 22) + 2 * 17 + 12 = 68 pixels. A card needs 22 + 34 + 20,
    // plus the 8 of its outer margin, which is 84.
    const int height = std::max(titleLines * title.height(), header ? 0 : rowButtonHeight) +
                       lines * (caption.height() + 2) + 2 * inset;
    return {200, height + (index.data(cardRole).toBool() ? 8 : 0)};
}

void JournalKnowledgeRowDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                        const QModelIndex &index) const
{
    painter->save();
    const bool card = index.data(cardRole).toBool();
    QRect rect = option.rect;
    if (card) {
        // These are the 8 pixels sizeHint added for cards, split above and below, so that
        // neighbouring cards show a gap.
        rect.adjust(0, 4, 0, -4);
        QPainterPath path;
        // The half-pixel inset centres the one-pixel outline on pixels instead of on the boundary
        // between them.
        path.addRoundedRect(QRectF(rect).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
        QColor fill = journalColor(JournalColor::cardFill);
        if (option.state & QStyle::State_Selected)
            fill = option.palette.color(QPalette::Highlight).lighter(170);
        painter->fillPath(path, fill);
        painter->setPen(journalColor(JournalColor::cardStroke));
        painter->drawPath(path);
    } else if (option.state & QStyle::State_Selected) {
        painter->fillRect(rect, option.palette.color(QPalette::Highlight).lighter(170));
    }
    const QRect content = contentRect(rect, index);
    const auto buttons = buttonRects(rect, index);
    const int buttonsLeft = buttons.isEmpty() ? content.right() + 1 : buttons.first().second.left();
    int left = content.left();
    const QIcon icon = index.data(Qt::DecorationRole).value<QIcon>();
    const QFontMetrics titleMetrics(rowTitleFont(option.font));
    if (!icon.isNull()) {
        // The symbol is centred on the first title line, not on the whole title, so it stays at
        // the top when the title wraps.
        icon.paint(painter, QRect(left, content.top() + (titleMetrics.height() - rowIconSize) / 2,
                                  rowIconSize, rowIconSize));
        left += rowIconSize + 6;
    }
    painter->setPen(option.palette.color(QPalette::Text));
    painter->setFont(rowTitleFont(option.font));
    const QStringList title = titleLines(rect, index, option.font);
    // Lines that fit pass through elidedText unchanged; the call matters when the space is too
    // narrow and titleLines returned the title whole.
    for (qsizetype line = 0; line < title.size(); ++line)
        painter->drawText(QRect(left, content.top() + int(line) * titleMetrics.height(),
                                buttonsLeft - left - 4, titleMetrics.height()),
                          Qt::AlignLeft | Qt::AlignVCenter,
                          titleMetrics.elidedText(title[line], Qt::ElideRight,
                                                  buttonsLeft - left - 4));
    const QFont caption = rowCaptionFont(option.font);
    const QFontMetrics captionMetrics(caption);
    painter->setFont(caption);
    painter->setPen(journalColor(JournalColor::secondaryText));
    // Captions start below the taller of title and buttons, since they use the full content width
    // and would otherwise run under the buttons.
    int y = content.top() + std::max(int(title.size()) * titleMetrics.height(),
                                     buttons.isEmpty() ? 0 : rowButtonHeight);
    for (const QString &line : index.data(detailRole).toStringList()) {
        painter->drawText(QRect(left, y + 2, content.right() - left, captionMetrics.height()),
                          Qt::AlignLeft | Qt::AlignVCenter,
                          captionMetrics.elidedText(line, Qt::ElideRight, content.right() - left));
        y += captionMetrics.height() + 2;
    }
    const bool disabled = index.data(buttonsDisabledRole).toBool();
    const QColor tint =
        disabled ? journalColor(JournalColor::placeholder) : journalColor(JournalColor::accent);
    for (const auto &[button, area] : buttons) {
        if (!button.text.isEmpty()) {
            painter->setPen(disabled ? tint : journalColor(JournalColor::cardStroke));
            painter->drawRoundedRect(QRectF(area).adjusted(0.5, 0.5, -0.5, -0.5), 5, 5);
        }
        // An offset of 3 centres the 16-pixel symbol in the 22-pixel square; a button with text
        // uses 4, and its text starts 24 pixels in, as the width in buttonRects assumes.
        symbolIcon(button.symbol, tint)
            .paint(painter, QRect(area.left() + (button.text.isEmpty() ? 3 : 4),
                                  area.top() + (rowButtonHeight - rowIconSize) / 2, rowIconSize,
                                  rowIconSize));
        if (!button.text.isEmpty()) {
            painter->setPen(disabled ? tint : option.palette.color(QPalette::Text));
            painter->drawText(area.adjusted(rowIconSize + 8, 0, 0, 0),
                              Qt::AlignLeft | Qt::AlignVCenter, button.text);
        }
    }
    painter->restore();
}

bool JournalKnowledgeRowDelegate::editorEvent(QEvent *event, QAbstractItemModel *model,
                                              const QStyleOptionViewItem &option,
                                              const QModelIndex &index)
{
    if (event->type() == QEvent::MouseButtonRelease || event->type() == QEvent::MouseButtonPress ||
        event->type() == QEvent::MouseButtonDblClick) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        QRect rect = option.rect;
        // Same reduction as in paint; without it the active areas of a card would lie 4 pixels
        // above the drawn buttons.
        if (index.data(cardRole).toBool())
            rect.adjust(0, 4, 0, -4);
        for (const auto &[button, area] : buttonRects(rect, index)) {
            if (!area.contains(mouse->position().toPoint()))
                continue;
            // Only the release of the left button over an enabled button is reported. Presses,
            // double clicks, other mouse buttons and clicks on a disabled button are still
            // consumed by the return below, so they don't fall through to the base class.
            if (event->type() == QEvent::MouseButtonRelease && mouse->button() == Qt::LeftButton &&
                !index.data(buttonsDisabledRole).toBool())
                Q_EMIT buttonClicked(index, button.id, area);
            return true;
        }
    }
    return QStyledItemDelegate::editorEvent(event, model, option, index);
}

bool JournalKnowledgeRowDelegate::helpEvent(QHelpEvent *event, QAbstractItemView *view,
                                            const QStyleOptionViewItem &option,
                                            const QModelIndex &index)
{
    QRect rect = option.rect;
    if (index.data(cardRole).toBool())
        rect.adjust(0, 4, 0, -4);
    for (const auto &[button, area] : buttonRects(rect, index)) {
        // A button without help text falls through to the base class, which can still show the
        // tool tip of the row itself.
        if (area.contains(event->pos()) && event->type() == QEvent::ToolTip &&
            !button.help.isEmpty()) {
            QToolTip::showText(event->globalPos(), button.help, view);
            return true;
        }
    }
    return QStyledItemDelegate::helpEvent(event, view, option, index);
}

} // namespace brivalen

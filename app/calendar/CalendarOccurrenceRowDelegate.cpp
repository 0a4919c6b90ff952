#include "app/calendar/CalendarOccurrenceRowDelegate.h"

#include "app/calendar/CalendarEventChipItem.h"
#include "app/calendar/CalendarOccurrenceListModel.h"
#include "app/kit/AppPalette.h"
#include "app/kit/SymbolIcon.h"

#include <QAbstractItemView>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace brivalen {

namespace {

constexpr int verticalPadding = 4;
constexpr int horizontalPadding = 4;
constexpr int barGap = 10;
constexpr int noteIconSize = 11;

int lineHeight(const QFont &font)
{
    return int(std::ceil(QFontMetricsF(font).lineSpacing()));
}

} // namespace

CalendarOccurrenceRowDelegate::CalendarOccurrenceRowDelegate(Style style, QObject *parent)
    : QStyledItemDelegate(parent)
    , m_style(style)
{
}

CalendarOccurrenceRowDelegate::Fonts CalendarOccurrenceRowDelegate::fonts()
{
    const AppDisplay &display = AppDisplay::shared();
    return {display.font(AppTextStyle::subheadline, QFont::Medium),
            display.font(AppTextStyle::caption), display.font(AppTextStyle::caption2)};
}

int CalendarOccurrenceRowDelegate::textWidth(int width) const
{
    return std::max(width - 2 * horizontalPadding - m_style.barWidth - barGap, 1);
}

int CalendarOccurrenceRowDelegate::rowHeight(const QModelIndex &index, int width) const
{
    const Fonts font = fonts();
    const int textWidth = this->textWidth(width);
    int height = verticalPadding;
    height += int(CalendarEventChipItem::wrappedLines(index.data(Qt::DisplayRole).toString(),
                                                      font.title, textWidth, m_style.titleLines)
                      .size()) *
              lineHeight(font.title);
    height += m_style.lineSpacing + lineHeight(font.time);
    if (!index.data(CalendarOccurrenceListModel::sourceNameRole).toString().isEmpty())
        height += m_style.lineSpacing + lineHeight(font.source);
    if (index.data(CalendarOccurrenceListModel::noteRole).isValid())
        height += m_style.lineSpacing + lineHeight(font.source);
    height += verticalPadding;
    return std::max(height, m_style.minimumHeight);
}

QSize CalendarOccurrenceRowDelegate::sizeHint(const QStyleOptionViewItem &option,
                                              const QModelIndex &index) const
{
    int width = option.rect.width();
    if (const auto *view = qobject_cast<const QAbstractItemView *>(option.widget))
        width = view->viewport()->width();
    return {width, rowHeight(index, width)};
}

void CalendarOccurrenceRowDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                          const QModelIndex &index) const
{
    const AppDisplay &display = AppDisplay::shared();
    const MacColorTraits traits = display.traits();
    const QColor primary = option.palette.color(QPalette::Text);
    const QColor secondary = journalColor(JournalColor::secondaryText, traits);
    const QColor colour = index.data(CalendarOccurrenceListModel::colorRole).value<QColor>();
    const Fonts font = fonts();
    const QRect rect = option.rect;

    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    if (option.state & (QStyle::State_MouseOver | QStyle::State_HasFocus)) {
        QColor hover = secondary;
        hover.setAlphaF(option.state & QStyle::State_HasFocus ? 0.12 : 0.07);
        QPainterPath shape;
        shape.addRoundedRect(QRectF(rect).adjusted(0, 1, 0, -1), 6, 6);
        painter->fillPath(shape, hover);
    }
    QPainterPath bar;
    bar.addRoundedRect(QRectF(rect.left() + horizontalPadding, rect.top() + verticalPadding,
                              m_style.barWidth, rect.height() - 2 * verticalPadding),
                       2, 2);
    painter->fillPath(bar, colour);

    const int left = rect.left() + horizontalPadding + m_style.barWidth + barGap;
    const int width = textWidth(rect.width());
    int y = rect.top() + verticalPadding;
    auto line = [&](const QString &text, const QFont &lineFont, const QColor &pen, int indent) {
        painter->setFont(lineFont);
        painter->setPen(pen);
        const int height = lineHeight(lineFont);
        const int available = std::max(width - indent, 1);
        painter->drawText(QRect(left + indent, y, available, height),
                          Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                          QFontMetricsF(lineFont).elidedText(
                              CalendarEventChipItem::paintedText(text), Qt::ElideRight, available));
        y += height;
    };
    const QStringList title = CalendarEventChipItem::wrappedLines(
        index.data(Qt::DisplayRole).toString(), font.title, width, m_style.titleLines);
    for (const QString &text : title)
        line(text, font.title, primary, 0);
    y += m_style.lineSpacing;
    line(index.data(CalendarOccurrenceListModel::timeTextRole).toString(), font.time, secondary, 0);
    if (const QString source = index.data(CalendarOccurrenceListModel::sourceNameRole).toString();
        !source.isEmpty()) {
        y += m_style.lineSpacing;
        line(source, font.source, colour, 0);
    }
    if (const QVariant note = index.data(CalendarOccurrenceListModel::noteRole); note.isValid()) {
        y += m_style.lineSpacing;
        const int height = lineHeight(font.source);
        symbolIcon(QStringLiteral("info.circle"), secondary)
            .paint(painter,
                   QRect(left, y + (height - noteIconSize) / 2, noteIconSize, noteIconSize));
        line(note.toString(), font.source, secondary, noteIconSize + 4);
    }
    painter->restore();
}

} // namespace brivalen

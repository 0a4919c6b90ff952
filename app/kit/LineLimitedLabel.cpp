/*
 * Wraps a text with QTextLayout into a limited number of lines and draws them. The size hints, the
 * height for a width and the painting share the same line breaking through shownLines, so the
 * height reserved matches what is drawn. Lines are computed anew at each call; a change of text or
 * font therefore only has to announce new geometry and a repaint.
 */
#include "app/kit/LineLimitedLabel.h"

#include <QEvent>
#include <QPainter>
#include <QTextLayout>

namespace brivalen {

LineLimitedLabel::LineLimitedLabel(int maximumLines, QWidget *parent)
    : QWidget(parent)
    , m_maximumLines(std::max(1, maximumLines))
{
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // Without this flag in the policy, layouts would not ask heightForWidth for the wrapped
    // height.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void LineLimitedLabel::setText(const QString &text)
{
    if (text == m_text)
        return;
    m_text = text;
    setAccessibleName(text);
    updateGeometry();
    update();
}

QStringList lineLimitedLines(const QString &text, const QFont &font, int width, int maximumLines)
{
    QStringList lines;
    if (text.isEmpty() || width < 1 || maximumLines < 1)
        return lines;
    const QFontMetrics metrics(font);
    // Breaks are replaced one for one, so the positions the layout reports stay valid in this
    // string.
    QString flat = text;
    for (QChar &character : flat)
        if (character == QLatin1Char('\n') || character == QChar::LineSeparator ||
            character == QChar::ParagraphSeparator || character == QLatin1Char('\r'))
            character = QLatin1Char(' ');
    QTextLayout layout(flat, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    while (lines.size() < maximumLines) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(width);
        const qsizetype start = line.textStart();
        // On the last allowed line with text left over, everything from its start is elided to the
        // width, not just the part that fitted.
        if (lines.size() == maximumLines - 1 && start + line.textLength() < flat.size()) {
            lines.append(metrics.elidedText(flat.mid(start).simplified(), Qt::ElideRight, width));
            break;
        }
        lines.append(flat.mid(start, line.textLength()).trimmed());
    }
    layout.endLayout();
    return lines;
}

QStringList LineLimitedLabel::shownLines(int width) const
{
    return lineLimitedLines(m_text, font(), width, m_maximumLines);
}

QSize LineLimitedLabel::sizeHint() const
{
    const QFontMetrics metrics(font());
    // The spare pixel leaves room for fractional widths, which could otherwise push the end of the
    // text onto a second line.
    const int width = metrics.horizontalAdvance(m_text.simplified()) + 1;
    return {width, heightForWidth(width)};
}

QSize LineLimitedLabel::minimumSizeHint() const
{
    const QFontMetrics metrics(font());
    return {metrics.averageCharWidth() * 6, metrics.height()};
}

int LineLimitedLabel::heightForWidth(int width) const
{
    const QFontMetrics metrics(font());
    // An empty text still takes the height of one line.
    const qsizetype lines = std::max<qsizetype>(1, shownLines(width).size());
    return int(lines) * metrics.lineSpacing();
}

void LineLimitedLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setPen(palette().color(foregroundRole()));
    const QFontMetrics metrics(font());
    // drawText places the baseline, so the first line starts one ascent down.
    int y = metrics.ascent();
    const bool rightToLeft = layoutDirection() == Qt::RightToLeft;
    for (const QString &line : shownLines(width())) {
        const int x = rightToLeft ? width() - metrics.horizontalAdvance(line) : 0;
        painter.drawText(x, y, line);
        y += metrics.lineSpacing();
    }
}

void LineLimitedLabel::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        updateGeometry();
        update();
    }
}

} // namespace brivalen

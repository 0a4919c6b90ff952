#include "app/kit/WrappingPushButton.h"

#include <QEvent>
#include <QStyle>
#include <QStyleOptionButton>

#include <algorithm>

namespace brivalen {

WrappingPushButton::WrappingPushButton(Sizing sizing, QWidget *parent)
    : QPushButton(parent)
    , m_sizing(sizing)
{
    // Narrower than its title on one line where its column is, and then higher: in a row, a
    // layout gives it the height of its lines at its width.
    QSizePolicy policy(QSizePolicy::Preferred, sizing == Sizing::heightForWidth
                                                   ? QSizePolicy::Preferred
                                                   : QSizePolicy::Fixed);
    policy.setHeightForWidth(sizing == Sizing::heightForWidth);
    setSizePolicy(policy);
}

void WrappingPushButton::setTitle(const QString &title)
{
    m_title = title;
    setAccessibleName(title);
    showLines();
    updateGeometry();
}

QSize WrappingPushButton::sizeFor(const QString &text) const
{
    QStyleOptionButton option;
    initStyleOption(&option);
    option.text = text;
    QSize contents = text.isEmpty() ? QSize(0, fontMetrics().height())
                                    : fontMetrics().size(Qt::TextShowMnemonic, text);
    if (!icon().isNull()) {
        contents.rwidth() += iconSize().width() + (text.isEmpty() ? 0 : 4);
        contents.setHeight(std::max(contents.height(), iconSize().height()));
    }
    return style()->sizeFromContents(QStyle::CT_PushButton, &option, contents, this);
}

QString WrappingPushButton::linesFor(int width) const
{
    const int room = width - sizeFor(QString()).width();
    const QFontMetrics metrics = fontMetrics();
    if (metrics.horizontalAdvance(m_title) <= room)
        return m_title;
    QStringList lines;
    QString line;
    for (const QString &word : m_title.split(u' ', Qt::SkipEmptyParts)) {
        const QString longer = line.isEmpty() ? word : line + u' ' + word;
        if (line.isEmpty() || metrics.horizontalAdvance(longer) <= room) {
            line = longer;
            continue;
        }
        lines.append(line);
        line = word;
    }
    if (!line.isEmpty())
        lines.append(line);
    return lines.join(u'\n');
}

QSize WrappingPushButton::sizeHint() const
{
    return sizeFor(m_sizing == Sizing::heightForWidth ? m_title : text()).expandedTo(minimumSize());
}

QSize WrappingPushButton::minimumSizeHint() const
{
    QString widest;
    const QFontMetrics metrics = fontMetrics();
    for (const QString &word : m_title.split(u' ', Qt::SkipEmptyParts))
        if (metrics.horizontalAdvance(word) > metrics.horizontalAdvance(widest))
            widest = word;
    return {sizeFor(widest).width(),
            sizeFor(m_sizing == Sizing::heightForWidth ? m_title : text()).height()};
}

int WrappingPushButton::heightForWidth(int width) const
{
    return std::max(sizeFor(linesFor(width)).height(), minimumHeight());
}

void WrappingPushButton::showLines()
{
    if (m_sizing == Sizing::shownLines)
        setMaximumWidth(sizeFor(m_title).width());
    const QString lines =
        m_sizing == Sizing::shownLines && !isVisible() ? m_title : linesFor(width());
    if (lines != text())
        setText(lines);
}

void WrappingPushButton::resizeEvent(QResizeEvent *event)
{
    QPushButton::resizeEvent(event);
    showLines();
}

void WrappingPushButton::showEvent(QShowEvent *event)
{
    QPushButton::showEvent(event);
    showLines();
}

void WrappingPushButton::changeEvent(QEvent *event)
{
    QPushButton::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
        showLines();
        updateGeometry();
    }
}

} // namespace brivalen

/*
 * Builds a button from two child widgets in a row, an icon label and a text label, and lets the
 * row's layout work out the height for a given width. Both children pass mouse events through, so
 * presses reach the button itself. The title is kept twice: m_label shows it, while the button's
 * own text carries the form from nameAsButtonText, which sizeHint measures. Symbol changes, font
 * changes and, for a tinted symbol, appearance changes end in drawSymbol, which renders the pixmap
 * again.
 */
#include "app/compose/JournalWrappingButton.h"

#include "app/kit/AppDisplay.h"
#include "app/kit/LineLimitedLabel.h"
#include "app/kit/SymbolIcon.h"
#include "app/kit/TextLabels.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

namespace brivalen {

namespace {

constexpr int wrappingButtonSpacing = 6;
constexpr int wrappingButtonMargin = 2;

} // namespace

JournalWrappingButton::JournalWrappingButton(QWidget *parent, int maximumLines)
    : QAbstractButton(parent)
{
    setCursor(Qt::PointingHandCursor);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(wrappingButtonMargin, wrappingButtonMargin, wrappingButtonMargin,
                            wrappingButtonMargin);
    row->setSpacing(wrappingButtonSpacing);
    m_icon = new QLabel(this);
    m_icon->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_icon->hide();
    row->addWidget(m_icon, 0, Qt::AlignVCenter);
    if (maximumLines > 0) {
        m_label = new LineLimitedLabel(maximumLines, this);
    } else {
        auto *label = new QLabel(this);
        label->setWordWrap(true);
        label->setTextFormat(Qt::PlainText);
        m_label = label;
    }
    m_label->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Ignored makes the row disregard the label's own width hint, so a long title takes the width
    // that is left and wraps instead of stretching the button.
    m_label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    row->addWidget(m_label, 1);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    // A symbol set with a plain QColor keeps that colour, so it is not redrawn here.
    connect(&AppDisplay::shared(), &AppDisplay::appearanceChanged, this, [this] {
        if (m_symbolTint)
            drawSymbol();
    });
}

void JournalWrappingButton::setTitle(const QString &title)
{
    setText(nameAsButtonText(title));
    // The constructor makes one of two label types, which is what makes the static_cast valid once
    // this cast has failed.
    if (auto *label = qobject_cast<QLabel *>(m_label))
        label->setText(title);
    else
        static_cast<LineLimitedLabel *>(m_label)->setText(title);
    updateGeometry();
}

void JournalWrappingButton::setSymbol(const QString &symbol, const QColor &color)
{
    m_symbol = symbol;
    m_symbolColor = color;
    // Dropping the tint makes drawSymbol use m_symbolColor and stops the appearance handler from
    // redrawing this symbol.
    m_symbolTint.reset();
    drawSymbol();
}

void JournalWrappingButton::setSymbol(const QString &symbol, JournalColor tint)
{
    m_symbol = symbol;
    m_symbolTint = tint;
    drawSymbol();
}

void JournalWrappingButton::drawSymbol()
{
    if (m_symbol.isEmpty()) {
        m_icon->hide();
        return;
    }
    // As tall as a line of the title, at the text size in force.
    const int side = QFontMetrics(font()).height();
    const QColor color = m_symbolTint ? journalColor(*m_symbolTint) : m_symbolColor;
    m_icon->setPixmap(symbolPixmap(m_symbol, side, color, devicePixelRatioF()));
    m_icon->show();
    updateGeometry();
}

void JournalWrappingButton::setTitleColor(const QColor &color)
{
    QPalette palette = m_label->palette();
    palette.setColor(QPalette::WindowText, color);
    m_label->setPalette(palette);
}

QSize JournalWrappingButton::sizeHint() const
{
    // The width that fits the whole title on one line: a title of 100 pixels with a 16-pixel
    // symbol gives 100 + 16 + 6 + 2 * 2 = 126.
    const QSize label = QFontMetrics(font()).size(Qt::TextShowMnemonic, text());
    // isHidden reports an explicit hide, so the symbol is counted even before the button itself is
    // on screen.
    const int icon = m_icon->isHidden() ? 0 : m_icon->sizeHint().width() + wrappingButtonSpacing;
    const int width = label.width() + icon + 2 * wrappingButtonMargin;
    return {width, heightForWidth(width)};
}

QSize JournalWrappingButton::minimumSizeHint() const
{
    // Room for the symbol and a few letters; the title wraps below that.
    const QFontMetrics metrics(font());
    const int icon = m_icon->isHidden() ? 0 : m_icon->sizeHint().width() + wrappingButtonSpacing;
    return {icon + metrics.averageCharWidth() * 6 + 2 * wrappingButtonMargin,
            metrics.height() + 2 * wrappingButtonMargin};
}

int JournalWrappingButton::heightForWidth(int width) const
{
    return layout()->totalHeightForWidth(width);
}

void JournalWrappingButton::paintEvent(QPaintEvent *)
{
    if (!isDown())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor shade = palette().color(QPalette::WindowText);
    shade.setAlphaF(0.08);
    painter.setPen(Qt::NoPen);
    painter.setBrush(shade);
    painter.drawRoundedRect(QRectF(rect()), 6, 6);
}

void JournalWrappingButton::changeEvent(QEvent *event)
{
    QAbstractButton::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        // The label gets the button's font explicitly, and the symbol is redrawn because its side
        // is the font's line height.
        m_label->setFont(font());
        drawSymbol();
    }
}

} // namespace brivalen

#include "app/editor/MacMarkdownTextView.h"

#include "app/editor/MacTaskButton.h"

#include <QAbstractTextDocumentLayout>
#include <QKeyEvent>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextLayout>

namespace brivalen {

MacMarkdownTextView::MacMarkdownTextView(QWidget *parent)
    : QTextEdit(parent)
{
    connect(document()->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, this,
            &MacMarkdownTextView::layoutEmbeds);
}

QString MacMarkdownTextView::markdown() const
{
    QString text = document()->toRawText();
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    return text;
}

TextRange MacMarkdownTextView::selectedRange() const
{
    const QTextCursor cursor = textCursor();
    return {cursor.selectionStart(), cursor.selectionEnd() - cursor.selectionStart()};
}

void MacMarkdownTextView::setSelectedRange(TextRange range)
{
    QTextCursor cursor(document());
    const qsizetype last = document()->characterCount() - 1;
    cursor.setPosition(int(qBound<qsizetype>(qsizetype(0), range.location, last)));
    cursor.setPosition(int(qBound<qsizetype>(qsizetype(0), range.end(), last)),
                       QTextCursor::KeepAnchor);
    setTextCursor(cursor);
}

bool MacMarkdownTextView::hasMarkedText() const
{
    return m_marked;
}

QRectF MacMarkdownTextView::lineRect(qsizetype location) const
{
    const QTextBlock block = document()->findBlock(int(location));
    if (!block.isValid())
        return {};
    const QRectF blockRect = document()->documentLayout()->blockBoundingRect(block);
    QRectF rect = blockRect;
    if (const QTextLayout *layout = block.layout(); layout != nullptr) {
        const QTextLine line = layout->lineForTextPosition(int(location - block.position()));
        if (line.isValid())
            rect = QRectF(blockRect.x() + line.x(), blockRect.y() + line.y(), line.width(),
                          line.height());
    }
    return rect.translated(-horizontalScrollBar()->value(), -verticalScrollBar()->value());
}

QRect MacMarkdownTextView::markerButtonRect(qsizetype location) const
{
    const QRectF line = lineRect(location);
    qreal x = line.x();
    const QTextBlock block = document()->findBlock(int(location));
    if (const QTextLayout *layout = block.isValid() ? block.layout() : nullptr) {
        const QTextLine textLine = layout->lineForTextPosition(int(location - block.position()));
        if (textLine.isValid())
            x = line.x() - textLine.x() + textLine.cursorToX(int(location - block.position()));
    }
    const qreal y = line.y() + (line.height() - markerButtonSide) / 2;
    return {QPoint(qRound(x), qRound(y)), QSize(markerButtonSide, markerButtonSide)};
}

void MacMarkdownTextView::layoutEmbeds()
{
    const qsizetype length = document()->characterCount() - 1;
    const qreal inset = document()->documentMargin();
    for (const Task &task : std::as_const(tasks)) {
        if (task.button == nullptr || task.range.location >= length)
            continue;
        task.button->setGeometry(markerButtonRect(task.range.location));
    }
    for (const Embed &embed : std::as_const(embeds)) {
        if (embed.view == nullptr || embed.range.location >= length)
            continue;
        const QRectF line = lineRect(embed.range.location);
        const int width = qMax(viewport()->width() - qRound(2 * inset) - 10, 100);
        embed.view->setGeometry(qRound(line.x()), qRound(line.y()), width, embed.view->height());
    }
}

std::optional<MarkdownAction::Kind> MacMarkdownTextView::shortcutAction(const QKeyEvent *event)
{
    // Control alone: with Shift, Alt, Meta or the keypad the key keeps its usual meaning.
    if (event->modifiers() != Qt::ControlModifier)
        return std::nullopt;
    switch (event->key()) {
    case Qt::Key_B:
        return MarkdownAction::Kind::bold;
    case Qt::Key_I:
        return MarkdownAction::Kind::italic;
    case Qt::Key_K:
        return MarkdownAction::Kind::link;
    case Qt::Key_BracketLeft:
        return MarkdownAction::Kind::outdent;
    case Qt::Key_BracketRight:
        return MarkdownAction::Kind::indent;
    default:
        return std::nullopt;
    }
}

void MacMarkdownTextView::perform(const MarkdownAction &action)
{
    if (isReadOnly() || hasMarkedText())
        return;
    const std::optional<MarkdownEdit> change = action.edit(markdown(), selectedRange());
    if (change && edit)
        edit(*change);
}

bool MacMarkdownTextView::event(QEvent *event)
{
    // Keep the editor's shortcuts from being taken by window shortcuts of the same keys.
    if (event->type() == QEvent::ShortcutOverride &&
        shortcutAction(static_cast<QKeyEvent *>(event))) {
        event->accept();
        return true;
    }
    return QTextEdit::event(event);
}

void MacMarkdownTextView::keyPressEvent(QKeyEvent *event)
{
    if (const std::optional<MarkdownAction::Kind> kind = shortcutAction(event)) {
        perform(MarkdownAction(*kind));
        event->accept();
        return;
    }
    const bool plainReturn = (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
                             (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (plainReturn && !isReadOnly() && returnPressed && returnPressed()) {
        event->accept();
        return;
    }
    QTextEdit::keyPressEvent(event);
}

void MacMarkdownTextView::inputMethodEvent(QInputMethodEvent *event)
{
    const bool marked = !event->preeditString().isEmpty();
    const bool changed = marked != m_marked;
    m_marked = marked;
    QTextEdit::inputMethodEvent(event);
    if (changed)
        Q_EMIT markedTextChanged();
}

void MacMarkdownTextView::resizeEvent(QResizeEvent *event)
{
    QTextEdit::resizeEvent(event);
    layoutEmbeds();
}

void MacMarkdownTextView::scrollContentsBy(int dx, int dy)
{
    QTextEdit::scrollContentsBy(dx, dy);
    layoutEmbeds();
}

} // namespace brivalen

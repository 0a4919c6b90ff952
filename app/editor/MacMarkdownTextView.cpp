#include "app/editor/MacMarkdownTextView.h"

#include "app/editor/MacTaskButton.h"
#include "markdown/MarkdownPresentation.h"

#include <QAbstractTextDocumentLayout>
#include <QKeyEvent>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextLayout>

#include <algorithm>

namespace brivalen {

namespace {

struct InlineStyle {
    QString marker;
    QString spanKind;
};

std::optional<InlineStyle> inlineStyle(MarkdownAction::Kind kind)
{
    switch (kind) {
    case MarkdownAction::Kind::bold:
        return InlineStyle{QStringLiteral("**"), QStringLiteral("strong")};
    case MarkdownAction::Kind::italic:
        return InlineStyle{QStringLiteral("*"), QStringLiteral("emph")};
    case MarkdownAction::Kind::strike:
        return InlineStyle{QStringLiteral("~~"), QStringLiteral("strikethrough")};
    case MarkdownAction::Kind::inlineCode:
        return InlineStyle{QStringLiteral("`"), QStringLiteral("code")};
    default:
        return std::nullopt;
    }
}

bool isTypedText(const QKeyEvent *event)
{
    const QString text = event->text();
    if (text.isEmpty() ||
        !std::all_of(text.begin(), text.end(), [](QChar c) { return c.isPrint(); }))
        return false;
    // Control or Meta make a shortcut, unless Control comes with Alt (AltGr on some layouts).
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    if (modifiers & Qt::MetaModifier)
        return false;
    return !(modifiers & Qt::ControlModifier) || (modifiers & Qt::AltModifier);
}

} // namespace

MacMarkdownTextView::MacMarkdownTextView(QWidget *parent)
    : QTextEdit(parent)
{
    connect(document()->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, this,
            &MacMarkdownTextView::layoutEmbeds);
    // A waiting style belongs to the place where it was chosen.
    connect(this, &QTextEdit::cursorPositionChanged, this, [this] {
        if (m_keepPending || m_pendingMarkers.isEmpty())
            return;
        const QTextCursor cursor = textCursor();
        if (cursor.hasSelection() || cursor.position() != m_pendingAt)
            clearPendingMarkers();
    });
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
    const QString text = markdown();
    const TextRange selection = selectedRange();
    const std::optional<MarkdownEdit> change = action.edit(text, selection);
    if (!change)
        return;
    if (selection.length == 0 && toggleAtCaret(action, text, selection.location, *change))
        return;
    clearPendingMarkers();
    if (edit)
        edit(*change);
}

bool MacMarkdownTextView::toggleAtCaret(const MarkdownAction &action, const QString &text,
                                        qsizetype caret, const MarkdownEdit &change)
{
    const std::optional<InlineStyle> style = inlineStyle(action.kind());
    // An empty pair around the caret is removed by the action itself.
    if (!style || change.replacement.isEmpty())
        return false;
    const QString &marker = style->marker;
    const qsizetype k = marker.size();

    if (QStringView(text).mid(caret, k) == marker) {
        // At the end of a span of this style, step out of it. Blanks typed just before the
        // closing marker would undo the span; they go after it.
        qsizetype start = caret;
        while (start > 0 &&
               (text.at(start - 1) == QLatin1Char(' ') || text.at(start - 1) == QLatin1Char('\t')))
            --start;
        const QString blanks = text.mid(start, caret - start);
        QString closed = text;
        closed.replace(start, caret - start + k, marker + blanks);
        const MarkdownPresentation presentation(closed);
        const bool endsSpan = std::any_of(
            presentation.spans.begin(), presentation.spans.end(), [&](const auto &span) {
                return span.kind == style->spanKind && span.range.end() == start + k;
            });
        if (endsSpan) {
            clearPendingMarkers();
            if (blanks.isEmpty())
                setSelectedRange({caret + k, 0});
            else if (edit)
                edit({{start, caret - start + k}, marker + blanks, {caret + k, 0}});
            return true;
        }
    }

    if (m_pendingMarkers.removeOne(marker)) {
        if (m_pendingMarkers.isEmpty())
            m_pendingAt = -1;
    } else {
        m_pendingMarkers.append(marker);
        m_pendingAt = caret;
    }
    Q_EMIT pendingMarkersChanged();
    return true;
}

bool MacMarkdownTextView::typeStyled(const QString &typed)
{
    if (m_pendingMarkers.isEmpty() || isReadOnly())
        return false;
    const TextRange selection = selectedRange();
    if (selection.length != 0 || selection.location != m_pendingAt) {
        clearPendingMarkers();
        return false;
    }
    QString opening;
    QString closing;
    for (const QString &marker : std::as_const(m_pendingMarkers)) {
        opening += marker;
        closing.prepend(marker);
    }
    clearPendingMarkers();
    if (edit)
        edit({selection,
              opening + typed + closing,
              {selection.location + opening.size() + typed.size(), 0}});
    return true;
}

void MacMarkdownTextView::clearPendingMarkers()
{
    if (m_pendingMarkers.isEmpty())
        return;
    m_pendingMarkers.clear();
    m_pendingAt = -1;
    Q_EMIT pendingMarkersChanged();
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
    if (!m_pendingMarkers.isEmpty() && isTypedText(event)) {
        // Blanks do not open a span: they are written as they are and the style keeps waiting
        // after them.
        if (event->text().trimmed().isEmpty() && selectedRange() == TextRange{m_pendingAt, 0}) {
            m_keepPending = true;
            QTextEdit::keyPressEvent(event);
            m_keepPending = false;
            m_pendingAt = textCursor().position();
            return;
        }
        if (typeStyled(event->text())) {
            event->accept();
            return;
        }
    }
    QTextEdit::keyPressEvent(event);
}

void MacMarkdownTextView::inputMethodEvent(QInputMethodEvent *event)
{
    const bool marked = !event->preeditString().isEmpty();
    const bool changed = marked != m_marked;
    m_marked = marked;
    if (!marked && !changed && event->replacementLength() == 0 &&
        !event->commitString().trimmed().isEmpty() && typeStyled(event->commitString())) {
        event->accept();
        return;
    }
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

#pragma once

#include "markdown/MarkdownAction.h"
#include "markdown/MarkdownEdit.h"
#include "markdown/TextRange.h"

#include <QList>
#include <QPointer>
#include <QStringList>
#include <QTextEdit>

#include <functional>

namespace brivalen {

class MacTaskButton;

// The text view of a Markdown editor. Its document holds exactly the Markdown source (line feeds
// as paragraph breaks); the live look is laid over it by the styling pass, and the controls it
// stands in for (task boxes, bullets, table editors, images) are child widgets placed over the
// lines of their source.
class MacMarkdownTextView : public QTextEdit {
    Q_OBJECT
public:
    struct Embed {
        TextRange range;
        QPointer<QWidget> view;
    };
    struct Task {
        TextRange range;
        QPointer<MacTaskButton> button;
    };

    explicit MacMarkdownTextView(QWidget *parent = nullptr);

    // How a computed edit reaches the text; installed by the canvas.
    std::function<void(const MarkdownEdit &)> edit;
    // Asked before Return inserts a line break at the selection; true when it handled the key.
    std::function<bool()> returnPressed;
    QList<Embed> embeds;
    QList<Task> tasks;

    // The Markdown source as the document holds it (UTF-16 positions equal document positions).
    QString markdown() const;
    TextRange selectedRange() const;
    void setSelectedRange(TextRange range);
    // An input method's composition is in progress.
    bool hasMarkedText() const;
    // Applies an editing action to the selection through `edit`; nothing while read-only or
    // composing. With nothing selected, an inline style writes no empty pair of markers: at the
    // end of a span of that style the caret steps out of it, elsewhere the style waits for the
    // next typed text.
    void perform(const MarkdownAction &action);
    // The inline styles waiting for the next typed text, as their markers in opening order.
    QStringList pendingMarkers() const { return m_pendingMarkers; }
    // The side of the button that stands for a list bullet or task box.
    static constexpr int markerButtonSide = 24;

    // The rectangle, in viewport coordinates, of the line holding a source position.
    QRectF lineRect(qsizetype location) const;
    // Where a marker's button goes: at the marker's own place in its line (past the indentation
    // of a nested item), centred on the line's height.
    QRect markerButtonRect(qsizetype location) const;
    // Places the task buttons and embedded views over their lines.
    void layoutEmbeds();

Q_SIGNALS:
    void findRequested();
    void markedTextChanged();
    void pendingMarkersChanged();

protected:
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    static std::optional<MarkdownAction::Kind> shortcutAction(const QKeyEvent *event);
    bool toggleAtCaret(const MarkdownAction &action, const QString &text, qsizetype caret,
                       const MarkdownEdit &change);
    // Writes typed text inside the waiting styles' markers; false when none waits here.
    bool typeStyled(const QString &typed);
    void clearPendingMarkers();

    bool m_marked = false;
    QStringList m_pendingMarkers;
    qsizetype m_pendingAt = -1;
    bool m_keepPending = false;
};

} // namespace brivalen

#pragma once

#include "markdown/JournalMarkdown.h"
#include "markdown/MarkdownEdit.h"
#include "markdown/MarkdownPresentation.h"

#include <QFutureWatcher>
#include <QPointer>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTimer>
#include <QWidget>

#include <memory>
#include <optional>

class QLineEdit;

namespace brivalen {

class JournalEditorController;
class MacMarkdownTextView;

// The live-styled writing area of a journal text. It keeps its text view and the owner's text in
// step (`setText` in, `textEdited` out), turns Return inside a list or quote into the list
// continuation, applies every computed edit as one undoable step, and restyles the text whenever
// the text, the selection, the scroll position or its inputs change.
class JournalWritingCanvas : public QWidget {
    Q_OBJECT
public:
    // Texts longer than this many UTF-8 bytes are parsed off the main thread after a pause.
    static constexpr qsizetype longTextBytes = 8000;
    static constexpr int deferredParseMilliseconds = 120;

    explicit JournalWritingCanvas(JournalEditorController *editor, QWidget *parent = nullptr);
    ~JournalWritingCanvas() override;

    MacMarkdownTextView *textView() const { return m_textView; }
    JournalEditorController *editor() const { return m_editor; }

    // The owner's text. Setting a value that differs from the view's text replaces it and puts
    // the caret at the smaller of its old location and the new length.
    QString text() const { return m_text; }
    void setText(const QString &text);
    void setRawMarkdown(bool rawMarkdown);
    void setPhoto(const std::optional<QByteArray> &photo, const std::optional<QString> &fileName);
    void setImages(const JournalMarkdown::ImageMap &images);
    // Each new value asks for the keyboard focus (when editable).
    void setFocusRequest(int request);
    void setEditable(bool editable);
    bool isEditable() const;

    // Applies an edit through the text view's undoable input path.
    void apply(const MarkdownEdit &edit);
    // The styling pass: cheap when nothing visible changed.
    void style();
    void toggleTask(qsizetype location);

    // For tests and benchmarks: the presentation of the last parse and whether a deferred parse
    // is pending or running.
    const std::optional<MarkdownPresentation> &presentation() const { return m_presentation; }
    // A parse is waiting for its pause, running, or finished but not yet applied.
    bool isParsing() const { return m_parseTimer.isActive() || m_parseRunning; }
    // The pause is over and the parse is on the pool (queued or running).
    bool isParseOnPool() const { return m_parseRunning; }
    int restyleCount() const { return m_restyles; }
    // How long the main thread took to apply the last presentation parsed off the main thread
    // (the blocks in sight; the others follow in slices).
    qint64 lastPresentationNanoseconds() const { return m_presentationNanoseconds; }
    // Blocks out of sight still wait for the formats of the last restyle.
    bool isRestyling() const { return m_pendingRestyle != nullptr; }
    // For tests and benchmarks: false restyles every block of a long text at once.
    void setRestyleInSlices(bool sliced) { m_restyleInSlices = sliced; }

    // A list bullet or task box is drawn over its marker, whose characters are widened (or
    // narrowed) to this many pixels: the button's width and a gap, so that the item's text
    // starts after it. Each blank of a nested item's indentation takes half of it.
    static constexpr int markerAdvance = 30;

    // The start of a list item's line: its indentation, its marker ("-", "- [ ]", "1.") and the
    // blanks after it. The item's wrapped lines are indented by `hangingIndent` pixels, where its
    // text starts on its first line once the styling pass has widened the prefix.
    struct ListLine {
        qsizetype indent = 0;
        qreal columns = 0;
        qsizetype markerEnd = 0;
        qsizetype textStart = 0;
        qreal hangingIndent = 0;
    };
    static std::optional<ListLine> listLine(QStringView line);

Q_SIGNALS:
    // The text changed in the view (typing or an applied edit).
    void textEdited(const QString &text);
    void editingChanged(bool editing);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void update();
    void textDidChange();
    void selectionDidChange();
    bool handleReturn();
    void reportEditing(bool flag);
    void startDeferredParse();
    void deferredParseDue();
    void deferredParseFinished();
    void showFindBar();
    void findNext(bool backwards);
    double fontScale() const;
    // The formats of one restyle, and the blocks that still wait for them.
    struct PendingRestyle {
        struct Range {
            TextRange range;
            QTextCharFormat format;
        };
        struct Span {
            int first;
            int end;
        };
        QList<Range> ranges;
        QList<Span> spans;
        int revision = 0;
    };
    void applyBlockFormats(const PendingRestyle &restyle, int first, int end);
    // The margins that indent a list item's wrapped lines under its text are block formats, so
    // part of the document and its undo history: they follow the text, never the styling.
    void recordChange(int position, int removed, int added);
    bool needsIndent(const QTextBlock &block) const;
    bool indentBlocks(const QList<QTextBlock> &blocks);
    void indentAllBlocks();
    void indentAfterEdit(bool deferDeletions);
    void remakeSteps(int steps, const QList<QTextCursor> &stale);
    void continueRestyle();
    void restyle(const QString &text, const MarkdownPresentation &presentation, TextRange selection,
                 const QList<qsizetype> &activeRegion, bool longText, TextRange visible);

    JournalEditorController *m_editor;
    MacMarkdownTextView *m_textView = nullptr;
    QWidget *m_findBar = nullptr;
    QLineEdit *m_findField = nullptr;

    QString m_text;
    bool m_rawMarkdown = false;
    std::optional<QByteArray> m_photo;
    std::optional<QString> m_photoFileName;
    JournalMarkdown::ImageMap m_images;
    int m_focusRequest = 0;
    double m_scale = 1.0;

    // What the last restyle was made from, and the state between passes.
    int m_focus = 0;
    bool m_styling = false;
    bool m_applying = false;
    bool m_editingTable = false;
    bool m_editingText = false;
    bool m_updating = false;
    bool m_indenting = false;
    // The text changed by the last edit, and where deletions left a block's indent to be mended.
    int m_changeFrom = -1;
    int m_changeRemoved = 0;
    int m_changeAdded = 0;
    QList<QTextCursor> m_staleIndents;
    std::optional<QString> m_source;
    bool m_mode = false;
    bool m_editable = false;
    TextRange m_selection;
    double m_fontScale = 0;
    std::optional<MarkdownPresentation> m_presentation;
    std::optional<QString> m_parsedSource;
    std::optional<QString> m_pendingSource;
    QList<qsizetype> m_activeRegion;
    JournalMarkdown::ImageMap m_lastImages;
    std::optional<QByteArray> m_lastPhoto;
    int m_viewportBucket = -1;
    int m_restyles = 0;

    QTimer m_parseTimer;
    QFutureWatcher<MarkdownPresentation> m_parse;
    QString m_parsingSource;
    bool m_parseRunning = false;
    qint64 m_presentationNanoseconds = 0;
    std::shared_ptr<PendingRestyle> m_pendingRestyle;
    QTimer m_restyleTimer;
    bool m_restyleInSlices = true;
};

} // namespace brivalen

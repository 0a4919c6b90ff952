#include "app/editor/JournalWritingCanvas.h"

#include "app/editor/JournalEditorController.h"
#include "app/editor/MacMarkdownTextView.h"
#include "app/services/AppPreferences.h"
#include "app/services/AppSettings.h"
#include "core/foundation/WorkPool.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTextBlock>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>

namespace brivalen {

namespace {

// The document shows line breaks as paragraphs; a CR LF or a lone CR of a stored text reads as
// one line feed, so that an unchanged text compares equal and is never written back.
QString viewText(const QString &text)
{
    if (!text.contains(QLatin1Char('\r')))
        return text;
    QString normalized = text;
    normalized.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    normalized.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return normalized;
}

} // namespace

JournalWritingCanvas::JournalWritingCanvas(JournalEditorController *editor, QWidget *parent)
    : QWidget(parent)
    , m_editor(editor)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    m_findBar = new QWidget(this);
    auto *findLayout = new QHBoxLayout(m_findBar);
    findLayout->setContentsMargins(4, 4, 4, 4);
    m_findField = new QLineEdit(m_findBar);
    m_findField->setObjectName(QStringLiteral("journal.find"));
    m_findField->setPlaceholderText(tr("Rechercher"));
    m_findField->setClearButtonEnabled(true);
    auto *previous = new QPushButton(tr("Précédent"), m_findBar);
    auto *next = new QPushButton(tr("Suivant"), m_findBar);
    auto *done = new QPushButton(tr("OK"), m_findBar);
    findLayout->addWidget(m_findField, 1);
    findLayout->addWidget(previous);
    findLayout->addWidget(next);
    findLayout->addWidget(done);
    m_findBar->hide();
    connect(m_findField, &QLineEdit::returnPressed, this, [this] { findNext(false); });
    connect(next, &QPushButton::clicked, this, [this] { findNext(false); });
    connect(previous, &QPushButton::clicked, this, [this] { findNext(true); });
    connect(done, &QPushButton::clicked, m_findBar, &QWidget::hide);
    layout->addWidget(m_findBar);

    m_textView = new MacMarkdownTextView(this);
    m_textView->setAcceptRichText(false);
    m_textView->setUndoRedoEnabled(true);
    m_textView->setFrameShape(QFrame::NoFrame);
    m_textView->viewport()->setAutoFillBackground(false);
    m_textView->setLineWrapMode(QTextEdit::WidgetWidth);
    m_textView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_textView->document()->setDocumentMargin(8);
    m_textView->setObjectName(QStringLiteral("journal.text"));
    m_textView->setAccessibleName(tr("Texte du souvenir"));
    m_textView->installEventFilter(this);
    layout->addWidget(m_textView);

    QPointer<JournalWritingCanvas> self(this);
    m_textView->edit = [self](const MarkdownEdit &edit) {
        if (self)
            self->apply(edit);
    };
    m_textView->returnPressed = [self] { return self && self->handleReturn(); };
    connect(m_textView->document(), &QTextDocument::contentsChange, this,
            &JournalWritingCanvas::recordChange);
    connect(m_textView, &QTextEdit::textChanged, this, &JournalWritingCanvas::textDidChange);
    connect(m_textView, &QTextEdit::cursorPositionChanged, this,
            &JournalWritingCanvas::selectionDidChange);
    connect(m_textView, &QTextEdit::selectionChanged, this,
            &JournalWritingCanvas::selectionDidChange);
    connect(m_textView, &MacMarkdownTextView::markedTextChanged, this, [this] {
        if (!m_textView->hasMarkedText())
            style();
    });
    connect(m_textView, &MacMarkdownTextView::findRequested, this,
            &JournalWritingCanvas::showFindBar);
    connect(m_textView, &MacMarkdownTextView::pendingMarkersChanged, this,
            &JournalWritingCanvas::style);
    connect(m_textView->verticalScrollBar(), &QScrollBar::valueChanged, this,
            &JournalWritingCanvas::style);

    m_parseTimer.setSingleShot(true);
    m_parseTimer.setInterval(deferredParseMilliseconds);
    connect(&m_parseTimer, &QTimer::timeout, this, &JournalWritingCanvas::deferredParseDue);
    connect(&m_parse, &QFutureWatcher<MarkdownPresentation>::finished, this,
            &JournalWritingCanvas::deferredParseFinished);
    m_restyleTimer.setSingleShot(true);
    m_restyleTimer.setInterval(0);
    connect(&m_restyleTimer, &QTimer::timeout, this, &JournalWritingCanvas::continueRestyle);

    m_scale =
        brivalen::fontScale(AppSettings::shared().string(QLatin1String(AppSettings::textSize)));
    connect(&AppSettings::shared(), &AppSettings::changed, this, [this](const QString &key) {
        if (key != QLatin1String(AppSettings::textSize))
            return;
        m_scale = brivalen::fontScale(AppSettings::shared().string(key));
        style();
    });

    if (m_editor != nullptr) {
        m_editor->setView(m_textView);
        m_rawMarkdown = m_editor->rawMarkdown();
        connect(m_editor, &JournalEditorController::rawMarkdownChanged, this,
                [this] { setRawMarkdown(m_editor->rawMarkdown()); });
    }
    update();
}

JournalWritingCanvas::~JournalWritingCanvas()
{
    // A table cell being edited ends its editing on losing the focus: let that happen while the
    // canvas is still whole, not while its base widget tears the children down.
    if (QWidget *focused = QApplication::focusWidget(); focused && isAncestorOf(focused))
        focused->clearFocus();
    // A parse still running owns its text; it ends on its own and its result has nowhere to go.
    m_parseTimer.stop();
    m_parse.disconnect(this);
}

void JournalWritingCanvas::setText(const QString &text)
{
    m_text = text;
    update();
}

void JournalWritingCanvas::setRawMarkdown(bool rawMarkdown)
{
    m_rawMarkdown = rawMarkdown;
    update();
}

void JournalWritingCanvas::setPhoto(const std::optional<QByteArray> &photo,
                                    const std::optional<QString> &fileName)
{
    m_photo = photo;
    m_photoFileName = fileName;
    update();
}

void JournalWritingCanvas::setImages(const JournalMarkdown::ImageMap &images)
{
    m_images = images;
    update();
}

void JournalWritingCanvas::setEditable(bool editable)
{
    if (m_textView->isReadOnly() == editable)
        m_textView->setReadOnly(!editable);
    update();
}

bool JournalWritingCanvas::isEditable() const
{
    return !m_textView->isReadOnly();
}

void JournalWritingCanvas::setFocusRequest(int request)
{
    m_focusRequest = request;
    update();
}

void JournalWritingCanvas::update()
{
    if (m_textView->hasMarkedText())
        return;
    const QString wanted = viewText(m_text);
    if (m_textView->markdown() != wanted) {
        const qsizetype caret = m_textView->selectedRange().location;
        m_updating = true;
        m_textView->setPlainText(wanted);
        indentAllBlocks();
        m_textView->setSelectedRange({qMin(caret, wanted.size()), 0});
        m_updating = false;
    }
    style();
    // A request made before the text can be edited waits until it can.
    if (m_focusRequest != m_focus && isEditable()) {
        m_focus = m_focusRequest;
        {
            QPointer<MacMarkdownTextView> view(m_textView);
            QMetaObject::invokeMethod(
                this,
                [view] {
                    if (view)
                        view->setFocus(Qt::OtherFocusReason);
                },
                Qt::QueuedConnection);
        }
    }
}

void JournalWritingCanvas::textDidChange()
{
    if (m_styling || m_updating || m_indenting)
        return;
    const QString text = m_textView->markdown();
    if (text != viewText(m_text)) {
        if (!m_textView->hasMarkedText())
            indentAfterEdit(!m_applying);
        m_text = text;
        Q_EMIT textEdited(m_text);
    }
    if (!m_textView->hasMarkedText())
        style();
    if (m_editor != nullptr)
        m_editor->refreshUndoState();
}

void JournalWritingCanvas::selectionDidChange()
{
    if (m_styling || m_updating || m_indenting || m_textView->hasMarkedText())
        return;
    style();
}

bool JournalWritingCanvas::handleReturn()
{
    if (m_styling || m_applying || m_indenting || m_textView->hasMarkedText())
        return false;
    const std::optional<MarkdownEdit> continuation =
        MarkdownEdit::continuation(m_textView->markdown(), m_textView->selectedRange());
    if (!continuation)
        return false;
    apply(*continuation);
    return true;
}

void JournalWritingCanvas::apply(const MarkdownEdit &edit)
{
    if (m_textView->isReadOnly())
        return;
    const qsizetype length = m_textView->document()->characterCount() - 1;
    if (edit.range.location < 0 || edit.range.length < 0 || edit.range.end() > length)
        return;
    m_applying = true;
    QTextCursor cursor(m_textView->document());
    cursor.beginEditBlock();
    cursor.setPosition(int(edit.range.location));
    cursor.setPosition(int(edit.range.end()), QTextCursor::KeepAnchor);
    cursor.insertText(edit.replacement);
    cursor.endEditBlock();
    m_textView->setSelectedRange(edit.selection);
    const QString text = m_textView->markdown();
    if (text != m_text) {
        m_text = text;
        Q_EMIT textEdited(m_text);
    }
    style();
    if (m_editor != nullptr)
        m_editor->refreshUndoState();
    m_applying = false;
}

void JournalWritingCanvas::toggleTask(qsizetype location)
{
    const std::optional<MarkdownEdit> edit =
        MarkdownAction(MarkdownAction::Kind::toggleTask)
            .edit(m_textView->markdown(), TextRange{location, 0});
    if (edit)
        apply(*edit);
}

bool JournalWritingCanvas::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_textView) {
        if (event->type() == QEvent::FontChange || event->type() == QEvent::ApplicationFontChange) {
            // The text view hands its new font to the document: the body font of the text size
            // goes back over it once it has.
            QMetaObject::invokeMethod(
                this,
                [this] {
                    if (m_textView->hasMarkedText())
                        return;
                    m_source.reset();
                    style();
                },
                Qt::QueuedConnection);
        }
        if (event->type() == QEvent::FocusIn && !m_editingText) {
            m_editingText = true;
            QMetaObject::invokeMethod(
                this, [this] { reportEditing(true); }, Qt::QueuedConnection);
        } else if (event->type() == QEvent::FocusOut && m_editingText) {
            m_editingText = false;
            // A deletion waits to mend its block's indent until the next typed text, so that
            // the deletions typed in a row stay one undo step; leaving the text ends the row.
            if (!m_staleIndents.isEmpty() && !m_textView->hasMarkedText())
                indentAfterEdit(false);
            QMetaObject::invokeMethod(
                this, [this] { reportEditing(false); }, Qt::QueuedConnection);
        }
    }
    return QWidget::eventFilter(watched, event);
}

void JournalWritingCanvas::reportEditing(bool flag)
{
    if (m_editingText == flag)
        Q_EMIT editingChanged(flag);
}

void JournalWritingCanvas::startDeferredParse()
{
    // Each keystroke only replaces the pending text; the parse starts after a pause, and a
    // parse that is still running is followed by another one when the text has moved on.
    if (!m_parseRunning)
        m_parseTimer.start();
}

void JournalWritingCanvas::deferredParseDue()
{
    if (!m_pendingSource)
        return;
    m_parsingSource = *m_pendingSource;
    m_parseRunning = true;
    const QString text = m_parsingSource;
    m_parse.setFuture(
        QtConcurrent::run(&workPool(), [text] { return MarkdownPresentation(text); }));
}

void JournalWritingCanvas::deferredParseFinished()
{
    m_parseRunning = false;
    if (!m_pendingSource)
        return;
    if (*m_pendingSource != m_parsingSource) {
        m_parseTimer.start();
        return;
    }
    m_pendingSource.reset();
    if (m_textView->markdown() != m_parsingSource || m_textView->hasMarkedText())
        return;
    QElapsedTimer timer;
    timer.start();
    m_presentation = m_parse.result();
    m_parsedSource = m_parsingSource;
    style();
    m_presentationNanoseconds = timer.nsecsElapsed();
}

void JournalWritingCanvas::showFindBar()
{
    m_findBar->show();
    m_findField->setFocus(Qt::OtherFocusReason);
    m_findField->selectAll();
}

void JournalWritingCanvas::findNext(bool backwards)
{
    const QString needle = m_findField->text();
    if (needle.isEmpty())
        return;
    const QTextDocument::FindFlags flags =
        backwards ? QTextDocument::FindBackward : QTextDocument::FindFlags();
    if (!m_textView->find(needle, flags)) {
        QTextCursor cursor = m_textView->textCursor();
        cursor.movePosition(backwards ? QTextCursor::End : QTextCursor::Start);
        m_textView->setTextCursor(cursor);
        m_textView->find(needle, flags);
    }
}

void JournalWritingCanvas::recordChange(int position, int removed, int added)
{
    if (m_styling || m_updating || m_indenting)
        return;
    m_changeFrom = position;
    m_changeRemoved = removed;
    m_changeAdded = added;
}

bool JournalWritingCanvas::needsIndent(const QTextBlock &block) const
{
    const std::optional<ListLine> item = listLine(block.text());
    const qreal indent = item ? item->hangingIndent : 0;
    const QTextBlockFormat format = block.blockFormat();
    return format.leftMargin() != indent || format.textIndent() != -indent;
}

bool JournalWritingCanvas::indentBlocks(const QList<QTextBlock> &blocks)
{
    QTextCursor cursor(m_textView->document());
    bool changed = false;
    for (const QTextBlock &block : blocks) {
        if (!block.isValid() || !needsIndent(block))
            continue;
        QTextBlockFormat format;
        if (const std::optional<ListLine> item = listLine(block.text())) {
            format.setLeftMargin(item->hangingIndent);
            format.setTextIndent(-item->hangingIndent);
        }
        if (!changed)
            cursor.beginEditBlock();
        changed = true;
        cursor.setPosition(block.position());
        cursor.setBlockFormat(format);
    }
    if (changed)
        cursor.endEditBlock();
    return changed;
}

void JournalWritingCanvas::indentAllBlocks()
{
    // A new text starts a new, empty history: its margins are no step of it.
    QTextDocument *document = m_textView->document();
    QList<QTextBlock> blocks;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next())
        if (needsIndent(block))
            blocks.append(block);
    if (blocks.isEmpty())
        return;
    const bool undo = document->isUndoRedoEnabled();
    const bool untouched = !document->isUndoAvailable() && !document->isRedoAvailable();
    if (untouched)
        document->setUndoRedoEnabled(false);
    indentBlocks(blocks);
    if (untouched)
        document->setUndoRedoEnabled(undo);
}

void JournalWritingCanvas::indentAfterEdit(bool deferDeletions)
{
    QTextDocument *document = m_textView->document();
    const bool edited = m_changeFrom >= 0;
    const bool deletion = edited && m_changeAdded == 0 && m_changeRemoved > 0;
    bool needed = false;
    if (edited) {
        const QTextBlock last = document->findBlock(m_changeFrom + m_changeAdded);
        for (QTextBlock block = document->findBlock(m_changeFrom); block.isValid() && !needed;
             block = block.next()) {
            needed = needsIndent(block);
            if (block == last)
                break;
        }
    }
    QList<QTextCursor> stale;
    for (const QTextCursor &cursor : std::as_const(m_staleIndents))
        if (needsIndent(cursor.block()))
            stale.append(cursor);
    const int deletedAt = m_changeFrom;
    m_changeFrom = -1;
    // An undone step keeps its redo: the margins of its text came back with it.
    if (document->isRedoAvailable() || !document->isUndoAvailable()) {
        m_staleIndents.clear();
        return;
    }
    if (!needed && stale.isEmpty()) {
        m_staleIndents.clear();
        return;
    }
    if (deferDeletions && deletion) {
        // Qt joins the deletions typed in a row into one step only while no other change comes
        // between them: the margins wait for the next edit.
        m_staleIndents = stale;
        QTextCursor cursor(document);
        cursor.setPosition(deletedAt);
        m_staleIndents.append(cursor);
        return;
    }
    m_staleIndents.clear();
    // The margins a deletion left waiting belong to its own step, the one before this edit.
    remakeSteps(edited && !stale.isEmpty() ? 2 : 1, stale);
}

void JournalWritingCanvas::remakeSteps(int steps, const QList<QTextCursor> &stale)
{
    // The last steps are undone and made again, each with the margins its text needs and each
    // changing the text as it did: the history keeps its steps and texts, and undoing a step
    // brings back the margins of the text before it.
    QTextDocument *document = m_textView->document();
    const QTextCursor viewCursor = m_textView->textCursor();
    const int anchor = viewCursor.anchor();
    const int position = viewCursor.position();
    const QSignalBlocker blocker(m_textView);
    m_indenting = true;
    QStringList texts{m_textView->markdown()};
    for (int step = 0; step < steps && document->isUndoAvailable(); ++step) {
        document->undo();
        texts.prepend(m_textView->markdown());
    }
    for (qsizetype step = 1; step < texts.size(); ++step) {
        const QString &before = texts.at(step - 1);
        const QString &after = texts.at(step);
        const qsizetype shortest = qMin(before.size(), after.size());
        qsizetype prefix = 0;
        while (prefix < shortest && before.at(prefix) == after.at(prefix))
            ++prefix;
        if (prefix > 0 && before.at(prefix - 1).isHighSurrogate())
            --prefix;
        qsizetype suffix = 0;
        while (suffix < shortest - prefix &&
               before.at(before.size() - 1 - suffix) == after.at(after.size() - 1 - suffix))
            ++suffix;
        if (suffix > 0 && after.at(after.size() - suffix).isLowSurrogate())
            --suffix;
        const QString inserted = after.mid(prefix, after.size() - suffix - prefix);
        const qsizetype end = prefix + inserted.size();
        const auto changedBlocks = [&] {
            QList<QTextBlock> blocks;
            const QTextBlock last = document->findBlock(int(end));
            for (QTextBlock block = document->findBlock(int(prefix)); block.isValid();
                 block = block.next()) {
                blocks.append(block);
                if (block == last)
                    break;
            }
            if (step == 1)
                for (const QTextCursor &cursor : stale)
                    blocks.append(cursor.block());
            return blocks;
        };
        const auto replace = [&] {
            QTextCursor cursor(document);
            cursor.setPosition(int(prefix));
            cursor.setPosition(int(before.size() - suffix), QTextCursor::KeepAnchor);
            if (inserted.isEmpty())
                cursor.removeSelectedText();
            else
                cursor.insertText(inserted);
        };
        // The edit after a deletion that left margins waiting is made as Qt made it, so that
        // typing on joins it the same way; it becomes a step with margins only if it needs some.
        if (texts.size() == 3 && step == 2) {
            replace();
            bool needed = false;
            for (const QTextBlock &block : changedBlocks())
                needed = needed || needsIndent(block);
            if (!needed)
                continue;
            document->undo();
        }
        QTextCursor group(document);
        group.beginEditBlock();
        replace();
        const bool indented = indentBlocks(changedBlocks());
        // Typing on after typed text joins its step: the step ends with its last character.
        if (indented && !inserted.isEmpty() && !inserted.endsWith(QLatin1Char('\n'))) {
            const qsizetype length =
                inserted.size() >= 2 && after.at(end - 1).isLowSurrogate() ? 2 : 1;
            QTextCursor tail(document);
            tail.setPosition(int(end - length));
            tail.setPosition(int(end), QTextCursor::KeepAnchor);
            tail.insertText(after.mid(end - length, length));
        }
        group.endEditBlock();
    }
    // Text made again where the caret was leaves it there; anything else puts it back.
    if (const QTextCursor now = m_textView->textCursor();
        now.anchor() != anchor || now.position() != position) {
        QTextCursor restored(document);
        restored.setPosition(anchor);
        restored.setPosition(position, QTextCursor::KeepAnchor);
        m_textView->setTextCursor(restored);
    }
    m_indenting = false;
}

double JournalWritingCanvas::fontScale() const
{
    return m_scale;
}

} // namespace brivalen

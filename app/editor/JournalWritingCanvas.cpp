#include "app/editor/JournalWritingCanvas.h"

#include "app/editor/JournalEditorController.h"
#include "app/editor/MacMarkdownTextView.h"
#include "app/services/AppPreferences.h"
#include "app/services/AppSettings.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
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
    m_parseTimer.stop();
    m_parse.disconnect(this);
    m_parse.waitForFinished();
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
    if (m_styling || m_updating)
        return;
    const QString text = m_textView->markdown();
    if (text != viewText(m_text)) {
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
    if (m_styling || m_updating || m_textView->hasMarkedText())
        return;
    style();
}

bool JournalWritingCanvas::handleReturn()
{
    if (m_styling || m_applying || m_textView->hasMarkedText())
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
        if (event->type() == QEvent::FocusIn && !m_editingText) {
            m_editingText = true;
            QMetaObject::invokeMethod(
                this, [this] { reportEditing(true); }, Qt::QueuedConnection);
        } else if (event->type() == QEvent::FocusOut && m_editingText) {
            m_editingText = false;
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
    m_parse.setFuture(QtConcurrent::run([text] { return MarkdownPresentation(text); }));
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

double JournalWritingCanvas::fontScale() const
{
    return m_scale;
}

} // namespace brivalen

/*
 * Holds the state that an editor's toolbar shows and signals a value when it differs from the
 * stored one, so repeated updates stay silent. Nothing here listens to the document: undo
 * availability is as recent as the last refreshUndoState call. The view sits in a QPointer and
 * reads as null once it is destroyed, which the methods using it check.
 */
#include "app/editor/JournalEditorController.h"

#include "app/editor/MacMarkdownTextView.h"

#include "app/services/AppSettings.h"

namespace brivalen {

JournalEditorController::JournalEditorController(QObject *parent)
    : QObject(parent)
    , m_rawMarkdown(AppSettings::shared().boolean(QLatin1String(rawMarkdownKey)))
{
}

void JournalEditorController::setRawMarkdown(bool rawMarkdown)
{
    const bool changed = rawMarkdown != m_rawMarkdown;
    // Stored before the signal, so a slot that reads rawMarkdown() gets the new mode.
    m_rawMarkdown = rawMarkdown;
    AppSettings::shared().setValue(QLatin1String(rawMarkdownKey), rawMarkdown);
    if (changed)
        Q_EMIT rawMarkdownChanged();
}

void JournalEditorController::perform(const MarkdownAction &action, MacMarkdownTextView *view)
{
    if (view != nullptr)
        view->perform(action);
}

void JournalEditorController::refreshUndoState()
{
    // Without a view both become false, which switches the two commands off.
    const bool canUndo = m_view != nullptr && m_view->document()->isUndoAvailable();
    const bool canRedo = m_view != nullptr && m_view->document()->isRedoAvailable();
    if (canUndo != m_canUndo) {
        m_canUndo = canUndo;
        Q_EMIT canUndoChanged();
    }
    if (canRedo != m_canRedo) {
        m_canRedo = canRedo;
        Q_EMIT canRedoChanged();
    }
}

void JournalEditorController::showFind()
{
    if (m_view != nullptr)
        Q_EMIT m_view->findRequested();
}

void JournalEditorController::updateFormattingState(bool bold, bool italic, int heading)
{
    // The values are stored and signalled one after another, so a slot on boldChanged may still
    // read the previous italic and heading.
    if (bold != m_bold) {
        m_bold = bold;
        Q_EMIT boldChanged();
    }
    if (italic != m_italic) {
        m_italic = italic;
        Q_EMIT italicChanged();
    }
    if (heading != m_heading) {
        m_heading = heading;
        Q_EMIT headingChanged();
    }
}

} // namespace brivalen

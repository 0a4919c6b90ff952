#pragma once

#include "markdown/MarkdownAction.h"

#include <QObject>
#include <QPointer>

namespace brivalen {

class MacMarkdownTextView;

// The handle of one Markdown editor, shared by its writing canvas and its toolbar: it knows the
// text view, carries what the toolbar shows and applies formatting commands.
class JournalEditorController : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool rawMarkdown READ rawMarkdown WRITE setRawMarkdown NOTIFY rawMarkdownChanged)
    Q_PROPERTY(bool canUndo READ canUndo NOTIFY canUndoChanged)
    Q_PROPERTY(bool canRedo READ canRedo NOTIFY canRedoChanged)
    Q_PROPERTY(bool bold READ bold NOTIFY boldChanged)
    Q_PROPERTY(bool italic READ italic NOTIFY italicChanged)
    Q_PROPERTY(int heading READ heading NOTIFY headingChanged)
public:
    static constexpr const char *rawMarkdownKey = "eu.orvask.brivalen.editor.rawMarkdown";

    explicit JournalEditorController(QObject *parent = nullptr);

    MacMarkdownTextView *view() const { return m_view; }
    void setView(MacMarkdownTextView *view) { m_view = view; }

    bool rawMarkdown() const { return m_rawMarkdown; }
    // Persists the mode on every assignment; notifies only a real change.
    void setRawMarkdown(bool rawMarkdown);
    bool canUndo() const { return m_canUndo; }
    bool canRedo() const { return m_canRedo; }
    bool bold() const { return m_bold; }
    bool italic() const { return m_italic; }
    int heading() const { return m_heading; }

    // Applies one formatting command to a text view: nothing on a read-only view, during an input
    // method's composition, or when the command yields no edit.
    static void perform(const MarkdownAction &action, MacMarkdownTextView *view);
    void refreshUndoState();
    void showFind();
    // Written by the styling pass after it has looked at the selection.
    void updateFormattingState(bool bold, bool italic, int heading);

Q_SIGNALS:
    void rawMarkdownChanged();
    void canUndoChanged();
    void canRedoChanged();
    void boldChanged();
    void italicChanged();
    void headingChanged();

private:
    QPointer<MacMarkdownTextView> m_view;
    bool m_rawMarkdown = false;
    bool m_canUndo = false;
    bool m_canRedo = false;
    bool m_bold = false;
    bool m_italic = false;
    int m_heading = 0;
};

} // namespace brivalen

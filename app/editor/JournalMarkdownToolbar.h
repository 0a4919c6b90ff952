#pragma once

#include "markdown/MarkdownAction.h"

#include <QColor>
#include <QPointer>
#include <QWidget>

#include <optional>

class QToolButton;

namespace brivalen {

class JournalEditorModePicker;

class JournalEditorController;
class JournalMarkdownHelp;

// The formatting bar above a journal editor. It holds no text and computes no edit: every command
// is handed to the editor's controller, and its highlights follow the controller's state.
class JournalMarkdownToolbar : public QWidget {
    Q_OBJECT
public:
    JournalMarkdownToolbar(JournalEditorController *editor,
                           const std::optional<QString> &photoFileName, QWidget *parent = nullptr);

    // The composer's preview flag.
    bool preview() const { return m_preview; }
    void setPreview(bool preview);
    void setPhotoFileName(const std::optional<QString> &photoFileName);
    JournalMarkdownHelp *help() const { return m_help; }

    void run(const MarkdownAction &action);
    void undo();
    void redo();
    void togglePreview();
    void setRawMarkdown(bool rawMarkdown);
    void showHelp();

Q_SIGNALS:
    void previewChanged(bool preview);

protected:
    void changeEvent(QEvent *event) override;

private:
    // title: the French text, marked for translation.
    QToolButton *addButton(const char *title, const QString &glyph, const QString &identifier);
    // The titles set once, in the language in force.
    void retranslate();
    void rebuildImageMenu();
    void updateState();
    void endEditing();

    JournalEditorController *m_editor;
    std::optional<QString> m_photoFileName;
    bool m_preview = false;
    QWidget *m_formatting = nullptr;
    JournalEditorModePicker *m_modes = nullptr;
    QToolButton *m_headings = nullptr;
    QToolButton *m_bold = nullptr;
    QToolButton *m_italic = nullptr;
    QToolButton *m_undo = nullptr;
    QToolButton *m_redo = nullptr;
    QToolButton *m_previewButton = nullptr;
    QString m_previewSymbol;
    QColor m_previewColor;
    class QMenu *m_imageMenu = nullptr;
    // "Titre 1" to "Titre 6" of the paragraph styles.
    QList<class QAction *> m_headingLevels;
    QPointer<JournalMarkdownHelp> m_help;
};

} // namespace brivalen

#pragma once

#include "app/compose/JournalAttachmentPreview.h"
#include "core/journal/JournalEntry.h"
#include "core/journal/JournalEntryFile.h"
#include "core/journal/JournalLinks.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QToolButton;

namespace brivalen {

class AppLockController;
class JournalAttachmentPreview;

// One attached file: its name and size, opened in the application's own preview from a private
// copy; for a PDF file that is part of a stored revision, its annotations; and, where the owner
// allows it, a button that removes it. The copy lives in a folder of its own under the private
// temporary root and goes when the preview closes, when the application locks and when the row
// goes.
class JournalAttachmentRow : public QWidget {
    Q_OBJECT
public:
    using OnRemove = std::function<void()>;
    using OpenSource = std::function<void(const JournalSourceLink &)>;

    JournalAttachmentRow(JournalAttachment attachment, OnRemove onRemove,
                         std::optional<JournalEntryFile> pdfRevision, OpenSource openSource,
                         AppLockController *appLock, QWidget *parent = nullptr);
    ~JournalAttachmentRow() override;

    // "JournalAttachmentPreview" under the private temporary root; empty when there is none.
    static QString previewRoot();
    // Removes the preview root and everything below it; a failure is ignored.
    static void removePreviewFolder();

    const JournalAttachment &attachment() const { return m_attachment; }
    bool hasError() const { return m_error; }
    // The folder of the copy being shown, empty when none is.
    QString previewFolder() const { return m_folder; }
    JournalAttachmentPreview *preview() const { return m_preview; }

    void openPreview();
    void removePreviewCopy();

protected:
    void hideEvent(QHideEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void updateColors();

    JournalAttachment m_attachment;
    OnRemove m_onRemove;
    std::optional<JournalEntryFile> m_pdfRevision;
    OpenSource m_openSource;
    QPointer<AppLockController> m_appLock;
    QPointer<JournalAttachmentPreview> m_preview;
    QString m_folder;
    bool m_error = false;
    QToolButton *m_open;
    QLabel *m_icon;
    QLabel *m_size;
    QLabel *m_errorLabel;
};

} // namespace brivalen

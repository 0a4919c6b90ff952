#pragma once

#include "core/journal/JournalEntry.h"
#include "core/knowledge/JournalKnowledgeTemplate.h"
#include "core/knowledge/JournalWebPage.h"

#include <QFuture>
#include <QFutureWatcher>
#include <QObject>

#include <functional>
#include <optional>

namespace brivalen {

// The state of the "Capture rapide" sheet: a title, a text, a source address, a template and
// files, handed to the presenter's create action; nothing is written here. A failed save keeps
// every field.
class JournalQuickCaptureModel : public QObject {
    Q_OBJECT
public:
    // Creates the note; the future fails (holds an exception) when nothing was created.
    using CreateAction = std::function<QFuture<void>(
        const QString &text, const JournalKnowledge &knowledge, const QList<JournalAttachment> &)>;
    using PasteboardText = std::function<std::optional<QString>()>;
    // Reads chosen files after the attachments already there, within the limits of an entry;
    // returns the whole list or throws. Runs off the main thread.
    using AttachmentLoader = std::function<QList<JournalAttachment>(
        const QStringList &paths, const QList<JournalAttachment> &existing)>;

    JournalQuickCaptureModel(CreateAction onCreate, PasteboardText pasteboardText,
                             AttachmentLoader loadAttachments = {}, QObject *parent = nullptr);
    ~JournalQuickCaptureModel() override;

    const QString &title() const { return m_title; }
    const QString &bodyText() const { return m_bodyText; }
    const QString &source() const { return m_source; }
    JournalKnowledgeTemplate templateKind() const { return m_template; }
    const QList<JournalAttachment> &attachments() const { return m_attachments; }
    bool isSaving() const { return m_saving; }
    bool hasFailed() const { return m_failed; }

    void setTitle(const QString &title);
    void setBodyText(const QString &text);
    void setSource(const QString &source);
    void setTemplateKind(JournalKnowledgeTemplate kind);

    // "Enregistrer": not while saving, something to save, and a source that is empty or a valid
    // web address (the journal store refuses any other).
    bool canSave() const;
    // "Capturer la page Web": the source is a web address.
    bool canClip() const;
    // The clipper may add its picture while fewer than 10 files are attached.
    bool allowsImage() const;

    void save();
    void pasteSource();
    void useClip(const JournalWebClip &clip);
    void removeAttachment(const QUuid &id);
    // The file chooser's completion: the chosen files, or none when the chooser failed. The
    // files are added all together or not at all.
    void importFiles(const std::optional<QStringList> &paths);

Q_SIGNALS:
    void changed();
    void dismissRequested();

private:
    void finishSave();
    void finishImport();

    CreateAction m_onCreate;
    PasteboardText m_pasteboardText;
    QString m_title;
    QString m_bodyText;
    QString m_source;
    JournalKnowledgeTemplate m_template = JournalKnowledgeTemplate::blank;
    QList<JournalAttachment> m_attachments;
    bool m_saving = false;
    bool m_failed = false;
    QFutureWatcher<void> m_watcher;
    AttachmentLoader m_loadAttachments;
    // No list when the files could not be read.
    QFutureWatcher<std::optional<QList<JournalAttachment>>> m_importWatcher;
};

} // namespace brivalen

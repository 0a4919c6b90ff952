#pragma once

#include "app/compose/JournalPhotos.h"
#include "core/journal/JournalEntry.h"
#include "core/journal/JournalEntryFile.h"
#include "core/notes/JournalDraft.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

namespace brivalen {

// The composer as its tools see it: the content being written, the state that decides whether a
// tool may act, and the local draft every change is recorded in. Setters record the change in
// the draft as the composer's own edits do. Main thread only.
class JournalComposeContent {
public:
    virtual ~JournalComposeContent() = default;

    // ---- Content -------------------------------------------------------------------------

    virtual const QString &text() const = 0;
    virtual void setText(const QString &text) = 0;
    virtual JournalPhotoList photos() const = 0;
    virtual void setPhotos(const JournalPhotoList &photos) = 0;
    virtual const QList<JournalAttachment> &attachments() const = 0;
    virtual void setAttachments(const QList<JournalAttachment> &attachments) = 0;
    virtual const std::optional<JournalAudio> &audio() const = 0;
    virtual void setAudio(const std::optional<JournalAudio> &audio) = 0;
    virtual void setHandwriting(const std::optional<QByteArray> &handwriting) = 0;
    virtual void setPlace(const std::optional<JournalPlace> &place) = 0;
    virtual const JournalKnowledge &knowledge() const = 0;
    virtual void setKnowledge(const JournalKnowledge &knowledge) = 0;
    // The name the entry's photos are stored and referred to by.
    virtual QString photoFileName(qsizetype index) const = 0;
    virtual QString mediaBaseName() const = 0;
    // The stored revision being edited, if any.
    virtual std::optional<JournalEntryFile> currentRevision() const = 0;

    // ---- State ---------------------------------------------------------------------------

    virtual bool draftReady() const = 0;
    virtual bool saving() const = 0;
    // The writes need readable vault settings.
    virtual bool configurationReadable() const = 0;
    virtual bool loadingPhoto() const = 0;
    virtual void setLoadingPhoto(bool loading) = 0;
    virtual bool loadingAttachments() const = 0;
    virtual void setLoadingAttachments(bool loading) = 0;
    virtual void setErrorMessage(const std::optional<QString> &message) = 0;

    // ---- The draft -----------------------------------------------------------------------

    // The content as the local draft records it.
    virtual JournalDraft recordedDraft() const = 0;
    // Records the content as it is now.
    virtual void recordDraftChange() = 0;
    // Records the given draft in place of the content as it is now.
    virtual void recordDraft(const JournalDraft &draft) = 0;
    // Writes what is recorded at once.
    virtual void flushDraft() = 0;
};

} // namespace brivalen

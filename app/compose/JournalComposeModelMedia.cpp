// The composer's photos, audio, attached files and knowledge tools.

#include "app/compose/JournalComposeModel.h"

#include "app/audio/PlaybackController.h"
#include "app/compose/JournalCameraAccess.h"
#include "app/compose/JournalMediaIntake.h"
#include "app/editor/JournalEditorController.h"
#include "app/editor/MacMarkdownTextView.h"
#include "app/services/AppLockController.h"
#include "app/services/JpegData.h"
#include "core/journal/JournalAttachmentLoader.h"
#include "markdown/MarkdownAction.h"

#include <QCoreApplication>

namespace brivalen {

namespace {

QString photosMessage()
{
    return QCoreApplication::translate(
        "JournalComposeModel",
        "Une des photos n'a pas pu être préparée. Choisissez d'autres images.");
}

QString cameraPhotoMessage()
{
    return QCoreApplication::translate(
        "JournalComposeModel", "La photo n'a pas pu être préparée. Choisissez une autre image.");
}

} // namespace

// Builds the two workers that the rest of the media code calls without a null check, so this has
// to run before any photo or file is added and before stopMediaWork(). A second call would replace
// both pointers and connect the draft signal again. Results come back through the signals wired
// here: the adding methods only start work, and the place methods or the import handler below
// change the composer's content.
void JournalComposeModel::setUpMedia()
{
    m_photoIntake = new JournalPhotoIntake(this);
    m_attachmentImport = new JournalAttachmentImport(this);
    // Every preparation counts: photos load until the last one has ended.
    connect(m_photoIntake, &JournalPhotoIntake::busyChanged, this,
            [this] { setLoadingPhoto(m_photoIntake->isBusy()); });
    connect(m_photoIntake, &JournalPhotoIntake::photoPrepared, this,
            &JournalComposeModel::placePreparedPhoto);
    connect(m_photoIntake, &JournalPhotoIntake::filesRead, this,
            &JournalComposeModel::placeChosenPhotos);
    connect(m_photoIntake, &JournalPhotoIntake::preparationFailed, this,
            [this](JournalPhotoIntake::Source source) {
                setErrorMessage(source == JournalPhotoIntake::Source::camera ? cameraPhotoMessage()
                                                                             : photosMessage());
            });
    connect(m_attachmentImport, &JournalAttachmentImport::runningChanged, this,
            [this] { setLoadingAttachments(m_attachmentImport->isRunning()); });
    connect(m_attachmentImport, &JournalAttachmentImport::imported, this,
            [this](const QList<JournalAttachment> &added) {
                // Joined to the files as they are now: a removal or a web clip made meanwhile
                // stays, and the whole list is checked again.
                try {
                    // Joining can throw, and then setAttachments() is never reached, so the
                    // current list stays as it was. The handler can pass std::current_exception()
                    // on because it is still inside the catch block.
                    setAttachments(appendImportedAttachments(m_attachments, added));
                } catch (...) {
                    setErrorMessage(
                        JournalAttachmentImport::failureMessage(std::current_exception()));
                }
            });
    connect(m_attachmentImport, &JournalAttachmentImport::failed, this,
            [this](const QString &message) { setErrorMessage(message); });
    // Automatic recording has to wait for the draft, so readiness is what triggers the attempt.
    connect(this, &JournalComposeModel::draftReadyChanged, this,
            &JournalComposeModel::startRequestedRecording);
}

void JournalComposeModel::setMediaServices(MediaServices services)
{
    m_media = std::move(services);
}

// Cancels the attachment import only. Photo preparations go on, which is why their results are
// checked again on arrival.
void JournalComposeModel::stopMediaWork()
{
    m_attachmentImport->cancel();
}

// ---- Photos ------------------------------------------------------------------------------

JournalPhotoList JournalComposeModel::photos() const
{
    JournalPhotoList list;
    list.photo = m_photo;
    list.extraPhotos = m_extraPhotos;
    return list;
}

// Counterpart of photos(): the first photo and the extra ones are stored in separate fields, so
// code that edits the list takes a combined copy, changes it and hands it back here.
void JournalComposeModel::setPhotos(const JournalPhotoList &photos)
{
    setPhoto(photos.photo);
    setExtraPhotos(photos.extraPhotos);
}

bool JournalComposeModel::canAddMedia() const
{
    return m_draftReady && !m_loadingPhoto && !m_loadingAttachments && configurationReadable();
}

void JournalComposeModel::setShowCamera(bool shown)
{
    if (shown == m_showCamera)
        return;
    m_showCamera = shown;
    Q_EMIT mediaPresentationChanged();
}

// Checks that a camera exists before asking for permission, so a device without one gets its own
// message instead of a permission request.
void JournalComposeModel::takePhoto()
{
    if (!m_media.camera || !m_media.camera->hasCamera()) {
        setErrorMessage(tr("La caméra n’est pas disponible sur cet appareil."));
        return;
    }
    requestCameraAccess();
}

void JournalComposeModel::requestCameraAccess()
{
    if (!m_media.camera)
        return;
    // The answer may arrive after the model is gone, so the callback holds a guarded pointer
    // instead of a bare one. An answer that arrives while the composer is closing for the lock is
    // dropped too, without a message.
    QPointer<JournalComposeModel> self(this);
    m_media.camera->requestAccess([self](bool granted) {
        if (!self || self->m_closingForLock)
            return;
        if (!granted) {
            self->setErrorMessage(
                tr("Autorisez la caméra pour Brivalen dans les paramètres du système."));
            return;
        }
        // The draft is written out before the camera is shown, so the text typed so far is already
        // handed over when the camera takes the screen.
        self->m_draftSession->flush();
        self->setShowCamera(true);
    });
}

// Closes the camera view first, whatever becomes of the image. The encoded capture then takes the
// asynchronous path and comes back through placePreparedPhoto().
void JournalComposeModel::addCameraPhoto(const QImage &image)
{
    setShowCamera(false);
    const std::optional<QByteArray> jpeg = jpegData(image, 0.9);
    if (!jpeg)
        return;
    m_photoIntake->prepareCapture(*jpeg);
}

void JournalComposeModel::addPhotoFiles(const QStringList &paths)
{
    if (paths.isEmpty())
        return;
    // Refuses the whole selection before any file is read: with nine of ten places taken, choosing
    // two files reads neither. placeChosenPhotos() counts again, because other photos can arrive
    // during the reading.
    if (paths.size() > photos().capacity()) {
        setErrorMessage(photosMessage());
        return;
    }
    importPhotoFiles(paths);
}

void JournalComposeModel::importPhotoFiles(const QStringList &paths)
{
    m_photoIntake->readFiles(paths);
}

void JournalComposeModel::addDroppedPhotos(const QList<JournalPhotoIntake::DroppedImage> &images)
{
    if (!m_draftReady || !configurationReadable()) {
        // A refused drop sets the flag from the intake's real state instead of simply clearing it,
        // so a preparation still running keeps the loading display on.
        setLoadingPhoto(m_photoIntake->isBusy());
        return;
    }
    // The capacity test is passed as a function, not as a number, so every time it is called it
    // sees the photos present at that moment.
    m_photoIntake->prepareDropped(images, [this] { return photos().capacity() > 0; });
}

void JournalComposeModel::placePreparedPhoto(const QByteArray &jpeg,
                                             JournalPhotoIntake::Source source)
{
    // Only dropped images are refused while closing for the lock; a photo from another source goes
    // on to the count below.
    if (source == JournalPhotoIntake::Source::dropped && m_closingForLock) {
        setErrorMessage(photosMessage());
        return;
    }
    // The count is looked at when the photo arrives: the eleventh is dropped.
    JournalPhotoList list = photos();
    if (list.place(jpeg))
        setPhotos(list);
}

// Takes the chosen files all together or not at all. With nine photos in place and two arriving,
// the total of eleven exceeds the limit of ten, so neither is added. On success an earlier error
// message is cleared.
void JournalComposeModel::placeChosenPhotos(const QList<QByteArray> &jpegs)
{
    if (!m_draftReady)
        return;
    QList<QByteArray> all = allPhotos();
    all.append(jpegs);
    if (all.size() > JournalPhotoList::maximumCount) {
        setErrorMessage(photosMessage());
        return;
    }
    setPhotos(JournalPhotoList::fromList(all));
    setErrorMessage(std::nullopt);
}

void JournalComposeModel::insertPhotoReference(qsizetype position, JournalEditorController *editor)
{
    if (!editor)
        return;
    if (editor->view())
        JournalEditorController::perform(MarkdownAction::attachedImage(photoFileName(position)),
                                         editor->view());
    // Runs even when the editor has no view and nothing was inserted.
    editor->refreshUndoState();
}

// The photo is found by its bytes, not by its position. Text and photos are computed together from
// one state and set together, so that references in the text keep matching the photos left. When
// no removal results, neither is touched.
void JournalComposeModel::removePhoto(const QByteArray &data)
{
    const std::optional<JournalPhotoRemoval> removal =
        removeJournalPhoto(m_text, photos(), data, mediaBaseName());
    if (!removal)
        return;
    setText(removal->text);
    setPhotos(removal->photos);
}

// ---- Audio -------------------------------------------------------------------------------

void JournalComposeModel::setConfirmReplaceAudio(bool confirming)
{
    if (confirming == m_confirmReplaceAudio)
        return;
    m_confirmReplaceAudio = confirming;
    Q_EMIT mediaPresentationChanged();
}

// With a clip already present this only raises the question; recording begins when
// startAudioCapture() is called, which also takes the question down. Without a clip it starts
// directly.
void JournalComposeModel::requestAudioRecording()
{
    if (!m_draftReady || m_loadingAttachments)
        return;
    if (m_audio)
        setConfirmReplaceAudio(true);
    else
        startAudioCapture();
}

void JournalComposeModel::startAudioCapture()
{
    setConfirmReplaceAudio(false);
    if (!m_draftReady || !configurationReadable())
        return;
    if (m_media.playback)
        m_media.playback->stop();
    m_draftSession->flush();
    // The copy of the draft is taken after the flush, and addRecordedAudio() builds on such a copy
    // rather than on the live fields. The new identifier tells this capture apart from an earlier
    // one.
    m_audioContext = AudioContext{QUuid::createUuid(), recordedDraft()};
    Q_EMIT mediaPresentationChanged();
}

void JournalComposeModel::endAudioCapture()
{
    if (!m_audioContext)
        return;
    m_audioContext.reset();
    Q_EMIT mediaPresentationChanged();
}

void JournalComposeModel::addRecordedAudio(const JournalAudio &audio, const AudioContext &context)
{
    // The transcript belonged to the clip this one replaces.
    JournalDraft draft = context.draft;
    if (draft.knowledge) {
        draft.knowledge->transcript.reset();
        if (draft.knowledge->isEmpty())
            draft.knowledge.reset();
    }
    draft.audio = audio;
    // While closing for the lock the visible fields are left alone, but the draft below is still
    // written, so the recording is kept either way.
    if (!m_closingForLock) {
        JournalKnowledge knowledge = m_knowledge;
        knowledge.transcript.reset();
        setKnowledge(knowledge);
        setAudio(audio);
    }
    // The clip is on disk in the draft at once, with the content as it was when recording began.
    m_draftSession->change(draft);
    m_draftSession->flush();
}

void JournalComposeModel::startRequestedRecording()
{
    if (m_draftReady && m_autoRecordAudio && !m_startedAudio) {
        // Set before the request, so a draft that becomes ready a second time does not start
        // another recording.
        m_startedAudio = true;
        requestAudioRecording();
    }
}

void JournalComposeModel::removeAudio()
{
    setAudio(std::nullopt);
    // The transcript goes with its clip; the other knowledge, such as the board or source, stays.
    if (m_knowledge.transcript) {
        JournalKnowledge knowledge = m_knowledge;
        knowledge.transcript.reset();
        setKnowledge(knowledge);
    }
}

void JournalComposeModel::removeHandwriting()
{
    setHandwriting(std::nullopt);
}

void JournalComposeModel::removePlace()
{
    setPlace(std::nullopt);
}

void JournalComposeModel::applyTranscript(const std::optional<QString> &text,
                                          const QList<JournalTranscriptSegment> &segments,
                                          const JournalAudio &transcribed)
{
    if (!m_draftReady || m_saving || m_closingForLock)
        return;
    // A transcript of a clip that was replaced or removed meanwhile is stale.
    if (m_audio != transcribed)
        return;
    JournalKnowledge knowledge = m_knowledge;
    knowledge.transcript = segments;
    setKnowledge(knowledge);
    // The segments are stored even when there is no text to add. Otherwise the text goes after a
    // blank line: "A" and "B" become "A", an empty line, "B", while an empty note receives "B"
    // alone.
    if (text && !text->isEmpty())
        setText(m_text.isEmpty() ? *text : m_text + QStringLiteral("\n\n") + *text);
    recordDraftChange();
    m_draftSession->flush();
}

// ---- Attached files ----------------------------------------------------------------------

void JournalComposeModel::importAttachments(const QStringList &paths)
{
    if (!m_draftReady || m_saving || m_loadingAttachments || paths.isEmpty())
        return;
    // The current files go along with the paths, but the result is joined to the list as it stands
    // when the import ends.
    m_attachmentImport->start(paths, m_attachments);
}

void JournalComposeModel::removeAttachment(const QUuid &id)
{
    QList<JournalAttachment> kept = m_attachments;
    kept.removeIf([&](const JournalAttachment &attachment) { return attachment.id == id; });
    setAttachments(kept);
}

// ---- Board, links and knowledge sheets ---------------------------------------------------

JournalBoard JournalComposeModel::board() const
{
    return m_knowledge.board.value_or(JournalBoard());
}

void JournalComposeModel::setBoard(const JournalBoard &board)
{
    JournalKnowledge knowledge = m_knowledge;
    // A board without a card is no board.
    if (board.cards.isEmpty())
        knowledge.board.reset();
    else
        knowledge.board = board;
    setKnowledge(knowledge);
}

void JournalComposeModel::chooseBoardDestination(const JournalLinkedContent &destination)
{
    m_boardDestination = destination;
}

void JournalComposeModel::followBoardDestination()
{
    if (!m_boardDestination)
        return;
    const JournalLinkedContent destination = *m_boardDestination;
    // The choice is copied and cleared before anything opens, so a repeated call finds nothing to
    // follow and the copy stays valid.
    m_boardDestination.reset();
    if (destination.kind == JournalLinkedContent::Kind::memo) {
        openLinkedMemo(destination.memo);
        return;
    }
    openLinkedNote(destination.note);
}

void JournalComposeModel::openLinkedMemo(const MemoID &memo)
{
    recordDraftChange();
    m_draftSession->flush();
    if (m_media.openKnowledgeMemo)
        m_media.openKnowledgeMemo(memo);
}

void JournalComposeModel::openLinkedNote(const QUuid &note)
{
    if (m_saving)
        return;
    // A link to the note already open does nothing. For any other note the draft is recorded and
    // flushed before the handler is called, since that handler may lead away from this page.
    const std::optional<JournalEntryFile> revision = currentRevision();
    if (revision && revision->id == note)
        return;
    recordDraftChange();
    m_draftSession->flush();
    if (m_media.openKnowledgeNote)
        m_media.openKnowledgeNote(note);
}

void JournalComposeModel::useWebClip(const JournalWebClip &clip)
{
    if (m_media.appLock && m_media.appLock->isLocked())
        return;
    if (clip.image) {
        QList<JournalAttachment> withImage = m_attachments;
        withImage.append(*clip.image);
        try {
            // Validation throws before the list is set, so a rejected image leaves the files
            // unchanged. The clip's source and text are still added afterwards.
            JournalEntry::validateAttachments(withImage);
            setAttachments(withImage);
        } catch (...) {
            setErrorMessage(tr("Les fichiers n’ont pas pu être ajoutés. Réessayez."));
        }
    }
    JournalKnowledge knowledge = m_knowledge;
    knowledge.source = clip.page.url.toString(QUrl::FullyEncoded);
    setKnowledge(knowledge);
    QStringList parts;
    for (const QString &part : {m_text, clip.markdown()}) {
        // Empty parts are skipped, so a clip added to an empty note does not begin with blank
        // lines.
        if (!part.isEmpty())
            parts.append(part);
    }
    setText(parts.join(QStringLiteral("\n\n")));
    recordDraftChange();
}

bool JournalComposeModel::webClipAllowsImage() const
{
    // Strictly less, because the image needs one free place of its own.
    return m_attachments.size() < JournalAttachment::maximumCount;
}

void JournalComposeModel::saveSavedView(const QString &title, const JournalSavedView &rule)
{
    setText(title);
    JournalKnowledge knowledge = m_knowledge;
    knowledge.savedView = rule;
    setKnowledge(knowledge);
}

// ---- The sidebar -------------------------------------------------------------------------

JournalSidebarState JournalComposeModel::sidebarState() const
{
    JournalSidebarState state;
    state.photos = photos();
    state.attachments = m_attachments;
    state.audio = m_audio;
    state.handwriting = m_handwriting;
    state.place = m_place;
    state.knowledge = m_knowledge;
    state.organization = m_organization;
    state.draftReady = m_draftReady;
    state.loadingPhoto = m_loadingPhoto;
    state.loadingAttachments = m_loadingAttachments;
    state.saving = m_saving;
    state.loadingEntry = m_loadingEntry;
    state.configurationReadable = configurationReadable();
    state.capturingAudio = m_audioContext.has_value();
    state.storedRevision = currentRevision();
    // These are the files of the loaded entry, not the current list, so the sidebar can tell
    // stored attachments from ones added since. Without a loaded entry the set stays empty.
    if (m_loadedSnapshot) {
        for (const JournalAttachment &attachment :
             m_loadedSnapshot->attachments.value_or(QList<JournalAttachment>()))
            state.storedAttachments.insert(attachment.id);
    }
    return state;
}

} // namespace brivalen

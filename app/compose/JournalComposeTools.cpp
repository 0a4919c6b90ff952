/*
 * Carries what the user adds (photos, clips, files, links, web pages) into the composer's content,
 * which is the state these methods share. Photo files and attachments take two steps: a method
 * hands the work to an intake object, and a signal later brings the result to a place method,
 * which checks the content again because it may have changed meanwhile. The other tools change the
 * content directly, mostly by copying a value, altering the copy and setting it back. The
 * dictaphone runs as a session, from requestAudioRecording through startAudioCapture to
 * addRecordedAudio and endAudioCapture. Ways that leave the composer write the draft out first.
 */
#include "app/compose/JournalComposeTools.h"

#include "app/audio/PlaybackController.h"
#include "app/compose/JournalCameraAccess.h"
#include "app/compose/JournalComposeContent.h"
#include "app/editor/JournalEditorController.h"
#include "app/editor/MacMarkdownTextView.h"
#include "app/services/AppLockController.h"
#include "app/services/JpegData.h"
#include "core/journal/JournalAttachmentLoader.h"
#include "core/notes/JournalSummary.h"
#include "markdown/MarkdownAction.h"

#include <QPointer>

namespace brivalen {

namespace {

// Used both when chosen images outnumber the free slots and when a photo that is not from the
// camera fails to prepare.
QString photosMessage()
{
    return JournalComposeTools::tr(
        "Une des photos n'a pas pu être préparée. Choisissez d'autres images.");
}

QString cameraPhotoMessage()
{
    return JournalComposeTools::tr(
        "La photo n'a pas pu être préparée. Choisissez une autre image.");
}

} // namespace

JournalComposeTools::JournalComposeTools(JournalComposeContent &content, bool autoRecordAudio,
                                         QObject *parent)
    : QObject(parent)
    , m_content(content)
    , m_autoRecordAudio(autoRecordAudio)
    , m_photoIntake(new JournalPhotoIntake(this))
    , m_attachmentImport(new JournalAttachmentImport(this))
{
    // Every preparation counts: photos load until the last one has ended.
    connect(m_photoIntake, &JournalPhotoIntake::busyChanged, this,
            [this] { m_content.setLoadingPhoto(m_photoIntake->isBusy()); });
    // A prepared photo arrives alone and takes one slot, while chosen files arrive as one list
    // that is placed whole or refused whole.
    connect(m_photoIntake, &JournalPhotoIntake::photoPrepared, this,
            &JournalComposeTools::placePreparedPhoto);
    connect(m_photoIntake, &JournalPhotoIntake::filesRead, this,
            &JournalComposeTools::placeChosenPhotos);
    connect(m_photoIntake, &JournalPhotoIntake::preparationFailed, this,
            [this](JournalPhotoIntake::Source source) {
                m_content.setErrorMessage(source == JournalPhotoIntake::Source::camera
                                              ? cameraPhotoMessage()
                                              : photosMessage());
            });
    connect(m_attachmentImport, &JournalAttachmentImport::runningChanged, this,
            [this] { m_content.setLoadingAttachments(m_attachmentImport->isRunning()); });
    connect(m_attachmentImport, &JournalAttachmentImport::imported, this,
            &JournalComposeTools::placeImportedAttachments);
    connect(m_attachmentImport, &JournalAttachmentImport::failed, this,
            [this](const QString &message) { m_content.setErrorMessage(message); });
}

// The pointers are kept as given and not owned here, so the objects must outlive these tools or be
// replaced by another call.
void JournalComposeTools::setServices(Services services)
{
    m_services = std::move(services);
}

// Cancels the import of files alone; photos already in preparation run on.
void JournalComposeTools::stop()
{
    m_attachmentImport->cancel();
}

// ---- Photos ------------------------------------------------------------------------------

bool JournalComposeTools::canAddMedia() const
{
    return m_content.draftReady() && !m_content.loadingPhoto() && !m_content.loadingAttachments() &&
           m_content.configurationReadable();
}

// presentationChanged goes out only on a real change, so closing a camera that is already closed
// causes no update.
void JournalComposeTools::setShowCamera(bool shown)
{
    if (shown == m_showCamera)
        return;
    m_showCamera = shown;
    Q_EMIT presentationChanged();
}

void JournalComposeTools::takePhoto()
{
    if (!m_services.camera || !m_services.camera->hasCamera()) {
        m_content.setErrorMessage(tr("La caméra n’est pas disponible sur cet appareil."));
        return;
    }
    requestCameraAccess();
}

void JournalComposeTools::requestCameraAccess()
{
    if (!m_services.camera)
        return;
    // The answer to the access request may come after the composer was closed, so the callback
    // holds a guarded pointer and checks it before touching a member.
    QPointer<JournalComposeTools> self(this);
    m_services.camera->requestAccess([self](bool granted) {
        if (!self)
            return;
        if (!granted) {
            self->m_content.setErrorMessage(
                tr("Autorisez la caméra pour Brivalen dans les paramètres du système."));
            return;
        }
        // The draft is written before the camera covers the composer, so what was typed does not
        // depend on the capture ending well.
        self->m_content.flushDraft();
        self->setShowCamera(true);
    });
}

// The camera closes first, whatever becomes of the image. The photo itself arrives later through
// placePreparedPhoto.
void JournalComposeTools::addCameraPhoto(const QImage &image)
{
    setShowCamera(false);
    const std::optional<QByteArray> jpeg = jpegData(image, 0.9);
    if (!jpeg)
        return;
    m_photoIntake->prepareCapture(*jpeg);
}

// All or nothing: with two free slots, three paths are refused together instead of the first two
// being taken. The check precedes the reading, and placeChosenPhotos repeats it on the photos
// there are when the reading ends.
void JournalComposeTools::addPhotoFiles(const QStringList &paths)
{
    if (paths.isEmpty())
        return;
    if (paths.size() > m_content.photos().capacity()) {
        m_content.setErrorMessage(photosMessage());
        return;
    }
    importPhotoFiles(paths);
}

void JournalComposeTools::importPhotoFiles(const QStringList &paths)
{
    m_photoIntake->readFiles(paths);
}

// The view sets loadingPhoto before it hands a drop over. A refused drop must therefore put the
// flag back to what the intake is really doing, or the add controls would stay disabled.
void JournalComposeTools::addDroppedPhotos(const QList<JournalPhotoIntake::DroppedImage> &images)
{
    if (!m_content.draftReady() || !m_content.configurationReadable()) {
        m_content.setLoadingPhoto(m_photoIntake->isBusy());
        return;
    }
    // Passed as a question and not as a number: each time it is asked, it looks at the photos as
    // they are then, including those placed since the drop.
    m_photoIntake->prepareDropped(images, [this] { return m_content.photos().capacity() > 0; });
}

void JournalComposeTools::placePreparedPhoto(const QByteArray &jpeg,
                                             JournalPhotoIntake::Source source)
{
    // The count is looked at when the photo arrives: the eleventh is dropped.
    JournalPhotoList list = m_content.photos();
    // The photo goes into a copy of the list, and the content is set only when a slot took it.
    if (list.place(jpeg))
        m_content.setPhotos(list);
}

// Runs when the reading has ended. With one slot left and two photos arriving, the total is one
// over the maximum, so neither is placed and the message shows. On success an earlier message is
// cleared.
void JournalComposeTools::placeChosenPhotos(const QList<QByteArray> &jpegs)
{
    if (!m_content.draftReady())
        return;
    QList<QByteArray> all = m_content.photos().all();
    all.append(jpegs);
    if (all.size() > JournalPhotoList::maximumCount) {
        m_content.setErrorMessage(photosMessage());
        return;
    }
    m_content.setPhotos(JournalPhotoList::fromList(all));
    m_content.setErrorMessage(std::nullopt);
}

// Inserts the Markdown reference to the photo at this position through the editor's own action.
// Without a view nothing is inserted, but the undo state is still refreshed.
void JournalComposeTools::insertPhotoReference(qsizetype position, JournalEditorController *editor)
{
    if (!editor)
        return;
    if (editor->view())
        JournalEditorController::perform(
            MarkdownAction::attachedImage(m_content.photoFileName(position)), editor->view());
    editor->refreshUndoState();
}

// The photo is found by its bytes, not by its position. The helper returns the text and the photo
// list that belong together, and both are set, or neither when it returns nothing.
void JournalComposeTools::removePhoto(const QByteArray &data)
{
    const std::optional<JournalPhotoRemoval> removal =
        removeJournalPhoto(m_content.text(), m_content.photos(), data, m_content.mediaBaseName());
    if (!removal)
        return;
    m_content.setText(removal->text);
    m_content.setPhotos(removal->photos);
}

// ---- Audio -------------------------------------------------------------------------------

void JournalComposeTools::setConfirmReplaceAudio(bool confirming)
{
    if (confirming == m_confirmReplaceAudio)
        return;
    m_confirmReplaceAudio = confirming;
    Q_EMIT presentationChanged();
}

void JournalComposeTools::requestAudioRecording(bool recordAtOnce)
{
    if (!m_content.draftReady() || m_content.loadingAttachments())
        return;
    // Kept in a member because the replace question may come between this call and
    // startAudioCapture, which takes the wish over.
    m_recordAtOnce = recordAtOnce;
    if (m_content.audio())
        setConfirmReplaceAudio(true);
    else
        startAudioCapture();
}

void JournalComposeTools::startAudioCapture()
{
    // The question closes before the checks, so it goes away even when recording can't start.
    setConfirmReplaceAudio(false);
    if (!m_content.draftReady() || !m_content.configurationReadable())
        return;
    if (m_services.playback)
        m_services.playback->stop();
    // Flushed before the session copies the recorded draft, so that the copy in the context holds
    // the latest writing.
    m_content.flushDraft();
    // Each session gets a fresh id. The exchange hands the wish to record at once to this session
    // and clears it, so it does not carry over to the next one.
    m_audioContext = AudioContext{QUuid::createUuid(), m_content.recordedDraft(),
                                  std::exchange(m_recordAtOnce, false)};
    Q_EMIT presentationChanged();
}

void JournalComposeTools::endAudioCapture()
{
    if (!m_audioContext)
        return;
    m_audioContext.reset();
    Q_EMIT presentationChanged();
}

// Works on two states: the draft as it was when the dictaphone opened, which is what gets
// recorded, and the live content, which may have moved on. Both receive the new clip and lose the
// old transcript.
void JournalComposeTools::addRecordedAudio(const JournalAudio &audio, const AudioContext &context)
{
    // The transcript belonged to the clip this one replaces.
    JournalDraft draft = context.draft;
    if (draft.knowledge) {
        draft.knowledge->transcript.reset();
        // A knowledge block that held nothing but the transcript is dropped instead of being kept
        // empty.
        if (draft.knowledge->isEmpty())
            draft.knowledge.reset();
    }
    draft.audio = audio;
    JournalKnowledge knowledge = m_content.knowledge();
    knowledge.transcript.reset();
    m_content.setKnowledge(knowledge);
    m_content.setAudio(audio);
    // The clip is on disk in the draft at once, with the content as it was when recording began.
    m_content.recordDraft(draft);
    m_content.flushDraft();
}

// Can be called as often as the draft reports ready: m_startedAudio lets the recording begin once,
// so a later call does not open the dictaphone again.
void JournalComposeTools::startRequestedRecording()
{
    if (m_content.draftReady() && m_autoRecordAudio && !m_startedAudio) {
        m_startedAudio = true;
        requestAudioRecording(true);
    }
}

void JournalComposeTools::removeAudio()
{
    m_content.setAudio(std::nullopt);
    // The transcript describes the clip and goes with it. Knowledge is set only when there was
    // one, so other removals don't touch it.
    if (m_content.knowledge().transcript) {
        JournalKnowledge knowledge = m_content.knowledge();
        knowledge.transcript.reset();
        m_content.setKnowledge(knowledge);
    }
}

void JournalComposeTools::removeHandwriting()
{
    m_content.setHandwriting(std::nullopt);
}

void JournalComposeTools::removePlace()
{
    m_content.setPlace(std::nullopt);
}

// The segments are stored even when text is absent or empty; then the written text stays as it is.
// Otherwise the transcript follows after a blank line: "A" and "B" give "A\n\nB", and an empty
// entry becomes just "B".
void JournalComposeTools::applyTranscript(const std::optional<QString> &text,
                                          const QList<JournalTranscriptSegment> &segments,
                                          const JournalAudio &transcribed)
{
    if (!m_content.draftReady() || m_content.saving())
        return;
    // A transcript of a clip that was replaced or removed meanwhile is stale.
    if (m_content.audio() != transcribed)
        return;
    JournalKnowledge knowledge = m_content.knowledge();
    knowledge.transcript = segments;
    m_content.setKnowledge(knowledge);
    if (text && !text->isEmpty())
        m_content.setText(
            m_content.text().isEmpty() ? *text : m_content.text() + QStringLiteral("\n\n") + *text);
    m_content.recordDraftChange();
    m_content.flushDraft();
}

// ---- Attached files ----------------------------------------------------------------------

void JournalComposeTools::importAttachments(const QStringList &paths)
{
    if (!m_content.draftReady() || m_content.saving() || m_content.loadingAttachments() ||
        paths.isEmpty())
        return;
    // The import is given the files present at its start; placeImportedAttachments joins its
    // result to those present at its end.
    m_attachmentImport->start(paths, m_content.attachments());
}

void JournalComposeTools::removeAttachment(const QUuid &id)
{
    QList<JournalAttachment> kept = m_content.attachments();
    kept.removeIf([&](const JournalAttachment &attachment) { return attachment.id == id; });
    m_content.setAttachments(kept);
}

void JournalComposeTools::placeImportedAttachments(const QList<JournalAttachment> &added)
{
    // Joined to the files as they are now: a removal or a web clip made meanwhile stays, and the
    // whole list is checked again.
    try {
        // The joined list is computed before it is set, so when the check throws, the attachments
        // stay as they were and only the message changes.
        m_content.setAttachments(appendImportedAttachments(m_content.attachments(), added));
    } catch (...) {
        m_content.setErrorMessage(
            JournalAttachmentImport::failureMessage(std::current_exception()));
    }
}

// ---- Board, links and knowledge sheets ---------------------------------------------------

JournalBoard JournalComposeTools::board() const
{
    // Counterpart of setBoard: an absent board reads as an empty one, and an empty one is stored
    // as absent.
    return m_content.knowledge().board.value_or(JournalBoard());
}

void JournalComposeTools::setBoard(const JournalBoard &board)
{
    JournalKnowledge knowledge = m_content.knowledge();
    // A board without a card is no board.
    if (board.cards.isEmpty())
        knowledge.board.reset();
    else
        knowledge.board = board;
    m_content.setKnowledge(knowledge);
}

void JournalComposeTools::chooseBoardDestination(const JournalLinkedContent &destination)
{
    m_boardDestination = destination;
}

void JournalComposeTools::followBoardDestination()
{
    if (!m_boardDestination)
        return;
    // Copied and cleared before opening, so one choice is followed once even if opening leads back
    // here.
    const JournalLinkedContent destination = *m_boardDestination;
    m_boardDestination.reset();
    if (destination.kind == JournalLinkedContent::Kind::memo) {
        openLinkedMemo(destination.memo);
        return;
    }
    openLinkedNote(destination.note);
}

void JournalComposeTools::openLinkedMemo(const MemoID &memo)
{
    m_content.recordDraftChange();
    m_content.flushDraft();
    if (m_services.openKnowledgeMemo)
        m_services.openKnowledgeMemo(memo);
}

// Does nothing while a save runs, nor when the link points to the entry already open.
void JournalComposeTools::openLinkedNote(const QUuid &note)
{
    if (m_content.saving())
        return;
    const std::optional<JournalEntryFile> revision = m_content.currentRevision();
    if (revision && revision->id == note)
        return;
    m_content.recordDraftChange();
    m_content.flushDraft();
    if (m_services.openKnowledgeNote)
        m_services.openKnowledgeNote(note);
}

void JournalComposeTools::useWebClip(const JournalWebClip &clip)
{
    // While the application is locked, the clip changes nothing.
    if (m_services.appLock && m_services.appLock->isLocked())
        return;
    if (clip.image) {
        // The image is tried in a copy of the list. If validation throws, the attachments stay as
        // they were and a message shows, yet the page's source and text are still taken over
        // below.
        QList<JournalAttachment> withImage = m_content.attachments();
        withImage.append(*clip.image);
        try {
            JournalEntry::validateAttachments(withImage);
            m_content.setAttachments(withImage);
        } catch (...) {
            m_content.setErrorMessage(tr("Les fichiers n’ont pas pu être ajoutés. Réessayez."));
        }
    }
    JournalKnowledge knowledge = m_content.knowledge();
    knowledge.source = clip.page.url.toString(QUrl::FullyEncoded);
    m_content.setKnowledge(knowledge);
    QStringList parts;
    for (const QString &part : {m_content.text(), clip.markdown()}) {
        // Empty parts are left out, so a clip put into an empty entry does not begin with a blank
        // line.
        if (!part.isEmpty())
            parts.append(part);
    }
    m_content.setText(parts.join(QStringLiteral("\n\n")));
    m_content.recordDraftChange();
}

// A clip brings at most one image, so one free place is enough.
bool JournalComposeTools::webClipAllowsImage() const
{
    return m_content.attachments().size() < JournalAttachment::maximumCount;
}

void JournalComposeTools::saveSavedView(const QString &title, const JournalSavedView &rule)
{
    // Only the view's title is its own; the rest of the note stays as written.
    const QString text = m_content.text();
    // A note without a title counts as titled with the empty string, so an empty title leaves its
    // text unchanged.
    if (title != JournalSummary::summaryTitle(text).value_or(QString()))
        m_content.setText(JournalSummary::withSummaryTitle(text, title));
    JournalKnowledge knowledge = m_content.knowledge();
    knowledge.savedView = rule;
    m_content.setKnowledge(knowledge);
}

} // namespace brivalen

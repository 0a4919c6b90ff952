#pragma once

#include "app/compose/JournalMediaIntake.h"
#include "core/journal/JournalEntry.h"
#include "core/journal/JournalLinks.h"
#include "core/knowledge/JournalWebPage.h"
#include "core/notes/JournalDraft.h"

#include <QImage>
#include <QObject>
#include <QStringList>
#include <QUuid>

#include <functional>
#include <optional>

namespace brivalen {

class AppLockController;
class JournalCameraAccess;
class JournalComposeContent;
class JournalEditorController;
class PlaybackController;

// The composer's photo, audio, file and knowledge tools: they prepare what the user adds off the
// main thread, place it in the composer's content and record it in its draft, and say when the
// camera, the dictaphone or the replace confirmation is to be shown. They reach the composer
// only through its content. Main thread only.
class JournalComposeTools : public QObject {
    Q_OBJECT
public:
    // One dictaphone session: its identity, the content when it opened, and whether the clip
    // starts as soon as the dictaphone shows (the record command) or waits for its start button.
    struct AudioContext {
        QUuid id;
        JournalDraft draft;
        bool recordsAtOnce = false;
    };
    // What the tools reach outside the composer; any may be missing.
    struct Services {
        JournalCameraAccess *camera = nullptr;
        PlaybackController *playback = nullptr;
        AppLockController *appLock = nullptr;
        std::function<void(const QUuid &)> openKnowledgeNote;
        std::function<void(const MemoID &)> openKnowledgeMemo;
    };

    // autoRecordAudio starts the dictaphone once, when the draft first becomes ready.
    JournalComposeTools(JournalComposeContent &content, bool autoRecordAudio,
                        QObject *parent = nullptr);

    void setServices(Services services);

    // The add controls are usable: the draft is ready, nothing loads, the settings are readable.
    bool canAddMedia() const;
    // The composer left the screen: a running import of files is dropped.
    void stop();

    // ---- Photos --------------------------------------------------------------------------

    bool showCamera() const { return m_showCamera; }
    void setShowCamera(bool shown);
    // Checks for a camera and asks for it; the camera sheet opens when it may be used.
    void takePhoto();
    void requestCameraAccess();
    // The camera's capture, prepared off the main thread and placed in the next free slot.
    void addCameraPhoto(const QImage &image);
    // Chosen image files: refused with a message when they are more than the free slots.
    void addPhotoFiles(const QStringList &paths);
    void importPhotoFiles(const QStringList &paths);
    // Dropped or pasted images (their bytes), taken one after the other while there is room.
    void addDroppedPhotos(const QList<JournalPhotoIntake::DroppedImage> &images);
    void insertPhotoReference(qsizetype position, JournalEditorController *editor);
    void removePhoto(const QByteArray &data);

    // ---- Audio, handwriting and place ----------------------------------------------------

    const std::optional<AudioContext> &audioContext() const { return m_audioContext; }
    bool confirmReplaceAudio() const { return m_confirmReplaceAudio; }
    void setConfirmReplaceAudio(bool confirming);
    // The dictaphone, after the replace question when the entry has a clip; recordAtOnce starts
    // the clip as it shows.
    void requestAudioRecording(bool recordAtOnce = false);
    void startAudioCapture();
    // The dictaphone went away, with or without a clip.
    void endAudioCapture();
    void addRecordedAudio(const JournalAudio &audio, const AudioContext &context);
    // The recording asked for on opening, once the draft is ready.
    void startRequestedRecording();
    void removeAudio();
    void removeHandwriting();
    void removePlace();
    // The transcript panel's result for the clip it transcribed.
    void applyTranscript(const std::optional<QString> &text,
                         const QList<JournalTranscriptSegment> &segments,
                         const JournalAudio &transcribed);

    // ---- Attached files ------------------------------------------------------------------

    void importAttachments(const QStringList &paths);
    void removeAttachment(const QUuid &id);

    // ---- Knowledge tools -----------------------------------------------------------------

    JournalBoard board() const;
    // Stores the board, or none when it has no card.
    void setBoard(const JournalBoard &board);
    // A card chosen on the board, followed once the board sheet has gone.
    void chooseBoardDestination(const JournalLinkedContent &destination);
    void followBoardDestination();
    // Leave for a linked note (not while saving, never the entry itself) or memo (also while
    // saving), what is pending written first.
    void openLinkedNote(const QUuid &note);
    void openLinkedMemo(const MemoID &memo);
    void useWebClip(const JournalWebClip &clip);
    bool webClipAllowsImage() const;
    void saveSavedView(const QString &title, const JournalSavedView &rule);

Q_SIGNALS:
    // The camera, the dictaphone or the replace confirmation is to be shown or was closed.
    void presentationChanged();

private:
    void placePreparedPhoto(const QByteArray &jpeg, JournalPhotoIntake::Source source);
    void placeChosenPhotos(const QList<QByteArray> &jpegs);
    void placeImportedAttachments(const QList<JournalAttachment> &added);

    JournalComposeContent &m_content;
    bool m_autoRecordAudio = false;
    Services m_services;
    JournalPhotoIntake *m_photoIntake;
    JournalAttachmentImport *m_attachmentImport;
    bool m_showCamera = false;
    std::optional<AudioContext> m_audioContext;
    bool m_confirmReplaceAudio = false;
    bool m_startedAudio = false;
    bool m_recordAtOnce = false;
    std::optional<JournalLinkedContent> m_boardDestination;
};

} // namespace brivalen

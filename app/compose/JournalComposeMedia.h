#pragma once

#include "app/audio/JournalAudioTranscriptView.h"
#include "app/compose/JournalAttachmentRow.h"
#include "app/compose/JournalComposeSheets.h"

#include <QImage>

#include <functional>
#include <memory>

class QDialog;
class QWidget;

namespace brivalen {

class AppLockController;
class AudioSessionController;
class JournalCameraAccess;
class PlaybackController;

// What the composer's media tools need from the application.
struct JournalComposeMediaServices {
    PlaybackController *playback = nullptr;
    AppLockController *appLock = nullptr;
    std::shared_ptr<AudioSessionController> audioSession;
    std::shared_ptr<JournalCameraAccess> camera;
    JournalAudioTranscriptView::Transcribe transcribe;
    JournalAttachmentRow::OpenSource openSource;
    std::function<void(const QUrl &)> openURL;
    // The camera view of the media tools: hands its picture to onPhoto; none here leaves the
    // camera out.
    std::function<QDialog *(QWidget *parent, std::function<void(const QImage &)> onPhoto)>
        cameraView;
    // Open a linked note or voice memo in the window that holds `from`, the composer's sidebar.
    std::function<void(QWidget *from, const QUuid &note)> openKnowledgeNote;
    std::function<void(QWidget *from, const MemoID &memo)> openKnowledgeMemo;
};

// Fills the composer's photo, file, dictaphone and camera tools and its attachments sidebar.
void installComposeMedia(JournalComposeSheets &sheets, JournalComposeMediaServices services);

} // namespace brivalen

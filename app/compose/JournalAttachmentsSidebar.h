#pragma once

#include "app/audio/JournalAudioTranscriptView.h"
#include "app/compose/JournalAttachmentRow.h"
#include "app/compose/JournalKnowledgeTools.h"
#include "app/compose/JournalPhotos.h"
#include "core/journal/JournalEntry.h"
#include "core/journal/JournalEntryFile.h"
#include "core/journal/JournalKnowledge.h"
#include "core/journal/JournalOrganization.h"

#include <QPointer>
#include <QSet>
#include <QUuid>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class QAbstractButton;
class QLabel;
class QMenu;
class QProgressBar;
class QPushButton;
class QScrollArea;
class QToolButton;
class QVBoxLayout;

namespace brivalen {

class AppLockController;
class JournalAudioPreview;
class JournalPhotoStrip;
class PlaybackController;

// What the attachments sidebar shows of the composer: the entry's media and the composer's busy
// flags. A plain value the composer hands over whenever one of them changes.
struct JournalSidebarState {
    JournalPhotoList photos;
    QList<JournalAttachment> attachments;
    std::optional<JournalAudio> audio;
    std::optional<QByteArray> handwriting;
    std::optional<JournalPlace> place;
    JournalKnowledge knowledge;
    JournalOrganization organization;
    bool draftReady = false;
    bool loadingPhoto = false;
    bool loadingAttachments = false;
    bool saving = false;
    bool loadingEntry = false;
    bool configurationReadable = true;
    // A dictaphone capture is under way.
    bool capturingAudio = false;
    // The revision last loaded or saved, and the files it holds: only those offer their PDF
    // annotations.
    std::optional<JournalEntryFile> storedRevision;
    QSet<QUuid> storedAttachments;

    // Something besides the text: a photo, audio, handwriting, a place, a file or a board with
    // at least one card.
    bool hasMedia() const;
    // The add controls are usable: the draft is ready, nothing loads and the vault settings are
    // readable.
    bool canAddMedia() const;
    // The transcript panel may save.
    bool transcriptEnabled() const;
    // Tags, then collections, joined by ", "; "Aucun" for neither.
    QString organizationSummary() const;

    bool operator==(const JournalSidebarState &) const = default;
};

// The column beside the composer's editor: everything the entry carries besides its text, with
// the menu that adds media. It holds no state of its own: it shows the state it is given and
// reports what the user asks for through its signals.
class JournalAttachmentsSidebar : public QWidget {
    Q_OBJECT
public:
    // Which sheets of other areas the application can show; an add item or button whose sheet
    // is missing is left out.
    struct Sheets {
        bool board = false;
        bool notePicker = false;
        bool camera = false;
        bool place = false;
        bool handwriting = false;
        bool webClipper = false;
        bool savedViewEditor = false;
        JournalKnowledgeTools::MakeRelations relations;
        // The drawing of a handwritten note, made by the media tools.
        std::function<QWidget *(const QByteArray &data)> handwritingPreview;
    };
    struct Services {
        Sheets sheets;
        PlaybackController *playback = nullptr;
        AppLockController *appLock = nullptr;
        JournalAudioTranscriptView::Transcribe transcribe;
        JournalAttachmentRow::OpenSource openSource;
        std::function<void(const QUrl &)> openURL;
    };

    explicit JournalAttachmentsSidebar(Services services, QWidget *parent = nullptr);

    void setState(const JournalSidebarState &state);
    const JournalSidebarState &state() const { return m_state; }

    QMenu *addMenu() const { return m_addMenu; }
    QToolButton *addButton() const { return m_addButton; }
    JournalPhotoStrip *photoStrip() const { return m_photos; }
    JournalKnowledgeTools *knowledgeTools() const { return m_knowledge; }
    QList<JournalAttachmentRow *> attachmentRows() const { return m_rows; }
    JournalAudioTranscriptView *transcriptPanel() const { return m_transcript; }

Q_SIGNALS:
    void closeRequested();
    // The add menu and the empty-media prompt.
    void boardRequested();
    void linkNoteRequested();
    void filesRequested();
    void photoFilesRequested();
    void cameraRequested();
    void placeRequested();
    void audioRequested();
    void handwritingRequested();
    // The sections.
    void photoInsertRequested(int position);
    void photoRemoveRequested(const QByteArray &photo);
    void attachmentRemoveRequested(const QUuid &attachment);
    void audioRemoveRequested();
    void handwritingRemoveRequested();
    void placeRemoveRequested();
    void organizationRequested();
    void webClipperRequested();
    void savedViewEditorRequested();
    void linkedNoteRequested(const QUuid &note);
    void linkedMemoRequested(const brivalen::MemoID &memo);
    // The transcript panel saved, for the audio it was made for.
    void transcriptSaved(const std::optional<QString> &text,
                         const QList<JournalTranscriptSegment> &segments,
                         const JournalAudio &audio);

private:
    // Titles are French sources marked for translation; they follow the language in force.
    QAction *addItem(QMenu *menu, const char *title, const QString &symbol, bool available,
                     void (JournalAttachmentsSidebar::*signal)());
    QAbstractButton *promptButton(const char *title, const QString &symbol,
                                  void (JournalAttachmentsSidebar::*signal)());
    QWidget *sectionHeader(const char *title, const QString &symbol, const char *removeText,
                           const QString &removeIdentifier,
                           void (JournalAttachmentsSidebar::*signal)());
    // Sets a text now and again at every change of language.
    void translate(std::function<void()> apply);
    void update(const JournalSidebarState &previous, bool first);
    void rebuildAttachments();
    void rebuildAudio();
    void rebuildHandwriting();

    Services m_services;
    std::vector<std::function<void()>> m_translations;
    JournalSidebarState m_state;
    QToolButton *m_addButton;
    QMenu *m_addMenu;
    QWidget *m_prompt;
    JournalPhotoStrip *m_photos;
    QWidget *m_attachments;
    QVBoxLayout *m_attachmentsLayout;
    QList<JournalAttachmentRow *> m_rows;
    QProgressBar *m_attachmentsProgress;
    JournalKnowledgeTools *m_knowledge;
    QWidget *m_audioSection;
    QVBoxLayout *m_audioLayout;
    QPointer<JournalAudioPreview> m_audioPreview;
    QPointer<JournalAudioTranscriptView> m_transcript;
    QWidget *m_handwritingSection;
    QPushButton *m_handwritingButton;
    QPointer<QLabel> m_handwritingLabel;
    QWidget *m_placeSection;
    QAbstractButton *m_placeButton;
    QWidget *m_photoProgress;
    QAbstractButton *m_organization;
};

} // namespace brivalen

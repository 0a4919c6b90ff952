#pragma once

#include "app/compose/JournalAttachmentsSidebar.h"
#include "app/compose/JournalComposeContent.h"
#include "app/compose/JournalComposePageActions.h"
#include "app/compose/JournalComposeTools.h"
#include "app/compose/JournalComposeVersions.h"
#include "app/compose/JournalDraftSession.h"
#include "app/compose/JournalPhotos.h"
#include "core/foundation/Scheduler.h"
#include "core/journal/JournalEntry.h"
#include "core/journal/JournalEntryFile.h"
#include "core/journal/JournalEntryStore.h"
#include "core/journal/JournalLinks.h"
#include "core/journal/JournalVersion.h"
#include "core/knowledge/JournalWebPage.h"
#include "core/notes/JournalDraft.h"
#include "core/notes/JournalSummary.h"
#include "core/notes/JournalVoiceIndex.h"
#include "markdown/JournalMarkdown.h"

#include <QDateTime>
#include <QImage>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QUuid>

#include <functional>
#include <memory>
#include <optional>

namespace brivalen {

class AppEnvironment;
class ScenePhaseSource;
class SyncControl;
class VaultIdentity;

// The state and the work of one composer: the journal entry or page being written, loaded once
// from its revision, recorded as a local draft after every change and written as a new revision
// 0.7 s after the last one. Headless: the compose view draws it and forwards the user's actions.
// Main thread only; store and draft work runs off it and applies only while still current.
class JournalComposeModel : public QObject, public JournalComposeContent {
    Q_OBJECT
public:
    static constexpr Scheduler::Duration autosaveDelay{700};

    // ---- Creation ------------------------------------------------------------------------

    // What the composer runs on: the vault services, the vault identity (whose readable
    // settings gate every write), the sync control told of every written revision, the scene
    // phase (may be null: always active) and the scheduler of its delays.
    struct Services {
        AppEnvironment *environment = nullptr;
        VaultIdentity *vault = nullptr;
        SyncControl *sync = nullptr;
        ScenePhaseSource *scenePhase = nullptr;
        std::shared_ptr<Scheduler> scheduler;
    };

    // What the creator fixes: the revision to edit (none for a new entry or page), the writing
    // prompt, the header and recording choices, the page role and the date of a new entry, and
    // the draft's identity. draftScopeResolved false lets a new journal entry resume the draft
    // begun on its day.
    struct Request {
        std::optional<JournalEntryFile> originalEditing;
        std::optional<QString> prompt;
        bool embeddedHeader = false;
        bool autoRecordAudio = false;
        std::optional<JournalDocument> document;
        // The date of a new entry (an entry started for another day); now when unset.
        std::optional<QDateTime> entryDate;
        QUuid draftID = QUuid::createUuid();
        std::optional<QUuid> newDraftID;
        bool draftScopeResolved = true;

        static Request editing(const JournalEntryFile &file);
        static Request newEntry(const std::optional<QString> &prompt = {});
        // A new page inside the given folders (outermost first).
        static Request newPage(const QList<QUuid> &folders = {});
    };

    // The creator's callbacks: after each write while open; with a revision this composer wrote,
    // or the newer revision the user asked to open; on closing when set (else the composer asks
    // its host to dismiss it).
    struct Callbacks {
        std::function<void()> onAutosaved;
        std::function<void(const JournalEntryFile &)> onSaved;
        std::function<void()> onClosed;
        // The composer's page went to the trash; onClosed follows.
        std::function<void()> onTrashed;
    };

    JournalComposeModel(Services services, Request request, Callbacks callbacks = {},
                        QObject *parent = nullptr);
    ~JournalComposeModel() override;

    // ---- Inputs --------------------------------------------------------------------------

    const std::optional<JournalEntryFile> &originalEditing() const { return m_originalEditing; }
    const std::optional<QString> &prompt() const { return m_prompt; }
    bool embeddedHeader() const { return m_embeddedHeader; }
    bool autoRecordAudio() const { return m_autoRecordAudio; }
    QUuid draftID() const { return m_draftID; }
    std::optional<QUuid> newDraftID() const { return m_newDraftID; }
    bool draftScopeResolved() const { return m_draftScopeResolved; }
    const Services &services() const { return m_services; }

    // ---- Content -------------------------------------------------------------------------

    const QString &text() const override { return m_text; }
    void setText(const QString &text) override;
    const QDateTime &entryDate() const { return m_entryDate; }
    const std::optional<JournalDocument> &document() const { return m_document; }
    const JournalKnowledge &knowledge() const override { return m_knowledge; }
    void setKnowledge(const JournalKnowledge &knowledge) override;
    const JournalOrganization &organization() const { return m_organization; }
    void setOrganization(const JournalOrganization &organization);

    // ---- Media ---------------------------------------------------------------------------

    const std::optional<QByteArray> &photo() const { return m_photo; }
    void setPhoto(const std::optional<QByteArray> &photo);
    const QList<QByteArray> &extraPhotos() const { return m_extraPhotos; }
    void setExtraPhotos(const QList<QByteArray> &photos);
    JournalPhotoList photos() const override;
    void setPhotos(const JournalPhotoList &photos) override;
    const QList<JournalAttachment> &attachments() const override { return m_attachments; }
    void setAttachments(const QList<JournalAttachment> &attachments) override;
    const std::optional<JournalPlace> &place() const { return m_place; }
    void setPlace(const std::optional<JournalPlace> &place) override;
    const std::optional<QByteArray> &handwriting() const { return m_handwriting; }
    void setHandwriting(const std::optional<QByteArray> &handwriting) override;
    const std::optional<JournalAudio> &audio() const override { return m_audio; }
    void setAudio(const std::optional<JournalAudio> &audio) override;
    bool loadingPhoto() const override { return m_loadingPhoto; }
    void setLoadingPhoto(bool loading) override;
    bool loadingAttachments() const override { return m_loadingAttachments; }
    void setLoadingAttachments(bool loading) override;

    // ---- Save and load state -------------------------------------------------------------

    const std::optional<JournalEntryFile> &savedRevision() const { return m_savedRevision; }
    const std::optional<JournalEntryFile> &latestRevision() const
    {
        return m_versions->latestRevision();
    }
    const QList<JournalVersion> &versions() const { return m_versions->versions(); }
    bool closingEditor() const { return m_closingEditor; }
    bool editorDeparted() const { return m_editorDeparted; }
    bool saving() const override { return m_saving; }
    bool loadingEntry() const { return m_loadingEntry; }
    bool loadedEditing() const { return m_loadedEditing; }
    bool draftReady() const override { return m_draftReady; }
    const std::optional<JournalDraft> &loadedSnapshot() const { return m_loadedSnapshot; }
    const std::optional<QString> &errorMessage() const { return m_errorMessage; }
    void setErrorMessage(const std::optional<QString> &message) override;
    JournalDraftSession &draftSession() { return *m_draftSession; }
    bool autosavePending() const { return m_autosaveTask.has_value(); }

    // ---- Presentation --------------------------------------------------------------------

    bool markdownPreview() const { return m_markdownPreview; }
    void setMarkdownPreview(bool preview);
    int focusRequest() const { return m_focusRequest; }
    void requestFocus();
    bool showsAttachmentSidebar() const { return m_showsAttachmentSidebar; }
    void setShowsAttachmentSidebar(bool shown);
    bool droppingPhoto() const { return m_droppingPhoto; }
    void setDroppingPhoto(bool dropping);

    // ---- Derived values ------------------------------------------------------------------

    std::optional<JournalEntryFile> currentRevision() const override;
    QString mediaBaseName() const override;
    QString photoFileName(qsizetype index) const override;
    // Every photo, the first one first.
    QList<QByteArray> allPhotos() const;
    JournalMarkdown::ImageMap previewImages() const;
    bool hasContent() const;
    bool hasSaveableContent() const;
    bool hasChanges() const;
    bool saveDisabled() const;
    // The state as a draft, named after the current revision (or the draft's identity).
    JournalDraft currentDraft() const;
    // The state as the local draft records it: always named by the draft's identity and
    // attached to the revision the composer was opened on.
    JournalDraft recordedDraft() const override;
    std::optional<JournalOrganization> draftOrganization() const;
    bool isPage() const;
    QString headerTitle() const;
    QString windowTitle() const;
    // The writes need readable vault settings.
    bool configurationReadable() const override;

    // ---- Loading, draft and saving -------------------------------------------------------

    // Loads the stored entry, then binds the draft session. Started once by the view.
    void prepare();
    // The "Réessayer" of a composer that is not ready.
    void retryPreparation() { prepare(); }
    // Hands the state to the draft session and reschedules the revision save.
    void recordDraftChange() override;
    void recordDraft(const JournalDraft &draft) override;
    void flushDraft() override;
    // The "Réessayer" of a failed draft write: records again and writes at once.
    void retryDraftSave();
    void scheduleAutosave();
    // closing true saves what is pending, then closes.
    void save(bool closing);
    // The view left the screen (another entry was chosen, the window closed): what is pending is
    // written at once from now on.
    void editorDisappeared();
    // Writes the draft and saves the entry now, the composer staying open (the desktop session's
    // request to save).
    void saveNow();
    void editorAppeared();

    // ---- Links and versions --------------------------------------------------------------

    // Appends a Markdown link to the text (after a blank line) and writes the draft at once.
    void insertLink(const QString &title, const QString &url);
    // The note or memo chosen in the note picker, linked by its display title.
    void insertNoteLink(const JournalSummary &note);
    void insertMemoLink(const JournalVoiceSummary &memo);
    // Reads the entry's current revisions into versions, and the newest other one into
    // latestRevision. Started on opening and after every applied sync result.
    void loadVersions();

    // ---- Page actions --------------------------------------------------------------------

    // The export, the move to the trash and the choice of a version of the stored page.
    JournalComposePageActions &pageActions() { return *m_pageActions; }
    // Makes the given version the only current one, then opens it through onSaved.
    void keepVersion(const JournalVersion &version);
    // Opens the newer revision found in the store through onSaved.
    void openLatestRevision();

    // ---- Store access --------------------------------------------------------------------

    // A journal store over the vault's "entries" folder, made for one operation.
    JournalEntryStore makeEntryStore() const;

    // ---- Tools and sidebar ---------------------------------------------------------------

    // The photo, audio, file and knowledge tools working on this composer's content.
    JournalComposeTools &tools() { return *m_tools; }
    const JournalComposeTools &tools() const { return *m_tools; }
    // What the attachments sidebar shows of the composer.
    JournalSidebarState sidebarState() const;

Q_SIGNALS:
    void textChanged();
    void entryDateChanged();
    void documentChanged();
    void knowledgeChanged();
    void organizationChanged();
    void photosChanged();
    void attachmentsChanged();
    void placeChanged();
    void handwritingChanged();
    void audioChanged();
    // Any of the save, load, error, version or presentation fields changed.
    void stateChanged();
    // A refresh of versions and latestRevision applied.
    void versionsChanged();
    // The draft session became ready (the dictaphone may start its automatic recording).
    void draftReadyChanged();
    // The composer asks the host to close it.
    void dismissRequested();

private:
    // ---- Loading -------------------------------------------------------------------------
    void loadEntry(std::function<void()> then);
    void applyLoadedEntry(const JournalEntry &entry);
    void startDraftSession();
    void beginDraftSession();
    void takeOverDraft(const JournalDraft &draft);
    void finishDraftStart();
    void failDraftStart();
    void noteDraftStored();

    JournalComposePageActions *makePageActions();

    // ---- Saving --------------------------------------------------------------------------
    void autosaveAfterDelay();
    void performSave(std::optional<JournalEntryFile> editing, JournalEntryStore store,
                     JournalDraft draft, QDateTime date);
    void finishClosing();
    void cancelAutosave();
    void holdEntry(const std::optional<JournalEntryFile> &file);

    // ---- Reactions -----------------------------------------------------------------------
    void contentChanged();
    void mediaChanged(bool present);
    void changeState();
    void setSaving(bool saving);
    void setLoadingEntry(bool loading);
    void setDraftReady(bool ready);
    void onScenePhaseChanged();
    bool sceneActive() const;

    Services m_services;
    std::function<void()> m_onAutosaved;
    std::function<void(const JournalEntryFile &)> m_onSaved;
    std::function<void()> m_onClosed;
    std::function<void()> m_onTrashed;

    // Inputs.
    std::optional<JournalEntryFile> m_originalEditing;
    std::optional<QString> m_prompt;
    bool m_embeddedHeader = false;
    bool m_autoRecordAudio = false;
    QUuid m_draftID;
    std::optional<QUuid> m_newDraftID;
    bool m_draftScopeResolved = true;

    // Content.
    QString m_text;
    QDateTime m_entryDate;
    std::optional<JournalDocument> m_document;
    JournalKnowledge m_knowledge;
    JournalOrganization m_organization;

    // Media.
    std::optional<QByteArray> m_photo;
    QList<QByteArray> m_extraPhotos;
    QList<JournalAttachment> m_attachments;
    std::optional<JournalPlace> m_place;
    std::optional<QByteArray> m_handwriting;
    std::optional<JournalAudio> m_audio;
    bool m_loadingPhoto = false;
    bool m_loadingAttachments = false;

    // Save and load state.
    std::optional<JournalEntryFile> m_savedRevision;
    // The vault the composer was opened on: once everything is erased it writes nothing more,
    // neither a save under way nor the one made as it closes.
    quint64 m_vaultGeneration = JournalEntryStore::vaultGeneration();
    // The entry this composer holds against the library's organisation and folder writes.
    std::optional<QUuid> m_heldEntry;
    std::optional<Scheduler::Token> m_autosaveTask;
    bool m_closingEditor = false;
    bool m_editorDeparted = false;
    bool m_saving = false;
    bool m_loadingEntry = false;
    bool m_loadedEditing = false;
    bool m_draftReady = false;
    bool m_preparing = false;
    std::optional<JournalDraft> m_loadedSnapshot;
    std::optional<QString> m_errorMessage;
    // The save under way: the draft it writes, and, once this composer is gone, whether what it
    // held by then was newer.
    struct SaveInFlight {
        JournalDraft draft;
        bool newerDraft = false;
    };
    std::shared_ptr<SaveInFlight> m_saveInFlight;
    JournalDraftSession *m_draftSession;
    JournalComposeVersions *m_versions;
    JournalComposePageActions *m_pageActions;

    // Presentation.
    bool m_markdownPreview = false;
    int m_focusRequest = 0;
    bool m_showsAttachmentSidebar = true;
    bool m_droppingPhoto = false;

    JournalComposeTools *m_tools;
};

} // namespace brivalen

#include "app/compose/JournalComposeModel.h"

#include "app/services/AppEnvironment.h"
#include "app/services/SyncControl.h"
#include "core/notes/JournalDraftChecks.h"
#include "core/vault/VaultIdentity.h"
#include "platform/shell/ScenePhase.h"

#include <QRegularExpression>

namespace brivalen {

namespace {

// The end of a save whose composer went before it ended: once the entry holds the draft that the
// composer left, the draft is removed; a draft newer than what was written stays for the next
// opening, and so does the draft of a save that failed. The session goes after that.
void finishLeftSave(JournalDraftSession *session, bool removeDraft,
                    std::shared_ptr<JournalWriters::Run> run)
{
    if (!removeDraft) {
        session->deleteLater();
        return;
    }
    session->finish([session, run] { session->deleteLater(); });
}

const QString notePrefix = QStringLiteral("brivalen://note/");
const QString memoPrefix = QStringLiteral("brivalen://memo/");

} // namespace

JournalComposeModel::Request JournalComposeModel::Request::editing(const JournalEntryFile &file)
{
    Request request;
    request.originalEditing = file;
    return request;
}

JournalComposeModel::Request
JournalComposeModel::Request::newEntry(const std::optional<QString> &prompt)
{
    Request request;
    request.prompt = prompt;
    request.newDraftID = request.draftID;
    return request;
}

JournalComposeModel::Request JournalComposeModel::Request::newPage(const QList<QUuid> &folders)
{
    Request request;
    request.document = JournalDocument{JournalDocument::Kind::page, folders, std::nullopt};
    request.newDraftID = request.draftID;
    return request;
}

JournalComposeModel::JournalComposeModel(Services services, Request request, Callbacks callbacks,
                                         QObject *parent)
    : QObject(parent)
    , m_services(std::move(services))
    , m_onAutosaved(std::move(callbacks.onAutosaved))
    , m_onSaved(std::move(callbacks.onSaved))
    , m_onClosed(std::move(callbacks.onClosed))
    , m_onTrashed(std::move(callbacks.onTrashed))
    , m_originalEditing(std::move(request.originalEditing))
    , m_prompt(std::move(request.prompt))
    , m_embeddedHeader(request.embeddedHeader)
    , m_autoRecordAudio(request.autoRecordAudio)
    , m_draftID(request.draftID)
    , m_newDraftID(request.newDraftID)
    , m_draftScopeResolved(request.draftScopeResolved)
    , m_entryDate(request.entryDate.value_or(m_services.environment->clock()->now()))
    , m_document(std::move(request.document))
    , m_draftSession(new JournalDraftSession(m_services.scheduler, this))
    , m_versions(new JournalComposeVersions(this))
    , m_pageActions(makePageActions())
    , m_tools(new JournalComposeTools(*this, m_autoRecordAudio, this))
{
    connect(m_versions, &JournalComposeVersions::changed, this, [this] {
        changeState();
        Q_EMIT versionsChanged();
    });
    connect(m_draftSession, &JournalDraftSession::statusChanged, this,
            &JournalComposeModel::stateChanged);
    // The recording asked for on opening starts once the draft is ready.
    connect(this, &JournalComposeModel::draftReadyChanged, m_tools,
            &JournalComposeTools::startRequestedRecording);
    if (m_services.vault) {
        connect(m_services.vault, &VaultIdentity::configurationReadableChanged, this, [this] {
            changeState();
            scheduleAutosave();
        });
    }
    if (m_services.scenePhase) {
        connect(m_services.scenePhase, &ScenePhaseSource::phaseChanged, this,
                &JournalComposeModel::onScenePhaseChanged);
    }
    if (m_services.sync) {
        connect(m_services.sync, &SyncControl::vaultRevisionChanged, this,
                &JournalComposeModel::loadVersions);
    }
    holdEntry(m_originalEditing);
}

JournalComposeModel::~JournalComposeModel()
{
    cancelAutosave();
    holdEntry(std::nullopt);
    // A save under way outlives the composer: its draft session stays with it, to remove the
    // draft once the entry holds it, unless what was typed after the save began is newer.
    if (m_saveInFlight) {
        m_saveInFlight->newerDraft = !(currentDraft() == m_saveInFlight->draft);
        m_draftSession->setParent(nullptr);
    }
}

void JournalComposeModel::holdEntry(const std::optional<JournalEntryFile> &file)
{
    const std::optional<QUuid> id = file ? std::optional<QUuid>(file->id) : std::nullopt;
    if (id == m_heldEntry || !m_services.environment)
        return;
    JournalEditingHolds &holds = m_services.environment->editingHolds();
    if (id)
        holds.hold(*id);
    if (m_heldEntry)
        holds.release(*m_heldEntry);
    m_heldEntry = id;
}

// ---- Setters and reactions ---------------------------------------------------------------

void JournalComposeModel::changeState()
{
    Q_EMIT stateChanged();
}

void JournalComposeModel::setText(const QString &text)
{
    if (text == m_text)
        return;
    m_text = text;
    Q_EMIT textChanged();
    recordDraftChange();
}

void JournalComposeModel::setKnowledge(const JournalKnowledge &knowledge)
{
    if (knowledge == m_knowledge)
        return;
    m_knowledge = knowledge;
    Q_EMIT knowledgeChanged();
    recordDraftChange();
}

void JournalComposeModel::setOrganization(const JournalOrganization &organization)
{
    if (organization == m_organization)
        return;
    m_organization = organization;
    Q_EMIT organizationChanged();
    recordDraftChange();
}

void JournalComposeModel::mediaChanged(bool present)
{
    recordDraftChange();
    // Arriving media open the sidebar; removing the last one leaves it as it is.
    if (present)
        setShowsAttachmentSidebar(true);
}

void JournalComposeModel::setPhoto(const std::optional<QByteArray> &photo)
{
    if (photo == m_photo)
        return;
    m_photo = photo;
    Q_EMIT photosChanged();
    mediaChanged(m_photo.has_value());
}

void JournalComposeModel::setExtraPhotos(const QList<QByteArray> &photos)
{
    if (photos == m_extraPhotos)
        return;
    m_extraPhotos = photos;
    Q_EMIT photosChanged();
    mediaChanged(!m_extraPhotos.isEmpty());
}

void JournalComposeModel::setAttachments(const QList<JournalAttachment> &attachments)
{
    if (attachments == m_attachments)
        return;
    m_attachments = attachments;
    Q_EMIT attachmentsChanged();
    mediaChanged(!m_attachments.isEmpty());
}

void JournalComposeModel::setPlace(const std::optional<JournalPlace> &place)
{
    if (place == m_place)
        return;
    m_place = place;
    Q_EMIT placeChanged();
    mediaChanged(m_place.has_value());
}

void JournalComposeModel::setHandwriting(const std::optional<QByteArray> &handwriting)
{
    if (handwriting == m_handwriting)
        return;
    m_handwriting = handwriting;
    Q_EMIT handwritingChanged();
    mediaChanged(m_handwriting.has_value());
}

void JournalComposeModel::setAudio(const std::optional<JournalAudio> &audio)
{
    if (audio == m_audio)
        return;
    m_audio = audio;
    Q_EMIT audioChanged();
    mediaChanged(m_audio.has_value());
}

JournalPhotoList JournalComposeModel::photos() const
{
    JournalPhotoList list;
    list.photo = m_photo;
    list.extraPhotos = m_extraPhotos;
    return list;
}

void JournalComposeModel::setPhotos(const JournalPhotoList &photos)
{
    setPhoto(photos.photo);
    setExtraPhotos(photos.extraPhotos);
}

void JournalComposeModel::setLoadingPhoto(bool loading)
{
    if (loading == m_loadingPhoto)
        return;
    m_loadingPhoto = loading;
    changeState();
    scheduleAutosave();
}

void JournalComposeModel::setLoadingAttachments(bool loading)
{
    if (loading == m_loadingAttachments)
        return;
    m_loadingAttachments = loading;
    changeState();
    scheduleAutosave();
}

void JournalComposeModel::setErrorMessage(const std::optional<QString> &message)
{
    if (message == m_errorMessage)
        return;
    m_errorMessage = message;
    changeState();
}

void JournalComposeModel::setMarkdownPreview(bool preview)
{
    if (preview == m_markdownPreview)
        return;
    m_markdownPreview = preview;
    changeState();
}

void JournalComposeModel::requestFocus()
{
    ++m_focusRequest;
    changeState();
}

void JournalComposeModel::setShowsAttachmentSidebar(bool shown)
{
    if (shown == m_showsAttachmentSidebar)
        return;
    m_showsAttachmentSidebar = shown;
    changeState();
}

void JournalComposeModel::setDroppingPhoto(bool dropping)
{
    if (dropping == m_droppingPhoto)
        return;
    m_droppingPhoto = dropping;
    changeState();
}

void JournalComposeModel::setSaving(bool saving)
{
    if (saving == m_saving)
        return;
    m_saving = saving;
    changeState();
}

void JournalComposeModel::setLoadingEntry(bool loading)
{
    if (loading == m_loadingEntry)
        return;
    m_loadingEntry = loading;
    changeState();
}

void JournalComposeModel::setDraftReady(bool ready)
{
    if (ready == m_draftReady)
        return;
    m_draftReady = ready;
    changeState();
    Q_EMIT draftReadyChanged();
    scheduleAutosave();
}

bool JournalComposeModel::sceneActive() const
{
    return !m_services.scenePhase || m_services.scenePhase->phase() == ScenePhase::active;
}

void JournalComposeModel::onScenePhaseChanged()
{
    if (sceneActive())
        return;
    m_draftSession->flush();
    save(false);
}

bool JournalComposeModel::configurationReadable() const
{
    return m_services.vault && m_services.vault->configurationReadable();
}

// ---- Derived values ----------------------------------------------------------------------

std::optional<JournalEntryFile> JournalComposeModel::currentRevision() const
{
    return m_savedRevision ? m_savedRevision : m_originalEditing;
}

QString JournalComposeModel::mediaBaseName() const
{
    const auto revision = currentRevision();
    return JournalEntryFile::uuidText(revision ? revision->id : m_draftID);
}

QString JournalComposeModel::photoFileName(qsizetype index) const
{
    if (index == 0)
        return mediaBaseName() + QStringLiteral(".jpg");
    return mediaBaseName() + QStringLiteral("-%1.jpg").arg(index + 1);
}

QList<QByteArray> JournalComposeModel::allPhotos() const
{
    QList<QByteArray> photos;
    if (m_photo)
        photos.append(*m_photo);
    photos.append(m_extraPhotos);
    return photos;
}

JournalMarkdown::ImageMap JournalComposeModel::previewImages() const
{
    JournalMarkdown::ImageMap images;
    const QList<QByteArray> photos = allPhotos();
    for (qsizetype index = 0; index < photos.size(); ++index)
        images.insert(photoFileName(index), photos.at(index));
    return images;
}

bool JournalComposeModel::hasContent() const
{
    return !m_text.isEmpty() || m_photo || m_place || m_handwriting || m_audio ||
           !m_attachments.isEmpty() || (m_knowledge.board && !m_knowledge.board->cards.isEmpty());
}

bool JournalComposeModel::hasSaveableContent() const
{
    return !m_text.trimmed().isEmpty() || m_handwriting || m_audio || m_photo ||
           !m_attachments.isEmpty() || (m_knowledge.board && !m_knowledge.board->cards.isEmpty());
}

std::optional<JournalOrganization> JournalComposeModel::draftOrganization() const
{
    if (m_organization.tags.isEmpty() && m_organization.collections.isEmpty())
        return std::nullopt;
    return m_organization;
}

JournalDraft JournalComposeModel::currentDraft() const
{
    const auto revision = currentRevision();
    JournalDraft draft = recordedDraft();
    draft.id = revision ? revision->id : m_draftID;
    return draft;
}

JournalDraft JournalComposeModel::recordedDraft() const
{
    JournalDraft::Fields fields;
    fields.id = m_draftID;
    if (m_originalEditing)
        fields.sourceFilename = m_originalEditing->filename;
    fields.createdAt = m_entryDate;
    fields.text = m_text;
    fields.photo = m_photo;
    fields.extraPhotos = m_extraPhotos;
    fields.attachments = m_attachments;
    fields.knowledge = m_knowledge;
    fields.place = m_place;
    fields.handwriting = m_handwriting;
    fields.document = m_document;
    fields.organization = draftOrganization();
    fields.audio = m_audio;
    return JournalDraft::make(fields);
}

bool JournalComposeModel::hasChanges() const
{
    if (!currentRevision())
        return hasContent();
    return !m_loadedSnapshot || !(*m_loadedSnapshot == currentDraft());
}

bool JournalComposeModel::saveDisabled() const
{
    const bool storedEntry = currentRevision().has_value();
    return m_saving || m_loadingEntry || !m_draftReady || (storedEntry && !m_loadedEditing) ||
           m_loadingPhoto || m_loadingAttachments || !configurationReadable() ||
           (!storedEntry && !hasSaveableContent()) || !hasChanges();
}

bool JournalComposeModel::isPage() const
{
    return m_document && m_document->kind == JournalDocument::Kind::page;
}

QString JournalComposeModel::headerTitle() const
{
    const bool stored = currentRevision().has_value();
    if (isPage())
        return stored ? tr("Modifier la page") : tr("Nouvelle page");
    return stored ? tr("Modifier le souvenir") : tr("Écrire un souvenir");
}

QString JournalComposeModel::windowTitle() const
{
    if (currentRevision()) {
        static const QRegularExpression lineBreaks(
            QStringLiteral("[\\n\\x{000B}\\x{000C}\\r\\x{0085}\\x{2028}\\x{2029}]"));
        const QStringList lines = m_text.split(lineBreaks, Qt::SkipEmptyParts);
        if (!lines.isEmpty())
            return JournalMarkdown::plainText(lines.first());
    }
    return isPage() ? tr("Nouvelle page") : tr("Écrire un souvenir");
}

JournalEntryStore JournalComposeModel::makeEntryStore() const
{
    return m_services.environment->journalStore();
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
    state.capturingAudio = m_tools->audioContext().has_value();
    state.storedRevision = currentRevision();
    if (m_loadedSnapshot) {
        for (const JournalAttachment &attachment :
             m_loadedSnapshot->attachments.value_or(QList<JournalAttachment>()))
            state.storedAttachments.insert(attachment.id);
    }
    return state;
}

// ---- Loading -----------------------------------------------------------------------------

void JournalComposeModel::prepare()
{
    if (m_preparing)
        return;
    m_preparing = true;
    loadEntry([this] { startDraftSession(); });
}

void JournalComposeModel::loadEntry(std::function<void()> then)
{
    const auto revision = currentRevision();
    if (!revision || m_loadedEditing) {
        then();
        return;
    }
    setLoadingEntry(true);
    runInBackground(
        nullptr, this, [store = makeEntryStore(), file = *revision] { return store.load(file); },
        [this, then = std::move(then)](const WorkOutcome<JournalEntry> &outcome) {
            if (!outcome.succeeded()) {
                setErrorMessage(
                    tr("Le souvenir n'a pas pu être chargé. Aucun changement n'a été enregistré."));
            } else if (!outcome.value->isTrashed()) {
                applyLoadedEntry(*outcome.value);
            }
            setLoadingEntry(false);
            then();
        });
}

void JournalComposeModel::applyLoadedEntry(const JournalEntry &entry)
{
    setText(entry.text);
    m_document = entry.document;
    Q_EMIT documentChanged();
    m_entryDate = entry.createdAt;
    Q_EMIT entryDateChanged();
    setPhoto(entry.photo);
    setExtraPhotos(entry.extraPhotos.value_or(QList<QByteArray>()));
    setAttachments(entry.attachments.value_or(QList<JournalAttachment>()));
    setKnowledge(entry.knowledge.value_or(JournalKnowledge()));
    setPlace(entry.place);
    setHandwriting(entry.handwriting);
    setAudio(entry.audio);
    setOrganization(entry.organization.value_or(JournalOrganization()));
    m_loadedEditing = true;
    m_loadedSnapshot = currentDraft();
    changeState();
}

void JournalComposeModel::startDraftSession()
{
    if (m_draftReady || (currentRevision() && !m_loadedEditing)) {
        m_preparing = false;
        return;
    }
    QPointer<AppEnvironment> environment = m_services.environment;
    m_draftSession->setOnStored([environment] {
        if (environment)
            environment->setDraftRevision(environment->draftRevision() + 1);
    });
    setLoadingEntry(true);

    // A new journal entry whose creator left the draft open resumes the draft begun on its day.
    if (!m_originalEditing && !m_draftScopeResolved && !isPage()) {
        const QString directory = m_services.environment->draftsDirectory();
        runInBackground(
            nullptr, this,
            [access = m_services.environment->draftAccess(), directory,
             fileSystem = m_services.environment->fileSystem(), day = m_entryDate] {
                return findDayDraft(*access, JournalDraftStore(directory, {}, fileSystem), day);
            },
            [this](const WorkOutcome<std::optional<DayDraft>> &outcome) {
                if (!outcome.succeeded()) {
                    failDraftStart();
                    return;
                }
                m_newDraftID = *outcome.value ? (*outcome.value)->newDraftID : m_draftID;
                m_draftScopeResolved = true;
                beginDraftSession();
            });
        return;
    }
    beginDraftSession();
}

void JournalComposeModel::beginDraftSession()
{
    const JournalDraftStore store(m_services.environment->draftsDirectory(), m_newDraftID,
                                  m_services.environment->fileSystem());
    m_draftSession->start(store, m_originalEditing, m_services.environment->draftAccess(),
                          [this](const JournalDraftSession::StartOutcome &outcome) {
                              if (!outcome.succeeded()) {
                                  failDraftStart();
                                  return;
                              }
                              if (!*outcome.value) {
                                  finishDraftStart();
                                  return;
                              }
                              const JournalDraft draft = **outcome.value;
                              runInBackground(
                                  nullptr, this,
                                  [store = makeEntryStore(), editing = currentRevision(), draft] {
                                      return draftAlreadySaved(store, editing, draft);
                                  },
                                  [this, draft](const WorkOutcome<bool> &saved) {
                                      if (!saved.succeeded()) {
                                          failDraftStart();
                                          return;
                                      }
                                      if (!*saved.value) {
                                          takeOverDraft(draft);
                                          finishDraftStart();
                                          return;
                                      }
                                      // The draft is already in the journal: remove it and go on
                                      // with the entry as loaded, the session taking changes again.
                                      m_draftSession->discard([this, draft](bool removed) {
                                          if (!removed) {
                                              failDraftStart();
                                              return;
                                          }
                                          m_draftSession->resume();
                                          if (!currentRevision() && draft.id == m_draftID)
                                              m_draftID = QUuid::createUuid();
                                          finishDraftStart();
                                      });
                                  });
                          });
}

void JournalComposeModel::takeOverDraft(const JournalDraft &draft)
{
    m_draftID = draft.id;
    m_entryDate = draft.createdAt;
    Q_EMIT entryDateChanged();
    setText(draft.text);
    m_document = draft.document;
    Q_EMIT documentChanged();
    setPhoto(draft.photo);
    setExtraPhotos(draft.extraPhotos.value_or(QList<QByteArray>()));
    setAttachments(draft.attachments.value_or(QList<JournalAttachment>()));
    setKnowledge(draft.knowledge.value_or(JournalKnowledge()));
    setPlace(draft.place);
    setHandwriting(draft.handwriting);
    setAudio(draft.audio);
    if (draft.organization)
        setOrganization(*draft.organization);
}

void JournalComposeModel::finishDraftStart()
{
    m_preparing = false;
    if (m_prompt && m_text.isEmpty() && !currentRevision())
        setText(*m_prompt + QStringLiteral("\n\n"));
    setLoadingEntry(false);
    setDraftReady(true);
}

void JournalComposeModel::failDraftStart()
{
    m_preparing = false;
    setErrorMessage(tr("Le brouillon ne peut pas être repris. Ouvrez le coffre ou réessayez ; il "
                       "reste conservé sur cet appareil."));
    setLoadingEntry(false);
}

// ---- Recording the draft -----------------------------------------------------------------

void JournalComposeModel::recordDraftChange()
{
    if (!m_draftReady || !configurationReadable())
        return;
    m_draftSession->change(recordedDraft());
    scheduleAutosave();
}

void JournalComposeModel::recordDraft(const JournalDraft &draft)
{
    m_draftSession->change(draft);
}

void JournalComposeModel::flushDraft()
{
    m_draftSession->flush();
}

void JournalComposeModel::retryDraftSave()
{
    recordDraftChange();
    m_draftSession->flush();
}

// ---- Saving ------------------------------------------------------------------------------

void JournalComposeModel::cancelAutosave()
{
    if (m_autosaveTask) {
        m_services.scheduler->cancel(*m_autosaveTask);
        m_autosaveTask.reset();
    }
}

void JournalComposeModel::scheduleAutosave()
{
    cancelAutosave();
    if (m_saving)
        return;
    if (m_closingEditor || m_editorDeparted || !sceneActive()) {
        save(false);
        return;
    }
    if (saveDisabled())
        return;
    m_autosaveTask =
        m_services.scheduler->schedule(autosaveDelay, [this] { autosaveAfterDelay(); });
}

void JournalComposeModel::autosaveAfterDelay()
{
    m_autosaveTask.reset();
    save(false);
}

void JournalComposeModel::save(bool closing)
{
    if (closing && !m_closingEditor) {
        m_closingEditor = true;
        changeState();
    }
    cancelAutosave();
    if (m_saving)
        return;
    const auto dropClose = [this] {
        if (m_closingEditor) {
            m_closingEditor = false;
            changeState();
        }
    };
    if (!m_draftReady || m_loadingEntry) {
        dropClose();
        return;
    }
    // The end of the loading saves again, at once while a close waits.
    if (m_loadingPhoto || m_loadingAttachments)
        return;
    if (!configurationReadable()) {
        dropClose();
        return;
    }
    if (!hasChanges() || saveDisabled()) {
        if (m_closingEditor)
            finishClosing();
        return;
    }
    const auto editing = currentRevision();
    const QDateTime date = editing ? m_services.environment->clock()->now() : m_entryDate;
    setErrorMessage(std::nullopt);
    setSaving(true);
    performSave(editing, makeEntryStore(), currentDraft(), date);
}

void JournalComposeModel::performSave(std::optional<JournalEntryFile> editing,
                                      JournalEntryStore store, JournalDraft draft, QDateTime date)
{
    // The save counts among the vault's writes until its draft is removed, so that quitting waits
    // for both; it reaches its end when the composer goes meanwhile (the draft session, whose
    // work it is, stays until then).
    auto run = m_services.environment->journalWriters().begin();
    auto inFlight = std::make_shared<SaveInFlight>(SaveInFlight{draft, false});
    m_saveInFlight = inFlight;
    JournalDraftSession *session = m_draftSession;
    const QPointer<JournalComposeModel> self(this);
    // A save begun before or while everything is erased fails instead of landing in the new,
    // empty vault.
    const quint64 generation = m_vaultGeneration;
    runInBackground(
        nullptr, session,
        [editing, store = std::move(store), draft, date, generation]() -> JournalEntryFile {
            JournalEntryFile written;
            JournalEntryStore::writingInGeneration(generation, [&] {
                if (!editing) {
                    JournalEntry::Fields fields;
                    static_cast<JournalEntryContent &>(fields) = draft;
                    fields.id = draft.id;
                    fields.createdAt = date;
                    written = store.createEntry(fields);
                    return;
                }
                JournalEntryContent content = draft;
                content.attachments = draft.attachments.value_or(QList<JournalAttachment>());
                content.knowledge = draft.knowledge.value_or(JournalKnowledge());
                content.organization =
                    draft.organization.value_or(JournalOrganization::make({}, {}));
                written = store.updateEntry(*editing, content, date);
            });
            return written;
        },
        [this, self, session, inFlight, run, draft](const WorkOutcome<JournalEntryFile> &outcome) {
            if (!self) {
                finishLeftSave(session, outcome.succeeded() && !inFlight->newerDraft, run);
                return;
            }
            m_saveInFlight.reset();
            if (!outcome.succeeded()) {
                setSaving(false);
                m_closingEditor = false;
                m_draftSession->flush();
                setErrorMessage(tr(
                    "Le souvenir n’a pas pu être enregistré. Son contenu reste ici ; réessayez."));
                return;
            }
            m_savedRevision = *outcome.value;
            holdEntry(m_savedRevision);
            m_loadedEditing = true;
            m_loadedSnapshot = draft;
            // The revision just written is this composer's own, never a newer one to offer.
            m_versions->forgetLatestRevision();
            if (m_services.sync)
                m_services.sync->noteLocalChange(std::nullopt);
            const auto afterDraft = [this, run] {
                setSaving(false);
                if (m_onAutosaved)
                    m_onAutosaved();
                if (hasChanges())
                    scheduleAutosave();
                else if (m_closingEditor)
                    finishClosing();
            };
            // Typing during the write keeps the newer local draft.
            if (hasChanges())
                afterDraft();
            else
                m_draftSession->finish(afterDraft);
        });
}

void JournalComposeModel::finishClosing()
{
    m_closingEditor = false;
    changeState();
    // The host receives only a revision this composer wrote; anything else just closes.
    if (m_savedRevision && !m_originalEditing) {
        if (m_onSaved)
            m_onSaved(*m_savedRevision);
        return;
    }
    if (m_onClosed) {
        m_onClosed();
        return;
    }
    if (m_savedRevision && m_onSaved)
        m_onSaved(*m_savedRevision);
    Q_EMIT dismissRequested();
}

void JournalComposeModel::saveNow()
{
    m_draftSession->flush();
    save(false);
}

void JournalComposeModel::editorAppeared()
{
    m_editorDeparted = false;
}

void JournalComposeModel::editorDisappeared()
{
    m_editorDeparted = true;
    m_tools->stop();
    m_draftSession->flush();
    save(false);
}

// ---- Links and versions ------------------------------------------------------------------

void JournalComposeModel::insertLink(const QString &title, const QString &url)
{
    QString label = title;
    label.replace(QLatin1Char('\n'), QLatin1Char(' '));
    label.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    label.replace(QLatin1Char('['), QStringLiteral("\\["));
    label.replace(QLatin1Char(']'), QStringLiteral("\\]"));
    const QString link =
        QStringLiteral("[") + label + QStringLiteral("](") + url + QStringLiteral(")");
    setText(m_text.isEmpty() ? link : m_text + QStringLiteral("\n\n") + link);
    m_draftSession->flush();
}

void JournalComposeModel::insertNoteLink(const JournalSummary &note)
{
    insertLink(note.title(), notePrefix + JournalEntryFile::uuidText(note.file.id));
}

void JournalComposeModel::insertMemoLink(const JournalVoiceSummary &memo)
{
    insertLink(memo.title(), memoPrefix + memo.id().rawValue());
}

void JournalComposeModel::loadVersions()
{
    if (const auto revision = currentRevision())
        m_versions->load(makeEntryStore(), *revision);
}

void JournalComposeModel::openLatestRevision()
{
    if (latestRevision() && !hasChanges() && m_onSaved)
        m_onSaved(*latestRevision());
}

// ---- Page actions ------------------------------------------------------------------------

JournalComposePageActions *JournalComposeModel::makePageActions()
{
    JournalComposePageActions::Composer composer;
    composer.currentRevision = [this] { return currentRevision(); };
    composer.hasChanges = [this] { return hasChanges(); };
    composer.saving = [this] { return m_saving; };
    composer.configurationReadable = [this] { return configurationReadable(); };
    composer.setSaving = [this](bool saving) { setSaving(saving); };
    composer.setErrorMessage = [this](const std::optional<QString> &message) {
        setErrorMessage(message);
    };
    composer.makeEntryStore = [this] { return makeEntryStore(); };
    composer.now = [this] { return m_services.environment->clock()->now(); };
    composer.sync = m_services.sync;
    composer.openRevision = [this](const JournalEntryFile &file) {
        if (m_onSaved)
            m_onSaved(file);
    };
    composer.close = [this] {
        if (m_onTrashed)
            m_onTrashed();
        if (m_onClosed)
            m_onClosed();
        else
            Q_EMIT dismissRequested();
    };
    return new JournalComposePageActions(std::move(composer), this);
}

void JournalComposeModel::keepVersion(const JournalVersion &version)
{
    m_pageActions->keepVersion(version, versions());
}

} // namespace brivalen

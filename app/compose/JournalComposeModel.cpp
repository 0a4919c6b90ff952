#include "app/compose/JournalComposeModel.h"

#include "app/services/AppEnvironment.h"
#include "app/services/SyncControl.h"
#include "core/notes/JournalDraftChecks.h"
#include "core/vault/VaultIdentity.h"
#include "platform/shell/ScenePhase.h"

#include <QRegularExpression>

namespace brivalen {

namespace {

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
{
    connect(m_draftSession, &JournalDraftSession::statusChanged, this,
            &JournalComposeModel::stateChanged);
    setUpMedia();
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
}

JournalComposeModel::~JournalComposeModel()
{
    cancelAutosave();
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
    return JournalDraft::make({
        .id = m_draftID,
        .sourceFilename =
            m_originalEditing ? std::optional<QString>(m_originalEditing->filename) : std::nullopt,
        .createdAt = m_entryDate,
        .text = m_text,
        .photo = m_photo,
        .extraPhotos = m_extraPhotos,
        .attachments = m_attachments,
        .knowledge = m_knowledge,
        .place = m_place,
        .handwriting = m_handwriting,
        .document = m_document,
        .organization = draftOrganization(),
        .audio = m_audio,
    });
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
    if (!m_draftReady || m_closingForLock || !configurationReadable())
        return;
    m_draftSession->change(recordedDraft());
    scheduleAutosave();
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
    if (m_saving || m_closingForLock)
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
    runInBackground(
        nullptr, this,
        [editing, store = std::move(store), draft, date]() -> JournalEntryFile {
            if (!editing) {
                return store.createEntry({.id = draft.id,
                                          .createdAt = date,
                                          .text = draft.text,
                                          .photo = draft.photo,
                                          .extraPhotos = draft.extraPhotos,
                                          .attachments = draft.attachments,
                                          .knowledge = draft.knowledge,
                                          .place = draft.place,
                                          .handwriting = draft.handwriting,
                                          .audio = draft.audio,
                                          .document = draft.document,
                                          .organization = draft.organization,
                                          .updatedAt = std::nullopt,
                                          .supersedes = std::nullopt,
                                          .deletedAt = std::nullopt});
            }
            return store.updateEntry(
                *editing,
                {.text = draft.text,
                 .photo = draft.photo,
                 .extraPhotos = draft.extraPhotos,
                 .attachments = draft.attachments.value_or(QList<JournalAttachment>()),
                 .knowledge = draft.knowledge.value_or(JournalKnowledge()),
                 .place = draft.place,
                 .handwriting = draft.handwriting,
                 .audio = draft.audio,
                 .organization = draft.organization.value_or(JournalOrganization::make({}, {}))},
                date);
        },
        [this, draft](const WorkOutcome<JournalEntryFile> &outcome) {
            if (!outcome.succeeded()) {
                setSaving(false);
                m_closingEditor = false;
                m_draftSession->flush();
                setErrorMessage(tr(
                    "Le souvenir n’a pas pu être enregistré. Son contenu reste ici ; réessayez."));
                return;
            }
            m_savedRevision = *outcome.value;
            m_loadedEditing = true;
            m_loadedSnapshot = draft;
            // The revision just written is this composer's own, never a newer one to offer.
            m_latestRevision.reset();
            if (m_services.sync)
                m_services.sync->noteLocalChange(std::nullopt);
            const auto afterDraft = [this] {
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

void JournalComposeModel::editorAppeared()
{
    m_editorDeparted = false;
}

void JournalComposeModel::editorDisappeared()
{
    m_editorDeparted = true;
    stopMediaWork();
    m_draftSession->flush();
    save(false);
}

// ---- Links and versions ------------------------------------------------------------------

void JournalComposeModel::insertLink(const QString &title, const QString &url)
{
    if (m_closingForLock)
        return;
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

void JournalComposeModel::sortVersions(QList<JournalVersion> &versions)
{
    sortVersionsByDate(versions);
}

void JournalComposeModel::loadVersions()
{
    const auto revision = currentRevision();
    if (!revision)
        return;
    const quint64 generation = ++m_versionsGeneration;
    runInBackground(
        nullptr, this,
        [store = makeEntryStore(), revision = *revision] {
            return loadCurrentVersions(store, revision);
        },
        [this, generation](const WorkOutcome<CurrentVersions> &outcome) {
            if (generation != m_versionsGeneration)
                return;
            const CurrentVersions found = outcome.value.value_or(CurrentVersions());
            m_versions = found.versions;
            m_latestRevision = found.newer;
            changeState();
            Q_EMIT versionsChanged();
        });
}

void JournalComposeModel::openLatestRevision()
{
    if (m_latestRevision && !hasChanges() && m_onSaved)
        m_onSaved(*m_latestRevision);
}

// ---- Page actions ------------------------------------------------------------------------

void JournalComposeModel::keepVersion(const JournalVersion &version)
{
    if (hasChanges() || m_saving || !configurationReadable())
        return;
    QList<JournalEntryFile> files;
    for (const JournalVersion &each : std::as_const(m_versions))
        files.append(each.file);
    setSaving(true);
    runInBackground(
        nullptr, this,
        [store = makeEntryStore(), file = version.file, files,
         time = m_services.environment->clock()->now()] { return store.revise(file, files, time); },
        [this](const WorkOutcome<JournalEntryFile> &outcome) {
            if (!outcome.succeeded()) {
                setErrorMessage(tr("Le changement n'a pas pu être enregistré. Le souvenir et ses "
                                   "versions sont conservés ; réessayez."));
                setSaving(false);
                return;
            }
            if (m_services.sync)
                m_services.sync->noteLocalChange(std::nullopt);
            if (m_onSaved)
                m_onSaved(*outcome.value);
            setSaving(false);
        });
}

void JournalComposeModel::startPageExport(const PageExport &exportPage)
{
    const auto revision = currentRevision();
    if (!revision || hasChanges() || !exportPage)
        return;
    setSaving(true);
    QPointer<JournalComposeModel> self(this);
    // The export only reads the stored revision: whatever its outcome, the entry stays as it is.
    exportPage(*revision, makeEntryStore(), [self](bool succeeded) {
        if (!self)
            return;
        if (!succeeded)
            self->setErrorMessage(tr("L’export n’a pas pu être terminé. La note est conservée."));
        self->setSaving(false);
    });
}

void JournalComposeModel::moveToTrash()
{
    const auto revision = currentRevision();
    if (!revision || hasChanges() || m_saving || !configurationReadable())
        return;
    setSaving(true);
    runInBackground(
        nullptr, this,
        [store = makeEntryStore(), file = *revision,
         time = m_services.environment->clock()->now()] { store.trashEntry(file, time); },
        [this](const WorkOutcome<bool> &outcome) {
            if (!outcome.succeeded()) {
                setErrorMessage(tr("Le changement n'a pas pu être enregistré. Le souvenir et ses "
                                   "versions sont conservés ; réessayez."));
                setSaving(false);
                return;
            }
            if (m_services.sync)
                m_services.sync->noteLocalChange(std::nullopt);
            if (m_onClosed)
                m_onClosed();
            else
                Q_EMIT dismissRequested();
            setSaving(false);
        });
}

} // namespace brivalen

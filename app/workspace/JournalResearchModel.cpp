/*
 * Runs a cancellable analysis of chosen notes and memos on a worker pool and turns its result into
 * a saved note, a link between notes or an opened source. Mode, question and selection are the
 * input: run copies them for the worker and finishRun publishes the output. Changing one of these
 * goes through reset, which drops the output and abandons a run in progress. Saving and linking
 * share one busy flag and report back through their own watchers.
 */
#include "app/workspace/JournalResearchModel.h"

#include "app/services/AppEnvironment.h"
#include "app/workspace/ActionFuture.h"
#include "core/foundation/WorkPool.h"
#include "core/knowledge/JournalResearchLink.h"

#include <QUrl>
#include <QtConcurrent/QtConcurrentRun>

namespace brivalen {

using namespace JournalResearchAnalysis;

JournalResearchModel::JournalResearchModel(AppEnvironment &environment, Actions actions,
                                           bool isLocked, QObject *parent)
    : QObject(parent)
    , m_environment(environment)
    , m_actions(std::move(actions))
    , m_locked(isLocked)
{
    // The watchers are connected before a future is set on them, so one that finishes at once is
    // still reported.
    connect(&m_worker, &QFutureWatcherBase::finished, this, &JournalResearchModel::finishRun);
    connect(&m_saveWatcher, &QFutureWatcherBase::finished, this, &JournalResearchModel::finishSave);
    connect(&m_linkWatcher, &QFutureWatcherBase::finished, this, &JournalResearchModel::finishLink);
    connect(&m_environment, &AppEnvironment::knowledgeSearchRevisionChanged, this,
            &JournalResearchModel::knowledgeRevised);
}

JournalResearchModel::~JournalResearchModel()
{
    // The analysis owns its sources; it stops at its next step and its result has nowhere to go.
    if (m_workerCancelled)
        m_workerCancelled->store(true);
    m_worker.disconnect(this);
}

QString JournalResearchModel::failureText() const
{
    // The flag is set by finishSave and finishLink, not by a run; the current mode picks the
    // message.
    if (!m_failed)
        return {};
    return m_mode == Mode::links ? tr("Le lien n’a pas pu être ajouté.")
                                 : tr("La note n’a pas pu être enregistrée.");
}

void JournalResearchModel::setMode(Mode mode)
{
    if (mode == m_mode)
        return;
    m_mode = mode;
    reset();
    // Links join notes, so chosen memos leave the selection: two notes and a memo become two
    // notes, still enough for canRun. The signal below is needed because reset announced its
    // change before this removal.
    if (mode == Mode::links)
        m_selected.removeIf([](const SourceID &id) { return !id.isNote(); });
    Q_EMIT changed();
}

void JournalResearchModel::setSearch(const QString &search)
{
    // Narrows the rows on offer without touching the selection, a run or its output, hence no
    // reset.
    m_search = search;
    Q_EMIT changed();
}

void JournalResearchModel::setQuestion(const QString &question)
{
    if (question == m_question)
        return;
    m_question = question;
    reset();
}

void JournalResearchModel::setLocked(bool locked)
{
    // Acts on the step from unlocked to locked. Repeating the same state does nothing more, and
    // unlocking just lets run, saveNote and addLink work again.
    const bool locking = locked && !m_locked;
    m_locked = locked;
    if (!locking)
        return;
    reset();
    Q_EMIT dismissRequested();
}

void JournalResearchModel::clearSource()
{
    m_source.reset();
    Q_EMIT changed();
}

QList<JournalSummary> JournalResearchModel::researchNotes() const
{
    // noteRows, run and knowledgeRevised take their notes from here, so they agree on which ones
    // are eligible.
    return JournalResearchAnalysis::researchNotes(m_environment.searchNotes(QString()));
}

QList<JournalResearchModel::NoteRow> JournalResearchModel::noteRows() const
{
    const QList<JournalSummary> eligible = researchNotes();
    QSet<JournalEntryFile> eligibleFiles;
    QList<NoteRow> rows;
    for (const JournalSummary &note : eligible) {
        eligibleFiles.insert(note.file);
        if (m_selected.contains(SourceID::note(note.file)))
            rows.append({note, true});
    }
    // The limit counts unselected rows alone. With 3 notes selected, the list can hold
    // maximumListedNotes + 3 rows, and the selected ones stay on top even when the search does not
    // match them.
    qsizetype unselected = 0;
    for (const JournalSummary &note : m_environment.searchNotes(m_search)) {
        if (unselected >= maximumListedNotes)
            break;
        if (!eligibleFiles.contains(note.file) || m_selected.contains(SourceID::note(note.file)))
            continue;
        rows.append({note, false});
        ++unselected;
    }
    return rows;
}

QList<JournalResearchModel::MemoRow> JournalResearchModel::memoRows() const
{
    if (m_mode == Mode::links)
        return {};
    const JournalVoiceIndex &index = m_environment.voiceIndex();
    QList<MemoRow> rows;
    for (const JournalVoiceSummary &memo : index.memos())
        if (m_selected.contains(SourceID::memo(memo.id())))
            rows.append({memo, true});
    qsizetype unselected = 0;
    for (const JournalVoiceSummary &memo : index.search(m_search)) {
        if (unselected >= maximumListedMemos)
            break;
        if (m_selected.contains(SourceID::memo(memo.id())))
            continue;
        rows.append({memo, false});
        ++unselected;
    }
    return rows;
}

bool JournalResearchModel::canToggle(const SourceID &id) const
{
    // A selected source can be toggled even at the limit, otherwise a full selection could not be
    // reduced.
    return m_selected.contains(id) || m_selected.size() < maximumSources;
}

void JournalResearchModel::toggle(const SourceID &id)
{
    reset();
    if (m_selected.contains(id))
        m_selected.remove(id);
    else if (m_selected.size() < maximumSources)
        m_selected.insert(id);
    Q_EMIT changed();
}

void JournalResearchModel::reset()
{
    // The flag tells the worker to stop; dropping the pointer makes finishRun ignore a result that
    // arrives anyway. m_saving is left alone, since a save or link under way is not cancelled
    // here.
    if (m_workerCancelled)
        m_workerCancelled->store(true);
    m_workerCancelled.reset();
    const bool hadOutput = m_output.has_value();
    m_output.reset();
    m_running = false;
    m_failed = false;
    Q_EMIT changed();
    if (hadOutput)
        Q_EMIT outputChanged();
}

bool JournalResearchModel::canRun() const
{
    if (m_running || m_selected.isEmpty())
        return false;
    // A link needs two ends, while a summary or a question can work from a single source.
    if (m_mode == Mode::links && m_selected.size() < 2)
        return false;
    if (m_mode == Mode::question)
        return !m_question.trimmed().isEmpty();
    return true;
}

void JournalResearchModel::run()
{
    if (!canRun() || m_locked)
        return;
    // The summaries are gathered by walking the note list, not the selection, because a QSet has
    // no stable order.
    QList<JournalSummary> notes;
    for (const JournalSummary &note : researchNotes())
        if (m_selected.contains(SourceID::note(note.file)))
            notes.append(note);
    QList<JournalVoiceSummary> memos;
    for (const JournalVoiceSummary &memo : m_environment.voiceIndex().memos())
        if (m_selected.contains(SourceID::memo(memo.id())))
            memos.append(memo);
    std::optional<QString> question;
    if (m_mode == Mode::question)
        question = m_question.left(questionCharacters);
    m_failed = false;
    m_running = true;
    // A new flag for this run, so that cancelling an earlier run cannot stop it. The worker holds
    // its own share, which keeps the flag valid after reset or after the model is destroyed.
    m_workerCancelled = std::make_shared<std::atomic_bool>(false);
    const auto flag = m_workerCancelled;
    m_worker.setFuture(
        QtConcurrent::run(&workPool(), [mode = m_mode, notes, memos, question, flag] {
            return analyse(mode, notes, memos, question, [flag] { return flag->load(); });
        }));
    Q_EMIT changed();
}

void JournalResearchModel::finishRun()
{
    // A null flag means reset abandoned the run. The result is then dropped, and m_running was
    // already cleared.
    if (!m_workerCancelled || m_workerCancelled->load() || m_locked)
        return;
    m_running = false;
    m_output = m_worker.future().result();
    Q_EMIT changed();
    Q_EMIT outputChanged();
}

void JournalResearchModel::knowledgeRevised()
{
    QSet<SourceID> available;
    for (const JournalSummary &note : researchNotes())
        available.insert(SourceID::note(note.file));
    for (const JournalVoiceSummary &memo : m_environment.voiceIndex().memos())
        available.insert(SourceID::memo(memo.id()));
    // The output survives a revision as long as every selected source still exists. With A and B
    // selected and only A and C available, the output is dropped and the selection becomes A.
    if (m_selected.isEmpty() || available.contains(m_selected))
        return;
    reset();
    m_selected.intersect(available);
    Q_EMIT changed();
}

void JournalResearchModel::openExcerpt(const JournalResearch::Excerpt &excerpt)
{
    if (m_locked)
        return;
    const QString &destination = excerpt.source.destination;
    if (!QUrl(destination, QUrl::StrictMode).isValid())
        return;
    // A source link is shown over this sheet, which stays open. A note or memo is handed to onOpen
    // and the sheet is dismissed. A destination of another kind does nothing.
    if (const auto link = JournalSourceLink::parse(destination)) {
        m_source = JournalSourceSelection{*link, excerpt.text};
        Q_EMIT changed();
    } else if (const auto note = JournalNoteLink::targetNote(destination)) {
        if (m_actions.onOpen)
            m_actions.onOpen(JournalLinkedContent::forNote(*note));
        Q_EMIT dismissRequested();
    } else if (const auto memo = JournalMemoLink::memoID(destination)) {
        if (m_actions.onOpen)
            m_actions.onOpen(JournalLinkedContent::forMemo(*memo));
        Q_EMIT dismissRequested();
    }
}

void JournalResearchModel::saveNote()
{
    if (!m_output || m_saving || m_locked)
        return;
    // Link proposals are the other kind of output and yield null here, so they cannot be saved as
    // a note.
    const auto *result = std::get_if<Excerpts>(&*m_output);
    if (!result || result->excerpts.isEmpty())
        return;
    const QString text = researchNote(result->excerpts, result->question);
    const bool isProtected = result->isProtected;
    m_saving = true;
    m_failed = false;
    Q_EMIT changed();
    m_saveWatcher.setFuture(
        startAction([&] { return m_actions.onSave(text, sourceNoteKnowledge(), isProtected); }));
}

void JournalResearchModel::finishSave()
{
    // On failure the output is kept, so the user can try the save again.
    if (actionSucceeded(m_saveWatcher.future()))
        Q_EMIT dismissRequested();
    else
        m_failed = true;
    m_saving = false;
    Q_EMIT changed();
}

void JournalResearchModel::addLink(const Link &link)
{
    // The flag is shared with saveNote, so a link and a note are not written at the same time.
    if (m_saving || m_locked)
        return;
    m_saving = true;
    m_failed = false;
    Q_EMIT changed();
    m_linkWatcher.setFuture(startAction([&] {
        return m_actions.onLink(link.from.file, link.to.file,
                                JournalResearchLink::linkTitle(link.to.title()));
    }));
}

void JournalResearchModel::finishLink()
{
    // The proposals were computed before this link existed, so they are dropped and the sheet
    // returns to its sources. reset signals while m_saving is still true; the final signal reports
    // the idle state.
    if (actionSucceeded(m_linkWatcher.future()))
        reset();
    else
        m_failed = true;
    m_saving = false;
    Q_EMIT changed();
}

} // namespace brivalen

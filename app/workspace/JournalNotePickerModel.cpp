/*
 * Holds a query and an optional pick, and asks the environment for matching notes and memos
 * whenever results are needed; nothing is cached. Each change of query, selection or search index
 * emits changed, and the view then reads the state back. Opening resolves the pick against the
 * current results, hands the summary to one of the two callbacks and asks for dismissal.
 */
#include "app/workspace/JournalNotePickerModel.h"

#include "app/services/AppEnvironment.h"
#include "app/services/AppLanguageState.h"
#include "core/knowledge/JournalKnowledgeForms.h"
#include "core/notes/JournalTextFolding.h"

namespace brivalen {

JournalNotePickerModel::JournalNotePickerModel(AppEnvironment &environment,
                                               std::optional<QUuid> excluding,
                                               SelectMemo onSelectMemo, SelectNote onSelect,
                                               QObject *parent)
    : QObject(parent)
    , m_environment(environment)
    , m_excluding(excluding)
    , m_onSelectMemo(std::move(onSelectMemo))
    , m_onSelect(std::move(onSelect))
{
    connect(&m_environment, &AppEnvironment::knowledgeSearchRevisionChanged, this,
            &JournalNotePickerModel::changed);
}

// The selection is left as it was, even if its row does not match the new query.
void JournalNotePickerModel::setQuery(const QString &query)
{
    m_query = query;
    Q_EMIT changed();
}

// Emits even when the pick is the same, so a view that sets the selection while handling changed
// has to break the loop itself.
void JournalNotePickerModel::setSelection(const std::optional<Pick> &pick)
{
    m_selection = pick;
    Q_EMIT changed();
}

// Runs a new search on each call, then drops the excluded entry by its id, whichever revision file
// the note has.
QList<JournalSummary> JournalNotePickerModel::noteResults() const
{
    QList<JournalSummary> notes = m_environment.searchNotes(m_query);
    if (m_excluding)
        notes.removeIf([&](const JournalSummary &note) { return note.file.id == *m_excluding; });
    return notes;
}

QList<JournalVoiceSummary> JournalNotePickerModel::memoResults() const
{
    if (!m_onSelectMemo)
        return {};
    return m_environment.voiceIndex().search(m_query);
}

std::optional<JournalNotePickerModel::Pick> JournalNotePickerModel::effectiveSelection() const
{
    if (m_selection)
        return m_selection;
    // Notes come before memos here although the picker lists memos first: with 2 memos, 3 notes
    // and no selection, Enter opens the first note, which is row 2.
    if (const QList<JournalSummary> notes = noteResults(); !notes.isEmpty())
        return Pick::note(notes.first().file);
    if (const QList<JournalVoiceSummary> memos = memoResults(); !memos.isEmpty())
        return Pick::memo(memos.first().id());
    return std::nullopt;
}

// The pick holds just a file or an id, so the full summary is searched for in the current results.
// If it is not among them, no callback runs and the sheet stays open.
void JournalNotePickerModel::openSelection()
{
    const std::optional<Pick> pick = effectiveSelection();
    if (!pick)
        return;
    if (const auto *file = std::get_if<JournalEntryFile>(&pick->value)) {
        for (const JournalSummary &note : noteResults())
            if (note.file == *file) {
                m_onSelect(note);
                Q_EMIT dismissRequested();
                return;
            }
        return;
    }
    if (!m_onSelectMemo)
        return;
    // Value has two alternatives and the file was ruled out above, so std::get cannot throw here.
    const MemoID &id = std::get<MemoID>(pick->value);
    for (const JournalVoiceSummary &memo : memoResults())
        if (memo.id() == id) {
            m_onSelectMemo(memo);
            Q_EMIT dismissRequested();
            return;
        }
}

std::optional<QString> JournalNotePickerModel::detailLine(const JournalSummary &note) const
{
    // With a query, a note that matches in none of its passages, for example by its title, falls
    // through to the date.
    if (!m_query.isEmpty())
        for (const JournalSourcePassage &passage : note.passages)
            if (standardContains(passage.text, m_query))
                return passage.label;
    if (!note.createdAt)
        return std::nullopt;
    return JournalKnowledgeForms::abbreviatedDate(*note.createdAt, appLocale());
}

} // namespace brivalen

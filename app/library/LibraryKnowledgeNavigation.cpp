/*
 * Turns a followed link or a closing sheet into a change of the window's view state. A link is
 * first resolved by its id to a note or memo, and a miss raises the missing-note flag. A sheet
 * leaves its choice in the state; the dismissal methods copy that choice, clear the fields and
 * only then open the copy. The methods that open a link's target return without effect while the
 * window is locked.
 */
#include "app/library/LibraryKnowledgeNavigation.h"

#include "app/library/LibraryWindowContext.h"
#include "app/services/AppEnvironment.h"
#include "app/services/LibraryModel.h"
#include "core/journal/JournalLinks.h"

#include <algorithm>

namespace brivalen {

namespace {

// The note with that identifier among the notes a link may open: readable, dated, not a folder.
std::optional<JournalEntryFile> linkableNote(const AppEnvironment &environment, const QUuid &id)
{
    for (const JournalSummary &summary : environment.searchNotes(QString())) {
        if (summary.file.id == id)
            return summary.file;
    }
    return std::nullopt;
}

} // namespace

LibraryKnowledgeNavigation::LibraryKnowledgeNavigation(LibraryWindowContext &window)
    : m_window(window)
{
}

void LibraryKnowledgeNavigation::presentKnowledgeSheet(KnowledgeSheet sheet)
{
    m_window.update([&](LibraryViewState &s) { s.knowledgeSheet = sheet; });
}

void LibraryKnowledgeNavigation::showNote(const JournalEntryFile &file)
{
    if (m_window.isLocked())
        return;
    m_window.update([&](LibraryViewState &s) {
        s.calendarDestination.reset();
        // A composer on screen gives way to the note, which becomes the whole path rather than
        // being added to what was open before.
        if (s.showJournalComposer) {
            s.showJournalComposer = false;
            s.journalPath = {file};
        } else {
            const auto open = std::find_if(
                s.journalPath.begin(), s.journalPath.end(),
                [&](const JournalEntryFile &element) { return element.id == file.id; });
            // With the path A, B, C, showing B leaves A, B and showing D gives A, B, C, D. The
            // element already in the path is kept, not the file passed in; std::next spares it
            // from the erase.
            if (open != s.journalPath.end())
                s.journalPath.erase(std::next(open), s.journalPath.end());
            else
                s.journalPath.append(file);
        }
        s.preferredColumn = SplitColumn::detail;
    });
}

void LibraryKnowledgeNavigation::openLinkedNote(const QUuid &id)
{
    if (m_window.isLocked())
        return;
    if (const std::optional<JournalEntryFile> note = linkableNote(m_window.environment(), id))
        showNote(*note);
    else
        m_window.update([](LibraryViewState &s) { s.missingKnowledgeNote = true; });
}

void LibraryKnowledgeNavigation::openLinkedMemo(const QString &memoID)
{
    if (m_window.isLocked())
        return;
    if (const LibraryModel *model = m_window.model()) {
        for (const Memo &memo : model->memos()) {
            if (memo.metadata.id.rawValue() == memoID) {
                m_window.update([&](LibraryViewState &s) { s.openedKnowledgeMemo = memo; });
                return;
            }
        }
    }
    // Reached without a model as well as when no memo has this id.
    m_window.update([](LibraryViewState &s) { s.missingKnowledgeNote = true; });
}

void LibraryKnowledgeNavigation::openSourceSelection(const JournalSourceSelection &selection)
{
    if (m_window.isLocked())
        return;
    m_window.update([&](LibraryViewState &s) { s.sourceLink = selection.link; });
}

void LibraryKnowledgeNavigation::openApplicationLink(const QString &link)
{
    if (m_window.isLocked())
        return;
    // The first parser that accepts the link decides. A note link whose note is not found
    // therefore ends in the alert and is not tried as a memo link.
    if (const std::optional<JournalSourceLink> source = JournalSourceLink::parse(link))
        openSourceSelection({*source, QString()});
    else if (const std::optional<QUuid> note = JournalNoteLink::targetNote(link))
        openLinkedNote(*note);
    else if (const std::optional<MemoID> memo = JournalMemoLink::memoID(link))
        openLinkedMemo(memo->rawValue());
    else
        m_window.update([](LibraryViewState &s) { s.missingKnowledgeNote = true; });
}

void LibraryKnowledgeNavigation::knowledgeSheetDismissed()
{
    // Both choices are copied by value because the update below empties the fields they come from.
    const std::optional<JournalEntryFile> destination = m_window.state().knowledgeDestination;
    const std::optional<MemoID> memo = m_window.state().pendingKnowledgeMemo;
    m_window.update([](LibraryViewState &s) {
        s.knowledgeSheet.reset();
        s.knowledgeDestination.reset();
        s.pendingKnowledgeMemo.reset();
    });
    // A note chosen in the sheet wins over a memo chosen before it.
    if (destination)
        showNote(*destination);
    else if (memo)
        openLinkedMemo(memo->rawValue());
}

void LibraryKnowledgeNavigation::openNoteFromMemoSheet(const QUuid &id)
{
    const std::optional<JournalEntryFile> note = linkableNote(m_window.environment(), id);
    // The note is parked in the state because memoSheetDismissed takes its destination from there.
    m_window.update([&](LibraryViewState &s) { s.knowledgeDestination = note; });
    memoSheetDismissed();
}

void LibraryKnowledgeNavigation::memoSheetDismissed()
{
    const std::optional<JournalEntryFile> destination = m_window.state().knowledgeDestination;
    // This reset may not hold: openedKnowledgeMemo is read again afterwards, and a memo still
    // there ends the method before a note opens or the model reloads.
    m_window.update([](LibraryViewState &s) {
        s.openedKnowledgeMemo.reset();
        s.knowledgeDestination.reset();
    });
    // The user chose to stay with the memo and its waiting text: the sheet stays, nothing opens.
    if (m_window.state().openedKnowledgeMemo)
        return;
    if (destination)
        showNote(*destination);
    // The reload follows every completed closing, whether or not a note was opened.
    if (LibraryModel *model = m_window.model())
        model->reloadInBackground();
}

JournalSavedView LibraryKnowledgeNavigation::currentSavedViewRule() const
{
    const LibraryViewState &state = m_window.state();
    JournalSavedView rule;
    // Without a model the query is empty, just as an unset tag becomes an empty string below.
    rule.query = m_window.model() ? m_window.model()->searchText() : QString();
    rule.tag = state.selectedNoteTag.value_or(QString());
    rule.collection = state.selectedCollection;
    // For all, the rule keeps the period it was constructed with.
    switch (state.period) {
    case JournalPeriod::all:
        break;
    case JournalPeriod::week:
        rule.period = JournalSavedView::Period::week;
        break;
    case JournalPeriod::month:
        rule.period = JournalSavedView::Period::month;
        break;
    case JournalPeriod::year:
        rule.period = JournalSavedView::Period::year;
        break;
    }
    return rule;
}

} // namespace brivalen

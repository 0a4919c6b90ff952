#include "app/library/LibraryViewModel.h"

#include "app/services/AppEnvironment.h"
#include "app/services/LibraryModel.h"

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

void LibraryViewModel::showNote(const JournalEntryFile &file)
{
    if (isLocked())
        return;
    update([&](State &s) {
        s.calendarDestination.reset();
        if (s.showJournalComposer) {
            s.showJournalComposer = false;
            s.journalPath = {file};
        } else {
            const auto open = std::find_if(
                s.journalPath.begin(), s.journalPath.end(),
                [&](const JournalEntryFile &element) { return element.id == file.id; });
            if (open != s.journalPath.end())
                s.journalPath.erase(std::next(open), s.journalPath.end());
            else
                s.journalPath.append(file);
        }
        s.preferredColumn = SplitColumn::detail;
    });
}

void LibraryViewModel::openLinkedNote(const QUuid &id)
{
    if (isLocked())
        return;
    if (const std::optional<JournalEntryFile> note = linkableNote(environment(), id))
        showNote(*note);
    else
        update([](State &s) { s.missingKnowledgeNote = true; });
}

void LibraryViewModel::openLinkedMemo(const QString &memoID)
{
    if (isLocked())
        return;
    if (m_model) {
        for (const Memo &memo : m_model->memos()) {
            if (memo.metadata.id.rawValue() == memoID) {
                update([&](State &s) { s.openedKnowledgeMemo = memo; });
                return;
            }
        }
    }
    update([](State &s) { s.missingKnowledgeNote = true; });
}

void LibraryViewModel::openSourceSelection(const JournalSourceSelection &selection)
{
    if (isLocked())
        return;
    update([&](State &s) { s.sourceLink = selection.link; });
}

void LibraryViewModel::knowledgeSheetDismissed()
{
    const std::optional<JournalEntryFile> destination = m_state.knowledgeDestination;
    const std::optional<MemoID> memo = m_state.pendingKnowledgeMemo;
    update([](State &s) {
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

void LibraryViewModel::openNoteFromMemoSheet(const QUuid &id)
{
    const std::optional<JournalEntryFile> note = linkableNote(environment(), id);
    update([&](State &s) { s.knowledgeDestination = note; });
    memoSheetDismissed();
}

void LibraryViewModel::memoSheetDismissed()
{
    const std::optional<JournalEntryFile> destination = m_state.knowledgeDestination;
    update([](State &s) {
        s.openedKnowledgeMemo.reset();
        s.knowledgeDestination.reset();
    });
    if (destination)
        showNote(*destination);
    if (m_model)
        m_model->reload();
}

JournalSavedView LibraryViewModel::currentSavedViewRule() const
{
    JournalSavedView rule;
    rule.query = m_model ? m_model->searchText() : QString();
    rule.tag = m_state.selectedNoteTag.value_or(QString());
    rule.collection = m_state.selectedCollection;
    switch (m_state.period) {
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

void LibraryViewModel::rememberOpenedNote(const State &before)
{
    if (m_state.journalPath.isEmpty() || isLocked())
        return;
    const QUuid last = m_state.journalPath.constLast().id;
    if (!before.journalPath.isEmpty() && before.journalPath.constLast().id == last)
        return;
    environment().recordOpenedNote(last);
}

// Sidebar actions -------------------------------------------------------------------------------

void LibraryViewModel::presentKnowledgeSheet(KnowledgeSheet sheet)
{
    update([&](State &s) { s.knowledgeSheet = sheet; });
}

void LibraryViewModel::setChoosingOrganizationPage(bool choosing)
{
    update([&](State &s) { s.choosingOrganizationPage = choosing; });
}

void LibraryViewModel::openDraftsWhenUnobstructed()
{
    performWhenUnobstructed([this] { setShowDrafts(true); });
}

void LibraryViewModel::setShowDrafts(bool show)
{
    update([&](State &s) { s.showDrafts = show; });
}

void LibraryViewModel::setShowOverview(bool show)
{
    update([&](State &s) { s.showOverview = show; });
}

void LibraryViewModel::setShowPlaces(bool show)
{
    update([&](State &s) { s.showPlaces = show; });
}

} // namespace brivalen

#include "app/library/LibraryViewState.h"

#include "app/services/LibraryModel.h"
#include "core/knowledge/LibraryRefreshTasks.h"

namespace brivalen {

bool LibraryViewState::isCovered() const
{
    return !journalPath.isEmpty() || showJournalComposer || showDrafts || showTrash ||
           showOverview || showPlaces || settings || showImport || showOnboarding || movingPage ||
           folderPrompt;
}

void LibraryViewState::dismissPresentations()
{
    targetedFolder.reset();
    targetedInsertion.reset();
    targetedOrganization.reset();
    managingOrganization = false;
    organizing.reset();
    noteTagList.clear();
    noteCollectionList.clear();
    movingPage.reset();
    calendarDestination.reset();
    choosingOrganizationPage = false;
    organizationPageToOpen.reset();
    notice.reset();
    deletingFolder.reset();
    showBulkMove = false;
    bulkFiles.clear();
    bulkDestination.reset();
    showMarkdownImport = false;
    renamingFolder.reset();
    folderPrompt = false;
    folderName.clear();
    folderError.reset();
    selectedDraft.reset();
    draftToDelete.reset();
    journalPath.clear();
    openedMemo.reset();
    showDrafts = false;
    showOverview = false;
    showPlaces = false;
    showJournalComposer = false;
    showTrash = false;
    knowledgeSheet.reset();
    knowledgeDestination.reset();
    missingKnowledgeNote = false;
    sourceLink.reset();
    openedKnowledgeMemo.reset();
    pendingKnowledgeMemo.reset();
    settings.reset();
    showImport = false;
    showOnboarding = false;
}

void LibraryViewState::forgetVault()
{
    LibraryViewState fresh(clock, calendar);
    // What belongs to the window rather than to the vault stays: what its views offer, the
    // requests they have taken (counted, so that a lower count would pass for a new request),
    // the listing of the journal under way, and the welcome that the erase asks for.
    fresh.offersKnowledge = offersKnowledge;
    fresh.offersMarkdownImport = offersMarkdownImport;
    fresh.searchFocusRequest = searchFocusRequest;
    fresh.calendarCreationRequest = calendarCreationRequest;
    fresh.composeRequest = composeRequest;
    fresh.journalLoading = journalLoading;
    fresh.showOnboarding = showOnboarding;
    // The question of the day is the day's, not the vault's: today's, as a fresh window asks it
    // once the journal is listed.
    fresh.prompt = dailyPrompt(fresh.now(), calendar);
    *this = std::move(fresh);
}

JournalOrganization LibraryViewState::knownOrganization(const LibraryModel *model) const
{
    std::optional<QStringList> memoTags;
    if (model) {
        memoTags.emplace();
        for (const Memo &memo : model->memos())
            *memoTags += memo.metadata.tags;
    }
    return LibraryRefreshTasks::knownOrganization(journalSummaries, memoTags);
}

} // namespace brivalen

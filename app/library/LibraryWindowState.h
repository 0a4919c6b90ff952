#pragma once

#include "app/library/JournalOverview.h"
#include "app/library/JournalRhythm.h"
#include "app/library/LibraryNavigation.h"
#include "app/services/LibraryCalendar.h"
#include "core/foundation/WallClock.h"
#include "core/notes/JournalDraft.h"

#include <QHash>
#include <QSet>
#include <QStringList>

#include <functional>
#include <memory>

namespace brivalen {

class LibraryModel;

// The memo side of the timeline as the library model holds it: its filtered memos, its memo tag
// filter and its search text.
struct TimelineMemos {
    QList<Memo> filteredMemos;
    std::optional<QString> selectedTag;
    QString searchText;

    static TimelineMemos of(const LibraryModel &model);
};

// The note search of the environment: the summaries that a query finds.
using NoteSearch = std::function<QList<JournalSummary>(const QString &query)>;

// What the detail column shows, first match wins.
enum class DetailContent { newComposition, openedFile, memoDetail, placeholder };

// The label of the day-page button of the agenda.
enum class DayPageLabel { addToday, openToday, writeForDate, openPage };
QString dayPageLabelText(DayPageLabel label);

// The navigation, filter, home and detail state of one library window, with the operations that
// change it. A plain value on the main thread: the window's state (LibraryViewState) is
// made of it and the fields of the shell's sheets; the view model runs the operations and
// announces the change; views read it. Days are counted with the calendar given at construction,
// "now" is the clock's time.
struct LibraryWindowState {
    LibraryWindowState(std::shared_ptr<const WallClock> clock, LibraryCalendar calendar);

    std::shared_ptr<const WallClock> clock;
    LibraryCalendar calendar;

    // --- Navigation
    WorkspaceSection workspaceSection = WorkspaceSection::all;
    QList<QUuid> selectedFolders;
    QSet<QUuid> expandedFolders;
    // Whether a view presents the knowledge sheets (workspace, quick capture, note picker, saved
    // views); their items are hidden until one does.
    bool offersKnowledge = false;
    // Raised each time the search is asked for: the search field takes the keyboard.
    int searchFocusRequest = 0;
    QList<JournalEntryFile> journalPath;
    std::optional<Memo> openedMemo;
    SplitColumn preferredColumn = SplitColumn::detail;
    std::optional<CalendarDestination> calendarDestination;
    // The calendar workspace's visible date and selected day, moved by "Calendrier".
    std::optional<QDateTime> calendarDate;
    std::optional<QDateTime> calendarSelectedDay;
    // Raised by the new-item button while the calendar or the reminders are shown.
    qint64 calendarCreationRequest = 0;

    // --- Timeline filters
    JournalScope scope = JournalScope::all;
    JournalPeriod period = JournalPeriod::all;
    std::optional<QString> selectedNoteTag;
    std::optional<QString> selectedCollection;
    bool searching = false;
    bool journalLoading = true;

    // --- Agenda
    QDateTime selectedDay;
    bool showMonthCalendar = false;
    bool showAgendaPrompt = false;

    // --- Home and statistics
    bool promptsEnabled = true;
    JournalRhythm rhythm;
    QList<JournalSummary> anniversaries;
    QString prompt;
    JournalOverview overview{{}, {}, 0, true};
    bool showOverview = false;
    bool showPlaces = false;

    // --- Drafts sheet (the list itself lives in LibraryDrafts)
    bool showDrafts = false;
    std::optional<JournalDraftReference> selectedDraft;
    std::optional<JournalDraftReference> draftToDelete;

    // --- Composer, moves and folder prompt: the fields of the window's shell actions that these
    // operations read and write too
    QList<JournalSummary> journalSummaries;
    bool showJournalComposer = false;
    std::optional<JournalEntryFile> editingDraft;
    std::optional<JournalDocument> composingDocument;
    QDateTime composingDate;
    std::optional<QUuid> composingDraftID;
    bool composingDateSpecificDraft = false;
    bool composingRecordAudio = false;
    std::optional<QString> composingPrompt;
    // Raised by every request to compose, the one already shown included.
    qint64 composeRequest = 0;
    bool isMoving = false;
    std::optional<JournalEntryFile> movingPage;
    bool changingOrganization = false;
    std::optional<QList<QUuid>> targetedFolder;
    bool folderPrompt = false;
    QString folderName;
    QList<QUuid> folderParents;
    std::optional<JournalEntryFile> renamingFolder;

    // Every field, so that a field added later is compared too.
    bool operator==(const LibraryWindowState &) const = default;

    QDateTime now() const { return clock->now(); }

    // Takes back what the user's navigation changed (section, folders, filters, search, the
    // calendar, the composer and what the detail column shows) from an earlier state, keeping
    // everything else.
    void keepNavigation(const LibraryWindowState &earlier);

    // --- Journal reload: stores the summaries and computes the rhythm, anniversaries, overview
    // and, when none is shown yet, the question of the day.
    void applyJournalReload(const QList<JournalSummary> &summaries, const QStringList &fileNames,
                            const QList<QDateTime> &memoDates);

    // --- Timeline
    bool periodContains(const QDateTime &date) const;
    static bool timelineItemPrecedes(const TimelineItem &a, const TimelineItem &b);
    // The timeline's order (newest first, undated items last), and names in natural order
    // ("Tag 2" before "Tag 10"), equal ones keeping their order.
    static void sortTimelineItems(QList<TimelineItem> &items);
    static void sortNames(QStringList &names);
    static bool timelineItemTitlePrecedes(const TimelineItem &a, const TimelineItem &b);
    QList<TimelineSection> timelineSections(const TimelineMemos &memos,
                                            const NoteSearch &search) const;
    QString navigationTitle() const;

    // --- Filters (a null model stands for a window whose library model does not exist yet)
    bool hasActiveFilters() const;
    void clearFilters(LibraryModel *model);
    void showOrganizationFilter(const std::optional<QString> &tag,
                                const std::optional<QString> &collection, LibraryModel *model);
    static void toggleMemoTag(LibraryModel &model, const QString &tag);
    static void clearSelectedTag(LibraryModel *model);
    // Presenting the search field shows every note with no filter; the text stays.
    void searchPresentationChanged(LibraryModel *model);

    // --- Navigation operations
    void selectSection(WorkspaceSection section, const QList<QUuid> &folders, LibraryModel *model);
    void composeEntry(bool isPage, const std::optional<QList<QUuid>> &folders,
                      const std::optional<JournalEntryFile> &file,
                      const std::optional<QString> &prompt);
    void openPage(const JournalEntryFile &file);
    void openMemo(const Memo &memo);
    void openDayPage(const QDateTime &date, LibraryModel *model);
    void showCalendarDestination(CalendarDestination destination,
                                 const std::optional<QDateTime> &date);
    void selectBreadcrumbLevel(qsizetype index, LibraryModel *model);
    QString pageText(const QUuid &id) const;
    void beginNewFolder(const QList<QUuid> &parents);

    // --- Home
    // The rows at the top of the timeline: the strip (streak and anniversaries) and the card of
    // the question of the day. searchText is none before the library model exists.
    bool showsHomeRows(const std::optional<QString> &searchText) const;
    bool showsStreakBanner(const std::optional<QString> &searchText) const;
    bool showsPromptCard(const std::optional<QString> &searchText) const;
    bool isToday(const QDateTime &date) const;
    std::optional<JournalSummary> selectedDayEntry() const;
    DayPageLabel dayPageLabel() const;
    // The figures of the statistics tile, none when the overview is not current.
    struct OverviewFigures {
        std::optional<qint64> count;
        std::optional<qint64> days;
        std::optional<qint64> words;
        bool operator==(const OverviewFigures &) const = default;
    };
    OverviewFigures overviewFigures(const QStringList &journalFileNames, qint64 memoCount) const;
    QList<Memo> locatedMemos(const QList<Memo> &memos) const;
    QList<JournalSummary> placedEntries() const;

    // --- Agenda
    QSet<QDateTime> journalDays() const;
    // The days of journalDays() as calendar days, as the date navigation marks them.
    QSet<QDate> journalDates() const;
    // The date navigation: a day picked in the strip, the grid or the date picker, or one week or
    // month on; and today, the clock's current time.
    void selectDay(const QDateTime &day);
    void goToToday();

    // --- Sidebar
    SidebarItem currentSidebarItem() const;
    void selectSidebarItem(const std::optional<SidebarItem> &item, LibraryModel *model);
    QString newItemTitle() const;
    void startNewItem();

    // --- Detail column
    DetailContent detailContent(bool modelExists) const;
    QString composerIdentity() const;
    bool composerDraftScopeResolved() const;
    void replaceOpenedPageFile(const JournalEntryFile &saved, const JournalEntryFile &opened);
    void closeOpenedFile(const JournalEntryFile &opened);
    // A new entry written, then left by its back arrow: the column goes back to what it showed
    // before, the entry being in the timeline.
    void finishNewComposition();
    // Resumes the draft chosen in the drafts sheet once the sheet has closed.
    void resumeSelectedDraft();
};

} // namespace brivalen

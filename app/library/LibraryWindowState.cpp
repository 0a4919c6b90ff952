/*
 * Works out what a library window shows and moves it between its sections, calendar, opened files
 * and composer. Data enters through applyJournalReload, which stores the summaries and derives the
 * rhythm, anniversaries and overview figures; timelineSections later filters, sorts and groups the
 * summaries with the memos handed to it. The navigation operations write to shared fields that
 * currentSidebarItem and detailContent read in a fixed order of precedence, so a field left set
 * can hide what a later operation selects. The memo tag and the search text belong to the library
 * model, which operations receive as an argument.
 */
#include "app/library/LibraryWindowState.h"
#include "app/library/LibraryResources.h"

#include "app/services/AppLanguageState.h"
#include "app/services/LibraryModel.h"
#include "core/foundation/NaturalOrder.h"

#include <QCollator>
#include <QCoreApplication>

#include <algorithm>
#include <numeric>

namespace brivalen {

namespace {

// Numeric mode compares runs of digits as numbers, so "Page 2" comes before "page 10", and case
// makes no difference. Titles that differ only in case compare equal; the caller's sort decides
// their order.
QCollator windowCollator()
{
    QCollator collator(appLocale());
    collator.setNumericMode(true);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    return collator;
}

// Compares whole labels without regard to case: "Voyage" matches "voyage" but not "voyages".
bool hasLabel(const QStringList &labels, const QString &wanted)
{
    for (const QString &label : labels) {
        if (label.compare(wanted, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// Counts the steps from a space to a non-space, so leading, trailing and repeated spaces add
// nothing: "  un  deux " gives 2. A punctuation mark standing between spaces counts as a word.
qint64 wordCount(const QString &text)
{
    qint64 words = 0;
    bool inWord = false;
    for (const QChar c : text) {
        const bool space = c.isSpace();
        if (!space && !inWord)
            ++words;
        inWord = !space;
    }
    return words;
}

// The instants of the period filter, worked out once for a whole listing.
class PeriodRange {
public:
    // Keeps a pointer to the state's calendar, so the range must not outlive the state. The clock
    // is read once here, which gives a whole listing the same "now".
    explicit PeriodRange(const LibraryWindowState &state)
        : m_period(state.period)
        , m_calendar(&state.calendar)
        , m_now(state.now())
    {
        switch (m_period) {
        case JournalPeriod::all:
            return;
        case JournalPeriod::week:
        case JournalPeriod::month: {
            // The current day is part of the span, so 6 days back makes a week of 7 days and 29
            // back a month of 30. On 15 May, the week starts with the first instant of 9 May.
            const int days = m_period == JournalPeriod::week ? 6 : 29;
            m_lower = m_calendar->startOfDay(m_calendar->day(m_now).addDays(-days));
            // Without a valid start of day the range shrinks to the single instant m_now, as
            // contains also requires dates not to be later than it.
            if (!m_lower.isValid())
                m_lower = m_now;
            return;
        }
        case JournalPeriod::year:
            m_year = m_calendar->day(m_now).year();
            m_lower = m_calendar->startOfDay(QDate(m_year, 1, 1));
            m_upper = m_calendar->startOfDay(QDate(m_year + 1, 1, 1));
            return;
        }
    }

    bool contains(const QDateTime &date) const
    {
        switch (m_period) {
        case JournalPeriod::all:
            return true;
        case JournalPeriod::week:
        case JournalPeriod::month:
            // The upper bound is the present instant, not the end of the day, so an entry dated
            // later today or in the future falls outside the week and the month.
            return m_lower <= date && date <= m_now;
        case JournalPeriod::year:
            // The upper bound is the first instant of the next year and is excluded. If either
            // bound could not be worked out, the year of each date is compared instead, which is
            // why m_year is kept.
            if (m_lower.isValid() && m_upper.isValid())
                return m_lower <= date && date < m_upper;
            return m_calendar->day(date).year() == m_year;
        }
        return true;
    }

private:
    JournalPeriod m_period;
    const LibraryCalendar *m_calendar;
    QDateTime m_now;
    QDateTime m_lower;
    QDateTime m_upper;
    int m_year = 0;
};

// Whether instants fall on one calendar day, the day's bounds worked out once.
class DayRange {
public:
    // The end is the start of the next calendar day rather than 24 hours later, so a day
    // lengthened or shortened by a clock change is still covered exactly. The calendar is held by
    // pointer and must outlive the range.
    DayRange(const LibraryCalendar &calendar, const QDateTime &day)
        : m_calendar(&calendar)
        , m_day(calendar.day(day))
        , m_start(calendar.startOfDay(m_day))
        , m_end(calendar.startOfDay(m_day.addDays(1)))
    {
    }

    bool contains(const QDateTime &instant) const
    {
        // When a bound is invalid, the instant is converted to its calendar day, which costs a
        // conversion per call but gives an answer without the bounds.
        if (m_start.isValid() && m_end.isValid())
            return m_start <= instant && instant < m_end;
        return m_calendar->day(instant) == m_day;
    }

private:
    const LibraryCalendar *m_calendar;
    // Must stay declared before m_start and m_end: members are initialised in declaration order,
    // and both bounds are computed from m_day.
    QDate m_day;
    QDateTime m_start;
    QDateTime m_end;
};

} // namespace

// The memos are taken as the model has filtered them; timelineSections does not test them again
// for the memo tag or the search text.
TimelineMemos TimelineMemos::of(const LibraryModel &model)
{
    return {model.filteredMemos(), model.selectedTag(), model.searchText()};
}

QString dayPageLabelText(DayPageLabel label)
{
    switch (label) {
    case DayPageLabel::addToday:
        // QT_TRANSLATE_NOOP only marks the literal for extraction under the LibraryView context;
        // the text goes through libraryText at run time.
        return libraryText(QT_TRANSLATE_NOOP("LibraryView", "Ajouter la page du jour"));
    case DayPageLabel::openToday:
        return libraryText(QT_TRANSLATE_NOOP("LibraryView", "Ouvrir la page du jour"));
    case DayPageLabel::writeForDate:
        return libraryText(QT_TRANSLATE_NOOP("LibraryView", "Écrire pour cette date"));
    case DayPageLabel::openPage:
        return libraryText(QT_TRANSLATE_NOOP("LibraryView", "Ouvrir la page"));
    }
    return {};
}

LibraryWindowState::LibraryWindowState(std::shared_ptr<const WallClock> clock,
                                       LibraryCalendar calendar)
    : clock(std::move(clock))
    , calendar(std::move(calendar))
{
    // The parameter clock hides the member of the same name and has already been moved from, so
    // this-> is required. The clock must not be null.
    selectedDay = this->clock->now();
    composingDate = selectedDay;
}

// --- Journal reload

void LibraryWindowState::applyJournalReload(const QList<JournalSummary> &summaries,
                                            const QStringList &fileNames,
                                            const QList<QDateTime> &memoDates)
{
    journalSummaries = summaries;
    // Until this flag is cleared, openDayPage does nothing and showsPromptCard answers false.
    journalLoading = false;

    const QDateTime current = now();
    const QDate today = calendar.day(current);
    // Each date is turned into its calendar day once, for the rhythm and the anniversaries.
    QList<QDateTime> writtenDates;
    // Collects the days of both written entries and memos, since either keeps the rhythm going.
    // Duplicates are passed on as they are.
    QList<QDate> days;
    days.reserve(summaries.size() + memoDates.size());
    qint64 words = 0;
    // One unreadable or undated summary is enough to clear this, and overviewFigures then gives no
    // figures rather than totals that are too low.
    bool complete = true;
    anniversaries.clear();
    for (const JournalSummary &summary : summaries) {
        if (summary.unreadable || !summary.createdAt)
            complete = false;
        if (summary.unreadable || summaryKind(summary) == JournalDocument::Kind::folder)
            continue;
        // Words are counted before the date is tested, so an undated but readable entry adds its
        // words without adding a day.
        words += wordCount(summary.text);
        if (!summary.createdAt)
            continue;
        writtenDates.append(*summary.createdAt);
        const QDate day = calendar.day(*summary.createdAt);
        days.append(day);
        if (JournalRhythm::isAnniversary(day, today))
            anniversaries.append(summary);
    }
    // Memo dates feed the rhythm only. They stay out of writtenDates because overviewFigures
    // receives the number of memos separately and would otherwise count them twice.
    for (const QDateTime &date : memoDates)
        days.append(calendar.day(date));
    rhythm = JournalRhythm::fromDays(std::move(days), today);

    overview = JournalOverview{fileNames, writtenDates, words, complete};
    // The prompt is chosen once and kept over later reloads, so it does not change under the
    // reader while the journal is refreshed.
    if (prompt.isEmpty())
        prompt = dailyPrompt(current, calendar);
}

// --- Timeline

bool LibraryWindowState::periodContains(const QDateTime &date) const
{
    // Builds the range anew on each call. For a whole list, build one PeriodRange and reuse it, as
    // timelineSections does.
    return PeriodRange(*this).contains(date);
}

// Orders dated items before undated ones, then newest first, with the id settling equal dates. The
// sort in timelineSections repeats this rule on its keys, so a change to one must be made to the
// other.
bool LibraryWindowState::timelineItemPrecedes(const TimelineItem &a, const TimelineItem &b)
{
    // Undated items count as the distant past.
    if (a.date.has_value() != b.date.has_value())
        return a.date.has_value();
    if (!a.date || *a.date == *b.date)
        return a.id < b.id;
    return *a.date > *b.date;
}

void LibraryWindowState::sortTimelineItems(QList<TimelineItem> &items)
{
    std::stable_sort(items.begin(), items.end(), timelineItemPrecedes);
}

void LibraryWindowState::sortNames(QStringList &names)
{
    NaturalOrder().sort(names);
}

// Creates a collator for each comparison. Sorting many items is cheaper with titles and a collator
// prepared beforehand, as the pages branch of timelineSections does.
bool LibraryWindowState::timelineItemTitlePrecedes(const TimelineItem &a, const TimelineItem &b)
{
    const auto title = [](const TimelineItem &item) {
        return item.isWritten() ? summaryTitle(item.summary()) : item.memo().metadata.title;
    };
    return windowCollator().compare(title(a), title(b)) < 0;
}

// Works in three steps: written summaries and memos are filtered into one list, small keys are
// sorted by date, and the items are moved into sections. Pages form a single section ordered by
// title; elsewhere there is one section per month, with undated items last.
QList<TimelineSection> LibraryWindowState::timelineSections(const TimelineMemos &memos,
                                                            const NoteSearch &search) const
{
    // A search text made only of spaces becomes empty here and filters nothing.
    const QString query = memos.searchText.trimmed();
    QSet<QString> hits;
    // The search function is optional. Without one, hits stays empty and only the summary's own
    // matches test decides.
    if (!query.isEmpty() && search) {
        const QList<JournalSummary> found = search(query);
        hits.reserve(found.size());
        for (const JournalSummary &hit : found)
            hits.insert(hit.file.filename);
    }
    const PeriodRange inPeriod(*this);
    const DayRange onSelectedDay(calendar, selectedDay);

    // The items refer to the summaries and memos through one shared source.
    const auto source = std::make_shared<const TimelineSource>(
        TimelineSource{journalSummaries, memos.filteredMemos});
    // The loops read the lists inside source, not the members, because each item is given an index
    // into these very lists.
    const QList<JournalSummary> &summaries = source->summaries;
    const QList<Memo> &memoList = source->memos;
    QList<TimelineItem> items;
    items.reserve(summaries.size() + memoList.size());
    // A tag selected in the model concerns memos, so written entries are left out altogether while
    // one is set.
    if (scope != JournalScope::voice && !memos.selectedTag) {
        for (qsizetype index = 0; index < summaries.size(); ++index) {
            const JournalSummary &summary = summaries.at(index);
            const JournalDocument::Kind kind = summaryKind(summary);
            if (kind == JournalDocument::Kind::folder)
                continue;
            switch (workspaceSection) {
            case WorkspaceSection::pages:
                // The folder path must be equal, not merely begin alike: with folder A selected, a
                // page in A/B is not listed, and with no folder selected only pages outside
                // folders are.
                if (kind != JournalDocument::Kind::page ||
                    summaryFolders(summary) != selectedFolders)
                    continue;
                break;
            case WorkspaceSection::journal:
                // An undated entry belongs to no day, so the agenda never lists it.
                if (kind != JournalDocument::Kind::journal || !summary.createdAt ||
                    !onSelectedDay.contains(*summary.createdAt))
                    continue;
                break;
            case WorkspaceSection::all:
                break;
            }
            // A summary without organization data has no tags and cannot satisfy a tag filter; the
            // collection filter below treats it the same way.
            if (selectedNoteTag &&
                (!summary.organization || !hasLabel(summary.organization->tags, *selectedNoteTag)))
                continue;
            if (selectedCollection &&
                (!summary.organization ||
                 !hasLabel(summary.organization->collections, *selectedCollection)))
                continue;
            // Either test is enough: an entry is dropped only if the search did not return its
            // file and its summary does not match the query either.
            if (!query.isEmpty() && !hits.contains(summary.file.filename) &&
                !summary.matches(query))
                continue;
            // An undated summary passes whatever the period, and ends up in the closing section
            // for items without a date.
            if (summary.createdAt && !inPeriod.contains(*summary.createdAt))
                continue;
            // The prefixes "written." and "voice." keep a file name and a memo id from ever giving
            // two items the same id.
            items.append(TimelineItem(QStringLiteral("written.") + summary.file.filename,
                                      summary.createdAt, source, true, index));
        }
    }

    // Memos are never pages, and no collection is read from them, so the pages section and a
    // collection filter both leave them out.
    if (scope != JournalScope::written && workspaceSection != WorkspaceSection::pages &&
        !selectedCollection) {
        for (qsizetype index = 0; index < memoList.size(); ++index) {
            const Memo &memo = memoList.at(index);
            const QDateTime &createdAt = memo.metadata.createdAt;
            if (!inPeriod.contains(createdAt))
                continue;
            if (workspaceSection == WorkspaceSection::journal && !onSelectedDay.contains(createdAt))
                continue;
            if (selectedNoteTag && !hasLabel(memo.metadata.tags, *selectedNoteTag))
                continue;
            items.append(TimelineItem(QStringLiteral("voice.") + memo.metadata.id.rawValue(),
                                      createdAt, source, false, index));
        }
    }

    // Sorted through their keys: dates are read once, and the items themselves move only once.
    struct Key {
        // Tells an undated item from one dated at the epoch, since both have time 0. The
        // comparison looks at this first, so the 0 of an undated item is never weighed against a
        // real time.
        bool dated;
        qint64 time;
        qsizetype index;
    };
    QList<Key> keys;
    keys.reserve(items.size());
    for (qsizetype i = 0; i < items.size(); ++i) {
        const std::optional<QDateTime> &date = items.at(i).date;
        keys.append({date.has_value(), date ? date->toMSecsSinceEpoch() : 0, i});
    }
    // Only the keys move. The comparison reads ids through a.index, so the items must stay where
    // they are until the sort is over.
    std::sort(keys.begin(), keys.end(), [&](const Key &a, const Key &b) {
        // Undated items count as the distant past; the newest first, equal dates by id.
        if (a.dated != b.dated)
            return a.dated;
        if (!a.dated || a.time == b.time)
            return items.at(a.index).id < items.at(b.index).id;
        return a.time > b.time;
    });

    QList<TimelineSection> sections;
    if (workspaceSection == WorkspaceSection::pages) {
        if (items.isEmpty())
            return sections;
        // Titles are stored in key order: titles[i] belongs to the item at keys[i].index, not to
        // items[i].
        QList<QString> titles;
        titles.reserve(items.size());
        for (const Key &key : keys) {
            const TimelineItem &item = items.at(key.index);
            titles.append(item.isWritten() ? summaryTitle(item.summary())
                                           : item.memo().metadata.title);
        }
        QList<qsizetype> order(keys.size());
        std::iota(order.begin(), order.end(), 0);
        const QCollator collator = windowCollator();
        // The sort is stable and starts from date order, so pages with equal titles stay newest
        // first. With "Page 10" at position 0 and "page 2" at position 1, order becomes 1, 0.
        std::stable_sort(order.begin(), order.end(), [&](qsizetype a, qsizetype b) {
            return collator.compare(titles[a], titles[b]) < 0;
        });
        TimelineSection section{
            QStringLiteral("pages"), libraryText(QT_TRANSLATE_NOOP("LibraryView", "Pages")), {}};
        section.items.reserve(items.size());
        // Each position leads to a key and the key to an item. Every index occurs once, so no item
        // is read after it has been moved out.
        for (const qsizetype position : order)
            section.items.append(std::move(items[keys.at(position).index]));
        sections.append(std::move(section));
        return sections;
    }

    // One section per month, newest first. The items are in date order, so an item belongs to
    // the current month while it is not earlier than that month's first instant; only the first
    // item of each month is converted to a calendar day.
    QDateTime monthStart;
    // For items of 20 May, 3 May and 28 April, the first opens the May section and sets monthStart
    // to 1 May, the second is not earlier and joins it, and the third is earlier and opens April.
    for (const Key &key : keys) {
        TimelineItem &item = items[key.index];
        QString id;
        QDate day;
        // Undated keys are sorted last, so this section comes at the end and collects all of them
        // under one id.
        if (!item.date) {
            id = QStringLiteral("locked");
        } else if (!sections.isEmpty() && monthStart.isValid() && *item.date >= monthStart &&
                   sections.last().id != QStringLiteral("locked")) {
            sections.last().items.append(std::move(item));
            continue;
        } else {
            day = calendar.day(*item.date);
            // A date without a valid calendar day gets the id "0-0". Its monthStart is invalid, so
            // the next item cannot take the short path and is converted as well.
            id = QString::number(day.isValid() ? day.year() : 0) + QLatin1Char('-') +
                 QString::number(day.isValid() ? day.month() : 0);
            monthStart = day.isValid() ? calendar.startOfDay(QDate(day.year(), day.month(), 1))
                                       : QDateTime();
        }
        // An item converted afresh may still belong to the last section, for instance when
        // monthStart is invalid; comparing ids keeps it from opening a second section for the same
        // month.
        if (sections.isEmpty() || sections.last().id != id) {
            const QString title =
                item.date ? calendar.locale.toString(day, QStringLiteral("MMMM yyyy"))
                          : libraryText(QT_TRANSLATE_NOOP("LibraryView", "Souvenirs à ouvrir"));
            sections.append({id, title, {}});
        }
        sections.last().items.append(std::move(item));
    }
    return sections;
}

QString LibraryWindowState::navigationTitle() const
{
    // The voice scope names the list whatever the section, so it is tested first.
    if (scope == JournalScope::voice)
        return libraryText(QT_TRANSLATE_NOOP("LibraryView", "Souvenirs vocaux"));
    switch (workspaceSection) {
    case WorkspaceSection::all:
        return libraryText(QT_TRANSLATE_NOOP("LibraryView", "Toutes les notes"));
    case WorkspaceSection::journal:
        return libraryText(QT_TRANSLATE_NOOP("LibraryView", "Agenda"));
    case WorkspaceSection::pages:
        return libraryText(QT_TRANSLATE_NOOP("LibraryView", "Pages"));
    }
    return {};
}

// --- Filters

bool LibraryWindowState::hasActiveFilters() const
{
    // Neither the memo tag nor the search text counts here, as both are held by the model and not
    // by this state.
    return selectedNoteTag || selectedCollection || scope != JournalScope::all ||
           period != JournalPeriod::all;
}

// Leaves the section, the folders and the search text alone. Callers that also want the search
// gone empty it on the model themselves.
void LibraryWindowState::clearFilters(LibraryModel *model)
{
    selectedNoteTag.reset();
    selectedCollection.reset();
    scope = JournalScope::all;
    period = JournalPeriod::all;
    clearSelectedTag(model);
}

void LibraryWindowState::showOrganizationFilter(const std::optional<QString> &tag,
                                                const std::optional<QString> &collection,
                                                LibraryModel *model)
{
    // Must come before the two assignments at the end, because selectSection resets both the note
    // tag and the collection.
    selectSection(WorkspaceSection::all, {}, model);
    scope = JournalScope::all;
    clearSelectedTag(model);
    selectedNoteTag = tag;
    selectedCollection = collection;
}

void LibraryWindowState::toggleMemoTag(LibraryModel &model, const QString &tag)
{
    if (model.selectedTag() == tag)
        model.setSelectedTag(std::nullopt);
    else
        model.setSelectedTag(tag);
}

void LibraryWindowState::clearSelectedTag(LibraryModel *model)
{
    if (model)
        model->setSelectedTag(std::nullopt);
}

void LibraryWindowState::searchPresentationChanged(LibraryModel *model)
{
    // The searching flag has to be updated before this is called. Opening a search widens the list
    // to all notes without filters; closing one changes nothing.
    if (!searching)
        return;
    workspaceSection = WorkspaceSection::all;
    selectedFolders.clear();
    clearFilters(model);
}

// --- Navigation operations

void LibraryWindowState::selectSection(WorkspaceSection section, const QList<QUuid> &folders,
                                       LibraryModel *model)
{
    // Everything that currentSidebarItem ranks above the section is cleared, otherwise the sidebar
    // would go on showing the former place. The period and the search text are kept.
    calendarDestination.reset();
    openedMemo.reset();
    selectedNoteTag.reset();
    selectedCollection.reset();
    journalPath.clear();
    showJournalComposer = false;
    workspaceSection = section;
    selectedFolders = folders;
    // Only the last folder of the path is added to the expanded ones; its parents are left as they
    // are. The test also protects last(), which needs a list that is not empty.
    if (!folders.isEmpty())
        expandedFolders.insert(folders.last());
    scope = JournalScope::all;
    clearSelectedTag(model);
    preferredColumn = SplitColumn::detail;
}

void LibraryWindowState::composeEntry(bool isPage, const std::optional<QList<QUuid>> &folders,
                                      const std::optional<JournalEntryFile> &file,
                                      const std::optional<QString> &prompt)
{
    // A given file is simply opened, and the other arguments are ignored.
    if (file) {
        openPage(*file);
        return;
    }
    calendarDestination.reset();
    composingPrompt = prompt;
    composingRecordAudio = false;
    openedMemo.reset();
    QList<QUuid> path = folders.value_or(QList<QUuid>{});
    if (isPage) {
        // A page without explicit folders is created in the folder being viewed, whereas a journal
        // entry without folders gets an empty path.
        path = folders.value_or(selectedFolders);
        workspaceSection = WorkspaceSection::pages;
        selectedFolders = path;
        scope = JournalScope::all;
    }
    composingDocument = JournalDocument{
        isPage ? JournalDocument::Kind::page : JournalDocument::Kind::journal, path, std::nullopt};
    // Read after the section may have been switched to pages, so a page never counts as started
    // from the agenda and is dated now.
    const bool fromAgenda = workspaceSection == WorkspaceSection::journal;
    composingDate = fromAgenda ? selectedDay : now();
    // An entry started from the agenda is bound to its day: the composer finds the draft begun on
    // it. Every other composition is a new draft of its own.
    if (isPage || !fromAgenda)
        composingDraftID = QUuid::createUuid();
    else
        composingDraftID.reset();
    // Together with the missing draft id, this makes composerDraftScopeResolved answer false until
    // a draft or an id is set.
    composingDateSpecificDraft = !isPage && fromAgenda;
    editingDraft.reset();
    journalPath.clear();
    showJournalComposer = true;
    preferredColumn = SplitColumn::detail;
}

void LibraryWindowState::openPage(const JournalEntryFile &file)
{
    calendarDestination.reset();
    showJournalComposer = false;
    const auto found =
        std::find_if(journalSummaries.cbegin(), journalSummaries.cend(),
                     [&](const JournalSummary &summary) { return summary.file == file; });
    // A page brings its own section and folder with it, so the list beside it contains its place.
    // Any other file opened from the pages section moves to all notes, while one opened from the
    // agenda stays there.
    if (found != journalSummaries.cend() && summaryKind(*found) == JournalDocument::Kind::page) {
        workspaceSection = WorkspaceSection::pages;
        selectedFolders = summaryFolders(*found);
        selectedNoteTag.reset();
        selectedCollection.reset();
    } else if (workspaceSection == WorkspaceSection::pages) {
        workspaceSection = WorkspaceSection::all;
    }
    openedMemo.reset();
    journalPath = {file};
    preferredColumn = SplitColumn::detail;
}

void LibraryWindowState::openMemo(const Memo &memo)
{
    // Both are cleared because detailContent ranks the composer and an opened file above a memo,
    // which would otherwise stay hidden.
    journalPath.clear();
    showJournalComposer = false;
    openedMemo = memo;
}

void LibraryWindowState::openDayPage(const QDateTime &date, LibraryModel *model)
{
    // Before the summaries have arrived, an existing page for this day could not be found and a
    // second entry would be started.
    if (journalLoading)
        return;
    // Must be set before selectedDayEntry is called, which looks up the entry of selectedDay.
    selectedDay = date;
    clearFilters(model);
    if (model)
        model->setSearchText(QString());
    if (const auto entry = selectedDayEntry())
        openPage(entry->file);
    else
        composeEntry(false, std::nullopt, std::nullopt, std::nullopt);
}

void LibraryWindowState::showCalendarDestination(CalendarDestination destination,
                                                 const std::optional<QDateTime> &date)
{
    journalPath.clear();
    showJournalComposer = false;
    workspaceSection = WorkspaceSection::journal;
    scope = JournalScope::all;
    searching = false;
    selectedNoteTag.reset();
    selectedCollection.reset();
    openedMemo.reset();
    // Without a date, the calendar reopens on the date and day it last had.
    if (date) {
        calendarDate = *date;
        calendarSelectedDay = *date;
    }
    calendarDestination = destination;
}

void LibraryWindowState::selectBreadcrumbLevel(qsizetype index, LibraryModel *model)
{
    if (index < 0 || index >= selectedFolders.size())
        return;
    // The level clicked is included: index 1 of A/B/C selects A/B. first() makes a new list, so
    // selectSection can replace selectedFolders while still reading its argument.
    selectSection(WorkspaceSection::pages, selectedFolders.first(index + 1), model);
}

QString LibraryWindowState::pageText(const QUuid &id) const
{
    for (const JournalSummary &summary : journalSummaries) {
        if (summary.file.id == id)
            return summary.text;
    }
    // Stands in for the text of a page that is not among the loaded summaries.
    return QStringLiteral("…");
}

void LibraryWindowState::beginNewFolder(const QList<QUuid> &parents)
{
    // Dropping a pending rename and the old name makes the prompt open on a new, unnamed folder.
    renamingFolder.reset();
    folderParents = parents;
    folderName.clear();
    folderPrompt = true;
}

// --- Home

bool LibraryWindowState::isToday(const QDateTime &date) const
{
    return calendar.isSameDay(date, now());
}

bool LibraryWindowState::showsHomeRows(const std::optional<QString> &searchText) const
{
    // In the agenda the home rows appear only on the present day, and only if showAgendaPrompt is
    // set.
    const bool section =
        workspaceSection == WorkspaceSection::all ||
        (workspaceSection == WorkspaceSection::journal && showAgendaPrompt && isToday(selectedDay));
    return section && !hasActiveFilters() && (!searchText || searchText->isEmpty());
}

bool LibraryWindowState::showsStreakBanner(const std::optional<QString> &searchText) const
{
    return showsHomeRows(searchText) && workspaceSection == WorkspaceSection::all &&
           (rhythm.current > 0 || !anniversaries.isEmpty());
}

// Hidden while loading because rhythm.wroteToday may not yet reflect the journal; the card would
// appear and vanish for someone who has already written today.
bool LibraryWindowState::showsPromptCard(const std::optional<QString> &searchText) const
{
    return showsHomeRows(searchText) && promptsEnabled && !rhythm.wroteToday && !prompt.isEmpty() &&
           !journalLoading;
}

// If several journal entries share the day, the first in the order of journalSummaries is
// returned.
std::optional<JournalSummary> LibraryWindowState::selectedDayEntry() const
{
    for (const JournalSummary &summary : journalSummaries) {
        if (summaryKind(summary) == JournalDocument::Kind::journal && !summary.unreadable &&
            summary.createdAt && calendar.isSameDay(*summary.createdAt, selectedDay))
            return summary;
    }
    return std::nullopt;
}

DayPageLabel LibraryWindowState::dayPageLabel() const
{
    const bool today = isToday(selectedDay);
    const bool exists = selectedDayEntry().has_value();
    if (today)
        return exists ? DayPageLabel::openToday : DayPageLabel::addToday;
    return exists ? DayPageLabel::openPage : DayPageLabel::writeForDate;
}

LibraryWindowState::OverviewFigures
LibraryWindowState::overviewFigures(const QStringList &journalFileNames, qint64 memoCount) const
{
    // The figures hold only for the file names they were computed from. Names are compared in
    // order, so an added, removed or reordered file yields empty figures until the next reload.
    if (!overview.complete || overview.names != journalFileNames)
        return {};
    // A day still to come has not been written on, whatever date an entry was given.
    const QDate today = calendar.day(now());
    QSet<QDate> days;
    for (const QDateTime &date : overview.dates) {
        if (const QDate day = calendar.day(date); day <= today)
            days.insert(day);
    }
    // Three entries written on two past days with 4 memos give 7 items and 2 days: memos add to
    // the count but not to the days.
    return {overview.dates.size() + memoCount, days.size(), overview.words};
}

QList<Memo> LibraryWindowState::locatedMemos(const QList<Memo> &memos) const
{
    QList<Memo> located;
    for (const Memo &memo : memos) {
        if (memo.metadata.location)
            located.append(memo);
    }
    return located;
}

QList<JournalSummary> LibraryWindowState::placedEntries() const
{
    QList<JournalSummary> placed;
    for (const JournalSummary &summary : journalSummaries) {
        if (summary.place)
            placed.append(summary);
    }
    return placed;
}

// --- Agenda

QSet<QDateTime> LibraryWindowState::journalDays() const
{
    QSet<QDateTime> days;
    for (const QDate &date : journalDates())
        days.insert(calendar.startOfDay(date));
    return days;
}

// Applies the same conditions as selectedDayEntry (journal kind, readable, dated), so a day marked
// here is one on which that method looks for an entry.
QSet<QDate> LibraryWindowState::journalDates() const
{
    QSet<QDate> dates;
    for (const JournalSummary &summary : journalSummaries) {
        if (summaryKind(summary) != JournalDocument::Kind::journal || summary.unreadable ||
            !summary.createdAt)
            continue;
        dates.insert(calendar.day(*summary.createdAt));
    }
    return dates;
}

void LibraryWindowState::selectDay(const QDateTime &day)
{
    // An invalid date leaves the selection as it was, since every day comparison depends on
    // selectedDay.
    if (day.isValid())
        selectedDay = day;
}

void LibraryWindowState::goToToday()
{
    selectedDay = now();
}

// --- Sidebar

SidebarItem LibraryWindowState::currentSidebarItem() const
{
    // The calendar destinations come first because showCalendarDestination also sets the journal
    // section, which would otherwise be reported as the agenda.
    if (calendarDestination == CalendarDestination::calendar)
        return SidebarItem::calendar();
    if (calendarDestination == CalendarDestination::reminders)
        return SidebarItem::reminders();
    // Only a composition that continues a draft has a file name to point to. A new one falls
    // through to the section it was started in.
    if (showJournalComposer && editingDraft)
        return SidebarItem::note(editingDraft->filename);
    if (!journalPath.isEmpty())
        return SidebarItem::note(journalPath.last().filename);
    if (selectedNoteTag)
        return SidebarItem::tag(*selectedNoteTag);
    if (selectedCollection)
        return SidebarItem::collection(*selectedCollection);
    switch (workspaceSection) {
    case WorkspaceSection::all:
        return SidebarItem::allNotes();
    case WorkspaceSection::journal:
        return SidebarItem::agenda();
    case WorkspaceSection::pages:
        return selectedFolders.isEmpty() ? SidebarItem::pages()
                                         : SidebarItem::folder(selectedFolders);
    }
    return SidebarItem::allNotes();
}

void LibraryWindowState::selectSidebarItem(const std::optional<SidebarItem> &item,
                                           LibraryModel *model)
{
    // Choosing the current item again is ignored, so a sidebar that merely reflects the state does
    // not clear filters or close what is open.
    if (!item || *item == currentSidebarItem())
        return;
    switch (item->kind) {
    case SidebarItem::Kind::allNotes:
        selectSection(WorkspaceSection::all, {}, model);
        return;
    case SidebarItem::Kind::agenda:
        selectSection(WorkspaceSection::journal, {}, model);
        // Adds the reset of the period, which selectSection keeps. With the search text emptied
        // too, nothing but the selected day narrows the agenda.
        clearFilters(model);
        if (model)
            model->setSearchText(QString());
        return;
    case SidebarItem::Kind::calendar:
        showCalendarDestination(CalendarDestination::calendar, std::nullopt);
        return;
    case SidebarItem::Kind::reminders:
        showCalendarDestination(CalendarDestination::reminders, std::nullopt);
        return;
    case SidebarItem::Kind::pages:
        selectSection(WorkspaceSection::pages, {}, model);
        return;
    case SidebarItem::Kind::folder:
        selectSection(WorkspaceSection::pages, item->path, model);
        return;
    case SidebarItem::Kind::tag:
        showOrganizationFilter(item->text, std::nullopt, model);
        return;
    case SidebarItem::Kind::collection:
        showOrganizationFilter(std::nullopt, item->text, model);
        return;
    case SidebarItem::Kind::note:
        // The item carries only a file name, so the full file is looked up in the summaries. A
        // name no longer present changes nothing.
        for (const JournalSummary &summary : journalSummaries) {
            if (summary.file.filename == item->text) {
                openPage(summary.file);
                return;
            }
        }
        return;
    }
}

QString LibraryWindowState::newItemTitle() const
{
    if (calendarDestination == CalendarDestination::calendar)
        return libraryText(QT_TRANSLATE_NOOP("LibraryView", "Nouvel événement"));
    if (calendarDestination == CalendarDestination::reminders)
        return libraryText(QT_TRANSLATE_NOOP("LibraryView", "Nouveau rappel"));
    if (workspaceSection == WorkspaceSection::pages)
        return libraryText(QT_TRANSLATE_NOOP("LibraryView", "Nouvelle page"));
    return libraryText(QT_TRANSLATE_NOOP("LibraryView", "Nouvelle entrée"));
}

void LibraryWindowState::startNewItem()
{
    if (calendarDestination) {
        // A counter rather than a flag: two requests in a row give two different values, so the
        // second can be told from the first.
        ++calendarCreationRequest;
        return;
    }
    journalPath.clear();
    // No folders are passed, so composeEntry places a new page in the selected folder.
    composeEntry(workspaceSection == WorkspaceSection::pages, std::nullopt, std::nullopt,
                 std::nullopt);
}

// --- Detail column

void LibraryWindowState::keepNavigation(const LibraryWindowState &earlier)
{
    // Copies the place in the window and the composition under way, while journal data such as the
    // summaries, rhythm, overview and prompt stay those of this state. A field added for
    // navigation or composing has to be copied here as well.
    workspaceSection = earlier.workspaceSection;
    selectedFolders = earlier.selectedFolders;
    journalPath = earlier.journalPath;
    openedMemo = earlier.openedMemo;
    calendarDestination = earlier.calendarDestination;
    calendarDate = earlier.calendarDate;
    calendarSelectedDay = earlier.calendarSelectedDay;
    scope = earlier.scope;
    period = earlier.period;
    selectedNoteTag = earlier.selectedNoteTag;
    selectedCollection = earlier.selectedCollection;
    searching = earlier.searching;
    selectedDay = earlier.selectedDay;
    showJournalComposer = earlier.showJournalComposer;
    editingDraft = earlier.editingDraft;
    composingDocument = earlier.composingDocument;
    composingDate = earlier.composingDate;
    composingDraftID = earlier.composingDraftID;
    composingDateSpecificDraft = earlier.composingDateSpecificDraft;
    composingRecordAudio = earlier.composingRecordAudio;
    composingPrompt = earlier.composingPrompt;
}

// The order sets what covers what: the composer hides an opened file, which hides a memo. A memo
// also needs the library model and otherwise gives way to the placeholder.
DetailContent LibraryWindowState::detailContent(bool modelExists) const
{
    if (showJournalComposer)
        return DetailContent::newComposition;
    if (!journalPath.isEmpty())
        return DetailContent::openedFile;
    if (openedMemo && modelExists)
        return DetailContent::memoDetail;
    return DetailContent::placeholder;
}

QString LibraryWindowState::composerIdentity() const
{
    // A draft id takes precedence over the file name, so the identity stays the same if
    // editingDraft is set later on the same composition.
    if (composingDraftID)
        return composingDraftID->toString(QUuid::WithoutBraces);
    if (editingDraft)
        return editingDraft->filename;
    // An entry bound to its day is another composition on another day.
    return QStringLiteral("nouveau:") + composingDate.toString(Qt::ISODateWithMs);
}

bool LibraryWindowState::composerDraftScopeResolved() const
{
    // False in one case only: an entry bound to an agenda day that has neither an existing draft
    // nor a draft id yet.
    return !(composingDateSpecificDraft && !editingDraft && !composingDraftID);
}

void LibraryWindowState::replaceOpenedPageFile(const JournalEntryFile &saved,
                                               const JournalEntryFile &opened)
{
    // Only the file on top of the path is replaced, and only if it is still the opened one, so a
    // save that ends after the reader has moved on does not pull them back.
    if (!journalPath.isEmpty() && journalPath.last() == opened)
        journalPath.last() = saved;
}

void LibraryWindowState::closeOpenedFile(const JournalEntryFile &opened)
{
    // Removes just the last file, so the one beneath it in the path, if any, shows again.
    if (!journalPath.isEmpty() && journalPath.last() == opened)
        journalPath.removeLast();
}

void LibraryWindowState::finishNewComposition(const JournalEntryFile &saved)
{
    // The composer has to be hidden for the saved file to appear, as detailContent tests the
    // composer first.
    showJournalComposer = false;
    journalPath = {saved};
}

void LibraryWindowState::resumeSelectedDraft()
{
    if (!selectedDraft)
        return;
    composingDocument.reset();
    composingDate = now();
    // The draft id and the edited file are both read from selectedDraft before it is reset below.
    // Clearing composingDateSpecificDraft marks the draft's scope as settled, so no day is
    // searched for one.
    composingDraftID = selectedDraft->newDraftID;
    composingDateSpecificDraft = false;
    editingDraft = selectedDraft->editing;
    selectedDraft.reset();
    showJournalComposer = true;
}

} // namespace brivalen

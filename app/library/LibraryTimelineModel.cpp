/*
 * Turns the window's state and its lists of memos and pages into one flat list of rows, and
 * answers a view's questions about them. A rebuild composes the complete new list, then compares
 * it with the rows held and announces only the difference, as changed data, as runs removed and
 * inserted, or as one new layout. Rows made from an item store no text: their title, detail and
 * spoken label are worked out from the item on request, with the calendar kept by the last
 * rebuild. A change of zone or language therefore has to mark those rows as changed although their
 * items are the same.
 */
#include "app/library/LibraryTimelineModel.h"

#include "app/journal/JournalBrowsing.h"
#include "app/library/LibraryResources.h"

#include "app/kit/FormattedDuration.h"
#include "core/vault/AudioProfile.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>

namespace brivalen {

LibraryTimelineModel::LibraryTimelineModel(QObject *parent)
    : QAbstractListModel(parent)
{
}

namespace {

// The quality is not read from a field of its own: it is derived from the codec label, so a memo
// counts as Archive only when its label maps to that profile.
bool hasArchiveQuality(const Memo &memo)
{
    return AudioProfile::fromCodecLabel(memo.metadata.audio.codec) ==
           AudioProfile(AudioProfile::archive);
}

QString memoCreationTime(const Memo &memo, const QLocale &locale, const QTimeZone &zone)
{
    // The instant is moved to the zone before its time is taken. A memo created at 23:30 UTC reads
    // 00:30 in a zone one hour ahead.
    return locale.toString(memo.metadata.createdAt.toTimeZone(zone).time(), QLocale::ShortFormat);
}

} // namespace

// Builds the visible line under a memo's title. Archive quality and tags are left out when they do
// not apply, so no separator is left dangling; tags are joined with commas to stay one part, as in
// "… · Archive · a, b".
QString LibraryTimelineModel::memoDetail(const Memo &memo, const QLocale &locale,
                                         const QTimeZone &zone)
{
    QStringList parts;
    parts.append(memoCreationTime(memo, locale, zone));
    // formatDuration takes seconds, and the division is made on a double to keep the fraction:
    // 1500 ms becomes 1.5. The spoken label passes milliseconds to formattedDuration instead, so
    // the two calls are not interchangeable.
    parts.append(formatDuration(double(memo.metadata.durationMs) / 1000.0));
    if (hasArchiveQuality(memo))
        parts.append(QStringLiteral("Archive"));
    if (!memo.metadata.tags.isEmpty())
        parts.append(memo.metadata.tags.join(QStringLiteral(", ")));
    return parts.join(QStringLiteral(" · "));
}

// The spoken counterpart of memoDetail: it starts with the title, names the tags as such and adds
// the backup and playback states. The title and tags come from the label, not from the memo inside
// it, so whoever makes the label decides how they read.
QString LibraryTimelineModel::memoSpokenLabel(const MemoRowLabel &label, const QLocale &locale,
                                              const QTimeZone &zone)
{
    QStringList parts{label.title, memoCreationTime(label.memo, locale, zone),
                      formattedDuration(label.memo.metadata.durationMs, locale)};
    if (hasArchiveQuality(label.memo))
        parts.append(libraryText(QT_TRANSLATE_NOOP("LibraryView", "qualité Archive")));
    if (!label.tags.isEmpty())
        parts.append(QCoreApplication::translate("LibraryView", "tags : %1")
                         .arg(label.tags.join(QStringLiteral(", "))));
    if (label.backup)
        parts.append(memoBackupStatusLabel(*label.backup));
    if (label.isPlaying)
        parts.append(libraryText(QT_TRANSLATE_NOOP("LibraryView", "en lecture")));
    return parts.join(QStringLiteral(", "));
}

MemoRowLabel LibraryTimelineModel::memoLabel(const Memo &memo) const
{
    // A label maker that has been set takes over entirely. Otherwise the label carries only what
    // the memo's own metadata holds, and its other fields keep their defaults.
    if (m_memoLabel)
        return m_memoLabel(memo);
    MemoRowLabel label;
    label.memo = memo;
    label.title = memo.metadata.title;
    label.tags = memo.metadata.tags;
    return label;
}

QString LibraryTimelineModel::rowTitle(const Row &row) const
{
    // Rows without an item carry the title given to them by rebuild(); for memos and pages the
    // stored title is empty and the text is made here.
    if (!row.item)
        return row.title;
    if (row.item->isWritten())
        return summaryTitle(row.item->summary());
    const QString &title = row.item->memo().metadata.title;
    return title.isEmpty() ? libraryText(QT_TRANSLATE_NOOP("LibraryView", "Mémo vocal")) : title;
}

QTimeZone LibraryTimelineModel::timeZone() const
{
    // No calendar is held until the first rebuild, hence the fallback to the system's zone.
    return m_calendar ? m_calendar->timeZone : QTimeZone::systemTimeZone();
}

// Memo details follow the default QLocale, page days the calendar's own locale. This is why
// rebuild() watches both for changes.
QString LibraryTimelineModel::rowDetail(const Row &row) const
{
    if (!row.item)
        return row.detail;
    if (!row.item->isWritten())
        return memoDetail(row.item->memo(), QLocale(), timeZone());
    const JournalSummary &summary = row.item->summary();
    // Concurrent versions of one entry are told apart by their number.
    const QString version = journalVersionText(summary.versionIndex, summary.versionCount);
    // Without a creation date, or a calendar to place it in, the version text is all that is left,
    // and it may be empty.
    if (!summary.createdAt || !m_calendar)
        return version;
    const QString day =
        m_calendar->locale.toString(m_calendar->day(*summary.createdAt), QLocale::LongFormat);
    return version.isEmpty() ? day : day + QStringLiteral(" · ") + version;
}

QString LibraryTimelineModel::streakHint(const JournalRhythm &rhythm)
{
    // Equality counts as the record: a current streak of 5 with a best of 5 gives the record text,
    // while 3 with a best of 8 gives the best streak, 8, to beat.
    if (rhythm.current >= rhythm.best)
        return libraryText(QT_TRANSLATE_NOOP("LibraryView", "C'est votre record"));
    return QCoreApplication::translate("LibraryView", "Record : %n jours", nullptr,
                                       int(rhythm.best));
}

// The second text plays two parts: a sentence for the journal and for the full list, but the label
// of a button after a search or filter and in the pages section. The titles and texts must be
// changed together with the code that tells these cases apart.
QPair<QString, QString> LibraryTimelineModel::emptyTimelineTexts(const LibraryWindowState &state,
                                                                 const QString &searchText)
{
    // A search or filter comes before the section, since the list may be empty only because of it:
    // in the pages section with a search typed, the text is "Aucun résultat", not "Aucune page".
    if (!searchText.isEmpty() || state.hasActiveFilters())
        return {libraryText(QT_TRANSLATE_NOOP("LibraryView", "Aucun résultat")),
                libraryText(QT_TRANSLATE_NOOP("LibraryView", "Tout effacer"))};
    switch (state.workspaceSection) {
    case WorkspaceSection::pages:
        return {libraryText(QT_TRANSLATE_NOOP("LibraryView", "Aucune page")),
                libraryText(QT_TRANSLATE_NOOP("LibraryView", "Nouvelle page"))};
    case WorkspaceSection::journal:
        return {libraryText(QT_TRANSLATE_NOOP("LibraryView", "Un moment pour vous")),
                libraryText(QT_TRANSLATE_NOOP(
                    "LibraryView", "Une pensée, une image, un instant de votre journée."))};
    case WorkspaceSection::all:
        break;
    }
    return {libraryText(QT_TRANSLATE_NOOP("LibraryView", "Aucun souvenir")),
            libraryText(QT_TRANSLATE_NOOP(
                "LibraryView", "Écrivez votre premier souvenir avec le bouton +, ou gardez une "
                               "trace de votre journée avec un mémo vocal."))};
}

// Composes all rows in display order, then hands them to update(). The order of the blocks below
// is the order on screen, and each block decides alone whether its row appears.
void LibraryTimelineModel::rebuild(const LibraryWindowState &state,
                                   const TimelineListInputs &inputs, const NoteSearch &search)
{
    QList<Row> rows;
    QList<TimelineSection> sections = inputs.modelExists
                                          ? state.timelineSections(inputs.memos, search)
                                          : QList<TimelineSection>();
    const bool agenda = state.workspaceSection == WorkspaceSection::journal;
    // An empty list under a selected memo tag is recorded in this flag and gets no emptyTimeline
    // row; the condition further down excludes that case.
    m_emptyTagNotice = inputs.modelExists && sections.isEmpty() && inputs.selectedMemoTag;

    // The journal section goes without the sync status, the draft row and, further down, the
    // section headers. Elsewhere the status row is added even when its text is empty.
    if (!agenda) {
        rows.append({RowKind::syncStatus, inputs.sync.text, {}, {}, {}});
        if (inputs.hasDrafts)
            rows.append({RowKind::resumeDraft,
                         libraryText(QT_TRANSLATE_NOOP("LibraryView", "Reprendre un brouillon")),
                         {},
                         {},
                         {}});
    }
    // Tells "no model yet" (no value) from "model present, nothing typed" (an empty string), so
    // the banner and card checks can treat the two differently.
    const std::optional<QString> typed =
        inputs.modelExists ? std::optional<QString>(inputs.searchText) : std::nullopt;
    if (state.showsStreakBanner(typed))
        rows.append({RowKind::streakBanner,
                     {},
                     state.rhythm.current >= 1 ? streakHint(state.rhythm) : QString(),
                     {},
                     {}});
    if (state.showsPromptCard(typed))
        rows.append({RowKind::promptCard, state.prompt, {}, {}, {}});
    // Emptiness is announced only once neither the memos nor the journal are loading; otherwise
    // the empty text would show while entries are still on their way.
    if (inputs.modelExists && !inputs.modelLoading && !state.journalLoading && sections.isEmpty() &&
        !inputs.selectedMemoTag) {
        const auto [title, detail] = emptyTimelineTexts(state, inputs.searchText);
        rows.append({RowKind::emptyTimeline, title, detail, {}, {}});
    }
    if (inputs.errorMessage)
        rows.append({RowKind::libraryError, *inputs.errorMessage, {}, {}, {}});
    if (inputs.unreadableCount > 0)
        rows.append({RowKind::unreadable,
                     QCoreApplication::translate(
                         "LibraryView",
                         "%n fichier(s) de métadonnées sont illisibles. Les enregistrements "
                         "correspondants sont toujours sur l'appareil.",
                         nullptr, int(inputs.unreadableCount)),
                     {},
                     {},
                     {}});
    if (inputs.sync.needsReconnection)
        rows.append(
            {RowKind::reconnection,
             libraryText(QT_TRANSLATE_NOOP("LibraryView", "Reconnexion à Nextcloud nécessaire")),
             libraryText(QT_TRANSLATE_NOOP("LibraryView",
                                           "Vos souvenirs restent sur cet appareil. Ils "
                                           "repartiront dès que l'accès sera rétabli.")),
             {},
             {}});
    if (inputs.recoveredCount > 0)
        rows.append({RowKind::interrupted,
                     QCoreApplication::translate(
                         "LibraryView", "%n enregistrement(s) interrompu(s) ont été récupérés.",
                         nullptr, int(inputs.recoveredCount)),
                     {},
                     {},
                     {}});
    if (state.scope != JournalScope::written && !inputs.memoTags.isEmpty())
        rows.append(
            {RowKind::memoTags, libraryText(QT_TRANSLATE_NOOP("LibraryView", "Tags")), {}, {}, {}});
    if (state.journalLoading && state.scope != JournalScope::voice) {
        // The three cards share their kind and have no ID. rowIdentities() tells them apart by
        // their order, 0, 1 and 2.
        for (int i = 0; i < 3; ++i)
            rows.append({RowKind::loading,
                         libraryText(QT_TRANSLATE_NOOP("LibraryView", "Chargement des souvenirs…")),
                         {},
                         {},
                         {}});
    }
    // The texts of memo and page rows are made when a row is drawn: a listing has thousands.
    for (const TimelineSection &section : std::as_const(sections)) {
        if (!agenda)
            rows.append({RowKind::sectionHeader, section.title, {}, section.id, {}});
        for (const TimelineItem &item : section.items)
            rows.append({item.isWritten() ? RowKind::page : RowKind::memo, {}, {}, item.id, item});
    }
    // The times and days of memo and page rows are written in the calendar's zone and language.
    const bool datesChanged = !m_calendar || m_calendar->timeZone != state.calendar.timeZone ||
                              m_calendar->locale != state.calendar.locale ||
                              m_datesLocale != QLocale();
    // The old calendar and locale had to be compared before being replaced here. They are in turn
    // replaced before update(), whose signals can make a view ask for texts at once, and those
    // must already use the new zone and language.
    m_calendar = state.calendar;
    m_datesLocale = QLocale();
    if (datesChanged)
        ++m_textsGeneration;
    // Moved only now because the loop above reads the sections; the rows hold their own items.
    m_sections = std::move(sections);
    update(std::move(rows), datesChanged);
}

namespace {

// Tells whether a row's content can be left as drawn. Two missing items are the same, one missing
// item is a difference.
bool sameItem(const std::optional<TimelineItem> &a, const std::optional<TimelineItem> &b)
{
    if (!a || !b)
        return !a && !b;
    // The kinds must be known to match before the contents are read, since a written item is asked
    // for its summary and any other for its memo.
    if (a->id != b->id || a->date != b->date || a->isWritten() != b->isWritten())
        return false;
    // Listings made from the same reading share their summaries and memos.
    if (a->isWritten())
        return &a->summary() == &b->summary() || a->summary() == b->summary();
    return &a->memo() == &b->memo() || a->memo() == b->memo();
}

// Compares identity alone, not content. It needs no occurrence number because update() uses it
// place by place on lists of equal length.
bool sameRow(const LibraryTimelineModel::Row &a, const LibraryTimelineModel::Row &b)
{
    return a.kind == b.kind && a.itemID == b.itemID;
}

// A row's identity, kept from one build to the next: its kind with its item or section, and its
// place among the rows of the same kind and item (the loading cards).
struct RowIdentity {
    LibraryTimelineModel::RowKind kind;
    QString itemID;
    int occurrence = 0;
    bool operator==(const RowIdentity &) const = default;
};

// Hashes the same three fields that equality compares; a field added to one must not be forgotten
// in the other, or equal identities could be missed in a QHash.
size_t qHash(const RowIdentity &identity, size_t seed = 0)
{
    return qHashMulti(seed, int(identity.kind), identity.itemID, identity.occurrence);
}

QList<RowIdentity> rowIdentities(const QList<LibraryTimelineModel::Row> &rows)
{
    // The result runs parallel to the rows: identity i belongs to row i.
    QList<RowIdentity> identities;
    identities.reserve(rows.size());
    for (const LibraryTimelineModel::Row &row : rows) {
        RowIdentity identity{row.kind, row.itemID, 0};
        // Only rows without an item or section repeat one another.
        if (row.itemID.isEmpty())
            for (auto earlier = identities.crbegin(); earlier != identities.crend(); ++earlier)
                if (earlier->kind == row.kind && earlier->itemID.isEmpty()) {
                    // The search runs backwards, so the first match is the latest one and carries
                    // the highest number so far.
                    identity.occurrence = earlier->occurrence + 1;
                    break;
                }
        identities.append(identity);
    }
    return identities;
}

// The longest run of increasing places (each -1 place left out), as flags over the places given.
QList<bool> longestIncreasingRun(const QList<qsizetype> &places)
{
    // tails[k]: the index (into places) of the smallest last place of a run of length k + 1.
    QList<qsizetype> tails;
    // previous[i] links a place to the one before it in its run, or is -1 at the start of a run.
    QList<qsizetype> previous(places.size(), -1);
    for (qsizetype i = 0; i < places.size(); ++i) {
        if (places[i] < 0)
            continue;
        // Places {2, 0, -1, 1, 3} give tails of 0, then 1 (place 0 replaces 2), then 1 3, then 1 3
        // 4, as indexes. Following the links back from 4 keeps 4, 3 and 1, so the flags are no,
        // yes, no, yes, yes. An equal place replaces a tail instead of extending the run, so two
        // old rows are never both kept for one new place.
        const auto at =
            std::lower_bound(tails.begin(), tails.end(), places[i],
                             [&](qsizetype tail, qsizetype place) { return places[tail] < place; });
        const qsizetype length = at - tails.begin();
        previous[i] = length > 0 ? tails[length - 1] : -1;
        if (at == tails.end())
            tails.append(i);
        else
            *at = i;
    }
    QList<bool> kept(places.size(), false);
    // The last tail ends the longest run. With no usable place at all the walk does not start and
    // nothing is kept.
    for (qsizetype i = tails.isEmpty() ? -1 : tails.last(); i >= 0; i = previous[i])
        kept[i] = true;
    return kept;
}

// The runs of places whose flag is the one given, as first and last places, in order.
QList<std::pair<qsizetype, qsizetype>> runsOf(const QList<bool> &flags, bool flag)
{
    // Both ends are inclusive, as beginRemoveRows and beginInsertRows expect: flags yes, no, no,
    // yes searched for "no" give the single run 1 to 2.
    QList<std::pair<qsizetype, qsizetype>> runs;
    for (qsizetype first = 0; first < flags.size();) {
        if (flags[first] != flag) {
            ++first;
            continue;
        }
        qsizetype last = first;
        while (last + 1 < flags.size() && flags[last + 1] == flag)
            ++last;
        runs.append({first, last});
        first = last + 1;
    }
    return runs;
}

// The most runs of rows removed and inserted announced one by one.
constexpr qsizetype mostRuns = 16;

} // namespace

// Takes one of three ways: same identities in the same order only refresh contents; a few runs of
// differences are removed and inserted; many are taken as one layout change. itemsChanged says
// that the texts of memo and page rows read differently even where their items are equal.
void LibraryTimelineModel::update(QList<Row> rows, bool itemsChanged)
{
    // The rows that stay where they are relative to each other are kept, the others removed and
    // the new ones inserted, so that the list keeps its selection and measures only what changed.
    const bool sameRows = m_rows.size() == rows.size() &&
                          std::equal(m_rows.cbegin(), m_rows.cend(), rows.cbegin(), sameRow);
    if (sameRows) {
        // No row has arrived, so every flag is false and each row is compared with its
        // predecessor.
        replaceRows(rows, QList<bool>(rows.size(), false), itemsChanged);
        return;
    }
    const QList<RowIdentity> oldIdentities = rowIdentities(m_rows);
    const QList<RowIdentity> newIdentities = rowIdentities(rows);
    QHash<RowIdentity, qsizetype> newPlaces;
    newPlaces.reserve(newIdentities.size());
    for (qsizetype j = 0; j < newIdentities.size(); ++j)
        newPlaces.insert(newIdentities[j], j);
    // places[i] is where old row i stands in the new list, or -1 when it is gone.
    QList<qsizetype> places(m_rows.size(), -1);
    for (qsizetype i = 0; i < m_rows.size(); ++i)
        places[i] = newPlaces.value(oldIdentities[i], -1);
    const QList<bool> kept = longestIncreasingRun(places);
    // Rows start out as arriving, and those matched by a kept old row are struck off. With the
    // places {2, 0, -1, 1, 3}, old rows 0 and 2 are removed and new row 2 is inserted: a row that
    // moved is taken out and put back.
    QList<bool> arrives(rows.size(), true);
    for (qsizetype i = 0; i < m_rows.size(); ++i)
        if (kept[i])
            arrives[places[i]] = false;

    const QList<std::pair<qsizetype, qsizetype>> removed = runsOf(kept, false);
    const QList<std::pair<qsizetype, qsizetype>> inserted = runsOf(arrives, true);
    if (removed.size() + inserted.size() > mostRuns) {
        // Changes scattered over the rows (a merge's memos and pages between one another): the
        // rows are taken at once and the kept ones followed, since each run moves the rows
        // after it.
        Q_EMIT layoutAboutToBeChanged();
        // The persistent indexes are read while they still carry old row numbers, which is what
        // places is indexed by.
        const QModelIndexList from = persistentIndexList();
        QModelIndexList to;
        to.reserve(from.size());
        for (const QModelIndex &index : from) {
            // Looks at places, not at kept, so a row that moved out of order is followed too. An
            // index whose row is gone becomes invalid.
            const qsizetype place = places.value(index.row(), -1);
            to.append(place >= 0 ? createIndex(int(place), 0) : QModelIndex());
        }
        m_rows = std::move(rows);
        changePersistentIndexList(from, to);
        Q_EMIT layoutChanged();
        return;
    }
    // Removed runs are numbered by the old list, so they go from last to first: removing rows 2 to
    // 2 leaves run 0 to 0 where it was, while the other order would shift it.
    for (auto run = removed.crbegin(); run != removed.crend(); ++run) {
        beginRemoveRows({}, int(run->first), int(run->second));
        m_rows.remove(run->first, run->second - run->first + 1);
        endRemoveRows();
    }
    // Inserted runs are numbered by the new list and go from first to last. By the time a run is
    // inserted, all rows before it are in place, so its first row is already its final position.
    for (const auto &[first, last] : inserted) {
        beginInsertRows({}, int(first), int(last));
        // The list is put together once per run, by moving the existing rows around the new ones,
        // instead of shifting the tail for each row inserted.
        QList<Row> joined;
        joined.reserve(m_rows.size() + last - first + 1);
        std::move(m_rows.begin(), m_rows.begin() + first, std::back_inserter(joined));
        joined.append(rows.mid(first, last - first + 1));
        std::move(m_rows.begin() + first, m_rows.end(), std::back_inserter(joined));
        m_rows = std::move(joined);
        endInsertRows();
    }
    // The rows now match the new list in number and identity, but the kept ones still have their
    // old contents. The arrival flags spare the inserted ones a second announcement.
    replaceRows(rows, arrives, itemsChanged);
}

// Takes over the contents of rows whose identities already agree. m_rows, rows and arrived must
// have the same length, since one index is used for all three.
void LibraryTimelineModel::replaceRows(const QList<Row> &rows, const QList<bool> &arrived,
                                       bool itemsChanged)
{
    for (qsizetype first = 0; first < rows.size();) {
        const auto changed = [&](qsizetype j) {
            const Row &was = m_rows[j];
            const Row &now = rows[j];
            return !arrived[j] && ((itemsChanged && now.item) || was.title != now.title ||
                                   was.detail != now.detail || !sameItem(was.item, now.item));
        };
        if (!changed(first)) {
            // Also copied when nothing visible changed, so that the row holds the item of the
            // latest listing and the next comparison is made against that one.
            m_rows[first] = rows[first];
            ++first;
            continue;
        }
        // Neighbouring changes are gathered into one signal: if rows 3, 4 and 5 differ,
        // dataChanged is sent once, for 3 to 5. Each row is compared before it is overwritten, as
        // afterwards it would look unchanged.
        qsizetype last = first;
        while (last + 1 < rows.size() && changed(last + 1))
            ++last;
        for (qsizetype j = first; j <= last; ++j)
            m_rows[j] = rows[j];
        Q_EMIT dataChanged(index(int(first)), index(int(last)));
        first = last + 1;
    }
}

qsizetype LibraryTimelineModel::indexOfItem(const QString &itemID) const
{
    for (qsizetype i = 0; i < m_rows.size(); ++i) {
        // Section headers also store an ID, the section's, so a row counts only if it has an item.
        if (m_rows[i].item && m_rows[i].itemID == itemID)
            return i;
    }
    return -1;
}

int LibraryTimelineModel::rowCount(const QModelIndex &parent) const
{
    // A flat list: the rows belong to the invalid root index, and a row has no children.
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant LibraryTimelineModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const Row &row = m_rows[index.row()];
    switch (role) {
    case Qt::DisplayRole:
    case TitleRole:
        return rowTitle(row);
    case Qt::AccessibleTextRole: {
        // The item can be read without a check because rebuild() gives each memo row one. Playback
        // and backup states reach the spoken text through the label.
        if (row.kind == RowKind::memo)
            return memoSpokenLabel(memoLabel(row.item->memo()), QLocale(), timeZone());
        const QString title = rowTitle(row);
        // A warning is announced as one.
        if (row.kind == RowKind::libraryError || row.kind == RowKind::unreadable)
            return libraryText(QT_TRANSLATE_NOOP("LibraryView", "Attention. ")) + title;
        // The streak's detail is left out here because it is returned as the accessible
        // description, and would otherwise be given twice.
        if (row.kind == RowKind::streakBanner)
            return title;
        const QString detail = rowDetail(row);
        return detail.isEmpty() ? title : title + QStringLiteral(", ") + detail;
    }
    case Qt::AccessibleDescriptionRole:
        // What activating the row does, or what the streak means.
        if (row.kind == RowKind::streakBanner)
            return row.detail;
        if (row.kind == RowKind::reconnection)
            return libraryText(
                QT_TRANSLATE_NOOP("LibraryView", "Ouvre les réglages de synchronisation"));
        return {};
    case KindRole:
        return int(row.kind);
    case DetailRole:
        return rowDetail(row);
    case ItemIDRole:
        // For a section header this is the section's ID; for rows with neither item nor section it
        // is empty.
        return row.itemID;
    case ObjectNameRole:
        switch (row.kind) {
        case RowKind::sectionHeader:
            return QStringLiteral("journal.section.heading");
        case RowKind::resumeDraft:
            return QStringLiteral("journal.resume");
        case RowKind::streakBanner:
            return QStringLiteral("journal.streak");
        case RowKind::promptCard:
            return QStringLiteral("journal.prompt");
        default:
            return {};
        }
    default:
        return {};
    }
}

Qt::ItemFlags LibraryTimelineModel::flags(const QModelIndex &index) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return Qt::NoItemFlags;
    const RowKind kind = m_rows[index.row()].kind;
    // Only memos and pages can be selected and dragged. The other rows stay enabled so that they
    // can still react to a click.
    if (kind == RowKind::memo || kind == RowKind::page)
        return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled;
    return Qt::ItemIsEnabled;
}

} // namespace brivalen

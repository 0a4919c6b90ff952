#pragma once

#include "app/journal/JournalBrowsing.h"
#include "core/journal/JournalEntryFile.h"
#include "core/notes/JournalSummary.h"
#include "core/vault/MemoMetadata.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QUuid>

#include <memory>
#include <optional>

namespace brivalen {

// The timeline the content column shows: every note, the agenda of one day, or the pages of one
// folder.
enum class WorkspaceSection { all, journal, pages };

// The kinds of item the timeline shows.
enum class JournalScope { all, written, voice };

// The date range of the timeline.
enum class JournalPeriod { all, week, month, year };

// What the window shows in place of its content and detail columns.
enum class CalendarDestination { calendar, reminders };

// The column a narrow window brings forward.
enum class SplitColumn { sidebar, content, detail };

QString rawText(JournalScope scope);
QString rawText(JournalPeriod period);
// "Toutes les dates", "7 derniers jours", "30 derniers jours", "Cette année".
QString periodLabel(JournalPeriod period);
// "Tout", "Écrits", "Voix".
QString scopeLabel(JournalScope scope);

// The value of one sidebar row. Two items are equal when they have the same kind and payload.
struct SidebarItem {
    enum class Kind { allNotes, agenda, calendar, reminders, pages, folder, tag, collection, note };

    Kind kind = Kind::allNotes;
    QList<QUuid> path; // folder: the ancestors from the top, then the folder itself
    QString text;      // tag, collection, or the revision file name of a note

    static SidebarItem allNotes() { return {Kind::allNotes, {}, {}}; }
    static SidebarItem agenda() { return {Kind::agenda, {}, {}}; }
    static SidebarItem calendar() { return {Kind::calendar, {}, {}}; }
    static SidebarItem reminders() { return {Kind::reminders, {}, {}}; }
    static SidebarItem pages() { return {Kind::pages, {}, {}}; }
    static SidebarItem folder(const QList<QUuid> &path) { return {Kind::folder, path, {}}; }
    static SidebarItem tag(const QString &name) { return {Kind::tag, {}, name}; }
    static SidebarItem collection(const QString &name) { return {Kind::collection, {}, name}; }
    static SidebarItem note(const QString &filename) { return {Kind::note, {}, filename}; }

    bool operator==(const SidebarItem &) const = default;
};

size_t qHash(const SidebarItem &item, size_t seed = 0);

// The summaries and memos a timeline was computed from. Its items refer to them instead of
// holding copies: a summary is large, and a listing has thousands of items.
struct TimelineSource {
    QList<JournalSummary> summaries;
    QList<Memo> memos;
};

// One row of the timeline: a written entry or page, or a voice memo.
struct TimelineItem {
    // An item of its own, holding the one summary or memo it shows.
    TimelineItem(QString id, std::optional<QDateTime> date, JournalSummary summary);
    TimelineItem(QString id, std::optional<QDateTime> date, Memo memo);
    // The item of one summary (written) or one memo of a shared source.
    TimelineItem(QString id, std::optional<QDateTime> date,
                 std::shared_ptr<const TimelineSource> source, bool written, qsizetype index);

    QString id; // "written.<revision file name>" or "voice.<memo identifier>"
    std::optional<QDateTime> date;

    bool isWritten() const { return m_written; }
    const JournalSummary &summary() const { return m_source->summaries.at(m_index); }
    const Memo &memo() const { return m_source->memos.at(m_index); }

private:
    std::shared_ptr<const TimelineSource> m_source;
    bool m_written = true;
    qsizetype m_index = 0;
};

// One section of the timeline: a month, the undated items, or the pages of a folder.
struct TimelineSection {
    QString id; // "pages", "locked", or "<year>-<month>"
    QString title;
    QList<TimelineItem> items;
};

// The kind of a summary: its document's kind, else a page under "pages/", else a journal entry.
JournalDocument::Kind summaryKind(const JournalSummary &summary);
// The folder path of a summary's document, empty without one.
QList<QUuid> summaryFolders(const JournalSummary &summary);

} // namespace brivalen

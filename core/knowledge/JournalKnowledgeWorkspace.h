#pragma once

#include "core/knowledge/JournalSemanticSearch.h"
#include "core/notes/JournalSummary.h"
#include "core/notes/JournalVoiceIndex.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QUuid>

#include <functional>
#include <optional>

namespace brivalen {

// What the knowledge workspace shows: the notes and voice memos of one section, narrowed by a
// text query, widened by semantic matches, or replaced by the rule of a selected saved view. A
// plain computation over the workspace state and the in-memory indexes; nothing is cached.
class JournalKnowledgeWorkspace {
public:
    enum class SectionKind {
        all,
        voice,
        inbox,
        projects,
        favorites,
        recent,
        review,
        actions,
        views,
        calendarTasks
    };
    enum class Layout { list, table, kanban };

    // The transient state of an open workspace.
    struct State {
        SectionKind section = SectionKind::all;
        QString query;
        std::optional<JournalEntryFile> selectedView;
        Layout layout = Layout::list;
        bool semanticEnabled = false;
        QList<JournalSemanticID> semanticMatches;
    };

    // The indexes the workspace reads.
    struct Sources {
        // The application's note search (a blank query gives every note).
        std::function<QList<JournalSummary>(const QString &)> searchNotes;
        JournalVoiceIndex voiceIndex;
        // Most recently opened first.
        QList<QUuid> recentlyOpenedNotes;
        std::function<QDateTime()> now;
    };

    static QList<SectionKind> allSections();
    static QString title(SectionKind section);
    static QList<Layout> allLayouts();
    static QString title(Layout layout);
    // Every section, the server tasks only when some calendar account reads a calendar.
    static QList<SectionKind> availableSections(bool calendarsHaveReadPaths);

    JournalKnowledgeWorkspace(State state, Sources sources);

    // The rule of the selected saved-view note; none when nothing is selected or the note no
    // longer resolves.
    std::optional<JournalSavedView> selectedRule() const;
    bool includes(const JournalSummary &note, const QDateTime &now) const;
    QList<JournalSummary> visibleNotes() const;
    QList<JournalVoiceSummary> visibleMemos() const;
    // The first passage of the note that holds the query, else whose words cover the query's.
    std::optional<JournalSourcePassage> matchingPassage(const JournalSummary &note) const;
    Layout effectiveLayout() const;

private:
    bool semanticExtrasApply() const;
    bool includes(const JournalSummary &note, const QDateTime &now,
                  const std::optional<JournalSavedView> &rule) const;

    State m_state;
    Sources m_sources;
};

} // namespace brivalen

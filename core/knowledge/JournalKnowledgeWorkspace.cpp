#include "core/knowledge/JournalKnowledgeWorkspace.h"

#include "core/notes/JournalTextFolding.h"
#include "core/notes/JournalTextSearch.h"

#include <QCoreApplication>
#include <QHash>
#include <QSet>

#include <algorithm>

namespace brivalen {

namespace {

bool flag(const std::optional<bool> &value)
{
    return value.value_or(false);
}

bool holdsSavedView(const JournalSummary &note)
{
    return note.knowledge && note.knowledge->savedView.has_value();
}

// Every query token begins at least one of the text's tokens.
bool tokensCover(const QString &text, const QStringList &queryTokens)
{
    if (queryTokens.isEmpty())
        return false;
    const QStringList tokens = JournalTextSearch::tokenize(text);
    return std::all_of(queryTokens.begin(), queryTokens.end(), [&](const QString &wanted) {
        return std::any_of(tokens.begin(), tokens.end(),
                           [&](const QString &token) { return token.startsWith(wanted); });
    });
}

} // namespace

QList<JournalKnowledgeWorkspace::SectionKind> JournalKnowledgeWorkspace::allSections()
{
    return {SectionKind::all,          SectionKind::voice,     SectionKind::inbox,
            SectionKind::projects,     SectionKind::favorites, SectionKind::recent,
            SectionKind::review,       SectionKind::actions,   SectionKind::views,
            SectionKind::calendarTasks};
}

QString JournalKnowledgeWorkspace::title(SectionKind section)
{
    switch (section) {
    case SectionKind::all:
        return QCoreApplication::translate("JournalKnowledgeWorkspace", "Toutes les notes");
    case SectionKind::voice:
        return QCoreApplication::translate("JournalKnowledgeWorkspace", "Souvenirs vocaux");
    case SectionKind::inbox:
        return QCoreApplication::translate("JournalKnowledgeWorkspace", "Boîte de réception");
    case SectionKind::projects:
        return QCoreApplication::translate("JournalKnowledgeWorkspace", "Projets");
    case SectionKind::favorites:
        return QCoreApplication::translate("JournalKnowledgeWorkspace", "Favoris");
    case SectionKind::recent:
        return QCoreApplication::translate("JournalKnowledgeWorkspace", "Notes récentes");
    case SectionKind::review:
        return QCoreApplication::translate("JournalKnowledgeWorkspace", "À revoir");
    case SectionKind::actions:
        return QCoreApplication::translate("JournalKnowledgeWorkspace", "Actions ouvertes");
    case SectionKind::views:
        return QCoreApplication::translate("JournalKnowledgeWorkspace", "Vues enregistrées");
    case SectionKind::calendarTasks:
        return QCoreApplication::translate("JournalKnowledgeWorkspace", "Tâches du serveur");
    }
    return {};
}

QList<JournalKnowledgeWorkspace::Layout> JournalKnowledgeWorkspace::allLayouts()
{
    return {Layout::list, Layout::table, Layout::kanban};
}

QString JournalKnowledgeWorkspace::title(Layout layout)
{
    switch (layout) {
    case Layout::list:
        return QCoreApplication::translate("JournalKnowledgeWorkspace", "Liste");
    case Layout::table:
        return QCoreApplication::translate("JournalKnowledgeWorkspace", "Tableau");
    case Layout::kanban:
        return QCoreApplication::translate("JournalKnowledgeWorkspace", "Kanban");
    }
    return {};
}

QList<JournalKnowledgeWorkspace::SectionKind>
JournalKnowledgeWorkspace::availableSections(bool calendarsHaveReadPaths)
{
    QList<SectionKind> sections = allSections();
    if (!calendarsHaveReadPaths)
        sections.removeAll(SectionKind::calendarTasks);
    return sections;
}

JournalKnowledgeWorkspace::JournalKnowledgeWorkspace(State state, Sources sources)
    : m_state(std::move(state))
    , m_sources(std::move(sources))
{
}

std::optional<JournalSavedView> JournalKnowledgeWorkspace::selectedRule() const
{
    if (!m_state.selectedView)
        return std::nullopt;
    for (const JournalSummary &note : m_sources.searchNotes(QString()))
        if (note.file == *m_state.selectedView)
            return note.knowledge ? note.knowledge->savedView : std::nullopt;
    return std::nullopt;
}

bool JournalKnowledgeWorkspace::includes(const JournalSummary &note, const QDateTime &now) const
{
    return includes(note, now, selectedRule());
}

bool JournalKnowledgeWorkspace::includes(const JournalSummary &note, const QDateTime &now,
                                         const std::optional<JournalSavedView> &rule) const
{
    if (rule)
        return note.matchesSavedView(*rule, now);
    if (m_state.section == SectionKind::views)
        return holdsSavedView(note);
    if (holdsSavedView(note))
        return false;
    const std::optional<JournalKnowledge> &knowledge = note.knowledge;
    const auto status = knowledge ? knowledge->status : std::nullopt;
    switch (m_state.section) {
    case SectionKind::all:
        return true;
    case SectionKind::voice:
        return note.hasAudio;
    case SectionKind::inbox:
        return status == JournalKnowledgeStatus::inbox;
    case SectionKind::projects:
        return knowledge && flag(knowledge->isProject) &&
               status != JournalKnowledgeStatus::archived;
    case SectionKind::favorites:
        return knowledge && flag(knowledge->favorite);
    case SectionKind::review:
        return knowledge && knowledge->reviewAt && *knowledge->reviewAt <= now;
    case SectionKind::actions:
        return !note.openActions.isEmpty();
    case SectionKind::recent:
    case SectionKind::calendarTasks:
    case SectionKind::views:
        return false;
    }
    return false;
}

bool JournalKnowledgeWorkspace::semanticExtrasApply() const
{
    return m_state.semanticEnabled && !m_state.query.isEmpty() &&
           !m_state.semanticMatches.isEmpty();
}

QList<JournalSummary> JournalKnowledgeWorkspace::visibleNotes() const
{
    const QDateTime now = m_sources.now();
    QList<JournalSummary> merged = m_sources.searchNotes(m_state.query);
    if (semanticExtrasApply()) {
        QSet<JournalEntryFile> found;
        for (const JournalSummary &note : merged)
            found.insert(note.file);
        QHash<JournalEntryFile, JournalSummary> all;
        for (const JournalSummary &note : m_sources.searchNotes(QString()))
            all.insert(note.file, note);
        for (const JournalSemanticID &match : m_state.semanticMatches) {
            if (!match.isNote())
                continue;
            const JournalEntryFile &file = std::get<JournalEntryFile>(match.value);
            if (found.contains(file))
                continue;
            if (const auto note = all.constFind(file); note != all.constEnd()) {
                merged.append(*note);
                found.insert(file);
            }
        }
    }

    if (m_state.section == SectionKind::recent) {
        QList<JournalSummary> visible;
        for (const QUuid &id : m_sources.recentlyOpenedNotes)
            for (const JournalSummary &note : merged)
                if (note.file.id == id)
                    visible.append(note);
        return visible;
    }
    // Filtered in place: a keystroke in a large journal copies no note twice.
    const std::optional<JournalSavedView> rule = selectedRule();
    merged.removeIf([&](const JournalSummary &note) { return !includes(note, now, rule); });
    return merged;
}

QList<JournalVoiceSummary> JournalKnowledgeWorkspace::visibleMemos() const
{
    if (m_state.section != SectionKind::all && m_state.section != SectionKind::voice &&
        !m_state.selectedView)
        return {};
    QList<JournalVoiceSummary> memos = m_sources.voiceIndex.search(m_state.query);
    if (semanticExtrasApply()) {
        QSet<MemoID> found;
        for (const JournalVoiceSummary &memo : memos)
            found.insert(memo.id());
        QHash<MemoID, const JournalVoiceSummary *> all;
        for (const JournalVoiceSummary &memo : m_sources.voiceIndex.memos())
            all.insert(memo.id(), &memo);
        for (const JournalSemanticID &match : m_state.semanticMatches) {
            if (match.isNote())
                continue;
            const MemoID &id = std::get<MemoID>(match.value);
            if (found.contains(id))
                continue;
            if (const auto memo = all.constFind(id); memo != all.constEnd()) {
                memos.append(**memo);
                found.insert(id);
            }
        }
    }
    const std::optional<JournalSavedView> rule = selectedRule();
    if (!rule)
        return memos;
    QSet<MemoID> ruled;
    for (const JournalVoiceSummary &memo : m_sources.voiceIndex.search(rule->query))
        ruled.insert(memo.id());
    QList<JournalVoiceSummary> kept;
    for (const JournalVoiceSummary &memo : memos)
        if (ruled.contains(memo.id()) && memo.matchesSavedView(*rule, m_sources.now()))
            kept.append(memo);
    return kept;
}

std::optional<JournalSourcePassage>
JournalKnowledgeWorkspace::matchingPassage(const JournalSummary &note) const
{
    const QString &query = m_state.query;
    if (query.isEmpty())
        return std::nullopt;
    for (const JournalSourcePassage &passage : note.passages)
        if (standardContains(passage.text, query))
            return passage;
    const QStringList tokens = JournalTextSearch::tokenize(query);
    for (const JournalSourcePassage &passage : note.passages)
        if (tokensCover(passage.text, tokens))
            return passage;
    return std::nullopt;
}

JournalKnowledgeWorkspace::Layout JournalKnowledgeWorkspace::effectiveLayout() const
{
    if (m_state.section == SectionKind::projects || m_state.selectedView)
        return m_state.layout;
    return Layout::list;
}

} // namespace brivalen

#include "core/knowledge/JournalKnowledgeIndex.h"

#include "core/foundation/ChunkedWork.h"
#include "core/journal/JournalEntryStore.h"
#include "core/knowledge/JournalSourcePassages.h"
#include "core/knowledge/SourceTextReader.h"
#include "core/notes/JournalTextFolding.h"


#include <algorithm>
#include <atomic>
#include <vector>

namespace brivalen {

namespace {

constexpr qsizetype excerptLength = 180;
constexpr qsizetype excerptLead = 55;
// Entries summarised by one task of the thread pool.
constexpr qsizetype summaryTaskEntries = 64;

bool cancelled(const CancellationCheck &isCancelled)
{
    return isCancelled && isCancelled();
}

QHash<QUuid, QList<JournalEntryFile>> grouped(const QList<JournalEntryFile> &files)
{
    QHash<QUuid, QList<JournalEntryFile>> groups;
    for (const JournalEntryFile &file : files)
        groups[file.id].append(file);
    return groups;
}

QSet<JournalEntryFile> fileSet(const QList<JournalEntryFile> &files)
{
    return QSet<JournalEntryFile>(files.begin(), files.end());
}

// The previous group of an entry when it can stand for the listing's files.
const JournalKnowledgeIndex::Group *reusable(const JournalKnowledgeIndex::Groups &previous,
                                             const QUuid &id, const QList<JournalEntryFile> &files)
{
    const auto found = previous.constFind(id);
    if (found == previous.constEnd() || found->files != fileSet(files))
        return nullptr;
    for (const JournalSummary &note : found->notes)
        if (note.unreadable)
            return nullptr;
    return &*found;
}

} // namespace

JournalKnowledgeIndex::SummaryMaker
JournalKnowledgeIndex::storeSummaries(const JournalEntryStore &store,
                                      std::shared_ptr<SourceTextReader> reader)
{
    return [store, reader](const QList<JournalEntryFile> &files, bool withPassages,
                           const CancellationCheck &isCancelled) {
        JournalSummary::Options options;
        options.withPassages = withPassages;
        options.isCancelled = isCancelled;
        options.passages = [&](const JournalEntry &entry) {
            return JournalSourcePassages::passages(entry, reader.get(), isCancelled);
        };
        return JournalSummary::makeSummaries(files, store, options);
    };
}

JournalKnowledgeIndex::JournalKnowledgeIndex(Groups groups, QList<JournalSummary> notes,
                                             const QList<JournalSummary> &previous)
    : m_groups(std::move(groups))
    , m_notes(std::move(notes))
{
    QHash<JournalEntryFile, const JournalSummary *> byFile;
    for (const JournalSummary &summary : previous)
        byFile.insert(summary.file, &summary);
    for (JournalSummary &note : m_notes)
        if (const auto found = byFile.constFind(note.file); found != byFile.constEnd())
            note.passages = (*found)->passages;
}

QList<JournalSummary> JournalKnowledgeIndex::summaries(const QList<JournalEntryFile> &files,
                                                       const Groups &previous,
                                                       const SummaryMaker &make,
                                                       const CancellationCheck &isCancelled)
{
    const auto groups = grouped(files);
    QList<QUuid> ids;
    ids.reserve(groups.size());
    for (auto group = groups.cbegin(); group != groups.cend(); ++group)
        ids.append(group.key());

    // Reading and summarising dominate: a large journal is spread over the thread pool a few
    // entries per task; a small one stays on this thread.
    std::vector<QList<JournalSummary>> made(size_t(ids.size()));
    std::atomic_bool stopped = false;
    forEachInChunks(ids.size(), summaryTaskEntries, [&](qsizetype i) {
        if (stopped || cancelled(isCancelled)) {
            stopped = true;
            return;
        }
        const QList<JournalEntryFile> &group = groups.find(ids.at(i)).value();
        if (const Group *kept = reusable(previous, ids.at(i), group))
            made[size_t(i)] = kept->notes;
        else
            made[size_t(i)] = make(group, false, isCancelled);
    });
    if (stopped)
        return {};

    QList<JournalSummary> result;
    result.reserve(files.size());
    for (const QList<JournalSummary> &entry : made)
        result.append(entry);
    std::sort(result.begin(), result.end(),
              [](const auto &a, const auto &b) { return a.file.filename < b.file.filename; });
    return result;
}

JournalKnowledgeIndex JournalKnowledgeIndex::build(const QList<JournalEntryFile> &files,
                                                   const Groups &previous, const SummaryMaker &make,
                                                   const CancellationCheck &isCancelled)
{
    JournalKnowledgeIndex index;
    const auto groups = grouped(files);
    for (auto group = groups.cbegin(); group != groups.cend(); ++group) {
        if (cancelled(isCancelled))
            return {};
        Group made;
        if (const Group *kept = reusable(previous, group.key(), group.value()))
            made = *kept;
        else
            made = {fileSet(group.value()), make(group.value(), true, isCancelled)};
        index.m_notes.append(made.notes);
        index.m_groups.insert(group.key(), std::move(made));
    }
    std::sort(index.m_notes.begin(), index.m_notes.end(), JournalSummary::precedes);
    index.m_textIndex = JournalTextSearch::build(
        index.m_notes.size(), [&](qint64 i) { return index.searchTexts(i); }, isCancelled);
    if (cancelled(isCancelled))
        return {};
    for (const JournalSummary &note : std::as_const(index.m_notes)) {
        index.m_foldedTitles.append(JournalTextFolding::fold(note.title()));
        QStringList folded;
        for (const QString &text : note.matchTexts())
            folded.append(JournalTextFolding::fold(text));
        index.m_foldedTexts.append(folded);
    }
    index.m_ready = true;
    return index;
}

JournalKnowledgeIndex JournalKnowledgeIndex::refreshed(const QList<JournalEntryFile> &files) const
{
    const auto groups = grouped(files);
    Groups kept;
    for (auto group = m_groups.cbegin(); group != m_groups.cend(); ++group) {
        const auto listed = groups.constFind(group.key());
        if (listed != groups.constEnd() && fileSet(*listed) == group->files)
            kept.insert(group.key(), *group);
    }
    const bool nothingDropped = kept.size() == m_groups.size();
    const bool notesListed = std::all_of(m_notes.begin(), m_notes.end(), [&](const auto &note) {
        return groups.contains(note.file.id);
    });
    if (nothingDropped && notesListed)
        return *this;
    QList<JournalSummary> notes;
    for (const JournalSummary &note : m_notes)
        if (kept.contains(note.file.id))
            notes.append(note);
    return JournalKnowledgeIndex(std::move(kept), std::move(notes), m_notes);
}

QStringList JournalKnowledgeIndex::searchTexts(qint64 index) const
{
    const JournalSummary &note = m_notes[index];
    QStringList texts{note.title(), note.text, note.place ? note.place->name : QString(),
                      note.knowledge ? note.knowledge->source.value_or(QString()) : QString()};
    if (note.organization)
        texts << note.organization->tags << note.organization->collections;
    texts << note.attachmentNames;
    for (const JournalSourcePassage &passage : note.passages)
        texts << passage.text;
    return texts;
}

int JournalKnowledgeIndex::rankKey(qint64 index, const QString &query) const
{
    const JournalSummary &note = m_notes[index];
    int key = 0;
    if (m_ready) {
        const QString folded = JournalTextFolding::fold(query);
        if (m_foldedTitles[index].contains(folded))
            key += 8;
        const QStringList &texts = m_foldedTexts[index];
        if (folded.isEmpty() || std::any_of(texts.begin(), texts.end(), [&](const QString &text) {
                return text.contains(folded);
            }))
            key += 4;
    } else {
        if (standardContains(note.title(), query))
            key += 8;
        if (note.matches(query))
            key += 4;
    }
    if (note.knowledge && note.knowledge->favorite.value_or(false))
        key += 1;
    return key;
}

QList<JournalSummary> JournalKnowledgeIndex::search(const QString &query) const
{
    const QString trimmed = query.trimmed();
    if (trimmed.isEmpty())
        return m_notes;
    QList<JournalSummary> result;
    if (m_ready && !JournalTextSearch::tokenize(trimmed).isEmpty()) {
        const std::vector<qint64> hits =
            m_textIndex.search(trimmed, [&](qint64 i) { return qint64(rankKey(i, trimmed)); });
        for (const qint64 hit : hits)
            result.append(m_notes[hit]);
        return result;
    }
    for (const JournalSummary &note : m_notes)
        if (note.matches(trimmed))
            result.append(note);
    return result;
}

QString searchExcerpt(const QString &text, const QString &query)
{
    const QList<qsizetype> bounds = JournalTextFolding::characterBoundaries(text);
    const qsizetype count = bounds.size() - 1;
    auto excerptFrom = [&](qsizetype start) {
        const qsizetype end = std::min(count, start + excerptLength);
        const QString piece = text.mid(bounds[start], bounds[end] - bounds[start]);
        return start > 0 ? QStringLiteral("…") + piece : piece;
    };
    if (query.isEmpty())
        return excerptFrom(0);

    // The folded text, one character at a time, remembering where each character begins.
    QString folded;
    QList<qsizetype> foldedStarts;
    foldedStarts.reserve(count);
    for (qsizetype index = 0; index < count; ++index) {
        foldedStarts.append(folded.size());
        folded += JournalTextFolding::fold(
            QStringView(text).mid(bounds[index], bounds[index + 1] - bounds[index]));
    }
    auto characterAt = [&](qsizetype foldedOffset) {
        return qsizetype(std::upper_bound(foldedStarts.begin(), foldedStarts.end(), foldedOffset) -
                         foldedStarts.begin() - 1);
    };
    QStringList needles{JournalTextFolding::fold(query)};
    needles << JournalTextSearch::tokenize(query);
    for (const QString &needle : needles) {
        if (needle.isEmpty())
            continue;
        const qsizetype found = folded.indexOf(needle);
        if (found >= 0)
            return excerptFrom(std::max<qsizetype>(0, characterAt(found) - excerptLead));
    }
    return excerptFrom(0);
}

} // namespace brivalen

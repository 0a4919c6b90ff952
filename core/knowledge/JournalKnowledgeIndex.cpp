#include "core/knowledge/JournalKnowledgeIndex.h"

#include "core/foundation/ChunkedWork.h"
#include "core/journal/JournalEntryStore.h"
#include "core/knowledge/JournalSourcePassages.h"
#include "core/knowledge/SourceTextReader.h"
#include "core/notes/JournalTextFolding.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <numeric>
#include <tuple>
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

// The files in a fixed order, each once: two listings of the same files give equal lists.
QList<JournalEntryFile> fileSet(QList<JournalEntryFile> files)
{
    const auto key = [](const JournalEntryFile &file) {
        return std::tie(file.filename, file.directory, file.digest, file.id);
    };
    std::sort(
        files.begin(), files.end(),
        [&](const JournalEntryFile &a, const JournalEntryFile &b) { return key(a) < key(b); });
    files.erase(std::unique(files.begin(), files.end()), files.end());
    return files;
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

// A folded query looked for in many folded texts. The scan jumps (with the vectorised search
// for one UTF-16 unit) to each occurrence of the needle's rarest unit, as letter frequencies in
// French and English prose rank them, and compares the needle around it.
class JournalKnowledgeIndex::FoldedNeedle {
public:
    explicit FoldedNeedle(const QString &needle)
        : m_needle(needle)
    {
        int rarest = -1;
        for (qsizetype i = 0; i < m_needle.size(); ++i) {
            const int rarity = rarityOf(m_needle[i]);
            if (rarity > rarest) {
                rarest = rarity;
                m_anchor = i;
            }
        }
    }

    bool isEmpty() const { return m_needle.isEmpty(); }

    bool isIn(QStringView text) const
    {
        const qsizetype length = m_needle.size();
        if (length < 2 || text.size() < shortText)
            return std::search(text.begin(), text.end(), m_needle.begin(), m_needle.end()) !=
                   text.end();
        const QChar anchor = m_needle[m_anchor];
        const QStringView needle(m_needle);
        for (qsizetype found = text.indexOf(anchor, m_anchor); found >= 0;
             found = text.indexOf(anchor, found + 1)) {
            const qsizetype start = found - m_anchor;
            if (start + length > text.size())
                return false;
            if (text.sliced(start, length) == needle)
                return true;
        }
        return false;
    }

private:
    // Below this length a plain comparison at each position costs less than the jumps.
    static constexpr qsizetype shortText = 64;

    // Higher for units that folded prose holds less often.
    static int rarityOf(QChar unit)
    {
        static constexpr char common[] = " esaitnrulodcpmvqfbghjxyzwk";
        const char16_t code = unit.unicode();
        if (code < 0x80) {
            if (const char *at = std::strchr(common, char(code)); at && code != 0)
                return int(at - common);
            if (code == u'\n' || code == u'.' || code == u',' || code == u'\'')
                return 4;
            return int(sizeof common) + (code >= u'0' && code <= u'9' ? 0 : 1);
        }
        return int(sizeof common) + 2;
    }

    QString m_needle;
    qsizetype m_anchor = 0;
};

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
    , m_matchFolds(std::make_shared<MatchFolds>())
{
    // Without passages on either side there is nothing to carry over (the first summaries of a
    // journal, and every index until the full stage made them).
    const auto holdsPassages = [](const JournalSummary &note) { return !note.passages.isEmpty(); };
    if (previous.isEmpty() || (std::none_of(previous.cbegin(), previous.cend(), holdsPassages) &&
                               std::none_of(m_notes.cbegin(), m_notes.cend(), holdsPassages)))
        return;
    QHash<JournalEntryFile, const JournalSummary *> byFile;
    byFile.reserve(previous.size());
    for (const JournalSummary &summary : previous)
        byFile.insert(summary.file, &summary);
    // Written only where passages change, so that notes without any stay shared with the
    // caller's list instead of being copied.
    for (qsizetype i = 0; i < m_notes.size(); ++i) {
        const JournalSummary &note = std::as_const(m_notes)[i];
        const auto found = byFile.constFind(note.file);
        if (found != byFile.constEnd() &&
            (!note.passages.isEmpty() || !(*found)->passages.isEmpty()))
            m_notes[i].passages = (*found)->passages;
    }
}

QList<JournalSummary> JournalKnowledgeIndex::summaries(const QList<JournalEntryFile> &files,
                                                       const Groups &previous,
                                                       const SummaryMaker &make,
                                                       const CancellationCheck &isCancelled)
{
    // The entries in the order of their first file: a listing comes sorted by name and each
    // revision's name begins with its entry's, so the summaries gathered in that order mostly
    // need no sort.
    QHash<QUuid, QList<JournalEntryFile>> groups;
    groups.reserve(files.size());
    QList<QUuid> ids;
    ids.reserve(files.size());
    for (const JournalEntryFile &file : files) {
        auto group = groups.find(file.id);
        if (group == groups.end()) {
            group = groups.insert(file.id, {});
            ids.append(file.id);
        }
        group->append(file);
    }

    // Reading and summarising dominate: a large journal is spread over the thread pool a few
    // entries per task; a small one stays on this thread. The entries of one task that changed
    // are summarised together, so that the folders they share are checked once.
    std::vector<QList<JournalSummary>> made(size_t(ids.size()));
    std::atomic_bool stopped = false;
    const qsizetype tasks = (ids.size() + summaryTaskEntries - 1) / summaryTaskEntries;
    forEachInChunks(tasks, 1, [&](qsizetype task) {
        const qsizetype from = task * summaryTaskEntries;
        const qsizetype to = std::min(from + summaryTaskEntries, ids.size());
        QList<JournalEntryFile> changed;
        QHash<QUuid, qsizetype> places;
        for (qsizetype i = from; i < to; ++i) {
            if (stopped || cancelled(isCancelled)) {
                stopped = true;
                return;
            }
            const QList<JournalEntryFile> &group = groups.find(ids.at(i)).value();
            if (const Group *kept = reusable(previous, ids.at(i), group)) {
                made[size_t(i)] = kept->notes;
            } else {
                changed += group;
                places.insert(ids.at(i), i);
            }
        }
        if (changed.isEmpty())
            return;
        for (JournalSummary &summary : make(changed, false, isCancelled)) {
            const auto place = places.constFind(summary.file.id);
            if (place != places.constEnd())
                made[size_t(*place)].append(std::move(summary));
        }
    });
    if (stopped || cancelled(isCancelled))
        return {};

    const auto byName = [](const JournalSummary &a, const JournalSummary &b) {
        return a.file.filename < b.file.filename;
    };
    QList<JournalSummary> result;
    result.reserve(files.size());
    for (QList<JournalSummary> &entry : made) {
        if (entry.size() > 1)
            std::sort(entry.begin(), entry.end(), byName);
        result.append(std::move(entry));
    }
    if (!std::is_sorted(result.cbegin(), result.cend(), byName))
        std::sort(result.begin(), result.end(), byName);
    return result;
}

namespace {

// Rearranges both lists so that position i holds what position order[i] held.
void permuteInPlace(QList<JournalSummary> &notes, QList<JournalKnowledgeIndex::FoldedTexts> &folded,
                    const std::vector<qsizetype> &order)
{
    std::vector<bool> placed(order.size());
    for (qsizetype start = 0; start < qsizetype(order.size()); ++start) {
        if (placed[size_t(start)])
            continue;
        JournalSummary note = std::move(notes[start]);
        JournalKnowledgeIndex::FoldedTexts texts = std::move(folded[start]);
        qsizetype current = start;
        for (;;) {
            placed[size_t(current)] = true;
            const qsizetype next = order[size_t(current)];
            if (next == start) {
                notes[current] = std::move(note);
                folded[current] = std::move(texts);
                break;
            }
            notes[current] = std::move(notes[next]);
            folded[current] = std::move(folded[next]);
            current = next;
        }
    }
}

} // namespace

JournalKnowledgeIndex JournalKnowledgeIndex::build(const QList<JournalEntryFile> &files,
                                                   const Groups &previous, const SummaryMaker &make,
                                                   const CancellationCheck &isCancelled)
{
    JournalKnowledgeIndex index;
    const auto groups = grouped(files);
    QList<JournalSummary> notes;
    QList<FoldedTexts> folded;
    notes.reserve(files.size());
    folded.reserve(files.size());
    for (auto group = groups.cbegin(); group != groups.cend(); ++group) {
        if (cancelled(isCancelled))
            return {};
        Group made;
        if (const Group *kept = reusable(previous, group.key(), group.value()))
            made = *kept;
        else
            made = {fileSet(group.value()), make(group.value(), true, isCancelled), {}};
        if (made.folded.size() != made.notes.size()) {
            made.folded.clear();
            for (const JournalSummary &note : std::as_const(made.notes))
                made.folded.append(foldedTexts(note));
        }
        notes.append(made.notes);
        folded.append(made.folded);
        index.m_groups.insert(group.key(), std::move(made));
    }
    std::vector<qsizetype> order(size_t(notes.size()));
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(), [&](qsizetype a, qsizetype b) {
        return JournalSummary::precedes(notes[a], notes[b]);
    });
    // The notes of a large journal take megabytes: they are put in that order where they are,
    // rather than moved into a second list.
    permuteInPlace(notes, folded, order);
    if (notes.capacity() > notes.size() + notes.size() / 4)
        notes.squeeze();
    index.m_notes = std::move(notes);
    index.m_folded = std::move(folded);
    index.m_textIndex = JournalTextSearch::buildFolded(
        index.m_notes.size(), [&](qint64 i) { return index.m_folded[i].search; }, isCancelled);
    if (cancelled(isCancelled))
        return {};
    index.m_ready = true;
    return index;
}

JournalKnowledgeIndex JournalKnowledgeIndex::refreshed(const QList<JournalEntryFile> &files) const
{
    if (m_groups.isEmpty() && m_notes.isEmpty())
        return *this;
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
    // The notes kept are this index's own, passages and all: none has to be looked up.
    return JournalKnowledgeIndex(std::move(kept), std::move(notes), {});
}

QStringList JournalKnowledgeIndex::searchTexts(qint64 index) const
{
    return searchTexts(m_notes[index]);
}

QStringList JournalKnowledgeIndex::searchTexts(const JournalSummary &note)
{
    QStringList texts{note.title(), note.text, note.place ? note.place->name : QString(),
                      note.knowledge ? note.knowledge->source.value_or(QString()) : QString()};
    if (note.organization)
        texts << note.organization->tags << note.organization->collections;
    texts << note.attachmentNames;
    for (const JournalSourcePassage &passage : note.passages)
        texts << passage.text;
    return texts;
}

JournalKnowledgeIndex::FoldedTexts JournalKnowledgeIndex::foldedTexts(const JournalSummary &note)
{
    // Both lists mostly hold the same texts: each is folded once.
    QHash<QString, QString> folds;
    const auto folded = [&](const QStringList &texts) {
        QStringList result;
        result.reserve(texts.size());
        for (const QString &text : texts) {
            auto found = folds.constFind(text);
            if (found == folds.constEnd())
                found = folds.insert(text, JournalTextFolding::fold(text));
            result.append(*found);
        }
        return result;
    };
    const QStringList match = note.matchTexts();
    const QStringList search = searchTexts(note);
    return {folded(search), folded(match), match.contains(search.first())};
}

QStringList JournalKnowledgeIndex::foldedList(const QStringList &texts)
{
    QStringList result;
    result.reserve(texts.size());
    for (const QString &text : texts)
        result.append(JournalTextFolding::fold(text));
    return result;
}

const QList<QStringList> &JournalKnowledgeIndex::matchFolds() const
{
    std::call_once(m_matchFolds->once, [this] {
        // The notes of unchanged entries keep the texts that the last full stage folded.
        QHash<JournalEntryFile, const QStringList *> kept;
        for (const Group &group : m_groups)
            if (group.folded.size() == group.notes.size())
                for (qsizetype j = 0; j < group.notes.size(); ++j)
                    kept.insert(group.notes[j].file, &group.folded[j].match);
        QList<QStringList> &texts = m_matchFolds->texts;
        texts.resize(m_notes.size());
        QStringList *made = texts.data();
        forEachInChunks(m_notes.size(), summaryTaskEntries, [&](qsizetype i) {
            const auto found = kept.constFind(m_notes[i].file);
            made[i] = found != kept.constEnd() ? **found : foldedList(m_notes[i].matchTexts());
        });
    });
    return m_matchFolds->texts;
}

void JournalKnowledgeIndex::prepareSearch() const
{
    if (!m_ready && m_matchFolds)
        matchFolds();
}

int JournalKnowledgeIndex::rankKey(qint64 index, const QString &query) const
{
    if (m_ready)
        return rankKey(index, FoldedNeedle(JournalTextFolding::fold(query)), false);
    const JournalSummary &note = m_notes[index];
    int key = 0;
    if (standardContains(note.title(), query))
        key += 8;
    if (note.matches(query))
        key += 4;
    if (note.knowledge && note.knowledge->favorite.value_or(false))
        key += 1;
    return key;
}

int JournalKnowledgeIndex::rankKey(qint64 index, const FoldedNeedle &query, bool oneWord) const
{
    const JournalSummary &note = m_notes[index];
    const FoldedTexts &folded = m_folded[index];
    int key = 0;
    if (query.isIn(folded.search.first()))
        key += 8;
    // A hit of a one-word query holds the word in one of its word-index texts, which are all
    // match texts when the title is one of them.
    if (query.isEmpty() || (oneWord && folded.titleMatched) ||
        std::any_of(folded.match.begin(), folded.match.end(),
                    [&](const QString &text) { return query.isIn(text); }))
        key += 4;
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
    const QStringList tokens = JournalTextSearch::tokenize(trimmed);
    if (m_ready && !tokens.isEmpty()) {
        const QString folded = JournalTextFolding::fold(trimmed);
        const bool oneWord = tokens.size() == 1 && tokens.first() == folded;
        const FoldedNeedle needle(folded);
        const std::vector<qint64> hits = m_textIndex.search(
            trimmed, [&](qint64 i) { return qint64(rankKey(i, needle, oneWord)); });
        result.reserve(qsizetype(hits.size()));
        for (const qint64 hit : hits)
            result.append(m_notes[hit]);
        return result;
    }
    // What JournalSummary::matches() finds, over texts folded once rather than at each search.
    const QString folded = JournalTextFolding::fold(trimmed);
    const QList<QStringList> *folds = m_ready || !m_matchFolds ? nullptr : &matchFolds();
    std::vector<qsizetype> hits;
    for (qsizetype i = 0; i < m_notes.size(); ++i) {
        if (m_ready || folds) {
            const QStringList &texts = m_ready ? m_folded[i].match : (*folds)[i];
            if (std::any_of(texts.begin(), texts.end(),
                            [&](const QString &text) { return text.contains(folded); }))
                hits.push_back(i);
        } else if (m_notes[i].matches(trimmed)) {
            hits.push_back(i);
        }
    }
    result.reserve(qsizetype(hits.size()));
    for (const qsizetype hit : hits)
        result.append(m_notes[hit]);
    return result;
}

QString searchExcerpt(const QString &text, const QString &query)
{
    const QList<qsizetype> bounds = JournalTextFolding::characterBoundaries(text);
    const qsizetype count = bounds.size() - 1;
    auto isWordCharacter = [&](qsizetype index) {
        const QStringView character =
            QStringView(text).mid(bounds[index], bounds[index + 1] - bounds[index]);
        return JournalTextFolding::isWordScalar(character.toUcs4().value(0));
    };
    auto excerptFrom = [&](qsizetype start) {
        const qsizetype end = std::min(count, start + excerptLength);
        const QString piece = text.mid(bounds[start], bounds[end] - bounds[start]);
        if (start == 0)
            return piece;
        // A cut at a word's start reads as words left out; a cut inside one, as a word cut.
        return QStringLiteral("…") +
               (isWordCharacter(start - 1) ? QString() : QStringLiteral(" ")) + piece;
    };
    // The excerpt begins at a word, never inside one or on the punctuation that ends a sentence.
    // When no word begins between the cut and a match inside a word, the cut stays.
    auto wordStartFrom = [&](qsizetype cut, qsizetype match) {
        qsizetype start = cut;
        while (start > 0 && start < match &&
               (isWordCharacter(start - 1) || !isWordCharacter(start)))
            ++start;
        return start > 0 && isWordCharacter(start - 1) ? cut : start;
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
        if (found >= 0) {
            const qsizetype match = characterAt(found);
            return excerptFrom(wordStartFrom(std::max<qsizetype>(0, match - excerptLead), match));
        }
    }
    return excerptFrom(0);
}

} // namespace brivalen

#pragma once

#include "core/foundation/CancellationError.h"
#include "core/notes/JournalSummary.h"
#include "core/notes/JournalTextSearch.h"

#include <QHash>
#include <QList>
#include <QSet>

#include <functional>
#include <memory>
#include <mutex>

namespace brivalen {

class JournalEntryStore;
class SourceTextReader;

// The searchable collection of every entry and page with a word index over their texts and
// source passages. A plain value, rebuilt off the main thread in two stages after each listing
// of the journal store; unchanged entries keep their summaries (and passages) between builds.
class JournalKnowledgeIndex {
public:
    // The texts of one note folded (case and diacritics) for the word index and the ranking:
    // those of searchTexts() (the title first) and of matchTexts().
    struct FoldedTexts {
        QStringList search;
        QStringList match;
        // Whether the title is one of the texts of matchTexts().
        bool titleMatched = false;
    };
    struct Group {
        // In a fixed order, each once: an entry has a file or two, and a set of them would
        // take a table of its own for each.
        QList<JournalEntryFile> files;
        QList<JournalSummary> notes;
        // The folded texts of the notes, in their order, once an index was built with them: a
        // rebuild keeps them with an unchanged group instead of folding its texts again.
        QList<FoldedTexts> folded;
    };
    using Groups = QHash<QUuid, Group>;

    // Summarises the live (not trashed) revisions of the files of one or more entries, with or
    // without source passages; an entry that cannot be read gives an unreadable summary. Stands
    // for the journal summary builder over the journal entry store.
    using SummaryMaker =
        std::function<QList<JournalSummary>(const QList<JournalEntryFile> &files, bool withPassages,
                                            const CancellationCheck &isCancelled)>;

    // The journal summary builder over the store: the live revisions of the files, their
    // passages cut with the reader when asked (without one, PDFs and images give none).
    static SummaryMaker storeSummaries(const JournalEntryStore &store,
                                       std::shared_ptr<SourceTextReader> reader);

    JournalKnowledgeIndex() = default;
    // An index that is not ready, each note taking the passages of the previous summary of the
    // same revision file.
    JournalKnowledgeIndex(Groups groups, QList<JournalSummary> notes,
                          const QList<JournalSummary> &previous);

    // The fast stage: summaries without new passages, by file name; empty when cancelled.
    static QList<JournalSummary> summaries(const QList<JournalEntryFile> &files,
                                           const Groups &previous, const SummaryMaker &make,
                                           const CancellationCheck &isCancelled = {});
    // The full stage: passages and the word index, ready; the empty index when cancelled.
    static JournalKnowledgeIndex build(const QList<JournalEntryFile> &files, const Groups &previous,
                                       const SummaryMaker &make,
                                       const CancellationCheck &isCancelled = {});

    // Without the entries that vanished from the listing or whose files changed.
    JournalKnowledgeIndex refreshed(const QList<JournalEntryFile> &files) const;

    QList<JournalSummary> search(const QString &query) const;
    // Folds the texts that the first search of an index that is not ready would fold, for the
    // copies of this index too: called off the main thread, it spares the first keystroke.
    void prepareSearch() const;
    QStringList searchTexts(qint64 index) const;
    int rankKey(qint64 index, const QString &query) const;

    const Groups &groups() const { return m_groups; }
    const QList<JournalSummary> &notes() const { return m_notes; }
    const JournalTextSearch &textIndex() const { return m_textIndex; }
    bool isReady() const { return m_ready; }

private:
    class FoldedNeedle;
    // Of an index that is not ready: each note's match texts folded once, on its first search,
    // and shared by the copies of the index.
    struct MatchFolds {
        std::once_flag once;
        QList<QStringList> texts;
    };

    static QStringList searchTexts(const JournalSummary &note);
    static FoldedTexts foldedTexts(const JournalSummary &note);
    static QStringList foldedList(const QStringList &texts);
    // The folded match texts of every note, in their order.
    const QList<QStringList> &matchFolds() const;
    // rankKey() of a ready index with the query folded once; a query of one word whose hits all
    // hold it in one of their texts needs no look into the texts.
    int rankKey(qint64 index, const FoldedNeedle &query, bool oneWord) const;

    Groups m_groups;
    QList<JournalSummary> m_notes;
    JournalTextSearch m_textIndex;
    // Of a ready index, for ranking hits: each note's texts, folded once.
    QList<FoldedTexts> m_folded;
    std::shared_ptr<MatchFolds> m_matchFolds;
    bool m_ready = false;
};

// A short excerpt of text around the first occurrence of the query (or of its first word found),
// ignoring case and diacritics: up to 180 characters from the first word that begins at most 55
// before it, "…" in front when cut.
QString searchExcerpt(const QString &text, const QString &query);

} // namespace brivalen

#pragma once

#include "core/foundation/CancellationError.h"
#include "core/notes/JournalResearch.h"
#include "core/notes/JournalSummary.h"
#include "core/notes/JournalVoiceIndex.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <variant>

namespace brivalen {

// What the local research assistant computes over the notes and voice memos the user chose:
// the sources it ranks, the excerpts or link proposals of a run, and the note that keeps a
// result. Pure functions over values, run off the main thread where they may take long.
namespace JournalResearchAnalysis {

constexpr qsizetype maximumSources = 20;
constexpr qsizetype maximumListedNotes = 40;
constexpr qsizetype maximumListedMemos = 20;
constexpr qsizetype questionCharacters = 500;
constexpr qsizetype noteBodyCharacters = 24000;
constexpr qsizetype linkTextCharacters = 8000;
constexpr int excerptLimit = 8;
constexpr qsizetype maximumLinks = 12;

// One chosen source: a note's revision file or a voice memo.
struct SourceID {
    std::variant<JournalEntryFile, MemoID> value;

    static SourceID note(const JournalEntryFile &file) { return {file}; }
    static SourceID memo(const MemoID &memo) { return {memo}; }
    bool isNote() const { return value.index() == 0; }
    bool operator==(const SourceID &) const = default;
};
size_t qHash(const SourceID &id, size_t seed = 0);

enum class Mode { summary, question, links };
QList<Mode> allModes();
QString rawText(Mode mode);
QString label(Mode mode);

// A proposed link from the earlier note to the later one, with the words they share.
struct Link {
    JournalSummary from;
    JournalSummary to;
    QStringList terms;

    QString id() const;
};

struct Excerpts {
    QList<JournalResearch::Excerpt> excerpts;
    std::optional<QString> question;
    bool isProtected = false;
};
using Output = std::variant<Excerpts, QList<Link>>;

// The notes that may be sources, in the given order: without version conflicts and not saved
// views.
QList<JournalSummary> researchNotes(const QList<JournalSummary> &notes);

// The research sources of one note: its body, then one per source passage.
QList<JournalResearch::Source> noteSources(const JournalSummary &note);
JournalResearch::Source memoSource(const JournalVoiceSummary &memo);
QList<JournalResearch::Source> sources(const QList<JournalSummary> &notes,
                                       const QList<JournalVoiceSummary> &memos);

// At most 12 links between notes not linked yet that share enough words, most words first.
// Empty when cancelled.
QList<Link> linkSuggestions(const QList<JournalSummary> &notes,
                            const CancellationCheck &isCancelled = {});

// The work of one run: link suggestions in links mode, else the best 8 excerpts of the sources.
Output analyse(Mode mode, const QList<JournalSummary> &notes,
               const QList<JournalVoiceSummary> &memos, const std::optional<QString> &question,
               const CancellationCheck &isCancelled = {});

// The Markdown of a research note: the escaped title (the question, else "Résumé extractif"),
// then each excerpt quoted and followed by a link to its source, blocks apart by blank lines.
QString researchNote(const QList<JournalResearch::Excerpt> &excerpts,
                     const std::optional<QString> &question);
// The knowledge record of a note made from sources: in the inbox, nothing else.
JournalKnowledge sourceNoteKnowledge();

} // namespace JournalResearchAnalysis

} // namespace brivalen

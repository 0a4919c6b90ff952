#include "core/knowledge/JournalNoteRelations.h"

#include "core/journal/JournalLinks.h"
#include "markdown/JournalMarkdown.h"

#include <QSet>

namespace brivalen {

JournalNoteRelations JournalNoteRelations::make(const QUuid &id, const QList<JournalSummary> &notes,
                                                const QList<JournalVoiceSummary> &memos)
{
    QSet<QUuid> noteTargets;
    QSet<MemoID> memoTargets;
    for (const JournalSummary &note : notes) {
        if (note.file.id != id)
            continue;
        noteTargets.unite(note.targets);
        memoTargets.unite(note.memoTargets);
    }
    JournalNoteRelations relations;
    for (const JournalVoiceSummary &memo : memos)
        if (memoTargets.contains(memo.id()))
            relations.linkedMemos.append(memo);
    for (const JournalSummary &note : notes)
        if (note.file.id != id && noteTargets.contains(note.file.id))
            relations.linkedNotes.append(note);
    for (const JournalSummary &note : notes)
        if (note.file.id != id && note.targets.contains(id))
            relations.citingNotes.append({note, citingLine(note.text, id)});
    return relations;
}

std::optional<QString> JournalNoteRelations::citingLine(const QString &text, const QUuid &id)
{
    const qsizetype found = text.indexOf(JournalNoteLink::url(id));
    if (found < 0)
        return std::nullopt;
    const qsizetype start = text.lastIndexOf(QLatin1Char('\n'), found) + 1;
    qsizetype end = text.indexOf(QLatin1Char('\n'), found);
    end = end < 0 ? text.size() : end + 1;
    return JournalMarkdown::plainText(text.mid(start, end - start));
}

} // namespace brivalen

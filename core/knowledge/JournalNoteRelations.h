#pragma once

#include "core/notes/JournalSummary.h"
#include "core/notes/JournalVoiceIndex.h"

#include <QList>
#include <QUuid>

#include <optional>

namespace brivalen {

// What one note is connected to: the notes and voice memos its text links to and the notes
// whose text links to it, each of these with the line that holds its link. Computed from the
// indexes on demand; stores nothing.
struct JournalNoteRelations {
    struct Citation {
        JournalSummary note;
        std::optional<QString> caption;
    };

    QList<JournalSummary> linkedNotes;
    QList<JournalVoiceSummary> linkedMemos;
    QList<Citation> citingNotes;

    bool isEmpty() const
    {
        return linkedNotes.isEmpty() && linkedMemos.isEmpty() && citingNotes.isEmpty();
    }

    // notes: every note of the index in its order; memos: the voice index's memos.
    static JournalNoteRelations make(const QUuid &id, const QList<JournalSummary> &notes,
                                     const QList<JournalVoiceSummary> &memos);
    // The whole line of text holding the first "brivalen://note/<id>" (id in lower case), as
    // plain text; none when the text has no such link.
    static std::optional<QString> citingLine(const QString &text, const QUuid &id);
};

} // namespace brivalen

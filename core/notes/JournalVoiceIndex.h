#pragma once

#include "core/journal/JournalKnowledge.h"
#include "core/notes/JournalTextSearch.h"
#include "core/vault/MemoMetadata.h"

#include <QDateTime>
#include <QList>

#include <functional>

namespace brivalen {

// One voice memo as the voice-memo index holds it: the memo and its editable fields.
struct JournalVoiceSummary {
    Memo memo;
    MemoFields fields;

    // The memo's fields as the index shows them: title, tags and note, no markers, no place.
    static JournalVoiceSummary make(const Memo &memo);
    const MemoID &id() const { return memo.metadata.id; }
    // The title when not empty (untrimmed), else "Mémo vocal".
    QString title() const;
    // False for views that ask for a status, a collection or projects; else the tag (ignoring
    // case) and the period of the creation date.
    bool matchesSavedView(const JournalSavedView &view, const QDateTime &now) const;
    bool operator==(const JournalVoiceSummary &) const = default;
};

// A searchable snapshot of the vault's voice memos: document i of the text index is memos[i].
// An immutable value, built off the main thread and read anywhere.
class JournalVoiceIndex {
public:
    JournalVoiceIndex() = default;

    // Builds from the memos in their order; a cancelled build gives an empty index.
    static JournalVoiceIndex build(const QList<Memo> &memos,
                                   const std::function<bool()> &isCancelled = {});

    const QList<JournalVoiceSummary> &memos() const { return m_memos; }
    const JournalTextSearch &textIndex() const { return m_textIndex; }
    bool isEmpty() const { return m_memos.isEmpty(); }

    // Display title, note, then each tag.
    QStringList searchTexts(qint64 index) const;
    // 8 when the display title contains the query, plus 4 when the note does (case and
    // diacritics ignored).
    qint64 rankKey(qint64 index, const QString &query) const;
    // A blank query answers every memo; a query with words answers the memos in which every
    // word begins a word of the title, note or tags, best scored first; a query without words
    // (punctuation, an emoji) answers the memos whose title or note contains it.
    QList<JournalVoiceSummary> search(const QString &query) const;

    // Containment ignoring case and diacritics.
    static bool standardContains(const QString &text, const QString &query);

private:
    // The title and note of memo i, folded once at build for ranking: the title only when the
    // memo has one of its own (the shown title of the others follows the language).
    struct FoldedFields {
        QString title;
        QString note;
    };

    QList<JournalVoiceSummary> m_memos;
    QList<FoldedFields> m_folded;
    JournalTextSearch m_textIndex;
};

} // namespace brivalen

#pragma once

#include "core/notes/JournalSummary.h"
#include "core/notes/JournalVoiceIndex.h"

#include <QObject>
#include <QUuid>

#include <functional>
#include <optional>
#include <variant>

namespace brivalen {

class AppEnvironment;

// The state of the "Ouvrir une note" sheet: a query over the notes (and, when the presenter
// takes memos, the voice memos) and the one row to open. Main thread only.
class JournalNotePickerModel : public QObject {
    Q_OBJECT
public:
    // A row: a note's revision file or a memo.
    struct Pick {
        std::variant<JournalEntryFile, MemoID> value;

        static Pick note(const JournalEntryFile &file) { return {file}; }
        static Pick memo(const MemoID &memo) { return {memo}; }
        bool operator==(const Pick &) const = default;
    };

    using SelectNote = std::function<void(const JournalSummary &)>;
    using SelectMemo = std::function<void(const JournalVoiceSummary &)>;

    // excluding: the entry left out of the notes; without onSelectMemo only notes are offered.
    JournalNotePickerModel(AppEnvironment &environment, std::optional<QUuid> excluding,
                           SelectMemo onSelectMemo, SelectNote onSelect, QObject *parent = nullptr);

    const QString &query() const { return m_query; }
    const std::optional<Pick> &selection() const { return m_selection; }
    void setQuery(const QString &query);
    void setSelection(const std::optional<Pick> &pick);

    QList<JournalSummary> noteResults() const;
    QList<JournalVoiceSummary> memoResults() const;
    // The chosen row, else the first note, else the first memo.
    std::optional<Pick> effectiveSelection() const;
    bool canOpen() const { return effectiveSelection().has_value(); }
    void openSelection();
    // The label of the first passage holding the query, else the creation date.
    std::optional<QString> detailLine(const JournalSummary &note) const;

Q_SIGNALS:
    void changed();
    void dismissRequested();

private:
    AppEnvironment &m_environment;
    std::optional<QUuid> m_excluding;
    SelectMemo m_onSelectMemo;
    SelectNote m_onSelect;
    QString m_query;
    std::optional<Pick> m_selection;
};

} // namespace brivalen

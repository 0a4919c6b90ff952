#pragma once

#include "core/journal/JournalEntryFile.h"
#include "core/vault/MemoID.h"

#include <QString>
#include <QUuid>

#include <optional>
#include <variant>

namespace brivalen {

// What a link or a board card leads to: a note (journal entry) or a voice memo (its identifier).
struct JournalLinkedContent {
    enum class Kind { note, memo };

    Kind kind = Kind::note;
    QUuid note;
    MemoID memo;

    static JournalLinkedContent forNote(const QUuid &id) { return {Kind::note, id, {}}; }
    static JournalLinkedContent forMemo(const MemoID &memoID) { return {Kind::memo, {}, memoID}; }
    bool operator==(const JournalLinkedContent &) const = default;
};

inline size_t qHash(const JournalLinkedContent &content, size_t seed = 0)
{
    return content.kind == JournalLinkedContent::Kind::note ? qHashMulti(seed, 0, content.note)
                                                            : qHashMulti(seed, 1, content.memo);
}

// "brivalen://note/<uuid>".
class JournalNoteLink {
public:
    static QString url(const QUuid &id);
    // The entry a note link names (a fragment is allowed and ignored).
    static std::optional<QUuid> noteID(const QString &url);
    // The entry a note link or a source link leads to.
    static std::optional<QUuid> targetNote(const QString &url);
};

// "brivalen://memo/<ULID>".
class JournalMemoLink {
public:
    static QString url(const MemoID &memoID);
    static std::optional<MemoID> memoID(const QString &url);
    // 26 characters of the upper-case Crockford alphabet.
    static bool isMemoIdentifier(QStringView text);
};

// A position inside one revision of a journal entry: a time in its audio, or an attachment with
// an optional page.
struct JournalSourceLink {
    struct Attachment {
        QUuid id;
        std::optional<int> page;
        bool operator==(const Attachment &) const = default;
    };
    struct Audio {
        double seconds = 0;
        bool operator==(const Audio &) const = default;
    };
    using Position = std::variant<Attachment, Audio>;

    JournalEntryFile revision;
    Position position;

    QString url() const;
    // Parses a link text; absent for anything malformed.
    static std::optional<JournalSourceLink> parse(const QString &url);
    // The shortest text that reads back as the same number, always with a fraction.
    static QString secondsText(double seconds);

    bool operator==(const JournalSourceLink &) const = default;
};

} // namespace brivalen

#pragma once

#include <QString>
#include <QUuid>

#include <optional>

namespace brivalen {

// A labelled piece of text taken from what an entry carries besides its own text: board cards,
// transcript segments, attachments and photos. Kept in memory only.
struct JournalSourcePassage {
    QUuid id;
    std::optional<QUuid> attachment;
    QString label;
    QString text; // trimmed, never empty, at most 12,000 user-perceived characters
    std::optional<int> page;
    std::optional<double> seconds;

    bool operator==(const JournalSourcePassage &) const = default;
};

} // namespace brivalen

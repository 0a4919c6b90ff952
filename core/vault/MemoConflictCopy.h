#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

namespace brivalen {

// Where and when a memo conflict copy was kept, read from its file name
// ("<memo>.conflict-<device>-<yyyyMMddTHHmmssZ>[-<n>].json"). The name comes from another
// device: anything that does not follow the pattern reads as no origin.
struct MemoConflictOrigin {
    QString device;                  // may be empty, may contain "-"
    std::optional<QDateTime> keptAt; // UTC; none when the stamp is not 14 digits of a real date

    // None when the name has no ".conflict-" or no 16-character stamp ending in "Z" with a "T".
    static std::optional<MemoConflictOrigin> parse(const QString &fileName);
    bool operator==(const MemoConflictOrigin &) const = default;
};

} // namespace brivalen

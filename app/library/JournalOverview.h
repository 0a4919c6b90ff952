#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

namespace brivalen {

// The journal's figures as the library window computed them in the background: the revision
// files they were counted from, one date per counted entry, the words, and whether the count ran
// to its end.
struct JournalOverview {
    QList<QString> names;
    QList<QDateTime> dates;
    qint64 words = 0;
    bool complete = false;

    bool operator==(const JournalOverview &) const = default;
};

} // namespace brivalen

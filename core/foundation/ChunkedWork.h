#pragma once

#include <QList>
#include <QtConcurrent/QtConcurrentMap>

#include <algorithm>

namespace brivalen {

// Calls work(index) for every index below count, a chunk of indexes per task of the global
// thread pool; a count that fits in one chunk stays on the calling thread. Returns once every
// index is done. The callers link Qt Concurrent.
template <typename Work> void forEachInChunks(qsizetype count, qsizetype chunk, const Work &work)
{
    const auto runFrom = [&](qsizetype from) {
        const qsizetype to = std::min<qsizetype>(from + chunk, count);
        for (qsizetype index = from; index < to; ++index)
            work(index);
    };
    QList<qsizetype> starts;
    for (qsizetype from = 0; from < count; from += chunk)
        starts.append(from);
    if (starts.size() > 1)
        QtConcurrent::blockingMap(starts, runFrom);
    else if (!starts.isEmpty())
        runFrom(0);
}

} // namespace brivalen

#pragma once

#include "core/foundation/ChunkedWork.h"
#include "core/foundation/FileSystem.h"

#include <QStringList>

#include <exception>
#include <optional>
#include <vector>

namespace brivalen {

// Status calls per task of the pool.
inline constexpr qsizetype statusesPerTask = 1024;

// The status of each path, after the prefix (nothing when nothing is there), taken on the thread
// pool: over many files the calls are most of the time. A path whose status could not be taken
// has no entry, so that the caller examines it again where the error counts.
inline std::vector<std::optional<std::optional<FileStatus>>>
statusesOnPool(FileSystem &fileSystem, const QStringList &paths, const QString &prefix = {})
{
    std::vector<std::optional<std::optional<FileStatus>>> statuses(
        static_cast<size_t>(paths.size()));
    forEachInChunks(paths.size(), statusesPerTask, [&](qsizetype i) {
        try {
            statuses[size_t(i)] = fileSystem.status(prefix + paths.at(i));
        } catch (const std::exception &) {
        }
    });
    return statuses;
}

} // namespace brivalen

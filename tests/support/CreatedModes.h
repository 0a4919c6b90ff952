#pragma once

#include "core/foundation/FaultInjectingFileSystem.h"
#include "core/foundation/PosixFileSystem.h"

#include <QDir>
#include <QFileInfo>
#include <QMap>

#include <gtest/gtest.h>

#include <memory>

namespace brivalen::test {

// The real file system, every call recorded.
inline std::shared_ptr<FaultInjectingFileSystem> recordingFileSystem()
{
    return std::make_shared<FaultInjectingFileSystem>(PosixFileSystem::shared());
}

// The files and folders created through the file system, each with the mode it was created with
// (absent: created without one), by path relative to `root`. A file written to a temporary name
// and moved into place is named by the place. Checked at creation: a file created readable by
// others and restricted afterwards is seen as created.
inline QMap<QString, std::optional<uint>> createdModes(const FaultInjectingFileSystem &fileSystem,
                                                       const QString &root)
{
    const QList<FaultInjectingFileSystem::Call> calls = fileSystem.calls();
    QMap<QString, std::optional<uint>> created;
    for (qsizetype index = 0; index < calls.size(); ++index) {
        const auto &call = calls[index];
        if (call.operation != FileOperation::createFile &&
            call.operation != FileOperation::createFolder)
            continue;
        QString path = call.path;
        for (qsizetype later = index + 1; later < calls.size(); ++later) {
            const auto &move = calls[later];
            if ((move.operation == FileOperation::moveReplacing ||
                 move.operation == FileOperation::moveNoReplace) &&
                move.path == path)
                path = move.target;
        }
        const QString relative = path.startsWith(root + u'/') ? path.mid(root.size() + 1) : path;
        created.insert(relative, call.mode);
    }
    return created;
}

// Every file and folder of `created` (by path relative to `root`) was created owner only: a
// folder 0700, a file 0600.
inline void expectOwnerOnly(const QMap<QString, std::optional<uint>> &created, const QString &root)
{
    for (auto it = created.cbegin(); it != created.cend(); ++it)
        EXPECT_EQ(it.value(), QFileInfo(QDir(root).filePath(it.key())).isDir() ? 0700u : 0600u)
            << it.key().toStdString();
}

} // namespace brivalen::test

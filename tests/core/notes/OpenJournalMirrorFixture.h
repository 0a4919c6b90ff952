#pragma once

#include "core/foundation/PosixFileSystem.h"
#include "core/notes/OpenJournalMirror.h"
#include "tests/core/journal/JournalFixtures.h"
#include "tests/support/TestFiles.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>

#include <sys/stat.h>

#include <cstdio>
#include <functional>

namespace brivalen::test {

// Forwards to the real file system and lets a test act just before a file is read, the way
// another program may change a note while a pass runs, or show a file with the status it had
// earlier, the way a file rewritten within one tick of a coarse timestamp keeps its size, times
// and inode.
class HookedFileSystem final : public FileSystem {
public:
    std::function<void(const QString &)> beforeRead;
    QHash<QString, FileStatus> frozenStatus;
    int reads = 0;
    int writes = 0;
    QStringList readPaths;
    QStringList listedFolders;

    std::optional<FileStatus> status(const QString &path) override
    {
        if (const auto frozen = frozenStatus.constFind(path); frozen != frozenStatus.constEnd())
            return *frozen;
        return inner->status(path);
    }
    QByteArray readFile(const QString &path, qint64 maximumBytes) override
    {
        ++reads;
        readPaths.append(path);
        if (beforeRead)
            beforeRead(path);
        return inner->readFile(path, maximumBytes);
    }
    void createFile(const QString &path, const QByteArray &bytes, uint mode) override
    {
        ++writes;
        inner->createFile(path, bytes, mode);
    }
    void syncFolder(const QString &path) override { inner->syncFolder(path); }
    void createFolder(const QString &path, uint mode) override { inner->createFolder(path, mode); }
    void setPermissions(const QString &path, uint mode) override
    {
        inner->setPermissions(path, mode);
    }
    void moveNoReplace(const QString &from, const QString &to) override
    {
        inner->moveNoReplace(from, to);
    }
    void moveReplacing(const QString &from, const QString &to) override
    {
        inner->moveReplacing(from, to);
    }
    void removeFile(const QString &path) override { inner->removeFile(path); }
    void removeEmptyFolder(const QString &path) override { inner->removeEmptyFolder(path); }
    QList<FolderEntry> list(const QString &folder, Hidden hidden) override
    {
        listedFolders.append(folder);
        return inner->list(folder, hidden);
    }
    std::optional<qint64> availableSpace(const QString &path) override
    {
        return inner->availableSpace(path);
    }
    QString resolvedPath(const QString &path) override { return inner->resolvedPath(path); }
    void copyFile(const QString &from, const QString &to, uint mode, Flush flush) override
    {
        inner->copyFile(from, to, mode, flush);
    }

private:
    FileSystemPointer inner = PosixFileSystem::shared();
};

// A vault in a temporary folder with a journal store and its mirror.
class MirrorFixture : public StoreFixture {
protected:
    QString at(const QString &relative) const { return vault.path() + QLatin1Char('/') + relative; }

    QByteArray read(const QString &relative) const
    {
        QFile file(at(relative));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Saves the way a text editor does: a temporary file beside the note, renamed over it.
    void save(const QString &relative, const QByteArray &bytes) const
    {
        const QString target = at(relative);
        QDir().mkpath(target.left(target.lastIndexOf(QLatin1Char('/'))));
        const QString temporary =
            target.left(target.lastIndexOf(QLatin1Char('/'))) + QStringLiteral("/.editor-save.tmp");
        QFile file(temporary);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();
        ASSERT_EQ(std::rename(QFile::encodeName(temporary).constData(),
                              QFile::encodeName(target).constData()),
                  0);
    }

    // The visible files under the mirror folders, vault-relative and sorted.
    QStringList mirrorFiles(const QString &folder) const
    {
        QStringList files;
        QDirIterator it(at(folder), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            files.append(it.next().mid(vault.path().size() + 1));
        files.sort();
        return files;
    }

    OpenJournalMirror::Result pass(const JournalEntryStore &s) const
    {
        return OpenJournalMirror(s).refreshOpenJournal();
    }

    static uint modeOf(const QString &path)
    {
        struct stat info {};
        ::lstat(QFile::encodeName(path).constData(), &info);
        return info.st_mode & 0777;
    }

    static JournalEntry::Fields page(const QString &text, const QList<QUuid> &folders = {})
    {
        auto value = fields(text);
        value.document = JournalDocument{JournalDocument::Kind::page, folders, std::nullopt};
        return value;
    }

    static JournalEntry::Fields folder(const QString &title, const QList<QUuid> &parents = {})
    {
        auto value = fields(title);
        value.document = JournalDocument{JournalDocument::Kind::folder, parents, std::nullopt};
        return value;
    }
};

} // namespace brivalen::test

#include "core/notes/JournalRevisionRecords.h"

#include "core/journal/JournalEntryStore.h"
#include "core/journal/JournalText.h"
#include "core/notes/JournalTextFolding.h"
#include "core/notes/OpenJournalState.h"

#include <QMutexLocker>
#include <QSet>

#include <algorithm>
#include <memory>
#include <vector>

namespace brivalen {

namespace {

// What the loads learned of the revisions of the store loaded last, by relative path: the header
// of each revision file read and verified, and the file's facts at the time. Guarded by the
// journal's lock; one store at a time (an application opens one vault), known by its folder and
// the file system it was read through.
struct LearnedRevision {
    OpenJournalNoteFile file;
    JournalEntry header;
};

struct LearnedRevisions {
    QString directory;
    std::weak_ptr<FileSystem> fileSystem;
    QHash<QString, LearnedRevision> byPath;

    bool isOf(const JournalEntryStore &store) const
    {
        const FileSystemPointer &current = store.fileSystem();
        return directory == store.directory() && !fileSystem.owner_before(current) &&
               !current.owner_before(fileSystem) && !fileSystem.expired();
    }
};

LearnedRevisions &learnedRevisions()
{
    static LearnedRevisions learned;
    return learned;
}

} // namespace

JournalRevisionRecords JournalRevisionRecords::load(const JournalEntryStore &store,
                                                    const CancellationCheck &isCancelled)
{
    QMutexLocker locker(&JournalEntryStore::lock());
    const qint64 now = OpenJournalNoteFile::clockNanoseconds();
    const JournalEntryStore::Contents contents = store.contents();
    JournalRevisionRecords records;
    records.files = contents.files;
    records.unreadable = contents.unreadable;

    LearnedRevisions &learned = learnedRevisions();
    if (!learned.isOf(store))
        learned = {store.directory(), store.fileSystem(), {}};
    QHash<QString, LearnedRevision> kept;
    FileSystem &fs = *store.fileSystem();
    for (const JournalEntryFile &file : contents.files) {
        if (isCancelled && isCancelled())
            throw CancellationError();
        const QString relative = file.relativePath();
        // The facts are taken before the file is read: a change after them shows in the next
        // load's facts.
        std::optional<OpenJournalNoteFile> facts;
        try {
            const std::optional<FileStatus> status =
                fs.status(store.directory() + QLatin1Char('/') + relative);
            if (status && status->isRegularFile())
                facts = OpenJournalNoteFile::of(*status);
        } catch (const std::exception &) {
        }
        if (facts) {
            const auto known = learned.byPath.find(relative);
            if (known != learned.byPath.end() && known->file == *facts) {
                records.index(file, known->header);
                kept.insert(relative, std::move(*known));
                continue;
            }
        }
        JournalEntry header;
        try {
            header = store.header(file);
        } catch (const std::exception &) {
            continue; // unverifiable or undecodable: left out without a report
        }
        records.index(file, header);
        if (facts && facts->isSettled(now))
            kept.insert(relative, {*facts, header});
    }
    learned.byPath = std::move(kept);
    return records;
}

void JournalRevisionRecords::index(const JournalEntryFile &file, const JournalEntry &header)
{
    headers.insert(file, header);
    byFilename.insert(file.filename, file);
    if (header.openSource && header.openSource->fingerprint)
        byFingerprint.insert(*header.openSource->fingerprint, file);
}

QList<JournalEntryFile> JournalRevisionRecords::currentRevisionFiles(const Headers &headers)
{
    QSet<QString> superseded;
    for (const JournalEntry &header : headers) {
        if (header.supersedes) {
            for (const QString &name : *header.supersedes)
                superseded.insert(name);
        }
    }
    // Each relative path composed once; JournalText::compare orders the composed texts by code
    // point.
    std::vector<std::pair<QString, JournalEntryFile>> current;
    for (auto it = headers.constBegin(); it != headers.constEnd(); ++it) {
        if (!superseded.contains(it.key().filename))
            current.emplace_back(JournalText::composed(it.key().relativePath()), it.key());
    }
    std::sort(current.begin(), current.end(), [](const auto &a, const auto &b) {
        return JournalTextFolding::compareCodePoints(a.first, b.first) < 0;
    });
    QList<JournalEntryFile> files;
    files.reserve(qsizetype(current.size()));
    for (auto &[path, file] : current)
        files.append(std::move(file));
    return files;
}

QList<JournalEntryFile> JournalRevisionRecords::liveDocumentFiles(const Headers &headers)
{
    return liveDocumentFiles(headers, currentRevisionFiles(headers));
}

QList<JournalEntryFile>
JournalRevisionRecords::liveDocumentFiles(const Headers &headers,
                                          const QList<JournalEntryFile> &current)
{
    QList<JournalEntryFile> live;
    QSet<QUuid> seen;
    for (const JournalEntryFile &file : current) {
        const auto found = headers.constFind(file);
        if (found == headers.constEnd() || found->deletedAt)
            continue;
        if (found->document && found->document->kind == JournalDocument::Kind::folder)
            continue;
        if (seen.contains(file.id))
            continue;
        seen.insert(file.id);
        live.append(file);
    }
    return live;
}

} // namespace brivalen

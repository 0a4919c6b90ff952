#include "core/notes/JournalRevisionRecords.h"

#include "core/foundation/StatusesOnPool.h"
#include "core/journal/JournalEntryStore.h"
#include "core/journal/JournalText.h"
#include "core/notes/JournalTextFolding.h"
#include "core/notes/OpenJournalState.h"

#include <QMutexLocker>
#include <QSet>

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

namespace brivalen {

namespace {

// What the loads learned of the revisions of the store loaded last: by relative path, the facts
// of each revision file read and verified, whose header the last load's headers hold. Guarded by
// the journal's lock; one store at a time (an application opens one vault), known by its folder
// and the file system it was read through.
struct LearnedRevisions {
    QString directory;
    std::weak_ptr<FileSystem> fileSystem;
    QHash<QString, OpenJournalNoteFile> byPath;
    // The folders' listings, and the records the last load gave when every revision in them was
    // taken from byPath: a load that finds the same listing and facts gives them again.
    JournalEntryStore::FolderListings listings;
    std::optional<JournalRevisionRecords> records;
    // With those records: the relative path and facts of each of their files, in their order.
    QStringList relativePaths;
    std::vector<OpenJournalNoteFile> facts;
    // The headers the last load gave, shared with its records rather than copied.
    JournalRevisionRecords::Headers headers;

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

quint64 nextSnapshot()
{
    static quint64 last = 0;
    return ++last;
}

} // namespace

JournalRevisionRecords JournalRevisionRecords::load(const JournalEntryStore &store,
                                                    const CancellationCheck &isCancelled)
{
    QMutexLocker locker(&JournalEntryStore::lock());
    const qint64 now = OpenJournalNoteFile::clockNanoseconds();
    LearnedRevisions &learned = learnedRevisions();
    if (!learned.isOf(store)) {
        learned = LearnedRevisions();
        learned.directory = store.directory();
        learned.fileSystem = store.fileSystem();
    }
    const JournalEntryStore::Contents contents = store.contents(learned.listings);

    // The facts are taken before any file is read: a change after them shows in the next load's
    // facts. Taking them is most of an unchanged load: they are taken on the pool.
    FileSystem &fs = *store.fileSystem();
    const qsizetype count = contents.files.size();
    // A listing given again unchanged shares the files of the records made from it.
    const bool sameListing = learned.records && learned.records->files == contents.files &&
                             learned.records->unreadable == contents.unreadable;
    QStringList relativePaths;
    if (sameListing) {
        relativePaths = learned.relativePaths;
    } else {
        relativePaths.reserve(count);
        for (const JournalEntryFile &file : contents.files)
            relativePaths.append(file.relativePath());
    }
    if (isCancelled && isCancelled())
        throw CancellationError();
    const auto statuses = statusesOnPool(fs, relativePaths, store.directory() + QLatin1Char('/'));
    std::vector<std::optional<OpenJournalNoteFile>> facts(static_cast<size_t>(count));
    for (qsizetype i = 0; i < count; ++i) {
        const auto &status = statuses[size_t(i)];
        if (status && *status && (*status)->isRegularFile())
            facts[size_t(i)] = OpenJournalNoteFile::of(**status);
    }
    if (isCancelled && isCancelled())
        throw CancellationError();
    if (sameListing) {
        bool allKnown = true;
        for (qsizetype i = 0; i < count && allKnown; ++i)
            allKnown = facts[size_t(i)] && *facts[size_t(i)] == learned.facts[size_t(i)];
        if (allKnown)
            return *learned.records;
    }

    JournalRevisionRecords records;
    records.files = contents.files;
    records.unreadable = contents.unreadable;
    QHash<QString, OpenJournalNoteFile> kept;
    bool allKept = true;
    for (qsizetype i = 0; i < contents.files.size(); ++i) {
        if (isCancelled && isCancelled())
            throw CancellationError();
        const JournalEntryFile &file = contents.files.at(i);
        const QString &relative = relativePaths.at(i);
        const std::optional<OpenJournalNoteFile> &fileFacts = facts[size_t(i)];
        if (fileFacts) {
            const auto known = learned.byPath.constFind(relative);
            const auto header = learned.headers.constFind(file);
            if (known != learned.byPath.constEnd() && *known == *fileFacts &&
                header != learned.headers.constEnd()) {
                records.index(file, *header);
                kept.insert(relative, *known);
                continue;
            }
        }
        JournalEntry header;
        try {
            header = store.header(file);
        } catch (const std::exception &) {
            allKept = false;
            continue; // unverifiable or undecodable: left out without a report
        }
        records.index(file, header);
        if (fileFacts && fileFacts->isSettled(now))
            kept.insert(relative, *fileFacts);
        else
            allKept = false;
    }
    // Records made wholly of remembered headers are given again, unchanged, to the next load that
    // finds every fact the same.
    records.snapshot = nextSnapshot();
    learned.records.reset();
    learned.relativePaths.clear();
    learned.facts.clear();
    if (allKept && kept.size() == count) {
        learned.records = records;
        learned.relativePaths = relativePaths;
        learned.facts.reserve(size_t(count));
        for (const auto &fileFacts : facts)
            learned.facts.push_back(*fileFacts);
    }
    learned.byPath = std::move(kept);
    learned.headers = records.headers;
    return records;
}

void JournalRevisionRecords::index(const JournalEntryFile &file, const JournalEntry &header)
{
    snapshot = 0;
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

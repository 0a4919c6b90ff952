#include "core/notes/JournalRevisionRecords.h"

#include "core/journal/JournalEntryStore.h"
#include "core/journal/JournalText.h"

#include <QSet>

#include <algorithm>

namespace brivalen {

JournalRevisionRecords JournalRevisionRecords::load(const JournalEntryStore &store,
                                                    const CancellationCheck &isCancelled)
{
    const JournalEntryStore::Contents contents = store.contents();
    JournalRevisionRecords records;
    records.files = contents.files;
    records.unreadable = contents.unreadable;
    for (const JournalEntryFile &file : contents.files) {
        if (isCancelled && isCancelled())
            throw CancellationError();
        JournalEntry header;
        try {
            header = store.header(file);
        } catch (const std::exception &) {
            continue; // unverifiable or undecodable: left out without a report
        }
        records.index(file, header);
    }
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
    QList<JournalEntryFile> current;
    for (auto it = headers.constBegin(); it != headers.constEnd(); ++it) {
        if (!superseded.contains(it.key().filename))
            current.append(it.key());
    }
    std::sort(current.begin(), current.end(),
              [](const JournalEntryFile &a, const JournalEntryFile &b) {
                  return JournalText::compare(a.relativePath(), b.relativePath()) < 0;
              });
    return current;
}

QList<JournalEntryFile> JournalRevisionRecords::liveDocumentFiles(const Headers &headers)
{
    QList<JournalEntryFile> live;
    QSet<QUuid> seen;
    for (const JournalEntryFile &file : currentRevisionFiles(headers)) {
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

/*
 * Creates the journal entries of an import through the store: first a folder entry for each source
 * folder name the caller's map does not hold yet, then the page under the resulting chain of
 * folder identifiers. The map carries the state from one call to the next, and its keys leave out
 * the destination, so one map serves one destination.
 */
#include "core/transfer/MarkdownImportWriter.h"

namespace brivalen {

MarkdownImportWriter::MarkdownImportWriter(JournalEntryStore store,
                                           std::shared_ptr<const WallClock> clock)
    : m_store(std::move(store))
    , m_clock(clock ? std::move(clock) : std::make_shared<SystemWallClock>())
{
}

JournalEntryFile MarkdownImportWriter::writeNote(const MarkdownImporter::Prepared &note,
                                                 const QStringList &sourceNames,
                                                 const QList<QUuid> &destination,
                                                 FolderChains &written) const
{
    QList<QUuid> chain = destination;
    QString key;
    for (const QString &name : sourceNames) {
        // The key grows with the depth, which keeps "/Export/Sub" apart from "/Other/Sub".
        key += QLatin1Char('/') + name;
        if (const auto known = written.constFind(key); known != written.cend()) {
            chain = known.value();
            continue;
        }
        // The new folder gets the chain as its parents before its own identifier joins it; if the
        // store throws, nothing is recorded for this name.
        chain.append(createFolder(name, chain).id);
        written.insert(key, chain);
    }
    return createPage(note, chain);
}

JournalEntryFile MarkdownImportWriter::createFolder(const QString &name,
                                                    const QList<QUuid> &parents) const
{
    JournalEntry::Fields fields;
    fields.id = QUuid::createUuid();
    fields.createdAt = m_clock->now();
    fields.text = name;
    fields.document = JournalDocument{JournalDocument::Kind::folder, parents, std::nullopt};
    return m_store.createEntry(fields);
}

JournalEntryFile MarkdownImportWriter::createPage(const MarkdownImporter::Prepared &note,
                                                  const QList<QUuid> &folders) const
{
    // The page keeps the identifier chosen by the scan, because links in other notes already point
    // to it.
    JournalEntry::Fields fields = note.pageFields(m_clock->now());
    fields.document = JournalDocument{JournalDocument::Kind::page, folders, std::nullopt};
    return m_store.createEntry(fields);
}

} // namespace brivalen

#pragma once

#include "core/foundation/WallClock.h"
#include "core/journal/JournalEntryStore.h"
#include "core/transfer/MarkdownImporter.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUuid>

#include <memory>

namespace brivalen {

// Writes prepared notes as journal pages, one at a time, each preceded by the page folders that
// its source folders still lack. The folders written are remembered by their source names, so a
// write that stopped half way goes on in the same folders.
class MarkdownImportWriter {
public:
    // Page folders written: by "/" and the source names joined with "/" (such as "/Export/Sub"),
    // the folder's full chain (the destination, then the folders written for the names).
    using FolderChains = QHash<QString, QList<QUuid>>;

    explicit MarkdownImportWriter(JournalEntryStore store,
                                  std::shared_ptr<const WallClock> clock = {});

    // The note's page in the folders of its source names below the destination; the folders it
    // needs are written first and recorded in written at once, so they stay known whatever
    // happens to the page. Throws the store's errors.
    JournalEntryFile writeNote(const MarkdownImporter::Prepared &note,
                               const QStringList &sourceNames, const QList<QUuid> &destination,
                               FolderChains &written) const;
    JournalEntryFile createFolder(const QString &name, const QList<QUuid> &parents) const;
    JournalEntryFile createPage(const MarkdownImporter::Prepared &note,
                                const QList<QUuid> &folders) const;

private:
    JournalEntryStore m_store;
    std::shared_ptr<const WallClock> m_clock;
};

} // namespace brivalen

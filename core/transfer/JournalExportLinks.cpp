/*
 * Collects the notes and memos that a Markdown text links to, and plugs that collector and the
 * link rewriter into the store's Markdown export, which does the writing.
 */
#include "core/transfer/JournalExportLinks.h"

#include "markdown/JournalMarkdown.h"
#include "markdown/MarkdownPresentation.h"

#include <QUrl>

namespace brivalen {

QSet<JournalLinkedContent> JournalExportLinks::targets(const QString &markdown)
{
    // A set, so a note linked twice from the same text counts as one target.
    QSet<JournalLinkedContent> targets;
    for (const MarkdownPresentation::Link &link : MarkdownPresentation(markdown).links) {
        const QUrl url(link.url);
        if (!url.isValid() || url.hasFragment())
            continue;
        // The note form is tried first and the memo form after it; a link that is neither adds
        // nothing.
        if (const auto note = JournalNoteLink::targetNote(link.url))
            targets.insert(JournalLinkedContent::forNote(*note));
        else if (const auto memo = JournalMemoLink::memoID(link.url))
            targets.insert(JournalLinkedContent::forMemo(*memo));
    }
    return targets;
}

int JournalExportLinks::exportJournal(const JournalEntryStore &store,
                                      const QList<JournalEntryFile> &files,
                                      const QString &exportFolder,
                                      const QHash<MemoID, QString> &memoPaths,
                                      const CancellationCheck &isCancelled, qint64 *audioBytes)
{
    return store.exportMarkdown(files, exportFolder, memoPaths, &JournalExportLinks::targets,
                                &JournalMarkdown::replaceLinkURLs, isCancelled, audioBytes);
}

} // namespace brivalen

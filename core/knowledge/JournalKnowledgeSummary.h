#pragma once

#include "core/journal/JournalDocument.h"
#include "core/journal/JournalEntry.h"
#include "core/journal/JournalEntryFile.h"
#include "core/journal/JournalKnowledge.h"
#include "core/journal/JournalOrganization.h"
#include "core/knowledge/JournalSourcePassage.h"
#include "core/vault/MemoID.h"

#include <QDateTime>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QUuid>

#include <optional>

namespace brivalen {

// The fields of a journal summary that the knowledge workspace reads (and the passages it
// carries over), named as the summary names them: one current revision of an entry or page.
struct JournalKnowledgeSummary {
    JournalEntryFile file;
    QString text;
    std::optional<QDateTime> createdAt;
    bool unreadable = false;
    bool hasConflict = false;
    bool hasAudio = false;
    std::optional<JournalPlace> place;
    std::optional<JournalDocument> document;
    std::optional<JournalOrganization> organization;
    std::optional<QString> attachmentFilename;
    QStringList attachmentNames;
    std::optional<JournalKnowledge> knowledge;
    std::optional<QString> boardTitle;
    QSet<QUuid> targets;
    QSet<MemoID> memoTargets;
    QList<JournalSourcePassage> passages;
    // The open task lines of the text, in text order.
    QStringList openActions;
    std::optional<QString> displayTitle;

    // The display title: the display title when not empty, else the attachment's file name, else
    // the board's title, else "Sans titre".
    QString title() const;
    // Containment ignoring case and diacritics in the texts, place, source, board title,
    // attachment names, passages, tags and collections; an empty query matches.
    bool matches(const QString &query) const;
    bool matchesSavedView(const JournalSavedView &view, const QDateTime &now) const;
    // The document's kind, else page for a file under "pages/", else journal.
    JournalDocument::Kind kind() const;

    // Newest first (no date counts as the distant past), then by file name.
    static bool precedes(const JournalKnowledgeSummary &a, const JournalKnowledgeSummary &b);
};

// Whether text contains the query ignoring case and diacritics.
bool standardContains(QStringView text, QStringView query);

} // namespace brivalen

#pragma once

#include "core/foundation/CancellationError.h"
#include "core/journal/JournalDocument.h"
#include "core/journal/JournalEntry.h"
#include "core/journal/JournalEntryFile.h"
#include "core/journal/JournalKnowledge.h"
#include "core/journal/JournalMedia.h"
#include "core/journal/JournalOrganization.h"
#include "core/notes/JournalSourcePassage.h"
#include "core/vault/MemoID.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QUuid>

#include <functional>
#include <optional>

namespace brivalen {

class JournalEntryStore;

// The index record of one current revision of a journal entry or page: what a list, a timeline
// row, a board, a backlink or a search needs without opening the revision again. An entry with
// several current revisions (a conflict) has one summary per revision. Lists identify a summary
// by its revision's file name.
struct JournalSummary {
    // The JPEG thumbnail of a photo's bytes; none when the bytes do not decode.
    using ThumbnailMaker = std::function<std::optional<QByteArray>(const QByteArray &photo)>;
    // The source passages of a revision read with its media: where the knowledge index cuts
    // them out of its board, transcript, attachments and photos.
    using PassageReader = std::function<QList<JournalSourcePassage>(const JournalEntry &)>;

    struct Options {
        // false: the live journal; true: the trash.
        bool showDeleted = false;
        // Reads the media payloads of every revision and gives each summary its passages.
        bool withPassages = false;
        ThumbnailMaker thumbnail;
        PassageReader passages;
        CancellationCheck isCancelled;
    };

    JournalEntryFile file;
    QString text;
    std::optional<QDateTime> createdAt;
    bool unreadable = false;
    bool hasConflict = false;
    std::optional<QByteArray> thumbnail;
    std::optional<JournalPlace> place;
    bool hasHandwriting = false;
    bool hasAudio = false;
    std::optional<JournalDocument> document;
    std::optional<JournalOrganization> organization;
    std::optional<QDateTime> updatedAt;
    int versionIndex = 1;
    int versionCount = 1;
    qint64 photoCount = 0;
    std::optional<QString> attachmentFilename;
    QStringList attachmentNames;
    std::optional<JournalKnowledge> knowledge; // without its board and transcript
    std::optional<QString> boardTitle;
    QSet<QUuid> targets;
    QSet<MemoID> memoTargets;
    QStringList openActions;
    QList<JournalSourcePassage> passages; // only when built with passages
    // The text's readable title (readableTitle()).
    std::optional<QString> displayTitle;
    std::optional<QString> readingPreview;

    bool operator==(const JournalSummary &) const = default;

    // The display title when not empty, else the attachment's file name, else the board's
    // title, else "Sans titre".
    QString title() const;
    // Containment ignoring case and diacritics in the texts, place, source, board title,
    // attachment names, passages, tags and collections; an empty query matches.
    bool matches(const QString &query) const;
    // The texts that matches() looks in, in its order.
    QStringList matchTexts() const;
    // Whether a saved view's rules keep this note; a note that holds a saved view never matches.
    bool matchesSavedView(const JournalSavedView &view, const QDateTime &now) const;
    // The document's kind, else page for a file under "pages/", else journal.
    JournalDocument::Kind kind() const;

    // Summaries of the current revisions of the given files in the wanted trash state, sorted by
    // precedes(). Never throws: an entry that cannot be read gives one unreadable placeholder. A
    // cancelled run returns, sorted, what it made before it noticed.
    static QList<JournalSummary> makeSummaries(const QList<JournalEntryFile> &files,
                                               const JournalEntryStore &store,
                                               const Options &options);
    // Newest creation date first (no date sorts last), then file name ascending.
    static bool precedes(const JournalSummary &a, const JournalSummary &b);

    // The summary of a readable revision.
    static JournalSummary make(const JournalEntryFile &file, const JournalEntry &entry,
                               const JournalMediaInventory &inventory, int versionIndex,
                               int versionCount, const ThumbnailMaker &thumbnail);
    // What stands for an entry that cannot be read.
    static JournalSummary placeholder(const JournalEntryFile &file);

    // The plain text of the first non-empty line of a Markdown text; none without one.
    static std::optional<QString> summaryTitle(const QString &text);
    // The title of a Markdown text as a person reads it, given the text's readable text (or the
    // readable text of its beginning): the first line that reads as something, trimmed and
    // without a list's bullet or number, whatever the text's first block (a list, a table, a
    // quote, code, a break, a link definition); empty when no line does; none when the text
    // has no non-empty line.
    static std::optional<QString> readableTitle(const QString &text, const QString &readable);
    // A title as one line: each line break (CR LF as one) becomes a space.
    static QString oneLineTitle(const QString &title);
    // The text with the first non-empty line made the given title (on one line), every other
    // character kept; a heading keeps its marks. When that line opens a table, a list, a task,
    // a quote or a code fence, the title goes before it as a paragraph of its own and the line
    // stays. A text without such a line gets the title as its first line.
    static QString withSummaryTitle(const QString &text, const QString &title);
    // The open task lines of a Markdown text, in text order.
    static QStringList openActionsOf(const QString &text);
    // The text of the first card with a text; "Tableau blanc" when every card is empty; none
    // without cards.
    static std::optional<QString> boardTitleOf(const std::optional<JournalKnowledge> &knowledge);
};

// The pieces of a text between line breaks (line feed, carriage return and the pair of both,
// vertical tab, form feed, U+0085, U+2028, U+2029), empty pieces left out.
QStringList journalNonEmptyLines(const QString &text);

} // namespace brivalen

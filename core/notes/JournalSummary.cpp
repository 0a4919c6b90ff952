#include "core/notes/JournalSummary.h"

#include "core/journal/JournalEntryStore.h"
#include "core/journal/JournalLinks.h"
#include "core/journal/JournalMedia.h"
#include "core/notes/JournalTextFolding.h"
#include "markdown/JournalMarkdown.h"
#include "markdown/MarkdownPresentation.h"

#include <QCoreApplication>
#include <QHash>
#include <QRegularExpression>
#include <QTextBoundaryFinder>

#include <algorithm>

namespace brivalen {

namespace {

constexpr qsizetype previewCharacters = 2000;

bool isLineBreak(QChar character)
{
    const char16_t unit = character.unicode();
    return (unit >= 0x0A && unit <= 0x0D) || unit == 0x85 || unit == 0x2028 || unit == 0x2029;
}

// The first characters (user-perceived) of a text.
QString leadingCharacters(const QString &text, qsizetype count)
{
    if (text.size() <= count)
        return text;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype characters = 0;
    qsizetype end = 0;
    while (characters < count) {
        const qsizetype next = finder.toNextBoundary();
        if (next < 0)
            return text;
        end = next;
        ++characters;
    }
    return text.left(end);
}

// The line of the text around a position, its terminator included.
qsizetype lineEnd(const QString &text, qsizetype position)
{
    qsizetype index = position;
    while (index < text.size() && !isLineBreak(text.at(index)))
        ++index;
    if (index < text.size()) {
        if (text.at(index) == u'\r' && index + 1 < text.size() && text.at(index + 1) == u'\n')
            ++index;
        ++index;
    }
    return index;
}

// The rest of the line after every unchecked task box, trimmed.
QStringList openActionsIn(const QString &text, const MarkdownPresentation &presentation)
{
    QStringList actions;
    for (const MarkdownPresentation::Marker &marker : presentation.markers) {
        if (marker.symbol != QStringLiteral("☐"))
            continue;
        const qsizetype from = std::min(marker.range.end(), text.size());
        const qsizetype to = lineEnd(text, from);
        actions.append(text.mid(from, to - from).trimmed());
    }
    return actions;
}

} // namespace

QStringList journalNonEmptyLines(const QString &text)
{
    QStringList lines;
    qsizetype start = 0;
    for (qsizetype index = 0; index <= text.size(); ++index) {
        if (index < text.size() && !isLineBreak(text.at(index)))
            continue;
        if (index > start)
            lines.append(text.mid(start, index - start));
        start = index + 1;
    }
    return lines;
}

std::optional<QString> JournalSummary::summaryTitle(const QString &text)
{
    const QStringList lines = journalNonEmptyLines(text);
    if (lines.isEmpty())
        return std::nullopt;
    return JournalMarkdown::plainText(lines.first());
}

std::optional<QString> JournalSummary::readableTitle(const QString &text, const QString &readable)
{
    if (journalNonEmptyLines(text).isEmpty())
        return std::nullopt;
    // The marks the library's plain text puts before a list item: "  - ", "1.  ", "12) ".
    static const QRegularExpression listMark(QStringLiteral("^(?:  - |\\d{1,9}[.)] {1,2})"));
    for (const QString &line : readable.split(QLatin1Char('\n'))) {
        QString title = line;
        title.remove(listMark);
        title = title.trimmed();
        if (!title.isEmpty())
            return title;
    }
    return QString();
}

QString JournalSummary::oneLineTitle(const QString &title)
{
    QString line = title;
    line.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    for (QChar &character : line)
        if (isLineBreak(character))
            character = QLatin1Char(' ');
    return line;
}

namespace {

// The first block of a Markdown text as the library parses it.
std::optional<MarkdownPresentation::Span> firstBlock(const QString &markdown)
{
    const MarkdownPresentation presentation(markdown);
    for (const MarkdownPresentation::Span &span : presentation.spans)
        if (span.kind != QLatin1String("document"))
            return span;
    return std::nullopt;
}

// Whether a new title may take the place of the line that begins at start: only when the note's
// first block, as the Markdown library parses it, is a paragraph or a heading that begins on that
// line. Any other first block (code, a break, HTML, a table, a list, a quote, a link reference
// definition...) would lose bytes or change kind.
bool titleMayReplaceLine(const QString &text, qsizetype start, qsizetype end)
{
    const std::optional<MarkdownPresentation::Span> block = firstBlock(text);
    if (!block ||
        (block->kind != QLatin1String("paragraph") && block->kind != QLatin1String("heading")) ||
        block->range.location < start || block->range.location > end)
        return false;
    // A paragraph keeps the position of the link reference definitions the library took from
    // its start: the line alone tells whether it is one.
    return firstBlock(text.mid(start, end - start)).has_value();
}

} // namespace

QString JournalSummary::withSummaryTitle(const QString &text, const QString &newTitle)
{
    const QString title = oneLineTitle(newTitle);
    qsizetype start = 0;
    while (start < text.size() && isLineBreak(text.at(start)))
        ++start;
    if (start == text.size())
        return text.isEmpty() ? title : title + QLatin1Char('\n') + text;
    qsizetype end = start;
    while (end < text.size() && !isLineBreak(text.at(end)))
        ++end;
    const QStringView line = QStringView(text).mid(start, end - start);
    const qsizetype nextStart = lineEnd(text, start);
    if (!titleMayReplaceLine(text, start, end)) {
        // The title goes on a line of its own, a paragraph apart, with the same line break as
        // the note's; the block and everything after it stay as written.
        const QStringView lineBreak = QStringView(text).mid(end, nextStart - end);
        const QString separator = lineBreak.isEmpty() ? QStringLiteral("\n") : lineBreak.toString();
        QString titled = text;
        titled.insert(start, title + separator + separator);
        return titled;
    }
    static const QRegularExpression headingMarks(QStringLiteral("^ {0,3}#{1,6}(?:[ \t]+|$)"));
    const qsizetype marks = headingMarks.match(line).capturedLength();
    // An empty heading ("#") needs its space before a title.
    const bool spaced = marks == 0 || text.at(start + marks - 1) == QLatin1Char(' ') ||
                        text.at(start + marks - 1) == QLatin1Char('\t');
    QString titled = text;
    titled.replace(start + marks, end - start - marks, spaced ? title : QLatin1Char(' ') + title);
    return titled;
}

QStringList JournalSummary::openActionsOf(const QString &text)
{
    return openActionsIn(text, MarkdownPresentation(text));
}

std::optional<QString>
JournalSummary::boardTitleOf(const std::optional<JournalKnowledge> &knowledge)
{
    if (!knowledge || !knowledge->board || knowledge->board->cards.isEmpty())
        return std::nullopt;
    for (const JournalBoard::Card &card : knowledge->board->cards) {
        if (!card.text.isEmpty())
            return card.text;
    }
    return QCoreApplication::translate("JournalSummary", "Tableau blanc");
}

JournalSummary JournalSummary::placeholder(const JournalEntryFile &file)
{
    JournalSummary summary;
    summary.file = file;
    summary.unreadable = true;
    return summary;
}

JournalSummary JournalSummary::make(const JournalEntryFile &file, const JournalEntry &entry,
                                    const JournalMediaInventory &inventory, int versionIndex,
                                    int versionCount, const ThumbnailMaker &thumbnail)
{
    JournalSummary summary;
    summary.file = file;
    summary.text = entry.text;
    summary.createdAt = entry.createdAt;
    summary.place = entry.place;
    summary.document = entry.document;
    summary.organization = entry.organization;
    summary.updatedAt = entry.updatedAt;
    summary.photoCount = inventory.photoCount;
    summary.attachmentNames = inventory.attachmentNames;
    if (!inventory.attachmentNames.isEmpty())
        summary.attachmentFilename = inventory.attachmentNames.first();
    summary.hasHandwriting = inventory.hasHandwriting;
    summary.hasAudio = inventory.audioDuration.has_value();
    summary.versionIndex = versionIndex;
    summary.versionCount = versionCount;
    summary.hasConflict = versionCount > 1;
    if (entry.photo && thumbnail)
        summary.thumbnail = thumbnail(*entry.photo);

    QList<JournalBoard::Card> cards;
    if (entry.knowledge && entry.knowledge->board)
        cards = entry.knowledge->board->cards;
    if (entry.knowledge) {
        JournalKnowledge knowledge = *entry.knowledge;
        knowledge.board.reset();
        knowledge.transcript.reset();
        summary.knowledge = knowledge;
    }
    summary.boardTitle = boardTitleOf(entry.knowledge);

    // A short text is its own preview: it is parsed once for both. A text of plain lines and
    // headings holds no link and no task box, and is read without a parse.
    const QString preview = leadingCharacters(entry.text, previewCharacters);
    MarkdownPresentation presentation;
    if (std::optional<QString> plain = JournalMarkdown::plainDocument(entry.text)) {
        if (preview.size() != entry.text.size())
            plain = JournalMarkdown::plainDocument(preview);
        summary.readingPreview = plain ? *std::move(plain) : JournalMarkdown::readableText(preview);
    } else if (preview.size() == entry.text.size()) {
        summary.readingPreview = JournalMarkdown::readableTextWith(entry.text, presentation);
    } else {
        presentation = MarkdownPresentation(entry.text);
        summary.readingPreview = JournalMarkdown::readableText(preview);
    }
    for (const MarkdownPresentation::Link &link : presentation.links) {
        if (const std::optional<QUuid> note = JournalNoteLink::targetNote(link.url))
            summary.targets.insert(*note);
    }
    for (const MarkdownPresentation::Link &link : presentation.links) {
        if (const std::optional<MemoID> memo = JournalMemoLink::memoID(link.url))
            summary.memoTargets.insert(*memo);
    }
    for (const JournalBoard::Card &card : cards) {
        if (card.note)
            summary.targets.insert(*card.note);
        if (card.memo)
            summary.memoTargets.insert(*card.memo);
    }
    summary.openActions = openActionsIn(entry.text, presentation);
    summary.displayTitle = readableTitle(entry.text, summary.readingPreview.value_or(QString()));
    return summary;
}

QList<JournalSummary> JournalSummary::makeSummaries(const QList<JournalEntryFile> &files,
                                                    const JournalEntryStore &store,
                                                    const Options &options)
{
    QList<QUuid> order;
    QHash<QUuid, QList<JournalEntryFile>> groups;
    for (const JournalEntryFile &file : files) {
        auto found = groups.find(file.id);
        if (found == groups.end()) {
            order.append(file.id);
            found = groups.insert(file.id, {});
        }
        found->append(file);
    }

    QList<JournalSummary> summaries;
    QSet<QString> checkedFolders;
    for (const QUuid &id : order) {
        if (options.isCancelled && options.isCancelled())
            break;
        QList<JournalEntryFile> group = groups.value(id);
        std::stable_sort(group.begin(), group.end(),
                         [](const JournalEntryFile &a, const JournalEntryFile &b) {
                             return a.filename < b.filename;
                         });
        const JournalEntryFile &fallback = group.first();
        QList<JournalEntryStore::CurrentRecord> heads;
        try {
            heads = store.currentRecords(group, options.isCancelled, &checkedFolders);
        } catch (...) {
            summaries.append(placeholder(fallback));
            continue;
        }
        for (qsizetype index = 0; index < heads.size(); ++index) {
            std::optional<JournalEntryStore::InventoryResult> read;
            try {
                read = store.inventory(heads.at(index).record, options.withPassages);
            } catch (...) {
                summaries.append(placeholder(fallback));
                break;
            }
            if (read->entry.isTrashed() != options.showDeleted)
                continue;
            JournalSummary summary = make(heads.at(index).file, read->entry, read->inventory,
                                          int(index + 1), int(heads.size()), options.thumbnail);
            if (options.withPassages && options.passages)
                summary.passages = options.passages(read->entry);
            summaries.append(std::move(summary));
        }
    }
    std::stable_sort(summaries.begin(), summaries.end(), &JournalSummary::precedes);
    return summaries;
}

QString JournalSummary::title() const
{
    if (displayTitle && !displayTitle->isEmpty())
        return *displayTitle;
    if (attachmentFilename)
        return *attachmentFilename;
    if (boardTitle)
        return *boardTitle;
    return QCoreApplication::translate("JournalSummary", "Sans titre");
}

QStringList JournalSummary::matchTexts() const
{
    QStringList texts{text};
    for (const std::optional<QString> &field :
         {displayTitle, place ? std::optional<QString>(place->name) : std::nullopt,
          knowledge ? knowledge->source : std::nullopt, boardTitle})
        if (field)
            texts.append(*field);
    texts << attachmentNames;
    for (const JournalSourcePassage &passage : passages)
        texts.append(passage.text);
    if (organization)
        texts << organization->tags << organization->collections;
    return texts;
}

bool JournalSummary::matches(const QString &query) const
{
    if (query.isEmpty())
        return true;
    const QString folded = JournalTextFolding::fold(query);
    const QStringList texts = matchTexts();
    return std::any_of(texts.begin(), texts.end(), [&](const QString &field) {
        return JournalTextFolding::fold(field).contains(folded);
    });
}

bool JournalSummary::matchesSavedView(const JournalSavedView &view, const QDateTime &now) const
{
    auto holdsLabel = [](const QStringList &labels, const QString &wanted) {
        return std::any_of(labels.begin(), labels.end(), [&](const QString &label) {
            return label.compare(wanted, Qt::CaseInsensitive) == 0;
        });
    };
    if (knowledge && knowledge->savedView)
        return false;
    if (!matches(view.query))
        return false;
    if (!view.tag.isEmpty() && !(organization && holdsLabel(organization->tags, view.tag)))
        return false;
    if (view.collection &&
        !(organization && holdsLabel(organization->collections, *view.collection)))
        return false;
    if (view.status && (!knowledge || knowledge->status != view.status))
        return false;
    if (view.audioOnly && !hasAudio)
        return false;
    if (view.projectsOnly.value_or(false) && !(knowledge && knowledge->isProject.value_or(false)))
        return false;
    if (view.unlinkedOnly.value_or(false) && (!targets.isEmpty() || !memoTargets.isEmpty()))
        return false;
    return createdAt && view.matchesPeriod(*createdAt, now);
}

JournalDocument::Kind JournalSummary::kind() const
{
    if (document)
        return document->kind;
    return file.directory.startsWith(QStringLiteral("pages/")) ? JournalDocument::Kind::page
                                                               : JournalDocument::Kind::journal;
}

bool JournalSummary::precedes(const JournalSummary &a, const JournalSummary &b)
{
    // No date counts as the earliest of all.
    if (a.createdAt.has_value() != b.createdAt.has_value())
        return a.createdAt.has_value();
    if (!a.createdAt || *a.createdAt == *b.createdAt)
        return a.file.filename < b.file.filename;
    return *a.createdAt > *b.createdAt;
}

} // namespace brivalen

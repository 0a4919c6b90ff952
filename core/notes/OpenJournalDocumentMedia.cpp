// The sidecar formats of the media block: WebVTT transcripts, JSON Canvas boards and the
// metadata record.
#include "core/notes/OpenJournalDocument.h"

#include "core/foundation/VaultJSONEncoder.h"
#include "core/journal/JournalEntryFile.h"
#include "core/notes/OpenJournalMirror.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <cmath>

namespace brivalen {

namespace {

// One range covers LF, VT, FF and CR; the rest are NEL and the Unicode line and paragraph
// separators.
bool isCueLineBreak(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 0x0A && u <= 0x0D) || u == 0x85 || u == 0x2028 || u == 0x2029;
}

// 1.2346 s gives 1235 ms, where truncation would give 1234.
qint64 roundedMilliseconds(double seconds)
{
    return std::llround(seconds * 1000.0);
}

// The digits are JSON Canvas preset colors; pink has no preset and is written as a hex value. A
// value outside the enumeration passes the switch and ends as 3, like yellow.
QString colorText(JournalBoard::Color color)
{
    switch (color) {
    case JournalBoard::Color::yellow:
        return QStringLiteral("3");
    case JournalBoard::Color::pink:
        return QStringLiteral("#e995b6");
    case JournalBoard::Color::blue:
        return QStringLiteral("5");
    case JournalBoard::Color::green:
        return QStringLiteral("4");
    case JournalBoard::Color::violet:
        return QStringLiteral("6");
    }
    return QStringLiteral("3");
}

} // namespace

// Each unit takes off the larger ones: 3723045 ms is 1 h, 62 - 60 = 2 min, 3723 - 3720 = 3 s and
// 45 ms, so 01:02:03.045. Hours past 99 take more digits.
QString OpenJournalDocument::webVTTTimestamp(qint64 ms)
{
    const qint64 hours = ms / 3600000;
    const qint64 minutes = ms / 60000 - 60 * hours;
    const qint64 seconds = ms / 1000 - 60 * (ms / 60000);
    return QString::asprintf("%02lld:%02lld:%02lld.%03lld", hours, minutes, seconds, ms % 1000);
}

QString OpenJournalDocument::webVTTCue(qint64 start, qint64 end, const QString &text)
{
    QString escaped = text;
    // The ampersand goes first; replaced last, it would turn &lt; into &amp;lt;. Escaping > also
    // keeps an arrow in the text from looking like a timing line.
    escaped.replace(QLatin1Char('&'), QLatin1String("&amp;"));
    escaped.replace(QLatin1Char('<'), QLatin1String("&lt;"));
    escaped.replace(QLatin1Char('>'), QLatin1String("&gt;"));
    QStringList lines;
    qsizetype from = 0;
    // Runs one step past the end to flush the last line; the size test comes first so that no
    // character is read there. Empty lines are dropped, since a blank line ends a WebVTT cue.
    for (qsizetype i = 0; i <= escaped.size(); ++i) {
        if (i == escaped.size() || isCueLineBreak(escaped[i])) {
            if (i > from)
                lines.append(escaped.mid(from, i - from));
            from = i + 1;
        }
    }
    return webVTTTimestamp(start) + QStringLiteral(" --> ") + webVTTTimestamp(end) +
           QLatin1Char('\n') + lines.join(QLatin1Char('\n'));
}

// A cue lasts until the start of the next segment, the last one until duration, so the segments
// must come in order of time.
QString OpenJournalDocument::webVTT(const QList<JournalTranscriptSegment> &transcript,
                                    double duration)
{
    QStringList cues;
    for (qsizetype i = 0; i < transcript.size(); ++i) {
        const qint64 start = roundedMilliseconds(transcript[i].start);
        qint64 end =
            roundedMilliseconds(i + 1 < transcript.size() ? transcript[i + 1].start : duration);
        // Two segments that both start at 5.0 s would give a cue without length; the first runs
        // from 5000 to 5001 ms instead.
        if (end <= start)
            end = start + 1;
        cues.append(webVTTCue(start, end, transcript[i].text));
    }
    return QStringLiteral("WEBVTT\n\n") + cues.join(QStringLiteral("\n\n")) + QLatin1Char('\n');
}

QJsonObject OpenJournalDocument::canvasNode(const JournalBoard::Card &card,
                                            const QHash<QUuid, QString> &notePaths,
                                            const QHash<QString, QString> &memoPaths)
{
    // Begins as a text node and stays one when neither table has a path for the card. Positions
    // are rounded to whole numbers, and the size is fixed.
    QJsonObject node{{QStringLiteral("id"), JournalEntryFile::uuidText(card.id)},
                     {QStringLiteral("type"), QStringLiteral("text")},
                     {QStringLiteral("text"), card.text},
                     {QStringLiteral("x"), std::llround(card.x)},
                     {QStringLiteral("y"), std::llround(card.y)},
                     {QStringLiteral("width"), 240},
                     {QStringLiteral("height"), 140},
                     {QStringLiteral("color"), colorText(card.color)}};
    std::optional<QString> target;
    // The note wins over the memo; the memo is also tried when the card's note has no path.
    if (card.note && notePaths.contains(*card.note))
        target = notePaths.value(*card.note);
    else if (card.memo && memoPaths.contains(card.memo->rawValue()))
        target = memoPaths.value(card.memo->rawValue());
    if (target) {
        // A card with text keeps it and gets a link relative to the canvas file. One without text
        // becomes a file node that holds the path as the table gives it.
        if (!card.text.isEmpty()) {
            node.insert(
                QStringLiteral("text"),
                card.text + QStringLiteral("\n\n[Source](") +
                    openJournalRelativeLink(QStringLiteral("Canevas/board.canvas"), *target) +
                    QLatin1Char(')'));
        } else {
            node.insert(QStringLiteral("type"), QStringLiteral("file"));
            node.insert(QStringLiteral("file"), *target);
            node.remove(QStringLiteral("text"));
        }
    }
    return node;
}

// An edge id joins the ids of its two ends, so it stays the same from one export to the next. Both
// ends go through uuidText like the node ids, or the edges would not find their nodes. An empty
// board gives two empty arrays.
QByteArray OpenJournalDocument::canvas(const JournalBoard &board,
                                       const QHash<QUuid, QString> &notePaths,
                                       const QHash<QString, QString> &memoPaths)
{
    QJsonArray nodes;
    for (const JournalBoard::Card &card : board.cards)
        nodes.append(canvasNode(card, notePaths, memoPaths));
    QJsonArray edges;
    for (const JournalBoard::Edge &edge : board.edges) {
        const QString from = JournalEntryFile::uuidText(edge.from);
        const QString to = JournalEntryFile::uuidText(edge.to);
        edges.append(QJsonObject{{QStringLiteral("id"), from + QLatin1Char('-') + to},
                                 {QStringLiteral("fromNode"), from},
                                 {QStringLiteral("toNode"), to}});
    }
    return QJsonDocument(
               QJsonObject{{QStringLiteral("nodes"), nodes}, {QStringLiteral("edges"), edges}})
        .toJson(QJsonDocument::Indented);
}

std::optional<QByteArray> OpenJournalDocument::extras(const JournalKnowledge &knowledge)
{
    if (!knowledge.pdfMarkup && !knowledge.savedView)
        return std::nullopt;
    // The nested records keep the coding they have inside a knowledge record.
    const QJsonObject coded = knowledge.toJSON();
    QJsonObject object;
    // The markup changes its key to pdfAnnotation here, while savedView keeps its own; a reader
    // must look for these names.
    if (knowledge.pdfMarkup)
        object.insert(QStringLiteral("pdfAnnotation"), coded.value(QStringLiteral("pdfMarkup")));
    if (knowledge.savedView)
        object.insert(QStringLiteral("savedView"), coded.value(QStringLiteral("savedView")));
    return makeVaultJSONEncoder().encode(object);
}

} // namespace brivalen

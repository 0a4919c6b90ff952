/*
 * Reads, writes, checks and compares the optional knowledge attached to a journal note: status,
 * dates, source, board, saved view, transcript and PDF markup. Reading with `fromJSON` settles the
 * shape of the data, identifiers and enum names, while size limits and cross-references are left
 * to `validate`, which has to be called separately. Writing with `toJSON` omits absent values, so
 * absence survives a round trip. The board's editing methods keep the same edge rules that
 * `validate` enforces, and the enum name tables serve both directions of the conversion.
 */
#include "core/journal/JournalKnowledge.h"

#include "core/foundation/VaultJSONEncoder.h"
#include "core/foundation/VaultJSONReader.h"
#include "core/journal/JournalEntryError.h"
#include "core/journal/JournalText.h"

#include <QJsonArray>
#include <QSet>
#include <QUrl>

#include <cmath>

namespace brivalen {

namespace {

// Gives the 36-character form without braces, the length that `readKnowledgeUuid` insists on.
QString knowledgeUpperUuid(const QUuid &id)
{
    return id.toString(QUuid::WithoutBraces).toUpper();
}

QUuid readKnowledgeUuid(const VaultJSONReader &reader, const QString &key)
{
    const QString text = reader.string(key);
    const QUuid id = QUuid::fromString(text);
    // The length test refuses the braced form, which `fromString` would accept. A failed parse
    // also yields a null identifier, so a null result passes only if the text really spells the
    // null UUID.
    if (text.size() != 36 ||
        (id.isNull() && text != QStringLiteral("00000000-0000-0000-0000-000000000000")))
        reader.fail(key, QStringLiteral("Identifiant UUID invalide : %1").arg(text));
    return id;
}

void checkKnowledge(bool condition)
{
    if (!condition)
        throw JournalEntryError::invalidEntry();
}

// Both bounds are included. NaN fails the comparisons and is therefore refused too.
bool inCanvas(double value)
{
    return value >= 0 && value <= JournalBoard::canvasExtent;
}

// Two absent values are equal, and an absent one differs from any present one. The comparison
// function is called only when both values exist.
template <typename T>
bool optionalEquivalent(const std::optional<T> &a, const std::optional<T> &b,
                        bool (*equal)(const T &, const T &))
{
    if (a.has_value() != b.has_value())
        return false;
    return !a || equal(*a, *b);
}

bool textEqual(const QString &a, const QString &b)
{
    return JournalText::equivalent(a, b);
}

// Compares instants to the millisecond, whatever the time zone: 12:00 UTC equals 14:00 at UTC+2.
// Comparing validity as well keeps an invalid date from matching a valid one that gives the same
// number.
bool knowledgeDateEqual(const QDateTime &a, const QDateTime &b)
{
    return a.toMSecsSinceEpoch() == b.toMSecsSinceEpoch() && a.isValid() == b.isValid();
}

bool cardEqual(const JournalBoard::Card &a, const JournalBoard::Card &b)
{
    return a.id == b.id && textEqual(a.text, b.text) && a.x == b.x && a.y == b.y &&
           a.color == b.color && a.note == b.note && a.memo == b.memo;
}

// Order matters: the same cards in another sequence make a different board, because cards are
// compared index by index.
bool boardEqual(const JournalBoard &a, const JournalBoard &b)
{
    if (a.cards.size() != b.cards.size() || a.edges != b.edges)
        return false;
    for (qsizetype index = 0; index < a.cards.size(); ++index) {
        if (!cardEqual(a.cards[index], b.cards[index]))
            return false;
    }
    return true;
}

bool savedViewEqual(const JournalSavedView &a, const JournalSavedView &b)
{
    return textEqual(a.query, b.query) && textEqual(a.tag, b.tag) && a.status == b.status &&
           a.audioOnly == b.audioOnly &&
           optionalEquivalent(a.collection, b.collection, textEqual) && a.period == b.period &&
           a.projectsOnly == b.projectsOnly && a.unlinkedOnly == b.unlinkedOnly;
}

bool transcriptEqual(const QList<JournalTranscriptSegment> &a,
                     const QList<JournalTranscriptSegment> &b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype index = 0; index < a.size(); ++index) {
        if (a[index].start != b[index].start || !textEqual(a[index].text, b[index].text))
            return false;
    }
    return true;
}

bool markupEqual(const JournalPDFMarkup &a, const JournalPDFMarkup &b)
{
    return textEqual(a.source, b.source) && textEqual(a.digest, b.digest) && a.regions == b.regions;
}

// Lengths here and in the other checks are in UTF-8 bytes, not characters, so accented text
// reaches a limit sooner. Only absolute http or https addresses with a host pass; `mailto:` fails
// on its scheme.
void validateSource(const QString &source)
{
    checkKnowledge(JournalText::utf8Size(source) <= 4096);
    const QUrl url(source, QUrl::StrictMode);
    checkKnowledge(url.isValid() && !url.isRelative());
    const QString scheme = url.scheme().toLower();
    checkKnowledge(scheme == QStringLiteral("http") || scheme == QStringLiteral("https"));
    checkKnowledge(!url.host().isEmpty());
}

// Collects the card identifiers in a first pass so that the last loop can test both ends of each
// edge against the full set, whatever the order of the cards.
void validateBoard(const JournalBoard &board)
{
    checkKnowledge(board.cards.size() <= JournalBoard::maximumCards);
    QSet<QUuid> cards;
    for (const auto &card : board.cards) {
        checkKnowledge(!cards.contains(card.id));
        cards.insert(card.id);
    }
    checkKnowledge(board.edges.size() <= JournalBoard::maximumEdges);
    QSet<QPair<QUuid, QUuid>> edges;
    for (const auto &edge : board.edges) {
        // The pair is directed: A to B and B to A are two distinct edges and may coexist, while a
        // second A to B is refused.
        const QPair<QUuid, QUuid> key(edge.from, edge.to);
        checkKnowledge(!edges.contains(key));
        edges.insert(key);
    }
    for (const auto &card : board.cards) {
        checkKnowledge(JournalText::utf8Size(card.text) <= 4096 && inCanvas(card.x) &&
                       inCanvas(card.y));
        // A card may link to a note, to a memo or to nothing, but not to both.
        checkKnowledge(!(card.note && card.memo));
    }
    for (const auto &edge : board.edges)
        checkKnowledge(edge.from != edge.to && cards.contains(edge.from) &&
                       cards.contains(edge.to));
}

void validateMarkup(const JournalPDFMarkup &markup)
{
    checkKnowledge(JournalText::utf8Size(markup.source) <= 512);
    const auto link = JournalSourceLink::parse(markup.source);
    // The parsed link must produce the very same text again, so another spelling of the same
    // target is refused. This check must also come before `link` is dereferenced below.
    checkKnowledge(link.has_value() && link->url() == markup.source);
    const auto *attachment = std::get_if<JournalSourceLink::Attachment>(&link->position);
    // `get_if` gives null when the link points to something other than an attachment, hence the
    // pointer test before `page` is read.
    checkKnowledge(attachment && attachment->page.has_value());
    checkKnowledge(JournalText::isLowerHexDigest(markup.digest));
    checkKnowledge(markup.regions.size() <= 100);
    for (const auto &region : markup.regions) {
        // Regions lie in a square of side 1 and must have a positive area. The small margin above
        // 1 absorbs floating-point rounding in the sums: x 0.7 with width 0.3 passes even if the
        // sum lands just over 1, but width 0.31 does not.
        checkKnowledge(region.x >= 0 && region.y >= 0 && region.width > 0 && region.height > 0 &&
                       region.x + region.width <= 1.000001 && region.y + region.height <= 1.000001);
    }
}

void validateTranscript(const QList<JournalTranscriptSegment> &segments,
                        std::optional<double> audioDuration)
{
    // A transcript needs a known, finite, positive audio duration, since the segment starts are
    // checked against it. Without one, even a well-formed transcript is refused.
    checkKnowledge(audioDuration && std::isfinite(*audioDuration) && *audioDuration > 0);
    checkKnowledge(!segments.isEmpty() && segments.size() <= 8000);
    qsizetype total = 0;
    for (const auto &segment : segments)
        total += JournalText::utf8Size(segment.text);
    // The limit applies to the text of all segments together, not to each one.
    checkKnowledge(total <= 500000);
    for (const auto &segment : segments)
        checkKnowledge(segment.start >= 0 && segment.start <= *audioDuration &&
                       !segment.text.isEmpty());
    // Starts must strictly increase: 0, 4.5, 9 passes, while 0, 4.5, 4.5 fails. The loop begins at
    // 1 so that each segment has a predecessor.
    for (qsizetype index = 1; index < segments.size(); ++index)
        checkKnowledge(segments[index].start > segments[index - 1].start);
}

// `Enum` is deduced from the conversion function passed in. The final dereference relies on `fail`
// not returning when the text is unknown.
template <typename Enum>
Enum readEnum(const VaultJSONReader &reader, const QString &key,
              std::optional<Enum> (*fromText)(const QString &))
{
    const QString text = reader.string(key);
    const auto value = fromText(text);
    if (!value)
        reader.fail(key, QStringLiteral("Valeur inconnue : %1").arg(text));
    return *value;
}

// Only a missing key gives an empty result; a key with an unknown name still fails through
// `readEnum`.
template <typename Enum>
std::optional<Enum> readOptionalEnum(const VaultJSONReader &reader, const QString &key,
                                     std::optional<Enum> (*fromText)(const QString &))
{
    if (!reader.isPresent(key))
        return std::nullopt;
    return readEnum(reader, key, fromText);
}

QJsonObject boardJSON(const JournalBoard &board)
{
    QJsonArray cards;
    for (const auto &card : board.cards) {
        QJsonObject object{{"id", knowledgeUpperUuid(card.id)},
                           {"text", card.text},
                           {"x", card.x},
                           {"y", card.y},
                           {"color", JournalBoard::rawText(card.color)}};
        // Links are left out when absent, which `readBoard` recognises with `isPresent`.
        if (card.note)
            object.insert("note", knowledgeUpperUuid(*card.note));
        if (card.memo)
            object.insert("memo", card.memo->rawValue());
        cards.append(object);
    }
    QJsonArray edges;
    for (const auto &edge : board.edges)
        edges.append(QJsonObject{{"from", knowledgeUpperUuid(edge.from)},
                                 {"to", knowledgeUpperUuid(edge.to)}});
    return {{"cards", cards}, {"edges", edges}};
}

// Keeps cards and edges in file order and does not look for duplicates, limits or edges without
// cards; `validateBoard` does that afterwards.
JournalBoard readBoard(const VaultJSONReader &reader)
{
    JournalBoard board;
    const auto cards = reader.array("cards");
    for (qsizetype index = 0; index < cards.size(); ++index) {
        const VaultJSONReader card = cards.object(index);
        JournalBoard::Card value;
        value.id = readKnowledgeUuid(card, "id");
        value.text = card.string("text");
        value.x = card.number("x");
        value.y = card.number("y");
        value.color = readEnum(card, "color", &JournalBoard::colorFromRawText);
        if (card.isPresent("note"))
            value.note = readKnowledgeUuid(card, "note");
        if (card.isPresent("memo"))
            value.memo = MemoID::parse(card, "memo");
        board.cards.append(value);
    }
    const auto edges = reader.array("edges");
    for (qsizetype index = 0; index < edges.size(); ++index) {
        const VaultJSONReader edge = edges.object(index);
        board.edges.append({readKnowledgeUuid(edge, "from"), readKnowledgeUuid(edge, "to")});
    }
    return board;
}

} // namespace

// The note wins if both links are set, a state that `validateBoard` refuses but that a board just
// read may hold.
std::optional<JournalLinkedContent> JournalBoard::Card::linkedContent() const
{
    if (note)
        return JournalLinkedContent::forNote(*note);
    if (memo)
        return JournalLinkedContent::forMemo(*memo);
    return std::nullopt;
}

QString JournalBoard::rawText(Color color)
{
    // Indexed by the enumerator's integer value, so the names must follow the declaration order of
    // `Color`, with one for each value; a missing one would read past the array. These names are
    // also the stored form, so renaming one makes existing data unreadable.
    static const char *names[] = {"yellow", "pink", "blue", "green", "violet"};
    return QString::fromLatin1(names[int(color)]);
}

// Inverts `rawText` by trying each listed color, so both directions share one table. The match is
// exact: "Yellow" gives nothing.
std::optional<JournalBoard::Color> JournalBoard::colorFromRawText(const QString &text)
{
    for (const Color color : allColors()) {
        if (rawText(color) == text)
            return color;
    }
    return std::nullopt;
}

QList<JournalBoard::Color> JournalBoard::allColors()
{
    // A color left out here could still be written by `rawText` but no longer read back, as
    // `colorFromRawText` searches this list.
    return {Color::yellow, Color::pink, Color::blue, Color::green, Color::violet};
}

// Ignores a request without any error when it would break an edge rule of `validateBoard`: a loop,
// too many edges, a duplicate, or an end without a card. A caller that needs to know must compare
// the edges before and after.
void JournalBoard::connect(const QUuid &from, const QUuid &to)
{
    if (from == to || edges.size() >= maximumEdges)
        return;
    for (const Edge &edge : std::as_const(edges)) {
        if (edge.from == from && edge.to == to)
            return;
    }
    const auto hasCard = [this](const QUuid &id) {
        return std::any_of(cards.cbegin(), cards.cend(),
                           [&id](const Card &card) { return card.id == id; });
    };
    if (!hasCard(from) || !hasCard(to))
        return;
    edges.append({from, to});
}

void JournalBoard::removeCard(const QUuid &id)
{
    cards.removeIf([&id](const Card &card) { return card.id == id; });
    // Edges touching the card go with it; one left behind would make `validateBoard` reject the
    // whole board. An unknown card identifier leaves the cards as they are.
    edges.removeIf([&id](const Edge &edge) { return edge.from == id || edge.to == id; });
}

QString JournalSavedView::rawText(Period period)
{
    static const char *names[] = {"week", "month", "year"};
    return QString::fromLatin1(names[int(period)]);
}

// Without a period every date matches, future ones included; with one, dates after `now` are
// refused first. Week and month are rolling windows of local days, whereas year is the calendar
// year: on 2 January, a date of 31 December no longer matches.
bool JournalSavedView::matchesPeriod(const QDateTime &date, const QDateTime &now) const
{
    if (!period)
        return true;
    if (date > now)
        return false;
    const QDateTime localNow = now.toLocalTime();
    const QDateTime localDate = date.toLocalTime();
    switch (*period) {
    case Period::year:
        return localDate.date().year() == localNow.date().year();
    case Period::week:
    case Period::month: {
        // Today counts as a day, so 6 and 29 days back give windows of 7 and 30 days. On 10 March
        // at 15:00, a week starts on 4 March at the beginning of the day, not at 15:00.
        const int days = *period == Period::week ? 6 : 29;
        QDateTime start = localNow.date().addDays(-days).startOfDay();
        // If that day has no valid start in the local time zone, the window shrinks to `now`
        // itself, as later dates were refused above.
        if (!start.isValid())
            start = now;
        return date >= start;
    }
    }
    return true;
}

std::optional<JournalSavedView::Period> JournalSavedView::periodFromRawText(const QString &text)
{
    // A new period must be added to this list as well as to the names in `rawText`, or it could be
    // written but not read.
    for (const Period period : {Period::week, Period::month, Period::year}) {
        if (rawText(period) == text)
            return period;
    }
    return std::nullopt;
}

QString JournalKnowledge::rawText(Status status)
{
    // Same rule as for the colors: the position of a name is the integer value of its `Status`.
    // Saved views store their status with these names too.
    static const char *names[] = {"inbox", "active", "done", "archived"};
    return QString::fromLatin1(names[int(status)]);
}

std::optional<JournalKnowledge::Status> JournalKnowledge::statusFromRawText(const QString &text)
{
    for (const Status status : allStatuses()) {
        if (rawText(status) == text)
            return status;
    }
    return std::nullopt;
}

QList<JournalKnowledge::Status> JournalKnowledge::allStatuses()
{
    return {Status::inbox, Status::active, Status::done, Status::archived};
}

// Tests presence, not value: a `favorite` explicitly set to false, or a board without cards, makes
// the knowledge non-empty.
bool JournalKnowledge::isEmpty() const
{
    return !status && !isProject && !favorite && !source && !dueAt && !reviewedAt && !reviewAt &&
           !board && !savedView && !transcript && !pdfMarkup;
}

// Throws at the first broken rule and changes nothing. The duration matters only when there is a
// transcript; without one it may be absent.
void JournalKnowledge::validate(std::optional<double> audioDuration) const
{
    if (source)
        validateSource(*source);
    // Takes the addresses of the optionals to avoid copying them. An absent date passes, a present
    // but invalid one does not.
    for (const auto *date : {&dueAt, &reviewedAt, &reviewAt})
        checkKnowledge(!date->has_value() || (*date)->isValid());
    if (board)
        validateBoard(*board);
    if (savedView) {
        checkKnowledge(
            JournalText::utf8Size(savedView->query) <= 512 &&
            JournalText::utf8Size(savedView->tag) <= 120 &&
            (!savedView->collection || JournalText::utf8Size(*savedView->collection) <= 120));
    }
    if (pdfMarkup)
        validateMarkup(*pdfMarkup);
    if (transcript)
        validateTranscript(*transcript, audioDuration);
}

QJsonObject JournalKnowledge::toJSON() const
{
    QJsonObject object;
    if (status)
        object.insert("status", rawText(*status));
    // Writes the flag whenever it is set, even to false, because `operator==` distinguishes false
    // from absent.
    if (isProject)
        object.insert("isProject", *isProject);
    if (favorite)
        object.insert("favorite", *favorite);
    if (source)
        object.insert("source", *source);
    if (dueAt)
        object.insert("dueAt", VaultJSONEncoder::date(*dueAt));
    if (reviewedAt)
        object.insert("reviewedAt", VaultJSONEncoder::date(*reviewedAt));
    if (reviewAt)
        object.insert("reviewAt", VaultJSONEncoder::date(*reviewAt));
    if (board)
        object.insert("board", boardJSON(*board));
    if (savedView) {
        // These three fields are written unconditionally since `fromJSON` reads them as required;
        // the ones below are optional on both sides.
        QJsonObject view{{"query", savedView->query},
                         {"tag", savedView->tag},
                         {"audioOnly", savedView->audioOnly}};
        if (savedView->status)
            view.insert("status", rawText(*savedView->status));
        if (savedView->collection)
            view.insert("collection", *savedView->collection);
        if (savedView->period)
            view.insert("period", JournalSavedView::rawText(*savedView->period));
        if (savedView->projectsOnly)
            view.insert("projectsOnly", *savedView->projectsOnly);
        if (savedView->unlinkedOnly)
            view.insert("unlinkedOnly", *savedView->unlinkedOnly);
        object.insert("savedView", view);
    }
    if (transcript) {
        QJsonArray segments;
        for (const auto &segment : *transcript)
            segments.append(QJsonObject{{"start", segment.start}, {"text", segment.text}});
        object.insert("transcript", segments);
    }
    if (pdfMarkup) {
        QJsonArray regions;
        for (const auto &region : pdfMarkup->regions) {
            regions.append(QJsonObject{{"x", region.x},
                                       {"y", region.y},
                                       {"width", region.width},
                                       {"height", region.height}});
        }
        object.insert("pdfMarkup", QJsonObject{{"source", pdfMarkup->source},
                                               {"digest", pdfMarkup->digest},
                                               {"regions", regions}});
    }
    return object;
}

// The result may still break the limits, so it needs `validate` before it is relied on. Keys and
// names must stay in step with `toJSON`.
JournalKnowledge JournalKnowledge::fromJSON(const VaultJSONReader &reader)
{
    JournalKnowledge knowledge;
    knowledge.status = readOptionalEnum(reader, "status", &JournalKnowledge::statusFromRawText);
    knowledge.isProject = reader.optionalBoolean("isProject");
    knowledge.favorite = reader.optionalBoolean("favorite");
    knowledge.source = reader.optionalString("source");
    knowledge.dueAt = reader.optionalDate("dueAt");
    knowledge.reviewedAt = reader.optionalDate("reviewedAt");
    knowledge.reviewAt = reader.optionalDate("reviewAt");
    if (const auto board = reader.optionalObject("board"))
        knowledge.board = readBoard(*board);
    if (const auto view = reader.optionalObject("savedView")) {
        JournalSavedView value;
        value.query = view->string("query");
        value.tag = view->string("tag");
        value.status = readOptionalEnum(*view, "status", &JournalKnowledge::statusFromRawText);
        value.audioOnly = view->boolean("audioOnly");
        value.collection = view->optionalString("collection");
        value.period = readOptionalEnum(*view, "period", &JournalSavedView::periodFromRawText);
        value.projectsOnly = view->optionalBoolean("projectsOnly");
        value.unlinkedOnly = view->optionalBoolean("unlinkedOnly");
        knowledge.savedView = value;
    }
    // A missing array leaves the transcript absent, while an empty one gives a present, empty
    // list, which `validateTranscript` refuses.
    if (const auto segments = reader.optionalArray("transcript")) {
        QList<JournalTranscriptSegment> values;
        values.reserve(segments->size());
        for (qsizetype index = 0; index < segments->size(); ++index) {
            const VaultJSONReader segment = segments->object(index);
            values.append({segment.number("start"), segment.string("text")});
        }
        knowledge.transcript = values;
    }
    if (const auto markup = reader.optionalObject("pdfMarkup")) {
        JournalPDFMarkup value;
        value.source = markup->string("source");
        value.digest = markup->string("digest");
        const auto regions = markup->array("regions");
        for (qsizetype index = 0; index < regions.size(); ++index) {
            const VaultJSONReader region = regions.object(index);
            // The values fill the region by position, so x, y, width, height must keep this order.
            value.regions.append({region.number("x"), region.number("y"), region.number("width"),
                                  region.number("height")});
        }
        knowledge.pdfMarkup = value;
    }
    return knowledge;
}

// Equality is looser than identical JSON: texts go through `JournalText::equivalent` and dates
// through their instant. Status and flags are compared exactly, absence included. A new field must
// be added here, in `isEmpty` and in both JSON methods, or changes to it would go unnoticed.
bool JournalKnowledge::operator==(const JournalKnowledge &other) const
{
    return status == other.status && isProject == other.isProject && favorite == other.favorite &&
           optionalEquivalent(source, other.source, textEqual) &&
           optionalEquivalent(dueAt, other.dueAt, knowledgeDateEqual) &&
           optionalEquivalent(reviewedAt, other.reviewedAt, knowledgeDateEqual) &&
           optionalEquivalent(reviewAt, other.reviewAt, knowledgeDateEqual) &&
           optionalEquivalent(board, other.board, boardEqual) &&
           optionalEquivalent(savedView, other.savedView, savedViewEqual) &&
           optionalEquivalent(transcript, other.transcript, transcriptEqual) &&
           optionalEquivalent(pdfMarkup, other.pdfMarkup, markupEqual);
}

} // namespace brivalen

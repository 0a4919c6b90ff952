/*
 * Turns a journal entry into the exact bytes of a Markdown note and reads such bytes back. render
 * writes the front matter, appends the body and media block, and puts a hash of all the rest on
 * the line after the opening fence. parse splits that layout, keeps known fields as raw text and
 * rebuilds the hashed text by leaving the hash field out. The typed readers decode a field when
 * asked, and metadata joins them into records. parse does not check the hash: that is the work of
 * hasValidHash, called afterwards.
 */
#include "core/notes/OpenJournalDocument.h"

#include "core/foundation/VaultJSONEncoder.h"
#include "core/journal/JournalEntryError.h"
#include "core/journal/JournalText.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QTimeZone>

namespace brivalen {

namespace {

const QString lf = QStringLiteral("\n");
const QString fence = QStringLiteral("---");
// The digest comes right after the trailing space. render writes these two markers and
// findMediaBlock searches for them, so a change here would hide the blocks of notes already
// written.
const QString mediaOpening = QStringLiteral("<!-- brivalen:media ");
const QString mediaClosing = QStringLiteral("<!-- /brivalen:media -->");

// render and parse both fold line ends before text is hashed, so a note saved again with CRLF
// still matches its hash. A lone carriage return is kept.
QString crlfToLf(QString text)
{
    return text.replace(QStringLiteral("\r\n"), lf);
}

bool isWhiteSpace(QChar c)
{
    return JournalText::isWhitespaceOrNewline(c.unicode());
}

// White space other than line breaks removed at both ends.
QString trimmedSpaces(const QString &text)
{
    // QChar::isSpace also accepts line breaks, so they are taken out one by one.
    auto isSpace = [](QChar c) {
        return c.isSpace() && c != QLatin1Char('\n') && c != QLatin1Char('\r') &&
               c != QChar(0x0B) && c != QChar(0x0C) && c != QChar(0x85) && c != QChar(0x2028) &&
               c != QChar(0x2029);
    };
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && isSpace(text.at(start)))
        ++start;
    while (end > start && isSpace(text.at(end - 1)))
        --end;
    return text.mid(start, end - start);
}

// Wraps the text in brackets so that the parser gets an array at top level. The size test then
// refuses text such as "a","b", which becomes a valid array of two.
std::optional<QString> jsonStringValue(const QString &text)
{
    if (!text.startsWith(QLatin1Char('"')))
        return std::nullopt;
    QJsonParseError error;
    const QJsonDocument document =
        QJsonDocument::fromJson(QByteArray("[") + text.toUtf8() + QByteArray("]"), &error);
    if (error.error != QJsonParseError::NoError || !document.isArray())
        return std::nullopt;
    const QJsonArray array = document.array();
    if (array.size() != 1 || !array.at(0).isString())
        return std::nullopt;
    return array.at(0).toString();
}

// All or nothing: one element that is not a string, as in [1,"a"], gives nothing and leaves list()
// to try its other forms.
std::optional<QStringList> jsonStringArray(const QString &text)
{
    if (!text.startsWith(QLatin1Char('[')))
        return std::nullopt;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !document.isArray())
        return std::nullopt;
    QStringList result;
    for (const QJsonValue &value : document.array()) {
        if (!value.isString())
            return std::nullopt;
        result.append(value.toString());
    }
    return result;
}

// Internet date and time: "2024-03-05T14:07:09Z" or with a numeric offset, no fraction.
std::optional<QDateTime> internetDate(const QString &text)
{
    static const QRegularExpression pattern(QStringLiteral(
        R"(^(\d{4})-(\d{2})-(\d{2})T(\d{2}):(\d{2}):(\d{2})(Z|([+-])(\d{2}):?(\d{2}))$)"));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    const QDate day(match.captured(1).toInt(), match.captured(2).toInt(),
                    match.captured(3).toInt());
    const QTime time(match.captured(4).toInt(), match.captured(5).toInt(),
                     match.captured(6).toInt());
    // The pattern only counts digits: 2024-02-30 or 25:00:00 passes it and is refused here.
    if (!day.isValid() || !time.isValid())
        return std::nullopt;
    int offset = 0;
    if (match.captured(7) != QLatin1String("Z")) {
        const int hours = match.captured(9).toInt();
        const int minutes = match.captured(10).toInt();
        if (hours > 23 || minutes > 59)
            return std::nullopt;
        // For +02:00 the offset is 7200 seconds, so 14:07:09+02:00 becomes 12:07:09Z.
        offset = (hours * 3600 + minutes * 60) * (match.captured(8) == QLatin1String("-") ? -1 : 1);
    }
    return QDateTime(day, time, Qt::OffsetFromUTC, offset).toUTC();
}

bool isNullValue(const QString &text)
{
    return text.isEmpty() || text == QLatin1String("null");
}

} // namespace

// parse takes a line as a field only when its key is in this set; other lines go to
// customProperties. A key that render writes must be here, or it would come back as a custom line.
const QSet<QString> &OpenJournalDocument::knownFields()
{
    static const QSet<QString> fields{
        QStringLiteral("brivalen-id"),   QStringLiteral("brivalen-base"),
        QStringLiteral("brivalen-path"), QStringLiteral("brivalen-hash"),
        QStringLiteral("created"),       QStringLiteral("updated"),
        QStringLiteral("tags"),          QStringLiteral("collections"),
        QStringLiteral("status"),        QStringLiteral("project"),
        QStringLiteral("favorite"),      QStringLiteral("due"),
        QStringLiteral("review")};
    return fields;
}

// Escapes by hand so that the bytes are fixed: quote, backslash and control characters change,
// while slashes and accented letters stay as they are. Escaped line breaks also keep a value on
// one front matter line.
QString OpenJournalDocument::jsonString(const QString &text)
{
    QString out;
    out.reserve(text.size() + 2);
    out.append(QLatin1Char('"'));
    for (QChar c : text) {
        switch (c.unicode()) {
        case '"':
            out.append(QLatin1String("\\\""));
            break;
        case '\\':
            out.append(QLatin1String("\\\\"));
            break;
        case '\b':
            out.append(QLatin1String("\\b"));
            break;
        case '\f':
            out.append(QLatin1String("\\f"));
            break;
        case '\n':
            out.append(QLatin1String("\\n"));
            break;
        case '\r':
            out.append(QLatin1String("\\r"));
            break;
        case '\t':
            out.append(QLatin1String("\\t"));
            break;
        default:
            if (c.unicode() < 0x20)
                out.append(QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0')));
            else
                out.append(c);
        }
    }
    out.append(QLatin1Char('"'));
    return out;
}

// No space follows the comma: two tags give ["a","b"], none gives []. list() reads this back
// through jsonStringArray.
QString OpenJournalDocument::jsonList(const QStringList &list)
{
    QString out = QStringLiteral("[");
    for (qsizetype i = 0; i < list.size(); ++i) {
        if (i > 0)
            out.append(QLatin1Char(','));
        out.append(jsonString(list.at(i)));
    }
    out.append(QLatin1Char(']'));
    return out;
}

// The order of the lines is part of the format, since the hash covers them as written. Optional
// values that are unset give no line.
QByteArray OpenJournalDocument::render(const JournalEntry &entry, const QString &base,
                                       const QString &path, const QString &body,
                                       const QStringList &media, const ChecksumProvider &checksum)
{
    QStringList front;
    front.append(QStringLiteral("brivalen-id: ") +
                 entry.id.toString(QUuid::WithoutBraces).toLower());
    front.append(QStringLiteral("brivalen-base: ") + base);
    front.append(QStringLiteral("brivalen-path: ") + jsonString(path));
    front.append(QStringLiteral("created: ") + VaultJSONEncoder::dateText(entry.createdAt));
    if (entry.updatedAt)
        front.append(QStringLiteral("updated: ") + VaultJSONEncoder::dateText(*entry.updatedAt));
    // An organization without tags still writes an empty list, while an entry without an
    // organization writes neither line.
    if (entry.organization) {
        front.append(QStringLiteral("tags: ") + jsonList(entry.organization->tags));
        front.append(QStringLiteral("collections: ") + jsonList(entry.organization->collections));
    }
    if (entry.knowledge) {
        const JournalKnowledge &knowledge = *entry.knowledge;
        if (knowledge.status)
            front.append(QStringLiteral("status: ") + JournalKnowledge::rawText(*knowledge.status));
        if (knowledge.isProject)
            front.append(QStringLiteral("project: ") +
                         (*knowledge.isProject ? QStringLiteral("true") : QStringLiteral("false")));
        if (knowledge.favorite)
            front.append(QStringLiteral("favorite: ") +
                         (*knowledge.favorite ? QStringLiteral("true") : QStringLiteral("false")));
        if (knowledge.dueAt)
            front.append(QStringLiteral("due: ") + VaultJSONEncoder::dateText(*knowledge.dueAt));
        if (knowledge.reviewAt)
            front.append(QStringLiteral("review: ") +
                         VaultJSONEncoder::dateText(*knowledge.reviewAt));
    }
    // Goes in verbatim after the known fields, may hold several lines and is covered by the hash.
    if (entry.openSource && !entry.openSource->properties.isEmpty())
        front.append(entry.openSource->properties);

    const QString bodyText = crlfToLf(body);
    // The block carries a digest of its payload alone, so editableBody can tell whether the media
    // lines were edited even when the rest of the note has changed. The two line breaks before the
    // marker are part of what findMediaBlock searches for.
    QString mediaBlock;
    if (!media.isEmpty()) {
        const QString payload = media.join(lf);
        const QString digest = checksum.checksumOfData(payload.toUtf8());
        mediaBlock = lf + lf + mediaOpening + digest + QStringLiteral(" -->") + lf + payload + lf +
                     mediaClosing + lf;
    }
    const QString frontText = front.join(lf);
    // The hash cannot cover its own line, so it is taken over the note without it. parse must
    // rebuild this text to the byte.
    const QString unsignedText = fence + lf + frontText + lf + fence + lf + bodyText + mediaBlock;
    const QString hash = checksum.checksumOfData(unsignedText.toUtf8());
    const QString note = fence + lf + QStringLiteral("brivalen-hash: ") + hash + lf + frontText +
                         lf + fence + lf + bodyText + mediaBlock;
    QByteArray bytes = note.toUtf8();
    // Measured on the final UTF-8 bytes; parse refuses notes over the same limit.
    if (bytes.size() > maximumNoteBytes)
        throw JournalEntryError::tooLarge();
    return bytes;
}

// Text without a complete front matter is not an error: all of it becomes the body. Too much
// input, invalid UTF-8 and a known key given twice are refused. Values are not decoded here, so a
// bad date or list shows up only when its reader is called.
OpenJournalDocument OpenJournalDocument::parse(const QByteArray &bytes)
{
    if (bytes.size() > maximumNoteBytes)
        throw JournalEntryError::invalidEntry();
    QStringDecoder decoder(QStringDecoder::Utf8);
    QString text = decoder.decode(bytes);
    // The conversion runs during the assignment above, so the error state has a meaning only from
    // here on.
    if (decoder.hasError())
        throw JournalEntryError::invalidEntry();
    text = crlfToLf(text);
    const QStringList lines = text.split(lf);

    OpenJournalDocument document;
    qsizetype closing = -1;
    // A fence is a line of exactly three hyphens. It must open the note, and the next such line
    // closes it, so later ones stay body text.
    if (lines.size() >= 2 && lines.first() == fence) {
        for (qsizetype i = 1; i < lines.size(); ++i) {
            if (lines.at(i) == fence) {
                closing = i;
                break;
            }
        }
    }
    // hasFrontMatter stays false, the fields stay empty and no media block is looked for.
    if (closing < 0) {
        document.body = text;
        document.unsignedText = text;
        return document;
    }
    const QStringList frontLines = lines.mid(1, closing - 1);
    if (JournalText::utf8Size(frontLines.join(lf)) > maximumFrontMatterBytes)
        throw JournalEntryError::tooLarge();

    const QSet<QString> &known = knownFields();
    std::optional<QString> currentKey;
    QStringList customLines;
    QStringList unsignedLines;
    for (const QString &line : frontLines) {
        const qsizetype colon = line.indexOf(QLatin1Char(':'));
        const QString key = colon >= 0 ? line.left(colon) : QString();
        // The key is compared as written up to the first colon, so an indented or capitalized one
        // is not taken as a field.
        if (colon >= 0 && known.contains(key)) {
            if (document.fields.contains(key))
                throw JournalEntryError::invalidEntry();
            document.fields.insert(key, line.mid(colon + 1));
            currentKey = key;
            // Leaving the hash field out gives back the text that render hashed. The other lines
            // keep the order of the file, so moving one changes the hash.
            if (key != QLatin1String("brivalen-hash"))
                unsignedLines.append(line);
            continue;
        }
        // A known field can go on over indented lines or "- " items, as when a tags line is
        // followed by "- work". An empty line ends it.
        const bool continuation =
            currentKey && !line.isEmpty() &&
            (isWhiteSpace(line.at(0)) || line.startsWith(QLatin1String("- ")));
        if (continuation) {
            document.fields[*currentKey] += lf + line;
            if (*currentKey != QLatin1String("brivalen-hash"))
                unsignedLines.append(line);
            continue;
        }
        customLines.append(line);
        unsignedLines.append(line);
        // Lines indented under a custom key then stay custom instead of joining the last known
        // field.
        currentKey.reset();
    }
    const QString rest = lines.mid(closing + 1).join(lf);
    document.hasFrontMatter = true;
    document.body = rest;
    document.customProperties = customLines.join(lf);
    QStringList unsignedParts{fence};
    unsignedParts += unsignedLines;
    unsignedParts.append(fence);
    unsignedParts.append(rest);
    document.unsignedText = unsignedParts.join(lf);
    document.generatedMedia = findMediaBlock(rest);
    return document;
}

// The block counts only at the very end of the note: text after the closing marker means no block.
// The digest must be present, but whether it fits the payload is left to editableBody.
std::optional<OpenJournalDocument::GeneratedMedia>
OpenJournalDocument::findMediaBlock(const QString &rest)
{
    const QString opening = lf + lf + mediaOpening;
    const qsizetype start = rest.lastIndexOf(opening);
    if (start < 0)
        return std::nullopt;
    const QString closing = lf + mediaClosing + lf;
    if (!rest.endsWith(closing))
        return std::nullopt;
    const qsizetype afterMarker = start + opening.size();
    const qsizetype hashEnd = rest.indexOf(QStringLiteral(" -->\n"), afterMarker);
    if (hashEnd < 0)
        return std::nullopt;
    const QString hash = rest.mid(afterMarker, hashEnd - afterMarker);
    if (hash.isEmpty())
        return std::nullopt;
    // 5 is the length of the marker's end: a space, two hyphens, the bracket and the line feed.
    const qsizetype payloadStart = hashEnd + 5;
    const qsizetype payloadEnd = rest.lastIndexOf(closing);
    // If the opening marker has no end of its own, the search above lands on the end of the
    // closing marker and the payload would start behind its own end. Equal positions are fine and
    // give an empty payload.
    if (payloadEnd < payloadStart)
        return std::nullopt;
    return GeneratedMedia{hash, rest.mid(payloadStart, payloadEnd - payloadStart),
                          rest.left(start)};
}

// The forms are tried in order: JSON string, single quotes, plain text. 'it''s' gives it's, and a
// lone quote stays plain text because of the size test. In "work # later" the part from the space
// before # is dropped, while C# stays whole.
QString OpenJournalDocument::unquote(const QString &text)
{
    const QString t = text.trimmed();
    if (const std::optional<QString> string = jsonStringValue(t))
        return *string;
    if (t.size() > 1 && t.startsWith(QLatin1Char('\'')) && t.endsWith(QLatin1Char('\''))) {
        QString inner = t.mid(1, t.size() - 2);
        return inner.replace(QStringLiteral("''"), QStringLiteral("'"));
    }
    const qsizetype comment = t.indexOf(QStringLiteral(" #"));
    return trimmedSpaces(comment >= 0 ? t.left(comment) : t);
}

// An absent key gives nothing; a key with an empty value gives an empty string.
std::optional<QString> OpenJournalDocument::string(const QString &key) const
{
    const auto found = fields.constFind(key);
    if (found == fields.constEnd())
        return std::nullopt;
    return unquote(*found);
}

// Lowercase true and false are accepted, quoted or not. An empty value or null counts as no value,
// and a word such as yes throws.
std::optional<bool> OpenJournalDocument::flag(const QString &key) const
{
    const std::optional<QString> value = string(key);
    if (!value || isNullValue(*value))
        return std::nullopt;
    if (*value == QLatin1String("true"))
        return true;
    if (*value == QLatin1String("false"))
        return false;
    throw JournalEntryError::invalidEntry();
}

std::optional<QDateTime> OpenJournalDocument::date(const QString &key) const
{
    const std::optional<QString> value = string(key);
    if (!value)
        return std::nullopt;
    if (const std::optional<QDateTime> parsed = internetDate(*value))
        return parsed;
    // A day alone is read as midnight UTC: 2024-03-05 becomes 2024-03-05T00:00:00Z.
    if (value->size() == 10)
        return internetDate(*value + QStringLiteral("T00:00:00Z"));
    return std::nullopt;
}

// date() gives nothing both for no value and for a bad one, so empty and null are sorted out first
// and the rest must parse.
std::optional<QDateTime> OpenJournalDocument::strictDate(const QString &key) const
{
    const std::optional<QString> value = string(key);
    if (!value || isNullValue(*value))
        return std::nullopt;
    const std::optional<QDateTime> parsed = date(key);
    if (!parsed)
        throw JournalEntryError::invalidEntry();
    return parsed;
}

// An absent key gives nothing, an empty or null one an empty list. A value that is neither
// bracketed nor made of "- " lines, such as a bare word after the colon, throws.
std::optional<QStringList> OpenJournalDocument::list(const QString &key) const
{
    const auto found = fields.constFind(key);
    if (found == fields.constEnd())
        return std::nullopt;
    const QString t = found->trimmed();
    if (isNullValue(t))
        return QStringList();
    if (const std::optional<QStringList> array = jsonStringArray(t))
        return array;
    QStringList result;
    // [work, 'to do'] is not JSON; cut at the commas it gives work and to do. The empty piece
    // after a last comma is skipped.
    if (t.startsWith(QLatin1Char('[')) && t.endsWith(QLatin1Char(']'))) {
        for (const QString &piece : t.mid(1, t.size() - 2).split(QLatin1Char(','))) {
            if (!piece.isEmpty())
                result.append(unquote(piece));
        }
        return result;
    }
    for (const QString &rawLine : t.split(lf)) {
        const QString line = trimmedSpaces(rawLine);
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        if (!line.startsWith(QLatin1String("- ")))
            throw JournalEntryError::invalidEntry();
        result.append(unquote(line.mid(2)));
    }
    return result;
}

// False without a hash field. The comparison uses unsignedText as parse left it, so later changes
// to body or fields do not show in the result.
bool OpenJournalDocument::hasValidHash(const ChecksumProvider &checksum) const
{
    const std::optional<QString> hash = string(QStringLiteral("brivalen-hash"));
    return hash && *hash == checksum.checksumOfData(unsignedText.toUtf8());
}

// The block is cut off only while its payload still matches the digest in its marker. After an
// edit to the media lines the full body comes back, block included, so the edit is not lost.
QString OpenJournalDocument::editableBody(const ChecksumProvider &checksum) const
{
    if (generatedMedia &&
        checksum.checksumOfData(generatedMedia->payload.toUtf8()) == generatedMedia->hash)
        return generatedMedia->body;
    return body;
}

// Starts from the knowledge of the existing entry, which may be null, so values without a front
// matter line of their own, such as pdfMarkup, carry over. For status, project, favorite, due and
// review the note decides: a missing line clears the value. Missing tags or collections give empty
// lists.
std::pair<JournalKnowledge, JournalOrganization>
OpenJournalDocument::metadata(const JournalEntry *existing) const
{
    const QStringList tags = list(QStringLiteral("tags")).value_or(QStringList());
    const QStringList collections = list(QStringLiteral("collections")).value_or(QStringList());
    const JournalOrganization organization = JournalOrganization::make(tags, collections);
    organization.validate();

    JournalKnowledge knowledge;
    if (existing && existing->knowledge)
        knowledge = *existing->knowledge;
    knowledge.status.reset();
    if (const std::optional<QString> status = string(QStringLiteral("status"))) {
        // An empty status clears the value; a word that statusFromRawText does not know throws.
        if (!isNullValue(*status)) {
            knowledge.status = JournalKnowledge::statusFromRawText(*status);
            if (!knowledge.status)
                throw JournalEntryError::invalidEntry();
        }
    }
    knowledge.isProject = flag(QStringLiteral("project"));
    knowledge.favorite = flag(QStringLiteral("favorite"));
    knowledge.dueAt = strictDate(QStringLiteral("due"));
    knowledge.reviewAt = strictDate(QStringLiteral("review"));
    return {knowledge, organization};
}

} // namespace brivalen

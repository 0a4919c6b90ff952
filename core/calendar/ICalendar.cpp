/*
 * Turns iCalendar bytes into a tree of components and back, keeping property values in wire form
 * throughout. Reading goes from parse() through unfoldedBytes() and treeOfLines(), which passes
 * each logical line to contentLine(); componentTree() joins the same path from decoded text by way
 * of unfold(). Writing lists the lines with serializeComponent(), cuts them with fold() and joins
 * them in text(), which serialize() encodes. Escapes are left alone on both paths:
 * ICalendarComponent::text() and setText() undo and apply them. Bad syntax or excess size is
 * thrown as ICalendarError, so a caller never receives a partial tree.
 */
#include "core/calendar/ICalendar.h"

#include <QStringDecoder>
#include <QTextBoundaryFinder>

namespace brivalen {

const char *ICalendarError::what() const noexcept
{
    // The message is built on the first call and kept in m_what, since the returned pointer must
    // outlive the call. It stays valid as long as this error object does.
    if (m_what.isEmpty()) {
        switch (m_case) {
        case Case::tooLarge:
            m_what = "tooLarge(" + QByteArray::number(m_byteCount) + ")";
            break;
        case Case::malformed:
            m_what = "malformed(\"" + m_text.toUtf8() + "\")";
            break;
        case Case::unresolvedTimeZone:
            m_what = "unresolvedTimeZone(\"" + m_text.toUtf8() + "\")";
            break;
        }
    }
    return m_what.constData();
}

namespace {

// The joiners U+200D and U+200C need their own test because Unicode classes them as format
// characters, not as marks.
bool isMarkOrJoiner(QChar c)
{
    switch (c.category()) {
    case QChar::Mark_NonSpacing:
    case QChar::Mark_SpacingCombining:
    case QChar::Mark_Enclosing:
        return true;
    default:
        return c.unicode() == 0x200D || c.unicode() == 0x200C;
    }
}

// True when the piece begins with a space or tab that stands alone as a character.
bool startsWithBlank(QStringView piece)
{
    // Only a piece starting with a blank can continue a line. A blank merged with a following
    // mark, such as a space then U+0301, is one character and does not count as a fold.
    if (piece.isEmpty() || (piece[0] != u' ' && piece[0] != u'\t'))
        return false;
    if (piece.size() == 1 || piece[1].unicode() < 0x80)
        return true;
    // A surrogate is checked too, because marks outside the basic plane are written as a pair.
    // Other characters cannot attach to the blank, so the costlier boundary search is skipped for
    // them.
    if (isMarkOrJoiner(piece[1]) || piece[1].isSurrogate()) {
        QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, piece.left(4).toString());
        return finder.toNextBoundary() == 1;
    }
    return true;
}

// The count is in UTF-16 units, so a surrogate pair uses two.
QString firstCharacters(const QString &line, int count)
{
    return line.left(count);
}

// The prefixes hold accented letters as UTF-8 bytes, hence fromUtf8(). The line is cut to 40 units
// to keep the message short whatever the input.
QString malformedLine(const char *prefix, const QString &line)
{
    return QString::fromUtf8(prefix) + firstCharacters(line, 40);
}

// Counts the octets the text takes in UTF-8 without encoding it: "a" gives 1, "é" 2, "€" 3, and a
// character written as a surrogate pair 4.
int utf8Length(QStringView text)
{
    int length = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c < 0x80)
            length += 1;
        else if (c < 0x800)
            length += 2;
        else if (QChar::isHighSurrogate(c) && i + 1 < text.size() &&
                 QChar::isLowSurrogate(text[i + 1].unicode())) {
            length += 4;
            // The low half is already counted in the 4 octets, so it is stepped over.
            ++i;
        } else
            length += 3;
    }
    return length;
}

// True when a piece of bytes begins with a space or tab that stands alone as a character (the
// blank of a folded line), as startsWithBlank() for text.
bool bytesStartWithBlank(QByteArrayView piece)
{
    if (piece.isEmpty() || (piece[0] != ' ' && piece[0] != '\t'))
        return false;
    // Only a character that can join the blank (a mark or a joiner) starts with a lead byte;
    // a continuation byte is a sequence cut by the fold.
    if (piece.size() == 1 || (uchar(piece[1]) & 0xC0) != 0xC0)
        return true;
    // Sixteen bytes are enough: startsWithBlank() looks at four UTF-16 units at most, the blank
    // and three more of up to 3 bytes each. A sequence cut at the sixteenth byte therefore lies
    // beyond what it examines.
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString head = decoder.decode(piece.first(std::min<qsizetype>(piece.size(), 16)));
    return startsWithBlank(head);
}

// The logical lines of the bytes, joined by LF: folds are undone before decoding, so that a line
// folded inside a multi-octet UTF-8 sequence is whole again.
QByteArray unfoldedBytes(const QByteArray &data)
{
    QByteArray result;
    result.reserve(data.size());
    bool haveLine = false;
    const qsizetype size = data.size();
    qsizetype pos = 0;
    // The bound is inclusive so that data ending in a line break gets a last, empty piece, and the
    // break at the end of input is what leaves the loop.
    while (pos <= size) {
        qsizetype end = pos;
        while (end < size && data[end] != '\r' && data[end] != '\n')
            ++end;
        const QByteArrayView piece = QByteArrayView(data).sliced(pos, end - pos);
        // Empty pieces are dropped, so blank lines vanish and a continuation after one still joins
        // the line before it. A leading blank on the very first line is kept, as there is nothing
        // to continue.
        if (!piece.isEmpty()) {
            if (haveLine && bytesStartWithBlank(piece)) {
                // Only the one blank that marks the fold is removed; further blanks belong to the
                // value. "SUMMARY:a", CRLF, then two spaces and "b" gives "SUMMARY:a b".
                result.append(piece.sliced(1));
            } else {
                if (haveLine)
                    result += '\n';
                result.append(piece);
                haveLine = true;
            }
        }
        if (end >= size)
            break;
        pos = end + 1;
        if (data[end] == '\r' && pos < size && data[pos] == '\n')
            ++pos;
    }
    return result;
}

// Writes the block depth first, its own properties before its children, so a property read after a
// nested block comes out ahead of it. Values are copied as they stand and must already be in wire
// form, without line breaks.
void appendLines(const ICalendarComponent &component, QStringList &lines)
{
    lines.append(QStringLiteral("BEGIN:") + component.name);
    for (const ICalendarProperty &property : component.properties) {
        QString line = property.name;
        for (const ICalendarParameter &parameter : property.parameters) {
            line += u';';
            line += parameter.name;
            line += u'=';
            // Quotes depend on the flag alone, not on the content. A parameter built by hand with
            // a ":" in its value needs `quoted` set, which written() takes care of.
            if (parameter.quoted) {
                line += u'"';
                line += parameter.value;
                line += u'"';
            } else
                line += parameter.value;
        }
        line += u':';
        line += property.value;
        lines.append(line);
    }
    for (const ICalendarComponent &child : component.children)
        appendLines(child, lines);
    lines.append(QStringLiteral("END:") + component.name);
}

} // namespace

ICalendarParameter ICalendarParameter::written(const QString &name, const QString &value)
{
    const bool quoted = value.contains(u':') || value.contains(u';') || value.contains(u',');
    return {name, value, quoted};
}

std::optional<QString> ICalendarProperty::parameter(const QString &parameterName) const
{
    for (const ICalendarParameter &p : parameters) {
        if (p.name.compare(parameterName, Qt::CaseInsensitive) == 0)
            return p.value;
    }
    return std::nullopt;
}

// The pointer leads into `properties` and is invalid once that list is changed. Null means no such
// property; with duplicates the first one wins.
const ICalendarProperty *ICalendarComponent::property(const QString &propertyName) const
{
    for (const ICalendarProperty &p : properties) {
        if (p.name.compare(propertyName, Qt::CaseInsensitive) == 0)
            return &p;
    }
    return nullptr;
}

// Returns copies of direct children only, so changing them leaves this component untouched.
QList<ICalendarComponent> ICalendarComponent::childrenNamed(const QString &childName) const
{
    QList<ICalendarComponent> result;
    for (const ICalendarComponent &child : children) {
        if (child.name.compare(childName, Qt::CaseInsensitive) == 0)
            result.append(child);
    }
    return result;
}

// An absent property gives nullopt, whereas one present with an empty value gives an empty string.
std::optional<QString> ICalendarComponent::text(const QString &propertyName) const
{
    if (const ICalendarProperty *p = property(propertyName))
        return ICalendar::unescapeText(p->value);
    return std::nullopt;
}

// The replacement is stored whole, including its own name, which is not checked against
// `propertyName`. Later duplicates stay, so after a removal property() may find the next one.
void ICalendarComponent::replaceProperty(const QString &propertyName,
                                         const std::optional<ICalendarProperty> &replacement)
{
    for (qsizetype i = 0; i < properties.size(); ++i) {
        if (properties[i].name.compare(propertyName, Qt::CaseInsensitive) == 0) {
            if (replacement)
                properties[i] = *replacement;
            else
                properties.removeAt(i);
            return;
        }
    }
    if (replacement)
        properties.append(*replacement);
}

// The new property has no parameters, so those of the property it replaces are lost. An empty
// string still writes a property with an empty value; only nullopt removes it.
void ICalendarComponent::setText(const std::optional<QString> &value, const QString &propertyName)
{
    if (value)
        replaceProperty(propertyName,
                        ICalendarProperty{propertyName, {}, ICalendar::escapeText(*value)});
    else
        replaceProperty(propertyName, std::nullopt);
}

namespace ICalendar {

ICalendarComponent parse(const QByteArray &data)
{
    // Checked before any copying, so oversized input costs nothing more than this test.
    if (data.size() > maximumByteCount)
        throw ICalendarError::tooLarge(data.size());
    // Unfolded first, then decoded: a fold may cut a character in two.
    const QByteArray unfolded = unfoldedBytes(data);
    // Stateless makes a sequence cut short at the end of the data an error; a stateful decoder
    // would wait for more bytes.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder.decode(unfolded);
    if (decoder.hasError())
        throw ICalendarError::malformed(QStringLiteral("encodage autre qu'UTF-8"));
    // Splitting an empty string yields one empty line, which contentLine() would refuse for
    // lacking a colon. An empty list lets treeOfLines() report that there is no component.
    return treeOfLines(text.isEmpty() ? QStringList() : text.split(u'\n'));
}

// Follows the same line and fold rules as unfoldedBytes(), on text already decoded, and returns
// the logical lines as a list.
QStringList unfold(const QString &text)
{
    QStringList lines;
    QString current;
    bool haveLine = false;
    const qsizetype size = text.size();
    qsizetype pos = 0;
    while (pos <= size) {
        qsizetype end = pos;
        while (end < size && text[end] != u'\r' && text[end] != u'\n')
            ++end;
        const QStringView piece = QStringView(text).mid(pos, end - pos);
        if (!piece.isEmpty()) {
            if (haveLine && startsWithBlank(piece)) {
                current += piece.mid(1);
            } else {
                if (haveLine)
                    lines.append(current);
                current = piece.toString();
                haveLine = true;
            }
        }
        if (end >= size)
            break;
        pos = end + 1;
        if (text[end] == u'\r' && pos < size && text[pos] == u'\n')
            ++pos;
    }
    // A line is stored only when the next one starts, so the last is still pending here.
    if (haveLine)
        lines.append(current);
    return lines;
}

// Splits at the first colon outside quotes, then splits the head at its unquoted semicolons.
// `X;P="a:b;c":v:w` gives the name X, the parameter P with value a:b;c, and the value v:w. A quote
// left open hides later colons, and the line is then refused.
ICalendarProperty contentLine(const QString &line)
{
    bool inQuotes = false;
    qsizetype colon = -1;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        if (c == u'"')
            inQuotes = !inQuotes;
        else if (c == u':' && !inQuotes) {
            colon = i;
            break;
        }
    }
    if (colon < 0)
        throw ICalendarError::malformed(malformedLine("ligne sans deux-points : ", line));

    ICalendarProperty property;
    property.value = line.mid(colon + 1);
    const QStringView head = QStringView(line).left(colon);

    qsizetype start = 0;
    bool first = true;
    inQuotes = false;
    // One extra turn at the end of the head closes the last piece, which has no semicolon after
    // it. A trailing ";" thus yields an empty piece, refused as a parameter without "=".
    for (qsizetype i = 0; i <= head.size(); ++i) {
        const bool atEnd = i == head.size();
        if (!atEnd) {
            if (head[i] == u'"')
                inQuotes = !inQuotes;
            if (head[i] != u';' || inQuotes)
                continue;
        }
        const QStringView piece = head.mid(start, i - start);
        start = i + 1;
        if (first) {
            if (piece.isEmpty())
                throw ICalendarError::malformed(malformedLine("propriété sans nom : ", line));
            property.name = piece.toString();
            first = false;
            continue;
        }
        const qsizetype equals = piece.indexOf(u'=');
        if (equals < 0)
            throw ICalendarError::malformed(QStringLiteral("paramètre sans valeur : ") +
                                            piece.toString());
        ICalendarParameter parameter;
        parameter.name = piece.left(equals).toString();
        const QStringView raw = piece.mid(equals + 1);
        // The size test keeps a lone quote from serving as both ends. For a list such as `"a","b"`
        // only the outer quotes go, leaving `a","b`; appendLines() puts them back and restores the
        // same text.
        if (raw.size() >= 2 && raw.front() == u'"' && raw.back() == u'"') {
            parameter.quoted = true;
            parameter.value = raw.mid(1, raw.size() - 2).toString();
        } else
            parameter.value = raw.toString();
        property.parameters.append(parameter);
    }
    return property;
}

ICalendarComponent componentTree(const QString &text)
{
    return treeOfLines(unfold(text));
}

// Keeps the open components on a stack, outermost first; properties go to the top one. Exactly one
// root is accepted, and every BEGIN must be closed by an END of the same name, whatever the case.
ICalendarComponent treeOfLines(const QStringList &lines)
{
    QList<ICalendarComponent> stack;
    std::optional<ICalendarComponent> root;
    for (const QString &line : lines) {
        ICalendarProperty property = contentLine(line);
        const QString upperName = property.name.toUpper();
        if (upperName == u"BEGIN") {
            // Tested before the push, so sixteen open components are allowed and a seventeenth is
            // refused. This also bounds the recursion of appendLines() for trees read here.
            if (stack.size() >= maximumNestingDepth)
                throw ICalendarError::malformed(QStringLiteral("imbrication trop profonde : ") +
                                                property.value.left(40));
            stack.append(ICalendarComponent{property.value.toUpper(), {}, {}});
        } else if (upperName == u"END") {
            if (stack.isEmpty() ||
                stack.last().name.compare(property.value, Qt::CaseInsensitive) != 0)
                throw ICalendarError::malformed(QStringLiteral("END sans BEGIN correspondant : ") +
                                                property.value);
            // The component joins its parent only when closed, so it is complete by then and
            // children keep the order of the input.
            ICalendarComponent closed = stack.takeLast();
            if (!stack.isEmpty())
                stack.last().children.append(std::move(closed));
            else if (root)
                throw ICalendarError::malformed(QStringLiteral("deux composants racine"));
            else
                root = std::move(closed);
        } else {
            if (stack.isEmpty())
                throw ICalendarError::malformed(QStringLiteral("propriété hors composant : ") +
                                                property.name);
            stack.last().properties.append(std::move(property));
        }
    }
    if (!stack.isEmpty())
        throw ICalendarError::malformed(QStringLiteral("composant non refermé : ") +
                                        stack.last().name);
    if (!root)
        throw ICalendarError::malformed(QStringLiteral("aucun composant"));
    return std::move(*root);
}

void serializeComponent(const ICalendarComponent &component, QStringList &lines)
{
    appendLines(component, lines);
}

// Cuts a line into pieces of at most 75 octets, line breaks not counted. An ASCII line of 200
// characters becomes pieces of 75, 74 and 51, the last two each preceded by CRLF and a space.
QString fold(const QString &line)
{
    const int total = utf8Length(line);
    if (total <= 75)
        return line;

    bool ascii = true;
    for (QChar c : line) {
        if (c.unicode() >= 0x80) {
            ascii = false;
            break;
        }
    }

    QString result;
    result.reserve(line.size() + line.size() / 70 * 3 + 3);
    int budget = 75;
    int used = 0;
    bool segmentEmpty = true;
    auto take = [&](QStringView character, int octets) {
        // The emptiness test only matters for the first character, which is written without a fold
        // before it even if it exceeds the budget. A character is never split, so one longer than
        // the limit makes an overlong line.
        if (!segmentEmpty && used + octets > budget) {
            result += QStringLiteral("\r\n ");
            // The space that opens a continuation line takes one of its 75 octets.
            budget = 74;
            used = 0;
        }
        result += character;
        used += octets;
        segmentEmpty = false;
    };
    // In ASCII each unit is one character of one octet, so no boundary search is needed.
    if (ascii) {
        for (qsizetype i = 0; i < line.size(); ++i)
            take(QStringView(line).mid(i, 1), 1);
        return result;
    }
    // Cutting between whole graphemes keeps a mark with its base. Placed after the fold's space,
    // the mark would attach to it, and startsWithBlank() would no longer see a continuation.
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, line);
    qsizetype from = 0;
    while (from < line.size()) {
        qsizetype to = finder.toNextBoundary();
        // The finder returns -1 when it has no further boundary; taking the rest of the line then
        // guarantees that the loop ends.
        if (to <= from)
            to = line.size();
        const QStringView character = QStringView(line).mid(from, to - from);
        take(character, utf8Length(character));
        from = to;
    }
    return result;
}

QString text(const ICalendarComponent &component)
{
    QStringList lines;
    serializeComponent(component, lines);
    qsizetype size = 0;
    // An estimate to avoid reallocations: each fold adds three characters and each line end two.
    for (const QString &line : lines)
        size += line.size() + line.size() / 70 * 3 + 2;
    QString result;
    result.reserve(size);
    for (const QString &line : lines) {
        result += fold(line);
        result += QStringLiteral("\r\n");
    }
    return result;
}

QByteArray serialize(const ICalendarComponent &component)
{
    const QByteArray bytes = text(component).toUtf8();
    // Measured on the encoded result, folds included, against the same limit as parse(), so output
    // is never too large to be read back.
    if (bytes.size() > maximumByteCount)
        throw ICalendarError::tooLarge(bytes.size());
    return bytes;
}

// Leaves no raw CR or LF, so the value fits on one content line. Every kind of line break becomes
// a backslash and "n", so unescapeText() gives back LF where the plain text had CR or CRLF.
QString escapeText(const QString &plain)
{
    QString result;
    result.reserve(plain.size());
    for (qsizetype i = 0; i < plain.size(); ++i) {
        const QChar c = plain[i];
        switch (c.unicode()) {
        case u'\\':
            result += QStringLiteral("\\\\");
            break;
        case u';':
            result += QStringLiteral("\\;");
            break;
        case u',':
            result += QStringLiteral("\\,");
            break;
        case u'\n':
            result += QStringLiteral("\\n");
            break;
        case u'\r':
            // A carriage return, alone or before a line feed, is one line break.
            if (i + 1 < plain.size() && plain[i + 1] == u'\n')
                ++i;
            result += QStringLiteral("\\n");
            break;
        default:
            result += c;
        }
    }
    return result;
}

// Reads escapes in pairs from left to right, so two backslashes followed by "n" give a backslash
// and an "n", not a line break. Before any other character the backslash is simply dropped.
QString unescapeText(const QString &wire)
{
    if (!wire.contains(u'\\'))
        return wire;
    QString result;
    result.reserve(wire.size());
    for (qsizetype i = 0; i < wire.size(); ++i) {
        const QChar c = wire[i];
        // A backslash at the very end has nothing to escape and is kept.
        if (c != u'\\' || i + 1 == wire.size()) {
            result += c;
            continue;
        }
        const QChar next = wire[++i];
        if (next == u'n' || next == u'N')
            result += u'\n';
        else
            result += next;
    }
    return result;
}

// Splits at commas that no backslash escapes and leaves the escapes in place, so items are still
// in wire form: `a\,b,c` gives `a\,b` and `c`. Empty items are kept, and an empty value gives one
// empty item.
QStringList splitList(const QString &value)
{
    QStringList items;
    QString current;
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value[i];
        if (c == u'\\') {
            current += c;
            if (i + 1 < value.size())
                current += value[++i];
        } else if (c == u',') {
            items.append(current);
            current.clear();
        } else
            current += c;
    }
    items.append(current);
    return items;
}

// Strips only spaces and tabs, whereas QString::trimmed() would also take line breaks and other
// white space. A value made only of blanks becomes empty.
QString trimmedBlanks(const QString &value)
{
    qsizetype from = 0;
    qsizetype to = value.size();
    while (from < to && (value[from] == u' ' || value[from] == u'\t'))
        ++from;
    while (to > from && (value[to - 1] == u' ' || value[to - 1] == u'\t'))
        --to;
    return value.mid(from, to - from);
}

// Gives a form in which two resources can be compared regardless of line endings, blank lines and
// three properties that are left out at any depth. No tree is built, so malformed lines do not
// throw, while the order of lines and the case of names still count.
QByteArray comparableData(const QByteArray &data)
{
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString text = decoder.decode(data);
    const QStringList lines = unfold(text);
    QStringList kept;
    for (const QString &line : lines) {
        qsizetype cut = -1;
        for (qsizetype i = 0; i < line.size(); ++i) {
            // Stopping at ";" as well as ":" finds the name when parameters follow it, as in
            // "DTSTAMP;X=1:". A line with neither is kept whole.
            if (line[i] == u':' || line[i] == u';') {
                cut = i;
                break;
            }
        }
        if (cut >= 0) {
            const QString name = line.left(cut).toUpper();
            if (name == u"DTSTAMP" || name == u"PRODID" || name == u"LAST-MODIFIED")
                continue;
        }
        kept.append(line);
    }
    return kept.join(QStringLiteral("\r\n")).toUtf8();
}

} // namespace ICalendar

} // namespace brivalen

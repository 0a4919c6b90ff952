#include "core/net/XMLEventScanner.h"

#include <cstring>

namespace brivalen {

namespace {

// Thrown, in a scan of a document that is still arriving, by a step that needs what comes next.
struct MoreInput {};

constexpr QByteArrayView byteOrderMark("\xEF\xBB\xBF");

// The length of the UTF-8 sequence a byte begins, 1 for a byte that begins none.
qsizetype sequenceLength(uchar lead)
{
    if (lead >= 0xC2 && lead <= 0xDF)
        return 2;
    if (lead >= 0xE0 && lead <= 0xEF)
        return 3;
    if (lead >= 0xF0 && lead <= 0xF4)
        return 4;
    return 1;
}

// The bytes at the end of the text that begin a character it does not hold whole. A UTF-8
// decoder keeps them for what follows and, at the end, drops them without an error.
qsizetype cutCharacterLength(QByteArrayView text)
{
    const qsizetype size = text.size();
    for (qsizetype back = 1; back <= 3 && back <= size; ++back) {
        const uchar c = uchar(text[size - back]);
        if ((c & 0xC0) == 0x80)
            continue;
        return sequenceLength(c) > back ? back : 0;
    }
    return 0;
}

// The length of the white space character (as QChar::isSpace() tells) that a byte of 0x80 or
// above begins, or 0.
qsizetype wideSpaceLength(const char *text, qsizetype pos, qsizetype size)
{
    const uchar c = uchar(text[pos]);
    if (c == 0xC2) {
        // U+0085, U+00A0
        const uchar next = pos + 1 < size ? uchar(text[pos + 1]) : 0;
        return next == 0x85 || next == 0xA0 ? 2 : 0;
    }
    if (c < 0xE1 || c > 0xE3 || pos + 2 >= size)
        return 0;
    const uchar second = uchar(text[pos + 1]);
    const uchar third = uchar(text[pos + 2]);
    if (c == 0xE1) // U+1680
        return second == 0x9A && third == 0x80 ? 3 : 0;
    if (c == 0xE3) // U+3000
        return second == 0x80 && third == 0x80 ? 3 : 0;
    if (second == 0x80) // U+2000..U+200A, U+2028, U+2029, U+202F
        return (third >= 0x80 && third <= 0x8A) || third == 0xA8 || third == 0xA9 || third == 0xAF
                   ? 3
                   : 0;
    if (second == 0x81) // U+205F
        return third == 0x9F ? 3 : 0;
    return 0;
}

inline qsizetype spaceLength(const char *text, qsizetype pos, qsizetype size)
{
    const uchar c = uchar(text[pos]);
    if (c < 0x80)
        return c == ' ' || (c >= 0x09 && c <= 0x0D) ? 1 : 0;
    return wideSpaceLength(text, pos, size);
}

// The bytes that end a name: ">", "/", "=" and ASCII white space (1), or may begin wider white
// space (2).
struct NameEnds {
    uchar kind[256] = {};
    constexpr NameEnds()
    {
        for (const char c : {'>', '/', '=', ' ', '\t', '\n', '\v', '\f', '\r'})
            kind[uchar(c)] = 1;
        for (const uchar c : {0xC2, 0xE1, 0xE2, 0xE3})
            kind[c] = 2;
    }
};
constexpr NameEnds nameEnds;

QString text(QByteArrayView bytes)
{
    return QString::fromUtf8(bytes);
}

QString quoted(const QString &first, QByteArrayView name, const QString &last)
{
    return first + text(name) + last;
}

// The UTF-8 bytes of a character.
struct Encoded {
    char bytes[4];
    qsizetype size;
    QByteArrayView view() const { return QByteArrayView(bytes, size); }
};

Encoded encoded(char32_t c)
{
    if (c < 0x80)
        return {{char(c)}, 1};
    if (c < 0x800)
        return {{char(0xC0 | (c >> 6)), char(0x80 | (c & 0x3F))}, 2};
    if (c < 0x10000)
        return {{char(0xE0 | (c >> 12)), char(0x80 | ((c >> 6) & 0x3F)), char(0x80 | (c & 0x3F))},
                3};
    return {{char(0xF0 | (c >> 18)), char(0x80 | ((c >> 12) & 0x3F)),
             char(0x80 | ((c >> 6) & 0x3F)), char(0x80 | (c & 0x3F))},
            4};
}

} // namespace

// One pass over a stretch of the document: each step is taken whole, its events told only once
// it succeeded, so that a step that fails while more may come is taken again from its start.
class XMLEventScanner::Scan {
public:
    Scan(XMLEventScanner &owner, QByteArrayView text, bool complete)
        : m_owner(owner)
        , m_text(text.data())
        , m_size(text.size())
        , m_complete(complete)
    {
    }

    qsizetype position() const { return m_pos; }
    void restart(qsizetype position) { m_pos = position; }

    // False when no step can be taken now: the end of the document or of what arrived.
    bool step()
    {
        switch (m_owner.m_phase) {
        case Phase::start:
            if (startsWith(byteOrderMark))
                m_pos += byteOrderMark.size();
            else if (!m_complete && byteOrderMark.startsWith(rest()))
                throw MoreInput();
            m_owner.m_phase = Phase::prolog;
            return true;
        case Phase::prolog:
            if (!prologItem())
                startElement(1);
            return true;
        case Phase::content:
            contentItem();
            return true;
        case Phase::epilogue:
            return epilogueItem();
        }
        return false;
    }

private:
    // Declaration, comments and processing instructions before the root. True after one of
    // them, false with the cursor on the root's "<".
    bool prologItem()
    {
        skipWhitespace();
        if (miscellaneousItem())
            return true;
        if (startsWith("<"))
            return false;
        throw XMLParseError::noRootElement();
    }

    // Only whitespace, comments and processing instructions may follow the root. True after one
    // of them, false at the end.
    bool epilogueItem()
    {
        skipWhitespace();
        if (atEnd())
            return false;
        if (miscellaneousItem())
            return true;
        throw XMLParseError::malformed(QStringLiteral("contenu après l'élément racine"));
    }

    bool miscellaneousItem()
    {
        if (startsWith("<?")) {
            skipPast("?>", QStringLiteral("instruction de traitement"));
        } else if (startsWith("<!--")) {
            skipPast("-->", QStringLiteral("commentaire"));
        } else if (startsWith("<!")) {
            throw XMLParseError::malformed(
                QStringLiteral("déclaration de type de document non prise en charge"));
        } else {
            return false;
        }
        return true;
    }

    // Cursor on "<": the start tag up to its ">" or "/>".
    void startElement(int depth)
    {
        if (depth > maximumDepth)
            throw XMLParseError::malformed(QStringLiteral("profondeur d'imbrication excessive"));
        if (atEnd() || m_text[m_pos] != '<')
            throw XMLParseError::malformed(QStringLiteral("élément attendu"));
        ++m_pos;
        const QByteArrayView qualified = readName();
        std::vector<XMLAttribute> &attributes = m_owner.m_attributes;
        attributes.clear();
        for (;;) {
            skipWhitespace();
            if (atEnd())
                throw XMLParseError::unexpectedEnd(
                    quoted(QStringLiteral("attributs de « "), qualified, QStringLiteral(" »")));
            if (m_text[m_pos] == '/' || m_text[m_pos] == '>')
                break;
            const QByteArrayView attribute = readName();
            skipWhitespace();
            if (atEnd() || m_text[m_pos] != '=')
                throw XMLParseError::malformed(quoted(QStringLiteral("attribut « "), attribute,
                                                      QStringLiteral(" » sans valeur")));
            ++m_pos;
            skipWhitespace();
            attributes.push_back(attributeValue(attribute));
        }
        bool empty = false;
        if (m_text[m_pos] == '/') {
            ++m_pos;
            if (atEnd() || m_text[m_pos] != '>')
                throw XMLParseError::malformed(quoted(QStringLiteral("élément vide « "), qualified,
                                                      QStringLiteral(" » mal fermé")));
            empty = true;
        }
        ++m_pos;

        std::vector<std::string> &open = m_owner.m_open;
        if (open.size() < size_t(depth))
            open.resize(depth);
        open[depth - 1].assign(qualified.data(), size_t(qualified.size()));
        m_owner.m_depth = depth;
        m_owner.m_handler.startElement(qualified, qualified.indexOf(':'), depth, attributes);
        if (empty)
            endElement();
        else if (depth == 1)
            m_owner.m_phase = Phase::content;
    }

    void endElement()
    {
        const int depth = m_owner.m_depth;
        m_owner.m_depth = depth - 1;
        m_owner.m_handler.endElement(depth);
        if (depth == 1)
            m_owner.m_phase = Phase::epilogue;
    }

    // One piece of the open element's content: character data, a reference, a comment, a CDATA
    // section, a processing instruction, a child's start tag, or its own end tag.
    void contentItem()
    {
        const int depth = m_owner.m_depth;
        const std::string &qualified = m_owner.m_open[depth - 1];
        if (atEnd())
            throw XMLParseError::unexpectedEnd(
                quoted(QStringLiteral("élément « "), qualified, QStringLiteral(" » non fermé")));
        const char c = m_text[m_pos];
        if (c != '<' && c != '&') {
            // The run ends at markup or at the end of what arrived: a run cut there goes on as
            // another piece of the same text.
            qsizetype end = m_pos + 1;
            while (end < m_size && m_text[end] != '<' && m_text[end] != '&')
                ++end;
            const QByteArrayView run(m_text + m_pos, end - m_pos);
            m_pos = end;
            m_owner.m_handler.characters(run, depth);
        } else if (c == '&') {
            m_owner.m_handler.characters(encoded(decodeEntity()).view(), depth);
        } else if (const char next = m_pos + 1 < m_size ? m_text[m_pos + 1] : '\0';
                   next != '/' && next != '!' && next != '?') {
            startElement(depth + 1);
        } else if (next == '/') {
            m_pos += 2;
            const QByteArrayView closing = readName();
            skipWhitespace();
            if (atEnd() || m_text[m_pos] != '>')
                throw XMLParseError::malformed(quoted(QStringLiteral("fermeture de « "), closing,
                                                      QStringLiteral(" » mal formée")));
            ++m_pos;
            if (closing != QByteArrayView(qualified))
                throw XMLParseError::mismatchedTag(text(qualified), text(closing));
            endElement();
        } else if (startsWith("<!--")) {
            skipPast("-->", QStringLiteral("commentaire"));
        } else if (startsWith("<![CDATA[")) {
            const qsizetype start = m_pos + 9;
            const qsizetype end = rest().sliced(9).indexOf(QByteArrayView("]]>"));
            if (end < 0) {
                m_pos = m_size;
                throw XMLParseError::unexpectedEnd(QStringLiteral("section CDATA non terminée"));
            }
            m_pos = start + end + 3;
            m_owner.m_handler.characters(QByteArrayView(m_text + start, end), depth);
        } else if (startsWith("<?")) {
            skipPast("?>", QStringLiteral("instruction de traitement"));
        } else {
            startElement(depth + 1);
        }
    }

    bool atEnd() const { return m_pos >= m_size; }
    QByteArrayView rest() const { return QByteArrayView(m_text + m_pos, m_size - m_pos); }
    bool startsWith(QByteArrayView literal) const { return rest().startsWith(literal); }

    void skipWhitespace()
    {
        while (m_pos < m_size) {
            const qsizetype length = spaceLength(m_text, m_pos, m_size);
            if (length == 0)
                return;
            m_pos += length;
        }
    }

    void skipPast(QByteArrayView terminator, const QString &label)
    {
        const qsizetype found = rest().indexOf(terminator);
        if (found < 0) {
            m_pos = m_size;
            throw XMLParseError::unexpectedEnd(label + QStringLiteral(" non terminé"));
        }
        m_pos += found + terminator.size();
    }

    QByteArrayView readName()
    {
        const qsizetype start = m_pos;
        qsizetype end = start;
        while (end < m_size) {
            const uchar kind = nameEnds.kind[uchar(m_text[end])];
            if (kind == 1 || (kind == 2 && wideSpaceLength(m_text, end, m_size) > 0))
                break;
            ++end;
        }
        m_pos = end;
        if (end == start)
            throw XMLParseError::malformed(QStringLiteral("nom vide"));
        return QByteArrayView(m_text + start, end - start);
    }

    // Cursor on the opening quote: the value up to the closing one, its references checked.
    XMLAttribute attributeValue(QByteArrayView attribute)
    {
        if (atEnd() || (m_text[m_pos] != '"' && m_text[m_pos] != '\''))
            throw XMLParseError::malformed(QStringLiteral("valeur d'attribut sans guillemets"));
        const char quote = m_text[m_pos];
        ++m_pos;
        const qsizetype start = m_pos;
        bool hasReference = false;
        while (!atEnd()) {
            const char c = m_text[m_pos];
            if (c == quote) {
                ++m_pos;
                return {attribute, QByteArrayView(m_text + start, m_pos - 1 - start), hasReference};
            }
            if (c == '&') {
                decodeEntity();
                hasReference = true;
            } else {
                ++m_pos;
            }
        }
        throw XMLParseError::unexpectedEnd(QStringLiteral("valeur d'attribut non fermée"));
    }

    // Cursor on "&": a named or numeric reference up to ";", at most 12 characters; the character
    // it stands for.
    char32_t decodeEntity()
    {
        ++m_pos;
        const qsizetype start = m_pos;
        int collected = 0;
        while (!atEnd() && m_text[m_pos] != ';' && collected < 12) {
            if ((uchar(m_text[m_pos]) & 0xC0) != 0x80)
                ++collected;
            ++m_pos;
        }
        // The rest of the last character read.
        while (!atEnd() && (uchar(m_text[m_pos]) & 0xC0) == 0x80)
            ++m_pos;
        const QByteArrayView name(m_text + start, m_pos - start);
        if (atEnd() || m_text[m_pos] != ';')
            throw XMLParseError::malformed(
                quoted(QStringLiteral("entité « "), name, QStringLiteral(" » non terminée")));
        ++m_pos;
        return referencedCharacter(name);
    }

public:
    // The character a reference's name (between "&" and ";") stands for.
    static char32_t referencedCharacter(QByteArrayView name)
    {
        if (name == "amp")
            return U'&';
        if (name == "lt")
            return U'<';
        if (name == "gt")
            return U'>';
        if (name == "quot")
            return U'"';
        if (name == "apos")
            return U'\'';
        if (name.startsWith('#'))
            return characterReference(name);
        throw XMLParseError::malformed(
            quoted(QStringLiteral("entité inconnue « "), name, QStringLiteral(" »")));
    }

private:
    static char32_t characterReference(QByteArrayView name)
    {
        QByteArrayView digits = name.sliced(1);
        int base = 10;
        if (digits.startsWith('x') || digits.startsWith('X')) {
            digits = digits.sliced(1);
            base = 16;
        }
        bool valid = !digits.isEmpty();
        quint64 value = 0;
        for (const char c : digits) {
            int digit = -1;
            if (c >= '0' && c <= '9')
                digit = c - '0';
            else if (base == 16 && c >= 'a' && c <= 'f')
                digit = c - 'a' + 10;
            else if (base == 16 && c >= 'A' && c <= 'F')
                digit = c - 'A' + 10;
            if (digit < 0) {
                valid = false;
                break;
            }
            // At most 12 digits: no overflow.
            value = value * quint64(base) + quint64(digit);
        }
        if (!valid || value > 0xFFFFFFFFull || (value >= 0xD800 && value <= 0xDFFF) ||
            value >= 0x110000)
            throw XMLParseError::malformed(quoted(QStringLiteral("référence numérique invalide « "),
                                                  name, QStringLiteral(" »")));
        return char32_t(value);
    }

    XMLEventScanner &m_owner;
    const char *m_text;
    qsizetype m_size;
    qsizetype m_pos = 0;
    bool m_complete;
};

XMLEventScanner::XMLEventScanner(XMLEventHandler &handler)
    : m_handler(handler)
{
}

XMLEventScanner::~XMLEventScanner() = default;

void XMLEventScanner::scan(QByteArrayView bytes, XMLEventHandler &handler)
{
    if (bytes.size() > maximumDocumentBytes)
        throw XMLParseError::malformed(QStringLiteral("document trop volumineux"));
    const QByteArrayView document = bytes.chopped(cutCharacterLength(bytes));
    if (!document.isValidUtf8())
        throw XMLParseError::notUTF8();
    XMLEventScanner scanner(handler);
    scanner.scanSome(document, true);
}

void XMLEventScanner::scanDecoded(QByteArrayView text, XMLEventHandler &handler)
{
    XMLEventScanner scanner(handler);
    scanner.m_phase = Phase::prolog;
    scanner.scanSome(text, true);
}

QByteArray XMLEventScanner::attributeValue(const XMLAttribute &attribute)
{
    if (!attribute.hasReference)
        return attribute.written.toByteArray();
    // The value was checked by the scan: each "&" begins a whole reference.
    QByteArray value;
    const QByteArrayView written = attribute.written;
    qsizetype at = 0;
    while (at < written.size()) {
        const qsizetype reference = written.indexOf('&', at);
        if (reference < 0) {
            value.append(written.sliced(at));
            break;
        }
        value.append(written.sliced(at, reference - at));
        const qsizetype end = written.indexOf(';', reference);
        value.append(
            encoded(Scan::referencedCharacter(written.sliced(reference + 1, end - reference - 1)))
                .view());
        at = end + 1;
    }
    return value;
}

void XMLEventScanner::append(QByteArrayView bytes)
{
    if (m_tooLarge || m_invalidUTF8 || m_finished)
        return;
    m_bytes += bytes.size();
    if (m_bytes > maximumDocumentBytes) {
        m_tooLarge = true;
        m_pending = QByteArray();
        return;
    }
    checkUTF8(bytes);
    if (m_invalidUTF8) {
        m_pending = QByteArray();
        return;
    }
    // A character cut at the end waits for its other bytes; what the scan leaves waits for more.
    // A step is taken again only once what waits has doubled, so that a long one (a large
    // comment) arriving in many pieces is not scanned again for each.
    const qsizetype cut = qsizetype(m_carry.size());
    if (m_pending.isEmpty()) {
        const qsizetype consumed = scanSome(bytes.first(bytes.size() - cut), false);
        m_pending = bytes.sliced(consumed).toByteArray();
    } else {
        m_pending += bytes;
        if (m_pending.size() < m_retryAt)
            return;
        m_pending.remove(0, scanSome(QByteArrayView(m_pending).chopped(cut), false));
    }
    m_retryAt = 2 * m_pending.size();
}

void XMLEventScanner::finish()
{
    if (!m_finished) {
        m_finished = true;
        try {
            // The checks of a whole document, in their order.
            if (m_tooLarge)
                throw XMLParseError::malformed(QStringLiteral("document trop volumineux"));
            if (m_invalidUTF8)
                throw XMLParseError::notUTF8();
            // A character cut at the very end is dropped, as the decoder drops it.
            scanSome(QByteArrayView(m_pending).chopped(qsizetype(m_carry.size())), true);
        } catch (const XMLParseError &error) {
            m_error = error;
        }
        m_pending = QByteArray();
    }
    if (m_error)
        throw *m_error;
}

// The bytes of a piece are checked as they come: a character cut between two pieces is checked
// once whole.
void XMLEventScanner::checkUTF8(QByteArrayView piece)
{
    if (!m_carry.empty()) {
        const qsizetype length = sequenceLength(uchar(m_carry.front()));
        while (qsizetype(m_carry.size()) < length && !piece.isEmpty() &&
               (uchar(piece.front()) & 0xC0) == 0x80) {
            m_carry += piece.front();
            piece = piece.sliced(1);
        }
        if (qsizetype(m_carry.size()) < length && piece.isEmpty())
            return;
        if (!QByteArrayView(m_carry).isValidUtf8()) {
            m_invalidUTF8 = true;
            return;
        }
        m_carry.clear();
    }
    const qsizetype cut = cutCharacterLength(piece);
    if (!piece.chopped(cut).isValidUtf8()) {
        m_invalidUTF8 = true;
        return;
    }
    m_carry.assign(piece.data() + piece.size() - cut, size_t(cut));
}

qsizetype XMLEventScanner::scanSome(QByteArrayView text, bool complete)
{
    Scan scan(*this, text, complete);
    for (;;) {
        const qsizetype start = scan.position();
        try {
            if (!scan.step())
                break;
        } catch (const XMLParseError &) {
            if (complete)
                throw;
            scan.restart(start);
            break;
        } catch (const MoreInput &) {
            scan.restart(start);
            break;
        }
    }
    return scan.position();
}

} // namespace brivalen

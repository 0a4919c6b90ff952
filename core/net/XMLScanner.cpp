#include "core/net/XMLScanner.h"

#include <QHash>
#include <QStringDecoder>

#include <iterator>
#include <optional>
#include <vector>

namespace brivalen {

namespace {

QString quoted(const QString &first, const QString &name, const QString &last)
{
    return first + name + last;
}

bool isAllSpace(QStringView text)
{
    for (const QChar c : text) {
        if (!c.isSpace())
            return false;
    }
    return true;
}

} // namespace

// The scanner's parts, named (not file-local) because the stream scanner holds them.
namespace XMLScanning {

// The character data of one element: kept as a view into the document while it is one piece,
// copied once a second piece joins it. Text decoded from a reference is not in the document: it
// is owned from the start (a view of it would outlive the decoded string); so is every piece of
// an element whose text outlives the part of the document it was read from (the root of a
// document read as it arrives).
class ElementText {
public:
    ElementText() = default;
    explicit ElementText(bool owning)
        : m_owning(owning)
    {
    }

    // A piece of the document itself, which outlives the scan.
    void append(QStringView documentPiece)
    {
        if (!m_owning && m_joined.isEmpty() && !m_hasView) {
            m_view = documentPiece;
            m_hasView = true;
            return;
        }
        appendOwned(documentPiece);
    }
    // Text that is not in the document (a decoded reference).
    void appendDecoded(QStringView decoded) { appendOwned(decoded); }
    bool isEmpty() const { return m_hasView ? m_view.isEmpty() : m_joined.isEmpty(); }
    QString trimmed() const { return m_hasView ? m_view.trimmed().toString() : m_joined.trimmed(); }

private:
    void appendOwned(QStringView piece)
    {
        if (m_hasView) {
            m_joined = m_view.toString();
            m_hasView = false;
        }
        m_joined += piece;
    }

    QStringView m_view;
    bool m_hasView = false;
    bool m_owning = false;
    QString m_joined;
};

// Thrown, in a scan of a document that is still arriving, by a step that needs what comes next.
struct MoreInput {};

// An element whose start tag was read: its node, its qualified name (a view that outlives it),
// its text so far and its depth; its children gather in the scanner's list for its depth.
struct OpenElement {
    XMLNode node;
    QStringView qualified;
    ElementText text;
    int depth = 0;
    bool closed = false; // an empty element ("<a/>") is closed by its start tag
};

class Scanner {
public:
    explicit Scanner(QStringView text = {})
        : m_text(text)
        , m_children(XMLScanner::maximumDepth + 1)
    {
    }

    XMLNode document()
    {
        while (prologItem()) {
        }
        XMLNode root = element(1);
        while (epilogueItem()) {
        }
        return root;
    }

    // The text scanned and the position in it. A document that arrives in pieces is scanned
    // step by step over the part not consumed yet; a step that fails before the end is taken
    // again from its start once more text came.
    void setText(QStringView text, bool complete)
    {
        m_text = text;
        m_pos = 0;
        m_complete = complete;
    }
    qsizetype position() const { return m_pos; }
    // Back to where a failed step began: what it gathered below the root is dropped.
    void restart(qsizetype position)
    {
        m_pos = position;
        for (size_t depth = 2; depth < m_children.size(); ++depth)
            m_children[depth].clear();
    }

    // Prolog: declaration, comments and processing instructions before the root. True after
    // one of them, false with the cursor on the root's "<".
    bool prologItem()
    {
        skipWhitespace();
        if (miscellaneousItem())
            return true;
        if (hasPrefix(u"<"))
            return false;
        throw XMLParseError::noRootElement();
    }

    // Epilogue: only whitespace, comments and processing instructions may follow. True after one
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

    // Cursor on "<": the start tag up to its ">" or "/>".
    OpenElement startElement(int depth)
    {
        if (depth > XMLScanner::maximumDepth)
            throw XMLParseError::malformed(QStringLiteral("profondeur d'imbrication excessive"));
        if (atEnd() || current() != u'<')
            throw XMLParseError::malformed(QStringLiteral("élément attendu"));
        ++m_pos;
        OpenElement open;
        open.depth = depth;
        open.qualified = readName();
        const QStringView qualifiedView = open.qualified;
        const auto qualified = [qualifiedView] { return qualifiedView.toString(); };
        XMLNode &node = open.node;
        const qsizetype colon = qualifiedView.indexOf(u':');
        if (colon >= 0) {
            node.prefix = interned(qualifiedView.left(colon));
            node.name = interned(qualifiedView.sliced(colon + 1));
        } else {
            node.name = interned(qualifiedView);
        }

        for (;;) {
            skipWhitespace();
            if (atEnd())
                throw XMLParseError::unexpectedEnd(
                    quoted(QStringLiteral("attributs de « "), qualified(), QStringLiteral(" »")));
            if (current() == u'/' || current() == u'>')
                break;
            const QStringView attribute = readName();
            skipWhitespace();
            if (atEnd() || current() != u'=')
                throw XMLParseError::malformed(quoted(QStringLiteral("attribut « "),
                                                      attribute.toString(),
                                                      QStringLiteral(" » sans valeur")));
            ++m_pos;
            skipWhitespace();
            const QString value = readAttributeValue();
            const qsizetype attributeColon = attribute.indexOf(u':');
            node.attributes.insert(
                (attributeColon >= 0 ? attribute.sliced(attributeColon + 1) : attribute).toString(),
                value);
        }

        if (current() == u'/') {
            ++m_pos;
            if (atEnd() || current() != u'>')
                throw XMLParseError::malformed(quoted(QStringLiteral("élément vide « "),
                                                      qualified(), QStringLiteral(" » mal fermé")));
            ++m_pos;
            open.closed = true;
            return open;
        }
        ++m_pos;
        return open;
    }

    // One piece of an open element's content: character data, a reference, a comment, a CDATA
    // section, a processing instruction, a child element, or its end tag, which closes it.
    void contentItem(OpenElement &open)
    {
        // Children are gathered in a list kept for this depth and moved into the node at its end,
        // so a node's list is allocated once, at its final size.
        std::vector<XMLNode> &children = m_children[open.depth];
        if (atEnd())
            throw XMLParseError::unexpectedEnd(quoted(QStringLiteral("élément « "),
                                                      open.qualified.toString(),
                                                      QStringLiteral(" » non fermé")));
        const QChar c = current();
        if (c != u'<' && c != u'&') {
            qsizetype end = m_pos + 1;
            while (end < m_text.size() && m_text[end] != u'<' && m_text[end] != u'&')
                ++end;
            // A run that reaches the end of what arrived may go on in what comes next.
            if (end == m_text.size() && !m_complete)
                throw MoreInput();
            const QStringView run = m_text.sliced(m_pos, end - m_pos);
            // Leading white space goes with the final trimming anyway.
            if (!open.text.isEmpty() || !isAllSpace(run))
                open.text.append(run);
            m_pos = end;
        } else if (c == u'&') {
            open.text.appendDecoded(decodedEntity().view());
        } else if (const char16_t next = m_pos + 1 < m_text.size() ? m_text[m_pos + 1].unicode() : 0;
                   next != u'/' && next != u'!' && next != u'?') {
            children.push_back(element(open.depth + 1));
        } else if (next == u'/') {
            advance(2);
            const QStringView closing = readName();
            skipWhitespace();
            if (atEnd() || current() != u'>')
                throw XMLParseError::malformed(quoted(QStringLiteral("fermeture de « "),
                                                      closing.toString(),
                                                      QStringLiteral(" » mal formée")));
            ++m_pos;
            if (closing != open.qualified)
                throw XMLParseError::mismatchedTag(open.qualified.toString(), closing.toString());
            open.node.text = open.text.trimmed();
            open.node.children.assign(std::make_move_iterator(children.begin()),
                                      std::make_move_iterator(children.end()));
            children.clear();
            open.closed = true;
        } else if (hasPrefix(u"<!--")) {
            skipPast(u"-->", QStringLiteral("commentaire"));
        } else if (hasPrefix(u"<![CDATA[")) {
            advance(9);
            const qsizetype end = m_text.indexOf(u"]]>", m_pos);
            if (end < 0) {
                m_pos = m_text.size();
                throw XMLParseError::unexpectedEnd(QStringLiteral("section CDATA non terminée"));
            }
            open.text.append(m_text.sliced(m_pos, end - m_pos));
            m_pos = end + 3;
        } else if (hasPrefix(u"<?")) {
            skipPast(u"?>", QStringLiteral("instruction de traitement"));
        } else {
            children.push_back(element(open.depth + 1));
        }
    }

private:
    // Outside the root: a processing instruction or a comment, skipped, or a document type
    // declaration, refused. False when the text there is none of them.
    bool miscellaneousItem()
    {
        if (hasPrefix(u"<?")) {
            skipPast(u"?>", QStringLiteral("instruction de traitement"));
        } else if (hasPrefix(u"<!--")) {
            skipPast(u"-->", QStringLiteral("commentaire"));
        } else if (hasPrefix(u"<!")) {
            throw XMLParseError::malformed(
                QStringLiteral("déclaration de type de document non prise en charge"));
        } else {
            return false;
        }
        return true;
    }

    bool atEnd() const { return m_pos >= m_text.size(); }
    QChar current() const { return m_text[m_pos]; }
    bool hasPrefix(QStringView literal) const
    {
        return m_text.size() - m_pos >= literal.size() &&
               m_text.sliced(m_pos, literal.size()) == literal;
    }
    void advance(qsizetype count) { m_pos = std::min(m_pos + count, m_text.size()); }

    void skipWhitespace()
    {
        while (!atEnd() && current().isSpace())
            ++m_pos;
    }

    void skipPast(QStringView terminator, const QString &label)
    {
        const qsizetype found = m_text.indexOf(terminator, m_pos);
        if (found < 0) {
            m_pos = m_text.size();
            throw XMLParseError::unexpectedEnd(label + QStringLiteral(" non terminé"));
        }
        m_pos = found + terminator.size();
    }

    // One shared copy per distinct name: a reply repeats a handful of names many thousand times.
    // The first few distinct names are looked up in order, the others in a table.
    QString interned(QStringView name)
    {
        for (const QString &known : m_fewNames) {
            if (known.size() == name.size() && QStringView(known) == name)
                return known;
        }
        const auto found = m_names.constFind(name);
        if (found != m_names.constEnd())
            return *found;
        const QString copy = name.toString();
        if (m_fewNames.size() < fewNamesCount)
            m_fewNames.push_back(copy);
        else
            m_names.insert(QStringView(copy), copy);
        return copy;
    }

    // A view into the text scanned.
    QStringView readName()
    {
        const qsizetype start = m_pos;
        const char16_t *text = m_text.utf16();
        const qsizetype size = m_text.size();
        qsizetype end = start;
        while (end < size) {
            const char16_t c = text[end];
            if (c == u'>' || c == u'/' || c == u'=' || QChar::isSpace(c))
                break;
            ++end;
        }
        m_pos = end;
        if (end == start)
            throw XMLParseError::malformed(QStringLiteral("nom vide"));
        return m_text.sliced(start, end - start);
    }

    QString readAttributeValue()
    {
        if (atEnd() || (current() != u'"' && current() != u'\''))
            throw XMLParseError::malformed(QStringLiteral("valeur d'attribut sans guillemets"));
        const char16_t quote = current().unicode();
        ++m_pos;
        // Most values hold no reference: they are copied in one piece.
        const qsizetype start = m_pos;
        const char16_t *text = m_text.utf16();
        qsizetype end = start;
        while (end < m_text.size() && text[end] != quote && text[end] != u'&')
            ++end;
        if (end < m_text.size() && text[end] == quote) {
            m_pos = end + 1;
            return m_text.sliced(start, end - start).toString();
        }
        QString value = m_text.sliced(start, end - start).toString();
        m_pos = end;
        while (!atEnd()) {
            const QChar c = current();
            if (c == quote) {
                ++m_pos;
                return value;
            }
            if (c == u'&') {
                value += decodedEntity().view();
            } else {
                value += c;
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
        while (!atEnd() && current() != u';' && collected < 12) {
            if (!current().isLowSurrogate())
                ++collected;
            ++m_pos;
        }
        // A surrogate pair counts as one character.
        while (!atEnd() && current().isLowSurrogate())
            ++m_pos;
        const QStringView name = m_text.sliced(start, m_pos - start);
        if (atEnd() || current() != u';')
            throw XMLParseError::malformed(quoted(QStringLiteral("entité « "), name.toString(),
                                                  QStringLiteral(" » non terminée")));
        ++m_pos;
        if (name == u"amp")
            return U'&';
        if (name == u"lt")
            return U'<';
        if (name == u"gt")
            return U'>';
        if (name == u"quot")
            return U'"';
        if (name == u"apos")
            return U'\'';
        if (name.startsWith(u'#'))
            return characterReference(name);
        throw XMLParseError::malformed(
            quoted(QStringLiteral("entité inconnue « "), name.toString(), QStringLiteral(" »")));
    }

    // A decoded character as UTF-16.
    struct Units {
        char16_t units[2];
        qsizetype size;
        QStringView view() const { return QStringView(units, size); }
    };

    // Cursor on "&": the reference's character.
    Units decodedEntity()
    {
        const char32_t scalar = decodeEntity();
        if (QChar::requiresSurrogates(scalar))
            return {{QChar::highSurrogate(scalar), QChar::lowSurrogate(scalar)}, 2};
        return {{char16_t(scalar), 0}, 1};
    }

    static char32_t characterReference(QStringView name)
    {
        QStringView digits = name.sliced(1);
        int base = 10;
        if (digits.startsWith(u'x') || digits.startsWith(u'X')) {
            digits = digits.sliced(1);
            base = 16;
        }
        bool valid = !digits.isEmpty();
        quint64 value = 0;
        for (QChar c : digits) {
            const char16_t u = c.unicode();
            int digit = -1;
            if (u >= u'0' && u <= u'9')
                digit = u - u'0';
            else if (base == 16 && u >= u'a' && u <= u'f')
                digit = u - u'a' + 10;
            else if (base == 16 && u >= u'A' && u <= u'F')
                digit = u - u'A' + 10;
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
                                                  name.toString(), QStringLiteral(" »")));
        return char32_t(value);
    }

    // Cursor on "<": a whole element.
    XMLNode element(int depth)
    {
        OpenElement open = startElement(depth);
        while (!open.closed)
            contentItem(open);
        return std::move(open.node);
    }

    QStringView m_text;
    qsizetype m_pos = 0;
    bool m_complete = true;
    // Keyed by views into the shared copies they map to, which live as long as the table.
    static constexpr std::size_t fewNamesCount = 32;
    std::vector<QString> m_fewNames;
    QHash<QStringView, QString> m_names;
    std::vector<std::vector<XMLNode>> m_children;
};

} // namespace XMLScanning

// The scan of a document that arrives in pieces: the text decoded so far and not yet consumed,
// and the root element, open until its end tag. Whole steps (a prolog item, the root's start tag,
// one piece of its content such as a whole child element, an epilogue item) are taken as soon as
// the text holds them; a step that fails while more may come is taken again, from its start,
// once more arrived, and only the last scan, over everything, reports an error.
class XMLStreamScanner::Reader {
public:
    void append(QByteArrayView bytes)
    {
        if (m_tooLarge || m_finished)
            return;
        m_bytes += bytes.size();
        if (m_bytes > XMLScanner::maximumDocumentBytes) {
            m_tooLarge = true;
            m_pending.clear();
            return;
        }
        m_pending += m_decoder.decode(bytes);
        scan(false);
    }

    const XMLNode &finish()
    {
        if (!m_finished) {
            m_finished = true;
            try {
                // The checks of XMLScanner::parse(), in its order.
                if (m_tooLarge)
                    throw XMLParseError::malformed(QStringLiteral("document trop volumineux"));
                if (m_decoder.hasError())
                    throw XMLParseError::notUTF8();
                scan(true);
            } catch (const XMLParseError &error) {
                m_error = error;
            }
        }
        if (m_error)
            throw *m_error;
        return m_root.node;
    }

private:
    enum class Phase { prolog, content, epilogue };

    void scan(bool complete)
    {
        m_scanner.setText(m_pending, complete);
        for (;;) {
            const qsizetype start = m_scanner.position();
            try {
                if (!step())
                    break;
            } catch (const XMLParseError &) {
                if (complete)
                    throw;
                m_scanner.restart(start);
                break;
            } catch (const XMLScanning::MoreInput &) {
                m_scanner.restart(start);
                break;
            }
        }
        m_pending.remove(0, m_scanner.position());
    }

    // False when nothing more can be taken now.
    bool step()
    {
        switch (m_phase) {
        case Phase::prolog:
            if (m_scanner.prologItem())
                return true;
            m_root = m_scanner.startElement(1);
            // The root's name and text outlive the text they are read from.
            m_rootName = m_root.qualified.toString();
            m_root.qualified = m_rootName;
            m_root.text = XMLScanning::ElementText(true);
            m_phase = m_root.closed ? Phase::epilogue : Phase::content;
            return true;
        case Phase::content:
            m_scanner.contentItem(m_root);
            if (m_root.closed)
                m_phase = Phase::epilogue;
            return true;
        case Phase::epilogue:
            return m_scanner.epilogueItem();
        }
        return false;
    }

    QStringDecoder m_decoder{QStringDecoder::Utf8};
    qint64 m_bytes = 0;
    bool m_tooLarge = false;
    QString m_pending;
    XMLScanning::Scanner m_scanner;
    Phase m_phase = Phase::prolog;
    XMLScanning::OpenElement m_root;
    QString m_rootName;
    bool m_finished = false;
    std::optional<XMLParseError> m_error;
};

XMLStreamScanner::XMLStreamScanner()
    : m_reader(std::make_unique<Reader>())
{
}

XMLStreamScanner::~XMLStreamScanner() = default;

void XMLStreamScanner::append(QByteArrayView bytes)
{
    m_reader->append(bytes);
}

const XMLNode &XMLStreamScanner::finish()
{
    return m_reader->finish();
}

namespace XMLScanner {

XMLNode parse(QStringView text)
{
    if (text.size() > maximumDocumentBytes)
        throw XMLParseError::malformed(QStringLiteral("document trop volumineux"));
    return XMLScanning::Scanner(text).document();
}

QString decodeUTF8(const QByteArray &bytes)
{
    if (bytes.size() > maximumDocumentBytes)
        throw XMLParseError::malformed(QStringLiteral("document trop volumineux"));
    QStringDecoder decoder(QStringDecoder::Utf8);
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        throw XMLParseError::notUTF8();
    return text;
}

XMLNode parse(const QByteArray &bytes)
{
    const QString text = decodeUTF8(bytes);
    return parse(QStringView(text));
}

} // namespace XMLScanner

} // namespace brivalen

#include "core/net/XMLScanner.h"

#include <QHash>
#include <QStringDecoder>

#include <iterator>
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

// The character data of one element: kept as a view into the document while it is one piece,
// copied once a second piece joins it. Text decoded from a reference is not in the document: it
// is owned from the start (a view of it would outlive the decoded string).
class ElementText {
public:
    // A piece of the document itself, which outlives the scan.
    void append(QStringView documentPiece)
    {
        if (m_joined.isEmpty() && !m_hasView) {
            m_view = documentPiece;
            m_hasView = true;
            return;
        }
        appendOwned(documentPiece);
    }
    void append(const QString &decoded) { appendOwned(decoded); }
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
    QString m_joined;
};

class Scanner {
public:
    explicit Scanner(QStringView text)
        : m_text(text)
        , m_children(XMLScanner::maximumDepth + 1)
    {
    }

    XMLNode document()
    {
        // Prolog: declaration, comments and processing instructions before the root.
        for (;;) {
            skipWhitespace();
            if (hasPrefix(u"<?")) {
                skipPast(u"?>", QStringLiteral("instruction de traitement"));
            } else if (hasPrefix(u"<!--")) {
                skipPast(u"-->", QStringLiteral("commentaire"));
            } else if (hasPrefix(u"<!")) {
                throw XMLParseError::malformed(
                    QStringLiteral("déclaration de type de document non prise en charge"));
            } else if (hasPrefix(u"<")) {
                break;
            } else {
                throw XMLParseError::noRootElement();
            }
        }
        XMLNode root = element(1);
        // Epilogue: only whitespace, comments and processing instructions may follow.
        for (;;) {
            skipWhitespace();
            if (atEnd())
                return root;
            if (hasPrefix(u"<?")) {
                skipPast(u"?>", QStringLiteral("instruction de traitement"));
            } else if (hasPrefix(u"<!--")) {
                skipPast(u"-->", QStringLiteral("commentaire"));
            } else if (hasPrefix(u"<!")) {
                throw XMLParseError::malformed(
                    QStringLiteral("déclaration de type de document non prise en charge"));
            } else {
                throw XMLParseError::malformed(QStringLiteral("contenu après l'élément racine"));
            }
        }
    }

private:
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
    QString interned(QStringView name)
    {
        const auto found = m_names.constFind(name);
        if (found != m_names.constEnd())
            return *found;
        const QString copy = name.toString();
        m_names.insert(name, copy);
        return copy;
    }

    // A view into the document, which outlives the scan.
    QStringView readName()
    {
        const qsizetype start = m_pos;
        while (!atEnd()) {
            const QChar c = current();
            if (c.isSpace() || c == u'>' || c == u'/' || c == u'=')
                break;
            ++m_pos;
        }
        if (m_pos == start)
            throw XMLParseError::malformed(QStringLiteral("nom vide"));
        return m_text.sliced(start, m_pos - start);
    }

    QString readAttributeValue()
    {
        if (atEnd() || (current() != u'"' && current() != u'\''))
            throw XMLParseError::malformed(QStringLiteral("valeur d'attribut sans guillemets"));
        const QChar quote = current();
        ++m_pos;
        QString value;
        while (!atEnd()) {
            const QChar c = current();
            if (c == quote) {
                ++m_pos;
                return value;
            }
            if (c == u'&') {
                value += decodeEntity();
            } else {
                value += c;
                ++m_pos;
            }
        }
        throw XMLParseError::unexpectedEnd(QStringLiteral("valeur d'attribut non fermée"));
    }

    // Cursor on "&": a named or numeric reference up to ";", at most 12 characters.
    QString decodeEntity()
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
        const QString name = m_text.sliced(start, m_pos - start).toString();
        if (atEnd() || current() != u';')
            throw XMLParseError::malformed(
                quoted(QStringLiteral("entité « "), name, QStringLiteral(" » non terminée")));
        ++m_pos;
        if (name == u"amp")
            return QStringLiteral("&");
        if (name == u"lt")
            return QStringLiteral("<");
        if (name == u"gt")
            return QStringLiteral(">");
        if (name == u"quot")
            return QStringLiteral("\"");
        if (name == u"apos")
            return QStringLiteral("'");
        if (name.startsWith(u'#'))
            return characterReference(name);
        throw XMLParseError::malformed(
            quoted(QStringLiteral("entité inconnue « "), name, QStringLiteral(" »")));
    }

    static QString characterReference(const QString &name)
    {
        QStringView digits = QStringView(name).sliced(1);
        int base = 10;
        if (digits.startsWith(u'x') || digits.startsWith(u'X')) {
            digits = digits.sliced(1);
            base = 16;
        }
        bool valid = !digits.isEmpty();
        for (QChar c : digits) {
            const bool digit = base == 10 ? (c >= u'0' && c <= u'9') : isHexDigit(c);
            valid = valid && digit;
        }
        quint64 value = 0;
        if (valid)
            value = digits.toULongLong(&valid, base);
        if (!valid || value > 0xFFFFFFFFull || (value >= 0xD800 && value <= 0xDFFF) ||
            value >= 0x110000)
            throw XMLParseError::malformed(quoted(QStringLiteral("référence numérique invalide « "),
                                                  name, QStringLiteral(" »")));
        const char32_t scalar = char32_t(value);
        return QString::fromUcs4(&scalar, 1);
    }

    static bool isHexDigit(QChar c)
    {
        return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
    }

    // Cursor on "<".
    XMLNode element(int depth)
    {
        if (depth > XMLScanner::maximumDepth)
            throw XMLParseError::malformed(QStringLiteral("profondeur d'imbrication excessive"));
        if (atEnd() || current() != u'<')
            throw XMLParseError::malformed(QStringLiteral("élément attendu"));
        ++m_pos;
        const QStringView qualifiedView = readName();
        const auto qualified = [qualifiedView] { return qualifiedView.toString(); };
        XMLNode node;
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
            return node;
        }
        ++m_pos;

        // Children are gathered in a list kept for this depth and moved into the node at its end,
        // so a node's list is allocated once, at its final size.
        std::vector<XMLNode> &children = m_children[depth];
        ElementText text;
        while (!atEnd()) {
            const QChar c = current();
            if (c != u'<' && c != u'&') {
                qsizetype end = m_pos + 1;
                while (end < m_text.size() && m_text[end] != u'<' && m_text[end] != u'&')
                    ++end;
                const QStringView run = m_text.sliced(m_pos, end - m_pos);
                // Leading white space goes with the final trimming anyway.
                if (!text.isEmpty() || !isAllSpace(run))
                    text.append(run);
                m_pos = end;
            } else if (c == u'&') {
                text.append(decodeEntity());
            } else if (hasPrefix(u"</")) {
                advance(2);
                const QStringView closing = readName();
                skipWhitespace();
                if (atEnd() || current() != u'>')
                    throw XMLParseError::malformed(quoted(QStringLiteral("fermeture de « "),
                                                          closing.toString(),
                                                          QStringLiteral(" » mal formée")));
                ++m_pos;
                if (closing != qualifiedView)
                    throw XMLParseError::mismatchedTag(qualified(), closing.toString());
                node.text = text.trimmed();
                node.children.assign(std::make_move_iterator(children.begin()),
                                     std::make_move_iterator(children.end()));
                children.clear();
                return node;
            } else if (hasPrefix(u"<!--")) {
                skipPast(u"-->", QStringLiteral("commentaire"));
            } else if (hasPrefix(u"<![CDATA[")) {
                advance(9);
                const qsizetype end = m_text.indexOf(u"]]>", m_pos);
                if (end < 0) {
                    m_pos = m_text.size();
                    throw XMLParseError::unexpectedEnd(
                        QStringLiteral("section CDATA non terminée"));
                }
                text.append(m_text.sliced(m_pos, end - m_pos));
                m_pos = end + 3;
            } else if (hasPrefix(u"<?")) {
                skipPast(u"?>", QStringLiteral("instruction de traitement"));
            } else {
                children.push_back(element(depth + 1));
            }
        }
        throw XMLParseError::unexpectedEnd(
            quoted(QStringLiteral("élément « "), qualified(), QStringLiteral(" » non fermé")));
    }

    QStringView m_text;
    qsizetype m_pos = 0;
    QHash<QStringView, QString> m_names;
    std::vector<std::vector<XMLNode>> m_children;
};

} // namespace

namespace XMLScanner {

XMLNode parse(QStringView text)
{
    if (text.size() > maximumDocumentBytes)
        throw XMLParseError::malformed(QStringLiteral("document trop volumineux"));
    return Scanner(text).document();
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

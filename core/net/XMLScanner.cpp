#include "core/net/XMLScanner.h"

#include <QStringDecoder>

namespace brivalen {

namespace {

QString quoted(const QString &first, const QString &name, const QString &last)
{
    return first + name + last;
}

class Scanner {
public:
    explicit Scanner(QStringView text)
        : m_text(text)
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
        const QString qualified = qualifiedView.toString();
        XMLNode node;
        const qsizetype colon = qualifiedView.indexOf(u':');
        if (colon >= 0) {
            node.prefix = qualifiedView.left(colon).toString();
            node.name = qualifiedView.sliced(colon + 1).toString();
        } else {
            node.name = qualified;
        }

        for (;;) {
            skipWhitespace();
            if (atEnd())
                throw XMLParseError::unexpectedEnd(
                    quoted(QStringLiteral("attributs de « "), qualified, QStringLiteral(" »")));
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
                throw XMLParseError::malformed(quoted(QStringLiteral("élément vide « "), qualified,
                                                      QStringLiteral(" » mal fermé")));
            ++m_pos;
            return node;
        }
        ++m_pos;

        QString text;
        while (!atEnd()) {
            const QChar c = current();
            if (c != u'<' && c != u'&') {
                qsizetype end = m_pos + 1;
                while (end < m_text.size() && m_text[end] != u'<' && m_text[end] != u'&')
                    ++end;
                text += m_text.sliced(m_pos, end - m_pos);
                m_pos = end;
            } else if (c == u'&') {
                text += decodeEntity();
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
                    throw XMLParseError::mismatchedTag(qualified, closing.toString());
                node.text = text.trimmed();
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
                text += m_text.sliced(m_pos, end - m_pos);
                m_pos = end + 3;
            } else if (hasPrefix(u"<?")) {
                skipPast(u"?>", QStringLiteral("instruction de traitement"));
            } else {
                node.children.push_back(element(depth + 1));
            }
        }
        throw XMLParseError::unexpectedEnd(
            quoted(QStringLiteral("élément « "), qualified, QStringLiteral(" » non fermé")));
    }

    QStringView m_text;
    qsizetype m_pos = 0;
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

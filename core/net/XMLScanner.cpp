/*
 * Turns XML into an XMLNode tree by handing a TreeBuilder to XMLEventScanner, which reports start
 * tags, text and end tags with their depth, counted from 1. An element is filled in m_open, waits
 * in m_children once ended and moves into its parent when that ends. parse() creates a builder for
 * each call, while XMLStreamScanner keeps one alive with its scanner between append() and
 * finish().
 */
#include "core/net/XMLScanner.h"


#include <QHash>
#include <QStringDecoder>

#include <iterator>
#include <string>
#include <vector>

namespace brivalen {

namespace XMLScanning {

// The document's tree, built from the scanner's events.
class TreeBuilder : public XMLEventHandler {
public:
    XMLNode root;

    void startElement(QByteArrayView qualified, qsizetype colon, int depth,
                      std::span<const XMLAttribute> attributes) override
    {
        if (m_open.size() < size_t(depth))
            m_open.resize(depth);
        OpenElement &open = m_open[depth - 1];
        // A slot serves all elements of its depth in turn; without this reset an element would
        // inherit its predecessor's attributes and characters.
        open.node = XMLNode();
        open.text.clear();
        if (colon >= 0) {
            open.node.prefix = interned(qualified.first(colon));
            open.node.name = interned(qualified.sliced(colon + 1));
        } else {
            open.node.name = interned(qualified);
        }
        for (const XMLAttribute &attribute : attributes) {
            const qsizetype attributeColon = attribute.qualified.indexOf(':');
            open.node.attributes.insert(
                QString::fromUtf8(attributeColon >= 0
                                      ? attribute.qualified.sliced(attributeColon + 1)
                                      : attribute.qualified),
                QString::fromUtf8(XMLEventScanner::attributeValue(attribute)));
        }
    }

    void characters(QByteArrayView text, int depth) override
    {
        // Text on both sides of a child is joined: a, a child element, then c gives "ac". Decoding
        // waits for endElement, so a character split between two pieces survives.
        m_open[depth - 1].text.append(text.data(), size_t(text.size()));
    }

    void endElement(int depth) override
    {
        OpenElement &open = m_open[depth - 1];
        open.node.text = QString::fromUtf8(open.text.data(), qsizetype(open.text.size())).trimmed();
        // Children gather in a list kept for their parent's depth and are moved into the node at
        // its end, so that a node's list is allocated once, at its final size.
        if (m_children.size() <= size_t(depth))
            m_children.resize(depth + 1);
        // For an a holding b and c, both end at depth 2 and wait in m_children[1]; a then ends at
        // depth 1 and takes that list. The resize comes first because it would invalidate this
        // reference.
        std::vector<XMLNode> &children = m_children[depth];
        open.node.children.assign(std::make_move_iterator(children.begin()),
                                  std::make_move_iterator(children.end()));
        children.clear();
        if (depth == 1)
            root = std::move(open.node);
        else
            m_children[depth - 1].push_back(std::move(open.node));
    }

private:
    struct OpenElement {
        XMLNode node;
        std::string text;
    };

    // One shared copy per distinct name: a reply repeats a handful of names many thousand times.
    // The first few distinct names are looked up in order, the others in a table.
    QString interned(QByteArrayView name)
    {
        for (const auto &[bytes, known] : m_fewNames) {
            if (QByteArrayView(bytes) == name)
                return known;
        }
        // fromRawData borrows the bytes, which is enough for a lookup. The keys stored below are
        // deep copies, because name is only a view of bytes the builder does not own.
        const auto found = m_names.constFind(QByteArray::fromRawData(name.data(), name.size()));
        if (found != m_names.constEnd())
            return *found;
        const QString copy = QString::fromUtf8(name);
        if (m_fewNames.size() < fewNamesCount)
            m_fewNames.emplace_back(name.toByteArray(), copy);
        else
            m_names.insert(name.toByteArray(), copy);
        return copy;
    }

    std::vector<OpenElement> m_open;
    std::vector<std::vector<XMLNode>> m_children;
    static constexpr std::size_t fewNamesCount = 32;
    std::vector<std::pair<QByteArray, QString>> m_fewNames;
    QHash<QByteArray, QString> m_names;
};

} // namespace XMLScanning

class XMLStreamScanner::Reader {
public:
    // Declared before scanner, which is initialised with it: members are built in declaration
    // order and destroyed in reverse.
    XMLScanning::TreeBuilder builder;
    XMLEventScanner scanner{builder};
};

XMLStreamScanner::XMLStreamScanner()
    : m_reader(std::make_unique<Reader>())
{
}

XMLStreamScanner::~XMLStreamScanner() = default;

void XMLStreamScanner::append(QByteArrayView bytes)
{
    m_reader->scanner.append(bytes);
}

const XMLNode &XMLStreamScanner::finish()
{
    m_reader->scanner.finish();
    return m_reader->builder.root;
}

namespace XMLScanner {

XMLNode parse(QStringView text)
{
    // Counts UTF-16 units; UTF-8 needs at least one byte for each, so a text refused here would
    // exceed the limit once converted too.
    if (text.size() > maximumDocumentBytes)
        throw XMLParseError::malformed(QStringLiteral("document trop volumineux"));
    XMLScanning::TreeBuilder builder;
    XMLEventScanner::scanDecoded(text.toUtf8(), builder);
    // A member is not moved implicitly on return; without std::move the whole tree would be
    // copied.
    return std::move(builder.root);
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
    XMLScanning::TreeBuilder builder;
    XMLEventScanner::scan(bytes, builder);
    return std::move(builder.root);
}

} // namespace XMLScanner

} // namespace brivalen

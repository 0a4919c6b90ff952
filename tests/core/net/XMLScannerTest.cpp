/*
 * Checks the XML reader in two forms: XMLScanner::parse on a whole text or byte array, and
 * XMLStreamScanner on pieces that arrive one after another. The first tests fix the tree that
 * comes out, with its names, attributes, joined text and child paths, and then the error case and
 * message for malformed input. Limits on depth and size follow. The last test uses the
 * whole-document reader as its reference: streamed() and whole() both turn a result or an error
 * into one variant, so the two readers can be compared by equality for any cut.
 */
#include "core/net/XMLScanner.h"

#include <QFile>

#include <gtest/gtest.h>

#include <variant>

using namespace brivalen;

namespace {

XMLParseError parseError(const QString &text)
{
    try {
        XMLScanner::parse(QStringView(text));
    } catch (const XMLParseError &error) {
        return error;
    }
    ADD_FAILURE() << "parsed: " << text.toStdString();
    return XMLParseError::noRootElement();
}

} // namespace

TEST(XMLScannerTest, DeclarationCommentAndEmptyElement)
{
    const XMLNode root = XMLScanner::parse(u"<?xml version=\"1.0\"?><!-- c --><a/>");
    EXPECT_EQ(root.name, "a");
    EXPECT_EQ(root.prefix, std::nullopt);
    EXPECT_TRUE(root.attributes.isEmpty());
    EXPECT_TRUE(root.children.empty());
    EXPECT_EQ(root.text, "");
}

TEST(XMLScannerTest, PrefixesAreRecordedAndLocalNamesFound)
{
    const XMLNode root =
        XMLScanner::parse(u"<d:multistatus xmlns:d=\"DAV:\"><d:response/></d:multistatus>");
    EXPECT_EQ(root.name, "multistatus");
    EXPECT_EQ(root.prefix, QStringLiteral("d"));
    // Attributes are stored under their local name, so xmlns:d appears as "d".
    EXPECT_EQ(root.attributes, (QMap<QString, QString>{{"d", "DAV:"}}));
    ASSERT_EQ(root.childElements("response").size(), 1u);
    const XMLNode other = XMLScanner::parse(u"<D:m xmlns:D=\"DAV:\"><D:response/></D:m>");
    // Lookup goes by local name, so a reply may use any prefix for the same element.
    EXPECT_NE(other.firstChild("response"), nullptr);
}

TEST(XMLScannerTest, TextIsJoinedAndTrimmed)
{
    // The comment vanishes but the spaces on either side of it stay; trimming touches just the two
    // ends of the joined text.
    EXPECT_EQ(XMLScanner::parse(u"<a> x <!-- c --> y </a>").text, "x  y");
    const XMLNode mixed = XMLScanner::parse(u"<a>x<b>inner</b>y</a>");
    // A child's text belongs to the child and is left out of the parent's.
    EXPECT_EQ(mixed.text, "xy");
    EXPECT_EQ(mixed.children.at(0).text, "inner");
    // Entities inside CDATA are literal text and are not decoded.
    EXPECT_EQ(XMLScanner::parse(u"<a><![CDATA[<b>&amp;</b>]]></a>").text, "<b>&amp;</b>");
    EXPECT_EQ(XMLScanner::parse(u"<a>&lt;&#65;&#x42;&#x1F600;&amp;&quot;&apos;&gt;</a>").text,
              QString::fromUtf8("<AB\xF0\x9F\x98\x80&\"'>"));
    const XMLNode attributes = XMLScanner::parse(u"<a x='1' d:y=\"&lt;2\"x='3'/>");
    // The prefix is dropped from y, a repeated name keeps its last value, and no space is needed
    // after a closing quote.
    EXPECT_EQ(attributes.attributes, (QMap<QString, QString>{{"x", "3"}, {"y", "<2"}}));
    // White space between children only counts inside the text around it.
    EXPECT_EQ(XMLScanner::parse(u"<a>\n  <b/>\n  x <b/> y\n</a>").text, "x  y");
    EXPECT_EQ(XMLScanner::parse(u"<a> <![CDATA[]]> x </a>").text, "x");
    EXPECT_EQ(XMLScanner::parse(u"<a> <![CDATA[ ]]></a>").text, "");
}

// A character reference decodes to text of its own, which must outlive the reference even when
// it is the first piece of an element's text.
TEST(XMLScannerTest, TextStartingWithACharacterReference)
{
    const std::vector<std::pair<QString, QString>> rows = {
        {"<s>&#38;x</s>", "&x"},
        {"<s>&#201;t&#233;</s>", QString::fromUtf8("Été")},
        {"<s>&#x1F600;<![CDATA[ y]]></s>", QString::fromUtf8("\xF0\x9F\x98\x80 y")},
        {"<s>&#65;&#66;&amp;</s>", "AB&"},
        {"<s>&#65;</s>", "A"},
        {"<s>&#32;x<b/>y</s>", "xy"},
    };
    for (const auto &[text, expected] : rows) {
        SCOPED_TRACE(text.toStdString());
        EXPECT_EQ(XMLScanner::parse(QStringView(text)).text, expected);
    }
}

TEST(XMLScannerTest, SiblingsAtEveryDepthKeepTheirOwnChildren)
{
    const XMLNode root = XMLScanner::parse(
        u"<r><p><s>1</s><s>2</s></p> <p><s>3</s></p><p/><q><p><s>4</s></p></q></r>");
    // The blank between the first two p elements adds no child, so the root has three p and one q.
    // ASSERT protects the indexing that follows.
    ASSERT_EQ(root.children.size(), 4u);
    EXPECT_EQ(root.children[0].children.size(), 2u);
    EXPECT_EQ(root.children[0].children[1].text, "2");
    EXPECT_EQ(root.children[1].children.size(), 1u);
    EXPECT_EQ(root.children[1].children[0].text, "3");
    // An empty element after filled siblings must not inherit their children.
    EXPECT_TRUE(root.children[2].children.empty());
    EXPECT_EQ(root.children[3].textAtPath({"p", "s"}), QStringLiteral("4"));
}

TEST(XMLScannerTest, PathsWalkFirstChildren)
{
    const XMLNode root = XMLScanner::parse(u"<r><p><s>v</s></p><p><s>w</s></p></r>");
    // Each step takes the first child of that name, so the path ends at "v" and the second p is
    // not reached.
    EXPECT_EQ(root.textAtPath({"p", "s"}), QStringLiteral("v"));
    EXPECT_EQ(root.textAtPath({"p", "t"}), std::nullopt);
    // An empty path means the node itself, so it is always found.
    EXPECT_EQ(root.textAtPath({}), root.text);
    EXPECT_TRUE(root.containsPath({}));
    EXPECT_FALSE(root.containsPath({"q"}));
}

TEST(XMLScannerTest, MalformedDocumentsFailWithTheirFrenchText)
{
    using C = XMLParseError::Case;
    // The numeric rows cover a surrogate, a value above U+10FFFF and references without digits. An
    // entity name is read for at most 12 characters: the 13-letter one is reported as
    // unterminated, cut after the l, although a semicolon follows.
    const std::vector<std::tuple<QString, C, QString>> rows = {
        {"   ", C::noRootElement, ""},
        {"text<a/>", C::noRootElement, ""},
        {"<a>&#xD800;</a>", C::malformed, "référence numérique invalide « #xD800 »"},
        {"<a>&#x110000;</a>", C::malformed, "référence numérique invalide « #x110000 »"},
        {"<a>&#x;</a>", C::malformed, "référence numérique invalide « #x »"},
        {"<a>&#;</a>", C::malformed, "référence numérique invalide « # »"},
        {"<a>&nbsp;</a>", C::malformed, "entité inconnue « nbsp »"},
        {"<a>&abcdefghijklm;</a>", C::malformed, "entité « abcdefghijkl » non terminée"},
        {"<a/><b/>", C::malformed, "contenu après l'élément racine"},
        {"<a/>x", C::malformed, "contenu après l'élément racine"},
        {"<!DOCTYPE a><a/>", C::malformed, "déclaration de type de document non prise en charge"},
        {"<a x=1/>", C::malformed, "valeur d'attribut sans guillemets"},
        {"<a x/>", C::malformed, "attribut « x » sans valeur"},
        {"<a x='1'", C::unexpectedEnd, "attributs de « a »"},
        {"<a>text", C::unexpectedEnd, "élément « a » non fermé"},
        {"<a / >", C::malformed, "élément vide « a » mal fermé"},
        {"<a></a x>", C::malformed, "fermeture de « a » mal formée"},
        {"<a><!-- x", C::unexpectedEnd, "commentaire non terminé"},
        {"<a><![CDATA[x", C::unexpectedEnd, "section CDATA non terminée"},
        {"<a x='1", C::unexpectedEnd, "valeur d'attribut non fermée"},
    };
    for (const auto &[text, errorCase, message] : rows) {
        SCOPED_TRACE(text.toStdString());
        const XMLParseError error = parseError(text);
        EXPECT_EQ(error.errorCase(), errorCase);
        EXPECT_EQ(error.text(), message);
    }
    // Closing tags are compared with prefix and case, so "D:a" does not close "d:a" even though
    // the local names agree.
    EXPECT_EQ(parseError("<a></b>"), XMLParseError::mismatchedTag("a", "b"));
    EXPECT_EQ(parseError("<d:a></D:a>"), XMLParseError::mismatchedTag("d:a", "D:a"));
    EXPECT_NO_THROW(XMLScanner::parse(u"<a/> <!-- after --> <?pi?>"));
    // The opening and closing marks may share characters: "<!-->" and "<?>" each count as
    // complete, and the root after them is still found.
    EXPECT_NO_THROW(XMLScanner::parse(u"<!--><?><a/>"));
}

TEST(XMLScannerTest, BytesMustBeUTF8)
{
    try {
        XMLScanner::parse(QByteArray("\xFF\xFE", 2));
        FAIL();
    } catch (const XMLParseError &error) {
        EXPECT_EQ(error, XMLParseError::notUTF8());
    }
    EXPECT_EQ(XMLScanner::parse(QByteArray("<a>\xC3\xA9</a>")).text, QString::fromUtf8("é"));
}

// Outside input: a hostile reply must fail as malformed, never exhaust the stack or memory.
TEST(XMLScannerTest, DeepNestingAndOversizedDocumentsAreRefused)
{
    // Far deeper than a reader that calls itself for each level could follow on an ordinary stack;
    // the depth check has to stop it first.
    const int depth = 200000;
    const QString deep = QString("<a>").repeated(depth) + QString("</a>").repeated(depth);
    const XMLParseError error = parseError(deep);
    EXPECT_EQ(error.errorCase(), XMLParseError::Case::malformed);
    EXPECT_EQ(error.text(), "profondeur d'imbrication excessive");

    // Exactly the maximum depth is still accepted, so the limit is inclusive.
    const QString allowed = QString("<a>").repeated(XMLScanner::maximumDepth) +
                            QString("</a>").repeated(XMLScanner::maximumDepth);
    EXPECT_NO_THROW(XMLScanner::parse(QStringView(allowed)));

    // One byte over the limit. The element is also never closed, so without the size check the
    // error would be a different one and the comparison would fail.
    QByteArray huge(XMLScanner::maximumDocumentBytes + 1, ' ');
    huge.replace(0, 3, "<a>");
    try {
        XMLScanner::parse(huge);
        FAIL();
    } catch (const XMLParseError &caught) {
        EXPECT_EQ(caught, XMLParseError::malformed("document trop volumineux"));
    }
}

namespace {

// The root read from the pieces, or its error.
std::variant<XMLNode, XMLParseError> streamed(const QList<QByteArray> &pieces)
{
    XMLStreamScanner scanner;
    // append() stands outside the try, so an error met in an early piece has to wait and come out
    // of finish().
    for (const QByteArray &piece : pieces)
        scanner.append(piece);
    try {
        return scanner.finish();
    } catch (const XMLParseError &error) {
        return error;
    }
}

std::variant<XMLNode, XMLParseError> whole(const QByteArray &bytes)
{
    // Errors become values as in streamed(), so failing documents are compared as strictly as good
    // ones.
    try {
        return XMLScanner::parse(bytes);
    } catch (const XMLParseError &error) {
        return error;
    }
}

QByteArray goldenReply(const char *name)
{
    QFile file(QStringLiteral(BRIVALEN_TEST_DATA "/net/") + QLatin1String(name));
    // If the file cannot be opened the failure is recorded and the reply is empty, so the test
    // goes on with an empty document.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return file.readAll();
}

} // namespace

// A document read while it arrives gives what the whole document gives, wherever the pieces
// are cut: every construct and every error of the scanner, cut at every byte.
TEST(XMLScannerTest, StreamedDocumentsReadAsWholeOnes)
{
    // Good and failing documents are mixed on purpose: a cut may fall inside a tag, a reference, a
    // byte order mark, a CDATA mark or a two-byte character, and the outcome must stay the same.
    QList<QByteArray> documents = {
        "",
        "<?xml version=\"1.0\"?><!-- c --><a/>",
        "<d:multistatus xmlns:d=\"DAV:\"><d:response x='1'/></d:multistatus>",
        "<a> x <!-- c --> y <b>inner &amp; &#201;t&#233;</b> <![CDATA[<z>]]> &#38;x </a> <?pi?> ",
        "<s>&#38;x</s>",
        "\xEF\xBB\xBF<a>\xC3\xA9t\xC3\xA9</a>",
        "<a><b><c>deep</c></b><b/></a><!-- after -->",
        "   ",
        "text<a/>",
        "<a>&#xD800;</a>",
        "<a>&nbsp;</a>",
        "<a>&abcdefghijklm;</a>",
        "<a/><b/>",
        "<!DOCTYPE a><a/>",
        "<a x=1/>",
        "<a x='1'",
        "<a>text",
        "<a></b>",
        "<a><![CDATA[x",
        "<a>\xFF</a>",
        "<a>\xC3",
        "<a>x</a><!-- open",
    };
    documents << goldenReply("apache-propfind-depth1.xml");
    for (const QByteArray &document : documents) {
        SCOPED_TRACE(document.left(60).toStdString());
        const auto expected = whole(document);
        // Both ends are included, so an empty first piece and an empty last piece are tried too.
        // The document is read again for each cut, which makes the cost grow with the square of
        // its length; keep added documents small.
        for (qsizetype cut = 0; cut <= document.size(); ++cut) {
            SCOPED_TRACE(cut);
            ASSERT_EQ(streamed({document.left(cut), document.mid(cut)}), expected);
        }
        // One byte per piece breaks each multi-byte character and mark at all its positions at
        // once, which a single cut cannot do.
        QList<QByteArray> bytes;
        for (const char byte : document)
            bytes.append(QByteArray(1, byte));
        EXPECT_EQ(streamed(bytes), expected);
    }
    // A reply bigger than the limit is refused as a whole one is, without keeping its text.
    const auto refused =
        streamed({"<a>", QByteArray(XMLScanner::maximumDocumentBytes, ' '), "</a>"});
    // The spaces alone equal the limit; the two tags add seven bytes and take the total over it.
    EXPECT_EQ(refused, (std::variant<XMLNode, XMLParseError>(
                           XMLParseError::malformed("document trop volumineux"))));
}

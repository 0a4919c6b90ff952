/*
 * Pins down how the JournalMarkdown functions render, read and rewrite Markdown. The shortcuts
 * that skip the parser are compared with what the library gives for the same text, not with fixed
 * strings. The rewriting functions are compared on whole texts, so a change to a character they
 * should leave alone fails too. Where a function works together with MarkdownPresentation, both
 * results are checked against each other.
 */
#include "markdown/JournalMarkdown.h"
#include "markdown/MarkdownPresentation.h"
#include "tests/support/QtPrinters.h"

#include <gtest/gtest.h>

namespace brivalen {
namespace {

using namespace JournalMarkdown;

// Three bytes encode to four base64 characters without padding.
const QByteArray threeBytes("\xFF\xD8\xFF", 3);

// Builds the whole src attribute with its closing quote, so longer image data that merely starts
// with the same bytes doesn't match.
QString dataUri(const QByteArray &bytes)
{
    return QStringLiteral("src=\"data:image/jpeg;base64,") + QString::fromLatin1(bytes.toBase64()) +
           QLatin1Char('"');
}

TEST(JournalMarkdownRender, HtmlUsesTheFiveExtensionsAndOmitsRawHtml)
{
    // The second argument chooses the output: false gives HTML, true gives the plain text used
    // further down. The result is an optional, dereferenced here without a check because this text
    // has to render.
    const QString html = *render(QStringLiteral("| a | b |\n|---|---|\n| c | d |\n\n"
                                                "~~barré~~ ~simple~ www.exemple.fr\n\n"
                                                "- [x] fait\n\n<script>x</script>\n\n"
                                                "[bad](javascript:alert(1))\n"),
                                 false);
    EXPECT_TRUE(html.contains(QLatin1String("<table>")));
    EXPECT_TRUE(html.contains(QStringLiteral("<del>barré</del>")));
    EXPECT_TRUE(html.contains(QLatin1String("~simple~"))); // double tilde only
    EXPECT_TRUE(html.contains(QLatin1String("<a href=\"http://www.exemple.fr\">")));
    EXPECT_TRUE(html.contains(QLatin1String("checked=\"\"")));
    EXPECT_TRUE(html.contains(QLatin1String("<!-- raw HTML omitted -->")));
    EXPECT_FALSE(html.contains(QLatin1String("<script>")));
    EXPECT_FALSE(html.contains(QLatin1String("javascript:")));
}

TEST(JournalMarkdownRender, PlainTextOfAHeadingIsItsWordsAlone)
{
    EXPECT_EQ(plainText(QStringLiteral("\n\n# Mon titre\n\n")), QStringLiteral("Mon titre"));
    EXPECT_EQ(plainText(QStringLiteral("Un *mot* et **deux**")), QStringLiteral("Un mot et deux"));
    // QString compares null and empty as equal, so this doesn't settle which of the two comes
    // back.
    EXPECT_EQ(plainText(QString()), QString());
}

// Titles are mostly plain lines or headings of one, read without a parse: each must read as
// the library reads it.
TEST(JournalMarkdownRender, PlainTextOfAPlainLineIsWhatTheLibraryRenders)
{
    // Gives the reference reading: the text rendered as plain, less the newlines at its end. If
    // rendering fails, the line stands for itself.
    const auto library = [](const QString &line) {
        QString plain = render(line, true).value_or(line);
        while (plain.endsWith(QLatin1Char('\n')))
            plain.chop(1);
        return plain;
    };
    // Ordinary sentences stand next to lines that only look like markup or whose marks vanish.
    // Seven number signs make no heading, since CommonMark stops at six, and neither does a sign
    // with no space after it, while the closing sign of "## Titre #" is dropped. A shortcut that
    // accepts one character too many shows up here as a difference from the library.
    for (const char16_t *line : {u"Réunion du 3 janvier",
                                 u"Courses : pain, lait et œufs.",
                                 u"Été 2026 (suite) ?",
                                 u"L'île d'Yeu, « vacances » – jour 2",
                                 u"a + b = c / 2 % 3",
                                 u"Écrire à a@b.fr",
                                 u"Voir www.exemple.fr/page et https://exemple.fr",
                                 u"Приветствие 1. мир",
                                 u"Notes 1) rappel",
                                 u"mot' \"cité\" — fin",
                                 u"Titre   espacé",
                                 u"Titre ",
                                 u"# Titre",
                                 u"- liste",
                                 u"1. premier",
                                 u"*gras*",
                                 u"a_b_c",
                                 u"x & y",
                                 u"<b>x</b>",
                                 u"a\\b",
                                 u"Ligne\tavec tabulation",
                                 u"Fin  ",
                                 u"Tilde ~~barré~~",
                                 u"e\u0301t\u00E9",
                                 u"Smiley \U0001F600",
                                 u"[lien](x)",
                                 u"Prix 5 $",
                                 u"Point !",
                                 u"# Page 6373",
                                 u"###### Six",
                                 u"####### Sept",
                                 u"#Collé",
                                 u"#  Deux",
                                 u"# ",
                                 u"## Titre #"}) {
        const QString text = QString::fromUtf16(line);
        EXPECT_EQ(plainText(text), library(text)) << text.toStdString();
    }
}

// The ampersand has to be replaced before the angle brackets; done afterwards, it would escape
// again the ampersands that their entities bring in. The double quote stays as it is, which is
// enough for text between tags.
TEST(JournalMarkdownRender, EscapedPreformattedEscapesInOrder)
{
    EXPECT_EQ(escapedPreformatted(QStringLiteral("a<b>&\"")),
              QStringLiteral("<pre>a&lt;b&gt;&amp;\"</pre>"));
}

// The page shows the lines as the editor does: a line break of the text starts a new line, a
// blank line a new paragraph; the plain text keeps the Markdown reading.
TEST(JournalMarkdownHtml, EachLineOfTheTextIsALineOnThePage)
{
    const QString text = QStringLiteral("Journée à la mer\nTexte **gras** et *italique*\n\n"
                                        "Voir le site\n- un\n- deux");
    // No photo, no photo name and an empty image map: the page depends on the text alone.
    const QString page = html(text, std::nullopt, std::nullopt, {});
    EXPECT_TRUE(page.contains(QStringLiteral(
        "<p>Journée à la mer<br />\nTexte <strong>gras</strong> et <em>italique</em></p>")))
        << page.toStdString();
    // No blank line parts this line from the list; a bullet may interrupt a paragraph, so the
    // paragraph closes here by itself and gets no line break at its end.
    EXPECT_TRUE(page.contains(QStringLiteral("<p>Voir le site</p>"))) << page.toStdString();
    EXPECT_TRUE(page.contains(QStringLiteral("<li>deux</li>")));
}

TEST(JournalMarkdownHtml, InlinesOnlySmallJpegsWithPlainNames)
{
    // Each reference after the first two differs in one respect: upper-case extension, empty data,
    // size above the limit, a space in the name, size exactly at the limit. A bare link target
    // can't hold a space in CommonMark, so the one with a space isn't even read as an image.
    const QString text = QStringLiteral("![a](photo_1-x.jpg) ![b](./photo_1-x.jpg) ![c](BIG.JPG) "
                                        "![d](vide.jpg) ![e](gros.jpg) ![f](avec espace.jpg) "
                                        "![g](juste.jpg)");
    ImageMap images;
    // The key has no "./", yet the reference written with that prefix must find it too.
    images.insert(QStringLiteral("photo_1-x.jpg"), threeBytes);
    images.insert(QStringLiteral("BIG.JPG"), threeBytes);
    images.insert(QStringLiteral("vide.jpg"), QByteArray());
    // One byte above the limit: 8 * 1024 * 1024 is 8388608, so this holds 8388609 bytes and keeps
    // its file name in the page.
    images.insert(QStringLiteral("gros.jpg"), QByteArray(8 * 1024 * 1024 + 1, 'x'));
    images.insert(QStringLiteral("avec espace.jpg"), threeBytes);
    images.insert(QStringLiteral("juste.jpg"), QByteArray(8 * 1024 * 1024, 'y'));

    const QString result = html(text, std::nullopt, std::nullopt, images);
    // BIG.JPG and "avec espace.jpg" hold the same three bytes, so a count of exactly two also
    // shows that neither of them was inlined.
    EXPECT_EQ(result.count(dataUri(threeBytes)), 2); // plain name and "./" name
    EXPECT_TRUE(result.contains(QLatin1String("src=\"BIG.JPG\"")));
    EXPECT_TRUE(result.contains(QLatin1String("src=\"vide.jpg\"")));
    EXPECT_TRUE(result.contains(QLatin1String("src=\"gros.jpg\"")));
    EXPECT_FALSE(result.contains(QLatin1String("src=\"juste.jpg\""))); // exactly 8 MiB: inlined
}

TEST(JournalMarkdownHtml, PhotoNeedsANameAndReplacesTheMapEntry)
{
    const QString text = QStringLiteral("![](page.jpg)");
    ImageMap images{{QStringLiteral("page.jpg"), QByteArray("old")}};
    // Without a name the photo can't be matched to a reference, so its bytes must not appear in
    // the page.
    EXPECT_FALSE(html(text, threeBytes, std::nullopt, {}).contains(QLatin1String("data:")));
    // The map holds other bytes under the same name; the photo passed on its own wins over them.
    const QString replaced = html(text, threeBytes, QStringLiteral("page.jpg"), images);
    EXPECT_TRUE(replaced.contains(dataUri(threeBytes)));
    EXPECT_FALSE(replaced.contains(dataUri("old")));
}

TEST(JournalMarkdownHtml, ImageTests)
{
    EXPECT_TRUE(referencesImage(QStringLiteral("x ![](./a.jpg)"), QStringLiteral("a.jpg")));
    EXPECT_TRUE(referencesImage(QStringLiteral("![](a.jpg)"), QStringLiteral("a.jpg")));
    // Inside a code fence the same characters are code, so a plain search for the file name would
    // give the wrong answer.
    EXPECT_FALSE(referencesImage(QStringLiteral("```\n![](a.jpg)\n```"), QStringLiteral("a.jpg")));
    // The scheme is recognised in upper case as well.
    EXPECT_TRUE(containsRemoteImages(QStringLiteral("![](HTTPS://exemple.fr/a.png)")));
    // A link to a remote picture loads nothing by itself, so it doesn't count as a remote image.
    EXPECT_FALSE(containsRemoteImages(QStringLiteral("[lien](https://exemple.fr/a.png)")));
    EXPECT_FALSE(containsRemoteImages(QStringLiteral("![](local.jpg)")));
}

TEST(JournalMarkdownReadable, FlattensTablesAndDrawsTaskBoxes)
{
    // The cells of a row are joined by a middle dot, the delimiter row disappears and no newline
    // is left at the end.
    EXPECT_EQ(readableText(QStringLiteral("| Jour | Lieu |\n|---|---|\n| lundi | Lyon |\n")),
              QStringLiteral("Jour \u00B7 Lieu\nlundi \u00B7 Lyon"));
    // The drawn box replaces the bullet as well as the brackets, x and X both count as ticked, and
    // a nested item keeps its two spaces of indent.
    EXPECT_EQ(readableText(QStringLiteral("- [x] pain\n- [ ] lait\n  - [X] sous")),
              QStringLiteral("\u2611 pain\n\u2610 lait\n  \u2611 sous"));
}

// One parse serves the presentation and the readable text: both are those of the parses apart.
TEST(JournalMarkdownReadable, ReadingWithThePresentationGivesBothAsApart)
{
    for (const char *text :
         {"# Titre\n\nUn [lien](brivalen://note/x) et **gras**.\n", "- [x] pain\n- [ ] lait\n",
          "| Jour | Lieu |\n|---|---|\n| lundi | Lyon |\n\nAprès", "", "```\ncode\n```\n> cité"}) {
        const QString source = QString::fromUtf8(text);
        // Starts empty and is filled by readableTextWith, which returns the readable text of the
        // same parse.
        MarkdownPresentation presentation;
        EXPECT_EQ(readableTextWith(source, presentation), readableText(source)) << text;
        EXPECT_EQ(presentation, MarkdownPresentation(source)) << text;
    }
}

// Pages of plain lines and headings are read without a parse: each reads as the library reads
// it, and holds no link and no task box; any other text is left to the library.
TEST(JournalMarkdownReadable, APlainDocumentReadsAsTheLibraryReadsIt)
{
    // The flag tells whether plainDocument may answer by itself. The refused texts hold something
    // that changes the reading, at times of a neighbouring line: "===" makes a heading of the line
    // above it, and two spaces before a newline make a hard break. Empty text and blank lines
    // alone are accepted, so an accepted text may well read as an empty string.
    const struct {
        const char16_t *text;
        bool plain;
    } cases[] = {
        {u"# Page 6373\n\nUne page du dossier 63.", true},
        {u"# Titre\nLigne collée au titre\nEt la suivante", true},
        {u"Premier paragraphe\nsuite du même\n\n\n\nDeuxième, après des lignes vides\n", true},
        {u"\n\nVoyage\n## Étape 1\nArrivée à Lyon (soir)\n### Étape 2", true},
        {u"", true},
        {u"\n\n", true},
        {u"Une ligne\r\nune autre", false},
        {u"Voir www.exemple.fr demain", false},
        {u"Écrire à a@b.fr", false},
        {u"Lien https://exemple.fr ici", false},
        {u"Réunion\n- liste", false},
        {u"Titre\n===", false},
        {u"Titre\n---\nsuite", false},
        {u"Un *mot*", false},
        {u"Ligne finie par deux espaces  \nsuite", false},
        {u"  Retrait", false},
        {u"# Titre #", false},
        {u"Un | deux\n---|---\ntrois | quatre", false},
        {u"[ ] tâche", false},
    };
    for (const auto &[text, plain] : cases) {
        const QString source = QString::fromUtf16(text);
        const std::optional<QString> read = plainDocument(source);
        EXPECT_EQ(read.has_value(), plain) << source.toStdString();
        MarkdownPresentation presentation;
        // The full parse also fills the presentation, which the checks on links and markers below
        // rely on.
        const QString library = readableTextWith(source, presentation);
        // A refused text has no shortcut reading to compare; that it was refused is already
        // checked above.
        if (!read)
            continue;
        EXPECT_EQ(*read, library) << source.toStdString();
        EXPECT_TRUE(presentation.links.isEmpty()) << source.toStdString();
        EXPECT_TRUE(presentation.markers.isEmpty()) << source.toStdString();
    }
}

TEST(JournalMarkdownRewrite, ImageReferencesFollowRenamesAndRemovals)
{
    // The same target appears as inline image, as plain link and in two definitions, one in angle
    // brackets and one with a title. The link keeps its old target; both definitions are renamed,
    // even the one that nothing in the text refers to, and keep their brackets and title.
    const QString text = QStringLiteral("![a](old.jpg) ![b](gone.jpg) ![c][ref] [lien](old.jpg)\n\n"
                                        "[ref]: <old.jpg>\n[autre]: old.jpg \"t\"\n");
    // gone.jpg is both renamed and removed. Removal wins: the image disappears and the spaces on
    // its two sides remain, hence the double space expected below.
    const RenameMap renames{{QStringLiteral("old.jpg"), QStringLiteral("new.jpg")},
                            {QStringLiteral("gone.jpg"), QStringLiteral("other.jpg")}};
    const QSet<QString> removals{QStringLiteral("gone.jpg")};
    EXPECT_EQ(rewriteImageReferences(text, renames, removals),
              QStringLiteral("![a](new.jpg)  ![c][ref] [lien](old.jpg)\n\n"
                             "[ref]: <new.jpg>\n[autre]: new.jpg \"t\"\n"));
}

TEST(JournalMarkdownLinks, ReplaceLinkURLsLeavesEveryOtherByteAlone)
{
    // Surrounds the links with marks that a renderer would normalise, such as "* puce", "__gras__"
    // and "***", so text that was written anew instead of patched in place would differ.
    const QString text = QStringLiteral(
        "Voir [[Note]] et [[Autre|libellé]].\n\n"
        "* puce *emphase* __gras__\n"
        "***\n"
        "[texte *riche*](old.md \"titre\") [angle](<old.md>) ![img](old.md) [x](keep.md)\n"
        "[réf][r] <https://old.example/a> www.old.example\n\n"
        "[r]: old.md\n");
    const RenameMap renames{{QStringLiteral("old.md"), QStringLiteral("nouveau dossier/new.md")},
                            {QStringLiteral("https://old.example/a"), QStringLiteral("https://b")},
                            {QStringLiteral("http://www.old.example"), QStringLiteral("new.md")}};
    EXPECT_EQ(replaceLinkURLs(text, renames),
              QStringLiteral("Voir [[Note]] et [[Autre|libellé]].\n\n"
                             "* puce *emphase* __gras__\n"
                             "***\n"
                             "[texte *riche*](<nouveau dossier/new.md> \"titre\") "
                             "[angle](<nouveau dossier/new.md>) ![img](old.md) [x](keep.md)\n"
                             "[réf](<nouveau dossier/new.md>) [https://old.example/a](https://b) "
                             "[www.old.example](new.md)\n\n"
                             "[r]: old.md\n"));
}

TEST(JournalMarkdownLinks, ReplaceLinkURLsWithoutMatchReturnsTheTextUnchanged)
{
    const QString text = QStringLiteral("*a*  \n[x](y.md)\n\n![i](old.md)\n");
    EXPECT_EQ(replaceLinkURLs(text, {}), text);
    // old.md occurs only as the target of an image, and images aren't links here, so nothing
    // matches and the two spaces at the end of the first line survive too.
    EXPECT_EQ(replaceLinkURLs(text, {{QStringLiteral("old.md"), QStringLiteral("n.md")}}), text);
}

TEST(JournalMarkdownLinks, ReplacedLinksParseBackToTheNewURL)
{
    // Each address has characters that can end or alter a link target if written bare. In the
    // fifth, for instance, a backslash stands before a star, which Markdown would read as an
    // escape and drop.
    const QString urls[] = {QStringLiteral("a(b).md"),     QStringLiteral("a)b"),
                            QStringLiteral("with space"),  QStringLiteral("a|b"),
                            QStringLiteral("c:\\dir\\*x"), QStringLiteral("<x>")};
    for (const QString &url : urls) {
        SCOPED_TRACE(url.toStdString());
        // Covers link text that is plain, link text that is code, and an autolink, which has no
        // separate text. Parsing the result again must give three links with exactly the new
        // address.
        const QString result =
            replaceLinkURLs(QStringLiteral("[t](old) [`c`](old) <http://o>"),
                            {{QStringLiteral("old"), url}, {QStringLiteral("http://o"), url}});
        const MarkdownPresentation presentation(result);
        // A wrong count stops the test here, since a loop over too few links could pass without
        // checking them.
        ASSERT_EQ(presentation.links.size(), 3);
        for (const auto &link : presentation.links)
            EXPECT_EQ(link.url, url);
        EXPECT_TRUE(result.startsWith(QLatin1String("[t](")));
        EXPECT_TRUE(result.contains(QLatin1String(") [`c`](")));
    }
}

TEST(JournalMarkdownLinks, ResolveWikiLinks)
{
    // Returning no address means that the target is unknown; such a link must stay in the text as
    // written.
    const auto resolver = [](const QString &target) -> std::optional<QString> {
        if (target == QLatin1String("Inconnue"))
            return std::nullopt;
        return QStringLiteral("brivalen://note/") + target;
    };
    struct Row {
        const char16_t *text;
        const char16_t *expected;
    };
    // The first bar separates target from label, so [[A|b|c]] has target A and label "b|c". Spaces
    // around a target are kept, not trimmed. Embeds, escaped brackets, code, an empty target and a
    // wiki link inside the text of another link are left alone; Markdown links can't nest, so
    // resolving the last one would break the outer link.
    const Row rows[] = {
        {u"[[A]] et [[B|le B]]", u"[A](brivalen://note/A) et [le B](brivalen://note/B)"},
        {u"![[A]] \\[[A]]", u"![[A]] \\[[A]]"},
        {u"`[[A]]`\n\n```\n[[A]]\n```\n", u"`[[A]]`\n\n```\n[[A]]\n```\n"},
        {u"[voir [[A]]](x.md)", u"[voir [[A]]](x.md)"},
        {u"[[|]] [[Inconnue]]", u"[[|]] [[Inconnue]]"},
        {u"[[A|b|c]]", u"[b|c](brivalen://note/A)"},
        {u"[[ A ]]", u"[ A ](brivalen://note/ A )"},
        {u"sans lien", u"sans lien"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(QString::fromUtf16(row.text).toStdString());
        EXPECT_EQ(resolveWikiLinks(QString::fromUtf16(row.text), resolver),
                  QString::fromUtf16(row.expected));
    }
}

TEST(JournalMarkdownLicense, ShipsTheLibraryLicence)
{
    const auto text = licenseText();
    // Stops the test if there is no text, because the lines below dereference it.
    ASSERT_TRUE(text.has_value());
    EXPECT_TRUE(text->contains(QLatin1String("John MacFarlane")));
    EXPECT_TRUE(text->contains(QLatin1String("Redistribution and use in source and binary forms")));
}

} // namespace
} // namespace brivalen

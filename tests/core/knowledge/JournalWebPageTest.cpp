#include "core/knowledge/JournalWebPage.h"
#include "markdown/JournalMarkdown.h"

#include <gtest/gtest.h>

namespace brivalen {
namespace {

TEST(JournalWebPageTest, ChecksWebAddresses)
{
    const QString longPath = QStringLiteral("https://exemple.fr/") + QString(4096 - 19, 'a');
    ASSERT_EQ(longPath.toUtf8().size(), 4096);
    struct Row {
        QString text;
        std::optional<QString> address;
    };
    const Row rows[] = {
        {" \n https://exemple.fr/page?x=1 \t", "https://exemple.fr/page?x=1"},
        {"HTTP://Exemple.fr", "http://exemple.fr"},
        {longPath, longPath},
        {longPath + "b", std::nullopt},
        {"ftp://exemple.fr", std::nullopt},
        {"file:///etc/passwd", std::nullopt},
        {"data:text/plain,x", std::nullopt},
        {"mailto:a@exemple.fr", std::nullopt},
        {"https://", std::nullopt},
        {"https:///chemin", std::nullopt},
        {"exemple.fr/page", std::nullopt},
        {"https://moi@exemple.fr", std::nullopt},
        {"https://moi:secret@exemple.fr", std::nullopt},
        {"https://@exemple.fr", std::nullopt},
        {"https://:@exemple.fr", std::nullopt},
        {"https://exemple.fr/chemin@ailleurs", "https://exemple.fr/chemin@ailleurs"},
    };
    for (const Row &row : rows) {
        const auto url = JournalWebPage::webURL(row.text);
        EXPECT_EQ(url.has_value(), row.address.has_value()) << row.text.left(60).toStdString();
        if (url && row.address) {
            EXPECT_EQ(url->toString(), *row.address);
        }
    }
}

TEST(JournalWebPageTest, BuildsThePageFromTheReaderResult)
{
    EXPECT_FALSE(JournalWebPage::fromReaderResult({{"title", "Sans adresse"}}).has_value());
    EXPECT_FALSE(JournalWebPage::fromReaderResult({{"url", "javascript:alert(1)"}}).has_value());

    const QString title =
        QStringLiteral("Un  titre\t\nsur\u2028plusieurs   lignes ") + QString(500, 'x');
    const auto page = JournalWebPage::fromReaderResult({{"url", " https://exemple.fr/a "},
                                                        {"title", title},
                                                        {"author", "  Jeanne  "},
                                                        {"article", QString(150000, 'a')},
                                                        {"autre", "ignoré"}});
    ASSERT_TRUE(page.has_value());
    EXPECT_EQ(page->url, QUrl("https://exemple.fr/a"));
    EXPECT_EQ(page->title, (title.left(300)).simplified());
    EXPECT_TRUE(page->title.startsWith(QStringLiteral("Un titre sur plusieurs lignes x")));
    EXPECT_EQ(page->author, QStringLiteral("  Jeanne  "));
    EXPECT_EQ(page->article.size(), 120000);
    EXPECT_EQ(page->selection, QString());

    const auto untitled =
        JournalWebPage::fromReaderResult({{"url", "https://exemple.fr/a"}, {"title", " \n "}});
    ASSERT_TRUE(untitled.has_value());
    EXPECT_EQ(untitled->title, QStringLiteral("exemple.fr"));
}

TEST(JournalWebPageTest, ClipsGiveTheEscapedBylineAndBody)
{
    JournalWebClip clip;
    clip.page.url = QUrl("https://exemple.fr");
    clip.page.published = QStringLiteral("2026-03-01");
    clip.page.article = QStringLiteral("Des *étoiles*.");
    EXPECT_EQ(clip.markdown(), QStringLiteral("2026\\-03\\-01\n\nDes \\*étoiles\\*\\."));

    clip.page.author = QStringLiteral("Léa");
    clip.selectionOnly = true;
    EXPECT_EQ(clip.markdown(), QStringLiteral("Léa · 2026\\-03\\-01"));
    clip.page = JournalWebPage{};
    EXPECT_EQ(clip.markdown(), QString());
}

TEST(JournalWebPageTest, EscapesAndQuotesOutsideText)
{
    EXPECT_EQ(
        escapeMarkdown(QStringLiteral("\\`*_{}[]()#+-.!|<>~&$: é\n")),
        QStringLiteral("\\\\\\`\\*\\_\\{\\}\\[\\]\\(\\)\\#\\+\\-\\.\\!\\|\\<\\>\\~\\&\\$\\: é\n"));
    EXPECT_EQ(escapeMarkdown(escapeMarkdown("a.")), QStringLiteral("a\\\\\\."));
    EXPECT_EQ(markdownQuote(""), QString());
    EXPECT_EQ(markdownQuote("un\ndeux"), QStringLiteral("> un\n> deux"));
    EXPECT_EQ(markdownQuote("un\n"), QStringLiteral("> un\n> "));
    EXPECT_EQ(markdownQuote("un\r\ndeux"), QStringLiteral("> un\n> \n> deux"));
}

TEST(JournalWebPageTest, EscapedTextRendersWithoutStructure)
{
    const QString hostile = QStringLiteral(
        "# Titre\n- liste\n1. numéro\n[lien](https://x.fr) ![img](a.png) <script>x</script>\n"
        "| a | b |\n|---|---|\n```\ncode\n```\n**gras** ~~barré~~ https://auto.fr www.exemple.fr "
        "<b>");
    for (const QString &markdown : {escapeMarkdown(hostile), markdownQuote(hostile)}) {
        const QString html = JournalMarkdown::render(markdown, false).value_or(QString());
        for (const char *tag : {"<h1", "<li", "<ol", "<ul", "<a ", "<img", "<script", "<table",
                                "<pre", "<strong", "<del", "<b>", "<code"})
            EXPECT_FALSE(html.contains(QLatin1String(tag))) << tag << "\n" << html.toStdString();
        EXPECT_TRUE(html.contains(QStringLiteral("https://auto.fr www.exemple.fr")))
            << html.toStdString();
    }
    EXPECT_TRUE(JournalMarkdown::render(markdownQuote(hostile), false)
                    .value_or(QString())
                    .contains(QStringLiteral("<blockquote")));
}

} // namespace
} // namespace brivalen

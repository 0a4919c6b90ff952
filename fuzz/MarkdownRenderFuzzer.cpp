// seeds: tests/data/markdown tests/data/notes
// libFuzzer target: rendering and the text operations of JournalMarkdown on any input.
#include "markdown/JournalMarkdown.h"
#include "markdown/MarkdownPresentation.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "fuzz/FuzzText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using namespace brivalen;
    const QString text = fuzzText(data, size);
    JournalMarkdown::render(text, false);
    JournalMarkdown::plainText(text);
    const QString readable = JournalMarkdown::readableText(text);
    // A text read without a parse reads as the library reads it, and holds no link or task box.
    if (const std::optional<QString> plain = JournalMarkdown::plainDocument(text)) {
        const MarkdownPresentation presentation(text);
        if (*plain != readable || !presentation.links.isEmpty() || !presentation.markers.isEmpty())
            std::abort();
    }
    JournalMarkdown::html(text, QByteArray("\xFF\xD8", 2), QStringLiteral("a.jpg"),
                          {{QStringLiteral("b.jpg"), QByteArray("x")}});
    JournalMarkdown::containsRemoteImages(text);
    JournalMarkdown::rewriteImageReferences(
        text, {{QStringLiteral("b.jpg"), QStringLiteral("c d.jpg")}}, {QStringLiteral("a.jpg")});
    JournalMarkdown::replaceLinkURLs(text,
                                     {{QStringLiteral("a.md"), QStringLiteral("<(x y)>")},
                                      {QStringLiteral("http://www.a.fr"), QStringLiteral("z")}});
    JournalMarkdown::resolveWikiLinks(
        text, [](const QString &target) -> std::optional<QString> { return target + "]("; });
    return 0;
}

// seeds: tests/data/markdown tests/data/notes
// libFuzzer target: rendering and the text operations of JournalMarkdown on any input.
#include "markdown/JournalMarkdown.h"

#include <cstddef>
#include <cstdint>

#include "fuzz/FuzzText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using namespace brivalen;
    const QString text = fuzzText(data, size);
    JournalMarkdown::render(text, false);
    JournalMarkdown::plainText(text);
    JournalMarkdown::readableText(text);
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

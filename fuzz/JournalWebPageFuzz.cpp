// libFuzzer target: the web address check and the page built from a page reader's result, the
// input split at NUL bytes into the address, the title, the author and the article.
#include "core/knowledge/JournalWebPage.h"
#include "fuzz/FuzzText.h"

#include <cstddef>
#include <cstdint>

using namespace brivalen;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = fuzzText(data, size);
    (void)JournalWebPage::webURL(text);
    const QStringList parts = text.split(QChar(0));
    QHash<QString, QString> result;
    const char *keys[] = {"url", "title", "author", "article"};
    for (qsizetype index = 0; index < parts.size() && index < 4; ++index)
        result.insert(QString::fromLatin1(keys[index]), parts[index]);
    if (const auto page = JournalWebPage::fromReaderResult(result)) {
        (void)JournalWebClip{*page, false, std::nullopt}.markdown();
        (void)markdownQuote(page->title);
    }
    return 0;
}

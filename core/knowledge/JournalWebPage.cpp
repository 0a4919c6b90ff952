#include "core/knowledge/JournalWebPage.h"

#include "core/notes/JournalTextFolding.h"

#include <QStringList>

namespace brivalen {

namespace {

QString firstCharacters(const QString &text, qsizetype count)
{
    return JournalTextFolding::characterPrefix(text, count).toString();
}

// The authority as written, between "//" and the path, query or fragment.
QString writtenAuthority(const QString &address)
{
    const qsizetype start = address.indexOf(QStringLiteral("//"));
    if (start < 0)
        return {};
    qsizetype end = address.size();
    for (const QChar delimiter : {QLatin1Char('/'), QLatin1Char('?'), QLatin1Char('#')}) {
        const qsizetype found = address.indexOf(delimiter, start + 2);
        if (found >= 0)
            end = std::min(end, found);
    }
    return address.mid(start + 2, end - start - 2);
}

bool isNewline(char32_t scalar)
{
    return (scalar >= 0x0A && scalar <= 0x0D) || scalar == 0x85 || scalar == 0x2028 ||
           scalar == 0x2029;
}

} // namespace

std::optional<QUrl> JournalWebPage::webURL(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.toUtf8().size() > maximumAddressBytes)
        return std::nullopt;
    const QUrl url(trimmed, QUrl::StrictMode);
    if (!url.isValid() || url.isRelative())
        return std::nullopt;
    const QString scheme = url.scheme().toLower();
    if (scheme != u"https" && scheme != u"http")
        return std::nullopt;
    if (url.host().isEmpty())
        return std::nullopt;
    if (!url.userName().isEmpty() || !url.password().isEmpty() ||
        writtenAuthority(trimmed).contains(QLatin1Char('@')))
        return std::nullopt;
    return url;
}

std::optional<JournalWebPage>
JournalWebPage::fromReaderResult(const QHash<QString, QString> &result)
{
    const auto address = result.constFind(QStringLiteral("url"));
    if (address == result.constEnd())
        return std::nullopt;
    const std::optional<QUrl> url = webURL(*address);
    if (!url)
        return std::nullopt;
    JournalWebPage page;
    page.url = *url;
    page.title =
        firstCharacters(result.value(QStringLiteral("title")), maximumFieldCharacters).simplified();
    if (page.title.isEmpty())
        page.title = url->host().isEmpty() ? url->toString() : url->host();
    page.author = firstCharacters(result.value(QStringLiteral("author")), maximumFieldCharacters);
    page.published =
        firstCharacters(result.value(QStringLiteral("published")), maximumFieldCharacters);
    page.article = firstCharacters(result.value(QStringLiteral("article")), maximumTextCharacters);
    page.selection =
        firstCharacters(result.value(QStringLiteral("selection")), maximumTextCharacters);
    return page;
}

QString JournalWebClip::markdown() const
{
    QStringList byline;
    for (const QString &part : {page.author, page.published})
        if (!part.isEmpty())
            byline.append(part);
    QStringList blocks;
    const QString bylineText = byline.join(QStringLiteral(" · "));
    const QString body = selectionOnly ? page.selection : page.article;
    for (const QString &block : {bylineText, body})
        if (!block.isEmpty())
            blocks.append(escapeMarkdown(block));
    return blocks.join(QStringLiteral("\n\n"));
}

QString escapeMarkdown(const QString &text)
{
    // The colon too: the renderer's autolink extension would otherwise turn "https://..." into a
    // link whose text shows the escapes.
    static const QString special = QStringLiteral("\\`*_{}[]()#+-.!|<>~&$:");
    QString escaped;
    escaped.reserve(text.size() + text.size() / 8);
    for (const QChar character : text) {
        if (special.contains(character))
            escaped += QLatin1Char('\\');
        escaped += character;
    }
    return escaped;
}

QString markdownQuote(const QString &text)
{
    if (text.isEmpty())
        return {};
    const QString escaped = escapeMarkdown(text);
    QString quoted = QStringLiteral("> ");
    for (const QChar character : escaped) {
        // Newline code points are all in the Basic Multilingual Plane.
        if (isNewline(character.unicode()))
            quoted += QStringLiteral("\n> ");
        else
            quoted += character;
    }
    return quoted;
}

} // namespace brivalen

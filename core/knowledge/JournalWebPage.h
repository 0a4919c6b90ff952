#pragma once

#include "core/journal/JournalEntry.h"

#include <QHash>
#include <QString>
#include <QUrl>

#include <optional>

namespace brivalen {

// One web page as the page reader delivers it.
struct JournalWebPage {
    static constexpr qsizetype maximumAddressBytes = 4096;
    static constexpr qsizetype maximumFieldCharacters = 300;
    static constexpr qsizetype maximumTextCharacters = 120000;

    QUrl url;
    QString title;
    QString author;
    QString published;
    QString article;
    QString selection;

    bool operator==(const JournalWebPage &) const = default;

    // The one check of a web address given by the user: trimmed, at most 4,096 UTF-8 bytes, an
    // absolute http or https address with a host and without user name or password.
    static std::optional<QUrl> webURL(const QString &text);

    // The page described by the page reader's result ("url" required; "title", "author",
    // "published", "article", "selection" optional); none when it describes no page.
    static std::optional<JournalWebPage> fromReaderResult(const QHash<QString, QString> &result);
};

// What the web clipper hands back.
struct JournalWebClip {
    JournalWebPage page;
    bool selectionOnly = false;
    std::optional<JournalAttachment> image; // "capture-web.jpg"

    bool operator==(const JournalWebClip &) const = default;

    // The escaped byline ("author · published") and body, separated by a blank line.
    QString markdown() const;
};

// Outside text as inert Markdown: a backslash before every character that Markdown (with its
// autolink extension) gives a meaning.
QString escapeMarkdown(const QString &text);
// Outside text as an inert Markdown block quote: escaped, every line prefixed with "> ".
QString markdownQuote(const QString &text);

} // namespace brivalen

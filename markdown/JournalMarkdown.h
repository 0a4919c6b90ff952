#pragma once

#include <QByteArray>
#include <QHash>
#include <QSet>
#include <QString>

#include <functional>
#include <optional>

namespace brivalen {
struct MarkdownPresentation;
}

namespace brivalen::JournalMarkdown {

// Image files by name (JPEG bytes), for inlining into the preview.
using ImageMap = QHash<QString, QByteArray>;
// Old URL -> new URL.
using RenameMap = QHash<QString, QString>;
// Target name -> URL of the note it names, or nullopt when it names none.
using WikiLinkResolver = std::function<std::optional<QString>(const QString &target)>;

// Plain text (plain = true) or an HTML fragment; nullopt only when the library cannot parse.
std::optional<QString> render(const QString &text, bool plain);
QString plainText(const QString &text);
// Plain text for summaries: tables flattened, task boxes drawn as symbols.
QString readableText(const QString &text);
// The same, from the presentation of that text a caller already holds.
QString readableText(const QString &text, const MarkdownPresentation &presentation);
// The same, writing the presentation of the text into `presentation`: one parse serves both
// unless the text holds a table.
QString readableTextWith(const QString &text, MarkdownPresentation &presentation);
// The readable text of a text made only of blank lines, lines that render as themselves and
// one-line headings of such lines, without a parse; nullopt for any other text. Such a text holds
// no link, image, table or task box.
std::optional<QString> plainDocument(const QString &text);
QString html(const QString &text, const std::optional<QByteArray> &photo,
             const std::optional<QString> &photoFileName, const ImageMap &images);
// The source of one image of the entry: its file name and JPEG bytes -> the text of its "src"
// attribute.
using ImageSource = std::function<QString(const QString &fileName, const QByteArray &bytes)>;
// The same fragment, with each image of the entry that may be shown (a plain ".jpg" name, at most
// 8 MiB) taken from `source` instead of inlined.
QString html(const QString &text, const std::optional<QByteArray> &photo,
             const std::optional<QString> &photoFileName, const ImageMap &images,
             const ImageSource &source);
bool referencesImage(const QString &text, const QString &imageFileName);
bool containsRemoteImages(const QString &text);
QString rewriteImageReferences(const QString &text, const RenameMap &renames,
                               const QSet<QString> &removals);
// Rewrites the destinations of links (not images) found in the map, in place.
QString replaceLinkURLs(const QString &text, const RenameMap &renames);
QString resolveWikiLinks(const QString &text, const WikiLinkResolver &resolver);
// The licence text of the Markdown library; nullopt when the resource cannot be read.
std::optional<QString> licenseText();

QString escapedPreformatted(const QString &text);

} // namespace brivalen::JournalMarkdown

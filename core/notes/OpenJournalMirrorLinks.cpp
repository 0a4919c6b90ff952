// Links of the mirror: program links and photo names become relative paths when a note is
// published, and come back (with wiki links resolved) when a note is imported.
#include "core/notes/OpenJournalMirror.h"

#include "core/foundation/FileSystem.h"
#include "core/foundation/UnreservedCharacters.h"
#include "core/journal/JournalEntryFile.h"
#include "core/journal/JournalLinks.h"
#include "core/journal/JournalText.h"
#include "markdown/JournalMarkdown.h"
#include "markdown/MarkdownPresentation.h"

#include <QUrl>

namespace brivalen {

namespace {

// Translates links between the journal's own form and relative paths in the mirror. Publishing
// maps an identifier to a path and writes it relative to the note; importing resolves a relative
// destination to a path below the vault root, looks it up and writes the identifier back. Both
// directions first gather a map from destination to replacement, then rewrite the text with it.
// Photo names depend on the numbering in writeOpenJournalMedia, which the import repeats.
QString withoutExtension(const QString &path)
{
    // For a.b/note the dot is at 1 and the slash at 3, so the dot belongs to the folder and the
    // path stays whole. With no dot, -1 is never above the slash.
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    return dot > slash ? path.left(dot) : path;
}

} // namespace

QString openJournalRelativeLink(const QString &from, const QString &to)
{
    QStringList fromFolder = from.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (!fromFolder.isEmpty())
        fromFolder.removeLast();
    return relativeLink(fromFolder, to.split(QLatin1Char('/'), Qt::SkipEmptyParts));
}

bool openJournalPathMatchesName(const QString &path, const QString &target)
{
    const auto same = [](const QString &a, const QString &b) {
        return JournalText::equivalent(a, b);
    };
    const QString bare = withoutExtension(path);
    // Top/A/n.md answers to Top/A/n, Top/A/n.md and the bare n, but not to A/n.
    return same(bare, target) || same(path, target) ||
           same(bare.mid(bare.lastIndexOf(QLatin1Char('/')) + 1), target);
}

QString OpenJournalMirror::publishedBody(const QString &text, const QString &notePath,
                                         const NotePaths &notePaths, const MemoPaths &memoPaths,
                                         const QHash<QString, QString> &photoLinks)
{
    const MarkdownPresentation presentation(text);
    JournalMarkdown::RenameMap links;
    for (const MarkdownPresentation::Link &link : presentation.links) {
        const QString &destination = link.url;
        const QUrl url(destination, QUrl::StrictMode);
        if (!url.isValid())
            continue;
        // A note link with a fragment stays as it is, because the relative path put in its place
        // would carry no fragment.
        if (!url.hasFragment()) {
            if (const auto id = JournalNoteLink::noteID(destination);
                id && notePaths.contains(*id)) {
                links.insert(destination, openJournalRelativeLink(notePath, notePaths.value(*id)));
                continue;
            }
        }
        // A destination that is neither a published note nor a known memo gets no entry in the map
        // and stays as written.
        if (const auto memo = JournalMemoLink::memoID(destination);
            memo && memoPaths.contains(memo->rawValue()))
            links.insert(destination,
                         openJournalRelativeLink(notePath, memoPaths.value(memo->rawValue())));
    }
    QString body = links.isEmpty() ? text : JournalMarkdown::replaceLinkURLs(text, links);
    JournalMarkdown::RenameMap photos;
    for (auto it = photoLinks.constBegin(); it != photoLinks.constEnd(); ++it)
        photos.insert(it.key(), it.value());
    if (!photos.isEmpty())
        body = JournalMarkdown::rewriteImageReferences(body, photos, {});
    return body;
}

std::optional<QString> OpenJournalMirror::resolveOpenJournalLink(const QString &destination,
                                                                 const QString &notePath) const
{
    const QUrl url(destination, QUrl::StrictMode);
    // Web addresses, queries and fragments do not name a file of the vault; a plain relative path
    // goes on.
    if (!url.isValid() || !url.scheme().isEmpty() || url.hasFragment() || url.hasQuery() ||
        !url.host().isEmpty() || !url.authority().isEmpty())
        return std::nullopt;
    // Decoded, so that %20 in a link compares equal to the space in a note's path.
    const QString path = url.path(QUrl::FullyDecoded);
    if (path.startsWith(QLatin1Char('/')) || path.isEmpty())
        return std::nullopt;
    const QString root = vaultRoot();
    QString folder = root + QLatin1Char('/') + notePath;
    folder = folder.left(folder.lastIndexOf(QLatin1Char('/')));
    // With root /v, note Top/A/n.md and link ../B/m.md, the joined path is /v/Top/A/../B/m.md,
    // cleaned to /v/Top/B/m.md and returned as Top/B/m.md.
    const QString resolved = cleanedPath(folder + QLatin1Char('/') + path);
    // The slash after the root matters: without it /v2/n.md would pass as lying inside /v.
    if (!resolved.startsWith(root + QLatin1Char('/')))
        return std::nullopt;
    return resolved.mid(root.size() + 1);
}

QStringList
OpenJournalMirror::openJournalLinkCandidates(const QString &destination, const QString &notePath,
                                             const std::optional<QString> &declaredPath) const
{
    QStringList candidates;
    if (const auto current = resolveOpenJournalLink(destination, notePath))
        candidates.append(*current);
    // A note moved outside may still hold links written from its old folder, so they are tried
    // from the declared path too, after the current one.
    if (declaredPath) {
        if (const auto declared = resolveOpenJournalLink(destination, *declaredPath))
            candidates.append(*declared);
    }
    return candidates;
}

std::optional<QString> OpenJournalMirror::openJournalWikiTarget(const QString &target,
                                                                const NoteIDs &noteIDs)
{
    // A set of identifiers, so one note listed under two paths counts once. Two notes sharing the
    // name n make it ambiguous, and no target is returned.
    QSet<QUuid> matches;
    for (auto it = noteIDs.constBegin(); it != noteIDs.constEnd(); ++it) {
        if (openJournalPathMatchesName(it.key(), target))
            matches.insert(it.value());
    }
    if (matches.size() != 1)
        return std::nullopt;
    return JournalNoteLink::url(*matches.begin());
}

QString OpenJournalMirror::restoreOpenJournalLinks(const QString &body, const QString &notePath,
                                                   const std::optional<QString> &declaredPath,
                                                   const NoteIDs &noteIDs,
                                                   const JournalEntry *baseEntry) const
{
    const MarkdownPresentation presentation(body);
    QHash<QString, QString> memoByPath;
    if (!presentation.links.isEmpty()) {
        const MemoPaths memos = openJournalMemoPaths();
        // Turned round, from path to identifier. Keys here and candidates below both go through
        // composed, or the same name in two Unicode forms would not match.
        for (auto it = memos.constBegin(); it != memos.constEnd(); ++it)
            memoByPath.insert(JournalText::composed(it.value()), it.key());
    }
    QHash<QString, QUuid> idByPath;
    for (auto it = noteIDs.constBegin(); it != noteIDs.constEnd(); ++it)
        idByPath.insert(JournalText::composed(it.key()), it.value());

    JournalMarkdown::RenameMap links;
    for (const MarkdownPresentation::Link &link : presentation.links) {
        for (const QString &candidate :
             openJournalLinkCandidates(link.url, notePath, declaredPath)) {
            const QString key = JournalText::composed(candidate);
            if (const auto id = idByPath.constFind(key); id != idByPath.constEnd()) {
                links.insert(link.url, JournalNoteLink::url(*id));
                break;
            }
            if (const auto memo = memoByPath.constFind(key); memo != memoByPath.constEnd()) {
                // A memo that fails validation does not end the search: the next candidate is
                // still tried.
                if (const auto id = MemoID::validated(*memo)) {
                    links.insert(link.url, JournalMemoLink::url(*id));
                    break;
                }
            }
        }
    }

    JournalMarkdown::RenameMap photos;
    if (baseEntry) {
        QList<QByteArray> basePhotos;
        if (baseEntry->photo)
            basePhotos.append(*baseEntry->photo);
        if (baseEntry->extraPhotos)
            basePhotos.append(*baseEntry->extraPhotos);
        const QString id = JournalEntryFile::uuidText(baseEntry->id);
        for (qsizetype i = 0; i < basePhotos.size(); ++i) {
            // The sidecar's path is worked out again from the photo's bytes, with the same name
            // and folder as in writeOpenJournalMedia; if one of the two places changed alone,
            // published photos would no longer be recognised.
            const QString sidecar = JournalText::composed(
                openJournalAssetPath(basePhotos[i], QStringLiteral("photo.jpg"), mediaFolder()));
            // Index 0 gives id.jpg and index 1 gives id-2.jpg, the names writeOpenJournalMedia
            // uses.
            const QString name =
                i == 0 ? id + QStringLiteral(".jpg")
                       : id + QLatin1Char('-') + QString::number(i + 1) + QStringLiteral(".jpg");
            for (const MarkdownPresentation::Image &image : presentation.images) {
                for (const QString &candidate :
                     openJournalLinkCandidates(image.url, notePath, declaredPath)) {
                    if (JournalText::composed(candidate) == sidecar)
                        photos.insert(image.url, name);
                }
            }
        }
    }

    QString text = body;
    if (!photos.isEmpty())
        text = JournalMarkdown::rewriteImageReferences(text, photos, {});
    if (!links.isEmpty())
        text = JournalMarkdown::replaceLinkURLs(text, links);
    // Runs even when both maps are empty, since wiki links are not looked up above. A target
    // without a single match gets no URL.
    return JournalMarkdown::resolveWikiLinks(
        text, [&noteIDs](const QString &target) { return openJournalWikiTarget(target, noteIDs); });
}

} // namespace brivalen

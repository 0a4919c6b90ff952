/*
 * Turns the files of an import selection into pages held in memory, without writing anything. For
 * each note, prepareNote reads the text, lists its images and links, resolves each local
 * destination to a file below the note's root, and rewrites the text with photo names and note
 * links. localReference is the gate for files named by a note: what it refuses is neither loaded
 * as a photo nor attached. prepareNotes adds up the sizes and lets the first error end the whole
 * preparation, so a caller gets either all the pages or none.
 */
#include "core/transfer/MarkdownImporter.h"

#include "core/foundation/PosixFileSystem.h"
#include "core/journal/JournalAttachmentLoader.h"
#include "core/journal/JournalEntryError.h"
#include "core/journal/JournalEntryFile.h"
#include "core/journal/JournalEntryStore.h"
#include "core/journal/JournalLinks.h"
#include "core/journal/JournalText.h"
#include "markdown/JournalMarkdown.h"
#include "markdown/MarkdownPresentation.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QStringDecoder>

#include <cerrno>

namespace brivalen {

namespace {

// A link or image destination as far as the import follows it: its path as written (percent
// escapes still in), and whether a fragment followed it. Nothing for a destination with a
// scheme ("https:", "mailto:"), a host ("//server") or an empty path (a bare anchor or query).
struct Reference {
    QString path;
    bool hasFragment = false;
};

std::optional<QString> strictUtf8(const QByteArray &bytes)
{
    // Stateless makes a sequence cut off at the end of the bytes an error, instead of keeping it
    // for a next call.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // Decoding happens in this conversion to QString, so hasError means something only after it.
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

std::optional<Reference> parseReference(const QString &destination)
{
    // One letter before the colon is enough: "a:b.md" counts as having a scheme, while "./a:b.md"
    // is a path.
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.\\-]*:"));
    if (scheme.match(destination).hasMatch() || destination.startsWith(QStringLiteral("//")))
        return std::nullopt;
    Reference reference{destination};
    // The fragment is cut before the query. For "b.md?x#y" the other order would drop "#y" along
    // with "?x", and hasFragment would stay false.
    if (const qsizetype hash = reference.path.indexOf(QLatin1Char('#')); hash >= 0) {
        reference.hasFragment = true;
        reference.path.truncate(hash);
    }
    if (const qsizetype question = reference.path.indexOf(QLatin1Char('?')); question >= 0)
        reference.path.truncate(question);
    if (reference.path.isEmpty())
        return std::nullopt;
    return reference;
}

// The path with its escapes decoded; nothing when that gives bytes that are not UTF-8, or a NUL.
std::optional<QString> decodedPath(const QString &path)
{
    // Decoding comes after the cuts in parseReference, so "a%23b.md" names the file "a#b.md" and
    // its "#" starts no fragment.
    const std::optional<QString> decoded =
        strictUtf8(QByteArray::fromPercentEncoding(path.toUtf8()));
    if (!decoded || decoded->isEmpty() || decoded->contains(QChar(0)))
        return std::nullopt;
    return decoded;
}

QString joined(const QString &folder, const QString &relative)
{
    // A folder that already ends with a slash, such as "/", gets no second one, which would spoil
    // the comparisons of paths.
    return folder.endsWith(QLatin1Char('/')) ? folder + relative
                                             : folder + QLatin1Char('/') + relative;
}

// The first photo takes the bare identifier and the next ones count from 2: index 0 gives
// "<id>.jpg", index 1 gives "<id>-2.jpg".
QString imageName(const QUuid &id, qsizetype index)
{
    const QString base = JournalEntryFile::uuidText(id);
    return index == 0 ? base + QStringLiteral(".jpg")
                      : base + QStringLiteral("-%1.jpg").arg(index + 1);
}

void checkSourceFolders(const QStringList &names, const QList<QUuid> &destination)
{
    // The destination's folders count towards the depth: 10 of them and 2 source names make 12 and
    // pass, a third name fails.
    if (destination.size() + names.size() > MarkdownImporter::maximumFolderDepth)
        throw JournalEntryError::invalidEntry();
    for (const QString &name : names) {
        // The limit is in UTF-8 bytes, not characters: 100 letters "é" fill the 200 bytes.
        if (name.isEmpty() ||
            JournalText::utf8Size(name) > MarkdownImporter::maximumFolderNameBytes ||
            JournalText::containsLineBreak(name))
            throw JournalEntryError::invalidEntry();
    }
}

} // namespace

JournalEntry::Fields MarkdownImporter::Prepared::pageFields(const QDateTime &createdAt) const
{
    JournalEntry::Fields fields;
    fields.id = id;
    fields.createdAt = createdAt;
    fields.text = text;
    // A page holds its first photo apart from the others; with a single image, mid(1) leaves the
    // extra list empty.
    if (!images.isEmpty()) {
        fields.photo = images.first();
        fields.extraPhotos = images.mid(1);
    }
    fields.attachments = attachments;
    return fields;
}

// The converter has no default, so one must be given if a note may have local images. The clock
// dates just the trial entry that prepareNote checks; the dates of the written pages come from the
// writer.
MarkdownImporter::MarkdownImporter(std::shared_ptr<const JournalPhotoConverter> converter,
                                   FileSystemPointer fileSystem,
                                   std::shared_ptr<const WallClock> clock)
    : m_converter(std::move(converter))
    , m_fileSystem(fileSystem ? std::move(fileSystem) : PosixFileSystem::shared())
    , m_clock(clock ? std::move(clock) : std::make_shared<SystemWallClock>())
{
}

QList<MarkdownImporter::Prepared>
MarkdownImporter::prepareNotes(const MarkdownImportSelection &selection,
                               const QList<QUuid> &destination,
                               const CancellationCheck &isCancelled) const
{
    QList<Prepared> prepared;
    qint64 total = 0;
    for (const QString &note : selection.files) {
        if (isCancelled && isCancelled())
            throw CancellationError();
        // A note picked by itself has no source folders; value then gives an empty list and the
        // destination's depth is still checked.
        checkSourceFolders(selection.sourceFolders.value(note), destination);
        const auto root = selection.sourceRoots.constFind(note);
        // A selection made by scan has both a root and an identifier for each of its files; one
        // put together otherwise, with either missing, is refused here.
        const auto id = selection.noteIDs.constFind(cleanedPath(note));
        if (root == selection.sourceRoots.cend() || id == selection.noteIDs.cend())
            throw JournalEntryError::invalidEntry();
        Prepared page = prepareNote(note, id.value(), root.value(), selection.noteIDs);
        // Photos count at their converted size, not at the size of the source files. The sum is
        // tested after each note, so an oversized import stops before the remaining notes are
        // read.
        total += JournalText::utf8Size(page.text);
        for (const QByteArray &image : page.images)
            total += image.size();
        for (const JournalAttachment &attachment : page.attachments)
            total += attachment.data.size();
        if (total > maximumImportBytes)
            throw JournalEntryError::tooLarge();
        prepared.append(std::move(page));
    }
    return prepared;
}

MarkdownImporter::Prepared MarkdownImporter::prepareNote(const QString &note, const QUuid &id,
                                                         const QString &root,
                                                         const QHash<QString, QUuid> &noteIDs) const
{
    const auto status = m_fileSystem->status(note);
    if (!status)
        throw FileSystemError(FileOperation::status, note, ENOENT);
    // Tested on the metadata so that a huge file is not read at all; the read below carries the
    // same limit, as the file can change in between.
    if (!status->isRegularFile() || status->size > maximumNoteBytes)
        throw JournalEntryError::tooLarge();
    const std::optional<QString> read = strictUtf8(m_fileSystem->readFile(note, maximumNoteBytes));
    if (!read)
        throw FileSystemError(FileOperation::readFile, note, EILSEQ);
    QString text = *read;
    // Built from the text as read. The destinations it lists are therefore the ones written in the
    // note, which are the keys both rewriting steps need.
    const MarkdownPresentation presentation(text);

    Prepared prepared;
    prepared.id = id;

    // Two maps, because several spellings can name one file: "pic.png" and "pic.png?s=1" give the
    // same path, so one photo is stored and both destinations are renamed to it.
    QHash<QString, QString> imageByPath;
    JournalMarkdown::RenameMap imageByDestination;
    for (const MarkdownPresentation::Image &image : presentation.images) {
        const std::optional<QString> path = localReference(image.url, note, root);
        if (!path)
            continue;
        if (!m_fileSystem->exists(*path)) {
            ++prepared.unresolved;
            continue;
        }
        if (const auto known = imageByPath.constFind(*path); known != imageByPath.cend()) {
            imageByDestination.insert(image.url, known.value());
            continue;
        }
        // Tested after the lookup of known paths, so a repeated image costs nothing; the eleventh
        // different one fails the note.
        if (prepared.images.size() >= maximumImages)
            throw JournalEntryError::invalidPhoto();
        // The name is taken from the count before the photo is appended, which keeps names and
        // positions in the list in step.
        const QString name = imageName(id, prepared.images.size());
        prepared.images.append(photo(*path));
        imageByPath.insert(*path, name);
        imageByDestination.insert(image.url, name);
    }
    if (!imageByDestination.isEmpty())
        text = JournalMarkdown::rewriteImageReferences(text, imageByDestination, {});

    JournalMarkdown::RenameMap links;
    QStringList attachmentPaths;
    for (const MarkdownPresentation::Link &link : presentation.links) {
        // Parsed once here to tell two cases apart: a web address or a bare anchor is no concern
        // of the import and passes silently, while a local path that localReference refuses counts
        // as unresolved.
        const std::optional<Reference> reference = parseReference(link.url);
        if (!reference)
            continue;
        const std::optional<QString> path = localReference(link.url, note, root);
        if (!path) {
            ++prepared.unresolved;
            continue;
        }
        // This lookup works because localReference returns names as they stand on the disk, the
        // same spelling that the scan used for its keys.
        if (const auto target = noteIDs.constFind(*path); target != noteIDs.cend()) {
            links.insert(link.url, JournalNoteLink::url(target.value()));
            // The page has no anchors: the link keeps its page and loses its fragment.
            if (reference->hasFragment)
                ++prepared.unresolved;
            continue;
        }
        // A Markdown file outside the selection is not attached: its link stays as written and
        // counts as unresolved.
        if (m_fileSystem->exists(*path) &&
            !MarkdownImportSelection::isMarkdownName(QFileInfo(*path).fileName())) {
            // A file linked several times is attached once; the text of its links is not changed.
            if (!attachmentPaths.contains(*path))
                attachmentPaths.append(*path);
            continue;
        }
        ++prepared.unresolved;
    }
    prepared.attachments = loadJournalAttachments(attachmentPaths, {});
    text = JournalMarkdown::replaceLinkURLs(text, links);

    // A note with nothing but white space takes its file name as text, without the last extension:
    // "trip.2.md" gives "trip.2".
    if (JournalText::trimmed(text).isEmpty())
        text = QFileInfo(note).completeBaseName();
    prepared.text = text;

    // Checked the way the store will write it, its media held apart from the revision.
    JournalEntryStore::checkCommittable(JournalEntry::make(prepared.pageFields(m_clock->now())));
    return prepared;
}

std::optional<QString> MarkdownImporter::localReference(const QString &reference,
                                                        const QString &note,
                                                        const QString &root) const
{
    const std::optional<Reference> parsed = parseReference(reference);
    const std::optional<QString> path = parsed ? decodedPath(parsed->path) : std::nullopt;
    if (!path || path->startsWith(QLatin1Char('/')))
        return std::nullopt;
    // The prefix ends with a slash so that a neighbour with a longer name does not match. With the
    // root /pick and the note /pick/a/n.md, "../b.md" gives /pick/b.md and is kept, while
    // "../../pick2/b.md" gives /pick2/b.md and is refused. The root itself is refused too.
    const QString top = cleanedPath(root);
    const QString prefix = top.endsWith(QLatin1Char('/')) ? top : top + QLatin1Char('/');
    const QString candidate =
        cleanedPath(joined(QFileInfo(cleanedPath(note)).absolutePath(), *path));
    if (!candidate.startsWith(prefix) || candidate.size() == prefix.size())
        return std::nullopt;
    const QString found =
        located(top, candidate.mid(prefix.size()).split(QLatin1Char('/'), Qt::SkipEmptyParts));
    // No link below the picked folder: seen from the picked folder's own resolved place (links
    // above it are the user's own business), the reference must resolve to itself.
    const QString resolvedTop = m_fileSystem->resolvedPath(top);
    // With /t a link to /real and the root /t/pick, /t/pick/a.png must resolve to
    // /real/pick/a.png; if a.png is itself a link to another place, the two paths differ.
    if (m_fileSystem->resolvedPath(found) != joined(resolvedTop, found.mid(prefix.size())))
        return std::nullopt;
    return found;
}

QString MarkdownImporter::located(const QString &root, const QStringList &components) const
{
    // Each name as it is on the disk: written as it stands when that exists, else the one entry
    // of its folder that is the same text in composed form (a name typed in one normalisation
    // and stored in the other).
    QString path = root;
    for (const QString &component : components) {
        const QString exact = joined(path, component);
        // A status that throws leaves this false, so an error is handled like a missing name and
        // the folder is searched.
        bool present = false;
        try {
            present = m_fileSystem->status(exact).has_value();
        } catch (const FileSystemError &) {
        }
        if (!present) {
            QStringList matches;
            try {
                const QString wanted = JournalText::composed(component);
                for (const FolderEntry &entry : m_fileSystem->list(path)) {
                    if (JournalText::composed(entry.name) == wanted)
                        matches.append(entry.name);
                }
            } catch (const FileSystemError &) {
            }
            // With no match or several, the name is kept as written, and the caller's own test of
            // existence decides what becomes of the reference.
            if (matches.size() == 1) {
                path = joined(path, matches.first());
                continue;
            }
        }
        path = exact;
    }
    return path;
}

QByteArray MarkdownImporter::photo(const QString &path) const
{
    // The size is tested before the file is loaded into memory, and the read is capped at the same
    // limit.
    const auto status = m_fileSystem->status(path);
    if (!status || !status->isRegularFile() || status->size > maximumImageFileBytes)
        throw JournalEntryError::invalidPhoto();
    QByteArray bytes;
    try {
        bytes = m_fileSystem->readFile(path, maximumImageFileBytes);
    } catch (const FileSystemError &error) {
        // Passing the cap during the read gives the same error as the size test above; other read
        // errors go on unchanged.
        if (error.errorNumber() == EFBIG)
            throw JournalEntryError::invalidPhoto();
        throw;
    }
    const QByteArray jpeg = m_converter->jpegPhoto(bytes, longestImageSide);
    // The limit of the page applies to the converted JPEG, so an image file within its own limit
    // can still fail here.
    if (jpeg.isEmpty() || jpeg.size() > JournalEntry::maximumPhotoBytes)
        throw JournalEntryError::invalidPhoto();
    return jpeg;
}

} // namespace brivalen

#include "core/notes/OpenJournalMirror.h"

#include "core/foundation/FileSystem.h"
#include "core/journal/JournalEntryError.h"
#include "core/journal/JournalText.h"
#include "core/vault/FileSystemMemoStore.h"
#include "core/vault/VaultLayout.h"

#include <QTextBoundaryFinder>

#include <algorithm>
#include <cerrno>

namespace brivalen {

namespace {

bool isForbiddenNameCharacter(char32_t scalar)
{
    return JournalText::isReservedInFileName(scalar) || JournalText::isControlCharacter(scalar);
}

bool isNameTrimmed(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('.') ||
           c == QLatin1Char('#');
}

bool mirrorIsLineBreak(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 0x0A && u <= 0x0D) || u == 0x85 || u == 0x2028 || u == 0x2029;
}

QString firstNonEmptyLine(const QString &text)
{
    qsizetype start = 0;
    for (qsizetype i = 0; i <= text.size(); ++i) {
        if (i == text.size() || mirrorIsLineBreak(text[i])) {
            if (i > start)
                return text.mid(start, i - start);
            start = i + 1;
        }
    }
    return {};
}

QString lastComponent(const QString &path)
{
    return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}

} // namespace

QString openJournalFileName(const QString &title)
{
    QString cleaned;
    for (const char32_t scalar : title.toUcs4()) {
        if (isForbiddenNameCharacter(scalar))
            cleaned += QLatin1Char('-');
        else
            cleaned += QString::fromUcs4(&scalar, 1);
    }
    qsizetype start = 0;
    qsizetype end = cleaned.size();
    while (start < end && isNameTrimmed(cleaned[start]))
        ++start;
    while (end > start && isNameTrimmed(cleaned[end - 1]))
        --end;
    cleaned = cleaned.mid(start, end - start);

    // At most 50 characters (grapheme clusters), then at most 100 UTF-8 bytes.
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, cleaned);
    QString name;
    qsizetype bytes = 0;
    int characters = 0;
    qsizetype previous = 0;
    while (characters < 50) {
        const qsizetype next = finder.toNextBoundary();
        if (next < 0)
            break;
        const QString character = cleaned.mid(previous, next - previous);
        const qsizetype size = JournalText::utf8Size(character);
        if (bytes + size > 100)
            break;
        name += character;
        bytes += size;
        ++characters;
        previous = next;
    }
    return name.isEmpty() ? QStringLiteral("Sans titre") : name;
}

const QString &OpenJournalMirror::stateFilePath()
{
    static const QString path = QStringLiteral(".brivalen/open-journal.json");
    return path;
}

const QString &OpenJournalMirror::mediaFolder()
{
    static const QString folder = QStringLiteral("Médias");
    return folder;
}

const QString &OpenJournalMirror::canvasFolder()
{
    static const QString folder = QStringLiteral("Canevas");
    return folder;
}

OpenJournalMirror::OpenJournalMirror(const JournalEntryStore &store,
                                     std::shared_ptr<const WallClock> clock,
                                     CancellationCheck isCancelled)
    : m_store(store)
    , m_clock(clock ? std::move(clock) : std::make_shared<SystemWallClock>())
    , m_isCancelled(std::move(isCancelled))
{
}

void OpenJournalMirror::install()
{
    JournalEntryStore::setRefreshOpenJournal(
        [](const JournalEntryStore &store, const CancellationCheck &isCancelled) {
            return OpenJournalMirror(store, {}, isCancelled).refreshOpenJournal().contents;
        });
}

QString OpenJournalMirror::vaultRoot() const
{
    const QString &directory = m_store.directory();
    return directory.left(directory.lastIndexOf(QLatin1Char('/')));
}

QDateTime OpenJournalMirror::now() const
{
    return m_clock->now();
}

void OpenJournalMirror::checkCancelled() const
{
    if (m_isCancelled && m_isCancelled())
        throw CancellationError();
}

// Guarded file access ------------------------------------------------------------------------

QString OpenJournalMirror::openJournalURL(const QString &path) const
{
    return openJournalLocation(path, nullptr);
}

QString OpenJournalMirror::openJournalLocation(const QString &path,
                                               std::optional<FileStatus> *last) const
{
    QString location = vaultRoot();
    FileSystem &fs = *m_store.fileSystem();
    for (const QString &component : path.split(QLatin1Char('/'))) {
        if (component.isEmpty() || component == QLatin1String(".") ||
            component == QLatin1String("..") || component.contains(QLatin1Char('\\')) ||
            JournalText::containsControlCharacter(component))
            throw JournalEntryError::invalidFilename();
        location += QLatin1Char('/') + component;
        std::optional<FileStatus> status;
        try {
            status = fs.status(location);
        } catch (const FileSystemError &) {
            // Nothing readable there yet: the location is still inside the root.
        }
        if (status && status->kind == FileKind::link)
            throw JournalEntryError::invalidFilename();
        if (last)
            *last = status;
    }
    return location;
}

bool OpenJournalMirror::isMirrorPath(const QString &path)
{
    const QStringList components = path.split(QLatin1Char('/'));
    if (components.size() < 2)
        return false;
    const QString root = JournalText::composed(components.first());
    if (root != QLatin1String("Journal") && root != QLatin1String("Notes") &&
        root != mediaFolder() && root != canvasFolder())
        return false;
    return std::none_of(components.begin(), components.end(), [](const QString &component) {
        return component.isEmpty() || component.startsWith(QLatin1Char('.'));
    });
}

QString OpenJournalMirror::mirrorURL(const QString &path) const
{
    return mirrorLocation(path, nullptr);
}

QString OpenJournalMirror::mirrorLocation(const QString &path,
                                          std::optional<FileStatus> *status) const
{
    if (!isMirrorPath(path))
        throw JournalEntryError::invalidFilename();
    return openJournalLocation(path, status);
}

std::optional<QByteArray> OpenJournalMirror::readOpenJournalFile(const QString &location,
                                                                 qint64 limit) const
{
    FileSystem &fs = *m_store.fileSystem();
    const std::optional<FileStatus> status = fs.status(location);
    if (!status)
        return std::nullopt;
    if (!status->isRegularFile() || status->size > limit)
        throw JournalEntryError::tooLarge();
    QByteArray bytes;
    try {
        bytes = fs.readFile(location, limit);
    } catch (const FileSystemError &error) {
        if (error.errorNumber() == ENOENT)
            return std::nullopt;
        if (error.errorNumber() == EFBIG || error.errorNumber() == EISDIR ||
            error.errorNumber() == EINVAL)
            throw JournalEntryError::tooLarge();
        throw;
    }
    if (bytes.size() > limit)
        throw JournalEntryError::tooLarge();
    return bytes;
}

void OpenJournalMirror::writeOpenJournalFile(const QByteArray &bytes, const QString &location) const
{
    FileSystem &fs = *m_store.fileSystem();
    fs.createFolders(location.left(location.lastIndexOf(QLatin1Char('/'))), folderMode);
    fs.writeFileAtomically(location, bytes, fileMode);
}

QSet<QString> OpenJournalMirror::scanOpenJournalNotes() const
{
    FileSystem &fs = *m_store.fileSystem();
    QSet<QString> found;
    for (const QString &root : OpenJournalDocument::roots()) {
        const QString rootLocation = openJournalURL(root);
        const QString resolvedRoot = fs.resolvedPath(rootLocation);
        const std::optional<FileStatus> rootStatus = fs.status(resolvedRoot);
        if (!rootStatus)
            continue;
        if (!rootStatus->isFolder())
            throw JournalEntryError::invalidFilename();
        // Depth-first in name order; a note path has at most 14 components, so nothing deeper
        // than 13 folders below the root can be one.
        struct Pending {
            QString location;
            QString relative;
            int depth;
        };
        QList<Pending> stack{{resolvedRoot, root, 1}};
        while (!stack.isEmpty()) {
            const Pending folder = stack.takeLast();
            // Listed as a folder, it must still be one where it was found, not a link leading
            // elsewhere: then every regular file listed in it lies inside the root.
            if (folder.depth > 1 && fs.resolvedPath(folder.location) != folder.location)
                throw JournalEntryError::invalidFilename();
            const QList<FolderEntry> items = fs.list(folder.location, FileSystem::Hidden::skip);
            for (auto it = items.crbegin(); it != items.crend(); ++it) {
                checkCancelled();
                const QString location = folder.location + QLatin1Char('/') + it->name;
                const QString relative = folder.relative + QLatin1Char('/') + it->name;
                if (it->kind == FileKind::folder) {
                    if (folder.depth < 13)
                        stack.append({location, relative, folder.depth + 1});
                    continue;
                }
                if (it->kind != FileKind::regularFile)
                    continue; // links are neither followed nor listed
                if (OpenJournalDocument::isNotePath(relative))
                    found.insert(relative);
            }
        }
    }
    return found;
}

QString OpenJournalMirror::openJournalFolderName(const QString &title)
{
    bool clean = !title.isEmpty() && !title.startsWith(QLatin1Char('.')) &&
                 JournalText::trimmed(title) == title && JournalText::utf8Size(title) <= 240;
    if (clean) {
        for (const char32_t scalar : title.toUcs4()) {
            if (isForbiddenNameCharacter(scalar)) {
                clean = false;
                break;
            }
        }
    }
    return clean ? title : openJournalFileName(title);
}

OpenJournalMirror::NotePaths
OpenJournalMirror::openJournalPaths(const JournalRevisionRecords &records)
{
    QHash<QUuid, QString> folderNames;
    QSet<QUuid> liveFolders;
    for (const JournalEntryFile &file :
         JournalRevisionRecords::currentRevisionFiles(records.headers)) {
        const JournalEntry &header = records.headers[file];
        if (!header.document || header.document->kind != JournalDocument::Kind::folder ||
            header.deletedAt || folderNames.contains(file.id))
            continue;
        folderNames.insert(file.id, openJournalFolderName(header.text));
    }

    QList<JournalEntryFile> live = JournalRevisionRecords::liveDocumentFiles(records.headers);
    const auto fromFile = [&](const JournalEntryFile &file) {
        const JournalEntry &header = records.headers[file];
        return header.openSource && header.openSource->path;
    };
    std::stable_sort(live.begin(), live.end(),
                     [&](const JournalEntryFile &a, const JournalEntryFile &b) {
                         const bool fa = fromFile(a);
                         const bool fb = fromFile(b);
                         if (fa != fb)
                             return fa;
                         return a.filename < b.filename;
                     });

    NotePaths paths;
    QSet<QString> taken;
    for (const JournalEntryFile &file : live) {
        const auto found = records.headers.constFind(file);
        if (found == records.headers.constEnd())
            continue;
        const JournalEntry &header = *found;
        const QString id8 = JournalEntryFile::uuidText(file.id).left(8);
        QStringList components;
        const std::optional<QString> sourcePath =
            header.openSource ? header.openSource->path : std::nullopt;
        if (sourcePath) {
            const QStringList pieces = sourcePath->split(QLatin1Char('/'), Qt::SkipEmptyParts);
            components.append(pieces.isEmpty() ? QStringLiteral("Notes") : pieces.first());
        } else if (header.document && header.document->kind == JournalDocument::Kind::page) {
            components.append(QStringLiteral("Notes"));
        } else {
            components.append(QStringLiteral("Journal"));
        }
        if (header.document) {
            for (const QUuid &folder : header.document->folders)
                components.append(folderNames.value(folder, JournalEntryFile::uuidText(folder)));
        }
        QString fileName;
        if (sourcePath) {
            fileName = lastComponent(*sourcePath);
        } else {
            const QString stem =
                components.first() == QLatin1String("Journal")
                    ? header.createdAt.toUTC().toString(QStringLiteral("yyyy-MM-dd"))
                    : openJournalFileName(firstNonEmptyLine(header.text));
            fileName = stem + QLatin1Char('-') + id8 + QStringLiteral(".md");
        }
        components.append(fileName);
        QString path = components.join(QLatin1Char('/'));
        while (taken.contains(JournalText::lowercased(JournalText::composed(path)))) {
            const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
            const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
            if (dot > slash)
                path = path.left(dot) + QLatin1Char('-') + id8 + path.mid(dot);
            else
                path += QLatin1Char('-') + id8;
        }
        taken.insert(JournalText::lowercased(JournalText::composed(path)));
        if (OpenJournalDocument::isNotePath(path))
            paths.insert(file.id, path);
    }
    return paths;
}

QString OpenJournalMirror::openJournalDigest(const QByteArray &bytes, const QString &path) const
{
    return m_store.checksum().checksumOfData(path.toUtf8() + '\n' + bytes);
}

void OpenJournalMirror::indexOpenJournalEntry(const JournalEntryFile &file,
                                              const JournalEntry &entry,
                                              JournalRevisionRecords &records)
{
    records.index(file, entry);
}

OpenJournalMirror::MemoPaths OpenJournalMirror::openJournalMemoPaths() const
{
    const QString root = vaultRoot();
    const FileSystemMemoStore memos(VaultLayout(root), m_store.fileSystem());
    MemoPaths paths;
    for (const Memo &memo : memos.contents().memos) {
        const QString audio = cleanedPath(memo.audioURL);
        if (audio.startsWith(root + QLatin1Char('/')))
            paths.insert(memo.metadata.id.rawValue(), audio.mid(root.size() + 1));
    }
    return paths;
}

std::optional<QUuid> OpenJournalMirror::openJournalRevisionID(const QString &name)
{
    try {
        return JournalEntryFile::make(name).id;
    } catch (const std::exception &) {
        return std::nullopt;
    }
}

} // namespace brivalen

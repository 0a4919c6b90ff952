/*
 * Works out which file each live journal entry is mirrored to, and finds, checks, reads and writes
 * those files under the vault root. Vault-relative paths become locations in
 * openJournalLocation(), which examines them component by component; mirrorLocation() first
 * narrows them to the four mirror folders. Names flow from entry text through
 * openJournalFileName() and openJournalFolderName() into openJournalPaths(), which keeps the paths
 * distinct. The note scan and the memo lookup each remember their last result in a function-local
 * static that every mirror in the process shares, so both work under the journal store's lock and
 * compare file facts before trusting what they remember.
 */
#include "core/notes/OpenJournalMirror.h"

#include "core/foundation/FileSystem.h"
#include "core/foundation/StatusesOnPool.h"
#include "core/journal/JournalEntryError.h"
#include "core/journal/JournalText.h"
#include "core/vault/FileSystemMemoStore.h"
#include "core/vault/VaultLayout.h"

#include <QMutexLocker>
#include <QTextBoundaryFinder>

#include <algorithm>
#include <cerrno>

namespace brivalen {

namespace {

// Whether each folder is still a folder with the facts given for it, in the same order.
bool foldersKeepFacts(FileSystem &fs, const QStringList &folders,
                      const std::vector<OpenJournalNoteFile> &facts)
{
    // The facts are matched by index, so the caller must pass at least as many facts as folders. A
    // status that is empty at either level counts as a change, as does a folder replaced by
    // something else; an empty folder list passes.
    const auto statuses = statusesOnPool(fs, folders);
    for (size_t i = 0; i < statuses.size(); ++i) {
        const auto &status = statuses[i];
        if (!status || !*status || !(*status)->isFolder() ||
            OpenJournalNoteFile::of(**status) != facts[i])
            return false;
    }
    return true;
}

// Shared by the two naming functions: openJournalFileName() replaces these characters, while
// openJournalFolderName() takes one of them as the sign that a title cannot be kept verbatim.
bool isForbiddenNameCharacter(char32_t scalar)
{
    return JournalText::isReservedInFileName(scalar) || JournalText::isControlCharacter(scalar);
}

// Dropping a leading "." matters beyond looks, since isMirrorPath() refuses components that start
// with one. Dropping "#" and the space turns a Markdown heading into a plain name: "# Plan."
// becomes "Plan".
bool isNameTrimmed(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('.') ||
           c == QLatin1Char('#');
}

// Covers LF, VT, FF, CR, NEL and the Unicode line and paragraph separators. CR LF counts as two
// breaks with an empty line between them, which firstNonEmptyLine() passes over.
bool mirrorIsLineBreak(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 0x0A && u <= 0x0D) || u == 0x85 || u == 0x2028 || u == 0x2029;
}

// The loop runs one step past the last character so that a final line without a break is still
// returned. For "\r\nPlan\nB" the start moves to 1, then 2, and the break at 6 yields "Plan". A
// line of spaces is not empty here; openJournalFileName() later turns it into "Sans titre".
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

// Without a slash lastIndexOf() gives -1, so the cut starts at 0 and the whole path is returned.
QString lastComponent(const QString &path)
{
    return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}

// Two note paths that differ only by case or composition are one path: the composed, lower-cased
// text is their key (plain ASCII, the usual path, needs neither step of ICU).
QString takenKey(const QString &path)
{
    const bool ascii =
        std::all_of(path.begin(), path.end(), [](QChar c) { return c.unicode() < 0x80; });
    return ascii ? path.toLower() : JournalText::lowercased(JournalText::composed(path));
}

} // namespace

QString openJournalFileName(const QString &title)
{
    QString cleaned;
    // Going by whole code points keeps a character outside the basic plane in one piece; its two
    // UTF-16 halves are never tested or replaced separately.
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
    // Whole clusters are added until either limit would be passed, so an accent or a joined emoji
    // is never split. With characters of 3 bytes, 33 fit in 99 bytes and the 34th would make 102,
    // so the name stops at 33. The loop ends at the first cluster that does not fit, even if a
    // shorter one follows.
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

// isMirrorPath() composes a path's first component before comparing it with this name and with
// canvasFolder(), so both literals must stay in composed form or no path in these folders would
// match.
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

// The store is held by reference and must outlive the mirror. An empty clock is replaced by the
// system clock, so now() can use m_clock without a check; an empty cancellation check is kept and
// means the work is never cancelled.
OpenJournalMirror::OpenJournalMirror(const JournalEntryStore &store,
                                     std::shared_ptr<const WallClock> clock,
                                     CancellationCheck isCancelled)
    : m_store(store)
    , m_clock(clock ? std::move(clock) : std::make_shared<SystemWallClock>())
    , m_isCancelled(std::move(isCancelled))
{
}

// A new mirror is built for each call from the store passed in, so the installed callback holds no
// reference to any store. The pass's state is dropped here and its contents alone go back to the
// store.
void OpenJournalMirror::install()
{
    JournalEntryStore::setRefreshOpenJournal(
        [](const JournalEntryStore &store, const CancellationCheck &isCancelled) {
            return OpenJournalMirror(store, {}, isCancelled).refreshOpenJournal().contents;
        });
}

// The root is the parent of the store's directory, found by cutting the text at the last slash:
// "/v/entries" gives "/v". A directory ending in a slash would merely lose that slash, so it must
// be given without one.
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

// Builds the location one component at a time from the vault root and examines each level before
// going deeper. Levels that do not exist yet are accepted, so a path can be located before its
// folders and file are created. The status handed out through last is overwritten at each level
// examined and ends as that of the final component.
QString OpenJournalMirror::openJournalLocation(const QString &path, std::optional<FileStatus> *last,
                                               SoundFolders *soundFolders) const
{
    QString location = vaultRoot();
    FileSystem &fs = *m_store.fileSystem();
    const QStringList components = path.split(QLatin1Char('/'));
    for (qsizetype index = 0; index < components.size(); ++index) {
        const QString &component = components[index];
        // split() keeps empty pieces, so an empty path, a leading slash and a doubled one as in
        // "Notes//a.md" are all refused here.
        if (component.isEmpty() || component == QLatin1String(".") ||
            component == QLatin1String("..") || component.contains(QLatin1Char('\\')) ||
            JournalText::containsControlCharacter(component))
            throw JournalEntryError::invalidFilename();
        location += QLatin1Char('/') + component;
        // Within one scan over many notes, a folder found to be one is not examined again.
        const bool isFolder = index + 1 < components.size();
        // The final component is never skipped, even when its location is in the set, so the
        // status given through last always belongs to the path asked for.
        if (isFolder && soundFolders && soundFolders->locations.contains(location))
            continue;
        std::optional<FileStatus> status;
        try {
            status = fs.status(location);
        } catch (const FileSystemError &) {
            // Nothing readable there yet: the location is still inside the root.
        }
        if (status && status->kind == FileKind::link)
            throw JournalEntryError::invalidFilename();
        if (isFolder && soundFolders && status && status->isFolder())
            soundFolders->locations.insert(location);
        if (last)
            *last = status;
    }
    return location;
}

// Judges the text alone and touches no file. At least two components are needed, so a mirror
// folder such as "Notes" is not itself a mirror path. The leading-dot test covers "." and ".." as
// well as hidden names; backslashes and control characters are left to openJournalLocation().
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

QString OpenJournalMirror::mirrorLocation(const QString &path, std::optional<FileStatus> *status,
                                          SoundFolders *soundFolders) const
{
    // A note in the folder of the last one located: that folder's path was a mirror path and
    // every folder on it was found sound, so only the note's own name is left to examine.
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    // With lastFolder "Notes/Travel" (12 characters), "Notes/Travel/a.md" has its last slash at 12
    // and takes this shortcut, while "Notes/Travel/Sub/b.md" has it at 16 and goes the full way.
    // Comparing the slash position also keeps "Notes/Travel2/a.md" out.
    if (soundFolders && !soundFolders->lastFolder.isEmpty() &&
        slash == soundFolders->lastFolder.size() && path.startsWith(soundFolders->lastFolder)) {
        const QStringView name = QStringView(path).mid(slash + 1);
        // A name that fails any of these tests is not refused here; it falls through to the full
        // examination below, which throws for it.
        if (!name.isEmpty() && !name.startsWith(QLatin1Char('.')) &&
            !name.contains(QLatin1Char('\\')) && !JournalText::containsControlCharacter(name)) {
            QString location = soundFolders->lastFolderLocation;
            location.reserve(location.size() + 1 + name.size());
            location += QLatin1Char('/');
            location += name;
            if (!status)
                return location; // the caller examines the note itself
            std::optional<FileStatus> found;
            try {
                found = m_store.fileSystem()->status(location);
            } catch (const FileSystemError &) {
            }
            if (found && found->kind == FileKind::link)
                throw JournalEntryError::invalidFilename();
            *status = found;
            return location;
        }
    }
    if (!isMirrorPath(path))
        throw JournalEntryError::invalidFilename();
    QString location = openJournalLocation(path, status, soundFolders);
    // The folder is remembered only when it was actually seen as a folder. One that is missing or
    // could not be examined is left out, so the next note in it goes through every level again.
    if (soundFolders && slash > 0) {
        const QString folderLocation = location.left(location.lastIndexOf(QLatin1Char('/')));
        if (soundFolders->locations.contains(folderLocation)) {
            soundFolders->lastFolder = path.left(slash);
            soundFolders->lastFolderLocation = folderLocation;
        }
    }
    return location;
}

// The status check refuses a wrong kind or size before anything is read, and a size equal to the
// limit is accepted. The file can still change before the read, so ENOENT at that point also means
// nothing is there, the errors for a file too big or of the wrong kind become tooLarge(), and the
// length is checked once more. Other file errors reach the caller.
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

// Makes no check of the path itself, so the location should come from openJournalURL() or
// mirrorURL(). The folder must be created first because the atomic write needs it to exist.
void OpenJournalMirror::writeOpenJournalFile(const QByteArray &bytes, const QString &location) const
{
    FileSystem &fs = *m_store.fileSystem();
    fs.createFolders(location.left(location.lastIndexOf(QLatin1Char('/'))), folderMode);
    fs.writeFileAtomically(location, bytes, fileMode);
}

void OpenJournalMirror::removeInterruptedWrites() const
{
    // A publication pass holds the same lock, so temporary files it is still writing are not
    // removed under it.
    QMutexLocker locker(&JournalEntryStore::lock());
    FileSystem &fs = *m_store.fileSystem();
    const QString root = vaultRoot();
    QStringList folders = OpenJournalDocument::roots();
    folders << mediaFolder() << canvasFolder();
    for (const QString &folder : std::as_const(folders))
        fs.removeInterruptedAtomicWrites(root + QLatin1Char('/') + folder,
                                         FileSystem::Descent::visibleFolders);
    const QString state = stateFilePath();
    fs.removeInterruptedAtomicWrites(root + QLatin1Char('/') +
                                         state.left(state.lastIndexOf(QLatin1Char('/'))),
                                     FileSystem::Descent::none);
}

// First resolves the note folders, then returns the remembered list if nothing changed, and
// otherwise walks the folders and remembers the new list. One result is kept for the whole
// process, so scanning another vault replaces it.
QStringList OpenJournalMirror::scanOpenJournalNotes() const
{
    // What the last scan found, with the facts of every folder it listed, each taken before its
    // listing: while the roots resolve to the same places and every folder keeps settled facts,
    // the same notes are there. Guarded by the journal's lock.
    struct LearnedScan {
        QString vaultRoot;
        std::weak_ptr<FileSystem> fileSystem;
        QStringList resolvedRoots;
        QStringList folders;
        std::vector<OpenJournalNoteFile> facts;
        QStringList found;
    };
    static std::optional<LearnedScan> learned;

    QMutexLocker locker(&JournalEntryStore::lock());
    // Taken before any folder is examined, because each folder's facts are later judged settled or
    // not against this moment.
    const qint64 scanStart = OpenJournalNoteFile::clockNanoseconds();
    const FileSystemPointer &fileSystem = m_store.fileSystem();
    FileSystem &fs = *fileSystem;
    QStringList resolvedRoots;
    for (const QString &root : OpenJournalDocument::roots()) {
        const QString resolvedRoot = fs.resolvedPath(openJournalURL(root));
        const std::optional<FileStatus> rootStatus = fs.status(resolvedRoot);
        if (rootStatus && !rootStatus->isFolder())
            throw JournalEntryError::invalidFilename();
        // A missing root is kept as an empty string, so positions still match roots(). It also
        // makes the comparison below fail once that folder appears, which forces a new walk.
        resolvedRoots.append(rootStatus ? resolvedRoot : QString());
    }
    // The text comparisons come first and the check that examines every remembered folder on disk
    // comes last. Holding the file system weakly means one that has been destroyed no longer
    // matches, even if a new one takes its address.
    if (learned && learned->vaultRoot == vaultRoot() && learned->fileSystem.lock() == fileSystem &&
        learned->resolvedRoots == resolvedRoots &&
        foldersKeepFacts(fs, learned->folders, learned->facts)) {
        return learned->found;
    }
    // Dropped before the walk, so a cancellation or a failed listing leaves nothing remembered and
    // the next call starts afresh.
    learned.reset();

    QStringList found;
    QStringList folders;
    std::vector<OpenJournalNoteFile> folderFacts;
    bool allSettled = true;
    for (qsizetype rootIndex = 0; rootIndex < resolvedRoots.size(); ++rootIndex) {
        const QString &resolvedRoot = resolvedRoots.at(rootIndex);
        if (resolvedRoot.isEmpty())
            continue;
        // Depth-first in name order; a note path has at most 14 components, so nothing deeper
        // than 13 folders below the root can be one.
        struct Pending {
            QString location;
            QString relative;
            int depth;
        };
        QList<Pending> stack{{resolvedRoot, OpenJournalDocument::roots().at(rootIndex), 1}};
        while (!stack.isEmpty()) {
            const Pending folder = stack.takeLast();
            // Listed as a folder, it must still be one where it was found, not a link leading
            // elsewhere: then every regular file listed in it lies inside the root.
            if (folder.depth > 1 && fs.resolvedPath(folder.location) != folder.location)
                throw JournalEntryError::invalidFilename();
            // Facts are taken before the listing: a change made between the two then differs from
            // the recorded facts and is noticed by the next scan. In the other order it could be
            // recorded as already seen.
            const std::optional<FileStatus> status = fs.status(folder.location);
            if (status && status->isFolder()) {
                const OpenJournalNoteFile facts = OpenJournalNoteFile::of(*status);
                folders.append(folder.location);
                folderFacts.push_back(facts);
                allSettled = allSettled && facts.isSettled(scanStart);
            } else {
                // The folder vanished or changed kind since it was queued, so there are no facts
                // to compare next time and this scan must not be remembered.
                allSettled = false;
            }
            const QList<FolderEntry> items = fs.list(folder.location, FileSystem::Hidden::skip);
            QList<Pending> subfolders;
            for (const FolderEntry &item : items) {
                checkCancelled();
                const QString relative = folder.relative + QLatin1Char('/') + item.name;
                if (item.kind == FileKind::folder) {
                    // Depth counts the components of the relative path, "Notes" being 1. A folder
                    // at depth 13 is still listed, since its files have 14 components, but its own
                    // subfolders are not queued.
                    if (folder.depth < 13)
                        subfolders.append({folder.location + QLatin1Char('/') + item.name, relative,
                                           folder.depth + 1});
                    continue;
                }
                if (item.kind != FileKind::regularFile)
                    continue; // links are neither followed nor listed
                if (OpenJournalDocument::isNotePath(relative))
                    found.append(relative);
            }
            // The first subfolder is taken next.
            std::reverse(subfolders.begin(), subfolders.end());
            // The stack is emptied from its end: subfolders a and b are pushed as b, a, so a is
            // walked with everything below it before b.
            stack.append(subfolders);
        }
    }
    // Folders are walked in name order, so most scans come out in path order already.
    if (!std::is_sorted(found.cbegin(), found.cend()))
        std::sort(found.begin(), found.end());
    // unique() drops only neighbouring duplicates, so it depends on the sort above. The sort can
    // be needed because a folder's files are met before those of its subfolders: "Notes/z.md" is
    // found ahead of "Notes/a/b.md".
    found.erase(std::unique(found.begin(), found.end()), found.end());
    if (allSettled)
        learned = LearnedScan{
            vaultRoot(), fileSystem, resolvedRoots, folders, std::move(folderFacts), found};
    return found;
}

// A title that already works as a folder name is kept as it is up to 240 UTF-8 bytes, so 60 plain
// letters survive whole where openJournalFileName() would cut them to 50. Any other title goes
// through that function: ".draft" becomes "draft".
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
    const QList<JournalEntryFile> current =
        JournalRevisionRecords::currentRevisionFiles(records.headers);
    return openJournalPaths(records, current,
                            JournalRevisionRecords::liveDocumentFiles(records.headers, current));
}

// Gives each live entry a path made of a root, its folders and a file name. The order of
// assignment matters: the first entry to claim a path keeps it and later ones get a suffix, so
// entries that came from a note go first and the rest follow in file-name order, which gives the
// same paths for the same records.
OpenJournalMirror::NotePaths
OpenJournalMirror::openJournalPaths(const JournalRevisionRecords &records,
                                    const QList<JournalEntryFile> &current,
                                    const QList<JournalEntryFile> &live)
{
    QHash<QUuid, QString> folderNames;
    // Deleted folders are left out, and the first file listed for an identifier wins. An entry
    // that names a folder missing from this table gets the folder's UUID text as the component
    // instead.
    for (const JournalEntryFile &file : current) {
        const auto found = records.headers.constFind(file);
        if (found == records.headers.constEnd() || !found->document ||
            found->document->kind != JournalDocument::Kind::folder || found->deletedAt ||
            folderNames.contains(file.id))
            continue;
        folderNames.insert(file.id, openJournalFolderName(found->text));
    }

    // Entries taken in from a note come first, keeping their path; then by file name.
    struct LiveFile {
        JournalEntryFile file;
        const JournalEntry *header;
        bool fromFile;
    };
    std::vector<LiveFile> ordered;
    ordered.reserve(size_t(live.size()));
    for (const JournalEntryFile &file : live) {
        const auto found = records.headers.constFind(file);
        // The header pointer refers into records.headers, which stays unchanged for the whole
        // function.
        if (found != records.headers.constEnd())
            ordered.push_back({file, &*found, found->openSource && found->openSource->path});
    }
    std::stable_sort(ordered.begin(), ordered.end(), [](const LiveFile &a, const LiveFile &b) {
        if (a.fromFile != b.fromFile)
            return a.fromFile;
        return a.file.filename < b.file.filename;
    });

    NotePaths paths;
    QSet<QString> taken;
    for (const LiveFile &entry : ordered) {
        const JournalEntryFile &file = entry.file;
        const JournalEntry &header = *entry.header;
        const QString id8 = JournalEntryFile::uuidText(file.id).left(8);
        QStringList components;
        const std::optional<QString> sourcePath =
            header.openSource ? header.openSource->path : std::nullopt;
        // The source path supplies only the root and, further down, the file name; the folders
        // between them come from the entry's document. An entry read from "Notes/Old/a.md" and now
        // filed under Travel is therefore published as "Notes/Travel/a.md".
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
            // Journal entries are named by their UTC day, so the path does not depend on the
            // machine's time zone. Other entries use their first line: a page starting with "#
            // Plan" whose identifier begins 1a2b3c4d becomes "Plan-1a2b3c4d.md".
            const QString stem =
                components.first() == QLatin1String("Journal")
                    ? header.createdAt.toUTC().toString(QStringLiteral("yyyy-MM-dd"))
                    : openJournalFileName(firstNonEmptyLine(header.text));
            fileName = stem + QLatin1Char('-') + id8 + QStringLiteral(".md");
        }
        components.append(fileName);
        QString path = components.join(QLatin1Char('/'));
        QString key = takenKey(path);
        // A taken "Notes/a.md" becomes "Notes/a-1a2b3c4d.md", and the suffix is added again while
        // that is taken too; each round lengthens the path, so the loop ends. Comparing dot with
        // slash keeps a dot in a folder name from being taken for the extension.
        while (taken.contains(key)) {
            const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
            const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
            if (dot > slash)
                path = path.left(dot) + QLatin1Char('-') + id8 + path.mid(dot);
            else
                path += QLatin1Char('-') + id8;
            key = takenKey(path);
        }
        // The key is claimed even when the path turns out not to be a note path and the entry is
        // left out of the result.
        taken.insert(key);
        if (OpenJournalDocument::isNotePath(path))
            paths.insert(file.id, path);
    }
    return paths;
}

// The path is part of the digested data, so the same bytes under another path give a different
// digest.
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

// Lists the memo metadata files, or reuses the last list, then reads those whose facts changed and
// maps each memo identifier to its audio path. The new result is built apart from the remembered
// one and replaces it at the end, so an exception on the way leaves the earlier one in place.
OpenJournalMirror::MemoPaths OpenJournalMirror::openJournalMemoPaths() const
{
    // What the last call found: the memo folders walked with their facts, and per metadata file
    // its facts, once settled, and what it gave. While every folder keeps settled facts the same
    // files are there, and a file whose facts are unchanged is not read again. Guarded by the
    // journal's lock.
    struct Found {
        QDateTime createdAt;
        QString id;
        std::optional<QString> audio; // vault-relative; nothing when outside the vault
    };
    struct LearnedMemos {
        QString root;
        std::weak_ptr<FileSystem> fileSystem;
        QStringList folders;
        std::vector<OpenJournalNoteFile> folderFacts; // empty when one was not settled
        QStringList files;
        std::vector<std::optional<OpenJournalNoteFile>> fileFacts;
        std::vector<std::optional<Found>> found;
        MemoPaths paths;
    };
    static std::optional<LearnedMemos> learned;

    QMutexLocker locker(&JournalEntryStore::lock());
    const qint64 now = OpenJournalNoteFile::clockNanoseconds();
    const QString root = vaultRoot();
    const FileSystemPointer &fileSystem = m_store.fileSystem();
    if (learned && (learned->root != root || learned->fileSystem.lock() != fileSystem))
        learned.reset();
    const FileSystemMemoStore memos(VaultLayout(root), fileSystem);

    // The same files while every folder walked last keeps its settled facts.
    const bool sameFiles = learned && !learned->folderFacts.empty() &&
                           foldersKeepFacts(*fileSystem, learned->folders, learned->folderFacts);
    LearnedMemos next{root, fileSystem, {}, {}, {}, {}, {}, {}};
    if (sameFiles) {
        next.folders = learned->folders;
        next.folderFacts = learned->folderFacts;
        next.files = learned->files;
    } else {
        QList<FileSystemMemoStore::WalkedFolder> walked;
        next.files = memos.metadataPaths(&walked);
        for (const auto &folder : std::as_const(walked)) {
            // A single unsettled folder empties both lists. The files found are still used now,
            // but the empty facts make the next call walk the folders again.
            if (!folder.status || !folder.status->isFolder() ||
                !OpenJournalNoteFile::of(*folder.status).isSettled(now)) {
                next.folders.clear();
                next.folderFacts.clear();
                break;
            }
            next.folders.append(folder.path);
            next.folderFacts.push_back(OpenJournalNoteFile::of(*folder.status));
        }
    }

    // Each file's facts before it is read; one unchanged since it was read is not read again.
    const qsizetype count = next.files.size();
    next.fileFacts.resize(size_t(count));
    next.found.resize(size_t(count));
    // Holds a char per file rather than a vector<bool>, whose packed bits would have neighbouring
    // indices writing to the same byte if chunks run at once. Each call writes only the elements
    // at its own index.
    std::vector<char> reused(size_t(count), 0);
    forEachInChunks(count, 64, [&](qsizetype i) {
        const size_t at = size_t(i);
        const QString &path = next.files.at(i);
        std::optional<FileStatus> status;
        try {
            status = fileSystem->status(path);
        } catch (const FileSystemError &) {
        }
        const std::optional<OpenJournalNoteFile> facts =
            status && status->isRegularFile() ? std::optional(OpenJournalNoteFile::of(*status))
                                              : std::nullopt;
        // Old and new positions correspond only when the file list was reused, so sameFiles must
        // be tested before learned is indexed. A file that was unsettled last time has no stored
        // facts, never compares equal here and is read again.
        if (sameFiles && facts && learned->fileFacts[at] == facts) {
            next.fileFacts[at] = facts;
            next.found[at] = learned->found[at];
            reused[at] = 1;
            return;
        }
        if (const std::optional<Memo> memo = memos.readMemo(path)) {
            // The prefix includes the slash, so with root "/v" the audio "/v/memos/a.m4a" becomes
            // "memos/a.m4a", while "/v2/a.m4a" counts as outside and gets no path.
            const QString audio = cleanedPath(memo->audioURL);
            next.found[at] = Found{memo->metadata.createdAt, memo->metadata.id.rawValue(),
                                   audio.startsWith(root + QLatin1Char('/'))
                                       ? std::optional(audio.mid(root.size() + 1))
                                       : std::nullopt};
        }
        // Stored even when the memo could not be read, so a file with settled facts is not tried
        // again until those facts change or the folders are walked anew.
        if (facts && facts->isSettled(now))
            next.fileFacts[at] = facts;
    });

    if (sameFiles && std::all_of(reused.cbegin(), reused.cend(), [](char r) { return r != 0; })) {
        next.paths = learned->paths;
    } else {
        // Newest first, as the memo store lists them; a later memo of the same identifier wins.
        std::vector<const Found *> readable;
        // These pointers refer to elements of next.found, which must not be resized while they are
        // in use.
        readable.reserve(size_t(count));
        for (const auto &found : next.found) {
            if (found)
                readable.push_back(&*found);
        }
        std::stable_sort(readable.begin(), readable.end(), [](const Found *a, const Found *b) {
            return a->createdAt > b->createdAt;
        });
        // insert() replaces an earlier value, so among memos sharing an identifier the oldest one
        // with audio in the vault decides. A memo without such audio is skipped and replaces
        // nothing.
        for (const Found *found : readable) {
            if (found->audio)
                next.paths.insert(found->id, *found->audio);
        }
    }
    learned = std::move(next);
    return learned->paths;
}

// make() reports a name it does not accept by throwing; callers get an empty result instead and
// can pass any name.
std::optional<QUuid> OpenJournalMirror::openJournalRevisionID(const QString &name)
{
    try {
        return JournalEntryFile::make(name).id;
    } catch (const std::exception &) {
        return std::nullopt;
    }
}

} // namespace brivalen

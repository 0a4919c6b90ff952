/*
 * Exports a single journal entry as Markdown along two paths. For sharing, the export goes into a
 * private folder under a temporary root, is filtered down to a list of files, and the caller
 * removes the folder later. For keeping, it goes into a new folder inside one the user picked, in
 * the background, and the result is shown afterwards. Both create their folder first and remove it
 * again if the export throws. lendSharing() and pageExport() wrap these paths as callbacks for the
 * user interface.
 */
#include "app/transfer/PageSharing.h"

#include "app/compose/BackgroundWork.h"
#include "app/kit/FileChooser.h"
#include "core/foundation/FileSystem.h"
#include "core/foundation/PosixFileSystem.h"
#include "core/journal/JournalEntryError.h"
#include "core/journal/JournalEntryStore.h"
#include "core/journal/JournalText.h"
#include "markdown/JournalMarkdown.h"
#include "platform/shell/DesktopSharing.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPointer>
#include <QRegularExpression>
#include <QTimeZone>
#include <QUuid>

#include <algorithm>

namespace brivalen {

namespace {

const QStringList shareExtensions = {QStringLiteral("md"), QStringLiteral("jpg"),
                                     QStringLiteral("m4a"), QStringLiteral("wav")};

QString lowerID(const QUuid &id)
{
    return id.toString(QUuid::WithoutBraces).toLower();
}

// Runs inside catch blocks that rethrow the export's error, so a failed removal must not throw in
// its place. It works from a path alone, because removeSharedExportFolder() has no store whose
// file system it could use.
void removeQuietly(const QString &folder)
{
    if (folder.isEmpty())
        return;
    try {
        PosixFileSystem().removeTree(folder);
    } catch (const std::exception &) {
        // Left for the next start's clean-up.
    }
}

} // namespace

QString PageSharing::shareFolderPrefix()
{
    return QStringLiteral("Partage-");
}

QString PageSharing::sanitizedShareFileName(const QString &text)
{
    return sanitizedFileName(text);
}

QString PageSharing::sharedPageFileName(const JournalEntryFile &file,
                                        const JournalEntryStore &store)
{
    const JournalEntry entry = store.load(file);
    // "\r\n" comes first in the pattern so that the pair counts as one break. The other
    // alternatives cover the vertical tab, the form feed and the Unicode line and paragraph
    // separators.
    static const QRegularExpression lineBreaks(QStringLiteral("\r\n|[\n\v\f\r\u0085\u2028\u2029]"));
    QString firstLine;
    for (const QString &line : entry.text.split(lineBreaks)) {
        // A line of spaces is not empty and is therefore taken; if nothing is left of it after the
        // trimming below, the date is used instead of a later line.
        if (!line.isEmpty()) {
            firstLine = line;
            break;
        }
    }
    QString name = sanitizedShareFileName(JournalMarkdown::plainText(firstLine));
    // Dots and spaces are trimmed at both ends, since a leading dot would hide the file on Unix.
    // For ". Rome.. " start stops at 2 and end at 6, which leaves "Rome". A name made of dots and
    // spaces alone ends with start equal to end, thus empty.
    qsizetype start = 0;
    qsizetype end = name.size();
    auto trimmable = [](QChar c) { return c == QLatin1Char('.') || c == QLatin1Char(' '); };
    while (start < end && trimmable(name.at(start)))
        ++start;
    while (end > start && trimmable(name.at(end - 1)))
        --end;
    name = name.mid(start, end - start);
    if (!name.isEmpty())
        return JournalText::characterPrefix(name, 60).toString();
    // The day is taken in UTC, so it can differ from the local one: an entry created on 10 March
    // 2025 at 00:30 in UTC+2 gives "2025-03-09".
    return entry.createdAt.toTimeZone(QTimeZone::utc()).toString(QStringLiteral("yyyy-MM-dd"));
}

JournalSharedExport PageSharing::exportPageForSharing(const JournalEntryFile &file,
                                                      const JournalEntryStore &store,
                                                      const QString &temporaryRoot)
{
    const FileSystemPointer &fileSystem = store.fileSystem();
    const QString folder = temporaryRoot + QLatin1Char('/') + shareFolderPrefix() +
                           QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
    fileSystem->createFolders(folder, 0700);
    // On POSIX the mode given at creation is reduced by the process's umask; setting it again
    // makes it exactly 0700.
    fileSystem->setPermissions(folder, 0700);
    try {
        store.exportMarkdown({file}, folder);
    } catch (...) {
        removeQuietly(folder);
        throw;
    }

    // The files worth sharing; the text, JSON and drawing files stay on disk.
    QStringList files;
    // Hidden files are included so that an attachment whose name starts with a dot is found as
    // well.
    QDirIterator walk(folder, QDir::Files | QDir::Hidden | QDir::System,
                      QDirIterator::Subdirectories);
    while (walk.hasNext()) {
        const QString path = walk.next();
        const QFileInfo info(path);
        // A known extension is enough wherever the file lies, in either case: "photo.JPG" is kept.
        // Any other type must be a regular file, not a link, under a "-files/" folder: "plan.pdf"
        // is kept there, while a JSON file beside the page is dropped.
        if (shareExtensions.contains(info.suffix().toLower()) ||
            (path.contains(QStringLiteral("-files/")) && info.isFile() && !info.isSymLink()))
            files.append(path);
    }
    // The directory walk promises no order. Bare names are compared rather than paths, so the
    // subfolder a file lies in does not count.
    std::sort(files.begin(), files.end(), [](const QString &a, const QString &b) {
        return QFileInfo(a).fileName() < QFileInfo(b).fileName();
    });

    // The page's own Markdown file, never an attachment's, takes the page's name at the top.
    const QString ownName = lowerID(file.id) + QStringLiteral(".md");
    const auto own = std::find_if(files.begin(), files.end(), [&](const QString &path) {
        return QFileInfo(path).fileName() == ownName && !path.contains(QStringLiteral("-files/"));
    });
    if (own != files.end()) {
        try {
            const QString moved =
                folder + QLatin1Char('/') + sharedPageFileName(file, store) + QStringLiteral(".md");
            // The list entry is changed after the move has succeeded, so it names a file that
            // exists even when the move throws, for instance because the name is taken. Reading
            // the entry again for its name can throw too, with the same outcome.
            fileSystem->moveNoReplace(*own, moved);
            *own = moved;
        } catch (const std::exception &) {
            // The exported name stays.
        }
    }

    if (files.isEmpty()) {
        removeQuietly(folder);
        throw JournalEntryError::invalidEntry();
    }
    // The folder now belongs to the caller, who removes it with removeSharedExportFolder() once
    // the files are no longer needed.
    return {folder, files};
}

void PageSharing::removeSharedExportFolder(const QString &folder)
{
    removeQuietly(folder);
}

QString PageSharing::exportEntryToFolder(const JournalEntryFile &file,
                                         const JournalEntryStore &store,
                                         const QString &parentFolder)
{
    // The first 8 characters of a UUID come before its first hyphen, so they are all hexadecimal
    // digits. "/home/me/Docs/" gives a path such as "/home/me/Docs/Brivalen-1a2b3c4d".
    const QString target = QDir::cleanPath(parentFolder) + QStringLiteral("/Brivalen-") +
                           QUuid::createUuid().toString(QUuid::WithoutBraces).left(8).toLower();
    // Fails when something is already there: nothing of it is touched.
    store.fileSystem()->createFolder(target, FileSystem::exportedModes().folder);
    // The try block starts after the folder was created: the clean-up removes a whole tree and
    // must not reach a folder that this call did not make.
    try {
        store.exportMarkdown({file}, target);
    } catch (...) {
        removeQuietly(target);
        throw;
    }
    // The export makes its "Journal" folder whatever it writes: a page leaves it empty.
    try {
        store.fileSystem()->removeEmptyFolder(target + QStringLiteral("/Journal"));
    } catch (const std::exception &) {
        // It holds the entry.
    }
    return target;
}

void PageSharing::lendSharing(JournalViewServices &services, const QString &temporaryRoot,
                              SharingService *sharing)
{
    // The three members are set together or not at all, so a service without a root or a sharing
    // service keeps what it had.
    if (temporaryRoot.isEmpty() || !sharing)
        return;
    // The root is copied into the callback, which outlives this call and the reference. The
    // sharing service is stored as a plain pointer and must outlive its users.
    services.exportPage = [temporaryRoot](const JournalEntryFile &file,
                                          const JournalEntryStore &store) {
        return exportPageForSharing(file, store, temporaryRoot);
    };
    services.removeExport = &PageSharing::removeSharedExportFolder;
    services.sharing = sharing;
}

QString PageSharing::chooseExportFolder(QWidget *parent)
{
    QFileDialog *dialog = FileChooser::create(
        parent, QCoreApplication::translate("PageSharing",
                                            "L’export est en clair, avec les pièces jointes."));
    dialog->setFileMode(QFileDialog::Directory);
    dialog->setOption(QFileDialog::ShowDirsOnly);
    dialog->setLabelText(QFileDialog::Accept,
                         QCoreApplication::translate("PageSharing", "Exporter"));
    // An empty result, as after a cancel, becomes an empty string here, which pageExport() reads
    // as a cancel.
    return FileChooser::run(dialog).value(0);
}

void PageSharing::showExportedFolder(SharingService *sharing, const QString &folder,
                                     QWidget *parent)
{
    // The text is empty on success; otherwise it explains the failure and becomes the second
    // paragraph of the message below.
    const QString failure =
        sharing && sharing->canShowItems()
            ? sharing->showItems({folder})
            : QCoreApplication::translate("PageSharing",
                                          "Aucun gestionnaire de fichiers ne peut l’afficher.");
    if (failure.isEmpty())
        return;
    // Without a file manager to show it, the user is told where the export went.
    auto *box = new QMessageBox(
        QMessageBox::Information, QCoreApplication::translate("PageSharing", "Page exportée"),
        QCoreApplication::translate("PageSharing", "La page a été exportée dans le dossier « %1 ».")
            .arg(QDir::toNativeSeparators(folder)),
        QMessageBox::NoButton, parent ? parent->window() : nullptr);
    box->setObjectName(QStringLiteral("journal.page.exported"));
    box->setInformativeText(failure);
    box->setTextInteractionFlags(Qt::TextSelectableByMouse);
    box->addButton(QCoreApplication::translate("PageSharing", "Fermer"), QMessageBox::AcceptRole);
    // open() returns at once, so the box lives on the heap and deletes itself when closed.
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(parent ? Qt::WindowModal : Qt::ApplicationModal);
    box->open();
}

PageSharing::PageExport PageSharing::pageExport(SharingService *sharing, FolderChooser chooseFolder)
{
    if (!chooseFolder)
        chooseFolder = &PageSharing::chooseExportFolder;
    return [sharing, chooseFolder](const JournalEntryFile &file, const JournalEntryStore &store,
                                   QWidget *parent, std::function<void(bool)> done) {
        // The folder is asked for before the background work starts, because dialogs must run on
        // the main thread.
        const QString parentFolder = chooseFolder(parent);
        if (parentFolder.isEmpty()) {
            done(true);
            return;
        }
        // The file and the store are copied into the work, since the references may end before it
        // runs. The parent widget can be closed meanwhile: its QPointer then turns null, and any
        // message opens without a parent and modal to the application.
        runInBackground(
            nullptr, QCoreApplication::instance(),
            [file, store, parentFolder] { return exportEntryToFolder(file, store, parentFolder); },
            [sharing, done, from = QPointer<QWidget>(parent)](const WorkOutcome<QString> &outcome) {
                // A failed export has no folder to show and is reported through done(false) alone.
                // Failing to show the folder does not count as a failed export.
                if (outcome.value)
                    showExportedFolder(sharing, *outcome.value, from);
                done(outcome.succeeded());
            });
    };
}

} // namespace brivalen

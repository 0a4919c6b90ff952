#pragma once

#include "app/journal/JournalBrowsing.h"
#include "core/journal/JournalEntryFile.h"

#include <QString>

#include <functional>

class QWidget;

namespace brivalen {

class JournalEntryStore;
class SharingService;

// One journal revision exported on its own, with its links kept as written: into a private
// folder whose files are handed to the desktop for sharing, or into a new folder of one the user
// chose.
class PageSharing {
public:
    // The prefix of share folders, followed by an upper-case UUID.
    static QString shareFolderPrefix();

    // Exports the page into a new owner-only "Partage-<UUID>" folder under the root; the files
    // worth sharing (its Markdown under the page's name, photos, audio, attachments) in order of
    // their names. Throws the export's error, or JournalEntryError::invalidEntry when nothing is
    // left to share; the folder is then removed.
    static JournalSharedExport exportPageForSharing(const JournalEntryFile &file,
                                                    const JournalEntryStore &store,
                                                    const QString &temporaryRoot);
    // Removes a share folder; a failure, or no folder, is ignored.
    static void removeSharedExportFolder(const QString &folder);
    // The shared Markdown file's name without extension: the page's first line as plain text,
    // made safe and cut to 60 characters, else its creation day in UTC ("2025-03-09").
    static QString sharedPageFileName(const JournalEntryFile &file, const JournalEntryStore &store);
    // The same rule as the journal export's folder names.
    static QString sanitizedShareFileName(const QString &text);

    // Exports the entry into a new "Brivalen-<8 hexadecimal digits>" folder of the parent and
    // returns it. Throws the creation's error (an existing folder is left alone) or the export's,
    // after removing what it made.
    static QString exportEntryToFolder(const JournalEntryFile &file, const JournalEntryStore &store,
                                       const QString &parentFolder);

    // What the application lends the journal views and the composer.
    // The page share: exports into share folders under the root, handed to the desktop.
    static void lendSharing(JournalViewServices &services, const QString &temporaryRoot,
                            SharingService *sharing);
    // Asks for the folder of a one-entry export; empty when cancelled.
    using FolderChooser = std::function<QString(QWidget *parent)>;
    using PageExport = std::function<void(const JournalEntryFile &, const JournalEntryStore &,
                                          QWidget *parent, std::function<void(bool)> done)>;
    // The composer's one-entry export: the folder asked for (cancelling is no failure), the
    // export run off the main thread, the new folder shown in the file manager, or named in a
    // message when no file manager can show it.
    static PageExport pageExport(SharingService *sharing, FolderChooser chooseFolder = {});
    static QString chooseExportFolder(QWidget *parent);
    static void showExportedFolder(SharingService *sharing, const QString &folder,
                                   QWidget *parent);
};

} // namespace brivalen

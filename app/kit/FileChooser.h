#pragma once

#include <QString>
#include <QStringList>

class QFileDialog;
class QWidget;

namespace brivalen {

// Every file chooser of the application opens here, in a folder the application chooses: the
// folder the last chooser was left in, kept in the application's own settings (and erased with
// them), else the home folder. Its history (the folders its "back" button and its folder list
// lead to) is the application's own too, empty after an erase: nothing Qt keeps in memory or in
// its own settings from an earlier chooser can be reached from it. What Qt's chooser writes of
// the folders it went to in the settings it shares with every Qt application of the user is put
// back as it was once the chooser is gone; its places and its layout stay Qt's.
class FileChooser {
public:
    static constexpr const char *lastFolderKey = "eu.orvask.brivalen.lastFolder";
    static constexpr const char *historyKey = "eu.orvask.brivalen.folderHistory";
    // The most folders the history keeps, as Qt's chooser keeps.
    static constexpr int historyLength = 5;

    // The folder the next chooser opens in: the last one while it still exists, else home.
    static QString startFolder();
    // The folders the application's choosers went to, oldest first.
    static QStringList history();
    // A new chooser (Qt's own, never the desktop's) for its caller to set up and show: it opens
    // in startFolder() with the application's history, and the folder it is left in, chosen or
    // cancelled, is remembered.
    static QFileDialog *create(QWidget *parent, const QString &caption = {},
                               const QString &filter = {});

    // Modal choosers; each gives nothing when cancelled.
    static QStringList openFiles(QWidget *parent, const QString &caption,
                                 const QString &filter = {});
    static QString existingFolder(QWidget *parent, const QString &caption);
    // Proposes `fileName` in the start folder.
    static QString saveFile(QWidget *parent, const QString &caption, const QString &fileName,
                            const QString &filter = {});
    // A chooser made by create(), run modally and deleted: the accepted selection, empty when
    // cancelled.
    static QStringList run(QFileDialog *chooser);
};

} // namespace brivalen

#pragma once

#include <QString>
#include <QStringList>

class QFileDialog;
class QWidget;

namespace brivalen {

// Every file chooser of the application opens here, in a folder the application chooses: the
// folder the last chooser was left in, kept in the application's own settings (and erased with
// them), else the home folder. Nothing Qt keeps in memory or in its own settings
// from an earlier chooser decides where a chooser opens.
class FileChooser {
public:
    static constexpr const char *lastFolderKey = "eu.orvask.brivalen.lastFolder";

    // The folder the next chooser opens in: the last one while it still exists, else home.
    static QString startFolder();
    // A chooser made by its caller: opens in startFolder(), and the folder it is left in, chosen
    // or cancelled, is remembered.
    static void follow(QFileDialog *chooser);

    // Modal choosers; each gives nothing when cancelled.
    static QStringList openFiles(QWidget *parent, const QString &caption,
                                 const QString &filter = {});
    static QString existingFolder(QWidget *parent, const QString &caption);
    // Proposes `fileName` in the start folder.
    static QString saveFile(QWidget *parent, const QString &caption, const QString &fileName,
                            const QString &filter = {});
    // A chooser made by its caller, run modally: the accepted selection, empty when cancelled.
    static QStringList run(QFileDialog &chooser);
};

} // namespace brivalen

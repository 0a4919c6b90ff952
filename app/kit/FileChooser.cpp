#include "app/kit/FileChooser.h"

#include "app/services/AppSettings.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

namespace brivalen {

QString FileChooser::startFolder()
{
    const QString last = AppSettings::shared().string(QLatin1String(lastFolderKey));
    if (!last.isEmpty() && QFileInfo(last).isDir())
        return last;
    return QDir::homePath();
}

void FileChooser::follow(QFileDialog *chooser)
{
    chooser->setDirectory(startFolder());
    QObject::connect(chooser, &QDialog::finished, chooser, [chooser] {
        const QString folder = chooser->directory().absolutePath();
        if (!folder.isEmpty())
            AppSettings::shared().setValue(QLatin1String(lastFolderKey), folder);
    });
}

QStringList FileChooser::run(QFileDialog &chooser)
{
    follow(&chooser);
    if (chooser.exec() != QDialog::Accepted)
        return {};
    return chooser.selectedFiles();
}

QStringList FileChooser::openFiles(QWidget *parent, const QString &caption, const QString &filter)
{
    QFileDialog chooser(parent, caption, QString(), filter);
    chooser.setFileMode(QFileDialog::ExistingFiles);
    return run(chooser);
}

QString FileChooser::existingFolder(QWidget *parent, const QString &caption)
{
    QFileDialog chooser(parent, caption);
    chooser.setFileMode(QFileDialog::Directory);
    chooser.setOption(QFileDialog::ShowDirsOnly);
    return run(chooser).value(0);
}

QString FileChooser::saveFile(QWidget *parent, const QString &caption, const QString &fileName,
                              const QString &filter)
{
    QFileDialog chooser(parent, caption, QString(), filter);
    chooser.setAcceptMode(QFileDialog::AcceptSave);
    chooser.setFileMode(QFileDialog::AnyFile);
    follow(&chooser);
    chooser.selectFile(fileName);
    if (chooser.exec() != QDialog::Accepted)
        return {};
    return chooser.selectedFiles().value(0);
}

} // namespace brivalen

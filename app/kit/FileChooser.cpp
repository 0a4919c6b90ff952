#include "app/kit/FileChooser.h"

#include "app/services/AppSettings.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHash>
#include <QSettings>

#include <memory>

namespace brivalen {

namespace {

// The keys of Qt's chooser settings (shared by every Qt application of the user) that name the
// folders a chooser went to.
const QStringList navigationKeys{QStringLiteral("history"), QStringLiteral("lastVisited")};

// Keys of Qt's chooser settings as they stand, to be put back after a chooser of ours wrote them.
class QtChooserSettings {
public:
    // The given keys, or every key of the group when none is given.
    static QtChooserSettings read(const QStringList &keys = {})
    {
        QtChooserSettings kept;
        QSettings qt(QSettings::UserScope, QStringLiteral("QtProject"));
        kept.m_wholeGroup = keys.isEmpty();
        qt.beginGroup(QStringLiteral("FileDialog"));
        for (const QString &key : kept.m_wholeGroup ? qt.childKeys() : keys) {
            if (qt.contains(key))
                kept.m_values.insert(key, qt.value(key));
        }
        kept.m_keys = keys;
        return kept;
    }

    void restore() const
    {
        QSettings qt(QSettings::UserScope, QStringLiteral("QtProject"));
        qt.beginGroup(QStringLiteral("FileDialog"));
        for (const QString &key : m_wholeGroup ? qt.childKeys() : m_keys) {
            if (!m_values.contains(key))
                qt.remove(key);
        }
        for (auto it = m_values.cbegin(); it != m_values.cend(); ++it)
            qt.setValue(it.key(), it.value());
        qt.endGroup();
        qt.sync();
    }

private:
    bool m_wholeGroup = false;
    QStringList m_keys;
    QHash<QString, QVariant> m_values;
};

// The folder that Qt's choosers of this process take as the last one visited, as far as ours set
// it; empty until one of ours was made. A new chooser starts its "back" history there.
QString &qtLastVisited()
{
    static QString folder;
    return folder;
}

// Makes the folder the one a new Qt chooser starts its history in: a chooser made and dropped
// at once, its settings put back as they were.
void startQtHistoryIn(const QString &folder)
{
    if (qtLastVisited() == folder)
        return;
    const QtChooserSettings kept = QtChooserSettings::read();
    {
        const QFileDialog chooser(nullptr, QString(), folder);
    }
    kept.restore();
    qtLastVisited() = folder;
}

void remember(QFileDialog *chooser)
{
    const QString folder = chooser->directory().absolutePath();
    if (folder.isEmpty())
        return;
    qtLastVisited() = folder;
    AppSettings::shared().setValue(QLatin1String(FileChooser::lastFolderKey), folder);
    QStringList history = chooser->history();
    history.removeAll(QString());
    history.removeDuplicates();
    if (history.size() > FileChooser::historyLength)
        history = history.mid(history.size() - FileChooser::historyLength);
    AppSettings::shared().setValue(QLatin1String(FileChooser::historyKey), history);
}

} // namespace

QString FileChooser::startFolder()
{
    const QString last = AppSettings::shared().string(QLatin1String(lastFolderKey));
    if (!last.isEmpty() && QFileInfo(last).isDir())
        return last;
    return QDir::homePath();
}

QStringList FileChooser::history()
{
    return AppSettings::shared().value(QLatin1String(historyKey)).toStringList();
}

QFileDialog *FileChooser::create(QWidget *parent, const QString &caption, const QString &filter)
{
    const QString start = startFolder();
    startQtHistoryIn(start);
    const QtChooserSettings kept = QtChooserSettings::read(navigationKeys);
    auto *chooser = new QFileDialog(parent, caption, start, filter);
    chooser->setOption(QFileDialog::DontUseNativeDialog);
    chooser->setDirectory(start);
    chooser->setHistory(history());
    QObject::connect(chooser, &QDialog::finished, chooser, [chooser] { remember(chooser); });
    // Qt's chooser writes where it went into its shared settings as it goes.
    QObject::connect(chooser, &QObject::destroyed, [kept] { kept.restore(); });
    return chooser;
}

QStringList FileChooser::run(QFileDialog *chooser)
{
    const std::unique_ptr<QFileDialog> owned(chooser);
    if (chooser->exec() != QDialog::Accepted)
        return {};
    return chooser->selectedFiles();
}

QStringList FileChooser::openFiles(QWidget *parent, const QString &caption, const QString &filter)
{
    QFileDialog *chooser = create(parent, caption, filter);
    chooser->setFileMode(QFileDialog::ExistingFiles);
    return run(chooser);
}

QString FileChooser::existingFolder(QWidget *parent, const QString &caption)
{
    QFileDialog *chooser = create(parent, caption);
    chooser->setFileMode(QFileDialog::Directory);
    chooser->setOption(QFileDialog::ShowDirsOnly);
    return run(chooser).value(0);
}

QString FileChooser::saveFile(QWidget *parent, const QString &caption, const QString &fileName,
                              const QString &filter)
{
    QFileDialog *chooser = create(parent, caption, filter);
    chooser->setAcceptMode(QFileDialog::AcceptSave);
    chooser->setFileMode(QFileDialog::AnyFile);
    chooser->selectFile(fileName);
    return run(chooser).value(0);
}

} // namespace brivalen

#include "app/kit/FileChooserDates.h"

#include "app/services/AppLanguageState.h"

#include <QApplication>
#include <QEvent>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QIdentityProxyModel>

namespace brivalen {

namespace {

// The file system model's own columns, its dates shown in the application's language.
class AppLanguageFileDates final : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex &index, int role) const override
    {
        constexpr int dateColumn = 3;
        if (role == Qt::DisplayRole && index.column() == dateColumn)
            if (const auto *files = qobject_cast<const QFileSystemModel *>(sourceModel()))
                return appLocale().toString(files->lastModified(mapToSource(index)),
                                            QLocale::ShortFormat);
        return QIdentityProxyModel::data(index, role);
    }
};

// Gives each file chooser the dates above before it is first shown.
class FileChooserHook final : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Polish)
            if (auto *chooser = qobject_cast<QFileDialog *>(watched);
                chooser && !chooser->proxyModel())
                chooser->setProxyModel(new AppLanguageFileDates(chooser));
        return false;
    }
};

} // namespace

void dateFileChoosersInAppLanguage(QObject *owner)
{
    if (!qApp || owner->findChild<FileChooserHook *>(QString(), Qt::FindDirectChildrenOnly))
        return;
    qApp->installEventFilter(new FileChooserHook(owner));
}

} // namespace brivalen

#include "app/kit/FileChooserDates.h"

#include "app/kit/FormattedByteCount.h"
#include "app/services/AppLanguageState.h"

#include <QApplication>
#include <QEvent>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QFontMetrics>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QTreeView>

#include <algorithm>

namespace brivalen {

namespace {

constexpr int sizeColumn = 1;
constexpr int kindColumn = 2;
constexpr int dateColumn = 3;

// The file system model's own columns, its sizes and dates written as the rest of the
// application writes them.
class AppLanguageFileDates final : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex &index, int role) const override
    {
        if (role == Qt::DisplayRole &&
            (index.column() == sizeColumn || index.column() == dateColumn))
            if (const auto *files = qobject_cast<const QFileSystemModel *>(sourceModel())) {
                const QModelIndex source = mapToSource(index);
                if (index.column() == dateColumn)
                    return appLocale().toString(files->lastModified(source),
                                                QLocale::ShortFormat);
                // A folder has no size of its own.
                return files->isDir(source) ? QString() : formattedByteCount(files->size(source));
            }
        return QIdentityProxyModel::data(index, role);
    }
};

// The list's columns at widths that show what they hold: the size and the date as wide as their
// longest usual texts, the kind as its header, the name the rest.
void sizeColumns(QFileDialog *chooser)
{
    auto *list = chooser->findChild<QTreeView *>(QStringLiteral("treeView"));
    if (!list || list->model() == nullptr || list->header()->count() <= dateColumn)
        return;
    QHeaderView *header = list->header();
    const QFontMetrics metrics(list->font());
    const int margin = 2 * metrics.averageCharWidth() + 12;
    const auto fit = [&](int column, const QStringList &samples) {
        int width = metrics.horizontalAdvance(
            list->model()->headerData(column, Qt::Horizontal).toString());
        for (const QString &sample : samples)
            width = std::max(width, metrics.horizontalAdvance(sample));
        header->resizeSection(column, width + margin);
    };
    fit(sizeColumn, {formattedByteCount(999'950'000), formattedByteCount(999'000)});
    // The kinds are named by the folder's files: the column widens to them once it is read.
    fit(kindColumn, {});
    fit(dateColumn, {appLocale().toString(QDateTime(QDate(2026, 12, 28), QTime(23, 58)),
                                          QLocale::ShortFormat)});
    header->setStretchLastSection(false);
    header->setSectionResizeMode(0, QHeaderView::Stretch);
    // A folder's kinds ("audio MPEG-4") are known once it is read: the columns widen to them.
    if (auto *files = chooser->findChild<QFileSystemModel *>())
        QObject::connect(files, &QFileSystemModel::directoryLoaded, list, [list] {
            QHeaderView *header = list->header();
            for (const int column : {sizeColumn, kindColumn, dateColumn}) {
                const int before = header->sectionSize(column);
                list->resizeColumnToContents(column);
                if (header->sectionSize(column) < before)
                    header->resizeSection(column, before);
            }
        });
}

// Gives each file chooser the sizes, dates and columns above before it is first shown, and a
// size at which its columns have room.
class FileChooserHook final : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Polish && event->type() != QEvent::Show)
            return false;
        auto *chooser = qobject_cast<QFileDialog *>(watched);
        if (!chooser)
            return false;
        if (event->type() == QEvent::Polish) {
            if (!chooser->proxyModel())
                chooser->setProxyModel(new AppLanguageFileDates(chooser));
        } else if (!chooser->property(sizedProperty).toBool()) {
            chooser->setProperty(sizedProperty, true);
            sizeColumns(chooser);
            const QFontMetrics metrics(chooser->font());
            chooser->resize(chooser->size().expandedTo(
                QSize(metrics.averageCharWidth() * 110, metrics.height() * 30)));
        }
        return false;
    }

private:
    static constexpr const char *sizedProperty = "brivalen.fileChooserSized";
};

} // namespace

void dateFileChoosersInAppLanguage(QObject *owner)
{
    if (!qApp || owner->findChild<FileChooserHook *>(QString(), Qt::FindDirectChildrenOnly))
        return;
    qApp->installEventFilter(new FileChooserHook(owner));
}

} // namespace brivalen

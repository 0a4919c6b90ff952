#include "app/services/TrashModel.h"

#include "app/services/AppEnvironment.h"
#include "app/services/SyncControl.h"
#include "core/foundation/DescribedError.h"

#include <QFileInfo>

namespace brivalen {

TrashModel::TrashModel(AppEnvironment &environment, SyncControl &sync, QObject *parent)
    : QObject(parent)
    , m_environment(environment)
    , m_sync(sync)
{
}

void TrashModel::setErrorMessage(const std::optional<QString> &message)
{
    if (m_errorMessage == message)
        return;
    m_errorMessage = message;
    Q_EMIT errorMessageChanged();
}

void TrashModel::setMemos(const QList<Memo> &memos)
{
    if (m_memos == memos)
        return;
    m_memos = memos;
    Q_EMIT memosChanged();
}

TrashModel::Listing TrashModel::read(const MemoStore &store)
{
    Listing listing;
    try {
        listing.memos = store.trashContents().memos;
    } catch (const std::exception &error) {
        listing.failure = errorDescription(error);
    }
    return listing;
}

void TrashModel::apply(const Listing &listing)
{
    if (listing.failure)
        setErrorMessage(tr("La corbeille n'a pas pu être lue : %1").arg(*listing.failure));
    else
        setMemos(listing.memos);
}

void TrashModel::restore(const Memo &memo)
{
    Memo restored;
    try {
        restored = m_environment.store().restore(memo);
    } catch (const std::exception &error) {
        setErrorMessage(tr("Restauration impossible : %1").arg(errorDescription(error)));
        return;
    }
    ++m_restores;
    QList<Memo> memos = m_memos;
    memos.removeIf([&](const Memo &listed) { return listed.metadata.id == memo.metadata.id; });
    setMemos(memos);
    m_sync.noteLocalChange(restored.metadata.id);
}

std::optional<qint64> TrashModel::daysRemaining(const Memo &memo) const
{
    const QString folder = QFileInfo(QFileInfo(memo.metadataURL).path()).fileName();
    const auto start = VaultLayout::trashDay(folder);
    if (!start)
        return std::nullopt;
    const QDateTime deadline = start->addSecs(retention);
    const qint64 remaining = m_environment.clock()->now().secsTo(deadline);
    // Whole days counted up, so that a memo trashed today reads as many days as the trash keeps it
    // and its last day reads 1; 0 only once its deadline has passed.
    if (remaining <= 0)
        return 0;
    return (remaining + day - 1) / day;
}

} // namespace brivalen

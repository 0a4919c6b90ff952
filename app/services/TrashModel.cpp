#include "app/services/TrashModel.h"

#include "app/services/AppEnvironment.h"
#include "app/services/SyncControl.h"
#include "core/foundation/DescribedError.h"

#include <QFileInfo>
#include <QPointer>

namespace brivalen {

TrashModel::TrashModel(AppEnvironment &environment, SyncControl &sync, QObject *parent)
    : QObject(parent)
    , m_environment(environment)
    , m_sync(sync)
    , m_writes(environment)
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
    if (listing.failure) {
        setErrorMessage(tr("La corbeille n'a pas pu être lue : %1").arg(*listing.failure));
        return;
    }
    m_listed = listing.memos;
    setMemos(shownMemos());
}

void TrashModel::setAfterRestore(std::function<void()> afterRestore)
{
    m_afterRestore = std::move(afterRestore);
}

void TrashModel::restore(const Memo &memo)
{
    ++m_restores;
    m_restoring.append(memo.metadata.id);
    setMemos(shownMemos());
    const FileSystemMemoStore store = m_environment.store();
    QPointer<TrashModel> self(this);
    QPointer<SyncControl> sync(&m_sync);
    m_writes.enqueue([store, memo] { store.restore(memo); },
                     [self, sync, id = memo.metadata.id,
                      after = m_afterRestore](const MemoWriteQueue::Outcome &outcome) {
                         if (self) {
                             self->finishRestore(id, outcome);
                         } else if (outcome.isWritten() && sync) {
                             sync->noteLocalChange(id);
                         }
                         if (outcome.isWritten() && after)
                             after();
                     });
}

void TrashModel::finishRestore(const MemoID &memo, const MemoWriteQueue::Outcome &outcome)
{
    m_restoring.removeOne(memo);
    if (outcome.isWritten()) {
        // A reading begun while the memo was being moved may still list it.
        ++m_restores;
        m_listed.removeIf([&](const Memo &listed) { return listed.metadata.id == memo; });
    }
    setMemos(shownMemos());
    if (outcome.failure)
        setErrorMessage(tr("Restauration impossible : %1").arg(errorDescription(outcome.failure)));
    if (outcome.isWritten())
        m_sync.noteLocalChange(memo);
    Q_EMIT restoreFinished();
}

QList<Memo> TrashModel::shownMemos() const
{
    QList<Memo> memos = m_listed;
    memos.removeIf([&](const Memo &memo) { return m_restoring.contains(memo.metadata.id); });
    return memos;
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

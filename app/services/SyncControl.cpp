#include "app/services/SyncControl.h"

#include <QCoreApplication>

#include <algorithm>

namespace brivalen {

QString memoBackupStatusLabel(MemoBackupStatus status)
{
    switch (status) {
    case MemoBackupStatus::pending:
        return QCoreApplication::translate("MemoBackupStatus", "En attente d'envoi");
    case MemoBackupStatus::saved:
        return QCoreApplication::translate("MemoBackupStatus", "Sauvegardé et vérifié");
    case MemoBackupStatus::attention:
        return QCoreApplication::translate("MemoBackupStatus", "À vérifier");
    }
    return {};
}

qsizetype SyncControl::pendingBackupCount(const QList<Memo> &memos) const
{
    return std::count_if(memos.cbegin(), memos.cend(), [this](const Memo &memo) {
        const std::optional<MemoBackupStatus> status = backupStatus(memo);
        return status && *status != MemoBackupStatus::saved;
    });
}

} // namespace brivalen

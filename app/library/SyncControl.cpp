/*
 * Turns a memo's backup status into display text, with French source strings looked up through
 * Qt's translation under one context.
 */
#include "app/library/SyncControl.h"

#include <QCoreApplication>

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
    // Reached only by a value outside the three enumerators.
    return {};
}

} // namespace brivalen

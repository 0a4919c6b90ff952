#pragma once

#include "core/sync/SyncJournalEntry.h"

#include <QAbstractListModel>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStyledItemDelegate>

namespace brivalen {

// The texts of one line of the sync history: how the run ended, why it ran, what it moved, why it
// failed, what the integrity check found and which anomalies it met, in the history's own short
// words.
struct JournalRow {
    // nothingVerified: an integrity check the server could not answer for a single file.
    enum class Status { success, successWithAnomalies, nothingVerified, failure };

    static Status status(const SyncJournalEntry &entry);
    // "xmark.octagon", "exclamationmark.circle" or "checkmark.circle".
    static QString statusSymbol(const SyncJournalEntry &entry);
    static QString statusText(const SyncJournalEntry &entry);
    // The start as day, abbreviated month, hour and minute, in the local time zone.
    static QString dateText(const SyncJournalEntry &entry);
    static QString triggerText(SyncJournalEntry::Trigger trigger);
    static QString countsText(const SyncJournalEntry &entry);
    static QString failureText(const SyncJournalEntry::Failure &failure);
    static QString integrityText(const SyncJournalEntry::Integrity &integrity);
    // Whether the integrity summary names damaged or missing files.
    static bool integrityNeedsAttention(const SyncJournalEntry::Integrity &integrity);
    static QString anomalyText(const SyncJournalEntry::Anomaly &anomaly);
    // Each distinct anomaly text once, where it first appears, with " (×n)" when it came n > 1
    // times.
    static QStringList anomalyLines(const SyncJournalEntry &entry);
    // Everything the row shows, read as one element.
    static QString accessibleText(const SyncJournalEntry &entry);
};

// The history's records for a list, newest first.
class SyncJournalModel : public QAbstractListModel {
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;

    void setEntries(const QList<SyncJournalEntry> &entries);
    const QList<SyncJournalEntry> &entries() const { return m_entries; }

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;

private:
    QList<SyncJournalEntry> m_entries;
};

// Paints one history record: status symbol, date and trigger, counts, failure, integrity and
// anomaly lines.
class SyncJournalDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};

} // namespace brivalen

#pragma once

#include "app/services/MemoWriteQueue.h"
#include "core/vault/MemoMetadata.h"

#include <QObject>

#include <functional>
#include <optional>

namespace brivalen {

class AppEnvironment;
class MemoStore;
class SyncControl;

// The memo half of the trash: the trashed memos, restoring one, and the days each has left
// before the start-up purge removes its day folder. Main thread only, but for read(): the trash
// is read on the pool and the reading applied here when it arrives; restores are written on the
// pool, one after the other.
class TrashModel : public QObject {
    Q_OBJECT
public:
    static constexpr qint64 retention = 2'592'000; // seconds
    static constexpr qint64 day = 86'400;

    // One reading of the memo trash: the trashed memos, or why they could not be read.
    struct Listing {
        QList<Memo> memos;
        std::optional<QString> failure;
    };

    TrashModel(AppEnvironment &environment, SyncControl &sync, QObject *parent = nullptr);

    // Lists the trash; on any thread (it lists the trash's folders: never on the main thread).
    static Listing read(const MemoStore &store);

    const QList<Memo> &memos() const { return m_memos; }
    const std::optional<QString> &errorMessage() const { return m_errorMessage; }
    void setErrorMessage(const std::optional<QString> &message);

    // Shows a reading: its memos, or its failure in the error banner (the memos shown stay).
    void apply(const Listing &listing);
    // Moves the memo back into the library on the pool; it leaves the trash's memos at once and
    // comes back when the move fails. Sync is told once it is moved.
    void restore(const Memo &memo);
    // Called on the main thread once a restore has moved its memo, also when this model is gone
    // by then: the library reads the vault again.
    void setAfterRestore(std::function<void()> afterRestore);
    // Counts the restores asked for here and those made: a reading begun before either is out
    // of date.
    quint64 restoreCount() const { return m_restores; }
    bool isRestoring() const { return !m_restoring.isEmpty(); }
    // Whole days left (0 when the time is up); none when the memo's folder is not a day folder.
    std::optional<qint64> daysRemaining(const Memo &memo) const;

Q_SIGNALS:
    void memosChanged();
    void errorMessageChanged();
    // A restore's result was applied.
    void restoreFinished();

private:
    void setMemos(const QList<Memo> &memos);
    void finishRestore(const MemoID &memo, const MemoWriteQueue::Outcome &outcome);
    // The memos listed but for those being restored.
    QList<Memo> shownMemos() const;

    AppEnvironment &m_environment;
    SyncControl &m_sync;
    MemoWriteQueue m_writes;
    std::function<void()> m_afterRestore;
    QList<Memo> m_memos;
    // The memos of the last reading applied, and those being restored.
    QList<Memo> m_listed;
    QList<MemoID> m_restoring;
    std::optional<QString> m_errorMessage;
    quint64 m_restores = 0;
};

} // namespace brivalen

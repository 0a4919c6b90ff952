#pragma once

#include "core/vault/MemoMetadata.h"

#include <QObject>

#include <optional>

namespace brivalen {

class AppEnvironment;
class SyncControl;

// The memo half of the trash: the trashed memos, restoring one, and the days each has left
// before the start-up purge removes its day folder. Main thread only.
class TrashModel : public QObject {
    Q_OBJECT
public:
    static constexpr qint64 retention = 2'592'000; // seconds
    static constexpr qint64 day = 86'400;

    TrashModel(AppEnvironment &environment, SyncControl &sync, QObject *parent = nullptr);

    const QList<Memo> &memos() const { return m_memos; }
    const std::optional<QString> &errorMessage() const { return m_errorMessage; }
    void setErrorMessage(const std::optional<QString> &message);

    void load();
    void restore(const Memo &memo);
    // Whole days left (0 when the time is up); none when the memo's folder is not a day folder.
    std::optional<qint64> daysRemaining(const Memo &memo) const;

Q_SIGNALS:
    void memosChanged();
    void errorMessageChanged();

private:
    void setMemos(const QList<Memo> &memos);

    AppEnvironment &m_environment;
    SyncControl &m_sync;
    QList<Memo> m_memos;
    std::optional<QString> m_errorMessage;
};

} // namespace brivalen

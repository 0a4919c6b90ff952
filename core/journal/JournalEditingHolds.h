#pragma once

#include <QHash>
#include <QMutex>
#include <QUuid>

namespace brivalen {

// The entries open in a composer of the application. The organisation and folder writes of the
// journal store refuse to write a new revision of a held entry: the composer's next save would
// supersede the same revision and leave two current versions. Composers hold and release on the
// main thread; the store asks from any thread.
class JournalEditingHolds {
public:
    void hold(const QUuid &id);
    void release(const QUuid &id);
    bool isHeld(const QUuid &id) const;

private:
    mutable QMutex m_mutex;
    QHash<QUuid, int> m_holders;
};

} // namespace brivalen

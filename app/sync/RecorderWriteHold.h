#pragma once

#include "core/sync/VaultWriteHold.h"

#include <QObject>
#include <QPointer>

#include <functional>

namespace brivalen {

// The hold a vault resolution takes on the recorder: granted only while no recording runs. The
// question is asked on the main thread, where the recorder lives, from the resolution's worker.
class RecorderWriteHold final : public VaultWriteHold {
public:
    // `idle` is called on the thread of `context`.
    RecorderWriteHold(QObject *context, std::function<bool()> idle)
        : m_context(context)
        , m_idle(std::move(idle))
    {
    }
    bool pause() override;
    void resume() override {}

private:
    QPointer<QObject> m_context;
    std::function<bool()> m_idle;
};

} // namespace brivalen

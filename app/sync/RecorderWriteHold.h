#pragma once

#include "core/sync/VaultWriteHold.h"

#include <QPointer>

namespace brivalen {

class RecordingController;

// The hold a vault resolution takes on the vault's other writers: the recorder, which must be
// idle and then cannot start, and every memo store of the process, whose writes wait (or, on
// the main thread, are refused with a message) until resume(). Called from the resolution's
// worker thread; the recorder is asked on its own thread.
class RecorderWriteHold final : public VaultWriteHold {
public:
    explicit RecorderWriteHold(RecordingController *recorder)
        : m_recorder(recorder)
    {
    }
    bool pause() override;
    void resume() override;

private:
    QPointer<RecordingController> m_recorder;
};

} // namespace brivalen

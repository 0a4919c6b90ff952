/*
 * Stops the recorder and the memo stores from writing while a vault resolution runs, then lets
 * them go again. pause() takes the recorder first and the stores second, and undoes the first when
 * the second throws; resume() releases them in the opposite order.
 */
#include "app/sync/RecorderWriteHold.h"

#include "app/audio/RecordingController.h"
#include "core/vault/FileSystemMemoStore.h"

#include <QMetaObject>
#include <QThread>

namespace brivalen {

namespace {

// Runs the step on the recorder's thread, waiting for it when asked from another one.
void onRecorderThread(RecordingController *recorder, const std::function<void()> &step,
                      Qt::ConnectionType across)
{
    // A blocking queued call to the current thread would deadlock, hence the direct call.
    if (QThread::currentThread() == recorder->thread())
        step();
    else
        QMetaObject::invokeMethod(recorder, step, across);
}

} // namespace

bool RecorderWriteHold::pause()
{
    const QPointer<RecordingController> recorder = m_recorder;
    if (!recorder)
        return false;
    bool held = false;
    // Blocking, because `held` lives on this stack and the answer decides whether to go on.
    onRecorderThread(
        recorder, [&] { held = recorder && recorder->holdStarts(); },
        Qt::BlockingQueuedConnection);
    if (!held)
        return false;
    try {
        FileSystemMemoStore::holdWrites();
    } catch (const std::exception &) {
        // Without this the recorder would stay barred after a refused pause.
        if (recorder)
            onRecorderThread(
                recorder, [recorder] { if (recorder) recorder->releaseStarts(); },
                Qt::QueuedConnection);
        return false;
    }
    return true;
}

void RecorderWriteHold::resume()
{
    FileSystemMemoStore::releaseWrites();
    const QPointer<RecordingController> recorder = m_recorder;
    if (recorder)
        onRecorderThread(
            recorder,
            [recorder] {
                if (recorder)
                    recorder->releaseStarts();
            },
            Qt::QueuedConnection);
}

} // namespace brivalen

#pragma once

#include "app/audio/RecordingController.h"
#include "core/audio/AudioRecorder.h"
#include "core/vault/PendingRecording.h"
#include "core/vault/VaultLayout.h"
#include "tests/support/TestFiles.h"

#include <QDir>
#include <QTemporaryDir>

#include <memory>
#include <optional>

namespace brivalen::test {

// What a fake microphone does, set by the test.
struct FakeMicrophone {
    double time = 0;
    float power = -160;
    bool refuse = false;
    bool paused = false;
    int bitsPerSample = 0;
};

// An input device standing in for the sound card: writes a capture file and reports what the
// test sets.
class FakeAudioRecorder final : public AudioRecorder {
public:
    explicit FakeAudioRecorder(std::shared_ptr<FakeMicrophone> microphone)
        : m_microphone(std::move(microphone))
    {
    }
    void record(const QString &path, int bitsPerSample) override
    {
        if (m_microphone->refuse)
            throw AudioRecorderError(QStringLiteral("Aucune entrée audio n'est disponible."));
        m_microphone->bitsPerSample = bitsPerSample;
        writeFile(path, "caff");
    }
    void pause() override { m_microphone->paused = true; }
    void resume() override { m_microphone->paused = false; }
    void stop() override {}
    double currentTime() const override { return m_microphone->time; }
    void updateMeters() override {}
    float averagePower() const override { return m_microphone->power; }

private:
    std::shared_ptr<FakeMicrophone> m_microphone;
};

// The real recording controller over a vault in a temporary folder, recording from a fake
// microphone, with a free-space figure the test sets.
struct RecordingRig {
    QTemporaryDir folder;
    VaultLayout layout{folder.filePath(QStringLiteral("Vault"))};
    std::shared_ptr<FakeMicrophone> microphone = std::make_shared<FakeMicrophone>();
    std::optional<qint64> freeBytes;
    RecordingController recorder{
        PendingRecordingScanner(layout), std::make_shared<AudioSessionController>(),
        std::make_shared<SystemWallClock>(),
        [microphone = microphone] { return std::make_unique<FakeAudioRecorder>(microphone); },
        [this](const QString &) { return freeBytes; }};

    QStringList pendingFiles() const
    {
        return QDir(layout.pendingDirectory()).entryList(QDir::Files, QDir::Name);
    }
};

} // namespace brivalen::test

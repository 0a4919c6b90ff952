#pragma once

#include "core/audio/AudioRecorder.h"

#include <QAudioDevice>
#include <QIODevice>

#include <memory>

class QAudioSource;

namespace brivalen {

// The microphone recorder of voice memos: Qt Multimedia's QAudioSource on the default input,
// written into a CAF file of integer PCM by FFmpeg's muxer as the data arrives.
class QtAudioRecorder final : public AudioRecorder {
public:
    QtAudioRecorder();
    ~QtAudioRecorder() override;

    void record(const QString &path, int bitsPerSample) override;
    void pause() override;
    void resume() override;
    void stop() override;
    double currentTime() const override;
    void updateMeters() override;
    float averagePower() const override { return m_power; }

private:
    class Sink;
    std::unique_ptr<Sink> m_sink;
    std::unique_ptr<QAudioSource> m_source;
    float m_power = -160.0f;
};

} // namespace brivalen

#pragma once

#include <QString>

#include <functional>
#include <memory>
#include <stdexcept>

namespace brivalen {

// Why the input could not record; the text is for the user, in French, translated in the context
// "RecordingController" when it is shown.
class AudioRecorderError : public std::runtime_error {
public:
    explicit AudioRecorderError(const QString &text)
        : std::runtime_error(text.toStdString())
        , m_text(text)
    {
    }
    const QString &text() const { return m_text; }

private:
    QString m_text;
};

// Records the default input as integer linear PCM, 48 kHz mono, little-endian, into a Core
// Audio Format capture file. Used on the main thread.
class AudioRecorder {
public:
    virtual ~AudioRecorder() = default;
    // Creates the file (owner-only) and starts recording; throws AudioRecorderError.
    virtual void record(const QString &path, int bitsPerSample) = 0;
    virtual void pause() = 0;
    virtual void resume() = 0;
    // Ends the recording and completes the file.
    virtual void stop() = 0;
    // Seconds recorded so far, paused time excluded.
    virtual double currentTime() const = 0;
    // Measures the input since the last call; averagePower() then gives it in dBFS.
    virtual void updateMeters() = 0;
    virtual float averagePower() const = 0;
};

using AudioRecorderFactory = std::function<std::unique_ptr<AudioRecorder>()>;

} // namespace brivalen

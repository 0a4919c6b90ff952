#pragma once

#include <QAudioDevice>
#include <QString>

#include <memory>
#include <stdexcept>

class QAudioSource;

namespace brivalen {

// An input device: its identifier (stored as the user's choice), its name and its index.
struct AudioInputSource {
    QString id;
    QString name;
    quint32 deviceID = 0;
    bool operator==(const AudioInputSource &) const = default;

    // The input devices now, by name in natural order ("Micro 2" before "Micro 10").
    static QList<AudioInputSource> available();
};

// The input cannot be used (no such device, or no usable format).
struct AudioCaptureUnavailable : std::runtime_error {
    AudioCaptureUnavailable()
        : std::runtime_error("audio input unavailable")
    {
    }
};

// One dictaphone clip: the chosen input (or the default one) encoded to AAC at 96 kbit/s in an
// MPEG-4 audio file, with a cap on its length (1200 s) and on its size. Main thread only.
class JournalAudioCapture {
public:
    // Throws AudioCaptureUnavailable, or std::runtime_error when the file cannot be created.
    JournalAudioCapture(const QString &path, const QString &inputID, qint64 maximumBytes);
    ~JournalAudioCapture();

    void start();
    // Ends the capture and completes the file.
    void stop();
    void setPaused(bool paused);

    qint64 frames() const;
    double sampleRate() const;
    double level() const;
    bool failed() const;
    bool isRunning() const;
    // The clip reached its length or size cap: nothing more is written.
    bool limitReached() const;

private:
    class Writer;
    std::unique_ptr<Writer> m_writer;
    std::unique_ptr<QAudioSource> m_source;
};

} // namespace brivalen

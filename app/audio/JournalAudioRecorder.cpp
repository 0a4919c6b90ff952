/*
 * Runs one recording from the permission request to a JournalAudio in memory. start() opens a
 * capture on a fresh file, and a timer then polls it for time, level, failure and limits. When the
 * clip has to end by itself, didFinish tells the owner, and finish() does the actual stopping and
 * reading. m_file names the clip being recorded and is deleted on cancel or destruction; if
 * reading fails, its path moves to m_keptFile, which retryKeptClip(), saveKeptClip() and
 * discardKeptClip() work on.
 */
#include "app/audio/JournalAudioRecorder.h"

#include "core/audio/AudioTemporaryFolder.h"
#include "core/foundation/FileSystem.h"
#include "core/foundation/PosixFileSystem.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QUuid>

#include <cmath>

namespace brivalen {

JournalAudioRecorder::JournalAudioRecorder(std::shared_ptr<AudioSessionController> session,
                                           QObject *parent)
    : QObject(parent)
    , m_session(session ? std::move(session) : std::make_shared<AudioSessionController>())
{
    // Limits and failures are noticed only at these ticks, so a clip can run slightly past its
    // maximum length.
    m_ticker.setInterval(250);
    connect(&m_ticker, &QTimer::timeout, this, &JournalAudioRecorder::tick);
}

JournalAudioRecorder::~JournalAudioRecorder()
{
    // The capture stops before its file is removed. A kept clip's file is not deleted here.
    stopCapture();
    if (!m_file.isEmpty())
        QFile::remove(m_file);
}

QString JournalAudioRecorder::captureFolder()
{
    return AudioTemporaryFolder::folder(QStringLiteral("JournalAudioCapture"));
}

// Kept clips lie in this folder too, so a call while one is kept would lose it.
void JournalAudioRecorder::discardTemporaryCaptures()
{
    AudioTemporaryFolder::remove(QStringLiteral("JournalAudioCapture"));
}

void JournalAudioRecorder::setErrorMessage(const QString &message)
{
    if (m_errorMessage == message)
        return;
    m_errorMessage = message;
    Q_EMIT errorMessageChanged();
}

void JournalAudioRecorder::refreshInputs()
{
    m_inputs = AudioInputSource::available();
    Q_EMIT changed();
    // An empty id means no particular microphone was asked for, so there is none to miss.
    if (m_recording && !m_activeInputID.isEmpty() &&
        std::none_of(m_inputs.begin(), m_inputs.end(),
                     [&](const AudioInputSource &input) { return input.id == m_activeInputID; })) {
        // The message is set before the clip ends, so that didFinish already finds it.
        setErrorMessage(QCoreApplication::translate("JournalAudioRecorder",
                                                    "Le micro sélectionné n’est plus disponible."));
        endOnItsOwn();
    }
}

void JournalAudioRecorder::start(const QString &inputID)
{
    if (cancelled || m_starting || m_recording)
        return;
    // Set before asking, so a second start() is refused while the permission answer is pending.
    m_starting = true;
    setErrorMessage({});
    Q_EMIT changed();
    // The answer may come after the recorder is gone; the guarded pointer turns that into a plain
    // return.
    QPointer<JournalAudioRecorder> self(this);
    m_session->requestPermission([self, inputID](bool granted) {
        if (!self)
            return;
        auto done = [&] {
            self->m_starting = false;
            Q_EMIT self->changed();
        };
        if (!granted) {
            self->setErrorMessage(AudioSessionController::SessionError().description());
            return done();
        }
        // The owner may have cancelled while the question was open, so the flag is checked a
        // second time.
        if (self->cancelled)
            return done();
        self->m_inputs = AudioInputSource::available();
        if (!inputID.isEmpty() &&
            std::none_of(self->m_inputs.begin(), self->m_inputs.end(),
                         [&](const AudioInputSource &input) { return input.id == inputID; })) {
            self->setErrorMessage(QCoreApplication::translate(
                "JournalAudioRecorder", "Le micro sélectionné n’est plus disponible."));
            return done();
        }
        try {
            const QString folder = captureFolder();
            if (folder.isEmpty())
                throw std::runtime_error("no private folder");
            // Stored in m_file before the capture exists, so that cancel() can delete whatever a
            // failed start left behind.
            self->m_file =
                QDir(folder).filePath(QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper() +
                                      QStringLiteral(".m4a"));
            self->m_capture =
                std::make_unique<JournalAudioCapture>(self->m_file, inputID, maximumBytes);
            self->m_capture->start();
        } catch (const std::exception &) {
            // This resets the recording state but leaves the cancelled flag alone, so another
            // start() stays possible.
            self->cancel();
            self->setErrorMessage(QCoreApplication::translate("JournalAudioRecorder",
                                                              "Le micro n'a pas pu démarrer."));
            return done();
        }
        self->m_activeInputID = inputID;
        self->m_elapsed = 0;
        Q_EMIT self->elapsedChanged();
        self->m_paused = false;
        self->m_recording = true;
        self->m_ticker.start();
        done();
    });
}

// The ticker keeps running during a pause, so failures and limits are still noticed.
void JournalAudioRecorder::togglePause()
{
    if (!m_recording || !m_capture)
        return;
    m_paused = !m_paused;
    m_capture->setPaused(m_paused);
    if (m_paused) {
        m_level = 0;
        Q_EMIT levelChanged();
    }
    Q_EMIT changed();
}

// Stopping the ticker keeps the same condition from being reported at every tick. m_recording
// stays true on purpose: finish() returns nothing without it, and the owner still has to fetch the
// clip.
void JournalAudioRecorder::endOnItsOwn()
{
    m_ticker.stop();
    if (didFinish)
        didFinish();
}

void JournalAudioRecorder::tick()
{
    if (!m_recording || !m_capture) {
        m_ticker.stop();
        return;
    }
    // Time comes from recorded frames, not from a clock: 96000 frames at 48000 Hz are 2 s.
    m_elapsed = double(m_capture->frames()) / m_capture->sampleRate();
    Q_EMIT elapsedChanged();
    m_level = m_capture->level();
    Q_EMIT levelChanged();
    // Failure is tested first, so a broken capture gets its message even when a limit is reached
    // at the same tick.
    if (m_capture->failed()) {
        setErrorMessage(QCoreApplication::translate("JournalAudioRecorder",
                                                    "L’enregistrement a été interrompu."));
        endOnItsOwn();
    } else if (m_elapsed >= maximumSeconds || m_capture->limitReached()) {
        endOnItsOwn();
    } else if (!m_capture->isRunning()) {
        handleEngineChange();
    }
}

void JournalAudioRecorder::handleEngineChange()
{
    if (m_recording && m_capture && !m_capture->isRunning()) {
        setErrorMessage(QCoreApplication::translate("JournalAudioRecorder",
                                                    "L’enregistrement a été interrompu."));
        endOnItsOwn();
    }
}

void JournalAudioRecorder::stopCapture()
{
    // Stopping the sound source may let the event loop run: a tick or a finish reached from
    // there finds no capture to stop again, never the one being stopped.
    m_ticker.stop();
    // The move leaves m_capture null, so a repeated call does nothing; the capture is destroyed
    // when this statement ends.
    if (const std::unique_ptr<JournalAudioCapture> capture = std::move(m_capture))
        capture->stop();
}

JournalAudio JournalAudioRecorder::makeClip(const QByteArray &data, double duration)
{
    // Checked here as well as in readClip(), since this function can be called with bytes from
    // elsewhere.
    if (data.isEmpty() || data.size() > maximumBytes)
        throw JournalEntryError::tooLarge();
    JournalAudio clip{data, duration};
    clip.validate();
    return clip;
}

JournalAudio JournalAudioRecorder::readClip(const QString &file, double duration) const
{
    const QFileInfo info(file);
    // The size is taken from the file system first, so an oversized file is never loaded into
    // memory.
    if (!info.exists() || info.size() <= 0 || info.size() > maximumBytes)
        throw JournalEntryError::tooLarge();
    QFile input(file);
    if (!input.open(QIODevice::ReadOnly))
        throw FileSystemError(FileOperation::readFile, file, EIO);
    // The cap absorbs the overrun between two ticks: 1200.2 s becomes 1200 s and does not fail
    // validation for it.
    return makeClip(input.readAll(), std::min(duration, maximumSeconds));
}

std::optional<JournalAudio> JournalAudioRecorder::finish()
{
    if (!m_recording || m_file.isEmpty())
        return std::nullopt;
    // Read before stopCapture() destroys the capture; without one, the time of the last tick has
    // to do.
    const double duration =
        m_capture ? double(m_capture->frames()) / m_capture->sampleRate() : m_elapsed;
    // Cleared before the stop, so a finish() reached from the event loop meanwhile returns
    // nothing.
    m_recording = false;
    stopCapture();
    m_paused = false;
    m_level = 0;
    Q_EMIT levelChanged();
    Q_EMIT changed();
    // From here cancel() and the destructor no longer know the file and cannot delete it.
    const QString file = std::exchange(m_file, QString());
    try {
        JournalAudio clip = readClip(file, duration);
        QFile::remove(file);
        return clip;
    } catch (...) {
        // Nothing recorded is lost: the clip stays until it is handed over, saved or dropped.
        discardKeptClip();
        // Only one clip can be kept; an earlier one has just been deleted. The rethrown error
        // tells the caller that this one is waiting.
        m_keptFile = file;
        m_keptDuration = duration;
        throw;
    }
}

std::optional<JournalAudio> JournalAudioRecorder::retryKeptClip()
{
    if (m_keptFile.isEmpty())
        return std::nullopt;
    // If this throws, the discard below is skipped and the clip stays for another try.
    JournalAudio clip = readClip(m_keptFile, m_keptDuration);
    discardKeptClip();
    return clip;
}

bool JournalAudioRecorder::isKeptClipTooLarge() const
{
    // A file of exactly maximumBytes still fits, matching the test in readClip().
    return !m_keptFile.isEmpty() && QFileInfo(m_keptFile).size() > maximumBytes;
}

// The kept file stays in place, so a retry is still possible after saving. Only file system errors
// become false; other exceptions pass through.
bool JournalAudioRecorder::saveKeptClip(const QString &destination) const
{
    if (m_keptFile.isEmpty())
        return false;
    // A copy for the user to keep, where they chose: an export's permissions, not the private
    // ones of the capture.
    try {
        PosixFileSystem().copyFile(m_keptFile, destination, FileSystem::exportedModes().file,
                                   FileSystem::Flush::bySystem);
        return true;
    } catch (const FileSystemError &) {
        return false;
    }
}

void JournalAudioRecorder::discardKeptClip()
{
    if (!m_keptFile.isEmpty())
        QFile::remove(m_keptFile);
    m_keptFile.clear();
    m_keptDuration = 0;
}

// Drops the running clip and its file, stopping the capture first because it writes to that file.
// A kept clip is left untouched.
void JournalAudioRecorder::cancel()
{
    stopCapture();
    // Noted before the flags are reset, so that changed() is emitted only if a recording or pause
    // really ended.
    const bool changedState = m_recording || m_paused;
    m_recording = false;
    m_paused = false;
    m_level = 0;
    if (!m_file.isEmpty())
        QFile::remove(m_file);
    m_file.clear();
    Q_EMIT levelChanged();
    if (changedState)
        Q_EMIT changed();
}

} // namespace brivalen

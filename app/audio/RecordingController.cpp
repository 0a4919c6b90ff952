/*
 * Runs one voice capture at a time as a state machine: idle, starting while permission is awaited,
 * recording or paused, then finalizing until reset returns it to idle. start asks the session for
 * permission, and beginCapture then checks space, claims an id and launches the recorder. A timer
 * refreshes time and level and watches the remaining space, while markers and a place go into
 * m_current and its sidecar. stop hands the capture to the caller; cancel deletes it. The setters
 * store a value before signalling its change, so slots read the new one.
 */
#include "app/audio/RecordingController.h"

#include "core/foundation/PosixFileSystem.h"
#include "core/vault/CaptureSpace.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>

#include <cmath>

namespace brivalen {

// The minutes matter to notEnoughSpace alone and the reason to recorderRefused alone; other cases
// ignore both.
RecordingController::RecordingError::RecordingError(Case which, qint64 minutesAvailable,
                                                    QString reason)
    : DescribedError("recording could not start")
    , m_case(which)
    , m_minutes(minutesAvailable)
    , m_reason(std::move(reason))
{
}

QString RecordingController::RecordingError::description() const
{
    switch (m_case) {
    case Case::notEnoughSpace:
        return QCoreApplication::translate(
            "RecordingController",
            "Espace insuffisant : environ %n minutes d'enregistrement disponibles.", nullptr,
            int(m_minutes));
    case Case::recorderRefused:
        // The recorder's reason is its French text, told in the language in force.
        return QCoreApplication::translate("RecordingController",
                                           m_reason.isEmpty() ? "Le micro n'a pas pu démarrer."
                                                              : m_reason.toUtf8().constData());
    case Case::busy:
        return QCoreApplication::translate("RecordingController",
                                           "Un enregistrement est déjà en cours.");
    case Case::vaultBeingReplaced:
        return QCoreApplication::translate(
            "RecordingController",
            "La synchronisation remplace le coffre en ce moment. Réessayez dans un instant.");
    }
    return {};
}

// Counts the bytes the current user may use. Nothing is returned when the volume cannot be read,
// which callers must tell apart from 0, a full disk.
std::optional<qint64> RecordingController::volumeFreeSpace(const QString &path)
{
    QStorageInfo storage(path);
    if (!storage.isValid() || !storage.isReady() || storage.bytesAvailable() < 0)
        return std::nullopt;
    return storage.bytesAvailable();
}

RecordingController::RecordingController(PendingRecordingScanner scanner,
                                         std::shared_ptr<AudioSessionController> session,
                                         std::shared_ptr<const WallClock> clock,
                                         AudioRecorderFactory recorders, FreeSpace freeSpace,
                                         QObject *parent)
    : QObject(parent)
    , m_scanner(std::move(scanner))
    , m_session(std::move(session))
    , m_clock(std::move(clock))
    , m_recorders(std::move(recorders))
    , m_freeSpace(std::move(freeSpace))
{
    m_ticker.setInterval(100);
    m_ticker.setTimerType(Qt::PreciseTimer);
    // The ticker runs from beginCapture to endRecorder, through pauses as well; tick itself
    // ignores the paused state.
    connect(&m_ticker, &QTimer::timeout, this, &RecordingController::tick);
}

RecordingController::~RecordingController()
{
    // A capture still running when the application ends stays in ".pending" for the next launch.
    endRecorder();
}

std::optional<PendingRecording> RecordingController::takeStoppedForLackOfSpace()
{
    std::optional<PendingRecording> capture = m_spaceStop;
    // Clearing signals the change again. A slot that calls back in here finds nothing and gets an
    // empty result, which ends the recursion.
    setSpaceStop(std::nullopt);
    return capture;
}

// Reports through done at most once: immediately when busy or held, otherwise after the permission
// answer. A start that was called off, or whose requester is gone, ends without calling done.
void RecordingController::start(AudioProfile profile, QObject *requester, StartResult done)
{
    if (m_state != State::idle) {
        done(nullptr, std::make_exception_ptr(RecordingError(RecordingError::Case::busy)));
        return;
    }
    if (m_startsHeld) {
        done(nullptr,
             std::make_exception_ptr(RecordingError(RecordingError::Case::vaultBeingReplaced)));
        return;
    }
    setErrorMessage(nullptr);
    setSpaceStop(std::nullopt);
    setState(State::starting);
    // Tells apart starts that the state alone would confuse: if start 1 is cancelled and start 2
    // is waiting, the late answer to 1 finds generation 2 and is dropped.
    const quint64 generation = ++m_startGeneration;
    QPointer<QObject> owner(requester);
    // A null QPointer could mean either no requester or a destroyed one; this flag keeps the first
    // case from being taken for the second.
    const bool watchesOwner = requester != nullptr;
    QPointer<RecordingController> self(this);
    m_session->requestPermission(
        [self, owner, watchesOwner, generation, profile, done](bool granted) {
            // The auto connection moves the work to the controller's thread: at once if the answer
            // came there, queued otherwise. State can change in between, so it is checked again
            // inside.
            QMetaObject::invokeMethod(
                self.data(),
                [self, owner, watchesOwner, generation, profile, done, granted] {
                    if (!self || self->m_startGeneration != generation ||
                        self->m_state != State::starting)
                        return;
                    if (watchesOwner && !owner) {
                        // The sheet that asked was closed meanwhile: record nothing.
                        self->setState(State::idle);
                        return;
                    }
                    if (!granted) {
                        self->setState(State::idle);
                        done(nullptr, std::make_exception_ptr(
                                          AudioSessionController::SessionError()));
                        return;
                    }
                    self->beginCapture(profile, done);
                },
                Qt::AutoConnection);
        });
}

// Succeeds from idle only, so nothing can be starting or recording while the hold lasts. Holds are
// not counted: one releaseStarts ends them however often this was called.
bool RecordingController::holdStarts()
{
    if (m_state != State::idle)
        return false;
    if (!m_startsHeld) {
        m_startsHeld = true;
        emit startsHeldChanged();
    }
    return true;
}

void RecordingController::releaseStarts()
{
    if (!m_startsHeld)
        return;
    m_startsHeld = false;
    emit startsHeldChanged();
}

void RecordingController::beginCapture(AudioProfile profile, const StartResult &done)
{
    // Goes back to idle before reporting, so the receiver already finds the controller ready for
    // another try.
    auto refuse = [&](const RecordingError &error) {
        setState(State::idle);
        done(nullptr, std::make_exception_ptr(error));
    };
    const QString root = m_scanner.layout().root();
    const QString pending = m_scanner.layout().pendingDirectory();
    // The free-space guard looks at the vault's volume (the nearest existing folder).
    QString probe = root;
    // With only /a existing, /a/b/vault becomes /a/b and then /a.
    while (!probe.isEmpty() && !QDir(probe).exists() &&
           probe != QDir(probe).absoluteFilePath(QStringLiteral("..")))
        probe = QFileInfo(probe).path();
    const std::optional<qint64> available = m_freeSpace(probe);
    if (!CaptureSpace::canStart(available, profile)) {
        refuse(RecordingError(RecordingError::Case::notEnoughSpace,
                              CaptureSpace::minutesRemaining(*available, profile)));
        return;
    }
    try {
        PosixFileSystem::shared()->createFolders(pending, 0700);
    } catch (const FileSystemError &error) {
        // The folder that could not be made, and why: nothing to do with the microphone.
        refuse(RecordingError(RecordingError::Case::recorderRefused, 0, error.description()));
        return;
    }
    // Applied at each start, so a folder that already existed is limited to its owner too.
    QFile::setPermissions(pending,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

    const QDateTime now = m_clock->now();
    PendingRecording capture;
    capture.id = MemoID(now);
    capture.startedAt = now;
    capture.profile = profile;
    capture.captureFile = PendingRecording::captureFileName(capture.id);
    const QString file = m_scanner.captureURL(capture);
    // Claimed before the recorder can create the file. Both failure paths below let the recorder
    // go, delete any partial file, then release the claim.
    m_scanner.claim(capture.id);
    try {
        m_recorder = m_recorders();
        m_recorder->record(file, profile.bitDepth());
    } catch (const AudioRecorderError &error) {
        m_recorder.reset();
        QFile::remove(file);
        m_scanner.release(capture.id);
        refuse(RecordingError(RecordingError::Case::recorderRefused, 0, error.text()));
        return;
    } catch (const std::exception &) {
        m_recorder.reset();
        QFile::remove(file);
        m_scanner.release(capture.id);
        refuse(RecordingError(RecordingError::Case::recorderRefused));
        return;
    }
    // Set before the signals, whose slots read the current capture.
    m_current = capture;
    saveSidecar();
    Q_EMIT currentChanged();
    setState(State::recording);
    setElapsed(0);
    m_ticker.start();
    Q_EMIT sleepInhibitionWanted(true);
    // The pointer leads into m_current and dies with it; a receiver that needs the capture longer
    // must copy it.
    done(&*m_current, nullptr);
}

void RecordingController::saveSidecar()
{
    try {
        m_scanner.save(*m_current);
    } catch (...) {
        // The capture goes on; the sidecar's last good version survives a crash.
    }
}

// Maps -50 to 0 onto 0 to 1: -25 gives 0.5, -50 or less gives 0, and anything above 0 is capped at
// 1.
float RecordingController::meterLevel(float averagePower)
{
    return averagePower > -50.0f ? std::min((averagePower + 50.0f) / 50.0f, 1.0f) : 0.0f;
}

void RecordingController::tick()
{
    if (!m_recorder || !m_current || m_state != State::recording)
        return;
    m_recorder->updateMeters();
    const double time = m_recorder->currentTime();
    setElapsed(time);
    const float power = m_recorder->averagePower();
    setLevel(meterLevel(power));
    // Estimates the size from the time: 60 seconds at 100,000 bytes a second make 6,000,000.
    const qint64 captured = qint64(time * double(m_current->profile.bytesPerSecond()));
    if (CaptureSpace::mustStop(m_freeSpace(m_scanner.layout().root()), captured,
                               m_current->profile))
        stopForLackOfSpace();
}

void RecordingController::stopForLackOfSpace()
{
    if (std::optional<PendingRecording> capture = stop()) {
        // Set before the capture is offered, so a slot that takes it already finds the message.
        setErrorMessage(QT_TRANSLATE_NOOP(
            "RecordingController",
            "L'espace disque manque : l'enregistrement s'est arrêté pendant qu'il restait de quoi "
            "le conserver. Libérez de la place pour enregistrer à nouveau."));
        setSpaceStop(capture);
    }
}

// Ends the ticker and recorder but leaves m_current and the files alone; calling it twice does no
// harm.
void RecordingController::endRecorder()
{
    m_ticker.stop();
    if (m_recorder) {
        m_recorder->stop();
        m_recorder.reset();
    }
}

// Returns a copy, since m_current is cleared. The state stays finalizing, and new starts are
// refused as busy, until the caller calls reset. Without a capture nothing changes.
std::optional<PendingRecording> RecordingController::stop()
{
    if (!m_current)
        return std::nullopt;
    std::optional<PendingRecording> capture = m_current;
    endRecorder();
    m_current.reset();
    Q_EMIT currentChanged();
    setState(State::finalizing);
    Q_EMIT sleepInhibitionWanted(false);
    return capture;
}

void RecordingController::cancel()
{
    if (!m_current) {
        // A start still waiting for the permission is called off.
        if (m_state == State::starting)
            setState(State::idle);
        return;
    }
    endRecorder();
    // Copied because m_current is cleared before the files are removed; the recorder has ended by
    // then and no longer writes to them.
    const PendingRecording capture = *m_current;
    m_current.reset();
    Q_EMIT currentChanged();
    m_scanner.remove(capture);
    setState(State::idle);
    setElapsed(0);
    setLevel(0);
    Q_EMIT sleepInhibitionWanted(false);
}

void RecordingController::pause()
{
    if (m_state != State::recording || !m_recorder)
        return;
    m_recorder->pause();
    setState(State::paused);
}

void RecordingController::resume()
{
    if (m_state != State::paused || !m_recorder)
        return;
    m_recorder->resume();
    setState(State::recording);
}

// Also calls off a start that awaits permission. The error message is left in place, so a view can
// go on showing why a capture stopped.
void RecordingController::reset()
{
    if (m_state == State::recording || m_state == State::paused)
        return; // a running capture is ended by stop or cancel, never dropped
    setState(State::idle);
    setElapsed(0);
    setLevel(0);
}

void RecordingController::addMarker()
{
    if (!m_current || !m_recorder || (m_state != State::recording && m_state != State::paused))
        return;
    const qint64 position = std::llround(m_recorder->currentTime() * 1000.0);
    // Ignores a marker less than half a second from an existing one: beside one at 10,000 ms,
    // 10,499 is dropped and 10,500 is kept.
    for (const Marker &marker : m_current->markers)
        if (std::llabs(marker.offsetMs - position) < 500)
            return;
    m_current->markers.append(Marker{position});
    saveSidecar();
    Q_EMIT currentChanged();
}

// Applies to whatever capture is current, so a caller with a late answer must compare ids first.
void RecordingController::setLocation(const MemoLocation &location)
{
    if (!m_current)
        return;
    m_current->location = location;
    saveSidecar();
    Q_EMIT currentChanged();
}

void RecordingController::setState(State state)
{
    if (m_state == state)
        return;
    m_state = state;
    Q_EMIT stateChanged();
}

void RecordingController::setElapsed(double elapsed)
{
    if (m_elapsed == elapsed)
        return;
    m_elapsed = elapsed;
    Q_EMIT elapsedChanged();
}

void RecordingController::setLevel(float level)
{
    if (m_level == level)
        return;
    m_level = level;
    Q_EMIT levelChanged();
}

// The source text is translated at each reading, so the message follows a change of language.
QString RecordingController::errorMessage() const
{
    return m_errorMessage ? QCoreApplication::translate("RecordingController", m_errorMessage)
                          : QString();
}

void RecordingController::setErrorMessage(const char *source)
{
    if (m_errorMessage == source)
        return;
    m_errorMessage = source;
    Q_EMIT errorMessageChanged();
}

// Signals on clearing as well as on setting, so a slot must expect to find no capture.
void RecordingController::setSpaceStop(std::optional<PendingRecording> capture)
{
    if (m_spaceStop == capture)
        return;
    m_spaceStop = std::move(capture);
    Q_EMIT stoppedForLackOfSpaceChanged();
}

} // namespace brivalen

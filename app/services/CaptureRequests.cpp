/*
 * Keeps one pending recording request and its time in a single shared object, which signals each
 * real change. The quality travels as a raw string in the settings, and a stored string that is
 * neither known value falls back to voice.
 */
#include "app/services/CaptureRequests.h"

#include "app/services/AppSettings.h"

namespace brivalen {

QString rawValue(RecordingQuality quality)
{
    return quality == RecordingQuality::archive ? QStringLiteral("archive")
                                                : QStringLiteral("voice");
}

std::optional<RecordingQuality> recordingQualityFromRaw(const QString &raw)
{
    if (raw == QLatin1String("voice"))
        return RecordingQuality::voice;
    if (raw == QLatin1String("archive"))
        return RecordingQuality::archive;
    return std::nullopt;
}

RecordingQuality storedRecordingQuality()
{
    const QString stored = AppSettings::shared().string(QLatin1String(AppSettings::audioProfile));
    return recordingQualityFromRaw(stored).value_or(RecordingQuality::voice);
}

CaptureRequests &CaptureRequests::shared()
{
    // Never deleted, so its destructor cannot run during static destruction at exit.
    static CaptureRequests *instance = new CaptureRequests;
    return *instance;
}

void CaptureRequests::setPending(std::optional<RecordingQuality> pending)
{
    if (pending == m_pending)
        return;
    m_pending = pending;
    Q_EMIT pendingChanged();
}

void CaptureRequests::setRequestedAt(std::optional<QDateTime> requestedAt)
{
    if (requestedAt == m_requestedAt)
        return;
    m_requestedAt = requestedAt;
    Q_EMIT requestedAtChanged();
}

void CaptureRequests::request(RecordingQuality quality, const QDateTime &now)
{
    // When the same quality is still pending, setPending emits nothing, and only
    // requestedAtChanged tells of the repeated request.
    setRequestedAt(now);
    setPending(quality);
}

} // namespace brivalen

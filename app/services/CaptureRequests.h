#pragma once

#include <QDateTime>
#include <QObject>

#include <optional>

namespace brivalen {

// The quality a recording request asks for.
enum class RecordingQuality { voice, archive };

QString rawValue(RecordingQuality quality);
std::optional<RecordingQuality> recordingQualityFromRaw(const QString &raw);
// The quality chosen in the settings ("Qualité d'enregistrement"), taken by every recording whose
// request names none.
RecordingQuality storedRecordingQuality();

// The mailbox of the recording shortcut ("Nouvel enregistrement"): one pending request that the
// library window, or the lock screen while locked, takes.
class CaptureRequests : public QObject {
    Q_OBJECT
public:
    static CaptureRequests &shared();

    std::optional<RecordingQuality> pending() const { return m_pending; }
    std::optional<QDateTime> requestedAt() const { return m_requestedAt; }
    void setPending(std::optional<RecordingQuality> pending);
    void setRequestedAt(std::optional<QDateTime> requestedAt);

    // What the shortcut does: the time first, then the request, so that a consumer reacting to
    // the request finds the new time in place.
    void request(RecordingQuality quality, const QDateTime &now);

Q_SIGNALS:
    void pendingChanged();
    void requestedAtChanged();

private:
    CaptureRequests() = default;
    std::optional<RecordingQuality> m_pending;
    std::optional<QDateTime> m_requestedAt;
};

} // namespace brivalen

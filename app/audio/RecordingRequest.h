#pragma once

#include "core/vault/AudioProfile.h"

#include <QDateTime>
#include <QUuid>

namespace brivalen {

// What opens the record sheet: one request, one sheet.
struct RecordingRequest {
    QUuid id;
    AudioProfile profile = AudioProfile::voice;
    QDateTime requestedAt;

    static RecordingRequest make(AudioProfile profile, const QDateTime &requestedAt)
    {
        return {QUuid::createUuid(), profile, requestedAt};
    }
    bool operator==(const RecordingRequest &) const = default;
};

} // namespace brivalen

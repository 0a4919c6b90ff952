#pragma once

#include "core/foundation/DescribedError.h"

#include <functional>

namespace brivalen {

// The microphone permission. A Linux desktop has no permission to ask: the answer is yes, and an
// input that cannot be opened fails later with its own message.
class AudioSessionController {
public:
    class SessionError : public DescribedError {
    public:
        SessionError()
            : DescribedError("microphone permission denied")
        {
        }
        QString description() const override;
    };

    virtual ~AudioSessionController() = default;
    // Answers once, possibly before returning.
    virtual void requestPermission(std::function<void(bool granted)> answer) { answer(true); }
    virtual bool isGranted() const { return true; }
};

} // namespace brivalen

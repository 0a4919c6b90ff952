#pragma once

#include <functional>

namespace brivalen {

// Whether a camera can be used: the desktop's video devices and the permission to use one.
class JournalCameraAccess {
public:
    virtual ~JournalCameraAccess() = default;
    virtual bool hasCamera() const = 0;
    // Answers through done on the main thread.
    virtual void requestAccess(std::function<void(bool granted)> done) = 0;
};

// The desktop's video input devices; Linux asks no permission beyond access to the device.
class DesktopCameraAccess final : public JournalCameraAccess {
public:
    bool hasCamera() const override;
    void requestAccess(std::function<void(bool granted)> done) override;
};

} // namespace brivalen

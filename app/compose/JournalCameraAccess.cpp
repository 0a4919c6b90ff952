#include "app/compose/JournalCameraAccess.h"

#include <QCameraDevice>
#include <QMediaDevices>
#include <QTimer>

namespace brivalen {

bool DesktopCameraAccess::hasCamera() const
{
    return !QMediaDevices::videoInputs().isEmpty();
}

void DesktopCameraAccess::requestAccess(std::function<void(bool granted)> done)
{
    // Opening the device is the only check there is; answer as the platforms that ask do.
    QTimer::singleShot(0, [done = std::move(done)] { done(true); });
}

} // namespace brivalen

#pragma once

#include <QObject>

namespace brivalen {

// Where the application stands on the desktop: in front, visible but behind another application,
// or out of sight (every window minimised or hidden, the session locked, the system going to
// sleep).
enum class ScenePhase { active, inactive, background };

// A source of scene-phase changes; the desktop one in the application, a fake in tests.
class ScenePhaseSource : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    virtual ScenePhase phase() const = 0;

Q_SIGNALS:
    void phaseChanged(brivalen::ScenePhase phase);
};

} // namespace brivalen

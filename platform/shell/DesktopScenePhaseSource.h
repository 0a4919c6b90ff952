#pragma once

#include "platform/shell/ScenePhase.h"

#include <QDBusConnection>
#include <QString>

namespace brivalen {

// The scene phase of the whole application on a Linux desktop. Active and inactive follow Qt's
// application state; background means every window is minimised or hidden, the session is locked
// (logind or the desktop's screen saver) or the system is about to sleep (logind PrepareForSleep).
class DesktopScenePhaseSource final : public ScenePhaseSource {
    Q_OBJECT
public:
    // Pass disconnected buses to follow the windows and Qt's state alone.
    DesktopScenePhaseSource(QDBusConnection systemBus, QDBusConnection sessionBus,
                            QObject *parent = nullptr);
    explicit DesktopScenePhaseSource(QObject *parent = nullptr);

    ScenePhase phase() const override { return m_phase; }

    bool isSessionLocked() const { return m_sessionLocked || m_screenSaverActive; }
    bool isAboutToSleep() const { return m_aboutToSleep; }

public Q_SLOTS:
    // Also called by the D-Bus handlers below.
    void setSessionLocked(bool locked);
    void setScreenSaverActive(bool active);
    void setAboutToSleep(bool sleeping);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private Q_SLOTS:
    void onPrepareForSleep(bool start);
    void onSessionLock();
    void onSessionUnlock();
    void onSessionPropertiesChanged(const QString &interface, const QVariantMap &changed,
                                    const QStringList &invalidated);
    void onScreenSaverActiveChanged(bool active);

private:
    void watchLogind(QDBusConnection systemBus);
    void watchScreenSaver(QDBusConnection sessionBus);
    void scheduleUpdate();
    void update();
    ScenePhase computePhase() const;

    ScenePhase m_phase = ScenePhase::active;
    bool m_sessionLocked = false;
    bool m_screenSaverActive = false;
    bool m_aboutToSleep = false;
    bool m_updateScheduled = false;
};

// True when no normal window of the application is both visible and not minimised.
bool everyWindowHiddenOrMinimised();

} // namespace brivalen

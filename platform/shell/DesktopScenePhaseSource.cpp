/*
 * Merges window state, Qt's application state, session lock and sleep notices into one phase.
 * Window and application events go through scheduleUpdate, which defers the work to the event
 * loop, while the D-Bus slots set a flag and call update at once. Both routes end in computePhase,
 * and update emits phaseChanged only when the result differs. The buses are used while
 * constructing, and a disconnected one is skipped.
 */
#include "platform/shell/DesktopScenePhaseSource.h"

#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusReply>
#include <QEvent>
#include <QGuiApplication>
#include <QTimer>
#include <QWindow>

#include <unistd.h>

namespace brivalen {

namespace {

const QString logindService = QStringLiteral("org.freedesktop.login1");
const QString logindPath = QStringLiteral("/org/freedesktop/login1");
const QString logindManager = QStringLiteral("org.freedesktop.login1.Manager");
const QString logindSession = QStringLiteral("org.freedesktop.login1.Session");

// Popups, tooltips and splash screens are left out, so a lingering tooltip cannot keep the
// application out of the background.
bool countsAsWindow(const QWindow *window)
{
    const Qt::WindowType type = window->type();
    return type == Qt::Window || type == Qt::Dialog || type == Qt::Sheet || type == Qt::Drawer;
}

} // namespace

// With no windows at all the answer is true, so the phase is background. The minimised state is
// tested as a flag because a window can be minimised and maximised at the same time.
bool everyWindowHiddenOrMinimised()
{
    const auto windows = QGuiApplication::topLevelWindows();
    for (const QWindow *window : windows) {
        if (countsAsWindow(window) && window->isVisible() &&
            !(window->windowStates() & Qt::WindowMinimized))
            return false;
    }
    return true;
}

DesktopScenePhaseSource::DesktopScenePhaseSource(QObject *parent)
    : DesktopScenePhaseSource(QDBusConnection::systemBus(), QDBusConnection::sessionBus(), parent)
{
}

DesktopScenePhaseSource::DesktopScenePhaseSource(QDBusConnection systemBus,
                                                 QDBusConnection sessionBus, QObject *parent)
    : ScenePhaseSource(parent)
{
    // Sets the starting phase without a signal, so a listener must read phase() once for itself.
    m_phase = computePhase();
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this,
            &DesktopScenePhaseSource::scheduleUpdate);
    // Installed on the application object, the filter also covers windows created later.
    qGuiApp->installEventFilter(this);
    if (systemBus.isConnected())
        watchLogind(systemBus);
    if (sessionBus.isConnected())
        watchScreenSaver(sessionBus);
}

void DesktopScenePhaseSource::watchLogind(QDBusConnection bus)
{
    // Subscribed before the session lookup, so sleep notices still arrive when that lookup fails.
    bus.connect(logindService, logindPath, logindManager, QStringLiteral("PrepareForSleep"), this,
                SLOT(onPrepareForSleep(bool)));

    QDBusMessage call = QDBusMessage::createMethodCall(logindService, logindPath, logindManager,
                                                       QStringLiteral("GetSessionByPID"));
    call << quint32(::getpid());
    const QDBusReply<QDBusObjectPath> session = bus.call(call, QDBus::Block, 2000);
    // A process outside any logind session gets an error here; the screen lock can then still be
    // learned from the screen saver signals.
    if (!session.isValid())
        return;
    const QString path = session.value().path();
    bus.connect(logindService, path, logindSession, QStringLiteral("Lock"), this,
                SLOT(onSessionLock()));
    bus.connect(logindService, path, logindSession, QStringLiteral("Unlock"), this,
                SLOT(onSessionUnlock()));
    // The lock state can also change as a property, without a Lock or Unlock signal.
    bus.connect(logindService, path, QStringLiteral("org.freedesktop.DBus.Properties"),
                QStringLiteral("PropertiesChanged"), this,
                SLOT(onSessionPropertiesChanged(QString, QVariantMap, QStringList)));
}

void DesktopScenePhaseSource::watchScreenSaver(QDBusConnection bus)
{
    // Desktops announce the screen lock under either name; any sender counts.
    bus.connect(QString(), QStringLiteral("/org/freedesktop/ScreenSaver"),
                QStringLiteral("org.freedesktop.ScreenSaver"), QStringLiteral("ActiveChanged"),
                this, SLOT(onScreenSaverActiveChanged(bool)));
    bus.connect(QString(), QStringLiteral("/org/gnome/ScreenSaver"),
                QStringLiteral("org.gnome.ScreenSaver"), QStringLiteral("ActiveChanged"), this,
                SLOT(onScreenSaverActiveChanged(bool)));
}

// Kept apart from the screen saver flag, since isSessionLocked is true while either is set: if
// both were set, an Unlock from logind alone leaves the phase at background until the screen saver
// also reports inactive.
void DesktopScenePhaseSource::setSessionLocked(bool locked)
{
    m_sessionLocked = locked;
    update();
}

void DesktopScenePhaseSource::setScreenSaverActive(bool active)
{
    m_screenSaverActive = active;
    update();
}

// Applied at once rather than through scheduleUpdate, so phaseChanged listeners have run before
// this returns and do not depend on another turn of the event loop ahead of the sleep.
void DesktopScenePhaseSource::setAboutToSleep(bool sleeping)
{
    m_aboutToSleep = sleeping;
    update();
}

void DesktopScenePhaseSource::onPrepareForSleep(bool start)
{
    setAboutToSleep(start);
}
void DesktopScenePhaseSource::onSessionLock()
{
    setSessionLocked(true);
}
void DesktopScenePhaseSource::onSessionUnlock()
{
    setSessionLocked(false);
}
void DesktopScenePhaseSource::onScreenSaverActiveChanged(bool active)
{
    setScreenSaverActive(active);
}

void DesktopScenePhaseSource::onSessionPropertiesChanged(const QString &interface,
                                                         const QVariantMap &changed,
                                                         const QStringList &)
{
    if (interface != logindSession)
        return;
    // The map holds only the properties that changed, so a missing LockedHint says nothing about
    // the lock and must leave the flag alone.
    const auto hint = changed.find(QStringLiteral("LockedHint"));
    if (hint != changed.end())
        setSessionLocked(hint->toBool());
}

bool DesktopScenePhaseSource::eventFilter(QObject *, QEvent *event)
{
    // The filter sees the events of every object of the process, the web engine's own among them,
    // whose classes carry no type information: only the event is read, never the object. The
    // phase is worked out from the windows once the burst of events has settled.
    switch (event->type()) {
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::WindowStateChange:
    case QEvent::Expose:
    case QEvent::Close:
        scheduleUpdate();
        break;
    default:
        break;
    }
    // False lets the event go on to its receiver; true would swallow it for the whole application.
    return false;
}

void DesktopScenePhaseSource::scheduleUpdate()
{
    // Window events come in bursts; the phase is decided once they have settled.
    if (m_updateScheduled)
        return;
    m_updateScheduled = true;
    QTimer::singleShot(0, this, [this] {
        // Cleared before update, so an event caused by a phaseChanged listener can schedule
        // another pass. Ten events in one burst cost a single update.
        m_updateScheduled = false;
        update();
    });
}

ScenePhase DesktopScenePhaseSource::computePhase() const
{
    // Checked before Qt's state, which may still say active while the screen is locked or sleep is
    // near.
    if (isSessionLocked() || m_aboutToSleep || everyWindowHiddenOrMinimised())
        return ScenePhase::background;
    switch (QGuiApplication::applicationState()) {
    case Qt::ApplicationActive:
        return ScenePhase::active;
    case Qt::ApplicationInactive:
        return ScenePhase::inactive;
    // Covers Qt's hidden and suspended states.
    default:
        return ScenePhase::background;
    }
}

void DesktopScenePhaseSource::update()
{
    const ScenePhase next = computePhase();
    if (next == m_phase)
        return;
    // Stored before the signal, so a listener that calls phase() sees the new value.
    m_phase = next;
    Q_EMIT phaseChanged(next);
}

} // namespace brivalen

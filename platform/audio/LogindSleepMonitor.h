#pragma once

#include <QDBusConnection>
#include <QDBusUnixFileDescriptor>
#include <QObject>

namespace brivalen {

// The system's coming sleep, from logind's PrepareForSleep signal. While asked to, it holds a
// "delay" sleep inhibitor, so that a running recording can pause (and its file stay whole)
// before the machine sleeps; the inhibitor is released as soon as aboutToSleep was handled.
class LogindSleepMonitor : public QObject {
    Q_OBJECT

public:
    explicit LogindSleepMonitor(QDBusConnection bus = QDBusConnection::systemBus(),
                                QObject *parent = nullptr);
    ~LogindSleepMonitor() override;

    bool isAvailable() const { return m_available; }
    bool isInhibiting() const { return m_inhibitor.isValid(); }

public Q_SLOTS:
    void setInhibiting(bool wanted);

Q_SIGNALS:
    // Delivered on the main thread, before the system sleeps.
    void aboutToSleep();

private Q_SLOTS:
    void prepareForSleep(bool starting);

private:
    void takeInhibitor();
    void releaseInhibitor();

    QDBusConnection m_bus;
    bool m_available = false;
    bool m_wanted = false;
    QDBusUnixFileDescriptor m_inhibitor;
};

} // namespace brivalen

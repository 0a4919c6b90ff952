#pragma once

#include <QByteArray>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>
#include <optional>

namespace brivalen::test {

// A private D-Bus session bus for one test, in a temporary HOME, with gnome-keyring-daemon's
// Secret Service already unlocked on it, or with no Secret Service at all. The bus activates
// nothing by itself. While the session lives it is this process's session bus
// (DBUS_SESSION_BUS_ADDRESS); whatever uses the bus must be gone before the session ends. Tools
// such as secret-tool are run against it through secretTool().
class KeyringSession {
public:
    enum class Keyring { unlocked, absent };

    explicit KeyringSession(Keyring keyring = Keyring::unlocked);
    ~KeyringSession();
    KeyringSession(const KeyringSession &) = delete;
    KeyringSession &operator=(const KeyringSession &) = delete;

    // Starts the bus (and the keyring); false, with the reason in error(), when either cannot
    // run here.
    bool start();
    QString error() const { return m_error; }
    // True under tools/test (BRIVALEN_REQUIRE_KEYRING set): a session that cannot start must then
    // fail the test instead of skipping it.
    static bool isRequired();

    QString busAddress() const { return m_address; }
    QString home() const;
    QProcessEnvironment environment() const;

    // secret-tool with the given arguments on this bus: its standard output, or absent when it
    // failed (as "lookup" does when nothing matches).
    std::optional<QByteArray> secretTool(const QStringList &arguments) const;
    // The number of keyring items whose attributes hold every given name and value pair.
    int itemCount(const QStringList &attributes) const;

    // Stops the keyring daemon, as when it crashes or the desktop restarts it; the bus stays.
    void stopKeyring();
    // Starts the keyring daemon again on the same bus and home, its keyring unlocked; or, with
    // `unlocked` false, without its password, as after a login that did not unlock it: the
    // keyring kept on disk stays locked, and with no desktop to ask on nothing unlocks it.
    bool startKeyring(bool unlocked = true);
    // Pauses the keyring daemon (SIGSTOP), as a keyring waiting for its unlock prompt or a slow
    // bus holds its callers: calls made meanwhile wait for their answer until resumeKeyring(),
    // which the session's end does too. False, with the reason in error(), when it cannot.
    bool pauseKeyring();
    void resumeKeyring();
    // Locks the default keyring, as the desktop does when the screen locks; with no desktop to
    // ask the password on, nothing can unlock it again. False, with the reason in error(), when
    // the keyring refused.
    bool lockKeyring();

    // Watches the calls made to the Secret Service on this bus, as dbus-monitor sees them; false,
    // with the reason in error(), when it cannot.
    bool watchCalls();
    // Waits until a call of that method has been seen since watchCalls(); false when none came.
    [[nodiscard]] bool waitForCall(const QString &method);
    // Whether a call of that method made before this one (by work that has ended) has reached
    // the bus since watchCalls(): false at once when none did, without waiting for one to come.
    [[nodiscard]] bool hasSeenCall(const QString &method);
    // The calls of that method seen since watchCalls(), every call made before this one
    // included; -1 when the bus cannot be followed to this point (the reason in error()).
    [[nodiscard]] int callCount(const QString &method);

private:
    // Follows the bus until every call made before this one is seen; false, with the reason in
    // error(), when it cannot.
    bool seeEveryCallMade();
    bool startBus();
    bool waitForSecretService();
    // A method call on this bus: its printed reply, or absent with the reason in error().
    std::optional<QByteArray> dbusSend(const QStringList &arguments);
    static void stop(QProcess &process);

    Keyring m_keyring;
    std::unique_ptr<QTemporaryDir> m_dir;
    QProcess m_bus;
    QProcess m_daemon;
    QProcess m_monitor;
    QByteArray m_seen;
    int m_markers = 0;
    QString m_address;
    QString m_error;
    std::optional<QByteArray> m_savedAddress;
    bool m_addressSet = false;
};

} // namespace brivalen::test

// Starts the session in a test body or SetUp: skips the test when it cannot run here, and fails
// it instead under tools/test.
#define BRIVALEN_START_KEYRING_SESSION(session)                                                    \
    do {                                                                                           \
        if (!(session).start()) {                                                                  \
            if (::brivalen::test::KeyringSession::isRequired())                                    \
                FAIL() << "keyring session cannot start: " << (session).error().toStdString();     \
            else                                                                                   \
                GTEST_SKIP() << "keyring session cannot start: "                                   \
                             << (session).error().toStdString();                                   \
        }                                                                                          \
    } while (false)

#pragma once

#include <QObject>
#include <QSettings>
#include <QVariant>

namespace brivalen {

// The application's user settings (QSettings in the user's config folder, in a file only its owner
// may read: it holds the device identifier), with one change signal so that every window follows
// a setting changed anywhere. Every key lives under "eu.orvask.brivalen.".
class AppSettings : public QObject {
    Q_OBJECT
public:
    static constexpr const char *prefix = "eu.orvask.brivalen.";
    static constexpr const char *language = "eu.orvask.brivalen.language";
    static constexpr const char *appearance = "eu.orvask.brivalen.appearance";
    static constexpr const char *textSize = "eu.orvask.brivalen.textSize";
    static constexpr const char *lockDelay = "eu.orvask.brivalen.lockDelay";
    static constexpr const char *appLock = "eu.orvask.brivalen.appLock";
    static constexpr const char *reminder = "eu.orvask.brivalen.reminder";
    static constexpr const char *reminderMinutes = "eu.orvask.brivalen.reminderMinutes";
    static constexpr const char *deviceID = "eu.orvask.brivalen.deviceID";
    static constexpr const char *prompts = "eu.orvask.brivalen.prompts";
    static constexpr const char *audioProfile = "eu.orvask.brivalen.audioProfile";
    static constexpr const char *onboardingDone = "eu.orvask.brivalen.onboardingDone";

    // The one instance of the process, created on first use.
    static AppSettings &shared();

    bool contains(const QString &key) const;
    QVariant value(const QString &key, const QVariant &fallback = {}) const;
    QString string(const QString &key, const QString &fallback = {}) const;
    bool boolean(const QString &key, bool fallback = false) const;
    // Absent or not an integer: fallback.
    qint64 integer(const QString &key, qint64 fallback = 0) const;

    void setValue(const QString &key, const QVariant &value);
    void remove(const QString &key);
    // Removes every key of the application (the whole settings domain).
    void removeAll();

Q_SIGNALS:
    void changed(const QString &key);

private:
    AppSettings();
    // Makes the settings file exist, owner-only (0600), before QSettings writes it.
    void keepFilePrivate();
    QSettings m_settings;
};

} // namespace brivalen

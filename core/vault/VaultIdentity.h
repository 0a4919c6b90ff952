#pragma once

#include "core/foundation/WallClock.h"
#include "core/vault/VaultSettings.h"

#include <QObject>

#include <memory>
#include <optional>

namespace brivalen {

// The observable identity of the open vault: loads ".brivalen/vault.json", creating it on first
// use, and reports failure through configurationReadable and errorMessage (never by throwing).
// Lives on the main thread; each change is announced only when the value differs.
class VaultIdentity : public QObject {
    Q_OBJECT
    Q_PROPERTY(
        bool configurationReadable READ configurationReadable NOTIFY configurationReadableChanged)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY errorMessageChanged)
    Q_PROPERTY(QString vaultId READ vaultId NOTIFY settingsChanged)

public:
    VaultIdentity(VaultSettingsStore store, std::shared_ptr<const WallClock> clock,
                  QObject *parent = nullptr);

    const std::optional<VaultSettings> &settings() const { return m_settings; }
    bool configurationReadable() const { return m_configurationReadable; }
    // Empty when there is no error.
    QString errorMessage() const { return m_errorMessage.value_or(QString()); }
    bool hasErrorMessage() const { return m_errorMessage.has_value(); }
    QString vaultId() const { return m_settings ? m_settings->vaultId : QString(); }

    // Reads the identity, or creates and saves a new one when no file exists. An unreadable file
    // is reported and left untouched. A success clears an earlier error message.
    void load();

signals:
    void settingsChanged();
    void configurationReadableChanged();
    void errorMessageChanged();

private:
    void setSettings(const VaultSettings &settings);
    void setConfigurationReadable(bool readable);
    void setErrorMessage(const std::optional<QString> &message);

    VaultSettingsStore m_store;
    std::shared_ptr<const WallClock> m_clock;
    std::optional<VaultSettings> m_settings;
    bool m_configurationReadable = false;
    std::optional<QString> m_errorMessage;
};

} // namespace brivalen

/*
 * Loads the vault's identity record through the settings store and publishes the result as Qt
 * properties. load() creates and saves a record when the store reports none, and turns any
 * std::exception into an error state. The private setters compare before they assign, so repeated
 * loads of the same content emit nothing.
 */
#include "core/vault/VaultIdentity.h"

#include "core/vault/MemoID.h"

namespace brivalen {

VaultIdentity::VaultIdentity(VaultSettingsStore store, std::shared_ptr<const WallClock> clock,
                             QObject *parent)
    : QObject(parent)
    , m_store(std::move(store))
    , m_clock(std::move(clock))
{
}

void VaultIdentity::load()
{
    try {
        std::optional<VaultSettings> settings = m_store.load();
        if (!settings) {
            VaultSettings created;
            created.schemaVersion = 2;
            created.vaultId = MemoID(m_clock->now()).rawValue();
            created.createdAt = m_clock->now();
            // If saving throws, the new record is never published: control goes to the catch block
            // and m_settings keeps its former value.
            m_store.save(created);
            // What the file now holds: the date in whole seconds.
            created.createdAt =
                VaultSettingsCoder::decode(VaultSettingsCoder::encode(created)).createdAt;
            settings = created;
        }
        // The settings go first, so a settingsChanged handler can still see the previous readable
        // flag and error message.
        setSettings(*settings);
        setConfigurationReadable(true);
        setErrorMessage(std::nullopt);
    } catch (const std::exception &error) {
        setConfigurationReadable(false);
        setErrorMessage(tr("Réglages du coffre illisibles : ") + errorDescription(error));
    }
}

void VaultIdentity::setSettings(const VaultSettings &settings)
{
    if (m_settings == settings)
        return;
    m_settings = settings;
    emit settingsChanged();
}

void VaultIdentity::setConfigurationReadable(bool readable)
{
    if (m_configurationReadable == readable)
        return;
    m_configurationReadable = readable;
    emit configurationReadableChanged();
}

void VaultIdentity::setErrorMessage(const std::optional<QString> &message)
{
    if (m_errorMessage == message)
        return;
    m_errorMessage = message;
    emit errorMessageChanged();
}

} // namespace brivalen

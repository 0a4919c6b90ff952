/*
 * Builds a location capture whose on/off switch is kept in the shared settings: two callbacks read
 * and write it, and the settings' change signal tells the capture when the stored value changes.
 */
#include "app/services/LocationSetting.h"

#include "app/services/AppSettings.h"

namespace brivalen {

std::unique_ptr<LocationCapture> makeLocationCapture(LocationCapture::SourceFactory factory,
                                                     Scheduler *scheduler)
{
    const QString key = QLatin1String(LocationCapture::settingKey);
    AppSettings &settings = AppSettings::shared();
    // The callbacks outlive this call, so they copy key; settings is held by reference and must
    // outlive the capture's use of them.
    auto capture = std::make_unique<LocationCapture>(
        LocationCapture::StoredSwitch{
            [&settings, key] { return settings.boolean(key); },
            [&settings, key](bool enabled) { settings.setValue(key, enabled); }},
        std::move(factory), scheduler);
    // With the capture as context object, destroying it ends the connection, so the raw target
    // pointer cannot dangle.
    QObject::connect(&settings, &AppSettings::changed, capture.get(),
                     [target = capture.get(), key](const QString &changed) {
                         if (changed == key)
                             target->storedSwitchChanged();
                     });
    return capture;
}

} // namespace brivalen

/*
 * Reads the two stored display settings into a value and translates them into a colour scheme and
 * a font scale; the locale that apply sets comes from the app's language state instead.
 */
#include "app/kit/JournalWindowChromeStyle.h"

#include "app/services/AppLanguageState.h"
#include "app/services/AppPreferences.h"
#include "app/services/AppSettings.h"

#include <QWidget>

namespace brivalen {

JournalWindowChromeStyle JournalWindowChromeStyle::stored()
{
    AppSettings &settings = AppSettings::shared();
    return {settings.string(QLatin1String(AppSettings::appearance), QStringLiteral("system")),
            settings.string(QLatin1String(AppSettings::textSize), QStringLiteral("system"))};
}

std::optional<MacColorTraits::UserInterfaceStyle>
JournalWindowChromeStyle::preferredColorScheme() const
{
    if (appearance == QLatin1String("light"))
        return MacColorTraits::UserInterfaceStyle::light;
    if (appearance == QLatin1String("dark"))
        return MacColorTraits::UserInterfaceStyle::dark;
    return std::nullopt;
}

double JournalWindowChromeStyle::fontScale() const
{
    // Qualified because the member of the same name hides the free function.
    return brivalen::fontScale(textSize);
}

void JournalWindowChromeStyle::apply(QWidget *window) const
{
    // Qt passes the locale on to child widgets that have not set their own.
    window->setLocale(appLocale());
}

} // namespace brivalen

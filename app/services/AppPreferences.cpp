/*
 * Maps the appearance, text size and lock delay choices to their stored raw values and back, and
 * turns a text size into scale factors. Reading back walks the all... lists and compares raw
 * values, so a case missing from its list can be written but never read. Unknown input gives
 * nothing, or a scale of 1.0.
 */
#include "app/services/AppPreferences.h"

namespace brivalen {

QString rawValue(AppAppearance appearance)
{
    switch (appearance) {
    case AppAppearance::system:
        return QStringLiteral("system");
    case AppAppearance::light:
        return QStringLiteral("light");
    case AppAppearance::dark:
        return QStringLiteral("dark");
    }
    // Reached only by a value outside the named cases, for instance one made by a cast; the empty
    // text matches no case when read back.
    return {};
}

QString rawValue(AppTextSize size)
{
    switch (size) {
    case AppTextSize::system:
        return QStringLiteral("system");
    case AppTextSize::large:
        return QStringLiteral("large");
    case AppTextSize::extraLarge:
        return QStringLiteral("extraLarge");
    case AppTextSize::accessible:
        return QStringLiteral("accessible");
    }
    return {};
}

int rawValue(AppLockDelay delay)
{
    // The enumerators are the delays in seconds, so changing one changes what stored settings
    // mean.
    return int(delay);
}

QList<AppAppearance> allAppAppearances()
{
    return {AppAppearance::system, AppAppearance::light, AppAppearance::dark};
}

QList<AppTextSize> allAppTextSizes()
{
    return {AppTextSize::system, AppTextSize::large, AppTextSize::extraLarge,
            AppTextSize::accessible};
}

QList<AppLockDelay> allAppLockDelays()
{
    return {AppLockDelay::immediately, AppLockDelay::oneMinute, AppLockDelay::fiveMinutes,
            AppLockDelay::fifteenMinutes};
}

std::optional<AppAppearance> appAppearanceFromRaw(const QString &raw)
{
    for (AppAppearance appearance : allAppAppearances()) {
        if (rawValue(appearance) == raw)
            return appearance;
    }
    return std::nullopt;
}

std::optional<AppTextSize> appTextSizeFromRaw(const QString &raw)
{
    for (AppTextSize size : allAppTextSizes()) {
        if (rawValue(size) == raw)
            return size;
    }
    return std::nullopt;
}

// Exact match with no rounding: 300 gives fiveMinutes, 301 gives nothing. The comparison is made
// in 64 bits, so a huge stored number is not cut down to a valid delay.
std::optional<AppLockDelay> appLockDelayFromRaw(qint64 seconds)
{
    for (AppLockDelay delay : allAppLockDelays()) {
        if (rawValue(delay) == seconds)
            return delay;
    }
    return std::nullopt;
}

double fontScale(AppTextSize size)
{
    switch (size) {
    case AppTextSize::system:
        return 1.0;
    case AppTextSize::large:
        return 1.15;
    case AppTextSize::extraLarge:
        return 1.3;
    case AppTextSize::accessible:
        return 2.0;
    }
    return 1.0;
}

// For example "large" gives 1.15, while "Large" or an empty text gives 1.0.
double fontScale(const QString &raw)
{
    const auto size = appTextSizeFromRaw(raw);
    return size ? fontScale(*size) : 1.0;
}

double controlScale(AppTextSize size)
{
    // Body text at the standard, extra-extra-large and second accessibility sizes: 17, 21, 33.
    switch (size) {
    // Large text raises the font scale to 1.15 but leaves controls at their standard size; they
    // grow from extraLarge on, to about 1.24, then about 1.94.
    case AppTextSize::system:
    case AppTextSize::large:
        return 1.0;
    case AppTextSize::extraLarge:
        return 21.0 / 17.0;
    case AppTextSize::accessible:
        return 33.0 / 17.0;
    }
    return 1.0;
}

} // namespace brivalen

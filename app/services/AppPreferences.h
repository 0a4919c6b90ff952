#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace brivalen {

enum class AppAppearance { system, light, dark };
enum class AppTextSize { system, large, extraLarge, accessible };
enum class AppLockDelay {
    immediately = 0,
    oneMinute = 60,
    fiveMinutes = 300,
    fifteenMinutes = 900
};

// Raw values as stored in the settings; building from any other value gives nothing (letter case
// counts).
QString rawValue(AppAppearance appearance);
QString rawValue(AppTextSize size);
int rawValue(AppLockDelay delay);
std::optional<AppAppearance> appAppearanceFromRaw(const QString &raw);
std::optional<AppTextSize> appTextSizeFromRaw(const QString &raw);
std::optional<AppLockDelay> appLockDelayFromRaw(qint64 seconds);

QList<AppAppearance> allAppAppearances();
QList<AppTextSize> allAppTextSizes();
QList<AppLockDelay> allAppLockDelays();

// The app-wide font scale of a text size: 1.0, 1.15, 1.3, 2.0.
double fontScale(AppTextSize size);
// The scale for a stored raw text: 1.0 when it names no case.
double fontScale(const QString &raw);
// How much plain controls grow with the text size (the counterpart of dynamic type sizes).
double controlScale(AppTextSize size);

} // namespace brivalen

#pragma once

#include <QColor>
#include <QPalette>

namespace brivalen {

enum class JournalColor {
    warning,
    success,
    danger,
    accent,
    onAccent,
    secondaryText,
    calendarDefault,
    teal,
    placeholder,
    // The journal's surfaces: the same in both contrasts.
    backdrop,
    panel,
    sheetBackground,
    cardFill,
    fieldFill,
    cardStroke
};

// The appearance a colour is drawn for.
struct MacColorTraits {
    enum class UserInterfaceStyle { light, dark };
    enum class AccessibilityContrast { normal, high };
    UserInterfaceStyle userInterfaceStyle = UserInterfaceStyle::light;
    AccessibilityContrast accessibilityContrast = AccessibilityContrast::normal;

    bool operator==(const MacColorTraits &) const = default;
};

// The app-wide colours, for explicit traits.
QColor journalColor(JournalColor color, MacColorTraits traits);

// Our own light and dark window palettes, tinted with the accent colour.
QPalette journalWindowPalette(MacColorTraits traits);
// The text colour of that palette's window.
QColor journalWindowText(MacColorTraits traits);

} // namespace brivalen

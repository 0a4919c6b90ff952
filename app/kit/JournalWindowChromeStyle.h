#pragma once

#include "app/kit/AppPalette.h"

#include <QString>

#include <optional>

class QWidget;

namespace brivalen {

// The look and language of a window's content, from the two stored display settings: the colour
// scheme ("light", "dark", anything else follows the system), the font scale of the text size
// (an unknown size is "system") and the in-app locale.
struct JournalWindowChromeStyle {
    QString appearance = QStringLiteral("system");
    QString textSize = QStringLiteral("system");

    // The values stored under "eu.orvask.brivalen.appearance" and "…textSize".
    static JournalWindowChromeStyle stored();

    std::optional<MacColorTraits::UserInterfaceStyle> preferredColorScheme() const;
    double fontScale() const;
    // Gives the window the in-app locale, so that numbers and dates follow the language.
    void apply(QWidget *window) const;

    bool operator==(const JournalWindowChromeStyle &) const = default;
};

} // namespace brivalen

#include "app/kit/AppPalette.h"

namespace brivalen {

namespace {
struct Variants {
    QColor light, lightHigh, dark, darkHigh;
};

Variants lightDark(QRgb light, QRgb dark)
{
    return {QColor(light), QColor(light), QColor(dark), QColor(dark)};
}

Variants variants(JournalColor color)
{
    switch (color) {
    case JournalColor::warning:
        return {{180, 83, 9}, {146, 64, 14}, {251, 191, 36}, {253, 230, 138}};
    case JournalColor::success:
        return {{21, 128, 61}, {22, 101, 52}, {74, 222, 128}, {187, 247, 208}};
    case JournalColor::danger:
        return {{185, 28, 28}, {153, 27, 27}, {248, 113, 113}, {254, 202, 202}};
    case JournalColor::accent:
        return {{98, 82, 187}, {75, 57, 143}, {179, 166, 255}, {208, 199, 255}};
    case JournalColor::teal:
        return {{31, 111, 92}, {20, 80, 63}, {111, 211, 184}, {155, 232, 212}};
    case JournalColor::onAccent:
        return {{255, 255, 255}, {255, 255, 255}, {0, 0, 0}, {0, 0, 0}};
    case JournalColor::secondaryText:
        return {{91, 91, 97}, {58, 58, 63}, {174, 174, 178}, {209, 209, 214}};
    case JournalColor::calendarDefault:
        return {{31, 111, 92}, {20, 80, 63}, {111, 211, 184}, {155, 232, 212}};
    case JournalColor::placeholder:
        return {{104, 104, 109}, {72, 72, 77}, {142, 142, 147}, {174, 174, 178}};
    case JournalColor::backdrop:
        return lightDark(0xF7F6FA, 0x15111D);
    case JournalColor::panel:
        return lightDark(0xFFFFFF, 0x211C28);
    case JournalColor::sheetBackground:
        return lightDark(0xFBFAFD, 0x1B1822);
    case JournalColor::cardFill:
        return lightDark(0xFFFFFF, 0x2B2533);
    case JournalColor::fieldFill:
        return lightDark(0xF0EEF5, 0x25212D);
    case JournalColor::cardStroke:
        return lightDark(0xE7E2ED, 0x42394B);
    }
    return {};
}
} // namespace

QColor journalColor(JournalColor color, MacColorTraits traits)
{
    const Variants v = variants(color);
    const bool high = traits.accessibilityContrast == MacColorTraits::AccessibilityContrast::high;
    if (traits.userInterfaceStyle == MacColorTraits::UserInterfaceStyle::dark)
        return high ? v.darkHigh : v.dark;
    return high ? v.lightHigh : v.light;
}

QColor journalWindowText(MacColorTraits traits)
{
    const bool dark = traits.userInterfaceStyle == MacColorTraits::UserInterfaceStyle::dark;
    const bool high = traits.accessibilityContrast == MacColorTraits::AccessibilityContrast::high;
    return dark ? (high ? QColor(255, 255, 255) : QColor(236, 236, 240))
                : (high ? QColor(0, 0, 0) : QColor(28, 28, 30));
}

QPalette journalWindowPalette(MacColorTraits traits)
{
    const bool dark = traits.userInterfaceStyle == MacColorTraits::UserInterfaceStyle::dark;
    const QColor window = dark ? QColor(30, 30, 32) : QColor(246, 246, 248);
    const QColor base = dark ? QColor(22, 22, 24) : QColor(255, 255, 255);
    const QColor alternate = dark ? QColor(38, 38, 41) : QColor(240, 240, 243);
    const QColor text = journalWindowText(traits);
    const QColor button = dark ? QColor(52, 52, 56) : QColor(236, 236, 240);
    const QColor secondary = journalColor(JournalColor::secondaryText, traits);

    QPalette palette;
    palette.setColor(QPalette::Window, window);
    palette.setColor(QPalette::WindowText, text);
    palette.setColor(QPalette::Base, base);
    palette.setColor(QPalette::AlternateBase, alternate);
    palette.setColor(QPalette::ToolTipBase, base);
    palette.setColor(QPalette::ToolTipText, text);
    palette.setColor(QPalette::PlaceholderText, journalColor(JournalColor::placeholder, traits));
    palette.setColor(QPalette::Text, text);
    palette.setColor(QPalette::Button, button);
    palette.setColor(QPalette::ButtonText, text);
    palette.setColor(QPalette::BrightText, journalColor(JournalColor::danger, traits));
    palette.setColor(QPalette::Light, dark ? QColor(70, 70, 75) : QColor(255, 255, 255));
    palette.setColor(QPalette::Midlight, dark ? QColor(60, 60, 64) : QColor(228, 228, 232));
    palette.setColor(QPalette::Mid, dark ? QColor(44, 44, 48) : QColor(200, 200, 205));
    palette.setColor(QPalette::Dark, dark ? QColor(16, 16, 18) : QColor(160, 160, 165));
    palette.setColor(QPalette::Shadow, QColor(0, 0, 0));
    palette.setColor(QPalette::Highlight, journalColor(JournalColor::accent, traits));
    palette.setColor(QPalette::HighlightedText, journalColor(JournalColor::onAccent, traits));
    palette.setColor(QPalette::Link, journalColor(JournalColor::accent, traits));
    palette.setColor(QPalette::LinkVisited, journalColor(JournalColor::accent, traits));
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(QPalette::Disabled, role, secondary);
    return palette;
}

} // namespace brivalen

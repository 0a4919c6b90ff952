#include "app/kit/AppDisplay.h"

#include "app/services/AppSettings.h"
#include "platform/shell/ColorSchemeSource.h"

#include <QApplication>
#include <QStyle>
#include <QWidget>

#include <cmath>

namespace brivalen {

namespace {

bool paletteIsDark(const QPalette &palette)
{
    return palette.color(QPalette::Window).lightness() < 128;
}

// A widget drawn through a style sheet keeps the palette it had when the sheet was applied, and
// a new application palette does not reach it: polish each such widget again so that it takes
// the new colours.
void repolishStyleSheetWidgets()
{
    for (QWidget *widget : QApplication::allWidgets()) {
        QStyle *style = widget->style();
        if (!style->inherits("QStyleSheetStyle"))
            continue;
        style->unpolish(widget);
        style->polish(widget);
        widget->update();
    }
}

} // namespace

AppDisplay &AppDisplay::shared()
{
    static AppDisplay *instance = new AppDisplay;
    return *instance;
}

AppDisplay::AppDisplay()
    : m_desktopFont(QApplication::font())
    , m_desktopPalette(QApplication::palette())
{
    connect(&AppSettings::shared(), &AppSettings::changed, this, [this](const QString &key) {
        if (key == QLatin1String(AppSettings::appearance) ||
            key == QLatin1String(AppSettings::textSize))
            refresh();
    });
}

void AppDisplay::setColorSchemeSource(ColorSchemeSource *source)
{
    if (m_scheme)
        disconnect(m_scheme, nullptr, this, nullptr);
    m_scheme = source;
    if (source)
        connect(source, &ColorSchemeSource::changed, this, &AppDisplay::applyAppearance);
    applyAppearance();
}

void AppDisplay::refresh()
{
    const AppAppearance appearance =
        appAppearanceFromRaw(AppSettings::shared().string(QLatin1String(AppSettings::appearance)))
            .value_or(AppAppearance::system);
    const AppTextSize size =
        appTextSizeFromRaw(AppSettings::shared().string(QLatin1String(AppSettings::textSize)))
            .value_or(AppTextSize::system);
    const bool appearanceDiffers = !m_applied || appearance != m_appearance;
    const bool sizeDiffers = !m_applied || size != m_textSize;
    m_appearance = appearance;
    m_textSize = size;
    m_applied = true;
    if (appearanceDiffers)
        applyAppearance();
    if (sizeDiffers)
        applyTextSize();
}

void AppDisplay::applyAppearance()
{
    using Style = MacColorTraits::UserInterfaceStyle;
    std::optional<Style> style;
    if (m_appearance == AppAppearance::light)
        style = Style::light;
    else if (m_appearance == AppAppearance::dark)
        style = Style::dark;
    else if (m_scheme && m_scheme->scheme() == ColorSchemeSource::Scheme::dark)
        style = Style::dark;
    else if (m_scheme && m_scheme->scheme() == ColorSchemeSource::Scheme::light)
        style = Style::light;

    MacColorTraits traits;
    traits.accessibilityContrast = m_scheme && m_scheme->prefersHighContrast()
                                       ? MacColorTraits::AccessibilityContrast::high
                                       : MacColorTraits::AccessibilityContrast::normal;
    if (style) {
        traits.userInterfaceStyle = *style;
        QApplication::setPalette(journalWindowPalette(traits));
    } else {
        // No preference anywhere: the desktop's own palette, with our accent.
        traits.userInterfaceStyle = paletteIsDark(m_desktopPalette) ? Style::dark : Style::light;
        QPalette palette = m_desktopPalette;
        palette.setColor(QPalette::Highlight, journalColor(JournalColor::accent, traits));
        palette.setColor(QPalette::HighlightedText, journalColor(JournalColor::onAccent, traits));
        palette.setColor(QPalette::Link, journalColor(JournalColor::accent, traits));
        QApplication::setPalette(palette);
    }
    m_traits = traits;
    repolishStyleSheetWidgets();
    Q_EMIT appearanceChanged();
}

void AppDisplay::applyTextSize()
{
    QFont font = m_desktopFont;
    font.setPointSizeF(m_desktopFont.pointSizeF() * controlScale(m_textSize));
    QApplication::setFont(font);
    // Widgets drawn through a style sheet keep the font they were polished with.
    repolishStyleSheetWidgets();
    Q_EMIT textSizeChanged();
}

double journalFontBaseSize(AppTextStyle style)
{
    switch (style) {
    case AppTextStyle::largeTitle:
        return 30;
    case AppTextStyle::title:
        return 26;
    case AppTextStyle::title2:
        return 22;
    case AppTextStyle::title3:
        return 19;
    case AppTextStyle::headline:
        return 16;
    case AppTextStyle::subheadline:
    case AppTextStyle::callout:
        return 14;
    case AppTextStyle::footnote:
        return 13;
    case AppTextStyle::caption:
        return 12;
    case AppTextStyle::caption2:
        return 11.5;
    case AppTextStyle::body:
        return 15;
    }
    return 15;
}

QFont::Weight journalFontDefaultWeight(AppTextStyle style)
{
    return style == AppTextStyle::headline ? QFont::DemiBold : QFont::Normal;
}

QFont journalFont(const QFont &family, AppTextStyle style, double scale,
                  std::optional<QFont::Weight> weight)
{
    QFont font = family;
    // Sizes are device-independent pixels; a Qt point is 4/3 of one at the 96 dpi reference.
    font.setPointSizeF(journalFontBaseSize(style) * scale * 0.75);
    font.setWeight(weight.value_or(journalFontDefaultWeight(style)));
    return font;
}

QFont AppDisplay::font(AppTextStyle style, std::optional<QFont::Weight> weight) const
{
    return journalFont(m_desktopFont, style, fontScale(), weight);
}

void applyJournalFont(QWidget *widget, AppTextStyle style, std::optional<QFont::Weight> weight)
{
    widget->setFont(AppDisplay::shared().font(style, weight));
    QObject::connect(
        &AppDisplay::shared(), &AppDisplay::textSizeChanged, widget,
        [widget, style, weight] { widget->setFont(AppDisplay::shared().font(style, weight)); });
}

int symbolSize(int base)
{
    return int(std::lround(base * AppDisplay::shared().fontScale()));
}

QColor journalColor(JournalColor color)
{
    return journalColor(color, AppDisplay::shared().traits());
}

} // namespace brivalen

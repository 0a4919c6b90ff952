#pragma once

#include "app/kit/AppPalette.h"
#include "app/services/AppPreferences.h"

#include <QFont>
#include <QObject>
#include <QPalette>
#include <QPointer>
#include <QSize>

#include <functional>
#include <optional>

class QWidget;

namespace brivalen {

class ColorSchemeSource;

enum class AppTextStyle {
    largeTitle,
    title,
    title2,
    title3,
    headline,
    body,
    callout,
    subheadline,
    footnote,
    caption,
    caption2
};

// Applies the stored appearance ("eu.orvask.brivalen.appearance") and text size
// ("eu.orvask.brivalen.textSize") to every window of the application, and follows their changes
// and the desktop's colour scheme. One instance for the process, created on first use after the
// QApplication.
class AppDisplay : public QObject {
    Q_OBJECT
public:
    static AppDisplay &shared();

    // The desktop's colour scheme, followed while the appearance is "system".
    void setColorSchemeSource(ColorSchemeSource *source);

    AppAppearance appearance() const { return m_appearance; }
    AppTextSize textSize() const { return m_textSize; }
    MacColorTraits traits() const { return m_traits; }
    double fontScale() const { return brivalen::fontScale(m_textSize); }

    // The application font of a text style: the desktop's font family at the style's size times
    // the font scale of the text size.
    QFont font(AppTextStyle style, std::optional<QFont::Weight> weight = std::nullopt) const;
    // The font of a text style at another scale than the text size's own.
    QFont fontAtScale(AppTextStyle style, std::optional<QFont::Weight> weight, double scale) const;
    // The same font, made smaller where it must be for every text to stand within a width, never
    // smaller than at the "Normale" size.
    QFont fittedFont(AppTextStyle style, std::optional<QFont::Weight> weight,
                     const QStringList &texts, double width) const;

    // Reads the settings again and applies them.
    void refresh();

Q_SIGNALS:
    void appearanceChanged();
    void textSizeChanged();

private:
    AppDisplay();
    void applyAppearance();
    void applyTextSize();

    QFont m_desktopFont;
    QPalette m_desktopPalette;
    QPointer<ColorSchemeSource> m_scheme;
    AppAppearance m_appearance = AppAppearance::system;
    AppTextSize m_textSize = AppTextSize::system;
    MacColorTraits m_traits;
    bool m_applied = false;
};

// The one table of text styles: size in device-independent pixels at scale 1.0, and weight.
double journalFontBaseSize(AppTextStyle style);
QFont::Weight journalFontDefaultWeight(AppTextStyle style);
// The desktop font's family at base size × scale; the weight given, else the style's own.
QFont journalFont(const QFont &family, AppTextStyle style, double scale,
                  std::optional<QFont::Weight> weight = std::nullopt);

// Sets a widget's font to a text style now and again whenever the text size changes.
void applyJournalFont(QWidget *widget, AppTextStyle style,
                      std::optional<QFont::Weight> weight = std::nullopt);

// Runs apply now and again at every change of appearance, for as long as owner lives: how a view
// that sets colours of its own (a scene's backdrop, a row's colour) keeps them those of the
// appearance in force.
void followAppearance(QObject *owner, const std::function<void()> &apply);

// Runs apply now and again whenever widget's font changes (the text size, or a font set on it or
// on a parent): how a widget whose size is counted in lines of its text keeps that size.
void followFont(QWidget *widget, const std::function<void()> &apply);

// The side of a symbol drawn beside text, given in points at the system's text size: it grows
// with the text size in force.
int symbolSize(int base);

// Sets the icon size of a button, a tool bar or a list to a symbol size now and again whenever
// the text size changes.
template <typename Widget> void applySymbolSize(Widget *widget, int base)
{
    const auto apply = [widget, base] {
        widget->setIconSize(QSize(symbolSize(base), symbolSize(base)));
    };
    apply();
    QObject::connect(&AppDisplay::shared(), &AppDisplay::textSizeChanged, widget, apply);
}

// Lays every shown window out now, down to its innermost widgets, until no layout asks for
// another pass: what Qt would otherwise do over several turns of its event loop.
void settleWindowLayouts();

// An app-wide colour for the appearance in force now.
QColor journalColor(JournalColor color);

} // namespace brivalen

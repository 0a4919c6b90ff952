#include "app/kit/AppDisplay.h"

#include "app/services/AppSettings.h"
#include "platform/shell/ColorSchemeSource.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QHash>
#include <QLayout>
#include <QPainter>
#include <QProxyStyle>
#include <QStackedWidget>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOption>
#include <QWidget>

#include <algorithm>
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
    // Parents first: a widget polished takes its font from its parent as it is then.
    QList<std::pair<int, QWidget *>> widgets;
    for (QWidget *widget : QApplication::allWidgets()) {
        if (!widget->style()->inherits("QStyleSheetStyle"))
            continue;
        int depth = 0;
        for (const QWidget *parent = widget->parentWidget(); parent;
             parent = parent->parentWidget())
            ++depth;
        widgets.append({depth, widget});
    }
    std::stable_sort(widgets.begin(), widgets.end(),
                     [](const auto &a, const auto &b) { return a.first < b.first; });
    for (const auto &[depth, widget] : std::as_const(widgets)) {
        QStyle *style = widget->style();
        style->unpolish(widget);
        style->polish(widget);
        widget->update();
    }
}

// The platform's style, with the marks of check boxes and radio buttons as large as the text
// beside them, and their edge standing out from the window in dark as in light.
class AppControlStyle final : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    int pixelMetric(PixelMetric metric, const QStyleOption *option,
                    const QWidget *widget) const override
    {
        const int base = QProxyStyle::pixelMetric(metric, option, widget);
        switch (metric) {
        case PM_IndicatorWidth:
        case PM_IndicatorHeight:
        case PM_ExclusiveIndicatorWidth:
        case PM_ExclusiveIndicatorHeight:
            return int(std::lround(base * controlScale(AppDisplay::shared().textSize())));
        default:
            return base;
        }
    }

    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget) const override
    {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        if (element != PE_IndicatorCheckBox && element != PE_IndicatorRadioButton)
            return;
        QColor edge = option->palette.color(QPalette::WindowText);
        edge.setAlphaF((option->state & QStyle::State_Enabled) ? 0.5 : 0.25);
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(QPen(edge, 1));
        painter->setBrush(Qt::NoBrush);
        const QRectF box = QRectF(option->rect).adjusted(0.5, 0.5, -0.5, -0.5);
        if (element == PE_IndicatorCheckBox)
            painter->drawRoundedRect(box, 2, 2);
        else
            painter->drawEllipse(box);
        painter->restore();
    }
};

// Counts the layout requests delivered while it is installed.
class LayoutRequestCounter final : public QObject {
public:
    int count = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::LayoutRequest)
            ++count;
        return false;
    }
};

const char *const chosenSizeProperty = "brivalen.display.chosenSize";
const char *const settledSizeProperty = "brivalen.display.settledSize";

// A window the larger text made grow past the size the person gave it goes back to that size
// when the text allows it again, unless it was resized meanwhile.
void rememberWindowSizes(QHash<QWidget *, QSize> &sizes)
{
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (!window->isVisible())
            continue;
        const QVariant settled = window->property(settledSizeProperty);
        if (!settled.isValid() || settled.toSize() != window->size())
            window->setProperty(chosenSizeProperty, window->size());
        sizes.insert(window, window->size());
    }
}

void restoreWindowSizes(const QHash<QWidget *, QSize> &sizes)
{
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (!window->isVisible() || !sizes.contains(window))
            continue;
        const QSize chosen = window->property(chosenSizeProperty).toSize();
        if (chosen.isValid() && window->size() != chosen &&
            !(window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))) {
            window->resize(
                chosen.expandedTo(window->minimumSizeHint()).expandedTo(window->minimumSize()));
        }
        window->setProperty(settledSizeProperty, window->size());
    }
    settleWindowLayouts();
}

} // namespace

// A new font or style changes size hints, and Qt lays the widgets out again only when it comes
// back to its event loop, one level of nesting per turn: until then a window shows its old
// geometry with the new text, clipped. Lay every window out now, down to its innermost widgets,
// so that each is final when the change returns, as it would be at a fresh start.
void settleWindowLayouts()
{
    LayoutRequestCounter counter;
    qApp->installEventFilter(&counter);
    // Each pass lays out the widgets whose size hints changed in the one before; nested layouts
    // and text wrapped to a new width take a few. The bound only guards against two widgets
    // that would keep resizing each other.
    for (int pass = 0; pass < 32; ++pass) {
        counter.count = 0;
        for (QWidget *window : QApplication::topLevelWidgets()) {
            if (window->isVisible() && window->layout())
                window->layout()->activate();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        if (counter.count == 0)
            break;
    }
    qApp->removeEventFilter(&counter);
}

AppDisplay &AppDisplay::shared()
{
    static AppDisplay *instance = new AppDisplay;
    return *instance;
}

AppDisplay::AppDisplay()
    : m_desktopFont(QApplication::font())
    , m_desktopPalette(QApplication::palette())
{
    if (!qobject_cast<QProxyStyle *>(QApplication::style()))
        QApplication::setStyle(
            new AppControlStyle(QStyleFactory::create(QApplication::style()->name())));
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
    settleWindowLayouts();
}

void AppDisplay::applyTextSize()
{
    QHash<QWidget *, QSize> sizes;
    rememberWindowSizes(sizes);
    QFont font = m_desktopFont;
    font.setPointSizeF(m_desktopFont.pointSizeF() * controlScale(m_textSize));
    QApplication::setFont(font);
    // Qt posts the new font to the windows: each takes it now, before anything measures them.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::ApplicationFontChange);
    Q_EMIT textSizeChanged();
    // Widgets drawn through a style sheet keep the font they were polished with, and their
    // parents' new fonts, set as the text size changed, do not reach them either.
    repolishStyleSheetWidgets();
    // A stack is as large as its largest page, the hidden ones too, but a hidden page that took
    // new texts does not tell it: each stack is measured again.
    for (QWidget *widget : QApplication::allWidgets())
        if (auto *stack = qobject_cast<QStackedWidget *>(widget))
            stack->updateGeometry();
    settleWindowLayouts();
    restoreWindowSizes(sizes);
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

QFont AppDisplay::fontAtScale(AppTextStyle style, std::optional<QFont::Weight> weight,
                              double scale) const
{
    return journalFont(m_desktopFont, style, scale, weight);
}

QFont AppDisplay::fittedFont(AppTextStyle style, std::optional<QFont::Weight> weight,
                             const QStringList &texts, double width) const
{
    const auto fits = [&](double scale) {
        const QFontMetricsF metrics(journalFont(m_desktopFont, style, scale, weight));
        return std::all_of(texts.begin(), texts.end(), [&](const QString &text) {
            return metrics.horizontalAdvance(text) <= width;
        });
    };
    const double inForce = fontScale();
    if (inForce <= 1 || fits(inForce))
        return font(style, weight);
    double low = 1;
    double high = inForce;
    if (fits(low)) {
        for (int step = 0; step < 8; ++step) {
            const double middle = (low + high) / 2;
            (fits(middle) ? low : high) = middle;
        }
    }
    return journalFont(m_desktopFont, style, low, weight);
}

void applyJournalFont(QWidget *widget, AppTextStyle style, std::optional<QFont::Weight> weight)
{
    widget->setFont(AppDisplay::shared().font(style, weight));
    QObject::connect(
        &AppDisplay::shared(), &AppDisplay::textSizeChanged, widget,
        [widget, style, weight] { widget->setFont(AppDisplay::shared().font(style, weight)); });
}

void followAppearance(QObject *owner, const std::function<void()> &apply)
{
    apply();
    QObject::connect(&AppDisplay::shared(), &AppDisplay::appearanceChanged, owner, apply);
}

namespace {

class FontChangeFollower : public QObject {
public:
    FontChangeFollower(QWidget *widget, std::function<void()> apply)
        : QObject(widget)
        , m_apply(std::move(apply))
    {
        widget->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == parent() && event->type() == QEvent::FontChange)
            m_apply();
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_apply;
};

} // namespace

void followFont(QWidget *widget, const std::function<void()> &apply)
{
    apply();
    new FontChangeFollower(widget, apply);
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

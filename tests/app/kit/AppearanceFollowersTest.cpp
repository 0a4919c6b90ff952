#include "app/kit/AppDisplay.h"
#include "app/kit/AppPalette.h"
#include "app/kit/SymbolIcon.h"
#include "app/kit/TextLabels.h"
#include "app/services/AppSettings.h"
#include "tests/app/shell/ShellTestEnvironment.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace brivalen {
namespace {

// What the kit gives views so that they follow a change of appearance made while they are shown.
class AppearanceFollowersTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        test::resetShellState();
        switchTo("light");
    }
    void TearDown() override { test::resetShellState(); }

    static void switchTo(const char *appearance)
    {
        AppSettings::shared().setValue(QLatin1String(AppSettings::appearance),
                                       QString::fromLatin1(appearance));
        QApplication::processEvents();
    }

    static MacColorTraits traits(MacColorTraits::UserInterfaceStyle style)
    {
        MacColorTraits made;
        made.userInterfaceStyle = style;
        return made;
    }

    // The colour of the opaque pixels of a drawing (the symbols are drawn in one colour).
    static QColor inkOf(const QImage &image)
    {
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QColor pixel = image.pixelColor(x, y);
                if (pixel.alpha() == 255)
                    return pixel;
            }
        }
        return {};
    }
};

using Style = MacColorTraits::UserInterfaceStyle;

TEST_F(AppearanceFollowersTest, IconsDrawInTheColoursOfTheAppearanceInForceWhenDrawn)
{
    const QIcon accent = symbolIcon(QStringLiteral("plus"), JournalColor::accent);
    const QIcon selectable =
        symbolIcon(QStringLiteral("plus"), JournalColor::accent, JournalColor::onAccent);
    const QIcon text = symbolIcon(QStringLiteral("plus"), QPalette::Text);
    ASSERT_FALSE(accent.isNull());
    struct Case {
        const char *appearance;
        Style style;
    };
    for (const Case &test :
         {Case{"light", Style::light}, Case{"dark", Style::dark}, Case{"light", Style::light}}) {
        switchTo(test.appearance);
        EXPECT_EQ(inkOf(accent.pixmap(32).toImage()),
                  journalColor(JournalColor::accent, traits(test.style)))
            << test.appearance;
        EXPECT_EQ(inkOf(selectable.pixmap(32, QIcon::Selected).toImage()),
                  journalColor(JournalColor::onAccent, traits(test.style)))
            << test.appearance;
        EXPECT_EQ(inkOf(text.pixmap(32).toImage()),
                  journalWindowPalette(traits(test.style)).color(QPalette::Text))
            << test.appearance;
    }
}

TEST_F(AppearanceFollowersTest, PaletteRolesPicturesAndStyleSheetsFollow)
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *warning = new QLabel(QStringLiteral("Attention"));
    setJournalColor(warning, QPalette::WindowText, JournalColor::warning);
    // Setting the role again replaces its colour.
    setJournalColor(warning, QPalette::WindowText, JournalColor::danger);
    auto *symbol = new QLabel;
    showSymbol(symbol, QStringLiteral("plus"), 24, JournalColor::success);
    auto *prominent = new QPushButton(QStringLiteral("Continuer"));
    setJournalStyleSheet(prominent, [] {
        return QStringLiteral("QPushButton { color: %1; }")
            .arg(journalColor(JournalColor::accent).name());
    });
    for (QWidget *widget : {static_cast<QWidget *>(warning), static_cast<QWidget *>(symbol),
                            static_cast<QWidget *>(prominent)})
        layout->addWidget(widget);
    window.show();

    for (const Style style : {Style::light, Style::dark, Style::light}) {
        switchTo(style == Style::dark ? "dark" : "light");
        const MacColorTraits now = traits(style);
        EXPECT_EQ(warning->palette().color(QPalette::WindowText),
                  journalColor(JournalColor::danger, now));
        // The other roles still come from the window's palette.
        EXPECT_EQ(warning->palette().color(QPalette::Window),
                  journalWindowPalette(now).color(QPalette::Window));
        EXPECT_EQ(inkOf(symbol->pixmap().toImage()), journalColor(JournalColor::success, now));
        EXPECT_EQ(prominent->palette().color(QPalette::ButtonText),
                  journalColor(JournalColor::accent, now));
    }
}

// A widget drawn through a style sheet takes the new palette of the application too: a list with
// a transparent background draws its rows in the new text colour.
TEST_F(AppearanceFollowersTest, WidgetsWithAStyleSheetTakeTheNewPalette)
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *list = new QListView;
    list->setStyleSheet(QStringLiteral("QListView { background: transparent; }"));
    auto *row = new QPushButton(QStringLiteral("Affichage"));
    row->setStyleSheet(QStringLiteral("QPushButton { padding: 5px 6px; text-align: left; }"));
    layout->addWidget(list);
    layout->addWidget(row);
    window.show();
    for (const Style style : {Style::light, Style::dark, Style::light}) {
        switchTo(style == Style::dark ? "dark" : "light");
        const QPalette expected = journalWindowPalette(traits(style));
        EXPECT_EQ(list->palette().color(QPalette::Text), expected.color(QPalette::Text));
        EXPECT_EQ(row->palette().color(QPalette::ButtonText), expected.color(QPalette::ButtonText));
    }
}

} // namespace
} // namespace brivalen

/*
 * Drives the preferences through the application's shared singletons and checks what comes out of
 * them: parsed enums, colours, font sizes, durations, locales and translated texts. Several tests
 * write a raw string into AppSettings and read AppDisplay or the QApplication palette on the next
 * line, so a setting has to take effect at once, without a turn of the event loop. The singletons
 * outlive a test, which is why the fixture resets them and the tests change settings without
 * putting them back.
 */
#include "app/kit/AppDisplay.h"
#include "app/kit/AppPalette.h"
#include "app/kit/FormattedDuration.h"
#include "app/services/AppLanguageState.h"
#include "app/services/AppPreferences.h"
#include "app/services/AppSettings.h"
#include "app/services/DailyReminder.h"
#include "core/foundation/Keychain.h"
#include "tests/app/shell/ShellTestEnvironment.h"

#include <QApplication>
#include <QCheckBox>
#include <QStyle>
#include <QStyleOptionButton>

#include <gtest/gtest.h>

namespace brivalen {
namespace {

class ShellPreferencesTest : public ::testing::Test {
protected:
    // Reset on both sides: before, so that nothing an earlier suite stored is read here, and
    // after, so that a dark palette or a doubled text size does not leak into the next one.
    void SetUp() override { test::resetShellState(); }
    void TearDown() override { test::resetShellState(); }
};

TEST_F(ShellPreferencesTest, RawValuesAreExact)
{
    EXPECT_EQ(appAppearanceFromRaw(QStringLiteral("dark")), AppAppearance::dark);
    // Matching is case-sensitive and a miss gives an empty optional, so the caller picks the
    // fallback itself.
    EXPECT_FALSE(appAppearanceFromRaw(QStringLiteral("Dark")).has_value());
    EXPECT_EQ(appTextSizeFromRaw(QStringLiteral("extraLarge")), AppTextSize::extraLarge);
    EXPECT_EQ(appLockDelayFromRaw(60), AppLockDelay::oneMinute);
    // A delay between two known ones is refused, not rounded to the nearest.
    EXPECT_FALSE(appLockDelayFromRaw(90).has_value());
    EXPECT_DOUBLE_EQ(fontScale(QStringLiteral("accessible")), 2.0);
    // Unlike the parsers above, fontScale has a fallback of its own: an unknown name leaves the
    // text at its normal size.
    EXPECT_DOUBLE_EQ(fontScale(QStringLiteral("huge")), 1.0);
}

TEST_F(ShellPreferencesTest, PaletteVariants)
{
    using S = MacColorTraits::UserInterfaceStyle;
    using C = MacColorTraits::AccessibilityContrast;
    // Under high contrast the colour moves away from the background: pale red on dark, deep red on
    // light.
    EXPECT_EQ(journalColor(JournalColor::danger, {S::dark, C::high}), QColor(254, 202, 202));
    EXPECT_EQ(journalColor(JournalColor::danger, {S::light, C::high}), QColor(153, 27, 27));
    // The colour on the accent depends on the style alone; both contrasts must give the same
    // answer.
    for (C contrast : {C::normal, C::high}) {
        EXPECT_EQ(journalColor(JournalColor::onAccent, {S::light, contrast}), QColor(Qt::white));
        EXPECT_EQ(journalColor(JournalColor::onAccent, {S::dark, contrast}), QColor(Qt::black));
    }
}

TEST_F(ShellPreferencesTest, StoredAppearanceSwitchesThePalette)
{
    AppSettings::shared().setValue(QLatin1String(AppSettings::appearance), QStringLiteral("dark"));
    EXPECT_EQ(AppDisplay::shared().traits().userInterfaceStyle,
              MacColorTraits::UserInterfaceStyle::dark);
    // Lightness runs from 0 to 255, so below 128 is the dark half. The application-wide palette is
    // read here, to show that the setting reaches it and not just AppDisplay.
    EXPECT_LT(QApplication::palette().color(QPalette::Window).lightness(), 128);
    EXPECT_EQ(QApplication::palette().color(QPalette::Highlight), QColor(179, 166, 255));
    // A value that cannot be parsed falls back to the system's appearance and does not keep the
    // dark one set before.
    AppSettings::shared().setValue(QLatin1String(AppSettings::appearance), QStringLiteral("Dark"));
    EXPECT_EQ(AppDisplay::shared().appearance(), AppAppearance::system);
}

TEST_F(ShellPreferencesTest, TextSizeScalesFonts)
{
    // Taken at the default size just after the reset; both later comparisons refer to it. A body
    // of 10 pt has to become 13 pt.
    const double body = AppDisplay::shared().font(AppTextStyle::body).pointSizeF();
    AppSettings::shared().setValue(QLatin1String(AppSettings::textSize),
                                   QStringLiteral("extraLarge"));
    EXPECT_NEAR(AppDisplay::shared().font(AppTextStyle::body).pointSizeF(), body * 1.3, 0.01);
    // Coming back to the first size shows that a scale applies to the base size: multiplied onto
    // the current one, a fallback of 1.0 would leave the text enlarged.
    AppSettings::shared().setValue(QLatin1String(AppSettings::textSize), QStringLiteral("bogus"));
    EXPECT_NEAR(AppDisplay::shared().font(AppTextStyle::body).pointSizeF(), body, 0.01);
}

// A check box's mark is as large as the text beside it, and an unchecked box stands out from the
// window in dark as in light.
TEST_F(ShellPreferencesTest, CheckBoxMarksFollowTheTextSizeAndShowTheirEdgeInDark)
{
    QWidget window;
    window.setAutoFillBackground(true);
    auto *box = new QCheckBox(QStringLiteral("Rappel quotidien"), &window);
    // Asks for the style again at each call, so a style replaced or updated by a settings change
    // is the one measured.
    const auto markSide = [&] {
        return box->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, box);
    };
    const int system = markSide();
    AppSettings::shared().setValue(QLatin1String(AppSettings::textSize),
                                   QStringLiteral("accessible"));
    // The text doubles at this size; 1.8 leaves room for rounding. A mark of 16 px must reach at
    // least int(28.8), which is 28.
    EXPECT_GE(markSide(), int(system * 1.8)) << system;

    // How far the edge of the unchecked mark is from the window's grey.
    const auto edgeContrast = [&] {
        // The size is taken anew for each measure, and the window is fitted to the box so that the
        // grab holds all of it. The box sits at the window's origin, so its mark's rectangle also
        // serves as image coordinates.
        box->adjustSize();
        window.resize(box->size());
        const QImage image = window.grab().toImage();
        QStyleOptionButton option;
        option.initFrom(box);
        const QRect mark = box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, box);
        const int background = qGray(window.palette().color(QPalette::Window).rgb());
        int strongest = 0;
        for (int x = mark.left(); x <= mark.right(); ++x) {
            // Looks at the two outermost rows at the top and the bottom, since a style may draw
            // the outline one pixel in. The strongest difference counts: an edge of grey 120 on a
            // background of 50 gives 70.
            for (int y : {mark.top(), mark.top() + 1, mark.bottom() - 1, mark.bottom()})
                strongest = std::max(strongest, std::abs(qGray(image.pixel(x, y)) - background));
        }
        return strongest;
    };
    // The accessible text size set above is still in force, so both appearances are judged on the
    // enlarged mark.
    for (const char *appearance : {"light", "dark"}) {
        SCOPED_TRACE(appearance);
        AppSettings::shared().setValue(QLatin1String(AppSettings::appearance),
                                       QLatin1String(appearance));
        EXPECT_GE(edgeContrast(), 60);
    }
}

TEST_F(ShellPreferencesTest, DurationsInWideUnits)
{
    const QLocale french(QStringLiteral("fr"));
    // 3,723,000 ms is 3,600,000 + 120,000 + 3,000. In French the hours and seconds are tied to
    // their number by a no-break space while the minutes have a plain one, so the comparison is
    // exact to the character.
    EXPECT_EQ(formattedDuration(3'723'000, french),
              QString::fromUtf8("1\u00a0heure, 2 minutes et 3\u00a0secondes"));
    EXPECT_EQ(formattedDuration(60'000, french), QStringLiteral("1 minute"));
    // Parts that are zero are left out, and a half second rounds up: 1,500 ms reads as 2 seconds.
    EXPECT_EQ(formattedDuration(1'500, french), QString::fromUtf8("2\u00a0secondes"));
    EXPECT_EQ(formattedDuration(3'723'000, QLocale(QStringLiteral("en"))),
              QStringLiteral("1 hour, 2 minutes, 3 seconds"));
}

TEST_F(ShellPreferencesTest, ReminderTimes)
{
    // Minutes since midnight: 1260 is 21 × 60. Below zero gives midnight. Past the day's end only
    // the hour is capped and the minutes stay the remainder: 1450 is 24 h 10, which becomes 23:10.
    const QList<QPair<qint64, ReminderTime>> rows = {
        {1260, {21, 0}}, {0, {0, 0}},     {1439, {23, 59}}, {-5, {0, 0}},
        {-600, {0, 0}},  {1500, {23, 0}}, {1450, {23, 10}}};
    for (const auto &[minutes, expected] : rows) {
        SCOPED_TRACE(minutes);
        EXPECT_EQ(reminderTime(minutes), expected);
    }
}

TEST_F(ShellPreferencesTest, LanguageCodesAreExact)
{
    AppLanguageState &state = AppLanguageState::shared();
    // Refused codes follow accepted ones, as "EN" follows "en", so the rows also show that a
    // refused code does not leave the earlier one stored.
    const QList<QPair<QString, QString>> rows = {
        {"en", "en"},           {"EN", ""}, {"pt-BR", "pt-BR"}, {"pt_BR", ""},
        {"zh-Hans", "zh-Hans"}, {"zh", ""}, {"xx", ""},         {"", ""}};
    for (const auto &[code, stored] : rows) {
        SCOPED_TRACE(code.toStdString());
        state.setLanguage(code);
        EXPECT_EQ(state.stored(), stored);
    }
}

TEST_F(ShellPreferencesTest, EnglishTranslatesTextsLive)
{
    AppLanguageState::shared().setLanguage(QStringLiteral("en"));
    EXPECT_EQ(appLocale().language(), QLocale::English);
    EXPECT_EQ(QCoreApplication::translate("DailyReminder", "Un moment pour vous"),
              QStringLiteral("A moment for you"));
    // Coming straight after English, this also shows that the English texts are withdrawn;
    // otherwise the lookup below would still find them.
    AppLanguageState::shared().setLanguage(QStringLiteral("de"));
    // A supported language without translations: the locale follows it, the texts the system.
    EXPECT_EQ(appLocale().language(), QLocale::German);
    EXPECT_EQ(QCoreApplication::translate("DailyReminder", "Un moment pour vous"),
              QStringLiteral("Un moment pour vous"));
}

TEST_F(ShellPreferencesTest, TheKeyringsErrorsAreWrittenInTheLanguageInForce)
{
    using Reason = KeychainError::Reason;
    struct Row {
        Reason reason;
        QString english;
    };
    // The rows hold a reason and not a finished error, so each error is built and described after
    // the language is set.
    const QList<Row> rows{
        {Reason::locked, QStringLiteral("The system keyring is locked. Unlock it (by logging in to "
                                        "your session or in the password manager), then try "
                                        "again.")},
        {Reason::noCollection,
         QStringLiteral("The system keyring has no default keyring to keep passwords in. Create "
                        "one in the password manager, then try again.")},
        {Reason::serviceUnavailable,
         QStringLiteral(
             "The system keyring service is not responding. Check that it is running "
             "(GNOME Keyring, for example), then try again: Brivalen reconnects to it as "
             "soon as it is back.")},
        {Reason::other, QStringLiteral("The keyring returned an error (36).")}};
    AppLanguageState::shared().setLanguage(QStringLiteral("en"));
    // The code is 36 in every row, yet just the last text shows it: for the other reasons the
    // reason alone picks the sentence.
    for (const Row &row : rows)
        EXPECT_EQ(KeychainError(36, {}, row.reason).description(), row.english);
    AppLanguageState::shared().setLanguage(QStringLiteral("fr"));
    // An error made without a reason reads like Reason::other.
    EXPECT_EQ(KeychainError(36).description(),
              QStringLiteral("Le trousseau a renvoyé une erreur (36)."));
}

} // namespace
} // namespace brivalen

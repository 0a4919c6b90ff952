#include "app/kit/AppDisplay.h"
#include "app/settings/SettingsView.h"
#include "core/caldav/CalendarSettings.h"
#include "tests/app/calendar/CalendarAppSeeding.h"
#include "tests/app/library/LibraryAppFixture.h"

#include <QAbstractButton>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

namespace brivalen::test {
namespace {

// The application at the system's text size and at the largest.
using LibraryTextSizeWidthAppTest = LibraryAppAtTextSizeFixture;

// The sidebar's buttons as wide as their titles need.
void expectSidebarButtonsWhole(LibraryView &view)
{
    for (QToolButton *button : view.columns()->sidebar()->findChildren<QToolButton *>()) {
        if (button->isVisible() && !button->text().isEmpty())
            EXPECT_GE(button->width(), button->sizeHint().width()) << button->text().toStdString();
    }
}

// The window keeps the size it was given: the columns of each screen fit inside it.
TEST_P(LibraryTextSizeWidthAppTest, TheAgendaAndTheWeekFitTheWindowsFirstSize)
{
    ASSERT_TRUE(brivalen::test::waitFor([&] { return !model().state().journalLoading; }));
    m_window->resize(1150, 780);
    settleWindowLayouts();
    ASSERT_EQ(m_window->width(), 1150);

    const auto expectFits = [&](const char *where) {
        SCOPED_TRACE(where);
        settleWindowLayouts();
        QCoreApplication::processEvents();
        EXPECT_EQ(m_window->width(), 1150);
        EXPECT_LE(m_window->minimumWidth(), 1150);
        expectSidebarButtonsWhole(view());
    };
    clickSidebar(SidebarItem::agenda());
    expectFits("the agenda");
    clickSidebar(SidebarItem::calendar());
    auto *week =
        m_window->findChild<QAbstractButton *>(QStringLiteral("calendar.overview.period.week"));
    ASSERT_TRUE(week);
    week->click();
    expectFits("the calendar's week");
    clickSidebar(SidebarItem::agenda());
    expectFits("the agenda again");
}

// The account card of Réglages › Calendriers is as large as its texts, an address that cannot
// wrap included: at the text size it opens with, and at the other one chosen while it is shown.
TEST_P(LibraryTextSizeWidthAppTest, TheCalendarAccountCardShowsItsTextsWhole)
{
    seedAppCalendars(*m_app, {}, QStringLiteral("Atelier"));
    AppEnvironment &environment = m_app->environment();
    CalendarSettingsStore store(environment.layout(), environment.fileSystem());
    CalendarSettings stored = store.load();
    stored.accounts[0].server = QStringLiteral("https://nuage.atelier-lune.fr/remote.php/dav");
    store.save(stored);
    QFuture<void> reload = m_app->calendars().reload();
    ASSERT_TRUE(brivalen::test::waitFor([&] { return reload.isFinished(); }));
    QCoreApplication::processEvents();
    ASSERT_EQ(m_app->calendars().accounts().size(), 1);

    SettingsWindow *window = m_app->openSettings();
    ASSERT_TRUE(window);
    window->resize(SettingsView::minimumFrameWidth, SettingsView::minimumFrameHeight);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    auto *settings = window->findChild<SettingsView *>();
    ASSERT_TRUE(settings);
    settings->selectCategory(MacSettingsCategory::calendars);
    QCoreApplication::processEvents();

    const QString other =
        QLatin1String(GetParam()) == QLatin1String("system") ? "accessible" : "system";
    for (const QString &size : {QString::fromLatin1(GetParam()), other}) {
        SCOPED_TRACE(size.toStdString());
        // Chosen on the appearance page, as the user does, then back to the calendars.
        settings->selectCategory(MacSettingsCategory::appearance);
        QCoreApplication::processEvents();
        AppSettings::shared().setValue(QLatin1String(AppSettings::textSize), size);
        QCoreApplication::processEvents();
        settings->selectCategory(MacSettingsCategory::calendars);
        QCoreApplication::processEvents();
        settleWindowLayouts();
        auto *card =
            settings->page()->findChild<QPushButton *>(QStringLiteral("settings.calendars.account"));
        ASSERT_TRUE(card);
        const QList<QLabel *> labels = card->findChildren<QLabel *>();
        ASSERT_EQ(labels.size(), 3);
        for (QLabel *label : labels) {
            SCOPED_TRACE(label->text().toStdString());
            EXPECT_TRUE(card->rect().contains(label->geometry()))
                << label->geometry().right() << "," << label->geometry().bottom() << " in a card "
                << card->width() << "×" << card->height();
            EXPECT_GE(label->width(), label->minimumSizeHint().width());
            EXPECT_GE(label->height(), label->heightForWidth(label->width()));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(TextSizes, LibraryTextSizeWidthAppTest,
                         ::testing::Values("system", "accessible"));

} // namespace
} // namespace brivalen::test

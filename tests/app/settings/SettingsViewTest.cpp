/*
 * Drives the settings view with clicks and combo box signals, then checks the widgets on show, the
 * values left in the shared AppSettings and the state of the services behind the view. The fixture
 * builds a lock controller, a location capture and a reminder schedule, passes raw pointers to
 * them in a SettingsServices value and keeps the view in m_view, where the lookup and visibility
 * helpers read it. A view must therefore be in m_view before find(), select() or shown() is
 * called. Widgets are found by object name and French texts are compared literally, so renaming or
 * rewording one fails the tests that use it.
 */
#include "app/settings/SettingsView.h"

#include "app/audio/AudioSessionController.h"
#include "app/kit/WarningRow.h"
#include "app/services/AppLanguageState.h"
#include "app/services/AppLockController.h"
#include "app/services/AppSettings.h"
#include "app/services/CaptureRequests.h"
#include "app/services/DailyReminder.h"
#include "app/services/LocationSetting.h"
#include "app/settings/FeedbackView.h"
#include "app/settings/SettingsPages.h"
#include "core/foundation/WallClock.h"
#include "tests/app/shell/ShellFakes.h"
#include "tests/app/shell/ShellTestEnvironment.h"

#include <QAbstractEventDispatcher>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyleOptionComboBox>
#include <QTest>
#include <QTimeEdit>
#include <QToolButton>

#include <gtest/gtest.h>

namespace brivalen {
namespace {

using Outcome = OwnerAuthenticationResult::Outcome;

// Availability is a plain public flag read at each call, so a test can turn it off before the view
// asks. show() drops its message: the reminder tests look at what the schedule holds, not at what
// was displayed.
class SwitchableNotifications final : public NotificationPresenter {
public:
    bool isAvailable() const override { return available; }
    void show(const QString &, const QString &) override {}
    bool available = true;
};

class SettingsViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Comes before the services are made, because the lock controller is built on the shared
        // AppSettings and must not start from values an earlier test stored.
        test::resetShellState();
        m_lock =
            std::make_unique<AppLockController>(AppSettings::shared(), m_lockClock, m_authenticator,
                                                m_covers, CaptureRequests::shared());
        // The source factory returns null, so no test here has a position source.
        // PlacesWithoutALocationServiceWarn depends on this.
        m_location =
            makeLocationCapture([](QObject *) -> QGeoPositionInfoSource * { return nullptr; });
        m_reminders = std::make_unique<DailyReminderSchedule>(m_notifications, m_clock);
    }
    void TearDown() override
    {
        // The view goes first: it was given raw pointers to the lock, location and reminder
        // objects, which stay alive until the fixture itself is destroyed.
        m_view.reset();
        test::resetShellState();
    }

    SettingsServices services()
    {
        // The pointers stay owned by the fixture, while the audio controller is new at each call.
        // makeSyncPage and makeVaultOverview are left unset; a test that needs those pages fills
        // them in on the returned value.
        return {m_lock.get(), m_location.get(), std::make_shared<AudioSessionController>(),
                m_reminders.get(), &m_notifications};
    }

    SettingsView &open(std::optional<SettingsPage> page = std::nullopt)
    {
        // The new view is built before the assignment destroys the one already in m_view, so two
        // exist for a moment. A reference returned by an earlier open() is dangling afterwards.
        m_view = std::make_unique<SettingsView>(services(), QList<Memo>(), page,
                                                [this] { ++m_onboardingAsked; });
        m_view->show();
        // EXPECT rather than ASSERT, since GoogleTest's fatal assertions need a function that
        // returns void.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(m_view.get()));
        return *m_view;
    }

    template <typename T> T *find(const QString &name)
    {
        // Searches the whole view, sidebar included, not just the current page. A missing widget
        // is recorded as a failure, and null is still returned to the caller.
        auto *found = m_view->findChild<T *>(name);
        EXPECT_NE(found, nullptr) << name.toStdString();
        return found;
    }

    void select(MacSettingsCategory category)
    {
        // Goes through the sidebar button as a user would, whereas selectCategory() sets the
        // category directly. The button's name is the prefix plus the raw value, such as
        // "settings.category.writing".
        QTest::mouseClick(
            find<QToolButton>(QStringLiteral("settings.category.") + rawValue(category)),
            Qt::LeftButton);
        QCoreApplication::processEvents();
    }

    // isVisibleTo() asks whether the widget would be visible if the view were, so the result does
    // not hang on the window's own state. Null counts as not shown.
    bool shown(QWidget *widget) { return widget && widget->isVisibleTo(m_view.get()); }

    // Every picker shows its current choice whole, on every page, with each of its choices.
    void expectEveryPickerWhole()
    {
        for (MacSettingsCategory category : availableMacSettingsCategories()) {
            select(category);
            QCoreApplication::processEvents();
            for (QComboBox *picker : m_view->page()->findChildren<QComboBox *>()) {
                if (!shown(picker))
                    continue;
                // Kept so that the picker can be put back after its choices are walked through.
                // setCurrentIndex() does not emit activated, the signal by which the tests below
                // make a choice as a user would.
                const int current = picker->currentIndex();
                for (int choice = 0; choice < picker->count(); ++choice) {
                    picker->setCurrentIndex(choice);
                    // A new height follows a new width: the layout settles in a few passes.
                    for (int pass = 0; pass < 4; ++pass)
                        QCoreApplication::processEvents();
                    expectWhole(picker);
                }
                picker->setCurrentIndex(current);
            }
        }
    }

    void expectWhole(QComboBox *picker)
    {
        // The option is filled in by hand because QComboBox's own initStyleOption() is protected.
        // With it the style gives the rectangle left for the text, without the frame and the
        // arrow.
        QStyleOptionComboBox option;
        option.initFrom(picker);
        option.currentText = picker->currentText();
        option.editable = picker->isEditable();
        option.frame = picker->hasFrame();
        const QRect field = picker->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                            QStyle::SC_ComboBoxEditField, picker);
        // Whole on one line, or wrapped over lines the picker is tall enough for where the page
        // is narrower than the choice; never cut at the page's edge.
        SCOPED_TRACE(picker->objectName().toStdString() + ": " +
                     picker->currentText().toStdString());
        // The height of 10000 only leaves room for as many lines as the text needs; the width is
        // what constrains it.
        const QRect wrapped = picker->fontMetrics().boundingRect(
            QRect(0, 0, field.width() - 2, 10000), Qt::TextWordWrap, picker->currentText());
        // Say the field is 120 by 40 and the text 180 wide. It fails the one-line test, then is
        // wrapped at 118: two lines of 18 make 36, which fits in 40. In a field 30 high the same
        // text would fail.
        const bool whole =
            field.width() >= picker->fontMetrics().horizontalAdvance(picker->currentText()) ||
            (wrapped.width() <= field.width() - 2 && wrapped.height() <= field.height());
        EXPECT_TRUE(whole) << picker->width() << "×" << picker->height() << " in "
                           << picker->parentWidget()->width() << ", field " << field.width() << "×"
                           << field.height() << ", wrapped " << wrapped.width() << "×"
                           << wrapped.height();
        // Maps the picker's right edge into the view's coordinates: one that starts at 300 and is
        // 250 wide ends at 550, which must not exceed the view's width.
        EXPECT_LE(picker->mapTo(m_view.get(), QPoint(picker->width(), 0)).x(), m_view->width());
    }

    // Clicks a switch on its box.
    static void clickSwitch(QCheckBox *box)
    {
        // Without a point, mouseClick() aims at the widget's centre, which can miss the part that
        // toggles when the box is stretched wider than its content.
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
    }

    // Declaration order matters: members are destroyed from the last to the first, so the view
    // goes before the services, and the services before the clocks and fakes they were built with.
    test::FakeSuspendAwareClock m_lockClock;
    test::FakeAuthenticator m_authenticator;
    test::FakeCovers m_covers;
    SwitchableNotifications m_notifications;
    SystemWallClock m_clock;
    std::unique_ptr<AppLockController> m_lock;
    std::unique_ptr<LocationCapture> m_location;
    std::unique_ptr<DailyReminderSchedule> m_reminders;
    std::unique_ptr<SettingsView> m_view;
    // Counts the onboarding requests of views made by open(); a test that builds its own view
    // passes its own callback.
    int m_onboardingAsked = 0;
};

TEST_F(SettingsViewTest, CategoriesAreExactAndOnlyBuiltPagesAreListed)
{
    // The round trip covers the whole list of categories, while the button check below covers
    // those available here. The raw values are case-sensitive: "Writing" gives no category.
    for (MacSettingsCategory category : allMacSettingsCategories())
        EXPECT_EQ(macSettingsCategoryFromRaw(rawValue(category)), category);
    EXPECT_FALSE(macSettingsCategoryFromRaw(QStringLiteral("Writing")).has_value());
    EXPECT_EQ(title(MacSettingsCategory::help), QStringLiteral("Aide et retour"));
    EXPECT_EQ(systemImage(MacSettingsCategory::privacy), QStringLiteral("lock.shield"));

    SettingsView &view = open();
    EXPECT_GE(view.minimumWidth(), 800);
    EXPECT_GE(view.minimumHeight(), 520);
    EXPECT_NE(view.findChild<QWidget *>(QStringLiteral("settings.mac.layout")), nullptr);
    for (MacSettingsCategory category : availableMacSettingsCategories())
        find<QToolButton>(QStringLiteral("settings.category.") + rawValue(category));
    EXPECT_NE(view.findChild<QToolButton *>(QStringLiteral("settings.category.sync")), nullptr);
    EXPECT_NE(view.findChild<QToolButton *>(QStringLiteral("settings.category.calendars")),
              nullptr);
}

TEST_F(SettingsViewTest, TheRequestedPageChoosesTheFirstCategory)
{
    // No requested page means writing, and the vault has no category of its own, so it lands on
    // privacy. The page name checked below is also that of privacy, because services() supplies no
    // vault factory; with one, the page would be "settings.page.vault".
    const QList<QPair<std::optional<SettingsPage>, MacSettingsCategory>> rows = {
        {std::nullopt, MacSettingsCategory::writing},
        {SettingsPage::vault, MacSettingsCategory::privacy},
        {SettingsPage::calendars, MacSettingsCategory::calendars},
        {SettingsPage::sync, MacSettingsCategory::sync}};
    for (const auto &[page, category] : rows) {
        SCOPED_TRACE(int(category));
        SettingsView &view = open(page);
        EXPECT_EQ(view.category(), category);
        EXPECT_EQ(view.page()->objectName(), QStringLiteral("settings.page.") + rawValue(category));
    }
}

TEST_F(SettingsViewTest, SelectingACategoryShowsItsPage)
{
    SettingsView &view = open();
    for (MacSettingsCategory category : availableMacSettingsCategories()) {
        SCOPED_TRACE(rawValue(category).toStdString());
        select(category);
        EXPECT_EQ(view.category(), category);
        EXPECT_EQ(view.page()->objectName(), QStringLiteral("settings.page.") + rawValue(category));
        EXPECT_TRUE(find<QToolButton>(QStringLiteral("settings.category.") + rawValue(category))
                        ->isChecked());
    }
}

TEST_F(SettingsViewTest, TheSyncPageAndTheVaultStateComeFromTheirFactories)
{
    // Declared before the view is built because the factory lambda writes to it by reference.
    QList<Memo> given;
    auto withPages = [&] {
        SettingsServices result = services();
        result.makeSyncPage = [&given](const QList<Memo> &memos, QWidget *parent) {
            given = memos;
            // Each factory makes its page a child of the parent it receives, so Qt's parent
            // ownership deletes it.
            auto *page = new QWidget(parent);
            page->setObjectName(QStringLiteral("test.syncPage"));
            return page;
        };
        result.makeVaultOverview = [](QWidget *parent) {
            auto *page = new QWidget(parent);
            page->setObjectName(QStringLiteral("test.vaultOverview"));
            return page;
        };
        return result;
    };
    // One memo with an identifier makes the comparison mean something: an empty list would equal
    // the untouched `given` even if the factory had never run.
    Memo memo;
    memo.metadata.id = MemoID(QDateTime::currentDateTimeUtc());
    // Built directly, since open() passes neither factories nor memos.
    m_view =
        std::make_unique<SettingsView>(withPages(), QList<Memo>{memo}, SettingsPage::sync, [] {});
    m_view->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_view.get()));
    EXPECT_EQ(m_view->category(), MacSettingsCategory::sync);
    EXPECT_NE(m_view->page()->findChild<QWidget *>(QStringLiteral("test.syncPage")), nullptr);
    EXPECT_EQ(given, QList<Memo>{memo});

    // The vault page opens the privacy category with the vault state pushed over it; going back
    // shows the privacy page again.
    m_view = std::make_unique<SettingsView>(withPages(), QList<Memo>(), SettingsPage::vault, [] {});
    m_view->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_view.get()));
    EXPECT_EQ(m_view->category(), MacSettingsCategory::privacy);
    EXPECT_EQ(m_view->page()->objectName(), QStringLiteral("settings.page.vault"));
    EXPECT_NE(m_view->page()->findChild<QWidget *>(QStringLiteral("test.vaultOverview")), nullptr);
    // Back and the link again: the page name alternates between privacy and vault, while the
    // category stays privacy throughout.
    QTest::mouseClick(find<QToolButton>(QStringLiteral("settings.vault.back")), Qt::LeftButton);
    EXPECT_EQ(m_view->page()->objectName(), QStringLiteral("settings.page.privacy"));
    QTest::mouseClick(find<QToolButton>(QStringLiteral("settings.privacy.vault")), Qt::LeftButton);
    EXPECT_EQ(m_view->page()->objectName(), QStringLiteral("settings.page.vault"));
    EXPECT_EQ(m_view->category(), MacSettingsCategory::privacy);
}

TEST_F(SettingsViewTest, WithoutTheFactoriesThePrivacyPageHasNoVaultLink)
{
    // A request for the vault is not an error when nothing can make its page: the privacy page
    // opens instead, without the link that would lead there.
    open(SettingsPage::vault);
    EXPECT_EQ(m_view->page()->objectName(), QStringLiteral("settings.page.privacy"));
    EXPECT_EQ(m_view->findChild<QToolButton *>(QStringLiteral("settings.privacy.vault")), nullptr);
}

TEST_F(SettingsViewTest, TheWindowMakesAFreshViewOnlyWhenTheRequestedPageChanges)
{
    // Declared before the window, so it outlives the window and the view hosted in it.
    SettingsRoute route;
    QWidget window;
    hostSettingsView(&window, route, services());
    window.show();
    auto current = [&] { return window.findChild<SettingsView *>(); };
    SettingsView *first = current();
    ASSERT_NE(first, nullptr);
    // Moves the view off its default category, so that a view made again by mistake would show up
    // as a return to writing.
    first->selectCategory(MacSettingsCategory::about);

    // The route already has no page, so this changes nothing: the same view stays, with the
    // category the user chose.
    route.setPage(std::nullopt);
    QCoreApplication::processEvents();
    EXPECT_EQ(current(), first);
    EXPECT_EQ(first->category(), MacSettingsCategory::about);

    route.setPage(SettingsPage::vault);
    // deleteLater() posts a DeferredDelete event, which processEvents() does not deliver here.
    // Sending it explicitly removes the replaced view, so that current() cannot find it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_NE(current(), nullptr);
    EXPECT_NE(current(), first);
    EXPECT_EQ(current()->category(), MacSettingsCategory::privacy);

    // Going from the vault to no page is a change, so a fresh view opens at its default category.
    route.setPage(std::nullopt);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(current()->category(), MacSettingsCategory::writing);
    EXPECT_GE(window.minimumWidth(), 800);

    current()->selectCategory(MacSettingsCategory::about);
    QTest::mouseClick(
        current()->findChild<QPushButton *>(QStringLiteral("settings.showOnboarding")),
        Qt::LeftButton);
    EXPECT_TRUE(route.showsOnboarding());
}

TEST_F(SettingsViewTest, SwitchingTheReminderOnSchedulesItAtNine)
{
    open();
    auto *box = find<QCheckBox>(QStringLiteral("settings.reminder"));
    auto *time = find<QTimeEdit>(QStringLiteral("settings.reminderTime"));
    EXPECT_FALSE(shown(time));

    // The time field appears with the switch, and the reminder is pending at once with its default
    // time, 21:00.
    clickSwitch(box);
    EXPECT_TRUE(box->isChecked());
    EXPECT_TRUE(AppSettings::shared().boolean(QLatin1String(AppSettings::reminder)));
    EXPECT_TRUE(shown(time));
    const auto pending = m_reminders->pending(dailyReminderIdentifier);
    ASSERT_TRUE(pending.has_value());
    EXPECT_EQ(pending->hour, 21);
    EXPECT_EQ(pending->minute, 0);

    // The setting holds minutes since midnight: 7 × 60 + 5 = 425. The change also reschedules the
    // pending reminder, which is why it is read from the schedule again.
    time->setTime(QTime(7, 5));
    EXPECT_EQ(AppSettings::shared().integer(QLatin1String(AppSettings::reminderMinutes)), 425);
    EXPECT_EQ(m_reminders->pending(dailyReminderIdentifier)->hour, 7);
    EXPECT_EQ(m_reminders->pending(dailyReminderIdentifier)->minute, 5);

    clickSwitch(box);
    EXPECT_FALSE(m_reminders->pending(dailyReminderIdentifier).has_value());
    EXPECT_FALSE(shown(time));
}

TEST_F(SettingsViewTest, WithoutNotificationsTheReminderTurnsBackOffWithAWarning)
{
    // Set before the click, so the attempt to switch on meets a presenter that is unavailable. The
    // box, the stored setting and the schedule must then all end up off.
    m_notifications.available = false;
    SettingsView &view = open();
    auto *box = find<QCheckBox>(QStringLiteral("settings.reminder"));
    clickSwitch(box);

    EXPECT_FALSE(box->isChecked());
    EXPECT_FALSE(AppSettings::shared().boolean(QLatin1String(AppSettings::reminder)));
    EXPECT_TRUE(view.isReminderRefused());
    EXPECT_FALSE(m_reminders->pending(dailyReminderIdentifier).has_value());
    WarningRow *warning = nullptr;
    // The page may hold warning rows that are hidden, so only one that is shown counts.
    for (auto *row : view.page()->findChildren<WarningRow *>()) {
        if (shown(row))
            warning = row;
    }
    ASSERT_NE(warning, nullptr);
    EXPECT_EQ(warning->message(), QStringLiteral("Aucun service de notifications ne fonctionne sur "
                                                 "cet ordinateur : le rappel ne pourrait pas "
                                                 "s'afficher."));
}

TEST_F(SettingsViewTest, WritingPageStoresPromptsAndQuality)
{
    open();
    auto *prompts = find<QCheckBox>(QStringLiteral("settings.prompts"));
    EXPECT_TRUE(prompts->isChecked());
    clickSwitch(prompts);
    EXPECT_FALSE(AppSettings::shared().boolean(QLatin1String(AppSettings::prompts), true));

    auto *quality = find<QComboBox>(QStringLiteral("settings.audioProfile"));
    ASSERT_EQ(quality->count(), 2);
    EXPECT_EQ(quality->currentData().toString(), QStringLiteral("voice"));
    EXPECT_EQ(quality->itemText(1), QStringLiteral("Archive — environ 518 Mo par heure"));
    // setCurrentIndex() alone does not emit activated, which QComboBox reserves for a choice by
    // the user. The test emits it by hand to stand for that choice; the other picker tests do the
    // same.
    quality->setCurrentIndex(1);
    Q_EMIT quality->activated(1);
    EXPECT_EQ(AppSettings::shared().string(QLatin1String(AppSettings::audioProfile)),
              QStringLiteral("archive"));
}

TEST_F(SettingsViewTest, EveryPickerShowsItsChoiceWholeAtTheWindowsFirstSize)
{
    open();
    m_view->resize(SettingsView::idealFrameWidth, SettingsView::idealFrameHeight);
    QCoreApplication::processEvents();
    expectEveryPickerWhole();
}

TEST_F(SettingsViewTest, TheLargestTextSizeCutsNoTitleAndTheSystemSizeBringsTheSizesBack)
{
    open();
    select(MacSettingsCategory::appearance);
    // Looks the pickers up by name at each call, so no pointer is kept across a change of text
    // size, and returns their size hints in a map that can be compared as a whole.
    const auto measure = [&] {
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        QMap<QString, QSize> sizes;
        for (const QString &name :
             {QStringLiteral("settings.appearance"), QStringLiteral("settings.textSize"),
              QStringLiteral("settings.language")})
            sizes.insert(name, find<QComboBox>(name)->sizeHint());
        return sizes;
    };
    const QMap<QString, QSize> system = measure();
    const auto chooseSize = [&](const QString &size) {
        auto *picker = find<QComboBox>(QStringLiteral("settings.textSize"));
        const int index = picker->findData(size);
        picker->setCurrentIndex(index);
        Q_EMIT picker->activated(index);
    };

    chooseSize(QStringLiteral("accessible"));
    const QMap<QString, QSize> largest = measure();
    for (const QString &name : system.keys())
        EXPECT_GT(largest[name].height(), system[name].height()) << name.toStdString();
    // Every category's title is whole in the settings' sidebar.
    for (QToolButton *row : m_view->findChildren<QToolButton *>()) {
        // Other tool buttons, such as the licence one, share the view; the name prefix keeps the
        // sidebar's rows alone.
        if (!row->objectName().startsWith(QLatin1String("settings.category.")))
            continue;
        EXPECT_GE(row->width(), row->sizeHint().width()) << row->text().toStdString();
    }
    expectEveryPickerWhole();
    // expectEveryPickerWhole() leaves the last category selected, while chooseSize() and measure()
    // need the pickers of the appearance page.
    select(MacSettingsCategory::appearance);

    chooseSize(QStringLiteral("system"));
    // Exact equality: after the return to the system size, no hint may keep a pixel of the larger
    // text.
    EXPECT_EQ(measure(), system);
}

// A picker's own timers (its choices measured again a moment after they were added) come at any
// time after the page is shown, sooner or later on a loaded machine: when they come, each picker
// keeps the width the page gave it.
TEST_F(SettingsViewTest, APickerKeepsItsPlaceInThePageWhenItsTimersCome)
{
    // Stored before the view exists, so its pages are built at the largest size rather than
    // changed to it.
    AppSettings::shared().setValue(QLatin1String(AppSettings::textSize),
                                   QLatin1String("accessible"));
    open();
    m_view->resize(SettingsView::minimumFrameWidth, SettingsView::minimumFrameHeight);
    QCoreApplication::processEvents();
    for (MacSettingsCategory category : availableMacSettingsCategories()) {
        select(category);
        const QList<QComboBox *> pickers = m_view->page()->findChildren<QComboBox *>();
        for (QComboBox *picker : pickers) {
            QList<QObject *> parts = picker->findChildren<QObject *>();
            // findChildren() leaves out the object it is called on, and the picker may have timers
            // of its own.
            parts.prepend(picker);
            for (QObject *part : parts) {
                // registeredTimers() returns a list by value, so a handler that stops or starts a
                // timer does not disturb this loop.
                for (const auto &timer :
                     QAbstractEventDispatcher::instance()->registeredTimers(part)) {
                    // An event with the timer's own id, sent directly, runs the handler at once.
                    // The test thus neither waits for the delay nor depends on the machine's load.
                    QTimerEvent event(timer.timerId);
                    QCoreApplication::sendEvent(part, &event);
                }
            }
        }
        // A second loop, after the timers of all the page's pickers, because one picker's handler
        // can move or resize another.
        for (QComboBox *picker : pickers) {
            if (shown(picker))
                expectWhole(picker);
        }
    }
}

TEST_F(SettingsViewTest, DisplayPageStoresAppearanceSizeAndLanguage)
{
    open();
    select(MacSettingsCategory::appearance);
    auto *appearance = find<QComboBox>(QStringLiteral("settings.appearance"));
    EXPECT_EQ(appearance->currentText(), QStringLiteral("Apparence du système"));
    appearance->setCurrentIndex(2);
    Q_EMIT appearance->activated(2);
    EXPECT_EQ(AppSettings::shared().string(QLatin1String(AppSettings::appearance)),
              QStringLiteral("dark"));

    auto *size = find<QComboBox>(QStringLiteral("settings.textSize"));
    EXPECT_EQ(size->itemText(1), QStringLiteral("Normale"));
    EXPECT_EQ(size->itemData(1).toString(), QStringLiteral("large"));

    EXPECT_EQ(find<QLabel>(QStringLiteral("settings.microphone"))->text(),
              QStringLiteral("Autorisé"));

    auto *language = find<QComboBox>(QStringLiteral("settings.language"));
    QWidget *page = m_view->page();
    // The system's language and the languages the application is translated into, no other.
    QStringList options;
    // Joins label and data to check both, and their order, in one comparison. The system's entry
    // has empty data, hence "Langue du système=" with nothing after the sign.
    for (int i = 0; i < language->count(); ++i)
        options << language->itemText(i) + QLatin1Char('=') + language->itemData(i).toString();
    EXPECT_EQ(options, QStringList({QStringLiteral("Langue du système="),
                                    QStringLiteral("English=en"), QStringLiteral("Français=fr")}));
    const int english = language->findData(QStringLiteral("en"));
    language->setCurrentIndex(english);
    Q_EMIT language->activated(english);
    EXPECT_EQ(AppSettings::shared().string(QLatin1String(AppSettings::language)),
              QStringLiteral("en"));
    EXPECT_EQ(appLocale().language(), QLocale::English);
    // The page is made again in the new language.
    QCoreApplication::processEvents();
    // From here on `appearance`, `size` and `language` belong to the former page, so the widgets
    // are looked up again.
    EXPECT_NE(m_view->page(), page);
    EXPECT_EQ(m_view->category(), MacSettingsCategory::appearance);
    EXPECT_EQ(find<QToolButton>(QStringLiteral("settings.category.writing"))->text(),
              QStringLiteral("Writing"));
    // Searched from the current page, so that a picker of the former one cannot be taken for it.
    EXPECT_EQ(
        m_view->page()->findChild<QComboBox *>(QStringLiteral("settings.appearance"))->itemText(2),
        QStringLiteral("Dark"));
}

TEST_F(SettingsViewTest, LanguageLabelsNameEachLanguageInItself)
{
    EXPECT_EQ(languageOptionLabel(QStringLiteral("fr")), QStringLiteral("Français"));
    EXPECT_EQ(languageOptionLabel(QStringLiteral("pt-BR")), QStringLiteral("Português (Brasil)"));
    // A code with no known language comes back unchanged instead of giving an empty label.
    EXPECT_EQ(languageOptionLabel(QStringLiteral("qq")), QStringLiteral("qq"));
}

TEST_F(SettingsViewTest, TheLockSwitchFollowsTheAuthentication)
{
    open();
    select(MacSettingsCategory::privacy);
    auto *box = find<QCheckBox>(QStringLiteral("settings.appLock"));
    auto *delay = find<QComboBox>(QStringLiteral("settings.lockDelay"));
    EXPECT_TRUE(box->isEnabled());
    EXPECT_FALSE(shown(delay));

    // Cancelled: stays off, no warning.
    clickSwitch(box);
    // The click alone does not switch the lock on: the box stays off while the authentication is
    // pending, and turns on only with a success.
    EXPECT_FALSE(box->isChecked());
    ASSERT_EQ(m_authenticator.pending.size(), 1u);
    m_authenticator.answer(Outcome::cancelled);
    EXPECT_FALSE(box->isChecked());
    // The warning row exists even when there is nothing to say; it is hidden, not absent.
    EXPECT_FALSE(shown(find<WarningRow>(QStringLiteral("settings.lockError"))));

    // Failed: stays off and says why.
    clickSwitch(box);
    m_authenticator.answer(Outcome::failure, QStringLiteral("Mot de passe incorrect."));
    EXPECT_FALSE(box->isChecked());
    auto *error = find<WarningRow>(QStringLiteral("settings.lockError"));
    EXPECT_TRUE(shown(error));
    EXPECT_EQ(error->message(), QStringLiteral("Mot de passe incorrect."));

    // Granted: on, with the delay picker at "Aussitôt".
    clickSwitch(box);
    // Success also clears the warning that the failed attempt left on the page.
    m_authenticator.answer(Outcome::success);
    EXPECT_TRUE(box->isChecked());
    EXPECT_TRUE(shown(delay));
    EXPECT_FALSE(shown(error));
    EXPECT_EQ(delay->currentText(), QStringLiteral("Aussitôt"));
    delay->setCurrentIndex(2);
    Q_EMIT delay->activated(2);
    EXPECT_EQ(AppSettings::shared().integer(QLatin1String(AppSettings::lockDelay)), 300);

    // Switching off asks nothing.
    clickSwitch(box);
    // Empty means both that the earlier requests were answered and that switching off made no new
    // one.
    EXPECT_TRUE(m_authenticator.pending.empty());
    EXPECT_FALSE(box->isChecked());
    EXPECT_FALSE(shown(delay));
}

TEST_F(SettingsViewTest, PlacesWithoutALocationServiceWarn)
{
    open();
    select(MacSettingsCategory::privacy);
    auto *box = find<QCheckBox>(QStringLiteral("settings.recordLocation"));
    EXPECT_FALSE(box->isChecked());
    clickSwitch(box);
    // Unlike the reminder, which turns itself back off, this switch stays on without a service and
    // the page shows a warning.
    EXPECT_TRUE(m_location->isEnabled());
    bool warned = false;
    for (auto *row : m_view->page()->findChildren<WarningRow *>())
        warned = warned || (shown(row) &&
                            row->message().startsWith(QStringLiteral("Autorisez la localisation")));
    EXPECT_TRUE(warned);
    clickSwitch(box);
    EXPECT_FALSE(m_location->isEnabled());
}

TEST_F(SettingsViewTest, HelpButtonsOpenTheFeedbackFormForTheirKind)
{
    SettingsView &view = open();
    select(MacSettingsCategory::help);
    EXPECT_EQ(view.findChild<QPushButton *>(QStringLiteral("settings.rateApp")), nullptr);
    QTest::mouseClick(find<QPushButton>(QStringLiteral("settings.reportProblem")), Qt::LeftButton);
    ASSERT_NE(view.feedbackView(), nullptr);
    EXPECT_EQ(view.feedbackView()->kind(), Feedback::Kind::bug);
    // Closing the form only schedules its deletion. Once the deferred event is delivered,
    // feedbackView() is null again, so the next kind checked is that of a new form.
    view.feedbackView()->reject();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(view.feedbackView(), nullptr);
    EXPECT_EQ(view.category(), MacSettingsCategory::help);

    QTest::mouseClick(find<QPushButton>(QStringLiteral("settings.suggestImprovement")),
                      Qt::LeftButton);
    ASSERT_NE(view.feedbackView(), nullptr);
    EXPECT_EQ(view.feedbackView()->kind(), Feedback::Kind::suggestion);
}

TEST_F(SettingsViewTest, AboutPageShowsVersionLicenceAndAsksForTheOnboarding)
{
    open();
    select(MacSettingsCategory::about);
    // The expected text follows the test program's own version, which may be empty; the page then
    // shows "0.0.0".
    EXPECT_EQ(find<QLabel>(QStringLiteral("settings.version"))->text(),
              QCoreApplication::applicationVersion().isEmpty()
                  ? QStringLiteral("0.0.0")
                  : QCoreApplication::applicationVersion());
    // The second part goes in parentheses and is dropped with them when empty; an empty version
    // gives "0.0.0".
    EXPECT_EQ(aboutVersionText(QStringLiteral("1.4"), QStringLiteral("57")),
              QStringLiteral("1.4 (57)"));
    EXPECT_EQ(aboutVersionText(QStringLiteral("1.4"), QString()), QStringLiteral("1.4"));
    EXPECT_EQ(aboutVersionText(QString(), QString()), QStringLiteral("0.0.0"));

    // The licence text is already in the page but hidden, so it can be found before the button
    // that reveals it is clicked.
    auto *licence = find<QPlainTextEdit>(QStringLiteral("settings.licenseText"));
    EXPECT_FALSE(shown(licence));
    QTest::mouseClick(find<QToolButton>(QStringLiteral("settings.license")), Qt::LeftButton);
    EXPECT_TRUE(shown(licence));
    EXPECT_TRUE(licence->toPlainText().contains(QStringLiteral("Copyright")));

    QTest::mouseClick(find<QPushButton>(QStringLiteral("settings.showOnboarding")), Qt::LeftButton);
    EXPECT_EQ(m_onboardingAsked, 1);
}

} // namespace
} // namespace brivalen

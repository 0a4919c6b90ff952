/*
 * Builds windows filled with French sample data and lists them, each with a name and a size. The
 * builders go through the running application: most of them write data into the vault or the
 * settings, open a window, wait on the event loop until the asynchronous loading is done, and then
 * bring the window to the wanted state. The vault and the shared settings outlive a window, so the
 * calendar account and the stored entries are taken back when the window's destroyed signal fires,
 * and a switched text size is put back before the builder returns.
 */
#include "tests/screens/ScreenCatalog.h"

#include "app/calendar/CalendarController.h"
#include "app/compose/JournalComposeModel.h"
#include "app/compose/JournalComposeView.h"
#include "app/library/LibraryColumns.h"
#include "app/library/LibraryView.h"
#include "app/library/LibraryViewModel.h"
#include "app/library/LibraryWindowModel.h"
#include "app/services/AppEnvironment.h"
#include "app/services/AppSettings.h"
#include "app/settings/SettingsView.h"
#include "app/shell/BrivalenApp.h"
#include "app/shell/MainWindow.h"
#include "core/caldav/CalendarCache.h"
#include "core/caldav/CalendarSettings.h"
#include "core/foundation/WallClock.h"
#include "core/journal/JournalEntryStore.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QFuture>
#include <QTest>
#include <QTimer>

namespace brivalen::screens {

namespace text_size_screens {

// The screens whose texts were cut at the larger text sizes, in the window at its first size and
// at the smallest it allows.

constexpr QSize firstSize(MainWindow::defaultWidth, MainWindow::defaultHeight);
// A smaller size is widened to the smallest the window allows at the text size in force.
constexpr QSize smallest(1, 1);

// One calendar account holding a few reminders, due today, in three days and at no date, read by
// the application; let go with the window.
void seedReminders(BrivalenApp &app, QWidget *window)
{
    AppEnvironment &environment = app.environment();
    CalendarAccount account;
    // The id is fixed, and the cache saved further down is made for the same id: that is what ties
    // the cached objects to this account.
    account.id = QUuid::fromString(QStringLiteral("{3c1f7a52-6d0e-4b8a-9f21-5e7d3a0c9b14}"));
    account.label = QStringLiteral("Nextcloud de l'atelier");
    account.server = QStringLiteral("https://nuage.atelier-lune.fr/remote.php/dav");
    account.loginName = QStringLiteral("claire");
    CalDAVCollection tasks;
    tasks.path = QStringLiteral("/calendars/claire/taches/");
    tasks.displayName = QStringLiteral("Tâches");
    tasks.isWritable = true;
    tasks.components = {QStringLiteral("VTODO")};
    account.discovered = {tasks};
    // The collection's path is the common key: it is listed as readable, named as the place for
    // new tasks, and starts the path of each cached object below.
    account.readPaths = {tasks.path};
    account.taskWritePath = tasks.path;
    CalendarSettings settings;
    settings.accounts = {account};
    CalendarSettingsStore(environment.layout()).save(settings);
    // Today comes from the environment's clock, not from the system's, and is converted to local
    // time before the date is taken: 23:30 UTC is already the next day in a zone ahead of UTC.
    const QDate today = environment.clock()->now().toLocalTime().date();
    const QList<std::pair<QString, QDate>> reminders = {
        {QStringLiteral("Appeler le plombier"), today},
        {QStringLiteral("Rendre les livres à la médiathèque"), today.addDays(3)},
        {QStringLiteral("Trier les photos de l'été"), QDate()}};
    QList<CalendarCachedObject> objects;
    int number = 0;
    for (const auto &[summary, due] : reminders) {
        const QString uid = QStringLiteral("rappel-%1").arg(++number);
        // A null QDate is not valid, so the third reminder gets an empty string. The line break
        // belongs to this string, so no blank line is left in the object then. A due date of 5
        // March 2026 gives "DUE;VALUE=DATE:20260305" and its line break.
        const QString dueLine = due.isValid() ? QStringLiteral("DUE;VALUE=DATE:%1\r\n")
                                                    .arg(due.toString(QStringLiteral("yyyyMMdd")))
                                              : QString();
        // The three texts are filled in by one call to arg, which replaces the markers in a single
        // pass: a percent sign in a summary could not be taken for a marker. Markers are matched
        // by number, so %3 may stand before %2. The lines end in CR LF, as iCalendar requires.
        objects.append(CalendarCachedObject(
            tasks.path + uid + QStringLiteral(".ics"), QStringLiteral("\"1\""),
            QStringLiteral("BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Orvask//Brivalen//FR\r\n"
                           "BEGIN:VTODO\r\nUID:%1\r\nDTSTAMP:20260301T000000Z\r\n%3"
                           "SUMMARY:%2\r\nEND:VTODO\r\nEND:VCALENDAR\r\n")
                .arg(uid, summary, dueLine)
                .toUtf8()));
    }
    CalendarCache cache = CalendarCache::empty(account.id);
    cache.collections = {{tasks, objects, {}}};
    CalendarCacheStore(environment.layout()).save(cache);
    // The reload is asked for once both the settings and the cache are saved, so that it finds the
    // account together with its objects. qWaitFor keeps the event loop running while it waits, for
    // at most 20 seconds.
    QFuture<void> loaded = app.calendars().reload();
    shownOrFail(QTest::qWaitFor([&] { return loaded.isFinished(); }, 20000), "the vault read");
    // The zero timer puts the clean-up off to the next turn of the event loop, after the window's
    // destruction has run its course. With the application as context object, neither step runs
    // once the application itself is gone.
    QObject::connect(window, &QObject::destroyed, &app, [&app] {
        QTimer::singleShot(0, &app, [&app] {
            CalendarSettingsStore(app.environment().layout()).save(CalendarSettings{});
            app.calendars().reload();
        });
    });
}

// A new library window on a calendar destination.
MainWindow *destinationInWindow(ScreenContext &context,
                                LibraryViewModel::CalendarDestination destination)
{
    MainWindow *window = context.app.openMainWindow();
    window->resize(firstSize);
    seedReminders(context.app, window);
    LibraryViewModel &model = window->libraryView()->viewModel();
    // The model pointer can still be null while the library starts, so it is tested before
    // isLoading is asked. The destination is chosen only after this wait.
    shownOrFail(
        QTest::qWaitFor([&] { return model.model() && !model.model()->isLoading(); }, 20000),
        "the library loaded");
    model.showCalendarDestination(destination);
    QCoreApplication::processEvents();
    return window;
}

QWidget *reminders(ScreenContext &context)
{
    return destinationInWindow(context, LibraryViewModel::CalendarDestination::reminders);
}

// The calendar's week made at the other text size and switched to this one while shown: its
// header laid out as a resize would.
QWidget *weekSwitchedLive(ScreenContext &context)
{
    const QString key = QLatin1String(AppSettings::textSize);
    // The size in force is kept to be put back at the end; an unset value counts as "system".
    const QString shown = AppSettings::shared().string(key, QStringLiteral("system"));
    // "system" becomes "accessible" and any other value becomes "system", so the window is always
    // made at a size other than the one in force. This must come before the window is opened.
    AppSettings::shared().setValue(key, shown == QStringLiteral("system")
                                            ? QStringLiteral("accessible")
                                            : QStringLiteral("system"));
    MainWindow *window =
        destinationInWindow(context, LibraryViewModel::CalendarDestination::calendar);
    shownOrFail(QTest::qWaitFor(
                    [&] {
                        // The button is looked up anew at each try, since it may not exist yet
                        // when the wait begins.
                        auto *week = window->findChild<QAbstractButton *>(
                            QStringLiteral("calendar.overview.period.week"));
                        return week && week->isVisible();
                    },
                    20000),
                "the week button");
    if (auto *week =
            window->findChild<QAbstractButton *>(QStringLiteral("calendar.overview.period.week")))
        week->click();
    // The window has to be on screen before the size changes back, or the change would not reach a
    // header that is already laid out.
    window->show();
    shownOrFail(QTest::qWaitForWindowExposed(window), "its window");
    AppSettings::shared().setValue(key, shown);
    QCoreApplication::processEvents();
    return window;
}

// A stored entry with two attached files, open in the window beside the timeline with its
// attachments panel.
QWidget *entryWithAttachments(ScreenContext &context)
{
    AppEnvironment &environment = context.app.environment();
    JournalEntry::Fields fields;
    fields.id = QUuid::createUuid();
    // The moment is fixed in UTC, so the hour seen depends on the local zone: 03:56 reads as 04:56
    // one hour ahead of UTC.
    fields.createdAt = QDateTime(QDate(2026, 12, 29), QTime(3, 56), QTimeZone::utc());
    fields.text = QStringLiteral("# Marée basse au Ris\n\nLa mer s'est retirée très loin ce soir : "
                                 "on a marché jusqu'aux rochers du large.");
    // The first file is a nine-byte PDF header followed by 64,000 filler bytes, 64,009 in all:
    // enough for a name and a size, but with no page to render. The second is plain text.
    fields.attachments = QList<JournalAttachment>{
        {QUuid::createUuid(), QStringLiteral("Horaires des marées décembre.pdf"),
         QByteArray("%PDF-1.4\n") + QByteArray(64'000, 'p')},
        {QUuid::createUuid(), QStringLiteral("Coquillages trouvés.txt"),
         QByteArray("Patelles, bigorneaux, couteaux.\n")}};
    // The entry is stored before the window opens. The returned file is the handle used both to
    // open the entry and to trash it later.
    const JournalEntryFile file = environment.journalStore().createEntry(fields);
    MainWindow *window = context.app.openMainWindow();
    window->resize(1500, 900);
    LibraryViewModel &model = window->libraryView()->viewModel();
    shownOrFail(
        QTest::qWaitFor([&] { return model.model() && !model.model()->isLoading(); }, 20000),
        "the library loaded");
    model.openPage(file);
    // Declared outside the wait because the condition fills it in and the code after it uses it.
    // It stays null as long as the detail column holds some other widget.
    JournalComposeView *composer = nullptr;
    shownOrFail(QTest::qWaitFor(
                    [&] {
                        composer = qobject_cast<JournalComposeView *>(
                            window->libraryView()->columns()->detailWidget());
                        return composer && composer->model().draftReady();
                    },
                    20000),
                "the composer");
    if (composer)
        composer->model().setShowsAttachmentSidebar(true);
    // The file is captured by value because this runs long after the function has returned. The
    // context is captured by reference and so has to outlive the window.
    QObject::connect(window, &QObject::destroyed, &context.app, [&context, file] {
        context.app.environment().journalStore().trashEntry(file, QDateTime::currentDateTimeUtc());
    });
    return window;
}

// A page among all the notes: its card's date, written with its time, within the card.
QWidget *pageCard(ScreenContext &context)
{
    JournalEntry::Fields fields;
    fields.id = QUuid::createUuid();
    fields.createdAt = QDateTime(QDate(2026, 12, 29), QTime(3, 56), QTimeZone::utc());
    fields.text = QStringLiteral("Liste pour le déménagement\n\nCartons, adresse à changer.");
    fields.document = JournalDocument{JournalDocument::Kind::page, {}, std::nullopt};
    const JournalEntryFile file = context.app.environment().journalStore().createEntry(fields);
    MainWindow *window = context.app.openMainWindow();
    window->resize(firstSize);
    LibraryViewModel &model = window->libraryView()->viewModel();
    shownOrFail(
        QTest::qWaitFor([&] { return model.model() && !model.model()->isLoading(); }, 20000),
        "the library loaded");
    LibraryModel &library = *model.model();
    // A library that was already loaded may have been read before the page was stored, hence the
    // second reading. Its wait asks for the file as well as for the end of loading, because
    // isLoading alone could be false before the reload has begun.
    if (!library.journalFiles().contains(file)) {
        library.reload();
        shownOrFail(
            QTest::qWaitFor(
                [&] { return !library.isLoading() && library.journalFiles().contains(file); },
                20000),
            "the page in the journal");
    }
    // The inner library parameter is a pointer handed over by change and hides the reference of
    // the same name outside.
    model.windowModel().change([](LibraryViewState &state, LibraryModel *library) {
        state.selectSidebarItem(SidebarItem::allNotes(), library);
    });
    QCoreApplication::processEvents();
    // Trashing the page keeps it out of the screens built later on the same vault.
    QObject::connect(window, &QObject::destroyed, &context.app, [&context, file] {
        context.app.environment().journalStore().trashEntry(file, QDateTime::currentDateTimeUtc());
    });
    return window;
}

// Réglages on its narrowest window, on the writing page.
QWidget *writingNarrowest(ScreenContext &context)
{
    SettingsWindow *window = context.app.openSettings();
    // The same two constants give this screen's size in the list below, so both follow a change of
    // the minimum.
    window->resize(SettingsView::minimumFrameWidth, SettingsView::minimumFrameHeight);
    if (auto *view = window->findChild<SettingsView *>())
        view->selectCategory(MacSettingsCategory::writing);
    return window;
}

} // namespace text_size_screens

// Variants of a screen share one builder and differ only by the size given here.
// entryWithAttachments, for one, sets 1500 by 900 itself whichever of its three rows calls it.
QList<Screen> textSizeScreens()
{
    using namespace text_size_screens;
    return {
        {QStringLiteral("text-size-reminders"), firstSize, reminders},
        {QStringLiteral("text-size-reminders-smallest"), smallest, reminders},
        {QStringLiteral("text-size-calendar-week-switched"), firstSize, weekSwitchedLive},
        {QStringLiteral("text-size-calendar-week-switched-smallest"), smallest, weekSwitchedLive},
        {QStringLiteral("text-size-entry-attachments"), QSize(1500, 900), entryWithAttachments},
        {QStringLiteral("text-size-entry-attachments-first"), firstSize, entryWithAttachments},
        {QStringLiteral("text-size-entry-attachments-smallest"), smallest, entryWithAttachments},
        {QStringLiteral("text-size-page-card"), firstSize, pageCard},
        {QStringLiteral("text-size-page-card-smallest"), smallest, pageCard},
        {QStringLiteral("text-size-settings-writing-narrowest"),
         QSize(SettingsView::minimumFrameWidth, SettingsView::minimumFrameHeight),
         writingNarrowest},
    };
}

} // namespace brivalen::screens

/*
 * Builds the calendar screens for the catalogue. The builders write accounts, cached events and
 * sometimes pending changes into the vault's stores, have a controller read them, and return the
 * widget to be shown. The store writes have to come before the reload, which is where the
 * controller picks them up. Single views get a controller of their own with an offline client and
 * a fake keychain; library windows use the application's controller and, once destroyed, leave
 * empty calendar settings behind for the screens after them.
 */
#include "tests/screens/ScreenCatalog.h"

#include "app/calendar/CalendarAccountEditor.h"
#include "app/calendar/CalendarConflictView.h"
#include "app/calendar/CalendarController.h"
#include "app/calendar/CalendarControllerBinding.h"
#include "app/calendar/CalendarObjectEditor.h"
#include "app/calendar/CalendarSettingsView.h"
#include "app/calendar/JournalDayAgendaView.h"
#include "app/compose/JournalComposeView.h"
#include "app/library/LibraryColumns.h"
#include "app/library/LibrarySidebarModel.h"
#include "app/library/LibraryView.h"
#include "app/library/LibraryViewModel.h"
#include "app/library/LibraryWindowModel.h"
#include "app/services/AppEnvironment.h"
#include "app/shell/BrivalenApp.h"
#include "app/shell/MainWindow.h"
#include "core/caldav/CalendarCache.h"
#include "core/caldav/CalendarOutbox.h"
#include "core/caldav/CalendarSettings.h"
#include "core/foundation/WallClock.h"
#include "core/net/SyncError.h"
#include "tests/support/FakeKeychain.h"
#include "tests/support/WaitLimit.h"

#include <QAbstractButton>
#include <QFuture>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include <array>

namespace brivalen::screens {

namespace {

// Never reaches a server: the screens show what the vault holds.
class OfflineCalendarClient final : public HTTPClient {
public:
    // Fails at once like a server that is down, so a refresh needs no network and ends quickly.
    HTTPResponse send(const HTTPRequest &, const CancellationCheck &) override
    {
        throw SyncError::unexpectedStatus(503, QStringLiteral("hors ligne"));
    }
    HTTPResponse download(const HTTPRequest &, const QString &, const CancellationCheck &) override
    {
        throw SyncError::unexpectedStatus(503, QStringLiteral("hors ligne"));
    }
};

CalDAVCollection calendarCollection(const QString &path, const QString &name, bool writable,
                                    QSet<QString> components = {})
{
    CalDAVCollection result;
    result.path = path;
    result.displayName = name;
    result.isWritable = writable;
    result.components = std::move(components);
    return result;
}

// The placeholders are filled by number, so the summary (%2) lands after the start (%3). Texts go
// in as they are: a comma or semicolon must already be escaped for iCalendar, and the start
// carries its own Z when it is in UTC.
QByteArray calendarEvent(const QString &uid, const QString &summary, const QString &start)
{
    return QStringLiteral("BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Orvask//Brivalen//FR\r\n"
                          "BEGIN:VEVENT\r\nUID:%1\r\nDTSTAMP:20260301T000000Z\r\nDTSTART:%3\r\n"
                          "SUMMARY:%2\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n")
        .arg(uid, summary, start)
        .toUtf8();
}

// Two accounts, one read a moment ago and one whose password was refused, a conflict and a
// change waiting to be sent; the controller belongs to the returned widget's parent chain.
CalendarController *calendarFixture(ScreenContext &context, QObject *owner)
{
    AppEnvironment &environment = context.app.environment();
    // Taken from the application's clock, so that ages come out the same whenever the screens are
    // made: lastSuccessAt lies 240 seconds, four minutes, before it.
    const QDateTime now = environment.clock()->now();
    CalendarAccount work;
    work.id = QUuid::fromString(QStringLiteral("{6f1c3c1e-2a43-4bb0-9d52-0c7a4e1d9a01}"));
    work.label = QStringLiteral("Nextcloud de l'atelier");
    work.server = QStringLiteral("https://nuage.atelier-lune.fr/remote.php/dav");
    work.loginName = QStringLiteral("claire");
    work.discovered = {
        calendarCollection("/calendars/claire/atelier/", "Atelier", true),
        calendarCollection("/calendars/claire/taches/", "Tâches", true, {"VTODO"}),
        calendarCollection("/calendars/claire/feries/", "Jours fériés", false, {"VEVENT"})};
    // All three calendars are read, but events and tasks are written to different ones: Tâches
    // takes only VTODO, and Jours fériés is read-only and can be no target.
    work.readPaths = {"/calendars/claire/atelier/", "/calendars/claire/taches/",
                      "/calendars/claire/feries/"};
    work.eventWritePath = QStringLiteral("/calendars/claire/atelier/");
    work.taskWritePath = QStringLiteral("/calendars/claire/taches/");
    work.lastSuccessAt = now.addSecs(-240);
    CalendarAccount home;
    home.id = QUuid::fromString(QStringLiteral("{0b7d4a88-52f4-4c55-8f0e-9a3c61e2b702}"));
    home.label = QStringLiteral("Radicale maison");
    home.server = QStringLiteral("https://cal.maison.example/");
    home.loginName = QStringLiteral("claire");
    home.discovered = {calendarCollection("/claire/famille/", "Famille", true)};
    home.readPaths = {"/claire/famille/"};
    // The failure text is stored with the account, so the refused password shows without a sign-in
    // being tried.
    home.lastFailure = QStringLiteral("Mot de passe refusé. Créez un mot de passe d'application et "
                                      "saisissez-le à nouveau.");

    const VaultLayout &layout = environment.layout();
    CalendarSettings settings;
    settings.accounts = {work, home};
    CalendarSettingsStore(layout).save(settings);
    CalendarCache cache = CalendarCache::empty(work.id);
    // Only the first account gets a cache. Its one event has ETag 7, while the change queued below
    // was based on 6, so the two agree that the server has moved on.
    cache.collections = {
        {work.discovered[0],
         {CalendarCachedObject("/calendars/claire/atelier/expo.ics", QStringLiteral("\"7\""),
                               calendarEvent("expo", "Vernissage", "20260312T180000Z"))},
         {}}};
    CalendarCacheStore(layout).save(cache);

    CalendarOutbox outbox;
    // A local edit that met a newer server copy. Three versions are in play: the cached one at
    // 18:00 on 12 March, the local edit at 18:30 the same day, and the server's copy moved to
    // 18:00 on 19 March.
    CalendarPendingWrite conflict;
    conflict.id = QUuid::fromString(QStringLiteral("{1d6e1a7c-3b2f-4f19-a1e4-5c9b7d2e8f03}"));
    conflict.accountID = work.id;
    conflict.collectionPath = work.discovered[0].path;
    conflict.objectPath = QStringLiteral("/calendars/claire/atelier/expo.ics");
    conflict.uid = QStringLiteral("expo");
    conflict.icalendar = calendarEvent("expo", "Vernissage de l'exposition", "20260312T183000Z");
    conflict.baseETag = QStringLiteral("\"6\"");
    conflict.queuedAt = now;
    conflict.conflict = CalendarPendingWrite::Conflict::serverChanged;
    conflict.serverCopy = calendarEvent("expo", "Vernissage (reporté)", "20260319T180000Z");
    // Starts as a copy, so each field that speaks of the conflict has to be reset by hand; a field
    // added above carries over to this write too.
    CalendarPendingWrite pending = conflict;
    pending.id = QUuid::fromString(QStringLiteral("{9a0c2e4b-6d8f-4a1c-b3e5-7f9a1c3e5b04}"));
    pending.objectPath = QStringLiteral("/calendars/claire/atelier/atelier-ouvert.ics");
    pending.uid = QStringLiteral("ouvert");
    pending.conflict.reset();
    pending.serverCopy.reset();
    pending.isCreation = true;
    // A creation has no earlier server version to be based on, hence no ETag.
    pending.baseETag.reset();
    outbox.writes = {conflict, pending};
    CalendarOutboxStore(layout).save(outbox);

    auto *calendars = new CalendarController(
        environment, std::make_shared<test::FakeKeychain>(),
        [] { return std::make_shared<OfflineCalendarClient>(); }, owner);
    QFuture<void> loaded = calendars->reload();
    // qWaitFor runs the event loop while it waits, so the reload can finish even where it needs
    // this thread; after 20 seconds it gives up.
    shownOrFail(QTest::qWaitFor([&] { return loaded.isFinished(); }, 20000), "the calendars read");
    return calendars;
}

QWidget *calendarSettingsPage(ScreenContext &context)
{
    auto *host = new QWidget;
    host->setObjectName(QStringLiteral("settings.page.calendars"));
    auto *layout = new QVBoxLayout(host);
    // The host already exists here, so it can own the controller directly.
    layout->addWidget(new CalendarSettingsView(*calendarFixture(context, host), host));
    return host;
}

QWidget *calendarAccountEditor(ScreenContext &context)
{
    // The controller wants a parent when it is made, but the editor wants the controller first. A
    // bare QObject owns the controller until the editor exists and is then placed under it, so
    // deleting the editor deletes all three. The event editor and the conflict view are put
    // together in the same way.
    auto *owner = new QObject;
    CalendarController *calendars = calendarFixture(context, owner);
    auto *editor = new CalendarAccountEditor(*calendars, calendars->accounts().first());
    owner->setParent(editor);
    return editor;
}

QWidget *calendarEventEditor(ScreenContext &context)
{
    auto *owner = new QObject;
    CalendarController *calendars = calendarFixture(context, owner);
    auto *editor = new CalendarObjectEditor(*calendars, CalendarObject::Kind::event, std::nullopt,
                                            context.app.environment().clock()->now());
    owner->setParent(editor);
    return editor;
}

QWidget *calendarConflictView(ScreenContext &context)
{
    auto *owner = new QObject;
    CalendarController *calendars = calendarFixture(context, owner);
    auto *view = new CalendarConflictView(*calendars);
    owner->setParent(view);
    return view;
}

// One account "claire" with its "Famille" calendar holding the given events (uid, summary and
// the lines of its dates), written into the vault's calendar settings and cache.
void seedFamilyCalendar(AppEnvironment &environment, const QString &accountId, const QString &label,
                        const QList<std::array<QString, 3>> &events)
{
    CalendarAccount home;
    home.id = QUuid::fromString(accountId);
    home.label = label;
    home.server = QStringLiteral("https://cal.maison.example/");
    home.loginName = QStringLiteral("claire");
    home.discovered = {calendarCollection("/claire/famille/", "Famille", true)};
    home.readPaths = {"/claire/famille/"};
    home.eventWritePath = QStringLiteral("/claire/famille/");
    // The saved settings hold just this account: accounts written by another fixture are replaced,
    // not added to.
    CalendarSettings settings;
    settings.accounts = {home};
    CalendarSettingsStore(environment.layout()).save(settings);
    QList<CalendarCachedObject> objects;
    // The date lines stand directly before SUMMARY, so they must end in CRLF themselves. All three
    // texts are filled in by one arg call, which does not look for placeholders inside the
    // inserted text.
    for (const auto &[uid, summary, dates] : events)
        objects.append(CalendarCachedObject(
            QStringLiteral("/claire/famille/%1.ics").arg(uid), QStringLiteral("\"1\""),
            QStringLiteral("BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Orvask//Brivalen//FR\r\n"
                           "BEGIN:VEVENT\r\nUID:%1\r\nDTSTAMP:20260301T000000Z\r\n%3"
                           "SUMMARY:%2\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n")
                .arg(uid, summary, dates)
                .toUtf8()));
    CalendarCache cache = CalendarCache::empty(home.id);
    cache.collections = {{home.discovered[0], objects, {}}};
    CalendarCacheStore(environment.layout()).save(cache);
}

// The journal's day agenda read through the controller on a day nine weeks on, while the calendar
// shows this week in another window: the day's own events and a weekly series are listed.
QWidget *dayAgendaAway(ScreenContext &context)
{
    AppEnvironment &environment = context.app.environment();
    const QDateTime now = environment.clock()->now();
    // 63 days are nine full weeks, so the day falls on today's weekday and well outside the week
    // the calendar shows.
    const QDate away = now.toLocalTime().date().addDays(63);
    const QString day = away.toString(QStringLiteral("yyyyMMdd"));
    // The series starts 84 days before the day shown, so 21 days before today, and its twelfth
    // weekly repeat falls on that day. It can only be listed there by unfolding the rule.
    const QString seriesStart = away.addDays(-7 * 12).toString(QStringLiteral("yyyyMMdd"));
    // The times carry no Z, so they are read as local time; the birthday has a date and no end,
    // which in iCalendar means that one day.
    seedFamilyCalendar(
        environment, QStringLiteral("{0b7d4a88-52f4-4c55-8f0e-9a3c61e2b702}"),
        QStringLiteral("Radicale maison"),
        {{QStringLiteral("chorale"), QStringLiteral("Répétition de la chorale"),
          QStringLiteral("DTSTART:%1T183000\r\nDTEND:%1T200000\r\nRRULE:FREQ=WEEKLY\r\n")
              .arg(seriesStart)},
         {QStringLiteral("dentiste"), QStringLiteral("Dentiste"),
          QStringLiteral("DTSTART:%1T100000\r\nDTEND:%1T104500\r\nLOCATION:Cabinet du "
                         "Dr Martin\r\n")
              .arg(day)},
         {QStringLiteral("lea"), QStringLiteral("Anniversaire de Léa"),
          QStringLiteral("DTSTART;VALUE=DATE:%1\r\n").arg(day)}});

    auto *page = new QWidget;
    auto *calendars = new CalendarController(
        environment, std::make_shared<test::FakeKeychain>(),
        [] { return std::make_shared<OfflineCalendarClient>(); }, page);
    QFuture<void> loaded = calendars->reload();
    shownOrFail(QTest::qWaitFor([&] { return loaded.isFinished(); }, 20000), "the calendars read");
    // Waits until no refresh is running, so that one change of the shown period is finished before
    // the next is made and the agenda is built on settled data.
    const auto settle = [calendars] {
        shownOrFail(QTest::qWaitFor([calendars] { return !calendars->refreshTask(); }, 20000),
                    "the calendars refreshed");
    };
    // This week comes first, then the month of the distant day: the agenda must find its events
    // although the display interval does not hold them.
    calendars->setDisplayInterval(
        calendars->calendar().interval(GregorianCalendar::Unit::week, now));
    settle();
    // Built from noon and then taken back to the start of the day in the calendar's own time zone,
    // because midnight can be missing on a day when summer time begins.
    const QDateTime shown = calendars->calendar().startOfDay(
        QDateTime(away, QTime(12, 0), calendars->calendar().timeZone()));
    calendars->setVisibleMonth(shown);
    settle();
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(0, 24, 0, 0);
    auto *agenda = new JournalDayAgendaView(shown, page);
    CalendarControllerBinding::bind(*agenda, *calendars, {});
    column->addWidget(agenda);
    column->addStretch(1);
    return page;
}

// A new library window of the application at its first size, on a period of the calendar, with
// the calendars above read by the application itself; they are let go with the window, so that
// the other screens show the application as it was.
QWidget *periodInWindow(ScreenContext &context, const QString &period)
{
    BrivalenApp &app = context.app;
    // The caller must have filled the stores by now, since the application's own controller reads
    // them here.
    QFuture<void> loaded = app.calendars().reload();
    shownOrFail(QTest::qWaitFor([&] { return loaded.isFinished(); }, 20000), "the calendars read");
    MainWindow *window = app.openMainWindow();
    window->resize(MainWindow::defaultWidth, MainWindow::defaultHeight);
    window->libraryView()->viewModel().showCalendarDestination(
        LibraryViewModel::CalendarDestination::calendar);
    QAbstractButton *button = nullptr;
    shownOrFail(QTest::qWaitFor(
                    [&] {
                        // Searched anew on each try, since the button may not be there yet after
                        // the change of destination; the name ends in the period, as in
                        // calendar.overview.period.week.
                        button = window->findChild<QAbstractButton *>(
                            QStringLiteral("calendar.overview.period.") + period);
                        return button && button->isVisible();
                    },
                    20000),
                "the period button");
    // Still null if the wait ran out before a button was found.
    if (button)
        button->click();
    // The calendars are let go after the window is destroyed and one more turn of the event loop,
    // so that they are not reloaded in the middle of its destruction. With the application as
    // context object, neither step runs once it is gone.
    QObject::connect(window, &QObject::destroyed, &app, [&app] {
        QTimer::singleShot(0, &app, [&app] {
            CalendarSettingsStore(app.environment().layout()).save(CalendarSettings{});
            app.calendars().reload();
        });
    });
    return window;
}

// A new library window of the application on the journal's agenda at the end of December, week
// strip then month grid: the days with events are marked in both months, an all-day event over
// the new year included. The calendars are let go with the window.
QWidget *agendaAcrossMonths(ScreenContext &context, bool month)
{
    BrivalenApp &app = context.app;
    AppEnvironment &environment = app.environment();
    // Fixed dates, to match the day selected below. DTEND is exclusive, so the holiday covers 31
    // December, 1 and 2 January and spans both months; the comma in its title is escaped as
    // iCalendar requires.
    seedFamilyCalendar(
        environment, QStringLiteral("{5d0c2f61-8a3e-4f57-b1d2-7c4e9a0b3f18}"),
        QStringLiteral("R&D Paris"),
        {{QStringLiteral("dentiste"), QStringLiteral("Dentiste"),
          QStringLiteral("DTSTART:20261229T100000\r\nDTEND:20261229T104500\r\n")},
         {QStringLiteral("chorale"), QStringLiteral("Chorale"),
          QStringLiteral("DTSTART:20261229T183000\r\nDTEND:20261229T200000\r\n")},
         {QStringLiteral("vacances"), QStringLiteral("Vacances (curl\\, plusieurs jours)"),
          QStringLiteral("DTSTART;VALUE=DATE:20261231\r\nDTEND;VALUE=DATE:20270103\r\n")},
         {QStringLiteral("galette"), QStringLiteral("Galette des rois"),
          QStringLiteral("DTSTART:20270106T160000\r\nDTEND:20270106T170000\r\n")}});
    QFuture<void> loaded = app.calendars().reload();
    shownOrFail(QTest::qWaitFor([&] { return loaded.isFinished(); }, 20000), "the calendars read");
    MainWindow *window = app.openMainWindow();
    window->resize(MainWindow::defaultWidth, MainWindow::defaultHeight);
    // One change carries all three settings: the agenda, 31 December as its day, and the week
    // strip or month grid.
    window->libraryView()->viewModel().windowModel().change(
        [month](LibraryViewState &state, LibraryModel *library) {
            state.selectSidebarItem(SidebarItem::agenda(), library);
            state.selectDay(QDate(2026, 12, 31).startOfDay());
            state.showMonthCalendar = month;
        });
    // Same order as in periodInWindow: the window goes first, the calendars in a later turn of the
    // event loop.
    QObject::connect(window, &QObject::destroyed, &app, [&app] {
        QTimer::singleShot(0, &app, [&app] {
            CalendarSettingsStore(app.environment().layout()).save(CalendarSettings{});
            app.calendars().reload();
        });
    });
    return window;
}

QWidget *weekInWindow(ScreenContext &context)
{
    // calendarFixture is wanted here for what it writes to the stores. Its controller goes with
    // the owner before the application's controller reads the same stores, so the two are not at
    // work together.
    auto *owner = new QObject;
    calendarFixture(context, owner);
    delete owner;
    return periodInWindow(context, QStringLiteral("week"));
}

QWidget *dayInWindow(ScreenContext &context)
{
    auto *owner = new QObject;
    calendarFixture(context, owner);
    delete owner;
    return periodInWindow(context, QStringLiteral("day"));
}

// The month with a few events this week: their chips' titles at the text size in force.
QWidget *monthInWindow(ScreenContext &context)
{
    BrivalenApp &app = context.app;
    const QDate today = app.environment().clock()->now().toLocalTime().date();
    // Days are counted from today, so the events stay in or next to the current week on whatever
    // date the screens are made.
    const auto day = [&](int offset) {
        return today.addDays(offset).toString(QStringLiteral("yyyyMMdd"));
    };
    // The holiday runs from day 2 to an exclusive end on day 4, so two days: with today on 10
    // March it covers the 12th and 13th.
    seedFamilyCalendar(
        app.environment(), QStringLiteral("{5d0c2f61-8a3e-4f57-b1d2-7c4e9a0b3f18}"),
        QStringLiteral("Radicale maison"),
        {{QStringLiteral("dentiste"), QStringLiteral("Dentiste"),
          QStringLiteral("DTSTART:%1T100000\r\nDTEND:%1T104500\r\n").arg(day(0))},
         {QStringLiteral("direction"), QStringLiteral("Direction"),
          QStringLiteral("DTSTART:%1T090000\r\nDTEND:%1T100000\r\n").arg(day(1))},
         {QStringLiteral("vacances"), QStringLiteral("Vacances à Annecy"),
          QStringLiteral("DTSTART;VALUE=DATE:%1\r\nDTEND;VALUE=DATE:%2\r\n").arg(day(2), day(4))}});
    return periodInWindow(context, QStringLiteral("month"));
}

// The agenda with an entry open in the composer beside it.
QWidget *agendaBesideAnEntry(ScreenContext &context)
{
    QWidget *window = agendaAcrossMonths(context, false);
    auto *shown = static_cast<MainWindow *>(window);
    shown->libraryView()->viewModel().composeEntry(false);
    // The picture shows the composer once its draft is open.
    shownOrFail(QTest::qWaitFor(
                    [shown] {
                        // The detail column may still hold another widget or none; the cast then
                        // gives null and the wait goes on.
                        auto *composer = qobject_cast<JournalComposeView *>(
                            shown->libraryView()->columns()->detailWidget());
                        return composer && composer->model().draftReady();
                    },
                    test::waitLimitMs),
                "the composer");
    return window;
}

// The screen table takes builders with the context as their only argument, so the choice between
// week strip and month grid is fixed here and in the next function.
QWidget *agendaWeekAcrossMonths(ScreenContext &context)
{
    return agendaAcrossMonths(context, false);
}

QWidget *agendaMonthAcrossMonths(ScreenContext &context)
{
    return agendaAcrossMonths(context, true);
}

} // namespace

// Several entries share a builder and differ only in size, which shows the same contents at the
// default, narrowest and smallest window. A builder is therefore used more than once in the same
// application, so it has to seed its data anew on each call and not count on what an earlier
// screen left.
QList<Screen> calendarScreens()
{
    return {
        {QStringLiteral("settings-calendars"), QSize(660, 620), calendarSettingsPage},
        {QStringLiteral("calendar-account-editor"), QSize(540, 680), calendarAccountEditor},
        {QStringLiteral("calendar-event-editor"), QSize(520, 640), calendarEventEditor},
        {QStringLiteral("calendar-conflicts"), QSize(560, 520), calendarConflictView},
        {QStringLiteral("calendar-day-agenda-away"), QSize(640, 420), dayAgendaAway},
        {QStringLiteral("library-window-calendar-week"),
         QSize(MainWindow::defaultWidth, MainWindow::defaultHeight), weekInWindow},
        {QStringLiteral("library-window-agenda-month-end"),
         QSize(MainWindow::defaultWidth, MainWindow::defaultHeight), agendaWeekAcrossMonths},
        {QStringLiteral("library-window-agenda-month-end-grid"),
         QSize(MainWindow::defaultWidth, MainWindow::defaultHeight), agendaMonthAcrossMonths},
        // The window at the narrowest it allows (a smaller size is widened to it).
        {QStringLiteral("library-window-agenda-narrowest"), QSize(1, MainWindow::defaultHeight),
         agendaWeekAcrossMonths},
        {QStringLiteral("library-window-agenda-entry-open"),
         QSize(MainWindow::defaultWidth, MainWindow::defaultHeight), agendaBesideAnEntry},
        {QStringLiteral("library-window-agenda-entry-open-narrowest"),
         QSize(1, MainWindow::defaultHeight), agendaBesideAnEntry},
        {QStringLiteral("library-window-calendar-month"),
         QSize(MainWindow::defaultWidth, MainWindow::defaultHeight), monthInWindow},
        {QStringLiteral("library-window-calendar-month-narrowest"),
         QSize(1, MainWindow::defaultHeight), monthInWindow},
        // The window made as small as it allows, both ways.
        {QStringLiteral("library-window-calendar-month-smallest"), QSize(1, 1), monthInWindow},
        {QStringLiteral("library-window-calendar-week-smallest"), QSize(1, 1), weekInWindow},
        {QStringLiteral("library-window-calendar-day"),
         QSize(MainWindow::defaultWidth, MainWindow::defaultHeight), dayInWindow},
        {QStringLiteral("library-window-calendar-day-smallest"), QSize(1, 1), dayInWindow},
        {QStringLiteral("library-window-agenda-smallest"), QSize(1, 1), agendaWeekAcrossMonths},
    };
}

} // namespace brivalen::screens

/*
 * Builds calendar widgets filled with fixed sample data and lists them, with a name and a size,
 * for the screen catalogue. source() and item() make single values, sources() and events() gather
 * them into lists, and overview() and reminderList() load those into views whose clock stands at
 * 12 March 2025, 16:20. The screen functions start from these builders, change what sets their
 * case apart and return a widget. Some of them pick list entries by position, so the order in
 * sources() and events() matters. switchedOverview() and headerAtItsThreshold() change the shared
 * AppSettings while they work and write the earlier value back before returning.
 */
#include "tests/screens/ScreenCatalog.h"

#include "app/calendar/CalendarOccurrenceView.h"
#include "app/calendar/CalendarOverviewHeader.h"
#include "app/calendar/CalendarOverviewView.h"
#include "app/calendar/CalendarSourceFilterButton.h"
#include "app/calendar/CalendarTaskListView.h"
#include "app/calendar/CalendarWorkspaceState.h"
#include "app/calendar/JournalDayAgendaView.h"
#include "app/services/AppSettings.h"

#include <QCoreApplication>
#include <QLabel>

#include <QVBoxLayout>

#include <QTimeZone>

namespace brivalen::screens {

namespace calendar_view_screens {

// A constant id, so that separate calls of sources() give lists that belong to the same account.
const QUuid account("{6f1c9a2e-0b1d-4a55-9a57-2f6f0c1d3e01}");

// Reads the figures as wall-clock time in the machine's own zone, then converts to UTC. On a
// machine at UTC+1, local(2025, 3, 10, 9) is 08:00 UTC and is 9:00 again once shown in local time,
// so the sample hours do not move with the zone.
QDateTime local(int year, int month, int day, int hour = 0, int minute = 0)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute), QTimeZone::systemTimeZone())
        .toUTC();
}

// An empty colour leaves the collection's colour as it was made, which gives the screens a
// calendar without one ("Maison").
CalendarDisplaySource source(const QString &path, const QString &name, const QString &colour)
{
    CalDAVCollection collection;
    collection.path = path;
    collection.displayName = name;
    if (!colour.isEmpty())
        collection.color = colour;
    return {account, collection, QStringLiteral("Nextcloud")};
}

// The path doubles as the UID, so items are distinct as long as their paths are. The times go to
// the occurrence alone: no date property is added to the component. STATUS is added only when one
// is given.
CalendarOccurrence item(const QString &component, const QString &path, const QString &title,
                        std::optional<QDateTime> start, std::optional<QDateTime> end,
                        bool allDay = false, const QString &status = {})
{
    ICalendarComponent object{component, {{"UID", {}, path}, {"SUMMARY", {}, title}}, {}};
    if (!status.isEmpty())
        object.properties.append({"STATUS", {}, status});
    return CalendarOccurrence(CalendarObject{object}, path, start, end, allDay, false, false);
}

// The paths are the folders that the sample items' own paths start with. eventSheet() takes entry
// 1, so "Maison" must stay second.
QList<CalendarDisplaySource> sources()
{
    return {source("/cal/work/", "Travail", "#0A84FF"), source("/cal/home/", "Maison", {}),
            source("/cal/tasks/", "Tâches", "#FF9F0A")};
}

// The cases are chosen for layout: the two meetings of 10 March overlap from 10:00 to 10:30,
// "Séminaire" runs past midnight, "Vacances à Annecy" is all-day over several days, and
// "/other/7.ics" lies under none of the paths in sources(). dayAgenda() uses entries 0 and 2 and
// eventSheet() entry 2, so new events belong at the end.
QList<CalendarOccurrence> events()
{
    return {
        item("VEVENT", "/cal/work/1.ics", "Réunion d'équipe", local(2025, 3, 10, 9),
             local(2025, 3, 10, 10, 30)),
        item("VEVENT", "/cal/work/2.ics", "Revue du projet Orvask", local(2025, 3, 10, 10),
             local(2025, 3, 10, 11)),
        item("VEVENT", "/cal/home/3.ics", "Dentiste", local(2025, 3, 12, 14, 30),
             local(2025, 3, 12, 15)),
        item("VEVENT", "/cal/home/4.ics", "Vacances à Annecy", local(2025, 3, 13),
             local(2025, 3, 16), true),
        item("VEVENT", "/cal/work/5.ics", "Séminaire", local(2025, 3, 11, 9),
             local(2025, 3, 12, 17)),
        item("VEVENT", "/cal/home/6.ics", "Dîner chez Léa", local(2025, 3, 14, 19, 30),
             local(2025, 3, 14, 22)),
        item("VEVENT", "/other/7.ics", "Cours de piano", local(2025, 3, 11, 18),
             local(2025, 3, 11, 19)),
        // A server text as it may come: markup, a control character, right-to-left, very long.
        item("VEVENT", "/cal/work/8.ics",
             QStringLiteral("<b>Invité</b>\x01 ") + QString(u'\u05e9').repeated(12) +
                 QStringLiteral(" réunion trimestrielle des partenaires ").repeated(6),
             local(2025, 3, 12, 11), local(2025, 3, 12, 12, 30)),
    };
}

CalendarOverviewView *overview(CalendarViewport period)
{
    // The view's constructor needs the workspace, so the workspace is made first without a parent
    // and handed to the view afterwards. As a child it is deleted by the view's base class, after
    // the view's own destructor has run.
    auto *workspace = new CalendarWorkspaceState;
    workspace->setDate(local(2025, 3, 12, 12));
    workspace->setSelectedDay(local(2025, 3, 12, 12));
    workspace->setPeriod(period);
    auto *view = new CalendarOverviewView(*workspace);
    workspace->setParent(view);
    CalendarOverviewModel &model = view->model();
    // A fixed "now" on the selected day keeps whatever depends on the current time the same from
    // one run to the next.
    model.setClock([] { return local(2025, 3, 12, 16, 20); });
    model.setCreationPossible([] { return true; });
    // Each occurrence is reported as movable, while the second callback moves nothing and returns
    // an empty optional.
    model.setRescheduling([](const CalendarOccurrence &) { return true; },
                          [](const CalendarOccurrence &, const CalendarInterval &) {
                              return std::optional<QString>();
                          });
    model.setSources(sources());
    view->sourceFilter()->setSources(sources());
    model.setOccurrences(events());
    return view;
}

QWidget *overviewWeek(ScreenContext &)
{
    return overview(CalendarViewport::week);
}

// The overview made in the other appearance and switched to this one while shown: what it
// draws must be the same as an overview made in this one.
QWidget *switchedOverview(CalendarViewport period)
{
    const QString key = QLatin1String(AppSettings::appearance);
    // When no appearance is stored, "light" stands in, and it is also the value written back at
    // the end.
    const QString shown = AppSettings::shared().string(key, QStringLiteral("light"));
    AppSettings::shared().setValue(key, shown == QStringLiteral("dark") ? QStringLiteral("light")
                                                                        : QStringLiteral("dark"));
    QWidget *view = overview(period);
    // The size matches the one listed for the two switched screens, so the first drawing is
    // already laid out as it will be pictured.
    view->resize(1280, 820);
    view->show();
    // Lets the view be shown in the other appearance before the setting changes; without this pass
    // the switch could come before anything was drawn.
    QCoreApplication::processEvents();
    AppSettings::shared().setValue(key, shown);
    // Lets the updates queued by the switch run before the caller gets the view.
    QCoreApplication::processEvents();
    return view;
}

QWidget *switchedWeek(ScreenContext &)
{
    return switchedOverview(CalendarViewport::week);
}

QWidget *switchedMonth(ScreenContext &)
{
    return switchedOverview(CalendarViewport::month);
}

QWidget *overviewMonth(ScreenContext &)
{
    return overview(CalendarViewport::month);
}

QWidget *overviewYear(ScreenContext &)
{
    return overview(CalendarViewport::year);
}

QWidget *overviewDay(ScreenContext &)
{
    return overview(CalendarViewport::day);
}

CalendarTaskListView *reminderList()
{
    auto *view = new CalendarTaskListView;
    view->setClock([] { return local(2025, 3, 12, 16, 20); });
    CalendarTaskListView::Calendars calendars;
    calendars.sources = sources();
    calendars.hasReadableCalendars = true;
    calendars.canCreateTask = true;
    calendars.pendingCount = 2;
    // Against the clock of 12 March, 16:20, the tasks cover a date already past (3 March), one
    // later the same day (17:30), one to come (20 March), one without a date and one completed.
    // Their date goes in the start slot and the end stays empty.
    calendars.tasks = {
        item("VTODO", "/cal/tasks/1.ics", "Renouveler le passeport", local(2025, 3, 3),
             std::nullopt, true),
        item("VTODO", "/cal/tasks/2.ics", "Appeler le notaire", local(2025, 3, 12, 17, 30),
             std::nullopt),
        item("VTODO", "/cal/tasks/3.ics", "Acheter des graines de tomates", local(2025, 3, 20),
             std::nullopt, true),
        item("VTODO", "/cal/tasks/4.ics", "Trier les photos de l'été", std::nullopt, std::nullopt),
        item("VTODO", "/cal/tasks/5.ics", "Réserver le train", local(2025, 3, 1), std::nullopt,
             true, "COMPLETED"),
    };
    view->setCalendars(calendars);
    // Only the first of the six actions is supplied; it answers true for each task.
    view->setActions({[](const CalendarOccurrence &) { return true; }, {}, {}, {}, {}, {}});
    return view;
}

QWidget *reminders(ScreenContext &)
{
    return reminderList();
}

QWidget *remindersWithoutResult(ScreenContext &)
{
    CalendarTaskListView *view = reminderList();
    // "Renouveler le passeport" shares one word with this query, but no sample title contains
    // both.
    view->workspace().setReminderQuery(QStringLiteral("passeport périmé"));
    return view;
}

QWidget *dayAgenda(ScreenContext &)
{
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 24, 0, 0);
    auto *agenda = new JournalDayAgendaView(local(2025, 3, 12, 12), page);
    JournalDayAgendaView::Calendars calendars;
    calendars.calendar = GregorianCalendar(QTimeZone::systemTimeZone(), 2);
    calendars.sources = sources();
    calendars.hasReadableCalendars = true;
    calendars.canCreateEvent = true;
    calendars.conflictCount = 1;
    calendars.occurrences = events();
    // A reference into the list: the append further down may move the elements, so it must not be
    // used after that.
    ICalendarComponent &placed = calendars.occurrences[2].object.component;
    placed.properties.append(
        {"LOCATION", {}, QStringLiteral("Cabinet du Dr Martin, 3 rue Vaugelas")});
    // A copy, so the meeting of 10 March stays in the list. The copy keeps its UID and gains a
    // weekly rule and a time on the agenda's day, 8:00 to 8:30.
    CalendarOccurrence series = calendars.occurrences[0];
    series.object.component.properties.append({"RRULE", {}, "FREQ=WEEKLY"});
    series.isExpanded = true;
    series.start = local(2025, 3, 12, 8);
    series.end = local(2025, 3, 12, 8, 30);
    calendars.occurrences.append(series);
    agenda->setCalendars(calendars);
    layout->addWidget(agenda);
    // The stretch takes the spare height, which keeps the agenda at the top of the page.
    layout->addStretch(1);
    return page;
}

// The calendar before any account is added: what it lacks and the way to add one.
QWidget *withoutAccount(ScreenContext &)
{
    // Starts from the filled overview, then replaces the model's sources and occurrences with
    // empty lists.
    CalendarOverviewView *view = overview(CalendarViewport::month);
    view->model().setSources({});
    view->model().setOccurrences({});
    CalendarOverviewView::Status status;
    status.hasReadableCalendars = false;
    view->setStatus(status);
    return view;
}

// An event's sheet at the size it opens at, from the agenda as from the calendar.
QWidget *eventSheet(ScreenContext &)
{
    // Entry 2 is the dentist under /cal/home/, and sources()[1] below is the calendar with that
    // path; the two indexes must change together.
    CalendarOccurrence event = events()[2];
    event.object.component.properties.append(
        {"LOCATION", {}, QStringLiteral("Cabinet du Dr Martin, 3 rue Vaugelas")});
    auto *sheet = new CalendarOccurrenceView(
        event, sources()[1], GregorianCalendar(QTimeZone::systemTimeZone(), 2),
        [](const CalendarOccurrence &, QWidget *) { return static_cast<QDialog *>(nullptr); });
    // Replaces the window flags with those of a plain widget, so the sheet can be pictured like
    // the other screens.
    sheet->setWindowFlags(Qt::Widget);
    return sheet;
}

// The week's header a point either side of the width where it goes from two rows to one, in
// French then in English: each picture is the top of the overview at that width once settled.
QWidget *headerAtItsThreshold(ScreenContext &)
{
    const QString key = QLatin1String(AppSettings::language);
    const QString language = AppSettings::shared().string(key, QStringLiteral("fr"));
    auto *page = new QWidget;
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // Handling one batch of events can queue more, such as a layout after a resize, hence several
    // rounds.
    const auto settle = [] {
        for (int round = 0; round < 5; ++round)
            QCoreApplication::processEvents();
    };
    for (const char *code : {"fr", "en"}) {
        // Set before the view is built, so its texts are made in this language from the start.
        AppSettings::shared().setValue(key, QLatin1String(code));
        CalendarOverviewView *view = overview(CalendarViewport::week);
        // The view counts as shown and gets its layout without appearing on the screen.
        view->setAttribute(Qt::WA_DontShowOnScreen);
        view->resize(1400, 300);
        view->show();
        settle();
        auto *title = view->findChild<QWidget *>(QStringLiteral("calendar.overview.title"));
        auto *periods = view->findChild<QWidget *>(QStringLiteral("calendar.overview.period"));
        // Two rows means the period control starts at or below the title's bottom edge. The
        // positions are read anew at each call, so settle() must come after a resize and before
        // this test. Both widgets must have been found.
        const auto twoRows = [&] { return periods->y() >= title->geometry().bottom(); };
        int narrow = 300;
        int wide = 1400;
        // A binary search that keeps narrow on the two-row side and wide on the one-row side; the
        // starting 300 and 1400 are taken to be so without a test. The first middle is 850: if it
        // has two rows, narrow becomes 850 and the next middle is 1125. It stops when the widths
        // are one apart, after at most eleven steps.
        while (wide - narrow > 1) {
            const int middle = (narrow + wide) / 2;
            view->resize(middle, 300);
            settle();
            (twoRows() ? narrow : wide) = middle;
        }
        for (const int width : {narrow, wide}) {
            // The search may have ended on either width, so the view is set again for each
            // picture.
            view->resize(width, 300);
            settle();
            auto *caption =
                new QLabel(QStringLiteral("%1 · %2 px").arg(QLatin1String(code)).arg(width));
            caption->setContentsMargins(8, 6, 8, 2);
            column->addWidget(caption);
            auto *picture = new QLabel;
            // The picture takes the header and a thin strip of what lies beneath it.
            picture->setPixmap(
                view->grab(QRect(0, 0, width, view->header()->geometry().bottom() + 24)));
            picture->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            column->addWidget(picture);
        }
        // The view has no parent, so it is deleted by hand; the pixmaps are copies and remain
        // valid.
        delete view;
    }
    AppSettings::shared().setValue(key, language);
    QCoreApplication::processEvents();
    column->addStretch(1);
    return page;
}

} // namespace calendar_view_screens

// The entries hold functions, not widgets, so nothing is built until one is called. The same
// reminders function is listed at two widths, 760 and 460.
QList<Screen> calendarViewScreens()
{
    using namespace calendar_view_screens;
    return {
        {QStringLiteral("calendar-week"), QSize(1280, 820), overviewWeek},
        {QStringLiteral("calendar-week-switched"), QSize(1280, 820), switchedWeek},
        {QStringLiteral("calendar-month"), QSize(1280, 820), overviewMonth},
        {QStringLiteral("calendar-month-switched"), QSize(1280, 820), switchedMonth},
        {QStringLiteral("calendar-year"), QSize(1100, 820), overviewYear},
        {QStringLiteral("calendar-day"), QSize(1100, 820), overviewDay},
        {QStringLiteral("calendar-reminders"), QSize(760, 720), reminders},
        {QStringLiteral("calendar-reminders-narrow"), QSize(460, 720), reminders},
        {QStringLiteral("calendar-reminders-no-result"), QSize(760, 600), remindersWithoutResult},
        {QStringLiteral("calendar-day-agenda"), QSize(640, 520), dayAgenda},
        {QStringLiteral("calendar-without-account"), QSize(1100, 640), withoutAccount},
        {QStringLiteral("calendar-event-sheet"), QSize(660, 620), eventSheet},
        {QStringLiteral("calendar-header-threshold"), QSize(1400, 1100), headerAtItsThreshold},
    };
}

} // namespace brivalen::screens

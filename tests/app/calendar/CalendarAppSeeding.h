#pragma once

#include "app/calendar/CalendarController.h"
#include "app/services/AppEnvironment.h"
#include "app/shell/BrivalenApp.h"
#include "core/caldav/CalendarCache.h"
#include "core/caldav/CalendarSettings.h"
#include "tests/support/TestWait.h"

#include <QCoreApplication>
#include <QDate>
#include <QTest>

#include <gtest/gtest.h>

#include <optional>

namespace brivalen::test {

// An event of the day: all day long, or for an hour from a time of the calendar's zone.
struct CalendarSeedEvent {
    QString summary;
    QDate day;
    std::optional<int> hour = std::nullopt;
    // A recurrence rule ("FREQ=WEEKLY"), the day being its first occurrence.
    QString rule = {};
    // All day long over this many days from the day.
    int days = 1;
    // A task due on the day (at the hour when there is one), without a due date when the day is
    // invalid, rather than an event.
    bool task = false;
};

// Gives the running application one calendar account with one collection holding the events,
// written into the vault and read again; its server is never reached.
inline void seedAppCalendars(BrivalenApp &app, const QList<CalendarSeedEvent> &events,
                             const QString &collectionName)
{
    CalendarAccount account;
    account.id = QUuid::createUuid();
    account.label = QStringLiteral("Serveur");
    account.server = QStringLiteral("https://calendrier.example/");
    account.loginName = QStringLiteral("camille");
    CalDAVCollection collection;
    collection.path = QStringLiteral("/calendars/camille/atelier/");
    collection.displayName = collectionName;
    collection.isWritable = true;
    account.discovered = {collection};
    account.readPaths = {collection.path};
    account.eventWritePath = collection.path;
    for (const CalendarSeedEvent &event : events)
        if (event.task)
            account.taskWritePath = collection.path;
    // A refresh under way (its password read from the keyring) would save the accounts it holds
    // over the new ones once it ends: the files are replaced once it has.
    ASSERT_TRUE(brivalen::test::waitFor([&] { return !app.calendars().isRefreshing(); }));
    CalendarSettings settings;
    settings.accounts = {account};
    AppEnvironment &environment = app.environment();
    CalendarSettingsStore(environment.layout(), environment.fileSystem()).save(settings);
    CalendarCache cache = CalendarCache::empty(account.id);
    CalendarCollectionCache held{collection, {}, {}};
    int number = 0;
    for (const CalendarSeedEvent &event : events) {
        const QString uid = QStringLiteral("e%1").arg(++number);
        const QString day = event.day.toString(QStringLiteral("yyyyMMdd"));
        const QString dates =
            event.hour
                ? QStringLiteral("DTSTART:%1T%2\r\nDTEND:%1T%3\r\n")
                      .arg(day,
                           QStringLiteral("%1").arg(*event.hour * 10000, 6, 10, QLatin1Char('0')),
                           QStringLiteral("%1").arg((*event.hour + 1) * 10000, 6, 10,
                                                    QLatin1Char('0')))
                : QStringLiteral("DTSTART;VALUE=DATE:%1\r\n").arg(day) +
                      (event.days > 1 ? QStringLiteral("DTEND;VALUE=DATE:%1\r\n")
                                            .arg(event.day.addDays(event.days)
                                                     .toString(QStringLiteral("yyyyMMdd")))
                                      : QString());
        const QString rule =
            event.rule.isEmpty() ? QString() : QStringLiteral("RRULE:%1\r\n").arg(event.rule);
        QString due;
        if (event.task && event.day.isValid())
            due = event.hour ? QStringLiteral("DUE:%1T%2\r\n")
                                   .arg(day, QStringLiteral("%1").arg(*event.hour * 10000, 6, 10,
                                                                      QLatin1Char('0')))
                             : QStringLiteral("DUE;VALUE=DATE:%1\r\n").arg(day);
        const QString component = event.task ? QStringLiteral("VTODO") : QStringLiteral("VEVENT");
        const QByteArray text =
            QStringLiteral("BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Test//FR\r\n"
                           "BEGIN:%5\r\nUID:%1\r\nDTSTAMP:20260301T000000Z\r\n%2%4"
                           "SUMMARY:%3\r\nEND:%5\r\nEND:VCALENDAR\r\n")
                .arg(uid, event.task ? due : dates, event.summary, rule, component)
                .toUtf8();
        held.objects.append(CalendarCachedObject(collection.path + uid + QStringLiteral(".ics"),
                                                 QStringLiteral("\"1\""), text));
    }
    cache.collections = {held};
    CalendarCacheStore(environment.layout(), environment.fileSystem()).save(cache);
    QFuture<void> reload = app.calendars().reload();
    ASSERT_TRUE(brivalen::test::waitFor([&] { return reload.isFinished(); }));
    QCoreApplication::processEvents();
    ASSERT_EQ(app.calendars().accounts().size(), 1)
        << app.calendars().errorMessage().value_or(QStringLiteral("-")).toStdString();
}

} // namespace brivalen::test

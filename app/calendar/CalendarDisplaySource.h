#pragma once

#include "app/kit/AppPalette.h"
#include "core/caldav/CalDAVCollection.h"
#include "core/calendar/CalendarOccurrence.h"

#include <QColor>
#include <QList>
#include <QLocale>
#include <QSet>
#include <QString>
#include <QUuid>

#include <optional>

namespace brivalen {

struct CalendarAccount;

// One calendar (a collection of one account) as the calendar screens show it.
struct CalendarDisplaySource {
    QUuid accountID;
    CalDAVCollection collection;
    QString accountName;

    // The account's UUID in upper case, ":", then the collection path: the key of the calendar
    // in lists and in the hidden set.
    QString id() const;
    // The server's display name (even empty), else the last non-empty path component, else the
    // account's label.
    QString name() const;
    // The server's colour when it reads as six hexadecimal digits (after "#" and before an
    // ignored alpha pair), else a palette colour fixed by the key.
    QColor color(MacColorTraits traits = {}) const;
    // The server's colour as red, green and blue, when it reads strictly.
    static std::optional<QColor> parsedColor(const QString &text);
    // The palette colour of a key: FNV-1a of its UTF-8 bytes modulo 10.
    static QColor paletteColor(const QString &key, MacColorTraits traits = {});

    // Whether the occurrence belongs to this calendar: same account (when it names one), then its
    // collection path, else its object path inside the collection (at a "/" boundary).
    bool contains(const CalendarOccurrence &occurrence) const;

    // The read collections of every account, accounts in their order, sorted by name in the
    // order a file browser uses (stable: equal names keep the accounts' order).
    static QList<CalendarDisplaySource> all(const QList<CalendarAccount> &accounts,
                                            const QLocale &locale = QLocale());
    // The first source of the list that holds the occurrence.
    static std::optional<CalendarDisplaySource> source(const CalendarOccurrence &occurrence,
                                                       const QList<CalendarDisplaySource> &sources);
    // The occurrences in their order, less those whose source is hidden.
    static QList<CalendarOccurrence>
    visibleOccurrences(const QList<CalendarOccurrence> &occurrences,
                       const QList<CalendarDisplaySource> &sources,
                       const QSet<QString> &hiddenSources);
    // The sources that accept tasks (tasksOnly) or events, in list order.
    static QList<CalendarDisplaySource> listed(const QList<CalendarDisplaySource> &sources,
                                               bool tasksOnly);

    bool operator==(const CalendarDisplaySource &) const = default;
};

} // namespace brivalen

// seeds: tests/data/calendar/fuzz-seeds
// dictionaries: fuzz/dictionaries/icalendar.dict
// libFuzzer target: reading, writing and expanding iCalendar resources from any bytes.
#include "core/calendar/CalendarObjectDraft.h"
#include "core/calendar/CalendarSeries.h"
#include "core/calendar/ICalendarResource.h"

#include <cstddef>
#include <cstdint>

using namespace brivalen;

// Parses the bytes, checks that the tree survives a write and a read, then drives drafts and the
// expansion of series with the same objects. An ICalendarError counts as a normal refusal only
// inside the try blocks; anywhere else it ends the run.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    ICalendar::comparableData(bytes);
    ICalendarComponent root;
    try {
        root = ICalendar::parse(bytes);
    } catch (const ICalendarError &) {
        return 0;
    }

    // Writing and reading back gives the same tree.
    try {
        const QByteArray written = ICalendar::serialize(root);
        if (!(ICalendar::parse(written) == root))
            __builtin_trap();
    } catch (const ICalendarError &) {
    }

    const QDateTime from(QDate(2020, 1, 1), QTime(0, 0), Qt::UTC);
    const QDateTime to(QDate(2030, 1, 1), QTime(0, 0), Qt::UTC);
    const QTimeZone zone("Europe/Paris");
    QList<CalendarSeries::PathObject> pairs;
    for (const CalendarObject &object : CalendarObject::objects(root.children)) {
        pairs.append({QStringLiteral("/fuzz.ics"), object});
        // A refusal of the dates is ignored and the object is already in pairs, so the expansion
        // below also meets objects with bad dates.
        try {
            object.validateDates();
        } catch (const ICalendarError &) {
        }
        const auto draft = CalendarObject::Draft::fromObject(object);
        // The draft is applied to a copy, as the object itself is const here.
        ICalendarComponent component = object.component;
        draft.apply(component, from, false);
        ICalendar::calendar(component, root, QStringLiteral("-//Orvask//Brivalen fuzz//FR"));
    }
    // The fixed ten-year window and zone make a given input behave the same on each run.
    const auto occurrences = CalendarSeries::occurrences(pairs, {from, to}, zone);
    for (const CalendarOccurrence &occurrence : occurrences)
        occurrence.id();
    return 0;
}

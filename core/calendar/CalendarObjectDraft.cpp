/*
 * Carries edits between a calendar object and an editable draft. `fromObject` fills the draft, and
 * `apply` compares it field by field with a component and writes the differences. `makeObject`
 * applies a draft to a bare new component, while `updatedObject` parses a resource, finds the
 * object, applies the draft to a copy and serializes the result. The helpers report whether they
 * changed something, which decides whether new time stamps are due.
 */
#include "core/calendar/CalendarObjectDraft.h"

#include "core/calendar/CalendarCachedObject.h"
#include "core/calendar/ICalendarResource.h"

namespace brivalen {

namespace {

bool applyText(ICalendarComponent &component, const QString &name,
               const std::optional<QString> &text)
{
    const ICalendarProperty *existing = component.property(name);
    // Empty text counts as no text, so an emptied field removes its property.
    if (text && !text->isEmpty()) {
        // Compared after unescaping, so a value that is merely escaped in another way is left
        // alone together with its parameters; a rewrite drops them.
        if (existing && ICalendar::unescapeText(existing->value) == *text)
            return false;
        component.replaceProperty(name, ICalendarProperty{name, {}, ICalendar::escapeText(*text)});
        return true;
    }
    if (!existing)
        return false;
    component.replaceProperty(name, std::nullopt);
    return true;
}

bool applyDate(ICalendarComponent &component, const QString &name,
               const std::optional<ICalendarDate> &date)
{
    if (ICalendarDate::read(component, name) == date)
        return false;
    // A date whose zone only the resource defines reads as none here: it is unchanged when it
    // would be written as it stands.
    const ICalendarProperty *existing = component.property(name);
    if (date && existing && date->property(existing->name) == *existing)
        return false;
    if (date)
        component.replaceProperty(name, date->property(name));
    else
        component.replaceProperty(name, std::nullopt);
    return true;
}

} // namespace

CalendarObject::Draft CalendarObject::Draft::fromObject(const CalendarObject &object)
{
    Draft draft;
    // A missing summary becomes empty, which `applyText` treats as missing again, so an unedited
    // draft causes no change here.
    draft.summary = object.summary().value_or(QString());
    draft.start = object.start();
    draft.end = object.end();
    draft.due = object.due();
    draft.location = object.location();
    draft.details = object.details();
    draft.status = object.status();
    draft.categories = object.categories();
    return draft;
}

bool CalendarObject::Draft::apply(ICalendarComponent &component, const QDateTime &now,
                                  bool alwaysStamp) const
{
    bool changed = false;
    // `|=` runs its right side each time, whereas `||` would stop at the first change and skip the
    // later fields.
    changed |= applyText(component, QStringLiteral("SUMMARY"), summary);
    changed |= applyText(component, QStringLiteral("LOCATION"), location);
    changed |= applyText(component, QStringLiteral("DESCRIPTION"), details);
    changed |= applyDate(component, QStringLiteral("DTSTART"), start);
    changed |= applyDate(component, QStringLiteral("DTEND"), end);
    changed |= applyDate(component, QStringLiteral("DUE"), due);
    // An iCalendar event may have DTEND or DURATION but not both, so a draft with an end drops the
    // duration, even when DTEND itself did not change.
    if (end && component.property(QStringLiteral("DURATION"))) {
        component.replaceProperty(QStringLiteral("DURATION"), std::nullopt);
        changed = true;
    }
    if (categories != CalendarObject{component}.categories()) {
        QStringList items;
        for (const QString &category : categories) {
            // Each item is escaped before the join, so that a comma inside a category is not taken
            // for a separator.
            const QString trimmed = ICalendar::trimmedBlanks(category);
            if (!trimmed.isEmpty())
                items.append(ICalendar::escapeText(trimmed));
        }
        const QString text = items.join(u',');
        if (text.isEmpty())
            component.replaceProperty(QStringLiteral("CATEGORIES"), std::nullopt);
        else
            component.replaceProperty(QStringLiteral("CATEGORIES"),
                                      ICalendarProperty{QStringLiteral("CATEGORIES"), {}, text});
        changed = true;
    }
    CalendarObject object{component};
    // A STATUS that reads as none, such as CONFIRMED, equals a draft without a status and is
    // therefore kept. The edit works on a copy, so its component has to be put back.
    if (object.status() != status) {
        object.setStatus(status, now);
        component = object.component;
        changed = true;
    }
    if (!changed && !alwaysStamp)
        return false;
    const QString stamp = ICalendarDate::utcText(now);
    component.replaceProperty(QStringLiteral("LAST-MODIFIED"),
                              ICalendarProperty{QStringLiteral("LAST-MODIFIED"), {}, stamp});
    component.replaceProperty(QStringLiteral("DTSTAMP"),
                              ICalendarProperty{QStringLiteral("DTSTAMP"), {}, stamp});
    // With `alwaysStamp` this can be false although the stamps were written.
    return changed;
}

CalendarObject CalendarObject::Draft::makeObject(CalendarObject::Kind kind, const QString &uid,
                                                 const Draft &draft, const QDateTime &now)
{
    const QString stamp = ICalendarDate::utcText(now);
    ICalendarComponent component{CalendarObject::rawValue(kind),
                                 {ICalendarProperty{QStringLiteral("UID"), {}, uid},
                                  ICalendarProperty{QStringLiteral("DTSTAMP"), {}, stamp},
                                  ICalendarProperty{QStringLiteral("CREATED"), {}, stamp}},
                                 {}};
    // Passing true adds LAST-MODIFIED even for an empty draft; DTSTAMP is written again with the
    // same value.
    draft.apply(component, now, true);
    return CalendarObject{component};
}

std::optional<QByteArray>
CalendarObject::Draft::updatedObject(const CalendarCachedObject &resource, const QString &uid,
                                     const std::optional<ICalendarDate> &recurrenceID,
                                     const Draft &draft, const QString &productID,
                                     const QDateTime &now)
{
    ICalendarComponent root = ICalendar::parse(resource.icalendar);
    std::optional<CalendarObject> found;
    for (const CalendarObject &object : CalendarObject::objects(root.children)) {
        // One UID can occur several times in a resource, for the series and for its changed
        // instances. RECURRENCE-ID tells them apart, and a search for none selects the series
        // itself.
        if (object.uid() == uid && object.recurrenceID() == recurrenceID) {
            found = object;
            break;
        }
    }
    if (!found)
        throw ICalendarError::malformed(QStringLiteral("objet ") + uid +
                                        QStringLiteral(" absent de ") + resource.path);
    // A copy is edited, so `root` still holds the resource as parsed when it is passed on below.
    ICalendarComponent component = found->component;
    if (!draft.apply(component, now, false))
        return std::nullopt;
    return ICalendar::serialize(ICalendar::calendar(component, root, productID));
}

} // namespace brivalen

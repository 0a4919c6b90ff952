#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <libical/ical.h>

namespace brivalen::test {

// What libical finds wrong in a resource we send: its error properties ("X-LIC-ERROR"), or why
// nothing usable was read. Empty when libical reads the resource cleanly.
inline QStringList libicalProblems(const QByteArray &resource)
{
    icalcomponent *root = icalparser_parse_string(resource.constData());
    if (!root)
        return {QStringLiteral("nothing read")};
    QStringList problems;
    if (icalcomponent_isa(root) != ICAL_VCALENDAR_COMPONENT)
        problems << QStringLiteral("not a calendar");
    const auto collect = [&problems](icalcomponent *component, const auto &self) -> void {
        for (icalproperty *error =
                 icalcomponent_get_first_property(component, ICAL_XLICERROR_PROPERTY);
             error; error = icalcomponent_get_next_property(component, ICAL_XLICERROR_PROPERTY))
            problems << QString::fromUtf8(icalproperty_get_xlicerror(error));
        for (icalcomponent *child =
                 icalcomponent_get_first_component(component, ICAL_ANY_COMPONENT);
             child; child = icalcomponent_get_next_component(component, ICAL_ANY_COMPONENT))
            self(child, self);
    };
    collect(root, collect);
    if (!icalcomponent_get_first_real_component(root))
        problems << QStringLiteral("neither event nor to-do");
    icalcomponent_free(root);
    return problems;
}

} // namespace brivalen::test

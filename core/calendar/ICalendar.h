#pragma once

#include "core/calendar/ICalendarError.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace brivalen {

// One parameter of a content line; `value` is the text between the quotes when `quoted`.
struct ICalendarParameter {
    QString name;
    QString value;
    bool quoted = false;

    // A parameter as this application writes it: its value between double quotes when it holds
    // ":", ";" or ",", which would otherwise end the value, the parameter or the line's head.
    static ICalendarParameter written(const QString &name, const QString &value);

    bool operator==(const ICalendarParameter &) const = default;
};

// One content line, its value still in wire form.
struct ICalendarProperty {
    QString name;
    QList<ICalendarParameter> parameters;
    QString value;

    // The value of the first parameter of that name (case ignored), without its quotes.
    std::optional<QString> parameter(const QString &name) const;

    bool operator==(const ICalendarProperty &) const = default;
};

// One BEGIN/END block.
struct ICalendarComponent {
    QString name;
    QList<ICalendarProperty> properties;
    QList<ICalendarComponent> children;

    const ICalendarProperty *property(const QString &name) const;
    QList<ICalendarComponent> childrenNamed(const QString &name) const;
    // The first matching property's value, unescaped.
    std::optional<QString> text(const QString &name) const;
    // Replaces the first property of that name in place, appends when there is none; without a
    // property, removes the first match only.
    void replaceProperty(const QString &name, const std::optional<ICalendarProperty> &property);
    void setText(const std::optional<QString> &text, const QString &name);

    bool operator==(const ICalendarComponent &) const = default;
};

// The syntactic layer of iCalendar resources: reading, writing, escaping, comparing. What needs
// dates and time zones lies above it (ICalendarDate, ICalendarTimeZone, ICalendarResource).
namespace ICalendar {

inline constexpr qint64 maximumByteCount = 1048576;
// Components nested deeper than this are refused: real resources use three levels.
inline constexpr int maximumNestingDepth = 16;

ICalendarComponent parse(const QByteArray &data);
ICalendarComponent componentTree(const QString &text);
// The tree of logical lines already unfolded.
ICalendarComponent treeOfLines(const QStringList &lines);
QStringList unfold(const QString &text);
ICalendarProperty contentLine(const QString &line);
QByteArray serialize(const ICalendarComponent &component);
QString text(const ICalendarComponent &component);
void serializeComponent(const ICalendarComponent &component, QStringList &lines);
QString fold(const QString &line);
QString escapeText(const QString &text);
QString unescapeText(const QString &text);
QStringList splitList(const QString &value);
// The value without the spaces and tabs around it.
QString trimmedBlanks(const QString &value);
QByteArray comparableData(const QByteArray &data);

} // namespace ICalendar

} // namespace brivalen

/*
 * Turns the accounts' read collections into one name-sorted list of calendars, and answers from
 * that list which calendar an occurrence belongs to, what colour it has and whether it is hidden.
 * The list is built first; matching then walks it in order, so its order decides when more than
 * one calendar would claim an occurrence. The key made of account and path serves twice, as the
 * entry looked up in the hidden set and as the seed of the fallback colour. Nothing is cached:
 * names, keys and colours are worked out at each call.
 */
#include "app/calendar/CalendarDisplaySource.h"

#include "core/caldav/CalendarSettings.h"
#include "core/calendar/CalendarCollectionPath.h"
#include "core/foundation/Fnv1aHash.h"
#include "core/foundation/NaturalOrder.h"

#include <algorithm>
#include <array>
#include <numeric>

namespace brivalen {

namespace {

// Blue, orange, purple, teal, pink, green, indigo, red, cyan, brown: light and dark values.
struct PaletteEntry {
    QRgb light;
    QRgb dark;
};
constexpr std::array<PaletteEntry, 10> palette = {{
    {0xff007aff, 0xff0a84ff},
    {0xffff9500, 0xffff9f0a},
    {0xffaf52de, 0xffbf5af2},
    {0xff30b0c7, 0xff40c8e0},
    {0xffff2d55, 0xffff375f},
    {0xff34c759, 0xff30d158},
    {0xff5856d6, 0xff5e5ce6},
    {0xffff3b30, 0xffff453a},
    {0xff32ade6, 0xff64d2ff},
    {0xffa2845e, 0xffac8e68},
}};

} // namespace

QString CalendarDisplaySource::id() const
{
    return CalendarCollectionPath::sourceKey(accountID, collection.path);
}

QString CalendarDisplaySource::name() const
{
    if (collection.displayName)
        return *collection.displayName;
    // Empty parts are dropped so that a trailing slash does not give an empty name: "/cal/work/"
    // yields "work". A path of "/" has no component left and falls through to the account's label.
    const QStringList components = collection.path.split(u'/', Qt::SkipEmptyParts);
    if (!components.isEmpty())
        return components.last();
    return accountName;
}

std::optional<QColor> CalendarDisplaySource::parsedColor(const QString &text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text.at(first) == u'#')
        ++first;
    while (last > first && text.at(last - 1) == u'#')
        --last;
    // Marks are trimmed at both ends before the length is tested. "#FF9500FF" leaves eight digits,
    // of which the first six give the colour and the last two are not even checked for being
    // hexadecimal.
    const QStringView digits = QStringView(text).mid(first, last - first);
    if (digits.size() != 6 && digits.size() != 8)
        return std::nullopt;
    QStringView rgb = digits.first(6);
    // A leading plus takes one of the six places, so "+12345" is read as 0x12345: red 1, green 35,
    // blue 69.
    if (rgb.startsWith(u'+'))
        rgb = rgb.mid(1);
    if (rgb.isEmpty())
        return std::nullopt;
    quint32 value = 0;
    for (const QChar c : rgb) {
        // isDigit also accepts digits of other scripts, whose code minus '0' would be no value
        // from 0 to 9; the bound of 128 keeps ASCII ones only.
        const int digit = c.isDigit() && c.unicode() < 128 ? c.unicode() - '0'
                          : (c >= u'a' && c <= u'f')       ? c.unicode() - 'a' + 10
                          : (c >= u'A' && c <= u'F')       ? c.unicode() - 'A' + 10
                                                           : -1;
        if (digit < 0)
            return std::nullopt;
        value = value * 16 + quint32(digit);
    }
    return QColor::fromRgb(int((value >> 16) & 0xff), int((value >> 8) & 0xff), int(value & 0xff));
}

QColor CalendarDisplaySource::paletteColor(const QString &key, MacColorTraits traits)
{
    // The same entry serves both appearances, so switching between light and dark changes the
    // shade and keeps the calendar's hue.
    const PaletteEntry &entry = palette[fnv1aHash(key.toUtf8()) % palette.size()];
    const bool dark = traits.userInterfaceStyle == MacColorTraits::UserInterfaceStyle::dark;
    return QColor::fromRgba(dark ? entry.dark : entry.light);
}

QColor CalendarDisplaySource::color(MacColorTraits traits) const
{
    if (const auto parsed = parsedColor(collection.color.value_or(QString())))
        return *parsed;
    return paletteColor(id(), traits);
}

bool CalendarDisplaySource::contains(const CalendarOccurrence &occurrence) const
{
    // An occurrence that names no account passes here for every account, and its path alone
    // decides.
    if (occurrence.accountID && *occurrence.accountID != accountID)
        return false;
    // A collection path, when present, is compared exactly and settles the question; the object's
    // path is not consulted then.
    if (occurrence.collectionPath)
        return *occurrence.collectionPath == collection.path;
    // A source path that is a mere text prefix ("/cal/work" of "/cal/work2/x.ics") does not
    // hold the object.
    return CalendarCollectionPath::contains(collection.path, occurrence.path);
}

QList<CalendarDisplaySource> CalendarDisplaySource::all(const QList<CalendarAccount> &accounts,
                                                        const QLocale &locale)
{
    QList<CalendarDisplaySource> sources;
    for (const CalendarAccount &account : accounts) {
        for (const CalDAVCollection &collection : account.readCollections())
            sources.append({account.id, collection, account.label});
    }
    const NaturalOrder order(locale);
    QStringList names;
    names.reserve(sources.size());
    for (const CalendarDisplaySource &source : sources)
        names.append(source.name());
    // Indices are sorted instead of the calendars, so each name is computed once and stays aligned
    // with its calendar. Names "Work", "Home" give the indices 1, 0, from which the sorted list is
    // copied.
    QList<qsizetype> indices(sources.size());
    std::iota(indices.begin(), indices.end(), 0);
    std::stable_sort(indices.begin(), indices.end(), [&](qsizetype a, qsizetype b) {
        return order.compare(names.at(a), names.at(b)) < 0;
    });
    QList<CalendarDisplaySource> sorted;
    sorted.reserve(sources.size());
    for (const qsizetype index : indices)
        sorted.append(sources.at(index));
    return sorted;
}

std::optional<CalendarDisplaySource>
CalendarDisplaySource::source(const CalendarOccurrence &occurrence,
                              const QList<CalendarDisplaySource> &sources)
{
    for (const CalendarDisplaySource &candidate : sources) {
        if (candidate.contains(occurrence))
            return candidate;
    }
    return std::nullopt;
}

QList<CalendarOccurrence>
CalendarDisplaySource::visibleOccurrences(const QList<CalendarOccurrence> &occurrences,
                                          const QList<CalendarDisplaySource> &sources,
                                          const QSet<QString> &hiddenSources)
{
    if (hiddenSources.isEmpty())
        return occurrences;
    QList<CalendarOccurrence> visible;
    visible.reserve(occurrences.size());
    for (const CalendarOccurrence &occurrence : occurrences) {
        const auto owner = source(occurrence, sources);
        // An occurrence that no calendar claims has no key to be hidden by, so it stays visible.
        if (!owner || !hiddenSources.contains(owner->id()))
            visible.append(occurrence);
    }
    return visible;
}

QList<CalendarDisplaySource>
CalendarDisplaySource::listed(const QList<CalendarDisplaySource> &sources, bool tasksOnly)
{
    QList<CalendarDisplaySource> result;
    for (const CalendarDisplaySource &source : sources) {
        // A collection that accepts both tasks and events appears in both listings.
        if (tasksOnly ? source.collection.acceptsTasks() : source.collection.acceptsEvents())
            result.append(source);
    }
    return result;
}

} // namespace brivalen

// seeds: tests/data/transfer/names
// libFuzzer target: the reading of exported memo names (the audio-file import dates files with
// it), and the naming rules that make those names from any title: a name is always safe and
// reads back to its date and title.
#include "core/journal/JournalText.h"
#include "core/transfer/ExportNaming.h"
#include "fuzz/FuzzText.h"

#include <cstddef>
#include <cstdint>

using namespace brivalen;

namespace {

void require(bool condition)
{
    if (!condition)
        __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const QTimeZone paris("Europe/Paris");
    const QString text = fuzzText(data, size);
    (void)ExportNaming::parse(text, paris);
    (void)ExportNaming::parse(text, QTimeZone::utc());

    const QString safe = ExportNaming::sanitizedTitle(text);
    require(JournalText::utf8Size(safe) <= ExportNaming::maximumTitleBytes);
    for (const QChar c : safe)
        require(c != QLatin1Char('/') && c != QLatin1Char('\\') && c != QChar(0) &&
                c != QLatin1Char(':'));
    require(!safe.startsWith(QLatin1Char(' ')) && !safe.endsWith(QLatin1Char(' ')));

    const QDateTime date(QDate(2024, 5, 1), QTime(12, 5), Qt::UTC);
    const auto parsed = ExportNaming::parse(ExportNaming::baseName(text, date, paris), paris);
    require(parsed.has_value() && parsed->createdAt == date && parsed->title == safe);

    QSet<QString> used;
    const QString first = ExportNaming::uniqueName(safe, used);
    require(ExportNaming::uniqueName(safe, used) != first);
    return 0;
}

#include "app/kit/FormattedDuration.h"
#include "core/foundation/SystemLocale.h"

#include <unicode/locid.h>
#include <unicode/measfmt.h>
#include <unicode/measunit.h>
#include <unicode/measure.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace brivalen {

QString formattedDuration(qint64 milliseconds)
{
    return formattedDuration(milliseconds, systemLocale());
}

QString formattedDuration(qint64 milliseconds, const QLocale &locale)
{
    // Whole seconds, halves rounded to even like the rest of the desktop's formatters.
    const qint64 seconds = qint64(std::nearbyint(double(milliseconds) / 1000.0));
    const qint64 magnitude = seconds < 0 ? -seconds : seconds;
    const qint64 parts[3] = {magnitude / 3600, (magnitude / 60) % 60, magnitude % 60};

    UErrorCode status = U_ZERO_ERROR;
    const icu::Locale icuLocale(locale.name().toUtf8().constData());
    icu::MeasureFormat format(icuLocale, UMEASFMT_WIDTH_WIDE, status);
    if (U_FAILURE(status))
        return QString::number(seconds) + QStringLiteral(" s");

    std::vector<icu::Measure> measures;
    measures.reserve(3);
    auto add = [&](qint64 value, icu::MeasureUnit *unit) {
        const double signedValue = seconds < 0 && measures.empty() ? -double(value) : double(value);
        measures.emplace_back(icu::Formattable(signedValue), unit, status);
    };
    if (parts[0] != 0)
        add(parts[0], icu::MeasureUnit::createHour(status));
    if (parts[1] != 0)
        add(parts[1], icu::MeasureUnit::createMinute(status));
    if (parts[2] != 0 || (parts[0] == 0 && parts[1] == 0))
        add(parts[2], icu::MeasureUnit::createSecond(status));
    icu::UnicodeString text;
    icu::FieldPosition position;
    format.formatMeasures(measures.data(), int32_t(measures.size()), text, position, status);
    if (U_FAILURE(status))
        return QString::number(seconds) + QStringLiteral(" s");
    return QString(reinterpret_cast<const QChar *>(text.getBuffer()), text.length());
}

} // namespace brivalen

#include "app/kit/RelativeDateText.h"

#include <QLabel>
#include <QTimer>

#include <unicode/locid.h>
#include <unicode/reldatefmt.h>
#include <unicode/unistr.h>

#include <cstdlib>
#include <memory>

namespace brivalen {

QString relativeDateText(const QDateTime &date, const QDateTime &now, const QLocale &locale)
{
    const qint64 seconds = now.secsTo(date);
    const qint64 magnitude = std::llabs(seconds);
    struct Step {
        qint64 seconds;
        UDateRelativeUnit unit;
    };
    // The largest unit of which at least one whole fits.
    static const Step steps[] = {
        {31'536'000, UDAT_RELATIVE_YEARS}, {2'592'000, UDAT_RELATIVE_MONTHS},
        {604'800, UDAT_RELATIVE_WEEKS},    {86'400, UDAT_RELATIVE_DAYS},
        {3'600, UDAT_RELATIVE_HOURS},      {60, UDAT_RELATIVE_MINUTES},
        {1, UDAT_RELATIVE_SECONDS},
    };
    Step chosen = steps[6];
    for (const Step &step : steps)
        if (magnitude >= step.seconds) {
            chosen = step;
            break;
        }
    const qint64 count = magnitude / chosen.seconds;

    UErrorCode status = U_ZERO_ERROR;
    const icu::Locale icuLocale(locale.name().toUtf8().constData());
    icu::RelativeDateTimeFormatter formatter(icuLocale, nullptr, UDAT_STYLE_LONG,
                                             UDISPCTX_CAPITALIZATION_NONE, status);
    if (U_FAILURE(status))
        return {};
    icu::UnicodeString result;
    if (count == 0) {
        // Under a second either way is neither past nor future: "maintenant".
        formatter.format(UDAT_DIRECTION_PLAIN, UDAT_ABSOLUTE_NOW, result, status);
        if (U_FAILURE(status))
            return {};
        return QString(reinterpret_cast<const QChar *>(result.getBuffer()), result.length());
    }
    const UDateDirection direction = seconds < 0 ? UDAT_DIRECTION_LAST : UDAT_DIRECTION_NEXT;
    formatter.format(double(count), direction, chosen.unit, result, status);
    if (U_FAILURE(status))
        return {};
    return QString(reinterpret_cast<const QChar *>(result.getBuffer()), result.length());
}

void showRelativeDate(QLabel *label, std::function<QString()> text)
{
    label->setText(text());
    auto *ticker = new QTimer(label);
    ticker->setObjectName(QStringLiteral("relativeDate.ticker"));
    ticker->setInterval(10'000);
    QObject::connect(ticker, &QTimer::timeout, label, [label, text = std::move(text)] {
        if (label->isVisible())
            label->setText(text());
    });
    ticker->start();
}

} // namespace brivalen

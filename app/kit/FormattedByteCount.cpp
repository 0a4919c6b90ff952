#include "app/kit/FormattedByteCount.h"

#include "app/services/AppLanguageState.h"

#include <unicode/decimfmt.h>
#include <unicode/locid.h>
#include <unicode/measfmt.h>
#include <unicode/measunit.h>
#include <unicode/measure.h>
#include <unicode/rbnf.h>

#include <cmath>
#include <memory>

namespace brivalen {

namespace {

QString fromIcu(const icu::UnicodeString &text)
{
    return QString(reinterpret_cast<const QChar *>(text.getBuffer()), text.length());
}

icu::MeasureUnit *createUnit(int power, UErrorCode &status)
{
    switch (power) {
    case 0:
        return icu::MeasureUnit::createByte(status);
    case 1:
        return icu::MeasureUnit::createKilobyte(status);
    case 2:
        return icu::MeasureUnit::createMegabyte(status);
    case 3:
        return icu::MeasureUnit::createGigabyte(status);
    case 4:
        return icu::MeasureUnit::createTerabyte(status);
    default:
        return icu::MeasureUnit::createPetabyte(status);
    }
}

int fractionDigits(int power)
{
    return power <= 1 ? 0 : power == 2 ? 1 : 2;
}

std::optional<QString> format(double value, int power, const icu::Locale &locale)
{
    UErrorCode status = U_ZERO_ERROR;
    auto *number = icu::NumberFormat::createInstance(locale, status);
    if (U_FAILURE(status) || !number)
        return std::nullopt;
    number->setMinimumFractionDigits(0);
    number->setMaximumFractionDigits(fractionDigits(power));
    number->setRoundingMode(icu::NumberFormat::kRoundHalfUp);
    // Bytes are spelled in full ("12 octets"), the larger units abbreviated ("1,5 Mo").
    icu::MeasureFormat measure(locale, power == 0 ? UMEASFMT_WIDTH_WIDE : UMEASFMT_WIDTH_SHORT,
                               number, status);
    if (U_FAILURE(status))
        return std::nullopt;
    icu::Measure amount(icu::Formattable(value), createUnit(power, status), status);
    if (U_FAILURE(status))
        return std::nullopt;
    icu::UnicodeString text;
    icu::FieldPosition position;
    measure.formatMeasures(&amount, 1, text, position, status);
    if (U_FAILURE(status))
        return std::nullopt;
    return fromIcu(text);
}

QString spelledZero(const icu::Locale &locale, const QLocale &qtLocale)
{
    UErrorCode status = U_ZERO_ERROR;
    icu::RuleBasedNumberFormat spellout(icu::URBNF_SPELLOUT, locale, status);
    if (U_FAILURE(status))
        return QStringLiteral("0");
    icu::UnicodeString text;
    spellout.format(int32_t(0), text);
    const QString word = fromIcu(text);
    if (word.isEmpty())
        return QStringLiteral("0");
    return qtLocale.toUpper(word.left(1)) + word.mid(1);
}

} // namespace

QString formattedByteCount(qint64 bytes)
{
    return formattedByteCount(bytes, appLocale());
}

QString formattedByteCount(qint64 bytes, const QLocale &locale)
{
    const icu::Locale icuLocale(locale.name().toUtf8().constData());
    if (bytes == 0) {
        // Zero is spelled out, in kilobytes like the desktop's file sizes.
        const std::optional<QString> zero = format(0, 1, icuLocale);
        if (!zero)
            return QStringLiteral("0");
        QString text = *zero;
        const qsizetype digit = text.indexOf(QLatin1Char('0'));
        if (digit >= 0)
            text.replace(digit, 1, spelledZero(icuLocale, locale));
        return text;
    }
    const double magnitude = std::abs(double(bytes));
    int power = 0;
    while (power < 5 && magnitude >= std::pow(1000.0, power + 1))
        ++power;
    // A value that rounds up to 1000 of its unit is shown in the next one.
    const double scale = std::pow(10.0, fractionDigits(power));
    if (power > 0 && power < 5 &&
        std::round(magnitude / std::pow(1000.0, power) * scale) / scale >= 1000.0)
        ++power;
    const double value = double(bytes) / std::pow(1000.0, power);
    return format(value, power, icuLocale).value_or(QString::number(bytes));
}

} // namespace brivalen

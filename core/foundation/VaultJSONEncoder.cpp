#include "core/foundation/VaultJSONEncoder.h"

#include <QTimeZone>

namespace brivalen {

QByteArray VaultJSONEncoder::encode(const QJsonValue &value) const
{
    VaultJSONWriter writer(m_layout);
    writer.value(value);
    return writer.take();
}

QDateTime VaultJSONEncoder::wholeSeconds(const QDateTime &date)
{
    const qint64 milliseconds = date.toMSecsSinceEpoch();
    const qint64 seconds =
        milliseconds >= 0 ? milliseconds / 1000 : -((-milliseconds + 999) / 1000);
    return QDateTime::fromSecsSinceEpoch(seconds, Qt::UTC);
}

QString VaultJSONEncoder::dateText(const QDateTime &date)
{
    const QDateTime utc = wholeSeconds(date);
    const QDate day = utc.date();
    const QTime time = utc.time();
    if (day.year() < 0 || day.year() > 9999) {
        return QString::asprintf("%04d-%02d-%02dT%02d:%02d:%02dZ", day.year(), day.month(),
                                 day.day(), time.hour(), time.minute(), time.second());
    }
    // The common case without a format parser: this runs for every date of every vault file.
    char16_t text[20] = {};
    const auto put = [&text](int at, int value, int digits) {
        for (int i = digits - 1; i >= 0; --i, value /= 10)
            text[at + i] = char16_t(u'0' + value % 10);
    };
    put(0, day.year(), 4);
    text[4] = u'-';
    put(5, day.month(), 2);
    text[7] = u'-';
    put(8, day.day(), 2);
    text[10] = u'T';
    put(11, time.hour(), 2);
    text[13] = u':';
    put(14, time.minute(), 2);
    text[16] = u':';
    put(17, time.second(), 2);
    text[19] = u'Z';
    return QString(reinterpret_cast<const QChar *>(text), 20);
}

} // namespace brivalen

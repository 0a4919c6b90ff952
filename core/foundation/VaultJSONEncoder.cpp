#include "core/foundation/VaultJSONEncoder.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QLocale>
#include <QTimeZone>

#include <algorithm>
#include <cmath>
#include <limits>

namespace brivalen {

namespace {

void writeIndent(QByteArray &out, int level)
{
    out.append(QByteArray(level * 2, ' '));
}

void writeString(QByteArray &out, const QString &text)
{
    static constexpr char hex[] = "0123456789abcdef";
    out.append('"');
    const QByteArray utf8 = text.toUtf8();
    for (const char c : utf8) {
        const auto byte = static_cast<unsigned char>(c);
        switch (byte) {
        case '"':
            out.append("\\\"");
            break;
        case '\\':
            out.append("\\\\");
            break;
        case '\n':
            out.append("\\n");
            break;
        case '\r':
            out.append("\\r");
            break;
        case '\t':
            out.append("\\t");
            break;
        case '\b':
            out.append("\\b");
            break;
        case '\f':
            out.append("\\f");
            break;
        default:
            if (byte < 0x20) {
                out.append("\\u00");
                out.append(hex[byte >> 4]);
                out.append(hex[byte & 0x0f]);
            } else {
                out.append(c);
            }
        }
    }
    out.append('"');
}

void writeNumber(QByteArray &out, const QJsonValue &value)
{
    constexpr qint64 sentinel = std::numeric_limits<qint64>::min();
    const qint64 integer = value.toInteger(sentinel);
    const double number = value.toDouble();
    if (integer != sentinel || number == -9223372036854775808.0) {
        out.append(QByteArray::number(integer));
        return;
    }
    if (!std::isfinite(number))
        throw JSONEncodingError(QStringLiteral("non-finite number"));
    out.append(QByteArray::number(number, 'g', QLocale::FloatingPointShortest));
}

void writeValue(QByteArray &out, const QJsonValue &value, int level, bool compact)
{
    switch (value.type()) {
    case QJsonValue::Null:
    case QJsonValue::Undefined:
        out.append("null");
        return;
    case QJsonValue::Bool:
        out.append(value.toBool() ? "true" : "false");
        return;
    case QJsonValue::Double:
        writeNumber(out, value);
        return;
    case QJsonValue::String:
        writeString(out, value.toString());
        return;
    case QJsonValue::Array: {
        const QJsonArray array = value.toArray();
        if (array.isEmpty()) {
            out.append("[]");
            return;
        }
        out.append(compact ? "[" : "[\n");
        for (qsizetype i = 0; i < array.size(); ++i) {
            if (!compact)
                writeIndent(out, level + 1);
            writeValue(out, array.at(i), level + 1, compact);
            if (i + 1 < array.size())
                out.append(compact ? "," : ",\n");
            else if (!compact)
                out.append('\n');
        }
        if (!compact)
            writeIndent(out, level);
        out.append(']');
        return;
    }
    case QJsonValue::Object: {
        const QJsonObject object = value.toObject();
        if (object.isEmpty()) {
            out.append("{}");
            return;
        }
        QStringList keys = object.keys();
        // Ascending order of the characters (code points), whatever QJsonObject keeps.
        std::sort(keys.begin(), keys.end(),
                  [](const QString &a, const QString &b) { return a.toUcs4() < b.toUcs4(); });
        out.append(compact ? "{" : "{\n");
        for (qsizetype i = 0; i < keys.size(); ++i) {
            if (!compact)
                writeIndent(out, level + 1);
            writeString(out, keys.at(i));
            out.append(compact ? ":" : " : ");
            writeValue(out, object.value(keys.at(i)), level + 1, compact);
            if (i + 1 < keys.size())
                out.append(compact ? "," : ",\n");
            else if (!compact)
                out.append('\n');
        }
        if (!compact)
            writeIndent(out, level);
        out.append('}');
        return;
    }
    }
}

} // namespace

JSONEncodingError::JSONEncodingError(const QString &detail)
    : DescribedError("JSON encoding: " + detail.toStdString())
    , m_detail(detail)
{
}

QString JSONEncodingError::description() const
{
    return QCoreApplication::translate("JSONEncodingError",
                                       "une valeur ne peut pas être écrite en JSON (%1)")
        .arg(m_detail);
}

QByteArray VaultJSONEncoder::encode(const QJsonValue &value) const
{
    QByteArray out;
    out.reserve(1024);
    writeValue(out, value, 0, m_layout == Layout::compact);
    return out;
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
    return QString::asprintf("%04d-%02d-%02dT%02d:%02d:%02dZ", day.year(), day.month(), day.day(),
                             time.hour(), time.minute(), time.second());
}

} // namespace brivalen

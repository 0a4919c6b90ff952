/*
 * Decodes vault JSON by wrapping each object or array in a reader that knows its own path from the
 * top of the file. An accessor first fetches the value, throwing when it is missing or null, and
 * then passes it to one of the conversion helpers below, which checks the type. Object and array
 * readers share these helpers, so both apply the same rules. Nested readers receive the full path
 * of their value, which lets an error deep in a file name the exact place. Nothing is converted
 * between types: a number in a string is a type mismatch.
 */
#include "core/foundation/VaultJSONReader.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QTimeZone>

#include <cmath>
#include <limits>

namespace brivalen {

namespace {

using Kind = JSONDecodingError::Kind;

// Forms the technical text, for example "JSON decoding: key not found at audio.bytes"; an empty
// path or detail is left out.
std::string readerTechnicalText(Kind kind, const QString &path, const QString &detail)
{
    // Indexed by the numeric value of Kind, so the order here must follow the enumeration.
    static const char *const names[] = {"data corrupted", "key not found", "value not found",
                                        "type mismatch"};
    std::string text = std::string("JSON decoding: ") + names[int(kind)];
    if (!path.isEmpty())
        text += " at " + path.toStdString();
    if (!detail.isEmpty())
        text += ": " + detail.toStdString();
    return text;
}

// The coding path of a value is only formed when an error needs it: PathOf is a callable.
template <typename PathOf> [[noreturn]] void typeMismatch(const PathOf &path)
{
    throw JSONDecodingError(Kind::typeMismatch, path());
}

// Accepts whole numbers over the full range of qint64. A value of another JSON type is a type
// mismatch, while a number such as 1.5 has the right type and is reported as corrupted data with
// its own message.
template <typename PathOf> qint64 integerOf(const QJsonValue &value, const PathOf &path)
{
    if (!value.isDouble())
        typeMismatch(path);
    // toInteger() returns this default when the number is not a whole one within 64 bits. The
    // smallest qint64 is also a legitimate value, so getting it back does not yet prove a failure.
    constexpr qint64 sentinel = std::numeric_limits<qint64>::min();
    const qint64 integer = value.toInteger(sentinel);
    if (integer != sentinel)
        return integer;
    const double number = value.toDouble();
    // -2^63 is exactly representable as a double, which settles the doubt: 1.5 gives the sentinel
    // but differs from it here and throws, while a stored -2^63 passes and is returned.
    if (number != -9223372036854775808.0)
        throw JSONDecodingError(
            Kind::dataCorrupted, path(),
            QCoreApplication::translate("JSONDecodingError",
                                        "Le nombre %1 n'est pas un entier valable.")
                .arg(number));
    return sentinel;
}

// JSON integers count as doubles in QJsonValue, so 3 is accepted as well as 3.5; a whole number
// beyond 2^53 may lose its last digits here.
template <typename PathOf> double numberOf(const QJsonValue &value, const PathOf &path)
{
    if (!value.isDouble())
        typeMismatch(path);
    return value.toDouble();
}

template <typename PathOf> QString stringOf(const QJsonValue &value, const PathOf &path)
{
    if (!value.isString())
        typeMismatch(path);
    return value.toString();
}

template <typename PathOf> bool booleanOf(const QJsonValue &value, const PathOf &path)
{
    if (!value.isBool())
        typeMismatch(path);
    return value.toBool();
}

// Two different failures are possible: a value that is not a string is a type mismatch, and a
// string that is not in the vault's date form is corrupted data, with the text quoted in the
// detail.
template <typename PathOf> QDateTime dateOf(const QJsonValue &value, const PathOf &path)
{
    const QString text = stringOf(value, path);
    const auto date = VaultJSONReader::parseDate(text);
    if (!date)
        throw JSONDecodingError(
            Kind::dataCorrupted, path(),
            QCoreApplication::translate("JSONDecodingError", "Date illisible : %1").arg(text));
    return *date;
}

template <typename PathOf> QJsonObject objectOf(const QJsonValue &value, const PathOf &path)
{
    if (!value.isObject())
        typeMismatch(path);
    return value.toObject();
}

template <typename PathOf> QJsonArray arrayOf(const QJsonValue &value, const PathOf &path)
{
    if (!value.isArray())
        typeMismatch(path);
    return value.toArray();
}

// Reads exactly count ASCII digits; a sign, a space or a digit of another script clears ok. The
// flag is never set back to true, so a caller can make several calls and test it once. The caller
// must make sure that the range lies within the text, as it is not checked here.
int digits(QStringView text, qsizetype from, qsizetype count, bool &ok)
{
    int value = 0;
    for (qsizetype i = from; i < from + count; ++i) {
        const QChar c = text[i];
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) {
            ok = false;
            return 0;
        }
        value = value * 10 + (c.unicode() - '0');
    }
    return value;
}

} // namespace

// The base class is initialised first, so the technical text is formed from codingPath and detail
// before they are moved into the members.
JSONDecodingError::JSONDecodingError(Kind kind, QString codingPath, QString detail)
    : DescribedError(readerTechnicalText(kind, codingPath, detail))
    , m_kind(kind)
    , m_codingPath(std::move(codingPath))
    , m_detail(std::move(detail))
{
}

// A detail replaces the general sentence altogether, so whoever supplies one must make it
// understandable without the key.
QString JSONDecodingError::description() const
{
    if (!m_detail.isEmpty())
        return m_detail;
    switch (m_kind) {
    case Kind::dataCorrupted:
        return QCoreApplication::translate("JSONDecodingError",
                                           "le contenu n'est pas du JSON valable");
    case Kind::keyNotFound:
        return QCoreApplication::translate("JSONDecodingError", "la clé « %1 » est absente")
            .arg(m_codingPath);
    case Kind::valueNotFound:
        return QCoreApplication::translate("JSONDecodingError", "la clé « %1 » n'a pas de valeur")
            .arg(m_codingPath);
    case Kind::typeMismatch:
        return QCoreApplication::translate("JSONDecodingError",
                                           "la valeur de « %1 » n'a pas le type attendu")
            .arg(m_codingPath);
    }
    return {};
}

VaultJSONReader VaultJSONReader::parse(const QByteArray &bytes)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    // Both errors below carry an empty path, because they concern the document as a whole and not
    // one of its keys.
    if (error.error != QJsonParseError::NoError)
        throw JSONDecodingError(Kind::dataCorrupted, {});
    if (!document.isObject())
        throw JSONDecodingError(Kind::typeMismatch, {});
    return VaultJSONReader(document.object());
}

std::optional<QDateTime> VaultJSONReader::parseDate(QStringView text)
{
    // yyyy-MM-ddTHH:mm:ss then Z or ±HH:MM (or ±HHMM).
    if (text.size() < 20 || text[4] != QLatin1Char('-') || text[7] != QLatin1Char('-') ||
        text[10] != QLatin1Char('T') || text[13] != QLatin1Char(':') ||
        text[16] != QLatin1Char(':'))
        return std::nullopt;
    bool ok = true;
    const int year = digits(text, 0, 4, ok);
    const int month = digits(text, 5, 2, ok);
    const int day = digits(text, 8, 2, ok);
    const int hour = digits(text, 11, 2, ok);
    const int minute = digits(text, 14, 2, ok);
    const int second = digits(text, 17, 2, ok);
    // The flag covers all six fields at once. QDate refuses days such as 30 February, and a leap
    // second written as 60 is refused as well.
    if (!ok || !QDate::isValid(year, month, day) || hour > 23 || minute > 59 || second > 59)
        return std::nullopt;
    // Everything after the seconds must be the zone, so a fraction of a second makes the date
    // unreadable: ".123Z" has five characters like "+0200" but fails on its sign.
    const QStringView zone = text.mid(19);
    int offsetSeconds = 0;
    if (zone == QLatin1String("Z")) {
        offsetSeconds = 0;
    } else if ((zone.size() == 6 && zone[3] == QLatin1Char(':')) || zone.size() == 5) {
        const QChar sign = zone[0];
        if (sign != QLatin1Char('+') && sign != QLatin1Char('-'))
            return std::nullopt;
        const int offsetHours = digits(zone, 1, 2, ok);
        // Counting from the end finds the minutes in both forms: position 4 in "+05:30" and
        // position 3 in "+0530".
        const int offsetMinutes = digits(zone, zone.size() - 2, 2, ok);
        if (!ok || offsetHours > 23 || offsetMinutes > 59)
            return std::nullopt;
        offsetSeconds =
            (offsetHours * 3600 + offsetMinutes * 60) * (sign == QLatin1Char('-') ? -1 : 1);
    } else {
        return std::nullopt;
    }
    // The written time is first taken as if it were UTC, then the offset is removed:
    // 14:07:09+02:00 has an offset of 7200 seconds and becomes 12:07:09 UTC.
    const QDateTime local(QDate(year, month, day), QTime(hour, minute, second), Qt::UTC);
    return local.addSecs(-offsetSeconds);
}

VaultJSONReader::VaultJSONReader(QJsonObject object, QString codingPath)
    : m_object(std::move(object))
    , m_codingPath(std::move(codingPath))
{
}

// At the top of a file the path is the key alone; below "audio" the key "bytes" gives
// "audio.bytes".
QString VaultJSONReader::pathOf(const QString &key) const
{
    return m_codingPath.isEmpty() ? key : m_codingPath + QLatin1Char('.') + key;
}

void VaultJSONReader::fail(const QString &key, const QString &detail) const
{
    throw JSONDecodingError(Kind::dataCorrupted, pathOf(key), detail);
}

bool VaultJSONReader::isPresent(const QString &key) const
{
    const auto found = m_object.constFind(key);
    return found != m_object.constEnd() && !found->isNull();
}

// Every required accessor of this class goes through here, which keeps a missing key and a null
// value apart as two kinds of error.
QJsonValue VaultJSONReader::required(const QString &key) const
{
    const auto found = m_object.constFind(key);
    if (found == m_object.constEnd())
        throw JSONDecodingError(Kind::keyNotFound, pathOf(key));
    if (found->isNull())
        throw JSONDecodingError(Kind::valueNotFound, pathOf(key));
    return *found;
}

qint64 VaultJSONReader::integer(const QString &key) const
{
    // The path is passed as a lambda, so no string is built for it unless the conversion fails.
    return integerOf(required(key), [&] { return pathOf(key); });
}

// Only a missing key or a null counts as absent. A value that is there but has the wrong type, or
// is not a whole number, still throws through integer(); the other optional accessors work the
// same way.
std::optional<qint64> VaultJSONReader::optionalInteger(const QString &key) const
{
    if (!isPresent(key))
        return std::nullopt;
    return integer(key);
}

double VaultJSONReader::number(const QString &key) const
{
    return numberOf(required(key), [&] { return pathOf(key); });
}

std::optional<double> VaultJSONReader::optionalNumber(const QString &key) const
{
    if (!isPresent(key))
        return std::nullopt;
    return number(key);
}

QString VaultJSONReader::string(const QString &key) const
{
    return stringOf(required(key), [&] { return pathOf(key); });
}

std::optional<QString> VaultJSONReader::optionalString(const QString &key) const
{
    if (!isPresent(key))
        return std::nullopt;
    return string(key);
}

bool VaultJSONReader::boolean(const QString &key) const
{
    return booleanOf(required(key), [&] { return pathOf(key); });
}

std::optional<bool> VaultJSONReader::optionalBoolean(const QString &key) const
{
    if (!isPresent(key))
        return std::nullopt;
    return boolean(key);
}

QDateTime VaultJSONReader::date(const QString &key) const
{
    return dateOf(required(key), [&] { return pathOf(key); });
}

// A date that is present but unreadable throws; it is not treated as absent.
std::optional<QDateTime> VaultJSONReader::optionalDate(const QString &key) const
{
    if (!isPresent(key))
        return std::nullopt;
    return date(key);
}

VaultJSONReader VaultJSONReader::object(const QString &key) const
{
    // The new reader starts from the full path of this member, so that its own errors continue
    // from there.
    return VaultJSONReader(objectOf(required(key), [&] { return pathOf(key); }), pathOf(key));
}

std::optional<VaultJSONReader> VaultJSONReader::optionalObject(const QString &key) const
{
    if (!isPresent(key))
        return std::nullopt;
    return object(key);
}

VaultJSONArrayReader VaultJSONReader::array(const QString &key) const
{
    return VaultJSONArrayReader(arrayOf(required(key), [&] { return pathOf(key); }), pathOf(key));
}

std::optional<VaultJSONArrayReader> VaultJSONReader::optionalArray(const QString &key) const
{
    if (!isPresent(key))
        return std::nullopt;
    return array(key);
}

VaultJSONArrayReader::VaultJSONArrayReader(QJsonArray array, QString codingPath)
    : m_array(std::move(array))
    , m_codingPath(std::move(codingPath))
{
}

// The index counts from zero, as in "markers[2]" for the third element.
QString VaultJSONArrayReader::pathOf(qsizetype index) const
{
    return m_codingPath + QLatin1Char('[') + QString::number(index) + QLatin1Char(']');
}

// Counterpart of required() for arrays: an index outside the array and a null element both throw
// valueNotFound, so the typed accessors never see either.
QJsonValue VaultJSONArrayReader::element(qsizetype index) const
{
    if (index < 0 || index >= m_array.size())
        throw JSONDecodingError(Kind::valueNotFound, pathOf(index));
    const QJsonValue value = m_array.at(index);
    if (value.isNull())
        throw JSONDecodingError(Kind::valueNotFound, pathOf(index));
    return value;
}

qint64 VaultJSONArrayReader::integer(qsizetype index) const
{
    return integerOf(element(index), [&] { return pathOf(index); });
}

double VaultJSONArrayReader::number(qsizetype index) const
{
    return numberOf(element(index), [&] { return pathOf(index); });
}

QString VaultJSONArrayReader::string(qsizetype index) const
{
    return stringOf(element(index), [&] { return pathOf(index); });
}

bool VaultJSONArrayReader::boolean(qsizetype index) const
{
    return booleanOf(element(index), [&] { return pathOf(index); });
}

QDateTime VaultJSONArrayReader::date(qsizetype index) const
{
    return dateOf(element(index), [&] { return pathOf(index); });
}

VaultJSONReader VaultJSONArrayReader::object(qsizetype index) const
{
    // With this path, a key read from the element reports as "markers[2].offsetMs".
    return VaultJSONReader(objectOf(element(index), [&] { return pathOf(index); }), pathOf(index));
}

VaultJSONArrayReader VaultJSONArrayReader::array(qsizetype index) const
{
    return VaultJSONArrayReader(arrayOf(element(index), [&] { return pathOf(index); }),
                                pathOf(index));
}

// All or nothing: the first element that is null or not a string throws with its index, and no
// partial list is returned. An empty array gives an empty list.
QStringList VaultJSONArrayReader::strings() const
{
    QStringList result;
    result.reserve(m_array.size());
    for (qsizetype i = 0; i < m_array.size(); ++i)
        result.append(string(i));
    return result;
}

} // namespace brivalen

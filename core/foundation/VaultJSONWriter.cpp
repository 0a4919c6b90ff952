/*
 * Writes JSON straight into a byte buffer while a stack holds the state of each open container:
 * its kind, how many entries it has, the last name, and whether a name still waits for its value.
 * Every value passes through beforeValue(), which puts in the comma and line break or uses up the
 * waiting name. In an object, calls must therefore alternate between name() and one value, with
 * names in ascending order; a breach throws instead of giving malformed output. value() drives the
 * same calls for a whole QJsonValue, sorting the members first.
 */
#include "core/foundation/VaultJSONWriter.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QLocale>
#include <QTimeZone>

#include <algorithm>
#include <cmath>
#include <limits>

namespace brivalen {

namespace {

// UTF-16 code units ordered as the code points they encode: surrogates (U+D800 to U+DFFF, which
// stand for code points above U+FFFF) come after every other unit.
char32_t codePointRank(char16_t unit)
{
    // The first unit of U+1F600 is 0xD83D, ranked 0x1D83D, and so comes after U+FF5E, although
    // 0xD83D is the smaller unit.
    return unit >= 0xd800 && unit <= 0xdfff ? char32_t(unit) + 0x10000 : char32_t(unit);
}

// A strict order: a prefix comes before the longer text, "a" before "ab", and equal texts give
// false, which name() relies on to refuse duplicates.
bool precedesInCodePointOrder(QStringView a, QStringView b)
{
    const qsizetype common = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < common; ++i) {
        const char16_t left = a[i].unicode();
        const char16_t right = b[i].unicode();
        if (left != right)
            return codePointRank(left) < codePointRank(right);
    }
    return a.size() < b.size();
}

// Works on single UTF-8 bytes. Every byte of a multi-byte character is 0x80 or more, so none can
// be mistaken for a quote or a control character, and all pass unchanged.
void writeEscaped(QByteArray &out, char c)
{
    static constexpr char hex[] = "0123456789abcdef";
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

void writeString(QByteArray &out, QStringView text)
{
    out.append('"');
    // ASCII goes straight through, runs that need no escape at once; the rest from the first
    // other character is converted once.
    qsizetype ascii = 0;
    while (ascii < text.size() && text[ascii].unicode() < 0x80) {
        qsizetype plain = ascii;
        while (plain < text.size()) {
            const char16_t unit = text[plain].unicode();
            if (unit >= 0x80 || unit < 0x20 || unit == u'"' || unit == u'\\')
                break;
            ++plain;
        }
        if (plain > ascii) {
            const qsizetype at = out.size();
            out.resize(at + (plain - ascii));
            char *into = out.data() + at;
            for (; ascii < plain; ++ascii)
                *into++ = char(text[ascii].unicode());
            continue;
        }
        // An empty run means that this character itself needs an escape, so it is written alone
        // and the loop moves on by one.
        writeEscaped(out, char(text[ascii++].unicode()));
    }
    if (ascii < text.size()) {
        // The remainder is converted in one piece, which keeps surrogate pairs together; it may
        // still contain ASCII that needs escaping.
        for (const char c : text.mid(ascii).toUtf8())
            writeEscaped(out, c);
    }
    out.append('"');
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

VaultJSONWriter::VaultJSONWriter(Layout layout)
    : m_compact(layout == Layout::compact)
{
    m_out.reserve(1024);
}

void VaultJSONWriter::newLine(qsizetype depth)
{
    if (m_compact)
        return;
    m_out.append('\n');
    m_out.append(depth * 2, ' ');
}

// Separates an array element from the one before it; a member's value follows its name.
void VaultJSONWriter::beforeValue()
{
    // A value at the top has no container, hence no comma, line break or name.
    if (m_levels.isEmpty())
        return;
    Level &level = m_levels.last();
    if (level.isObject) {
        if (!level.hasName)
            throw JSONEncodingError(QStringLiteral("value without a name"));
        // Using up the name here forces a new name() before the next value of the object.
        level.hasName = false;
        return;
    }
    if (level.count++ > 0)
        m_out.append(',');
    newLine(m_levels.size());
}

void VaultJSONWriter::name(const QString &name)
{
    // Also refuses a second name while the first still waits for its value.
    if (m_levels.isEmpty() || !m_levels.last().isObject || m_levels.last().hasName)
        throw JSONEncodingError(QStringLiteral("name outside an object"));
    Level &level = m_levels.last();
    // The order is strict, so a repeated name is refused like one that comes too early. The first
    // member has no predecessor to compare with.
    if (level.count > 0 && !precedesInCodePointOrder(level.lastName, name))
        throw JSONEncodingError(QStringLiteral("member out of order: ") + name);
    if (level.count++ > 0)
        m_out.append(',');
    newLine(m_levels.size());
    writeString(m_out, name);
    m_out.append(m_compact ? ":" : " : ");
    level.lastName = name;
    level.hasName = true;
}

void VaultJSONWriter::beginContainer(bool isObject, char bracket)
{
    // Must run before the new level is pushed, because the comma and the waiting name belong to
    // the enclosing container.
    beforeValue();
    m_out.append(bracket);
    m_levels.append(Level{isObject, 0, false, {}});
}

// Closing fails when nothing is open, when the open container is of the other kind, or when a last
// name has no value yet.
void VaultJSONWriter::endContainer(bool isObject, char bracket)
{
    if (m_levels.isEmpty() || m_levels.last().isObject != isObject || m_levels.last().hasName)
        throw JSONEncodingError(QStringLiteral("unbalanced container"));
    const bool hasElements = m_levels.last().count > 0;
    m_levels.removeLast();
    // An empty container stays on one line, as "{}" or "[]". Otherwise the level is already
    // removed, so the bracket is indented like the line that opened it.
    if (hasElements)
        newLine(m_levels.size());
    m_out.append(bracket);
}

void VaultJSONWriter::beginObject()
{
    beginContainer(true, '{');
}

void VaultJSONWriter::endObject()
{
    endContainer(true, '}');
}

void VaultJSONWriter::beginArray()
{
    beginContainer(false, '[');
}

void VaultJSONWriter::endArray()
{
    endContainer(false, ']');
}

void VaultJSONWriter::string(QStringView text)
{
    beforeValue();
    writeString(m_out, text);
}

void VaultJSONWriter::integer(qint64 value)
{
    beforeValue();
    m_out.append(QByteArray::number(value));
}

void VaultJSONWriter::number(double value)
{
    // Tested before beforeValue(), so that a refused number leaves no stray comma behind; JSON has
    // no form for NaN or infinity.
    if (!std::isfinite(value))
        throw JSONEncodingError(QStringLiteral("non-finite number"));
    beforeValue();
    // The shortest digits that read back as the same double: 0.1 is written "0.1".
    m_out.append(QByteArray::number(value, 'g', QLocale::FloatingPointShortest));
}

void VaultJSONWriter::boolean(bool value)
{
    beforeValue();
    m_out.append(value ? "true" : "false");
}

void VaultJSONWriter::null()
{
    beforeValue();
    m_out.append("null");
}

void VaultJSONWriter::date(const QDateTime &date)
{
    string(vaultDateText(date));
}

void VaultJSONWriter::value(const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::Null:
    case QJsonValue::Undefined:
        null();
        return;
    case QJsonValue::Bool:
        boolean(value.toBool());
        return;
    case QJsonValue::Double: {
        // toInteger() gives this default for a fraction or a number outside 64 bits. The
        // comparison with -2^63 recognises the one integer equal to the default; 2.0 is written
        // "2" and 0.5 goes to number().
        constexpr qint64 sentinel = std::numeric_limits<qint64>::min();
        const qint64 whole = value.toInteger(sentinel);
        if (whole != sentinel || value.toDouble() == -9223372036854775808.0)
            integer(whole);
        else
            number(value.toDouble());
        return;
    }
    case QJsonValue::String:
        string(value.toString());
        return;
    case QJsonValue::Array: {
        const QJsonArray array = value.toArray();
        beginArray();
        for (const QJsonValue &element : array)
            this->value(element);
        endArray();
        return;
    }
    case QJsonValue::Object: {
        const QJsonObject object = value.toObject();
        // The members are copied out to be sorted because name() throws on any that arrive out of
        // order.
        QVarLengthArray<std::pair<QString, QJsonValue>, 16> members;
        members.reserve(object.size());
        for (auto it = object.constBegin(); it != object.constEnd(); ++it)
            members.append({it.key(), it.value()});
        // Ascending order of the characters (code points), whatever QJsonObject keeps.
        std::stable_sort(members.begin(), members.end(), [](const auto &a, const auto &b) {
            return precedesInCodePointOrder(a.first, b.first);
        });
        beginObject();
        for (const auto &[key, member] : members) {
            name(key);
            this->value(member);
        }
        endObject();
        return;
    }
    }
}

// Rounds down to the earlier second on both sides of 1970. Plain division would round towards
// zero: -1500 ms would give -1, whereas here 2499 / 1000 is 2 and the result -2.
QDateTime vaultWholeSeconds(const QDateTime &date)
{
    const qint64 milliseconds = date.toMSecsSinceEpoch();
    const qint64 seconds =
        milliseconds >= 0 ? milliseconds / 1000 : -((-milliseconds + 999) / 1000);
    return QDateTime::fromSecsSinceEpoch(seconds, Qt::UTC);
}

QString vaultDateText(const QDateTime &date)
{
    const QDateTime utc = vaultWholeSeconds(date);
    const QDate day = utc.date();
    const QTime time = utc.time();
    // The fixed buffer below has room for exactly four digits of the year, without a sign.
    if (day.year() < 0 || day.year() > 9999) {
        return QString::asprintf("%04d-%02d-%02dT%02d:%02d:%02dZ", day.year(), day.month(),
                                 day.day(), time.hour(), time.minute(), time.second());
    }
    // The common case without a format parser: this runs for every date of every vault file.
    char16_t text[20] = {};
    // Fills the digits from right to left, padding with zeros: put(5, 3, 2) writes "03" at
    // positions 5 and 6.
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
    // The buffer has no terminating zero, so the length must be given.
    return QString(reinterpret_cast<const QChar *>(text), 20);
}

} // namespace brivalen

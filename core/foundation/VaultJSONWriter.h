#pragma once

#include "core/foundation/DescribedError.h"

#include <QByteArray>
#include <QDateTime>
#include <QJsonValue>
#include <QString>
#include <QVarLengthArray>

namespace brivalen {

// A value that vault JSON cannot hold (a number that is not finite), or members written out of
// their order.
class JSONEncodingError : public DescribedError {
public:
    explicit JSONEncodingError(const QString &detail);
    QString description() const override;

private:
    QString m_detail;
};

// Writes vault JSON as a stream, in its one canonical form: two spaces per level and " : "
// between name and value (or, compact, no space or line break at all), "/" never escaped,
// non-ASCII text as UTF-8, integers exact, no trailing newline. The members of an object must come
// in ascending order of their names' characters, which the writer checks: equal values always
// give equal bytes. VaultJSONEncoder writes whole QJsonValue trees through it.
class VaultJSONWriter {
public:
    enum class Layout { pretty, compact };

    explicit VaultJSONWriter(Layout layout = Layout::pretty);

    void beginObject();
    void endObject();
    void beginArray();
    void endArray();
    // The name of the next member; throws JSONEncodingError unless it comes after the previous
    // member's name of the same object.
    void name(const QString &name);

    void string(QStringView text);
    void integer(qint64 value);
    // Throws JSONEncodingError for a number that is not finite.
    void number(double value);
    void boolean(bool value);
    void null();
    // ISO 8601 in UTC, whole seconds.
    void date(const QDateTime &date);
    // Any value; the members of its objects in canonical order.
    void value(const QJsonValue &value);

    const QByteArray &bytes() const { return m_out; }
    QByteArray take() { return std::move(m_out); }

private:
    struct Level {
        bool isObject = false;
        qsizetype count = 0;
        bool hasName = false;
        QString lastName;
    };

    void beforeValue();
    void beginContainer(bool isObject, char bracket);
    void endContainer(bool isObject, char bracket);
    void newLine(qsizetype depth);

    QByteArray m_out;
    QVarLengthArray<Level, 16> m_levels;
    bool m_compact;
};

// A date as vault files write it: UTC, whole seconds (rounded down), "yyyy-MM-ddTHH:mm:ssZ".
QDateTime vaultWholeSeconds(const QDateTime &date);
QString vaultDateText(const QDateTime &date);

} // namespace brivalen

#pragma once

#include "core/foundation/DescribedError.h"

#include <QByteArray>
#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>

#include <optional>

namespace brivalen {

// A vault file or value that could not be decoded: not JSON, a missing required key, a null or
// wrongly typed value, or a value refused by its type (the detail then says why, in French).
class JSONDecodingError : public DescribedError {
public:
    enum class Kind { dataCorrupted, keyNotFound, valueNotFound, typeMismatch };

    JSONDecodingError(Kind kind, QString codingPath, QString detail = {});
    Kind kind() const { return m_kind; }
    // Dotted path of the value concerned, for example "audio.bytes" or "markers[2].offsetMs".
    const QString &codingPath() const { return m_codingPath; }
    const QString &detail() const { return m_detail; }
    // The detail when there is one ("Identifiant ULID invalide : abc"), else a French text
    // naming the key.
    QString description() const override;

private:
    Kind m_kind;
    QString m_codingPath;
    QString m_detail;
};

class VaultJSONArrayReader;

// Strict typed reading of one JSON object of a vault file. Unknown keys are ignored; a missing
// key and a null value both read as absent for the optional accessors; the required accessors
// throw keyNotFound, valueNotFound or typeMismatch. Integers must be whole numbers within 64 bits;
// dates are ISO 8601 internet date-times with "Z" or a numeric offset.
class VaultJSONReader {
public:
    // The bytes must hold one JSON object; anything else throws dataCorrupted.
    static VaultJSONReader parse(const QByteArray &bytes);
    // The date form of vault files, or absent when the text is not one.
    static std::optional<QDateTime> parseDate(QStringView text);

    explicit VaultJSONReader(QJsonObject object, QString codingPath = {});

    const QJsonObject &object() const { return m_object; }
    const QString &codingPath() const { return m_codingPath; }
    // True when the key is there with a value other than null.
    bool isPresent(const QString &key) const;

    qint64 integer(const QString &key) const;
    std::optional<qint64> optionalInteger(const QString &key) const;
    double number(const QString &key) const;
    std::optional<double> optionalNumber(const QString &key) const;
    QString string(const QString &key) const;
    std::optional<QString> optionalString(const QString &key) const;
    bool boolean(const QString &key) const;
    std::optional<bool> optionalBoolean(const QString &key) const;
    QDateTime date(const QString &key) const;
    std::optional<QDateTime> optionalDate(const QString &key) const;
    VaultJSONReader object(const QString &key) const;
    std::optional<VaultJSONReader> optionalObject(const QString &key) const;
    VaultJSONArrayReader array(const QString &key) const;
    std::optional<VaultJSONArrayReader> optionalArray(const QString &key) const;

    // The path of a member, for errors raised by the caller's own checks.
    QString pathOf(const QString &key) const;
    // Throws dataCorrupted at the member with the given French detail.
    [[noreturn]] void fail(const QString &key, const QString &detail) const;

private:
    QJsonValue required(const QString &key) const;

    QJsonObject m_object;
    QString m_codingPath;
};

// Strict typed reading of the elements of a JSON array (same rules as VaultJSONReader).
class VaultJSONArrayReader {
public:
    explicit VaultJSONArrayReader(QJsonArray array, QString codingPath = {});

    qsizetype size() const { return m_array.size(); }
    const QJsonArray &array() const { return m_array; }
    qint64 integer(qsizetype index) const;
    double number(qsizetype index) const;
    QString string(qsizetype index) const;
    bool boolean(qsizetype index) const;
    QDateTime date(qsizetype index) const;
    VaultJSONReader object(qsizetype index) const;
    VaultJSONArrayReader array(qsizetype index) const;
    QStringList strings() const;
    QString pathOf(qsizetype index) const;

private:
    QJsonValue element(qsizetype index) const;

    QJsonArray m_array;
    QString m_codingPath;
};

} // namespace brivalen

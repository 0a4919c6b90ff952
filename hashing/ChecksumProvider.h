#pragma once

#include <QByteArray>
#include <QString>

#include <string>
#include <system_error>

namespace brivalen {

// A file that could not be opened or read while hashing. Carries the system's
// error number (also as its generic error code) and the path concerned; the caller
// decides what it means.
class ChecksumFileError : public std::system_error {
public:
    ChecksumFileError(QString path, int errorNumber, const std::string &what)
        : std::system_error(errorNumber, std::generic_category(), what)
        , m_path(std::move(path))
        , m_errorNumber(errorNumber)
    {
    }
    const QString &path() const { return m_path; }
    int errorNumber() const { return m_errorNumber; }

private:
    QString m_path;
    int m_errorNumber;
};

// SHA-256 digests, always as 64 lower-case hexadecimal digits.
class ChecksumProvider {
public:
    virtual ~ChecksumProvider() = default;
    // Throws ChecksumFileError when the file cannot be opened or read.
    virtual QString checksumOfFile(const QString &path) const = 0;
    virtual QString checksumOfData(const QByteArray &bytes) const = 0;
};

} // namespace brivalen

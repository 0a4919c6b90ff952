#pragma once

#include <QString>

#include <exception>

namespace brivalen {

// The one error of the iCalendar text layer, the object accessors and the drafts. It carries
// no user text of its own beyond its payload: callers build what the user sees from it.
class ICalendarError : public std::exception {
public:
    enum class Case { tooLarge, malformed, unresolvedTimeZone };

    static ICalendarError tooLarge(qint64 byteCount) { return {Case::tooLarge, byteCount, {}}; }
    static ICalendarError malformed(const QString &message)
    {
        return {Case::malformed, 0, message};
    }
    static ICalendarError unresolvedTimeZone(const QString &tzid)
    {
        return {Case::unresolvedTimeZone, 0, tzid};
    }

    Case errorCase() const { return m_case; }
    // The byte count of `tooLarge`.
    qint64 byteCount() const { return m_byteCount; }
    // The French message of `malformed`, or the TZID of `unresolvedTimeZone`.
    const QString &text() const { return m_text; }

    const char *what() const noexcept override;

    bool operator==(const ICalendarError &other) const
    {
        return m_case == other.m_case && m_byteCount == other.m_byteCount && m_text == other.m_text;
    }

private:
    ICalendarError(Case c, qint64 byteCount, const QString &text)
        : m_case(c)
        , m_byteCount(byteCount)
        , m_text(text)
    {
    }

    Case m_case;
    qint64 m_byteCount;
    QString m_text;
    mutable QByteArray m_what;
};

} // namespace brivalen

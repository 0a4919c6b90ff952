/*
 * Builds parse errors through one named factory per case, the constructor being private, so that a
 * case carries the texts it uses and leaves the others empty. Equality compares the case and both
 * texts.
 */
#pragma once

#include <QString>

#include <exception>

namespace brivalen {

// Why a document could not be parsed; the texts are French.
class XMLParseError : public std::exception {
public:
    enum class Case { unexpectedEnd, malformed, mismatchedTag, notUTF8, noRootElement };

    static XMLParseError unexpectedEnd(const QString &what) { return {Case::unexpectedEnd, what}; }
    static XMLParseError malformed(const QString &what) { return {Case::malformed, what}; }
    static XMLParseError mismatchedTag(const QString &expected, const QString &found)
    {
        return {Case::mismatchedTag, expected, found};
    }
    static XMLParseError notUTF8() { return {Case::notUTF8}; }
    static XMLParseError noRootElement() { return {Case::noRootElement}; }

    Case errorCase() const { return m_case; }
    // The description of unexpectedEnd and malformed, the expected name of mismatchedTag.
    const QString &text() const { return m_text; }
    const QString &found() const { return m_found; }

    const char *what() const noexcept override { return m_what.constData(); }
    bool operator==(const XMLParseError &other) const
    {
        return m_case == other.m_case && m_text == other.m_text && m_found == other.m_found;
    }

private:
    // Formats the message once, as UTF-8 kept in m_what, so that what() can be noexcept and return
    // a pointer that lives as long as the error. mismatchedTag("a", "b") gives "XMLParseError: a /
    // b"; an empty found drops the part from the slash on.
    XMLParseError(Case errorCase, const QString &text = {}, const QString &found = {})
        : m_case(errorCase)
        , m_text(text)
        , m_found(found)
        , m_what(
              ("XMLParseError: " + text + (found.isEmpty() ? QString() : " / " + found)).toUtf8())
    {
    }

    Case m_case;
    QString m_text;
    QString m_found;
    QByteArray m_what;
};

} // namespace brivalen

/*
 * Copies requests with extra headers and maps HTTP methods to their wire names and back through
 * one shared table.
 */
#include "core/net/HTTPRequest.h"

#include <array>

namespace brivalen {

namespace {
// Indexed by the Method enum's value, so names must keep the enum's order; a new method needs its
// entry at the same position.
constexpr std::array<const char *, 9> methodNames = {
    "GET", "PUT", "POST", "DELETE", "PROPFIND", "REPORT", "MKCOL", "MOVE", "PATCH"};
}

HTTPRequest HTTPRequest::addingHeaders(const HTTPHeaders &extra) const
{
    HTTPRequest copy = *this;
    // An extra header replaces one of the same exact name, but "Accept" and "accept" stay
    // separate.
    for (auto it = extra.cbegin(); it != extra.cend(); ++it)
        copy.headers.insert(it.key(), it.value());
    return copy;
}

QString HTTPRequest::rawValue(Method method)
{
    return QString::fromLatin1(methodNames[static_cast<size_t>(method)]);
}

std::optional<HTTPRequest::Method> HTTPRequest::methodFromRawValue(const QString &raw)
{
    for (size_t i = 0; i < methodNames.size(); ++i) {
        if (raw == QLatin1String(methodNames[i]))
            return static_cast<Method>(i);
    }
    return std::nullopt;
}

} // namespace brivalen

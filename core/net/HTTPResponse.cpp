/*
 * Looks up response headers and decodes the body as text.
 */
#include "core/net/HTTPResponse.h"

namespace brivalen {

std::optional<QString> HTTPResponse::headerValue(const QString &name) const
{
    if (headers.isEmpty())
        return std::nullopt;
    const auto exact = headers.constFind(name);
    if (exact != headers.cend())
        return exact.value();
    const QString lowered = name.toLower();
    // The map iterates in key order, so for "etag" a stored "ETAG" is found before "ETag",
    // whichever arrived first.
    for (auto it = headers.cbegin(); it != headers.cend(); ++it) {
        if (it.key().toLower() == lowered)
            return it.value();
    }
    return std::nullopt;
}

QString HTTPResponse::bodyText() const
{
    return QString::fromUtf8(body);
}

} // namespace brivalen

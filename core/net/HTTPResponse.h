#pragma once

#include "core/net/HTTPRequest.h"

namespace brivalen {

// What came back: any status is a response; only transport failures are errors.
struct HTTPResponse {
    qint64 status = 0;
    HTTPHeaders headers;
    QByteArray body;

    // Exact name first, then the first name equal without regard to case.
    std::optional<QString> headerValue(const QString &name) const;
    bool isSuccess() const { return status >= 200 && status < 300; }
    // UTF-8 with invalid sequences replaced by U+FFFD; never fails.
    QString bodyText() const;

    bool operator==(const HTTPResponse &) const = default;
};

} // namespace brivalen

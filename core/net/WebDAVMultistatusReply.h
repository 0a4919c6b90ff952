#pragma once

#include "core/net/HTTPClient.h"
#include "core/net/WebDAVMultistatus.h"

#include <memory>

namespace brivalen {

// A request answered with a multistatus (PROPFIND, REPORT) whose successful reply is scanned
// while it arrives, so that reading it costs little beyond the transfer.
class WebDAVMultistatusReply {
public:
    // Throws what the client throws.
    static WebDAVMultistatusReply send(HTTPClient &client, const HTTPRequest &request,
                                       const CancellationCheck &cancelled = {});

    // The status and headers; the body only of an unsuccessful reply.
    const HTTPResponse &response() const { return m_response; }
    // The reply read as WebDAVMultistatusParser::parse() reads its body, with its errors.
    WebDAVMultistatus multistatus(const QString &davRoot) const;

private:
    HTTPResponse m_response;
    std::shared_ptr<WebDAVMultistatusReader> m_reader;
};

} // namespace brivalen

#pragma once

#include "core/foundation/CancellationError.h"
#include "core/net/HTTPResponse.h"

namespace brivalen {

// Carries requests to servers. Blocking: called from worker threads, concurrently.
// Every status is answered as a response; only transport failures throw.
class HTTPClient {
public:
    virtual ~HTTPClient() = default;

    // Sends the request with its body and answers the whole reply. The cancellation check, when
    // given, is asked while the transfer runs; once it answers true the transfer stops and
    // SyncError::cancelled is thrown.
    virtual HTTPResponse send(const HTTPRequest &request,
                              const CancellationCheck &cancelled = {}) = 0;
    // On a 2xx status stores the body in the destination file, replacing it; the answered
    // response has an empty body. On any other status the destination is left untouched.
    virtual HTTPResponse download(const HTTPRequest &request, const QString &destination,
                                  const CancellationCheck &cancelled = {}) = 0;
};

} // namespace brivalen

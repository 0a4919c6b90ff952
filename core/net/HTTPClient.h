#pragma once

#include "core/foundation/CancellationError.h"
#include "core/net/HTTPResponse.h"

#include <QByteArrayView>

#include <functional>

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

    // Takes the pieces of a body in order; must not throw.
    using BodyReceiver = std::function<void(QByteArrayView piece)>;
    // As send(), but the body of a 2xx response goes to the receiver piece by piece as it
    // arrives (an implementation may give it whole) and the answered response's body is empty;
    // any other response keeps its body.
    virtual HTTPResponse sendStreaming(const HTTPRequest &request, const BodyReceiver &receiver,
                                       const CancellationCheck &cancelled = {})
    {
        HTTPResponse response = send(request, cancelled);
        if (response.isSuccess()) {
            receiver(response.body);
            response.body.clear();
        }
        return response;
    }
};

} // namespace brivalen

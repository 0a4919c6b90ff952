/*
 * Sends a request whose reply bytes go straight into a multistatus reader, then gives the parsed
 * result on demand.
 */
#include "core/net/WebDAVMultistatusReply.h"

namespace brivalen {

WebDAVMultistatusReply WebDAVMultistatusReply::send(HTTPClient &client, const HTTPRequest &request,
                                                    const CancellationCheck &cancelled)
{
    WebDAVMultistatusReply reply;
    reply.m_reader = std::make_shared<WebDAVMultistatusReader>();
    WebDAVMultistatusReader &reader = *reply.m_reader;
    reply.m_response = client.sendStreaming(
        request, [&reader](QByteArrayView piece) { reader.append(piece); }, cancelled);
    return reply;
}

WebDAVMultistatus WebDAVMultistatusReply::multistatus(const QString &davRoot) const
{
    // An unsuccessful reply has its body in the response, so it is parsed from there instead of
    // from the reader.
    if (!m_response.isSuccess())
        return WebDAVMultistatusParser::parse(m_response.body, davRoot);
    return m_reader->finish(davRoot);
}

} // namespace brivalen

#include "core/net/WebDAVMultistatusReply.h"

#include "core/net/XMLScanner.h"

namespace brivalen {

WebDAVMultistatusReply WebDAVMultistatusReply::send(HTTPClient &client, const HTTPRequest &request,
                                                    const CancellationCheck &cancelled)
{
    WebDAVMultistatusReply reply;
    reply.m_scanner = std::make_shared<XMLStreamScanner>();
    XMLStreamScanner &scanner = *reply.m_scanner;
    reply.m_response = client.sendStreaming(
        request, [&scanner](QByteArrayView piece) { scanner.append(piece); }, cancelled);
    return reply;
}

WebDAVMultistatus WebDAVMultistatusReply::multistatus(const QString &davRoot) const
{
    if (!m_response.isSuccess())
        return WebDAVMultistatusParser::parse(m_response.body, davRoot);
    return WebDAVMultistatusParser::fromDocument(m_scanner->finish(), davRoot);
}

} // namespace brivalen

#pragma once

#include "tests/support/TestWait.h"

#include <QList>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>

namespace brivalen::test {

// A server on loopback that takes every connection and never answers, as a server stopped or
// overloaded does: a request sent there waits until the client gives up or is stopped.
class SilentServer {
public:
    SilentServer() { m_server.listen(QHostAddress::LocalHost); }

    bool isListening() const { return m_server.isListening(); }
    // "https://127.0.0.1:<port>/"
    QString url() const
    {
        return QStringLiteral("https://127.0.0.1:%1/").arg(m_server.serverPort());
    }
    // Runs the event loop until a client has connected; false if none does.
    bool hasConnection()
    {
        return waitFor([this] {
            while (m_server.hasPendingConnections())
                m_connections.append(m_server.nextPendingConnection());
            return !m_connections.isEmpty();
        });
    }

private:
    QTcpServer m_server;
    QList<QPointer<QTcpSocket>> m_connections;
};

} // namespace brivalen::test

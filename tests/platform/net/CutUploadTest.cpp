// What the test servers keep of an upload whose client went away before the end of its body:
// nothing, as a real server does, so that the sync tests run against what a server would hold.
#include "tests/platform/net/NetServerFixture.h"
#include "tests/support/TestFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslSocket>
#include <QUrl>

#include <sys/socket.h>

using namespace brivalen;
using namespace brivalen::test;

namespace {

class CutUploadTest : public NetServerFixture {
protected:
    // A PUT that announces `announced` bytes and sends the first `sent` of them, after which the
    // client stops writing; returns once the server has closed the connection, that is once it
    // is done with the request.
    void put(const QString &base, const QString &name, qsizetype announced, qsizetype sent)
    {
        const QUrl url(base);
        QSslSocket socket;
        QSslConfiguration configuration = socket.sslConfiguration();
        configuration.setCaCertificates(QSslCertificate::fromPath(server().rootCertificate()));
        socket.setSslConfiguration(configuration);
        socket.connectToHostEncrypted(url.host(), quint16(url.port()));
        ASSERT_TRUE(socket.waitForEncrypted(10000)) << socket.errorString().toStdString();
        const QByteArray credentials = (server().user() + ":" + server().password()).toUtf8();
        QByteArray request = "PUT /remote.php/dav/files/" + server().user().toUtf8() + "/" +
                             name.toUtf8() + " HTTP/1.1\r\nHost: " + url.authority().toUtf8() +
                             "\r\nAuthorization: Basic " + credentials.toBase64() +
                             "\r\nContent-Length: " + QByteArray::number(announced) +
                             "\r\nConnection: close\r\n\r\n";
        request.append(QByteArray(sent, 'c'));
        socket.write(request);
        while (socket.bytesToWrite() > 0)
            ASSERT_TRUE(socket.waitForBytesWritten(10000));
        // The client's side of the connection ends here: the server reads the end of the stream.
        ::shutdown(int(socket.socketDescriptor()), SHUT_WR);
        while (socket.state() != QAbstractSocket::UnconnectedState) {
            socket.readAll();
            if (!socket.waitForReadyRead(10000) &&
                socket.error() != QAbstractSocket::RemoteHostClosedError)
                FAIL() << "the server kept the connection: " << socket.errorString().toStdString();
        }
    }
};

TEST_F(CutUploadTest, AnUploadCutShortLeavesNothingUnderItsName)
{
    const struct {
        const char *server;
        QString url;
        QString folder;
    } servers[] = {
        {"Apache", server().baseURL(), server().davFolder()},
        {"the emulator", server().emulatorURL(), server().emulatorFolder()},
    };
    for (const auto &tested : servers) {
        SCOPED_TRACE(tested.server);
        put(tested.url, "whole.bin", 1000, 1000);
        EXPECT_EQ(QFileInfo(tested.folder + "/whole.bin").size(), 1000);
        put(tested.url, "cut.bin", 1000000, 1000);
        EXPECT_FALSE(QFileInfo::exists(tested.folder + "/cut.bin"));
        // Nor beside it under another name, which a listing would show.
        EXPECT_EQ(QDir(tested.folder).entryList(QDir::Files | QDir::Hidden).join(' ').toStdString(),
                  "whole.bin");
    }
}

} // namespace

/*
 * Runs a Python script as a child process that provides a local test server, and computes
 * certificate fingerprints with the openssl program for tests to compare with. A test first asks
 * unavailableReason, then calls start, which reads one line of JSON from the script and keeps it;
 * the address methods take their ports from that description and make sense only after a
 * successful start. The destructor stops the script, and the server's files live in a temporary
 * folder owned by the object.
 */
#include "tests/support/ApacheNextcloudServer.h"

#include <QCryptographicHash>
#include <QFile>
#include <QJsonDocument>

namespace brivalen::test {

namespace {

// Full paths, because unavailableReason checks them with QFile::exists, which does not search
// PATH. The openssl program is started by name instead, so it is checked by running it.
const QString python = QStringLiteral("/usr/bin/python3");
const QString apache = QStringLiteral("/usr/sbin/apache2");

QString script()
{
    return QStringLiteral(BRIVALEN_TEST_SERVERS "/nextcloud_test_server.py");
}

// Feeds the input to openssl and returns what it prints on standard output. A program that cannot
// start yields an empty array, which unavailableReason relies on.
QByteArray runOpenSSL(const QStringList &arguments, const QByteArray &input = {})
{
    QProcess process;
    process.start(QStringLiteral("openssl"), arguments);
    process.write(input);
    // Closes the input so that openssl sees its end; a command reading a key from there would
    // otherwise keep waiting for more.
    process.closeWriteChannel();
    process.waitForFinished(30000);
    return process.readAllStandardOutput();
}

QString sha256Hex(const QByteArray &bytes)
{
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
}

} // namespace

ApacheNextcloudServer::~ApacheNextcloudServer()
{
    if (m_process.state() == QProcess::NotRunning)
        return;
    // The end of its input tells the script to stop. It gets 15 seconds to shut down in order
    // before it is killed. The temporary folder still exists meanwhile, as members are destroyed
    // after this body.
    m_process.closeWriteChannel();
    if (!m_process.waitForFinished(15000)) {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
}

// Returns an empty string when everything needed is there, otherwise a sentence about the first
// program missing.
QString ApacheNextcloudServer::unavailableReason()
{
    for (const QString &program : {python, apache}) {
        if (!QFile::exists(program))
            return program + QStringLiteral(" is not installed");
    }
    if (runOpenSSL({QStringLiteral("version")}).isEmpty())
        return QStringLiteral("openssl is not installed");
    return {};
}

bool ApacheNextcloudServer::start()
{
    m_folder = std::make_unique<QTemporaryDir>();
    if (!m_folder->isValid()) {
        m_error = QStringLiteral("no temporary folder");
        return false;
    }
    // Run as root, Apache serves as an unprivileged user, who must be able to reach the
    // server's folder inside this one.
    QFile::setPermissions(m_folder->path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                QFile::ExeGroup | QFile::ExeOther);
    // Standard output must carry the description line alone, and standard error stays apart for
    // the message of a failed start.
    m_process.setProcessChannelMode(QProcess::SeparateChannels);
    QStringList arguments{script(), m_folder->filePath(QStringLiteral("server"))};
    // Making the test CA and the server keys takes most of a start: one set serves every server
    // of the test program, or of the whole run where it names a folder for them.
    QString certificates = qEnvironmentVariable("BRIVALEN_TEST_CERTIFICATES");
    if (certificates.isEmpty()) {
        // Static, so the folder is made at the first start that needs it, shared by later servers
        // and removed when the program ends. If it cannot be made, the script is started without
        // the option.
        static const QTemporaryDir own;
        if (own.isValid())
            certificates = own.filePath(QStringLiteral("certificates"));
    }
    if (!certificates.isEmpty())
        arguments << QStringLiteral("--certificates") << certificates;
    m_process.start(python, arguments);
    if (!m_process.waitForStarted(10000)) {
        m_error = m_process.errorString();
        return false;
    }
    // Output may arrive in pieces, so the loop goes on until a whole line is there. The 60 seconds
    // apply to each wait, not to the sum, and a script that exits early ends the wait with an
    // error.
    while (!m_process.canReadLine()) {
        if (!m_process.waitForReadyRead(60000)) {
            m_error = QStringLiteral("the test server did not start: ") +
                      QString::fromUtf8(m_process.readAllStandardError());
            return false;
        }
    }
    // Text that is not a JSON object gives an empty object here, which the next test turns into an
    // error.
    m_info = QJsonDocument::fromJson(m_process.readLine()).object();
    if (m_info.isEmpty()) {
        m_error = QStringLiteral("unreadable test server description");
        return false;
    }
    return true;
}

// The key names a port in the script's description. An unknown key, or a call before start, gives
// port 0.
QString ApacheNextcloudServer::url(const char *portKey) const
{
    return QStringLiteral("https://127.0.0.1:") +
           QString::number(m_info.value(QLatin1String(portKey)).toInt());
}

QString ApacheNextcloudServer::serviceURL() const
{
    return QStringLiteral("http://127.0.0.1:") +
           QString::number(m_info.value(QStringLiteral("servicePort")).toInt());
}

QByteArray ApacheNextcloudServer::certificateDER(const QString &pemFile)
{
    return runOpenSSL({QStringLiteral("x509"), QStringLiteral("-in"), pemFile,
                       QStringLiteral("-outform"), QStringLiteral("DER")});
}

// Turns the printed form into plain lower-case hex: "AB:CD" after the equals sign becomes "abcd".
// Without any output the index is -1, the cut starts at 0 and the result is empty.
QString ApacheNextcloudServer::opensslCertificateFingerprint(const QString &pemFile)
{
    const QByteArray output = runOpenSSL({QStringLiteral("x509"), QStringLiteral("-in"), pemFile,
                                          QStringLiteral("-noout"), QStringLiteral("-fingerprint"),
                                          QStringLiteral("-sha256")});
    // "sha256 Fingerprint=AB:CD:..."
    const QByteArray value = output.mid(output.indexOf('=') + 1).trimmed();
    return QString::fromLatin1(value).remove(u':').toLower();
}

QString ApacheNextcloudServer::opensslPublicKeyFingerprint(const QString &pemFile)
{
    // The key is extracted once as PEM text and passed to the later commands through their
    // standard input.
    const QByteArray publicKey = runOpenSSL({QStringLiteral("x509"), QStringLiteral("-in"), pemFile,
                                             QStringLiteral("-noout"), QStringLiteral("-pubkey")});
    const QByteArray text = runOpenSSL({QStringLiteral("pkey"), QStringLiteral("-pubin"),
                                        QStringLiteral("-noout"), QStringLiteral("-text")},
                                       publicKey);
    if (text.contains("RSA") || text.contains("Modulus")) {
        // RSA keys are hashed in their bare PKCS#1 form, without the algorithm header that the
        // usual public key encoding puts around them.
        const QByteArray pkcs1 = runOpenSSL({QStringLiteral("rsa"), QStringLiteral("-pubin"),
                                             QStringLiteral("-RSAPublicKey_out"),
                                             QStringLiteral("-outform"), QStringLiteral("DER")},
                                            publicKey);
        return sha256Hex(pkcs1);
    }
    // Elliptic-curve key (P-256 here): the SubjectPublicKeyInfo ends with the point, 0x04
    // followed by two 32-byte coordinates.
    const QByteArray der = runOpenSSL({QStringLiteral("pkey"), QStringLiteral("-pubin"),
                                       QStringLiteral("-outform"), QStringLiteral("DER")},
                                      publicKey);
    // 65 bytes are 1 for the prefix and twice 32 for the coordinates, so the hash covers the bare
    // point and leaves out the header before it.
    return sha256Hex(der.right(65));
}

} // namespace brivalen::test

/*
 * Checks the fingerprints of certificates and the decision to trust a server, using the
 * certificates of a local test server with a root of its own. Fingerprints are compared with those
 * of the openssl tools. The evaluations combine a chain, a host name, the user's settings and a
 * set of system anchors, and look at the separate findings as well as the decision drawn from
 * them. The last test goes through the session inspector, which takes its anchors from a bundle
 * file.
 */
#include "platform/net/ServerTrust.h"
#include "platform/net/SessionInspector.h"
#include "tests/platform/net/NetServerFixture.h"

#include <QFile>
#include <QTemporaryDir>

using namespace brivalen;
using namespace brivalen::test;

namespace {
class ServerTrustTest : public NetServerFixture {
protected:
    QList<QByteArray> presentedChain()
    {
        // The server's certificate comes first and its issuer second, as in a TLS handshake, and
        // the tests index into this order. The root is left out, so a chain can reach it only
        // through the anchors.
        return {ApacheNextcloudServer::certificateDER(server().serverCertificate()),
                ApacheNextcloudServer::certificateDER(server().intermediateCertificate())};
    }
};
} // namespace

TEST_F(ServerTrustTest, FingerprintsAgreeWithOpenSSLTools)
{
    for (const QString &pem : {server().serverCertificate(), server().secondServerCertificate(),
                               server().selfSignedCertificate()}) {
        SCOPED_TRACE(pem.toStdString());
        const QByteArray der = ApacheNextcloudServer::certificateDER(pem);
        EXPECT_EQ(ServerTrust::certificateFingerprint(der),
                  ApacheNextcloudServer::opensslCertificateFingerprint(pem));
        EXPECT_EQ(ServerTrust::publicKeyFingerprint(der),
                  ApacheNextcloudServer::opensslPublicKeyFingerprint(pem));
    }
    EXPECT_EQ(ServerTrust::subjectSummary(
                  ApacheNextcloudServer::certificateDER(server().intermediateCertificate())),
              QStringLiteral("Brivalen Test Intermediate CA"));
    // Bytes that are no certificate give an empty optional, which has to be checked before it is
    // dereferenced.
    EXPECT_EQ(ServerTrust::publicKeyFingerprint("not a certificate"), std::nullopt);
}

TEST_F(ServerTrustTest, EvaluationsOfARealChain)
{
    const QList<QByteArray> chain = presentedChain();
    // An accepted authority is named by the fingerprint of its whole certificate, a pinned server
    // by that of its public key; the settings take the two lists in that order.
    const QString intermediate = ServerTrust::certificateFingerprint(chain.at(1));
    const QString key = *ServerTrust::publicKeyFingerprint(chain.at(0));
    // The default anchors do not know the test root and testRoot does, so evaluating one chain
    // with each shows what the anchors alone change.
    const ServerTrust::SystemAnchors system;
    const ServerTrust::SystemAnchors testRoot(server().rootCertificate());

    // Unknown authority: the user is asked about the top of the chain.
    const ServerTrust::Result unknown = ServerTrust::evaluate(chain, "127.0.0.1", {}, system);
    EXPECT_FALSE(unknown.evaluation.trustedBySystem);
    EXPECT_EQ(unknown.decision, CertificateTrustDecision::askUser(intermediate));
    EXPECT_EQ(unknown.authoritySummary, "Brivalen Test Intermediate CA");
    EXPECT_EQ(unknown.evaluation.serverPublicKey, key);

    // The system trusts the root: the verified chain runs up to it.
    const ServerTrust::Result trusted = ServerTrust::evaluate(chain, "127.0.0.1", {}, testRoot);
    EXPECT_TRUE(trusted.evaluation.trustedBySystem);
    EXPECT_EQ(trusted.decision, CertificateTrustDecision::trust());
    // Two certificates were presented; the third is the root, added from the anchors. That is why
    // the summary now names the root and no longer the intermediate.
    EXPECT_EQ(trusted.evaluation.chain.size(), 3);
    EXPECT_EQ(trusted.authoritySummary, "Brivalen Test Root CA");

    // The wrong host name is never trusted, not even with an accepted authority.
    const CertificateTrustSettings accepted({intermediate}, {});
    EXPECT_FALSE(
        ServerTrust::evaluate(chain, "other.example", {}, testRoot).evaluation.trustedBySystem);
    EXPECT_FALSE(ServerTrust::evaluate(chain, "other.example", accepted, system)
                     .evaluation.trustedByAcceptedAuthority);
    // Each way of trusting the right host is tried with the wrong one: the system's anchors, an
    // accepted authority, both together, and a pin of the server's real key. None of them makes up
    // for the name.
    const std::pair<CertificateTrustSettings, const ServerTrust::SystemAnchors *> wrongHostCases[] =
        {{{}, &testRoot},
         {accepted, &system},
         {accepted, &testRoot},
         {CertificateTrustSettings({}, {key}), &testRoot}};
    for (const auto &[settings, anchors] : wrongHostCases) {
        const ServerTrust::Result wrongHost =
            ServerTrust::evaluate(chain, "other.example", settings, *anchors);
        EXPECT_NE(wrongHost.decision, CertificateTrustDecision::trust());
        EXPECT_FALSE(wrongHost.evaluation.trustedBySystem);
        EXPECT_FALSE(wrongHost.evaluation.trustedByAcceptedAuthority);
    }

    // An accepted intermediate is enough (partial chain).
    const ServerTrust::Result byAuthority =
        ServerTrust::evaluate(chain, "127.0.0.1", accepted, system);
    EXPECT_TRUE(byAuthority.evaluation.trustedByAcceptedAuthority);
    EXPECT_EQ(byAuthority.decision, CertificateTrustDecision::trust());
    // The certificate is valid for this name as well as for the address, so accepting the
    // authority is enough for either.
    EXPECT_TRUE(ServerTrust::evaluate(chain, "localhost", accepted, system)
                    .evaluation.trustedByAcceptedAuthority);

    // Pins decide whatever the chain.
    EXPECT_EQ(
        ServerTrust::evaluate(chain, "127.0.0.1", CertificateTrustSettings({}, {"00"}), testRoot)
            .decision,
        CertificateTrustDecision::reject());
    // The chain, host and anchors are those of the rejection above; only the pin differs, and it
    // now matches the server's key.
    EXPECT_EQ(
        ServerTrust::evaluate(chain, "127.0.0.1", CertificateTrustSettings({}, {key}), testRoot)
            .decision,
        CertificateTrustDecision::trust());

    // Without a certificate there is no authority to ask the user about, so the decision is to
    // reject, and the summary falls back to the host name.
    const ServerTrust::Result empty = ServerTrust::evaluate({}, "127.0.0.1", {}, system);
    EXPECT_EQ(empty.decision, CertificateTrustDecision::reject());
    EXPECT_EQ(empty.authoritySummary, "127.0.0.1");
}

TEST_F(ServerTrustTest, AcceptedSelfSignedCertificate)
{
    const QByteArray der = ApacheNextcloudServer::certificateDER(server().selfSignedCertificate());
    const QString fingerprint = ServerTrust::certificateFingerprint(der);
    const ServerTrust::SystemAnchors system;
    // A self-signed certificate is its own authority: the chain has one member, and the
    // fingerprint the user is asked about is that of the server's certificate itself.
    const ServerTrust::Result unknown = ServerTrust::evaluate({der}, "127.0.0.1", {}, system);
    EXPECT_EQ(unknown.decision, CertificateTrustDecision::askUser(fingerprint));
    EXPECT_EQ(unknown.authoritySummary, "Brivalen Self-Signed");
    const ServerTrust::Result accepted = ServerTrust::evaluate(
        {der}, "127.0.0.1", CertificateTrustSettings({fingerprint}, {}), system);
    EXPECT_TRUE(accepted.evaluation.trustedByAcceptedAuthority);
    EXPECT_EQ(accepted.decision, CertificateTrustDecision::trust());
}

TEST_F(ServerTrustTest, AClientReadsTheAnchorsAtItsFirstHandshakeOnceForEveryClient)
{
    // The bundle is not there yet as the client is made: it is read at the handshake.
    QTemporaryDir folder;
    const QString bundle = folder.filePath(QStringLiteral("anchors.pem"));
    SessionInspector first({}, nullptr, bundle);
    ASSERT_TRUE(QFile::copy(server().rootCertificate(), bundle));
    EXPECT_TRUE(first.evaluateServerTrust(presentedChain(), QStringLiteral("127.0.0.1")));

    // Read once: a client made after the file changed evaluates with the anchors already read.
    ASSERT_TRUE(QFile::remove(bundle));
    // This certificate did not sign the presented chain, so the second client would refuse the
    // server if it read the file again.
    ASSERT_TRUE(QFile::copy(server().selfSignedCertificate(), bundle));
    SessionInspector second({}, nullptr, bundle);
    EXPECT_TRUE(second.evaluateServerTrust(presentedChain(), QStringLiteral("127.0.0.1")));
    // A trusted handshake leaves no refusal to take for its host.
    EXPECT_FALSE(first.takeRefusal(QStringLiteral("127.0.0.1")));
    EXPECT_FALSE(second.takeRefusal(QStringLiteral("127.0.0.1")));
}

/*
 * Decides whether a server's certificate chain is accepted for a host, and describes the chain by
 * SHA-256 fingerprints. evaluate() verifies against the system store first and, if that fails,
 * against a temporary store built from the presented certificates that the settings accept;
 * CertificateTrustPolicy::decide() then turns both results into the decision. The helpers take DER
 * bytes and return Qt values, so the OpenSSL objects they create end with the call. Only the
 * stores owned by SystemAnchors live on, shared through one table keyed by bundle path.
 */
#include "platform/net/ServerTrust.h"

#include <openssl/ec.h>
#include <openssl/evp.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <QHash>
#include <QHostAddress>

#include <mutex>

namespace brivalen::ServerTrust {

namespace {

using X509Ptr = std::unique_ptr<X509, decltype(&X509_free)>;

// SHA-256 yields 32 bytes, so the text is 64 lowercase hex digits. evaluate() looks up accepted
// authorities in exactly this form.
QString hexDigest(const unsigned char *bytes, size_t size)
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(bytes, size, digest, &length, EVP_sha256(), nullptr);
    return QString::fromLatin1(
        QByteArray(reinterpret_cast<const char *>(digest), int(length)).toHex());
}

X509Ptr parse(const QByteArray &der)
{
    // d2i_X509 advances the pointer it is given, hence the local variable. Malformed bytes give a
    // null holder, which callers have to test for.
    const unsigned char *data = reinterpret_cast<const unsigned char *>(der.constData());
    return X509Ptr(d2i_X509(nullptr, &data, der.size()), &X509_free);
}

// The key's external representation: PKCS #1 RSAPublicKey for RSA, the uncompressed point
// for elliptic-curve keys, the raw key for the other kinds.
QByteArray externalRepresentation(EVP_PKEY *key)
{
    if (EVP_PKEY_get_base_id(key) == EVP_PKEY_EC) {
        // The first call only asks for the length, the second fills the buffer.
        size_t length = 0;
        if (EVP_PKEY_get_octet_string_param(key, "pub", nullptr, 0, &length) != 1 || length == 0)
            return {};
        QByteArray point(int(length), '\0');
        if (EVP_PKEY_get_octet_string_param(
                key, "pub", reinterpret_cast<unsigned char *>(point.data()), length, &length) != 1)
            return {};
        point.truncate(int(length));
        // A compressed point is expanded to its uncompressed form.
        if (!point.isEmpty() && point[0] != '\x04') {
            // On P-256, for example, a compressed point is 33 bytes starting with 0x02 or 0x03 and
            // expands to 65 bytes starting with 0x04. Without this step one key would have two
            // fingerprints, depending on how the certificate encodes it.
            char curve[64] = {};
            if (EVP_PKEY_get_utf8_string_param(key, "group", curve, sizeof curve, nullptr) != 1)
                return {};
            EC_GROUP *group = EC_GROUP_new_by_curve_name(OBJ_sn2nid(curve));
            EC_POINT *decoded = group ? EC_POINT_new(group) : nullptr;
            QByteArray uncompressed;
            if (decoded &&
                EC_POINT_oct2point(group, decoded,
                                   reinterpret_cast<const unsigned char *>(point.constData()),
                                   point.size(), nullptr) == 1) {
                const size_t size = EC_POINT_point2oct(
                    group, decoded, POINT_CONVERSION_UNCOMPRESSED, nullptr, 0, nullptr);
                uncompressed.resize(int(size));
                EC_POINT_point2oct(group, decoded, POINT_CONVERSION_UNCOMPRESSED,
                                   reinterpret_cast<unsigned char *>(uncompressed.data()), size,
                                   nullptr);
            }
            // Both calls accept null, which covers a curve OpenSSL does not know. The result is
            // then empty and publicKeyFingerprint() returns nothing.
            EC_POINT_free(decoded);
            EC_GROUP_free(group);
            return uncompressed;
        }
        return point;
    }
    if (EVP_PKEY_get_base_id(key) == EVP_PKEY_RSA) {
        unsigned char *buffer = nullptr;
        // OpenSSL allocates the buffer, so it is copied and released here. This encoding carries
        // no algorithm identifier, so the fingerprint differs from a hash of the certificate's
        // whole SubjectPublicKeyInfo.
        const int length = i2d_PublicKey(key, &buffer);
        if (length <= 0)
            return {};
        QByteArray der(reinterpret_cast<const char *>(buffer), length);
        OPENSSL_free(buffer);
        return der;
    }
    size_t length = 0;
    if (EVP_PKEY_get_raw_public_key(key, nullptr, &length) != 1)
        return {};
    QByteArray raw(int(length), '\0');
    if (EVP_PKEY_get_raw_public_key(key, reinterpret_cast<unsigned char *>(raw.data()), &length) !=
        1)
        return {};
    return raw;
}

std::optional<QString> nameEntry(X509_NAME *name, int nid)
{
    // Searching from -1 finds the first entry of this kind; later ones are ignored.
    const int index = X509_NAME_get_index_by_NID(name, nid, -1);
    if (index < 0)
        return std::nullopt;
    ASN1_STRING *data = X509_NAME_ENTRY_get_data(X509_NAME_get_entry(name, index));
    unsigned char *utf8 = nullptr;
    const int length = ASN1_STRING_to_UTF8(&utf8, data);
    if (length < 0)
        return std::nullopt;
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(utf8), length);
    OPENSSL_free(utf8);
    // Empty text counts as absent, so subjectSummary() goes on to the organization and evaluate()
    // to the host.
    return text.isEmpty() ? std::nullopt : std::optional<QString>(text);
}

// Verifies the chain for the host with the given trust store; the verified chain on success.
bool verify(X509_STORE *store, const std::vector<X509Ptr> &presented, const QString &host,
            bool partialChain, QList<QByteArray> *verifiedChain)
{
    // The stack only borrows the certificates from `presented`, which must outlive it;
    // sk_X509_free below releases the stack and not its elements. `presented` must not be empty,
    // as its first element is taken as the server's certificate.
    STACK_OF(X509) *untrusted = sk_X509_new_null();
    for (const X509Ptr &certificate : presented)
        sk_X509_push(untrusted, certificate.get());
    X509_STORE_CTX *context = X509_STORE_CTX_new();
    bool trusted = false;
    if (context && X509_STORE_CTX_init(context, store, presented.front().get(), untrusted) == 1) {
        // Applies the checks for a TLS server certificate, such as its permitted purpose.
        X509_STORE_CTX_set_default(context, "ssl_server");
        X509_VERIFY_PARAM *parameters = X509_STORE_CTX_get0_param(context);
        const QByteArray name = host.toUtf8();
        // The expected name has to be set before X509_verify_cert; otherwise a valid chain issued
        // for another host would pass. An IP literal is matched against the certificate's IP
        // entries, anything else as a host name.
        if (!QHostAddress(host).isNull())
            X509_VERIFY_PARAM_set1_ip_asc(parameters, name.constData());
        else
            X509_VERIFY_PARAM_set1_host(parameters, name.constData(), size_t(name.size()));
        // Lets the chain end at a certificate in the store that is not self-signed, which the
        // accepted-authority pass needs.
        if (partialChain)
            X509_VERIFY_PARAM_set_flags(parameters, X509_V_FLAG_PARTIAL_CHAIN);
        trusted = X509_verify_cert(context) == 1;
        if (trusted && verifiedChain) {
            // The chain belongs to the context, so it is copied as DER before the context is
            // freed. It runs from the server's certificate to the anchor, which the server may not
            // have sent.
            STACK_OF(X509) *chain = X509_STORE_CTX_get0_chain(context);
            for (int i = 0; i < sk_X509_num(chain); ++i)
                verifiedChain->append(certificateDER(sk_X509_value(chain, i)));
        }
    }
    X509_STORE_CTX_free(context);
    sk_X509_free(untrusted);
    return trusted;
}

} // namespace

SystemAnchors::SystemAnchors(const QString &caBundle)
    : m_store(X509_STORE_new())
{
    X509_STORE *store = static_cast<X509_STORE *>(m_store);
    if (caBundle.isEmpty())
        X509_STORE_set_default_paths(store);
    else
        X509_STORE_load_file(store, caBundle.toLocal8Bit().constData());
}

std::shared_ptr<const SystemAnchors> SystemAnchors::shared(const QString &caBundle)
{
    static std::mutex lock;
    static QHash<QString, std::shared_ptr<const SystemAnchors>> loaded;
    // Held while a store is read: a second handshake waits for the first reading, never reads
    // again.
    const std::lock_guard guard(lock);
    // The first request for a path inserts a null pointer, which is filled just below. The table
    // keeps its own reference, so a loaded store stays alive after its users drop theirs.
    std::shared_ptr<const SystemAnchors> &anchors = loaded[caBundle];
    if (!anchors)
        anchors = std::make_shared<const SystemAnchors>(caBundle);
    return anchors;
}

SystemAnchors::~SystemAnchors()
{
    X509_STORE_free(static_cast<X509_STORE *>(m_store));
}

void *SystemAnchors::store() const
{
    return m_store;
}

QByteArray certificateDER(const void *certificate)
{
    // With a null buffer, i2d_X509 allocates the output itself, and it must be released with
    // OPENSSL_free.
    unsigned char *buffer = nullptr;
    const int length = i2d_X509(static_cast<const X509 *>(certificate), &buffer);
    if (length <= 0)
        return {};
    QByteArray der(reinterpret_cast<const char *>(buffer), length);
    OPENSSL_free(buffer);
    return der;
}

QString certificateFingerprint(const QByteArray &der)
{
    return hexDigest(reinterpret_cast<const unsigned char *>(der.constData()), size_t(der.size()));
}

std::optional<QString> publicKeyFingerprint(const QByteArray &certificateDER)
{
    const X509Ptr certificate = parse(certificateDER);
    if (!certificate)
        return std::nullopt;
    // The key is borrowed from the certificate and must not be freed; it is valid only while
    // `certificate` lives.
    EVP_PKEY *key = X509_get0_pubkey(certificate.get());
    if (!key)
        return std::nullopt;
    const QByteArray external = externalRepresentation(key);
    if (external.isEmpty())
        return std::nullopt;
    return hexDigest(reinterpret_cast<const unsigned char *>(external.constData()),
                     size_t(external.size()));
}

std::optional<QString> subjectSummary(const QByteArray &certificateDER)
{
    const X509Ptr certificate = parse(certificateDER);
    if (!certificate)
        return std::nullopt;
    X509_NAME *subject = X509_get_subject_name(certificate.get());
    // The common name is preferred; the organization serves for subjects without one.
    if (auto common = nameEntry(subject, NID_commonName))
        return common;
    return nameEntry(subject, NID_organizationName);
}

Result evaluate(const QList<QByteArray> &chainDER, const QString &host,
                const CertificateTrustSettings &settings, const SystemAnchors &anchors)
{
    // Entries that do not parse are dropped, so indexes from here on refer to `presented`, not to
    // chainDER.
    std::vector<X509Ptr> presented;
    for (const QByteArray &der : chainDER) {
        if (X509Ptr certificate = parse(der))
            presented.push_back(std::move(certificate));
    }

    CertificateTrustPolicy::Evaluation evaluation;
    QList<QByteArray> chain;
    if (!presented.empty()) {
        evaluation.trustedBySystem =
            verify(static_cast<X509_STORE *>(anchors.store()), presented, host, false, &chain);
        if (!evaluation.trustedBySystem) {
            // Without a verified chain, the presented one is described instead. Rebuilding it from
            // `presented` keeps both lists at equal length and in the same order, which the index
            // lookup below depends on.
            chain.clear();
            for (const X509Ptr &certificate : presented)
                chain.append(certificateDER(certificate.get()));
        }
    }
    for (const QByteArray &der : chain)
        evaluation.chain.append(certificateFingerprint(der));

    if (!evaluation.trustedBySystem) {
        // The presented certificates the user accepted become anchors; an accepted
        // intermediate or a self-signed server certificate is enough (partial chain).
        X509_STORE *accepted = X509_STORE_new();
        int anchorCount = 0;
        // Suppose the server sends its own certificate and an intermediate, and the settings hold
        // the intermediate's fingerprint: at i = 1 it becomes the only anchor, and the chain may
        // end there without a root.
        for (qsizetype i = 0; i < chain.size(); ++i) {
            if (settings.acceptedAuthorities.contains(evaluation.chain.at(i))) {
                X509_STORE_add_cert(accepted, presented.at(size_t(i)).get());
                ++anchorCount;
            }
        }
        // A count above zero also guarantees that `presented` is not empty, as verify() requires.
        // Signatures, validity and host name are still checked; acceptance replaces only the
        // missing system anchor.
        evaluation.trustedByAcceptedAuthority =
            anchorCount > 0 && verify(accepted, presented, host, true, nullptr);
        // X509_STORE_add_cert took its own reference, so freeing the store leaves the certificates
        // in `presented` intact.
        X509_STORE_free(accepted);
    }

    // The first entry is the server's certificate in a verified chain and in a presented one
    // alike.
    if (!chain.isEmpty())
        evaluation.serverPublicKey = publicKeyFingerprint(chain.first());

    Result result;
    result.evaluation = evaluation;
    result.decision = CertificateTrustPolicy::decide(evaluation, settings);
    // The last entry is the system anchor after a successful system check, otherwise the last
    // certificate presented. The host stands in when there is no chain or no usable subject name.
    result.authoritySummary = chain.isEmpty() ? host : subjectSummary(chain.last()).value_or(host);
    return result;
}

} // namespace brivalen::ServerTrust

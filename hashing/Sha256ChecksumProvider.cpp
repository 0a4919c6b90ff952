/*
 * Hashes files and byte arrays through OpenSSL's EVP interface. Both public methods take one path:
 * startSha256 gives a ready context, the bytes are fed in, and finishHex closes the digest and
 * spells it out. Context, descriptor and block belong to the call and are released by their
 * owners, also when fail throws, so calls share no state.
 */
#include "hashing/Sha256ChecksumProvider.h"

#include <QFile>

#include <openssl/evp.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <unistd.h>

namespace brivalen {

namespace {

struct DigestContextDeleter {
    void operator()(EVP_MD_CTX *context) const { EVP_MD_CTX_free(context); }
};
using DigestContext = std::unique_ptr<EVP_MD_CTX, DigestContextDeleter>;

// Never returns an empty pointer: a failed allocation and a failed initialization both throw.
DigestContext startSha256()
{
    DigestContext context(EVP_MD_CTX_new());
    if (!context || EVP_DigestInit_ex(context.get(), EVP_sha256(), nullptr) != 1)
        throw std::bad_alloc();
    return context;
}

// Finalizing ends the context, so this is called once per digest. SHA-256 gives 32 bytes, hence 64
// digits; the byte 0x0a becomes "0a", its leading zero kept.
QString finishHex(EVP_MD_CTX *context)
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_DigestFinal_ex(context, digest, &length);
    static constexpr char hex[] = "0123456789abcdef";
    QString text(int(length) * 2, Qt::Uninitialized);
    for (unsigned int i = 0; i < length; ++i) {
        text[int(i) * 2] = QLatin1Char(hex[digest[i] >> 4]);
        text[int(i) * 2 + 1] = QLatin1Char(hex[digest[i] & 0x0f]);
    }
    return text;
}

class FileDescriptor {
public:
    explicit FileDescriptor(int fd)
        : m_fd(fd)
    {
    }
    ~FileDescriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd); // an error while closing is of no consequence to a reader
    }
    // A copy would close the same descriptor number twice, the second time perhaps one reopened
    // for something else.
    FileDescriptor(const FileDescriptor &) = delete;
    FileDescriptor &operator=(const FileDescriptor &) = delete;
    int get() const { return m_fd; }

private:
    int m_fd;
};

// The error number comes in by value, taken from errno at the call, before building the message
// can change it.
[[noreturn]] void fail(const QString &path, const char *step, int error)
{
    throw ChecksumFileError(
        path, error, std::string(step) + " " + path.toStdString() + ": " + std::strerror(error));
}

} // namespace

QString Sha256ChecksumProvider::checksumOfFile(const QString &path) const
{
    const QByteArray native = QFile::encodeName(path);
    FileDescriptor file(::open(native.constData(), O_RDONLY | O_CLOEXEC));
    if (file.get() < 0)
        fail(path, "open", errno);
#ifdef POSIX_FADV_SEQUENTIAL
    ::posix_fadvise(file.get(), 0, 0, POSIX_FADV_SEQUENTIAL);
#endif

    DigestContext context = startSha256();
    std::unique_ptr<unsigned char[]> block(new unsigned char[blockSize]);
    for (;;) {
        // A read may return fewer bytes than asked for, so only count bytes of the block are
        // hashed; the rest is left from an earlier round.
        const ssize_t count = ::read(file.get(), block.get(), blockSize);
        if (count < 0) {
            // A signal interrupted the call before any data was read; the same read is simply
            // tried again.
            if (errno == EINTR)
                continue;
            fail(path, "read", errno);
        }
        // Zero means the end of the file. An empty file arrives here at once and gets the digest
        // of no bytes.
        if (count == 0)
            break;
        EVP_DigestUpdate(context.get(), block.get(), size_t(count));
    }
    return finishHex(context.get());
}

QString Sha256ChecksumProvider::checksumOfData(const QByteArray &bytes) const
{
    DigestContext context = startSha256();
    EVP_DigestUpdate(context.get(), bytes.constData(), size_t(bytes.size()));
    return finishHex(context.get());
}

} // namespace brivalen

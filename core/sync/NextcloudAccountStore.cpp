/*
 * Keeps the paired account in two places, its settings in a file and its app password in the
 * keyring. The file side goes through the file system object and the keyring side through the
 * keychain, tied together by the service name and the key built by itemAccount. save and
 * savePassword are independent, so pairing needs both calls.
 */
#include "core/sync/NextcloudAccountStore.h"

#include "core/foundation/PosixFileSystem.h"
#include "core/foundation/VaultJSONReader.h"

#include <QFileInfo>

namespace brivalen {

namespace {

constexpr uint accountFolderMode = 0700;
constexpr uint accountFileMode = 0600;
// "account.json" holds a few hundred bytes; anything far larger is not an account.
constexpr qint64 maximumFileBytes = 1024 * 1024;

} // namespace

NextcloudAccountStore::NextcloudAccountStore(QString fileURL, std::shared_ptr<Keychain> keychain,
                                             QString service, FileSystemPointer fileSystem)
    : m_fileURL(std::move(fileURL))
    , m_keychain(std::move(keychain))
    , m_service(std::move(service))
    , m_fileSystem(fileSystem ? std::move(fileSystem) : PosixFileSystem::shared())
{
}

// Login "anna" gives "anna@" followed by the encoded server address. A password saved under one
// login or server is therefore not found once either changes.
QString NextcloudAccountStore::itemAccount(const NextcloudAccount &account)
{
    return account.loginName + u'@' + account.server.toString(QUrl::FullyEncoded);
}

void NextcloudAccountStore::save(const NextcloudAccount &account) const
{
    m_fileSystem->createFolders(QFileInfo(m_fileURL).absolutePath(), accountFolderMode);
    m_fileSystem->writeFileAtomically(m_fileURL, account.encoded(), accountFileMode);
}

std::optional<NextcloudAccount> NextcloudAccountStore::load() const
{
    // The status check sits inside the try as well, so a file system error there also reads as no
    // account. Exceptions of other types still reach the caller.
    try {
        if (!m_fileSystem->status(m_fileURL))
            return std::nullopt;
        return NextcloudAccount::decode(m_fileSystem->readFile(m_fileURL, maximumFileBytes));
    } catch (const FileSystemError &) {
    } catch (const JSONDecodingError &) {
    }
    return std::nullopt;
}

std::optional<QString> NextcloudAccountStore::readPassword(const NextcloudAccount &account) const
{
    const std::optional<QByteArray> secret = m_keychain->read(m_service, itemAccount(account));
    if (!secret)
        return std::nullopt;
    return QString::fromUtf8(*secret);
}

void NextcloudAccountStore::savePassword(const QString &password,
                                         const NextcloudAccount &account) const
{
    deletePasswords();
    m_keychain->add(m_service, itemAccount(account), password.toUtf8());
}

void NextcloudAccountStore::deletePasswords() const
{
    m_keychain->deleteItems(m_service);
}

void NextcloudAccountStore::remove() const
{
    // Passwords go first: if the keyring throws, the file is still there and the removal can be
    // repeated.
    deletePasswords();
    if (m_fileSystem->status(m_fileURL))
        m_fileSystem->removeFile(m_fileURL);
}

} // namespace brivalen

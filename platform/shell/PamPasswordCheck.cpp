/*
 * Runs the system's PAM stack in two ways: a check feeds it a password and sorts the outcome into
 * accepted, refused or unavailable, while a probe asks only about the account and answers no
 * prompt. Both open a handle through start() with their own conversation callback and end it
 * before returning, so no handle outlives a call. The variants for the current user look the name
 * up first and pass it on; an empty name ends either path before PAM is opened.
 */
#include "platform/shell/PamPasswordCheck.h"

#include <QFile>

#include <security/pam_appl.h>

#include <pwd.h>
#include <shadow.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

namespace brivalen {

namespace {

// Carries the password by pointer, without a copy; check() keeps both this and the password
// reachable until PAM has ended.
struct Conversation {
    const QByteArray *password = nullptr;
};

// Answers every hidden prompt with the password; shown texts need no answer.
int converse(int count, const pam_message **messages, pam_response **responses, void *data)
{
    if (count <= 0 || count > PAM_MAX_NUM_MSG)
        return PAM_CONV_ERR;
    auto *conversation = static_cast<Conversation *>(data);
    // On success PAM takes over the array and its strings and releases them with free(), hence
    // calloc and strndup. The zeroed entries leave resp null for texts that are only shown.
    auto *replies = static_cast<pam_response *>(std::calloc(size_t(count), sizeof(pam_response)));
    if (!replies)
        return PAM_BUF_ERR;
    for (int i = 0; i < count; ++i) {
        switch (messages[i]->msg_style) {
        case PAM_PROMPT_ECHO_OFF:
        case PAM_PROMPT_ECHO_ON:
            replies[i].resp = ::strndup(conversation->password->constData(),
                                        size_t(conversation->password->size()));
            if (!replies[i].resp) {
                // On failure PAM is handed nothing, so the copies made so far are freed here:
                // failing at i = 2 frees 0 and 1.
                for (int j = 0; j < i; ++j)
                    std::free(replies[j].resp);
                std::free(replies);
                return PAM_BUF_ERR;
            }
            break;
        default:
            break;
        }
    }
    *responses = replies;
    return PAM_SUCCESS;
}

// Answers nothing: used where no password is given.
int refuse(int, const pam_message **, pam_response **, void *)
{
    return PAM_CONV_ERR;
}

} // namespace

PamPasswordCheck::PamPasswordCheck(QString service, QString configurationFolder)
    : m_service(std::move(service))
    , m_configurationFolder(std::move(configurationFolder))
{
}

int PamPasswordCheck::start(const QString &user, const pam_conv *conversation,
                            pam_handle_t **handle) const
{
    const QByteArray service = m_service.toLocal8Bit();
    const QByteArray name = user.toLocal8Bit();
    if (m_configurationFolder.isEmpty())
        return ::pam_start(service.constData(), name.constData(), conversation, handle);
    const QByteArray folder = QFile::encodeName(m_configurationFolder);
    return ::pam_start_confdir(service.constData(), name.constData(), conversation,
                               folder.constData(), handle);
}

bool PamPasswordCheck::canCheckCurrentUser() const
{
    return canCheck(currentUserName());
}

bool PamPasswordCheck::canCheck(const QString &user) const
{
    if (user.isEmpty())
        return false;
    // Nothing is asked: a stack that would prompt gets no answer.
    const pam_conv conv{&refuse, nullptr};
    pam_handle_t *handle = nullptr;
    if (start(user, &conv, &handle) != PAM_SUCCESS)
        return false;
    // Account management runs without pam_authenticate before it, which is why no password is
    // needed.
    const int status = ::pam_acct_mgmt(handle, PAM_SILENT);
    ::pam_end(handle, status);
    // An expired password can still be checked (it is changed afterwards).
    if (status != PAM_SUCCESS && status != PAM_NEW_AUTHTOK_REQD)
        return false;
    // A locked or empty password is refused whatever is typed; only readable by a process
    // allowed to read the shadow file, and left to the check otherwise.
    const QByteArray name = user.toLocal8Bit();
    if (const spwd *shadow = ::getspnam(name.constData()); shadow && shadow->sp_pwdp) {
        const char *hash = shadow->sp_pwdp;
        // The first character decides: a field such as "!abc" counts as locked although text
        // follows the mark.
        if (hash[0] == '\0' || hash[0] == '!' || hash[0] == '*')
            return false;
    }
    return true;
}

QString PamPasswordCheck::currentUserName()
{
    // An id without a passwd entry gives an empty name, which check() reports as unavailable and
    // canCheck() as false.
    const passwd *entry = ::getpwuid(::getuid());
    return entry ? QString::fromLocal8Bit(entry->pw_name) : QString();
}

PamPasswordCheck::Result PamPasswordCheck::checkCurrentUser(const QByteArray &password) const
{
    return check(currentUserName(), password);
}

PamPasswordCheck::Result PamPasswordCheck::check(const QString &user,
                                                 const QByteArray &password) const
{
    if (user.isEmpty())
        return Result::unavailable;
    Conversation conversation{&password};
    const pam_conv conv{&converse, &conversation};
    pam_handle_t *handle = nullptr;
    int status = start(user, &conv, &handle);
    if (status != PAM_SUCCESS)
        return Result::unavailable;
    status = ::pam_authenticate(handle, PAM_SILENT);
    ::pam_end(handle, status);
    switch (status) {
    case PAM_SUCCESS:
        return Result::accepted;
    // With these codes the stack turned the attempt down; the remaining ones, such as a module
    // that cannot reach its data, do not judge the password and give unavailable.
    case PAM_AUTH_ERR:
    case PAM_USER_UNKNOWN:
    case PAM_MAXTRIES:
    case PAM_CRED_INSUFFICIENT:
        return Result::refused;
    default:
        return Result::unavailable;
    }
}

} // namespace brivalen

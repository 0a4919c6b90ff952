#include "platform/shell/PamPasswordCheck.h"

#include <security/pam_appl.h>

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

namespace brivalen {

namespace {

struct Conversation {
    const QByteArray *password = nullptr;
};

// Answers every hidden prompt with the password; shown texts need no answer.
int converse(int count, const pam_message **messages, pam_response **responses, void *data)
{
    if (count <= 0 || count > PAM_MAX_NUM_MSG)
        return PAM_CONV_ERR;
    auto *conversation = static_cast<Conversation *>(data);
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

} // namespace

PamPasswordCheck::PamPasswordCheck(QString service)
    : m_service(std::move(service))
{
}

QString PamPasswordCheck::currentUserName()
{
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
    const QByteArray service = m_service.toLocal8Bit();
    const QByteArray name = user.toLocal8Bit();
    int status = ::pam_start(service.constData(), name.constData(), &conv, &handle);
    if (status != PAM_SUCCESS)
        return Result::unavailable;
    status = ::pam_authenticate(handle, PAM_SILENT);
    ::pam_end(handle, status);
    switch (status) {
    case PAM_SUCCESS:
        return Result::accepted;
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

#include "app/kit/FollowLanguage.h"

#include "app/services/AppLanguageState.h"

namespace brivalen {

void followLanguage(QObject *owner, std::function<void()> apply)
{
    apply();
    QObject::connect(&AppLanguageState::shared(), &AppLanguageState::languageChanged, owner,
                     std::move(apply));
}

} // namespace brivalen

#include "app/kit/FollowLanguage.h"

#include "app/kit/TextLabels.h"
#include "app/services/AppLanguageState.h"

#include <QAbstractButton>
#include <QAction>

namespace brivalen {

void followLanguage(QObject *owner, std::function<void()> apply)
{
    apply();
    QObject::connect(&AppLanguageState::shared(), &AppLanguageState::languageChanged, owner,
                     std::move(apply));
}

namespace {

const char *const titleSourceProperty = "titleSource";

} // namespace

void setTitleSource(QObject *object, const char *source)
{
    object->setProperty(titleSourceProperty, QByteArray(source));
}

void retitle(const QObject *root, const std::function<QString(const char *)> &translate)
{
    for (QObject *object : root->findChildren<QObject *>()) {
        const QVariant source = object->property(titleSourceProperty);
        if (!source.isValid())
            continue;
        const QString title = translate(source.toByteArray().constData());
        if (auto *button = qobject_cast<QAbstractButton *>(object))
            setSymbolButtonTitle(button, title);
        else if (auto *action = qobject_cast<QAction *>(object))
            action->setText(title);
    }
}

} // namespace brivalen

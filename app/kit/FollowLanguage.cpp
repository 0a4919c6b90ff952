#include "app/kit/FollowLanguage.h"

#include "app/kit/TextLabels.h"
#include "app/services/AppLanguageState.h"

#include <QAbstractButton>
#include <QAction>
#include <QCoreApplication>

namespace brivalen {

void followLanguage(QObject *owner, std::function<void()> apply)
{
    apply();
    QObject::connect(&AppLanguageState::shared(), &AppLanguageState::languageChanged, owner,
                     std::move(apply));
}

namespace {

const char *const titleSourceProperty = "titleSource";
const char *const titleContextProperty = "titleContext";

} // namespace

void setTitleSource(QObject *object, const QMetaObject &owner, const char *source)
{
    object->setProperty(titleContextProperty, QByteArray(owner.className()));
    object->setProperty(titleSourceProperty, QByteArray(source));
}

void retitle(const QObject *root)
{
    for (QObject *object : root->findChildren<QObject *>()) {
        const QVariant source = object->property(titleSourceProperty);
        if (!source.isValid())
            continue;
        const QString title = QCoreApplication::translate(
            object->property(titleContextProperty).toByteArray(), source.toByteArray().constData());
        if (auto *button = qobject_cast<QAbstractButton *>(object))
            setSymbolButtonTitle(button, title);
        else if (auto *action = qobject_cast<QAction *>(object))
            action->setText(title);
    }
}

} // namespace brivalen

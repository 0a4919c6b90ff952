#include "app/audio/TranscriptionLanguagePicker.h"

#include "app/services/AppLanguageState.h"
#include "app/services/AppLockController.h"

namespace brivalen {

TranscriptionLanguagePicker::TranscriptionLanguagePicker(AppLockController *appLock,
                                                         QWidget *parent)
    : QComboBox(parent)
    , m_appLock(appLock)
{
    setAccessibleName(tr("Langue de l’enregistrement"));
    const QLocale app = appLocale();
    auto languageName = [](const QLocale &locale, const QString &code) {
        QString name = locale.nativeLanguageName();
        if (name.isEmpty() || locale.language() == QLocale::C)
            return code;
        return locale.toUpper(name.left(1)) + name.mid(1);
    };
    const QString forced = AppLanguageState::shared().effectiveLanguage();
    const QString appCode = forced.isEmpty() ? app.bcp47Name() : forced;
    addItem(languageName(app, appCode), QString());
    for (const QString &code : AppLanguageState::supportedLanguages()) {
        if (code == appCode)
            continue;
        addItem(languageName(QLocale(code), code), code);
    }
    if (m_appLock) {
        connect(m_appLock, &AppLockController::isLockedChanged, this,
                &TranscriptionLanguagePicker::updateEnabled);
    }
    updateEnabled();
}

QString TranscriptionLanguagePicker::language() const
{
    return currentData().toString();
}

QString TranscriptionLanguagePicker::recognitionLocale() const
{
    const QString code = language();
    return code.isEmpty() ? appLocale().name() : code;
}

void TranscriptionLanguagePicker::updateEnabled()
{
    setEnabled(!(m_appLock && m_appLock->isLocked()));
}

} // namespace brivalen

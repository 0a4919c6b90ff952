#include "app/audio/TranscriptionLanguagePicker.h"

#include "app/services/AppLanguageState.h"
#include "app/services/AppLockController.h"
#include "core/audio/JournalTranscription.h"

namespace brivalen {

TranscriptionLanguagePicker::TranscriptionLanguagePicker(AppLockController *appLock,
                                                         QWidget *parent)
    : QComboBox(parent)
    , m_appLock(appLock)
{
    setAccessibleName(tr("Langue de l’enregistrement"));
    const QLocale app = appLocale();
    const QString forced = AppLanguageState::shared().effectiveLanguage();
    const QString appCode = forced.isEmpty() ? app.bcp47Name() : forced;
    addItem(JournalTranscription::languageName(appCode), QString());
    for (const QString &code : AppLanguageState::supportedLanguages()) {
        if (code == appCode)
            continue;
        addItem(JournalTranscription::languageName(code), code);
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

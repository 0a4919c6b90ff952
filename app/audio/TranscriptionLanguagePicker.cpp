/*
 * Fills a combo box with the names of the supported languages, the application's own first under
 * an empty code, and refills it when that language changes. The item data is the only record of
 * the choice: language() reads it back, and recognitionLocale() turns an empty code into the
 * application's locale name.
 */
#include "app/audio/TranscriptionLanguagePicker.h"

#include "app/kit/FollowLanguage.h"
#include "app/services/AppLanguageState.h"
#include "app/services/AppLockController.h"
#include "core/audio/JournalTranscription.h"

#include <algorithm>

namespace brivalen {

TranscriptionLanguagePicker::TranscriptionLanguagePicker(AppLockController *appLock,
                                                         QWidget *parent)
    : QComboBox(parent)
    , m_appLock(appLock)
{
    // The application's language leads the list, and changes with it; a language chosen in the
    // list stays chosen.
    followLanguage(this, [this] {
        setAccessibleName(tr("Langue de l’enregistrement"));
        const QString chosen = language();
        const QString forced = AppLanguageState::shared().effectiveLanguage();
        const QString appCode = forced.isEmpty() ? appLocale().bcp47Name() : forced;
        // Clearing and refilling would otherwise announce passing selections through
        // currentIndexChanged.
        const QSignalBlocker blocker(this);
        clear();
        addItem(JournalTranscription::languageName(appCode), QString());
        for (const QString &code : AppLanguageState::supportedLanguages()) {
            if (code == appCode)
                continue;
            addItem(JournalTranscription::languageName(code), code);
        }
        // findData() gives -1 when the chosen code has left the list. With "en" chosen and the
        // application switching to "en", row 0 is taken, which now names that same language.
        setCurrentIndex(std::max(0, findData(chosen)));
    });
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

#pragma once

#include <functional>

#include "app/kit/SettingsForm.h"
#include "app/settings/SettingsPageHost.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QTimeEdit;

namespace brivalen {

class WarningRow;

// "Écriture": the daily reminder, the daily question and the recording quality.
class WritingSettingsPage : public SettingsForm {
    Q_OBJECT
public:
    explicit WritingSettingsPage(SettingsPageHost &view, QWidget *parent = nullptr);

private:
    void update();

    SettingsPageHost &m_view;
    SettingsSection *m_writing;
    QCheckBox *m_reminder;
    QTimeEdit *m_time;
    WarningRow *m_refused;
    QCheckBox *m_prompts;
};

// "Affichage": appearance, text size, language and the microphone's permission.
class DisplaySettingsPage : public SettingsForm {
    Q_OBJECT
public:
    explicit DisplaySettingsPage(SettingsPageHost &view, QWidget *parent = nullptr);

private:
    QLabel *m_microphone;
};

// "Confidentialité": places with new recordings, the app lock and its delay.
class PrivacySettingsPage : public SettingsForm {
    Q_OBJECT
public:
    PrivacySettingsPage(SettingsPageHost &view, const SettingsServices &services,
                        QWidget *parent = nullptr);

private:
    void update();

    SettingsServices m_services;
    SettingsSection *m_position;
    SettingsSection *m_lock;
    QCheckBox *m_recordLocation;
    WarningRow *m_locationDenied;
    QCheckBox *m_appLock;
    QComboBox *m_delay;
    WarningRow *m_lockError;
};

// "Aide et retour": feedback about a problem or a suggestion.
class HelpSettingsPage : public SettingsForm {
    Q_OBJECT
public:
    explicit HelpSettingsPage(SettingsPageHost &view, QWidget *parent = nullptr);
};

// "À propos": version, the onboarding again and the Markdown library's licence.
class AboutSettingsPage : public SettingsForm {
    Q_OBJECT
public:
    explicit AboutSettingsPage(SettingsPageHost &view, QWidget *parent = nullptr,
                               std::function<void(QWidget *window)> eraseEverything = {});
};

// The label of a language option: the language's own name for itself, capitalised; the bare code
// when no name is known.
QString languageOptionLabel(const QString &code);
// The about page's version: "<version> (<build>)", or the version alone without a build number.
QString aboutVersionText(const QString &shortVersion, const QString &build);
QString aboutVersionText();
// The lock section's footer, by whether the owner can authenticate on this computer.
QString lockFooter(bool canAuthenticate);

} // namespace brivalen

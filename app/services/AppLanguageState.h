#pragma once

#include <QLocale>
#include <QMutex>
#include <QObject>
#include <QStringList>
#include <QTranslator>

#include <memory>
#include <optional>

namespace brivalen {

// The in-app language. The French texts written in the code are the translation keys; another
// language comes from the translator installed for it. Empty means: follow the system.
class AppLanguageState : public QObject {
    Q_OBJECT
public:
    // Created on first use, reading "eu.orvask.brivalen.language" (not validated there).
    static AppLanguageState &shared();

    static const QStringList &supportedLanguages();

    // Stores the code when it is supported, else the empty text; installs the matching
    // translators. Does not write the settings: the caller has stored them already.
    void setLanguage(const QString &code);

    QString stored() const;
    // stored() when it is a supported code, else the empty text.
    QString effectiveLanguage() const;
    // The language whose translations are in use: the forced language when the application has
    // them, else the system's first preferred language among those it has, else French.
    QString translationLanguage() const;

    // The locale of the current language, worked out once per language.
    QLocale locale() const;

    // Installs the translators for the current language (done again at every change).
    void installTranslators();

Q_SIGNALS:
    void languageChanged();

private:
    AppLanguageState();

    mutable QMutex m_lock;
    QString m_stored;
    mutable std::optional<QLocale> m_locale;
    quint64 m_localeGeneration = 0;
    std::unique_ptr<QTranslator> m_appTranslator;
    std::unique_ptr<QTranslator> m_qtTranslator;
    // Qt's texts that its installed translations keep under their former context.
    std::unique_ptr<QTranslator> m_movedQtTexts;
    QString m_installed;
};

// The locale of every user-visible text.
QLocale appLocale();

// The languages the application has translations for (French, the source, included).
QStringList availableTranslations();

} // namespace brivalen

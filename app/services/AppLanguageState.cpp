#include "app/services/AppLanguageState.h"

#include "app/services/AppSettings.h"

#include <QCoreApplication>
#include <QFile>
#include <QLibraryInfo>
#include <QMutexLocker>
#include <QThread>

namespace brivalen {

namespace {

QString translationFile(const QString &language)
{
    return QStringLiteral(":/i18n/brivalen_%1.qm").arg(QString(language).replace('-', '_'));
}

QString systemPreferredLanguage()
{
    const QStringList available = availableTranslations();
    const QStringList preferred = QLocale::system().uiLanguages();
    for (const QString &language : preferred) {
        if (available.contains(language))
            return language;
        const QString base = language.section(QLatin1Char('-'), 0, 0);
        if (available.contains(base))
            return base;
    }
    return QStringLiteral("fr");
}

// Qt 6 keeps the file chooser's kinds of file ("Folder", "%1 File") under a context of their own
// that Qt's installed translations may not know yet; they are the texts its file dialog had, and
// are looked up there.
class MovedQtTexts final : public QTranslator {
public:
    explicit MovedQtTexts(const QTranslator &qt)
        : m_qt(qt)
    {
    }
    QString translate(const char *context, const char *sourceText, const char *,
                      int n) const override
    {
        if (qstrcmp(context, "QAbstractFileIconProvider") != 0)
            return {};
        return m_qt.translate("QFileDialog", sourceText, nullptr, n);
    }
    bool isEmpty() const override { return false; }

private:
    const QTranslator &m_qt;
};

} // namespace

QStringList availableTranslations()
{
    QStringList languages{QStringLiteral("fr")};
    for (const QString &code : AppLanguageState::supportedLanguages()) {
        if (code != QLatin1String("fr") && QFile::exists(translationFile(code)))
            languages.append(code);
    }
    return languages;
}

AppLanguageState &AppLanguageState::shared()
{
    static AppLanguageState *instance = new AppLanguageState;
    return *instance;
}

const QStringList &AppLanguageState::supportedLanguages()
{
    static const QStringList languages{
        QStringLiteral("bg"), QStringLiteral("cs"), QStringLiteral("da"),
        QStringLiteral("de"), QStringLiteral("el"), QStringLiteral("en"),
        QStringLiteral("es"), QStringLiteral("fi"), QStringLiteral("fr"),
        QStringLiteral("hr"), QStringLiteral("hu"), QStringLiteral("it"),
        QStringLiteral("ja"), QStringLiteral("ko"), QStringLiteral("nl"),
        QStringLiteral("pl"), QStringLiteral("pt"), QStringLiteral("pt-BR"),
        QStringLiteral("ro"), QStringLiteral("ru"), QStringLiteral("sk"),
        QStringLiteral("sl"), QStringLiteral("sv"), QStringLiteral("zh-Hans")};
    return languages;
}

AppLanguageState::AppLanguageState()
    : m_stored(AppSettings::shared().string(QLatin1String(AppSettings::language)))
{
}

void AppLanguageState::setLanguage(const QString &code)
{
    {
        QMutexLocker locker(&m_lock);
        m_stored = supportedLanguages().contains(code) ? code : QString();
        m_locale.reset();
        ++m_localeGeneration;
    }
    if (QThread::currentThread() == thread())
        installTranslators();
    else
        QMetaObject::invokeMethod(this, &AppLanguageState::installTranslators,
                                  Qt::QueuedConnection);
    Q_EMIT languageChanged();
}

QString AppLanguageState::stored() const
{
    QMutexLocker locker(&m_lock);
    return m_stored;
}

QString AppLanguageState::effectiveLanguage() const
{
    const QString code = stored();
    return supportedLanguages().contains(code) ? code : QString();
}

QString AppLanguageState::translationLanguage() const
{
    const QString code = effectiveLanguage();
    if (!code.isEmpty() && availableTranslations().contains(code))
        return code;
    return systemPreferredLanguage();
}

void AppLanguageState::installTranslators()
{
    QLocale::setDefault(appLocale());
    const QString language = translationLanguage();
    if (language == m_installed)
        return;
    m_installed = language;
    if (m_appTranslator)
        QCoreApplication::removeTranslator(m_appTranslator.get());
    if (m_qtTranslator)
        QCoreApplication::removeTranslator(m_qtTranslator.get());
    if (m_movedQtTexts)
        QCoreApplication::removeTranslator(m_movedQtTexts.get());
    m_appTranslator.reset();
    m_movedQtTexts.reset();
    m_qtTranslator.reset();

    // Qt's own texts (standard buttons, dialogs) are English in the source.
    if (language != QLatin1String("en")) {
        auto qt = std::make_unique<QTranslator>();
        if (qt->load(QLocale(language), QStringLiteral("qtbase"), QStringLiteral("_"),
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
            // Installed first, so searched after Qt's own file.
            m_movedQtTexts = std::make_unique<MovedQtTexts>(*qt);
            QCoreApplication::installTranslator(m_movedQtTexts.get());
            QCoreApplication::installTranslator(qt.get());
            m_qtTranslator = std::move(qt);
        }
    }
    // The application's texts are French in the source; the French file holds only the forms of
    // the texts that change with a number.
    auto app = std::make_unique<QTranslator>();
    if (app->load(translationFile(language))) {
        QCoreApplication::installTranslator(app.get());
        m_appTranslator = std::move(app);
    }
}

QLocale AppLanguageState::locale() const
{
    quint64 generation;
    {
        QMutexLocker locker(&m_lock);
        if (m_locale)
            return *m_locale;
        generation = m_localeGeneration;
    }
    // Worked out outside the lock: it looks for the translation files and reads the system's
    // preferred languages.
    const QString code = effectiveLanguage();
    const QLocale locale(code.isEmpty() ? translationLanguage() : code);
    QMutexLocker locker(&m_lock);
    // A language chosen meanwhile is worked out by the next call.
    if (generation == m_localeGeneration)
        m_locale = locale;
    return locale;
}

QLocale appLocale()
{
    return AppLanguageState::shared().locale();
}

} // namespace brivalen

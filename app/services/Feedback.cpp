/*
 * Builds a mailto link out of the user's message, a subject and a technical block. The kind
 * selects both the translated texts shown to the user and the fixed words of the subject, and the
 * version text appears in the subject as well as in the diagnostics. The short overloads fill in
 * the application's own values and pass them to the full ones, which work only from their
 * arguments.
 */
#include "app/services/Feedback.h"

#include "app/services/AppLanguageState.h"

#include <QCoreApplication>
#include <QFile>
#include <QSysInfo>

namespace brivalen::Feedback {

QList<Kind> allKinds()
{
    return {Kind::bug, Kind::suggestion, Kind::question};
}

QString rawValue(Kind kind)
{
    switch (kind) {
    case Kind::bug:
        return QStringLiteral("bug");
    case Kind::suggestion:
        return QStringLiteral("suggestion");
    case Kind::question:
        return QStringLiteral("question");
    }
    // Reached only by a value outside the enumerators. With no default case, compilers can warn
    // when a new kind is left out of the switch.
    return {};
}

QString title(Kind kind)
{
    switch (kind) {
    case Kind::bug:
        return QCoreApplication::translate("Feedback", "Problème");
    case Kind::suggestion:
        return QCoreApplication::translate("Feedback", "Suggestion");
    case Kind::question:
        return QCoreApplication::translate("Feedback", "Question");
    }
    return {};
}

QString prompt(Kind kind)
{
    switch (kind) {
    case Kind::bug:
        return QCoreApplication::translate(
            "Feedback", "Ce que vous faisiez, ce qui s'est passé, ce que vous attendiez.");
    case Kind::suggestion:
        return QCoreApplication::translate(
            "Feedback", "Ce qui vous manque, et ce que ça vous permettrait de faire.");
    case Kind::question:
        return QCoreApplication::translate("Feedback", "Votre question.");
    }
    return {};
}

// Kept apart from title() so that the subject reads the same in every language: a bug is titled
// "Problème" in the source text, yet its subject says "Bug".
static QString subjectWord(Kind kind)
{
    switch (kind) {
    case Kind::bug:
        return QStringLiteral("Bug");
    case Kind::suggestion:
        return QStringLiteral("Suggestion");
    case Kind::question:
        return QStringLiteral("Question");
    }
    return {};
}

QString supportAddress()
{
    return QStringLiteral(BRIVALEN_SUPPORT_ADDRESS);
}

QString versionText(const std::optional<QString> &shortVersion, const std::optional<QString> &build)
{
    const auto part = [](const std::optional<QString> &value) {
        // An empty part counts as missing: "1.2" with no build gives "1.2 (?)".
        return value && !value->isEmpty() ? *value : QStringLiteral("?");
    };
    return part(shortVersion) + QStringLiteral(" (") + part(build) + QStringLiteral(")");
}

QString versionText()
{
    const QString version = QCoreApplication::applicationVersion();
    const QString build = QStringLiteral(BRIVALEN_BUILD_NUMBER);
    return versionText(version.isEmpty() ? std::nullopt : std::optional(version),
                       build.isEmpty() ? std::nullopt : std::optional(build));
}

// The machine's model as the firmware names it; "PC" when it says nothing.
static QString machineModel()
{
    QFile file(QStringLiteral("/sys/devices/virtual/dmi/id/product_name"));
    if (file.open(QIODevice::ReadOnly)) {
        // The read is bounded to 256 bytes, and trimming drops the newline that ends the value,
        // which would otherwise break the device line in two.
        const QString name = QString::fromUtf8(file.read(256)).trimmed();
        if (!name.isEmpty())
            return name;
    }
    return QStringLiteral("PC");
}

QString diagnostics()
{
    // The labels stay untranslated, and only the locale's name follows the application's language.
    return QStringLiteral("App: Brivalen ") + versionText() + QStringLiteral("\nSystem: ") +
           QSysInfo::prettyProductName() + QStringLiteral(" (") + QSysInfo::kernelType() +
           QStringLiteral(" ") + QSysInfo::kernelVersion() + QStringLiteral(")\nDevice: ") +
           machineModel() + QStringLiteral("\nLanguage: ") + appLocale().name();
}

QString subject(Kind kind, const QString &version)
{
    return QStringLiteral("[Brivalen] ") + subjectWord(kind) + QString::fromUtf8(" \u2014 ") +
           version;
}

QString subject(Kind kind)
{
    return subject(kind, versionText());
}

QUrl mailURL(Kind kind, const QString &message, const QString &diagnostics)
{
    // The diagnostics come from the caller and are not gathered again here, so the text passed in
    // is exactly the text sent.
    return mailURL(supportAddress(), subject(kind), message, diagnostics);
}

QUrl mailURL(const QString &address, const QString &subject, const QString &message,
             const QString &diagnostics)
{
    const QString body = message + QString::fromUtf8("\n\n\u2014\n") + diagnostics;
    // Each value is encoded before the query is joined, so that an "&" or "=" typed in the message
    // cannot end the field: "a&b" becomes "a%26b".
    QByteArray query =
        "subject=" + QUrl::toPercentEncoding(subject) + "&body=" + QUrl::toPercentEncoding(body);
    query.replace('+', "%2B");
    QUrl url;
    url.setScheme(QStringLiteral("mailto"));
    url.setPath(address);
    // The query is plain ASCII by now, so Latin-1 loses nothing, and strict mode takes it as
    // already encoded.
    url.setQuery(QString::fromLatin1(query), QUrl::StrictMode);
    return url;
}

} // namespace brivalen::Feedback

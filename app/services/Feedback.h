#pragma once

#include <QList>
#include <QString>
#include <QUrl>

#include <optional>

namespace brivalen {

// Feedback by e-mail: the application sends nothing itself, it prepares a message in the user's
// own mail application.
namespace Feedback {

enum class Kind { bug, suggestion, question };

QList<Kind> allKinds();
QString rawValue(Kind kind);
// The title in the kind picker and the prompt under the message, in the application's language.
QString title(Kind kind);
QString prompt(Kind kind);

// The support address (a build setting).
QString supportAddress();

// "<short version> (<build>)", "?" for a part that is missing.
QString versionText(const std::optional<QString> &shortVersion,
                    const std::optional<QString> &build);
// With the application's own version and build number.
QString versionText();

// Four lines: the application and its version, the system, the machine and the locale.
QString diagnostics();
// "[Brivalen] <Bug|Suggestion|Question> — <version text>"; the kind's word is never translated.
QString subject(Kind kind, const QString &version);
QString subject(Kind kind);

// The mail link: the support address, the subject and the message followed by "\n\n—\n" and the
// technical block. Every character of the query that is not plainly safe is percent-encoded, "+"
// included, so that mail applications never read it as a space.
QUrl mailURL(Kind kind, const QString &message, const QString &diagnostics);
QUrl mailURL(const QString &address, const QString &subject, const QString &message,
             const QString &diagnostics);

} // namespace Feedback

} // namespace brivalen

/*
 * Small helpers shared by the steps of a sync pass: fetching into a scratch file, judging a
 * reply's status, handling ETags and cutting listed paths down to names. They keep no state of
 * their own; the engine supplies the client, cancellation and credentials, and the caller's
 * outcome collects the request count. A failed check leaves by exception, and a scratch file is
 * then removed during unwinding.
 */
#include "core/sync/SyncPassSteps.h"

#include "core/net/SyncError.h"
#include "core/sync/SyncEngine.h"

#include <QUuid>

namespace brivalen {

// Only a path is chosen here. The engine is kept by reference for the destructor, so it must
// outlive this object.
ScratchFile::ScratchFile(const SyncEngine &engine, const QString &prefix)
    : m_engine(engine)
    , m_path(
          engine.scratchURL(prefix + QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper()))
{
}

ScratchFile::~ScratchFile()
{
    m_engine.removeScratchFile(m_path);
}

namespace SyncPassSteps {

HTTPResponse download(SyncEngine &engine, const HTTPRequest &request, const QString &destination,
                      SyncOutcome &outcome)
{
    engine.checkCancelled();
    HTTPResponse response = engine.client().download(request, destination, engine.cancellation());
    ++outcome.requestCount;
    return response;
}

// Listing 404, for example, makes a 404 return normally, so the caller must then look at the
// status itself before using the body.
void requireStatus(const HTTPResponse &response, std::initializer_list<qint64> accepted,
                   const QString &label)
{
    if (response.isSuccess())
        return;
    for (const qint64 status : accepted) {
        if (response.status == status)
            return;
    }
    throw SyncError::forStatus(response.status, label);
}

// The ETag comes without its quotes, which are added here: abc gives <url> (["abc"]).
QString taggedIf(const SyncEngine &engine, const QString &remotePath, const QString &etag)
{
    return QLatin1Char('<') + urlText(engine.credentials().endpoints.fileURL(remotePath)) +
           QStringLiteral("> ([\"") + etag + QStringLiteral("\"])");
}

std::optional<QString> usableETag(const std::optional<QString> &etag)
{
    if (!etag || etag->isEmpty() || !SyncEngine::isSafeETag(*etag))
        return std::nullopt;
    return etag;
}

QString replyETag(const SyncEngine &engine, const HTTPResponse &response)
{
    return engine.newETag(response).value_or(QString());
}

std::optional<QString> pathBelow(const QString &folder, const QString &path)
{
    QString canonical = path.normalized(QString::NormalizationForm_C);
    if (canonical.endsWith(QLatin1Char('/')))
        canonical.chop(1);
    // The slash keeps "/memosOld/a" from counting as below "/memos", while "/memos/2024/" gives
    // "2024". The folder itself gives nothing.
    const QString prefix = folder.normalized(QString::NormalizationForm_C) + QLatin1Char('/');
    if (!canonical.startsWith(prefix) || canonical.size() == prefix.size())
        return std::nullopt;
    return canonical.mid(prefix.size());
}

std::optional<QString> childName(const QString &folder, const QString &path)
{
    auto name = pathBelow(folder, path);
    if (name && name->contains(QLatin1Char('/')))
        name.reset();
    return name;
}

} // namespace SyncPassSteps

} // namespace brivalen

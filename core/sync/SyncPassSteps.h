#pragma once

#include "core/net/HTTPRequest.h"
#include "core/net/HTTPResponse.h"
#include "core/sync/SyncOutcome.h"

#include <QString>

#include <initializer_list>
#include <optional>

namespace brivalen {

class SyncEngine;

// A file of the engine's scratch folder under a prefix and a fresh UUID, removed (quietly) when
// it goes out of scope, whatever ended the step that made it.
class ScratchFile {
public:
    ScratchFile(const SyncEngine &engine, const QString &prefix);
    ~ScratchFile();
    ScratchFile(const ScratchFile &) = delete;
    ScratchFile &operator=(const ScratchFile &) = delete;

    const QString &path() const { return m_path; }

private:
    const SyncEngine &m_engine;
    QString m_path;
};

namespace SyncPassSteps {

// Downloads the reply's body into the destination through the engine's client after a
// cancellation check; the reply counts in the outcome once it arrived.
HTTPResponse download(SyncEngine &engine, const HTTPRequest &request, const QString &destination,
                      SyncOutcome &outcome);
// Accepts a 2xx status and the listed ones; otherwise throws the status rule of the sync passes
// with the step's label (401 and 403: credentials revoked, 507: quota, else unexpected status).
void requireStatus(const HTTPResponse &response, std::initializer_list<qint64> accepted,
                   const QString &label);
// A listed ETag the engine may send back in a precondition: present, not empty and safe inside
// a header.
std::optional<QString> usableETag(const std::optional<QString> &etag);
// The ETag a reply gives for its file ("OC-ETag", else "ETag"), normalised; empty when it has
// none the engine would send back.
QString replyETag(const SyncEngine &engine, const HTTPResponse &response);
// The value of an "If" header in the tagged-list form: the request goes through only while the
// file at the remote path still carries that ETag.
QString taggedIf(const SyncEngine &engine, const QString &remotePath, const QString &etag);
// The part of a listed path below a folder, one trailing "/" of the path dropped, the two
// compared as Unicode text under canonical equivalence (a server may answer in decomposed form);
// absent when the path is not below the folder.
std::optional<QString> pathBelow(const QString &folder, const QString &path);
// The same for a direct child only: its name.
std::optional<QString> childName(const QString &folder, const QString &path);

} // namespace SyncPassSteps

} // namespace brivalen

#pragma once

#include "core/foundation/FileSystem.h"
#include "core/knowledge/SourceTextReader.h"

#include <QCborMap>
#include <QString>

#include <functional>
#include <memory>
#include <mutex>

namespace brivalen {

// Keeps what another reader extracted from a payload (the text of an image, the page count and
// the texts of a PDF's pages) in a private folder, under the payload's SHA-256 digest and the
// extractor's version, so that an unchanged payload is never extracted twice: not by a later
// build of the index, nor after the next start. Each result is written as soon as it is known, so
// the work of a build that was cancelled stays. The folder is created owner-only and every file
// in it is the owner's alone. A result that cannot be kept is still returned; a kept result that
// cannot be read is extracted again. Safe to call from several threads at once.
class CachedSourceTextReader : public SourceTextReader {
public:
    // extractorVersion names everything that changes what the inner reader gives: results kept
    // under another version are not used, and are removed when this one writes its first.
    CachedSourceTextReader(std::shared_ptr<SourceTextReader> inner, FileSystemPointer fileSystem,
                           QString folder, QString extractorVersion);
    ~CachedSourceTextReader() override;

    std::unique_ptr<SourcePDF> openPDF(const QByteArray &bytes) override;
    std::optional<QString> imageText(const QByteArray &bytes) override;

    // The folder of the current version's results.
    const QString &resultsFolder() const { return m_folder; }

private:
    friend class CachedSourcePDF;

    QString digestOf(const QByteArray &bytes) const;
    QCborMap record(const QString &digest);
    // Changes a payload's record, read again under the lock so that concurrent changes of the
    // same record add up, and writes it.
    void update(const QString &digest, const std::function<void(QCborMap &)> &change);
    void prepareFolder();

    std::shared_ptr<SourceTextReader> m_inner;
    FileSystemPointer m_fileSystem;
    QString m_parent;
    QString m_folder;
    std::mutex m_mutex;
    bool m_prepared = false;
};

} // namespace brivalen

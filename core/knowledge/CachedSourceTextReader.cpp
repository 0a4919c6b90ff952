/*
 * Puts a store of CBOR records, one file per payload digest, in front of another text reader. A
 * question is first looked up in the record; on a miss the inner reader answers, and the answer is
 * merged into the record through update unless the inner reader reports a failure. A PDF answered
 * from a record follows the same path page by page and opens the real document only on its first
 * miss. Such a PDF keeps a reference to the reader that made it, so the reader must outlive it.
 */
#include "core/knowledge/CachedSourceTextReader.h"

#include "hashing/Sha256ChecksumProvider.h"

#include <QCborValue>

#include <exception>
#include <limits>

namespace brivalen {

namespace {

// The keys of a payload's record: the text of the payload read as an image (null: none), and of
// it read as a PDF its page count (-1: it does not open), its pages' texts (null: none) and the
// texts recognised in its pages' images.
const QString imageKey = QStringLiteral("image");
const QString pdfKey = QStringLiteral("pdf");
const QString pagesKey = QStringLiteral("pages");
const QString textKey = QStringLiteral("text");
const QString recognizedKey = QStringLiteral("recognized");

// Results of one extractor version live in a folder named after it.
QString versionFolderName(const QString &version)
{
    // The v- prefix is what prepareFolder looks for when it removes the folders of other versions,
    // so both must change together.
    return QStringLiteral("v-") +
           Sha256ChecksumProvider().checksumOfData(version.toUtf8()).left(16);
}

QCborMap pdfSection(const QCborMap &record)
{
    return record.value(pdfKey).toMap();
}

} // namespace

// A PDF whose page count and page texts come from the record while it has them; the document
// is opened through the inner reader only for what the record lacks.
class CachedSourcePDF : public SourcePDF {
public:
    CachedSourcePDF(CachedSourceTextReader &owner, QString digest, QByteArray bytes, int pages,
                    QCborMap section, std::unique_ptr<SourcePDF> opened)
        : m_owner(owner)
        , m_digest(std::move(digest))
        , m_bytes(std::move(bytes))
        , m_pages(pages)
        , m_section(std::move(section))
        , m_opened(std::move(opened))
    {
    }

    int pageCount() const override { return m_pages; }

    std::optional<QString> pageText(int index) override
    {
        // Three states matter: a string is the kept text, null is a kept answer of no text, and a
        // missing index gives an undefined value, which is neither and falls through to the inner
        // reader.
        const QCborValue kept = m_section.value(textKey).toMap().value(index);
        if (kept.isString())
            return kept.toString();
        if (kept.isNull())
            return std::nullopt;
        SourcePDF *document = opened();
        if (!document)
            return std::nullopt;
        const std::optional<QString> text = document->pageText(index);
        // A failed answer is passed on but not kept, otherwise one passing failure would be stored
        // as the page's lasting result.
        if (!m_owner.m_inner->lastAnswerFailed())
            keep(textKey, index, text ? QCborValue(*text) : QCborValue(nullptr));
        return text;
    }

    QString recognizedPageText(int index) override
    {
        const QCborValue kept = m_section.value(recognizedKey).toMap().value(index);
        if (kept.isString())
            return kept.toString();
        SourcePDF *document = opened();
        if (!document)
            return QString();
        const QString text = document->recognizedPageText(index);
        if (!m_owner.m_inner->lastAnswerFailed())
            keep(recognizedKey, index, text);
        return text;
    }

private:
    SourcePDF *opened()
    {
        // A failed attempt is remembered too, so later pages do not retry it during this object's
        // life.
        if (!m_opened && !m_openFailed) {
            m_opened = m_owner.m_inner->openPDF(m_bytes);
            m_openFailed = !m_opened;
        }
        return m_opened.get();
    }

    void keep(const QString &key, int index, const QCborValue &value)
    {
        // The copy in memory lets this object answer a repeated question without the disk. The
        // file is merged separately from its own latest state, since another thread may have added
        // pages that m_section has never seen.
        QCborMap texts = m_section.value(key).toMap();
        texts.insert(index, value);
        m_section.insert(key, texts);
        m_owner.update(m_digest, [&](QCborMap &record) {
            QCborMap section = pdfSection(record);
            QCborMap stored = section.value(key).toMap();
            stored.insert(index, value);
            section.insert(key, stored);
            // The page count is written again with each text because openPDF ignores a section
            // without it, and the record may have been lost since the PDF was opened.
            section.insert(pagesKey, m_pages);
            record.insert(pdfKey, section);
        });
    }

    CachedSourceTextReader &m_owner;
    QString m_digest;
    QByteArray m_bytes;
    int m_pages;
    QCborMap m_section;
    std::unique_ptr<SourcePDF> m_opened;
    bool m_openFailed = false;
};

CachedSourceTextReader::CachedSourceTextReader(std::shared_ptr<SourceTextReader> inner,
                                               FileSystemPointer fileSystem, QString folder,
                                               QString extractorVersion)
    : m_inner(std::move(inner))
    , m_fileSystem(std::move(fileSystem))
    , m_parent(std::move(folder))
    , m_folder(m_parent + QLatin1Char('/') + versionFolderName(extractorVersion))
{
}

CachedSourceTextReader::~CachedSourceTextReader() = default;

QString CachedSourceTextReader::digestOf(const QByteArray &bytes) const
{
    return Sha256ChecksumProvider().checksumOfData(bytes);
}

QCborMap CachedSourceTextReader::record(const QString &digest)
{
    const QString path = m_folder + QLatin1Char('/') + digest;
    // A missing file, a read error and content that is not a CBOR map all end as an empty map,
    // which callers treat as nothing kept.
    try {
        if (!m_fileSystem->status(path))
            return {};
        const QCborValue value = QCborValue::fromCbor(m_fileSystem->readFile(path));
        return value.isMap() ? value.toMap() : QCborMap();
    } catch (const std::exception &) {
        return {};
    }
}

void CachedSourceTextReader::prepareFolder()
{
    if (m_prepared)
        return;
    m_fileSystem->createFolders(m_folder);
    m_fileSystem->setPermissions(m_parent, FileSystem::defaultFolderMode);
    m_fileSystem->setPermissions(m_folder, FileSystem::defaultFolderMode);
    // Results of other versions are never read again.
    const QString current = m_folder.section(QLatin1Char('/'), -1);
    // Entries that are not folders or lack the v- prefix are left alone. m_prepared is set only
    // after the whole pass, so an exception part way makes the next write start over.
    for (const FolderEntry &entry : m_fileSystem->list(m_parent))
        if (entry.kind == FileKind::folder && entry.name != current && entry.name.startsWith(u"v-"))
            m_fileSystem->removeTree(m_parent + QLatin1Char('/') + entry.name);
    m_prepared = true;
}

void CachedSourceTextReader::update(const QString &digest,
                                    const std::function<void(QCborMap &)> &change)
{
    // Read, change and write happen under one lock; without it two pages finishing together could
    // each write a record lacking the other.
    const std::lock_guard lock(m_mutex);
    try {
        prepareFolder();
        QCborMap stored = record(digest);
        change(stored);
        m_fileSystem->writeFileAtomically(m_folder + QLatin1Char('/') + digest,
                                          stored.toCborValue().toCbor());
    } catch (const std::exception &) {
        // Not kept: the payload is read again next time, and the folder, which an erase may
        // have removed, is prepared again.
        m_prepared = false;
    }
}

std::optional<QString> CachedSourceTextReader::imageText(const QByteArray &bytes)
{
    const QString digest = digestOf(bytes);
    const QCborValue kept = record(digest).value(imageKey);
    if (kept.isString())
        return kept.toString();
    if (kept.isNull())
        return std::nullopt;
    const std::optional<QString> text = m_inner->imageText(bytes);
    if (m_inner->lastAnswerFailed())
        return text;
    update(digest, [&](QCborMap &record) {
        record.insert(imageKey, text ? QCborValue(*text) : QCborValue(nullptr));
    });
    return text;
}

std::unique_ptr<SourcePDF> CachedSourceTextReader::openPDF(const QByteArray &bytes)
{
    const QString digest = digestOf(bytes);
    const QCborMap section = pdfSection(record(digest));
    const QCborValue pages = section.value(pagesKey);
    if (pages.isInteger()) {
        // A kept count of -1 ends here, so bytes that did not open as a PDF are not given to the
        // inner reader again.
        if (pages.toInteger() < 0 || pages.toInteger() > std::numeric_limits<int>::max())
            return nullptr;
        return std::make_unique<CachedSourcePDF>(*this, digest, bytes, int(pages.toInteger()),
                                                 section, nullptr);
    }
    std::unique_ptr<SourcePDF> opened = m_inner->openPDF(bytes);
    if (m_inner->lastAnswerFailed())
        return opened;
    const int count = opened ? opened->pageCount() : -1;
    update(digest, [&](QCborMap &record) {
        QCborMap stored = pdfSection(record);
        stored.insert(pagesKey, count);
        record.insert(pdfKey, stored);
    });
    if (!opened)
        return nullptr;
    // The new object starts with an empty section but holds the opened document, so its first page
    // requests go to the inner reader.
    return std::make_unique<CachedSourcePDF>(*this, digest, bytes, count, QCborMap(),
                                             std::move(opened));
}

} // namespace brivalen

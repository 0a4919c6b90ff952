/*
 * Extracts the plain text of a Word document held in memory: it walks the ZIP container from its
 * end record through the central directory to the main document part, unpacks that part, and
 * collects the text from its XML. Each stage gives no value on input it refuses, and documentText
 * passes that on, so a caller gets either the text of the whole part or nothing. Offsets and sizes
 * come from the file itself and are checked against its real bounds before bytes are taken.
 */
#include "core/knowledge/DOCXText.h"

#include <QXmlStreamReader>

#include <zlib.h>

#include <cstring>

namespace brivalen {

namespace {

constexpr quint32 endOfCentralDirectorySignature = 0x06054B50;
constexpr quint32 centralHeaderSignature = 0x02014B50;
constexpr quint32 localHeaderSignature = 0x04034B50;
constexpr quint64 endRecordSize = 22;
constexpr quint64 centralHeaderSize = 46;
constexpr quint64 localHeaderSize = 30;
constexpr quint64 largestComment = 65535;
constexpr char documentPartName[] = "word/document.xml";

// Little-endian reads that fail instead of reaching past the end; every offset is 64-bit so that
// sums of 32-bit fields cannot wrap.
class ByteReader {
public:
    explicit ByteReader(const QByteArray &bytes)
        : m_data(reinterpret_cast<const unsigned char *>(bytes.constData()))
        , m_size(quint64(bytes.size()))
    {
    }
    quint64 size() const { return m_size; }

    std::optional<quint32> u16(quint64 offset) const
    {
        // The first test keeps the unsigned subtraction from wrapping. With 10 bytes, offset 9
        // leaves 1 and fails, offset 8 leaves 2 and is read.
        if (offset > m_size || m_size - offset < 2)
            return std::nullopt;
        return quint32(m_data[offset]) | quint32(m_data[offset + 1]) << 8;
    }
    std::optional<quint32> u32(quint64 offset) const
    {
        if (offset > m_size || m_size - offset < 4)
            return std::nullopt;
        return quint32(m_data[offset]) | quint32(m_data[offset + 1]) << 8 |
               quint32(m_data[offset + 2]) << 16 | quint32(m_data[offset + 3]) << 24;
    }
    bool bytesEqual(quint64 offset, const char *text, quint64 length) const
    {
        if (offset > m_size || m_size - offset < length)
            return false;
        return std::memcmp(m_data + offset, text, length) == 0;
    }
    QByteArray slice(quint64 offset, quint64 length) const
    {
        return QByteArray(reinterpret_cast<const char *>(m_data + offset), qsizetype(length));
    }

private:
    const unsigned char *m_data;
    quint64 m_size;
};

std::optional<quint64> findEndRecord(const ByteReader &reader)
{
    // Needs at least 22 bytes, or size minus the record size wraps; documentPart checks this
    // first. The scan runs backwards because a comment of up to 65535 bytes may follow the record:
    // for 100000 bytes it goes from 99978 down to 34443.
    const quint64 size = reader.size();
    const quint64 lowest =
        size > endRecordSize + largestComment ? size - endRecordSize - largestComment : 0;
    for (quint64 position = size - endRecordSize;; --position) {
        const auto signature = reader.u32(position);
        const auto commentLength = reader.u16(position + 20);
        // The signature could also occur inside a comment, so the stated comment must end exactly
        // at the end of the file: with 10 comment bytes the record starts at size - 32.
        if (signature && commentLength && *signature == endOfCentralDirectorySignature &&
            position + endRecordSize + *commentLength == size)
            return position;
        if (position == lowest)
            return std::nullopt;
    }
}

std::optional<QByteArray> documentPart(const ByteReader &reader)
{
    if (reader.size() < endRecordSize)
        return std::nullopt;
    const auto endRecord = findEndRecord(reader);
    if (!endRecord)
        return std::nullopt;
    // One 32-bit read covers two adjacent 16-bit disk numbers; both must be zero, so archives
    // split over several disks are refused.
    const auto disks = reader.u32(*endRecord + 4);
    const auto recordCount = reader.u16(*endRecord + 10);
    const auto directoryOffset = reader.u32(*endRecord + 16);
    if (!disks || !recordCount || !directoryOffset || *disks != 0 ||
        *directoryOffset > *endRecord || *recordCount < 1)
        return std::nullopt;

    const quint64 nameLength = sizeof(documentPartName) - 1;
    quint64 header = *directoryOffset;
    for (quint32 index = 0; index < *recordCount; ++index) {
        if (header + centralHeaderSize > *endRecord || reader.u32(header) != centralHeaderSignature)
            return std::nullopt;
        const auto entryNameLength = reader.u16(header + 28);
        const auto extraLength = reader.u16(header + 30);
        const auto commentLength = reader.u16(header + 32);
        if (!entryNameLength || !extraLength || !commentLength)
            return std::nullopt;
        // Directory entries vary in length: a 17-byte name without extra field or comment puts the
        // next header 46 + 17 = 63 bytes on.
        const quint64 next =
            header + centralHeaderSize + *entryNameLength + *extraLength + *commentLength;
        if (next > *endRecord)
            return std::nullopt;
        if (*entryNameLength != nameLength ||
            !reader.bytesEqual(header + centralHeaderSize, documentPartName, nameLength)) {
            header = next;
            continue;
        }

        // The first entry of that name decides.
        const auto flags = reader.u16(header + 8);
        const auto method = reader.u16(header + 10);
        const auto compressedSize = reader.u32(header + 20);
        const auto uncompressedSize = reader.u32(header + 24);
        const auto localOffset = reader.u32(header + 42);
        if (!flags || !method || !compressedSize || !uncompressedSize || !localOffset)
            return std::nullopt;
        // Bit 0 marks an encrypted entry. The size limit must be tested before inflateRaw, which
        // allocates the declared size up front.
        if ((*flags & 1) != 0 || *uncompressedSize < 1 ||
            *uncompressedSize > DOCXText::maximumDocumentBytes ||
            quint64(*localOffset) + localHeaderSize > reader.size() ||
            reader.u32(*localOffset) != localHeaderSignature)
            return std::nullopt;
        // The local header has its own name and extra lengths, which may differ from those in the
        // directory, so the data start is computed from these.
        const auto localNameLength = reader.u16(*localOffset + 26);
        const auto localExtraLength = reader.u16(*localOffset + 28);
        if (!localNameLength || !localExtraLength)
            return std::nullopt;
        const quint64 dataStart =
            *localOffset + localHeaderSize + *localNameLength + *localExtraLength;
        // The data may reach at most to the start of the directory, which lies no later than the
        // end record; slice checks nothing itself and relies on this bound.
        if (*compressedSize < 1 || dataStart + *compressedSize > *directoryOffset)
            return std::nullopt;
        const QByteArray data = reader.slice(dataStart, *compressedSize);
        if (*method == 8)
            return DOCXText::inflateRaw(data, *uncompressedSize);
        if (*method == 0 && *compressedSize == *uncompressedSize)
            return data;
        return std::nullopt;
    }
    return std::nullopt;
}

} // namespace

std::optional<QByteArray> DOCXText::inflateRaw(const QByteArray &compressed, quint32 expectedSize)
{
    z_stream stream;
    std::memset(&stream, 0, sizeof stream);
    // Negative window bits select raw deflate, without the zlib header and checksum that ZIP
    // entries do not have.
    if (inflateInit2(&stream, -15) != Z_OK)
        return std::nullopt;
    QByteArray output(qsizetype(expectedSize), '\0');
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(compressed.constData()));
    stream.avail_in = uInt(compressed.size());
    stream.next_out = reinterpret_cast<Bytef *>(output.data());
    stream.avail_out = uInt(expectedSize);
    // The buffer has exactly the declared size, so longer data cannot reach the stream's end and
    // shorter data ends with a smaller total; both are refused.
    const int status = inflate(&stream, Z_FINISH);
    const bool complete = status == Z_STREAM_END && stream.total_out == expectedSize;
    inflateEnd(&stream);
    if (!complete)
        return std::nullopt;
    return output;
}

std::optional<QString> DOCXText::runText(const QByteArray &xml)
{
    QXmlStreamReader reader(xml);
    // Names are then compared without their prefix, so w:t matches as t.
    reader.setNamespaceProcessing(true);
    QString text;
    bool insideText = false;
    bool insideRun = false;
    // Tabs and breaks count only within a run, since tab elements also occur in paragraph settings
    // as tab stops. A paragraph whose run holds A, a tab and B gives A, tab, B and a line feed; an
    // empty paragraph gives just the line feed.
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::DTD:
            // No document type, hence no entity of any kind, internal or external.
            return std::nullopt;
        case QXmlStreamReader::StartElement: {
            const QStringView name = reader.name();
            if (name == u"r")
                insideRun = true;
            else if (name == u"t")
                insideText = true;
            else if (name == u"tab" && insideRun)
                text += QLatin1Char('\t');
            else if ((name == u"br" || name == u"cr") && insideRun)
                text += QLatin1Char('\n');
            break;
        }
        case QXmlStreamReader::Characters:
            if (insideText)
                text += reader.text();
            break;
        case QXmlStreamReader::EndElement: {
            const QStringView name = reader.name();
            if (name == u"r")
                insideRun = false;
            else if (name == u"t")
                insideText = false;
            else if (name == u"p")
                text += QLatin1Char('\n');
            break;
        }
        default:
            break;
        }
    }
    // Broken or truncated XML ends the loop as well, so text gathered up to the error is discarded
    // here.
    if (reader.hasError())
        return std::nullopt;
    return text;
}

std::optional<QString> DOCXText::documentText(const QByteArray &bytes)
{
    const ByteReader reader(bytes);
    const auto part = documentPart(reader);
    if (!part)
        return std::nullopt;
    return runText(*part);
}

} // namespace brivalen

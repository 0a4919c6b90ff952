// brivalen-extract: reads the text of one PDF or image attachment for the source passages, in a
// process of its own so that a document that crashes, hangs or exhausts memory in a decoder
// costs only this process. Run and limited by ExtractionProcessReader.

#include "platform/knowledge/ExtractionProtocol.h"
#include "platform/knowledge/LocalSourceTextReader.h"
#include "platform/knowledge/TesseractTextRecognizer.h"

#include <QCborArray>
#include <QCborMap>
#include <QCborValue>
#include <QCoreApplication>
#include <QtEndian>

#include <cerrno>
#include <unistd.h>

using namespace brivalen;

namespace {

// Loops because a pipe may deliver fewer bytes than asked for. Input that ends early gives false,
// and a length of zero succeeds without reading.
bool readExactly(char *data, size_t length)
{
    size_t done = 0;
    while (done < length) {
        const ssize_t read = ::read(STDIN_FILENO, data + done, length - done);
        if (read < 0 && errno == EINTR)
            continue;
        if (read <= 0)
            return false;
        done += size_t(read);
    }
    return true;
}

// A frame is a four-byte big-endian length followed by that many bytes: 00 00 01 00 announces 256.
std::optional<QByteArray> readFrame()
{
    char header[4];
    if (!readExactly(header, 4))
        return std::nullopt;
    const quint32 length = qFromBigEndian<quint32>(header);
    // Checked before the payload is allocated, so a wrong length cannot claim a huge buffer.
    if (length > ExtractionProtocol::maximumFrameBytes)
        return std::nullopt;
    QByteArray payload(qsizetype(length), '\0');
    if (!readExactly(payload.data(), length))
        return std::nullopt;
    return payload;
}

bool writeFrame(const QCborMap &map)
{
    const QByteArray bytes = ExtractionProtocol::frame(map.toCborValue().toCbor());
    size_t done = 0;
    while (done < size_t(bytes.size())) {
        const ssize_t written =
            ::write(STDOUT_FILENO, bytes.constData() + done, bytes.size() - done);
        // A signal that interrupts the call has written nothing, so the same bytes are tried
        // again.
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        done += size_t(written);
    }
    return true;
}

// Says first whether the PDF opened and how many pages it has, then answers one request at a time
// until no further frame can be read. The result is the exit code: a PDF that does not open is
// still a proper answer and gives 0, while an invalid request or a failed write gives 1.
int servePDF(LocalSourceTextReader &reader, const QByteArray &bytes)
{
    const std::unique_ptr<SourcePDF> document = reader.openPDF(bytes);
    if (!document)
        return writeFrame(QCborMap{{QStringLiteral("opened"), false}}) ? 0 : 1;
    if (!writeFrame(QCborMap{{QStringLiteral("opened"), true},
                             {QStringLiteral("pages"), document->pageCount()}}))
        return 1;
    while (const auto request = readFrame()) {
        const QCborArray command = QCborValue::fromCbor(*request).toArray();
        const QString verb = command.at(0).toString();
        // A missing or non-integer page becomes -1 and fails the range check below, as does a
        // request that is not a CBOR array. The check also makes the later casts to int lossless.
        const qint64 page = command.at(1).toInteger(-1);
        if (page < 0 || page >= document->pageCount())
            return 1;
        QCborMap answer;
        if (verb == u"text") {
            // When there is no text the key is left out, so the other side can tell that from an
            // empty string.
            if (const auto text = document->pageText(int(page)))
                answer.insert(QStringLiteral("text"), *text);
        } else if (verb == u"recognize") {
            answer.insert(QStringLiteral("text"), document->recognizedPageText(int(page)));
        } else {
            return 1;
        }
        if (!writeFrame(answer))
            return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    // The order is fixed: the kind comes first, then the document's bytes.
    const auto kind = readFrame();
    const auto bytes = readFrame();
    if (!kind || !bytes)
        return 1;
    // Declared before the reader that is given it, so it is destroyed after it.
    TesseractTextRecognizer recognizer;
    LocalSourceTextReader reader(recognizer);
    if (*kind == "pdf")
        return servePDF(reader, *bytes);
    // An image gets a single answer and no request loop.
    if (*kind == "image") {
        QCborMap answer;
        if (const auto text = reader.imageText(*bytes))
            answer.insert(QStringLiteral("text"), *text);
        return writeFrame(answer) ? 0 : 1;
    }
    return 1;
}

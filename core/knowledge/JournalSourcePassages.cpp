#include "core/knowledge/JournalSourcePassages.h"

#include "core/foundation/RunningTime.h"
#include "core/knowledge/DOCXText.h"
#include "core/knowledge/SourceTextReader.h"
#include "core/notes/JournalTextFolding.h"

#include <QCoreApplication>
#include <QStringDecoder>

#include <algorithm>

namespace brivalen {

namespace {

bool passageCancelled(const CancellationCheck &isCancelled)
{
    return isCancelled && isCancelled();
}

char32_t firstScalar(QStringView character)
{
    if (character.isEmpty())
        return 0;
    if (character.size() > 1 && character[0].isHighSurrogate() && character[1].isLowSurrogate())
        return QChar::surrogateToUcs4(character[0], character[1]);
    return character[0].unicode();
}

bool isLineBreak(char32_t scalar)
{
    return (scalar >= 0x0A && scalar <= 0x0D) || scalar == 0x85 || scalar == 0x2028 ||
           scalar == 0x2029;
}

QString extensionOf(const QString &filename)
{
    const qsizetype dot = filename.lastIndexOf(QLatin1Char('.'));
    if (dot <= 0 || filename.indexOf(QLatin1Char('/'), dot) >= 0)
        return {};
    return filename.mid(dot + 1).toLower();
}

// Collects the passages of one entry and keeps its character budget.
class PassageCollector {
public:
    explicit PassageCollector(const CancellationCheck &isCancelled)
        : m_isCancelled(isCancelled)
    {
    }

    qsizetype remaining() const { return m_remaining; }
    QList<JournalSourcePassage> take() { return std::move(m_passages); }

    // A short source: trimmed, cut to what remains (at most one passage's length).
    void appendShort(const QString &text, const QString &label, std::optional<double> seconds)
    {
        if (m_remaining < 1)
            return;
        const QString trimmed = text.trimmed();
        const QString cut =
            JournalTextFolding::characterPrefix(
                trimmed, std::min(m_remaining, JournalSourcePassages::maximumCharacters))
                .toString();
        append(cut, label, std::nullopt, std::nullopt, seconds);
    }

    // A long source: pieces of at most one passage's length, cut after a line break or a space
    // in the second half of each window, never lowering the budget below floor.
    void chunk(const QString &text, const std::optional<QUuid> &attachment, const QString &label,
               std::optional<int> page, qsizetype floor)
    {
        if (text.isEmpty())
            return;
        const QList<qsizetype> bounds = JournalTextFolding::characterBoundaries(text);
        const qsizetype count = bounds.size() - 1;
        auto character = [&](qsizetype index) {
            return QStringView(text).mid(bounds[index], bounds[index + 1] - bounds[index]);
        };
        qsizetype cursor = 0;
        while (m_remaining > floor) {
            if (passageCancelled(m_isCancelled))
                return;
            const qsizetype window =
                std::min(m_remaining - floor, JournalSourcePassages::maximumCharacters);
            qsizetype end = cursor + window;
            if (end >= count) {
                end = count;
            } else {
                const qsizetype half = cursor + window / 2;
                std::optional<qsizetype> cut;
                for (qsizetype index = end - 1; index >= half && !cut; --index)
                    if (isLineBreak(firstScalar(character(index))))
                        cut = index + 1;
                for (qsizetype index = end - 1; index >= half && !cut; --index)
                    if (QChar::isSpace(firstScalar(character(index))))
                        cut = index + 1;
                if (cut)
                    end = *cut;
            }
            const QString piece = QStringView(text)
                                      .mid(bounds[cursor], bounds[end] - bounds[cursor])
                                      .trimmed()
                                      .toString();
            append(JournalTextFolding::characterPrefix(
                       piece, std::min(m_remaining, JournalSourcePassages::maximumCharacters))
                       .toString(),
                   label, attachment, page, std::nullopt);
            cursor = end;
            if (cursor >= count)
                return;
        }
    }

private:
    void append(const QString &text, const QString &label, const std::optional<QUuid> &attachment,
                std::optional<int> page, std::optional<double> seconds)
    {
        if (text.isEmpty())
            return;
        m_passages.append({QUuid::createUuid(), attachment, label, text, page, seconds});
        m_remaining -= JournalTextFolding::characterCount(text);
    }

    const CancellationCheck &m_isCancelled;
    qsizetype m_remaining = JournalSourcePassages::entryBudget;
    QList<JournalSourcePassage> m_passages;
};

void readPDF(PassageCollector &collector, SourceTextReader &reader,
             const JournalAttachment &attachment, qsizetype floor,
             const CancellationCheck &isCancelled)
{
    const std::unique_ptr<SourcePDF> document = reader.openPDF(attachment.data);
    if (!document)
        return;
    const int pages = std::min(document->pageCount(), JournalSourcePassages::maximumPDFPages);
    int recognized = 0;
    for (int index = 0; index < pages; ++index) {
        if (passageCancelled(isCancelled) || collector.remaining() <= floor)
            return;
        const std::optional<QString> text = document->pageText(index);
        if (!text)
            continue;
        const QString label =
            attachment.filename + QStringLiteral(" · ") + QString::number(index + 1);
        if (!text->trimmed().isEmpty()) {
            collector.chunk(*text, attachment.id, label, index + 1, floor);
        } else if (recognized < JournalSourcePassages::maximumRecognizedPDFPages) {
            collector.chunk(document->recognizedPageText(index), attachment.id, label, index + 1,
                            floor);
            ++recognized;
        }
    }
}

} // namespace

std::optional<QString> JournalSourcePassages::decodedText(const QByteArray &bytes)
{
    QStringConverter::Encoding encoding = QStringConverter::Utf8;
    if (bytes.startsWith("\xFF\xFE"))
        encoding = QStringConverter::Utf16LE;
    else if (bytes.startsWith("\xFE\xFF"))
        encoding = QStringConverter::Utf16BE;
    QStringDecoder decoder(encoding, QStringConverter::Flag::Stateless);
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

QList<JournalSourcePassage> JournalSourcePassages::passages(const JournalEntry &entry,
                                                            SourceTextReader *reader,
                                                            const CancellationCheck &isCancelled)
{
    PassageCollector collector(isCancelled);
    if (entry.knowledge && entry.knowledge->board) {
        const QString label = QCoreApplication::translate("JournalSourcePassage", "Tableau blanc");
        for (const JournalBoard::Card &card : entry.knowledge->board->cards)
            collector.appendShort(card.text, label, std::nullopt);
    }
    if (entry.knowledge && entry.knowledge->transcript)
        for (const JournalTranscriptSegment &segment : *entry.knowledge->transcript)
            collector.appendShort(segment.text, formatDuration(segment.start), segment.start);

    const QList<JournalAttachment> attachments =
        entry.attachments.value_or(QList<JournalAttachment>{});
    for (qsizetype index = 0; index < attachments.size(); ++index) {
        if (passageCancelled(isCancelled) || collector.remaining() < 1)
            return collector.take();
        const JournalAttachment &attachment = attachments[index];
        const qsizetype remaining = collector.remaining();
        const qsizetype reserve =
            std::min(laterAttachmentReserve * (attachments.size() - index - 1), remaining);
        const qsizetype share = std::min(remaining - reserve, attachmentShare);
        const qsizetype floor = remaining - share;
        const QString extension = extensionOf(attachment.filename);
        if (extension == u"pdf") {
            if (reader)
                readPDF(collector, *reader, attachment, floor, isCancelled);
        } else if (extension == u"docx") {
            if (const auto text = DOCXText::documentText(attachment.data))
                collector.chunk(*text, attachment.id, attachment.filename, std::nullopt, floor);
        } else if (extension == u"txt" || extension == u"md" || extension == u"csv") {
            if (const auto text = decodedText(attachment.data))
                collector.chunk(*text, attachment.id, attachment.filename, std::nullopt, floor);
        } else if (reader) {
            if (const auto text = reader->imageText(attachment.data))
                collector.chunk(*text, attachment.id, attachment.filename, std::nullopt, floor);
        }
    }

    QList<QByteArray> photos;
    if (entry.photo)
        photos.append(*entry.photo);
    if (entry.extraPhotos)
        photos.append(*entry.extraPhotos);
    const QString photoLabel = QCoreApplication::translate("JournalSourcePassage", "Photo");
    for (qsizetype index = 0; index < photos.size(); ++index) {
        if (passageCancelled(isCancelled) || collector.remaining() < 1)
            break;
        if (!reader)
            break;
        if (const auto text = reader->imageText(photos[index]))
            collector.appendShort(*text, photoLabel + QLatin1Char(' ') + QString::number(index + 1),
                                  std::nullopt);
    }
    return collector.take();
}

} // namespace brivalen

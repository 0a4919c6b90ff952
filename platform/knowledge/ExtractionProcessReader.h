#pragma once

#include "core/knowledge/SourceTextReader.h"

#include <QString>

namespace brivalen {

// Reads PDFs and images in the extraction process ("brivalen-extract"), one process per
// document, under a memory and CPU limit and with a time-out on every answer. A refusal, crash
// or time-out reads as no text for that document (or page), and the caller goes on.
class ExtractionProcessReader : public SourceTextReader {
public:
    static constexpr int defaultTimeoutMs = 60000;
    static constexpr quint64 memoryLimitBytes = 2ull * 1024 * 1024 * 1024;
    static constexpr quint64 cpuLimitSeconds = 120;
    // Waits for every answer as long as it takes (the CPU limit still holds).
    static constexpr int noTimeLimit = -1;

    explicit ExtractionProcessReader(QString program, int timeoutMs = defaultTimeoutMs);

    // The program beside the running executable.
    static QString installedProgram();
    // Names what the program gives for a document: its own reading and the recogniser's
    // version and languages. Kept results of another version are not used.
    static QString extractorVersion();

    std::unique_ptr<SourcePDF> openPDF(const QByteArray &bytes) override;
    std::optional<QString> imageText(const QByteArray &bytes) override;

    bool lastAnswerFailed() const override;

    // Whether the bytes open as an unlocked PDF (asked by the PDF markup pane).
    bool pdfOpens(const QByteArray &bytes);

private:
    QString m_program;
    int m_timeoutMs;
};

} // namespace brivalen

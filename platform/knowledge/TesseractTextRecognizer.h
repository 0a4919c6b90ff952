#pragma once

#include "platform/knowledge/TextRecognizer.h"

#include <memory>
#include <mutex>

namespace brivalen {

// Tesseract's LSTM engine with French and English, one engine per recogniser loaded on first use.
// Calls are serialised: one recognition at a time.
class TesseractTextRecognizer : public TextRecognizer {
public:
    static constexpr const char *languages = "fra+eng";

    TesseractTextRecognizer();
    ~TesseractTextRecognizer() override;

    QString recognizeText(const QImage &image) override;

    // The version of the Tesseract library in use.
    static QString engineVersion();

private:
    struct Engine;
    std::mutex m_mutex;
    std::unique_ptr<Engine> m_engine;
    bool m_failed = false;
};

} // namespace brivalen

/*
 * Reads lines of text from images with a Tesseract engine that the first usable call loads and
 * later calls reuse. The mutex is held from loading to clearing, so the engine's state belongs to
 * one call at a time. A null image, a failed load or a failed recognition gives an empty string.
 */
#include "platform/knowledge/TesseractTextRecognizer.h"

#include <QStringList>

#include <tesseract/baseapi.h>
#include <tesseract/resultiterator.h>

#include <cmath>

namespace brivalen {

struct TesseractTextRecognizer::Engine {
    tesseract::TessBaseAPI api;
};

TesseractTextRecognizer::TesseractTextRecognizer() = default;

TesseractTextRecognizer::~TesseractTextRecognizer()
{
    if (m_engine)
        m_engine->api.End();
}

QString TesseractTextRecognizer::engineVersion()
{
    return QString::fromUtf8(tesseract::TessBaseAPI::Version());
}

QString TesseractTextRecognizer::recognizeText(const QImage &image)
{
    // Checked before locking, so an empty image neither waits nor loads the engine.
    if (image.isNull() || image.width() < 1 || image.height() < 1)
        return {};
    const std::lock_guard lock(m_mutex);
    // A failed load is remembered and not tried again during this object's life.
    if (!m_engine && !m_failed) {
        auto engine = std::make_unique<Engine>();
        if (engine->api.Init(nullptr, languages, tesseract::OEM_LSTM_ONLY) == 0)
            m_engine = std::move(engine);
        else
            m_failed = true;
    }
    if (!m_engine)
        return {};

    tesseract::TessBaseAPI &api = m_engine->api;
    // Grey pixels are given as such: tesseract would only turn colours back into them.
    const bool grey = image.isGrayscale();
    const QImage pixels =
        image.convertToFormat(grey ? QImage::Format_Grayscale8 : QImage::Format_RGB888);
    // QImage pads its rows, so the stride is passed along: five RGB pixels take 15 bytes in a row
    // of 16.
    api.SetImage(pixels.constBits(), pixels.width(), pixels.height(), grey ? 1 : 3,
                 int(pixels.bytesPerLine()));
    // The resolution an image declares; one that declares none keeps QImage's default, and
    // tesseract then estimates it from the text, as its command does.
    const int declared = pixels.dotsPerMeterX();
    // Converts dots per metre to dots per inch: 11811 * 0.0254 rounds to 300.
    if (declared > 0 && declared != QImage(1, 1, QImage::Format_Grayscale8).dotsPerMeterX())
        api.SetSourceResolution(int(std::lround(declared * 0.0254)));
    QStringList lines;
    if (api.Recognize(nullptr) == 0) {
        std::unique_ptr<tesseract::ResultIterator> iterator(api.GetIterator());
        if (iterator && !iterator->Empty(tesseract::RIL_TEXTLINE)) {
            do {
                std::unique_ptr<char[]> text(iterator->GetUTF8Text(tesseract::RIL_TEXTLINE));
                // In a do-while loop, continue jumps to the condition, so the iterator still
                // advances.
                if (!text)
                    continue;
                const QString line = QString::fromUtf8(text.get()).trimmed();
                if (!line.isEmpty())
                    lines.append(line);
            } while (iterator->Next(tesseract::RIL_TEXTLINE));
        }
    }
    api.Clear();
    return lines.join(QLatin1Char('\n'));
}

} // namespace brivalen

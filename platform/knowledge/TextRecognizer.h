#pragma once

#include <QImage>
#include <QString>

namespace brivalen {

// On-device recognition of the text visible in an image.
class TextRecognizer {
public:
    virtual ~TextRecognizer() = default;
    // The recognised lines joined by line feeds, in the recogniser's order; "" when nothing was
    // recognised or recognition failed. Blocks; never called on the main thread.
    virtual QString recognizeText(const QImage &image) = 0;
};

} // namespace brivalen

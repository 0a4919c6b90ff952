#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

namespace brivalen::test {

// The command-line tools the text extraction tests compare against; each returns an empty
// result (and the test skips) when the tool is missing.
struct KnowledgeTools {
    // ImageMagick's convert from the system (not a stand-in earlier on the path).
    static QString convert();
    // Draws lines of text in DejaVu Sans onto a white image written to path.
    static bool drawText(const QString &path, const QStringList &lines,
                         const QString &size = "1400x400");
    // Runs a program; its standard output, or none when it is missing or fails.
    static std::optional<QByteArray> run(const QString &program, const QStringList &arguments);
    // The tesseract command's text for an image with the same languages and engine, non-empty
    // lines trimmed and joined by line feeds.
    static std::optional<QString> tesseractText(const QString &imagePath);
    // A PNG whose header declares the given size and which holds no pixel data.
    static QByteArray pngHeader(quint32 width, quint32 height);
};

} // namespace brivalen::test

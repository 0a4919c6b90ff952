/*
 * Runs the command-line tools that serve the tests as a reference and draws their input images.
 * The helpers for drawing and for recognition go through run(), which turns a missing program, a
 * timeout and a failed exit into the same empty result. The PNG header is built by hand, without a
 * tool.
 */
#include "tests/platform/knowledge/KnowledgeTools.h"

#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QtEndian>

#include <optional>

#include <zlib.h>

namespace brivalen::test {

QString KnowledgeTools::convert()
{
    const QString program = QStandardPaths::findExecutable(QStringLiteral("convert"), {"/usr/bin"});
    return program;
}

std::optional<QByteArray> KnowledgeTools::run(const QString &program, const QStringList &arguments)
{
    if (program.isEmpty())
        return std::nullopt;
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Keeps programs that use OpenMP, such as tesseract, to one thread, so that tests running side
    // by side do not compete for the processor.
    environment.insert(QStringLiteral("OMP_THREAD_LIMIT"), QStringLiteral("1"));
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    // Ten seconds to start and two minutes to finish. On a timeout the QProcess destructor kills
    // what still runs.
    if (!process.waitForStarted(10000) || !process.waitForFinished(120000))
        return std::nullopt;
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return std::nullopt;
    return process.readAllStandardOutput();
}

bool KnowledgeTools::drawText(const QString &path, const QStringList &lines, const QString &size)
{
    QStringList arguments{"-size",      size, "xc:white", "-font", "DejaVu-Sans",
                          "-pointsize", "56", "-fill",    "black"};
    // Baselines lie at 110, 240, 370 and so on. The default height of 400 therefore holds three
    // lines; more need a larger size.
    int y = 110;
    for (const QString &line : lines) {
        arguments << "-annotate" << QStringLiteral("+60+%1").arg(y) << line;
        y += 130;
    }
    arguments << path;
    return run(convert(), arguments).has_value();
}

std::optional<QString> KnowledgeTools::tesseractText(const QString &imagePath)
{
    const auto output = run(QStandardPaths::findExecutable(QStringLiteral("tesseract")),
                            {imagePath, "stdout", "-l", "fra+eng", "--oem", "1"});
    if (!output)
        return std::nullopt;
    QStringList lines;
    for (const QString &line : QString::fromUtf8(*output).split(QLatin1Char('\n'))) {
        const QString trimmed = line.trimmed();
        if (!trimmed.isEmpty() && trimmed != QStringLiteral("\f"))
            lines.append(trimmed);
    }
    return lines.join(QLatin1Char('\n'));
}

QByteArray KnowledgeTools::pngHeader(quint32 width, quint32 height)
{
    QByteArray chunk("IHDR");
    // Width, height, bit depth and colour type fill the first ten bytes; the three left at zero
    // are compression, filter and interlacing.
    char fields[13] = {};
    qToBigEndian(width, fields);
    qToBigEndian(height, fields + 4);
    fields[8] = 8; // bit depth
    fields[9] = 2; // RGB
    chunk.append(fields, 13);
    QByteArray bytes("\x89PNG\r\n\x1a\n", 8);
    char length[4];
    qToBigEndian(quint32(13), length);
    bytes.append(length, 4).append(chunk);
    char crc[4];
    // The checksum of a PNG chunk covers its type and data but not its length, so it is taken over
    // chunk alone.
    qToBigEndian(
        quint32(crc32(0, reinterpret_cast<const Bytef *>(chunk.constData()), uInt(chunk.size()))),
        crc);
    return bytes.append(crc, 4);
}

} // namespace brivalen::test

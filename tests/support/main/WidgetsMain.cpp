#include "app/editor/MarkdownWebProfile.h"
#include "app/kit/JournalPDFDocument.h"
#include "app/services/AppLanguageState.h"
#include "platform/knowledge/ExtractionProcessReader.h"

#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    // Tests never need a real display; a caller may still choose one (xvfb for screenshots).
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The offscreen platform has no OpenGL: the web views draw in software.
    if (qgetenv("QT_QPA_PLATFORM") == "offscreen") {
        if (qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND"))
            qputenv("QT_QUICK_BACKEND", "software");
        if (qEnvironmentVariableIsEmpty("QTWEBENGINE_CHROMIUM_FLAGS"))
            qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu");
    }
    brivalen::MarkdownWebProfile::prepareWebEngine();
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("BrivalenTests"));
    // As the application does at start: the texts in the language of the system (French here).
    brivalen::AppLanguageState::shared().installTranslators();
#ifdef BRIVALEN_EXTRACT_PROGRAM
    brivalen::JournalPDFDocument::vet() = [](const QByteArray &bytes) {
        return brivalen::ExtractionProcessReader(QStringLiteral(BRIVALEN_EXTRACT_PROGRAM))
            .pdfOpens(bytes);
    };
#endif
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

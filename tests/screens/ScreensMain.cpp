// Renders every screen of the catalog to PNG files, light and dark, for people to look at.
// Usage: BrivalenScreens <folder> [name filter]. Run through tools/screens, which sets up the
// temporary XDG folders and the X server.

#include "tests/screens/ScreenCatalog.h"

#include "app/editor/MarkdownWebProfile.h"
#include "app/kit/AppDisplay.h"
#include "app/kit/JournalPDFDocument.h"
#include "app/services/AppSettings.h"
#include "app/shell/BrivalenApp.h"
#include "platform/knowledge/ExtractionProcessReader.h"
#include "tests/app/shell/ShellFakes.h"

#include <QApplication>
#include <QDir>
#include <QStandardPaths>
#include <QTest>
#include <QTextStream>
#include <QWidget>

#include <cstdio>

using namespace brivalen;

// Sets up the environment, starts the application on the fixture, then builds, shows, grabs and
// deletes each matching screen for each text size and appearance. It returns 2 when the folder
// argument is missing, and 1 when the folder or the vault cannot be opened or no picture was
// written.
int main(int argc, char **argv)
{
    // The web previews draw in software under the virtual X server.
    if (qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND"))
        qputenv("QT_QUICK_BACKEND", "software");
    if (qEnvironmentVariableIsEmpty("QTWEBENGINE_CHROMIUM_FLAGS"))
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu");
    // Runs before the QApplication exists, since Qt WebEngine needs part of its setup done by
    // then; the variables above are set first so that they are in place when the engine starts.
    MarkdownWebProfile::prepareWebEngine();
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Brivalen"));
    QApplication::setApplicationVersion(QStringLiteral(BRIVALEN_VERSION));
#ifdef BRIVALEN_EXTRACT_PROGRAM
    // vet() hands back a hook that can be assigned to. With the extraction program compiled in,
    // whether a PDF opens is asked of that program instead of being decided here.
    JournalPDFDocument::vet() = [](const QByteArray &bytes) {
        return ExtractionProcessReader(QStringLiteral(BRIVALEN_EXTRACT_PROGRAM)).pdfOpens(bytes);
    };
#endif
    const QStringList arguments = QApplication::arguments();
    if (arguments.size() < 2) {
        std::fprintf(stderr, "usage: BrivalenScreens <folder> [name filter]\n");
        return 2;
    }
    const QString output = arguments.at(1);
    // value(2) gives an empty string when there is no second argument, and an empty filter lets
    // every screen through.
    const QString filter = arguments.value(2);
    if (!QDir().mkpath(output)) {
        std::fprintf(stderr, "cannot create %s\n", qPrintable(output));
        return 1;
    }

    // The generic location carries no application name, so the folder is appended by hand.
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                         QStringLiteral("/Brivalen");
    const QString scratch = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) +
                            QStringLiteral("/brivalen-screens");
    QDir().mkpath(scratch);
    // The fixture starts after the first launch's welcome, which is a screen of its own.
    AppSettings::shared().setValue(QLatin1String(AppSettings::onboardingDone), true);
    auto fake = test::fakePlatform(data, scratch);
    BrivalenApp app(std::move(fake.platform));
    if (!app.start({QStringLiteral("brivalen")})) {
        std::fprintf(stderr, "no vault: %s\n", qPrintable(app.setupError()));
        return 1;
    }
    // Starting the application may leave its own windows open; they are hidden so that a screen
    // starts from none showing.
    for (MainWindow *window : app.mainWindows())
        window->hide();
    screens::ScreenContext context{app, data, scratch};

    int written = 0;
    // The system's text size, named as before, and the largest ("-accessible-"); every size with
    // BRIVALEN_SCREENS_TEXT_SIZES=all.
    QStringList sizes{QStringLiteral("system"), QStringLiteral("accessible")};
    if (qgetenv("BRIVALEN_SCREENS_TEXT_SIZES") == "all")
        sizes = {QStringLiteral("system"), QStringLiteral("large"), QStringLiteral("extraLarge"),
                 QStringLiteral("accessible")};
    // Settings are written before the screens are built, so a widget is made under the size and
    // appearance its file is named for. With the two usual sizes, a screen gives up to four
    // pictures.
    for (const QString &size : sizes) {
        AppSettings::shared().setValue(QLatin1String(AppSettings::textSize), size);
        const QString sizeSuffix =
            size == QLatin1String("system") ? QString() : QLatin1Char('-') + size;
        for (const char *appearance : {"light", "dark"}) {
            AppSettings::shared().setValue(QLatin1String(AppSettings::appearance),
                                           QLatin1String(appearance));
            for (const screens::Screen &screen : screens::allScreens()) {
                // A case-sensitive substring match: "move" selects "move-dialog",
                // "move-dialog-moving" and "bulk-move".
                if (!filter.isEmpty() && !screen.name.contains(filter))
                    continue;
                QWidget *widget = screen.build(context);
                widget->resize(screen.size);
                widget->show();
                // A window that is never exposed is reported, but the run goes on and still grabs
                // it.
                if (!QTest::qWaitForWindowExposed(widget->window()))
                    std::fprintf(stderr, "%s: never shown\n", qPrintable(screen.name));
                QApplication::processEvents();
                // Gives timers and late repaints a moment to settle before the grab.
                QTest::qWait(50);
                // For example, "statistics" at the accessible size in dark becomes
                // "statistics-accessible-dark.png"; at the system size it is
                // "statistics-dark.png".
                const QString file = output + QLatin1Char('/') + screen.name + sizeSuffix +
                                     QLatin1Char('-') + QLatin1String(appearance) +
                                     QStringLiteral(".png");
                if (widget->grab().save(file)) {
                    ++written;
                    QTextStream(stdout) << file << '\n';
                } else {
                    std::fprintf(stderr, "%s: cannot write\n", qPrintable(file));
                }
                widget->close();
                // Deleted before the next build, because screens reuse the same scratch folders
                // and application.
                delete widget;
                QApplication::processEvents();
            }
        }
    }
    // Both settings are removed, so the last combination drawn does not stay stored.
    AppSettings::shared().remove(QLatin1String(AppSettings::appearance));
    AppSettings::shared().remove(QLatin1String(AppSettings::textSize));
    return written > 0 ? 0 : 1;
}

#include "app/shell/MainWindow.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Brivalen"));
    QApplication::setApplicationVersion(QStringLiteral(BRIVALEN_VERSION));
    brivalen::MainWindow window;
    window.show();
    return application.exec();
}

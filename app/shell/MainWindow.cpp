#include "app/shell/MainWindow.h"

namespace brivalen {

MainWindow::MainWindow(QWidget *parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("eu.orvask.brivalen.library"));
    setWindowTitle(QStringLiteral("Brivalen"));
    resize(1150, 780);
}

} // namespace brivalen

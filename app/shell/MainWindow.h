#pragma once

#include <QMainWindow>

namespace brivalen {

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(QWidget *parent = nullptr);
};

} // namespace brivalen

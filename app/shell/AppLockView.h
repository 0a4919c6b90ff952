#pragma once

#include <QWidget>

class QLabel;
class QPushButton;

namespace brivalen {

class AppLockController;

// The lock screen laid over each window while the application is locked.
class AppLockView : public QWidget {
    Q_OBJECT
public:
    explicit AppLockView(AppLockController &controller, QWidget *parent = nullptr);

protected:
    void changeEvent(QEvent *event) override;

private:
    void retranslate();
    void updateState();
    void updateColors();

    AppLockController &m_controller;
    QLabel *m_symbol;
    QLabel *m_title;
    QLabel *m_error;
    QPushButton *m_unlock;
};

} // namespace brivalen

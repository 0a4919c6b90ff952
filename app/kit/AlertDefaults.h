#pragma once

#include <QObject>

class QMessageBox;

namespace brivalen {

// What every alert of the application does when it shows: on an alert that offers a destructive
// choice, Return takes the choice that cancels (and Escape too), whatever button came first;
// and the alert is wide enough for the window manager to show its whole title.
void applyAlertDefaults(QMessageBox *box);

// Applies them to every alert the application shows, through one filter on the application.
class AlertDefaults final : public QObject {
    Q_OBJECT
public:
    explicit AlertDefaults(QObject *parent = nullptr);
    ~AlertDefaults() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

} // namespace brivalen

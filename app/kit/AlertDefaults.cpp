#include "app/kit/AlertDefaults.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFontMetrics>
#include <QLayout>
#include <QMessageBox>
#include <QPushButton>

#include <algorithm>

namespace brivalen {

namespace {

// The window manager's title bar holds the application's icon and its buttons beside the title,
// in a bold face of about the application's size.
constexpr int titleBarRoom = 150;

QPushButton *cancellingButton(QMessageBox *box)
{
    for (QAbstractButton *button : box->buttons()) {
        const QMessageBox::ButtonRole role = box->buttonRole(button);
        if (role == QMessageBox::RejectRole || role == QMessageBox::NoRole)
            return qobject_cast<QPushButton *>(button);
    }
    return nullptr;
}

void keepChoicesSafe(QMessageBox *box)
{
    const QList<QAbstractButton *> buttons = box->buttons();
    const bool destructive =
        std::any_of(buttons.cbegin(), buttons.cend(), [box](QAbstractButton *button) {
            return box->buttonRole(button) == QMessageBox::DestructiveRole;
        });
    if (!destructive)
        return;
    QPushButton *chosen = box->defaultButton();
    if (chosen && box->buttonRole(chosen) != QMessageBox::DestructiveRole)
        return;
    QPushButton *cancel = cancellingButton(box);
    if (!cancel)
        return;
    box->setDefaultButton(cancel);
    if (!box->escapeButton())
        box->setEscapeButton(cancel);
}

void fitTitle(QMessageBox *box)
{
    auto *buttons = box->findChild<QDialogButtonBox *>();
    if (!buttons || box->windowTitle().isEmpty())
        return;
    QFont font = QApplication::font();
    font.setBold(true);
    const int title = QFontMetrics(font).horizontalAdvance(box->windowTitle()) + titleBarRoom;
    const QMargins margins = box->layout() ? box->layout()->contentsMargins() : QMargins();
    buttons->setMinimumWidth(
        std::max(buttons->minimumWidth(), title - margins.left() - margins.right()));
}

} // namespace

void applyAlertDefaults(QMessageBox *box)
{
    keepChoicesSafe(box);
    fitTitle(box);
}

AlertDefaults::AlertDefaults(QObject *parent)
    : QObject(parent)
{
    qApp->installEventFilter(this);
}

AlertDefaults::~AlertDefaults()
{
    if (qApp)
        qApp->removeEventFilter(this);
}

bool AlertDefaults::eventFilter(QObject *watched, QEvent *event)
{
    // Seen before the alert's own show event, which sizes it and gives the default its focus.
    if (event->type() == QEvent::Show) {
        if (auto *box = qobject_cast<QMessageBox *>(watched))
            applyAlertDefaults(box);
    }
    return QObject::eventFilter(watched, event);
}

} // namespace brivalen

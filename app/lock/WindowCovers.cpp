#include "app/lock/WindowCovers.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>

namespace brivalen {

namespace {
const char *coverProperty = "brivalenCover";
const char *exemptProperty = "brivalenCoverExempt";

bool isInputEvent(QEvent::Type type)
{
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::ContextMenu:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::InputMethod:
        return true;
    default:
        return false;
    }
}
} // namespace

WindowCovers::WindowCovers(QObject *parent)
    : QObject(parent)
{
}

bool WindowCovers::isInsideCover(const QWidget *widget)
{
    for (const QWidget *w = widget; w; w = w->parentWidget()) {
        if (w->property(coverProperty).toBool())
            return true;
    }
    return false;
}

bool WindowCovers::isCoverable(const QWidget *window)
{
    if (!window || !window->isWindow() || window->property(exemptProperty).toBool())
        return false;
    switch (window->windowType()) {
    case Qt::Window:
    case Qt::Dialog:
    case Qt::Sheet:
    case Qt::Drawer:
    case Qt::Tool:
        break;
    default:
        return false;
    }
    // A sheet opened from a cover (the lock screen's recorder) belongs to the cover.
    return !isInsideCover(window->parentWidget());
}

QWidget *WindowCovers::coverOf(const QWidget *window) const
{
    return m_covers.value(const_cast<QWidget *>(window));
}

void WindowCovers::coverWindows(AppLockCover kind)
{
    m_kind = kind;
    qApp->installEventFilter(this);
    const auto windows = QApplication::topLevelWidgets();
    for (QWidget *window : windows) {
        if (isCoverable(window))
            cover(window);
    }
}

void WindowCovers::cover(QWidget *window)
{
    if (!m_builder || !m_kind || m_covers.value(window))
        return;
    QWidget *content = m_builder(*m_kind, window);
    content->setProperty(coverProperty, true);
    content->setGeometry(window->rect());
    content->show();
    content->raise();
    m_savedFocus.insert(window, window->focusWidget());
    content->setFocusPolicy(Qt::StrongFocus);
    content->setFocus(Qt::OtherFocusReason);
    m_covers.insert(window, content);
    connect(window, &QObject::destroyed, this, [this, window] {
        m_covers.remove(window);
        m_savedFocus.remove(window);
    });
}

void WindowCovers::bringCoversToFront()
{
    for (auto it = m_covers.cbegin(); it != m_covers.cend(); ++it) {
        if (it.value())
            it.value()->raise();
    }
}

void WindowCovers::closeCovers()
{
    qApp->removeEventFilter(this);
    m_kind.reset();
    for (auto it = m_covers.begin(); it != m_covers.end(); ++it) {
        disconnect(it.key(), &QObject::destroyed, this, nullptr);
        if (it.value())
            delete it.value().data();
        if (QWidget *focus = m_savedFocus.value(it.key()))
            focus->setFocus(Qt::OtherFocusReason);
    }
    m_covers.clear();
    m_savedFocus.clear();
}

bool WindowCovers::blocks(QObject *receiver, QEvent *event) const
{
    if (!receiver->isWidgetType() || !isInputEvent(event->type()))
        return false;
    const auto *widget = static_cast<QWidget *>(receiver);
    if (isInsideCover(widget))
        return false;
    return m_covers.contains(widget->window());
}

bool WindowCovers::eventFilter(QObject *watched, QEvent *event)
{
    if (!watched->isWidgetType())
        return false;
    auto *widget = static_cast<QWidget *>(watched);
    switch (event->type()) {
    case QEvent::Show:
    case QEvent::WindowActivate:
        if (widget->isWindow() && isCoverable(widget) && !m_covers.value(widget))
            cover(widget);
        break;
    case QEvent::Resize:
        if (QWidget *content = m_covers.value(widget))
            content->setGeometry(widget->rect());
        break;
    case QEvent::ChildAdded:
    case QEvent::ChildPolished:
        // Content added later must stay beneath the cover.
        if (QWidget *content = m_covers.value(widget))
            content->raise();
        break;
    default:
        break;
    }
    if (blocks(watched, event)) {
        event->accept();
        return true;
    }
    return false;
}

} // namespace brivalen

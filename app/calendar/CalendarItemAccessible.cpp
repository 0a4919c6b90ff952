#include "app/calendar/CalendarItemAccessible.h"

#include <QCoreApplication>
#include <QGraphicsScene>
#include <QGraphicsView>

namespace brivalen {

namespace {

const char *const exposedProperty = "brivalenAccessibleScene";

QGraphicsView *firstView(const QGraphicsItem *item)
{
    QGraphicsScene *scene = item->scene();
    return scene && !scene->views().isEmpty() ? scene->views().first() : nullptr;
}

QAccessibleInterface *calendarFactory(const QString &key, QObject *object)
{
    if (auto *item = qobject_cast<QGraphicsObject *>(object)) {
        if (dynamic_cast<CalendarAccessibleItem *>(item))
            return new CalendarItemAccessible(item);
        return nullptr;
    }
    if (key != QLatin1String("QWidget") || !object || !object->isWidgetType())
        return nullptr;
    auto *widget = static_cast<QWidget *>(object);
    auto *view = qobject_cast<QGraphicsView *>(widget->parentWidget());
    if (view && view->viewport() == widget && view->property(exposedProperty).toBool())
        return new CalendarSceneAccessible(widget, view);
    return nullptr;
}

} // namespace

CalendarItemAccessible::CalendarItemAccessible(QGraphicsObject *item)
    : QAccessibleObject(item)
{
}

void CalendarItemAccessible::exposeScene(QGraphicsView *view)
{
    static const bool installed = [] {
        QAccessible::installFactory(calendarFactory);
        return true;
    }();
    Q_UNUSED(installed);
    view->setProperty(exposedProperty, true);
}

void CalendarItemAccessible::sceneRebuilt(QGraphicsView *view)
{
    QAccessibleEvent event(view->viewport(), QAccessible::ObjectReorder);
    QAccessible::updateAccessibility(&event);
}

QString CalendarItemAccessible::newEventAction()
{
    return QCoreApplication::translate("brivalen::CalendarOverviewView", "Nouvel événement");
}

QList<QGraphicsObject *>
CalendarItemAccessible::accessibleChildren(const QList<QGraphicsItem *> &items)
{
    QList<QGraphicsObject *> result;
    for (QGraphicsItem *child : items) {
        QGraphicsObject *object = child->toGraphicsObject();
        if (object && dynamic_cast<CalendarAccessibleItem *>(object))
            result.append(object);
    }
    return result;
}

QGraphicsObject *CalendarItemAccessible::item() const
{
    return static_cast<QGraphicsObject *>(object());
}

CalendarAccessibleItem *CalendarItemAccessible::described() const
{
    return dynamic_cast<CalendarAccessibleItem *>(item());
}

QAccessibleInterface *CalendarItemAccessible::parent() const
{
    QGraphicsObject *parentItem = item()->parentObject();
    if (parentItem && dynamic_cast<CalendarAccessibleItem *>(parentItem))
        return QAccessible::queryAccessibleInterface(parentItem);
    QGraphicsView *view = firstView(item());
    return view ? QAccessible::queryAccessibleInterface(view->viewport()) : nullptr;
}

int CalendarItemAccessible::childCount() const
{
    return int(accessibleChildren(item()->childItems()).size());
}

QAccessibleInterface *CalendarItemAccessible::child(int index) const
{
    const QList<QGraphicsObject *> children = accessibleChildren(item()->childItems());
    if (index < 0 || index >= children.size())
        return nullptr;
    return QAccessible::queryAccessibleInterface(children.at(index));
}

int CalendarItemAccessible::indexOfChild(const QAccessibleInterface *child) const
{
    if (!child)
        return -1;
    return int(accessibleChildren(item()->childItems()).indexOf(child->object()));
}

QAccessibleInterface *CalendarItemAccessible::childAt(int x, int y) const
{
    for (int i = 0; i < childCount(); ++i) {
        QAccessibleInterface *candidate = child(i);
        if (candidate && candidate->rect().contains(x, y))
            return candidate;
    }
    return nullptr;
}

QString CalendarItemAccessible::text(QAccessible::Text t) const
{
    switch (t) {
    case QAccessible::Name:
        return described()->accessibleName();
    case QAccessible::Description:
        return described()->accessibleDescription();
    default:
        return {};
    }
}

QAccessible::Role CalendarItemAccessible::role() const
{
    return described()->accessibleRole();
}

QAccessible::State CalendarItemAccessible::state() const
{
    QAccessible::State state;
    if (!item()->isVisible()) {
        state.invisible = true;
        return state;
    }
    QGraphicsView *view = firstView(item());
    state.offscreen = !view || !view->mapToScene(view->viewport()->rect())
                                    .boundingRect()
                                    .intersects(item()->sceneBoundingRect());
    return state;
}

QRect CalendarItemAccessible::rect() const
{
    QGraphicsView *view = firstView(item());
    if (!view)
        return {};
    const QRect local = view->mapFromScene(item()->sceneBoundingRect()).boundingRect();
    return QRect(view->viewport()->mapToGlobal(local.topLeft()), local.size());
}

void *CalendarItemAccessible::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::ActionInterface)
        return static_cast<QAccessibleActionInterface *>(this);
    return nullptr;
}

QStringList CalendarItemAccessible::actionNames() const
{
    return described()->accessibleActions();
}

void CalendarItemAccessible::doAction(const QString &actionName)
{
    if (actionNames().contains(actionName))
        described()->doAccessibleAction(actionName);
}

QStringList CalendarItemAccessible::keyBindingsForAction(const QString &) const
{
    return {};
}

CalendarSceneAccessible::CalendarSceneAccessible(QWidget *viewport, QGraphicsView *view)
    : QAccessibleWidget(viewport, QAccessible::Pane)
    , m_view(view)
{
}

QList<QGraphicsObject *> CalendarSceneAccessible::items() const
{
    if (!m_view || !m_view->scene())
        return {};
    QList<QGraphicsItem *> topLevel;
    for (QGraphicsItem *item : m_view->scene()->items(Qt::AscendingOrder)) {
        if (!item->parentItem())
            topLevel.append(item);
    }
    return CalendarItemAccessible::accessibleChildren(topLevel);
}

int CalendarSceneAccessible::childCount() const
{
    return QAccessibleWidget::childCount() + int(items().size());
}

QAccessibleInterface *CalendarSceneAccessible::child(int index) const
{
    const int widgets = QAccessibleWidget::childCount();
    if (index < widgets)
        return QAccessibleWidget::child(index);
    const QList<QGraphicsObject *> sceneItems = items();
    if (index - widgets >= sceneItems.size())
        return nullptr;
    return QAccessible::queryAccessibleInterface(sceneItems.at(index - widgets));
}

int CalendarSceneAccessible::indexOfChild(const QAccessibleInterface *child) const
{
    if (!child)
        return -1;
    const int index = int(items().indexOf(child->object()));
    if (index >= 0)
        return QAccessibleWidget::childCount() + index;
    return QAccessibleWidget::indexOfChild(child);
}

} // namespace brivalen

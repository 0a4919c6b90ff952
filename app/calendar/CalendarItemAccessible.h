#pragma once

#include <QAccessibleObject>
#include <QAccessibleWidget>
#include <QGraphicsObject>
#include <QPointer>

class QGraphicsView;

namespace brivalen {

// What a scene item of the calendar views tells assistive technologies.
class CalendarAccessibleItem {
public:
    virtual ~CalendarAccessibleItem() = default;
    virtual QAccessible::Role accessibleRole() const = 0;
    virtual QString accessibleName() const = 0;
    virtual QString accessibleDescription() const { return {}; }
    // The actions offered now: QAccessibleActionInterface::pressAction() or a named one.
    virtual QStringList accessibleActions() const { return {}; }
    virtual void doAccessibleAction(const QString &name) { Q_UNUSED(name); }
};

// A chip, day column, month cell or handle of a calendar scene, as assistive technologies see
// it: a child of the view's viewport (or of the item holding it) with its name and actions.
class CalendarItemAccessible : public QAccessibleObject, public QAccessibleActionInterface {
public:
    explicit CalendarItemAccessible(QGraphicsObject *item);

    // Shows the scene items of the view as children of its viewport.
    static void exposeScene(QGraphicsView *view);
    // Tells assistive technologies that the view's scene items were built again.
    static void sceneRebuilt(QGraphicsView *view);
    // The action of day columns and month cells that opens the editor for a new event.
    static QString newEventAction();

    QAccessibleInterface *parent() const override;
    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
    QAccessibleInterface *childAt(int x, int y) const override;
    QString text(QAccessible::Text t) const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;
    QRect rect() const override;
    void *interface_cast(QAccessible::InterfaceType type) override;

    QStringList actionNames() const override;
    void doAction(const QString &actionName) override;
    QStringList keyBindingsForAction(const QString &actionName) const override;

    // The accessible children of an item or of a scene's top level.
    static QList<QGraphicsObject *> accessibleChildren(const QList<QGraphicsItem *> &items);

private:
    QGraphicsObject *item() const;
    CalendarAccessibleItem *described() const;
};

// The viewport of a calendar scene's view: its scene items are its children.
class CalendarSceneAccessible : public QAccessibleWidget {
public:
    explicit CalendarSceneAccessible(QWidget *viewport, QGraphicsView *view);

    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;

private:
    QList<QGraphicsObject *> items() const;

    QPointer<QGraphicsView> m_view;
};

} // namespace brivalen

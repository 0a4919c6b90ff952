/*
 * Takes a textual snapshot of the colours each visible widget is drawn with and compares two such
 * snapshots. shownColours() walks the top-level windows and files the sorted list from coloursOf()
 * under the key from widgetPlace(). colourDifferences() then matches the two maps by that key, so
 * a place has to come out the same in both walks for its widget to be compared. The lists hold
 * plain strings and keep duplicates, which lets them be compared as multisets.
 */
#include "tests/app/shell/AppearanceWalk.h"

#include <QAbstractButton>
#include <QAbstractGraphicsShapeItem>
#include <QAbstractItemView>
#include <QApplication>
#include <QBrush>
#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QGraphicsView>
#include <QImage>
#include <QLabel>
#include <QMetaEnum>
#include <QPalette>
#include <QPen>
#include <QRegularExpression>
#include <QWidget>

namespace brivalen::test {

namespace {

QString named(const QObject *object)
{
    QString name = QString::fromLatin1(object->metaObject()->className());
    if (!object->objectName().isEmpty())
        name += QLatin1Char('(') + object->objectName() + QLatin1Char(')');
    return name;
}

// The widget among its visible siblings of the same class and name: its name, numbered after the
// first of them.
QString segment(const QWidget *widget)
{
    // Three visible unnamed labels under one parent become "QLabel", "QLabel[1]" and "QLabel[2]".
    // Hidden siblings are not counted, so a widget that exists but is not shown does not shift the
    // numbers of the others.
    QString name = named(widget);
    const QWidget *parent = widget->parentWidget();
    // A window has no siblings to be numbered among, so its title tells it apart instead.
    if (!parent || widget->isWindow()) {
        if (!widget->windowTitle().isEmpty())
            name += QStringLiteral(" «") + widget->windowTitle() + QStringLiteral("»");
        return name;
    }
    int before = 0;
    for (const QObject *child : parent->children()) {
        if (child == widget)
            break;
        const auto *sibling = qobject_cast<const QWidget *>(child);
        if (sibling && sibling->isVisible() && named(sibling) == named(widget))
            ++before;
    }
    return before == 0 ? name : name + QStringLiteral("[%1]").arg(before);
}

} // namespace

QString widgetPlace(const QWidget *widget)
{
    QStringList segments{segment(widget)};
    // The climb ends at the first window it meets, even when that window has a parent widget: a
    // dialog opened over a main window starts its own path and does not continue into its owner.
    for (const QWidget *parent = widget->isWindow() ? nullptr : widget->parentWidget(); parent;
         parent = parent->isWindow() ? nullptr : parent->parentWidget())
        segments.prepend(segment(parent));
    return segments.join(QStringLiteral(" > "));
}

namespace {

QString colourName(const QColor &colour)
{
    // HexArgb keeps the alpha: opaque red reads "#ffff0000" and half transparent red "#80ff0000",
    // so a change of opacity alone still shows as a difference.
    return colour.isValid() ? colour.name(QColor::HexArgb) : QStringLiteral("none");
}

QString brushName(const QBrush &brush)
{
    // A default QBrush has no style yet still reports black as its colour, so without this case an
    // unset brush would read like a black one.
    return brush.style() == Qt::NoBrush ? QStringLiteral("no brush") : colourName(brush.color());
}

// The roles of the palette whose colour is not the application's.
void addPalette(const QWidget *widget, QStringList &colours)
{
    const QPalette own = widget->palette();
    // Passing the widget gives the palette the application sets for its class, where there is one,
    // so a default for a class is not reported as the widget's own colour.
    const QPalette application = QApplication::palette(widget);
    const QMetaEnum roles = QMetaEnum::fromType<QPalette::ColorRole>();
    const QMetaEnum groups = QMetaEnum::fromType<QPalette::ColorGroup>();
    for (const QPalette::ColorGroup group :
         {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        for (int role = 0; role < QPalette::NColorRoles; ++role) {
            // NoRole lies within the range up to NColorRoles but stands for the absence of a role,
            // so it has no colour to compare.
            if (role == QPalette::NoRole)
                continue;
            const QColor colour = own.color(group, QPalette::ColorRole(role));
            if (colour != application.color(group, QPalette::ColorRole(role)))
                colours << QStringLiteral("palette %1 %2 %3")
                               .arg(QLatin1String(groups.valueToKey(group)),
                                    QLatin1String(roles.valueToKey(role)), colourName(colour));
        }
}

// The colours a style sheet names, as it writes them.
void addStyleSheet(const QString &sheet, QStringList &colours)
{
    // Takes hash colours of three to eight digits and the rgb, rgba, hsl and hsla forms up to
    // their closing bracket. Colours written by name, such as "red", are not picked up. Static, so
    // the pattern is compiled once.
    static const QRegularExpression colour(
        QStringLiteral("#[0-9a-fA-F]{3,8}\\b|rgba?\\([^)]*\\)|hsla?\\([^)]*\\)"));
    // Spaces are dropped so that layout does not count: "rgba(0, 0, 0, 10)" and "rgba(0,0,0,10)"
    // give the same entry.
    for (QRegularExpressionMatchIterator it = colour.globalMatch(sheet); it.hasNext();)
        colours << QStringLiteral("style sheet ") + it.next().captured().remove(QLatin1Char(' '));
}

// The colours the rows of an item view are given by its model: as text, background, picture or
// any role of the model's own.
void addRows(const QAbstractItemView *view, const QModelIndex &parent, int &budget,
             QStringList &colours)
{
    const QAbstractItemModel *model = view->model();
    QList<int> roles{Qt::ForegroundRole, Qt::BackgroundRole, Qt::DecorationRole};
    // A model is free to define roles from Qt::UserRole upwards; the first 32 of them are asked,
    // whatever they hold, and the type of the value decides below whether it is a colour.
    for (int role = Qt::UserRole; role < Qt::UserRole + 32; ++role)
        roles << role;
    for (int row = 0; row < model->rowCount(parent) && budget > 0; ++row, --budget) {
        for (int column = 0; column < std::min(model->columnCount(parent), 8); ++column) {
            const QModelIndex index = model->index(row, column, parent);
            for (const int role : std::as_const(roles)) {
                const QVariant value = index.data(role);
                QString shown;
                // The type is tested exactly rather than by conversion: a string that happens to
                // name a colour is left out, and so is an icon given as decoration.
                if (value.typeId() == QMetaType::QColor)
                    shown = colourName(value.value<QColor>());
                else if (value.typeId() == QMetaType::QBrush)
                    shown = brushName(value.value<QBrush>());
                else
                    continue;
                colours << QStringLiteral("row %1.%2 role %3 %4")
                               .arg(row)
                               .arg(column)
                               .arg(role)
                               .arg(shown);
            }
        }
        // Children hang from column 0, the usual convention of Qt's tree models, so the other
        // columns are not searched for any.
        const QModelIndex first = model->index(row, 0, parent);
        if (model->hasChildren(first))
            addRows(view, first, budget, colours);
    }
}

// The colours of a scene and of its visible items.
void addScene(const QGraphicsView *view, QStringList &colours)
{
    colours << QStringLiteral("view background ") + brushName(view->backgroundBrush())
            << QStringLiteral("view foreground ") + brushName(view->foregroundBrush());
    const QGraphicsScene *scene = view->scene();
    colours << QStringLiteral("scene background ") + brushName(scene->backgroundBrush())
            << QStringLiteral("scene foreground ") + brushName(scene->foregroundBrush());
    for (const QGraphicsItem *item : scene->items()) {
        if (!item->isVisible())
            continue;
        QString what = QStringLiteral("item");
        // toGraphicsObject() is null for plain items, which carry no object name; they all appear
        // as "item" and are told apart by their colours alone.
        if (const QGraphicsObject *object = item->toGraphicsObject();
            object && !object->objectName().isEmpty())
            what += QLatin1Char(' ') + object->objectName();
        if (const auto *shape = dynamic_cast<const QAbstractGraphicsShapeItem *>(item))
            colours << what + QStringLiteral(" pen ") + colourName(shape->pen().color())
                    << what + QStringLiteral(" brush ") + brushName(shape->brush());
        // Text and line items do not derive from QAbstractGraphicsShapeItem, so the cast above
        // misses them and each needs its own.
        if (const auto *text = dynamic_cast<const QGraphicsTextItem *>(item))
            colours << what + QStringLiteral(" text ") + colourName(text->defaultTextColor());
        if (const auto *line = dynamic_cast<const QGraphicsLineItem *>(item))
            colours << what + QStringLiteral(" pen ") + colourName(line->pen().color());
    }
}

// A picture as its pixels: the same for two pictures drawn alike.
QString pictureName(const QImage &image)
{
    if (image.isNull())
        return QStringLiteral("none");
    // Brings both pictures to one pixel format first, since the same picture stored in two formats
    // has different bytes. At four bytes a pixel the rows need no padding, so the hash covers
    // pixels only.
    const QImage pixels = image.convertToFormat(QImage::Format_ARGB32);
    return QString::number(qHashBits(pixels.constBits(), size_t(pixels.sizeInBytes())), 16);
}

// The symbols a button or a label shows, drawn in the colours of their tint.
void addPictures(const QWidget *widget, QStringList &colours)
{
    // The icon is rendered at the button's own icon size, so what is hashed is the symbol with its
    // tint, not the identity of the QIcon object.
    if (const auto *button = qobject_cast<const QAbstractButton *>(widget);
        button && !button->icon().isNull())
        colours << QStringLiteral("icon ") +
                       pictureName(button->icon().pixmap(button->iconSize()).toImage());
    if (const auto *label = qobject_cast<const QLabel *>(widget))
        if (const QPixmap picture = label->pixmap(); !picture.isNull())
            colours << QStringLiteral("picture ") + pictureName(picture.toImage());
}

QStringList coloursOf(const QWidget *widget)
{
    QStringList colours;
    addPalette(widget, colours);
    addStyleSheet(widget->styleSheet(), colours);
    addPictures(widget, colours);
    if (const auto *view = qobject_cast<const QAbstractItemView *>(widget); view && view->model()) {
        // Caps the walk for large models: rows beyond the first 200, counted with their children,
        // do not enter the list.
        int budget = 200;
        addRows(view, view->rootIndex(), budget, colours);
    }
    if (const auto *graphics = qobject_cast<const QGraphicsView *>(widget);
        graphics && graphics->scene())
        addScene(graphics, colours);
    // colourDifferences() compares whole lists with ==, which depends on order; sorting makes the
    // order in which items or rows were met irrelevant.
    colours.sort();
    return colours;
}

// What one list holds that the other does not, counted.
QStringList without(QStringList list, const QStringList &other)
{
    // removeOne() takes away a single occurrence per entry, so counts matter: {a, a, b} without
    // {a} leaves {a, b}. The list is taken by value and the caller's stays as it was.
    for (const QString &colour : other)
        list.removeOne(colour);
    return list;
}

} // namespace

ShownColours shownColours()
{
    ShownColours shown;
    QStringList application;
    addStyleSheet(qApp->styleSheet(), application);
    shown.insert(QStringLiteral("the application's style sheet"), application);
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (!window->isVisible())
            continue;
        // findChildren() leaves out the window itself, so it is added by hand. It does descend
        // into child windows such as dialogs, which are top-level widgets too; the test on
        // window() below leaves their widgets to their own turn.
        QList<QWidget *> widgets = window->findChildren<QWidget *>();
        widgets.prepend(window);
        for (const QWidget *widget : std::as_const(widgets))
            if (widget->isVisible() && widget->window() == window)
                shown.insert(widgetPlace(widget), coloursOf(widget));
    }
    return shown;
}

QStringList colourDifferences(const ShownColours &live, const ShownColours &fresh)
{
    QStringList found;
    for (auto it = live.cbegin(); it != live.cend(); ++it) {
        const auto other = fresh.constFind(it.key());
        // A widget shown in just one of the two snapshots is passed over, as there is nothing to
        // compare it with: this reports changed colours, not appearing or vanishing widgets.
        if (other == fresh.cend() || *other == it.value())
            continue;
        found << it.key() + QStringLiteral("\n    after the switch only: ") +
                     without(it.value(), *other).join(QStringLiteral(", ")) +
                     QStringLiteral("\n    built fresh only: ") +
                     without(*other, it.value()).join(QStringLiteral(", "));
    }
    return found;
}

} // namespace brivalen::test

/*
 * Walks the visible windows and reports, as lines of text, how their contents cope with a text
 * size. One path records fonts and sizes: shownSizes() takes a snapshot keyed by each widget's
 * place, and sizeDifferences() compares a snapshot taken after a live switch with one from a fresh
 * start. The other, unfitTexts(), needs no snapshot and lists what is cut or out of reach right
 * now. The snapshot lines are plain strings whose prefixes decide which of them may be compared.
 */
#include "tests/app/shell/TextSizeWalk.h"

#include "app/calendar/CalendarEventChipItem.h"
#include "tests/app/shell/AppearanceWalk.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsTextItem>
#include <QGraphicsView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStyleOptionComboBox>
#include <QTextDocument>
#include <QToolButton>

namespace brivalen::test {

namespace {

// The windows a person sees and the application lays out: not tool tips, not menus, not the
// file chooser, which is Qt's own.
QList<QWidget *> shownWindows()
{
    QList<QWidget *> windows;
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (!window->isVisible() || qobject_cast<QMenu *>(window) ||
            qobject_cast<QFileDialog *>(window) || window->windowType() == Qt::ToolTip)
            continue;
        windows << window;
    }
    return windows;
}

QList<QWidget *> shownWidgets(QWidget *window)
{
    QList<QWidget *> widgets{window};
    // The search also goes into dialogs that are children of this window. They are windows of
    // their own and get their own turn, so the check on window() keeps their widgets from being
    // listed twice.
    for (QWidget *widget : window->findChildren<QWidget *>())
        if (widget->isVisible() && widget->window() == window)
            widgets << widget;
    return widgets;
}

// The size is in points with two decimals; a font set in pixels has no point size and reads as
// -1.00.
QString fontName(const QFont &font)
{
    return QStringLiteral("%1 %2pt %3")
        .arg(font.family())
        .arg(font.pointSizeF(), 0, 'f', 2)
        .arg(font.weight());
}

// Rounded to whole pixels, so that fractions in a scene do not count as differences: 100.4 and 100
// read the same.
QString sizeName(const QSizeF &size)
{
    return QStringLiteral("%1×%2").arg(std::lround(size.width())).arg(std::lround(size.height()));
}

QString rectName(const QRectF &rect)
{
    return QStringLiteral("%1,%2 %3")
        .arg(std::lround(rect.x()))
        .arg(std::lround(rect.y()))
        .arg(sizeName(rect.size()));
}

// A geometry line: compared only between windows of the same size.
const QString geometry = QStringLiteral("geometry ");
// Must not begin with the geometry prefix: this line has to survive when the geometries are
// dropped, since it says whether they compare at all.
const QString windowSize = QStringLiteral("window size ");

// Describes one widget as lines, each with a prefix that tells its kind. Fonts and size hints
// compare between any two windows; lines with the geometry prefix depend on the room the window
// gives.
QStringList sizesOf(const QWidget *widget)
{
    QStringList sizes;
    sizes << QStringLiteral("font ") + fontName(widget->font());
    // A wrapped label's hint is Qt's guess at a width, kept from the first time it was asked; what
    // counts is its height at the width it has, in its geometry.
    if (const auto *label = qobject_cast<const QLabel *>(widget); !label || !label->wordWrap())
        sizes << QStringLiteral("size hint ") + sizeName(widget->sizeHint());
    // A window's position is left out, as it does not follow from the text size; a child's
    // position within its parent does.
    if (widget->isWindow())
        sizes << windowSize + sizeName(widget->size());
    else
        sizes << geometry + rectName(widget->geometry());
    if (const auto *view = qobject_cast<const QAbstractItemView *>(widget); view && view->model()) {
        const QAbstractItemModel *model = view->model();
        // At most the first 30 rows, by their first column, which keeps the report of a long list
        // short.
        for (int row = 0; row < std::min(model->rowCount(view->rootIndex()), 30); ++row) {
            const QModelIndex index = model->index(row, 0, view->rootIndex());
            sizes << geometry + QStringLiteral("row %1 ").arg(row) +
                         rectName(view->visualRect(index));
        }
    }
    if (const auto *graphics = qobject_cast<const QGraphicsView *>(widget);
        graphics && graphics->scene()) {
        sizes << geometry + QStringLiteral("scene ") + rectName(graphics->sceneRect());
        for (const QGraphicsItem *item : graphics->scene()->items(Qt::AscendingOrder)) {
            if (!item->isVisible())
                continue;
            QString what;
            QFont font;
            // Of a scene, only the items that carry text are described; the others are passed over
            // below.
            if (const auto *chip = dynamic_cast<const CalendarEventChipItem *>(item)) {
                what = QStringLiteral("chip «") + chip->accessibleName() + u'»';
                font = chip->titleFont();
            } else if (const auto *simple = dynamic_cast<const QGraphicsSimpleTextItem *>(item)) {
                what = QStringLiteral("text «") + simple->text() + u'»';
                font = simple->font();
            } else if (const auto *text = dynamic_cast<const QGraphicsTextItem *>(item)) {
                what = QStringLiteral("text «") + text->toPlainText() + u'»';
                font = text->font();
            } else {
                continue;
            }
            // The font is a line of its own, without the geometry prefix, so it is still compared
            // when the windows differ in size. The item's text is part of both lines and tells the
            // items apart.
            sizes << what + QStringLiteral(" font ") + fontName(font)
                  << geometry + what + u' ' + rectName(item->sceneBoundingRect());
        }
    }
    return sizes;
}

// What one list holds that the other does not, counted.
QStringList without(QStringList list, const QStringList &other)
{
    // Takes away one match for each line of the other list, so repeats count: a, a, b without a
    // leaves a, b.
    for (const QString &line : other)
        list.removeOne(line);
    return list;
}

QString windowOf(const QString &place)
{
    // The part before the first separator. sizeDifferences() uses it as the key of the window's
    // own lines.
    return place.section(QStringLiteral(" > "), 0, 0);
}

QString plain(const QLabel *label)
{
    // Rich text is reduced to what is seen, so that markup is neither measured as text nor keeps a
    // label from matching its tool tip.
    if (label->textFormat() == Qt::RichText ||
        (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text()))) {
        QTextDocument document;
        document.setHtml(label->text());
        return document.toPlainText();
    }
    return label->text();
}

QString shortText(const QString &text)
{
    QString shown = text.simplified();
    return shown.size() > 40 ? shown.left(40) + u'…' : shown;
}

// Why the text of a label, a button or a picker does not fit its rectangle; empty when it does.
QString cut(QWidget *widget)
{
    // Words the shortfall. The checks that call it allow one pixel for rounding where they use a
    // size hint: a text that needs 41 px in 40 passes, one that needs 42 does not.
    const auto needs = [](const QSize &need, const QSize &has) {
        return QStringLiteral("needs %1, has %2").arg(sizeName(need), sizeName(has));
    };
    if (auto *label = qobject_cast<QLabel *>(widget)) {
        // A label cut on purpose holds its whole text in its tool tip.
        if (plain(label).trimmed().isEmpty() || !label->pixmap().isNull() ||
            label->toolTip() == plain(label))
            return {};
        // Wrapped text adapts to its width, so it can be short of height only.
        if (label->wordWrap()) {
            const int height = label->heightForWidth(label->width());
            if (height > label->height() + 1)
                return needs({label->width(), height}, label->size());
            return {};
        }
        // Without wrapping, the minimum hint is the room for the whole text, so both directions
        // count.
        const QSize hint = label->minimumSizeHint();
        if (hint.width() > label->width() + 1 || hint.height() > label->height() + 1)
            return needs(hint, label->size());
        return {};
    }
    if (auto *button = qobject_cast<QAbstractButton *>(widget)) {
        if (button->text().trimmed().isEmpty())
            return {};
        // The text of an icon-only button is never drawn, so it cannot be cut.
        if (auto *tool = qobject_cast<QToolButton *>(button);
            tool && tool->toolButtonStyle() == Qt::ToolButtonIconOnly)
            return {};
        // A button whose title wraps needs its lines' height at its width.
        if (button->hasHeightForWidth()) {
            const int height = button->heightForWidth(button->width());
            if (height > button->height() + 1)
                return needs({button->width(), height}, button->size());
            return {};
        }
        const QSize hint = button->sizeHint();
        // The width is held against the style's hint, padding included, but the height against one
        // line of text alone: a button flatter than its style would like is fine while its title
        // fits.
        if (hint.width() > button->width() + 1 || button->fontMetrics().height() > button->height())
            return needs(hint, button->size());
        return {};
    }
    if (auto *combo = qobject_cast<QComboBox *>(widget)) {
        // An editable picker scrolls its text in a line edit, so a long one is not lost.
        if (combo->isEditable() || combo->currentText().isEmpty())
            return {};
        QStyleOptionComboBox option;
        option.initFrom(combo);
        option.editable = false;
        option.currentText = combo->currentText();
        // The style is asked for the room that is left for the text beside the arrow.
        const QRect field = combo->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                           QStyle::SC_ComboBoxEditField, combo);
        int need = combo->fontMetrics().horizontalAdvance(combo->currentText());
        if (!combo->itemIcon(combo->currentIndex()).isNull())
            need += combo->iconSize().width() + 4;
        // A text that touches the arrow reads as cut.
        if (need + 2 > field.width())
            return QStringLiteral("its choice needs %1 px, has %2")
                .arg(need + 2)
                .arg(field.width());
        return {};
    }
    return {};
}

bool isControl(const QWidget *widget)
{
    // A scroll bar is a QAbstractSlider too, so it has to be ruled out before the test below.
    if (qobject_cast<const QScrollBar *>(widget))
        return false;
    return qobject_cast<const QAbstractButton *>(widget) ||
           qobject_cast<const QComboBox *>(widget) || qobject_cast<const QLineEdit *>(widget) ||
           qobject_cast<const QAbstractSpinBox *>(widget) ||
           qobject_cast<const QAbstractSlider *>(widget);
}

// Whether a control lies outside what its window shows: cut by the widgets around it, none of
// them the viewport of a scroll area that brings it in.
QString outOfSight(QWidget *widget)
{
    if (!isControl(widget) || widget->isWindow())
        return {};
    // Both rectangles are carried up from parent to parent, each time in the parent's coordinates.
    // One is clipped on the way and the other stays whole, so their difference is what got lost.
    QRect shown = widget->rect();
    QRect whole = widget->rect();
    const QWidget *child = widget;
    for (const QWidget *parent = widget->parentWidget(); parent && !child->isWindow();
         parent = parent->parentWidget()) {
        // What a scroll area's viewport hides can be scrolled into view, so the walk ends here
        // without a finding.
        if (const auto *area = qobject_cast<const QAbstractScrollArea *>(parent);
            area && area->viewport() == child)
            return {};
        // A position is given in the parent's coordinates, so the move has to come before the
        // clipping against the parent.
        shown.translate(child->pos());
        whole.translate(child->pos());
        shown = shown.intersected(parent->rect());
        child = parent;
    }
    const int lost = whole.width() * whole.height() - shown.width() * shown.height();
    // A loss of up to two pixel rows along the longer side is let through. For a button of 100×30
    // the limit is 200 pixels: two hidden rows pass, three make 300 and are reported.
    if (whole.isEmpty() || lost <= 2 * std::max(whole.width(), whole.height()))
        return {};
    return QStringLiteral("outside the visible area: %1 of %2 shown")
        .arg(shown.isEmpty() ? QStringLiteral("none") : sizeName(shown.size()),
             sizeName(whole.size()));
}

// The chips of a drawn scene whose title shows no whole word.
void addChips(const QGraphicsView *view, const QString &where, QStringList &found)
{
    if (!view->scene())
        return;
    // Only chips that touch the visible part of the scene are judged; the others may come in by
    // scrolling.
    const QRectF shown = view->mapToScene(view->viewport()->rect()).boundingRect();
    for (const QGraphicsItem *item : view->scene()->items()) {
        const auto *chip = dynamic_cast<const CalendarEventChipItem *>(item);
        if (!chip || !chip->isVisible() || !chip->sceneBoundingRect().intersects(shown))
            continue;
        // Brought into the form in which the chip paints it, so that the title and its drawn lines
        // can be compared as strings.
        const QString title =
            CalendarEventChipItem::paintedText(chip->accessibleName()).simplified();
        if (title.isEmpty())
            continue;
        const QString lines = chip->titleLines().join(u' ').simplified();
        const QString firstWord = title.section(u' ', 0, 0);
        // A shortened title is accepted while its first word is whole: "Dentist at" will do for
        // "Dentist at noon", "Den…" will not.
        if (lines != title && !lines.startsWith(firstWord))
            found << where + QStringLiteral(" chip «") + title + QStringLiteral("»: shows «") +
                         lines + QStringLiteral("» in ") + sizeName(chip->rect().size());
        // Half a unit of leeway on each side absorbs fractions in the text's measures. Each line
        // that runs over gives a finding of its own, even when the title above passed.
        const QRectF within = chip->textRect().adjusted(-0.5, -0.5, 0.5, 0.5);
        for (const CalendarEventChipItem::DrawnLine &line : chip->drawnLines())
            if (!within.contains(line.rect))
                found << where + QStringLiteral(" chip «") + title + QStringLiteral("»: «") +
                             line.text + QStringLiteral("» runs past its chip of ") +
                             sizeName(chip->rect().size());
    }
}

} // namespace

ShownSizes shownSizes()
{
    ShownSizes shown;
    for (QWidget *window : shownWindows())
        for (const QWidget *widget : shownWidgets(window)) {
            QStringList sizes = sizesOf(widget);
            // A container's size follows from what it holds: only its font is its own, and a
            // window's size, which says whether the geometries within compare.
            const bool holds = std::any_of(
                widget->children().cbegin(), widget->children().cend(), [](const QObject *child) {
                    const auto *inner = qobject_cast<const QWidget *>(child);
                    return inner && inner->isVisible() && !inner->isWindow();
                });
            // Scroll areas and buttons keep all their lines although they may hold widgets: the
            // rows, scenes and titles they draw themselves are what is to be compared.
            if (holds && !qobject_cast<const QAbstractScrollArea *>(widget) &&
                !qobject_cast<const QAbstractButton *>(widget))
                sizes.removeIf([](const QString &line) {
                    return !line.startsWith(QStringLiteral("font ")) &&
                           !line.startsWith(windowSize);
                });
            shown.insert(widgetPlace(widget), sizes);
        }
    return shown;
}

QStringList sizeDifferences(const ShownSizes &live, const ShownSizes &fresh)
{
    // Gives an empty string when the window has no such line; two windows that both lack it then
    // count as equal.
    const auto sizeOfWindow = [](const ShownSizes &sizes, const QString &window) {
        for (const QString &line : sizes.value(window))
            if (line.startsWith(windowSize))
                return line;
        return QString();
    };
    QStringList found;
    for (auto it = live.cbegin(); it != live.cend(); ++it) {
        // Only places found in both snapshots are compared, so a widget that is present in just
        // one of them is not a difference.
        const auto other = fresh.constFind(it.key());
        if (other == fresh.cend())
            continue;
        const QString window = windowOf(it.key());
        const bool sameWindow = sizeOfWindow(live, window) == sizeOfWindow(fresh, window);
        const auto kept = [&](QStringList lines) {
            // In windows of different sizes the layouts differ for that reason alone, so the
            // geometries are dropped. The window size line stays, and the window itself is still
            // reported.
            if (!sameWindow)
                lines.removeIf([](const QString &line) { return line.startsWith(geometry); });
            return lines;
        };
        // Taken in both directions, so a changed value appears with both its sides: a font of 13
        // pt after the switch, 10 pt at a fresh start.
        const QStringList liveOnly = without(kept(it.value()), kept(*other));
        const QStringList freshOnly = without(kept(*other), kept(it.value()));
        if (liveOnly.isEmpty() && freshOnly.isEmpty())
            continue;
        found << it.key() + QStringLiteral("\n    after the switch only: ") +
                     liveOnly.join(QStringLiteral(", ")) +
                     QStringLiteral("\n    at a fresh start only: ") +
                     freshOnly.join(QStringLiteral(", "));
    }
    return found;
}

QStringList unfitTexts()
{
    QStringList found;
    for (QWidget *window : shownWindows()) {
        for (QWidget *widget : shownWidgets(window)) {
            // Serves only to name the widget in a finding; cut() works out for itself what has to
            // fit.
            QString text;
            if (auto *label = qobject_cast<QLabel *>(widget))
                text = plain(label);
            else if (auto *button = qobject_cast<QAbstractButton *>(widget))
                text = button->text();
            else if (auto *combo = qobject_cast<QComboBox *>(widget))
                text = combo->currentText();
            const QString where =
                widgetPlace(widget) +
                (text.isEmpty() ? QString() : QStringLiteral(" «") + shortText(text) + u'»');
            if (const QString why = cut(widget); !why.isEmpty())
                found << where + QStringLiteral(": cut, ") + why;
            // Independent of the check before it: a widget can be both cut and out of sight, and
            // then gives two lines.
            if (const QString why = outOfSight(widget); !why.isEmpty())
                found << where + QStringLiteral(": ") + why;
            if (const auto *graphics = qobject_cast<const QGraphicsView *>(widget))
                addChips(graphics, where, found);
        }
    }
    return found;
}

} // namespace brivalen::test

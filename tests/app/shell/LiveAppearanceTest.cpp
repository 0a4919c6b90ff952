/*
 * Switches the running application between its light and dark appearances and measures, in
 * screenshots, whether texts and controls still stand out. A test opens a view, calls switchTo,
 * and then grabs the window. Pixel colours are counted per rectangle and compared by contrast
 * ratio against fixed thresholds. The rectangles come from walking the widgets, item models and
 * graphics scenes, and are mapped to the coordinates of the grabbed window. A screenshot is valid
 * only for the appearance and layout it was taken in, so it is taken again after each switch.
 * Faults are gathered as lines of text and reported together, so one run shows them all.
 */
#include "app/calendar/CalendarEventChipItem.h"
#include "app/calendar/CalendarOverviewView.h"
#include "app/calendar/CalendarTimelineGeometry.h"
#include "app/calendar/CalendarTimelineView.h"
#include "app/compose/JournalComposeView.h"
#include "app/editor/JournalEditorModePicker.h"
#include "app/kit/AppDisplay.h"
#include "app/library/MemoDetailView.h"
#include "app/services/AppEnvironment.h"
#include "tests/app/calendar/CalendarAppSeeding.h"
#include "tests/app/library/LibraryAppFixture.h"
#include "tests/app/services/AppPoolsWait.h"
#include "tests/core/vault/VaultFixtures.h"
#include "tests/support/TestFiles.h"
#include "tests/support/TestWait.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QDialog>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QHash>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTimeZone>
#include <QToolButton>

#include <algorithm>
#include <cmath>
#include <functional>

namespace brivalen::test {
namespace {

// The three weights add up to 1, so black gives 0 and white gives 1. Alpha is ignored.
double relativeLuminance(QRgb rgb)
{
    const auto channel = [](int value) {
        // Dark channel values take the linear branch: 10 gives 0.0392, which is under the limit,
        // and becomes about 0.003. From 11 upwards the power curve applies, and 128 becomes about
        // 0.216.
        const double c = value / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qRed(rgb)) + 0.7152 * channel(qGreen(rgb)) +
           0.0722 * channel(qBlue(rgb));
}

// The order of the arguments does not matter, as the lighter colour is always put on top. The
// result runs from 1 for equal luminance to 21 for black on white (1.05 / 0.05). Mid grey 128 on
// white gives about 3.95. Adding 0.05 also keeps the division defined when one colour is black.
double contrastRatio(QRgb a, QRgb b)
{
    const double la = relativeLuminance(a);
    const double lb = relativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// What a part of a screenshot shows: its background (the colour most of it has) and the colour
// that stands out most from it, which on a piece of text is the text's.
struct Area {
    // Both colours start equal, so an area in which no pixel was counted has a contrast of 1 and
    // falls below the 3.0 that the readability checks ask for.
    QRgb background = 0;
    QRgb foreground = 0;
    double contrast() const { return contrastRatio(background, foreground); }
};

// Takes two passes, because the foreground can be chosen only once the background is known. With
// 100 white pixels, 5 grey and 2 black, the background is white and the foreground black:
// frequency decides the first, contrast alone the second, so a single pixel is enough. The
// rectangle indexes the image's pixels directly, which matches widget coordinates at a device
// pixel ratio of 1.
Area areaOf(const QImage &shot, const QRect &rect)
{
    QHash<QRgb, int> counts;
    // Clipping keeps pixel() within the image. A rectangle wholly outside leaves nothing to loop
    // over.
    const QRect inside = rect.intersected(shot.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        // Forcing the alpha to opaque makes pixels that differ only in alpha count as one colour.
        for (int x = inside.left(); x <= inside.right(); ++x)
            ++counts[shot.pixel(x, y) | 0xff000000];
    }
    Area area;
    int most = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > most) {
            most = it.value();
            area.background = it.key();
        }
    }
    // Starting under 1 lets the background itself qualify, so an area of one plain colour gets
    // that colour as its foreground and a contrast of 1.
    double best = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        const double ratio = contrastRatio(area.background, it.key());
        if (ratio > best) {
            best = ratio;
            area.foreground = it.key();
        }
    }
    return area;
}

// The object name is what the expected texts of the view table match against, together with the
// text that textPlaces appends.
QString describe(const QWidget *widget)
{
    return QStringLiteral("%1 %2").arg(QString::fromLatin1(widget->metaObject()->className()),
                                       widget->objectName());
}

// Every text of a view that a user can see, as a place in its window's screenshot: labels,
// buttons with a title, and the rows of lists and trees; with the colour the text is drawn in.
// Icons beside a text may stand out where the text does not: the colour is checked on its own.
struct TextPlace {
    QString what;
    // In coordinates of the top-level window, not of the widget, so that it can be looked up in a
    // screenshot of the whole window.
    QRect rect;
    QColor color;
};

// Handles three kinds of widget: labels, buttons and item views. Each place gets the colour that
// the palette or the model asks for, not one read from pixels, so that unreadable can compare
// both.
QList<TextPlace> textPlaces(QWidget *root)
{
    QWidget *top = root->window();
    QList<TextPlace> places;
    // The rectangle comes in the given widget's own coordinates and is mapped to the window here.
    // Slivers under 4 pixels wide or high are dropped, having too little text to measure. The text
    // is cut to 30 characters before the closing quote, so an expected text written with both
    // quotes must be no longer than that.
    const auto add = [&](QWidget *widget, QRect rect, const QString &text, const QColor &color) {
        if (rect.width() < 4 || rect.height() < 4)
            return;
        places.append({describe(widget) + QStringLiteral(" «") + text.left(30) + u'»',
                       QRect(widget->mapTo(top, rect.topLeft()), rect.size()), color});
    };
    const auto textColor = [](QWidget *widget) {
        return widget->palette().color(widget->foregroundRole());
    };
    QList<QWidget *> widgets = root->findChildren<QWidget *>();
    // findChildren returns descendants only, so the root is added by hand in case it shows a text
    // itself.
    widgets.prepend(root);
    for (QWidget *widget : std::as_const(widgets)) {
        // A list's own region lies under its viewport, which is what shows its rows.
        auto *list = qobject_cast<QAbstractItemView *>(widget);
        QWidget *surface = list ? list->viewport() : widget;
        if (!widget->isVisible() || surface->visibleRegion().isEmpty())
            continue;
        // Only the part not clipped by parents or covered by sibling widgets is measured. Pixels
        // beyond it would belong to something else.
        const QRect shown = widget->visibleRegion().boundingRect();
        if (auto *label = qobject_cast<QLabel *>(widget)) {
            if (!label->text().trimmed().isEmpty())
                add(label, shown.intersected(label->contentsRect()), label->text(),
                    textColor(label));
        } else if (auto *button = qobject_cast<QAbstractButton *>(widget)) {
            // Inside the frame a style may draw around it.
            if (!button->text().trimmed().isEmpty())
                add(button, shown.intersected(button->rect().adjusted(3, 3, -3, -3)),
                    button->text(), button->palette().color(QPalette::ButtonText));
        } else if (list) {
            QAbstractItemModel *model = list->model();
            if (!model)
                continue;
            QWidget *viewport = list->viewport();
            // The lambda calls itself for the children of each row, which is why it is a named
            // std::function. Rows are walked in the model, whether or not they are on screen.
            // Those scrolled away or under a collapsed parent end up with an empty rectangle and
            // are left out, but their children are still visited.
            std::function<void(const QModelIndex &)> walk = [&](const QModelIndex &parent) {
                for (int row = 0; row < model->rowCount(parent); ++row) {
                    const QModelIndex index = model->index(row, 0, parent);
                    const QRect rect = list->visualRect(index).intersected(viewport->rect());
                    const QString text = index.data().toString();
                    const bool selected =
                        list->selectionModel() && list->selectionModel()->isSelected(index);
                    QColor color = list->palette().color(selected ? QPalette::HighlightedText
                                                                  : QPalette::Text);
                    // A colour given by the model for the row replaces the palette's, also when
                    // the row is selected.
                    if (const QVariant own = index.data(Qt::ForegroundRole); own.isValid())
                        color = own.value<QBrush>().color();
                    // The viewport is passed rather than the list, because visualRect answers in
                    // viewport coordinates.
                    if (!text.trimmed().isEmpty() && !rect.isEmpty())
                        add(viewport, rect, text, color);
                    walk(index);
                }
            };
            walk(QModelIndex());
        }
    }
    return places;
}

// The two static checks take their own screenshot at each call and return one line per fault, or
// an empty list when there is none. They describe the appearance in force at that moment, so the
// name passed to them must be the one last given to switchTo.
class LiveAppearanceTest : public LibraryAppFixture {
protected:
    // The tests call this with "light" before they open anything, so that the view is built in a
    // known appearance and "dark" is a real change.
    void switchTo(const char *appearance)
    {
        AppSettings::shared().setValue(QLatin1String(AppSettings::appearance),
                                       QString::fromLatin1(appearance));
        // The palette reaches the widgets as the setting changes; what they posted is delivered.
        QCoreApplication::sendPostedEvents();
        QApplication::processEvents();
    }

    // The texts of a view whose colour does not stand out from their background; checked
    // receives every text looked at.
    static QStringList unreadable(QWidget *root, const char *appearance, QStringList *checked)
    {
        // The screenshot and the places are taken one after the other without running the event
        // loop in between, so the rectangles fit the picture.
        const QImage shot = root->window()->grab().toImage();
        const QList<TextPlace> places = textPlaces(root);
        // A view in which no text was found fails here. Otherwise it would pass without anything
        // having been checked.
        EXPECT_FALSE(places.isEmpty()) << describe(root).toStdString();
        QStringList found;
        for (const TextPlace &place : places) {
            checked->append(place.what);
            const Area area = areaOf(shot, place.rect);
            // Two contrasts are needed. The one from the pixels falls when the text is not visibly
            // painted, and the one from the intended colour falls when only an icon in the
            // rectangle stands out. The smaller of the two must reach 3.0.
            const double text = contrastRatio(area.background, place.color.rgb());
            if (std::min(area.contrast(), text) < 3.0) {
                found.append(QStringLiteral("%1 in %2: %3 (drawn %4) on %5 (%6)")
                                 .arg(place.what, QString::fromLatin1(appearance),
                                      place.color.name(), QColor(area.foreground).name(),
                                      QColor(area.background).name())
                                 .arg(std::min(area.contrast(), text), 0, 'f', 2));
            }
        }
        return found;
    }

    // Controls that must stand apart from what is around them: the chosen one of the editor's
    // two modes from the other, and the sidebar's row buttons, filled with their row's colour,
    // showing their symbol.
    static QStringList indistinct(QWidget *root, const char *appearance)
    {
        QStringList found;
        QWidget *top = root->window();
        const QImage shot = top->grab().toImage();
        const auto areaOfWidget = [&](QWidget *widget, int inset) {
            return areaOf(shot, QRect(widget->mapTo(top, QPoint(0, 0)), widget->size())
                                    .adjusted(inset, inset, -inset, -inset));
        };
        // Views without the mode picker, or with it hidden, skip this check.
        if (auto *picker = root->findChild<JournalEditorModePicker *>();
            picker && picker->isVisible()) {
            auto *visual =
                picker->findChild<QPushButton *>(QStringLiteral("journal.markdown.mode.visual"));
            auto *raw =
                picker->findChild<QPushButton *>(QStringLiteral("journal.markdown.mode.raw"));
            // The backgrounds are compared, not the letters, and the inset of 3 pixels keeps the
            // frames out. White beside #d0d0d0 gives about 1.54 and passes, while white beside
            // #e0e0e0 gives about 1.32 and is reported.
            const double apart =
                contrastRatio(areaOfWidget(visual, 3).background, areaOfWidget(raw, 3).background);
            if (apart < 1.5)
                found.append(QStringLiteral("the editor's modes look alike in %1 (%2)")
                                 .arg(QString::fromLatin1(appearance))
                                 .arg(apart, 0, 'f', 2));
        }
        for (QToolButton *button : root->findChildren<QToolButton *>()) {
            const QString name = button->objectName();
            // A button placed directly on a list's viewport has the list as its grandparent, which
            // tells the row buttons from others with similar names.
            if (!button->isVisible() || !name.startsWith(QStringLiteral("journal.sidebar.")) ||
                !(name.endsWith(QStringLiteral(".new")) || name.endsWith(QStringLiteral(".add"))) ||
                !qobject_cast<QAbstractItemView *>(button->parentWidget()->parentWidget()))
                continue;
            const Area own = areaOfWidget(button, 0);
            // The row beside the button, at its height, left of it.
            const QRect beside(button->mapTo(top, QPoint(-24, 0)), QSize(20, button->height()));
            const QRgb row = areaOf(shot, beside).background;
            // The two limits pull in opposite directions: the fill must stay within 1.3 of the
            // row, so that no box shows around the button, while the symbol must reach 3.0 against
            // that fill. A #e0e0e0 fill on a white row, at about 1.32, is already too different.
            if (contrastRatio(own.background, row) > 1.3 || own.contrast() < 3.0)
                found.append(QStringLiteral("%1 in %2: %3 on %4 in a row of %5")
                                 .arg(name, QString::fromLatin1(appearance),
                                      QColor(own.foreground).name(), QColor(own.background).name(),
                                      QColor(row).name()));
        }
        return found;
    }

    // Returns the memo as stored, which the test later opens. The date lies well inside March, so
    // no time zone can move it to another month and the "mars 2025" heading stays as expected.
    Memo addMemo()
    {
        MemoMetadata metadata =
            sampleMetadata(QDateTime(QDate(2025, 3, 4), QTime(9, 30), QTimeZone::utc()), 1);
        metadata.title = QStringLiteral("Marché du samedi");
        const QString audio = m_root.filePath(QStringLiteral("memo.m4a"));
        writeFile(audio, QByteArray(1234, 'a'));
        return m_app->environment().store().insert(audio, metadata);
    }

    // Each call makes a separate entry with a new id. The Markdown heading of the text is what the
    // timeline is expected to show as "Marée basse", and the date gives "février 2025". A place is
    // needed only for the places sheet.
    void addEntry(std::optional<JournalPlace> place = std::nullopt)
    {
        JournalEntry::Fields fields;
        fields.place = std::move(place);
        fields.id = QUuid::createUuid();
        fields.createdAt = QDateTime(QDate(2025, 2, 14), QTime(18, 20), QTimeZone::utc());
        fields.text = QStringLiteral("# Marée basse\n\nLa mer s'est retirée très loin ce soir.");
        m_app->environment().journalStore().createEntry(fields);
    }

    // Asked again at each use, since the widget in this column changes as views are opened. The
    // waits below poll it until it has the expected type.
    QWidget *detail() { return view().columns()->detailWidget(); }
};

// Switched light, dark and light again while the application runs, every main view draws its
// texts readably on its background.
TEST_F(LiveAppearanceTest, EveryViewFollowsASwitchOfAppearance)
{
    addEntry();
    const Memo memo = addMemo();
    model().model()->reload();
    // Both the memo and the journal must have been read before the timeline is opened, since texts
    // from each are expected in it.
    ASSERT_TRUE(brivalen::test::waitFor([&] { return model().model()->memos().size() == 1; }));
    ASSERT_TRUE(brivalen::test::waitFor([&] { return !model().state().journalLoading; }));

    struct View {
        const char *name;
        std::function<QWidget *()> open;
        std::function<void()> close;
        // Texts that must be among those checked.
        QStringList texts = {};
    };
    // The views run in this order on the same window. Each open returns the widget to examine, and
    // each close must undo what open presented, so that the next view starts from a settled
    // window. An empty close means that nothing was presented.
    const QList<View> views = {
        {"timeline",
         [&]() -> QWidget * {
             model().selectSection(WorkspaceSection::all);
             return view().findChild<QWidget *>(QStringLiteral("journal.timeline"));
         },
         [] {},
         {QStringLiteral("«Marée basse»"), QStringLiteral("«Marché du samedi»"),
          QStringLiteral("«février 2025»"), QStringLiteral("«mars 2025»")}},
        {"sidebar",
         [&]() -> QWidget * { return view().columns()->sidebar(); },
         [] {},
         {QStringLiteral("«Toutes les notes»"), QStringLiteral("«Tags»"),
          QStringLiteral("«Réglages»")}},
        {"settings",
         [&]() -> QWidget * {
             trigger("menu.settings");
             return m_app->settingsWindow();
         },
         [&] {
             // The main window is made active again before the next view is opened from it. A
             // failing ASSERT here leaves only this lambda, not the test.
             m_app->settingsWindow()->close();
             m_window->activateWindow();
             ASSERT_TRUE(QTest::qWaitForWindowActive(m_window));
         },
         {QStringLiteral("settings.category.writing «Écriture»"),
          QStringLiteral("settings.category.appearance «Affichage»")}},
        {"composer",
         [&]() -> QWidget * {
             trigger("menu.write");
             QWidget *composer = nullptr;
             // EXPECT is used because ASSERT returns without a value, which a lambda returning a
             // widget does not allow. After a timeout the null result stops the test at the check
             // on root.
             EXPECT_TRUE(brivalen::test::waitFor([&] {
                 composer = qobject_cast<JournalComposeView *>(detail());
                 return composer != nullptr;
             }));
             return composer;
         },
         [&] { model().dismissPresentations(); },
         {QStringLiteral("journal.markdown.mode.visual «Visuel»"),
          QStringLiteral("journal.markdown.mode.raw «Markdown brut»")}},
        {"memo detail",
         [&]() -> QWidget * {
             model().openMemo(memo);
             QWidget *shown = nullptr;
             EXPECT_TRUE(brivalen::test::waitFor([&] {
                 shown = qobject_cast<MemoDetailView *>(detail());
                 return shown != nullptr;
             }));
             return shown;
         },
         [&] { model().dismissPresentations(); },
         {QStringLiteral("memo.forward «+15 s»")}},
        {"calendar",
         [&]() -> QWidget * {
             clickSidebar(SidebarItem::calendar());
             return detail();
         },
         [&] { clickSidebar(SidebarItem::allNotes()); }},
        {"reminders",
         [&]() -> QWidget * {
             clickSidebar(SidebarItem::reminders());
             return detail();
         },
         [&] { clickSidebar(SidebarItem::allNotes()); }},
        {"workspace",
         [&]() -> QWidget * {
             trigger("menu.knowledgeWorkspace");
             QDialog *sheet = nullptr;
             EXPECT_TRUE(brivalen::test::waitFor([&] {
                 sheet = view().presentedSheet(LibraryView::Sheet::knowledge);
                 // If the wait ends with a sheet that is still hidden, the pointer is returned all
                 // the same, and the wait for an exposed window then fails.
                 return sheet != nullptr && sheet->isVisible();
             }));
             return sheet;
         },
         [&] {
             // The sheet is asked for again rather than kept from open, and may be gone by now.
             if (QDialog *sheet = view().presentedSheet(LibraryView::Sheet::knowledge))
                 sheet->reject();
         }},
    };

    for (const View &shown : views) {
        switchTo("light");
        QWidget *root = shown.open();
        ASSERT_TRUE(root) << shown.name;
        ASSERT_TRUE(QTest::qWaitForWindowExposed(root->window())) << shown.name;
        // What the view reads once shown is in it before it is looked at.
        ASSERT_TRUE(brivalen::test::waitForAppPoolsIdle()) << shown.name;
        QStringList faults;
        QStringList checked;
        // The first pass looks at the view as it was opened, the second at the change, and the
        // third finds colours that stayed dark on the way back.
        for (const char *appearance : {"light", "dark", "light"}) {
            switchTo(appearance);
            faults += unreadable(root, appearance, &checked);
            faults += indistinct(root, appearance);
        }
        EXPECT_TRUE(faults.isEmpty()) << shown.name << ":\n" << faults.join(u'\n').toStdString();
        for (const QString &text : shown.texts) {
            // The list covers all three passes, so a text counts as checked if it was found in at
            // least one of them.
            EXPECT_TRUE(std::any_of(checked.cbegin(), checked.cend(),
                                    [&](const QString &what) { return what.contains(text); }))
                << shown.name << ": " << text.toStdString() << " was not checked among "
                << checked.join(u',').toStdString();
        }
        shown.close();
        // Work set off by closing is finished before the next view is opened.
        ASSERT_TRUE(brivalen::test::waitForAppPoolsIdle()) << shown.name;
    }
}

// The week open with events in it, switched light, dark and light: the grid is drawn on the
// appearance's backdrop, and the day titles above it and an event's title on its chip stand out.
TEST_F(LiveAppearanceTest, TheOpenWeekWithEventsFollowsASwitchOfAppearance)
{
    // The day comes from the application's own clock, so the events fall in the week that the
    // calendar opens on, whatever the date of the run.
    const QDate today = m_app->environment().clock()->now().toLocalTime().date();
    seedAppCalendars(*m_app,
                     {{QStringLiteral("Atelier de poterie"), today, 9},
                      {QStringLiteral("Fête du quartier"), today}},
                     QStringLiteral("Atelier"));
    switchTo("light");
    clickSidebar(SidebarItem::calendar());
    auto *overview =
        m_window->findChild<CalendarOverviewView *>(QStringLiteral("calendar.overview"));
    ASSERT_TRUE(overview);
    auto *week =
        overview->findChild<QAbstractButton *>(QStringLiteral("calendar.overview.period.week"));
    ASSERT_TRUE(week);
    week->click();
    CalendarTimelineView *timeline = overview->timeline();
    // The number of chips must match the events seeded above. Adding an event there means changing
    // it here.
    ASSERT_TRUE(brivalen::test::waitFor(
        [&] { return timeline->isVisible() && timeline->chips().size() == 2; }));
    auto *grid = timeline->findChild<QGraphicsView *>(QStringLiteral("calendar.timeline.grid"));
    auto *header = timeline->findChild<QGraphicsView *>(QStringLiteral("calendar.timeline.header"));
    ASSERT_TRUE(grid && header);

    // Where an item of a view's scene is in the window's screenshot.
    const auto inWindow = [&](QGraphicsView *view, const QRectF &sceneRect) {
        const QRect local = view->mapFromScene(sceneRect).boundingRect();
        return QRect(view->viewport()->mapTo(m_window, local.topLeft()), local.size());
    };
    // A spot of the grid beside the event, in another day's column, between two hour lines.
    QRectF spot;
    CalendarEventChipItem *timed = nullptr;
    // The chips are spread over two scenes, the grid's and the header's. The one in the grid is
    // needed to scroll to and to find an empty spot beside.
    for (CalendarEventChipItem *chip : timeline->chips())
        if (chip->scene() == grid->scene())
            timed = chip;
    ASSERT_TRUE(timed);
    // A chip outside the viewport would not be in the screenshot. The spot is taken at the chip's
    // height, so this brings it into view as well.
    grid->ensureVisible(timed);
    QApplication::processEvents();
    const QRectF chipRect = timed->sceneBoundingRect();
    for (QGraphicsItem *item : grid->scene()->items()) {
        auto *column = dynamic_cast<QGraphicsObject *>(item);
        // Leaving out the column that meets the chip keeps the event's colours out of the sample.
        // With a column starting at 200 and a chip at 540, the spot covers 208 to 238 across and
        // 548 to 578 down.
        if (column && column->objectName() == QStringLiteral("calendar.timeline.day") &&
            !column->sceneBoundingRect().intersects(chipRect)) {
            spot = QRectF(column->sceneBoundingRect().left() + 8, chipRect.top() + 8, 30, 30);
            break;
        }
    }
    ASSERT_FALSE(spot.isEmpty());
    QStringList faults;
    for (const char *appearance : {"light", "dark", "light"}) {
        switchTo(appearance);
        const QImage shot = m_window->grab().toImage();
        // Read after each switch, because the colour depends on the display's current traits.
        const QRgb backdrop =
            journalColor(JournalColor::backdrop, AppDisplay::shared().traits()).rgb();
        const auto fault = [&](const QString &what, const Area &area) {
            faults.append(QStringLiteral("%1 in %2: %3 on %4 (%5), backdrop %6")
                              .arg(what, QString::fromLatin1(appearance),
                                   QColor(area.foreground).name(), QColor(area.background).name())
                              .arg(area.contrast(), 0, 'f', 2)
                              .arg(QColor(backdrop).name()));
        };
        const Area night = areaOf(shot, inWindow(grid, spot));
        // A limit of 1.1 allows only a slight difference: #f5f5f5 on white gives about 1.09 and
        // passes, #f0f0f0 about 1.14 and does not.
        if (contrastRatio(night.background, backdrop) > 1.1)
            fault(QStringLiteral("the grid"), night);
        QStringList titles;
        for (QGraphicsItem *item : header->scene()->items()) {
            auto *title = dynamic_cast<CalendarTextButtonItem *>(item);
            if (!title || title->objectName() != QStringLiteral("calendar.timeline.title"))
                continue;
            const Area area = areaOf(shot, inWindow(header, title->sceneBoundingRect()));
            if (area.contrast() < 3.0 || contrastRatio(area.background, backdrop) > 1.1)
                fault(QStringLiteral("the day title «%1»").arg(title->text()), area);
            titles.append(title->text());
        }
        // Seven titles, one for each day, prove that the loop above did examine the header and did
        // not pass for lack of items.
        EXPECT_EQ(titles.size(), 7) << appearance;
        for (CalendarEventChipItem *chip : timeline->chips()) {
            // A chip has to be mapped through the view that shows its scene, as the two views
            // scroll and lie in different places.
            QGraphicsView *view = chip->scene() == header->scene() ? header : grid;
            const Area area = areaOf(shot, inWindow(view, chip->sceneBoundingRect()));
            if (area.contrast() < 3.0)
                fault(QStringLiteral("the chip «%1»")
                          .arg(chip->occurrence().object.summary().value_or(QString())),
                      area);
        }
    }
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
}

// The places sheet's "Fermer" is drawn black in the light appearance and white in the dark one,
// following a switch while the sheet is open.
TEST_F(LiveAppearanceTest, ThePlacesSheetCloseButtonIsBlackInLightAndWhiteInDark)
{
    addEntry(JournalPlace{QStringLiteral("Lisbonne"), 38.7, -9.1});
    model().model()->reload();
    // The sheet is opened only once the entry with its place has reached the state.
    ASSERT_TRUE(
        brivalen::test::waitFor([&] { return model().state().journalSummaries.size() == 1; }));
    switchTo("light");
    trigger("menu.places");
    QDialog *sheet = nullptr;
    ASSERT_TRUE(brivalen::test::waitFor([&] {
        sheet = view().presentedSheet(LibraryView::Sheet::places);
        return sheet && sheet->isVisible();
    }));
    auto *close = sheet->findChild<QPushButton *>(QStringLiteral("journal.places.close"));
    ASSERT_TRUE(close);
    struct Case {
        const char *appearance;
        QRgb text;
    };
    for (const Case &test : {Case{"light", qRgb(0, 0, 0)}, Case{"dark", qRgb(255, 255, 255)},
                             Case{"light", qRgb(0, 0, 0)}}) {
        switchTo(test.appearance);
        // The palette shows that the right colour was asked for, and the pixels below show that it
        // was drawn.
        EXPECT_EQ(close->palette().color(QPalette::ButtonText).rgb(), test.text) << test.appearance;
        // The strokes of the letters reach the text colour: the darkest pixel inside the button
        // in light, the lightest in dark.
        const QImage shot = close->grab().toImage();
        // The margin of 4 pixels keeps the button's border from being taken for a letter.
        const QRect inside = shot.rect().adjusted(4, 4, -4, -4);
        QRgb extreme = shot.pixel(inside.topLeft()) | 0xff000000;
        for (int y = inside.top(); y <= inside.bottom(); ++y) {
            for (int x = inside.left(); x <= inside.right(); ++x) {
                const QRgb pixel = shot.pixel(x, y) | 0xff000000;
                // Brightness decides which pixel wins. In light, a start at #f0f0f0 (240) gives
                // way to a smoothed edge of #808080 (128) and then to a stroke of #000000 (0),
                // after which nothing is darker.
                const bool further = test.text == qRgb(0, 0, 0) ? qGray(pixel) < qGray(extreme)
                                                                : qGray(pixel) > qGray(extreme);
                if (further)
                    extreme = pixel;
            }
        }
        // The match must be exact, not merely close. Names are compared so that a failure prints
        // readable colours.
        EXPECT_EQ(QColor(extreme).name(), QColor(test.text).name()) << test.appearance;
    }
    close->click();
    // Checked without a wait, so the click must clear the flag before it returns.
    EXPECT_FALSE(model().state().showPlaces);
}

} // namespace
} // namespace brivalen::test

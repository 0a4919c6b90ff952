/*
 * Drives the application's main window with seeded calendars, changes the language setting while
 * calendar screens are open, and compares what they show with fresh translation lookups. Expected
 * texts come from translated(), actual ones from shownTexts(), and expectShown() brings the two
 * together. The language lives in the shared application settings, so the fixture saves it before
 * a test and puts it back afterwards. Within a test, setLanguage() has to run before the expected
 * texts are computed, since they are resolved in the language in force at that moment. The screens
 * are located before the first switch and kept by pointer, so they must update in place.
 */
#include "app/calendar/CalendarDayDetailView.h"
#include "app/calendar/CalendarMonthView.h"
#include "app/calendar/CalendarObjectEditor.h"
#include "app/calendar/CalendarOccurrenceText.h"
#include "app/calendar/CalendarOccurrenceView.h"
#include "app/calendar/CalendarOverviewView.h"
#include "app/calendar/CalendarTaskListView.h"
#include "app/calendar/CalendarWorkspaceState.h"
#include "app/shell/MainWindow.h"
#include "tests/app/calendar/CalendarAppSeeding.h"
#include "tests/app/library/LibraryAppFixture.h"
#include "tests/support/TestWait.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QScopeGuard>
#include <QToolButton>

namespace brivalen::test {
namespace calendar_live_language_app {

// The lookup happens at call time, so the same arguments give another result after a switch.
// Context and source must match the catalogue entry exactly; when no entry is found, Qt returns
// the source text itself, which here is French.
QString translated(const char *context, const char *source)
{
    return QCoreApplication::translate(context, source);
}

// The texts a widget shows to its user: its own and those of every visible child.
QStringList shownTexts(const QWidget *root)
{
    QStringList texts{root->windowTitle()};
    for (const QWidget *widget : root->findChildren<QWidget *>()) {
        // Visibility is judged relative to root, so a child that was explicitly hidden is skipped
        // even though findChildren() returns it, at whatever depth it sits.
        if (!widget->isVisibleTo(root))
            continue;
        // A field contributes its placeholder, not its content, so text typed by the user has to
        // be checked separately. Widgets of other kinds add nothing.
        if (const auto *label = qobject_cast<const QLabel *>(widget))
            texts.append(label->text());
        else if (const auto *button = qobject_cast<const QAbstractButton *>(widget))
            texts.append(button->text());
        else if (const auto *field = qobject_cast<const QLineEdit *>(widget))
            texts.append(field->placeholderText());
    }
    return texts;
}

// Each of `expected` stands among the texts `root` shows.
void expectShown(const QWidget *root, const QStringList &expected)
{
    // One snapshot serves all the comparisons. contains() compares whole strings, so "Fin" is not
    // satisfied by a longer text that merely includes it, and a failure lists everything that was
    // shown.
    const QStringList shown = shownTexts(root);
    for (const QString &text : expected)
        EXPECT_TRUE(shown.contains(text))
            << text.toStdString() << " not among " << shown.join(u'|').toStdString();
}

// The calendar's screens open in the application's window while the language is switched in
// Réglages, one way and back: each shows the texts, dates and times of the language in force.
class CalendarLiveLanguageAppTest : public LibraryAppFixture {
protected:
    void SetUp() override
    {
        LibraryAppFixture::SetUp();
        // Read before the switch to French below, otherwise TearDown() would restore the test's
        // own value.
        m_language = AppSettings::shared().string(QLatin1String(AppSettings::language));
        setLanguage(QStringLiteral("fr"));
    }
    void TearDown() override
    {
        AppSettings::shared().setValue(QLatin1String(AppSettings::language), m_language);
        // Lets the reactions to the restored language run while the application and window still
        // exist, before the base fixture takes them down.
        QCoreApplication::processEvents();
        LibraryAppFixture::TearDown();
    }
    void setLanguage(const QString &code)
    {
        AppSettings::shared().setValue(QLatin1String(AppSettings::language), code);
        // Handling one batch of events can post further ones, so a single pass might return before
        // the widgets have caught up.
        for (int round = 0; round < 5; ++round)
            QCoreApplication::processEvents();
    }

    // Language setting found at the start of the test, written back by TearDown().
    QString m_language;
};

TEST_F(CalendarLiveLanguageAppTest, TheDayPanelTheEventWindowAndItsEditorFollowASwitch)
{
    // The day comes from the application's own clock, in local time, so that the seeded event
    // falls on the day the panel has selected; the wait below needs exactly one event there.
    const QDate today = m_app->environment().clock()->now().toLocalTime().date();
    seedAppCalendars(*m_app, {{QStringLiteral("Dentiste"), today, 10}}, QStringLiteral("Atelier"));
    m_window->resize(1600, 900);
    CalendarOverviewView *overview = openOverview(CalendarViewport::month);
    ASSERT_TRUE(overview);
    CalendarMonthView *month = overview->month();
    CalendarDayDetailView *detail = nullptr;
    // The panel is looked up again at each poll because it may not exist yet. The capture by
    // reference leaves the found pointer in detail for the rest of the test.
    ASSERT_TRUE(brivalen::test::waitFor([&] {
        detail = month->findChild<CalendarDayDetailView *>(QStringLiteral("calendar.day_detail"));
        return month->showsDetail() && detail && detail->isVisible() &&
               overview->model().events(overview->model().workspace().selectedDay()).size() == 1;
    }));
    // Kept as a copy, so its start stays usable for the expected day and time after later model
    // changes. constFirst() needs a non-empty list, which the wait has just established.
    const CalendarOccurrence occurrence =
        overview->model().events(overview->model().workspace().selectedDay()).constFirst();
    overview->model().openOccurrence(occurrence);
    CalendarOccurrenceView *inspector = nullptr;
    ASSERT_TRUE(brivalen::test::waitFor([&] {
        inspector = qobject_cast<CalendarOccurrenceView *>(overview->presentedSheet());
        return inspector && inspector->isVisible();
    }));
    auto *edit =
        inspector->findChild<QAbstractButton *>(QStringLiteral("calendar.occurrence.edit"));
    ASSERT_TRUE(edit);
    edit->click();
    CalendarObjectEditor *editor = nullptr;
    // The editor is found beneath the inspector, so it is one of its descendants, and
    // shownTexts(inspector) takes in the editor's texts as well.
    ASSERT_TRUE(brivalen::test::waitFor([&] {
        editor = inspector->findChild<CalendarObjectEditor *>();
        return editor && editor->isVisible();
    }));
    auto *summary = editor->findChild<QLineEdit *>(QStringLiteral("calendar.editor.summary"));
    ASSERT_TRUE(summary);
    // Differs from the seeded title "Dentiste", so a switch that reloaded the field from the event
    // would be noticed.
    summary->setText(QStringLiteral("Dentiste à 10 h"));

    // SetUp() left the language at French, so starting with English makes each of the three rounds
    // a real change. The last one repeats English on widgets that have already been translated
    // twice.
    for (const QString code : {QStringLiteral("en"), QStringLiteral("fr"), QStringLiteral("en")}) {
        SCOPED_TRACE(code.toStdString());
        setLanguage(code);
        const char *occurrenceContext = "brivalen::CalendarOccurrenceView";
        const char *editorContext = "brivalen::CalendarObjectEditor";
        const char *detailContext = "brivalen::CalendarDayDetailView";
        // The day panel beside the grid.
        auto *create =
            detail->findChild<QAbstractButton *>(QStringLiteral("calendar.day_detail.create"));
        ASSERT_TRUE(create);
        EXPECT_EQ(create->text(), translated(detailContext, "Nouvel événement"));
        const QStringList panel = shownTexts(detail);
        // The expected date is formatted after the switch, with the model's calendar, so it
        // follows the new language just as the panel must.
        EXPECT_TRUE(panel.contains(CalendarOccurrenceText::dateText(
            overview->model().workspace().selectedDay(), QStringLiteral("EEEEdMMMM"),
            overview->model().calendar())))
            << panel.join(u'|').toStdString();
        // The event's window: its labels, its day and its times.
        expectShown(
            inspector,
            {translated(occurrenceContext, "Événement"), translated(occurrenceContext, "Horaire"),
             translated(occurrenceContext, "Calendrier"), translated(occurrenceContext, "Modifier"),
             translated(occurrenceContext, "Fermer"), shortDayText(*occurrence.start),
             CalendarOccurrenceText::timeText(occurrence, *occurrence.start,
                                              overview->model().calendar())});
        // The editor over it, what was typed kept.
        expectShown(editor,
                    {translated(editorContext, "Modifier l'événement"),
                     translated(editorContext, "Début"), translated(editorContext, "Fin"),
                     translated(editorContext, "Toute la journée"),
                     translated(editorContext, "Lieu"), translated(editorContext, "Enregistrer"),
                     translated(editorContext, "Annuler"), translated(editorContext, "Supprimer"),
                     translated(editorContext, "Catégories, séparées par des virgules")});
        // Compared directly because shownTexts() reports only a field's placeholder.
        EXPECT_EQ(summary->text(), QStringLiteral("Dentiste à 10 h"));
    }
    // A day without events says so in the language in force.
    overview->model().workspace().setSelectedDay(
        overview->model().workspace().selectedDay().addDays(1));
    // The loop ended in English, so that is the language expected here. The panel's texts are
    // collected anew at each poll until the newly selected day is displayed.
    ASSERT_TRUE(brivalen::test::waitFor([&] {
        return shownTexts(detail).contains(
            translated("brivalen::CalendarDayDetailView", "Aucun événement ce jour-là."));
    }));
    // The editor closes first, since it is a descendant of the inspector.
    editor->reject();
    inspector->reject();
}

TEST_F(CalendarLiveLanguageAppTest, TheRemindersFollowASwitch)
{
    // Seeded with an empty event list; the empty-list message expected further down also needs the
    // reminders view to have nothing to display.
    seedAppCalendars(*m_app, {}, QStringLiteral("Atelier"));
    model().showCalendarDestination(LibraryViewModel::CalendarDestination::reminders);
    CalendarTaskListView *reminders = nullptr;
    ASSERT_TRUE(brivalen::test::waitFor([&] {
        reminders = m_window->findChild<CalendarTaskListView *>();
        return reminders && reminders->isVisible();
    }));
    auto *search = reminders->findChild<QLineEdit *>(QStringLiteral("calendar.reminders.search"));
    auto *refresh =
        reminders->findChild<QToolButton *>(QStringLiteral("calendar.reminders.refresh"));
    ASSERT_TRUE(search && refresh);
    const char *context = "brivalen::CalendarTaskListView";
    // The tile titles are looked up under the class name without its namespace, the other texts
    // under the qualified name. The two contexts are separate in the catalogue, so they can't be
    // interchanged.
    const char *tiles = "CalendarTaskListView";
    for (const QString code : {QStringLiteral("en"), QStringLiteral("fr")}) {
        SCOPED_TRACE(code.toStdString());
        setLanguage(code);
        expectShown(reminders,
                    {translated(context, "Rappels"), translated(context, "Actualiser"),
                     translated(context, "Nouveau rappel"), translated(tiles, "À faire"),
                     translated(tiles, "Aujourd’hui"), translated(tiles, "Planifiés"),
                     translated(tiles, "Terminés"), translated(context, "Rechercher un rappel"),
                     translated(context, "Aucun rappel à afficher")});
        // expectShown() accepts a text from any visible widget; these two checks tie the texts to
        // the refresh button and the search field themselves.
        EXPECT_EQ(refresh->text(), translated(context, "Actualiser"));
        EXPECT_EQ(search->placeholderText(), translated(context, "Rechercher un rappel"));
    }
}

} // namespace calendar_live_language_app
} // namespace brivalen::test

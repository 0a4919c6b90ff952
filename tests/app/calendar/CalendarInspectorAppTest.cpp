/*
 * Follows one event through its window in the running application: opened from the calendar,
 * edited and saved, then removed. The model opens the occurrence, the overview presents its window
 * as a sheet, and the editor is found inside that window. Both editors are opened through the same
 * helper, and each step waits for the previous one to show on screen, since the sheet and the
 * lists are polled rather than assumed ready.
 */
#include "app/calendar/CalendarObjectEditor.h"
#include "app/calendar/CalendarOccurrenceView.h"
#include "app/calendar/CalendarOverviewView.h"
#include "app/calendar/CalendarWorkspaceState.h"
#include "app/shell/MainWindow.h"
#include "tests/app/calendar/CalendarAppSeeding.h"
#include "tests/app/library/LibraryAppFixture.h"
#include "tests/support/TestWait.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>

namespace brivalen::test {
namespace calendar_inspector_app {

// The texts the sheet shows in its labels.
QStringList shownTexts(const QWidget *root)
{
    QStringList texts;
    // Visibility is taken relative to the root, so labels hidden inside the window are left out
    // whether or not the window itself is on screen.
    for (const QLabel *label : root->findChildren<QLabel *>())
        if (label->isVisibleTo(root))
            texts.append(label->text());
    return texts;
}

// The window of an event opened from the calendar, in the application's window.
class CalendarInspectorAppTest : public LibraryAppFixture {
protected:
    CalendarObjectEditor *openEditor(CalendarOccurrenceView *inspector)
    {
        auto *edit =
            inspector->findChild<QAbstractButton *>(QStringLiteral("calendar.occurrence.edit"));
        // ASSERT macros can't be used in a function that returns a value, so the failure is
        // recorded and null returned; callers check the pointer before using it.
        EXPECT_TRUE(edit);
        if (!edit)
            return nullptr;
        edit->click();
        CalendarObjectEditor *editor = nullptr;
        EXPECT_TRUE(brivalen::test::waitFor([&] {
            // The editor is looked up again at every poll, as it need not exist when the click
            // returns.
            editor = inspector->findChild<CalendarObjectEditor *>();
            return editor && editor->isVisible();
        }));
        return editor;
    }
};

// After "Enregistrer" the event's window shows what was saved; after "Supprimer" it closes.
TEST_F(CalendarInspectorAppTest, TheEventsWindowFollowsItsSaveAndClosesWithItsRemoval)
{
    const QDate today = m_app->environment().clock()->now().toLocalTime().date();
    seedAppCalendars(*m_app, {{QStringLiteral("Dentiste"), today, 10}}, QStringLiteral("Atelier"));
    m_window->resize(1600, 900);
    CalendarOverviewView *overview = openOverview(CalendarViewport::month);
    ASSERT_TRUE(overview);
    // The first event is taken from this list just below, which requires it not to be empty.
    ASSERT_TRUE(brivalen::test::waitFor([&] {
        return overview->model().events(overview->model().workspace().selectedDay()).size() == 1;
    }));
    overview->model().openOccurrence(
        overview->model().events(overview->model().workspace().selectedDay()).constFirst());
    // Closing may destroy the window; a QPointer then reads as null instead of dangling.
    QPointer<CalendarOccurrenceView> inspector;
    ASSERT_TRUE(brivalen::test::waitFor([&] {
        // The cast gives null while there is no sheet or a sheet of another kind, so the wait goes
        // on.
        inspector = qobject_cast<CalendarOccurrenceView *>(overview->presentedSheet());
        return inspector && inspector->isVisible();
    }));
    ASSERT_TRUE(shownTexts(inspector).contains("Dentiste"));

    CalendarObjectEditor *editor = openEditor(inspector);
    ASSERT_TRUE(editor);
    editor->findChild<QLineEdit *>(QStringLiteral("calendar.editor.summary"))
        ->setText(QStringLiteral("Dentiste, contrôle"));
    editor->findChild<QLineEdit *>(QStringLiteral("calendar.editor.categories"))
        ->setText(QStringLiteral("santé, rendez-vous"));
    editor->findChild<QAbstractButton *>(QStringLiteral("calendar.editor.save"))->click();
    ASSERT_TRUE(brivalen::test::waitFor([&] { return !editor->isVisible(); }));
    // Saving ends the editor alone: the event's window must outlive it.
    ASSERT_TRUE(inspector && inspector->isVisible());
    const QStringList shown = shownTexts(inspector);
    EXPECT_TRUE(shown.contains("Dentiste, contrôle")) << shown.join(u'|').toStdString();
    EXPECT_TRUE(shown.contains("santé, rendez-vous")) << shown.join(u'|').toStdString();
    // The list is searched for whole label texts. "Dentiste, contrôle" therefore doesn't count as
    // "Dentiste", and this check fails if the old title is still shown in a label.
    EXPECT_FALSE(shown.contains("Dentiste")) << shown.join(u'|').toStdString();
    // The occurrence the window holds must change too, not just its labels.
    EXPECT_EQ(inspector->occurrence().object.summary(), "Dentiste, contrôle");

    editor = openEditor(inspector);
    ASSERT_TRUE(editor);
    editor->deleteObject();
    // Destroyed and merely hidden both count as closed.
    ASSERT_TRUE(brivalen::test::waitFor([&] { return !inspector || !inspector->isVisible(); }));
    EXPECT_FALSE(overview->presentedSheet());
    // The removal must also reach the model, where the seeded event was the day's only one.
    EXPECT_TRUE(overview->model().events(overview->model().workspace().selectedDay()).isEmpty());
}

} // namespace calendar_inspector_app
} // namespace brivalen::test

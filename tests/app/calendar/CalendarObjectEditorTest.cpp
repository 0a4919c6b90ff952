#include "app/calendar/CalendarObjectEditor.h"

#include "tests/app/calendar/CalendarControllerFixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

namespace brivalen {
namespace {

using test::CalendarControllerFixture;

class CalendarObjectEditorTest : public CalendarControllerFixture {
protected:
    void SetUp() override
    {
        CalendarControllerFixture::SetUp();
        m_account.id = QUuid::createUuid();
        m_account.label = "Travail";
        m_account.server = "https://cal.example/";
        m_account.discovered = {collection("/cal/work/"), collection("/cal/home/")};
        m_account.readPaths = {"/cal/work/", "/cal/home/"};
        m_account.eventWritePath = "/cal/home/";
        EXPECT_TRUE(brivalen::test::waitForFuture(m_controller->addAccount(m_account, "pw")));
    }

    // Wall-clock times of the system's zone, which the editor works in.
    static QDateTime local(int day, int hour, int minute = 0)
    {
        return QDateTime(QDate(2026, 3, day), QTime(hour, minute), QTimeZone::systemTimeZone());
    }
    template <typename T> T *find(QWidget &root, const char *name)
    {
        T *widget = root.findChild<T *>(QString::fromLatin1(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }

    CalendarAccount m_account;
};

TEST_F(CalendarObjectEditorTest, NewEventStartsAfterTheNextFullHourOnTheProposedDay)
{
    const struct {
        QTime now;
        QTime start;
    } cases[] = {{QTime(10, 23), QTime(12, 0)},
                 {QTime(10, 0, 30), QTime(11, 0)},
                 {QTime(23, 40), QTime(1, 0)}};
    for (const auto &c : cases) {
        m_clock->current = QDateTime(QDate(2026, 3, 10), c.now, QTimeZone::systemTimeZone());
        CalendarObjectEditor editor(*m_controller, CalendarObject::Kind::event, std::nullopt,
                                    local(12, 0));
        EXPECT_EQ(editor.start(),
                  QDateTime(QDate(2026, 3, 12), c.start, QTimeZone::systemTimeZone()));
        EXPECT_EQ(editor.end(), editor.start().addSecs(3600));
    }
    m_clock->current = local(10, 22, 23);
    CalendarObjectEditor late(*m_controller, CalendarObject::Kind::event, std::nullopt,
                              local(12, 0));
    EXPECT_EQ(late.start(), local(12, 0));
    // The account's designated calendar is chosen first.
    CalendarObjectEditor editor(*m_controller, CalendarObject::Kind::event, std::nullopt,
                                local(12, 0));
    EXPECT_EQ(find<QComboBox>(editor, "calendar.editor.target")->currentIndex(), 1);
}

// The sheet opens with the keyboard in its title: the first words typed are the title.
TEST_F(CalendarObjectEditorTest, WhatIsTypedFirstIsTheTitle)
{
    for (const auto kind : {CalendarObject::Kind::task, CalendarObject::Kind::event}) {
        SCOPED_TRACE(kind == CalendarObject::Kind::task ? "task" : "event");
        CalendarObjectEditor editor(*m_controller, kind, std::nullopt, local(12, 0));
        editor.show();
        editor.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&editor));
        QWidget *focused = QApplication::focusWidget();
        ASSERT_TRUE(focused);
        QTest::keyClicks(focused, QStringLiteral("Acheter du pain"));
        EXPECT_EQ(find<QLineEdit>(editor, "calendar.editor.summary")->text(),
                  QStringLiteral("Acheter du pain"));
    }
}

TEST_F(CalendarObjectEditorTest, MovingTheStartKeepsTheLengthAndAnEndBeforeTheStartIsNeverSaved)
{
    m_clock->current = local(10, 8);
    CalendarObjectEditor editor(*m_controller, CalendarObject::Kind::event, std::nullopt,
                                local(12, 0));
    editor.show();
    find<QLineEdit>(editor, "calendar.editor.summary")->setText("  Réunion\t");
    QPushButton *save = find<QPushButton>(editor, "calendar.editor.save");
    EXPECT_TRUE(save->isEnabled());

    find<QDateTimeEdit>(editor, "calendar.editor.end")->setDateTime(local(12, 11));
    find<QDateTimeEdit>(editor, "calendar.editor.start")->setDateTime(local(12, 14));
    EXPECT_EQ(editor.end(), local(12, 16));
    EXPECT_TRUE(save->isEnabled());

    // The sheet says why it cannot be saved, and only then.
    auto *why = find<QLabel>(editor, "calendar.editor.endBeforeStart");
    EXPECT_FALSE(why->isVisible());
    find<QDateTimeEdit>(editor, "calendar.editor.end")->setDateTime(local(12, 13));
    EXPECT_FALSE(save->isEnabled());
    EXPECT_TRUE(why->isVisible());
    EXPECT_EQ(why->text(), "La fin est avant le début : changez l'une des deux pour enregistrer.");
    find<QDateTimeEdit>(editor, "calendar.editor.end")->setDateTime(local(12, 15));
    EXPECT_FALSE(why->isVisible());
    find<QLineEdit>(editor, "calendar.editor.categories")->setText("travail,, , client ,");
    save->click();
    ASSERT_EQ(m_controller->occurrences().size(), 1);
    const CalendarObject object = m_controller->occurrences().first().object;
    EXPECT_EQ(object.summary(), QStringLiteral("Réunion"));
    EXPECT_EQ(object.categories(), QStringList({"travail", "client"}));
    EXPECT_EQ(m_controller->occurrences().first().start, local(12, 14));
    EXPECT_EQ(m_controller->occurrences().first().end, local(12, 15));
    EXPECT_EQ(m_controller->outbox().writes.first().collectionPath, "/cal/home/");
}

TEST_F(CalendarObjectEditorTest, AllDaySelectionShowsItsLastDayAndWritesAnExclusiveEnd)
{
    CalendarSelection selection{{local(11, 0), local(14, 0)}, true};
    CalendarObjectEditor editor(*m_controller, CalendarObject::Kind::event, std::nullopt,
                                local(11, 0), selection);
    EXPECT_TRUE(editor.isAllDay());
    EXPECT_EQ(editor.end(), local(13, 0));
    find<QLineEdit>(editor, "calendar.editor.summary")->setText("Congrès");
    const CalendarObject::Draft draft = editor.makeDraft();
    ASSERT_TRUE(draft.start && draft.end);
    EXPECT_TRUE(draft.start->isAllDay());
    EXPECT_EQ(draft.end->date(QTimeZone::systemTimeZone()),
              std::optional<QDateTime>(local(14, 12)));
}

TEST_F(CalendarObjectEditorTest, ARecurringEventIsNotSavedAndItsRefusalShows)
{
    const QByteArray text = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Test//FR\r\n"
                            "BEGIN:VEVENT\r\nUID:r\r\nDTSTAMP:20260301T000000Z\r\n"
                            "DTSTART:20260302T090000Z\r\nDTEND:20260302T100000Z\r\n"
                            "RRULE:FREQ=WEEKLY\r\nSUMMARY:Hebdo\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n";
    m_controller->applyToCache(CalendarCachedObject("/cal/work/r.ics", "\"1\"", text),
                               "/cal/work/r.ics", m_account.id, "/cal/work/");
    m_controller->recompute();
    ASSERT_FALSE(m_controller->occurrences().isEmpty());
    const CalendarOccurrence weekly = m_controller->occurrences().first();
    CalendarObjectEditor editor(*m_controller, CalendarObject::Kind::event, weekly, local(2, 0));
    editor.show();
    EXPECT_FALSE(find<QPushButton>(editor, "calendar.editor.save")->isEnabled());
    EXPECT_EQ(find<QLabel>(editor, "calendar.editor.notice")->text(), "Fait partie d'une série.");
    // Beside its symbol.
    const QImage symbol = find<QLabel>(editor, "calendar.editor.notice.symbol")->pixmap().toImage();
    EXPECT_FALSE(symbol.isNull());
    EXPECT_NE(symbol.pixelColor(symbol.width() / 2, symbol.height() / 10).alpha(), 0);
    editor.deleteObject();
    EXPECT_EQ(editor.failure(), QStringLiteral("Brivalen ne modifie pas un objet récurrent ni un "
                                               "objet qui porte des participants."));
    EXPECT_TRUE(m_controller->outbox().writes.isEmpty());
}

// The task form's own controls carry no names: they are found by what they say.
QCheckBox *checkBox(QWidget &editor, const QString &text)
{
    for (QCheckBox *box : editor.findChildren<QCheckBox *>())
        if (box->text() == text)
            return box;
    ADD_FAILURE() << text.toStdString();
    return nullptr;
}

QComboBox *statusPicker(QWidget &editor)
{
    for (QComboBox *box : editor.findChildren<QComboBox *>())
        if (box->count() > 0 && box->itemText(0) == "À faire")
            return box;
    ADD_FAILURE() << "no status picker";
    return nullptr;
}

std::optional<CalendarObject> taskNamed(const CalendarController &calendars, const QString &name)
{
    for (const CalendarOccurrence &task : calendars.tasks())
        if (task.object.summary() == name)
            return task.object;
    return std::nullopt;
}

// A new task's form proposes its due date and state; what the user sets is what the to-do holds.
TEST_F(CalendarObjectEditorTest, TheTaskFormWritesWhatItShows)
{
    m_clock->current = local(10, 8);
    {
        CalendarObjectEditor editor(*m_controller, CalendarObject::Kind::task, std::nullopt,
                                    local(12, 0));
        editor.show();
        EXPECT_EQ(editor.windowTitle(), "Nouvelle tâche");
        EXPECT_EQ(find<QLineEdit>(editor, "calendar.editor.summary")->placeholderText(),
                  "Titre de la tâche");
        for (const char *eventOnly :
             {"calendar.editor.start", "calendar.editor.end", "calendar.editor.location",
              "calendar.editor.allday", "calendar.editor.delete"})
            EXPECT_EQ(editor.findChild<QWidget *>(eventOnly), nullptr) << eventOnly;
        QComboBox *status = statusPicker(editor);
        ASSERT_TRUE(status);
        QStringList states;
        for (int i = 0; i < status->count(); ++i)
            states << status->itemText(i);
        EXPECT_EQ(states, QStringList({"À faire", "En cours", "Terminé", "Annulé"}));
        EXPECT_EQ(status->currentIndex(), 0);
        EXPECT_TRUE(checkBox(editor, "Avec une échéance")->isChecked());
        EXPECT_EQ(editor.due(), local(12, 12));
        // Without a due date there is no whole day to choose and no date to set.
        checkBox(editor, "Avec une échéance")->setChecked(false);
        EXPECT_FALSE(checkBox(editor, "Jour entier")->isVisible());
        const QList<QDateTimeEdit *> dates = editor.findChildren<QDateTimeEdit *>();
        ASSERT_EQ(dates.size(), 1);
        EXPECT_FALSE(dates.first()->isEnabled());
        checkBox(editor, "Avec une échéance")->setChecked(true);
        EXPECT_TRUE(checkBox(editor, "Jour entier")->isVisible());
        EXPECT_TRUE(dates.first()->isEnabled());
        // A title of blanks is no title.
        QPushButton *save = find<QPushButton>(editor, "calendar.editor.save");
        find<QLineEdit>(editor, "calendar.editor.summary")->setText(" \t ");
        EXPECT_FALSE(save->isEnabled());
        find<QLineEdit>(editor, "calendar.editor.summary")->setText("x");
        EXPECT_TRUE(save->isEnabled());
    }

    struct Case {
        QString title; // as typed
        bool hasDue;
        bool wholeDay;
        int dueDay;
        QString state;
        QString categories;
        QString details;
        // What the to-do then holds.
        QString summary;
        JournalKnowledgeStatus status;
        QStringList categoriesWritten;
        std::optional<QString> detailsWritten;
    };
    const QList<Case> cases = {
        {"  Appeler Léa\t",
         true,
         false,
         14,
         "En cours",
         " devis,, , client ",
         " ",
         "Appeler Léa",
         JournalKnowledgeStatus::active,
         {"devis", "client"},
         " "},
        {"Sans date",
         false,
         false,
         14,
         "À faire",
         "",
         "",
         "Sans date",
         JournalKnowledgeStatus::inbox,
         {},
         std::nullopt},
        {"Journée",
         true,
         true,
         15,
         "Annulé",
         "maison",
         "Deux\nlignes",
         "Journée",
         JournalKnowledgeStatus::archived,
         {"maison"},
         "Deux\nlignes"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.summary.toStdString());
        CalendarObjectEditor editor(*m_controller, CalendarObject::Kind::task, std::nullopt,
                                    local(12, 0));
        editor.show();
        find<QLineEdit>(editor, "calendar.editor.summary")->setText(c.title);
        checkBox(editor, "Avec une échéance")->setChecked(c.hasDue);
        if (c.hasDue) {
            checkBox(editor, "Jour entier")->setChecked(c.wholeDay);
            editor.findChild<QDateTimeEdit *>()->setDateTime(local(c.dueDay, 12));
        }
        statusPicker(editor)->setCurrentText(c.state);
        find<QLineEdit>(editor, "calendar.editor.categories")->setText(c.categories);
        find<QPlainTextEdit>(editor, "calendar.editor.details")->setPlainText(c.details);
        find<QPushButton>(editor, "calendar.editor.save")->click();
        EXPECT_EQ(editor.failure(), std::nullopt);
        EXPECT_FALSE(editor.isVisible());

        const std::optional<CalendarObject> task = taskNamed(*m_controller, c.summary);
        ASSERT_TRUE(task);
        EXPECT_EQ(task->status(), c.status);
        EXPECT_EQ(task->categories(), c.categoriesWritten);
        EXPECT_EQ(task->details(), c.detailsWritten);
        const std::optional<ICalendarDate> due = task->due();
        ASSERT_EQ(due.has_value(), c.hasDue);
        if (!due)
            continue;
        EXPECT_EQ(due->isAllDay(), c.wholeDay);
        const std::optional<QDateTime> when = due->date(QTimeZone::systemTimeZone());
        ASSERT_TRUE(when);
        EXPECT_EQ(when->date(), QDate(2026, 3, c.dueDay));
        if (!c.wholeDay)
            EXPECT_EQ(*when, local(c.dueDay, 12));
    }
}

// An existing task opens with its values; removing its due date and marking it done rewrites it.
TEST_F(CalendarObjectEditorTest, AnEditedTaskShowsItsValuesAndKeepsWhatIsNotChanged)
{
    m_clock->current = local(10, 8);
    CalendarObject::Draft draft;
    draft.summary = "Relire le contrat";
    draft.due =
        ICalendarDate::makeInZone(local(13, 17), GregorianCalendar(QTimeZone::systemTimeZone()));
    draft.status = JournalKnowledgeStatus::active;
    draft.categories = {"travail", "client"};
    draft.details = "page 3";
    m_controller->create(draft, CalendarObject::Kind::task, m_account.id, "/cal/work/");
    const auto written = [&] {
        for (const CalendarOccurrence &task : m_controller->tasks())
            if (task.object.summary() == "Relire le contrat")
                return std::optional<CalendarOccurrence>(task);
        return std::optional<CalendarOccurrence>();
    };
    ASSERT_TRUE(written());

    CalendarObjectEditor editor(*m_controller, CalendarObject::Kind::task, written(),
                                local(13, 17));
    editor.show();
    EXPECT_EQ(editor.windowTitle(), "Modifier la tâche");
    EXPECT_EQ(find<QLineEdit>(editor, "calendar.editor.summary")->text(), "Relire le contrat");
    EXPECT_EQ(find<QLineEdit>(editor, "calendar.editor.categories")->text(), "travail, client");
    EXPECT_EQ(find<QPlainTextEdit>(editor, "calendar.editor.details")->toPlainText(), "page 3");
    EXPECT_EQ(statusPicker(editor)->currentText(), "En cours");
    EXPECT_TRUE(checkBox(editor, "Avec une échéance")->isChecked());
    EXPECT_FALSE(checkBox(editor, "Jour entier")->isChecked());
    EXPECT_EQ(editor.due(), local(13, 17));
    EXPECT_EQ(editor.findChild<QComboBox *>("calendar.editor.target"), nullptr);
    EXPECT_NE(editor.findChild<QPushButton *>("calendar.editor.delete"), nullptr);

    checkBox(editor, "Avec une échéance")->setChecked(false);
    statusPicker(editor)->setCurrentText("Terminé");
    find<QPushButton>(editor, "calendar.editor.save")->click();
    EXPECT_EQ(editor.failure(), std::nullopt);
    const std::optional<CalendarOccurrence> saved = written();
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->object.due(), std::nullopt);
    EXPECT_EQ(saved->object.status(), JournalKnowledgeStatus::done);
    EXPECT_EQ(saved->object.categories(), QStringList({"travail", "client"}));
    EXPECT_EQ(saved->object.details(), "page 3");
}

// Another client's event whose category holds a comma: a title-only edit writes its other values
// back exactly as they were read, while a changed categories field is split at its commas.
TEST_F(CalendarObjectEditorTest, ATitleOnlyEditKeepsAnotherClientsValuesAsRead)
{
    const QByteArray theirs =
        "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Autre client//FR\r\nBEGIN:VEVENT\r\n"
        "UID:atelier-autre\r\nDTSTAMP:20260301T000000Z\r\nSUMMARY:Atelier\r\n"
        "LOCATION:Salle 2\\nBâtiment B\r\nCATEGORIES:Réunion\\, importante,Projet\r\n"
        "DTSTART:20260311T100000Z\r\nDTEND:20260311T110000Z\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n";
    m_server->change("/cal/work/atelier.ics", theirs);
    m_controller->setVisibleMonth(local(11, 12));
    wait(m_controller->refresh());
    const auto atelier = [&](const QString &summary) {
        for (const CalendarOccurrence &event : m_controller->occurrences())
            if (event.object.summary() == summary)
                return std::optional<CalendarOccurrence>(event);
        return std::optional<CalendarOccurrence>();
    };
    ASSERT_TRUE(atelier("Atelier"));
    ASSERT_EQ(atelier("Atelier")->object.categories(),
              QStringList({"Réunion, importante", "Projet"}));

    struct Case {
        const char *name;
        const char *summary;
        std::optional<QString> categories; // typed into the field; none: left alone
        QStringList written;
        QByteArray onServer;
    };
    const Case cases[] = {
        {"title only",
         "Atelier revu",
         std::nullopt,
         {"Réunion, importante", "Projet"},
         "CATEGORIES:Réunion\\, importante,Projet\r\n"},
        {"categories typed",
         "Atelier final",
         QString("Réunion, Projet"),
         {"Réunion", "Projet"},
         "CATEGORIES:Réunion,Projet\r\n"},
    };
    QString current = "Atelier";
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        CalendarObjectEditor editor(*m_controller, CalendarObject::Kind::event, atelier(current),
                                    local(11, 12));
        editor.show();
        find<QLineEdit>(editor, "calendar.editor.summary")->setText(c.summary);
        if (c.categories)
            find<QLineEdit>(editor, "calendar.editor.categories")->setText(*c.categories);
        find<QPushButton>(editor, "calendar.editor.save")->click();
        ASSERT_EQ(editor.failure(), std::nullopt);
        current = c.summary;
        const std::optional<CalendarOccurrence> saved = atelier(current);
        ASSERT_TRUE(saved);
        EXPECT_EQ(saved->object.categories(), c.written);
        EXPECT_EQ(saved->object.location(), "Salle 2\nBâtiment B");
        waitForIdle();
        const QByteArray stored = m_server->object("/cal/work/atelier.ics");
        EXPECT_TRUE(stored.contains(c.onServer)) << stored.toStdString();
        EXPECT_TRUE(stored.contains("LOCATION:Salle 2\\nBâtiment B\r\n")) << stored.toStdString();
    }
}

} // namespace
} // namespace brivalen

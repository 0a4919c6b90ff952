#include "app/calendar/CalendarObjectEditor.h"

#include "tests/app/calendar/CalendarControllerFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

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
        m_controller->addAccount(m_account, "pw");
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

    find<QDateTimeEdit>(editor, "calendar.editor.end")->setDateTime(local(12, 13));
    EXPECT_FALSE(save->isEnabled());
    find<QDateTimeEdit>(editor, "calendar.editor.end")->setDateTime(local(12, 15));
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

} // namespace
} // namespace brivalen

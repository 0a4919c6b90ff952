#include "app/compose/JournalComposeView.h"
#include "tests/app/library/LibraryAppFixture.h"
#include "tests/support/TestWait.h"

#include <QApplication>
#include <QDialog>
#include <QLayout>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>

namespace brivalen::test {
namespace {

class LibraryDetailColumnAppTest : public LibraryAppFixture {
protected:
    QWidget *detailColumn() { return view().columns()->detailColumn(); }

    // The widgets the detail column lays out and shows.
    QList<QWidget *> shownInDetail()
    {
        QList<QWidget *> shown;
        QLayout *layout = detailColumn()->layout();
        for (int i = 0; i < layout->count(); ++i)
            if (QWidget *widget = layout->itemAt(i)->widget(); widget && widget->isVisible())
                shown.append(widget);
        return shown;
    }

    // The detail column shows the placeholder alone, filling it.
    void expectOnePlaceholder()
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        const QList<QWidget *> shown = shownInDetail();
        ASSERT_EQ(shown.size(), 1);
        EXPECT_EQ(shown.first()->objectName(), QStringLiteral("journal.detail.placeholder"));
        EXPECT_EQ(detailColumn()
                      ->findChildren<QWidget *>(QStringLiteral("journal.detail.placeholder"))
                      .size(),
                  1);
        EXPECT_EQ(shown.first()->geometry(), detailColumn()->rect());
    }

    JournalComposeView *openedComposer()
    {
        JournalComposeView *composer = nullptr;
        EXPECT_TRUE(brivalen::test::waitFor([&] {
            composer = qobject_cast<JournalComposeView *>(view().columns()->detailWidget());
            return composer && composer->model().draftReady();
        }));
        return composer;
    }

    void goBack(JournalComposeView *composer)
    {
        QPointer<JournalComposeView> guard(composer);
        auto *back = composer->findChild<QToolButton *>(QStringLiteral("journal.cancel"));
        ASSERT_TRUE(back);
        ASSERT_TRUE(back->isVisible());
        QTest::mouseClick(back, Qt::LeftButton);
        ASSERT_TRUE(brivalen::test::waitFor([&] { return !guard; }));
    }
};

TEST_F(LibraryDetailColumnAppTest, LeavingTheRecorderAndTheComposerLeavesOnePlaceholder)
{
    expectOnePlaceholder();

    // The entry recorder ("Mémo vocal" of the agenda): its dictaphone is dismissed, then the
    // composer's back arrow is used.
    model().startVoiceEntry();
    JournalComposeView *recorder = openedComposer();
    ASSERT_TRUE(recorder);
    QPointer<QDialog> dictaphone;
    ASSERT_TRUE(brivalen::test::waitFor([&] {
        for (QWidget *widget : QApplication::topLevelWidgets())
            if (widget->objectName() == QStringLiteral("journal.audio") && widget->isVisible())
                dictaphone = qobject_cast<QDialog *>(widget);
        return dictaphone != nullptr;
    }));
    auto *cancel = dictaphone->findChild<QPushButton *>(QStringLiteral("journal.audio.cancel"));
    ASSERT_TRUE(cancel);
    QTest::mouseClick(cancel, Qt::LeftButton);
    ASSERT_TRUE(brivalen::test::waitFor([&] { return !dictaphone || !dictaphone->isVisible(); }));
    // What was said is written before the back arrow is used: the arrow goes back to the
    // placeholder, the written entry being in the vault; opened again, its own back arrow goes
    // back there too.
    recorder->model().setText(QStringLiteral("Une note dite"));
    recorder->model().save(false);
    ASSERT_TRUE(brivalen::test::waitFor(
        [&] { return !recorder->model().saving() && !recorder->model().hasChanges(); }));
    ASSERT_TRUE(recorder->model().currentRevision());
    const JournalEntryFile file = *recorder->model().currentRevision();
    goBack(recorder);
    expectOnePlaceholder();
    EXPECT_EQ(currentRevision(file.id).text, QStringLiteral("Une note dite"));
    model().openPage(file);
    JournalComposeView *written = openedComposer();
    ASSERT_TRUE(written);
    EXPECT_EQ(written->model().text(), QStringLiteral("Une note dite"));
    goBack(written);
    expectOnePlaceholder();

    // A new entry left without a word, by its back arrow.
    model().composeEntry(false);
    JournalComposeView *composer = openedComposer();
    ASSERT_TRUE(composer);
    // The composer fills the column once its layout has run: no band above it.
    EXPECT_EQ(shownInDetail(), QList<QWidget *>{composer});
    EXPECT_TRUE(brivalen::test::waitFor([&] { return composer->geometry().top() == 0; }))
        << composer->geometry().top();
    goBack(composer);
    expectOnePlaceholder();
}

} // namespace
} // namespace brivalen::test

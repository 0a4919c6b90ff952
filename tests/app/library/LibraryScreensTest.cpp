// Renders the library's and the journal audio's screens from a fixture vault, in the light and
// the dark appearance, and checks that each shows something. With BRIVALEN_SCREENSHOTS set to a
// folder, the pictures are saved there for people to look at.
#include "app/audio/ImportView.h"
#include "app/audio/JournalAudioCaptureView.h"
#include "app/audio/JournalAudioTranscriptView.h"
#include "app/journal/TrashView.h"
#include "app/kit/AppDisplay.h"
#include "app/library/MemoDetailView.h"
#include "app/services/AppPreferences.h"
#include "platform/audio/FfmpegAudioAnalyzer.h"
#include "tests/app/library/LibraryFixture.h"
#include "tests/support/TestWait.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTest>
#include <QTextEdit>

namespace brivalen {
namespace {

using test::utc;

// Both tests run the same pass, render(), on one fixture vault and differ in the appearance they
// ask for. Views are built in inner blocks, so each is destroyed before render() moves on to the
// next screen or changes the store again.
class LibraryScreensTest : public test::LibraryFixture {
protected:
    void TearDown() override
    {
        // The settings and the display object are shared by the whole process and outlive the
        // fixture. Without this reset a dark run would carry over into whichever test comes next.
        AppSettings::shared().remove(QLatin1String(AppSettings::appearance));
        AppDisplay::shared().refresh();
        LibraryFixture::TearDown();
    }

    // Every text the screen shows: labels, fields, buttons and the rows of its lists.
    static QString shownText(QWidget &screen)
    {
        QStringList texts;
        for (QWidget *widget : screen.findChildren<QWidget *>()) {
            // isVisibleTo() asks whether the widget would show if the screen did, so hidden pages
            // and their children are left out even when the screen itself isn't on display yet.
            if (!widget->isVisibleTo(&screen))
                continue;
            // The first matching type wins and a widget of no listed type adds nothing. For item
            // views the top-level rows are read through the model, so rows scrolled out of sight
            // count and children of a tree's rows don't.
            if (auto *label = qobject_cast<QLabel *>(widget))
                texts << label->text();
            else if (auto *line = qobject_cast<QLineEdit *>(widget))
                texts << line->text();
            else if (auto *plain = qobject_cast<QPlainTextEdit *>(widget))
                texts << plain->toPlainText();
            else if (auto *rich = qobject_cast<QTextEdit *>(widget))
                texts << rich->toPlainText();
            else if (auto *button = qobject_cast<QAbstractButton *>(widget))
                texts << button->text();
            else if (auto *view = qobject_cast<QAbstractItemView *>(widget); view && view->model())
                for (int row = 0; row < view->model()->rowCount(); ++row)
                    for (int column = 0; column < view->model()->columnCount(); ++column)
                        texts << view->model()->index(row, column).data().toString();
        }
        // One text per line keeps an expected phrase from matching across two neighbouring
        // widgets.
        return texts.join(QLatin1Char('\n'));
    }

    // Saves the picture when asked, checks that it is not one flat colour and that it shows the
    // texts given.
    void check(QWidget &screen, const QString &name, const QString &appearance,
               const QStringList &shown = {})
    {
        const QString text = shownText(screen);
        // These are EXPECTs, so a missing text is reported together with everything that was
        // found, and the picture is still taken afterwards.
        for (const QString &expected : shown)
            EXPECT_TRUE(text.contains(expected))
                << name.toStdString() << " lacks " << expected.toStdString() << " in\n"
                << text.toStdString();
        // Lets pending layout and update events run first, so that the grab shows the settled
        // screen.
        QCoreApplication::processEvents();
        const QImage image = screen.grab().toImage();
        // A fatal failure here leaves check() alone; render() carries on with its next screen.
        ASSERT_FALSE(image.isNull()) << name.toStdString();
        const QByteArray folder = qgetenv("BRIVALEN_SCREENSHOTS");
        // Saved before the colour test, so a screen that fails as empty can still be looked at.
        // The name joins screen and appearance, for example trash-empty-dark.png.
        if (!folder.isEmpty())
            image.save(QString::fromLocal8Bit(folder) + QLatin1Char('/') + name + QLatin1Char('-') +
                       appearance + QStringLiteral(".png"));
        // Samples one pixel in seven each way and stops at the third distinct colour. A plain
        // background gives 1 and fails; a background with text gives more, since smoothed glyph
        // edges add shades of their own.
        QSet<QRgb> colours;
        for (int y = 0; y < image.height() && colours.size() < 3; y += 7)
            for (int x = 0; x < image.width() && colours.size() < 3; x += 7)
                colours.insert(image.pixel(x, y));
        EXPECT_GE(colours.size(), 3) << name.toStdString() << " looks empty";
    }

    // Walks through the screens in a fixed order, the later ones relying on what the earlier steps
    // left in the store. A failed ASSERT in this method ends the walk, so the screens after it go
    // unchecked.
    void render(const QString &appearance)
    {
        AppSettings::shared().setValue(QLatin1String(AppSettings::appearance), appearance);
        // The stored setting has to be applied before any view is built, so that each one starts
        // in the appearance under test.
        AppDisplay::shared().refresh();

        const Memo memo = addMemo(utc(2025, 2, 14, 18, 30), 1, QStringLiteral("Dîner chez Léa"),
                                  {QStringLiteral("Famille"), QStringLiteral("Anniversaire")},
                                  QStringLiteral("Toute la famille était là. Gâteau au chocolat."));
        MemoMetadata detailed = memo.metadata;
        detailed.markers = QList<Marker>{{12000}, {47500}};
        detailed.location = MemoLocation{48856600, 2352200, 15};
        m_environment->store().update(detailed);
        // Starts from the memo's own metadata, so this copy differs from it in title and note
        // alone and reads as a rival version of the same memo.
        MemoMetadata other = memo.metadata;
        other.title = QStringLiteral("Dîner chez Léa et Paul");
        other.note = QStringLiteral("Écrit sur l'autre ordinateur.");
        // chopped(5) takes off the five characters of ".json", so "x.json" gives
        // "x.conflict-portable-20250215T091500Z.json" beside the original.
        test::writeFile(memo.metadataURL.chopped(5) +
                            QStringLiteral(".conflict-portable-20250215T091500Z.json"),
                        MemoMetadataCoder::encode(other));
        // The second copy isn't valid JSON, which puts a conflict that can't be decoded next to
        // one that can.
        test::writeFile(memo.metadataURL.chopped(5) +
                            QStringLiteral(".conflict-tablette-20250216T101500Z.json"),
                        "{ illisible");
        // The files above were written behind the model's back; it has to reload and finish its
        // pass before the detail view is made from it.
        model().reload();
        waitForPass();

        MemoDetailView::Services services;
        // Stands in for speech recognition with a fixed sentence, which the check below can then
        // look for.
        services.transcribe = [](const QString &, const QString &, const std::atomic_bool *) {
            return QStringLiteral("Bonjour à tous, merci d'être venus ce soir.");
        };
        {
            MemoDetailView detail(memo, model(), services);
            detail.resize(700, 1700);
            detail.show();
            // The spy is connected before start(). Its wait() counts emissions that arrive while
            // it waits, so the signal has to come from the event loop and not from inside start().
            QSignalSpy finished(detail.transcription(), &TranscriptReviewPanel::finished);
            detail.transcription()->start();
            ASSERT_TRUE(finished.wait(brivalen::test::waitLimitMs));
            check(detail, QStringLiteral("memo-detail"), appearance,
                  {QStringLiteral("Dîner chez Léa"), QStringLiteral("Famille"),
                   QStringLiteral("Bonjour à tous, merci d'être venus ce soir.")});
        }

        // One trashed memo has a title and one has none, so the list is also drawn with an
        // untitled row.
        trashMemo(QStringLiteral("Réunion de chantier"), utc(2025, 3, 1), 2);
        trashMemo(QString(), utc(2025, 2, 8), 3);
        {
            TrashView trash(*m_environment, m_sync);
            QSignalSpy published(&trash, &TrashView::journalPublished);
            trash.show();
            ASSERT_TRUE(published.wait(brivalen::test::waitLimitMs));
            check(trash, QStringLiteral("trash"), appearance,
                  {QStringLiteral("Réunion de chantier")});
        }
        // Removes what the trash still holds, so that the next view shows its empty state. That
        // state has no expected text and is checked by its colours alone.
        for (const Memo &left : m_environment->store().trashContents().memos)
            m_environment->store().remove(left);
        {
            TrashView empty(*m_environment, m_sync);
            QSignalSpy published(&empty, &TrashView::journalPublished);
            empty.show();
            ASSERT_TRUE(published.wait(brivalen::test::waitLimitMs));
            check(empty, QStringLiteral("trash-empty"), appearance);
        }

        {
            // The analyzer and transcoder are the real FFmpeg ones, so the files below go through
            // actual decoding. The memo list is read from the model at each call, and the last two
            // callbacks do nothing.
            ImportModel::Services importServices{
                {m_environment->layout(), m_environment->store(), m_environment->metadataFactory()},
                m_clock,
                std::make_shared<FfmpegAudioAnalyzer>(),
                std::make_shared<FfmpegAudioTranscoder>(),
                [this] { return model().memos(); },
                [] {},
                [](const MemoID &) {}};
            ImportView import(importServices, &model());
            import.show();
            // One name carries a date, a time and a title, the other is a bare word; one file is
            // WAV, the other AAC in an M4A container.
            const QString tone = test::makeTone(
                m_root.filePath(QStringLiteral("2025-02-14 18h30 – Dîner.wav")), 1.0, 48000, 1);
            const QString plain =
                test::makeTone(m_root.filePath(QStringLiteral("note.m4a")), 2.0, 48000, 1,
                               {QStringLiteral("-c:a"), QStringLiteral("aac")});
            QSignalSpy idle(import.model(), &ImportModel::idle);
            import.enqueue({tone, plain});
            ASSERT_TRUE(idle.wait(brivalen::test::waitLimitMs));
            check(import, QStringLiteral("import"), appearance, {QStringLiteral("note")});
        }

        {
            // Nothing is recorded here: the view is pictured as it stands right after opening.
            JournalAudioCaptureView dictaphone({}, nullptr);
            dictaphone.show();
            check(dictaphone, QStringLiteral("dictaphone"), appearance);
        }

        {
            // The bytes aren't real audio, which is fine because the recogniser passed in ignores
            // them. The panel starts with the line "gardé", so finding "La route longeait la mer."
            // shows that the new result reached the screen.
            JournalAudioTranscriptView panel(
                JournalAudio{QByteArray("audio"), 40.0}, true, {{0, QStringLiteral("gardé")}}, {},
                [](const QByteArray &, const std::atomic_bool *) {
                    return TranscriptRecognition{
                        QStringLiteral("texte"),
                        {{0, QStringLiteral("Nous sommes partis tôt le matin.")},
                         {15, QStringLiteral("La route longeait la mer.")},
                         {31, QStringLiteral("Arrivés à midi, pique-nique sur la plage.")}}};
                },
                nullptr, nullptr);
            panel.resize(560, 420);
            panel.show();
            QSignalSpy finished(&panel, &JournalAudioTranscriptView::transcriptionFinished);
            panel.startTranscription();
            ASSERT_TRUE(finished.wait(brivalen::test::waitLimitMs));
            check(panel, QStringLiteral("transcript-panel"), appearance,
                  {QStringLiteral("La route longeait la mer.")});
        }
    }

    void trashMemo(const QString &title, const QDateTime &day, int number)
    {
        // The number shifts the recording time by that many seconds, so memos 2 and 3 start one
        // second apart and don't share a time. The day passed in is the trashing date, separate
        // from the recording date.
        const Memo memo = addMemo(utc(2025, 1, 1).addSecs(number), number, title);
        m_environment->store().trash(memo, day);
    }
};

TEST_F(LibraryScreensTest, LightScreensShowTheirContent)
{
    render(QStringLiteral("light"));
}

// GoogleTest builds a new fixture object for each test, so this one doesn't depend on the light
// one having run.
TEST_F(LibraryScreensTest, DarkScreensShowTheirContent)
{
    render(QStringLiteral("dark"));
}

} // namespace
} // namespace brivalen

#include "app/audio/TranscriptReviewPanel.h"
#include "app/calendar/CalendarOverviewView.h"
#include "app/compose/JournalAttachmentsSidebar.h"
#include "app/compose/JournalComposeSheets.h"
#include "app/compose/JournalComposeView.h"
#include "app/journal/JournalEntriesSection.h"
#include "app/journal/TrashView.h"
#include "app/kit/AppDisplay.h"
#include "app/library/LibraryColumns.h"
#include "app/library/LibraryKnowledgeNavigation.h"
#include "app/library/LibraryPageActions.h"
#include "app/library/LibraryTimelineDelegate.h"
#include "app/library/LibraryTimelineView.h"
#include "app/library/MemoDetailView.h"
#include "app/services/AppLanguageState.h"
#include "app/shell/BrivalenApp.h"
#include "app/shell/MainWindow.h"
#include "app/workspace/JournalKnowledgeRowDelegate.h"
#include "app/workspace/JournalKnowledgeRowsModel.h"
#include "app/workspace/JournalKnowledgeWorkspaceView.h"
#include "tests/app/calendar/CalendarAppSeeding.h"
#include "tests/app/library/LibraryAppFixture.h"
#include "tests/app/services/AppPoolsWait.h"
#include "tests/app/shell/AppearanceWalk.h"
#include "tests/app/shell/LanguageWalk.h"
#include "tests/app/shell/TextSizeWalk.h"
#include "tests/core/vault/VaultFixtures.h"
#include "tests/support/TestFiles.h"
#include "tests/support/TestWait.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsTextItem>
#include <QGraphicsView>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QPushButton>
#include <QTranslator>

#include <algorithm>

namespace brivalen::test {
namespace {

// Every text a person sees in a window: titles, labels, buttons, pickers, placeholders, the rows
// of lists and trees, the texts of drawn scenes and the menus, each with the kind and name of the
// widget that shows it.
void collectRows(const QAbstractItemView *view, const QModelIndex &parent, QStringList &texts,
                 const QString &where)
{
    const QAbstractItemModel *model = view->model();
    for (int row = 0; row < model->rowCount(parent); ++row) {
        const QModelIndex index = model->index(row, 0, parent);
        const QString shown = index.data(Qt::DisplayRole).toString();
        texts << where + shown;
        // What a row says beside its title (its date, its state), as it is read aloud.
        const QString spoken = index.data(Qt::AccessibleTextRole).toString();
        if (!spoken.isEmpty() && spoken != shown)
            texts << where + QStringLiteral("spoken: ") + spoken;
        // The lines under a workspace row's title (its status, its due date).
        if (qobject_cast<const JournalKnowledgeRowsModel *>(model))
            for (const QString &detail :
                 index.data(JournalKnowledgeRowDelegate::detailRole).toStringList())
                texts << where + QStringLiteral("detail: ") + detail;
        if (model->hasChildren(index))
            collectRows(view, index, texts, where);
    }
}

void collectMenu(const QList<QAction *> &actions, QStringList &texts)
{
    for (const QAction *action : actions) {
        if (!action->isVisible() || action->isSeparator())
            continue;
        texts << QStringLiteral("menu: ") + action->text();
        if (action->menu())
            collectMenu(action->menu()->actions(), texts);
    }
}

// Every text a person sees in a window, or in one part of it.
QStringList visibleTexts(QWidget *root)
{
    QWidget *window = root->window();
    QStringList texts{QStringLiteral("window: ") + window->windowTitle()};
    const auto add = [&](const QWidget *widget, const QString &text) {
        if (!text.trimmed().isEmpty())
            texts << QString::fromLatin1(widget->metaObject()->className()) + QLatin1Char('(') +
                         widget->objectName() + QStringLiteral("): ") + text;
    };
    for (QWidget *widget : root->findChildren<QWidget *>()) {
        if (!widget->isVisible() || widget->window() != window)
            continue;
        add(widget, widget->toolTip());
        if (auto *label = qobject_cast<QLabel *>(widget))
            add(widget, label->text());
        else if (auto *button = qobject_cast<QAbstractButton *>(widget))
            add(widget, button->text());
        else if (auto *combo = qobject_cast<QComboBox *>(widget))
            for (int i = 0; i < combo->count(); ++i)
                add(widget, combo->itemText(i));
        else if (auto *line = qobject_cast<QLineEdit *>(widget))
            add(widget, line->placeholderText());
        else if (auto *group = qobject_cast<QGroupBox *>(widget))
            add(widget, group->title());
        else if (auto *menuBar = qobject_cast<QMenuBar *>(widget))
            collectMenu(menuBar->actions(), texts);
        if (auto *view = qobject_cast<QAbstractItemView *>(widget); view && view->model())
            collectRows(view, view->rootIndex(), texts,
                        QStringLiteral("row(") + widget->objectName() + QStringLiteral("): "));
        if (auto *graphics = qobject_cast<QGraphicsView *>(widget); graphics && graphics->scene())
            for (const QGraphicsItem *item : graphics->scene()->items()) {
                if (!item->isVisible())
                    continue;
                if (auto *simple = dynamic_cast<const QGraphicsSimpleTextItem *>(item))
                    add(widget, simple->text());
                else if (auto *rich = dynamic_cast<const QGraphicsTextItem *>(item))
                    add(widget, rich->toPlainText());
            }
    }
    texts.sort();
    return texts;
}

// What one of the two lists holds and the other does not.
QString differences(const QStringList &live, const QStringList &fresh)
{
    QStringList onlyLive = live;
    QStringList onlyFresh = fresh;
    for (const QString &text : fresh)
        onlyLive.removeOne(text);
    for (const QString &text : live)
        onlyFresh.removeOne(text);
    if (onlyLive.isEmpty() && onlyFresh.isEmpty())
        return {};
    return QStringLiteral("after the change only:\n  ") + onlyLive.join(QStringLiteral("\n  ")) +
           QStringLiteral("\nat a fresh start only:\n  ") + onlyFresh.join(QStringLiteral("\n  "));
}

// Notes every text of the application translated while it records that the application's own
// English file has no translation for.
class UntranslatedTexts : public QTranslator {
public:
    UntranslatedTexts() { EXPECT_TRUE(m_english.load(QStringLiteral(":/i18n/brivalen_en.qm"))); }

    QString translate(const char *context, const char *sourceText, const char *disambiguation,
                      int n) const override
    {
        const QLatin1String name(context);
        // Qt's own texts are English in their source.
        const bool qt =
            name.startsWith(QLatin1Char('Q')) && !name.startsWith(QLatin1String("brivalen::"));
        if (recording && !qt && sourceText && *sourceText &&
            m_english.translate(context, sourceText, disambiguation, n).isNull())
            missing.insert(name + QStringLiteral(": ") + QString::fromUtf8(sourceText));
        return {};
    }
    bool isEmpty() const override { return false; }

    bool recording = false;
    mutable QSet<QString> missing;

private:
    QTranslator m_english;
};

// A state of the application in which the language is switched: how the user brings it on and
// leaves it, and what comes once the language has changed (a transcript recognised after the
// switch).
struct LanguageWalkState {
    QString name;
    std::function<void()> open;
    std::function<void()> close = [] {};
    std::function<void()> afterSwitch = [] {};
};

// The widget of that name once shown, in any window.
QWidget *shownWidget(const QString &name)
{
    QWidget *found = nullptr;
    EXPECT_TRUE(brivalen::test::waitFor([&] {
        for (QWidget *widget : QApplication::allWidgets())
            if (widget->objectName() == name && widget->isVisible())
                found = widget;
        return found != nullptr;
    }));
    return found;
}

void rejectShown(const QString &name)
{
    if (auto *dialog = qobject_cast<QDialog *>(shownWidget(name)))
        dialog->reject();
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

class LiveLanguageTest : public LibraryAppFixture {
protected:
    void SetUp() override
    {
        LibraryAppFixture::SetUp();
        // A note of yesterday, in the timeline under its month and in the workspace.
        JournalEntry::Fields fields;
        fields.id = QUuid::createUuid();
        fields.createdAt = m_app->environment().clock()->now().addDays(-1);
        fields.text = QStringLiteral("Réparer le vélo\nLa chaîne saute.");
        JournalKnowledge knowledge;
        knowledge.status = JournalKnowledge::Status::inbox;
        knowledge.dueAt = m_app->environment().clock()->now().addDays(3);
        fields.knowledge = knowledge;
        m_note = store().createEntry(fields);
        QCoreApplication::installTranslator(&m_untranslated);
    }
    ~LiveLanguageTest() override { QCoreApplication::removeTranslator(&m_untranslated); }

    // The settings window on its display page, where the language is chosen.
    void openDisplaySettings()
    {
        SettingsWindow *settings = m_app->openSettings();
        ASSERT_TRUE(settings);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(settings));
        auto *display =
            settings->findChild<QAbstractButton *>(QStringLiteral("settings.category.appearance"));
        ASSERT_TRUE(display);
        display->click();
        QCoreApplication::processEvents();
    }

    // The library window on the calendar, its sidebar beside it, and the settings window on the
    // display page; then the home list with the note open in the composer beside it, its
    // attachments beside the text, and the workspace over the window.
    void openViews()
    {
        clickSidebar(SidebarItem::calendar());
        // The day, whose title names no first day of the week.
        auto *day =
            m_window->findChild<QAbstractButton *>(QStringLiteral("calendar.overview.period.day"));
        ASSERT_TRUE(day);
        day->click();
        openDisplaySettings();

        clickSidebar(SidebarItem::allNotes());
        ASSERT_TRUE(brivalen::test::waitFor([&] {
            return m_app->environment().searchNotes(QString()).size() == 1 &&
                   model().state().journalSummaries.size() == 1;
        }));
        model().knowledgeNavigation().openLinkedNote(m_note.id);
        JournalComposeView *composer = nullptr;
        ASSERT_TRUE(brivalen::test::waitFor([&] {
            composer = qobject_cast<JournalComposeView *>(view().columns()->detailWidget());
            return composer && composer->model().draftReady() &&
                   composer->model().currentRevision().has_value();
        }));
        QCoreApplication::sendPostedEvents();
        composer->model().setShowsAttachmentSidebar(true);
        ASSERT_TRUE(
            brivalen::test::waitFor([&] { return attachments() && attachments()->isVisible(); }));
        model().knowledgeNavigation().presentKnowledgeSheet(
            LibraryViewState::KnowledgeSheet::workspace);
        ASSERT_TRUE(brivalen::test::waitFor([&] {
            QDialog *sheet = view().presentedSheet(LibraryView::Sheet::knowledge);
            return sheet && sheet->isVisible();
        }));
        ASSERT_TRUE(workspace());
    }

    JournalComposeView *composer()
    {
        return qobject_cast<JournalComposeView *>(view().columns()->detailWidget());
    }

    JournalAttachmentsSidebar *attachments()
    {
        JournalComposeView *view = composer();
        return view ? view->findChild<JournalAttachmentsSidebar *>() : nullptr;
    }

    JournalKnowledgeWorkspaceView *workspace()
    {
        return qobject_cast<JournalKnowledgeWorkspaceView *>(
            view().presentedSheet(LibraryView::Sheet::knowledge));
    }

    // The texts of the workspace, of the composer's attachments, of the library window on the
    // home list, on the agenda and on the calendar, and of the settings window.
    QList<QStringList> texts()
    {
        QList<QStringList> all;
        all << visibleTexts(workspace());
        all << visibleTexts(attachments());
        workspace()->reject();
        // The text alone, whatever width the window's layout gives the column.
        composer()->model().setShowsAttachmentSidebar(false);
        QCoreApplication::processEvents();
        all << visibleTexts(m_window);
        clickSidebar(SidebarItem::agenda());
        QCoreApplication::processEvents();
        all << visibleTexts(m_window);
        clickSidebar(SidebarItem::calendar());
        EXPECT_TRUE(brivalen::test::waitForAppPoolsIdle());
        all << visibleTexts(m_window);
        all << visibleTexts(m_app->settingsWindow());
        return all;
    }

    // The option of that value chosen in a picker of the settings window, as the user does.
    void choose(const QString &picker, const QString &value)
    {
        auto *combo = m_app->settingsWindow()->findChild<QComboBox *>(picker);
        ASSERT_TRUE(combo) << picker.toStdString();
        const int index = combo->findData(value);
        ASSERT_GE(index, 0) << value.toStdString();
        combo->setCurrentIndex(index);
        Q_EMIT combo->activated(index);
        QCoreApplication::processEvents();
    }

    void chooseLanguage(const QString &code) { choose(QStringLiteral("settings.language"), code); }

    void TearDown() override
    {
        LibraryAppFixture::TearDown();
        // The tests that follow in the same process start in the system's language.
        resetShellState();
    }

    // The application started again on the same vault, in the given language (and appearance,
    // and text size).
    void restart(const QString &language, const QString &appearance = {},
                 const QString &textSize = {})
    {
        TearDown();
        m_window = nullptr;
        resetShellState();
        AppSettings::shared().setValue(QLatin1String(AppSettings::language), language);
        AppLanguageState::shared().setLanguage(language);
        if (!appearance.isEmpty())
            AppSettings::shared().setValue(QLatin1String(AppSettings::appearance), appearance);
        if (!textSize.isEmpty())
            AppSettings::shared().setValue(QLatin1String(AppSettings::textSize), textSize);
        AppDisplay::shared().refresh();
        startApp();
    }

    void chooseTextSize(const QString &size)
    {
        choose(QStringLiteral("settings.textSize"), size);
        ASSERT_EQ(rawValue(AppDisplay::shared().textSize()), size);
    }

    void chooseAppearance(const QString &appearance)
    {
        choose(QStringLiteral("settings.appearance"), appearance);
        ASSERT_EQ(rawValue(AppDisplay::shared().appearance()), appearance);
    }

    using Sheet = LibraryView::Sheet;
    // A sheet of the library window, and how the user's action that presents it is made.
    struct SheetCase {
        const char *name;
        Sheet sheet;
        std::function<void()> open;
    };

    // What the sheets list (a memo, a page in a folder, a trashed entry and a trashed memo), and
    // the way to open every sheet of the window's own list, so that a new one cannot be left out.
    void seedSheets()
    {
        using Knowledge = LibraryViewState::KnowledgeSheet;
        using State = LibraryViewModel::State;
        const QDateTime now = m_app->environment().clock()->now();
        const auto insertMemo = [&](int number) {
            const QString audio = m_root.filePath(QStringLiteral("memo%1.m4a").arg(number));
            test::writeFile(audio, QByteArray(1234, 'a'));
            return m_app->environment().store().insert(
                audio, test::sampleMetadata(now.addDays(-number), number));
        };
        m_memo = insertMemo(1);
        const Memo memo = m_memo;
        m_app->environment().store().trash(insertMemo(2), now);
        const JournalEntryFile folder =
            write(JournalDocument::Kind::folder, QStringLiteral("Voyages"));
        m_page = write(JournalDocument::Kind::page, QStringLiteral("Lisbonne"), {folder.id});
        const JournalEntryFile page = m_page;
        store().trashEntry(write(JournalDocument::Kind::journal, QStringLiteral("Brouillon jeté")),
                           now);
        reloadJournal(3);
        ASSERT_TRUE(brivalen::test::waitFor([&] { return model().model()->memos().size() == 1; }));
        const QString audio = m_root.filePath(QStringLiteral("imported.m4a"));
        test::writeFile(audio, QByteArray(1234, 'a'));

        const auto set = [this](std::function<void(State &)> change) {
            return [this, change] { model().update(change); };
        };
        const auto knowledge = [set](Knowledge sheet) {
            return set([sheet](State &s) { s.knowledgeSheet = sheet; });
        };
        m_sheets = {
            {"trash", Sheet::trash, set([](State &s) { s.showTrash = true; })},
            {"record", Sheet::record, set([now](State &s) {
                 s.recording = RecordingRequest::make(AudioProfile::voice, now);
             })},
            {"onboarding", Sheet::onboarding, set([](State &s) { s.showOnboarding = true; })},
            {"import", Sheet::import, set([audio](State &s) {
                 s.importQueue = {QUrl::fromLocalFile(audio)};
                 s.showImport = true;
             })},
            {"audio chooser", Sheet::audioChooser, set([](State &s) { s.choosingImport = true; })},
            {"Markdown import", Sheet::markdownImport,
             set([](State &s) { s.showMarkdownImport = true; })},
            {"statistics", Sheet::overview, set([](State &s) { s.showOverview = true; })},
            {"places", Sheet::places, set([](State &s) { s.showPlaces = true; })},
            {"drafts", Sheet::drafts, set([](State &s) { s.showDrafts = true; })},
            {"date picker", Sheet::datePicker, set([](State &s) { s.showDatePicker = true; })},
            {"move pages", Sheet::bulkMove, set([](State &s) { s.showBulkMove = true; })},
            {"move a page", Sheet::move, set([page](State &s) { s.movingPage = page; })},
            {"folder name", Sheet::folderPrompt, set([](State &s) { s.folderPrompt = true; })},
            {"tags and collections", Sheet::organizationManager,
             set([](State &s) { s.managingOrganization = true; })},
            {"a page's tags", Sheet::organizationEditor,
             [this, page] {
                 for (const JournalSummary &summary : model().state().journalSummaries)
                     if (summary.file.id == page.id)
                         model().pageActions().beginOrganizing(summary);
             }},
            {"page for a label", Sheet::organizationPagePicker,
             set([](State &s) { s.choosingOrganizationPage = true; })},
            {"workspace", Sheet::knowledge, knowledge(Knowledge::workspace)},
            {"capture", Sheet::knowledge, knowledge(Knowledge::capture)},
            {"note picker", Sheet::knowledge, knowledge(Knowledge::picker)},
            {"saved view", Sheet::knowledge, knowledge(Knowledge::saveView)},
            {"source", Sheet::sourcePreview, set([page](State &s) {
                 s.sourceLink = JournalSourceLink{page, JournalSourceLink::Audio{1.5}};
             })},
            {"memo of a link", Sheet::knowledgeMemo,
             set([memo](State &s) { s.openedKnowledgeMemo = memo; })},
        };
        for (const Sheet sheet : view().sheets())
            EXPECT_TRUE(std::any_of(m_sheets.cbegin(), m_sheets.cend(),
                                    [sheet](const SheetCase &test) { return test.sheet == sheet; }))
                << "no case opens sheet " << int(sheet);
    }

    // The sheet once shown, with what it reads on the pools once shown.
    QDialog *shownSheet(Sheet sheet)
    {
        QDialog *dialog = nullptr;
        if (!brivalen::test::waitFor([&] {
                dialog = view().presentedSheet(sheet);
                return dialog && dialog->isVisible();
            }))
            return nullptr;
        if (!brivalen::test::waitForAppPoolsIdle())
            return nullptr;
        // The trash is read on the pool: it is compared once it shows what it holds.
        if (const auto *trash = qobject_cast<const TrashView *>(dialog))
            EXPECT_TRUE(brivalen::test::waitFor([trash] {
                const auto *section = trash->findChild<JournalEntriesSection *>();
                return trash->hasRead() && (!section || !section->isLoading());
            }));
        return view().presentedSheet(sheet);
    }

    void closeSheet(Sheet sheet)
    {
        if (QDialog *dialog = view().presentedSheet(sheet))
            dialog->reject();
        model().dismissPresentations();
        QCoreApplication::processEvents();
        ASSERT_TRUE(brivalen::test::waitFor([&] { return !view().presentedSheet(sheet); }));
    }

    // What the states of the walk show: what the sheets list, a note that links to the note of
    // the fixture and to the memo (both are cited, and the note of the fixture has its
    // relations), and a calendar with an event today and reminders late, due today, due later
    // and without a due date.
    void prepareWalk()
    {
        seedSheets();
        ASSERT_FALSE(HasFatalFailure());
        write(JournalDocument::Kind::journal,
              QStringLiteral("Liste des pièces\n\n[Réparer le "
                             "vélo](brivalen://note/%1)\n\n[%2](brivalen://memo/%3)")
                  .arg(JournalEntryFile::uuidText(m_note.id), m_memo.metadata.title,
                       m_memo.metadata.id.rawValue()));
        reloadJournal(4);
        ASSERT_TRUE(brivalen::test::waitFor([&] {
            const QList<JournalSummary> notes = m_app->environment().searchNotes(QString());
            return std::any_of(notes.cbegin(), notes.cend(), [](const JournalSummary &note) {
                return note.title() == QStringLiteral("Liste des pièces");
            });
        }));
        m_today = m_app->environment().clock()->now().toLocalTime().date();
        seedAppCalendars(
            *m_app,
            {{QStringLiteral("Dentiste"), m_today, 10},
             {QStringLiteral("Payer la cantine"), m_today.addDays(-2), {}, {}, 1, true},
             {QStringLiteral("Arroser les plantes"), m_today, {}, {}, 1, true},
             {QStringLiteral("Rendre les livres"), m_today.addDays(3), {}, {}, 1, true},
             {QStringLiteral("Trier les photos"), QDate(), {}, {}, 1, true}},
            QStringLiteral("Atelier"));
    }

    // The states of the walk (a memo in the detail column and in its sheet with a transcript
    // under review, a note with its relations, its board with a card being edited, its
    // properties, its dictaphone, research, the agenda, the reminders, the month's day, an event
    // and its editor, and every sheet of the library window), each as the user opens and leaves
    // it.
    QList<LanguageWalkState> walkStates()
    {
        // The note of the fixture in the composer, its attachments and relations beside it.
        const auto openNote = [this] {
            clickSidebar(SidebarItem::allNotes());
            model().knowledgeNavigation().openLinkedNote(m_note.id);
            ASSERT_TRUE(brivalen::test::waitFor([&] {
                return composer() && composer()->model().draftReady() &&
                       composer()->model().currentRevision().has_value();
            }));
            QCoreApplication::sendPostedEvents();
        };
        const auto memoView = [this]() -> MemoDetailView * {
            for (MemoDetailView *memo : m_window->findChildren<MemoDetailView *>())
                if (memo->isVisible())
                    return memo;
            return nullptr;
        };
        const auto review = [memoView] {
            MemoDetailView *memo = memoView();
            ASSERT_TRUE(memo);
            memo->transcription()->reset();
            memo->transcription()->review(QStringLiteral("Bonjour à tous"));
        };
        const auto forget = [memoView] {
            if (MemoDetailView *memo = memoView())
                memo->transcription()->reset();
        };
        const auto openCalendar = [this](const QString &period) {
            clickSidebar(SidebarItem::calendar());
            m_calendar =
                m_window->findChild<CalendarOverviewView *>(QStringLiteral("calendar.overview"));
            ASSERT_TRUE(m_calendar);
            auto *button = qobject_cast<QAbstractButton *>(shownWidget(period));
            ASSERT_TRUE(button);
            button->click();
            QCoreApplication::processEvents();
        };
        const auto closeCalendarSheet = [this] {
            if (m_calendar && m_calendar->presentedSheet())
                m_calendar->presentedSheet()->reject();
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        };
        const auto composeSheet = [this, openNote](JournalComposeSheets::Present present,
                                                   const QString &name) {
            openNote();
            ASSERT_FALSE(::testing::Test::HasFatalFailure());
            ASSERT_TRUE(present);
            present(composer()->model(), composer());
            ASSERT_TRUE(shownWidget(name)) << name.toStdString();
        };

        QList<LanguageWalkState> states = {
            {QStringLiteral("a note with its attachments and relations"),
             [this, openNote] {
                 openNote();
                 composer()->model().setShowsAttachmentSidebar(true);
                 ASSERT_TRUE(shownWidget(QStringLiteral("journal.knowledge.relations")));
             },
             [this] {
                 if (composer())
                     composer()->model().setShowsAttachmentSidebar(false);
             }},
            {QStringLiteral(
                 "a memo in the detail column, its transcript recognised after the switch"),
             [this, memoView] {
                 model().openMemo(m_memo);
                 ASSERT_TRUE(brivalen::test::waitFor([&] { return memoView() != nullptr; }));
             },
             forget, review},
            {QStringLiteral("a memo in its sheet, its transcript recognised after the switch"),
             [this, memoView] {
                 model().knowledgeNavigation().openLinkedMemo(m_memo.metadata.id.rawValue());
                 ASSERT_TRUE(shownWidget(QStringLiteral("journal.knowledge.memo")));
                 ASSERT_TRUE(brivalen::test::waitFor([&] { return memoView() != nullptr; }));
             },
             [this, forget] {
                 forget();
                 closeSheet(Sheet::knowledgeMemo);
             },
             review},
            {QStringLiteral("the board with a card being edited"),
             [composeSheet] {
                 composeSheet(JournalComposeSheets::shared().board,
                              QStringLiteral("journal.board"));
                 auto *add = qobject_cast<QAbstractButton *>(
                     shownWidget(QStringLiteral("journal.board.add")));
                 ASSERT_TRUE(add);
                 add->click();
                 ASSERT_TRUE(shownWidget(QStringLiteral("journal.board.editor")));
             },
             [] {
                 rejectShown(QStringLiteral("journal.board.editor"));
                 rejectShown(QStringLiteral("journal.board"));
             }},
            {QStringLiteral("the note's properties"),
             [composeSheet] {
                 composeSheet(JournalComposeSheets::shared().knowledgeProperties,
                              QStringLiteral("journal.knowledge.properties"));
             },
             [] { rejectShown(QStringLiteral("journal.knowledge.properties")); }},
            {QStringLiteral("the dictaphone"),
             [composeSheet] {
                 composeSheet(JournalComposeSheets::shared().dictaphone,
                              QStringLiteral("journal.audio"));
             },
             [] {
                 if (auto *cancel = qobject_cast<QAbstractButton *>(
                         shownWidget(QStringLiteral("journal.audio.cancel"))))
                     cancel->click();
                 QCoreApplication::processEvents();
             }},
            {QStringLiteral("research"),
             [this] {
                 model().knowledgeNavigation().presentKnowledgeSheet(
                     LibraryViewState::KnowledgeSheet::workspace);
                 auto *research = qobject_cast<QAbstractButton *>(
                     shownWidget(QStringLiteral("journal.research.open")));
                 ASSERT_TRUE(research);
                 research->click();
                 ASSERT_TRUE(shownWidget(QStringLiteral("journal.research")));
             },
             [this] {
                 rejectShown(QStringLiteral("journal.research"));
                 closeSheet(Sheet::knowledge);
             }},
            {QStringLiteral("the agenda"), [this] { clickSidebar(SidebarItem::agenda()); }},
            {QStringLiteral("the reminders"), [this] { clickSidebar(SidebarItem::reminders()); }},
            {QStringLiteral("the month and its day"),
             [this, openCalendar] {
                 openCalendar(QStringLiteral("calendar.overview.period.month"));
                 m_calendar->model().selectDay(QDateTime(m_today, QTime(12, 0)), false);
                 ASSERT_TRUE(shownWidget(QStringLiteral("calendar.day_sheet")));
             },
             closeCalendarSheet},
            {QStringLiteral("an event's window"),
             [this, openCalendar] {
                 openCalendar(QStringLiteral("calendar.overview.period.week"));
                 for (const CalendarOccurrence &occurrence : m_calendar->model().occurrences())
                     if (occurrence.object.summary() == QStringLiteral("Dentiste"))
                         m_calendar->model().openOccurrence(occurrence);
                 ASSERT_TRUE(brivalen::test::waitFor([&] {
                     return m_calendar->presentedSheet() &&
                            m_calendar->presentedSheet()->isVisible();
                 }));
             },
             closeCalendarSheet},
            {QStringLiteral("a new event's editor"),
             [this, openCalendar] {
                 openCalendar(QStringLiteral("calendar.overview.period.week"));
                 m_calendar->model().createEvent(QDateTime(m_today, QTime(15, 0)));
                 ASSERT_TRUE(brivalen::test::waitFor([&] {
                     return m_calendar->presentedSheet() &&
                            m_calendar->presentedSheet()->isVisible();
                 }));
             },
             closeCalendarSheet},
        };
        for (const SheetCase &sheet : std::as_const(m_sheets))
            states.append({QStringLiteral("the sheet ") + QLatin1String(sheet.name),
                           [this, sheet] {
                               sheet.open();
                               ASSERT_TRUE(shownSheet(sheet.sheet));
                           },
                           [this, sheet] { closeSheet(sheet.sheet); }});
        return states;
    }

    JournalEntryFile m_note;
    UntranslatedTexts m_untranslated;
    QList<SheetCase> m_sheets;
    Memo m_memo;
    JournalEntryFile m_page;
    // The calendar of the window while a state shows it, and the day of its event.
    CalendarOverviewView *m_calendar = nullptr;
    QDate m_today;
};

TEST_F(LiveLanguageTest, EveryOpenViewShowsTheChosenLanguageAsAtAFreshStart)
{
    for (const QString &code : {QStringLiteral("en"), QStringLiteral("fr")}) {
        SCOPED_TRACE(code.toStdString());
        // Started in the other language, switched with the windows open.
        restart(code == QLatin1String("en") ? QStringLiteral("fr") : QStringLiteral("en"));
        openViews();
        m_untranslated.missing.clear();
        m_untranslated.recording = code == QLatin1String("en");
        chooseLanguage(code);
        const QList<QStringList> live = texts();

        // Started in that language.
        restart(code);
        ASSERT_EQ(AppLanguageState::shared().effectiveLanguage(), code);
        openViews();
        const QList<QStringList> fresh = texts();
        m_untranslated.recording = false;
        const char *names[] = {"workspace",
                               "attachments of the note",
                               "library window on the home list with the composer",
                               "library window on the agenda",
                               "library window on the calendar",
                               "settings window"};
        // Every text the application showed in English was translated.
        QStringList missing = m_untranslated.missing.values();
        missing.sort();
        EXPECT_TRUE(missing.isEmpty()) << missing.join(QLatin1Char('\n')).toStdString();
        ASSERT_EQ(live.size(), std::size(names));
        ASSERT_EQ(fresh.size(), std::size(names));
        for (int i = 0; i < int(std::size(names)); ++i)
            EXPECT_EQ(differences(live[i], fresh[i]), QString())
                << names[i] << "\n"
                << differences(live[i], fresh[i]).toStdString();
    }
}

// Every sheet the library window presents can stay open while the language is changed in the
// settings window: each then shows what it shows when it is opened again in that language, from
// French to English and back. The sheets are walked from the window's own list, so that a new
// one cannot be left out.
TEST_F(LiveLanguageTest, EverySheetOpenDuringASwitchFollowsIt)
{
    restart(QStringLiteral("fr"));
    seedSheets();
    ASSERT_FALSE(HasFatalFailure());
    // The language is chosen in the settings window, on its display page.
    openDisplaySettings();
    ASSERT_FALSE(HasFatalFailure());
    // Each sheet from French to English, then back to French.
    for (const SheetCase &test : m_sheets) {
        for (const QString &language : {QStringLiteral("en"), QStringLiteral("fr")}) {
            SCOPED_TRACE(std::string(test.name) + " to " + language.toStdString());
            test.open();
            QDialog *live = shownSheet(test.sheet);
            ASSERT_TRUE(live);
            chooseLanguage(language);
            ASSERT_FALSE(HasFatalFailure());
            ASSERT_EQ(AppLanguageState::shared().effectiveLanguage(), language);
            QCoreApplication::processEvents();
            const QStringList switched = visibleTexts(live);
            ASSERT_NO_FATAL_FAILURE(closeSheet(test.sheet));
            test.open();
            QDialog *fresh = shownSheet(test.sheet);
            ASSERT_TRUE(fresh);
            // A sheet that did not follow ends the case: the sheets after it are not waited for.
            ASSERT_TRUE(brivalen::test::waitFor([&] {
                return differences(switched, visibleTexts(fresh)).isEmpty();
            })) << differences(switched, visibleTexts(fresh)).toStdString();
            ASSERT_NO_FATAL_FAILURE(closeSheet(test.sheet));
            ASSERT_FALSE(HasFailure());
        }
    }
}

// The application is opened in many states (a memo in the detail column and in its sheet with a
// transcript under review, a note with its relations, its board with a card being edited, its
// properties, its dictaphone, research, the reminders, the month's day, an event and its editor,
// and every sheet of the library window), with the settings window beside it; the language is
// switched from French to English in each, and from English to French in each opened again.
// Then no window shows a text, or a name of month or day, that only the other language writes.
TEST_F(LiveLanguageTest, EveryWindowShowsOnlyTheChosenLanguageAfterASwitch)
{
    const TranslationTable table;
    ASSERT_GT(table.size(), 1000);
    restart(QStringLiteral("fr"));
    prepareWalk();
    ASSERT_FALSE(HasFatalFailure());
    openDisplaySettings();
    ASSERT_FALSE(HasFatalFailure());
    const QList<LanguageWalkState> states = walkStates();
    for (const LanguageWalkState &state : std::as_const(states)) {
        // From French to English, then opened again in English and back to French.
        for (const QString &language : {QStringLiteral("en"), QStringLiteral("fr")}) {
            SCOPED_TRACE(state.name.toStdString() + " to " + language.toStdString());
            state.open();
            ASSERT_FALSE(HasFatalFailure());
            chooseLanguage(language);
            ASSERT_FALSE(HasFatalFailure());
            state.afterSwitch();
            ASSERT_FALSE(HasFatalFailure());
            QCoreApplication::processEvents();
            const QStringList faults = languageFaults(shownTexts(), language, table);
            EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
            state.close();
            ASSERT_FALSE(HasFatalFailure());
        }
    }
}

// The states of the walk above, each switched from light to dark and back to light while it is
// open, and from dark to light and back, with the settings window beside it: each visible widget
// (its palette, style sheet and symbols), each row of a list and each item of a drawn scene then
// has the colours it has in the same state opened in a start in that appearance.
class LiveAppearanceWalkTest : public LiveLanguageTest {};

TEST_F(LiveAppearanceWalkTest, EveryWindowStateFollowsASwitchOfAppearanceAsAtAFreshStart)
{
    restart(QStringLiteral("fr"));
    prepareWalk();
    ASSERT_FALSE(HasFatalFailure());
    const QList<LanguageWalkState> states = walkStates();
    const auto shown = [](const LanguageWalkState &state) {
        state.afterSwitch();
        QCoreApplication::processEvents();
        return shownColours();
    };
    // Each state as a start in each appearance shows it.
    QHash<QString, ShownColours> fresh;
    for (const QString &appearance : {QStringLiteral("dark"), QStringLiteral("light")}) {
        restart(QStringLiteral("fr"), appearance);
        openDisplaySettings();
        ASSERT_FALSE(HasFatalFailure());
        for (const LanguageWalkState &state : states) {
            SCOPED_TRACE(state.name.toStdString() + " started in " + appearance.toStdString());
            state.open();
            ASSERT_FALSE(HasFatalFailure());
            fresh.insert(state.name + appearance, shown(state));
            ASSERT_FALSE(HasFatalFailure());
            state.close();
            ASSERT_FALSE(HasFatalFailure());
        }
    }
    // Each state opened in the light appearance, then switched to dark and back; then opened in
    // the dark one, switched to light and back.
    for (const auto &[first, second] :
         {std::pair(QStringLiteral("light"), QStringLiteral("dark")),
          std::pair(QStringLiteral("dark"), QStringLiteral("light"))}) {
        restart(QStringLiteral("fr"), first);
        openDisplaySettings();
        ASSERT_FALSE(HasFatalFailure());
        for (const LanguageWalkState &state : states) {
            state.open();
            ASSERT_FALSE(HasFatalFailure());
            for (const QString &appearance : {second, first}) {
                SCOPED_TRACE(state.name.toStdString() + " opened in " + first.toStdString() +
                             ", switched to " + appearance.toStdString());
                chooseAppearance(appearance);
                ASSERT_FALSE(HasFatalFailure());
                const QStringList faults =
                    colourDifferences(shown(state), fresh.value(state.name + appearance));
                ASSERT_FALSE(HasFatalFailure());
                EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
            }
            state.close();
            ASSERT_FALSE(HasFatalFailure());
        }
    }
}

// The states of the walk above, each switched live from one text size to the largest and back,
// with the settings window beside it: each visible widget then has the font, the size hint and
// (in a window of the same size) the geometry it has in the same state opened in a start at that
// size. Each first size is walked in a process of its own.
class TextSizeWalkTest : public LiveLanguageTest {
protected:
    // The walk's states, with the home list with nothing open and the calendar's day.
    QList<LanguageWalkState> textSizeStates()
    {
        QList<LanguageWalkState> states = walkStates();
        states.prepend(
            {QStringLiteral("the home list"), [this] { clickSidebar(SidebarItem::allNotes()); }});
        states.append({QStringLiteral("the calendar's day"), [this] {
                           clickSidebar(SidebarItem::calendar());
                           auto *day = qobject_cast<QAbstractButton *>(
                               shownWidget(QStringLiteral("calendar.overview.period.day")));
                           ASSERT_TRUE(day);
                           day->click();
                           QCoreApplication::processEvents();
                       }});
        return states;
    }

    // What a state shows once what it reads is in and its windows are laid out.
    ShownSizes shown(const LanguageWalkState &state)
    {
        state.afterSwitch();
        settle();
        return shownSizes();
    }

    // Each state opened at `first`, switched to the largest size and back to `first`.
    void walkFrom(const QString &first)
    {
        const QString largest = rawValue(AppTextSize::accessible);
        restart(QStringLiteral("fr"));
        prepareWalk();
        ASSERT_FALSE(HasFatalFailure());
        const QList<LanguageWalkState> states = textSizeStates();
        QHash<QString, ShownSizes> fresh;
        for (const QString &size : {first, largest}) {
            restart(QStringLiteral("fr"), {}, size);
            openDisplaySettings();
            ASSERT_FALSE(HasFatalFailure());
            for (const LanguageWalkState &state : states) {
                SCOPED_TRACE(state.name.toStdString() + " started at " + size.toStdString());
                state.open();
                ASSERT_FALSE(HasFatalFailure());
                fresh.insert(state.name + size, shown(state));
                ASSERT_FALSE(HasFatalFailure());
                state.close();
                ASSERT_FALSE(HasFatalFailure());
            }
        }
        restart(QStringLiteral("fr"), {}, first);
        openDisplaySettings();
        ASSERT_FALSE(HasFatalFailure());
        for (const LanguageWalkState &state : states) {
            state.open();
            ASSERT_FALSE(HasFatalFailure());
            for (const QString &size : {largest, first}) {
                SCOPED_TRACE(state.name.toStdString() + " opened at " + first.toStdString() +
                             ", switched to " + size.toStdString());
                chooseTextSize(size);
                ASSERT_FALSE(HasFatalFailure());
                const QStringList faults =
                    sizeDifferences(shown(state), fresh.value(state.name + size));
                ASSERT_FALSE(HasFatalFailure());
                EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
            }
            state.close();
            ASSERT_FALSE(HasFatalFailure());
        }
    }

    // Each state started at the largest size, its windows at their first size or made as small
    // as they allow: no label or button shows its text cut, no chip of a drawn scene shows no
    // whole word of its title, and no control lies out of sight with no way to scroll to it.
    void fitsAtTheLargestSize(bool smallest)
    {
        restart(QStringLiteral("fr"));
        prepareWalk();
        ASSERT_FALSE(HasFatalFailure());
        const QList<LanguageWalkState> states = textSizeStates();
        restart(QStringLiteral("fr"), {}, rawValue(AppTextSize::accessible));
        if (smallest)
            m_window->resize(1, 1);
        openDisplaySettings();
        ASSERT_FALSE(HasFatalFailure());
        if (smallest)
            m_app->settingsWindow()->resize(1, 1);
        for (const LanguageWalkState &state : states) {
            SCOPED_TRACE(state.name.toStdString());
            state.open();
            ASSERT_FALSE(HasFatalFailure());
            state.afterSwitch();
            if (smallest)
                for (QWidget *window : QApplication::topLevelWidgets())
                    if (auto *dialog = qobject_cast<QDialog *>(window);
                        dialog && dialog->isVisible())
                        dialog->resize(1, 1);
            settle();
            const QStringList faults = unfitTexts();
            EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
            state.close();
            ASSERT_FALSE(HasFatalFailure());
        }
    }
};

class TextSizeWalkFromNormalTest : public TextSizeWalkTest {};
class TextSizeWalkFromSystemTest : public TextSizeWalkTest {};
class TextSizeFitAtFirstSizeTest : public TextSizeWalkTest {};
class TextSizeFitAtSmallestSizeTest : public TextSizeWalkTest {};

TEST_F(TextSizeWalkFromNormalTest, EveryWindowStateFollowsASwitchToTheLargestTextSizeAndBack)
{
    walkFrom(rawValue(AppTextSize::large));
}

TEST_F(TextSizeWalkFromSystemTest, EveryWindowStateFollowsASwitchToTheLargestTextSizeAndBack)
{
    walkFrom(rawValue(AppTextSize::system));
}

TEST_F(TextSizeFitAtFirstSizeTest, EveryTextAndControlOfEveryWindowStateIsWholeAtTheLargestSize)
{
    fitsAtTheLargestSize(false);
}

TEST_F(TextSizeFitAtSmallestSizeTest,
       EveryTextAndControlOfEveryWindowStateIsWholeAtTheLargestSizeInTheSmallestWindows)
{
    fitsAtTheLargestSize(true);
}

// In English, the workspace's sections, the saved-view sheet's statuses and periods and quick
// capture's templates are English, and nothing the application shows lacks its translation.
TEST_F(LiveLanguageTest, EnglishLeavesNoTextUntranslated)
{
    restart(QStringLiteral("en"));
    m_untranslated.missing.clear();
    m_untranslated.recording = true;
    openViews();
    const auto items = [](QComboBox *combo) {
        QStringList texts;
        for (int i = 0; i < combo->count(); ++i)
            texts << combo->itemText(i);
        return texts;
    };
    auto *section =
        workspace()->findChild<QComboBox *>(QStringLiteral("journal.knowledge.workspace.section"));
    ASSERT_TRUE(section);
    EXPECT_TRUE(items(section).contains(QStringLiteral("Voice memories")))
        << items(section).join(QStringLiteral(", ")).toStdString();
    EXPECT_TRUE(items(section).contains(QStringLiteral("Inbox")));

    auto *saveView = workspace()->findChild<QPushButton *>(
        QStringLiteral("journal.knowledge.workspace.saveView"));
    ASSERT_TRUE(saveView);
    saveView->click();
    QDialog *editor = nullptr;
    ASSERT_TRUE(brivalen::test::waitFor([&] {
        editor = workspace()->findChild<QDialog *>(QStringLiteral("journal.savedView.editor"));
        return editor && editor->isVisible();
    }));
    auto *status = editor->findChild<QComboBox *>(QStringLiteral("journal.savedView.status"));
    auto *period = editor->findChild<QComboBox *>(QStringLiteral("journal.savedView.period"));
    ASSERT_TRUE(status && period);
    EXPECT_TRUE(items(status).contains(QStringLiteral("To do")))
        << items(status).join(QStringLiteral(", ")).toStdString();
    EXPECT_EQ(items(period),
              (QStringList{QStringLiteral("All dates"), QStringLiteral("Last 7 days"),
                           QStringLiteral("Last 30 days"), QStringLiteral("This year")}));
    editor->reject();
    workspace()->reject();
    QCoreApplication::processEvents();

    model().knowledgeNavigation().presentKnowledgeSheet(LibraryViewState::KnowledgeSheet::capture);
    QDialog *capture = nullptr;
    ASSERT_TRUE(brivalen::test::waitFor([&] {
        capture = view().presentedSheet(LibraryView::Sheet::knowledge);
        return capture && capture->isVisible();
    }));
    auto *templates = capture->findChild<QComboBox *>(QStringLiteral("journal.capture.template"));
    ASSERT_TRUE(templates);
    EXPECT_EQ(items(templates),
              (QStringList{QStringLiteral("Quick note"), QStringLiteral("Project"),
                           QStringLiteral("Meeting"), QStringLiteral("Reading"),
                           QStringLiteral("Decision")}));
    capture->reject();

    m_untranslated.recording = false;
    QStringList missing = m_untranslated.missing.values();
    missing.sort();
    EXPECT_TRUE(missing.isEmpty()) << missing.join(QLatin1Char('\n')).toStdString();
}

// The agenda's day and the workspace's due dates are written as the language in force writes its
// dates, whatever the system's own language.
TEST_F(LiveLanguageTest, DatesAreWrittenAsTheLanguageWritesThem)
{
    const QDateTime now = m_app->environment().clock()->now();
    const QDate today = now.toLocalTime().date();
    const QDate due = now.addDays(3).toLocalTime().date();
    struct Case {
        QString language;
        QLocale locale;
        QString day;
        QString due;
        QString card;
    };
    const Case cases[] = {
        {QStringLiteral("en"), QLocale(QLocale::English, QLocale::UnitedStates),
         QStringLiteral("dddd, MMMM d, yyyy"), QStringLiteral("MMM d, yyyy"),
         QStringLiteral("MMM d, yyyy")},
        {QStringLiteral("fr"), QLocale(QLocale::French, QLocale::France),
         QStringLiteral("dddd d MMMM yyyy"), QStringLiteral("d MMM yyyy"),
         QStringLiteral("d MMM yyyy")},
    };
    for (const Case &test : cases) {
        SCOPED_TRACE(test.language.toStdString());
        restart(test.language);
        clickSidebar(SidebarItem::agenda());
        QCoreApplication::processEvents();
        auto *day = m_window->findChild<QLabel *>(QStringLiteral("journal.calendar.selected_date"));
        ASSERT_TRUE(day);
        EXPECT_EQ(day->text(), test.locale.toString(today, test.day));

        // The note's card in the timeline, under its day.
        clickSidebar(SidebarItem::allNotes());
        QString written;
        ASSERT_TRUE(brivalen::test::waitFor([&] {
            written = pageCardTexts(QStringLiteral("journal.row.date")).value(0);
            return !written.isEmpty();
        }));
        const QDate noted = now.addDays(-1).toLocalTime().date();
        EXPECT_TRUE(written.startsWith(test.locale.toString(noted, test.card)))
            << written.toStdString();

        ASSERT_TRUE(brivalen::test::waitFor(
            [&] { return m_app->environment().searchNotes(QString()).size() == 1; }));
        model().knowledgeNavigation().presentKnowledgeSheet(
            LibraryViewState::KnowledgeSheet::workspace);
        ASSERT_TRUE(
            brivalen::test::waitFor([&] { return workspace() && workspace()->isVisible(); }));
        auto *list =
            workspace()->findChild<QListView *>(QStringLiteral("journal.knowledge.workspace.list"));
        ASSERT_TRUE(list);
        QStringList details;
        ASSERT_TRUE(brivalen::test::waitFor([&] {
            for (int row = 0; row < list->model()->rowCount(); ++row) {
                const QModelIndex index = list->model()->index(row, 0);
                if (index.data().toString() == QStringLiteral("Réparer le vélo"))
                    details = index.data(JournalKnowledgeRowDelegate::detailRole).toStringList();
            }
            return !details.isEmpty();
        })) << visibleTexts(workspace()).join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(details.contains(test.locale.toString(due, test.due)))
            << details.join(QStringLiteral(" | ")).toStdString();
        workspace()->reject();
    }
}

// The same on a system whose own language is French: the test above, run by a process of its own
// (the system's language is read once, when a process starts).
TEST_F(LiveLanguageTest, DatesFollowTheApplicationsLanguageOnAFrenchSystem)
{
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"LC_ALL", "LC_TIME", "LC_MESSAGES", "LANG"})
        environment.insert(QString::fromLatin1(name), QStringLiteral("fr_FR.UTF-8"));
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(
        QCoreApplication::applicationFilePath(),
        {QStringLiteral("--gtest_filter=LiveLanguageTest.DatesAreWrittenAsTheLanguageWritesThem")});
    ASSERT_TRUE(child.waitForFinished(-1));
    const QByteArray output = child.readAll();
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit) << output.toStdString();
    EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
    EXPECT_TRUE(output.contains("[  PASSED  ] 1 test")) << output.toStdString();
}

} // namespace
} // namespace brivalen::test

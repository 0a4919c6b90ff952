/*
 * Builds the dialogs that act on journal pages and hands one builder for each sheet kind to an
 * installer. A builder fills its dialog from the state of LibraryViewModel and sends what the user
 * does to the model or its page actions, which change that state. The move, bulk-move, statistics,
 * page-chooser and date dialogs are drawn again at every stateChanged, and the label manager
 * refreshes its lists then. The folder prompt and the editor of one page's labels are filled once
 * and afterwards only write back. No builder closes its own dialog: its buttons call an action or
 * lower a flag in the state.
 */
#include "app/library/LibraryPageSheets.h"

#include "app/kit/AppDisplay.h"
#include "app/kit/AppPalette.h"
#include "app/kit/FollowLanguage.h"
#include "app/kit/SymbolIcon.h"
#include "app/kit/TagEditor.h"
#include "app/library/JournalBulkMoveDialog.h"
#include "app/library/JournalMoveDialog.h"
#include "app/library/JournalStatisticsSheet.h"
#include "app/library/LibraryPageActions.h"
#include "app/library/LibrarySheets.h"
#include "app/library/LibraryViewModel.h"
#include "app/services/AppEnvironment.h"
#include "app/services/AppLanguageState.h"
#include "app/services/LibraryModel.h"
#include "core/vault/VaultIdentity.h"

#include <QCalendarWidget>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace brivalen {

namespace {

using State = LibraryViewModel::State;

// The texts marked with QT_TRANSLATE_NOOP below name the same LibraryView context as this lookup.
// A text marked under another context would not be found and would show as its French source.
QString translated(const char *text)
{
    return QCoreApplication::translate("LibraryView", text);
}

// Keeps a sheet drawn from the model: now and after every change of the state.
template <typename Dialog, typename Draw>
void follow(LibraryViewModel &model, Dialog *dialog, Draw draw)
{
    // Drawn before connecting, so the dialog has its content when the builder returns it. The
    // connection has the dialog as its context and ends with it, so the raw dialog pointer held by
    // draw is not used after deletion. As draw runs at every state change, it must bear being
    // called when nothing it shows has changed.
    draw();
    QObject::connect(&model, &LibraryViewModel::stateChanged, dialog, draw);
}

// Choices made in the dialog go to the page actions and come back as a new state, from which the
// whole content is set again.
QDialog *buildMove(LibraryViewModel &model, QWidget *parent)
{
    auto *dialog = new JournalMoveDialog(parent);
    follow(model, dialog, [&model, dialog] {
        // With no page being moved, the last content stays in place and the empty optional is not
        // dereferenced.
        const State &s = model.state();
        if (!s.movingPage)
            return;
        dialog->setContent({model.pageActions().pageTree(), *s.movingPage, s.movingFolder,
                            s.moveParents, s.moveBefore, s.isMoving});
    });
    QObject::connect(dialog, &JournalMoveDialog::destinationChosen, &model.pageActions(),
                     &LibraryPageActions::chooseMoveDestination);
    QObject::connect(dialog, &JournalMoveDialog::placeChosen, &model.pageActions(),
                     &LibraryPageActions::chooseMovePlace);
    QObject::connect(dialog, &JournalMoveDialog::cancelRequested, &model.pageActions(),
                     &LibraryPageActions::cancelMove);
    QObject::connect(dialog, &JournalMoveDialog::moveRequested, &model.pageActions(),
                     &LibraryPageActions::confirmMove);
    return dialog;
}

QDialog *buildBulkMove(LibraryViewModel &model, QWidget *parent)
{
    auto *dialog = new JournalBulkMoveDialog(parent);
    // Unlike the move of one page, this drawing has no early return: an empty bulkFiles is passed
    // on as an empty list.
    follow(model, dialog, [&model, dialog] {
        const State &s = model.state();
        // The vault pointer may be null, so it is tested first; the last value of the content is
        // true only when a vault exists and its configuration can be read.
        const VaultIdentity *vault = model.services().vault;
        dialog->setContent({model.pageActions().pageTree(), s.bulkFiles, s.bulkDestination,
                            s.isMoving, vault && vault->configurationReadable()});
    });
    QObject::connect(dialog, &JournalBulkMoveDialog::fileToggled, &model.pageActions(),
                     &LibraryPageActions::setBulkFileChosen);
    QObject::connect(dialog, &JournalBulkMoveDialog::destinationChosen, &model.pageActions(),
                     &LibraryPageActions::chooseBulkDestination);
    QObject::connect(dialog, &JournalBulkMoveDialog::cancelRequested, &model.pageActions(),
                     &LibraryPageActions::cancelBulkMove);
    QObject::connect(dialog, &JournalBulkMoveDialog::moveRequested, &model.pageActions(),
                     &LibraryPageActions::moveSelectedPages);
    return dialog;
}

QDialog *buildStatistics(LibraryViewModel &model, QWidget *parent)
{
    auto *sheet = new JournalStatisticsSheet(parent);
    // Set before follow, whose first drawing fills the sheet at once.
    sheet->setVaultOverview(model.providers().makeVaultOverview);
    follow(model, sheet,
           [&model, sheet] { sheet->setContent(JournalStatisticsSheet::contentOf(model)); });
    QObject::connect(sheet, &JournalStatisticsSheet::closeRequested, &model,
                     [&model] { model.setShowOverview(false); });
    // The places sheet opens once this one has closed.
    QObject::connect(sheet, &JournalStatisticsSheet::placesRequested, &model, [&model] {
        // This action can run later than the signal that queued it, perhaps after the model is
        // gone. It therefore holds a QPointer, which then reads as null, and not a plain
        // reference.
        model.performWhenUnobstructed([target = QPointer<LibraryViewModel>(&model)] {
            if (target)
                target->setShowPlaces(true);
        });
    });
    return sheet;
}

// Serves both for creating and for renaming a folder, depending on renamingFolder. That choice is
// read once, so the titles keep to one mode even if renamingFolder changes while the dialog is up.
// The field is filled once too; from then on text flows only from the field to the state.
// confirmFolderName gets no text from here, so folderName must follow each edit.
QDialog *buildFolderPrompt(LibraryViewModel &model, QWidget *parent)
{
    auto *dialog = new QDialog(parent);
    dialog->setObjectName(QStringLiteral("journal.folderName"));
    dialog->setWindowModality(Qt::WindowModal);
    const bool renaming = model.state().renamingFolder.has_value();
    auto *layout = new QVBoxLayout(dialog);
    auto *field = new QLineEdit(model.state().folderName, dialog);
    field->setObjectName(QStringLiteral("journal.folderName.field"));
    field->setMinimumWidth(320);
    layout->addWidget(field);
    auto *buttons = new QDialogButtonBox(dialog);
    // Both buttons start without a text and get it in the language callback below. Their roles
    // make the box emit rejected and accepted, on which the last two connections depend.
    QPushButton *cancel = buttons->addButton(QString(), QDialogButtonBox::RejectRole);
    QPushButton *confirm = buttons->addButton(QString(), QDialogButtonBox::AcceptRole);
    confirm->setObjectName(QStringLiteral("journal.folderName.confirm"));
    confirm->setDefault(true);
    layout->addWidget(buttons);
    followLanguage(dialog, [dialog, renaming, field, cancel, confirm] {
        dialog->setWindowTitle(
            renaming ? translated(QT_TRANSLATE_NOOP("LibraryView", "Renommer le dossier"))
                     : translated(QT_TRANSLATE_NOOP("LibraryView", "Nouveau dossier")));
        field->setPlaceholderText(translated(QT_TRANSLATE_NOOP("LibraryView", "Nom du dossier")));
        field->setAccessibleName(translated(QT_TRANSLATE_NOOP("LibraryView", "Nom du dossier")));
        cancel->setText(translated(QT_TRANSLATE_NOOP("LibraryView", "Annuler")));
        confirm->setText(renaming ? translated(QT_TRANSLATE_NOOP("LibraryView", "Enregistrer"))
                                  : translated(QT_TRANSLATE_NOOP("LibraryView", "Créer")));
    });
    // textEdited fires when the user types and not on setText, so filling the field from code does
    // not write to the state.
    QObject::connect(field, &QLineEdit::textEdited, &model, [&model](const QString &text) {
        model.update([&](State &s) { s.folderName = text; });
    });
    QObject::connect(buttons, &QDialogButtonBox::rejected, &model,
                     [&model] { model.update([](State &s) { s.folderPrompt = false; }); });
    QObject::connect(buttons, &QDialogButtonBox::accepted, &model,
                     [&model] { model.pageActions().confirmFolderName(); });
    return dialog;
}

// Returns null when no page is being organized, so the caller must accept a missing dialog. The
// two editors are filled from the state once and are not redrawn on stateChanged. Their changes go
// to the state through the keep callbacks, and Save then names only the page, so the state must
// already hold the edited lists and drafts.
QDialog *buildOrganizationEditor(LibraryViewModel &model, QWidget *parent)
{
    if (!model.state().organizing)
        return nullptr;
    // A copy, so Save names the page this sheet was opened for even after organizing has been
    // cleared or set to another page.
    const JournalEntryFile file = *model.state().organizing;
    auto *dialog = new QDialog(parent);
    dialog->setObjectName(QStringLiteral("journal.organization.editor"));
    dialog->setWindowModality(Qt::WindowModal);
    dialog->setMinimumSize(580, 440);
    dialog->resize(660, 620);
    auto *layout = new QVBoxLayout(dialog);
    // Taken once at opening: both editors keep working with the labels known at that moment.
    const JournalOrganization known = model.state().knownOrganization(model.model());
    const State &s = model.state();

    auto *tagsBox = new QGroupBox(dialog);
    auto *tagsLayout = new QVBoxLayout(tagsBox);
    auto *tags =
        new TagEditor(s.noteTagList, known.tags, true, QStringLiteral("journal.organization.tags"),
                      translated(QT_TRANSLATE_NOOP("LibraryView", "Ajouter un tag")), tagsBox);
    // Unfinished text is kept in the state apart from the finished tags, so a sheet built again
    // from the same state shows it again.
    tags->setDraft(s.noteTagDraft);
    tagsLayout->addWidget(tags);
    layout->addWidget(tagsBox);

    auto *collectionsBox = new QGroupBox(dialog);
    auto *collectionsLayout = new QVBoxLayout(collectionsBox);
    auto *collections = new TagEditor(
        s.noteCollectionList, known.collections, true,
        QStringLiteral("journal.organization.collections"),
        translated(QT_TRANSLATE_NOOP("LibraryView", "Ajouter une collection")), collectionsBox);
    collections->setDraft(s.noteCollectionDraft);
    collectionsLayout->addWidget(collections);
    layout->addWidget(collectionsBox);
    layout->addStretch(1);

    auto *buttons = new QDialogButtonBox(dialog);
    QPushButton *cancel = buttons->addButton(QString(), QDialogButtonBox::RejectRole);
    QPushButton *save = buttons->addButton(QString(), QDialogButtonBox::AcceptRole);
    save->setObjectName(QStringLiteral("journal.organization.save"));
    layout->addWidget(buttons);
    followLanguage(dialog, [dialog, tagsBox, tags, collectionsBox, collections, cancel, save] {
        dialog->setWindowTitle(translated(QT_TRANSLATE_NOOP("LibraryView", "Tags et collections")));
        tagsBox->setTitle(translated(QT_TRANSLATE_NOOP("LibraryView", "Tags")));
        collectionsBox->setTitle(translated(QT_TRANSLATE_NOOP("LibraryView", "Collections")));
        // QT_TRANSLATE_NOOP only marks a text and yields the French literal, so the pairs hold
        // source texts, which are translated anew at each run of this callback.
        for (auto [editor, placeholder] :
             {std::pair{tags, QT_TRANSLATE_NOOP("LibraryView", "Ajouter un tag")},
              std::pair{collections, QT_TRANSLATE_NOOP("LibraryView", "Ajouter une collection")}}) {
            editor->field()->setPlaceholderText(translated(placeholder));
            editor->field()->setAccessibleName(translated(placeholder));
        }
        cancel->setText(translated(QT_TRANSLATE_NOOP("LibraryView", "Annuler")));
        save->setText(translated(QT_TRANSLATE_NOOP("LibraryView", "Enregistrer")));
    });

    // What the editors hold is the window's only while the sheet is up: an editor that commits
    // its draft as the sheet goes writes nothing back.
    const auto keep = [&model](auto field) {
        // field is a pointer to a member of State, so one generic lambda serves lists and drafts
        // alike: keep(&State::noteTagDraft) gives a slot that stores the received draft in
        // noteTagDraft.
        return [&model, field](const auto &value) {
            if (model.state().organizing)
                model.update([&](State &st) { st.*field = value; });
        };
    };
    // Connected only after the drafts were set above, so the first filling of the editors does not
    // write to the state.
    QObject::connect(tags, &TagEditor::tagsChanged, &model, keep(&State::noteTagList));
    QObject::connect(tags, &TagEditor::draftChanged, &model, keep(&State::noteTagDraft));
    QObject::connect(collections, &TagEditor::tagsChanged, &model,
                     keep(&State::noteCollectionList));
    QObject::connect(collections, &TagEditor::draftChanged, &model,
                     keep(&State::noteCollectionDraft));
    QObject::connect(buttons, &QDialogButtonBox::rejected, &model,
                     [&model] { model.pageActions().cancelOrganizationEditor(); });
    QObject::connect(buttons, &QDialogButtonBox::accepted, &model,
                     [&model, file] { model.pageActions().saveOrganization(file); });
    return dialog;
}

// A rename or another label change goes to changeOrganization, which answers through a callback.
// The sheet's done then receives nullopt for success or a text for failure, and the lists are read
// again in both cases.
QDialog *buildOrganizationManager(LibraryViewModel &model, QWidget *parent)
{
    const JournalOrganization known = model.state().knownOrganization(model.model());
    QPointer<LibraryViewModel> target(&model);
    // relist needs the sheet, while the sheet's constructor needs a callback that holds relist.
    // This shared holder breaks the circle: it starts empty, is captured by relist and is filled
    // once the sheet exists. Its QPointer turns null again when the sheet is deleted, and relist
    // then does nothing.
    auto sheetOf = std::make_shared<QPointer<JournalOrganizationManager>>();
    // The lists follow the window's reloads: a renamed label shows under its new name.
    const auto relist = [&model, sheetOf] {
        if (!*sheetOf)
            return;
        const JournalOrganization current = model.state().knownOrganization(model.model());
        (*sheetOf)->setLabels(current.tags, current.collections);
    };
    auto *sheet = new JournalOrganizationManager(
        known.tags, known.collections, true,
        [target, relist](JournalOrganization::Group group, const QString &name,
                         const std::optional<QString> &newName,
                         JournalOrganizationManager::Done done) {
            // done is called on this path too, so the request gets an answer. It receives a text
            // and not nullopt, which is the value passed for success.
            if (!target) {
                done(QString());
                return;
            }
            // The reload may have come while the sheet waited: it lists what is known now.
            target->pageActions().changeOrganization(
                group, name, newName, [target, done, relist](std::exception_ptr failure) {
                    // A null exception_ptr means that the change succeeded. The model is tested
                    // again because the answer may arrive after it has gone, and failureText needs
                    // it.
                    if (failure)
                        done(target ? target->pageActions().failureText(failure, QString())
                                    : QString());
                    else
                        done(std::nullopt);
                    relist();
                });
        },
        parent);
    *sheetOf = sheet;
    // The sheet is the context of both connections, so they end with it. The library may be null,
    // and then only stateChanged refreshes the lists.
    QObject::connect(&model, &LibraryViewModel::stateChanged, sheet, relist);
    if (LibraryModel *library = model.model())
        QObject::connect(library, &LibraryModel::memosChanged, sheet, relist);
    return sheet;
}

// Lists the readable notes so that the user can pick the one to label. The rows and files must
// stay in step: row i stands for files->at(i), and the click handler finds the page by that number
// alone.
QDialog *buildOrganizationPageChooser(LibraryViewModel &model, QWidget *parent)
{
    auto *dialog = new QDialog(parent);
    dialog->setObjectName(QStringLiteral("journal.organization.chooser"));
    dialog->setWindowModality(Qt::WindowModal);
    dialog->setMinimumSize(580, 440);
    dialog->resize(660, 620);
    auto *layout = new QVBoxLayout(dialog);
    auto *explanation = new QLabel(dialog);
    explanation->setWordWrap(true);
    layout->addWidget(explanation);
    auto *list = new QListWidget(dialog);
    list->setObjectName(QStringLiteral("journal.organization.pages"));
    list->setIconSize(QSize(16, 16));
    layout->addWidget(list, 1);
    auto *empty = new QLabel(dialog);
    empty->setWordWrap(true);
    layout->addWidget(empty);
    auto *buttons = new QDialogButtonBox(dialog);
    QPushButton *close = buttons->addButton(QString(), QDialogButtonBox::RejectRole);
    layout->addWidget(buttons);
    followLanguage(dialog, [dialog, explanation, empty, close] {
        dialog->setWindowTitle(translated(QT_TRANSLATE_NOOP("LibraryView", "Tags et collections")));
        explanation->setText(translated(
            QT_TRANSLATE_NOOP("LibraryView", "Choisissez une note pour ajouter des tags ou des "
                                             "collections. Son dossier ne change pas.")));
        empty->setText(translated(QT_TRANSLATE_NOOP(
            "LibraryView", "Créez une page pour lui associer un tag ou une collection.")));
        close->setText(translated(QT_TRANSLATE_NOOP("LibraryView", "Fermer")));
    });

    // Shared because draw is copied into its connection: the copy that redraws and the click
    // handler must see the same list.
    auto files = std::make_shared<QList<JournalEntryFile>>();
    follow(model, dialog, [&model, list, empty, files] {
        QList<JournalEntryFile> listed;
        bool hasNote = false;
        for (const JournalSummary &summary : model.state().journalSummaries) {
            const JournalDocument::Kind kind = JournalPageTree::kind(summary);
            // An unreadable note counts here but is not listed, so the hint to create a page shows
            // only when there is no note at all. With a single unreadable page, the list is empty
            // and the hint stays hidden.
            hasNote = hasNote || kind != JournalDocument::Kind::folder;
            if (kind != JournalDocument::Kind::folder && !summary.unreadable)
                listed.append(summary.file);
        }
        // Must come before the early return: on a first drawing without notes, listed and files
        // are both empty and the callback stops there.
        empty->setVisible(!hasNote);
        // Rebuilding the rows would lose the current row, so a state change that leaves the files
        // as they were does not touch them.
        if (listed == *files)
            return;
        *files = listed;
        list->clear();
        const JournalPageTree tree = model.pageActions().pageTree();
        for (const JournalEntryFile &file : listed) {
            const JournalSummary *summary = tree.summaryOf(file);
            // A file without a summary still gets a row, with no title, so that the later rows
            // keep matching their place in files.
            auto *item = new QListWidgetItem(summary ? summaryTitle(*summary) : QString());
            const bool page = summary && summary->kind() == JournalDocument::Kind::page;
            item->setIcon(symbolIcon(page ? QStringLiteral("doc.text") : QStringLiteral("calendar"),
                                     journalColor(JournalColor::accent),
                                     journalColor(JournalColor::onAccent)));
            list->addItem(item);
        }
    });
    // A row is a button: one click chooses it, as the Return key does.
    const auto choose = [&model, list, files](QListWidgetItem *item) {
        const int row = list->row(item);
        // One gesture can emit both itemClicked and itemActivated, so a signal counts only while a
        // choice is still awaited. The range test covers the -1 that row() gives for an item
        // outside the list.
        if (model.state().choosingOrganizationPage && row >= 0 && row < files->size())
            model.pageActions().chooseOrganizationPage(files->at(row));
    };
    QObject::connect(list, &QListWidget::itemClicked, &model, choose);
    QObject::connect(list, &QListWidget::itemActivated, &model, choose);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &model, [&model] {
        model.update([](State &s) { s.choosingOrganizationPage = false; });
    });
    return dialog;
}

// Keeps the calendar and selectedDay equal in both directions: draw carries the state to the
// calendar, and selectionChanged carries a click back to the state. Each side compares the dates
// first, which ends the round trip.
QDialog *buildDatePicker(LibraryViewModel &model, QWidget *parent)
{
    auto *dialog = new QDialog(parent);
    dialog->setObjectName(QStringLiteral("journal.calendar.pickerSheet"));
    dialog->setWindowModality(Qt::WindowModal);
    dialog->setMinimumSize(580, 440);
    dialog->resize(660, 620);
    auto *layout = new QVBoxLayout(dialog);
    auto *calendar = new QCalendarWidget(dialog);
    calendar->setObjectName(QStringLiteral("journal.calendar.picker"));
    layout->addWidget(calendar, 1);
    auto *buttons = new QDialogButtonBox(dialog);
    QPushButton *close = buttons->addButton(QString(), QDialogButtonBox::RejectRole);
    QPushButton *open = buttons->addButton(QString(), QDialogButtonBox::AcceptRole);
    open->setObjectName(QStringLiteral("journal.calendar.picker.open"));
    open->setDefault(true);
    layout->addWidget(buttons);

    const auto draw = [&model, calendar, open] {
        const State &s = model.state();
        // selectedDay is a point in time; the calendar works with its date in local time, and so
        // must each comparison below.
        const QDate picked = s.selectedDay.toLocalTime().date();
        if (calendar->selectedDate() != picked)
            calendar->setSelectedDate(picked);
        // Read from the environment's clock at each drawing, so the first drawing after midnight
        // already uses the new day.
        const QDate today = model.environment().clock()->now().toLocalTime().date();
        open->setText(datePickerOpenTitle(picked, today, model.selectedDayEntry().has_value()));
    };
    follow(model, dialog, draw);
    followLanguage(dialog, [dialog, calendar, close, draw] {
        dialog->setWindowTitle(translated(QT_TRANSLATE_NOOP("LibraryView", "Date du journal")));
        calendar->setAccessibleName(
            translated(QT_TRANSLATE_NOOP("LibraryView", "Date du journal")));
        calendar->setLocale(appLocale());
        close->setText(translated(QT_TRANSLATE_NOOP("LibraryView", "Fermer")));
        // The title of the open button is set only in draw, so draw must run here for that title
        // to follow the language.
        draw();
    });
    QObject::connect(calendar, &QCalendarWidget::selectionChanged, &model, [&model, calendar] {
        const QDate picked = calendar->selectedDate();
        const QDateTime current = model.state().selectedDay.toLocalTime();
        // A setSelectedDate made by draw also arrives here, with the state already on that date,
        // and goes no further.
        if (current.date() == picked)
            return;
        // Only the date changes and the local time of day is kept: with 9 March 14:30 selected, a
        // click on 12 March gives 12 March 14:30.
        model.update([&](State &s) { s.selectedDay = QDateTime(picked, current.time()); });
    });
    // A clicked day is already in the state by now, so closing keeps it and lowers only the flag.
    QObject::connect(buttons, &QDialogButtonBox::rejected, &model,
                     [&model] { model.update([](State &s) { s.showDatePicker = false; }); });
    QObject::connect(buttons, &QDialogButtonBox::accepted, &model,
                     [&model] { model.openPickedDay(); });
    return dialog;
}

} // namespace

// hasEntry decides between opening and writing, and the comparison with today only changes the
// wording. With 12 March picked on 9 March and no entry, the title is "Écrire pour cette date".
QString datePickerOpenTitle(const QDate &picked, const QDate &today, bool hasEntry)
{
    if (picked == today)
        return hasEntry ? translated(QT_TRANSLATE_NOOP("LibraryView", "Ouvrir la page du jour"))
                        : translated(QT_TRANSLATE_NOOP("LibraryView", "Ajouter la page du jour"));
    return hasEntry ? translated(QT_TRANSLATE_NOOP("LibraryView", "Ouvrir la page"))
                    : translated(QT_TRANSLATE_NOOP("LibraryView", "Écrire pour cette date"));
}

// Registers the builders without building a dialog itself. Only the builder for organizationEditor
// can return null.
void installPageSheets(const LibrarySheetInstaller &install)
{
    using Sheet = LibrarySheetKind;
    install(Sheet::move, buildMove);
    install(Sheet::bulkMove, buildBulkMove);
    install(Sheet::overview, buildStatistics);
    install(Sheet::folderPrompt, buildFolderPrompt);
    install(Sheet::organizationManager, buildOrganizationManager);
    install(Sheet::organizationEditor, buildOrganizationEditor);
    install(Sheet::organizationPagePicker, buildOrganizationPageChooser);
    install(Sheet::datePicker, buildDatePicker);
}

} // namespace brivalen

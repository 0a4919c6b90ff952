/*
 * Shows the research model as a dialog with two pages, one for choosing sources and one for
 * results. User input goes straight to the model, and the model's signals bring control back to
 * updateView, which copies the state into the widgets and fills the page that applies. The source
 * rows are rebuilt on each such update, while the results are rebuilt only when marked stale. A
 * source chosen from an excerpt opens in a preview on top, and closing that preview clears the
 * choice in the model.
 */
#include "app/workspace/JournalResearchView.h"

#include "app/kit/AppDisplay.h"
#include "app/kit/ContentScrollArea.h"
#include "app/kit/FollowLanguage.h"
#include "app/kit/SymbolIcon.h"
#include "app/kit/TextLabels.h"
#include "app/services/AppLockController.h"
#include "app/workspace/JournalKnowledgeSheet.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace brivalen {

namespace {

using Mode = JournalResearchModel::Mode;
using SourceID = JournalResearchModel::SourceID;

// Empties a layout before it is refilled. Widgets are released with deleteLater because the refill
// can be started by a click on one of them, and deleting the sender inside its own signal would
// crash. Stretches have no widget, so for them just the layout item is freed.
void researchClearLayout(QVBoxLayout *layout)
{
    while (QLayoutItem *item = layout->takeAt(0)) {
        if (QWidget *widget = item->widget())
            widget->deleteLater();
        delete item;
    }
}

// The scroll area takes ownership of the content, which is why the callers may create it without a
// parent.
QScrollArea *researchScrolling(QWidget *content, QWidget *parent)
{
    auto *area = new ContentScrollArea(parent);
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    area->setWidget(content);
    return area;
}

} // namespace

// The lock state is read through m_services, since the services parameter has been moved from by
// then; m_services must therefore be initialised before m_model. Without a lock controller the
// model starts unlocked.
JournalResearchView::JournalResearchView(AppEnvironment &environment,
                                         JournalResearchModel::Actions actions,
                                         JournalSourcePreview::Services services, QWidget *parent)
    : QDialog(parent)
    , m_environment(environment)
    , m_services(std::move(services))
    , m_model(new JournalResearchModel(environment, std::move(actions),
                                       m_services.appLock && m_services.appLock->isLocked(), this))
    , m_mode(new QComboBox(this))
    , m_pages(new QStackedWidget(this))
{
    JournalKnowledgeSheet::prepare(this, QString(), QStringLiteral("journal.research"));
    m_mode->setObjectName(QStringLiteral("journal.research.mode"));
    // The entries start without text and carry the mode as data, so translating them later cannot
    // change which mode an entry stands for.
    for (Mode mode : JournalResearchAnalysis::allModes())
        m_mode->addItem(QString(), int(mode));
    // QComboBox emits activated for a choice by the user, not for setCurrentIndex, so updateView
    // can set the index without calling setMode again.
    connect(m_mode, &QComboBox::activated, this,
            [this](int index) { m_model->setMode(Mode(m_mode->itemData(index).toInt())); });

    // Choosing: the question, the sources and the progress of a run.
    auto *choosing = new QWidget(m_pages);
    auto *choosingLayout = new QVBoxLayout(choosing);
    choosingLayout->setContentsMargins(0, 0, 0, 0);
    m_question = new QLineEdit(choosing);
    m_question->setObjectName(QStringLiteral("journal.research.question"));
    choosingLayout->addWidget(m_question);
    QLabel *sourcesTitle = textLabel(QString(), AppTextStyle::headline, std::nullopt, choosing);
    choosingLayout->addWidget(sourcesTitle);
    QLabel *sourcesHelp = secondaryLabel(QString(), choosing, AppTextStyle::caption);
    choosingLayout->addWidget(sourcesHelp);
    m_search = new QLineEdit(choosing);
    m_search->setObjectName(QStringLiteral("journal.research.search"));
    m_search->setClearButtonEnabled(true);
    choosingLayout->addWidget(m_search);
    m_sourceRows = new QWidget;
    m_sourceLayout = new QVBoxLayout(m_sourceRows);
    m_sourceLayout->setContentsMargins(0, 0, 0, 0);
    m_sourceLayout->setSpacing(2);
    choosingLayout->addWidget(researchScrolling(m_sourceRows, choosing), 1);
    m_running = new QProgressBar(choosing);
    m_running->setObjectName(QStringLiteral("journal.research.running"));
    // An empty range makes the bar a busy indicator, as the model reports no progress, just
    // whether a run is active.
    m_running->setRange(0, 0);
    m_running->setTextVisible(false);
    m_running->setMaximumHeight(10);
    choosingLayout->addWidget(m_running);
    // This page has index 0 and the results page added next has index 1; updateView relies on that
    // order.
    m_pages->addWidget(choosing);

    m_results = new QWidget;
    m_resultsLayout = new QVBoxLayout(m_results);
    m_pages->addWidget(researchScrolling(m_results, m_pages));

    m_failure = new QLabel(this);
    m_failure->setObjectName(QStringLiteral("journal.research.failure"));
    m_failure->setWordWrap(true);
    setJournalColor(m_failure, QPalette::WindowText, JournalColor::warning);

    auto *buttons = new QDialogButtonBox(this);
    QPushButton *close = buttons->addButton(QString(), QDialogButtonBox::RejectRole);
    close->setObjectName(QStringLiteral("journal.research.close"));
    // Push buttons in a dialog are auto-default, so Enter in the question or search field could
    // otherwise close the sheet.
    close->setAutoDefault(false);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    m_run = symbolButton(QString(), QStringLiteral("text.magnifyingglass"),
                         QStringLiteral("journal.research.run"), JournalColor::accent);

    auto *layout = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    auto *heading = new QLabel(this);
    top->addWidget(heading);
    top->addWidget(m_mode, 1);
    top->addWidget(m_run);
    layout->addLayout(top);
    layout->addWidget(m_pages, 1);
    layout->addWidget(m_failure);
    layout->addWidget(buttons);

    // textEdited fires for typing but not for setText. With textChanged, updateView writing the
    // question back would call into the model again.
    connect(m_question, &QLineEdit::textEdited, m_model, &JournalResearchModel::setQuestion);
    connect(m_search, &QLineEdit::textEdited, m_model, &JournalResearchModel::setSearch);
    connect(m_search, &QLineEdit::returnPressed, m_search, [this] { m_search->clearFocus(); });
    connect(m_run, &QToolButton::clicked, m_model, &JournalResearchModel::run);
    connect(m_model, &JournalResearchModel::changed, this, &JournalResearchView::updateView);
    // The mark must be set before the update, or fillResults would keep the widgets of the
    // previous output.
    connect(m_model, &JournalResearchModel::outputChanged, this, [this] {
        m_resultsStale = true;
        updateView();
    });
    // The preview is closed first so that it does not outlast the sheet beneath it. Locking, a
    // successful save and opening a note or memo arrive here and end with Accepted; the close
    // button ends with Rejected.
    connect(m_model, &JournalResearchModel::dismissRequested, this, [this] {
        if (m_sourceSheet)
            m_sourceSheet->done(QDialog::Rejected);
        done(QDialog::Accepted);
    });
    if (m_services.appLock)
        connect(m_services.appLock, &AppLockController::isLockedChanged, m_model,
                [this] { m_model->setLocked(m_services.appLock->isLocked()); });
    // Every text, the modes and the results included, in the language in force.
    followLanguage(this, [=, this] {
        // The labels are captured by pointer and belong to this dialog. Texts created empty in the
        // constructor get their wording here.
        setWindowTitle(tr("Assistance locale"));
        heading->setText(tr("Assistance locale"));
        for (int index = 0; index < m_mode->count(); ++index)
            m_mode->setItemText(
                index, JournalResearchAnalysis::label(Mode(m_mode->itemData(index).toInt())));
        m_question->setPlaceholderText(tr("Votre question"));
        sourcesTitle->setText(tr("Sources à analyser"));
        sourcesHelp->setText(
            tr("Sélectionnez jusqu’à 20 sources. L’analyse se fait sur cet appareil."));
        m_search->setPlaceholderText(tr("Rechercher dans les notes"));
        close->setText(tr("Fermer"));
        setSymbolButtonTitle(m_run, tr("Analyser les sources"));
        // The results hold translated headings and buttons made in fillResults, so they have to be
        // built again in the new language.
        m_resultsStale = true;
        updateView();
    });
}

// Brings the widgets in line with the model and can be called at any time after construction. It
// runs on changed and outputChanged, so it has to stay cheap and must not alter the model's input.
void JournalResearchView::updateView()
{
    m_updating = true;
    // The position is looked up from the stored mode, so the order of the entries does not matter.
    m_mode->setCurrentIndex(m_mode->findData(int(m_model->mode())));
    const bool hasOutput = m_model->output().has_value();
    m_pages->setCurrentIndex(hasOutput ? 1 : 0);
    // With a result on screen there is nothing to run; the way back is the reset button built in
    // fillResults.
    m_run->setVisible(!hasOutput);
    m_run->setEnabled(m_model->canRun());
    m_question->setVisible(m_model->mode() == Mode::question);
    // Writing the same text again would move the cursor to the end while the user is typing in the
    // middle.
    if (m_question->text() != m_model->question())
        m_question->setText(m_model->question());
    m_running->setVisible(m_model->isRunning());
    m_failure->setText(m_model->failureText());
    m_failure->setVisible(m_model->hasFailed());
    // Just the visible page is filled. The hidden one catches up when it is next shown.
    if (hasOutput)
        fillResults();
    else
        fillSources();
    updateSourceSheet();
    m_updating = false;
}

void JournalResearchView::fillSources()
{
    // Being here means there is no output, so whatever the results page still holds is out of
    // date. The next output is then drawn in full.
    m_resultsStale = true;
    // Rows are rebuilt rather than updated, because a search, a toggle or a mode change can alter
    // which rows exist and their order.
    researchClearLayout(m_sourceLayout);
    const auto addRow = [&](const QString &title, const SourceID &id, bool selected,
                            const QString &identifier) {
        auto *row = new QPushButton(symbolIcon(selected ? QStringLiteral("checkmark.square.fill")
                                                        : QStringLiteral("square"),
                                               JournalColor::accent),
                                    nameAsButtonText(title), m_sourceRows);
        row->setFlat(true);
        row->setCheckable(true);
        row->setChecked(selected);
        row->setAutoDefault(false);
        row->setStyleSheet(QStringLiteral("text-align: left"));
        // At the source limit the unselected rows are disabled, while the selected ones stay
        // clickable so that a place can be freed.
        row->setEnabled(m_model->canToggle(id));
        if (!identifier.isEmpty())
            row->setObjectName(identifier);
        // The id is captured by value, as the row it came from is gone once this method returns.
        // The click leads to toggle, whose signal rebuilds the rows, this button included.
        connect(row, &QPushButton::clicked, m_model, [this, id] { m_model->toggle(id); });
        m_sourceLayout->addWidget(row);
    };
    for (const JournalResearchModel::NoteRow &row : m_model->noteRows())
        addRow(row.note.title(), SourceID::note(row.note.file), row.isSelected,
               QStringLiteral("journal.research.note.") +
                   row.note.file.id.toString(QUuid::WithoutBraces).toLower());
    // Memo rows pass an empty identifier and so get no object name. In links mode memoRows is
    // empty and this loop adds nothing.
    for (const JournalResearchModel::MemoRow &row : m_model->memoRows())
        addRow(row.memo.title(), SourceID::memo(row.memo.id()), row.isSelected, QString());
    // Takes up the spare height so that a short list stays at the top.
    m_sourceLayout->addStretch(1);
}

void JournalResearchView::fillResults()
{
    // A result is drawn once; only the enabled state of its buttons follows the saving flag.
    const bool saving = m_model->isSaving();
    // Keeps the widgets when the output is unchanged, so the scroll position and any selected text
    // survive the start and end of a save. Buttons that open a source stay enabled meanwhile,
    // because opening writes nothing; a button without the property reads as false and is
    // disabled.
    if (!m_resultsStale) {
        for (QPushButton *button : m_results->findChildren<QPushButton *>())
            button->setEnabled(!saving || button->property("opensSource").toBool());
        return;
    }
    m_resultsStale = false;
    researchClearLayout(m_resultsLayout);
    auto *back =
        new QPushButton(symbolIcon(QStringLiteral("arrow.uturn.backward"), JournalColor::accent),
                        tr("Modifier les sources"), m_results);
    back->setObjectName(QStringLiteral("journal.research.reset"));
    back->setEnabled(!saving);
    // reset drops the output but not the selection, so the user returns to the same ticked
    // sources. The button is disabled during a save, which reset does not cancel.
    connect(back, &QPushButton::clicked, m_model, &JournalResearchModel::reset);
    m_resultsLayout->addWidget(back, 0, Qt::AlignLeft);

    // The type held by the output picks the layout: a list of links, or excerpts with an optional
    // question. The std::get in the other branch would throw for a third type, so a new kind of
    // output needs its own branch here.
    if (const auto *links = std::get_if<QList<JournalResearchModel::Link>>(&*m_model->output())) {
        m_resultsLayout->addWidget(
            textLabel(tr("Suggestions de liens"), AppTextStyle::headline, std::nullopt, m_results));
        if (links->isEmpty())
            m_resultsLayout->addWidget(
                textLabel(tr("Aucun lien à proposer entre les notes sélectionnées."),
                          AppTextStyle::body, std::nullopt, m_results));
        for (const JournalResearchModel::Link &link : *links) {
            m_resultsLayout->addWidget(
                textLabel(link.from.title() + QStringLiteral(" → ") + link.to.title(),
                          AppTextStyle::body, std::nullopt, m_results));
            m_resultsLayout->addWidget(secondaryLabel(link.terms.join(QStringLiteral(" · ")),
                                                      m_results, AppTextStyle::caption));
            auto *add = new QPushButton(symbolIcon(QStringLiteral("link"), JournalColor::accent),
                                        tr("Ajouter ce lien"), m_results);
            add->setObjectName(QStringLiteral("journal.research.addLink"));
            add->setEnabled(!saving);
            // The link is copied into the handler because the list belongs to the model's output,
            // which reset destroys once the link has been added.
            connect(add, &QPushButton::clicked, m_model, [this, link] { m_model->addLink(link); });
            m_resultsLayout->addWidget(add, 0, Qt::AlignLeft);
        }
    } else {
        const auto &result = std::get<JournalResearchAnalysis::Excerpts>(*m_model->output());
        // A question is shown as a heading above its passages. Without one the excerpts form a
        // summary, and the single heading says so.
        if (result.question)
            m_resultsLayout->addWidget(
                textLabel(*result.question, AppTextStyle::headline, std::nullopt, m_results));
        m_resultsLayout->addWidget(
            textLabel(result.question ? tr("Passages pertinents") : tr("Résumé extractif"),
                      AppTextStyle::headline, std::nullopt, m_results));
        if (result.excerpts.isEmpty())
            m_resultsLayout->addWidget(
                textLabel(tr("Aucun passage correspondant dans les sources sélectionnées."),
                          AppTextStyle::body, std::nullopt, m_results));
        for (qsizetype index = 0; index < result.excerpts.size(); ++index) {
            // A copy, kept by the click handler below, so the button does not depend on the output
            // staying alive in the model.
            const JournalResearch::Excerpt excerpt = result.excerpts[index];
            QLabel *text = textLabel(excerpt.text, AppTextStyle::body, std::nullopt, m_results);
            // The index ties a passage to its button: the first pair ends in excerpt.0 and
            // openExcerpt.0.
            text->setObjectName(QStringLiteral("journal.research.excerpt.") +
                                QString::number(index));
            text->setTextInteractionFlags(Qt::TextSelectableByMouse);
            m_resultsLayout->addWidget(text);
            auto *open = new QPushButton(
                symbolIcon(QStringLiteral("doc.text.magnifyingglass"), JournalColor::accent),
                nameAsButtonText(excerpt.source.title), m_results);
            open->setFlat(true);
            // Read by the branch at the top of this method that runs when the results are not
            // stale.
            open->setProperty("opensSource", true);
            open->setObjectName(QStringLiteral("journal.research.openExcerpt.") +
                                QString::number(index));
            connect(open, &QPushButton::clicked, m_model,
                    [this, excerpt] { m_model->openExcerpt(excerpt); });
            m_resultsLayout->addWidget(open, 0, Qt::AlignLeft);
        }
        // Matches saveNote, which ignores a request when there are no excerpts.
        if (!result.excerpts.isEmpty()) {
            auto *save = new QPushButton(tr("Enregistrer dans une nouvelle note"), m_results);
            save->setObjectName(QStringLiteral("journal.research.save"));
            save->setEnabled(!saving);
            connect(save, &QPushButton::clicked, m_model, &JournalResearchModel::saveNote);
            m_resultsLayout->addWidget(save, 0, Qt::AlignLeft);
        }
    }
    m_resultsLayout->addStretch(1);
}

void JournalResearchView::updateSourceSheet()
{
    const std::optional<JournalSourceSelection> &source = m_model->source();
    // Updates keep arriving while the preview is open; this check stops them from opening a second
    // one.
    if (!source || m_sourceSheet)
        return;
    auto *preview = new JournalSourcePreview(m_environment, source->link, source->excerpt, {},
                                             m_services, this);
    preview->setAttribute(Qt::WA_DeleteOnClose);
    // Without clearing the source, the next update after the preview has gone would open it again.
    // This also covers a preview closed by dismissRequested.
    connect(preview, &QDialog::finished, m_model, [this] { m_model->clearSource(); });
    // Stored before opening, so an update triggered while the preview appears already finds it.
    // open returns at once, and the result comes back through finished.
    m_sourceSheet = preview;
    preview->open();
}

} // namespace brivalen

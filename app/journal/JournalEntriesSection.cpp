/*
 * Builds the summaries of a set of revision files on the worker pool and shows them in a list,
 * with a busy bar while they load and a text when there are none. startLoad empties the model,
 * takes a generation number and copies what the worker needs; the finished handler, back on the
 * main thread, fills the model only if that number is still the latest. updateView decides which
 * of the three widgets shows, from the loading flag and the model's summaries, so it runs after a
 * change of either.
 */
#include "app/journal/JournalEntriesSection.h"

#include "app/journal/JournalEntryList.h"
#include "app/kit/AppDisplay.h"
#include "app/kit/FollowLanguage.h"
#include "app/services/AppEnvironment.h"
#include "app/services/JournalThumbnails.h"
#include "core/foundation/WorkPool.h"
#include "core/journal/JournalEntryStore.h"

#include <QFutureWatcher>
#include <QLabel>
#include <QListView>
#include <QProgressBar>
#include <QScrollBar>
#include <QShortcut>
#include <QVBoxLayout>
#include <QtConcurrent>

namespace brivalen {

JournalEntriesSection::JournalEntriesSection(JournalViewContext context,
                                             QList<JournalEntryFile> files, const QString &query,
                                             bool showDeleted, std::function<void()> onChanged,
                                             QWidget *parent)
    : QWidget(parent)
    , m_context(context)
    , m_files(std::move(files))
    , m_showDeleted(showDeleted)
    , m_onChanged(std::move(onChanged))
    , m_model(new JournalEntryListModel(context, this))
{
    setObjectName(QStringLiteral("journal.section"));
    m_model->setQuery(query);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);

    auto *heading = new QLabel(this);
    heading->setObjectName(QStringLiteral("journal.section.heading"));
    applyJournalFont(heading, AppTextStyle::headline);
    layout->addWidget(heading);

    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("journal.section.progress"));
    // A range from 0 to 0 turns the bar into a busy indicator without a percentage.
    m_progress->setRange(0, 0);
    m_progress->setMaximumWidth(120);
    m_progress->setTextVisible(false);
    layout->addWidget(m_progress, 0, Qt::AlignHCenter);

    m_empty = new QLabel(this);
    m_empty->setObjectName(QStringLiteral("journal.section.empty"));
    m_empty->setWordWrap(true);
    layout->addWidget(m_empty);

    m_list = new QListView(this);
    m_list->setObjectName(QStringLiteral("journal.section.list"));
    m_list->setModel(m_model);
    m_list->setItemDelegate(new JournalEntryLinkDelegate(m_list));
    m_list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setResizeMode(QListView::Adjust);
    // Rows may differ in height, so the view asks for the size of each one instead of reusing the
    // first.
    m_list->setUniformItemSizes(false);
    m_list->viewport()->setAutoFillBackground(false);
    m_list->setAutoFillBackground(false);
    layout->addWidget(m_list, 1);

    // A click or the return key on a row opens it.
    for (const QKeySequence &key : {QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)}) {
        // The shortcut works only while the list itself has the focus. Return and the keypad's
        // Enter are different keys to Qt, hence one shortcut for each.
        auto *shortcut = new QShortcut(key, m_list, nullptr, nullptr, Qt::WidgetShortcut);
        connect(shortcut, &QShortcut::activated, this, [this] {
            const QModelIndex index = m_list->currentIndex();
            if (index.isValid())
                Q_EMIT openRequested(m_model->summary(index.row()).file);
        });
    }
    connect(m_list, &QListView::clicked, this, [this](const QModelIndex &index) {
        if (index.isValid())
            Q_EMIT openRequested(m_model->summary(index.row()).file);
    });
    connect(m_model, &JournalEntryListModel::thumbnailLoaded, this, [this] {
        m_list->doItemsLayout();
        m_list->viewport()->update();
    });
    // A new backup status only repaints the visible rows; they are not laid out again.
    connect(&m_context.sync, &SyncControl::backupStatusChanged, m_list->viewport(),
            qOverload<>(&QWidget::update));
    // The heading, the empty list's text and the cards' dates in the language in force.
    followLanguage(this, [this, heading] {
        heading->setText(tr("Entrées du journal"));
        updateView();
        m_list->doItemsLayout();
        m_list->viewport()->update();
    });
    startLoad();
}

const QList<JournalSummary> &JournalEntriesSection::summaries() const
{
    return m_model->summaries();
}

void JournalEntriesSection::setFiles(const QList<JournalEntryFile> &files)
{
    // The names are compared in order, so the same files in another order load again too. With
    // equal names the new list is stored and the summaries stay as they are.
    QStringList oldNames, newNames;
    for (const JournalEntryFile &file : std::as_const(m_files))
        oldNames.append(file.filename);
    for (const JournalEntryFile &file : files)
        newNames.append(file.filename);
    m_files = files;
    if (oldNames != newNames)
        startLoad();
}

void JournalEntriesSection::setQuery(const QString &query)
{
    m_model->setQuery(query);
    updateView();
}

void JournalEntriesSection::reload()
{
    startLoad();
}

void JournalEntriesSection::startLoad()
{
    // With two loads in a row, say 4 and then 5, the result of 4 finds m_generation at 5 and is
    // dropped, whichever of them finishes first.
    const quint64 generation = ++m_generation;
    m_loading = true;
    m_model->setSummaries({});
    updateView();
    // The worker gets its own copies, so it reads no member that the main thread may change or
    // destroy meanwhile.
    const JournalEntryStore store = m_context.environment.journalStore();
    const QList<JournalEntryFile> files = m_files;
    const bool showDeleted = m_showDeleted;
    auto *watcher = new QFutureWatcher<QList<JournalSummary>>(this);
    // Connected before setFuture, so that a load that ends at once is not missed.
    connect(watcher, &QFutureWatcher<QList<JournalSummary>>::finished, this,
            [this, watcher, generation] {
                watcher->deleteLater();
                // A newer load replaced this one: its result is dropped.
                if (generation != m_generation)
                    return;
                m_loading = false;
                m_model->setSummaries(watcher->result());
                updateView();
                Q_EMIT loaded();
            });
    watcher->setFuture(QtConcurrent::run(&workPool(), [store, files, showDeleted] {
        JournalSummary::Options options;
        options.showDeleted = showDeleted;
        options.thumbnail = &journalThumbnailData;
        return JournalSummary::makeSummaries(files, store, options);
    }));
}

void JournalEntriesSection::updateView()
{
    m_progress->setVisible(m_loading);
    // The model is empty during a load as well; the flag keeps the text for an empty list back
    // until the result is known.
    const bool empty = !m_loading && m_model->summaries().isEmpty();
    m_empty->setText(m_showDeleted ? tr("Aucune entrée dans la corbeille du journal.")
                                   : tr("Aucune entrée active dans le journal."));
    m_empty->setVisible(empty);
    m_list->setVisible(!m_loading && !empty);
}

} // namespace brivalen

/*
 * Opens the exact revision a source link names and shows the linked moment of its audio or the
 * linked attachment, with its extracted text, its PDF page or the given excerpt. The reading runs
 * on the work pool; finishLoad takes the result back, showContent builds the widgets and
 * updateState picks the page to show. A reading that fails ends on the unavailable page. With an
 * excerpt and a capture action, the user can turn the passage into a note. Locking the app drops
 * the loaded entry and closes the dialog, even during a save.
 */
#include "app/workspace/JournalSourcePreview.h"

#include "app/audio/JournalAudioPreview.h"
#include "app/compose/JournalAttachmentRow.h"
#include "app/kit/AppDisplay.h"
#include "app/kit/FollowLanguage.h"
#include "app/kit/SymbolIcon.h"
#include "app/kit/TextLabels.h"
#include "app/media/JournalPDFMarkupView.h"
#include "app/services/AppEnvironment.h"
#include "app/services/AppLockController.h"
#include "app/workspace/ActionFuture.h"
#include "app/workspace/JournalKnowledgeSheet.h"
#include "core/foundation/WorkPool.h"
#include "core/journal/JournalEntryError.h"
#include "core/knowledge/JournalSourcePassages.h"
#include "core/knowledge/JournalWebPage.h"
#include "core/knowledge/SourceTextReader.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>
#include <algorithm>

namespace brivalen {

namespace {

QPlainTextEdit *sourceSelectableText(const QString &text, QWidget *parent)
{
    auto *view = new QPlainTextEdit(text, parent);
    view->setReadOnly(true);
    // setReadOnly resets the interaction flags, so selection by keyboard is turned on after it.
    view->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    return view;
}

} // namespace

JournalSourcePreview::JournalSourcePreview(AppEnvironment &environment, JournalSourceLink link,
                                           std::optional<QString> excerpt, CaptureAction onCapture,
                                           Services services, QWidget *parent)
    : QDialog(parent)
    , m_environment(environment)
    , m_link(std::move(link))
    , m_excerpt(std::move(excerpt))
    , m_onCapture(std::move(onCapture))
    , m_services(std::move(services))
    , m_pages(new QStackedWidget(this))
    , m_content(new QWidget(m_pages))
    , m_contentLayout(new QVBoxLayout(m_content))
{
    JournalKnowledgeSheet::prepare(this, QString(), QStringLiteral("journal.source.preview"));
    auto *loading = new QWidget(m_pages);
    auto *loadingLayout = new QVBoxLayout(loading);
    auto *busy = new QProgressBar(loading);
    busy->setObjectName(QStringLiteral("journal.source.loading"));
    busy->setRange(0, 0);
    busy->setTextVisible(false);
    busy->setMaximumWidth(160);
    loadingLayout->addStretch(1);
    loadingLayout->addWidget(busy, 0, Qt::AlignCenter);
    loadingLayout->addStretch(1);
    // updateState selects this page by index 0 and the unavailable one by index 1, so the order of
    // these addWidget calls matters.
    m_pages->addWidget(loading);

    auto *unavailable = new QWidget(m_pages);
    unavailable->setObjectName(QStringLiteral("journal.source.unavailable"));
    auto *unavailableLayout = new QVBoxLayout(unavailable);
    unavailableLayout->addStretch(1);
    auto *icon = new QLabel(unavailable);
    showSymbol(icon, QStringLiteral("doc.badge.ellipsis"), 40, JournalColor::secondaryText);
    icon->setAlignment(Qt::AlignCenter);
    unavailableLayout->addWidget(icon);
    QLabel *title = textLabel(QString(), AppTextStyle::title3, QFont::Bold, unavailable);
    title->setAlignment(Qt::AlignCenter);
    unavailableLayout->addWidget(title);
    unavailableLayout->addStretch(1);
    m_pages->addWidget(unavailable);

    m_contentLayout->setSpacing(16);
    m_pages->addWidget(m_content);

    auto *buttons = new QDialogButtonBox(this);
    QPushButton *close = buttons->addButton(QString(), QDialogButtonBox::RejectRole);
    close->setObjectName(QStringLiteral("journal.source.close"));
    // The titles and the buttons, those of the passage once shown included, in the language in
    // force.
    followLanguage(this, [this, title, close] {
        setWindowTitle(tr("Passage source"));
        title->setText(tr("Source indisponible"));
        close->setText(tr("Fermer"));
        // showContent creates the button and the warning later, and only for an excerpt with a
        // capture action; until then there is nothing to translate.
        if (m_createNote)
            m_createNote->setText(tr("Créer une note à partir de ce passage"));
        if (m_failure)
            m_failure->setText(tr("La note n’a pas pu être enregistrée."));
    });
    connect(close, &QPushButton::clicked, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_pages, 1);
    layout->addWidget(buttons);

    connect(&m_loading, &QFutureWatcherBase::finished, this, &JournalSourcePreview::finishLoad);
    connect(&m_saveWatcher, &QFutureWatcherBase::finished, this, &JournalSourcePreview::finishSave);
    if (m_services.appLock)
        connect(m_services.appLock, &AppLockController::isLockedChanged, this,
                &JournalSourcePreview::lockChanged);
    load();
}

JournalSourcePreview::~JournalSourcePreview()
{
    // The loading owns its store, link and reader: it stops at its next step once it has the
    // journal's lock, and its result has nowhere to go. A save runs in the presenter, which
    // keeps it.
    if (m_cancelled)
        m_cancelled->store(true);
    // Neither slot may run on a dialog that is being destroyed. Destroying a watcher does not
    // cancel its future or wait for it, so a save goes on.
    m_loading.disconnect(this);
    m_saveWatcher.disconnect(this);
}

// Runs on a worker thread and touches no widget. It returns only when the revision and the linked
// audio moment or attachment are there, and throws otherwise.
JournalSourcePreview::Loaded
JournalSourcePreview::loadSource(const JournalEntryStore &store, const JournalSourceLink &link,
                                 bool withPassages, SourceTextReader *reader,
                                 const std::function<bool()> &isCancelled)
{
    const QUuid id = link.revision.id;
    QList<JournalEntryFile> revisions;
    for (const JournalEntryFile &file : store.contents().files)
        if (file.id == id)
            revisions.append(file);
    // A source inside an entry that is in the trash is not shown.
    bool live = false;
    // The current revisions decide about the trash, not the linked one: a link to an old revision
    // still opens when the entry's current revision is not trashed. If there are several, one
    // untrashed revision is enough.
    for (const JournalEntryFile &current : store.currentRevisions(revisions, isCancelled)) {
        if (!store.load(current).isTrashed()) {
            live = true;
            break;
        }
    }
    if (!live)
        throw JournalEntryError::invalidEntry();
    // The link names its revision by filename, so the content shown is that of this very file,
    // even when the entry has a newer revision.
    const auto named =
        std::find_if(revisions.cbegin(), revisions.cend(), [&](const JournalEntryFile &file) {
            return file.filename == link.revision.filename;
        });
    if (named == revisions.cend())
        throw JournalEntryError::invalidEntry();
    Loaded loaded{store.load(*named), {}};
    const JournalEntry &entry = loaded.entry;
    if (const auto *audio = std::get_if<JournalSourceLink::Audio>(&link.position)) {
        // The end itself is accepted: with a duration of 90 seconds, a link to 90 opens and one to
        // 91 is refused.
        if (!entry.audio || entry.audio->duration < audio->seconds)
            throw JournalEntryError::invalidEntry();
        return loaded;
    }
    const auto &position = std::get<JournalSourceLink::Attachment>(link.position);
    const QList<JournalAttachment> attachments =
        entry.attachments.value_or(QList<JournalAttachment>{});
    const auto attachment =
        std::find_if(attachments.cbegin(), attachments.cend(),
                     [&](const JournalAttachment &held) { return held.id == position.id; });
    if (attachment == attachments.cend())
        throw JournalEntryError::invalidEntry();
    // Passages are needed only when there is neither an excerpt nor a page to show. They are
    // extracted for the whole entry, then filtered to the linked attachment.
    if (withPassages && !position.page) {
        for (const JournalSourcePassage &passage :
             JournalSourcePassages::passages(entry, reader, isCancelled))
            if (passage.attachment == position.id)
                loaded.passages.append(passage);
    }
    return loaded;
}

// For the excerpt "abc" this gives the line "Note de lecture", the quoted excerpt and a link of
// the form "[Passage source](<url>)", separated by blank lines. The angle brackets let Markdown
// accept an address that contains spaces or parentheses.
QString JournalSourcePreview::readingNote(const QString &excerpt, const JournalSourceLink &link)
{
    return tr("Note de lecture") + QStringLiteral("\n\n") + markdownQuote(excerpt) +
           QStringLiteral("\n\n[") + tr("Passage source") + QStringLiteral("](<") + link.url() +
           QStringLiteral(">)");
}

void JournalSourcePreview::load()
{
    if (m_services.appLock && m_services.appLock->isLocked())
        return;
    // Shared by the dialog and the worker, so the worker can still read the flag after the dialog
    // is gone.
    auto cancelled = std::make_shared<std::atomic_bool>(false);
    m_cancelled = cancelled;
    const JournalEntryStore store = m_environment.journalStore();
    const JournalSourceLink link = m_link;
    const bool withPassages = !m_excerpt.has_value();
    std::shared_ptr<SourceTextReader> reader = m_services.reader;
    // The lambda holds copies and not this, because the dialog may be destroyed before the reading
    // ends.
    m_loading.setFuture(QtConcurrent::run(
        &workPool(), [store, link, withPassages, reader, cancelled]() -> std::optional<Loaded> {
            try {
                return loadSource(store, link, withPassages, reader.get(),
                                  [cancelled] { return cancelled->load(); });
            } catch (...) {
                // Whatever was thrown becomes an empty result, so finishLoad treats a trashed
                // entry, a missing attachment and a failed read alike.
                return std::nullopt;
            }
        }));
    updateState();
}

void JournalSourcePreview::finishLoad()
{
    if (m_cancelled && m_cancelled->load())
        return;
    // The app may have been locked while the worker was reading; the result is then dropped
    // instead of being kept in m_loaded.
    if (m_services.appLock && m_services.appLock->isLocked())
        return;
    std::optional<Loaded> result = m_loading.result();
    if (result) {
        m_loaded = std::move(result);
        showContent();
    } else {
        m_unavailable = true;
    }
    updateState();
}

// Needs m_loaded to be set. loadSource has already checked that the linked audio or attachment
// exists, so entry.audio is read here without a test.
void JournalSourcePreview::showContent()
{
    const JournalEntry &entry = m_loaded->entry;
    bool fillsHeight = false;
    if (const auto *audio = std::get_if<JournalSourceLink::Audio>(&m_link.position)) {
        auto *player = new JournalAudioPreview(*entry.audio, false, audio->seconds,
                                               m_services.playback, m_content);
        player->setObjectName(QStringLiteral("journal.source.audio"));
        m_contentLayout->addWidget(player);
        if (!m_excerpt && entry.knowledge && entry.knowledge->transcript) {
            // The start must equal the linked second exactly: a link to 12.5 shows the segment
            // starting at 12.5, not one that starts at 10 and runs past it. Without a match only
            // the player appears.
            for (const JournalTranscriptSegment &segment : *entry.knowledge->transcript)
                if (segment.start == audio->seconds) {
                    QLabel *line =
                        textLabel(segment.text, AppTextStyle::body, std::nullopt, m_content);
                    line->setObjectName(QStringLiteral("journal.source.transcript"));
                    line->setTextInteractionFlags(Qt::TextSelectableByMouse);
                    m_contentLayout->addWidget(line);
                    break;
                }
        }
    } else {
        const auto &position = std::get<JournalSourceLink::Attachment>(m_link.position);
        std::optional<JournalAttachment> linked;
        for (const JournalAttachment &attachment :
             entry.attachments.value_or(QList<JournalAttachment>{}))
            if (attachment.id == position.id) {
                auto *row = new JournalAttachmentRow(attachment, {}, std::nullopt, {},
                                                     m_services.appLock, m_content);
                row->setObjectName(QStringLiteral("journal.source.attachment"));
                m_contentLayout->addWidget(row);
                // Copied, because the list this loop runs over is a temporary that ends with it,
                // and the PDF pane below still needs the attachment.
                linked = attachment;
                break;
            }
        // A link without a page shows the extracted text, one with a page the PDF pane. With no
        // page and no passages, the attachment row is all this branch adds.
        if (!position.page && !m_loaded->passages.isEmpty()) {
            QStringList texts;
            for (const JournalSourcePassage &passage : m_loaded->passages)
                texts.append(passage.text);
            QPlainTextEdit *passages =
                sourceSelectableText(texts.join(QStringLiteral("\n\n")), m_content);
            passages->setObjectName(QStringLiteral("journal.source.passages"));
            passages->setMinimumHeight(160);
            passages->setMaximumHeight(400);
            m_contentLayout->addWidget(passages);
        } else if (position.page && linked) {
            // The page in the PDF pane, with the highlights of the notes that annotate this file;
            // the pane's annotations are saved through the same capture action.
            JournalPDFMarkupView::Services pane;
            pane.environment = &m_environment;
            pane.appLock = m_services.appLock;
            if (m_onCapture)
                pane.onCapture = [this](const QString &text, const JournalKnowledge &knowledge,
                                        std::function<void(bool)> done) {
                    // Each capture gets its own watcher, which deletes itself after calling done.
                    // As a child of the dialog it is also destroyed with it, and done is then not
                    // called.
                    auto *watcher = new QFutureWatcher<void>(this);
                    connect(watcher, &QFutureWatcherBase::finished, this,
                            [watcher, done = std::move(done)] {
                                done(actionSucceeded(watcher->future()));
                                watcher->deleteLater();
                            });
                    watcher->setFuture(startAction([&] { return m_onCapture(text, knowledge); }));
                };
            auto *markup = new JournalPDFMarkupView(*linked, m_link, *position.page,
                                                    std::move(pane), m_content);
            markup->setMinimumHeight(240);
            m_contentLayout->addWidget(markup, 1);
            fillsHeight = true;
        }
    }
    if (m_excerpt) {
        QPlainTextEdit *excerpt = sourceSelectableText(*m_excerpt, m_content);
        excerpt->setObjectName(QStringLiteral("journal.source.excerpt"));
        excerpt->setMaximumHeight(100);
        m_contentLayout->addWidget(excerpt);
        if (m_onCapture) {
            m_createNote = new QPushButton(
                symbolIcon(QStringLiteral("square.and.pencil"), JournalColor::accent),
                tr("Créer une note à partir de ce passage"), m_content);
            m_createNote->setObjectName(QStringLiteral("journal.source.createNote"));
            // Push buttons in a dialog can be pressed by Enter through autoDefault; this one must
            // not create a note that way.
            m_createNote->setAutoDefault(false);
            connect(m_createNote, &QPushButton::clicked, this, &JournalSourcePreview::createNote);
            m_contentLayout->addWidget(m_createNote, 0, Qt::AlignLeft);
            // Not hidden here: finishLoad calls updateState next, which hides it until a save
            // fails.
            m_failure = new QLabel(tr("La note n’a pas pu être enregistrée."), m_content);
            m_failure->setObjectName(QStringLiteral("journal.source.failure"));
            setJournalColor(m_failure, QPalette::WindowText, JournalColor::warning);
            m_contentLayout->addWidget(m_failure);
        }
    }
    // The PDF page takes the height left; anything else keeps to the top.
    if (!fillsHeight)
        m_contentLayout->addStretch(1);
}

void JournalSourcePreview::updateState()
{
    // The lock outranks loaded content: an entry that is loaded while the app is locked leaves the
    // loading page in front.
    const bool locked = m_services.appLock && m_services.appLock->isLocked();
    if (m_loaded && !locked)
        m_pages->setCurrentWidget(m_content);
    else if (m_unavailable)
        m_pages->setCurrentIndex(1);
    else
        m_pages->setCurrentIndex(0);
    if (m_createNote)
        m_createNote->setEnabled(!m_saving);
    if (m_failure)
        m_failure->setVisible(m_saveFailed);
}

void JournalSourcePreview::createNote()
{
    // A second call during a save stops here, and so does one made once the app is locked.
    if (!m_onCapture || !m_excerpt || !m_loaded || m_saving ||
        (m_services.appLock && m_services.appLock->isLocked()))
        return;
    JournalKnowledge knowledge;
    knowledge.status = JournalKnowledge::Status::inbox;
    // Set before the action starts, so that reject keeps the dialog open until finishSave.
    // Clearing the earlier failure hides its warning during the retry.
    m_saving = true;
    m_saveFailed = false;
    updateState();
    const QString text = readingNote(*m_excerpt, m_link);
    m_saveWatcher.setFuture(startAction([&] { return m_onCapture(text, knowledge); }));
}

void JournalSourcePreview::finishSave()
{
    if (actionSucceeded(m_saveWatcher.future())) {
        // accept does not pass through reject, so the dialog closes although m_saving is still
        // true.
        accept();
        m_saving = false;
        return;
    }
    m_saveFailed = true;
    m_saving = false;
    updateState();
}

void JournalSourcePreview::lockChanged()
{
    if (!m_services.appLock || !m_services.appLock->isLocked())
        return;
    // Reset before updateState, so that the content page is left before the dialog closes. done is
    // called directly because reject would refuse during a save; the save itself is not stopped.
    m_loaded.reset();
    updateState();
    done(QDialog::Rejected);
}

// Closing waits for a running save but not for the reading, which the destructor cancels.
void JournalSourcePreview::reject()
{
    if (!m_saving)
        QDialog::reject();
}

} // namespace brivalen

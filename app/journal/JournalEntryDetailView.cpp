/*
 * Shows one journal revision with its photos, tags, audio and text, and lets the user trash,
 * restore, edit or share it or settle concurrent versions. load reads the revision and its heads
 * on the worker pool; applyLoad stores them, and rebuild makes the whole column anew from those
 * members. Trashing, restoring and keeping go through run, which locks the controls, calls the
 * store on the worker pool, then asks the owner to dismiss the page or shows an error. canChange
 * guards the actions and updateControls carries its answer to the widgets.
 */
#include "app/journal/JournalEntryDetailView.h"

#include "app/audio/JournalAudioPreview.h"
#include "app/kit/ActivityView.h"
#include "app/kit/AppDisplay.h"
#include "app/kit/AppPalette.h"
#include "app/kit/BackupBadge.h"
#include "app/kit/ContentScrollArea.h"
#include "app/kit/FlowLayout.h"
#include "app/kit/JournalHandwritingPreview.h"
#include "app/kit/SymbolIcon.h"
#include "app/kit/TagChip.h"
#include "app/kit/TextLabels.h"
#include "app/services/AppEnvironment.h"
#include "core/foundation/RunningTime.h"
#include "core/foundation/WorkPool.h"
#include "core/journal/JournalEntryStore.h"
#include "core/notes/JournalSummary.h"
#include "markdown/JournalMarkdown.h"

#include <QAbstractTextDocumentLayout>
#include <QDialog>
#include <QFutureWatcher>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QTabWidget>
#include <QTextBrowser>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtConcurrent>

#include <algorithm>

namespace brivalen {

namespace {

// In pixels. Taller photos are scaled down to it, and the tabbed gallery is 40 higher, 360 in all,
// so that the tabs fit beside the photo.
constexpr int galleryHeight = 320;

// A row with an optional symbol before a wrapping text, both in the same colour. An empty symbol
// name gives the text alone.
QWidget *symbolLabel(const QString &text, const QString &symbol, const QColor &color,
                     AppTextStyle style, QWidget *parent, const QString &name = {},
                     std::optional<QFont::Weight> weight = std::nullopt)
{
    auto *row = new QWidget(parent);
    row->setObjectName(name);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    auto *label = new QLabel(row);
    // Place and file names from the entry end up here; as plain text, angle brackets in them are
    // not read as markup.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setText(text);
    applyJournalFont(label, style, weight);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
    if (!symbol.isEmpty()) {
        auto *icon = new QLabel(row);
        // The symbol is as high as one line of the text, so the font has to be applied before its
        // metrics are read.
        const int size = QFontMetrics(label->font()).height();
        icon->setPixmap(symbolPixmap(symbol, size, color, row->devicePixelRatioF()));
        layout->addWidget(icon, 0, Qt::AlignTop);
    }
    layout->addWidget(label, 1);
    return row;
}

QLabel *plainLabel(const QString &text, QWidget *parent, const QString &name = {})
{
    auto *label = new QLabel(parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setText(text);
    return label;
}

// Qt's rich text has no check boxes: a task item of the Markdown library's HTML becomes a list
// item with Qt's own ticked or empty box as its marker.
QString withQtTaskMarkers(const QString &html)
{
    // Group 1 holds the list item's own attributes, which are kept; group 2 has a length only for
    // a ticked box. The pattern is static, so it is compiled once.
    static const QRegularExpression taskItem(
        QStringLiteral("<li([^>]*)><input type=\"checkbox\" (checked=\"\" )?disabled=\"\" /> ?"));
    QString result;
    result.reserve(html.size());
    // The position just after the latest match. The text between two matches is copied unchanged,
    // and so is the tail after the loop; with no match it stays 0 and the whole text comes back.
    qsizetype last = 0;
    for (const QRegularExpressionMatch &match : taskItem.globalMatch(html)) {
        result += QStringView(html).mid(last, match.capturedStart() - last);
        // Both values go into one arg call: with two calls in a row, a "%2" inside the first value
        // would be taken for a place marker.
        result += QStringLiteral("<li class=\"%1\"%2>")
                      .arg(match.capturedLength(2) > 0 ? QStringLiteral("checked")
                                                       : QStringLiteral("unchecked"),
                           match.captured(1));
        last = match.capturedEnd();
    }
    result += QStringView(html).mid(last);
    return result;
}

// A read-only Markdown text as tall as its content; the images it names come from the entry.
class MarkdownText : public QTextBrowser {
public:
    MarkdownText(const JournalEntry &entry, QWidget *parent)
        : QTextBrowser(parent)
    {
        setObjectName(QStringLiteral("journal.detail.text"));
        setFrameShape(QFrame::NoFrame);
        // A click on a link then only emits a signal. Otherwise the browser would go to the target
        // and replace the entry's text.
        setOpenLinks(false);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        viewport()->setAutoFillBackground(false);
        // The images are registered under the names the text can use for them, before setHtml
        // brings in the text that refers to them.
        const QString base = JournalEntryFile::uuidText(entry.id);
        if (entry.photo)
            addImage(base + QStringLiteral(".jpg"), *entry.photo);
        // Extra photos are numbered from 2, after the main photo without a number: index 0 gets
        // the id followed by "-2.jpg", index 1 "-3.jpg".
        const QList<QByteArray> extras = entry.extraPhotos.value_or(QList<QByteArray>());
        for (qsizetype index = 0; index < extras.size(); ++index)
            addImage(QStringLiteral("%1-%2.jpg").arg(base).arg(index + 2), extras.at(index));
        setHtml(
            withQtTaskMarkers(JournalMarkdown::html(entry.text, std::nullopt, std::nullopt, {})));
        // A layout that changes later reports its new size here and the widget follows. The cast
        // cuts the fraction off and the 4 added pixels make up for it: a height of 100.7 gives
        // 104.
        connect(document()->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged,
                this, [this](const QSizeF &size) { setFixedHeight(int(size.height()) + 4); });
    }

private:
    // Bytes that cannot be decoded are skipped, so the text still shows, without that image.
    void addImage(const QString &name, const QByteArray &bytes)
    {
        QImage image = QImage::fromData(bytes);
        if (image.isNull())
            return;
        // Only wide images shrink, with their proportions kept: 1520 by 1000 becomes 760 by 500,
        // while one 600 wide keeps its size.
        if (image.width() > 760)
            image = image.scaledToWidth(760, Qt::SmoothTransformation);
        // The document finds a resource by its exact URL, so the image is registered both for the
        // bare name and for the form with "./" before it.
        document()->addResource(QTextDocument::ImageResource, QUrl(name), image);
        document()->addResource(QTextDocument::ImageResource, QUrl(QStringLiteral("./") + name),
                                image);
    }

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        QTextBrowser::resizeEvent(event);
        // The height depends on where the lines wrap, so the new width must reach the document
        // before its size is read.
        document()->setTextWidth(viewport()->width());
        setFixedHeight(int(document()->size().height()) + 4);
    }
};

// Scales by height alone and never enlarges: with a limit of 320, a photo of 4000 by 1000 becomes
// 1280 by 320 and one 200 high stays as it is. Bytes that cannot be decoded give an empty label,
// not null, so callers can use the result unchecked.
QLabel *photoLabel(const QByteArray &bytes, int maximumHeight, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setAlignment(Qt::AlignCenter);
    const QImage image = QImage::fromData(bytes);
    if (!image.isNull()) {
        label->setPixmap(
            QPixmap::fromImage(image.height() > maximumHeight
                                   ? image.scaledToHeight(maximumHeight, Qt::SmoothTransformation)
                                   : image));
    }
    return label;
}

} // namespace

JournalEntryDetailView::JournalEntryDetailView(JournalViewContext context, JournalEntryFile file,
                                               std::function<void()> onChanged, QWidget *parent)
    : QWidget(parent)
    , m_context(context)
    , m_file(std::move(file))
    , m_onChanged(std::move(onChanged))
{
    initSymbolResources();
    initSymbolResources();
    setObjectName(QStringLiteral("journal.detail"));
    setAutoFillBackground(true);
    setJournalColor(this, QPalette::Window, JournalColor::panel);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    m_toolbar = new QWidget(this);
    m_toolbar->setObjectName(QStringLiteral("journal.detail.toolbar"));
    auto *bar = new QHBoxLayout(m_toolbar);
    bar->setContentsMargins(12, 8, 12, 8);
    bar->addStretch(1);
    m_more = new QToolButton(m_toolbar);
    m_more->setObjectName(QStringLiteral("journal.detail.more"));
    m_more->setText(tr("Plus"));
    m_more->setToolTip(tr("Plus"));
    m_more->setAccessibleName(tr("Plus"));
    m_more->setPopupMode(QToolButton::InstantPopup);
    m_more->setToolButtonStyle(Qt::ToolButtonIconOnly);
    m_menu = new QMenu(m_more);
    m_shareAction = m_menu->addAction(tr("Partager ce souvenir"));
    m_shareAction->setObjectName(QStringLiteral("journal.share"));
    m_shareAction->setIcon(symbolIcon(QStringLiteral("square.and.arrow.up"), QPalette::WindowText));
    connect(m_shareAction, &QAction::triggered, this, &JournalEntryDetailView::share);
    m_menu->addSeparator();
    m_trashAction = m_menu->addAction(tr("Mettre à la corbeille"));
    m_trashAction->setObjectName(QStringLiteral("journal.delete"));
    m_trashAction->setIcon(symbolIcon(QStringLiteral("trash"), JournalColor::danger));
    connect(m_trashAction, &QAction::triggered, this, &JournalEntryDetailView::confirmTrash);
    m_more->setMenu(m_menu);
    bar->addWidget(m_more);
    m_edit = new QPushButton(tr("Modifier"), m_toolbar);
    m_edit->setObjectName(QStringLiteral("journal.edit"));
    connect(m_edit, &QPushButton::clicked, this, &JournalEntryDetailView::openEditor);
    bar->addWidget(m_edit);
    layout->addWidget(m_toolbar);

    m_scroll = new ContentScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("journal.detail.scroll"));
    // The content takes the width of the view instead of its own, so the text wraps and there is
    // room to centre the column.
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_scroll->viewport()->setAutoFillBackground(false);
    layout->addWidget(m_scroll, 1);

    // A new vault revision reads the file and its heads again, since another version may have
    // replaced this one in the meantime.
    connect(&m_context.sync, &SyncControl::vaultRevisionChanged, this,
            &JournalEntryDetailView::load);
    // Colours go into palettes, style sheets and pixmaps while the column is made, so a new
    // appearance needs a new column, but no new read.
    connect(&AppDisplay::shared(), &AppDisplay::appearanceChanged, this, [this] { rebuild(); });
    // This has to come last: load calls rebuild at once, which uses the scroll area, the toolbar
    // and the actions created above.
    load();
}

// The page can go while a share sheet is still open. m_sharing then still holds the package, and
// its exported folder is removed here.
JournalEntryDetailView::~JournalEntryDetailView()
{
    if (m_sharing && m_context.services.removeExport)
        m_context.services.removeExport(m_sharing->folder);
}

// A change needs an idle page, a readable configuration, a loaded entry and this file among the
// heads: a revision that a newer one has replaced can be read but not changed. It is also false
// during a load, because load empties both the entry and the heads.
bool JournalEntryDetailView::canChange() const
{
    return !m_working && m_context.configurationReadable() && m_heads.contains(m_file) &&
           m_entry.has_value();
}

// Takes the first non-empty line with its Markdown removed. Later lines are not tried: if nothing
// is left of that line, or there is no entry, the fixed word stands in.
QString JournalEntryDetailView::titleOf(const std::optional<JournalEntry> &entry)
{
    if (entry) {
        const QStringList lines = journalNonEmptyLines(entry->text);
        if (!lines.isEmpty()) {
            const QString title = JournalMarkdown::plainText(lines.first()).trimmed();
            if (!title.isEmpty())
                return title;
        }
    }
    return QCoreApplication::translate("JournalEntryDetailView", "Souvenir");
}

QString JournalEntryDetailView::title() const
{
    return titleOf(m_entry);
}

// Runs on the worker pool, so it uses its arguments and no member of the page. What the store
// throws goes up to the task in load, which turns it into an empty outcome.
JournalEntryDetailView::Revisions
JournalEntryDetailView::readRevisions(const JournalEntryStore &store, const JournalEntryFile &file)
{
    Revisions revisions;
    revisions.entry = store.load(file);
    const CurrentVersions current = loadCurrentVersions(store, file);
    revisions.versions = current.versions;
    if (!current.versions.isEmpty()) {
        for (const JournalVersion &version : current.versions)
            revisions.heads.append(version.file);
        // Sorted by file name, so that the order of the heads does not depend on the order in
        // which the versions were found.
        std::sort(revisions.heads.begin(), revisions.heads.end(),
                  [](const JournalEntryFile &a, const JournalEntryFile &b) {
                      return a.filename < b.filename;
                  });
    } else {
        // With no versions listed there is a single head: the newer revision if one was found,
        // else the file itself. If it is another file, canChange stays false for this page and
        // rebuild shows the note about a newer version.
        revisions.heads.append(current.newer.value_or(file));
    }
    return revisions;
}

void JournalEntryDetailView::load()
{
    // A revision change can start a second load before the first has ended; only the result that
    // carries the latest number is applied.
    const quint64 generation = ++m_loadGeneration;
    // The entry and heads are emptied before rebuild, which therefore shows the busy bar and
    // leaves the controls disabled until the result is there.
    m_entry.reset();
    m_heads.clear();
    m_errorMessage.reset();
    m_loading = true;
    rebuild();
    const JournalEntryStore store = m_context.environment.journalStore();
    const JournalEntryFile file = m_file;
    using Outcome = std::optional<Revisions>;
    auto *watcher = new QFutureWatcher<Outcome>(this);
    connect(watcher, &QFutureWatcher<Outcome>::finished, this, [this, watcher, generation] {
        // Deleted later and not at once, because the watcher is still emitting the signal that
        // runs this handler.
        watcher->deleteLater();
        // A newer load (or none at all any more) wants the screen.
        if (generation != m_loadGeneration)
            return;
        m_loading = false;
        const Outcome outcome = watcher->result();
        if (outcome) {
            applyLoad(*outcome);
        } else {
            m_errorMessage = tr("Ce souvenir n'a pas pu être lu. Le fichier est conservé ; "
                                "vérifiez le coffre et la synchronisation.");
            rebuild();
        }
        Q_EMIT loaded();
    });
    // An exception that left the task would be thrown again by result() on the main thread. As an
    // empty outcome it becomes the error text instead.
    watcher->setFuture(QtConcurrent::run(&workPool(), [store, file]() -> Outcome {
        try {
            return readRevisions(store, file);
        } catch (...) {
            return std::nullopt;
        }
    }));
}

void JournalEntryDetailView::applyLoad(const Revisions &revisions)
{
    m_entry = revisions.entry;
    m_heads = revisions.heads;
    m_versions = revisions.versions;
    rebuild();
}

void JournalEntryDetailView::rebuild()
{
    if (m_column)
        m_column->deleteLater();
    // These widgets belong to the old column. The list is emptied before addContent and
    // conflictBanner enter the new ones.
    m_changeControls.clear();
    m_compare = nullptr;

    auto *outer = new QWidget;
    auto *centre = new QHBoxLayout(outer);
    centre->setContentsMargins(0, 0, 0, 0);
    auto *columnWidget = new QWidget(outer);
    columnWidget->setObjectName(QStringLiteral("journal.detail.column"));
    columnWidget->setMaximumWidth(800);
    auto *column = new QVBoxLayout(columnWidget);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(20);
    // The column takes the full width up to its maximum of 800; on a wider page the two stretches
    // share the rest, so at 1000 about 100 pixels stay free on each side.
    centre->addStretch(0);
    centre->addWidget(columnWidget, 1);
    centre->addStretch(0);

    // Without an entry the page is either still loading or could not be read. With one, an error
    // comes from a failed change or share and stands below the content, which stays readable.
    if (!m_entry) {
        if (m_errorMessage) {
            column->addWidget(
                plainLabel(*m_errorMessage, columnWidget, QStringLiteral("journal.detail.error")));
        } else {
            auto *progress = new QProgressBar(columnWidget);
            progress->setObjectName(QStringLiteral("journal.detail.progress"));
            progress->setRange(0, 0);
            progress->setTextVisible(false);
            progress->setMaximumWidth(120);
            column->addWidget(progress, 0, Qt::AlignHCenter);
        }
    } else {
        addContent(column);
        // Two or more heads bring up the banner even when this file is not one of them. The note
        // about a newer version is left for a single head that is another file.
        if (m_heads.size() >= 2) {
            column->addWidget(conflictBanner());
        } else if (!m_heads.contains(m_file)) {
            column->addWidget(plainLabel(tr("Une version plus récente est disponible. Revenez à "
                                            "la bibliothèque pour la consulter."),
                                         columnWidget, QStringLiteral("journal.detail.newer")));
        }
        if (m_errorMessage)
            column->addWidget(
                plainLabel(*m_errorMessage, columnWidget, QStringLiteral("journal.detail.error")));
    }
    column->addStretch(1);
    m_column = outer;
    m_scroll->setWidget(outer);
    // Comes after the content, because new buttons start out enabled and get their proper state
    // only here.
    updateControls();
    Q_EMIT titleChanged(title());
}

void JournalEntryDetailView::addContent(QVBoxLayout *column)
{
    QWidget *parent = column->parentWidget();
    // Valid only while the column is being built: load resets m_entry. Click handlers below must
    // therefore read m_entry or m_file again and not keep this reference.
    const JournalEntry &entry = *m_entry;
    const QColor primary = parent->palette().color(QPalette::WindowText);
    const QColor secondary = journalColor(JournalColor::secondaryText);

    if (entry.isTrashed()) {
        column->addWidget(symbolLabel(tr("Dans la corbeille"), QStringLiteral("trash"), primary,
                                      AppTextStyle::body, parent,
                                      QStringLiteral("journal.detail.trashed")));
        auto *restore = new QPushButton(tr("Restaurer"), parent);
        restore->setObjectName(QStringLiteral("journal.restore"));
        connect(restore, &QPushButton::clicked, this, [this] { perform(Action::restore); });
        // Listed so that updateControls can disable it while a change is running or when this file
        // is no longer a head.
        m_changeControls.append(restore);
        column->addWidget(restore, 0, Qt::AlignLeft);
    }

    auto *created = plainLabel(journalCompleteDate(entry.createdAt, true), parent,
                               QStringLiteral("journal.detail.date"));
    applyJournalFont(created, AppTextStyle::caption, QFont::Medium);
    QPalette muted = created->palette();
    muted.setColor(QPalette::WindowText, secondary);
    created->setPalette(muted);
    column->addWidget(created);

    // The line appears only if the two dates differ; an update date equal to the creation date
    // adds nothing.
    if (entry.updatedAt && *entry.updatedAt != entry.createdAt)
        column->addWidget(
            symbolLabel(tr("Modifié le %1").arg(journalAbbreviatedDate(*entry.updatedAt, true)),
                        QStringLiteral("pencil"), secondary, AppTextStyle::caption, parent,
                        QStringLiteral("journal.detail.modified")));

    if (QWidget *gallery = photoGallery())
        column->addWidget(gallery);
    if (QWidget *chips = organizationChips())
        column->addWidget(chips);

    // The button needs both a board in the entry and a service that can show it.
    if (entry.knowledge && entry.knowledge->board && m_context.services.boardSheet) {
        auto *board = new QPushButton(tr("Ouvrir le tableau blanc"), parent);
        board->setObjectName(QStringLiteral("journal.board.open"));
        board->setIcon(symbolIcon(QStringLiteral("rectangle.on.rectangle"), primary));
        connect(board, &QPushButton::clicked, this, [this] {
            // Checked again at the click, as the entry may have been reset by a load since the
            // button was made.
            if (!m_entry || !m_entry->knowledge)
                return;
            // Holds the link chosen on the board until the sheet has finished, and only then is
            // the memo or note opened. Both lambdas share it, so it lives as long as either of
            // them; closing without a choice leaves it empty and nothing opens.
            auto destination = std::make_shared<std::optional<JournalLinkedContent>>();
            QDialog *sheet = m_context.services.boardSheet(
                *m_entry->knowledge,
                [destination](const JournalLinkedContent &content) { *destination = content; },
                this);
            if (!sheet)
                return;
            sheet->setAttribute(Qt::WA_DeleteOnClose);
            connect(sheet, &QDialog::finished, this, [this, destination] {
                if (!*destination)
                    return;
                const JournalLinkedContent chosen = **destination;
                if (chosen.kind == JournalLinkedContent::Kind::memo) {
                    if (m_context.services.openMemo)
                        m_context.services.openMemo(chosen.memo);
                } else if (m_context.services.openNote) {
                    m_context.services.openNote(chosen.note);
                }
            });
            sheet->open();
        });
        column->addWidget(board, 0, Qt::AlignLeft);
    }

    // Left out for a trashed entry, and also when notes cannot be opened, even if the list could
    // be built. The service may return no widget, in which case nothing is added.
    if (!entry.isTrashed() && m_context.services.openNote && m_context.services.relations) {
        if (QWidget *relations = m_context.services.relations(entry.id, parent))
            column->addWidget(relations);
    }

    if (entry.place)
        column->addWidget(symbolLabel(entry.place->name, QStringLiteral("mappin.and.ellipse"),
                                      primary, AppTextStyle::body, parent,
                                      QStringLiteral("journal.detail.place")));

    for (const JournalAttachment &attachment :
         entry.attachments.value_or(QList<JournalAttachment>()))
        column->addWidget(symbolLabel(attachment.filename, QStringLiteral("doc"), primary,
                                      AppTextStyle::body, parent,
                                      QStringLiteral("journal.detail.attachment")));

    if (entry.audio) {
        column->addWidget(
            new JournalAudioPreview(*entry.audio, false, std::nullopt, m_context.playback, parent));
        // The transcript is offered only where its rows can do something: each one opens the
        // recording at its segment through openSource. The player above stays available without
        // it, for a trashed entry too.
        if (!entry.isTrashed() && entry.knowledge && entry.knowledge->transcript &&
            m_context.services.openSource) {
            auto *group = new QWidget(parent);
            group->setObjectName(QStringLiteral("journal.detail.transcript"));
            auto *groupLayout = new QVBoxLayout(group);
            groupLayout->setContentsMargins(0, 0, 0, 0);
            auto *toggle = new QToolButton(group);
            toggle->setText(tr("Transcription horodatée"));
            toggle->setCheckable(true);
            toggle->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
            toggle->setArrowType(Qt::RightArrow);
            toggle->setAutoRaise(true);
            groupLayout->addWidget(toggle);
            auto *rows = new QWidget(group);
            auto *rowsLayout = new QVBoxLayout(rows);
            rowsLayout->setContentsMargins(16, 0, 0, 0);
            for (const JournalTranscriptSegment &segment : *entry.knowledge->transcript) {
                auto *row = new QPushButton(rows);
                row->setFlat(true);
                row->setIcon(symbolIcon(QStringLiteral("play.circle"), primary));
                row->setText(nameAsButtonText(formatDuration(segment.start) +
                                              QStringLiteral(" · ") + segment.text));
                row->setStyleSheet(QStringLiteral("text-align: left; padding: 4px 0;"));
                // A copy of the start, because the click comes long after the loop's segment
                // reference has ended.
                const double start = segment.start;
                connect(row, &QPushButton::clicked, this, [this, start] {
                    if (m_context.services.openSource)
                        m_context.services.openSource({m_file, JournalSourceLink::Audio{start}});
                });
                rowsLayout->addWidget(row);
            }
            // Folded at first, in line with the unchecked toggle and its right arrow; the handler
            // below changes the rows and the arrow together.
            rows->hide();
            groupLayout->addWidget(rows);
            connect(toggle, &QToolButton::toggled, rows, [rows, toggle](bool open) {
                rows->setVisible(open);
                toggle->setArrowType(open ? Qt::DownArrow : Qt::RightArrow);
            });
            column->addWidget(group);
        }
    }

    if (entry.handwriting) {
        auto *drawing = new JournalHandwritingPreview(*entry.handwriting, parent);
        drawing->setObjectName(QStringLiteral("journal.handwriting.preview"));
        column->addWidget(drawing);
    }

    column->addWidget(new MarkdownText(entry, parent));

    const std::optional<JournalBackupLabel> backup =
        JournalBackupLabel::of(m_context.sync.journalBackupStatus(m_file));
    if (backup) {
        QWidget *row =
            symbolLabel(backup->text, QString(),
                        backup->warning ? journalColor(JournalColor::warning) : secondary,
                        AppTextStyle::caption, parent, QStringLiteral("journal.detail.backup"));
        auto *badge = new BackupBadge(backup->status, row);
        badge->setObjectName(QStringLiteral("journal.detail.backup.badge"));
        // The cast relies on symbolLabel laying its row out with a QHBoxLayout. With no symbol the
        // text is the only item, so position 0 puts the badge before it.
        static_cast<QHBoxLayout *>(row->layout())->insertWidget(0, badge, 0, Qt::AlignTop);
        column->addWidget(row);
    }
}

// Returns null when there is nothing to show. The widget comes without a parent and gets one when
// the caller adds it to the column's layout.
QWidget *JournalEntryDetailView::photoGallery()
{
    const JournalEntry &entry = *m_entry;
    QList<QByteArray> photos;
    const QString mainName = JournalEntryFile::uuidText(entry.id) + QStringLiteral(".jpg");
    // A main photo that the text already shows under its own name is not repeated here. Extra
    // photos are added without that check.
    if (entry.photo && !JournalMarkdown::referencesImage(entry.text, mainName))
        photos.append(*entry.photo);
    photos += entry.extraPhotos.value_or(QList<QByteArray>());
    if (photos.isEmpty())
        return nullptr;
    // A single photo needs no tabs. Three photos give tabs labelled from "Photo 1 sur 3" to "Photo
    // 3 sur 3".
    if (photos.size() == 1) {
        QLabel *photo = photoLabel(photos.first(), galleryHeight, nullptr);
        photo->setObjectName(QStringLiteral("journal.detail.photo"));
        photo->setAccessibleName(tr("Photo du souvenir"));
        return photo;
    }
    auto *tabs = new QTabWidget;
    tabs->setObjectName(QStringLiteral("journal.detail.photos"));
    tabs->setFixedHeight(galleryHeight + 40);
    tabs->setDocumentMode(true);
    for (int index = 0; index < photos.size(); ++index) {
        const QString label = tr("Photo %1 sur %2").arg(index + 1).arg(photos.size());
        QLabel *photo = photoLabel(photos.at(index), galleryHeight, tabs);
        photo->setAccessibleName(label);
        tabs->addTab(photo, symbolIcon(QStringLiteral("photo"), QPalette::WindowText), label);
    }
    return tabs;
}

QWidget *JournalEntryDetailView::organizationChips()
{
    const std::optional<JournalOrganization> &organization = m_entry->organization;
    // An organization may be present with both lists empty; it gives null as well, so the column
    // gets no empty row with its spacing.
    if (!organization || (organization->tags.isEmpty() && organization->collections.isEmpty()))
        return nullptr;
    auto *chips = new QWidget;
    chips->setObjectName(QStringLiteral("journal.detail.organization"));
    auto *flow = new FlowLayout(6, chips);
    flow->setContentsMargins(0, 0, 0, 0);
    for (const QString &tag : organization->tags) {
        auto *chip = new TagChip(tag, true, std::nullopt, chips);
        chip->setAccessibleName(tr("Tag %1").arg(tag));
        flow->addWidget(chip);
    }
    for (const QString &collection : organization->collections) {
        auto *chip = new TagChip(collection, false, QStringLiteral("square.stack"), chips);
        chip->setAccessibleName(tr("Collection %1").arg(collection));
        flow->addWidget(chip);
    }
    return chips;
}

QWidget *JournalEntryDetailView::conflictBanner()
{
    auto *banner = new QFrame;
    banner->setObjectName(QStringLiteral("journal.conflict.banner"));
    const QColor warning = journalColor(JournalColor::warning);
    QColor border = warning;
    border.setAlphaF(0.4);
    // The dots of the object name are escaped, because a plain dot in a selector starts a class
    // name. Selecting by name also keeps the border off the labels inside, as QLabel is itself a
    // QFrame. The border's alpha of 0.4 is written only by the HexArgb form of name; the default
    // form drops it.
    banner->setStyleSheet(
        QStringLiteral("QFrame#journal\\.conflict\\.banner { background: %1; "
                       "border: 1px solid %2; border-radius: 18px; }")
            .arg(journalColor(JournalColor::cardFill).name(), border.name(QColor::HexArgb)));
    auto *layout = new QVBoxLayout(banner);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->setSpacing(12);
    layout->addWidget(symbolLabel(tr("%1 versions modifiées séparément").arg(m_heads.size()),
                                  QStringLiteral("doc.on.doc"), warning, AppTextStyle::headline,
                                  banner, QStringLiteral("journal.conflict.title")));
    auto *explanation = plainLabel(tr("Deux appareils ont modifié ce souvenir chacun de leur "
                                      "côté. Rien n'a été perdu : comparez-les, puis gardez celle "
                                      "qui compte."),
                                   banner);
    applyJournalFont(explanation, AppTextStyle::footnote);
    setJournalColor(explanation, QPalette::WindowText, JournalColor::secondaryText);
    layout->addWidget(explanation);
    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(12);
    auto *compare = new QPushButton(tr("Comparer les versions"), banner);
    compare->setObjectName(QStringLiteral("journal.conflict.compare"));
    setJournalColor(compare, QPalette::Button, JournalColor::accent);
    setJournalColor(compare, QPalette::ButtonText, JournalColor::onAccent);
    compare->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: %2; "
                                          "border-radius: 6px; padding: 5px 12px; } "
                                          "QPushButton:disabled { background: %3; }")
                               .arg(journalColor(JournalColor::accent).name(),
                                    journalColor(JournalColor::onAccent).name(),
                                    journalColor(JournalColor::secondaryText).name()));
    connect(compare, &QPushButton::clicked, this, &JournalEntryDetailView::showVersions);
    // Kept apart from m_changeControls because it needs more than canChange: there must be two
    // loaded versions to compare.
    m_compare = compare;
    auto *keepCurrent = new QPushButton(tr("Conserver celle-ci"), banner);
    keepCurrent->setObjectName(QStringLiteral("journal.conflict.keep.current"));
    connect(keepCurrent, &QPushButton::clicked, this, [this] { perform(Action::keep); });
    m_changeControls.append(keepCurrent);
    buttons->addWidget(compare);
    buttons->addWidget(keepCurrent);
    buttons->addStretch(1);
    layout->addLayout(buttons);
    return banner;
}

void JournalEntryDetailView::updateControls()
{
    const bool change = canChange();
    // The toolbar is hidden until an entry is loaded, and for a trashed one, whose page offers the
    // restore button instead.
    const bool showToolbar = m_entry && !m_entry->isTrashed();
    m_toolbar->setVisible(showToolbar);
    const bool dark = AppDisplay::shared().traits().userInterfaceStyle ==
                      MacColorTraits::UserInterfaceStyle::dark;
    const QColor tint = dark ? Qt::white : Qt::black;
    m_more->setIcon(symbolIcon(QStringLiteral("ellipsis.circle"), tint));
    // Sharing takes one service to export the page and another to hand it over, so the action is
    // hidden if either is missing.
    m_shareAction->setVisible(m_context.services.exportPage && m_context.services.sharing);
    m_shareAction->setEnabled(change && !m_preparingShare);
    m_trashAction->setEnabled(change);
    m_edit->setVisible(bool(m_context.services.editor));
    m_edit->setEnabled(change);
    // The pointers are guarded: a control that was deleted along with its column reads as null and
    // is skipped.
    for (const QPointer<QWidget> &control : std::as_const(m_changeControls)) {
        if (control)
            control->setEnabled(change);
    }
    if (m_compare)
        m_compare->setEnabled(change && m_versions.size() >= 2);
}

void JournalEntryDetailView::perform(Action action)
{
    // Copied into the writes below, because they run on a worker thread and must not read the
    // page's member there.
    const JournalEntryFile file = m_file;
    switch (action) {
    case Action::trash:
        run([file](const JournalEntryStore &store, const QDateTime &date,
                   const QList<JournalEntryFile> &) { return store.trashEntry(file, date); });
        break;
    case Action::restore:
        run([file](const JournalEntryStore &store, const QDateTime &date,
                   const QList<JournalEntryFile> &) { return store.restoreEntry(file, date); });
        break;
    case Action::keep:
        keep(file);
        break;
    }
}

// The version is this page's own file when called from the banner, or the one chosen in the
// comparison sheet. run supplies the heads, so the store receives the chosen version together with
// the heads that the last load found.
void JournalEntryDetailView::keep(const JournalEntryFile &version)
{
    run([version](const JournalEntryStore &store, const QDateTime &date,
                  const QList<JournalEntryFile> &heads) {
        return store.revise(version, heads, date);
    });
}

// The common path of trashing, restoring and keeping. write runs on a worker thread and reports
// failure by throwing; its returned file is not used. If canChange is false, nothing happens and
// no signal is emitted.
void JournalEntryDetailView::run(
    const std::function<JournalEntryFile(const JournalEntryStore &, const QDateTime &,
                                         const QList<JournalEntryFile> &)> &write)
{
    if (!canChange() || !m_context.configurationReadable())
        return;
    const JournalEntryStore store = m_context.environment.journalStore();
    // The date and heads are taken before the write starts, so it works on the state the user
    // acted on, even if a load empties m_heads meanwhile.
    const QDateTime date = m_context.environment.clock()->now();
    const QList<JournalEntryFile> heads = m_heads;
    // From here on canChange is false, so a second click cannot start another write;
    // updateControls shows this in the buttons.
    m_working = true;
    m_errorMessage.reset();
    updateControls();
    auto *watcher = new QFutureWatcher<bool>(this);
    connect(watcher, &QFutureWatcher<bool>::finished, this, [this, watcher] {
        watcher->deleteLater();
        // Cleared before updateControls or rebuild run below, because both take the state of the
        // buttons from canChange.
        m_working = false;
        if (watcher->result()) {
            // The sync control and the owner learn of the change before the page asks to be
            // dismissed, so the owner's data can be refreshed by then.
            m_context.sync.noteLocalChange();
            if (m_onChanged)
                m_onChanged();
            Q_EMIT operationFinished();
            Q_EMIT dismissRequested();
            updateControls();
            return;
        }
        // The entry is still loaded, so the message appears below it, and the rebuild brings the
        // controls back for another try.
        m_errorMessage = tr("Le changement n'a pas pu être enregistré. Le souvenir et ses "
                            "versions sont conservés ; réessayez.");
        rebuild();
        Q_EMIT operationFinished();
    });
    // write is a reference to an argument that ends with this call. Capturing it by value gives
    // the worker its own copy.
    watcher->setFuture(QtConcurrent::run(&workPool(), [write, store, date, heads] {
        try {
            write(store, date, heads);
            return true;
        } catch (...) {
            return false;
        }
    }));
}

void JournalEntryDetailView::confirmTrash()
{
    if (!canChange())
        return;
    auto *box =
        new QMessageBox(QMessageBox::Warning, tr("Mettre ce souvenir à la corbeille ?"),
                        tr("Mettre ce souvenir à la corbeille ?"), QMessageBox::NoButton, this);
    box->setObjectName(QStringLiteral("journal.delete.confirm"));
    box->setInformativeText(tr("Cette version pourra être restaurée depuis la corbeille. Les "
                               "autres versions éventuelles sont conservées."));
    QPushButton *trash = box->addButton(tr("Mettre à la corbeille"), QMessageBox::DestructiveRole);
    trash->setObjectName(QStringLiteral("journal.delete.confirm.trash"));
    QPushButton *cancel = box->addButton(tr("Annuler"), QMessageBox::RejectRole);
    cancel->setObjectName(QStringLiteral("journal.delete.confirm.cancel"));
    // Return then cancels; moving to the trash takes a deliberate choice of the other button.
    box->setDefaultButton(cancel);
    box->setAttribute(Qt::WA_DeleteOnClose);
    // Nothing is captured but the page: perform reaches run, which asks canChange again, since the
    // state may have changed while the box was open.
    connect(trash, &QPushButton::clicked, this, [this] { perform(Action::trash); });
    box->open();
}

void JournalEntryDetailView::showVersions()
{
    if (!canChange() || m_versions.size() < 2)
        return;
    // The sheet keeps its own list of versions, so a load that replaces m_versions leaves the open
    // cards alone. As a child of the page it goes when the page goes, which is why its callback
    // may hold this.
    auto *sheet = new JournalConflictView(
        m_context, m_versions, [this](const JournalEntryFile &version) { keep(version); }, this);
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    sheet->open();
}

// Exports the page on the worker pool, then passes the files to presentShare. Nothing starts while
// an earlier export is still being prepared.
void JournalEntryDetailView::share()
{
    if (!canChange() || m_preparingShare || !m_context.services.exportPage)
        return;
    const JournalEntryStore store = m_context.environment.journalStore();
    const JournalEntryFile file = m_file;
    // A copy of the function, so that the worker does not reach into m_context from its own
    // thread.
    const auto exportPage = m_context.services.exportPage;
    // Blocks only another share. canChange does not read this flag, so editing and trashing stay
    // possible while the export is prepared.
    m_preparingShare = true;
    updateControls();
    using Outcome = std::optional<JournalSharedExport>;
    auto *watcher = new QFutureWatcher<Outcome>(this);
    connect(watcher, &QFutureWatcher<Outcome>::finished, this, [this, watcher] {
        watcher->deleteLater();
        m_preparingShare = false;
        const Outcome outcome = watcher->result();
        if (outcome) {
            presentShare({QUuid::createUuid(), outcome->folder, outcome->files});
        } else {
            m_errorMessage = tr("Ce souvenir n'a pas pu être préparé pour le partage. Réessayez.");
            rebuild();
        }
        // Needed after success as well: presentShare leaves the controls alone, and the share
        // action would otherwise stay disabled.
        updateControls();
        Q_EMIT shareFinished();
    });
    watcher->setFuture(QtConcurrent::run(&workPool(), [exportPage, file, store]() -> Outcome {
        try {
            return exportPage(file, store);
        } catch (...) {
            return std::nullopt;
        }
    }));
}

void JournalEntryDetailView::presentShare(const SharePackage &package)
{
    // The sharing service is checked again once the export is done. Without it no sheet will take
    // the files over, so the new folder is removed right away.
    if (!m_context.services.sharing) {
        if (m_context.services.removeExport)
            m_context.services.removeExport(package.folder);
        return;
    }
    m_sharing = package;
    const QString folder = package.folder;
    const auto remove = m_context.services.removeExport;
    // The callback holds copies of the folder and the remove function and not the page, so it does
    // not depend on the page still being there.
    auto *sheet = new ActivityView(
        package.files,
        [remove, folder] {
            if (remove)
                remove(folder);
        },
        *m_context.services.sharing, this);
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    connect(sheet, &QDialog::finished, this, [this] {
        if (m_sharing && m_context.services.removeExport)
            m_context.services.removeExport(m_sharing->folder);
        // With the package cleared, the destructor has nothing left to remove.
        m_sharing.reset();
    });
    sheet->open();
}

void JournalEntryDetailView::openEditor()
{
    if (!canChange() || !m_context.services.editor)
        return;
    JournalEditCallbacks callbacks;
    // An autosave has already changed the journal while the editor is still open, so the owner is
    // told at once and not only at the end.
    callbacks.onAutosaved = [this] {
        m_didEdit = true;
        if (m_onChanged)
            m_onChanged();
    };
    // Setting the flag is enough here, because editorClosed tells the owner when the sheet
    // finishes.
    callbacks.onSaved = [this](const JournalEntryFile &) { m_didEdit = true; };
    // The service may return no dialog; the page then stays as it is.
    QDialog *sheet = m_context.services.editor(m_file, callbacks, this);
    if (!sheet)
        return;
    sheet->setMinimumSize(850, 620);
    sheet->resize(1000, 720);
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    connect(sheet, &QDialog::finished, this, &JournalEntryDetailView::editorClosed);
    sheet->open();
}

// Runs however the editor was closed, so an autosave followed by a cancel still counts as an edit.
// Without one the page stays open. After one the owner is told and asked to dismiss the page,
// which still holds the file it was opened with.
void JournalEntryDetailView::editorClosed()
{
    if (!m_didEdit)
        return;
    if (m_onChanged)
        m_onChanged();
    Q_EMIT dismissRequested();
}

} // namespace brivalen

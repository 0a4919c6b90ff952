/*
 * Shows the competing versions of one journal entry as cards and lets the user keep one of them or
 * close without choosing. The constructor builds a card for each version, adds the closing
 * buttons, then starts a background lookup of folder names. Cards show placeholders for folders
 * until that lookup ends on the dialog's own thread and rewrites the labels. Keeping a version
 * goes from the card's button through a confirmation box to the callback given at construction,
 * and then closes the dialog as accepted. Widgets, the callback and the shared label and name
 * tables are used on the dialog's thread, while the worker has copies.
 */
#include "app/journal/JournalConflictView.h"

#include "app/audio/JournalAudioPreview.h"
#include "app/kit/AppDisplay.h"
#include "app/kit/AppPalette.h"
#include "app/kit/ContentScrollArea.h"
#include "app/kit/JournalHandwritingPreview.h"
#include "app/kit/SymbolIcon.h"
#include "app/kit/TextLabels.h"
#include "app/services/AppEnvironment.h"
#include "core/foundation/WorkPool.h"
#include "core/journal/JournalEntryStore.h"
#include "markdown/JournalMarkdown.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QFutureWatcher>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QtConcurrent>

#include <algorithm>

namespace brivalen {

namespace {

constexpr int photoMaximumHeight = 180;

// Builds an icon and a wrapping text in one colour. The icon stays at the top, level with the
// first line, when the text runs over several lines.
QWidget *symbolRow(const QString &text, const QString &symbol, const QColor &color,
                   AppTextStyle style, QWidget *parent, const QString &name = {})
{
    auto *row = new QWidget(parent);
    row->setObjectName(name);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    auto *label = new QLabel(row);
    // Set before the text, so that a file or place name containing markup is shown literally
    // instead of being detected as rich text.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setText(text);
    applyJournalFont(label, style);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
    auto *icon = new QLabel(row);
    // Measured after the font is applied, since the icon takes its height from the label's final
    // font.
    const int size = QFontMetrics(label->font()).height();
    icon->setPixmap(symbolPixmap(symbol, size, color, row->devicePixelRatioF()));
    layout->addWidget(icon, 0, Qt::AlignTop);
    layout->addWidget(label, 1);
    return row;
}

// Returns null when the bytes do not decode as an image, and callers then add nothing to the card.
// Height is only ever reduced, in proportion: a 1200 by 900 photo becomes 240 by 180, while one
// 100 pixels high keeps its size.
QLabel *conflictPhotoLabel(const QByteArray &bytes, QWidget *parent)
{
    const QImage image = QImage::fromData(bytes);
    if (image.isNull())
        return nullptr;
    auto *label = new QLabel(parent);
    label->setAccessibleName(
        QCoreApplication::translate("JournalConflictView", "Photo du souvenir"));
    const QImage scaled = image.height() > photoMaximumHeight
                              ? image.scaledToHeight(photoMaximumHeight, Qt::SmoothTransformation)
                              : image;
    label->setPixmap(QPixmap::fromImage(scaled));
    return label;
}

} // namespace

// The date that identifies a version to the user, in its card and in the confirmation: the last
// update, or the creation date for an entry that has none.
QDateTime JournalConflictView::versionDate(const JournalVersion &version)
{
    return version.entry.updatedAt.value_or(version.entry.createdAt);
}

JournalConflictView::JournalConflictView(JournalViewContext context, QList<JournalVersion> versions,
                                         std::function<void(const JournalEntryFile &)> onKeep,
                                         QWidget *parent)
    : QDialog(parent)
    , m_context(context)
    , m_versions(std::move(versions))
    , m_onKeep(std::move(onKeep))
{
    initSymbolResources();
    initSymbolResources();
    setObjectName(QStringLiteral("journal.conflict"));
    setWindowTitle(tr("Comparer les versions"));
    setWindowModality(Qt::WindowModal);
    setMinimumSize(580, 440);
    resize(660, 620);

    auto *layout = new QVBoxLayout(this);
    // Exactly two versions stand in two columns, each with its own scroll area so that either can
    // be read at its own position. Any other number, one included, goes into a single scrolling
    // column.
    m_sideBySide = m_versions.size() == 2;
    if (m_sideBySide) {
        auto *row = new QHBoxLayout;
        row->setSpacing(0);
        for (int index = 0; index < 2; ++index) {
            if (index == 1) {
                auto *divider = new QFrame(this);
                divider->setFrameShape(QFrame::VLine);
                divider->setFrameShadow(QFrame::Plain);
                row->addWidget(divider);
            }
            auto *scroll = new ContentScrollArea(this);
            scroll->setWidgetResizable(true);
            scroll->setFrameShape(QFrame::NoFrame);
            // The card is created with the dialog as parent; the scroll area takes ownership of it
            // here.
            scroll->setWidget(card(index));
            row->addWidget(scroll, 1);
        }
        layout->addLayout(row, 1);
    } else {
        auto *scroll = new ContentScrollArea(this);
        scroll->setWidgetResizable(true);
        scroll->setFrameShape(QFrame::NoFrame);
        auto *column = new QWidget(scroll);
        auto *columnLayout = new QVBoxLayout(column);
        columnLayout->setSpacing(16);
        for (int index = 0; index < m_versions.size(); ++index)
            columnLayout->addWidget(card(index));
        // Takes up the spare height, so that a few short cards stay at the top instead of being
        // stretched.
        columnLayout->addStretch(1);
        scroll->setWidget(column);
        layout->addWidget(scroll, 1);
    }

    auto *buttons = new QDialogButtonBox(this);
    QPushButton *close = buttons->addButton(tr("Fermer"), QDialogButtonBox::RejectRole);
    close->setObjectName(QStringLiteral("journal.conflict.close"));
    QPushButton *keepAll =
        buttons->addButton(tr("Conserver les versions"), QDialogButtonBox::AcceptRole);
    keepAll->setObjectName(QStringLiteral("journal.conflict.keepAll"));
    // Both buttons reject the dialog, although one has the accept role: neither calls the
    // callback, so every version stays as it is. Acceptance is left to the confirmed choice of one
    // version.
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    connect(keepAll, &QPushButton::clicked, this, &QDialog::reject);
    layout->addWidget(buttons);

    // The cards already exist and show their placeholders; the result arrives through the event
    // loop, after construction.
    loadFolderNames();
}

JournalConflictView::~JournalConflictView() = default;

// Builds the card of one version; the index must be within the list, as it is read unchecked.
// Optional parts of the entry add a widget only when present, so cards of the same entry can
// differ in height. As a side effect, a card with folders registers its label for later updates.
QWidget *JournalConflictView::card(int index)
{
    const JournalVersion &version = m_versions.at(index);
    const JournalEntry &entry = version.entry;
    const QColor secondary = journalColor(JournalColor::secondaryText);
    auto *card = new QWidget(this);
    card->setObjectName(QStringLiteral("journal.conflict.card"));
    auto *layout = new QVBoxLayout(card);
    layout->setContentsMargins(20, 20, 20, 20);
    layout->setSpacing(14);

    // Header.
    auto *header = new QVBoxLayout;
    header->setSpacing(4);
    auto *title = new QLabel(tr("Version %1 sur %2").arg(index + 1).arg(m_versions.size()), card);
    title->setObjectName(QStringLiteral("journal.conflict.version"));
    applyJournalFont(title, AppTextStyle::headline);
    header->addWidget(title);
    auto *date = new QLabel(journalCompleteDate(versionDate(version), true), card);
    applyJournalFont(date, AppTextStyle::caption);
    setJournalColor(date, QPalette::WindowText, JournalColor::secondaryText);
    header->addWidget(date);
    // A version that is a deletion says so before anything of the text it had.
    if (entry.deletedAt)
        header->addWidget(symbolRow(
            tr("Mise à la corbeille le %1").arg(journalCompleteDate(*entry.deletedAt, true)),
            QStringLiteral("trash"), journalColor(JournalColor::danger), AppTextStyle::caption,
            card, QStringLiteral("journal.conflict.deleted")));
    // Counts the words of the stored Markdown, not of the readable text shown below, so a heading
    // mark standing alone counts as a word: "# Bonjour le monde" gives 4.
    header->addWidget(symbolRow(tr("%n mot(s)", nullptr, int(wordCount(entry.text))),
                                QStringLiteral("text.quote"), secondary, AppTextStyle::caption,
                                card, QStringLiteral("journal.conflict.words")));
    // The first version is the reference and gets no such row, nor does a version whose compared
    // parts all equal the reference's.
    if (const std::optional<QString> summary = differences(m_versions, index))
        header->addWidget(symbolRow(*summary, QStringLiteral("arrow.left.arrow.right"),
                                    journalColor(JournalColor::accent), AppTextStyle::caption, card,
                                    QStringLiteral("journal.conflict.differences")));
    layout->addLayout(header);

    if (entry.photo) {
        if (QLabel *photo = conflictPhotoLabel(*entry.photo, card))
            layout->addWidget(photo);
    }
    for (const QByteArray &extra : entry.extraPhotos.value_or(QList<QByteArray>())) {
        if (QLabel *photo = conflictPhotoLabel(extra, card))
            layout->addWidget(photo);
    }
    for (const JournalAttachment &attachment :
         entry.attachments.value_or(QList<JournalAttachment>()))
        layout->addWidget(symbolRow(attachment.filename, QStringLiteral("doc"),
                                    palette().color(QPalette::WindowText), AppTextStyle::body, card,
                                    QStringLiteral("journal.conflict.attachment")));
    if (entry.audio)
        layout->addWidget(
            new JournalAudioPreview(*entry.audio, false, std::nullopt, m_context.playback, card));
    if (entry.handwriting)
        layout->addWidget(new JournalHandwritingPreview(*entry.handwriting, card));
    if (entry.place)
        layout->addWidget(symbolRow(entry.place->name, QStringLiteral("mappin.and.ellipse"),
                                    palette().color(QPalette::WindowText), AppTextStyle::body, card,
                                    QStringLiteral("journal.conflict.place")));
    // Three cases are kept apart: without an organization there are no rows at all, with empty
    // lists each row states that there is nothing, and otherwise the labels are joined with
    // commas.
    if (entry.organization) {
        auto *form = new QFormLayout;
        // An empty list says so rather than leaving its label alone.
        auto value = [card](const QStringList &labels, const QString &none) {
            auto *label = new QLabel(card);
            label->setTextFormat(Qt::PlainText);
            label->setWordWrap(true);
            label->setText(labels.isEmpty() ? none : labels.join(QStringLiteral(", ")));
            if (labels.isEmpty())
                setJournalColor(label, QPalette::WindowText, JournalColor::secondaryText);
            return label;
        };
        QLabel *tags = value(entry.organization->tags, tr("Aucun tag"));
        tags->setObjectName(QStringLiteral("journal.conflict.tags"));
        form->addRow(tr("Tags"), tags);
        QLabel *collections = value(entry.organization->collections, tr("Aucune collection"));
        collections->setObjectName(QStringLiteral("journal.conflict.collections"));
        form->addRow(tr("Collections"), collections);
        layout->addLayout(form);
    }
    if (entry.document && !entry.document->folders.isEmpty()) {
        auto *caption = new QLabel(tr("Dossiers"), card);
        applyJournalFont(caption, AppTextStyle::caption);
        layout->addWidget(caption);
        auto *folders = new QLabel(card);
        folders->setObjectName(QStringLiteral("journal.conflict.folders"));
        folders->setTextFormat(Qt::PlainText);
        folders->setWordWrap(true);
        applyJournalFont(folders, AppTextStyle::caption);
        layout->addWidget(folders);
        // Keeps the label together with its folder ids in their order, so that the text can be
        // rebuilt when the names arrive.
        m_folderLabels.append({folders, entry.document->folders});
    }

    auto *text = new QLabel(card);
    text->setObjectName(QStringLiteral("journal.conflict.text"));
    // Whatever markup remains after the conversion is displayed as characters, never interpreted.
    text->setTextFormat(Qt::PlainText);
    text->setWordWrap(true);
    text->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    text->setText(readableText(entry.text));
    applyJournalFont(text, AppTextStyle::body);
    layout->addWidget(text);

    auto *keep = new QPushButton(tr("Conserver cette version"), card);
    keep->setObjectName(QStringLiteral("journal.conflict.keep"));
    setJournalColor(keep, QPalette::Button, JournalColor::accent);
    setJournalColor(keep, QPalette::ButtonText, JournalColor::onAccent);
    keep->setAutoFillBackground(true);
    // The button remembers the position in the list, not the version, so the order of the versions
    // must not change while the cards are shown.
    connect(keep, &QPushButton::clicked, this, [this, index] { confirmKeep(index); });
    layout->addWidget(keep, 0, Qt::AlignLeft);
    layout->addStretch(1);
    // Fills the label just registered; before the names are loaded, each folder reads as an
    // ellipsis.
    updateFolders();
    return card;
}

// Asks before keeping a version and returns at once, since the box is opened without blocking. The
// outcome arrives in the button's handler; cancelling leaves the conflict dialog open and
// unchanged.
void JournalConflictView::confirmKeep(int index)
{
    if (index < 0 || index >= m_versions.size())
        return;
    const JournalVersion version = m_versions.at(index);
    auto *box = new QMessageBox(QMessageBox::Question, tr("Conserver cette version ?"),
                                tr("Conserver cette version ?"), QMessageBox::NoButton, this);
    box->setObjectName(QStringLiteral("journal.conflict.confirm"));
    box->setInformativeText(keepMessage(int(m_versions.size()), versionDate(version)));
    QPushButton *keep = box->addButton(tr("Conserver cette version"), QMessageBox::DestructiveRole);
    keep->setObjectName(QStringLiteral("journal.conflict.confirm.keep"));
    QPushButton *cancel = box->addButton(tr("Annuler"), QMessageBox::RejectRole);
    cancel->setObjectName(QStringLiteral("journal.conflict.confirm.cancel"));
    // Pressing Enter cancels, so keeping a version takes a deliberate choice of the other button.
    box->setDefaultButton(cancel);
    // Nothing else deletes the box before the dialog goes; without this, each cancelled attempt
    // would leave one behind.
    box->setAttribute(Qt::WA_DeleteOnClose);
    // The version is captured by value because this runs after the function has returned. The
    // callback comes before the dialog is accepted, so its work is done by the time listeners
    // learn of the acceptance; an empty callback is skipped and the dialog still closes.
    connect(keep, &QPushButton::clicked, this, [this, version] {
        if (m_onKeep)
            m_onKeep(version.file);
        accept();
    });
    box->open();
}

// Names the parts in which a version differs from the first one, in a fixed order: a changed text
// and place give "Texte · Lieux". Returns nothing for a bad index, for the reference itself,
// recognised by its file name, and when no compared part differs. Dates and deletion are not
// compared, so versions that differ only there get no summary.
std::optional<QString> JournalConflictView::differences(const QList<JournalVersion> &versions,
                                                        int index)
{
    if (versions.isEmpty() || index < 0 || index >= versions.size())
        return std::nullopt;
    const JournalVersion &reference = versions.first();
    const JournalVersion &version = versions.at(index);
    if (version.file.filename == reference.file.filename)
        return std::nullopt;
    const JournalEntry &a = reference.entry;
    const JournalEntry &b = version.entry;
    QStringList names;
    // The names are marked for translation where they are written and translated here at run time;
    // both must use the same context, or the lookup would miss them.
    auto translated = [](const char *text) {
        return QCoreApplication::translate("JournalConflictView", text);
    };
    if (a.text != b.text)
        names.append(translated(QT_TRANSLATE_NOOP("JournalConflictView", "Texte")));
    if (a.photo != b.photo || a.extraPhotos != b.extraPhotos)
        names.append(translated(QT_TRANSLATE_NOOP("JournalConflictView", "Photos")));
    if (a.attachments != b.attachments)
        names.append(translated(QT_TRANSLATE_NOOP("JournalConflictView", "Pièces jointes")));
    if (a.audio != b.audio)
        names.append(translated(QT_TRANSLATE_NOOP("JournalConflictView", "Audio")));
    if (a.handwriting != b.handwriting)
        names.append(translated(QT_TRANSLATE_NOOP("JournalConflictView", "Note manuscrite")));
    if (a.place != b.place)
        names.append(translated(QT_TRANSLATE_NOOP("JournalConflictView", "Lieux")));
    if (a.organization != b.organization)
        names.append(translated(QT_TRANSLATE_NOOP("JournalConflictView", "Tags et collections")));
    if (a.document != b.document)
        names.append(translated(QT_TRANSLATE_NOOP("JournalConflictView", "Dossiers")));
    if (names.isEmpty())
        return std::nullopt;
    return names.join(QStringLiteral(" · "));
}

// Works in two passes: links between notes are resolved first, then the Markdown is turned into
// readable text. The resolver gives the same dummy target for every link, so no note has to be
// looked up.
QString JournalConflictView::readableText(const QString &markdown)
{
    // A link to another note reads as the note's name (or its label), a task box as a box.
    const QString linked = JournalMarkdown::resolveWikiLinks(
        markdown, [](const QString &) { return std::optional(QStringLiteral("#")); });
    return JournalMarkdown::readableText(linked);
}

// Counts the runs of characters between whitespace; empty parts are dropped, so leading, trailing
// and doubled spaces add nothing: " a  b " gives 2.
int JournalConflictView::wordCount(const QString &text)
{
    // With Unicode properties, the no-break spaces usual in French typography also separate words.
    // Being static, the pattern is built once.
    static const QRegularExpression whitespace(QStringLiteral("\\s+"),
                                               QRegularExpression::UseUnicodePropertiesOption);
    return int(text.split(whitespace, Qt::SkipEmptyParts).size());
}

// The count passed in includes the version being kept: with 3 versions the sentence speaks of 2
// others. The date on the second line tells which version was chosen.
QString JournalConflictView::keepMessage(int versionCount, const QDateTime &date)
{
    // Keeping writes one new revision that supersedes the others: they stay in the vault as
    // earlier versions, they do not go to the trash.
    const int others = versionCount - 1;
    return QCoreApplication::translate("JournalConflictView",
                                       "Les %n autre(s) version(s) restent conservées dans le "
                                       "coffre comme versions antérieures.",
                                       nullptr, others) +
           QLatin1Char('\n') + journalAbbreviatedDate(date, true);
}

// Looks up the folders' names off the dialog's thread. Ids are gathered in a set, so a folder
// shared by several versions is looked up once. When no version has a folder, no work is started
// and folderNamesLoaded is not emitted.
void JournalConflictView::loadFolderNames()
{
    m_folderNames.clear();
    QSet<QUuid> folders;
    for (const JournalVersion &version : std::as_const(m_versions)) {
        if (version.entry.document) {
            for (const QUuid &folder : version.entry.document->folders)
                folders.insert(folder);
        }
    }
    if (folders.isEmpty())
        return;
    const JournalEntryStore store = m_context.environment.journalStore();
    using Names = std::optional<QHash<QUuid, QString>>;
    // Owned by the dialog: if the dialog is destroyed first, the watcher goes with it and the
    // handler never runs. The worker can still finish, as it uses only its own copies of the store
    // and the ids.
    auto *watcher = new QFutureWatcher<Names>(this);
    // Connected before the future is set, so that a lookup that ends very quickly is not missed.
    // The signal is emitted after a failure too; the names are then empty and the ellipses remain.
    connect(watcher, &QFutureWatcher<Names>::finished, this, [this, watcher] {
        watcher->deleteLater();
        if (const Names names = watcher->result())
            m_folderNames = *names;
        updateFolders();
        Q_EMIT folderNamesLoaded();
    });
    watcher->setFuture(QtConcurrent::run(&workPool(), [store, folders]() -> Names {
        // One exception abandons the whole lookup, names already found included. Caught here, it
        // does not come out of the watcher's result on the dialog's thread.
        try {
            const JournalEntryStore::Contents contents = store.contents();
            QHash<QUuid, QString> names;
            for (const QUuid &folder : folders) {
                QList<JournalEntryFile> files;
                for (const JournalEntryFile &file : contents.files) {
                    if (file.id == folder)
                        files.append(file);
                }
                // A folder is itself an entry with revisions. It gets a name only if exactly one
                // revision is current; with none, or with several competing ones, it is left out
                // and stays an ellipsis.
                const QList<JournalEntryFile> heads = store.currentRevisions(files);
                if (heads.size() != 1)
                    continue;
                names.insert(folder, store.load(heads.first()).text);
            }
            return names;
        } catch (...) {
            return std::nullopt;
        }
    }));
}

// Rewrites every registered label from the names known so far, so it can be called at any time and
// repeatedly. With a first folder whose text is "Voyages" followed by other lines, and a second
// one unknown, the label reads "Voyages › …". A blank first line also gives the ellipsis.
void JournalConflictView::updateFolders()
{
    for (const auto &[label, folders] : std::as_const(m_folderLabels)) {
        QStringList names;
        for (const QUuid &folder : folders) {
            // A folder's name is the first line of its text.
            const QString name =
                m_folderNames.value(folder).section(QLatin1Char('\n'), 0, 0).trimmed();
            names.append(name.isEmpty() ? QStringLiteral("…") : name);
        }
        label->setText(names.join(QStringLiteral(" › ")));
    }
}

} // namespace brivalen

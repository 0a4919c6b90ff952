/*
 * Builds the side panel that lists what is attached to a journal entry and offers ways to add
 * more. The constructor lays out the sections once; after that setState brings in a new state, and
 * update shows, hides and enables sections, rebuilding just the parts whose data changed. The
 * panel does not alter the entry itself: clicks leave as signals, and the result is expected back
 * through setState. Fixed texts are stored as steps by translate and run again by the callback
 * given to followLanguage.
 */
#include "app/compose/JournalAttachmentsSidebar.h"

#include "app/audio/JournalAudioPreview.h"
#include "app/compose/JournalKnowledgeTools.h"
#include "app/compose/JournalPhotoStrip.h"
#include "app/compose/JournalWrappingButton.h"
#include "app/kit/AppDisplay.h"
#include "app/kit/AppPalette.h"
#include "app/kit/ContentScrollArea.h"
#include "app/kit/FollowLanguage.h"
#include "app/kit/SymbolIcon.h"
#include "app/kit/TextLabels.h"

#include <QCoreApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace brivalen {

namespace {

// Returned without a parent; the layout it is added to gives it one, and with it an owner.
QFrame *divider()
{
    auto *line = new QFrame;
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Plain);
    setJournalColor(line, QPalette::WindowText, JournalColor::cardStroke);
    return line;
}

// Without a colour the label keeps the palette it inherits, and an empty weight is passed on as it
// is to applyJournalFont. The label has no parent until it is put in a layout.
QLabel *styledLabel(const QString &text, AppTextStyle style, std::optional<QFont::Weight> weight,
                    std::optional<JournalColor> color = std::nullopt)
{
    auto *label = new QLabel(text);
    applyJournalFont(label, style, weight);
    if (color)
        setJournalColor(label, QPalette::WindowText, *color);
    return label;
}

// Gives back two things: the widget to place in the panel, and through the reference its empty
// layout to fill. Whatever layout pointed to before is overwritten.
QWidget *sidebarSection(QVBoxLayout *&layout)
{
    auto *widget = new QWidget;
    layout = new QVBoxLayout(widget);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    return widget;
}

} // namespace

// Decides whether the prompt gives way to the sections. Tags, collections and linked notes do not
// count, and a board counts once it has a card: an entry with an empty board and nothing else
// still shows the prompt.
bool JournalSidebarState::hasMedia() const
{
    return photos.photo.has_value() || audio.has_value() || handwriting.has_value() ||
           place.has_value() || !attachments.isEmpty() ||
           (knowledge.board && !knowledge.board->cards.isEmpty());
}

// One rule for the add button and the prompt. A photo or files still loading block further
// additions of any kind, not just of their own; saving does not.
bool JournalSidebarState::canAddMedia() const
{
    return draftReady && !loadingPhoto && !loadingAttachments && configurationReadable;
}

// Stricter than canAddMedia about the entry, as saving, loading and recording each turn changes
// off, but a photo or files being loaded do not matter here.
bool JournalSidebarState::transcriptEnabled() const
{
    return draftReady && !saving && !loadingEntry && !capturingAudio && configurationReadable;
}

QString JournalSidebarState::organizationSummary() const
{
    // Tags come before collections and nothing is merged: tags "mer" and "été" with the collection
    // "été" give "mer, été, été".
    const QStringList names = organization.tags + organization.collections;
    if (names.isEmpty())
        return QCoreApplication::translate("JournalAttachmentsSidebar", "Aucun");
    // Reached with at least one name, so the result is never the blank line an empty list would
    // give.
    return names.join(QStringLiteral(", "));
}

JournalAttachmentsSidebar::JournalAttachmentsSidebar(Services services, QWidget *parent)
    : QWidget(parent)
    , m_services(std::move(services))
{
    initSymbolResources();
    setObjectName(QStringLiteral("journal.attachments.content"));
    // A floor for the panel's width; longer texts wrap or are cut inside it.
    setMinimumWidth(260);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    // Header: title, add menu, close button.
    auto *header = new QHBoxLayout;
    header->setContentsMargins(16, 16, 16, 16);
    header->setSpacing(8);
    QLabel *title = styledLabel(QString(), AppTextStyle::headline, std::nullopt);
    // On two lines rather than cut where the largest text leaves it too little room.
    title->setWordWrap(true);
    translate([title] { title->setText(tr("Pièces jointes")); });
    header->addWidget(title);
    header->addStretch(1);
    m_addButton = symbolButton(QString(), QStringLiteral("plus"));
    setTitleSource(m_addButton, staticMetaObject, QT_TR_NOOP("Ajouter à cette entrée"));
    m_addButton->setObjectName(QStringLiteral("journal.attachments.add"));
    m_addButton->setPopupMode(QToolButton::InstantPopup);
    m_addButton->setStyleSheet(
        QStringLiteral("QToolButton::menu-indicator { image: none; width: 0; }"));
    // Made a child of the button because setMenu does not take ownership; this way the menu is
    // deleted with it.
    m_addMenu = new QMenu(m_addButton);
    // Refers to the member and not to the parameter, whose contents have been moved away by the
    // initialiser list.
    const Sheets &sheets = m_services.sheets;
    addItem(m_addMenu, QT_TR_NOOP("Tableau blanc"), QStringLiteral("rectangle.on.rectangle"),
            sheets.board, &JournalAttachmentsSidebar::boardRequested);
    addItem(m_addMenu, QT_TR_NOOP("Lier une note"), QStringLiteral("link"), sheets.notePicker,
            &JournalAttachmentsSidebar::linkNoteRequested);
    // Files, photos and the recorder are offered unconditionally, while the other entries depend
    // on a matching member of sheets.
    addItem(m_addMenu, QT_TR_NOOP("Ajouter des fichiers…"), QStringLiteral("paperclip"), true,
            &JournalAttachmentsSidebar::filesRequested);
    addItem(m_addMenu, QT_TR_NOOP("Ajouter des photos"), QStringLiteral("photo.on.rectangle"), true,
            &JournalAttachmentsSidebar::photoFilesRequested);
    addItem(m_addMenu, QT_TR_NOOP("Prendre une photo"), QStringLiteral("camera"), sheets.camera,
            &JournalAttachmentsSidebar::cameraRequested);
    addItem(m_addMenu, QT_TR_NOOP("Ajouter un lieu"), QStringLiteral("location"), sheets.place,
            &JournalAttachmentsSidebar::placeRequested);
    addItem(m_addMenu, QT_TR_NOOP("Dictaphone"), QStringLiteral("waveform"), true,
            &JournalAttachmentsSidebar::audioRequested);
    addItem(m_addMenu, QT_TR_NOOP("Ajouter une note manuscrite"),
            QStringLiteral("pencil.tip.crop.circle"), sheets.handwriting,
            &JournalAttachmentsSidebar::handwritingRequested);
    m_addButton->setMenu(m_addMenu);
    header->addWidget(m_addButton);
    auto *close = symbolButton(QString(), QStringLiteral("xmark"));
    setTitleSource(close, staticMetaObject, QT_TR_NOOP("Fermer"));
    close->setObjectName(QStringLiteral("journal.attachments.close"));
    close->setFixedSize(24, 24);
    connect(close, &QToolButton::clicked, this, &JournalAttachmentsSidebar::closeRequested);
    header->addWidget(close);
    outer->addLayout(header);
    outer->addWidget(divider());

    auto *scroll = new ContentScrollArea;
    scroll->setObjectName(QStringLiteral("journal.attachments.scroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    // The content takes the width of the viewport. With the horizontal bar off, anything wider
    // could not be scrolled to, which is why long texts in the sections wrap.
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *content = new QWidget;
    content->setAutoFillBackground(false);
    auto *stack = new QVBoxLayout(content);
    stack->setContentsMargins(16, 16, 16, 16);
    stack->setSpacing(24);
    scroll->setWidget(content);
    scroll->viewport()->setAutoFillBackground(false);
    outer->addWidget(scroll, 1);

    // 1. The prompt of an entry without media.
    m_prompt = new QWidget;
    m_prompt->setObjectName(QStringLiteral("journal.attachments.prompt"));
    auto *prompt = new QVBoxLayout(m_prompt);
    prompt->setContentsMargins(0, 0, 0, 0);
    prompt->setSpacing(12);
    QLabel *promptTitle = styledLabel(QString(), AppTextStyle::subheadline, QFont::Medium,
                                      JournalColor::secondaryText);
    // Wrapped rather than widening the panel's content past its width at the largest sizes.
    promptTitle->setWordWrap(true);
    translate([promptTitle] { promptTitle->setText(tr("Ajouter à cette entrée")); });
    prompt->addWidget(promptTitle);
    prompt->addWidget(promptButton(QT_TR_NOOP("Ajouter des fichiers…"), QStringLiteral("paperclip"),
                                   &JournalAttachmentsSidebar::filesRequested));
    prompt->addWidget(promptButton(QT_TR_NOOP("Ajouter des photos"),
                                   QStringLiteral("photo.on.rectangle"),
                                   &JournalAttachmentsSidebar::photoFilesRequested));
    prompt->addWidget(promptButton(QT_TR_NOOP("Dictaphone"), QStringLiteral("waveform"),
                                   &JournalAttachmentsSidebar::audioRequested));
    // Same condition as the menu entry, so the two places never disagree about whether a drawing
    // can be added.
    if (sheets.handwriting) {
        prompt->addWidget(promptButton(QT_TR_NOOP("Ajouter une note manuscrite"),
                                       QStringLiteral("pencil.tip.crop.circle"),
                                       &JournalAttachmentsSidebar::handwritingRequested));
    }
    stack->addWidget(m_prompt);

    // 2. Photos.
    m_photos = new JournalPhotoStrip;
    connect(m_photos, &JournalPhotoStrip::insertRequested, this,
            &JournalAttachmentsSidebar::photoInsertRequested);
    connect(m_photos, &JournalPhotoStrip::removeRequested, this,
            &JournalAttachmentsSidebar::photoRemoveRequested);
    stack->addWidget(m_photos);

    // 3. Attached files, shown even when there are none.
    m_attachments = new QWidget;
    m_attachments->setObjectName(QStringLiteral("journal.attachments.files"));
    m_attachmentsLayout = new QVBoxLayout(m_attachments);
    m_attachmentsLayout->setContentsMargins(0, 0, 0, 0);
    m_attachmentsLayout->setSpacing(12);
    m_attachmentsProgress = new QProgressBar;
    m_attachmentsProgress->setObjectName(QStringLiteral("journal.attachments.loading"));
    // Equal bounds of 0 turn the bar into a busy indicator, as the amount of work is not known.
    m_attachmentsProgress->setRange(0, 0);
    m_attachmentsProgress->setTextVisible(false);
    m_attachmentsProgress->setMaximumHeight(6);
    // The bar is the first item here; rebuildAttachments inserts its rows before it, so it stays
    // at the bottom of the list.
    m_attachmentsLayout->addWidget(m_attachmentsProgress);
    stack->addWidget(m_attachments);

    // 4. Knowledge tools.
    m_knowledge = new JournalKnowledgeTools(
        {sheets.board, sheets.webClipper, sheets.savedViewEditor, sheets.relations},
        m_services.openURL);
    connect(m_knowledge, &JournalKnowledgeTools::boardRequested, this,
            &JournalAttachmentsSidebar::boardRequested);
    connect(m_knowledge, &JournalKnowledgeTools::webClipperRequested, this,
            &JournalAttachmentsSidebar::webClipperRequested);
    connect(m_knowledge, &JournalKnowledgeTools::savedViewEditorRequested, this,
            &JournalAttachmentsSidebar::savedViewEditorRequested);
    connect(m_knowledge, &JournalKnowledgeTools::linkedNoteRequested, this,
            &JournalAttachmentsSidebar::linkedNoteRequested);
    connect(m_knowledge, &JournalKnowledgeTools::linkedMemoRequested, this,
            &JournalAttachmentsSidebar::linkedMemoRequested);
    stack->addWidget(m_knowledge);

    // 5. Audio.
    m_audioSection = sidebarSection(m_audioLayout);
    m_audioSection->setObjectName(QStringLiteral("journal.audio"));
    // The header is added once and stays on top, since rebuildAudio appends the player and the
    // transcript after it.
    m_audioLayout->addWidget(sectionHeader(
        QT_TR_NOOP("Audio"), QStringLiteral("waveform"), QT_TR_NOOP("Retirer l’audio"),
        QStringLiteral("journal.audio.remove"), &JournalAttachmentsSidebar::audioRemoveRequested));
    stack->addWidget(m_audioSection);

    // 6. Handwriting.
    QVBoxLayout *handwriting = nullptr;
    m_handwritingSection = sidebarSection(handwriting);
    m_handwritingSection->setObjectName(QStringLiteral("journal.handwriting"));
    handwriting->addWidget(sectionHeader(QT_TR_NOOP("Note manuscrite"), {},
                                         QT_TR_NOOP("Retirer la note manuscrite"), {},
                                         &JournalAttachmentsSidebar::handwritingRemoveRequested));
    m_handwritingButton = new QPushButton;
    m_handwritingButton->setObjectName(QStringLiteral("journal.handwriting.preview"));
    m_handwritingButton->setFlat(true);
    m_handwritingButton->setMaximumHeight(180);
    m_handwritingButton->setMinimumHeight(80);
    // The accessible name belongs to the button, which stays; the visible label exists just when
    // rebuildHandwriting has had to fall back to text, hence the test.
    translate([this] {
        m_handwritingButton->setAccessibleName(tr("Note manuscrite"));
        if (m_handwritingLabel)
            m_handwritingLabel->setText(tr("Note manuscrite"));
    });
    // The button needs its layout before the first update below, because rebuildHandwriting
    // fetches it from the button and fills it.
    new QVBoxLayout(m_handwritingButton);
    m_handwritingButton->layout()->setContentsMargins(0, 0, 0, 0);
    // Without a handwriting sheet the stored drawing is still shown and can be removed, but a
    // click on it does nothing.
    if (sheets.handwriting) {
        connect(m_handwritingButton, &QPushButton::clicked, this,
                &JournalAttachmentsSidebar::handwritingRequested);
    }
    handwriting->addWidget(m_handwritingButton);
    stack->addWidget(m_handwritingSection);

    // 7. Place.
    QVBoxLayout *place = nullptr;
    m_placeSection = sidebarSection(place);
    m_placeSection->setObjectName(QStringLiteral("journal.place"));
    place->addWidget(sectionHeader(QT_TR_NOOP("Lieu"), {}, QT_TR_NOOP("Retirer le lieu"), {},
                                   &JournalAttachmentsSidebar::placeRemoveRequested));
    auto *placeButton = new JournalWrappingButton;
    // Kept under a more general type; update casts it back to JournalWrappingButton, so nothing
    // else may be assigned to this member.
    m_placeButton = placeButton;
    m_placeButton->setObjectName(QStringLiteral("journal.place.preview"));
    placeButton->setSymbol(QStringLiteral("mappin.and.ellipse"), JournalColor::accent);
    // As with handwriting, a stored place remains visible and removable where no place sheet
    // exists.
    if (sheets.place) {
        connect(m_placeButton, &QAbstractButton::clicked, this,
                &JournalAttachmentsSidebar::placeRequested);
    }
    place->addWidget(m_placeButton);
    stack->addWidget(m_placeSection);

    // 8. The photo being prepared.
    m_photoProgress = new QWidget;
    m_photoProgress->setObjectName(QStringLiteral("journal.photo.loading"));
    auto *progress = new QHBoxLayout(m_photoProgress);
    progress->setContentsMargins(0, 0, 0, 0);
    auto *bar = new QProgressBar;
    bar->setRange(0, 0);
    bar->setTextVisible(false);
    bar->setMaximumWidth(60);
    bar->setMaximumHeight(6);
    progress->addWidget(bar);
    QLabel *photoLabel =
        styledLabel(QString(), AppTextStyle::callout, std::nullopt, JournalColor::secondaryText);
    translate([photoLabel] { photoLabel->setText(tr("Préparation de la photo…")); });
    photoLabel->setWordWrap(true);
    progress->addWidget(photoLabel, 1);
    stack->addWidget(m_photoProgress);

    // 9, 10. The tags and collections.
    stack->addWidget(divider());
    m_organization = new JournalWrappingButton;
    m_organization->setObjectName(QStringLiteral("journal.organization"));
    translate([this] { m_organization->setAccessibleName(tr("Tags et collections")); });
    connect(m_organization, &QAbstractButton::clicked, this,
            &JournalAttachmentsSidebar::organizationRequested);
    stack->addWidget(m_organization);
    stack->addStretch(1);

    // Passes m_state as its own predecessor, so no comparison can find a difference; the flag true
    // is what forces the first build of rows, audio and handwriting.
    update(m_state, true);
    // Whatever is set once above, the attached files' rows and the organisation line are made
    // again in the language in force.
    followLanguage(this, [this] {
        // The order matters little between the titles and the stored steps, but the last two calls
        // are both needed: update is given an unchanged state and would not rebuild the rows by
        // itself.
        retitle(this);
        for (const std::function<void()> &apply : m_translations)
            apply();
        rebuildAttachments();
        update(m_state, false);
    });
}

// Stores the step without running it, and steps are never taken out again. Register only widgets
// that live as long as the panel: one made by a rebuild method would be deleted while its step
// still held the pointer, and each rebuild would add another step.
void JournalAttachmentsSidebar::translate(std::function<void()> apply)
{
    m_translations.push_back(std::move(apply));
}

QAction *JournalAttachmentsSidebar::addItem(QMenu *menu, const char *title, const QString &symbol,
                                            bool available,
                                            void (JournalAttachmentsSidebar::*signal)())
{
    // An unavailable entry is left out of the menu rather than shown disabled, so a caller that
    // uses the result must expect null.
    if (!available)
        return nullptr;
    QAction *action = menu->addAction(symbolIcon(symbol, QPalette::WindowText), QString());
    setTitleSource(action, staticMetaObject, title);
    // Connects signal to signal: choosing the entry emits the panel's own signal with nothing in
    // between.
    connect(action, &QAction::triggered, this, signal);
    return action;
}

QAbstractButton *
JournalAttachmentsSidebar::promptButton(const char *title, const QString &symbol,
                                        void (JournalAttachmentsSidebar::*signal)())
{
    auto *button = new JournalWrappingButton;
    // The step keeps the bare title pointer and reads it at each change of language, so title must
    // be a string literal, as the QT_TR_NOOP arguments are.
    translate([button, title] { button->setTitle(tr(title)); });
    button->setSymbol(symbol, JournalColor::accent);
    connect(button, &QAbstractButton::clicked, this, signal);
    return button;
}

// Builds the title line shared by the audio, handwriting and place sections, with its remove
// button at the far end. An empty symbol gives no icon and an empty identifier leaves the button
// without an object name. Because it registers a translation step, it suits sections built once
// and not those made again.
QWidget *JournalAttachmentsSidebar::sectionHeader(const char *title, const QString &symbol,
                                                  const char *removeText,
                                                  const QString &removeIdentifier,
                                                  void (JournalAttachmentsSidebar::*signal)())
{
    auto *header = new QWidget;
    auto *row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 0);
    if (!symbol.isEmpty()) {
        auto *icon = new QLabel;
        icon->setPixmap(
            symbolPixmap(symbol, 16, palette().color(QPalette::WindowText), devicePixelRatioF()));
        row->addWidget(icon);
    }
    QLabel *label = styledLabel(QString(), AppTextStyle::subheadline, QFont::DemiBold);
    translate([label, title] { label->setText(tr(title)); });
    row->addWidget(label);
    row->addStretch(1);
    auto *remove = symbolButton(QString(), QStringLiteral("trash"));
    setTitleSource(remove, staticMetaObject, removeText);
    if (!removeIdentifier.isEmpty())
        remove->setObjectName(removeIdentifier);
    connect(remove, &QToolButton::clicked, this, signal);
    row->addWidget(remove);
    return header;
}

void JournalAttachmentsSidebar::setState(const JournalSidebarState &state)
{
    // An equal state ends here, so callers may send their state as often as they like without
    // widgets being rebuilt.
    if (state == m_state)
        return;
    // The old state is copied before it is overwritten, since update needs both to find what
    // changed.
    const JournalSidebarState previous = m_state;
    m_state = state;
    update(previous, false);
}

// Brings the widgets in line with m_state. Cheap properties are set on each call; rows, audio and
// handwriting are rebuilt only when first is true or their data differs from previous, because a
// rebuild throws away what those widgets hold.
void JournalAttachmentsSidebar::update(const JournalSidebarState &previous, bool first)
{
    const JournalSidebarState &state = m_state;
    const bool canAdd = state.canAddMedia();
    m_addButton->setEnabled(canAdd);
    m_prompt->setVisible(!state.hasMedia());
    m_prompt->setEnabled(canAdd);

    m_photos->setPhotos(state.photos.all());
    m_photos->setVisible(state.photos.count() > 0);

    // Deleting a row closes its open preview, so rows are kept unless something they show has
    // changed. The stored revision and the stored ids count too, because they decide which rows
    // can offer PDF annotations.
    if (first || state.attachments != previous.attachments ||
        state.storedRevision != previous.storedRevision ||
        state.storedAttachments != previous.storedAttachments)
        rebuildAttachments();
    m_attachmentsProgress->setVisible(state.loadingAttachments);

    m_knowledge->setContent(JournalKnowledgeToolsContent::of(
        state.knowledge,
        state.storedRevision ? std::optional<QUuid>(state.storedRevision->id) : std::nullopt,
        true));
    // Asked after setContent, so that the answer concerns the new content and not the previous
    // one.
    m_knowledge->setVisible(!m_knowledge->isEmpty());
    m_knowledge->setEnabled(state.draftReady && !state.saving);

    // Compares the recording alone. A new transcript or a change in what is allowed reaches the
    // existing widgets through the setters below, without interrupting them by a rebuild.
    if (first || state.audio != previous.audio)
        rebuildAudio();
    m_audioSection->setVisible(state.audio.has_value());
    if (m_audioPreview)
        m_audioPreview->setSuspended(state.capturingAudio);
    if (m_transcript) {
        m_transcript->setEnabledForChanges(state.transcriptEnabled());
        m_transcript->setSaved(
            state.knowledge.transcript.value_or(QList<JournalTranscriptSegment>()));
    }

    if (first || state.handwriting != previous.handwriting)
        rebuildHandwriting();
    m_handwritingSection->setVisible(state.handwriting.has_value());

    m_placeSection->setVisible(state.place.has_value());
    // Without a place the title is emptied as well, though the section is hidden, so no old name
    // lingers in it.
    static_cast<JournalWrappingButton *>(m_placeButton)
        ->setTitle(state.place ? state.place->name : QString());

    m_photoProgress->setVisible(state.loadingPhoto);

    const QString summary = state.organizationSummary();
    // Two lines in one title, for example "Tags et collections" above "Aucun". The accessible name
    // stays the heading alone, so the names are given again as the description.
    static_cast<JournalWrappingButton *>(m_organization)
        ->setTitle(tr("Tags et collections") + QStringLiteral("\n") + summary);
    m_organization->setAccessibleDescription(summary);
    m_organization->setEnabled(state.draftReady && state.configurationReadable);
}

void JournalAttachmentsSidebar::rebuildAttachments()
{
    // Rows are deleted at once and leave the layout by themselves; the list is cleared so that no
    // dead pointer remains in it.
    qDeleteAll(m_rows);
    m_rows.clear();
    int index = 0;
    for (const JournalAttachment &attachment : m_state.attachments) {
        std::optional<JournalEntryFile> pdfRevision;
        // A file added since the last save is not among the stored ids and gets no revision, so
        // its row shows no annotation button even if it is a PDF.
        if (m_state.storedRevision && m_state.storedAttachments.contains(attachment.id))
            pdfRevision = m_state.storedRevision;
        // The callback carries the id and not a position, which could point to another file once
        // the list has changed.
        const QUuid id = attachment.id;
        auto *row = new JournalAttachmentRow(
            attachment, [this, id] { Q_EMIT attachmentRemoveRequested(id); }, pdfRevision,
            m_services.openSource, m_services.appLock);
        // Inserts at 0, 1, 2 and so on, which keeps the order of the state: two files take places
        // 0 and 1, and the progress bar ends up at 2.
        m_attachmentsLayout->insertWidget(index++, row);
        m_rows.append(row);
    }
}

void JournalAttachmentsSidebar::rebuildAudio()
{
    // Both views are tied to one recording, so they go together even when the new state has none.
    delete m_audioPreview;
    delete m_transcript;
    if (!m_state.audio)
        return;
    // A copy, taken for the save callback below: a transcript that arrives late is sent with the
    // recording it was made from, not with whatever m_state holds by then.
    const JournalAudio audio = *m_state.audio;
    m_audioPreview =
        new JournalAudioPreview(audio, m_state.capturingAudio, std::nullopt, m_services.playback);
    m_audioLayout->addWidget(m_audioPreview);
    m_transcript = new JournalAudioTranscriptView(
        audio, m_state.transcriptEnabled(),
        m_state.knowledge.transcript.value_or(QList<JournalTranscriptSegment>()),
        [this, audio](const std::optional<QString> &text,
                      const QList<JournalTranscriptSegment> &segments) {
            Q_EMIT transcriptSaved(text, segments, audio);
        },
        m_services.transcribe, m_services.appLock, m_services.playback);
    m_audioLayout->addWidget(m_transcript);
}

void JournalAttachmentsSidebar::rebuildHandwriting()
{
    QLayout *layout = m_handwritingButton->layout();
    // Taking an item out of a layout deletes neither the item nor its widget, so both are deleted
    // by hand; otherwise the old preview would stay on the button beneath the new one.
    while (QLayoutItem *item = layout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    if (!m_state.handwriting)
        return;
    QWidget *preview = nullptr;
    if (m_services.sheets.handwritingPreview)
        preview = m_services.sheets.handwritingPreview(*m_state.handwriting);
    // Covers both cases, no preview function and one that returns null, so the button is never
    // blank while a drawing exists.
    if (!preview) {
        m_handwritingLabel = styledLabel(tr("Note manuscrite"), AppTextStyle::callout, std::nullopt,
                                         JournalColor::secondaryText);
        m_handwritingLabel->setAlignment(Qt::AlignCenter);
        preview = m_handwritingLabel;
    }
    // Lets clicks through to the button underneath, which is what opens the handwriting sheet.
    preview->setAttribute(Qt::WA_TransparentForMouseEvents);
    layout->addWidget(preview);
}

} // namespace brivalen

/*
 * Shows one recorded memo as a scrolling form: a player, markers, an editable title, tags and
 * note, its place, kept conflict versions, citing notes and file details. Typed values live in
 * m_title, m_tags and m_note, and m_loaded holds the values they are compared with, so saveEdits
 * sends the library model nothing but the differences. The widgets are built once by the
 * constructor; each non-spontaneous show reloads the fields, and hiding or destroying the view
 * saves them. m_didLoadFields marks the span in which the fields belong to the user, and saving
 * outside it would take loading for an edit. Model, sync and playback signals then refresh their
 * own sections, and a change of language rebuilds the sections made from data.
 */
#include "app/library/MemoDetailView.h"

#include "app/audio/PlaybackController.h"
#include "app/audio/TranscriptReviewPanel.h"
#include "app/audio/TranscriptionLanguagePicker.h"
#include "app/journal/JournalBrowsing.h"
#include "app/kit/AppDisplay.h"
#include "app/kit/AppPalette.h"
#include "app/kit/BackupBadge.h"
#include "app/kit/FlowLayout.h"
#include "app/kit/FollowLanguage.h"
#include "app/kit/FormattedByteCount.h"
#include "app/kit/FormattedDuration.h"
#include "app/kit/LocalizedDateText.h"
#include "app/kit/SeekSlider.h"
#include "app/kit/SymbolIcon.h"
#include "app/kit/TagEditor.h"
#include "app/kit/TextLabels.h"
#include "app/kit/WarningRow.h"
#include "app/services/AppEnvironment.h"
#include "app/services/AppLanguageState.h"
#include "app/services/AppLockController.h"
#include "app/services/SyncControl.h"
#include "core/audio/JournalTranscription.h"
#include "core/foundation/DescribedError.h"
#include "core/foundation/WorkPool.h"
#include "core/journal/JournalText.h"
#include "core/vault/AudioProfile.h"
#include "core/vault/MemoConflictCopy.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QFormLayout>
#include <QFutureWatcher>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QShowEvent>
#include <QSlider>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>
#include <QtConcurrent>

#include <cmath>

namespace brivalen {

namespace {

// The index in this array is also the button's id in m_rates, so the captions and spoken names in
// buildPlayer must keep the same order and the same length of four.
constexpr double rates[] = {0.75, 1.0, 1.5, 2.0};

// The box gets its vertical layout here because clearBox and the rebuild functions use
// box->layout() without checking it. The title is left out, since it depends on the language and
// is set by the callers.
QGroupBox *section(QWidget *parent)
{
    auto *box = new QGroupBox(parent);
    auto *layout = new QVBoxLayout(box);
    layout->setSpacing(8);
    return box;
}

// Empties a section before it is rebuilt. Only widgets held directly by the layout are removed, so
// a row made of several widgets has to be wrapped in one parent widget, as rebuildPlace and
// rebuildVersions do; the widgets of a nested layout would stay behind.
void clearBox(QGroupBox *box)
{
    QLayout *layout = box->layout();
    while (QLayoutItem *item = layout->takeAt(0)) {
        if (QWidget *widget = item->widget()) {
            // deleteLater waits for the event loop, so the old widget is hidden first; otherwise
            // it would stay painted where the new rows appear. The delay also lets a button be
            // removed while one of its own signals is still being handled.
            widget->hide();
            widget->deleteLater();
        }
        // takeAt hands the layout item over to the caller, and deleting it does not delete the
        // widget it held.
        delete item;
    }
}

// Gives the fewest digits that read back as the same double, so 48.8566 becomes "48.8566" with no
// rounding noise. QString::number ignores the locale: the decimal sign stays a point, which
// mapsLink needs because a comma separates its two coordinates.
QString shortestDecimal(double value)
{
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

// Stored durations and marker offsets are in milliseconds while formatDuration takes seconds:
// 65500 is passed as 65.5.
QString durationText(qint64 milliseconds)
{
    return formatDuration(double(milliseconds) / 1000.0);
}

} // namespace

// Creates the widgets and connections but does not load the editable fields, which waits for
// showEvent. The playback service may be null, in which case the player stays on screen with its
// play button disabled by updatePlayer.
MemoDetailView::MemoDetailView(const Memo &memo, LibraryModel &model, Services services,
                               QWidget *parent)
    : QWidget(parent)
    , m_memo(memo)
    , m_model(&model)
    , m_services(std::move(services))
{
    setObjectName(QStringLiteral("memo.detail"));
    setWindowTitle(memo.metadata.title);
    // Comes before the connections and updatePlayer, because the slots they run use the widgets
    // created here without checking them.
    build();
    if (m_services.playback) {
        PlaybackController *playback = m_services.playback;
        // The loop works because these signals share one signature, which gives the braced list a
        // single element type. A signal with other arguments would need its own connect.
        for (auto signal :
             {&PlaybackController::currentIDChanged, &PlaybackController::isPlayingChanged,
              &PlaybackController::positionChanged, &PlaybackController::durationChanged,
              &PlaybackController::errorMessageChanged, &PlaybackController::rateChanged})
            connect(playback, signal, this, &MemoDetailView::updatePlayer);
    }
    connect(&model, &LibraryModel::memosChanged, this, &MemoDetailView::checkAudioChange);
    connect(&model, &LibraryModel::memosChanged, this,
            [this] { m_tagEditor->setSuggestions(m_model ? m_model->tags() : QStringList()); });
    // What the screen tells of the backup follows it while the screen is open: the backup row
    // every status change, the kept versions every sync result applied to the vault.
    connect(&model.sync(), &SyncControl::vaultRevisionChanged, this,
            &MemoDetailView::updateFileDetails);
    connect(&model.sync(), &SyncControl::backupStatusChanged, this,
            &MemoDetailView::updateFileDetails);
    connect(&model.sync(), &SyncControl::vaultRevisionChanged, this,
            &MemoDetailView::refreshConflictVersions);
    // Sets the reference for checkAudioChange. Left empty, it would make the first memosChanged
    // look like new audio and reset the transcription panel.
    m_audioChecksum = currentMemo().metadata.audio.sha256;
    updatePlayer();
}

MemoDetailView::~MemoDetailView()
{
    // A screen replaced without being hidden first still keeps what was typed.
    if (m_didLoadFields && m_model)
        saveEdits(m_note);
}

// Looks the memo up by identifier so that callers get the model's present metadata and audio file
// rather than those given at construction. When the model is gone or no longer lists the memo, the
// copy kept in m_memo is returned.
Memo MemoDetailView::currentMemo() const
{
    if (m_model) {
        for (const Memo &memo : m_model->memos()) {
            if (memo.metadata.id == m_memo.metadata.id)
                return memo;
        }
    }
    return m_memo;
}

// The player is shared with other memos, so its position, duration and playing state concern this
// screen only when its current identifier is this memo's. Callers test this before they read or
// move the position.
bool MemoDetailView::isCurrentInPlayer() const
{
    return m_services.playback && m_services.playback->currentID() &&
           *m_services.playback->currentID() == m_memo.metadata.id;
}

// Without a lock controller the view counts as unlocked.
bool MemoDetailView::isLocked() const
{
    return m_services.appLock && m_services.appLock->isLocked();
}

// Building ------------------------------------------------------------------------------------

void MemoDetailView::build()
{
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    outer->addWidget(scroll);
    auto *content = new QWidget(scroll);
    scroll->setWidget(content);
    m_form = new QVBoxLayout(content);
    m_form->setContentsMargins(20, 16, 20, 20);
    m_form->setSpacing(14);

    m_form->addWidget(buildPlayer());

    m_markerBox = section(content);
    m_form->addWidget(m_markerBox);

    QGroupBox *titleBox = section(content);
    m_titleField = new QLineEdit(titleBox);
    m_titleField->setObjectName(QStringLiteral("memo.title"));
    followLanguage(titleBox, [this, titleBox] {
        titleBox->setTitle(tr("Titre"));
        m_titleField->setPlaceholderText(tr("Titre"));
        m_titleField->setAccessibleName(tr("Titre"));
    });
    titleBox->layout()->addWidget(m_titleField);
    // Typing updates m_title alone; the write waits for editingFinished, so that a title is not
    // saved letter by letter.
    connect(m_titleField, &QLineEdit::textChanged, this,
            [this](const QString &text) { m_title = text; });
    // Return and leaving the field both save; what is already saved is not written again.
    connect(m_titleField, &QLineEdit::editingFinished, this, [this] {
        if (m_didLoadFields)
            saveEdits(m_note);
    });
    m_form->addWidget(titleBox);

    QGroupBox *tagBox = section(content);
    m_tagEditor = new TagEditor({}, m_model ? m_model->tags() : QStringList(), true,
                                QStringLiteral("memo.tags"), QString(), tagBox);
    tagBox->layout()->addWidget(m_tagEditor);
    QLabel *tagHelp = secondaryLabel(QString(), tagBox);
    tagBox->layout()->addWidget(tagHelp);
    followLanguage(tagBox, [this, tagBox, tagHelp] {
        tagBox->setTitle(tr("Tags"));
        m_tagEditor->field()->setPlaceholderText(tr("Ajouter un tag"));
        m_tagEditor->field()->setAccessibleName(tr("Ajouter un tag"));
        tagHelp->setText(tr("Cliquez sur un tag pour le retirer. Les tags déjà employés dans le "
                            "coffre sont proposés."));
    });
    // Tags have no moment at which editing is finished, so each change is saved at once. The
    // m_didLoadFields test keeps whatever setTags reports during loadFields from being written
    // back as the user's edit.
    connect(m_tagEditor, &TagEditor::tagsChanged, this, [this](const QStringList &tags) {
        m_tags = tags;
        if (m_didLoadFields)
            saveEdits(m_note);
    });
    m_form->addWidget(tagBox);

    m_form->addWidget(buildNote());

    m_placeBox = section(content);
    m_form->addWidget(m_placeBox);
    m_versionBox = section(content);
    m_form->addWidget(m_versionBox);
    m_citingBox = section(content);
    m_form->addWidget(m_citingBox);
    followLanguage(this, [this] {
        m_markerBox->setTitle(tr("Repères"));
        m_placeBox->setTitle(tr("Lieu"));
        m_versionBox->setTitle(tr("Versions conservées"));
        m_citingBox->setTitle(tr("Notes qui citent cette page"));
    });

    auto *fileBox = new QGroupBox(content);
    m_fileForm = new QFormLayout(fileBox);
    // In a narrow column a value goes under its label rather than past the column's edge.
    m_fileForm->setRowWrapPolicy(QFormLayout::WrapLongRows);
    // These rows are filled from the memo given at construction. Their labels start empty and
    // receive their words in the followLanguage function further down, which is why each label is
    // kept in a variable.
    const MemoMetadata &metadata = m_memo.metadata;
    auto *recordedLabel = new QLabel(fileBox);
    auto *recorded = new QLabel(fileBox);
    recorded->setObjectName(QStringLiteral("memo.recorded"));
    recorded->setWordWrap(true);
    m_fileForm->addRow(recordedLabel, recorded);
    auto *durationLabel = new QLabel(fileBox);
    auto *duration = new QLabel(durationText(metadata.durationMs), fileBox);
    m_fileForm->addRow(durationLabel, duration);
    auto *qualityLabel = new QLabel(fileBox);
    auto *quality = new QLabel(fileBox);
    m_fileForm->addRow(qualityLabel, quality);
    m_backupLabel = new QLabel(fileBox);
    m_backupRow = new QWidget(fileBox);
    auto *backupLayout = new QHBoxLayout(m_backupRow);
    backupLayout->setContentsMargins(0, 0, 0, 0);
    backupLayout->setSpacing(6);
    m_backupBadge = new BackupBadge(std::nullopt, m_backupRow);
    m_backupBadge->setObjectName(QStringLiteral("memo.backup.badge"));
    m_backup = new QLabel(m_backupRow);
    m_backup->setObjectName(QStringLiteral("memo.backup"));
    backupLayout->addWidget(m_backupBadge);
    backupLayout->addWidget(m_backup, 1);
    m_fileForm->addRow(m_backupLabel, m_backupRow);
    auto *sizeLabel = new QLabel(fileBox);
    auto *size = new QLabel(fileBox);
    m_fileForm->addRow(sizeLabel, size);
    auto *idLabel = new QLabel(fileBox);
    auto *idValue = new QLabel(metadata.id.rawValue(), fileBox);
    idValue->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // The identifier never widens the column; where it is cut, its tooltip holds it whole.
    idValue->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    idValue->setToolTip(metadata.id.rawValue());
    for (QLabel *label : {idLabel, idValue}) {
        QFont font = AppDisplay::shared().font(AppTextStyle::footnote);
        font.setStyleHint(QFont::Monospace);
        font.setFamily(QStringLiteral("monospace"));
        label->setFont(font);
    }
    m_fileForm->addRow(idLabel, idValue);
    m_form->addWidget(fileBox);
    // The labels, and the values written in the language's words and formats.
    followLanguage(fileBox, [=, this] {
        const MemoMetadata &memo = m_memo.metadata;
        const QLocale locale = appLocale();
        // The date is taken from the local time and the time below is formatted in the system time
        // zone, so both describe the same moment. Mixing in the stored zone could show the wrong
        // day for a recording made near midnight.
        const QDateTime created = memo.createdAt.toLocalTime();
        fileBox->setTitle(tr("Fichier"));
        recordedLabel->setText(tr("Enregistré le"));
        // The time with its seconds, on the language's own clock ("4:54:01 AM", "04:54:01").
        recorded->setText(locale.toString(created.date(), QLocale::LongFormat) + QLatin1Char(' ') +
                          localizedDateText(memo.createdAt, QStringLiteral("jms"),
                                            QTimeZone::systemTimeZone(), locale));
        durationLabel->setText(tr("Durée"));
        duration->setAccessibleDescription(formattedDuration(memo.durationMs, locale));
        qualityLabel->setText(tr("Qualité"));
        quality->setText(qualityDescription(memo.audio));
        m_backupLabel->setText(tr("Sauvegarde"));
        sizeLabel->setText(tr("Taille"));
        size->setText(formattedByteCount(memo.audio.bytes));
        idLabel->setText(tr("Identifiant"));
    });

    auto *deleteBox = new QWidget(content);
    auto *deleteLayout = new QVBoxLayout(deleteBox);
    deleteLayout->setContentsMargins(0, 0, 0, 0);
    auto *trash = new QPushButton(deleteBox);
    trash->setObjectName(QStringLiteral("memo.delete"));
    setJournalColor(trash, QPalette::ButtonText, JournalColor::danger);
    connect(trash, &QPushButton::clicked, this, &MemoDetailView::deleteMemo);
    deleteLayout->addWidget(trash, 0, Qt::AlignLeft);
    QLabel *trashHelp = secondaryLabel(QString(), deleteBox);
    deleteLayout->addWidget(trashHelp);
    followLanguage(deleteBox, [trash, trashHelp] {
        trash->setText(tr("Mettre à la corbeille"));
        trashHelp->setText(tr("Récupérable pendant 30 jours, puis supprimé définitivement."));
    });
    m_form->addWidget(deleteBox);
    m_form->addStretch(1);

    // Markers, place and kept versions are not loaded yet, so these first calls hide their boxes.
    // Without them, empty titled frames would show until the fields are loaded.
    rebuildMarkers();
    rebuildPlace();
    rebuildVersions();
    rebuildCiting();
    updateFileDetails();
    // What the sections build from the memo, again in the new language.
    connect(&AppLanguageState::shared(), &AppLanguageState::languageChanged, this, [this] {
        // The origin is a translated sentence stored with each version, so it has to be made again
        // before rebuildVersions copies it into the rows.
        for (ConflictVersion &version : m_conflictVersions)
            version.origin = conflictOrigin(version.id);
        rebuildMarkers();
        rebuildPlace();
        rebuildVersions();
        rebuildCiting();
        updateFileDetails();
        updatePlayer();
    });
}

QWidget *MemoDetailView::buildPlayer()
{
    auto *player = new QWidget(this);
    auto *layout = new QVBoxLayout(player);
    layout->setContentsMargins(0, 4, 0, 4);
    layout->setSpacing(12);

    m_slider = new SeekSlider(player);
    m_slider->setObjectName(QStringLiteral("memo.position"));
    followLanguage(m_slider, [this] { m_slider->setAccessibleName(tr("Position de lecture")); });
    // The slider counts milliseconds and the player seconds, so a value of 12500 seeks to 12.5.
    // The request is dropped when another memo is in the player, whose position must not be moved
    // from this screen.
    connect(m_slider, &SeekSlider::seekRequested, this, [this](int value) {
        if (m_services.playback && isCurrentInPlayer())
            m_services.playback->seek(value / 1000.0);
    });
    layout->addWidget(m_slider);

    auto *times = new QHBoxLayout;
    m_elapsed = secondaryLabel(QString(), player);
    m_durationLabel = secondaryLabel(QString(), player);
    times->addWidget(m_elapsed);
    times->addStretch(1);
    times->addWidget(m_durationLabel);
    layout->addLayout(times);

    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(0);
    buttons->addStretch(1);
    auto makeButton = [player](const QString &name) {
        auto *button = new QToolButton(player);
        button->setObjectName(name);
        button->setAutoRaise(true);
        button->setMinimumSize(44, 44);
        return button;
    };
    m_back = makeButton(QStringLiteral("memo.back"));
    m_back->setText(QStringLiteral("−15 s"));
    m_play = makeButton(QStringLiteral("memo.play"));
    m_play->setIconSize(QSize(52, 52));
    m_forward = makeButton(QStringLiteral("memo.forward"));
    m_forward->setText(QStringLiteral("+15 s"));
    followLanguage(player, [this] {
        setSymbolButtonTitle(m_back, tr("Reculer de 15 secondes"));
        setSymbolButtonTitle(m_forward, tr("Avancer de 15 secondes"));
    });
    // This button and the forward one test nothing but the service, because updatePlayer disables
    // both while this memo is not the one in the player.
    connect(m_back, &QToolButton::clicked, this, [this] {
        if (m_services.playback)
            m_services.playback->seek(m_services.playback->position() - 15);
    });
    connect(m_forward, &QToolButton::clicked, this, [this] {
        if (m_services.playback)
            m_services.playback->seek(m_services.playback->position() + 15);
    });
    // Passes currentMemo() rather than m_memo, so that playback starts from the audio the model
    // holds now, even if it was replaced since the screen was built.
    connect(m_play, &QToolButton::clicked, this, [this] {
        if (m_services.playback)
            m_services.playback->toggle(currentMemo());
    });
    // 36 points apart where there is room, closer in a narrow column.
    const auto gap = [] { return new QSpacerItem(36, 0, QSizePolicy::Preferred); };
    buttons->addWidget(m_back);
    buttons->addSpacerItem(gap());
    buttons->addWidget(m_play);
    buttons->addSpacerItem(gap());
    buttons->addWidget(m_forward);
    buttons->addStretch(1);
    layout->addLayout(buttons);

    // The speeds wrap under their label where the column is narrow.
    auto *speedRow = new QWidget(player);
    auto *speed = new FlowLayout(0, speedRow);
    speed->setContentsMargins(0, 0, 0, 0);
    auto *speedLabel = new QLabel(player);
    speedLabel->setContentsMargins(0, 0, 8, 0);
    speed->addWidget(speedLabel);
    m_rates = new QButtonGroup(player);
    m_rates->setExclusive(true);
    // Each button takes its index as its id, which leads back to its speed in rates: id 2 is 1.5.
    for (int i = 0; i < 4; ++i) {
        auto *button = new QPushButton(player);
        button->setCheckable(true);
        button->setObjectName(QStringLiteral("memo.rate.%1").arg(i));
        m_rates->addButton(button, i);
        speed->addWidget(button);
    }
    followLanguage(speedLabel, [this, speedLabel] {
        speedLabel->setText(tr("Vitesse"));
        const QStringList texts{tr("0,75×"), tr("1×"), tr("1,5×"), tr("2×")};
        const QStringList spoken{tr("0,75 fois"), tr("vitesse normale"), tr("1,5 fois"),
                                 tr("2 fois")};
        for (int i = 0; i < 4; ++i) {
            m_rates->button(i)->setText(texts.at(i));
            m_rates->button(i)->setAccessibleName(spoken.at(i));
        }
    });
    // idClicked is emitted for the user's clicks and not for setChecked, so updatePlayer can check
    // the button of the current rate without sending that rate back to the player.
    connect(m_rates, &QButtonGroup::idClicked, this, [this](int id) {
        if (m_services.playback)
            m_services.playback->setRate(float(rates[id]));
    });
    layout->addWidget(speedRow, 0, Qt::AlignHCenter);

    m_playerWarning = new WarningRow(QString(), {}, player);
    m_playerWarning->setObjectName(QStringLiteral("memo.player.warning"));
    layout->addWidget(m_playerWarning);
    return player;
}

QWidget *MemoDetailView::buildNote()
{
    QGroupBox *box = section(this);
    m_noteField = new QPlainTextEdit(box);
    m_noteField->setObjectName(QStringLiteral("memo.note"));
    // The field takes between 3 and 10 lines of its font, plus 12 pixels for its margins. With a
    // line spacing of 17 that is 63 to 182 pixels; a longer note scrolls inside the field.
    const int line = QFontMetrics(m_noteField->font()).lineSpacing();
    m_noteField->setMinimumHeight(3 * line + 12);
    m_noteField->setMaximumHeight(10 * line + 12);
    // Typing in the note starts no write. The text waits in m_note for the next save, which comes
    // with a finished title, a tag change, the hiding of the view or its destruction.
    connect(m_noteField, &QPlainTextEdit::textChanged, this,
            [this] { m_note = m_noteField->toPlainText(); });
    box->layout()->addWidget(m_noteField);
    m_transcription = new TranscriptReviewPanel(QStringLiteral("memo"),
                                                TranscriptReviewPanel::Arrangement::column,
                                                m_services.appLock, box);
    auto *language = new TranscriptionLanguagePicker(m_services.appLock);
    language->setObjectName(QStringLiteral("memo.transcription.language"));
    m_transcription->addIdleControl(language);
    // The outer function reads the audio file and the chosen language when a recognition is
    // requested. The function it returns holds copies of these and of the service, and nothing of
    // this view, so the recognition itself does not depend on the view's lifetime. With no
    // transcription service it returns an empty Recognition.
    m_transcription->setRecognition([this, language]() -> TranscriptReviewPanel::Recognition {
        if (!m_services.transcribe)
            return {};
        return [transcribe = m_services.transcribe, file = currentMemo().audioURL,
                locale = language->recognitionLocale()](const std::atomic_bool *cancelled) {
            return TranscriptReviewPanel::Review(transcribe(file, locale, cancelled));
        };
    });
    QList<QPushButton *> actions;
    // The order matters: the append action is added first and the replace action second, and the
    // captions below are given by position, at(0) and at(1).
    for (const bool replace : {false, true}) {
        actions << m_transcription->addAction(
            replace ? QStringLiteral("memo.transcript.replace")
                    : QStringLiteral("memo.transcript.append"),
            [this, replace](const TranscriptReviewPanel::Review &review) {
                // The review must hold recognised text when an action runs, since std::get throws
                // for another alternative. Surrounding white space is trimmed so that the blank
                // line put in by addToNote is the only gap between the old note and the new text.
                return addToNote(JournalText::trimmed(std::get<QString>(review)), replace);
            });
    }
    box->layout()->addWidget(m_transcription);
    QLabel *privacy = secondaryLabel(QString(), box);
    box->layout()->addWidget(privacy);
    followLanguage(box, [this, box, actions, privacy] {
        box->setTitle(tr("Note"));
        m_noteField->setPlaceholderText(tr("Note"));
        m_noteField->setAccessibleName(tr("Note"));
        actions.at(0)->setText(tr("Ajouter à la note"));
        actions.at(1)->setText(tr("Remplacer la note"));
        m_transcription->setReviewNotice(
            tr("Ce texte n’est gardé nulle part tant qu’il n’est pas dans la note : ajoutez-le ou "
               "remplacez la note avec, sinon il sera perdu en quittant ce souvenir."));
        privacy->setText(
            tr("La transcription se fait sur l'appareil : rien n'est envoyé. Le texte reconnu "
               "rejoint la note quand vous l’y ajoutez ; il y reste modifiable et synchronisé "
               "comme elle."));
    });
    return box;
}

void MemoDetailView::rebuildMarkers()
{
    clearBox(m_markerBox);
    const QLocale locale = appLocale();
    for (qsizetype i = 0; i < m_markers.size(); ++i) {
        // Copied by value into the click handler, because loadFields replaces m_markers and a
        // reference into the old list would dangle.
        const Marker marker = m_markers.at(i);
        auto *button = new QPushButton(durationText(marker.offsetMs), m_markerBox);
        button->setObjectName(QStringLiteral("memo.marker.%1").arg(i + 1));
        button->setIcon(symbolIcon(QStringLiteral("flag.fill"), QPalette::Text));
        button->setFlat(true);
        button->setAccessibleName(
            tr("Repère %1, à %2").arg(i + 1).arg(formattedDuration(marker.offsetMs, locale)));
        button->setAccessibleDescription(tr("Reprend la lecture à cet instant"));
        connect(button, &QPushButton::clicked, this, [this, marker] { seekToMarker(marker); });
        m_markerBox->layout()->addWidget(button);
    }
    m_markerBox->setVisible(!m_markers.isEmpty());
}

// Builds a geo: link that the system hands to whatever application handles it, such as
// "geo:48.8566,2.3522" for latitude 48.8566 and longitude 2.3522. When the strict parser refuses
// the text there is no link, and rebuildPlace then leaves the button out.
std::optional<QUrl> MemoDetailView::mapsLink(const MemoLocation &place)
{
    const QUrl url(QStringLiteral("geo:%1,%2")
                       .arg(shortestDecimal(place.latitude()), shortestDecimal(place.longitude())),
                   QUrl::StrictMode);
    if (!url.isValid())
        return std::nullopt;
    return url;
}

void MemoDetailView::rebuildPlace()
{
    clearBox(m_placeBox);
    m_placeBox->setVisible(m_place.has_value());
    if (!m_place)
        return;
    auto *rows = new QWidget(m_placeBox);
    auto *form = new QFormLayout(rows);
    form->setContentsMargins(0, 0, 0, 0);
    // Five decimals are shown for reading, so 48.856614 appears as 48.85661, while the link below
    // keeps the full value. asprintf ignores the locale, which keeps the comma for separating the
    // two numbers.
    auto *coordinates = new QLabel(
        QString::asprintf("%.5f, %.5f", m_place->latitude(), m_place->longitude()), rows);
    coordinates->setObjectName(QStringLiteral("memo.place.coordinates"));
    coordinates->setTextInteractionFlags(Qt::TextSelectableByMouse);
    form->addRow(tr("Coordonnées"), coordinates);
    // The accuracy is optional; without one the row is omitted rather than shown as zero, which
    // would read as an exact position.
    if (m_place->accuracyM) {
        auto *accuracy = new QLabel(tr("± %1 m").arg(*m_place->accuracyM), rows);
        accuracy->setObjectName(QStringLiteral("memo.place.accuracy"));
        accuracy->setAccessibleDescription(tr("à %1 mètres près").arg(*m_place->accuracyM));
        form->addRow(tr("Précision"), accuracy);
    }
    m_placeBox->layout()->addWidget(rows);
    if (const auto link = mapsLink(*m_place)) {
        auto *open = new QPushButton(tr("Ouvrir dans l'application de cartes"), m_placeBox);
        open->setObjectName(QStringLiteral("memo.place.open"));
        open->setFlat(true);
        open->setProperty("link", *link);
        const QUrl url = *link;
        connect(open, &QPushButton::clicked, this, [url] { QDesktopServices::openUrl(url); });
        m_placeBox->layout()->addWidget(open);
    }
    m_placeBox->layout()->addWidget(secondaryLabel(
        tr("Retenu à l'enregistrement, parce que l'enregistrement de la position était activé."),
        m_placeBox));
}

// Makes one row for each kept version from m_conflictVersions, whose origins must already be
// filled in. The explanation at the end is added only when there is a version to explain.
void MemoDetailView::rebuildVersions()
{
    clearBox(m_versionBox);
    m_versionBox->setVisible(!m_conflictVersions.isEmpty());
    if (m_conflictVersions.isEmpty())
        return;
    auto label = [&](const QString &text, AppTextStyle style, bool muted, QWidget *parent) {
        auto *item = new QLabel(text, parent);
        // Titles, tags and notes are the user's own words. By default QLabel guesses whether a
        // text is rich, and a note containing something like "<b>" would lose those characters
        // instead of showing them.
        item->setTextFormat(Qt::PlainText);
        item->setWordWrap(true);
        item->setTextInteractionFlags(Qt::TextSelectableByMouse);
        applyJournalFont(item, style);
        if (muted) {
            setJournalColor(item, QPalette::WindowText, JournalColor::secondaryText);
        }
        return item;
    };
    for (const ConflictVersion &version : m_conflictVersions) {
        auto *row = new QWidget(m_versionBox);
        row->setObjectName(QStringLiteral("memo.version"));
        auto *rowLayout = new QVBoxLayout(row);
        rowLayout->setContentsMargins(0, 0, 0, 0);
        rowLayout->setSpacing(4);
        // Collects the same texts as the visible labels, in the same order, for the row's
        // accessible name. A version with a title and two tags is announced as its origin, the
        // title, then "a, b", separated by full stops.
        QStringList spoken{version.origin};
        rowLayout->addWidget(label(version.origin, AppTextStyle::caption, true, row));
        // No fields means that the copy could not be read. It still gets a row, so that the user
        // knows the file exists; an empty title, tag list or note in a readable copy simply adds
        // no label.
        if (version.fields) {
            if (!version.fields->title.isEmpty()) {
                rowLayout->addWidget(label(version.fields->title, AppTextStyle::body, false, row));
                spoken.append(version.fields->title);
            }
            if (!version.fields->tags.isEmpty()) {
                const QString tags = version.fields->tags.join(QStringLiteral(", "));
                rowLayout->addWidget(label(tags, AppTextStyle::footnote, false, row));
                spoken.append(tags);
            }
            if (!version.fields->note.isEmpty()) {
                rowLayout->addWidget(
                    label(version.fields->note, AppTextStyle::footnote, true, row));
                spoken.append(version.fields->note);
            }
        } else {
            const QString unreadable = tr("Version illisible, conservée telle quelle.");
            rowLayout->addWidget(label(unreadable, AppTextStyle::footnote, true, row));
            spoken.append(unreadable);
        }
        row->setAccessibleName(spoken.join(QStringLiteral(". ")));
        m_versionBox->layout()->addWidget(row);
    }
    m_versionBox->layout()->addWidget(secondaryLabel(
        tr("Deux appareils ont modifié ce souvenir sans que leurs changements puissent être "
           "réunis. La version gardée est celle affichée plus haut ; celles-ci ont été conservées "
           "à côté, sans rien écraser. Recopiez ce qui vous importe."),
        m_versionBox));
}

// Takes the first name available: the note's own title, then its attachment's file name, then its
// board's title, then a translated "untitled". An empty display title counts as none.
QString MemoDetailView::citingNoteTitle(const CitingNote &note)
{
    if (note.displayTitle && !note.displayTitle->isEmpty())
        return *note.displayTitle;
    if (note.attachmentFilename)
        return *note.attachmentFilename;
    if (note.boardTitle)
        return *note.boardTitle;
    return tr("Sans titre");
}

void MemoDetailView::rebuildCiting()
{
    clearBox(m_citingBox);
    QList<CitingNote> notes;
    // The notes are requested only when they can also be opened. If either service is missing the
    // list stays empty and the section is hidden, rather than offering buttons that do nothing.
    if (m_services.openKnowledgeNote && m_services.citingNotes)
        notes = m_services.citingNotes(m_memo.metadata.id);
    m_citingBox->setVisible(!notes.isEmpty());
    for (const CitingNote &note : notes) {
        auto *button = new QPushButton(nameAsButtonText(citingNoteTitle(note)), m_citingBox);
        button->setFlat(true);
        const QUuid id = note.id;
        connect(button, &QPushButton::clicked, this, [this, id] {
            if (m_services.openKnowledgeNote)
                m_services.openKnowledgeNote(id);
        });
        m_citingBox->layout()->addWidget(button);
    }
}

// Describes the stored audio from its codec, bitrate and channel count. The archive profile has a
// fixed text; otherwise the bitrate is given in whole kilobits by integer division, 64000 becoming
// 64, and left out when it is not recorded. Two channels or more add the stereo mention.
QString MemoDetailView::qualityDescription(const AudioDescriptor &audio)
{
    QString text;
    if (AudioProfile::fromCodecLabel(audio.codec) == AudioProfile(AudioProfile::archive))
        text = tr("Archive · PCM 24 bits");
    else if (!audio.bitrateBps)
        text = tr("Voix · AAC");
    else
        text = tr("Voix · AAC %1 kb/s").arg(*audio.bitrateBps / 1000);
    if (audio.channels >= 2)
        text += tr(" · stéréo");
    return text;
}

void MemoDetailView::updateFileDetails()
{
    if (!m_model)
        return;
    // A memo without a backup status has its whole line hidden, label included, so no empty value
    // is left in the form.
    const auto status = m_model->sync().backupStatus(m_memo);
    m_backupLabel->setVisible(status.has_value());
    m_backupRow->setVisible(status.has_value());
    m_backupBadge->setStatus(status);
    if (status)
        m_backup->setText(memoBackupStatusLabel(*status));
}

// Brings the whole player in line with the playback service; its signals call this, as do the
// constructor and a language change. While another memo is in the player, this screen shows
// position zero and the duration stored in the metadata.
void MemoDetailView::updatePlayer()
{
    PlaybackController *playback = m_services.playback;
    const bool current = isCurrentInPlayer();
    const double duration =
        current ? playback->duration() : double(m_memo.metadata.durationMs) / 1000.0;
    const double position = current ? playback->position() : 0.0;
    // The range is in milliseconds and covers at least one second: a duration of 0 gives 0 to 1000
    // and 12.5 seconds gives 0 to 12500. This keeps the slider from having an empty range before a
    // duration is known.
    m_slider->setRange(0, int(std::llround(std::max(1.0, duration) * 1000)));
    // While the user holds the handle, position updates must not move it, or it would be pulled
    // back to the playing position during the drag.
    if (!m_slider->isSliderDown())
        m_slider->setValue(int(std::llround(position * 1000)));
    m_slider->setEnabled(current);
    m_slider->setAccessibleDescription(
        tr("%1 sur %2")
            .arg(formattedDuration(std::llround(position * 1000), appLocale()),
                 formattedDuration(m_memo.metadata.durationMs, appLocale())));
    m_elapsed->setText(formatDuration(position));
    m_durationLabel->setText(durationText(m_memo.metadata.durationMs));
    m_back->setEnabled(current);
    m_forward->setEnabled(current);
    const bool playing = current && playback->isPlaying();
    m_play->setIcon(symbolIcon(playing ? QStringLiteral("pause.fill") : QStringLiteral("play.fill"),
                               JournalColor::accent));
    m_play->setAccessibleName(playing ? tr("Pause") : tr("Lecture"));
    m_play->setToolTip(m_play->accessibleName());
    m_play->setEnabled(playback != nullptr);
    if (playback) {
        for (int i = 0; i < 4; ++i) {
            // The rate comes back as a floating-point number, so it is compared with a small
            // tolerance. A rate that matches none of the four leaves the checked button as it was.
            if (std::abs(playback->rate() - rates[i]) < 0.001)
                m_rates->button(i)->setChecked(true);
        }
    }
    // The error belongs to the shared player. It is shown here when this memo is the current one,
    // and also when the player has no current memo; an error that concerns another memo is not
    // shown on this screen.
    const bool showError =
        playback && !playback->errorMessage().isEmpty() && (current || !playback->currentID());
    m_playerWarning->setMessage(showError ? playback->errorMessage() : QString());
    m_playerWarning->setVisible(showError);
}

// Fields and saving --------------------------------------------------------------------------

void MemoDetailView::loadFields()
{
    // Lowered before the widgets are touched, since setText and setTags may run the handlers
    // connected in build, which would otherwise save what is being loaded.
    m_didLoadFields = false;
    const MemoMetadata metadata = currentMemo().metadata;
    m_title = metadata.title;
    m_tags = metadata.tags;
    m_note = metadata.note;
    m_loaded = {metadata.title, metadata.tags, metadata.note, std::nullopt, std::nullopt};
    m_markers = metadata.markers.value_or(QList<Marker>());
    m_place = metadata.location;
    m_titleField->setText(m_title);
    m_tagEditor->setTags(m_tags);
    {
        // Keeps m_note equal to the stored text. Through textChanged it would be read back from
        // the editor, which may change line endings, and a note nobody touched would then differ
        // from m_loaded and be saved as an edit.
        const QSignalBlocker blocker(m_noteField);
        m_noteField->setPlainText(m_note);
    }
    rebuildMarkers();
    rebuildPlace();
    // Raised from the event loop rather than here, so that signals caused by filling the fields,
    // including any queued ones already posted, are over before changes count as the user's.
    QTimer::singleShot(0, this, [this] { m_didLoadFields = true; });
}

MemoFields MemoDetailView::loadedFields() const
{
    return m_loaded;
}

// Writes the title, tags and note that differ from m_loaded, and does nothing when none do, so it
// can be called at every occasion to save. The note is a parameter because addToNote saves a text
// that is not in m_note yet. The widgets are left untouched.
void MemoDetailView::saveEdits(const QString &note)
{
    if (!m_model)
        return;
    const Memo current = currentMemo();
    MemoFieldEdits edits;
    // The comparison uses the text as typed while the stored title is trimmed. From "A" to " B ",
    // "B" is written and m_loaded.title becomes " B ", so the next call finds no difference and
    // does not write the title again.
    if (m_title != m_loaded.title)
        edits.title = JournalText::trimmed(m_title);
    // The tags are written as what the user added and removed since they were loaded: a tag that
    // sync stored meanwhile stays.
    edits.setTagChanges(m_loaded.tags, m_tags);
    if (note != m_loaded.note)
        edits.note = note;
    if (edits.isEmpty())
        return;
    // What is being written is now the reference: a later save writes only what changes after it,
    // queued after this one. A write that fails makes its fields changed again, for the next save
    // to write, unless a later edit changed them meanwhile.
    const MemoFields before = m_loaded;
    if (edits.title)
        m_loaded.title = m_title;
    if (edits.changesTags())
        m_loaded.tags = m_tags;
    if (edits.note)
        m_loaded.note = *edits.note;
    // The write may end after the view has been destroyed, so the callback holds a guarded pointer
    // and gives up when it is null.
    QPointer<MemoDetailView> self(this);
    m_model->saveFields(edits, current.metadata, [self, before, asked = m_loaded](bool written) {
        if (written || !self)
            return;
        MemoFields &loaded = self->m_loaded;
        // Example for the note, handled like the title and tags: "a" was loaded and "b" fails to
        // be written. If the reference is still "b" it returns to "a", so the next save sees "b"
        // as changed. If "c" was sent meanwhile, the reference is "c" and stays, because that
        // later write carries its own result.
        if (loaded.title == asked.title)
            loaded.title = before.title;
        if (loaded.tags == asked.tags)
            loaded.tags = before.tags;
        if (loaded.note == asked.note)
            loaded.note = before.note;
    });
}

void MemoDetailView::saveOpenEdits()
{
    if (m_didLoadFields)
        saveEdits(m_note);
}

void MemoDetailView::deleteMemo()
{
    // Playback of this memo is stopped before its deletion is requested, so that the player is not
    // left reading a recording that is going away. Another memo being played is not interrupted.
    if (m_services.playback && isCurrentInPlayer())
        m_services.playback->stop();
    if (m_model)
        m_model->deleteMemo(m_memo);
    Q_EMIT dismissRequested();
}

// Starts playback at a marker whatever the player was doing. The memo has to be made current
// before the seek, which would otherwise move the position of another recording; a marker at 65500
// milliseconds seeks to 65.5 seconds.
void MemoDetailView::seekToMarker(const Marker &marker)
{
    PlaybackController *playback = m_services.playback;
    if (!playback)
        return;
    if (!isCurrentInPlayer())
        playback->play(currentMemo());
    playback->seek(double(marker.offsetMs) / 1000.0);
    // A memo that was already current but paused is not started by the branch above, so it is
    // resumed once it stands at the marker.
    if (!playback->isPlaying())
        playback->resume();
}

// Kept conflict versions ---------------------------------------------------------------------

QString MemoDetailView::conflictOrigin(const QString &fileName)
{
    // The origin is read from the file name alone, so even a copy whose content cannot be read
    // gets one. A name that does not parse gives a general label, and one without a date names
    // just the device.
    const auto origin = MemoConflictOrigin::parse(fileName);
    if (!origin)
        return tr("Version conservée");
    if (!origin->keptAt)
        return tr("Conservée depuis l'appareil %1").arg(origin->device);
    const QLocale locale = appLocale();
    const QDateTime local = origin->keptAt->toLocalTime();
    const QString date = journalAbbreviatedDay(local.date(), locale) + QLatin1Char(' ') +
                         locale.toString(local.time(), QLocale::ShortFormat);
    return tr("Conservée le %1 depuis l'appareil %2").arg(date, origin->device);
}

QList<MemoDetailView::ConflictVersion>
MemoDetailView::readConflictVersions(const FileSystemMemoStore &store, const Memo &memo)
{
    QList<ConflictVersion> versions;
    QList<QString> copies;
    // A folder that cannot be listed counts as having no kept versions, so the rest of the screen
    // still opens.
    try {
        copies = store.conflictCopies(memo);
    } catch (const std::exception &) {
        copies.clear();
    }
    for (const QString &path : copies) {
        ConflictVersion version;
        version.id = QFileInfo(path).fileName();
        // Each copy has its own try block, so one unreadable file becomes a version without fields
        // and the others are still read.
        try {
            const MemoMetadata metadata = store.readConflictCopy(path);
            version.fields = MemoFields{metadata.title, metadata.tags, metadata.note, std::nullopt,
                                        std::nullopt};
        } catch (const std::exception &) {
            version.fields = std::nullopt;
        }
        versions.append(version);
    }
    return versions;
}

void MemoDetailView::applyConflictVersions(QList<ConflictVersion> versions)
{
    for (ConflictVersion &version : versions)
        version.origin = conflictOrigin(version.id);
    // An unchanged result leaves the rows alone. Sync results can arrive often, and rebuilding
    // each time would drop the text the user is selecting to copy.
    if (versions == m_conflictVersions)
        return;
    m_conflictVersions = versions;
    rebuildVersions();
}

// Reads on the calling thread, so the versions are in place when showEvent returns. Without a
// model the list is emptied and the section hides.
void MemoDetailView::loadConflictVersions()
{
    applyConflictVersions(m_model ? readConflictVersions(m_model->environment().store(), m_memo)
                                  : QList<ConflictVersion>());
}

void MemoDetailView::refreshConflictVersions()
{
    if (!m_model)
        return;
    // Read on the pool; a newer reading supersedes one still on its way.
    const quint64 generation = ++m_conflictReading;
    QPointer<MemoDetailView> self(this);
    // The store and the memo are copied for the worker, which must not follow m_model or this view
    // from another thread.
    const FileSystemMemoStore store = m_model->environment().store();
    const Memo memo = m_memo;
    workPool().start([self, generation, store, memo] {
        QList<ConflictVersion> versions = readConflictVersions(store, memo);
        // The result is posted to the application object, which lives on the main thread, so the
        // guarded pointer is tested there and not on the worker. With readings 4 and 5 under way,
        // m_conflictReading is 5 and the result of 4 is dropped even if it arrives last.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [self, generation, versions = std::move(versions)] {
                if (self && generation == self->m_conflictReading)
                    self->applyConflictVersions(versions);
            },
            Qt::QueuedConnection);
    });
}

// memosChanged also follows changes to other memos and to text fields, so the audio's checksum
// decides. When it differs, the transcript on screen comes from a recording that has been
// replaced, and the panel is reset.
void MemoDetailView::checkAudioChange()
{
    const QString checksum = currentMemo().metadata.audio.sha256;
    if (checksum == m_audioChecksum)
        return;
    m_audioChecksum = checksum;
    m_transcription->reset();
}

// Adds the recognised text after a blank line, or puts it in place of the note: "a" and "b" give
// "a", an empty line, then "b", while an empty note receives the text without a gap. A default
// outcome is returned, and nothing changes, when the app is locked, the fields are still loading
// or the model is gone.
TranscriptReviewPanel::Outcome MemoDetailView::addToNote(const QString &text, bool replace)
{
    if (isLocked() || !m_didLoadFields)
        return {};
    const QString note =
        replace || m_note.isEmpty() ? text : m_note + QStringLiteral("\n\n") + text;
    if (!m_model)
        return {};
    // Written on the pool: a failure shows in the library's banner, and the note, kept in its
    // field, is written again by the next save.
    saveEdits(note);
    m_note = note;
    // m_note already holds the new text, so the editor is filled without signals, as in
    // loadFields, to keep its own version of the text from replacing it.
    const QSignalBlocker blocker(m_noteField);
    m_noteField->setPlainText(note);
    return {true, std::nullopt};
}

// Appearing and leaving ----------------------------------------------------------------------

bool MemoDetailView::hasUnusedTranscript() const
{
    const std::optional<QString> text = m_transcription->transcriptText();
    return text && !JournalText::trimmed(*text).isEmpty();
}

// Answers whether the window may leave its present screen. It looks at the visible memo views at
// any depth below the window and asks a single question however many of them hold a transcript;
// with none waiting it returns true without asking.
bool MemoDetailView::confirmLeaving(QWidget *window)
{
    bool waiting = false;
    for (const MemoDetailView *view : window->findChildren<MemoDetailView *>())
        waiting = waiting || (view->isVisible() && view->hasUnusedTranscript());
    return !waiting || confirmLosingTranscript(window);
}

bool MemoDetailView::confirmLosingTranscript(QWidget *parent)
{
    QMessageBox question(QMessageBox::Warning, tr("Transcription non ajoutée"),
                         tr("Une transcription n’a pas été ajoutée à la note de son souvenir."),
                         QMessageBox::NoButton, parent);
    question.setObjectName(QStringLiteral("memo.transcript.confirmLeaving"));
    question.setInformativeText(
        tr("Si vous continuez, le texte reconnu sera perdu. Pour le garder, annulez puis "
           "choisissez « Ajouter à la note »."));
    QPushButton *leave =
        question.addButton(tr("Perdre la transcription"), QMessageBox::DestructiveRole);
    // Cancelling is the default, and as the sole button with the reject role it also answers for
    // Escape and for closing the box. Losing the transcript therefore takes an explicit click on
    // the other button.
    question.setDefaultButton(question.addButton(tr("Annuler"), QMessageBox::RejectRole));
    question.exec();
    return question.clickedButton() == leave;
}

void MemoDetailView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Spontaneous events come from the window system, for instance when a minimised window is
    // restored. Reloading then would replace what the user is typing, so only a show made by the
    // program loads the fields.
    if (event->spontaneous())
        return;
    loadFields();
    loadConflictVersions();
    rebuildCiting();
    updateFileDetails();
}

void MemoDetailView::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    if (event->spontaneous())
        return;
    // The transcript is not part of the saved fields and is dropped here, which is why
    // confirmLeaving has to be asked before the view is hidden.
    m_transcription->reset();
    // Leaving before the delayed flag of loadFields is raised saves nothing: the fields then hold
    // loaded values and not edits.
    if (m_didLoadFields)
        saveEdits(m_note);
}

} // namespace brivalen

/*
 * Shows a window-modal form with two pickers, one for the destination folder and one for the place
 * among that folder's children, all derived from a single Content value. setContent stores that
 * value, and rebuild works out the options, the selected rows and the enabled state from it. A
 * pick goes out as a signal carrying ids and is not written into m_content, so it counts only once
 * the owner answers with a new setContent. Confirming and cancelling also just emit signals; the
 * dialog does not close itself.
 */
#include "app/library/JournalMoveDialog.h"

#include "app/kit/FollowLanguage.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace brivalen {

namespace {

// The centred "Déplacement en cours…" panel shown over a form while a move is written.
QFrame *makeProgressPanel(QWidget *parent)
{
    auto *panel = new QFrame(parent);
    panel->setObjectName(QStringLiteral("journal.move.progress"));
    panel->setAutoFillBackground(true);
    // The dots of the object name are escaped because a plain dot in a style sheet selector starts
    // a class name, and the rule would then not match this panel.
    panel->setStyleSheet(QStringLiteral(
        "#journal\\.move\\.progress { border-radius: 16px; background: palette(window); "
        "border: 1px solid palette(mid); }"));
    auto *layout = new QVBoxLayout(panel);
    layout->setContentsMargins(24, 20, 24, 20);
    auto *bar = new QProgressBar(panel);
    // A range of 0 to 0 puts the bar in its busy state, as the length of the move is not known.
    bar->setRange(0, 0);
    bar->setTextVisible(false);
    layout->addWidget(bar);
    auto *label = new QLabel(panel);
    followLanguage(label, [label] {
        label->setText(QCoreApplication::translate("LibraryView", "Déplacement en cours…"));
    });
    label->setAlignment(Qt::AlignCenter);
    layout->addWidget(label);
    panel->hide();
    return panel;
}

// Replaces the texts of a picker only when they changed, so that a choice being made in it is
// not disturbed.
void fillOptions(QComboBox *picker, const QStringList &texts)
{
    QStringList current;
    for (int index = 0; index < picker->count(); ++index)
        current.append(picker->itemText(index));
    if (current == texts)
        return;
    // Clearing and refilling moves the current index to -1 and then to 0, so the caller must
    // select the wanted row afterwards and ignore the index signals sent meanwhile.
    picker->clear();
    picker->addItems(texts);
}

} // namespace

JournalMoveDialog::JournalMoveDialog(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("journal.move"));
    setWindowModality(Qt::WindowModal);
    setMinimumSize(580, 440);
    // The dialog is still hidden here, so Qt holds the resize event back until it is shown;
    // resizeEvent needs m_progress, which is created further down.
    resize(660, 620);

    auto *layout = new QVBoxLayout(this);
    m_form = new QWidget(this);
    auto *form = new QVBoxLayout(m_form);
    form->setContentsMargins(0, 0, 0, 0);

    auto *destination = new QGroupBox(m_form);
    auto *destinationForm = new QFormLayout(destination);
    m_destination = new QComboBox(destination);
    m_destination->setObjectName(QStringLiteral("journal.move.destination"));
    auto *destinationLabel = new QLabel(destination);
    destinationForm->addRow(destinationLabel, m_destination);
    form->addWidget(destination);

    auto *order = new QGroupBox(m_form);
    auto *orderForm = new QFormLayout(order);
    m_place = new QComboBox(order);
    m_place->setObjectName(QStringLiteral("journal.move.position"));
    auto *placeLabel = new QLabel(order);
    orderForm->addRow(placeLabel, m_place);
    form->addWidget(order);
    form->addStretch(1);
    layout->addWidget(m_form, 1);

    auto *buttons = new QDialogButtonBox(this);
    m_cancel = buttons->addButton(QString(), QDialogButtonBox::RejectRole);
    m_cancel->setObjectName(QStringLiteral("journal.move.cancel"));
    m_confirm = buttons->addButton(QString(), QDialogButtonBox::AcceptRole);
    m_confirm->setObjectName(QStringLiteral("journal.move.confirm"));
    m_confirm->setDefault(true);
    layout->addWidget(buttons);

    // Left out of the layouts so that it can float over the form; placeOverlay gives it its
    // geometry.
    m_progress = makeProgressPanel(this);
    // Every text, the pickers' included, in the language in force.
    followLanguage(this, [this, destination, destinationLabel, order, placeLabel] {
        destination->setTitle(tr("Destination"));
        m_destination->setAccessibleName(tr("Dossier"));
        destinationLabel->setText(tr("Dossier"));
        order->setTitle(tr("Ordre dans le dossier"));
        m_place->setAccessibleName(tr("Ordre dans le dossier"));
        placeLabel->setText(tr("Ordre dans le dossier"));
        m_cancel->setText(tr("Annuler"));
        m_confirm->setText(tr("Déplacer"));
        // Once the content has come.
        if (m_destination->count() > 0)
            rebuild();
    });

    connect(m_cancel, &QPushButton::clicked, this, [this] {
        if (!m_content.isMoving)
            Q_EMIT cancelRequested();
    });
    connect(m_confirm, &QPushButton::clicked, this, [this] {
        if (canConfirm())
            Q_EMIT moveRequested();
    });
    connect(m_destination, &QComboBox::currentIndexChanged, this, [this](int index) {
        // While rebuild runs, the index moves because of the code and not the user, and passing
        // that on would report a choice nobody made. The index is -1 when the picker is emptied.
        if (m_rebuilding || index < 0 || index >= m_destinations.size())
            return;
        Q_EMIT destinationChosen(m_destinations.at(index));
    });
    connect(m_place, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (m_rebuilding || index < 0 || index >= m_places.size())
            return;
        Q_EMIT placeChosen(m_places.at(index));
    });
}

void JournalMoveDialog::setContent(const Content &content)
{
    m_content = content;
    rebuild();
}

bool JournalMoveDialog::canConfirm() const
{
    // Tests the parents held in m_content, not the row shown in the picker.
    return !m_content.isMoving &&
           m_content.tree.canMoveSubtree(m_content.file, m_content.parents, m_content.movingFolder);
}

void JournalMoveDialog::rebuild()
{
    m_rebuilding = true;
    const JournalPageTree &tree = m_content.tree;
    setWindowTitle(m_content.movingFolder ? tr("Déplacer le dossier") : tr("Déplacer la page"));

    // The ids run parallel to the picker's rows, so a folder that is skipped must be missing from
    // both lists. Row 0 is the empty path, the top level.
    QList<QList<QUuid>> destinations{QList<QUuid>()};
    QStringList destinationTexts{tr("Pages")};
    const std::optional<JournalEntryFile> movingFolder =
        m_content.movingFolder ? std::optional(m_content.file) : std::nullopt;
    for (const JournalSummary &folder : tree.moveDestinations(movingFolder)) {
        const QList<QUuid> own = JournalPageTree::ownPath(folder);
        if (!tree.canMoveSubtree(m_content.file, own, m_content.movingFolder))
            continue;
        destinations.append(own);
        destinationTexts.append(tree.folderPathTitle(folder));
    }
    fillOptions(m_destination, destinationTexts);
    m_destinations = destinations;
    // A destination that is no option (a folder gone meanwhile) shows as the top level.
    m_destination->setCurrentIndex(
        std::max<qsizetype>(0, m_destinations.indexOf(m_content.parents)));

    // Row 0 means no following sibling, so the entry goes last. With children A, B and C and B
    // being moved, the rows stand for none, A and C; a stored place before C then selects row 2.
    QList<std::optional<QUuid>> places{std::nullopt};
    QStringList placeTexts{tr("À la fin")};
    for (const JournalSummary &sibling : tree.treeChildren(m_content.parents)) {
        if (sibling.file.id == m_content.file.id)
            continue;
        places.append(sibling.file.id);
        placeTexts.append(tr("Avant : %1").arg(summaryTitle(sibling)));
    }
    fillOptions(m_place, placeTexts);
    m_places = places;
    // A sibling that is no longer listed gives -1, which is raised to 0, the end of the folder.
    m_place->setCurrentIndex(std::max<qsizetype>(0, m_places.indexOf(m_content.before)));

    m_form->setEnabled(!m_content.isMoving);
    m_cancel->setEnabled(!m_content.isMoving);
    m_confirm->setEnabled(canConfirm());
    m_progress->setVisible(m_content.isMoving);
    placeOverlay();
    m_rebuilding = false;
}

// The base class's reject is not called, so the dialog stays open until its owner closes it.
void JournalMoveDialog::reject()
{
    // Escape and the window's close button: refused while the move is written.
    if (!m_content.isMoving)
        Q_EMIT cancelRequested();
}

void JournalMoveDialog::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    placeOverlay();
}

void JournalMoveDialog::placeOverlay()
{
    m_progress->adjustSize();
    // The panel is at least 240 wide. In a dialog 660 wide, a panel of that width starts at (660 -
    // 240) / 2 = 210.
    const QSize size = m_progress->sizeHint().expandedTo(QSize(240, 0));
    m_progress->setGeometry(
        QRect(QPoint((width() - size.width()) / 2, (height() - size.height()) / 2), size));
    m_progress->raise();
}

} // namespace brivalen

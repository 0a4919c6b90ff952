#include "app/library/JournalBulkMoveDialog.h"

#include "app/kit/AppDisplay.h"
#include "app/kit/FollowLanguage.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace brivalen {

JournalBulkMoveDialog::JournalBulkMoveDialog(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("journal.bulkMove"));
    setWindowModality(Qt::WindowModal);
    setMinimumSize(580, 440);
    resize(660, 620);

    auto *layout = new QVBoxLayout(this);
    auto *pages = new QGroupBox(this);
    auto *pagesLayout = new QVBoxLayout(pages);
    m_pages = new QListWidget(pages);
    m_pages->setObjectName(QStringLiteral("journal.bulkMove.pages"));
    m_pages->setWordWrap(true);
    m_pages->setSpacing(2);
    m_pages->setTextElideMode(Qt::ElideRight);
    // Each row is a toggle: a click, Space, or a click with Ctrl or Shift turns it on or off; its
    // tick shows the same state.
    m_pages->setSelectionMode(QAbstractItemView::MultiSelection);
    pagesLayout->addWidget(m_pages);
    layout->addWidget(pages, 1);

    auto *folder = new QGroupBox(this);
    auto *folderLayout = new QVBoxLayout(folder);
    auto *picker = new QFormLayout;
    m_destination = new QComboBox(folder);
    auto *destinationLabel = new QLabel(folder);
    picker->addRow(destinationLabel, m_destination);
    folderLayout->addLayout(picker);
    auto *footnote = new QLabel(folder);
    footnote->setWordWrap(true);
    footnote->setForegroundRole(QPalette::PlaceholderText);
    applyJournalFont(footnote, AppTextStyle::footnote);
    folderLayout->addWidget(footnote);
    layout->addWidget(folder);

    m_progress = new QWidget(this);
    auto *progress = new QHBoxLayout(m_progress);
    progress->setContentsMargins(0, 0, 0, 0);
    auto *bar = new QProgressBar(m_progress);
    bar->setRange(0, 0);
    bar->setTextVisible(false);
    bar->setMaximumWidth(120);
    progress->addWidget(bar);
    auto *progressText = new QLabel(m_progress);
    progress->addWidget(progressText, 1);
    m_progress->hide();
    layout->addWidget(m_progress);

    auto *buttons = new QDialogButtonBox(this);
    m_cancel = buttons->addButton(QString(), QDialogButtonBox::RejectRole);
    m_confirm = buttons->addButton(QString(), QDialogButtonBox::AcceptRole);
    m_confirm->setDefault(true);
    layout->addWidget(buttons);
    // Every text, the destinations' first one included, in the language in force.
    followLanguage(this, [this, pages, folder, destinationLabel, footnote, progressText] {
        setWindowTitle(tr("Déplacer des pages…"));
        pages->setTitle(tr("Pages"));
        folder->setTitle(tr("Dossier"));
        m_destination->setAccessibleName(tr("Destination"));
        destinationLabel->setText(tr("Destination"));
        footnote->setText(tr("Une note illisible ne peut pas être déplacée, et un dossier ne "
                             "peut pas être imbriqué plus de douze fois."));
        progressText->setText(tr("Déplacement en cours…"));
        m_cancel->setText(tr("Annuler"));
        m_confirm->setText(tr("Déplacer"));
        // Once the content has come: the destinations are made again.
        if (m_destination->count() > 0) {
            m_destinations.clear();
            rebuild();
        }
    });

    connect(m_cancel, &QPushButton::clicked, this, [this] {
        if (!m_content.isMoving)
            Q_EMIT cancelRequested();
    });
    connect(m_confirm, &QPushButton::clicked, this, [this] {
        if (canConfirm())
            Q_EMIT moveRequested();
    });
    connect(m_pages, &QListWidget::itemSelectionChanged, this, [this] {
        if (m_rebuilding)
            return;
        for (qsizetype row = 0; row < m_listed.size(); ++row) {
            QListWidgetItem *item = m_pages->item(int(row));
            const bool chosen = item->isSelected();
            item->setCheckState(chosen ? Qt::Checked : Qt::Unchecked);
            if (chosen != m_content.chosen.contains(m_listed.at(row)))
                Q_EMIT fileToggled(m_listed.at(row), chosen);
        }
    });
    connect(m_destination, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (m_rebuilding || index < 0 || index >= m_destinations.size())
            return;
        Q_EMIT destinationChosen(m_destinations.at(index));
    });
}

void JournalBulkMoveDialog::setContent(const Content &content)
{
    m_content = content;
    rebuild();
}

bool JournalBulkMoveDialog::canConfirm() const
{
    return !m_content.chosen.isEmpty() && !m_content.isMoving && m_content.configurationReadable;
}

void JournalBulkMoveDialog::rebuild()
{
    m_rebuilding = true;
    const JournalPageTree &tree = m_content.tree;
    QList<JournalEntryFile> listed;
    QStringList texts;
    for (const JournalSummary &summary : tree.summaries()) {
        if (JournalPageTree::kind(summary) != JournalDocument::Kind::page || summary.unreadable)
            continue;
        listed.append(summary.file);
        const QString folders = tree.folderTitles(JournalPageTree::folderPath(summary));
        const QString title = summaryTitle(summary);
        texts.append(folders.isEmpty() ? title : title + u'\n' + folders);
    }
    // Rows are rebuilt only when the list changed: a tick being made is never disturbed.
    if (listed != m_listed) {
        m_pages->clear();
        for (qsizetype index = 0; index < listed.size(); ++index) {
            auto *item = new QListWidgetItem(texts.at(index), m_pages);
            item->setToolTip(listed.at(index).filename);
            // The tick is drawn from the selection, never toggled on its own.
            item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
        }
        m_listed = listed;
    }
    for (qsizetype index = 0; index < m_listed.size(); ++index) {
        QListWidgetItem *item = m_pages->item(int(index));
        item->setText(texts.at(index));
        const bool chosen = m_content.chosen.contains(m_listed.at(index));
        if (item->isSelected() != chosen)
            item->setSelected(chosen);
        const Qt::CheckState state = chosen ? Qt::Checked : Qt::Unchecked;
        if (item->data(Qt::CheckStateRole) != QVariant(int(state)))
            item->setCheckState(state);
    }

    QList<std::optional<QUuid>> destinations{std::nullopt};
    QStringList destinationTexts{tr("Pages")};
    for (const JournalSummary &folder : tree.moveDestinations(std::nullopt)) {
        destinations.append(folder.file.id);
        destinationTexts.append(tree.folderPathTitle(folder));
    }
    if (destinations != m_destinations) {
        m_destination->clear();
        m_destination->addItems(destinationTexts);
        m_destinations = destinations;
    }
    m_destination->setCurrentIndex(
        std::max<qsizetype>(0, m_destinations.indexOf(m_content.destination)));

    m_pages->setEnabled(!m_content.isMoving);
    m_destination->setEnabled(!m_content.isMoving);
    m_cancel->setEnabled(!m_content.isMoving);
    m_confirm->setEnabled(canConfirm());
    m_progress->setVisible(m_content.isMoving);
    m_rebuilding = false;
}

void JournalBulkMoveDialog::reject()
{
    if (!m_content.isMoving)
        Q_EMIT cancelRequested();
}

} // namespace brivalen

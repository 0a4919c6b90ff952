#include "app/sync/SyncJournalView.h"

#include "app/kit/AppDisplay.h"
#include "app/kit/SymbolIcon.h"
#include "app/kit/TextLabels.h"
#include "app/kit/WarningRow.h"
#include "app/sync/SyncController.h"
#include "app/sync/SyncJournalRow.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QMessageBox>
#include <QPushButton>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace brivalen {

SyncJournalView::SyncJournalView(SyncController &sync, QWidget *parent)
    : QWidget(parent)
    , m_sync(sync)
    , m_model(new SyncJournalModel(this))
{
    setObjectName(QStringLiteral("syncJournalView"));
    setWindowTitle(tr("Historique de synchronisation"));

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(16, 12, 16, 12);
    column->setSpacing(8);

    auto *bar = new QHBoxLayout;
    auto *back = new QPushButton(tr("Synchronisation"), this);
    back->setObjectName(QStringLiteral("syncJournal.back"));
    back->setIcon(symbolIcon(QStringLiteral("chevron.left"), QPalette::ButtonText));
    back->setFlat(true);
    connect(back, &QPushButton::clicked, this, &SyncJournalView::backRequested);
    bar->addWidget(back);
    auto *title = textLabel(tr("Historique de synchronisation"), AppTextStyle::headline);
    title->setObjectName(QStringLiteral("syncJournal.title"));
    bar->addWidget(title, 1);
    m_clear = new QPushButton(tr("Effacer"), this);
    m_clear->setObjectName(QStringLiteral("syncJournal.clear"));
    connect(m_clear, &QPushButton::clicked, this, &SyncJournalView::confirmClear);
    bar->addWidget(m_clear);
    column->addLayout(bar);

    m_failure = new WarningRow(QString(), {}, this);
    m_failure->setObjectName(QStringLiteral("syncJournal.failure"));
    m_failure->hide();
    column->addWidget(m_failure);

    auto *pages = new QWidget(this);
    m_pages = new QStackedLayout(pages);
    m_list = new QListView(pages);
    m_list->setObjectName(QStringLiteral("syncJournal.list"));
    m_list->setModel(m_model);
    m_list->setItemDelegate(new SyncJournalDelegate(m_list));
    m_list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_list->setSelectionMode(QAbstractItemView::NoSelection);
    m_list->setUniformItemSizes(false);
    m_list->setResizeMode(QListView::Adjust);
    m_list->setWordWrap(true);
    m_pages->addWidget(m_list);

    m_empty = new QWidget(pages);
    m_empty->setObjectName(QStringLiteral("syncJournal.empty"));
    auto *emptyColumn = new QVBoxLayout(m_empty);
    emptyColumn->addStretch(1);
    auto *symbol = new QLabel(m_empty);
    showSymbol(symbol, QStringLiteral("clock"), 40, JournalColor::secondaryText);
    symbol->setAlignment(Qt::AlignCenter);
    emptyColumn->addWidget(symbol);
    auto *emptyTitle = textLabel(tr("Aucune synchronisation"), AppTextStyle::title3, QFont::Bold);
    emptyTitle->setAlignment(Qt::AlignCenter);
    emptyColumn->addWidget(emptyTitle);
    auto *emptyText = secondaryLabel(tr("Chaque tentative apparaîtra ici, réussie ou non."),
                                     m_empty, AppTextStyle::body);
    emptyText->setAlignment(Qt::AlignCenter);
    emptyColumn->addWidget(emptyText);
    emptyColumn->addStretch(2);
    m_pages->addWidget(m_empty);
    column->addWidget(pages, 1);

    connect(&m_sync, &SyncController::journalEntriesChanged, this, &SyncJournalView::update);
    update();
}

void SyncJournalView::update()
{
    const QList<SyncJournalEntry> &entries = m_sync.journalEntries();
    m_model->setEntries(entries);
    m_pages->setCurrentWidget(entries.isEmpty() ? m_empty : static_cast<QWidget *>(m_list));
    m_clear->setVisible(!entries.isEmpty());
    if (entries.isEmpty())
        m_failure->hide();
}

void SyncJournalView::confirmClear()
{
    auto *box = new QMessageBox(QMessageBox::NoIcon, tr("Effacer le journal ?"),
                                tr("Seul l'historique est effacé : ni les souvenirs ni leur "
                                   "sauvegarde ne sont touchés."),
                                QMessageBox::NoButton, this);
    box->setObjectName(QStringLiteral("syncJournal.confirmClear"));
    box->setWindowModality(Qt::WindowModal);
    box->setAttribute(Qt::WA_DeleteOnClose);
    QPushButton *erase = box->addButton(tr("Effacer le journal"), QMessageBox::DestructiveRole);
    erase->setObjectName(QStringLiteral("syncJournal.confirmClear.erase"));
    box->addButton(tr("Annuler"), QMessageBox::RejectRole);
    connect(erase, &QPushButton::clicked, this, &SyncJournalView::clearJournal);
    box->open();
}

void SyncJournalView::clearJournal()
{
    if (const std::optional<QString> failure = m_sync.clearJournal()) {
        m_failure->setMessage(*failure);
        m_failure->show();
        return;
    }
    m_failure->hide();
    update();
}

} // namespace brivalen

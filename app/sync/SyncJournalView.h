#pragma once

#include <QWidget>

class QLabel;
class QListView;
class QPushButton;
class QStackedLayout;

namespace brivalen {

class SyncController;
class SyncJournalModel;
class WarningRow;

// "Historique de synchronisation": one painted row per recorded run or integrity check, newest
// first, with an empty state and the erasure of the history after a confirmation. A failed
// erasure keeps the list and says why.
class SyncJournalView : public QWidget {
    Q_OBJECT
public:
    explicit SyncJournalView(SyncController &sync, QWidget *parent = nullptr);

    SyncJournalModel *model() const { return m_model; }
    // The confirmation of "Effacer": asks, then erases when confirmed.
    void confirmClear();
    // "Effacer le journal".
    void clearJournal();

Q_SIGNALS:
    // "Retour" of the navigation inside the settings page.
    void backRequested();

private:
    void update();

    SyncController &m_sync;
    SyncJournalModel *m_model;
    QListView *m_list;
    QWidget *m_empty;
    QStackedLayout *m_pages;
    QPushButton *m_clear;
    WarningRow *m_failure;
};

} // namespace brivalen

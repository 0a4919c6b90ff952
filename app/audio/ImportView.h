#pragma once

#include "app/audio/ImportModel.h"
#include "app/services/LibraryModel.h"

#include <QDialog>
#include <QHash>
#include <QPointer>
#include <QUuid>

#include <memory>

class QDialogButtonBox;
class QLabel;
class QPushButton;
class QVBoxLayout;

namespace brivalen {

// The "Importer" sheet: one section per chosen audio file with its state, whether to import it,
// its title and recording date, a duplicate warning, and the import of the chosen files. The
// files themselves are never changed.
class ImportView : public QDialog {
    Q_OBJECT
public:
    ImportView(ImportModel::Services services, LibraryModel *library, QWidget *parent = nullptr);
    ~ImportView() override;

    // Files chosen for import; taken batch by batch.
    void enqueue(const QStringList &paths);
    ImportModel *model() const { return m_model.get(); }
    QString summary() const;

    static QString qualityText(const std::optional<AudioAnalysis> &analysis);

public Q_SLOTS:
    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    struct Rows;

    void takeQueue();
    void updateView();
    void updateRows(Rows &rows, const ImportModel::Item &item);
    Rows &rowsFor(const ImportModel::Item &item);

    ImportModel::Services m_services;
    QPointer<LibraryModel> m_library;
    std::unique_ptr<ImportModel> m_model;
    QStringList m_queue;

    QWidget *m_preparing;
    QWidget *m_form;
    QVBoxLayout *m_sections;
    QLabel *m_summary;
    QPushButton *m_cancel;
    QPushButton *m_import;
    QPushButton *m_stop;
    QHash<QUuid, Rows *> m_rows;
};

} // namespace brivalen

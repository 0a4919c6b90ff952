#pragma once

#include "app/audio/ImportModel.h"
#include "app/library/LibraryViewModel.h"
#include "app/library/MemoDetailView.h"
#include "app/library/TrashView.h"

#include <QHash>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

class QFrame;
class QLabel;
class QListView;
class QPushButton;
class QSplitter;
class QStackedWidget;
class QStandardItemModel;
class QToolBar;
class QToolButton;

namespace brivalen {

class AudioSessionController;
class LocationCapture;
class RecordingController;
class WarningRow;

// The library window's content: the split view of its columns (sidebar, content, detail), the
// notice at the bottom, and the sheets and alerts that its model's fields drive. One per main
// window; everything it shows comes from the LibraryViewModel and every action goes to it.
class LibraryView : public QWidget {
    Q_OBJECT
public:
    static constexpr int minimumWidth = 800;
    static constexpr int minimumHeight = 560;

    enum class Column { sidebar, content, detail };

    // The sheets the window presents, each while one field of the state says so.
    enum class Sheet {
        trash,
        record,
        onboarding,
        import,
        audioChooser,
        markdownImport,
        overview,
        places,
        drafts,
        datePicker,
        bulkMove,
        move,
        folderPrompt,
        organizationManager,
        organizationEditor,
        organizationPagePicker,
        knowledge,
        sourcePreview,
        knowledgeMemo
    };

    // Builds the dialog of a sheet for the current state; null when it has nothing to show.
    using SheetBuilder = std::function<QDialog *(LibraryViewModel &, QWidget *parent)>;

    // What the built-in sheets and the memo detail need of the application.
    struct Hosts {
        RecordingController *recorder = nullptr;
        LocationCapture *location = nullptr;
        std::shared_ptr<AudioSessionController> audioSession;
        std::function<ImportModel::Services(LibraryModel &)> importServices;
        MemoDetailView::Services memoDetail;
        TrashView::JournalHalf trashJournal;
    };

    LibraryView(LibraryViewModel &model, Hosts hosts, QWidget *parent = nullptr);
    ~LibraryView() override;

    LibraryViewModel &viewModel() const { return m_model; }
    const Hosts &hosts() const { return m_hosts; }
    QSplitter *splitView() const { return m_split; }
    QToolBar *toolbar() const { return m_toolbar; }
    // The place of a column in the split view; the views of the columns go in here.
    QWidget *column(Column column) const;
    // Puts a view into a column, replacing the one there (owned by the column from then on).
    void setColumnView(Column column, QWidget *view);
    // Who presents a sheet; a set field without one is cleared at once.
    void setSheetBuilder(Sheet sheet, SheetBuilder builder);
    QDialog *presentedSheet(Sheet sheet) const;
    QFrame *noticeBanner() const { return m_notice; }

protected:
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    struct SheetSlot {
        std::function<bool(const LibraryViewModel::State &)> isSet;
        std::function<void(LibraryViewModel &)> dismiss;
        SheetBuilder builder;
        QPointer<QDialog> dialog;
    };

    void buildColumns();
    void buildNotice();
    void registerSheets();
    void updateView();
    void updateColumns();
    void updateNotice();
    void updateSheets();
    void updateAlerts();
    void updateMemoList();
    void updateDetail();
    void placeNotice();
    void publishCommand();
    void retranslate();

    QDialog *buildTrash(LibraryViewModel &model, QWidget *parent);
    QDialog *buildRecordSheet(LibraryViewModel &model, QWidget *parent);
    QDialog *buildOnboarding(LibraryViewModel &model, QWidget *parent);
    QDialog *buildImport(LibraryViewModel &model, QWidget *parent);
    QDialog *buildAudioChooser(LibraryViewModel &model, QWidget *parent);

    LibraryViewModel &m_model;
    Hosts m_hosts;
    QToolBar *m_toolbar;
    QSplitter *m_split;
    QWidget *m_sidebar;
    QWidget *m_content;
    QWidget *m_detail;
    QStackedWidget *m_contentStack;
    QWidget *m_loading;
    QListView *m_memoList;
    QLabel *m_emptyContent;
    WarningRow *m_errorRow;
    QStandardItemModel *m_memoItems;
    QLabel *m_detailPlaceholder;
    QPointer<MemoDetailView> m_memoDetail;
    QHash<Column, QWidget *> m_columnViews;
    QFrame *m_notice;
    QLabel *m_noticeMessage;
    QPushButton *m_noticeUndo;
    QToolButton *m_noticeClose;
    QHash<Sheet, SheetSlot> m_sheets;
    QPointer<QDialog> m_errorAlert;
    QPointer<QDialog> m_missingNoteAlert;
    QPointer<QDialog> m_folderDeletion;
    bool m_started = false;
    bool m_updating = false;
};

} // namespace brivalen

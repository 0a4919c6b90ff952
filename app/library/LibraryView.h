#pragma once

#include "app/audio/ImportModel.h"
#include "app/journal/JournalBrowsing.h"
#include "app/journal/TrashView.h"
#include "app/library/LibraryColumns.h"
#include "app/library/LibrarySheetKind.h"
#include "app/library/LibraryViewModel.h"
#include "app/library/MemoDetailView.h"
#include "app/settings/OnboardingView.h"

#include <QHash>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

class QFrame;
class QLabel;
class QPushButton;
class QSplitter;
class QToolBar;
class QToolButton;

namespace brivalen {

class AudioSessionController;
class LocationCapture;
class RecordingController;

// The library window's content: the split view of its columns (the sidebar, the timeline of the
// content column, the detail column), the notice at the bottom, and the sheets and alerts that its
// model's fields drive. One per main window; everything it shows comes from the LibraryViewModel
// and every action goes to it.
class LibraryView : public QWidget {
    Q_OBJECT
public:
    static constexpr int minimumWidth = 800;
    static constexpr int minimumHeight = 560;

    enum class Column { sidebar, content, detail };

    // The sheets the window presents, each while one field of the state says so.
    using Sheet = LibrarySheetKind;
    // Builds the dialog of a sheet for the current state; null when it has nothing to show.
    using SheetBuilder = LibrarySheetBuilder;

    // What the built-in sheets and the detail column need of the application.
    struct Hosts {
        RecordingController *recorder = nullptr;
        LocationCapture *location = nullptr;
        std::shared_ptr<AudioSessionController> audioSession;
        std::function<ImportModel::Services(LibraryModel &)> importServices;
        // The views of the detail column: the composer, the memo detail (the window's own memo
        // view when none is given), the calendar.
        LibraryDetailFactory detail;
        // The window's memo views: in the detail column, in the sheet opened from a knowledge
        // link, in the places sheet.
        MemoDetailView::Services memoDetail;
        TrashView::JournalHalf trashJournal;
        // What the application lends the journal views opened from the window: the editor of
        // "Modifier", page sharing, the board of an entry; notes, memos and sources open in this
        // window.
        JournalViewServices journalServices;
        // The Nextcloud action of the welcome sequence.
        OnboardingView::Pairing onboardingPairing;
    };

    LibraryView(LibraryViewModel &model, Hosts hosts, QWidget *parent = nullptr);
    ~LibraryView() override;

    LibraryViewModel &viewModel() const { return m_model; }
    LibraryColumns *columns() const { return m_columns; }
    QSplitter *splitView() const;
    const Hosts &hosts() const { return m_hosts; }
    QToolBar *toolbar() const { return m_toolbar; }
    // The place of a column in the split view.
    QWidget *column(Column column) const;
    // Who presents a sheet; a set field without one is cleared at once.
    void setSheetBuilder(Sheet sheet, SheetBuilder builder);
    QDialog *presentedSheet(Sheet sheet) const;
    // Every sheet the window can present.
    QList<Sheet> sheets() const { return m_sheets.keys(); }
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

    void buildNotice();
    // What the sidebar's buttons and row menus ask of the window.
    void connectSidebar();
    void registerSheets();
    void updateView();
    void updateNotice();
    void updateSheets();
    // Places a sheet about to show over the columns beside the sidebar.
    void placeSheet(QDialog *dialog) const;
    void updateAlerts();
    void placeNotice();
    void publishCommand();
    void retranslate();

    QDialog *buildTrash(LibraryViewModel &model, QWidget *parent);
    QDialog *buildRecordSheet(LibraryViewModel &model, QWidget *parent);
    QDialog *buildOnboarding(LibraryViewModel &model, QWidget *parent);
    QDialog *buildImport(LibraryViewModel &model, QWidget *parent);
    QDialog *buildAudioChooser(LibraryViewModel &model, QWidget *parent);
    QDialog *buildDrafts(LibraryViewModel &model, QWidget *parent);
    QDialog *buildPlaces(LibraryViewModel &model, QWidget *parent);

    LibraryViewModel &m_model;
    Hosts m_hosts;
    QToolBar *m_toolbar;
    LibraryColumns *m_columns;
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
    bool m_changedWhileUpdating = false;
};

} // namespace brivalen

#pragma once

#include "app/compose/JournalComposeModel.h"
#include "app/compose/JournalComposeSheets.h"

#include <QPointer>
#include <QWidget>

class QBoxLayout;
class QMimeData;
class QHBoxLayout;
class QLabel;
class QProgressBar;
class QPushButton;
class QSplitter;
class QStackedLayout;
class QToolButton;
class QVBoxLayout;

namespace brivalen {

class JournalEditorController;
class JournalMarkdownView;
class JournalMarkdownToolbar;
class JournalWritingCanvas;
class JournalWrappingButton;
class WarningRow;

// The composer of one journal entry or page: its header (or tool bar row), the editor column with
// the writing canvas and the save status, and the attachments sidebar. Creates and owns its
// model; hosts (the library window, the entry views, the compose window) give the entry to edit
// or a new-entry request and their callbacks, and close it on dismissRequested.
class JournalComposeView : public QWidget {
    Q_OBJECT
public:
    JournalComposeView(JournalComposeModel::Services services, JournalComposeModel::Request request,
                       JournalComposeModel::Callbacks callbacks = {}, QWidget *parent = nullptr);
    ~JournalComposeView() override;

    JournalComposeModel &model() { return *m_model; }
    JournalEditorController &editor() { return *m_editor; }
    JournalWritingCanvas *canvas() const { return m_canvas; }

    // The writing area comes first: the attachments sidebar sits beside the editor column only
    // while the column keeps this width; in a narrower composer it lies over the column's
    // trailing edge, and it starts closed there.
    static constexpr int editorMinimumWidth = 380;
    static constexpr int sidebarMinimumWidth = 240;
    static constexpr int sidebarIdealWidth = 280;
    static constexpr int sidebarMaximumWidth = 360;
    // Below this width the writing column's side margins narrow.
    static constexpr int narrowColumnWidth = 360;
    // The sidebar lies over the editor column rather than beside it.
    bool sidebarOverlays() const { return m_sidebarOverlays; }

    // The summary of the tags and collections: "a · b · c", or "Tags et collections".
    static QString organizationSummary(const JournalOrganization &organization);
    // Opens the tags and collections sheet.
    void openOrganizationEditor();
    // Asks for confirmation, then moves the entry to the trash.
    void confirmTrash();
    // The page's Markdown export, when the application lends one.
    void startPageExport();
    // Takes the images of a drop (image files or image data); false when the drop is refused:
    // the draft is not ready, the vault settings are unreadable or nothing dropped is an image.
    bool addDroppedImages(const QMimeData &data);

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragLeaveEvent(QDragLeaveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    QWidget *makeHeader();
    QWidget *makeToolRow();
    QWidget *makeEditorColumn();
    QWidget *makeStatusArea();
    // title: the French text, marked for translation.
    QToolButton *toolButton(const char *title, const QString &symbol, const QString &identifier,
                            std::function<void()> action);
    void presentSheet(const JournalComposeSheets::Present &present);
    void chooseHeaderLayout();
    void publishCommands();
    void showDropOverlay(bool shown);
    void placeSidebar();
    void fitDate();
    void settleSidebarStart();

    // The texts set once, in the language in force; then everything updateState() writes.
    void retranslate();
    void updateText();
    void updatePreview();
    void updateImages();
    void updateState();
    void updateStatus();
    void updateColors();

    JournalComposeModel *m_model;
    JournalEditorController *m_editor;
    bool m_prepared = false;

    // Header or tool bar row.
    QWidget *m_header = nullptr;
    QWidget *m_toolRow = nullptr;
    QLabel *m_title = nullptr;
    QToolButton *m_back = nullptr;
    QToolButton *m_sidebarToggle = nullptr;
    QToolButton *m_pageMenu = nullptr;
    QBoxLayout *m_headerLayout = nullptr;
    QBoxLayout *m_columnLayout = nullptr;
    QHBoxLayout *m_headerTitleRow = nullptr;
    bool m_narrowHeader = false;

    // Editor column and sidebar: beside each other in the splitter, or the sidebar over the
    // body's trailing edge.
    QWidget *m_body = nullptr;
    QSplitter *m_splitter = nullptr;
    QWidget *m_editorScroll = nullptr;
    QWidget *m_overlayEdge = nullptr;
    bool m_sidebarOverlays = false;
    bool m_sidebarStartSettled = false;
    QWidget *m_column = nullptr;
    QWidget *m_sidebar = nullptr;
    QPushButton *m_newerRevision = nullptr;
    QPushButton *m_compareVersions = nullptr;
    QLabel *m_date = nullptr;
    QLabel *m_titleHint = nullptr;
    QLabel *m_bodyHint = nullptr;
    QLabel *m_photoLabel = nullptr;
    QLabel *m_loadingLabel = nullptr;
    JournalMarkdownToolbar *m_markdownToolbar = nullptr;
    JournalWritingCanvas *m_canvas = nullptr;
    QWidget *m_writingArea = nullptr;
    QStackedLayout *m_writingStack = nullptr;
    // The rendered preview, made while the composer shows it.
    JournalMarkdownView *m_preview = nullptr;
    QWidget *m_placeholder = nullptr;
    QWidget *m_photoIndicator = nullptr;
    JournalWrappingButton *m_organizationRow = nullptr;
    QWidget *m_dropOverlay = nullptr;

    // Status area.
    QWidget *m_vaultInfo = nullptr;
    QLabel *m_vaultWarning = nullptr;
    QWidget *m_storedRow = nullptr;
    QLabel *m_storedIcon = nullptr;
    QLabel *m_storedLabel = nullptr;
    QProgressBar *m_savingIndicator = nullptr;
    QWidget *m_draftRow = nullptr;
    QLabel *m_draftIcon = nullptr;
    QLabel *m_draftStatus = nullptr;
    QPushButton *m_draftRetry = nullptr;
    QWidget *m_loadingRow = nullptr;
    WarningRow *m_errorRow = nullptr;
    QPushButton *m_errorRetry = nullptr;
};

} // namespace brivalen

#include "app/shell/MainWindow.h"

#include "app/editor/MarkdownWebProfile.h"
#include "app/library/LibraryView.h"
#include "app/library/MemoDetailView.h"
#include "app/lock/PrivacyCoverView.h"
#include "app/services/AppLockController.h"
#include "app/settings/MacJournalHelpView.h"
#include "app/shell/BrivalenCommands.h"

#include <QCloseEvent>
#include <QEvent>
#include <QKeyEvent>
#include <QMenuBar>
#include <QVBoxLayout>

namespace brivalen {

MainWindow::MainWindow(BrivalenCommands &commands, AppLockController &lock, QWidget *parent)
    : QMainWindow(parent)
    , m_lock(lock)
    , m_content(new QWidget(this))
{
    setObjectName(QStringLiteral("eu.orvask.brivalen.library"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Brivalen"));
    resize(defaultWidth, defaultHeight);
    // The composer's and the workspace's previews are web views.
    MarkdownWebProfile::prepareWindow(this);
    commands.populate(menuBar());
    m_content->setObjectName(QStringLiteral("libraryContent"));
    setCentralWidget(m_content);
    connect(&m_lock, &AppLockController::isLockedChanged, this, &MainWindow::updateCover);
    updateCover();
}

MainWindow::~MainWindow()
{
    // Hidden while whole: what its pages do as they leave the screen (a calendar letting its
    // period go) reaches the other windows' views, and this one's, before any of it is taken
    // apart.
    if (isVisible())
        hide();
}

LibraryView *MainWindow::libraryView() const
{
    return m_library;
}

void MainWindow::setLibraryView(LibraryView *view)
{
    m_library = view;
    QWidget *old = takeCentralWidget();
    if (old)
        old->deleteLater();
    m_content = view;
    setCentralWidget(view);
    if (m_cover)
        m_cover->raise();
}

QDialog *MainWindow::recordSheet() const
{
    return m_library ? m_library->presentedSheet(LibraryView::Sheet::record) : nullptr;
}

void MainWindow::updateCover()
{
    if (m_lock.isLocked() && !m_cover) {
        m_cover = new PrivacyCoverView(this);
        m_cover->setGeometry(rect());
        m_cover->show();
        m_cover->raise();
    } else if (!m_lock.isLocked() && m_cover) {
        delete m_cover.data();
    }
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    // A transcript that is in no note is asked about before the window takes it away.
    if (!MemoDetailView::confirmLeaving(this)) {
        event->ignore();
        return;
    }
    QMainWindow::closeEvent(event);
}

void MainWindow::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    if (m_cover)
        m_cover->setGeometry(rect());
}

SettingsWindow::SettingsWindow(QWidget *parent)
    : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("settingsWindow"));
    setWindowTitle(tr("Réglages"));
}

void SettingsWindow::keyPressEvent(QKeyEvent *event)
{
    // Escape closes the settings, as it closes every sheet; a field that uses it has it first.
    if (event->matches(QKeySequence::Cancel)) {
        event->accept();
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void SettingsWindow::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        setWindowTitle(tr("Réglages"));
    QWidget::changeEvent(event);
}

HelpWindow::HelpWindow(QWidget *parent)
    : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("eu.orvask.brivalen.help"));
    setWindowTitle(tr("Aide Brivalen"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new MacJournalHelpView(this));
    resize(660, 620);
}

void HelpWindow::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        setWindowTitle(tr("Aide Brivalen"));
    QWidget::changeEvent(event);
}

} // namespace brivalen

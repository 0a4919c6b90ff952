#pragma once

#include "app/lock/PrivacyCoverView.h"

#include <QDialog>
#include <QMainWindow>
#include <QPointer>

namespace brivalen {

class AppLockController;
class BrivalenCommands;
class LibraryView;
class PrivacyCoverView;

// One main window ("eu.orvask.brivalen.library"): the application's menus over the library
// content, hidden behind the privacy cover while the application is locked.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    static constexpr int defaultWidth = 1150;
    static constexpr int defaultHeight = 780;

    MainWindow(BrivalenCommands &commands, AppLockController &lock, QWidget *parent = nullptr);
    ~MainWindow() override;

    // The window's content: the library view once it is set, an empty place before.
    QWidget *content() const { return m_content; }
    PrivacyCoverView *privacyCover() const { return m_cover; }

    // The library view becomes the window's content (owned by the window).
    void setLibraryView(LibraryView *view);
    LibraryView *libraryView() const;
    // The record sheet this window presents, if any.
    QDialog *recordSheet() const;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void updateCover();

    AppLockController &m_lock;
    QWidget *m_content;
    QPointer<LibraryView> m_library;
    QPointer<PrivacyCoverView> m_cover;
};

// The settings window; the application hosts the settings view in it.
class SettingsWindow : public QWidget {
    Q_OBJECT
public:
    explicit SettingsWindow(QWidget *parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void changeEvent(QEvent *event) override;
};

// The help window ("eu.orvask.brivalen.help", 660 × 620) around the help view.
class HelpWindow : public QWidget {
    Q_OBJECT
public:
    explicit HelpWindow(QWidget *parent = nullptr);

protected:
    void changeEvent(QEvent *event) override;
};

} // namespace brivalen

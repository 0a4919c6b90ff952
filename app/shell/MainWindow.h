#pragma once

#include "app/shell/PrivacyCoverView.h"
#include "core/vault/AudioProfile.h"
#include "core/vault/PendingRecording.h"

#include <QDialog>
#include <QMainWindow>
#include <QPointer>

#include <functional>

namespace brivalen {

class AppLockController;
class BrivalenCommands;
class CaptureRequests;
class LocationCapture;
class PrivacyCoverView;
class RecordingController;

// One main window ("eu.orvask.brivalen.library"): the application's menus over the library
// content, hidden behind the privacy cover while the application is locked.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    static constexpr int defaultWidth = 1150;
    static constexpr int defaultHeight = 780;

    MainWindow(BrivalenCommands &commands, AppLockController &lock, QWidget *parent = nullptr);

    // The library window's root view takes this place when it exists.
    QWidget *content() const { return m_content; }
    PrivacyCoverView *privacyCover() const { return m_cover; }

    // What the window needs to serve recording requests (the desktop action, "--record") while
    // the application is unlocked: the shared recorder, the place service (may be null) and the
    // receiver of a stopped capture.
    struct Recording {
        RecordingController *recorder = nullptr;
        LocationCapture *location = nullptr;
        CaptureRequests *requests = nullptr;
        std::function<void(const PendingRecording &, AudioProfile)> onFinish;
    };
    void setRecording(Recording recording);
    // The record sheet this window presents, if any.
    QDialog *recordSheet() const { return m_recordSheet; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void updateCover();
    void takeRecordingRequest();

    AppLockController &m_lock;
    QWidget *m_content;
    QPointer<PrivacyCoverView> m_cover;
    Recording m_recording;
    QPointer<QDialog> m_recordSheet;
};

// The settings window. Its pages come with the settings views.
class SettingsWindow : public QWidget {
    Q_OBJECT
public:
    explicit SettingsWindow(QWidget *parent = nullptr);

protected:
    void changeEvent(QEvent *event) override;
};

// The help window ("eu.orvask.brivalen.help", 660 × 620). Its pages come with the help views.
class HelpWindow : public QWidget {
    Q_OBJECT
public:
    explicit HelpWindow(QWidget *parent = nullptr);

protected:
    void changeEvent(QEvent *event) override;
};

} // namespace brivalen

#pragma once

#include "app/audio/RecordSheet.h"

#include <QDateTime>
#include <QPointer>
#include <QWidget>

#include <optional>

class QDialog;
class QLabel;
class QPushButton;

namespace brivalen {

class AppLockController;

// The lock screen laid over each window while the application is locked. Once the library window
// has handed the app lock a recording context, it also records a voice memo without unlocking,
// from its own button or for a recording shortcut used while locked.
class AppLockView : public QWidget {
    Q_OBJECT
public:
    explicit AppLockView(AppLockController &controller, QWidget *parent = nullptr);
    ~AppLockView() override;

    // The request whose record sheet is up, if any.
    const std::optional<RecordingRequest> &recording() const { return m_recording; }
    // The record sheet while one is up (empty when there was no recording context).
    QDialog *recordSheet() const { return m_sheet; }

    // Opens the record sheet for a new request.
    void startRecording(AudioProfile profile, const QDateTime &requestedAt);
    // Starts the pending shortcut request, or drops it when a recording is already under way.
    void takePendingCapture();

protected:
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void retranslate();
    void updateState();
    void updateColors();
    void onRecordingContextChanged();
    void presentSheet();
    void sheetDismissed();

    AppLockController &m_controller;
    QLabel *m_symbol;
    QLabel *m_title;
    QLabel *m_error;
    QPushButton *m_unlock;
    QPushButton *m_record;
    std::optional<RecordingRequest> m_recording;
    QPointer<QDialog> m_sheet;
    bool m_hadContext = false;
    bool m_shown = false;
};

} // namespace brivalen

#pragma once

#include "app/audio/RecordingRequest.h"
#include "core/foundation/DescribedError.h"
#include "core/vault/AudioProfile.h"
#include "core/vault/PendingRecording.h"

#include <QDateTime>
#include <QDialog>
#include <QPointer>
#include <QUuid>

#include <exception>
#include <functional>
#include <optional>

class QLabel;
class QPushButton;
class QStackedWidget;
class QToolButton;
class QVariantAnimation;

namespace brivalen {

class LocationCapture;
class RecordingController;

// A row of bars lit from the left up to the input level, tallest in the middle.
class LevelMeter : public QWidget {
    Q_OBJECT
public:
    LevelMeter(float level, bool isActive, int barCount, QWidget *parent = nullptr);

    void setLevel(float level);
    void setActive(bool active);
    float level() const { return m_level; }
    bool isActive() const { return m_isActive; }
    int barCount() const { return m_barCount; }
    // How many bars the current level lights.
    int litBars() const;

    static bool isLit(int index, float level, bool isActive, int barCount);
    static qreal barHeight(int index, qreal height, int barCount);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    float m_level;
    bool m_isActive;
    int m_barCount;
    float m_shownLevel;
    QVariantAnimation *m_animation;
};

// The "Nouveau souvenir" sheet: starts a capture with the shared recorder as soon as it is shown,
// shows its time and level, pauses, resumes and marks it, captures the place beside it when
// place recording is on, and hands the stopped capture to its receiver. It finalises nothing.
class RecordSheet : public QDialog {
    Q_OBJECT
public:
    using Finish = std::function<void(const PendingRecording &capture, bool flag)>;

    // The recorder and the location service are the shared ones of the window that opens the
    // sheet (location may be null: no place is then captured).
    RecordSheet(AudioProfile profile, std::optional<QDateTime> requestedAt, Finish onFinish,
                RecordingController &recorder, LocationCapture *location,
                QWidget *parent = nullptr);
    ~RecordSheet() override;

    AudioProfile profile() const { return m_profile; }
    const std::optional<QDateTime> &requestedAt() const { return m_requestedAt; }
    // Why the capture could not start, in the language in force.
    std::optional<QString> startupError() const
    {
        return m_startupError ? std::optional<QString>(errorDescription(m_startupError))
                              : std::nullopt;
    }
    bool stoppedEarly() const { return m_stoppedEarly; }
    // The last text given to assistive technologies.
    QString lastAnnouncement() const { return m_lastAnnouncement; }
    // Escape and the window's close button are refused while a capture is under way.
    bool canCloseByKeyboard() const;

    void togglePause();
    void stopAndSave();
    void dropMarker();
    void cancelAndClose();

public Q_SLOTS:
    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void startRecording();
    void capturePlace();
    void takeSpaceStop();
    void announce(const QString &text);
    void closeSheet(int result);
    void retranslate();
    void updateState();
    void updateColors();
    void fitToContent();

    AudioProfile m_profile;
    std::optional<QDateTime> m_requestedAt;
    Finish m_onFinish;
    RecordingController &m_recorder;
    QPointer<LocationCapture> m_location;
    std::exception_ptr m_startupError;
    bool m_stoppedEarly = false;
    bool m_started = false;
    bool m_closing = false;
    QString m_lastAnnouncement;
    // What the sheet's least height was last measured for.
    QString m_fittedFor;

    QPushButton *m_cancel;
    QStackedWidget *m_main;
    QLabel *m_errorSymbol;
    QLabel *m_errorTitle;
    QLabel *m_errorText;
    QLabel *m_timer;
    LevelMeter *m_meter;
    QLabel *m_status;
    QWidget *m_archive;
    QLabel *m_archiveSymbol;
    QLabel *m_archiveText;
    QWidget *m_markers;
    QLabel *m_markersSymbol;
    QLabel *m_markersText;
    QToolButton *m_pause;
    QToolButton *m_stop;
    QToolButton *m_marker;
};

} // namespace brivalen

#pragma once

#include "core/journal/JournalEntry.h"

#include <QDialog>

#include <functional>
#include <memory>

class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;

namespace brivalen {

class AudioSessionController;
class JournalAudioRecorder;
class WarningRow;

// The "Dictaphone" sheet of the journal composer: records one clip from the chosen microphone
// and hands it to onAdd. A clip that cannot be handed over is kept: the sheet offers to try
// again or to save a copy of it; only "Annuler" drops it.
class JournalAudioCaptureView : public QDialog {
    Q_OBJECT
public:
    static constexpr const char *microphoneKey = "eu.orvask.brivalen.journal.microphone";

    using OnAdd = std::function<void(const JournalAudio &)>;

    JournalAudioCaptureView(OnAdd onAdd, std::shared_ptr<AudioSessionController> session,
                            QWidget *parent = nullptr);
    ~JournalAudioCaptureView() override;

    JournalAudioRecorder &recorder() const { return *m_capture; }
    bool isCompleted() const { return m_completed; }
    QString inputID() const;

    // "Démarrer l’enregistrement": a clip from the stored microphone choice.
    void startRecording();
    void finish(bool dismissAfter);
    void cancel();
    // Hands over the clip kept after a failed hand-over.
    void retry();
    // Writes a copy of the kept clip; false when it cannot be written there.
    bool saveCopy(const QString &destination);

public Q_SLOTS:
    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void updateView();
    void rebuildInputs();
    void goAway();
    void chooseCopyDestination();
    // Says why the clip could not be handed over, and what can still be done with it.
    void handOverFailed();

    OnAdd m_onAdd;
    JournalAudioRecorder *m_capture;
    bool m_completed = false;
    bool m_gone = false;

    QLabel *m_elapsed;
    QLabel *m_status;
    QComboBox *m_input;
    QPushButton *m_refresh;
    QProgressBar *m_level;
    WarningRow *m_warning;
    QWidget *m_keptActions;
    QPushButton *m_retry;
    // Where the last copy of the kept clip went.
    QLabel *m_copySaved;
    QString m_copyDestination;
    QPushButton *m_start;
    QPushButton *m_pause;
    QPushButton *m_add;
};

} // namespace brivalen

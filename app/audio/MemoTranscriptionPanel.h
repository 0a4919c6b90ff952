#pragma once

#include <QPointer>
#include <QUuid>
#include <QWidget>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>

class QComboBox;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;

namespace brivalen {

class AppLockController;
class WarningRow;

// The transcription of a voice memo on its screen: the language and the button, the run with
// its cancel, then the recognised text to correct and add to the memo's note (or to replace it
// with). Nothing runs or is shown while the application is locked.
class MemoTranscriptionPanel : public QWidget {
    Q_OBJECT
public:
    // Recognises speech in a memo's file; blocking, run on a worker thread.
    using Transcribe = std::function<QString(const QString &file, const QString &locale,
                                             const std::atomic_bool *cancelled)>;
    // What writing the reviewed text into the note gave: done, not possible now (nothing
    // happens), or failed with the message to show.
    struct ApplyResult {
        bool applied = false;
        std::optional<QString> error;
    };
    using Apply = std::function<ApplyResult(const QString &text, bool replace)>;

    MemoTranscriptionPanel(Transcribe transcribe, AppLockController *appLock,
                           std::function<QString()> audioFile, Apply apply,
                           QWidget *parent = nullptr);
    ~MemoTranscriptionPanel() override;

    void start();
    // Cancels a run and forgets its text and error.
    void reset();
    void apply(bool replace);

    bool isTranscribing() const { return m_run != nullptr; }
    const std::optional<QString> &transcript() const { return m_transcript; }
    void setTranscript(const QString &text);
    const std::optional<QString> &transcriptionError() const { return m_error; }
    // The chosen language's code; empty for the application's own.
    QString language() const { return m_language; }
    bool canApply() const;

Q_SIGNALS:
    void finished();

private:
    struct Run;

    void build();
    void update();
    bool isLocked() const;

    Transcribe m_transcribe;
    QPointer<AppLockController> m_appLock;
    std::function<QString()> m_audioFile;
    Apply m_apply;

    QString m_language;
    std::unique_ptr<Run> m_run;
    QUuid m_runID = QUuid::createUuid();
    std::optional<QString> m_error;
    std::optional<QString> m_transcript;

    QStackedWidget *m_states = nullptr;
    QComboBox *m_languages = nullptr;
    QPushButton *m_button = nullptr;
    QPlainTextEdit *m_field = nullptr;
    QPushButton *m_append = nullptr;
    QPushButton *m_replace = nullptr;
    WarningRow *m_warning = nullptr;
};

} // namespace brivalen

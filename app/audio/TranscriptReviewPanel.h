#pragma once

#include "core/journal/JournalKnowledge.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QUuid>
#include <QWidget>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <variant>

class QBoxLayout;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QScrollArea;
class QStackedWidget;
class QVBoxLayout;

namespace brivalen {

class WrappingPushButton;

class AppLockController;
class WarningRow;

// Transcribing a recording on the device and reviewing the result before it goes anywhere: the
// button, the run with its cancel, then the recognised transcript to correct and hand on through
// the owner's actions (or to ignore). What the run gives says what is reviewed: a text as a
// whole, or timed passages one by one. Nothing runs or stays shown while the application is
// locked, and the panel stores nothing itself.
class TranscriptReviewPanel : public QWidget {
    Q_OBJECT
public:
    using Review = std::variant<QString, QList<JournalTranscriptSegment>>;
    // Recognises the recording; blocking, run on a worker thread with the flag that cancels it.
    using Recognition = std::function<Review(const std::atomic_bool *cancelled)>;
    // Gives the recognition of the recording as it is when a run starts (on the main thread);
    // an empty one starts nothing.
    using PrepareRecognition = std::function<Recognition()>;
    // What an action did with the reviewed transcript: done (the review closes), refused with a
    // message to show (the review stays open), or nothing at all.
    struct Outcome {
        bool done = false;
        std::optional<QString> error;
    };
    using Action = std::function<Outcome(const Review &review)>;

    // Side by side in a wide section, or stacked in a narrow column.
    enum class Arrangement { row, column };

    // `name` starts the object names of the panel's controls ("memo" gives "memo.transcribe").
    TranscriptReviewPanel(const QString &name, Arrangement arrangement, AppLockController *appLock,
                          QWidget *parent = nullptr);
    ~TranscriptReviewPanel() override;

    void setRecognition(PrepareRecognition prepare);
    // A control shown before the transcribe button while nothing runs or is reviewed.
    void addIdleControl(QWidget *control);
    // A button of the review, before "Ignorer"; `name` is its object name. The owner gives it its
    // text, in the language in force.
    QPushButton *addAction(const QString &name, Action action);
    // A line shown under the transcript while it is reviewed (what becomes of it if unused); the
    // owner sets it again when the language changes.
    void setReviewNotice(const QString &text);
    // Forbids starting a run and acting on a review; forbidding resets the panel.
    void setEnabledForChanges(bool enabled);

    void start();
    // Cancels a run and forgets its transcript and message.
    void reset();
    // Opens the review on a transcript kept earlier.
    void review(const Review &review);
    void runAction(const QString &name);

    bool isTranscribing() const { return m_run != nullptr; }
    const std::optional<Review> &transcript() const { return m_transcript; }
    // The text under review when the review is of a whole text.
    std::optional<QString> transcriptText() const;
    void setTranscriptText(const QString &text);
    void setPassageText(qsizetype index, const QString &text);
    const std::optional<QString> &errorMessage() const { return m_error; }
    bool canApply() const;
    bool isLocked() const;

Q_SIGNALS:
    // A run ended, whatever it gave.
    void finished();
    // The run, the review and the message were dropped.
    void wasReset();
    // The time of a passage was chosen, to listen from there.
    void listenRequested(double seconds);

private:
    struct Run;
    struct ActionButton {
        QString name;
        QPushButton *button;
        Action action;
    };

    void build();
    void showReview();
    void rebuildPassages();
    void updateView();

    QString m_name;
    Arrangement m_arrangement;
    QPointer<AppLockController> m_appLock;
    PrepareRecognition m_prepare;
    QList<ActionButton> m_actions;
    bool m_enabled = true;

    std::unique_ptr<Run> m_run;
    QUuid m_generation = QUuid::createUuid();
    std::optional<QString> m_error;
    std::optional<Review> m_transcript;

    QStackedWidget *m_states = nullptr;
    QBoxLayout *m_idleLayout = nullptr;
    WrappingPushButton *m_transcribe = nullptr;
    QWidget *m_textReview = nullptr;
    QPlainTextEdit *m_field = nullptr;
    QScrollArea *m_passageReview = nullptr;
    QVBoxLayout *m_passages = nullptr;
    QBoxLayout *m_actionLayout = nullptr;
    QPushButton *m_ignore = nullptr;
    QLabel *m_reviewNotice = nullptr;
    WarningRow *m_warning = nullptr;
};

} // namespace brivalen

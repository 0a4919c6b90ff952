#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

#include <atomic>
#include <functional>
#include <memory>

namespace brivalen {

// The vault writes that the windows run in the background (a Markdown import, a move, a change
// of labels, a memo's edit): each holds a run from its start until its result is back on the
// main thread.
// Erasing everything cancels the runs and waits until none is left before the vault goes, so that
// no page lands in the new, empty vault. Main thread only.
class JournalWriters : public QObject {
    Q_OBJECT
public:
    // One running write. It ends when its last copy is dropped, on the main thread.
    class Run {
    public:
        Run(const Run &) = delete;
        Run &operator=(const Run &) = delete;
        ~Run();
        // Whether the erase asked it to stop: it writes nothing more.
        bool isCancelled() const { return m_cancelled->load(); }
        // The same, for the background side of the run.
        std::shared_ptr<const std::atomic_bool> cancellation() const { return m_cancelled; }

    private:
        friend class JournalWriters;
        explicit Run(JournalWriters *owner)
            : m_owner(owner)
        {
        }
        QPointer<JournalWriters> m_owner;
        std::shared_ptr<std::atomic_bool> m_cancelled = std::make_shared<std::atomic_bool>(false);
    };

    explicit JournalWriters(QObject *parent = nullptr);

    std::shared_ptr<Run> begin();
    qsizetype count() const { return m_runs.size(); }
    bool isIdle() const { return m_runs.isEmpty(); }
    // How many writes began since the start.
    quint64 begunCount() const { return m_begun; }
    // Asks every running write to stop; each ends once its current step is done.
    void cancelAll();
    // Calls done on the main thread, from the event loop, once no write runs any more (at the
    // next turn of the loop when none runs now); nothing when context goes first.
    void whenIdle(QObject *context, std::function<void()> done);

Q_SIGNALS:
    // A write began or ended.
    void changed();

private:
    void end(Run *run);

    QList<Run *> m_runs;
    quint64 m_begun = 0;
};

} // namespace brivalen

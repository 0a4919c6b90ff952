#pragma once

#include "app/journal/JournalBrowsing.h"
#include "core/notes/JournalSummary.h"

#include <QWidget>

#include <functional>

class QLabel;
class QListView;
class QProgressBar;

namespace brivalen {

class JournalEntryListModel;

// One section of a journal list, headed "Entrées du journal": the summaries of the given
// revision files, built off the main thread, one card per summary. Activating a row asks the
// owner to open that revision.
class JournalEntriesSection : public QWidget {
    Q_OBJECT
public:
    JournalEntriesSection(JournalViewContext context, QList<JournalEntryFile> files,
                          const QString &query, bool showDeleted, std::function<void()> onChanged,
                          QWidget *parent = nullptr);

    // Loads again when the list of file names differs; a load still running is dropped.
    void setFiles(const QList<JournalEntryFile> &files);
    void setQuery(const QString &query);
    void reload();

    bool isLoading() const { return m_loading; }
    const QList<JournalSummary> &summaries() const;
    JournalEntryListModel &model() const { return *m_model; }
    QListView *list() const { return m_list; }
    // The owner's change callback, for the screens it opens from here.
    const std::function<void()> &onChanged() const { return m_onChanged; }

Q_SIGNALS:
    void loaded();
    void openRequested(const JournalEntryFile &file);

private:
    void startLoad();
    void updateView();

    JournalViewContext m_context;
    QList<JournalEntryFile> m_files;
    bool m_showDeleted;
    std::function<void()> m_onChanged;
    bool m_loading = true;
    quint64 m_generation = 0;

    JournalEntryListModel *m_model;
    QProgressBar *m_progress;
    QLabel *m_empty;
    QListView *m_list;
};

} // namespace brivalen

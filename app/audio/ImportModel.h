#pragma once

#include "core/audio/AudioImporter.h"
#include "core/audio/ImportRunRecord.h"
#include "core/foundation/WallClock.h"

#include <QObject>
#include <QUuid>

#include <deque>
#include <exception>
#include <functional>
#include <memory>

namespace brivalen {

// The model behind the audio-file import sheet: stages and analyses each chosen file, proposes
// a title and a date, flags a likely duplicate, and imports the chosen files one after the other.
// The chosen files themselves are never changed or deleted.
class ImportModel : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool isImporting READ isImporting NOTIFY isImportingChanged)
    Q_PROPERTY(bool isStopping READ isStopping NOTIFY isImportingChanged)
    Q_PROPERTY(bool didImport READ didImport NOTIFY didImportChanged)
    Q_PROPERTY(int readyCount READ readyCount NOTIFY itemsChanged)
    Q_PROPERTY(int importedCount READ importedCount NOTIFY itemsChanged)

public:
    enum class Status { analyzing, ready, importing, imported, failed };

    struct Item {
        QUuid id;
        QString filename;
        QString title;
        QDateTime createdAt;
        bool isDateReliable = false;
        bool include = true;
        Status status = Status::analyzing;
        // Why a failed item failed, described in the language in force when it is shown.
        std::exception_ptr failure;
        std::optional<AudioAnalysis> analysis;
        QString staged;
        std::optional<MemoID> memo; // the memo this file became once imported
    };

    struct Services {
        AudioImporter::Destination destination;
        std::shared_ptr<const WallClock> clock;
        std::shared_ptr<const AudioFileAnalyzer> analyzer;
        std::shared_ptr<const AudioTranscoder> transcoder;
        std::function<QList<Memo>()> memos;                  // the library's memos
        std::function<void()> reloadLibrary;                 // after every import run
        std::function<void(const MemoID &)> noteLocalChange; // each new memo, for sync
        // Where each run keeps its trace, so that a launch after a killed run can tell how many
        // of its files never went in; empty: no trace.
        QString runTraces = {};
    };

    explicit ImportModel(Services services, QObject *parent = nullptr);
    ~ImportModel() override;

    const QList<Item> &items() const { return m_items; }
    bool isImporting() const { return m_isImporting; }
    // A stop was asked for the run under way, which ends once its current file is in.
    bool isStopping() const { return m_isImporting && m_stopRequested; }
    bool didImport() const { return m_didImport; }
    int readyCount() const;
    int importedCount() const;

    // Queues files; each is staged, analysed, dated and checked in turn, off the main thread.
    void add(const QStringList &paths);
    // Imports every included, ready item, one after the other.
    void importSelected();
    // Stops the run under way where it stands: the file being imported goes in whole, the items
    // after it stay ready, and the run ends as every run ends (the library read again).
    void stop();
    // Removes the staging folder unless an import is running.
    void discardStaging();

    // The sheet's edits of a ready item. A date set by hand is reliable, and never before 1970.
    void setInclude(const QUuid &id, bool include);
    void setTitle(const QUuid &id, const QString &title);
    void setCreatedAt(const QUuid &id, const QDateTime &date);
    static QDateTime earliestDate();

Q_SIGNALS:
    void itemsChanged();
    void isImportingChanged();
    void didImportChanged();
    // Every queued file has been analysed.
    void idle();

private:
    struct Job {
        QUuid id;
        QString path;
        QDateTime batchTime;
        std::optional<QDateTime> nameDate;
    };
    Item *find(const QUuid &id);
    void analyzeNext();
    void importNext(QList<QUuid> queue, bool first = false);
    void finishImport();
    void setImporting(bool importing);
    void setDidImport(bool done);

    Services m_services;
    QList<Item> m_items;
    std::deque<Job> m_jobs;
    bool m_analyzing = false;
    bool m_isImporting = false;
    bool m_stopRequested = false;
    bool m_didImport = false;
    // The trace of the run under way.
    std::shared_ptr<const ImportRunRecord> m_run;
};

} // namespace brivalen

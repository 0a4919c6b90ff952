#pragma once

#include "app/library/LibraryWindowState.h"
#include "app/library/MemoRowLabel.h"

#include <QAbstractListModel>

namespace brivalen {

// The sync side of the content column, as plain values: the status text, whether no account is
// paired, and whether the account must be reconnected.
struct TimelineSyncStatus {
    QString text;
    bool unpaired = true;
    bool needsReconnection = false;
    bool operator==(const TimelineSyncStatus &) const = default;
};

// Everything the timeline list shows besides the window state.
struct TimelineListInputs {
    bool modelExists = false;
    bool modelLoading = true;
    std::optional<QString> errorMessage;
    qsizetype unreadableCount = 0;
    qint64 recoveredCount = 0;
    QStringList memoTags;
    std::optional<QString> selectedMemoTag;
    QString searchText;
    TimelineMemos memos;
    TimelineSyncStatus sync;
    bool hasDrafts = false;
};

// The rows of the content column's list, in their order: status rows, home rows, notices, memo
// tags, loading cards, then each timeline section with its header and items. One model for the
// whole list; rows are drawn by a delegate.
class LibraryTimelineModel : public QAbstractListModel {
    Q_OBJECT

public:
    enum class RowKind {
        syncStatus,
        resumeDraft,
        streakBanner,
        promptCard,
        emptyTimeline,
        libraryError,
        unreadable,
        reconnection,
        interrupted,
        memoTags,
        loading,
        sectionHeader,
        memo,
        page,
    };
    Q_ENUM(RowKind)

    enum Role {
        KindRole = Qt::UserRole + 1,
        TitleRole,
        DetailRole,
        ItemIDRole,
        ObjectNameRole,
    };

    struct Row {
        RowKind kind;
        QString title;
        QString detail; // for the streak strip: the hint of its streak chip
        QString itemID; // timeline item id, or the section id of a header
        std::optional<TimelineItem> item;
    };

    explicit LibraryTimelineModel(QObject *parent = nullptr);

    // Builds the rows again from the state; sections are computed once per call. Rows that stay
    // are kept, rows that go are removed and new ones inserted, and a row whose content changed
    // says so: nothing is announced when nothing changed.
    void rebuild(const LibraryWindowState &state, const TimelineListInputs &inputs,
                 const NoteSearch &search);

    const QList<Row> &rows() const { return m_rows; }
    const QList<TimelineSection> &sections() const { return m_sections; }
    qsizetype indexOfItem(const QString &itemID) const;
    // Raised each time the times, days and default titles of memo and page rows are written
    // anew (another time zone or language): what a row's texts are made of besides its item.
    quint64 textsGeneration() const { return m_textsGeneration; }
    // Whether a memo tag is selected and the timeline has nothing to show for it: the list then
    // tells so over its rows.
    bool showsEmptyTagNotice() const { return m_emptyTagNotice; }

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    // What a memo row shows of the window's player and sync state; without it, a memo's title and
    // tags alone.
    void setMemoLabel(std::function<MemoRowLabel(const Memo &)> label)
    {
        m_memoLabel = std::move(label);
    }
    MemoRowLabel memoLabel(const Memo &memo) const;

    // The detail line of a memo row: time in the zone, duration, "Archive", tags.
    static QString memoDetail(const Memo &memo, const QLocale &locale, const QTimeZone &zone);
    // The spoken label of a memo row: title, time, duration in words, "qualité Archive", tags,
    // backup state, "en lecture".
    static QString memoSpokenLabel(const MemoRowLabel &label, const QLocale &locale,
                                   const QTimeZone &zone);
    // The hint of the streak chip: whether the current run is the record.
    static QString streakHint(const JournalRhythm &rhythm);
    // The title and text of the empty timeline.
    static QPair<QString, QString> emptyTimelineTexts(const LibraryWindowState &state,
                                                      const QString &searchText);

private:
    void update(QList<Row> rows, bool itemsChanged);
    // Takes the rows of a build whose rows are now in place, announcing those that changed
    // (all item rows when their texts changed) and none that arrived.
    void replaceRows(const QList<Row> &rows, const QList<bool> &arrived, bool itemsChanged);
    QString rowTitle(const Row &row) const;
    QString rowDetail(const Row &row) const;

    QList<Row> m_rows;
    QList<TimelineSection> m_sections;
    bool m_emptyTagNotice = false;
    std::optional<LibraryCalendar> m_calendar;
    // The language memo times and durations were written in.
    QLocale m_datesLocale;
    quint64 m_textsGeneration = 0;
    // The zone of the window's calendar: memo times are converted through it rather than one
    // reading of the system's zone each.
    QTimeZone timeZone() const;
    std::function<MemoRowLabel(const Memo &)> m_memoLabel;
};

} // namespace brivalen

#pragma once

#include "app/journal/JournalEntryList.h"
#include "app/library/LibraryTimelineModel.h"

#include <QHash>
#include <QSet>
#include <QStyledItemDelegate>

namespace brivalen {

class JournalRowThumbnails;
class LibraryWindowModel;

// Draws every row of the content column's list (headers, memo and page cards, status rows, the
// home strip and question card, notices, memo tag chips, loading cards) and reports clicks on
// their parts. Names and titles are drawn as plain text.
class LibraryTimelineDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    // The clickable parts of a row.
    enum class Part {
        row,
        anniversary,   // index: which chip
        promptWrite,   // "Écrire là-dessus"
        promptAnother, // "Une autre"
        emptyAction,   // "Tout effacer" or "Nouvelle page"
        dismissError,  // "Fermer"
        memoTag,       // index: which tag
    };
    Q_ENUM(Part)

    explicit LibraryTimelineDelegate(LibraryWindowModel &window, QObject *parent = nullptr);

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;
    // A memo tag chip tells what a click on it does.
    bool helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                   const QModelIndex &index) override;
    // What a click on a memo tag chip does, as its hint says it.
    QString memoTagHint(int which) const;

    // The part of a row under a point of the row's rectangle, with its index for chips.
    QPair<Part, int> partAt(const QRect &rect, const QModelIndex &index, const QPoint &point) const;

    QStringList streakChipTexts() const;

    // What the card of a memo or a page shows in a row's rectangle: its title's and its detail's
    // lines, wrapped to the card's width, the last of each cut short when its text goes on; and
    // the row's height.
    struct CardLines {
        QStringList title;
        QStringList detail;
        int height = 0;
    };
    CardLines cardLines(const QRect &rect, const QModelIndex &index) const;

    // A layout of the list between the two measures only so many of the cards not measured yet
    // (a page's card counts for four, a memo's for one) and gives the others the height of a
    // typical card of their kind, until measure() measures them: a timeline read again with a
    // thousand new rows is laid out without measuring them all at once.
    void beginLayout(int measureLimit);
    void endLayout() { m_measureLimit.reset(); }
    // Whether the last layout gave the row a typical height instead of its own.
    bool isEstimated(const QModelIndex &index) const;
    bool hasEstimates() const { return !m_estimated.isEmpty(); }
    // Measures the card of a row at the width the list was last laid out at; returns what it
    // counts for against a limit.
    int measure(const QModelIndex &index);
    // The height of a row at the width the list was last laid out at, its card measured if it
    // has to be.
    int laidOutHeight(const QModelIndex &index) const;

    // Where the photos of page cards come from; without it, cards show no photo.
    void setThumbnails(JournalRowThumbnails *thumbnails) { m_thumbnails = thumbnails; }
    // The entry card of a page row at a row's width, with its photo when one is at hand.
    JournalEntryLinkDelegate::Layout pageCard(
        const QModelIndex &index, int rowWidth, QImage *photo = nullptr,
        JournalEntryLinkDelegate::Purpose purpose = JournalEntryLinkDelegate::Purpose::show) const;

Q_SIGNALS:
    void partClicked(const QModelIndex &index, LibraryTimelineDelegate::Part part, int which);

private:
    struct Chip {
        QRect rect;
        QString text;
        QString symbol;
        bool selected = false;
    };
    QList<Chip> streakChips(const QRect &rect) const;
    QList<Chip> memoTagChips(const QRect &rect) const;
    QList<Chip> layoutChips(const QRect &rect, const QList<Chip> &chips) const;
    QRect promptButton(const QRect &rect, bool write) const;
    QRect emptyButton(const QRect &rect, const QModelIndex &index) const;
    static bool emptyTimelineHasButton(const QString &title);
    QRect dismissButton(const QRect &rect) const;

    int pageCardHeight(const QModelIndex &index, int rowWidth) const;
    int memoCardHeight(const QModelIndex &index, int rowWidth) const;
    // Whether the layout under way has room to measure a card of that cost (always outside a
    // layout). A card never measured that it has no room for takes a typical height at once,
    // nothing of it made: a timeline of thousands of new rows is laid out in one quick pass.
    bool canMeasure(int cost) const;
    // A typical height for a card not measured yet when the limit is spent, else none.
    std::optional<int> deferred(const QString &itemID, int cost,
                                const std::function<int()> &typical) const;
    // The typical heights of the two kinds of card; a memo's is found once per layout.
    int typicalMemoHeight() const;
    int typicalPageHeight() const;

    LibraryWindowModel &m_window;
    JournalRowThumbnails *m_thumbnails = nullptr;
    // The heights of page cards by file name and of memo cards by item, with what they were
    // measured for: a long timeline asks for every row's height each time the list is laid out.
    struct MeasuredCard {
        size_t key = 0;
        int height = 0;
    };
    mutable QHash<QString, MeasuredCard> m_pageHeights;
    mutable QHash<QString, MeasuredCard> m_memoHeights;
    mutable std::optional<int> m_measureLimit;
    // The items given a typical height by the last layout, and the width it was made at.
    mutable QSet<QString> m_estimated;
    mutable int m_layoutWidth = 0;
    // The height of the page card measured last, for the pages not measured yet.
    mutable int m_typicalPageHeight = 0;
    mutable std::optional<int> m_typicalMemoHeight;
};

} // namespace brivalen

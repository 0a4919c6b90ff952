#pragma once

#include "app/journal/JournalBrowsing.h"
#include "core/notes/JournalSummary.h"

#include <QAbstractListModel>
#include <QHash>
#include <QImage>
#include <QSet>
#include <QStyledItemDelegate>

#include <optional>

namespace brivalen {

// The rows of a journal list: one summary per row, those that match the filter text only, with
// the thumbnails the rows load for themselves when their summary carries none.
class JournalEntryListModel : public QAbstractListModel {
    Q_OBJECT
public:
    enum Role { fileNameRole = Qt::UserRole + 1 };

    JournalEntryListModel(JournalViewContext context, QObject *parent = nullptr);

    const JournalViewContext &context() const { return m_context; }
    void setSummaries(QList<JournalSummary> summaries);
    const QList<JournalSummary> &summaries() const { return m_summaries; }
    void setQuery(const QString &query);
    const QString &query() const { return m_query; }

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    const JournalSummary &summary(int row) const;

    // The thumbnail at hand for a row: the summary's, else the one the row loaded; starts the
    // row's load (cache first, then the revision's photo off the main thread) on a miss.
    // Without load, only what is at hand.
    std::optional<QByteArray> thumbnail(int row, bool load = true) const;
    // The same decoded, once per file name; a null image when the bytes do not decode.
    QImage thumbnailImage(int row, bool load = true) const;
    bool isLoadingThumbnail(const QString &filename) const { return m_loading.contains(filename); }

    // Whether a row shows for the filter text: a blank query shows every row; otherwise the
    // query must be found, ignoring case and diacritics, in the text, the place name, a tag or a
    // collection.
    static bool matches(const JournalSummary &summary, const QString &query);

Q_SIGNALS:
    void thumbnailLoaded(const QString &filename);

private:
    void rebuildRows();
    void loadThumbnail(const JournalSummary &summary) const;
    void applyThumbnail(const QString &filename, const std::optional<QByteArray> &thumbnail);

    JournalViewContext m_context;
    QList<JournalSummary> m_summaries;
    QList<int> m_rows;
    QString m_query;
    mutable QHash<QString, std::optional<QByteArray>> m_detached;
    mutable QHash<QString, QImage> m_images;
    mutable QSet<QString> m_loading;
};

// Draws one journal row as a card: photo, text preview, place, media badges, conflict notice,
// tags and collections, date and backup state.
class JournalEntryLinkDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit JournalEntryLinkDelegate(QObject *parent = nullptr);

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

    // One drawn piece of a card, in card coordinates.
    struct Piece {
        QRect rect;
        QString text;
        QFont font;
        QColor color;
        QString symbol;
        int maximumLines = 0; // 0: no limit
        QString objectName;   // what tests look for
    };
    struct Layout {
        int height = 0;
        QRect photo;
        QRect photoBadge;
        int dividerY = 0;
        QList<Piece> pieces;
        // The backup line: its piece, whose symbol is drawn as the backup badge of this state.
        int backupPiece = -1;
        std::optional<MemoBackupStatus> backup;
    };
    // The card of a row at a width; the texts of the pieces are what the row shows.
    static Layout layout(const JournalEntryListModel &model, int row, int width,
                         const QDateTime &now);
};

} // namespace brivalen

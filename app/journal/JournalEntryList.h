#pragma once

#include "app/journal/JournalBrowsing.h"
#include "core/notes/JournalSummary.h"

#include <QAbstractListModel>
#include <QHash>
#include <QImage>
#include <QSet>
#include <QStyledItemDelegate>

#include <functional>

#include <optional>

namespace brivalen {

// The thumbnails of journal rows: the summary's own, else the one a row loaded (the shared cache
// first, then the revision's photo off the main thread), each decoded once per file name.
class JournalRowThumbnails : public QObject {
public:
    // Told when a load finishes; the owner keeps the result with store() while its row shows.
    using Loaded = std::function<void(const QString &filename, const std::optional<QByteArray> &)>;

    JournalRowThumbnails(AppEnvironment &environment, Loaded loaded, QObject *parent = nullptr);

    // The thumbnail at hand for a summary; starts its load on a miss unless load is false.
    std::optional<QByteArray> thumbnail(const JournalSummary &summary, bool load = true) const;
    // The same decoded; a null image when there is none or the bytes do not decode.
    QImage image(const JournalSummary &summary, bool load = true) const;
    // Whether the thumbnail at hand decodes, without decoding it again: what a row's height
    // needs to know.
    bool hasImage(const JournalSummary &summary) const;
    bool isLoading(const QString &filename) const { return m_loading.contains(filename); }
    // Forgets what the rows no longer listed loaded, and every decoded image.
    void keepOnly(const QSet<QString> &filenames);
    // Keeps a loaded thumbnail for its row and in the shared cache.
    void store(const QString &filename, const std::optional<QByteArray> &thumbnail);

private:
    void load(const JournalSummary &summary) const;

    AppEnvironment &m_environment;
    Loaded m_loaded;
    mutable QHash<QString, std::optional<QByteArray>> m_detached;
    mutable QHash<QString, QImage> m_images;
    mutable QHash<QString, bool> m_decodes;
    mutable QSet<QString> m_loading;
};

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
    bool isLoadingThumbnail(const QString &filename) const
    {
        return m_thumbnails->isLoading(filename);
    }

    // Whether a row shows for the filter text: a blank query shows every row; otherwise the
    // query must be found, ignoring case and diacritics, in the text, the place name, a tag or a
    // collection.
    static bool matches(const JournalSummary &summary, const QString &query);

Q_SIGNALS:
    void thumbnailLoaded(const QString &filename);

private:
    void rebuildRows();
    void applyThumbnail(const QString &filename, const std::optional<QByteArray> &thumbnail);

    JournalViewContext m_context;
    QList<JournalSummary> m_summaries;
    QList<int> m_rows;
    QString m_query;
    JournalRowThumbnails *m_thumbnails;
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
    // What a card is laid out for: to be shown, or only for its height, which leaves out the
    // texts that cannot change it.
    enum class Purpose { show, measure };
    // The card of a summary, with its photo when image is not null; a summary with a thumbnail
    // at hand counts its photos on the photo, not as a badge.
    static Layout layout(const JournalSummary &summary, const QImage &image, bool hasThumbnail,
                         const std::optional<MemoBackupStatus> &backup, int width,
                         const QDateTime &now, Purpose purpose = Purpose::show);
    // Draws a card laid out at the width of rect, from its top left corner.
    static void paintCard(QPainter *painter, const QRect &rect, const Layout &card,
                          const QImage &image, bool selected);
};

} // namespace brivalen

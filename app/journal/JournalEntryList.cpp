/*
 * Turns a list of journal summaries into scrolling cards: filters them by a search text, finds
 * their thumbnails, and measures and paints each card. The model keeps the whole summary list and
 * a second list of the indexes that match the query, and its rows are positions in that second
 * list. Painting a row asks for its thumbnail; a missing one is read on a worker, comes back
 * through applyThumbnail, is stored, and the row is announced as changed. Measuring and painting
 * run the same layout code, which returns placed pieces of text and symbols, so a row's height and
 * its drawing agree as long as both use the same width and data.
 */
#include "app/journal/JournalEntryList.h"

#include "app/kit/AppDisplay.h"
#include "app/kit/AppPalette.h"
#include "app/kit/BackupBadge.h"
#include "app/kit/JournalCard.h"
#include "app/kit/SymbolIcon.h"
#include "app/services/AppEnvironment.h"
#include "app/services/JournalThumbnails.h"
#include "core/foundation/WorkPool.h"
#include "core/journal/JournalEntryStore.h"
#include "core/notes/JournalTextFolding.h"

#include <QAbstractItemView>
#include <QFutureWatcher>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>
#include <QtConcurrent>

namespace brivalen {

namespace {

// A row is taller than its card: 4 pixels stay free above it and 12 below, and those 12 are the
// gap to the next card. Layout and paintCard both count them, so a change here moves both.
constexpr int cardTop = 4;
constexpr int cardBottom = 12;
constexpr int padding = 18;
constexpr int spacing = 12;
constexpr int photoHeight = 180;
constexpr int iconGap = 6;

// Folds only the text searched in. The second argument must already be folded, which lets matches
// fold the query once for all the fields it tries.
bool containsFolded(const QString &text, const QString &folded)
{
    return JournalTextFolding::fold(text).contains(folded);
}

} // namespace

// A finished load is only handed to the callback and not remembered here. Whoever receives it
// calls store() if the result is still wanted.
JournalRowThumbnails::JournalRowThumbnails(AppEnvironment &environment, Loaded loaded,
                                           QObject *parent)
    : QObject(parent)
    , m_environment(environment)
    , m_loaded(std::move(loaded))
{
}

// Looks in the cheapest place first: the summary itself, then the answers kept here, then the
// environment's cache, and only then starts a background read. That read never delivers within
// this call, so the caller gets nothing now and asks again once the load is reported.
std::optional<QByteArray> JournalRowThumbnails::thumbnail(const JournalSummary &summary,
                                                          bool load) const
{
    if (summary.thumbnail)
        return summary.thumbnail;
    // No read could give a picture for these, so they end here and never start a job.
    if (summary.photoCount < 1 || summary.unreadable)
        return std::nullopt;
    const QString &name = summary.file.filename;
    // The value found can itself be empty, which means the entry was looked up and has no
    // thumbnail. Returning it stops the row from starting the same read at every repaint.
    if (const auto found = m_detached.constFind(name); found != m_detached.constEnd())
        return *found;
    const JournalThumbnailCache::Answer cached = m_environment.thumbnails().get(name);
    if (cached) {
        // Kept here as well, so that later questions about this file no longer depend on what the
        // environment's cache still holds.
        m_detached.insert(name, *cached);
        return *cached;
    }
    if (load)
        this->load(summary);
    return std::nullopt;
}

// Goes through thumbnail() even for a photo already decoded, so a row without bytes gives a null
// image and, when load is set, starts its read.
QImage JournalRowThumbnails::image(const JournalSummary &summary, bool load) const
{
    const std::optional<QByteArray> bytes = thumbnail(summary, load);
    if (!bytes)
        return {};
    const QString &name = summary.file.filename;
    if (const auto found = m_images.constFind(name); found != m_images.constEnd())
        return *found;
    const QImage decoded = QImage::fromData(*bytes);
    // Decoded photos are kept for the rows in sight, not for a whole scrolled-through timeline.
    if (m_images.size() >= 200)
        m_images.clear();
    // A failed decode is kept too, as a null image, so broken bytes are not decoded again at each
    // paint.
    m_images.insert(name, decoded);
    // This result outlives the image: it stays when the images are cleared at 200 entries, so
    // hasImage can answer without decoding again.
    m_decodes.insert(name, !decoded.isNull());
    return decoded;
}

// Tells whether the bytes really decode to a picture, not just whether there are bytes. The first
// question about a file may decode it, later ones read the kept result, and no question starts a
// load.
bool JournalRowThumbnails::hasImage(const JournalSummary &summary) const
{
    if (summary.unreadable || !thumbnail(summary, false))
        return false;
    if (const auto found = m_decodes.constFind(summary.file.filename);
        found != m_decodes.constEnd())
        return *found;
    return !image(summary, false).isNull();
}

// Forgets the files that are not in the set. Byte answers and decode results stay for the others,
// so their photos can be decoded again without a new read.
void JournalRowThumbnails::keepOnly(const QSet<QString> &filenames)
{
    // erase() gives the next valid iterator, so the loop advances by itself only when it keeps an
    // entry.
    for (auto it = m_detached.begin(); it != m_detached.end();) {
        if (filenames.contains(it.key()))
            ++it;
        else
            it = m_detached.erase(it);
    }
    for (auto it = m_decodes.begin(); it != m_decodes.end();) {
        if (filenames.contains(it.key()))
            ++it;
        else
            it = m_decodes.erase(it);
    }
    // Images are dropped for kept files too; image() rebuilds each one from its bytes when it is
    // next asked for.
    m_images.clear();
}

// Records an answer, an empty one included. The decoded image and its result belong to the earlier
// bytes and must go, or image() would keep returning the old picture.
void JournalRowThumbnails::store(const QString &filename,
                                 const std::optional<QByteArray> &thumbnail)
{
    m_environment.thumbnails().set(thumbnail, filename);
    m_detached.insert(filename, thumbnail);
    m_images.remove(filename);
    m_decodes.remove(filename);
}

// Reads one entry on the worker pool and makes its thumbnail there. The set of names being loaded
// is changed only before the job starts and after it has finished, outside the worker, so it needs
// no lock.
void JournalRowThumbnails::load(const JournalSummary &summary) const
{
    const QString name = summary.file.filename;
    // A row can be painted many times before its read ends; only the first request starts a job.
    if (m_loading.contains(name))
        return;
    m_loading.insert(name);
    // The job gets its own copies of the store and the file, because the summary is a reference
    // into a list that may be replaced while the job runs.
    const JournalEntryStore store = m_environment.journalStore();
    const JournalEntryFile file = summary.file;
    auto *self = const_cast<JournalRowThumbnails *>(this);
    // The watcher is a child of this object. If this object is destroyed first, the watcher goes
    // with it and the result is never delivered to a dead object.
    auto *watcher = new QFutureWatcher<std::optional<QByteArray>>(self);
    // Connected before setFuture, so that a job which ends at once still reports its end.
    connect(watcher, &QFutureWatcher<std::optional<QByteArray>>::finished, self,
            [self, watcher, name] {
                // deleteLater waits for the event loop, so the watcher is still there when its
                // result is read below.
                watcher->deleteLater();
                // Removed before the callback runs, so that code called from it may request the
                // same file again.
                self->m_loading.remove(name);
                if (self->m_loaded)
                    self->m_loaded(name, watcher->result());
            });
    watcher->setFuture(QtConcurrent::run(&workPool(), [store, file]() -> std::optional<QByteArray> {
        try {
            const JournalEntry entry = store.inventory(file, true).entry;
            if (!entry.photo)
                return std::nullopt;
            return journalThumbnailData(*entry.photo);
        } catch (...) {
            // A failed read gives the same empty result as an entry without a photo. Once stored,
            // it counts as an answer, and the row does not retry at each repaint.
            return std::nullopt;
        }
    }));
}

// The loader is a child of the model, so the callback that captures the model is not called after
// the model is gone.
JournalEntryListModel::JournalEntryListModel(JournalViewContext context, QObject *parent)
    : QAbstractListModel(parent)
    , m_context(context)
    , m_thumbnails(new JournalRowThumbnails(
          context.environment,
          [this](const QString &filename, const std::optional<QByteArray> &thumbnail) {
              applyThumbnail(filename, thumbnail);
          },
          this))
{
}

// Replaces the whole list and applies the current query to it again. This is a full reset, so
// views drop their indexes and row numbers from before no longer hold.
void JournalEntryListModel::setSummaries(QList<JournalSummary> summaries)
{
    beginResetModel();
    m_summaries = std::move(summaries);
    // The names come from the whole list, not from the rows that match, so a search that hides a
    // row does not make it lose its thumbnail.
    QSet<QString> names;
    for (const JournalSummary &summary : std::as_const(m_summaries))
        names.insert(summary.file.filename);
    // Rows that went away forget what they loaded.
    m_thumbnails->keepOnly(names);
    rebuildRows();
    endResetModel();
}

void JournalEntryListModel::setQuery(const QString &query)
{
    if (query == m_query)
        return;
    beginResetModel();
    m_query = query;
    rebuildRows();
    endResetModel();
}

// Must run between beginResetModel and endResetModel, because it changes the row count. With five
// summaries of which the second and fourth match, it gives {1, 3}, so row 1 stands for summary 3.
void JournalEntryListModel::rebuildRows()
{
    m_rows.clear();
    for (int index = 0; index < m_summaries.size(); ++index) {
        if (matches(m_summaries.at(index), m_query))
            m_rows.append(index);
    }
}

// A query matches when its folded form occurs inside one field: the text, the place name, a tag or
// a collection. It has to fit within a single field, so words spread over the text and a tag do
// not match together.
bool JournalEntryListModel::matches(const JournalSummary &summary, const QString &query)
{
    // An empty or blank query shows every entry, unreadable ones included.
    if (query.trimmed().isEmpty())
        return true;
    const QString folded = JournalTextFolding::fold(query);
    if (containsFolded(summary.text, folded))
        return true;
    if (summary.place && containsFolded(summary.place->name, folded))
        return true;
    if (summary.organization) {
        for (const QString &tag : summary.organization->tags)
            if (containsFolded(tag, folded))
                return true;
        for (const QString &collection : summary.organization->collections)
            if (containsFolded(collection, folded))
                return true;
    }
    return false;
}

int JournalEntryListModel::rowCount(const QModelIndex &parent) const
{
    // A list has no nested rows, so any valid parent has none.
    return parent.isValid() ? 0 : int(m_rows.size());
}

// The row counts matching entries only and must be from 0 to rowCount() - 1; nothing here checks
// it. The reference holds only until the summaries are replaced.
const JournalSummary &JournalEntryListModel::summary(int row) const
{
    return m_summaries.at(m_rows.at(row));
}

QVariant JournalEntryListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const JournalSummary &shown = summary(index.row());
    switch (role) {
    case fileNameRole:
        return shown.file.filename;
    case Qt::AccessibleTextRole:
    case Qt::DisplayRole:
        if (shown.unreadable)
            return tr("Souvenir illisible");
        return shown.displayTitle.value_or(QString());
    default:
        return {};
    }
}

std::optional<QByteArray> JournalEntryListModel::thumbnail(int row, bool load) const
{
    return m_thumbnails->thumbnail(summary(row), load);
}

QImage JournalEntryListModel::thumbnailImage(int row, bool load) const
{
    return m_thumbnails->image(summary(row), load);
}

// Receives each finished load. It looks for the file by name, because rows may have been reset or
// filtered since the request and a row number kept from then could point to another entry.
void JournalEntryListModel::applyThumbnail(const QString &filename,
                                           const std::optional<QByteArray> &thumbnail)
{
    int row = -1;
    for (int index = 0; index < m_rows.size(); ++index) {
        if (summary(index).file.filename == filename) {
            row = index;
            break;
        }
    }
    // The row went away or shows another revision now: the result is dropped.
    if (row < 0)
        return;
    // Stored before the signals go out, so that a view repainting in response already finds the
    // bytes and does not start another load.
    m_thumbnails->store(filename, thumbnail);
    Q_EMIT dataChanged(index(row), index(row));
    Q_EMIT thumbnailLoaded(filename);
}

// The card ------------------------------------------------------------------------------------

JournalEntryLinkDelegate::JournalEntryLinkDelegate(QObject *parent)
    : QStyledItemDelegate(parent)
{
    initSymbolResources();
    initSymbolResources();
}

namespace {

// How many lines a text takes, up to a most, wrapped at a width as QFontMetrics::boundingRect
// wraps it with Qt::TextWordWrap.
int wrappedLines(const QString &text, const QFont &font, int width, int most)
{
    QString laid = text;
    // QTextLayout does not break at a newline character, but it does at a line separator. Without
    // this, a text of several paragraphs would count too few lines.
    laid.replace(QLatin1Char('\n'), QChar::LineSeparator);
    QTextLayout layout(laid, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    int lines = 0;
    // Stops at the limit, so the result means "at least this many" when it equals the limit. The
    // caller asks for one more than it shows in order to tell the two cases apart.
    for (; lines < most; ++lines) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        // The width decides where this line ends, and so where the next createLine starts; it must
        // be set before the next turn.
        line.setLineWidth(width);
    }
    layout.endLayout();
    return lines;
}

// Whether a text wrapped at a width takes more than a number of lines, found from its beginning
// alone: a beginning cut after a space breaks into the same lines as the whole text up to its
// last, so one that takes more lines tells it for the whole text, and a page of a few thousand
// characters is never laid out whole for a card that shows four lines of it. False when the
// beginnings tried tell nothing.
bool takesMoreLinesThan(const QString &text, const QFont &font, int width, int lines)
{
    // Tabs are left to the caller's full measurement, as false only means that nothing was
    // decided.
    if (text.contains(QLatin1Char('\t')))
        return false;
    // For 4 lines at a width of 364 and an average character of 8 pixels, the first try is 5 * 45
    // * 5 / 4 = 281 characters. The two minimums of 1 keep a tiny width or font from giving a zero
    // length or a division by zero.
    const QFontMetrics metrics(font);
    // One line more than the limit at the font's average width, and a quarter more.
    qsizetype length =
        qsizetype(lines + 1) * std::max(1, width / std::max(1, metrics.averageCharWidth())) * 5 / 4;
    while (length < text.size()) {
        // Moves the cut forward to just after a space or newline, since a cut inside a word could
        // wrap differently from the whole text.
        qsizetype cut = std::max<qsizetype>(length, 1);
        while (cut < text.size() && text.at(cut - 1) != QLatin1Char(' ') &&
               text.at(cut - 1) != QLatin1Char('\n'))
            ++cut;
        // No break is left before the end, so the beginning would be the whole text; the caller
        // measures that itself.
        if (cut >= text.size())
            return false;
        if (wrappedLines(text.left(cut), font, width, lines + 1) > lines)
            return true;
        // Narrow letters or a wide type estimate can leave the first try too short. Doubling keeps
        // the number of tries small: a cut at 286 is followed by one from 572.
        length = 2 * cut;
    }
    return false;
}

// Collects the pieces of a card from top to bottom. The y position is where the next piece goes,
// and the code using the builder moves it.
struct Builder {
    int width;
    int y;
    QList<JournalEntryLinkDelegate::Piece> pieces;

    // Height of a wrapped text, limited to a number of lines, where 0 means no limit. With a line
    // spacing of 20 and 4 lines, a long text gives 80, while one that is 40 high stays at 40.
    int textHeight(const QFont &font, const QString &text, int available, int lines) const
    {
        const QFontMetrics metrics(font);
        // A text that goes on after its last line shown is as high as its lines shown.
        if (lines > 0 && takesMoreLinesThan(text, font, std::max(1, available), lines))
            return lines * metrics.lineSpacing();
        const int full =
            metrics
                .boundingRect(QRect(0, 0, std::max(1, available), 100000), Qt::TextWordWrap, text)
                .height();
        return lines > 0 ? std::min(full, lines * metrics.lineSpacing()) : full;
    }

    // A text, with a symbol in front when one is given; returns its height.
    int add(int x, int available, const QString &text, const QFont &font, const QColor &color,
            const QString &symbol = {}, int lines = 0, const QString &name = {})
    {
        const QFontMetrics metrics(font);
        // The symbol takes a square as high as one line, then the gap. At a font height of 16 that
        // is 22 pixels, so a text with 364 available wraps at 342. paintCard takes off the same
        // amount, and the two must stay equal or the text would wrap differently from what was
        // measured.
        const int icon = symbol.isEmpty() ? 0 : metrics.height() + iconGap;
        // At least one line high, so a piece with a symbol and no text still has room for the
        // symbol.
        const int height =
            std::max(metrics.height(), textHeight(font, text, available - icon, lines));
        pieces.append({QRect(x, y, available, height), text, font, color, symbol, lines, name});
        return height;
    }
};

} // namespace

// Gathers what the card needs from the model. It asks for thumbnails without loading, so measuring
// a long list does not start a read for each row.
JournalEntryLinkDelegate::Layout
JournalEntryLinkDelegate::layout(const JournalEntryListModel &model, int row, int width,
                                 const QDateTime &now)
{
    const JournalSummary &summary = model.summary(row);
    const QImage image = summary.unreadable ? QImage() : model.thumbnailImage(row, false);
    const bool hasThumbnail = summary.thumbnail.has_value() ||
                              (!summary.unreadable && model.thumbnail(row, false).has_value());
    return layout(summary, image, hasThumbnail,
                  model.context().sync.journalBackupStatus(summary.file), width, now);
}

// Places everything on the card for a given width and adds up its height, drawing nothing.
// Coordinates start at the row's top left corner. A narrower width can wrap more lines and make
// the card higher.
JournalEntryLinkDelegate::Layout
JournalEntryLinkDelegate::layout(const JournalSummary &summary, const QImage &image,
                                 bool hasThumbnail, const std::optional<MemoBackupStatus> &status,
                                 int width, const QDateTime &now, Purpose purpose)
{
    const AppDisplay &display = AppDisplay::shared();
    const QColor primary = journalWindowText(display.traits());
    const QColor secondary = journalColor(JournalColor::secondaryText);
    Layout result;
    Builder builder{width, cardTop, {}};
    // At a width of 400 the text column is 364 wide. The minimum of 1 keeps later measurements
    // valid on a card narrower than its padding.
    const int inner = std::max(1, width - 2 * padding);

    // Only a decoded picture reserves the photo's height, so a card grows by 180 pixels when its
    // picture becomes available.
    if (!image.isNull()) {
        result.photo = QRect(0, builder.y, width, photoHeight);
        if (summary.photoCount >= 2) {
            const QFont font = display.font(AppTextStyle::caption2, QFont::DemiBold);
            const QFontMetrics metrics(font);
            const QString count = QString::number(summary.photoCount);
            const int badgeWidth = 8 + metrics.height() + 4 + metrics.horizontalAdvance(count) + 8;
            const int badgeHeight = metrics.height() + 8;
            // Anchored 10 pixels inside the photo's right and bottom edges, so it moves left as
            // the number gets wider.
            result.photoBadge =
                QRect(width - 10 - badgeWidth, builder.y + photoHeight - 10 - badgeHeight,
                      badgeWidth, badgeHeight);
            // Appended directly, since the badge lies over the photo and must not push down the
            // content below.
            builder.pieces.append({result.photoBadge.adjusted(8, 4, -8, -4), count, font, primary,
                                   QStringLiteral("photo.on.rectangle.angled"), 1,
                                   QStringLiteral("journal.row.photoCount")});
        }
        builder.y += photoHeight;
    }

    builder.y += padding;
    // The main content.
    if (summary.unreadable) {
        builder.y += builder.add(
            padding, inner, tr("Souvenir illisible"), display.font(AppTextStyle::headline), primary,
            QStringLiteral("exclamationmark.doc"), 0, QStringLiteral("journal.row.unreadable"));
    } else {
        const QFont caption = display.font(AppTextStyle::caption);
        if (summary.place) {
            builder.y += builder.add(padding, inner, summary.place->name, caption, primary,
                                     QStringLiteral("mappin.and.ellipse"), 0,
                                     QStringLiteral("journal.row.place"));
            builder.y += spacing;
        }
        const QFont labelFont = display.font(AppTextStyle::body);
        // Lays out a text as a title and a body and moves the builder down itself, unlike the
        // branches below, which add the returned height. Either part may be missing, and the gap
        // of 10 appears only when both are there.
        auto reading = [&](const QString &text, const std::optional<QString> &cached) {
            const JournalReadingText lines = JournalReadingText::of(text, true, cached);
            int height = 0;
            if (!lines.title.isEmpty()) {
                // The entry's one display title, as every other screen names it; a word wider
                // than the card stands whole at a smaller type, never smaller than at the
                // "Normale" size, rather than be cut at the card's edge.
                const QString title = summaryTitle(summary);
                const QFont titleFont = display.fittedFont(
                    AppTextStyle::headline, std::nullopt,
                    title.split(QLatin1Char(' '), Qt::SkipEmptyParts), inner);
                height += builder.add(padding, inner, title, titleFont, primary, {},
                                      display.textSize() == AppTextSize::accessible ? 4 : 3,
                                      QStringLiteral("journal.row.title"));
                builder.y += height;
            }
            if (!lines.body.isEmpty()) {
                if (height > 0) {
                    builder.y += 10;
                    height += 10;
                }
                const int body =
                    builder.add(padding, inner, lines.body, display.font(AppTextStyle::body),
                                primary, {}, 4, QStringLiteral("journal.row.body"));
                builder.y += body;
                height += body;
            }
            return height;
        };
        // The first kind of content found gives the main label, and the rest of the chain is
        // skipped. An entry with text and audio shows its text here, and its audio appears only as
        // a badge further down.
        if (!summary.text.isEmpty()) {
            reading(summary.text, summary.readingPreview);
        } else if (summary.hasAudio) {
            builder.y +=
                builder.add(padding, inner, tr("Entrée audio"), labelFont, primary,
                            QStringLiteral("waveform"), 0, QStringLiteral("journal.row.label"));
        } else if (summary.hasHandwriting) {
            builder.y += builder.add(padding, inner, tr("Note manuscrite"), labelFont, primary,
                                     QStringLiteral("pencil.tip.crop.circle"), 0,
                                     QStringLiteral("journal.row.label"));
        } else if (summary.photoCount >= 1) {
            builder.y +=
                builder.add(padding, inner, tr("Photo du souvenir"), labelFont, primary,
                            QStringLiteral("photo"), 0, QStringLiteral("journal.row.label"));
        } else if (summary.attachmentFilename) {
            builder.y +=
                builder.add(padding, inner, *summary.attachmentFilename, labelFont, primary,
                            QStringLiteral("doc"), 0, QStringLiteral("journal.row.label"));
        } else if (summary.boardTitle) {
            builder.y += builder.add(padding, inner, *summary.boardTitle, labelFont, primary,
                                     QStringLiteral("doc"), 0, QStringLiteral("journal.row.label"));
        }

        // Media badges, side by side.
        QList<std::pair<QString, QString>> badges;
        // The number of photos is written here only while the row has no thumbnail to show for
        // them.
        if (summary.photoCount >= 1 && !hasThumbnail)
            badges.append(
                {tr("%n photos", nullptr, int(summary.photoCount)), QStringLiteral("photo")});
        if (summary.hasAudio)
            badges.append({tr("Audio"), QStringLiteral("waveform")});
        if (summary.hasHandwriting)
            badges.append({tr("Note manuscrite"), QStringLiteral("pencil.tip.crop.circle")});
        if (!badges.isEmpty()) {
            builder.y += spacing;
            const QFontMetrics metrics(caption);
            int x = padding;
            for (const auto &[text, symbol] : badges) {
                // One line for symbol, gap and text, with two spare pixels. At a font height of 16
                // and a text of 40 the badge is 64 wide, so the next one starts at 18 + 64 + 12 =
                // 94.
                const int badgeWidth =
                    metrics.height() + iconGap + metrics.horizontalAdvance(text) + 2;
                builder.pieces.append({QRect(x, builder.y, badgeWidth, metrics.height()), text,
                                       caption, secondary, symbol, 1,
                                       QStringLiteral("journal.row.badge")});
                x += badgeWidth + spacing;
            }
            builder.y += metrics.height();
        }

        if (summary.hasConflict) {
            builder.y += spacing;
            const QColor warning = journalColor(JournalColor::warning);
            builder.y += builder.add(
                padding, inner, journalVersionText(summary.versionIndex, summary.versionCount),
                display.font(AppTextStyle::caption, QFont::DemiBold), warning,
                QStringLiteral("doc.on.doc"), 1, QStringLiteral("journal.row.version"));
            if (summary.updatedAt) {
                builder.y += 2;
                const QFont small = display.font(AppTextStyle::caption2);
                // Puts the date under the version's text rather than under its symbol.
                const int indent = QFontMetrics(caption).height() + iconGap;
                builder.y += builder.add(
                    padding + indent, inner - indent,
                    tr("Modifiée le %1").arg(journalAbbreviatedDate(*summary.updatedAt, true)),
                    small, secondary, {}, 1, QStringLiteral("journal.row.modified"));
            }
        }

        if (summary.organization && (!summary.organization->tags.isEmpty() ||
                                     !summary.organization->collections.isEmpty())) {
            builder.y += spacing;
            // Tags and collections are 4 pixels apart only when both are present; the larger gap
            // above belongs to whichever comes first.
            bool first = true;
            if (!summary.organization->tags.isEmpty()) {
                builder.y += builder.add(
                    padding, inner, summary.organization->tags.join(QStringLiteral(" · ")), caption,
                    secondary, QStringLiteral("tag"), 2, QStringLiteral("journal.row.tags"));
                first = false;
            }
            if (!summary.organization->collections.isEmpty()) {
                if (!first)
                    builder.y += 4;
                builder.y += builder.add(
                    padding, inner, summary.organization->collections.join(QStringLiteral(" · ")),
                    caption, secondary, QStringLiteral("square.stack"), 2,
                    QStringLiteral("journal.row.collections"));
            }
        }
    }
    builder.y += padding;
    result.dividerY = builder.y;

    // Footer: the date, and "À venir" for a date still to come.
    builder.y += 12;
    const QFont footer = display.font(AppTextStyle::caption2, QFont::Medium);
    // Without a creation date the footer keeps its line, with the book symbol and no text.
    if (!summary.createdAt) {
        builder.y +=
            builder.add(padding, inner, QString(), footer, secondary, QStringLiteral("book.closed"),
                        1, QStringLiteral("journal.row.date"));
    } else {
        // The document's own kind decides when there is one; otherwise the folder does, and
        // anything outside "pages/" counts as a journal entry.
        const bool isJournal = summary.document
                                   ? summary.document->kind == JournalDocument::Kind::journal
                                   : !summary.file.directory.startsWith(QStringLiteral("pages/"));
        // A past date's text takes one line whatever it says: it is only written to be shown.
        const bool isUpcoming = *summary.createdAt > now;
        // An upcoming date needs its real text even when only measuring, because its width decides
        // whether "À venir" fits beside it or adds a line below.
        const QString date = purpose == Purpose::measure && !isUpcoming
                                 ? QString()
                                 : journalAbbreviatedDate(*summary.createdAt, !isJournal);
        // Within the card: at a smaller type where the text size's would run past its edge,
        // in a line as high as the text size's, which the card is measured with.
        const QFontMetrics metrics(footer);
        // Fitted to two pixels less than the column, because the same two pixels are added back to
        // the piece's width below.
        const QFont dateFont =
            display.fittedFont(AppTextStyle::caption2, QFont::Medium, {date}, inner - 2);
        const int dateWidth =
            std::min(QFontMetrics(dateFont).horizontalAdvance(date) + 2, inner);
        builder.pieces.append({QRect(padding, builder.y, dateWidth, metrics.height()),
                               date,
                               dateFont,
                               secondary,
                               {},
                               1,
                               QStringLiteral("journal.row.date")});
        int footerHeight = metrics.height();
        if (isUpcoming) {
            const QFont upcoming = display.font(AppTextStyle::caption2, QFont::DemiBold);
            const QString text = tr("À venir");
            const QFontMetrics upcomingMetrics(upcoming);
            const int upcomingWidth =
                upcomingMetrics.height() + iconGap + upcomingMetrics.horizontalAdvance(text) + 2;
            // Beside the date where both fit in the card, under it otherwise.
            QPoint at(padding + dateWidth + 8, builder.y);
            // With a column ending at 382, a date 100 wide puts the label at 126, and a label of
            // 90 ends at 216 and stays beside it. After a date 300 wide it would start at 326 and
            // end at 416, so it goes below and the footer grows by 4 plus its height.
            if (at.x() + upcomingWidth > padding + inner) {
                at = QPoint(padding, builder.y + metrics.height() + 4);
                footerHeight += 4 + upcomingMetrics.height();
            }
            builder.pieces.append({QRect(at, QSize(upcomingWidth, upcomingMetrics.height())), text,
                                   upcoming, journalColor(JournalColor::accent),
                                   QStringLiteral("calendar.badge.clock"), 1,
                                   QStringLiteral("journal.entry.upcoming")});
        }
        builder.y += footerHeight;
    }
    builder.y += 12;

    const std::optional<JournalBackupLabel> backup = JournalBackupLabel::of(status);
    if (backup) {
        builder.y += builder.add(padding, inner, backup->text, display.font(AppTextStyle::caption),
                                 backup->warning ? journalColor(JournalColor::warning) : secondary,
                                 BackupBadge::symbol(backup->status), 1,
                                 QStringLiteral("journal.row.backup"));
        // Taken right after the piece is added, while it is the last one. paintCard compares
        // against this index to draw the backup badge instead of a plain symbol.
        result.backupPiece = int(builder.pieces.size()) - 1;
        result.backup = backup->status;
        builder.y += 8;
    }
    result.pieces = builder.pieces;
    // Includes the free space below the card, so this is the row's height and not the card's.
    result.height = builder.y + cardBottom;
    return result;
}

QSize JournalEntryLinkDelegate::sizeHint(const QStyleOptionViewItem &option,
                                         const QModelIndex &index) const
{
    const auto *model = qobject_cast<const JournalEntryListModel *>(index.model());
    if (!model)
        return QStyledItemDelegate::sizeHint(option, index);
    // Rows take the whole width of the list.
    int width = option.rect.width();
    // The viewport's width is used because the option's rectangle may not hold the row's final
    // width when a size is asked for. Paint lays the card out again at its own rectangle's width,
    // and if the two differed, text could wrap to a height the row does not have.
    if (const auto *view = qobject_cast<const QAbstractItemView *>(option.widget))
        width = view->viewport()->width();
    // Keeps a view that has not been sized yet from measuring cards at a width near zero, where
    // every word would take a line.
    width = std::max(200, width);
    return {width, layout(*model, index.row(), width, QDateTime::currentDateTimeUtc()).height};
}

void JournalEntryLinkDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                     const QModelIndex &index) const
{
    const auto *model = qobject_cast<const JournalEntryListModel *>(index.model());
    if (!model)
        return;
    // A row on screen loads its missing thumbnail.
    model->thumbnail(index.row());
    const Layout card =
        layout(*model, index.row(), option.rect.width(), QDateTime::currentDateTimeUtc());
    // The layout above has just decoded this photo, so asking for it again finds the kept image.
    paintCard(painter, option.rect, card,
              card.photo.isNull() ? QImage() : model->thumbnailImage(index.row()),
              option.state & QStyle::State_Selected);
}

// Draws a finished layout in order: background, selection tint, photo, pieces, divider, border. It
// measures no text again, so the rectangle must have the width the layout was made for.
void JournalEntryLinkDelegate::paintCard(QPainter *painter, const QRect &rect, const Layout &card,
                                         const QImage &image, bool selected)
{
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    // Layout coordinates start at the row's corner, so from here on they can be used unchanged.
    painter->translate(rect.topLeft());

    // The half pixel puts the centre of the 1-pixel border in the middle of a pixel, which keeps
    // it sharp with antialiasing. For a height of 300 the outline runs from 4.5 to 287.5.
    const QRectF outline(0.5, cardTop + 0.5, rect.width() - 1,
                         card.height - cardTop - cardBottom - 1);
    QPainterPath shape;
    shape.addRoundedRect(outline, JournalCard::cornerRadius, JournalCard::cornerRadius);
    painter->fillPath(shape, journalColor(JournalColor::cardFill));
    if (selected)
        painter->fillPath(shape, QColor(journalColor(JournalColor::accent).red(),
                                        journalColor(JournalColor::accent).green(),
                                        journalColor(JournalColor::accent).blue(), 28));

    if (!card.photo.isNull()) {
        painter->save();
        // Gives the photo the card's rounded top corners.
        painter->setClipPath(shape);
        // Scaled to fill, centred, cut to the frame.
        const QSize scaled = image.size().scaled(card.photo.size(), Qt::KeepAspectRatioByExpanding);
        // QRect::center rounds down for even sizes, and the added 1 makes up for it: in a frame
        // from 4 to 183 the centre is given as 93, and a height of 300 starts at -56, 60 above the
        // frame.
        const QRect target(card.photo.center().x() - scaled.width() / 2 + 1,
                           card.photo.center().y() - scaled.height() / 2 + 1, scaled.width(),
                           scaled.height());
        // Intersected with the clip already set; replacing it would bring back square corners.
        painter->setClipRect(card.photo, Qt::IntersectClip);
        painter->drawImage(target, image);
        painter->restore();
        if (!card.photoBadge.isNull()) {
            QPainterPath capsule;
            capsule.addRoundedRect(card.photoBadge, card.photoBadge.height() / 2.0,
                                   card.photoBadge.height() / 2.0);
            QColor material = journalColor(JournalColor::cardFill);
            material.setAlpha(220);
            // Filled before the pieces are drawn, as the count itself is one of them and must lie
            // on top.
            painter->fillPath(capsule, material);
        }
    }

    for (qsizetype index = 0; index < card.pieces.size(); ++index) {
        const Piece &piece = card.pieces[index];
        painter->setFont(piece.font);
        painter->setPen(piece.color);
        QRect textRect = piece.rect;
        if (!piece.symbol.isEmpty()) {
            const int size = QFontMetrics(piece.font).height();
            if (index == card.backupPiece && card.backup) {
                BackupBadge::paint(
                    painter, QRect(textRect.left() + 1, textRect.top() + 1, size - 2, size - 2),
                    *card.backup);
            } else {
                // Made for the device's pixel ratio, so the symbol stays sharp on a high-density
                // screen.
                const QPixmap icon = symbolPixmap(piece.symbol, size - 2, piece.color,
                                                  painter->device()->devicePixelRatioF());
                painter->drawPixmap(textRect.left() + 1, textRect.top() + 1, icon);
            }
            textRect.setLeft(textRect.left() + size + iconGap);
        }
        painter->save();
        // The whole text is drawn, even when the layout limited its lines; this clip is what hides
        // the lines past the piece's height. It is undone after each piece so that it does not cut
        // the next one.
        painter->setClipRect(textRect);
        painter->drawText(textRect, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, piece.text);
        painter->restore();
    }

    QColor stroke = journalColor(JournalColor::cardStroke);
    painter->setPen(QPen(stroke, 1));
    painter->drawLine(QPointF(padding, card.dividerY + 0.5),
                      QPointF(rect.width() - padding, card.dividerY + 0.5));
    stroke.setAlphaF(JournalCard::borderOpacity);
    painter->setPen(QPen(stroke, 1));
    painter->setBrush(Qt::NoBrush);
    // Drawn last, so the border stays visible over the edges of the photo.
    painter->drawPath(shape);
    painter->restore();
}

} // namespace brivalen

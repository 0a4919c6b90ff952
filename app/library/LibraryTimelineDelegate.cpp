/*
 * Lays out, draws and hit-tests the rows of the library timeline. The geometry helpers at the top
 * turn a row's rect and texts into positions, and sizeHint, paint and partAt call the same
 * helpers, so a row is measured, drawn and clicked at the same places. Memo and page heights are
 * kept under a key of what they depend on. beginLayout sets a limit on measuring: once it is
 * spent, a card not yet measured gets a typical height and its ID goes into m_estimated, until
 * measure works out the real one. Even const methods write to this shared state, and measure
 * relies on the row width the last sizeHint left behind.
 */
#include "app/library/LibraryTimelineDelegate.h"
#include "app/library/LibraryResources.h"

#include "app/journal/JournalBrowsing.h"
#include "app/kit/AppDisplay.h"
#include "app/kit/AppPalette.h"
#include "app/kit/BackupBadge.h"
#include "app/kit/LineLimitedLabel.h"
#include "app/kit/SymbolIcon.h"
#include "app/library/LibraryWindowModel.h"
#include "app/services/LibraryModel.h"
#include "app/services/SyncControl.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QHash>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>

#include <algorithm>

namespace brivalen {

namespace {

using Kind = LibraryTimelineModel::RowKind;

// The gap between a row's edge and its content on both sides. Measuring, painting and hit testing
// each subtract it themselves, so a different margin for one of them would pull the others out of
// line.
constexpr int sideMargin = 12;

QFont font(AppTextStyle style, std::optional<QFont::Weight> weight = std::nullopt)
{
    return AppDisplay::shared().font(style, weight);
}

// The height of one line of a style at the text size in force. Every row of a long timeline asks
// for it when the list is laid out: it is measured once per font.
int lineHeight(AppTextStyle style, std::optional<QFont::Weight> weight = std::nullopt)
{
    // Keyed by the finished font rather than by the style: after a change of text size the same
    // style gives another font, which misses here and is measured anew instead of returning the
    // old height.
    static QHash<QFont, int> measured;
    const QFont styled = font(style, weight);
    if (const auto found = measured.constFind(styled); found != measured.constEnd())
        return *found;
    // Keeps the table small when many text sizes are tried in turn. Dropping everything costs no
    // more than measuring the fonts in use once more.
    if (measured.size() >= 64)
        measured.clear();
    const int height = QFontMetrics(styled).height();
    measured.insert(styled, height);
    return height;
}

// A chip is 36 points tall, or its text's line and a margin at larger text sizes.
int chipHeight()
{
    // The 16 is 8 points above and below the text. A line of 17 gives 33, so the chip stays at 36;
    // a line of 24 gives 40.
    return std::max(36, lineHeight(AppTextStyle::caption, QFont::Medium) + 16);
}

QColor color(JournalColor name)
{
    return journalColor(name);
}

Kind kindOf(const QModelIndex &index)
{
    return Kind(index.data(LibraryTimelineModel::KindRole).toInt());
}

// The outline is half a point wide and its pen stays on the painter, so a caller that draws text
// afterwards has to set its own pen first.
void fillRounded(QPainter *painter, const QRectF &rect, qreal radius, const QColor &fill,
                 const std::optional<QColor> &stroke = std::nullopt)
{
    QPainterPath path;
    path.addRoundedRect(rect, radius, radius);
    painter->fillPath(path, fill);
    if (stroke) {
        painter->setPen(QPen(*stroke, 0.5));
        painter->drawPath(path);
    }
}

// The symbol is a square of the rect's shorter side, at its left edge and centred in its height:
// in a rect 16 wide and 32 tall at y 0 it is 16 by 16 and starts at y 7. The pixmap is asked for
// at the device's pixel ratio, so it stays sharp on dense screens.
void drawSymbol(QPainter *painter, const QString &name, const QRect &rect, const QColor &tint)
{
    const int size = std::min(rect.width(), rect.height());
    painter->drawPixmap(QRect(rect.x(), rect.center().y() - size / 2, size, size),
                        symbolPixmap(name, size, tint, painter->device()->devicePixelRatioF()));
}

// The height of a text wrapped between words. A width of zero or less, as in a very narrow column,
// counts as 1, and the 10000 is just more height than a text here is expected to need.
int textHeight(const QFont &font, int width, const QString &text)
{
    return QFontMetrics(font)
        .boundingRect(QRect(0, 0, std::max(width, 1), 10000), Qt::TextWordWrap, text)
        .height();
}

// Where the parts of the empty timeline go in its row: a card in the agenda, else the bare
// list; the symbol, the title and the text or button below, 14 points apart, texts wrapped.
struct EmptyTimelineGeometry {
    // Set in the agenda alone; paint draws the card's background when it is there.
    std::optional<QRect> card;
    QRect symbol;
    QFont titleFont;
    QRect title;
    QRect second; // the button, or the text
    // The height of the whole row, with the 4 points above and below the content.
    int height = 0;
};

// Reads the position and width of the row but not its height, so sizeHint can pass a rect of no
// height and get the places paint will use. In an agenda row at y 0 the symbol is at 4 + 44 = 48
// and the title at 48 + 26 + 14 = 88. With a title 30 tall the button is at 132, and the row is
// 212 high.
EmptyTimelineGeometry emptyTimelineGeometry(const QRect &rect, bool agenda, bool button,
                                            const QString &title, const QString &detail)
{
    EmptyTimelineGeometry made;
    const int padding = agenda ? 44 : 28;
    QRect area = rect.adjusted(sideMargin, 4, -sideMargin, 0);
    if (agenda) {
        made.card = area;
        // The texts keep 24 points from the card's sides. The card was copied before this, so it
        // keeps the full width.
        area.adjust(24, 0, -24, 0);
    }
    const int symbolSize = agenda ? 26 : 32;
    int y = area.y() + padding;
    made.symbol = QRect(area.center().x() - symbolSize / 2, y, symbolSize, symbolSize);
    y += symbolSize + 14;
    if (agenda) {
        made.titleFont = font(AppTextStyle::title3);
        // The hint guides the choice of a substitute where the system knows no family by the
        // generic name set next.
        made.titleFont.setStyleHint(QFont::Serif);
        made.titleFont.setFamilies({QStringLiteral("serif")});
    } else {
        made.titleFont = font(AppTextStyle::title2, QFont::DemiBold);
    }
    const int titleHeight = textHeight(made.titleFont, area.width(), title);
    made.title = QRect(area.x(), y, area.width(), titleHeight);
    y += titleHeight + 14;
    if (button) {
        const int width = QFontMetrics(font(AppTextStyle::body)).horizontalAdvance(detail) + 40;
        made.second = QRect(area.center().x() - width / 2, y, width, 32);
    } else {
        made.second = QRect(area.x(), y, area.width(),
                            textHeight(font(AppTextStyle::body), area.width(), detail));
    }
    // QRect's bottom() is the last row of pixels inside the rect, so 1 is added to get the first
    // one below. The card's bottom is set to y - 1 for the same reason.
    y = made.second.bottom() + 1 + padding;
    made.height = y - rect.y() + 4;
    if (made.card)
        made.card->setBottom(y - 1);
    return made;
}

// The question card's texts within its content's width: each made smaller where it must be, down
// to the "Normale" size, rather than cut.
QString promptWriteText()
{
    return libraryText(QT_TRANSLATE_NOOP("LibraryView", "Écrire là-dessus"));
}

QString promptAnotherText()
{
    return libraryText(QT_TRANSLATE_NOOP("LibraryView", "Une autre"));
}

// The 28 is the room promptWriteWidth adds around the text, 14 on each side. Both have to change
// together, or the text is fitted to another width than its button has.
QFont promptWriteFont(int content)
{
    return AppDisplay::shared().fittedFont(AppTextStyle::body, std::nullopt, {promptWriteText()},
                                           content - 28);
}

// Works like promptWriteFont, with the 16 points that promptAnotherWidth adds.
QFont promptAnotherFont(int content)
{
    return AppDisplay::shared().fittedFont(AppTextStyle::subheadline, std::nullopt,
                                           {promptAnotherText()}, content - 16);
}

// As wide as its text and margins, but never wider than the card's content: a text of 120 gives
// 148, and in a content of 130 the button is 130.
int promptWriteWidth(int content)
{
    return std::min(
        content, QFontMetrics(promptWriteFont(content)).horizontalAdvance(promptWriteText()) + 28);
}

int promptAnotherWidth(int content)
{
    return std::min(
        content,
        QFontMetrics(promptAnotherFont(content)).horizontalAdvance(promptAnotherText()) + 16);
}

// The question card's buttons stack with the largest text size, and where they do not stand side
// by side.
bool promptButtonsStacked(int content)
{
    // The 16 is the gap between the buttons, as in promptButton. Buttons of 148 and 96 need 260:
    // they stand side by side in a content of 260 and stack in one of 259. sizeHint and
    // promptButton both ask here, so the row's height and the places of the buttons agree.
    return AppDisplay::shared().textSize() == AppTextSize::accessible ||
           promptWriteWidth(content) + 16 + promptAnotherWidth(content) > content;
}

// The question in a serif face, as large as its style where its longest word fits the card,
// smaller where it must be, down to the "Normale" size.
QFont promptTitleFont(int content, const QString &title)
{
    QFont serif = font(AppTextStyle::title3);
    serif.setStyleHint(QFont::Serif);
    serif.setFamilies({QStringLiteral("serif")});
    const double least = journalFont(serif, AppTextStyle::title3, 1.0).pointSizeF();
    // Wrapping breaks between words, so a single word wider than the card is what would stick out.
    // A title without words fits at once and keeps the full size.
    const QStringList words = title.split(u' ', Qt::SkipEmptyParts);
    while (serif.pointSizeF() > least) {
        const QFontMetrics metrics(serif);
        const bool fits = std::all_of(words.cbegin(), words.cend(), [&](const QString &word) {
            return metrics.horizontalAdvance(word) <= content;
        });
        if (fits)
            break;
        // Each step takes 5 percent off, and the floor makes the loop end exactly at the least
        // size. From 20 with a least size of 15 it tries 20, 19, 18.05, 17.15, 16.29 and 15.48,
        // then settles on 15, since 14.70 would be too small.
        serif.setPointSizeF(std::max(least, serif.pointSizeF() * 0.95));
    }
    return serif;
}

// A memo's title takes up to 2 lines, a page's up to 3, either up to 4 at the largest text size;
// a memo's detail line takes one line and a page's date and version two, either as many as they
// need at the largest size.
int titleLineLimit(bool memo)
{
    if (AppDisplay::shared().textSize() == AppTextSize::accessible)
        return 4;
    return memo ? 2 : 3;
}

int detailLineLimit(bool memo)
{
    // 1000 lines stand for no limit in practice, as lineLimitedLines needs a number.
    if (AppDisplay::shared().textSize() == AppTextSize::accessible)
        return 1000;
    return memo ? 1 : 2;
}

// What measuring a card counts for against the list's limit: a page's card lays out more text.
constexpr int memoMeasureCost = 1;
// With a limit of 10, two pages leave 2, which is too little for a third page but enough for two
// memos.
constexpr int pageMeasureCost = 4;

// A card's padding above and below its text, and the gap between its title and its detail.
constexpr int cardPadding = 14;
constexpr int cardTextSpacing = 2;

// Where the parts of a memo's or a page's card go in its row: the symbol, the backup badge of a
// memo, and the title and detail lines, wrapped to the text's width, centred in the card.
struct CardGeometry {
    QRect card;
    QRect symbol;
    // Empty when the memo has no backup state to show; the text then gets the badge's room.
    std::optional<QRect> badge;
    QRect text;
    QStringList title;
    QStringList detail;
    // The height the row needs, with the margins above and below the card.
    int height = 0;
};

// The width of a card's text in a row of the given width.
int cardTextWidth(int rowWidth, bool badge)
{
    // The symbol gives its room to the text at the largest text size.
    const bool symbol = AppDisplay::shared().textSize() != AppTextSize::accessible;
    // The left padding of 18, the symbol, and 12 between it and the text. cardGeometry computes
    // the same offset to place the text, so the two must stay equal.
    const int textLeft = symbol ? 18 + symbolSize(26) + 12 : 18;
    // With a symbol 26 wide, a row of 400 leaves 400 - 24 - 56 - 18 = 302 for the text. A badge
    // takes 18 and a gap of 8, which leaves 276.
    return rowWidth - 2 * sideMargin - textLeft - 18 - (badge ? 18 + 8 : 0);
}

// The height of a card's title and detail block, and of its row, from their numbers of lines.
struct CardHeights {
    int block = 0;
    int row = 0;
};

CardHeights cardHeights(qsizetype titleLines, qsizetype detailLines)
{
    CardHeights heights;
    // An empty text still counts as one line, here and where the card is painted, so cards with
    // and without a title keep the same rhythm.
    const int titleHeight = int(std::max<qsizetype>(1, titleLines)) *
                            QFontMetrics(font(AppTextStyle::body)).lineSpacing();
    const int detailHeight = int(std::max<qsizetype>(1, detailLines)) *
                             QFontMetrics(font(AppTextStyle::caption)).lineSpacing();
    heights.block = titleHeight + cardTextSpacing + detailHeight;
    // Never lower than a card whose title and detail each take one half of its text area.
    const int halves =
        2 * std::max(lineHeight(AppTextStyle::body), lineHeight(AppTextStyle::caption));
    // The 4 and the 10 are the space above and below the card that cardGeometry takes off again.
    // With lines of 20 and 16, one of each makes a block of 38. The halves need 40, so the row is
    // 4 + 14 + 40 + 14 + 10 = 82. A second title line makes the block 58 and the row 100.
    heights.row =
        std::max(78, 4 + cardPadding + std::max(heights.block, halves) + cardPadding + 10);
    return heights;
}

// Serves both measuring and painting. The texts are wrapped first, as their line counts give the
// row's height, and the parts are then placed in the card.
CardGeometry cardGeometry(const QRect &rect, bool memo, bool badge, const QString &title,
                          const QString &detail)
{
    CardGeometry made;
    const bool symbol = AppDisplay::shared().textSize() != AppTextSize::accessible;
    const int symbolSide = symbol ? symbolSize(26) : 0;
    const int textLeft = symbol ? 18 + symbolSide + 12 : 18;
    const int textWidth = cardTextWidth(rect.width(), badge);
    made.title = lineLimitedLines(title, font(AppTextStyle::body), textWidth, titleLineLimit(memo));
    made.detail =
        lineLimitedLines(detail, font(AppTextStyle::caption), textWidth, detailLineLimit(memo));
    const CardHeights heights = cardHeights(made.title.size(), made.detail.size());
    const int block = heights.block;
    made.height = heights.row;
    // Drawn in the row the list gives it; measured in a row of no height.
    made.card = rect.adjusted(sideMargin, 4, -sideMargin, -10);
    // The margins taken from a rect of no height leave a negative one, so the card gets the height
    // it will have once the list uses the measured row.
    if (rect.height() <= 0)
        made.card.setHeight(made.height - 4 - 10);
    made.symbol = QRect(made.card.x() + 18, made.card.y(), symbolSide, made.card.height());
    const QRect area = made.card.adjusted(textLeft, cardPadding, -18, -cardPadding);
    // cardTextWidth has already taken this room from the text, so the badge and the lines do not
    // overlap.
    if (badge)
        made.badge = QRect(area.right() - 18, made.card.y(), 18, made.card.height());
    // Centres the block in the padded card: a block of 38 in an area of 60 starts 11 lower. In a
    // row that is still too low for its text, for example one with an estimated height, the block
    // starts at the top padding instead of above it.
    made.text = QRect(area.x(), area.y() + std::max(0, (area.height() - block) / 2),
                      std::max(textWidth, 1), block);
    return made;
}

// What the card of a memo or a page row shows, with what its memo's label tells: the player's
// memo and its backup state. Without its symbol, at the largest text size, the player's memo says
// so first in its detail line.
struct CardTexts {
    bool memo = false;
    std::optional<MemoRowLabel> label;
    QString title;
    QString detail;
};

CardTexts cardTexts(const QModelIndex &index)
{
    CardTexts texts;
    texts.memo = kindOf(index) == Kind::memo;
    // The checks run in this order so that the model's rows are read just for a memo of a
    // LibraryTimelineModel. For anything else the label stays empty and the card shows neither
    // playback nor backup.
    if (const auto *timeline = qobject_cast<const LibraryTimelineModel *>(index.model());
        texts.memo && timeline && timeline->rows().at(index.row()).item)
        texts.label = timeline->memoLabel(timeline->rows().at(index.row()).item->memo());
    texts.detail = index.data(LibraryTimelineModel::DetailRole).toString();
    if (texts.label && texts.label->isPlaying &&
        AppDisplay::shared().textSize() == AppTextSize::accessible)
        texts.detail = libraryText(QT_TRANSLATE_NOOP("LibraryView", "En lecture")) +
                       QStringLiteral(" · ") + texts.detail;
    texts.title = index.data(LibraryTimelineModel::TitleRole).toString();
    return texts;
}

// The same layout, with the texts taken from the row. It can hand the memo's label back, so that
// paint uses the very label the layout was made from.
CardGeometry cardGeometry(const QRect &rect, const QModelIndex &index,
                          std::optional<MemoRowLabel> *label = nullptr)
{
    const CardTexts texts = cardTexts(index);
    if (label)
        *label = texts.label;
    // The badge has a place exactly when the label has a backup state. paint relies on this when
    // it reads the state after checking the badge alone.
    return cardGeometry(rect, texts.memo, texts.label && texts.label->backup, texts.title,
                        texts.detail);
}

} // namespace

LibraryTimelineDelegate::LibraryTimelineDelegate(LibraryWindowModel &window, QObject *parent)
    : QStyledItemDelegate(parent)
    , m_window(window)
{
}

QStringList LibraryTimelineDelegate::streakChipTexts() const
{
    // The texts come from the chips that are painted, so they cannot differ from them. The rect
    // matters little, as layoutChips neither wraps nor drops chips that run past its width.
    QStringList texts;
    for (const Chip &chip : streakChips(QRect(0, 0, 10000, chipHeight())))
        texts.append(chip.text);
    return texts;
}

// Places the chips in one line from the left, 10 points apart. In a row at x 0 the first is at 16;
// with a text of 80 and a symbol of 14 it is 80 + 24 + 14 + 6 = 124 wide, so the next is at 150.
QList<LibraryTimelineDelegate::Chip>
LibraryTimelineDelegate::layoutChips(const QRect &rect, const QList<Chip> &chips) const
{
    QList<Chip> placed;
    const QFontMetrics metrics(font(AppTextStyle::caption, QFont::Medium));
    int x = rect.x() + sideMargin + 4;
    for (Chip chip : chips) {
        // The 24 is the 12 points on each side, and the 6 the gap after the symbol. paint insets
        // the chip's content by the same amounts, so a change here without one there would cut or
        // shift the text.
        const int width = metrics.horizontalAdvance(chip.text) + 24 +
                          (chip.symbol.isEmpty() ? 0 : symbolSize(14) + 6);
        const int height = chipHeight();
        chip.rect = QRect(x, rect.center().y() - height / 2, width, height);
        x += width + 10;
        placed.append(chip);
    }
    return placed;
}

// The order is fixed: the streak first when there is one, then up to four anniversaries in the
// state's order. partAt counts on this to turn a chip's position into an anniversary's index.
QList<LibraryTimelineDelegate::Chip> LibraryTimelineDelegate::streakChips(const QRect &rect) const
{
    const LibraryWindowState &state = m_window.state();
    QList<Chip> chips;
    if (state.rhythm.current >= 1)
        chips.append({{},
                      QCoreApplication::translate("LibraryView", "%n jour(s) de suite", nullptr,
                                                  int(state.rhythm.current)),
                      QStringLiteral("flame.fill"),
                      true});
    // Read once, so that the anniversaries are counted from the same moment even around midnight.
    const QDateTime now = state.now();
    for (qsizetype i = 0; i < std::min<qsizetype>(4, state.anniversaries.size()); ++i) {
        const JournalSummary &summary = state.anniversaries[i];
        // A page without a creation date counts as 0 years.
        const qint64 years =
            summary.createdAt
                ? JournalRhythm::anniversaryYears(*summary.createdAt, now, state.calendar)
                : 0;
        chips.append(
            {{},
             QCoreApplication::translate("LibraryView", "Il y a %n an(s)", nullptr, int(years)),
             QStringLiteral("clock.arrow.circlepath"),
             false});
    }
    return layoutChips(rect, chips);
}

// One chip per tag in the order of the list inputs, so the index partAt reports for a chip is also
// the tag's place in memoTags.
QList<LibraryTimelineDelegate::Chip> LibraryTimelineDelegate::memoTagChips(const QRect &rect) const
{
    QList<Chip> chips;
    const TimelineListInputs inputs = m_window.listInputs();
    for (const QString &tag : inputs.memoTags)
        chips.append({{}, tag, {}, inputs.selectedMemoTag == tag});
    return layoutChips(rect, chips);
}

// The buttons are placed from the row's bottom upwards, so the height of the question above them
// need not be known. The 12 is the margin below the card, the 18 its padding and the 32 the
// button. In a row at y 0 and 220 tall the lower button is at 219 - 62 = 157, and when stacked the
// writing button is 44 higher, at 113.
QRect LibraryTimelineDelegate::promptButton(const QRect &rect, bool write) const
{
    const int content = rect.width() - 2 * sideMargin - 36;
    const int writeWidth = promptWriteWidth(content);
    const int anotherWidth = promptAnotherWidth(content);
    const int x = rect.x() + sideMargin + 18;
    const int y = rect.bottom() - 12 - 18 - 32;
    if (promptButtonsStacked(content))
        return write ? QRect(x, y - 12 - 32, writeWidth, 32) : QRect(x, y, anotherWidth, 32);
    if (write)
        return QRect(x, y, writeWidth, 32);
    return QRect(x + writeWidth + 16, y, anotherWidth, 32);
}

// Gives an empty rect for a row with a text instead of a button. It contains no point, so partAt
// then reports a click as one on the row.
QRect LibraryTimelineDelegate::emptyButton(const QRect &rect, const QModelIndex &index) const
{
    const QString title = index.data(LibraryTimelineModel::TitleRole).toString();
    if (!emptyTimelineHasButton(title))
        return {};
    return emptyTimelineGeometry(
               rect, m_window.state().workspaceSection == WorkspaceSection::journal, true, title,
               index.data(LibraryTimelineModel::DetailRole).toString())
        .second;
}

// The title is the one sign of which empty timeline this is. It is compared with the translated
// text, so the wording here must be the same as the one the row is given; otherwise the row is
// measured and drawn without its button and does not react to it.
bool LibraryTimelineDelegate::emptyTimelineHasButton(const QString &title)
{
    return title == libraryText(QT_TRANSLATE_NOOP("LibraryView", "Aucun résultat")) ||
           title == libraryText(QT_TRANSLATE_NOOP("LibraryView", "Aucune page"));
}

// A strip 64 wide over the full height of the row, which makes it easier to hit than the word
// alone. In a row of 400 at x 0 it starts at 399 - 12 - 64 = 323.
QRect LibraryTimelineDelegate::dismissButton(const QRect &rect) const
{
    return QRect(rect.right() - sideMargin - 64, rect.y(), 64, rect.height());
}

// Reports the lines as the card wraps them. A page's come from the pieces of its entry card, a
// memo's straight from cardGeometry.
LibraryTimelineDelegate::CardLines
LibraryTimelineDelegate::cardLines(const QRect &rect, const QModelIndex &index) const
{
    if (kindOf(index) == Kind::page) {
        const int width = rect.width() > 0 ? rect.width() : 400;
        const JournalEntryLinkDelegate::Layout card = pageCard(index, width);
        CardLines lines;
        for (const JournalEntryLinkDelegate::Piece &piece : card.pieces) {
            // A piece with a line limit of 0 or less is wrapped without one, for which 1000
            // stands.
            const QStringList wrapped =
                lineLimitedLines(piece.text, piece.font, piece.rect.width(),
                                 piece.maximumLines > 0 ? piece.maximumLines : 1000);
            // The label takes the title's place for a page without one. A title piece replaces it
            // even when it comes after the label.
            if (piece.objectName == QStringLiteral("journal.row.title") ||
                (lines.title.isEmpty() && piece.objectName == QStringLiteral("journal.row.label")))
                lines.title = wrapped;
            else if (piece.objectName == QStringLiteral("journal.row.date"))
                lines.detail = wrapped;
        }
        lines.height = card.height;
        return lines;
    }
    const CardGeometry geometry = cardGeometry(rect, index);
    return {geometry.title, geometry.detail, geometry.height};
}

// The index must be a row of a LibraryTimelineModel that holds a page, as neither is checked here.
// The photo is handed back on request, so paint draws the image the layout was made with.
JournalEntryLinkDelegate::Layout
LibraryTimelineDelegate::pageCard(const QModelIndex &index, int rowWidth, QImage *photo,
                                  JournalEntryLinkDelegate::Purpose purpose) const
{
    const auto *timeline = qobject_cast<const LibraryTimelineModel *>(index.model());
    const JournalSummary &summary = timeline->rows().at(index.row()).item->summary();
    QImage image;
    // Kept apart from the image: a page can be known to have a thumbnail while no image is at hand
    // yet, and the layout is told both.
    bool hasThumbnail = summary.thumbnail.has_value();
    if (m_thumbnails && !summary.unreadable) {
        image = m_thumbnails->image(summary, false);
        hasThumbnail = hasThumbnail || m_thumbnails->thumbnail(summary, false).has_value();
    }
    if (photo)
        *photo = image;
    const SyncControl *sync = m_window.sync();
    // Without sync there is no backup state. The card's width is kept at 1 or more in a row
    // narrower than its margins.
    return JournalEntryLinkDelegate::layout(
        summary, image, hasThumbnail, sync ? sync->journalBackupStatus(summary.file) : std::nullopt,
        std::max(1, rowWidth - 2 * sideMargin), m_window.state().now(), purpose);
}

// Takes the cheapest way first. A page never measured, with no limit left, gets the typical height
// before a key is even computed. Then a kept height with the same key is returned, which uses up
// nothing. Only after that is part of the limit spent on a real layout, whose height is kept for
// the next call.
int LibraryTimelineDelegate::pageCardHeight(const QModelIndex &index, int rowWidth) const
{
    const auto *timeline = qobject_cast<const LibraryTimelineModel *>(index.model());
    const LibraryTimelineModel::Row &row = timeline->rows().at(index.row());
    const JournalSummary &summary = row.item->summary();
    const auto measured = m_pageHeights.constFind(summary.file.filename);
    if (measured == m_pageHeights.constEnd() && !canMeasure(pageMeasureCost)) {
        m_estimated.insert(row.itemID);
        return typicalPageHeight();
    }
    // What the height depends on besides the file's own content, which its name follows.
    const bool photo = m_thumbnails && m_thumbnails->hasImage(summary);
    const bool counted = summary.thumbnail.has_value() || (m_thumbnails && !summary.unreadable &&
                                                           m_thumbnails->thumbnail(summary, false));
    const SyncControl *sync = m_window.sync();
    const bool backup = sync && sync->journalBackupStatus(summary.file).has_value();
    // Anything new that changes the height of a page's card has to go into this key, or the list
    // keeps the old height for it. The text is represented by its length.
    size_t key = qHashMulti(0, rowWidth, int(AppDisplay::shared().textSize()), photo, counted,
                            backup, summary.unreadable, summary.hasConflict, summary.versionIndex,
                            summary.versionCount, summary.photoCount, summary.hasAudio,
                            summary.hasHandwriting, summary.text.size());
    // The key so far is the seed of the next hash, so the optional parts add to it instead of
    // replacing it.
    if (summary.place)
        key = qHashMulti(key, summary.place->name);
    if (summary.organization)
        key = qHashMulti(key, summary.organization->tags, summary.organization->collections);
    if (measured != m_pageHeights.constEnd() && measured->key == key)
        return measured->height;
    // Reached by a page measured for the first time and by one whose key has changed. Without
    // enough limit the changed page also gets the typical height, not its outdated one.
    if (const std::optional<int> typical =
            deferred(row.itemID, pageMeasureCost, [this] { return typicalPageHeight(); }))
        return *typical;
    const int height =
        pageCard(index, rowWidth, nullptr, JournalEntryLinkDelegate::Purpose::measure).height;
    // The page measured last serves as the estimate for those still waiting.
    m_typicalPageHeight = height;
    // Bounds the memory. After clearing, the heights are measured again as rows ask for them.
    if (m_pageHeights.size() >= 100000)
        m_pageHeights.clear();
    m_pageHeights.insert(summary.file.filename, {key, height});
    return height;
}

// Follows the same steps as pageCardHeight, with the memo's item ID as the name its height is kept
// under.
int LibraryTimelineDelegate::memoCardHeight(const QModelIndex &index, int rowWidth) const
{
    const auto *timeline = qobject_cast<const LibraryTimelineModel *>(index.model());
    const LibraryTimelineModel::Row &row = timeline->rows().at(index.row());
    const auto measured = m_memoHeights.constFind(row.itemID);
    if (measured == m_memoHeights.constEnd() && !canMeasure(memoMeasureCost)) {
        m_estimated.insert(row.itemID);
        return typicalMemoHeight();
    }
    const MemoMetadata &metadata = row.item->memo().metadata;
    const MemoRowLabel label = timeline->memoLabel(row.item->memo());
    const bool badge = label.backup.has_value();
    const AppTextSize textSize = AppDisplay::shared().textSize();
    const QFont titleFont = font(AppTextStyle::body);
    const QFont detailFont = font(AppTextStyle::caption);
    // What the card's title and detail are written from: they are written only to be measured.
    const size_t key = qHashMulti(0, rowWidth, int(textSize), titleFont, detailFont, badge,
                                  label.isPlaying && textSize == AppTextSize::accessible,
                                  timeline->textsGeneration(), metadata.title, metadata.tags,
                                  metadata.createdAt.toMSecsSinceEpoch(), metadata.durationMs,
                                  metadata.audio.codec);
    if (measured != m_memoHeights.constEnd() && measured->key == key)
        return measured->height;
    if (const std::optional<int> typical =
            deferred(row.itemID, memoMeasureCost, [this] { return typicalMemoHeight(); }))
        return *typical;
    const CardTexts texts = cardTexts(index);
    // The same height as the card drawn, from the numbers of its lines alone. A detail of one
    // line at most takes one line, whatever it says.
    const int textWidth = cardTextWidth(rowWidth, badge);
    // The limits and the width have to be the ones cardGeometry uses for a memo, since paint wraps
    // the same texts again there.
    const qsizetype titleLines =
        lineLimitedLines(texts.title, titleFont, textWidth, titleLineLimit(true)).size();
    const int detailLimit = detailLineLimit(true);
    const qsizetype detailLines =
        detailLimit == 1
            ? 1
            : lineLimitedLines(texts.detail, detailFont, textWidth, detailLimit).size();
    const int height = cardHeights(titleLines, detailLines).row;
    if (m_memoHeights.size() >= 100000)
        m_memoHeights.clear();
    m_memoHeights.insert(row.itemID, {key, height});
    return height;
}

// To be called before a layout pass. Estimates from the pass before are forgotten, and the typical
// memo height is dropped because the fonts may have changed since. Measured heights stay, as their
// keys tell whether they still hold. A limit of 0 lets kept heights through and estimates the
// rest.
void LibraryTimelineDelegate::beginLayout(int measureLimit)
{
    m_measureLimit = measureLimit;
    m_estimated.clear();
    m_typicalMemoHeight.reset();
}

// Just asks whether the limit would do; deferred is what spends it. No limit means that everything
// may be measured.
bool LibraryTimelineDelegate::canMeasure(int cost) const
{
    return !m_measureLimit || *m_measureLimit >= cost;
}

// Returns nothing when the caller may go on and measure, with the cost already taken off the
// limit, and otherwise the height to use for now. From a limit of 5 a page leaves 1; the next page
// is deferred, while a memo can still be measured. The typical height is passed as a function so
// that it is worked out only when needed.
std::optional<int> LibraryTimelineDelegate::deferred(const QString &itemID, int cost,
                                                     const std::function<int()> &typical) const
{
    if (!m_measureLimit)
        return std::nullopt;
    if (*m_measureLimit >= cost) {
        *m_measureLimit -= cost;
        return std::nullopt;
    }
    m_estimated.insert(itemID);
    return typical();
}

// A memo with one title line and one detail line. It is worked out once per layout pass, as many
// rows may ask for it.
int LibraryTimelineDelegate::typicalMemoHeight() const
{
    if (!m_typicalMemoHeight)
        m_typicalMemoHeight = cardHeights(1, 1).row;
    return *m_typicalMemoHeight;
}

// Until a page has been measured, a card with three title lines and one detail line is assumed.
int LibraryTimelineDelegate::typicalPageHeight() const
{
    return m_typicalPageHeight > 0 ? m_typicalPageHeight : cardHeights(3, 1).row;
}

// The set is empty when nothing was deferred, and that is checked before the row is looked up.
bool LibraryTimelineDelegate::isEstimated(const QModelIndex &index) const
{
    const auto *timeline = qobject_cast<const LibraryTimelineModel *>(index.model());
    return timeline && !m_estimated.isEmpty() &&
           m_estimated.contains(timeline->rows().at(index.row()).itemID);
}

// Lifts the limit for one call of sizeHint and then puts it back. With a used-up limit still in
// force, sizeHint would answer with the estimate again. The width is the one sizeHint was last
// asked for, because the height is kept for that width.
int LibraryTimelineDelegate::laidOutHeight(const QModelIndex &index) const
{
    QStyleOptionViewItem option;
    option.rect = QRect(0, 0, m_layoutWidth, 0);
    const std::optional<int> limit = std::exchange(m_measureLimit, std::nullopt);
    const int height = sizeHint(option, index).height();
    m_measureLimit = limit;
    return height;
}

// Turns an estimated row into a measured one. The height is not returned: the call is made for the
// entry it leaves among the kept heights, which the next sizeHint finds. The result is what the
// row counts for, so a caller can add up its work; it is 0 for a row of another model.
int LibraryTimelineDelegate::measure(const QModelIndex &index)
{
    const auto *timeline = qobject_cast<const LibraryTimelineModel *>(index.model());
    if (!timeline)
        return 0;
    laidOutHeight(index);
    const LibraryTimelineModel::Row &row = timeline->rows().at(index.row());
    m_estimated.remove(row.itemID);
    return row.kind == Kind::page ? pageMeasureCost : memoMeasureCost;
}

QSize LibraryTimelineDelegate::sizeHint(const QStyleOptionViewItem &option,
                                        const QModelIndex &index) const
{
    // Before the view has a width, rows are laid out as if it were 400 wide. cardLines uses the
    // same width for pages.
    const int width = option.rect.width() > 0 ? option.rect.width() : 400;
    m_layoutWidth = width;
    // The width inside a card, without the margins and 18 points of padding on each side: 340 in a
    // row of 400.
    const int inner = width - 2 * sideMargin - 36;
    switch (kindOf(index)) {
    // Each row keeps its height at the system's text size and grows with larger text.
    case Kind::syncStatus:
    case Kind::resumeDraft:
        // A caption line of 16 gives 28, so the row stays at 32; a line of 24 makes it 36.
        return {width, std::max(32, lineHeight(AppTextStyle::caption) + 12)};
    case Kind::sectionHeader:
        // Wrapped where the column is too narrow for the title on one line.
        return {
            width,
            std::max(34, 6 +
                             textHeight(font(AppTextStyle::headline), width - 2 * sideMargin - 6,
                                        index.data(LibraryTimelineModel::TitleRole).toString()) +
                             8)};
    case Kind::memo:
        return {width, memoCardHeight(index, width)};
    case Kind::page:
        return {width, pageCardHeight(index, width)};
    case Kind::streakBanner:
    case Kind::memoTags:
        return {width, chipHeight() + 12};
    case Kind::promptCard: {
        const QString title = index.data(LibraryTimelineModel::TitleRole).toString();
        // From the top: the margin of 4, the padding of 18, the heading of 20, a gap of 10, the
        // question, a gap of 10, the button of 32, a second button with its gap of 12 when they
        // stack, the padding of 18 and the margin of 12. A question 50 tall gives 174, or 218 with
        // stacked buttons.
        return {width, 4 + 18 + 20 + 10 + textHeight(promptTitleFont(inner, title), inner, title) +
                           10 + 32 + (promptButtonsStacked(inner) ? 12 + 32 : 0) + 18 + 12};
    }
    case Kind::emptyTimeline: {
        const QString title = index.data(LibraryTimelineModel::TitleRole).toString();
        // A rect of no height will do, as the geometry is built downwards from the top.
        return {width, emptyTimelineGeometry(
                           QRect(0, 0, width, 0),
                           m_window.state().workspaceSection == WorkspaceSection::journal,
                           emptyTimelineHasButton(title), title,
                           index.data(LibraryTimelineModel::DetailRole).toString())
                           .height};
    }
    case Kind::libraryError:
    case Kind::unreadable:
    case Kind::interrupted:
        // The 72 is the closing button's 64 and a gap of 8. It is taken off for the three kinds
        // alike, though just the library error has the button. A text of 34 makes the row 50 high,
        // with 8 above and below.
        return {width,
                16 + std::max(symbolSize(16),
                              textHeight(font(AppTextStyle::footnote),
                                         width - 2 * sideMargin - 16 - symbolSize(16) - 4 - 72,
                                         index.data(LibraryTimelineModel::TitleRole).toString()))};
    case Kind::reconnection:
        // paint puts the title in the upper half and the detail in the lower one, so both halves
        // take the height of the taller. Lines of 24 and 20 need 32 and 26, which makes 64.
        return {width,
                std::max(56, 2 * std::max(8 + lineHeight(AppTextStyle::subheadline, QFont::Medium),
                                          6 + lineHeight(AppTextStyle::caption)))};
    case Kind::loading:
        // The places of the three grey bars paint draws, with their gaps, the card's padding and
        // its margins: 114 in total. It does not grow with the text size because the row holds no
        // text.
        return {width, 4 + 18 + 18 + 10 + 12 + 10 + 12 + 18 + 12};
    }
    // Reached by a kind that has no case above.
    return {width, 32};
}

void LibraryTimelineDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                    const QModelIndex &index) const
{
    // Paired with restore at the end, so the pens, fonts and hints set here do not reach the next
    // row. A case therefore leaves the switch with break and never returns.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    const QRect rect = option.rect;
    const QString title = index.data(LibraryTimelineModel::TitleRole).toString();
    const QString detail = index.data(LibraryTimelineModel::DetailRole).toString();
    const QColor primary = option.palette.color(QPalette::Text);
    const QColor secondary = color(JournalColor::secondaryText);
    const QColor accent = color(JournalColor::accent);
    const QRect inner = rect.adjusted(sideMargin, 0, -sideMargin, 0);

    switch (kindOf(index)) {
    case Kind::syncStatus:
    case Kind::resumeDraft: {
        const bool sync = kindOf(index) == Kind::syncStatus;
        const QString symbol = !sync                            ? QStringLiteral("pencil.line")
                               : m_window.syncStatus().unpaired ? QStringLiteral("icloud.slash")
                                                                : QStringLiteral("icloud");
        drawSymbol(painter, symbol, QRect(inner.x() + 6, rect.y(), symbolSize(16), rect.height()),
                   secondary);
        // The symbol starts at 6 and is followed by a gap of 8, hence 14 and the symbol's width.
        // The title stays on one line and gets a smaller font where it would not fit.
        const QRect textArea = inner.adjusted(14 + symbolSize(16), 0, 0, 0);
        painter->setFont(AppDisplay::shared().fittedFont(AppTextStyle::caption, std::nullopt,
                                                         {title}, textArea.width()));
        painter->setPen(sync ? secondary : accent);
        painter->drawText(textArea, Qt::AlignVCenter | Qt::AlignLeft, title);
        break;
    }
    case Kind::sectionHeader:
        painter->setFont(font(AppTextStyle::headline));
        painter->setPen(primary);
        painter->drawText(inner.adjusted(6, 6, 0, 0),
                          Qt::AlignVCenter | Qt::AlignLeft | Qt::TextWordWrap, title);
        break;
    case Kind::page: {
        // The entry card of the journal lists; a card on screen loads its missing photo.
        const auto *timeline = qobject_cast<const LibraryTimelineModel *>(index.model());
        if (m_thumbnails)
            m_thumbnails->thumbnail(timeline->rows().at(index.row()).item->summary());
        QImage photo;
        const JournalEntryLinkDelegate::Layout card = pageCard(index, rect.width(), &photo);
        // The card is drawn at its own height, not the row's, so its shape is right even while the
        // row still has an estimated height.
        JournalEntryLinkDelegate::paintCard(
            painter,
            QRect(rect.x() + sideMargin, rect.y(), rect.width() - 2 * sideMargin, card.height),
            card, photo, option.state & QStyle::State_Selected);
        break;
    }
    case Kind::memo: {
        const bool memo = true;
        std::optional<MemoRowLabel> label;
        const CardGeometry geometry = cardGeometry(rect, index, &label);
        const QRect card = geometry.card;
        const bool selected = option.state & QStyle::State_Selected;
        fillRounded(painter, card, 22, color(JournalColor::cardFill),
                    selected ? std::optional<QColor>(accent)
                             : std::optional<QColor>(color(JournalColor::cardStroke)));
        const bool playing = label && label->isPlaying;
        if (geometry.symbol.width() > 0)
            drawSymbol(painter,
                       !memo     ? QStringLiteral("doc.text")
                       : playing ? QStringLiteral("waveform.circle.fill")
                                 : QStringLiteral("waveform.circle"),
                       geometry.symbol, memo && !playing ? secondary : accent);
        // The backup state of a memo, once an account is paired, after a gap of 8 points.
        if (geometry.badge)
            BackupBadge::paint(painter, *geometry.badge, *label->backup);
        // Runs on through both calls of drawLines, so the detail starts where the title ended.
        int y = geometry.text.y();
        const auto drawLines = [&](const QStringList &lines, AppTextStyle style) {
            painter->setFont(font(style));
            // The same line spacing cardHeights adds up, so the lines fill the block that was
            // measured.
            const int spacing = QFontMetrics(painter->font()).lineSpacing();
            for (const QString &line : lines) {
                painter->drawText(QRect(geometry.text.x(), y, geometry.text.width(), spacing),
                                  Qt::AlignLeft | Qt::AlignVCenter, line);
                y += spacing;
            }
            // cardHeights counted one line for an empty text, so it is skipped here too and the
            // detail keeps its place.
            if (lines.isEmpty())
                y += spacing;
        };
        painter->setPen(primary);
        drawLines(geometry.title, AppTextStyle::body);
        y += cardTextSpacing;
        painter->setPen(secondary);
        drawLines(geometry.detail, AppTextStyle::caption);
        break;
    }
    case Kind::streakBanner:
    case Kind::memoTags: {
        const bool streak = kindOf(index) == Kind::streakBanner;
        const QList<Chip> chips = streak ? streakChips(rect) : memoTagChips(rect);
        painter->setFont(font(AppTextStyle::caption, QFont::Medium));
        for (const Chip &chip : chips) {
            // Tag chips are tinted lightly: 46 of 255 is about 18 percent of the accent for the
            // chosen tag, and 31 about 12 percent of the secondary colour for the others.
            const QColor fill =
                streak          ? color(JournalColor::cardFill)
                : chip.selected ? QColor(accent.red(), accent.green(), accent.blue(), 46)
                                : QColor(secondary.red(), secondary.green(), secondary.blue(), 31);
            fillRounded(painter, chip.rect, chip.rect.height() / 2.0, fill,
                        streak ? std::optional<QColor>(color(JournalColor::cardStroke))
                               : std::nullopt);
            QRect content = chip.rect.adjusted(12, 0, -12, 0);
            const QColor ink =
                (streak && chip.symbol == QStringLiteral("flame.fill")) || chip.selected ? accent
                                                                                         : primary;
            if (!chip.symbol.isEmpty()) {
                drawSymbol(painter, chip.symbol,
                           QRect(content.x(), content.y(), symbolSize(14), content.height()), ink);
                content.adjust(symbolSize(14) + 6, 0, 0, 0);
            }
            painter->setPen(ink);
            painter->drawText(content, Qt::AlignVCenter | Qt::AlignLeft, chip.text);
        }
        break;
    }
    case Kind::promptCard: {
        // These margins, 4 above and 12 below, are also counted in sizeHint and, for the lower
        // one, in promptButton.
        const QRect card = rect.adjusted(sideMargin, 4, -sideMargin, -12);
        fillRounded(painter, card, 22, color(JournalColor::cardFill),
                    color(JournalColor::cardStroke));
        const QRect content = card.adjusted(18, 18, -18, -18);
        drawSymbol(painter, QStringLiteral("sparkles"),
                   QRect(content.x(), content.y(), symbolSize(14), 18), secondary);
        const QString heading = libraryText(QT_TRANSLATE_NOOP("LibraryView", "Question du jour"));
        const QRect headingArea = content.adjusted(symbolSize(14) + 6, 0, 0, 0);
        painter->setFont(AppDisplay::shared().fittedFont(AppTextStyle::caption, QFont::DemiBold,
                                                         {heading}, headingArea.width()));
        painter->setPen(secondary);
        // Drawing at a point puts the baseline there, not the top of the text, so the heading's
        // baseline is 14 below the content's top.
        painter->drawText(headingArea.topLeft() + QPoint(0, 14), heading);
        painter->setFont(promptTitleFont(content.width(), title));
        painter->setPen(primary);
        painter->drawText(content.adjusted(0, 28, 0, 0), Qt::TextWordWrap | Qt::AlignLeft, title);
        // Takes the rect of the row and not of the card, as partAt does; the margins are taken off
        // inside promptButton.
        const QRect write = promptButton(rect, true);
        fillRounded(painter, write, 14, accent);
        painter->setFont(promptWriteFont(content.width()));
        painter->setPen(color(JournalColor::onAccent));
        painter->drawText(write, Qt::AlignCenter, promptWriteText());
        painter->setFont(promptAnotherFont(content.width()));
        painter->setPen(accent);
        painter->drawText(promptButton(rect, false), Qt::AlignCenter, promptAnotherText());
        break;
    }
    case Kind::emptyTimeline: {
        const bool agenda = m_window.state().workspaceSection == WorkspaceSection::journal;
        const bool hasButton = emptyTimelineHasButton(title);
        const EmptyTimelineGeometry geometry =
            emptyTimelineGeometry(rect, agenda, hasButton, title, detail);
        if (geometry.card)
            fillRounded(painter, *geometry.card, 18, color(JournalColor::panel),
                        color(JournalColor::cardStroke));
        drawSymbol(painter, agenda ? QStringLiteral("pencil.line") : QStringLiteral("book.closed"),
                   geometry.symbol, accent);
        painter->setFont(geometry.titleFont);
        painter->setPen(primary);
        painter->drawText(geometry.title, Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap,
                          title);
        if (hasButton) {
            // The button of the timeline without pages is filled with the accent. The one for no
            // results gets a transparent fill and keeps just its outline.
            const bool prominent =
                title == libraryText(QT_TRANSLATE_NOOP("LibraryView", "Aucune page"));
            fillRounded(painter, geometry.second, 8, prominent ? accent : QColor(0, 0, 0, 0),
                        accent);
            painter->setFont(font(AppTextStyle::body));
            painter->setPen(prominent ? color(JournalColor::onAccent) : accent);
            painter->drawText(geometry.second, Qt::AlignCenter, detail);
        } else {
            painter->setFont(font(AppTextStyle::body));
            painter->setPen(secondary);
            painter->drawText(geometry.second, Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap,
                              detail);
        }
        break;
    }
    case Kind::libraryError:
    case Kind::unreadable:
    case Kind::interrupted: {
        const bool warning = kindOf(index) != Kind::interrupted;
        drawSymbol(painter,
                   warning ? QStringLiteral("exclamationmark.triangle")
                           : QStringLiteral("checkmark.shield"),
                   QRect(inner.x() + 6, rect.y() + 8, symbolSize(16), symbolSize(16)),
                   warning ? color(JournalColor::warning) : secondary);
        painter->setFont(font(AppTextStyle::footnote));
        painter->setPen(primary);
        QRect textRect = inner.adjusted(16 + symbolSize(16), 8, 0, -8);
        if (kindOf(index) == Kind::libraryError) {
            // The text ends 8 points before the closing button. With the button's 64 this is the
            // 72 that sizeHint left out when it wrapped the text.
            textRect.setRight(dismissButton(rect).left() - 8);
            painter->setPen(accent);
            painter->drawText(dismissButton(rect), Qt::AlignCenter,
                              libraryText(QT_TRANSLATE_NOOP("LibraryView", "Fermer")));
            // The button was drawn in the accent, so the pen goes back before the message is
            // drawn.
            painter->setPen(primary);
        }
        painter->drawText(textRect, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, title);
        break;
    }
    case Kind::reconnection: {
        drawSymbol(painter, QStringLiteral("exclamationmark.arrow.triangle.2.circlepath"),
                   QRect(inner.x() + 6, rect.y(), symbolSize(20), rect.height()),
                   color(JournalColor::warning));
        const int textLeft = 16 + symbolSize(20);
        painter->setFont(font(AppTextStyle::subheadline, QFont::Medium));
        painter->setPen(primary);
        painter->drawText(inner.adjusted(textLeft, 8, 0, -rect.height() / 2),
                          Qt::AlignLeft | Qt::AlignVCenter, title);
        painter->setFont(font(AppTextStyle::caption));
        painter->setPen(secondary);
        // The lower half of the row. The detail is cut with an ellipsis at the text's width,
        // because there is room for one line.
        painter->drawText(inner.adjusted(textLeft, rect.height() / 2, 0, -6),
                          Qt::AlignLeft | Qt::AlignVCenter,
                          QFontMetrics(painter->font())
                              .elidedText(detail, Qt::ElideRight, inner.width() - textLeft));
        break;
    }
    case Kind::loading: {
        const QRect card = rect.adjusted(sideMargin, 4, -sideMargin, -12);
        fillRounded(painter, card, 14, color(JournalColor::cardFill),
                    color(JournalColor::cardStroke));
        const QRect content = card.adjusted(18, 18, -18, -18);
        QColor bar = secondary;
        bar.setAlphaF(0.16);
        fillRounded(painter, QRect(content.x(), content.y(), std::min(200, content.width()), 18), 6,
                    bar);
        fillRounded(painter, QRect(content.x(), content.y() + 28, content.width(), 12), 6, bar);
        fillRounded(painter,
                    QRect(content.x(), content.y() + 50, std::min(260, content.width()), 12), 6,
                    bar);
        break;
    }
    }
    painter->restore();
}

// Works out the parts again from the rect, so the rect has to be the one the row is painted in.
// The number is the index of the anniversary or the tag, and -1 for parts that have none. A point
// between the parts counts as the row.
QPair<LibraryTimelineDelegate::Part, int> LibraryTimelineDelegate::partAt(const QRect &rect,
                                                                          const QModelIndex &index,
                                                                          const QPoint &point) const
{
    switch (kindOf(index)) {
    case Kind::streakBanner: {
        const QList<Chip> chips = streakChips(rect);
        // The streak chip leads nowhere, so it is skipped and the count starts after it. With a
        // streak, the chip at position 2 is the anniversary at index 1; without one it is the
        // anniversary at index 2.
        const int first = m_window.state().rhythm.current >= 1 ? 1 : 0;
        for (qsizetype i = first; i < chips.size(); ++i) {
            if (chips[i].rect.contains(point))
                return {Part::anniversary, int(i - first)};
        }
        return {Part::row, -1};
    }
    case Kind::memoTags: {
        const QList<Chip> chips = memoTagChips(rect);
        for (qsizetype i = 0; i < chips.size(); ++i) {
            if (chips[i].rect.contains(point))
                return {Part::memoTag, int(i)};
        }
        return {Part::row, -1};
    }
    case Kind::promptCard:
        if (promptButton(rect, true).contains(point))
            return {Part::promptWrite, -1};
        if (promptButton(rect, false).contains(point))
            return {Part::promptAnother, -1};
        return {Part::row, -1};
    case Kind::emptyTimeline:
        return {emptyButton(rect, index).contains(point) ? Part::emptyAction : Part::row, -1};
    case Kind::libraryError:
        return {dismissButton(rect).contains(point) ? Part::dismissError : Part::row, -1};
    default:
        return {Part::row, -1};
    }
}

QString LibraryTimelineDelegate::memoTagHint(int which) const
{
    // Only the selection is read from the chips, so their places do not matter. An index outside
    // the tags, such as the -1 of partAt, gives an empty text.
    const QList<Chip> chips = memoTagChips(QRect(0, 0, 10000, chipHeight()));
    if (which < 0 || which >= chips.size())
        return {};
    return chips.at(which).selected
               ? libraryText(
                     QT_TRANSLATE_NOOP("LibraryView", "Affiche de nouveau tous les souvenirs"))
               : libraryText(QT_TRANSLATE_NOOP("LibraryView",
                                               "N'affiche que les souvenirs portant ce tag"));
}

// Each tag chip has its own tip, which the usual single tip of a row cannot give. Between the
// chips an open tip is hidden and the event still counts as handled, so that the row's own tip
// does not appear there.
bool LibraryTimelineDelegate::helpEvent(QHelpEvent *event, QAbstractItemView *view,
                                        const QStyleOptionViewItem &option,
                                        const QModelIndex &index)
{
    if (event && event->type() == QEvent::ToolTip && kindOf(index) == Kind::memoTags) {
        const auto [part, which] = partAt(option.rect, index, event->pos());
        if (part == Part::memoTag) {
            QToolTip::showText(event->globalPos(), memoTagHint(which), view);
            return true;
        }
        QToolTip::hideText();
        return true;
    }
    return QStyledItemDelegate::helpEvent(event, view, option, index);
}

bool LibraryTimelineDelegate::editorEvent(QEvent *event, QAbstractItemModel *model,
                                          const QStyleOptionViewItem &option,
                                          const QModelIndex &index)
{
    // The base class goes first and its answer is kept, because the signal below may change the
    // rows. The result is that answer, whether or not a part was clicked.
    const bool handled = QStyledItemDelegate::editorEvent(event, model, option, index);
    if (event->type() == QEvent::MouseButtonRelease) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        const QPoint point = mouse->position().toPoint();
        // Other mouse buttons report nothing, nor does a release outside the row. A click beside
        // the parts is still reported, as Part::row with -1.
        if (mouse->button() == Qt::LeftButton && option.rect.contains(point)) {
            const auto [part, which] = partAt(option.rect, index, point);
            // Reported last: the action may rebuild the rows.
            Q_EMIT partClicked(index, part, which);
        }
    }
    return handled;
}

} // namespace brivalen

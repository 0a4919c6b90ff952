// The styling pass of the writing canvas: lays the live look of the Markdown source over the text
// view as additional formats of the block layouts (never in the document, so never in the undo
// history or the text), and places the controls that stand in for bullets, task boxes, tables
// and images. Only the margins that indent a list item's wrapped lines are in the document; they
// follow the text alone (see `listLine`), and the canvas sets them with the edits.

#include "app/editor/JournalEditorController.h"
#include "app/editor/JournalWritingCanvas.h"
#include "app/editor/MacMarkdownTableView.h"
#include "app/editor/MacMarkdownTextView.h"
#include "app/editor/MacTaskButton.h"
#include "app/services/AppPreferences.h"
#include "markdown/MarkdownTextPositions.h"

#include <QAbstractTextDocumentLayout>
#include <QElapsedTimer>
#include <QFontDatabase>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextLayout>

#include <vector>

namespace brivalen {

namespace {

constexpr int visibleBucket = 400;
// Keep this at least as large as `visibleBucket`: scrolling inside one bucket moves the view by
// less than 400 pixels without a new restyle, and the 500 pixels styled beyond each edge are what
// comes into sight meanwhile.
constexpr int visibleMargin = 500;
// A table whose first row has more cells than this stays visible as source text.
constexpr qsizetype tableColumnLimit = 30;
constexpr int imageLineHeight = 200;
// 8 pixels less than the line reserved for it, the same gap a table editor leaves in its line.
constexpr int imageViewHeight = 192;
constexpr int markerAdvance = JournalWritingCanvas::markerAdvance;
static_assert(markerAdvance == MacMarkdownTextView::markerButtonSide + 6);

// Decides whether an element shows its source because the caret or selection is in it. A caret
// counts only strictly inside: for a range at 4 with length 2 that is location 5, while 4 and 6,
// its two edges, leave the element styled.
bool touches(TextRange range, TextRange selection)
{
    if (selection.length == 0)
        return range.location < selection.location && selection.location < range.end();
    return range.intersects(selection);
}

// Counts the bytes without encoding the text, since the styling pass asks on every call. For
// example "é" counts 2, "€" counts 3, and an emoji stored as a surrogate pair counts 1 + 3 = 4.
qsizetype utf8Length(const QString &text)
{
    qsizetype bytes = 0;
    for (const QChar ch : text) {
        const char16_t unit = ch.unicode();
        if (unit < 0x80)
            bytes += 1;
        else if (unit < 0x800)
            bytes += 2;
        else if (QChar::isHighSurrogate(unit))
            bytes += 1; // with its low surrogate: 4 bytes for the pair
        else if (QChar::isLowSurrogate(unit))
            bytes += 3;
        else
            bytes += 3;
    }
    return bytes;
}

// An image shown in place of its reference, scaled to fit its rectangle with its proportions.
class JournalInlineImage : public QWidget {
public:
    JournalInlineImage(const QImage &image, QWidget *parent)
        : QWidget(parent)
        , m_image(image)
    {
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        // The image is fitted whole, aligned left and centred vertically: 400 × 100 in a 300 × 192
        // widget becomes 300 × 75, drawn 58 pixels from the top.
        QSize size = m_image.size();
        size.scale(this->size(), Qt::KeepAspectRatio);
        painter.drawImage(QRect(QPoint(0, (height() - size.height()) / 2), size), m_image);
    }

private:
    QImage m_image;
};

// A format for a stretch of the whole text, in text positions. Lists of these are ordered by
// priority: where two overlap and set the same property, the one appended later wins.
struct StyleRange {
    TextRange range;
    QTextCharFormat format;
};

// The spacing that gives `text` the width `wanted`, spread over its characters.
QTextCharFormat spacedTo(const QString &text, qreal wanted, const QFontMetricsF &metrics)
{
    QTextCharFormat format;
    // Letter spacing defaults to a percentage in Qt; the value computed below is in pixels.
    format.setFontLetterSpacingType(QFont::AbsoluteSpacing);
    // The difference to the natural width is shared equally: three blanks that measure 12 pixels
    // and should fill 45 get (45 - 12) / 3 = 11 each. A negative result draws the characters
    // closer together. The lower bound of 1 avoids a division by zero for an empty text.
    format.setFontLetterSpacing((wanted - metrics.horizontalAdvance(text)) /
                                qMax<qsizetype>(1, text.size()));
    return format;
}

// Widens the indentation and the blanks after the marker of every list item so that its text
// starts at its hanging indent, where its wrapped lines start. The markers drawn as buttons get
// the same widths from their own formats, added after these.
void alignListItems(const QString &text, const QFontMetricsF &metrics, QList<StyleRange> &ranges)
{
    // `<=` lets the last line through when no newline ends it. With a trailing newline the extra
    // line is empty, which `listLine` rejects. After the last line `start` becomes size + 1 and
    // the loop ends.
    for (qsizetype start = 0; start <= text.size();) {
        qsizetype end = text.indexOf(QLatin1Char('\n'), start);
        if (end < 0)
            end = text.size();
        // The offsets in the result count from the start of this line, so `start` is added
        // wherever they are used on the whole text.
        const std::optional<JournalWritingCanvas::ListLine> item =
            JournalWritingCanvas::listLine(QStringView(text).mid(start, end - start));
        if (item) {
            // Each blank of the indentation takes half a marker's room; a tab goes on to the
            // next tab stop, four blanks apart.
            for (qsizetype blank = 0; blank < item->indent;) {
                qsizetype run = 0;
                while (blank + run < item->indent &&
                       text.at(start + blank + run) == QLatin1Char(' '))
                    ++run;
                if (run > 0)
                    ranges.append({{start + blank, run},
                                   spacedTo(text.mid(start + blank, run),
                                            qreal(run) * markerAdvance / 2, metrics)});
                // A tab gives a run of 0 and gets no format, because the view's tab stops set its
                // width. The step of at least 1 moves past it; without that the loop would never
                // end.
                blank += qMax<qsizetype>(run, 1);
            }
            // The same sum as in `listLine`: four columns take 4 * 30 / 2 = 60 pixels, which is
            // also one tab stop.
            const qreal indentWidth = item->columns * markerAdvance / 2;
            const QString marker = text.mid(start + item->indent, item->markerEnd - item->indent);
            const QString blanks =
                text.mid(start + item->markerEnd, item->textStart - item->markerEnd);
            // The blanks keep half their width at least: a marker too wide for its room (a task
            // box in the source, a long number at a large text size) pushes its text right
            // rather than against it.
            const qreal wanted =
                qMax(item->hangingIndent - indentWidth - metrics.horizontalAdvance(marker),
                     metrics.horizontalAdvance(blanks) / 2);
            // With no indentation, a hanging indent of 30 and a "-" that measures 6 pixels, the
            // blanks after it are stretched to 24, so the text starts at 30. The pattern in
            // `listLine` requires at least one blank, so this range is never empty.
            ranges.append(
                {{start + item->markerEnd, blanks.size()}, spacedTo(blanks, wanted, metrics)});
        }
        start = end + 1;
    }
}

constexpr int restyleSliceBlocks = 200;
// The time one slice may take before control goes back to the event loop, 4 milliseconds. It is
// checked between batches of `restyleSliceBlocks` blocks, so a batch that has begun is finished
// even if it runs over.
constexpr qint64 restyleSliceNanoseconds = 4'000'000;

} // namespace

// Measures the prefix of one line, given without its newline, or returns nothing when the line is
// no list item. A blank must follow the marker, so "-" and "-x" are not items. For "  - [x] a" the
// result is indent 2, markerEnd 7, textStart 8 and a hanging indent of 2 * 30 / 2 + 30 = 60.
std::optional<JournalWritingCanvas::ListLine> JournalWritingCanvas::listLine(QStringView line)
{
    if (line.isEmpty())
        return std::nullopt;
    // A cheap test that spares most prose lines the regular expression. It may let too much
    // through, such as digits other than 0 to 9, since the expression decides; it must not reject
    // a character that can start an item.
    const QChar first = line.front();
    if (first != QLatin1Char(' ') && first != QLatin1Char('\t') && first != QLatin1Char('-') &&
        first != QLatin1Char('*') && first != QLatin1Char('+') && !first.isDigit())
        return std::nullopt;
    // The groups are the indentation, the bullet, the number with its "." or ")", and the blanks
    // before the text. The task box counts as part of the marker only if a blank follows it: "- [
    // ]" at the end of a line matches as a plain "-" whose text is "[ ]".
    static const QRegularExpression item(
        QStringLiteral(R"(^([ \t]*)(?:([-+*])(?:[ \t]+\[[ xX]\])?|([0-9]{1,9}[.)]))([ \t]+))"));
    const QRegularExpressionMatch match = item.match(line);
    if (!match.hasMatch())
        return std::nullopt;
    ListLine result;
    const QStringView indent = match.capturedView(1);
    result.indent = indent.size();
    int columns = 0;
    // A tab goes on to the next multiple of four, so a space and a tab make 4 columns, not 5.
    for (const QChar blank : indent)
        columns = blank == QLatin1Char('\t') ? (columns / 4 + 1) * 4 : columns + 1;
    result.columns = columns;
    // The start of the blanks is taken rather than the end of the bullet's group, because a task
    // box lies between the two and belongs to the marker.
    result.markerEnd = match.capturedStart(4);
    result.textStart = match.capturedEnd(4);
    qreal prefix = markerAdvance;
    if (match.hasCaptured(3)) {
        // A number keeps the room it takes at the largest text size, so that the margins,
        // which are part of the document, never change with the text size.
        static const QFontMetricsF largest = [] {
            QFont font;
            font.setPixelSize(qRound(15 * brivalen::fontScale(AppTextSize::accessible)));
            return QFontMetricsF(font);
        }();
        // The 6 pixels keep the text clear of the number. Short numbers get no less than
        // `markerAdvance`, so they line up with bullets.
        prefix = qMax<qreal>(prefix, qCeil(largest.horizontalAdvance(match.captured(3))) + 6);
    }
    result.hangingIndent = result.columns * markerAdvance / 2 + prefix;
    return result;
}

// Sets the additional formats of the blocks from `first` up to, but not including, `end`, in two
// passes: the ranges are first cut into pieces per block, then each block whose pieces differ from
// its present formats is updated. `end` may be the block count, which has no block of its own.
void JournalWritingCanvas::applyBlockFormats(const PendingRestyle &restyle, int first, int end)
{
    QTextDocument *document = m_textView->document();
    // An empty or reversed span has to stop here: `end - first` becomes the size of a vector
    // below, and a negative value would turn into a huge one.
    QTextBlock block = document->findBlockByNumber(first);
    if (!block.isValid() || end <= first)
        return;
    const QTextBlock endBlock = document->findBlockByNumber(end);
    const qsizetype spanStart = block.position();
    const qsizetype spanEnd = endBlock.isValid() ? endBlock.position() : document->characterCount();
    // Each block's share of the ranges, in order (a later range overrides an earlier one).
    std::vector<QList<QTextLayout::FormatRange>> perBlock(size_t(end - first));
    for (const PendingRestyle::Range &styled : restyle.ranges) {
        if (styled.range.end() <= spanStart || styled.range.location >= spanEnd)
            continue;
        // A range that began before the span is picked up at the span's first block; the blocks
        // before it are not this call's to change.
        QTextBlock target = styled.range.location <= spanStart
                                ? block
                                : document->findBlock(int(styled.range.location));
        while (target.isValid() && target.blockNumber() < end &&
               target.position() < styled.range.end()) {
            // Layout formats count from the start of their block. A range at 110 with length 30
            // gives a block at 100 of length 20 the piece {10, 10}, and the next block, at 120, a
            // piece that starts at 0.
            const qsizetype position = target.position();
            const qsizetype start = qMax<qsizetype>(styled.range.location, position);
            const qsizetype stop = qMin<qsizetype>(styled.range.end(), position + target.length());
            if (stop > start)
                perBlock[size_t(target.blockNumber() - first)].append(
                    {int(start - position), int(stop - start), styled.format});
            target = target.next();
        }
    }
    // One relayout of the span of changed blocks: a relayout per block costs a pass over the
    // document each, which a long note cannot afford.
    int dirtyStart = -1;
    int dirtyEnd = -1;
    for (int number = first; block.isValid() && number < end; block = block.next(), ++number) {
        QTextLayout *layout = block.layout();
        const QList<QTextLayout::FormatRange> &formats = perBlock[size_t(number - first)];
        // Blocks that keep their formats are skipped, so moving the caret out of a bold word lays
        // out little more than the lines whose look changed.
        if (layout == nullptr || layout->formats() == formats)
            continue;
        layout->setFormats(formats);
        if (dirtyStart < 0)
            dirtyStart = block.position();
        // Blocks are visited in order, so the last assignment gives the end of the span. Unchanged
        // blocks between two changed ones are laid out along with them.
        dirtyEnd = block.position() + block.length();
    }
    if (dirtyStart >= 0)
        document->markContentsDirty(dirtyStart, dirtyEnd - dirtyStart);
}

void JournalWritingCanvas::continueRestyle()
{
    // The local copy keeps the data alive for the whole slice, even if the member is reset
    // meanwhile.
    const std::shared_ptr<PendingRestyle> restyle = m_pendingRestyle;
    if (!restyle)
        return;
    // An edit since moved the blocks: the next presentation restyles them.
    if (m_textView->document()->revision() != restyle->revision) {
        m_pendingRestyle.reset();
        return;
    }
    QElapsedTimer timer;
    timer.start();
    while (!restyle->spans.isEmpty() && timer.nsecsElapsed() < restyleSliceNanoseconds) {
        // A span shrinks from its front: {350, 900} is done as 350 to 550, 550 to 750 and 750 to
        // 900, over as many slices as the time allows. `span` refers into the list, so it must not
        // be used after `removeFirst`.
        PendingRestyle::Span &span = restyle->spans.first();
        const int end = qMin(span.end, span.first + restyleSliceBlocks);
        applyBlockFormats(*restyle, span.first, end);
        span.first = end;
        if (span.first >= span.end)
            restyle->spans.removeFirst();
    }
    // Blocks formatted out of sight can change height and shift the lines below them, so the
    // controls laid over the text are placed again after each slice.
    m_textView->layoutEmbeds();
    if (restyle->spans.isEmpty())
        m_pendingRestyle.reset();
    else
        m_restyleTimer.start();
}

// Works in three steps: get a presentation that belongs to the current text, collect what the look
// depends on, and call `restyle` only if some of it differs from the last time. For a long text
// with no matching presentation it stops after asking for a parse, and the text keeps its former
// formats until a later call.
void JournalWritingCanvas::style()
{
    MacMarkdownTextView *view = m_textView;
    // The first flag stops a call made while `restyle` is changing the layout. The second protects
    // a table editor in use, which a restyle would delete.
    if (m_styling || m_editingTable)
        return;
    const QString text = view->markdown();
    const TextRange selection = view->selectedRange();
    const bool longText = utf8Length(text) > longTextBytes;

    // `m_parsedSource` is the text that `m_presentation` describes. Its ranges are positions in
    // that text, so they must not be applied to another one.
    if (!m_parsedSource || *m_parsedSource != text) {
        if (longText && !m_rawMarkdown) {
            m_pendingSource = text;
            // The controls sit at positions of the previous text and would cover the wrong words
            // until the new parse arrives.
            for (const MacMarkdownTextView::Embed &embed : std::as_const(view->embeds))
                if (embed.view)
                    embed.view->hide();
            for (const MacMarkdownTextView::Task &task : std::as_const(view->tasks))
                if (task.button)
                    task.button->hide();
            startDeferredParse();
            return;
        }
        // The text is handled at once here, so a parse still waiting for its pause is no longer
        // needed.
        m_parseTimer.stop();
        m_pendingSource.reset();
        if (m_rawMarkdown) {
            m_presentation = MarkdownPresentation(QString());
            // Raw mode shows an empty presentation. Forgetting the parsed text makes the first
            // pass after raw mode parse again, even if not a character changed.
            m_parsedSource.reset();
        } else {
            m_presentation = MarkdownPresentation(text);
            m_parsedSource = text;
        }
    }
    const MarkdownPresentation presentation =
        m_presentation.value_or(MarkdownPresentation(QString()));

    // A short text keeps bucket 0 and is visible as a whole, so scrolling it causes no restyle.
    int bucket = 0;
    TextRange visible{0, text.size()};
    if (longText) {
        const int top = view->verticalScrollBar()->value();
        // At a scroll position of 950 the bucket is 2, and it changes on reaching 1200 or going
        // back below 800.
        bucket = top / visibleBucket;
        QAbstractTextDocumentLayout *layout = view->document()->documentLayout();
        // Near the top the text in sight starts with the text. A hit test there may answer from
        // the middle of a long document whose layout is still under way.
        const int first = top <= visibleMargin
                              ? 0
                              : layout->hitTest(QPointF(0, top - visibleMargin), Qt::FuzzyHit);
        const int last = layout->hitTest(
            QPointF(view->viewport()->width(), top + view->viewport()->height() + visibleMargin),
            Qt::FuzzyHit);
        // If the hit tests give no usable positions, the whole text counts as visible. The + 1
        // includes the character that was hit last.
        if (first >= 0 && last >= first)
            visible = {first, last - first + 1};
    }

    // The numbers of the elements that hold the caret or selection. One counter runs through the
    // four lists: with 3 concealed ranges and 1 table, the table is number 3 and the first image
    // number 4. Comparing this list with the last one shows whether the caret entered or left an
    // element, without comparing selections.
    QList<qsizetype> activeRegion;
    {
        qsizetype index = 0;
        auto visit = [&](TextRange range) {
            if (touches(range, selection))
                activeRegion.append(index);
            ++index;
        };
        for (const TextRange &range : presentation.concealed)
            visit(range);
        for (const MarkdownTable &table : presentation.tables)
            visit(table.range);
        for (const MarkdownPresentation::Image &image : presentation.images)
            visit(image.range);
        for (const MarkdownPresentation::Marker &marker : presentation.markers)
            visit(marker.range);
    }

    bool bold = false;
    bool italic = false;
    std::optional<int> heading;
    for (const MarkdownPresentation::Span &span : presentation.spans) {
        if (!touches(span.range, selection))
            continue;
        if (span.kind == QLatin1String("strong"))
            bold = true;
        else if (span.kind == QLatin1String("emph"))
            italic = true;
        else if (span.kind == QLatin1String("heading") && !heading)
            heading = span.level;
    }
    // A style waiting for the next typed text shows as it will apply there.
    const QStringList pending = view->pendingMarkers();
    // A pending marker inverts the style at the caret: inside bold text it means that the next
    // typed text is not bold.
    if (pending.contains(QStringLiteral("**")))
        bold = !bold;
    if (pending.contains(QStringLiteral("*")))
        italic = !italic;
    if (m_editor != nullptr) {
        QPointer<JournalEditorController> editor(m_editor);
        const int level = heading.value_or(0);
        // The call is queued, so the controller is updated from the event loop and not in the
        // middle of this pass. It comes before the test for changes below, because the formatting
        // state can change with the caret while the look stays the same.
        QMetaObject::invokeMethod(
            m_editor,
            [editor, bold, italic, level] {
                if (editor)
                    editor->updateFormattingState(bold, italic, level);
            },
            Qt::QueuedConnection);
    }

    const bool editable = !view->isReadOnly();
    const double scale = fontScale();
    // An input newly used by `restyle` has to be compared here and stored below; otherwise a
    // change of that input alone would not be shown. The element numbers are comparable only
    // because the text is compared too.
    if (m_source == text && m_mode == m_rawMarkdown && m_activeRegion == activeRegion &&
        m_editable == editable && m_fontScale == scale && m_lastImages == m_images &&
        m_lastPhoto == m_photo && m_viewportBucket == bucket) {
        m_selection = selection;
        return;
    }

    // The values are stored before the call since `restyle` reads `m_fontScale`, and the flag
    // stays set until it returns.
    m_styling = true;
    m_source = text;
    m_mode = m_rawMarkdown;
    m_selection = selection;
    m_editable = editable;
    m_viewportBucket = bucket;
    m_activeRegion = activeRegion;
    m_fontScale = scale;
    m_lastImages = m_images;
    m_lastPhoto = m_photo;
    restyle(text, presentation, selection, activeRegion, longText, visible);
    m_styling = false;
}

// Replaces all controls and builds one list of formats, from the general to the specific, so that
// later entries override earlier ones. The order of the blocks below is therefore part of the
// result. The element list is unnamed because the selection is tested again for each element.
void JournalWritingCanvas::restyle(const QString &text, const MarkdownPresentation &presentation,
                                   TextRange selection, const QList<qsizetype> &, bool longText,
                                   TextRange visible)
{
    MacMarkdownTextView *view = m_textView;
    QTextDocument *document = view->document();
    const double s = m_fontScale;
    // Sizes are given in pixels but character formats take points: at 96 dots per inch the factor
    // is 0.75, so 15 pixels become 11.25 points.
    const qreal pointsPerPixel = 72.0 / qMax(1, view->logicalDpiY());
    auto points = [&](double pixels) { return pixels * pointsPerPixel; };

    // A tab in a list item's indentation stands for four blanks of half a marker's room each.
    if (view->tabStopDistance() != 2 * markerAdvance)
        view->setTabStopDistance(2 * markerAdvance);
    const QFont desktop = QFont();
    QFont body = desktop;
    body.setPixelSize(qRound(15 * s));
    // Setting the default font lays out the whole document again, so it is done only when the font
    // differs.
    if (document->defaultFont() != body)
        document->setDefaultFont(body);
    const QString monospace = QFontDatabase::systemFont(QFontDatabase::FixedFont).family();

    const QPalette palette = view->palette();
    const QColor label = palette.color(QPalette::Text);
    // Light text implies a dark background, so the theme is read from the palette's text colour.
    const bool dark = label.lightness() > 128;
    const QColor indigo = dark ? QColor(0x5e, 0x5c, 0xe6) : QColor(0x58, 0x56, 0xd6);
    QColor secondary = label;
    secondary.setAlphaF(0.6);
    QColor quaternary = label;
    quaternary.setAlphaF(0.1);

    QTextCharFormat hidden;
    // Concealed characters stay in the text and shrink to almost no width, so positions in the
    // view remain positions in the source.
    hidden.setFontPointSize(0.01);
    hidden.setForeground(Qt::transparent);

    // A character whose font is exactly as high as a line must be: it reserves the height of a
    // table editor or an image in the first line of their source.
    auto reserving = [&](int height) {
        // Font height is taken as proportional to point size and measured once at 100 points. If
        // that font is 160 pixels high, a line of 200 pixels needs 200 / 160 * 100 = 125 points.
        QFont probe = desktop;
        probe.setPointSizeF(100);
        const qreal ratio = height / QFontMetricsF(probe).height();
        QTextCharFormat format;
        format.setFontPointSize(100 * ratio);
        format.setForeground(Qt::transparent);
        return format;
    };

    QList<StyleRange> ranges;
    const TextRange whole{0, text.size()};

    // The old controls are hidden now and deleted from the event loop, because this pass may have
    // been started by a callback of one of them, such as a click on a task box.
    for (const MacMarkdownTextView::Embed &embed : std::as_const(view->embeds))
        if (embed.view) {
            if (auto *table = qobject_cast<MacMarkdownTableView *>(embed.view.data()))
                table->detach();
            embed.view->hide();
            embed.view->deleteLater();
        }
    for (const MacMarkdownTextView::Task &task : std::as_const(view->tasks))
        if (task.button) {
            task.button->hide();
            task.button->deleteLater();
        }
    view->embeds.clear();
    view->tasks.clear();

    if (m_rawMarkdown) {
        QTextCharFormat raw;
        raw.setFontFamilies({monospace});
        raw.setFontFixedPitch(true);
        raw.setFontPointSize(points(15 * s));
        ranges.append({whole, raw});
        // The same font as the `raw` format, as a QFont, because the list widths must be measured
        // with the font the text is drawn in.
        QFont rawFont(monospace);
        rawFont.setFixedPitch(true);
        rawFont.setPointSizeF(points(15 * s));
        alignListItems(text, QFontMetricsF(rawFont), ranges);
    } else {
        QTextCharFormat title;
        title.setFontPointSize(points(24 * s));
        title.setFontWeight(QFont::DemiBold);
        // The first paragraph looks like a title even without a marker. It comes first in the
        // list, so a heading there takes the size of its own level instead.
        ranges.append({paragraphRange(text, {0, 0}), title});

        // One format per kind, shared by its spans: a long text has thousands of them.
        static constexpr int headingSizes[] = {28, 24, 21, 19, 17, 16};
        QTextCharFormat headings[6];
        for (int level = 0; level < 6; ++level) {
            headings[level].setFontPointSize(points(headingSizes[level] * s));
            headings[level].setFontWeight(QFont::DemiBold);
        }
        QTextCharFormat strong;
        strong.setFontWeight(QFont::Bold);
        QTextCharFormat emphasis;
        emphasis.setFontItalic(true);
        QTextCharFormat code;
        code.setFontFamilies({monospace});
        code.setFontFixedPitch(true);
        code.setFontPointSize(points(15 * s));
        code.setBackground(quaternary);
        QTextCharFormat strikethrough;
        strikethrough.setFontStrikeOut(true);
        QTextCharFormat link;
        link.setForeground(indigo);
        QTextCharFormat quote;
        quote.setForeground(secondary);
        for (const MarkdownPresentation::Span &span : presentation.spans) {
            const QTextCharFormat *format = nullptr;
            // The level is limited to 1 to 6 before it becomes an index from 0 to 5.
            if (span.kind == QLatin1String("heading"))
                format = &headings[qBound(1, span.level, 6) - 1];
            else if (span.kind == QLatin1String("strong"))
                format = &strong;
            else if (span.kind == QLatin1String("emph"))
                format = &emphasis;
            else if (span.kind == QLatin1String("code") || span.kind == QLatin1String("code_block"))
                format = &code;
            else if (span.kind == QLatin1String("strikethrough"))
                format = &strikethrough;
            else if (span.kind == QLatin1String("link"))
                format = &link;
            else if (span.kind == QLatin1String("block_quote"))
                format = &quote;
            if (format != nullptr)
                ranges.append({span.range, *format});
        }

        // Added after the spans, so that the tiny size also wins over a heading's size.
        for (const TextRange &range : presentation.concealed)
            if (!touches(range, selection))
                ranges.append({range, hidden});

        QPointer<JournalWritingCanvas> self(this);
        const QFontMetricsF bodyMetrics(body);
        alignListItems(text, bodyMetrics, ranges);
        for (const MarkdownPresentation::Marker &marker : presentation.markers) {
            if (touches(marker.range, selection))
                continue;
            // A marker out of sight in a long text gets neither button nor spacing; the restyle
            // for a new scroll bucket adds them.
            if (longText && !marker.range.intersects(visible))
                continue;
            const bool bullet = marker.symbol == QStringLiteral("•");
            auto *button = new MacTaskButton(view->viewport());
            if (bullet) {
                button->setText(QStringLiteral("•"));
            } else {
                button->setCheckbox(true);
                button->setChecked(marker.symbol == QStringLiteral("☑"));
            }
            // A bullet only replaces the drawn character, so it never reacts to clicks; a task box
            // does when the text can be edited.
            button->setEnabled(!view->isReadOnly() && !bullet);
            const qsizetype location = marker.range.location;
            // `location` is a position in the text of this pass. When the text changes, `style`
            // replaces the button or hides it until the parse is done.
            button->clickAction = [self, location] {
                if (self)
                    self->toggleTask(location);
            };
            button->setObjectName(QStringLiteral("journal.markdown.checkbox.%1").arg(location));
            const TextRange paragraph = paragraphRange(text, marker.range);
            button->setAccessibleName(
                JournalMarkdown::plainText(text.mid(paragraph.location, paragraph.length))
                    .trimmed());
            // Every marker takes the same room, whatever its characters ("-", "*", "- [x]").
            QTextCharFormat clear = spacedTo(text.mid(marker.range.location, marker.range.length),
                                             markerAdvance, bodyMetrics);
            clear.setForeground(Qt::transparent);
            ranges.append({marker.range, clear});
            button->show();
            view->tasks.append({marker.range, button});
        }

        QTextCharFormat collapsed = hidden;
        for (const MarkdownTable &table : presentation.tables) {
            if (table.rows.isEmpty() || table.rows.first().size() > tableColumnLimit ||
                touches(table.range, selection))
                continue;
            // Five rows at scale 1 give 5 * 38 + 76 = 266 pixels. From ten rows on the limit of
            // 420 applies.
            const int height = int(qMin(table.rows.size() * 38 * s + 76, 420 * s));
            MacMarkdownTableView *editor = nullptr;
            // Out of sight no editor is created, but the height is still reserved below, so the
            // text does not jump when scrolling brings the table in.
            if (!longText || table.range.intersects(visible)) {
                QPointer<MacMarkdownTextView> textView(view);
                editor = new MacMarkdownTableView(
                    table.range.location, table.rows, table.alignments,
                    [textView] { return textView ? textView->markdown() : QString(); }, s,
                    !view->isReadOnly(),
                    [self](const MarkdownEdit &edit) {
                        if (self)
                            self->apply(edit);
                    },
                    [self](bool editing) {
                        if (!self)
                            return;
                        // While this is set `style` returns at once, so the editor is not replaced
                        // under the user's hands.
                        self->m_editingTable = editing;
                        if (!editing)
                            self->m_textView->layoutEmbeds();
                    },
                    view->viewport());
            }
            // The whole source is collapsed first; its first character is then enlarged again and
            // gives the line its height. In the opposite order the collapse would win and no room
            // would be left.
            ranges.append({table.range, collapsed});
            ranges.append({{table.range.location, 1}, reserving(height)});
            if (editor != nullptr) {
                editor->resize(editor->width(), height - 8);
                editor->show();
                view->embeds.append({table.range, editor});
            }
        }

        for (const MarkdownPresentation::Image &image : presentation.images) {
            if (touches(image.range, selection))
                continue;
            // Images within a table are left out even while that table is shown as source.
            bool inTable = false;
            for (const MarkdownTable &table : presentation.tables)
                inTable = inTable || image.range.intersects(table.range);
            if (inTable)
                continue;
            // "./a.png" and "a.png" name the same image, so the prefix is removed before the
            // lookup. The images set on the canvas come first, then the photo if its file name
            // matches; a reference with neither stays as text.
            QString url = image.url;
            if (url.startsWith(QLatin1String("./")))
                url = url.mid(2);
            QByteArray bytes = m_images.value(url);
            if (bytes.isEmpty() && m_photoFileName && *m_photoFileName == url && m_photo)
                bytes = *m_photo;
            if (bytes.isEmpty())
                continue;
            // Decoded even when out of sight, because only an image that can be decoded gets its
            // line reserved and its source collapsed.
            const QImage decoded = QImage::fromData(bytes);
            if (decoded.isNull())
                continue;
            QWidget *imageView = nullptr;
            if (!longText || image.range.intersects(visible)) {
                imageView = new JournalInlineImage(decoded, view->viewport());
                imageView->setAccessibleName(image.description.isEmpty() ? tr("Photo du souvenir")
                                                                         : image.description);
                imageView->setObjectName(
                    QStringLiteral("journal.markdown.image.%1").arg(image.range.location));
            }
            ranges.append({image.range, collapsed});
            ranges.append({{image.range.location, 1}, reserving(imageLineHeight)});
            if (imageView != nullptr) {
                imageView->resize(imageView->width(), imageViewHeight);
                imageView->show();
                view->embeds.append({image.range, imageView});
            }
        }
    }

    // The blocks in sight get their formats now; for a long text the others follow in slices
    // from the event loop, so that a new presentation costs about one frame.
    m_pendingRestyle.reset();
    // Slices left from the previous restyle would put old formats over the new ones.
    m_restyleTimer.stop();
    auto pending = std::make_shared<PendingRestyle>();
    pending->ranges.reserve(ranges.size());
    for (const StyleRange &styled : std::as_const(ranges))
        if (styled.range.length > 0)
            pending->ranges.append({styled.range, styled.format});
    // The ranges are positions in the document as it is now; `continueRestyle` compares this
    // number to notice an edit.
    pending->revision = document->revision();
    const int blocks = document->blockCount();
    if (!longText || !m_restyleInSlices) {
        applyBlockFormats(*pending, 0, blocks);
    } else {
        // `findBlock` returns an invalid block for a position outside the document; its number is
        // -1, which is raised to 0.
        const int first = qMax(0, document->findBlock(int(visible.location)).blockNumber());
        const QTextBlock lastBlock =
            document->findBlock(int(qMax<qsizetype>(0, visible.end() - 1)));
        const int last = lastBlock.isValid() ? lastBlock.blockNumber() + 1 : blocks;
        applyBlockFormats(*pending, first, qMax(first, last));
        // With 1000 blocks and 300 to 339 in sight, the spans left are {340, 1000} and then {0,
        // 300}: the text below is finished before the text above.
        if (last < blocks)
            pending->spans.append({last, blocks});
        if (first > 0)
            pending->spans.append({0, first});
        if (!pending->spans.isEmpty()) {
            m_pendingRestyle = pending;
            m_restyleTimer.start();
        }
    }
    ++m_restyles;
    // Comes after the formats, since the height of the lines decides where the controls go.
    view->layoutEmbeds();
    view->viewport()->update();
}

} // namespace brivalen

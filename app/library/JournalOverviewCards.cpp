/*
 * Draws the journal's statistics as white text and symbols on gradient cards: two tiles that are
 * buttons, and a card for the writing rhythm. The constructors build the labels once and keep
 * pointers to those that vary; setFigures and setRhythm then only replace texts, so they must run
 * after the labels exist. Backgrounds and the large faint symbols are painted by hand in the paint
 * events, beneath the labels. Symbols beside figures are pixmaps, drawn again when the
 * application's text size changes, which also decides whether the tiles stack.
 */
#include "app/library/JournalOverviewCards.h"

#include "app/journal/JournalBrowsing.h"
#include "app/kit/AppDisplay.h"
#include "app/kit/SymbolIcon.h"
#include "app/library/LibraryResources.h"

#include <QBoxLayout>
#include <QCoreApplication>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>

#include <algorithm>
#include <functional>
#include <limits>

namespace brivalen {

namespace {

const QColor overviewWhite(Qt::white);

// A text of a tile or of the rhythm card: white, transparent for clicks, in a text style.
QLabel *overviewText(const QString &text, AppTextStyle style, std::optional<QFont::Weight> weight,
                     QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    // Plain text keeps Qt from reading a translated string or a figure as markup.
    label->setTextFormat(Qt::PlainText);
    // The label lies on top of a button, so a click on it has to fall through to the tile.
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    label->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    applyJournalFont(label, style, weight);
    return label;
}

// A symbol in white at the height of a text style, hidden from accessibility; size gives it at
// the text size in force, and is asked again when that changes.
QLabel *overviewSymbol(const QString &name, const std::function<int()> &size, QWidget *parent,
                       qreal opacity = 1.0)
{
    auto *label = new QLabel(parent);
    QColor color = overviewWhite;
    color.setAlphaF(opacity);
    // Everything is captured by value because the lambda outlives this call and its reference
    // parameters. The label is the context of the connection below, so the connection ends when
    // the label is destroyed.
    const auto draw = [label, name, size, color] {
        label->setPixmap(symbolPixmap(name, size(), color, label->devicePixelRatioF()));
    };
    draw();
    QObject::connect(&AppDisplay::shared(), &AppDisplay::textSizeChanged, label, draw);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    label->setStyleSheet(QStringLiteral("background: transparent;"));
    label->setAccessibleName(QString());
    return label;
}

// Fills a rounded rectangle of radius 20 with a gradient from the top-leading to the
// bottom-trailing corner.
void paintOverviewGradient(QWidget *widget, const QColor &start, const QColor &end)
{
    QPainter painter(widget);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRect bounds = widget->rect();
    // The gradient runs along the diagonal of the current bounds, so it is worked out anew at each
    // paint and stretches with the widget.
    QLinearGradient gradient(bounds.topLeft(), bounds.bottomRight());
    gradient.setColorAt(0, start);
    gradient.setColorAt(1, end);
    QPainterPath path;
    path.addRoundedRect(bounds, 20, 20);
    painter.fillPath(path, gradient);
}

// A tile of the overview: a gradient card whose content is white; optionally a large faint
// symbol turned in its bottom-trailing corner, clipped to the tile.
class OverviewTile : public QPushButton {
public:
    OverviewTile(QColor start, QColor end, QWidget *parent)
        : QPushButton(parent)
        , m_start(std::move(start))
        , m_end(std::move(end))
    {
        setMinimumHeight(118);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        setFlat(true);
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(16, 16, 16, 16);
        layout->setSpacing(10);
        layout->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    }

    // The cast holds because the constructor installs a QVBoxLayout; replacing the layout with
    // another type would break it.
    QVBoxLayout *column() const { return static_cast<QVBoxLayout *>(layout()); }
    void setBackdrop(const QString &symbol) { m_backdrop = symbol; }

    // A push button measures its own text and icon, and this one has neither. Both hints therefore
    // come from the layout, so that the tile grows with its labels.
    QSize sizeHint() const override { return layout()->sizeHint(); }
    QSize minimumSizeHint() const override { return layout()->minimumSize(); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        // The base class's paint is not called, so the gradient takes the place of the usual
        // button face.
        paintOverviewGradient(this, m_start, m_end);
        if (m_backdrop.isEmpty())
            return;
        // A new painter can be opened here because the one inside paintOverviewGradient ended when
        // that function returned; a widget takes one active painter at a time.
        QPainter painter(this);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        // Set before the painter is moved and turned, so the clip stays the upright rectangle of
        // the tile.
        painter.setClipRect(rect());
        QColor faint = overviewWhite;
        faint.setAlphaF(0.16);
        const int size = 88;
        const QRect content = rect().adjusted(16, 16, -16, -16);
        // Moves the origin to the symbol's centre so that it turns about itself. In a tile of 300
        // by 118, the content rectangle ends at 283 and 101, which puts the centre at 239 and 57;
        // drawing then starts 44 to the left of it and 44 above. A negative angle turns
        // counter-clockwise.
        painter.translate(content.right() - size / 2, content.bottom() - size / 2);
        painter.rotate(-12);
        painter.drawPixmap(-size / 2, -size / 2,
                           symbolPixmap(m_backdrop, size, faint, devicePixelRatioF()));
    }

private:
    QColor m_start;
    QColor m_end;
    QString m_backdrop;
};

// One line of the writing days or the words: the symbol and the figure, the caption below.
QLabel *addOverviewFigureLine(QVBoxLayout *lines, const QString &symbol, const QString &caption,
                              QWidget *parent)
{
    auto *line = new QVBoxLayout;
    line->setSpacing(1);
    auto *row = new QHBoxLayout;
    row->setSpacing(4);
    // The height is passed as a function, not a number, so that overviewSymbol can ask for it
    // again after a text size change.
    row->addWidget(overviewSymbol(
        symbol,
        [] { return QFontMetrics(AppDisplay::shared().font(AppTextStyle::caption)).height(); },
        parent));
    QLabel *figure = overviewText(QString(), AppTextStyle::caption, QFont::Bold, parent);
    row->addWidget(figure);
    row->addStretch(1);
    line->addLayout(row);
    QLabel *text = overviewText(caption, AppTextStyle::caption2, std::nullopt, parent);
    // A temporary name: the caller finds the caption by it and must rename it before adding
    // another line, since only the figure's label is returned.
    text->setObjectName(QStringLiteral("caption"));
    text->setWordWrap(true);
    line->addWidget(text);
    lines->addLayout(line);
    return figure;
}

// The caption under a count, in the singular or plural form that the count takes; an unknown
// count takes the plural.
QString countCaption(const char *key, const std::optional<qint64> &value)
{
    // The translation takes an int, so larger counts are capped. Without the cap, 4,294,967,297
    // would narrow to 1 and pick the singular; with it, the count becomes 2,147,483,647. An
    // unknown count passes 2.
    const int count = value ? int(std::min<qint64>(*value, std::numeric_limits<int>::max())) : 2;
    return QCoreApplication::translate("LibraryView", key, nullptr, count);
}

// The macro only marks the text for the translation tools and leaves the source string in place.
// countCaption looks it up later, so its context must stay the same as the one given here.
const char *const memoriesCaption = QT_TRANSLATE_N_NOOP("LibraryView", "Souvenir(s)");
const char *const daysCaption = QT_TRANSLATE_N_NOOP("LibraryView", "Jour(s) d’écriture");
const char *const wordsCaption = QT_TRANSLATE_N_NOOP("LibraryView", "Mot(s) écrit(s)");
const char *const placesCaption = QT_TRANSLATE_N_NOOP("LibraryView", "Souvenir(s) localisé(s)");
const char *const runCaption = QT_TRANSLATE_N_NOOP("LibraryView", "Jour(s) de suite");

} // namespace

QString JournalOverviewCards::figureText(const std::optional<qint64> &value, const QLocale &locale)
{
    // A known zero is written as a figure; only a missing value becomes the dash.
    return value ? locale.toString(*value) : QStringLiteral("—");
}

JournalOverviewCards::JournalOverviewCards(Figures figures, bool vertical,
                                           bool interactiveStatistics,
                                           std::function<void()> onStatistics,
                                           std::function<void()> onPlaces, QWidget *parent)
    : QWidget(parent)
    , m_vertical(vertical)
{
    initSymbolResources();
    initSymbolResources();
    setObjectName(QStringLiteral("journal.overview"));
    // The direction given here is provisional; updateLayout sets the real one at the end of the
    // constructor.
    m_layout = new QBoxLayout(QBoxLayout::TopToBottom, this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(12);

    auto *statistics = new OverviewTile(QColor::fromRgbF(0.29, 0.28, 0.61),
                                        QColor::fromRgbF(0.43, 0.32, 0.59), this);
    statistics->setObjectName(QStringLiteral("journal.overview.statistics"));
    statistics->column()->addWidget(
        overviewText(libraryText(QT_TRANSLATE_NOOP("LibraryView", "Statistiques")),
                     AppTextStyle::subheadline, QFont::Bold, statistics));
    auto *figuresRow = new QHBoxLayout;
    figuresRow->setSpacing(12);
    auto *memories = new QVBoxLayout;
    memories->setSpacing(0);
    m_count = overviewText(QString(), AppTextStyle::largeTitle, QFont::DemiBold, statistics);
    m_count->setObjectName(QStringLiteral("journal.overview.count"));
    memories->addWidget(m_count);
    m_countCaption = overviewText(QString(), AppTextStyle::caption2, std::nullopt, statistics);
    m_countCaption->setObjectName(QStringLiteral("journal.overview.count.caption"));
    memories->addWidget(m_countCaption);
    figuresRow->addLayout(memories);
    auto *lines = new QVBoxLayout;
    lines->setSpacing(7);
    m_days = addOverviewFigureLine(lines, QStringLiteral("calendar"), QString(), statistics);
    m_days->setObjectName(QStringLiteral("journal.overview.days"));
    // Children are listed in the order they were added, so the last match is the caption just
    // created. Renaming it on the next line keeps it out of the search made for the words.
    m_daysCaption = statistics->findChildren<QLabel *>(QStringLiteral("caption")).constLast();
    m_daysCaption->setObjectName(QStringLiteral("journal.overview.days.caption"));
    m_words = addOverviewFigureLine(lines, QStringLiteral("text.quote"), QString(), statistics);
    m_words->setObjectName(QStringLiteral("journal.overview.words"));
    m_wordsCaption = statistics->findChildren<QLabel *>(QStringLiteral("caption")).constLast();
    m_wordsCaption->setObjectName(QStringLiteral("journal.overview.words.caption"));
    figuresRow->addLayout(lines, 1);
    statistics->column()->addLayout(figuresRow);
    // A tile that is not pressable keeps its look: it only ignores clicks.
    statistics->setAttribute(Qt::WA_TransparentForMouseEvents, !interactiveStatistics);
    // Taking the focus away as well stops the keyboard from pressing a tile that ignores the
    // mouse.
    statistics->setFocusPolicy(interactiveStatistics ? Qt::StrongFocus : Qt::NoFocus);
    if (interactiveStatistics) {
        statistics->setAccessibleDescription(
            libraryText(QT_TRANSLATE_NOOP("LibraryView", "Ouvre les statistiques du coffre")));
        connect(statistics, &QPushButton::clicked, this, [onStatistics] {
            // Calling an empty std::function throws, so a caller may leave this callback out.
            if (onStatistics)
                onStatistics();
        });
    }
    m_layout->addWidget(statistics);

    auto *places = new OverviewTile(QColor::fromRgbF(0.02, 0.35, 0.32),
                                    QColor::fromRgbF(0.14, 0.39, 0.33), this);
    places->setObjectName(QStringLiteral("journal.overview.places"));
    places->setBackdrop(QStringLiteral("map.fill"));
    places->setAccessibleDescription(
        libraryText(QT_TRANSLATE_NOOP("LibraryView", "Affiche les souvenirs avec une position")));
    places->column()->addWidget(overviewText(libraryText(QT_TRANSLATE_NOOP("LibraryView", "Lieux")),
                                             AppTextStyle::subheadline, QFont::Bold, places));
    auto *placesRow = new QHBoxLayout;
    placesRow->setSpacing(6);
    m_places = overviewText(QString(), AppTextStyle::largeTitle, QFont::DemiBold, places);
    m_places->setObjectName(QStringLiteral("journal.overview.places.count"));
    // The symbol goes into the row before the figure, although the figure's label was created
    // first; the order of adding decides what is seen.
    placesRow->addWidget(overviewSymbol(
        QStringLiteral("mappin.and.ellipse"),
        [] {
            // The ascent leaves out the space below the baseline, so the symbol matches the height
            // of the figure and not of the whole line.
            return QFontMetrics(
                       AppDisplay::shared().font(AppTextStyle::largeTitle, QFont::DemiBold))
                .ascent();
        },
        places));
    placesRow->addWidget(m_places);
    placesRow->addStretch(1);
    places->column()->addLayout(placesRow);
    m_placesCaption = overviewText(QString(), AppTextStyle::caption2, std::nullopt, places);
    m_placesCaption->setObjectName(QStringLiteral("journal.overview.places.caption"));
    places->column()->addWidget(m_placesCaption);
    connect(places, &QPushButton::clicked, this, [onPlaces] {
        if (onPlaces)
            onPlaces();
    });
    m_layout->addWidget(places);

    m_figures = figures;
    // Fills the labels, which were created empty, and so has to come after both tiles are built.
    setFigures(figures);
    updateLayout();
    connect(&AppDisplay::shared(), &AppDisplay::textSizeChanged, this,
            &JournalOverviewCards::updateLayout);
}

void JournalOverviewCards::setFigures(const Figures &figures)
{
    m_figures = figures;
    // Made at each call, so the digits and separators follow the default locale in force at that
    // moment.
    const QLocale locale;
    m_count->setText(figureText(figures.count, locale));
    m_days->setText(figureText(figures.days, locale));
    m_words->setText(figureText(figures.words, locale));
    m_places->setText(locale.toString(figures.places));
    // The captions are set together with the figures because their wording depends on the count:
    // going from 1 to 2 can change the form.
    m_countCaption->setText(countCaption(memoriesCaption, figures.count));
    m_daysCaption->setText(countCaption(daysCaption, figures.days));
    m_wordsCaption->setText(countCaption(wordsCaption, figures.words));
    // The number of places is a plain integer, so this caption does not go through the unknown
    // case.
    m_placesCaption->setText(countCaption(placesCaption, figures.places));
}

void JournalOverviewCards::updateLayout()
{
    // The largest text size wins over the side-by-side choice. With m_vertical false, the tiles
    // stand in a row at other sizes and return to it when the size goes down again.
    const bool stacked = m_vertical || AppDisplay::shared().textSize() == AppTextSize::accessible;
    m_layout->setDirection(stacked ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
}

JournalRhythmCard::JournalRhythmCard(const JournalRhythm &rhythm, QWidget *parent)
    : QWidget(parent)
    , m_rhythm(rhythm)
{
    initSymbolResources();
    setObjectName(QStringLiteral("journal.statistics.rhythm"));
    setAccessibleName(libraryText(QT_TRANSLATE_NOOP("LibraryView", "Régularité")));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(14);
    column->addWidget(overviewText(libraryText(QT_TRANSLATE_NOOP("LibraryView", "Régularité")),
                                   AppTextStyle::subheadline, QFont::Bold, this));
    auto *row = new QHBoxLayout;
    row->setSpacing(20);
    QLabel *caption = nullptr;
    // Adds one number with its caption to the row. It returns the number and leaves the caption in
    // the outer variable, where the next call overwrites it.
    const auto figure = [&](const QString &text) {
        auto *stack = new QVBoxLayout;
        stack->setSpacing(2);
        QLabel *number = overviewText(QString(), AppTextStyle::largeTitle, QFont::DemiBold, this);
        stack->addWidget(number);
        caption = overviewText(text, AppTextStyle::caption2, std::nullopt, this);
        stack->addWidget(caption);
        row->addLayout(stack);
        return number;
    };
    m_current = figure(QString());
    m_current->setObjectName(QStringLiteral("journal.statistics.rhythm.current"));
    // Must be read before the second call to figure, or it would point to the record's caption.
    // That one has a fixed text and is not kept.
    m_currentCaption = caption;
    m_currentCaption->setObjectName(QStringLiteral("journal.statistics.rhythm.current.caption"));
    m_best = figure(libraryText(QT_TRANSLATE_NOOP("LibraryView", "Record")));
    m_best->setObjectName(QStringLiteral("journal.statistics.rhythm.best"));
    row->addStretch(1);
    column->addLayout(row);
    m_today = overviewText(QString(), AppTextStyle::caption, std::nullopt, this);
    m_today->setObjectName(QStringLiteral("journal.statistics.rhythm.today"));
    m_today->setWordWrap(true);
    column->addWidget(m_today);
    setRhythm(rhythm);
}

void JournalRhythmCard::setRhythm(const JournalRhythm &rhythm)
{
    // Stored first because todayLine and paintEvent read the member and not the parameter.
    m_rhythm = rhythm;
    const QLocale locale;
    m_current->setText(locale.toString(rhythm.current));
    m_currentCaption->setText(countCaption(runCaption, rhythm.current));
    m_best->setText(locale.toString(rhythm.best));
    m_today->setText(todayLine());
    // The seal or flame is painted and not a label, so the card itself has to be repainted when
    // wroteToday changes.
    update();
}

QString JournalRhythmCard::todayLine() const
{
    return m_rhythm.wroteToday
               ? libraryText(QT_TRANSLATE_NOOP("LibraryView", "Vous avez écrit aujourd'hui."))
               : libraryText(QT_TRANSLATE_NOOP("LibraryView",
                                               "Rien pour aujourd'hui — il est encore temps."));
}

void JournalRhythmCard::paintEvent(QPaintEvent *)
{
    // Painted first, as it fills the whole card and would cover the symbol.
    paintOverviewGradient(this, QColor::fromRgbF(0.42, 0.22, 0.45),
                          QColor::fromRgbF(0.55, 0.30, 0.40));
    // The seal of a day already written, or the flame still to light, faint on the trailing side.
    QPainter painter(this);
    QColor faint = overviewWhite;
    faint.setAlphaF(0.5);
    const int size = 40;
    // Keeps the 16 margin on the right: in a card 400 wide the symbol starts at 400 - 16 - 40 =
    // 344 and ends at 384. Its top follows the current run's label, whose geometry is in the
    // card's own coordinates because it is a direct child.
    const QPoint corner(width() - 16 - size, m_current->geometry().top());
    painter.drawPixmap(corner,
                       symbolPixmap(m_rhythm.wroteToday ? QStringLiteral("checkmark.seal.fill")
                                                        : QStringLiteral("flame"),
                                    size, faint, devicePixelRatioF()));
}

} // namespace brivalen

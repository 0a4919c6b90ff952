#include "app/library/JournalOverviewCards.h"

#include "app/shell/AppDisplay.h"
#include "app/shell/SymbolIcon.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>

namespace brivalen {

namespace {

// A tile: a gradient card of radius 20 whose content is white.
class Tile : public QPushButton {
public:
    Tile(QColor start, QColor end, QWidget *parent)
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
    }

    QLabel *addLine(const QString &text, AppTextStyle style,
                    std::optional<QFont::Weight> weight = {})
    {
        auto *label = new QLabel(text, this);
        label->setTextFormat(Qt::PlainText);
        label->setWordWrap(true);
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        label->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
        applyJournalFont(label, style, weight);
        static_cast<QVBoxLayout *>(layout())->addWidget(label);
        return label;
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QLinearGradient gradient(rect().topLeft(), rect().bottomRight());
        gradient.setColorAt(0, m_start);
        gradient.setColorAt(1, m_end);
        QPainterPath path;
        path.addRoundedRect(rect(), 20, 20);
        painter.fillPath(path, gradient);
    }

private:
    QColor m_start;
    QColor m_end;
};

} // namespace

QString JournalOverviewCards::figureText(const std::optional<qint64> &value, const QLocale &locale)
{
    return value ? locale.toString(*value) : QStringLiteral("—");
}

JournalOverviewCards::JournalOverviewCards(Figures figures, bool vertical,
                                           bool interactiveStatistics,
                                           std::function<void()> onStatistics,
                                           std::function<void()> onPlaces, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("journal.overview"));
    auto *layout =
        new QBoxLayout(vertical ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight, this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    const QLocale locale;

    auto *statistics =
        new Tile(QColor::fromRgbF(0.29, 0.28, 0.61), QColor::fromRgbF(0.43, 0.32, 0.59), this);
    statistics->setObjectName(QStringLiteral("journal.overview.statistics"));
    statistics->addLine(tr("Statistiques"), AppTextStyle::subheadline, QFont::Bold);
    statistics
        ->addLine(figureText(figures.count, locale), AppTextStyle::largeTitle, QFont::DemiBold)
        ->setObjectName(QStringLiteral("journal.overview.count"));
    statistics->addLine(tr("Souvenirs"), AppTextStyle::caption2);
    statistics
        ->addLine(figureText(figures.days, locale) + QStringLiteral("  ") + tr("Jours d’écriture"),
                  AppTextStyle::caption, QFont::Bold)
        ->setObjectName(QStringLiteral("journal.overview.days"));
    statistics
        ->addLine(figureText(figures.words, locale) + QStringLiteral("  ") + tr("Mots écrits"),
                  AppTextStyle::caption, QFont::Bold)
        ->setObjectName(QStringLiteral("journal.overview.words"));
    // A tile that is not pressable keeps its look: it only ignores clicks.
    statistics->setAttribute(Qt::WA_TransparentForMouseEvents, !interactiveStatistics);
    statistics->setFocusPolicy(interactiveStatistics ? Qt::StrongFocus : Qt::NoFocus);
    if (interactiveStatistics) {
        statistics->setToolTip(tr("Ouvre les statistiques du coffre"));
        connect(statistics, &QPushButton::clicked, this, [onStatistics] {
            if (onStatistics)
                onStatistics();
        });
    }
    layout->addWidget(statistics);

    auto *places =
        new Tile(QColor::fromRgbF(0.02, 0.35, 0.32), QColor::fromRgbF(0.14, 0.39, 0.33), this);
    places->setObjectName(QStringLiteral("journal.overview.places"));
    places->setToolTip(tr("Affiche les souvenirs avec une position"));
    places->addLine(tr("Lieux"), AppTextStyle::subheadline, QFont::Bold);
    places->addLine(locale.toString(figures.places), AppTextStyle::largeTitle, QFont::DemiBold);
    places->addLine(tr("Souvenirs localisés"), AppTextStyle::caption2);
    connect(places, &QPushButton::clicked, this, [onPlaces] {
        if (onPlaces)
            onPlaces();
    });
    m_places = places;
    layout->addWidget(places);
}

JournalRhythmCard::JournalRhythmCard(const JournalRhythm &rhythm, QWidget *parent)
    : QWidget(parent)
    , m_rhythm(rhythm)
{
    setObjectName(QStringLiteral("journal.statistics.rhythm"));
    setMinimumHeight(150);
    setAccessibleName(tr("Régularité"));
}

void JournalRhythmCard::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient gradient(rect().topLeft(), rect().bottomRight());
    gradient.setColorAt(0, QColor::fromRgbF(0.42, 0.22, 0.45));
    gradient.setColorAt(1, QColor::fromRgbF(0.55, 0.30, 0.40));
    QPainterPath path;
    path.addRoundedRect(rect(), 20, 20);
    painter.fillPath(path, gradient);
    painter.setPen(Qt::white);
    const QRect content = rect().adjusted(16, 16, -16, -16);
    AppDisplay &display = AppDisplay::shared();
    painter.setFont(display.font(AppTextStyle::subheadline, QFont::Bold));
    painter.drawText(content, Qt::AlignLeft | Qt::AlignTop, tr("Régularité"));
    const QLocale locale;
    int x = content.x();
    for (const auto &[value, caption] : {std::pair{m_rhythm.current, tr("Jours de suite")},
                                         std::pair{m_rhythm.best, tr("Record")}}) {
        painter.setFont(display.font(AppTextStyle::largeTitle, QFont::DemiBold));
        painter.drawText(QRect(x, content.y() + 24, 160, 44), Qt::AlignLeft | Qt::AlignVCenter,
                         locale.toString(value));
        painter.setFont(display.font(AppTextStyle::caption2));
        painter.drawText(QRect(x, content.y() + 70, 160, 16), Qt::AlignLeft, caption);
        x += 160 + 20;
    }
    QColor faint(Qt::white);
    faint.setAlphaF(0.5);
    painter.drawPixmap(content.right() - 40, content.y() + 24,
                       symbolPixmap(m_rhythm.wroteToday ? QStringLiteral("checkmark.seal.fill")
                                                        : QStringLiteral("flame"),
                                    40, faint, devicePixelRatioF()));
    painter.setFont(display.font(AppTextStyle::caption));
    painter.drawText(QRect(content.x(), content.bottom() - 18, content.width(), 18), Qt::AlignLeft,
                     m_rhythm.wroteToday ? tr("Vous avez écrit aujourd'hui.")
                                         : tr("Rien pour aujourd'hui — il est encore temps."));
}

} // namespace brivalen

#pragma once

#include "app/library/JournalRhythm.h"

#include <QWidget>

#include <functional>
#include <optional>

class QBoxLayout;
class QLabel;
class QPushButton;

namespace brivalen {

// The two tiles of the statistics sheet: "Statistiques" (memories, writing days, words; "—" for a
// figure not available) and "Lieux" (memories with a place), side by side or stacked. With the
// largest text size they always stack.
class JournalOverviewCards : public QWidget {
    Q_OBJECT

public:
    struct Figures {
        std::optional<qint64> count;
        std::optional<qint64> days;
        std::optional<qint64> words;
        qint64 places = 0;
        bool operator==(const Figures &) const = default;
    };

    JournalOverviewCards(Figures figures, bool vertical, bool interactiveStatistics,
                         std::function<void()> onStatistics, std::function<void()> onPlaces,
                         QWidget *parent = nullptr);

    const Figures &figures() const { return m_figures; }
    void setFigures(const Figures &figures);

    // A figure as the tiles write it: the locale's integer format, or an em dash.
    static QString figureText(const std::optional<qint64> &value, const QLocale &locale);

private:
    void updateLayout();

    Figures m_figures;
    bool m_vertical;
    QBoxLayout *m_layout;
    QLabel *m_count;
    QLabel *m_days;
    QLabel *m_words;
    QLabel *m_places;
    QLabel *m_countCaption;
    QLabel *m_daysCaption;
    QLabel *m_wordsCaption;
    QLabel *m_placesCaption;
};

// The writing-rhythm card: the current run, the record, and whether today has something.
class JournalRhythmCard : public QWidget {
    Q_OBJECT

public:
    explicit JournalRhythmCard(const JournalRhythm &rhythm, QWidget *parent = nullptr);

    const JournalRhythm &rhythm() const { return m_rhythm; }
    void setRhythm(const JournalRhythm &rhythm);
    // The line under the figures.
    QString todayLine() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    JournalRhythm m_rhythm;
    QLabel *m_current;
    QLabel *m_currentCaption;
    QLabel *m_best;
    QLabel *m_today;
};

} // namespace brivalen

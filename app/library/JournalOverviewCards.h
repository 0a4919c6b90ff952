#pragma once

#include "app/library/JournalRhythm.h"

#include <QWidget>

#include <functional>
#include <optional>

class QPushButton;

namespace brivalen {

// The two tiles of the statistics sheet: "Statistiques" (memories, writing days, words; "—" for a
// figure not available) and "Lieux" (memories with a place), side by side or stacked.
class JournalOverviewCards : public QWidget {
    Q_OBJECT

public:
    struct Figures {
        std::optional<qint64> count;
        std::optional<qint64> days;
        std::optional<qint64> words;
        qint64 places = 0;
    };

    JournalOverviewCards(Figures figures, bool vertical, bool interactiveStatistics,
                         std::function<void()> onStatistics, std::function<void()> onPlaces,
                         QWidget *parent = nullptr);

    // A figure as the tiles write it: the locale's integer format, or an em dash.
    static QString figureText(const std::optional<qint64> &value, const QLocale &locale);

private:
    QPushButton *m_places;
};

// The writing-rhythm card: the current run, the record, and whether today has something.
class JournalRhythmCard : public QWidget {
    Q_OBJECT

public:
    explicit JournalRhythmCard(const JournalRhythm &rhythm, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    JournalRhythm m_rhythm;
};

} // namespace brivalen

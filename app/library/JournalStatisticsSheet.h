#pragma once

#include <QDialog>

#include <functional>
#include <optional>

class QGridLayout;
class QLabel;
class QVBoxLayout;

namespace brivalen {

// The sheet "Votre journal": the journal's figures (a dash while they are being counted), then
// what other parts of the window add below them (the writing rhythm, the way to the vault's
// state). The figures show in plain tiles until the owner hands the sheet the overview cards.
// Its owner gives the figures and closes the sheet.
class JournalStatisticsSheet : public QDialog {
    Q_OBJECT
public:
    struct Figures {
        bool hasModel = false;
        std::optional<qint64> count;
        std::optional<qint64> days;
        std::optional<qint64> words;
        qint64 places = 0;
    };

    explicit JournalStatisticsSheet(QWidget *parent = nullptr);

    void setFigures(const Figures &figures);
    // Shows the overview cards in place of the plain tiles (the sheet takes them over).
    void setCards(QWidget *cards);
    // Appends a widget below the tiles (the rhythm card, the vault status link).
    void addSection(QWidget *section);
    // The text a tile shows: the figure in the current locale, or a dash.
    static QString figureText(const std::optional<qint64> &figure);

Q_SIGNALS:
    void closeRequested();

public Q_SLOTS:
    void reject() override;

private:
    QWidget *m_tiles;
    QLabel *m_count;
    QLabel *m_days;
    QLabel *m_words;
    QLabel *m_places;
    QVBoxLayout *m_sections;
};

} // namespace brivalen

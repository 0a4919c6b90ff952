#pragma once

#include "app/library/JournalRhythm.h"

#include <QDialog>

#include <functional>

#include <optional>

class QToolButton;
class QVBoxLayout;

namespace brivalen {

class LibraryViewModel;

// The sheet "Votre journal": the overview tiles (memories, writing days and words, a dash while
// they are being counted; memories with a place), then the writing-rhythm card. Its owner gives
// the content, closes the sheet and opens the places sheet when the "Lieux" tile is pressed.
class JournalStatisticsSheet : public QDialog {
    Q_OBJECT
public:
    struct Content {
        // Without the library model the tiles are left out.
        bool hasModel = false;
        std::optional<qint64> count;
        std::optional<qint64> days;
        std::optional<qint64> words;
        qint64 places = 0;
        JournalRhythm rhythm;
        bool operator==(const Content &) const = default;
    };

    // What the sheet shows for a window now.
    static Content contentOf(const LibraryViewModel &window);

    explicit JournalStatisticsSheet(QWidget *parent = nullptr);

    const Content &content() const { return m_content; }
    // Adds the link "État du coffre", which shows the screen the function makes inside the sheet.
    void setVaultOverview(std::function<QWidget *(QWidget *parent)> make);
    // The vault state screen in place of the figures, with the way back.
    void showVaultOverview();
    void setContent(const Content &content);

Q_SIGNALS:
    void closeRequested();
    void placesRequested();

public Q_SLOTS:
    void reject() override;

private:
    void rebuild();

    Content m_content;
    QVBoxLayout *m_stack;
    QWidget *m_tiles = nullptr;
    QWidget *m_rhythm = nullptr;
    QWidget *m_figures = nullptr;
    QWidget *m_overview = nullptr;
    QToolButton *m_vaultLink = nullptr;
    std::function<QWidget *(QWidget *parent)> m_makeVaultOverview;
};

} // namespace brivalen

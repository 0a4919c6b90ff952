#pragma once

#include "app/library/JournalPageTree.h"

#include <QDialog>

#include <optional>

class QComboBox;
class QFrame;
class QGroupBox;
class QPushButton;

namespace brivalen {

// The dialog that moves one page or folder into another folder of the page tree, at a chosen
// place among its new siblings. It shows what its owner gives it and reports the user's choices;
// the owner keeps the chosen destination and place and performs the move.
class JournalMoveDialog : public QDialog {
    Q_OBJECT
public:
    struct Content {
        JournalPageTree tree{{}};
        JournalEntryFile file;
        bool movingFolder = false;
        QList<QUuid> parents;
        std::optional<QUuid> before;
        bool isMoving = false;
    };

    explicit JournalMoveDialog(QWidget *parent = nullptr);

    void setContent(const Content &content);
    const Content &content() const { return m_content; }

    // The destination options: "Pages", then each offered folder the document may go into.
    QList<QList<QUuid>> destinationOptions() const { return m_destinations; }
    // The place options: "À la fin" (none), then before each other child of the destination.
    QList<std::optional<QUuid>> placeOptions() const { return m_places; }
    bool canConfirm() const;

Q_SIGNALS:
    void destinationChosen(const QList<QUuid> &parents);
    void placeChosen(const std::optional<QUuid> &before);
    void cancelRequested();
    void moveRequested();

public Q_SLOTS:
    void reject() override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void rebuild();
    void placeOverlay();

    Content m_content;
    QList<QList<QUuid>> m_destinations;
    QList<std::optional<QUuid>> m_places;
    bool m_rebuilding = false;

    QWidget *m_form;
    QComboBox *m_destination;
    QComboBox *m_place;
    QPushButton *m_cancel;
    QPushButton *m_confirm;
    QFrame *m_progress;
};

} // namespace brivalen

#pragma once

#include "app/library/JournalDragContext.h"

#include <QObject>
#include <QPersistentModelIndex>

#include <functional>
#include <memory>
#include <optional>
#include <variant>

class QAbstractItemView;
class QDropEvent;
class QEvent;
class QWidget;

namespace brivalen {

// One drop place as the desktop's drag events reach it: a whole place (a folder, the root of the
// page tree, a tag or collection row) or a row of the page tree split into its before, inside and
// after regions. Locations are in the place's own coordinates.
class JournalDropPlace {
public:
    JournalDropPlace(JournalNoteDropDelegate place);
    JournalDropPlace(JournalTreeRowDrop row);

    JournalTreeRowDrop *row() { return std::get_if<JournalTreeRowDrop>(&m_target); }
    const JournalTreeRowDrop *row() const { return std::get_if<JournalTreeRowDrop>(&m_target); }

    void entered(const JournalDropInfo &info);
    JournalDropOperation updated(const JournalDropInfo &info);
    void exited();
    bool dropped(const JournalDropInfo &info);
    // The operation a taken drop reports to the desktop.
    JournalDropOperation dropOperation() const;

private:
    std::variant<JournalNoteDropDelegate, JournalTreeRowDrop> m_target;
};

// Gives a widget's drag events to one drop place of the library window. The widget accepts drops
// while the area lives.
class JournalDropArea : public QObject {
    Q_OBJECT
public:
    JournalDropArea(QWidget *widget, JournalNoteDropDelegate place);
    JournalDropArea(QWidget *widget, JournalTreeRowDrop row);

    // Replaces the place, keeping the widget (the row is rebuilt when the window redraws).
    void setPlace(JournalNoteDropDelegate place);
    void setRow(JournalTreeRowDrop row);
    const JournalTreeRowDrop *row() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void install();

    QWidget *m_widget;
    JournalDropPlace m_place;
};

// The page drags of an item view's rows and the drop places of its rows. A row that stands for a
// page or folder starts a drag carrying only its token; a drag over the view goes to the drop
// place of the row under the pointer (none: the drag is refused there), in that row's own
// coordinates. The place of a row is kept while the pointer stays on it, so its regions follow
// the pointer; rows are told apart by their key, which outlives a rebuilt model.
class JournalItemViewDrag : public QObject {
    Q_OBJECT
public:
    // The token of a new drag of the row's page; none when the row offers no drag now.
    using DragToken = std::function<std::optional<QString>(const QModelIndex &)>;
    using PlaceAt = std::function<std::optional<JournalDropPlace>(const QModelIndex &)>;
    using RowKey = std::function<QString(const QModelIndex &)>;

    JournalItemViewDrag(QAbstractItemView *view, DragToken token, PlaceAt placeAt = {},
                        RowKey rowKey = {});

    // The data of a drag of the row: its token as plain text; null when the row offers none.
    std::unique_ptr<QMimeData> dragData(const QModelIndex &index) const;
    // The key of the row whose place holds the drag now; empty outside a drag.
    const QString &targetKey() const { return m_key; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void startDrag(const QModelIndex &index);
    // Moves the drag to the row under the event's position; the location in that row.
    JournalDropInfo follow(const QDropEvent *event);
    void leave();

    QAbstractItemView *m_view;
    // Compared without asking the view, which may be half destroyed when its viewport goes.
    QObject *m_viewport;
    DragToken m_token;
    PlaceAt m_placeAt;
    RowKey m_rowKey;
    QPoint m_pressPosition;
    QPersistentModelIndex m_pressed;
    QString m_key;
    std::optional<JournalDropPlace> m_place;
};

} // namespace brivalen

#pragma once

#include "app/library/JournalDragContext.h"

#include <QObject>

#include <memory>
#include <variant>

class QWidget;

namespace brivalen {

// Gives a widget's drag events to one drop place of the library window: a whole-widget place
// (a folder, the root of the page tree, a tag or collection row) or a row of the page tree split
// into its before, inside and after regions. The widget accepts drops while the area lives.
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
    std::variant<JournalNoteDropDelegate, JournalTreeRowDrop> m_target;
};

} // namespace brivalen

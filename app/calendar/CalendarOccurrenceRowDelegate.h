#pragma once

#include "app/kit/AppDisplay.h"

#include <QStyledItemDelegate>

namespace brivalen {

// Paints the row of one occurrence in a calendar list: a bar in its calendar's colour beside the
// title, the time text, the calendar's name and, when there is one, a note. Everything comes
// from the model's roles and is drawn as plain text, elided where it would not fit.
class CalendarOccurrenceRowDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    struct Style {
        int barWidth = 4;
        int lineSpacing = 5;
        // The most lines the title takes; 0 leaves it free.
        int titleLines = 0;
        int minimumHeight = 0;
    };

    explicit CalendarOccurrenceRowDelegate(Style style, QObject *parent = nullptr);

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;

    // The height of a row laid out in the given width.
    int rowHeight(const QModelIndex &index, int width) const;

private:
    struct Fonts {
        QFont title;
        QFont time;
        QFont source;
    };
    static Fonts fonts();
    int textWidth(int width) const;

    Style m_style;
};

} // namespace brivalen

#pragma once

#include "app/calendar/CalendarOccurrenceListModel.h"
#include "app/calendar/CalendarOccurrenceRowDelegate.h"

#include <QListView>

namespace brivalen {

// A list of occurrence rows that takes the height of all its rows instead of scrolling, for the
// day detail and the day agenda; a click or Return on a row opens its occurrence.
class CalendarOccurrenceListView : public QListView {
    Q_OBJECT
public:
    explicit CalendarOccurrenceListView(CalendarOccurrenceRowDelegate::Style style,
                                        QWidget *parent = nullptr);

    CalendarOccurrenceListModel &rows() const { return *m_rows; }
    void setRows(QList<CalendarOccurrenceListModel::Row> rows);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

Q_SIGNALS:
    void occurrenceOpened(const CalendarOccurrence &occurrence);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    CalendarOccurrenceListModel *m_rows;
    CalendarOccurrenceRowDelegate *m_delegate;
};

} // namespace brivalen

#pragma once

#include "core/calendar/CalendarOccurrence.h"

#include <QAbstractListModel>
#include <QColor>

#include <optional>

namespace brivalen {

// The occurrences of a calendar list, one row each, with the texts and colour their rows show.
class CalendarOccurrenceListModel : public QAbstractListModel {
    Q_OBJECT
public:
    struct Row {
        CalendarOccurrence occurrence;
        QString title;
        QString timeText;
        // The calendar's name, empty when the occurrence has no calendar on display.
        QString sourceName;
        QColor color;
        std::optional<QString> note;
    };
    enum Role {
        timeTextRole = Qt::UserRole + 1,
        sourceNameRole,
        colorRole,
        noteRole,
    };

    explicit CalendarOccurrenceListModel(QObject *parent = nullptr);

    void setRows(QList<Row> rows);
    const QList<Row> &rows() const { return m_rows; }
    const CalendarOccurrence &occurrence(int row) const { return m_rows.at(row).occurrence; }

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

private:
    QList<Row> m_rows;
};

} // namespace brivalen

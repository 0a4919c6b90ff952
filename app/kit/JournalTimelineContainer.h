#pragma once

#include <QScrollArea>

class QVBoxLayout;

namespace brivalen {

// The container of the library's timeline: in agenda mode a scrolling column (spacing 8,
// margins 16 by 10) of the caller's rows; otherwise a plain list of them, one under the other.
class JournalTimelineContainer : public QScrollArea {
    Q_OBJECT
public:
    explicit JournalTimelineContainer(bool agenda, QWidget *parent = nullptr);

    bool isAgenda() const { return m_agenda; }
    void addRow(QWidget *row);

private:
    bool m_agenda;
    QVBoxLayout *m_column;
};

} // namespace brivalen

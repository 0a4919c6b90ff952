/*
 * Stacks the caller's rows from the top in a vertical layout inside a scroll area, with margins
 * and scroll bar chosen by the agenda flag.
 */
#include "app/kit/JournalTimelineContainer.h"

#include <QVBoxLayout>

namespace brivalen {

JournalTimelineContainer::JournalTimelineContainer(bool agenda, QWidget *parent)
    : QScrollArea(parent)
    , m_agenda(agenda)
{
    setObjectName(QStringLiteral("journalTimeline"));
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(agenda ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAsNeeded);
    auto *content = new QWidget(this);
    m_column = new QVBoxLayout(content);
    if (agenda) {
        m_column->setContentsMargins(16, 10, 16, 10);
        m_column->setSpacing(8);
    } else {
        m_column->setContentsMargins(0, 0, 0, 0);
        m_column->setSpacing(0);
    }
    // Takes up the spare height so that rows stay at the top; addRow relies on it being the last
    // item.
    m_column->addStretch(1);
    setWidget(content);
}

void JournalTimelineContainer::addRow(QWidget *row)
{
    row->setParent(widget());
    // Before the stretch: with two rows the count is 3 and the new row goes in at index 2.
    m_column->insertWidget(m_column->count() - 1, row);
}

} // namespace brivalen

#pragma once

#include "app/calendar/CalendarTaskListView.h"

#include <QListView>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace brivalen::test {

// Clicks the circle of the first row whose reminder matches, as a user ticks it; the test fails,
// naming what was looked for, when no row matches.
inline void tickTaskRow(CalendarTaskListView &list,
                        const std::function<bool(const CalendarObject &)> &matches,
                        const QString &what)
{
    for (int row = 0; row < list.list()->model()->rowCount(); ++row) {
        const auto held = list.task(row);
        if (held && matches(held->object)) {
            const QRect rect = list.list()->visualRect(list.list()->model()->index(row, 0));
            QTest::mouseClick(list.list()->viewport(), Qt::LeftButton, {},
                              QPoint(rect.left() + 20, rect.center().y()));
            return;
        }
    }
    ADD_FAILURE() << "no row for " << what.toStdString();
}

} // namespace brivalen::test

#pragma once

#include "app/compose/JournalComposeModel.h"

#include <QWidget>

namespace brivalen {

class JournalComposeView;

// A window of its own around one composer, for the menu commands that write a new entry or page
// while no library window hosts the composer. Closing it saves what is pending first; it closes
// once the composer has nothing left to write (or could not write it: the local draft keeps it).
class JournalComposeWindow : public QWidget {
    Q_OBJECT
public:
    static constexpr int defaultWidth = 900;
    static constexpr int defaultHeight = 680;

    JournalComposeWindow(JournalComposeModel::Services services,
                         JournalComposeModel::Request request, QWidget *parent = nullptr);

    JournalComposeView *view() const { return m_view; }

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    // Shows the composer of request in place of the current one.
    void showComposer(JournalComposeModel::Request request);
    void closeLater();

    JournalComposeModel::Services m_services;
    JournalComposeView *m_view = nullptr;
    bool m_closing = false;
};

} // namespace brivalen

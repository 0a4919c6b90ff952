#pragma once

#include <QPushButton>

namespace brivalen {

// The filled accent button at the top of the library's sidebar that creates a new entry: its
// label leading, on the accent in a rounded rectangle, dimmed while pressed or disabled.
class JournalNewEntryButton : public QPushButton {
    Q_OBJECT
public:
    explicit JournalNewEntryButton(const QString &text = {}, QWidget *parent = nullptr);

    // 0.5 disabled; 0.82 pressed; 1.0 at rest.
    static double opacity(bool enabled, bool pressed);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace brivalen

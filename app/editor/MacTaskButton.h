#pragma once

#include <QAbstractButton>

#include <functional>

namespace brivalen {

// A list bullet or a task box drawn over its marker in the writing canvas. A click runs
// `clickAction` (set by the styling pass); the button keeps no state of its own beyond the look.
class MacTaskButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit MacTaskButton(QWidget *parent = nullptr);

    std::function<void()> clickAction = [] {};
    // A checkbox (task) rather than a bullet.
    void setCheckbox(bool checkbox);
    bool isCheckbox() const { return m_checkbox; }

    QSize sizeHint() const override { return {24, 24}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void toggle();

    bool m_checkbox = false;
};

} // namespace brivalen

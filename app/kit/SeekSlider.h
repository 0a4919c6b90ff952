#pragma once

#include <QSlider>

namespace brivalen {

// A horizontal position bar for a player: a click on the track moves the position to where the
// pointer is (not one step towards it) and goes on as a drag; dragging the handle moves it too.
// Each move the user makes is reported once through seekRequested.
class SeekSlider : public QSlider {
    Q_OBJECT
public:
    explicit SeekSlider(QWidget *parent = nullptr);

Q_SIGNALS:
    void seekRequested(int value);

protected:
    void mousePressEvent(QMouseEvent *event) override;
};

} // namespace brivalen

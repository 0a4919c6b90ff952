#pragma once

#include <QFrame>
#include <QWidget>

namespace brivalen {

// A card around the caller's content: the card fill in a rounded rectangle of radius 14 with a
// hairline border of the card stroke at 60 %. It adds no padding: callers pad their content.
class JournalCard : public QFrame {
    Q_OBJECT
public:
    static constexpr qreal cornerRadius = 14;
    static constexpr qreal borderWidth = 0.5;
    static constexpr qreal borderOpacity = 0.6;

    explicit JournalCard(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};

// The background of the journal's columns and sheets: the backdrop colour with a faint accent
// glow that starts at the bottom trailing corner and fades out 650 pixels from it.
class JournalBackdrop : public QWidget {
    Q_OBJECT
public:
    static constexpr qreal glowRadius = 650;
    static constexpr qreal glowOpacity = 0.05;

    explicit JournalBackdrop(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};

// The translucent capsule around the compose view's media buttons (a row, spacing 4).
class JournalMediaToolbar : public QFrame {
    Q_OBJECT
public:
    explicit JournalMediaToolbar(QWidget *parent = nullptr);
    void addWidget(QWidget *widget);

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace brivalen

#pragma once

#include <QScrollArea>

namespace brivalen {

// A scroll area whose size hint is its content's as it is now. QScrollArea measures its content
// once and keeps that size, so a content grown or shrunk since (a new text size, a new language)
// left the area asking for the room of its first look.
class ContentScrollArea : public QScrollArea {
    Q_OBJECT
public:
    using QScrollArea::QScrollArea;

    QSize sizeHint() const override;
};

} // namespace brivalen

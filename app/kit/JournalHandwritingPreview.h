#pragma once

#include <QByteArray>
#include <QImage>
#include <QRectF>
#include <QWidget>

namespace brivalen {

// A stored handwritten note shown read-only as a picture in its own colours, on a white rounded
// card, fitted into its frame with its proportions kept. Bytes that are not a drawing, or a
// drawing without strokes, show "Note manuscrite illisible" with a warning symbol.
class JournalHandwritingPreview : public QWidget {
    Q_OBJECT
public:
    static constexpr int largestHeight = 220;
    static constexpr int padding = 12;
    // Points around the strokes' bounds, and the most pixels on the picture's long side.
    static constexpr double margin = 16;
    static constexpr double largestPictureSide = 1400;

    explicit JournalHandwritingPreview(const QByteArray &data, QWidget *parent = nullptr);

    bool isReadable() const { return !m_picture.isNull(); }
    // The drawing's rectangle that the picture shows, and the pixels per point it was drawn at.
    QRectF pictureRect() const { return m_pictureRect; }
    double pictureScale() const { return m_pictureScale; }
    QSize sizeHint() const override;
    bool hasHeightForWidth() const override { return isReadable(); }
    int heightForWidth(int width) const override;

    // Pixels per point for a picture of the given rectangle: twice the point size, less when that
    // would pass the largest side.
    static double scaleFor(const QRectF &rect);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QImage m_picture;
    QRectF m_pictureRect;
    double m_pictureScale = 0;
};

} // namespace brivalen

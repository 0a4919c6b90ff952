#pragma once

#include <QByteArray>
#include <QWidget>

#include <optional>

class QSvgRenderer;

namespace brivalen {

// A stored handwritten note shown read-only as a picture in its own colours, on a white rounded
// card, fitted into its frame with its proportions kept. Bytes that are not a drawing, or a
// drawing without strokes, show "Note manuscrite illisible" with a warning symbol.
class JournalHandwritingPreview : public QWidget {
    Q_OBJECT
public:
    static constexpr int largestHeight = 220;
    static constexpr int padding = 12;

    explicit JournalHandwritingPreview(const QByteArray &data, QWidget *parent = nullptr);

    bool isReadable() const { return m_renderer != nullptr; }
    QSize sizeHint() const override;
    bool hasHeightForWidth() const override { return isReadable(); }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QSvgRenderer *m_renderer = nullptr;
};

} // namespace brivalen

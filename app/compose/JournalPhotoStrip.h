#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QWidget>

class QLabel;

namespace brivalen {

class JournalPhotoCell;

// The photos section of the attachments sidebar: a title and a grid of square thumbnails, each
// with a menu to insert the photo into the text or remove it. Cells stand for positions in the
// list of photos; a photo that cannot be decoded gets no cell, and the others keep their numbers.
class JournalPhotoStrip : public QWidget {
    Q_OBJECT
public:
    static constexpr int minimumCellWidth = 96;
    static constexpr int maximumCellWidth = 170;
    static constexpr int spacing = 10;

    explicit JournalPhotoStrip(QWidget *parent = nullptr);

    void setPhotos(const QList<QByteArray> &photos);
    const QList<QByteArray> &photos() const { return m_photos; }
    // The cells shown, in order.
    QList<JournalPhotoCell *> cells() const { return m_cells; }

    // Columns and cell width for a grid of the given width.
    static std::pair<int, int> gridMetrics(int width);
    // The square thumbnail of one photo, cut to fill the square; a null image when the data
    // cannot be decoded.
    static QImage thumbnail(const QByteArray &photo, int side);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

Q_SIGNALS:
    void insertRequested(int position);
    void removeRequested(const QByteArray &photo);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    int gridTop() const;
    void placeCells();

    QList<QByteArray> m_photos;
    QList<JournalPhotoCell *> m_cells;
    QLabel *m_title;
};

// One thumbnail with its menu.
class JournalPhotoCell : public QWidget {
    Q_OBJECT
public:
    JournalPhotoCell(const QImage &thumbnail, int position, int count, QWidget *parent = nullptr);

    int position() const { return m_position; }
    QAction *insertAction() const { return m_insert; }
    QAction *removeAction() const { return m_remove; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QImage m_thumbnail;
    int m_position;
    QWidget *m_menuButton;
    QAction *m_insert;
    QAction *m_remove;
};

} // namespace brivalen

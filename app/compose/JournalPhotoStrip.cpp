#include "app/compose/JournalPhotoStrip.h"

#include "app/kit/AppDisplay.h"
#include "app/kit/AppPalette.h"
#include "app/kit/FollowLanguage.h"
#include "app/kit/SymbolIcon.h"

#include <QBuffer>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>

namespace brivalen {

JournalPhotoStrip::JournalPhotoStrip(QWidget *parent)
    : QWidget(parent)
{
    initSymbolResources();
    setObjectName(QStringLiteral("journal.photos"));
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);

    m_title = new QLabel(this);
    m_title->setObjectName(QStringLiteral("journal.photos.title"));
    m_title->setTextFormat(Qt::RichText);
    const QColor text = palette().color(QPalette::WindowText);
    const QPixmap icon = symbolPixmap(QStringLiteral("photo.on.rectangle"), 16, text, 2.0);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    icon.toImage().save(&buffer, "PNG");
    applyJournalFont(m_title, AppTextStyle::subheadline, QFont::DemiBold);
    followLanguage(this, [this, icon = QString::fromLatin1(png.toBase64())] {
        m_title->setText(
            QStringLiteral("<img src=\"data:image/png;base64,%1\" width=16 height=16> %2")
                .arg(icon, tr("Photos").toHtmlEscaped()));
        m_title->setAccessibleName(tr("Photos"));
    });
}

std::pair<int, int> JournalPhotoStrip::gridMetrics(int width)
{
    const int columns = qMax(1, (width + spacing) / (minimumCellWidth + spacing));
    const int cell = qMin(maximumCellWidth, qMax(1, (width - spacing * (columns - 1)) / columns));
    return {columns, cell};
}

QImage JournalPhotoStrip::thumbnail(const QByteArray &photo, int side)
{
    QBuffer buffer;
    buffer.setData(photo);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAutoTransform(true);
    const QSize size = reader.size();
    if (size.isValid() && !size.isEmpty()) {
        // Decode only what the square needs: its shorter side at the square's size.
        const QSize wanted = size.scaled(side, side, Qt::KeepAspectRatioByExpanding);
        if (wanted.width() < size.width())
            reader.setScaledSize(wanted);
    }
    const QImage image = reader.read();
    if (image.isNull())
        return {};
    const QImage filled =
        image.scaled(side, side, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
    return filled.copy((filled.width() - side) / 2, (filled.height() - side) / 2, side, side);
}

void JournalPhotoStrip::setPhotos(const QList<QByteArray> &photos)
{
    if (photos == m_photos && !m_cells.isEmpty())
        return;
    m_photos = photos;
    qDeleteAll(m_cells);
    m_cells.clear();
    const int side = maximumCellWidth * 2;
    for (int position = 0; position < m_photos.size(); ++position) {
        const QImage image = thumbnail(m_photos.at(position), side);
        if (image.isNull())
            continue;
        auto *cell = new JournalPhotoCell(image, position, int(m_photos.size()), this);
        connect(cell->insertAction(), &QAction::triggered, this,
                [this, position] { Q_EMIT insertRequested(position); });
        const QByteArray data = m_photos.at(position);
        connect(cell->removeAction(), &QAction::triggered, this, [this, data] {
            // The strip may be rebuilt by what the removal changes: leave the menu first.
            QMetaObject::invokeMethod(
                this, [this, data] { Q_EMIT removeRequested(data); }, Qt::QueuedConnection);
        });
        cell->show();
        m_cells.append(cell);
    }
    placeCells();
    updateGeometry();
}

int JournalPhotoStrip::gridTop() const
{
    return m_title->sizeHint().height() + spacing;
}

int JournalPhotoStrip::heightForWidth(int width) const
{
    if (m_cells.isEmpty())
        return m_title->sizeHint().height();
    const auto [columns, cell] = gridMetrics(width);
    const int rows = int((m_cells.size() + columns - 1) / columns);
    return gridTop() + rows * cell + (rows - 1) * spacing;
}

QSize JournalPhotoStrip::sizeHint() const
{
    const int width = 2 * maximumCellWidth + spacing;
    return {width, heightForWidth(width)};
}

QSize JournalPhotoStrip::minimumSizeHint() const
{
    return {minimumCellWidth, heightForWidth(minimumCellWidth)};
}

void JournalPhotoStrip::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeCells();
}

void JournalPhotoStrip::placeCells()
{
    m_title->setGeometry(0, 0, width(), m_title->sizeHint().height());
    const auto [columns, cell] = gridMetrics(width());
    // The grid is centred in the section.
    const int used = columns * cell + (columns - 1) * spacing;
    const int left = qMax(0, (width() - used) / 2);
    for (int index = 0; index < m_cells.size(); ++index) {
        const int row = index / columns;
        const int column = index % columns;
        m_cells.at(index)->setGeometry(left + column * (cell + spacing),
                                       gridTop() + row * (cell + spacing), cell, cell);
    }
}

JournalPhotoCell::JournalPhotoCell(const QImage &thumbnail, int position, int count,
                                   QWidget *parent)
    : QWidget(parent)
    , m_thumbnail(thumbnail)
    , m_position(position)
{
    const QString label = tr("Photo %1 sur %2").arg(position + 1).arg(count);
    setObjectName(QStringLiteral("journal.photo"));
    setAccessibleName(label);

    auto *button = new QToolButton(this);
    button->setObjectName(QStringLiteral("journal.photo.menu"));
    button->setAccessibleName(label);
    button->setToolTip(label);
    button->setIcon(symbolIcon(QStringLiteral("ellipsis"), QColor(30, 30, 30)));
    button->setFixedSize(24, 24);
    button->setPopupMode(QToolButton::InstantPopup);
    button->setStyleSheet(QStringLiteral("QToolButton { border: none; border-radius: 12px; "
                                         "background: rgba(255, 255, 255, 200); }"
                                         "QToolButton::menu-indicator { image: none; width: 0; }"));
    auto *menu = new QMenu(button);
    m_insert = menu->addAction(tr("Insérer dans le texte"));
    m_insert->setObjectName(QStringLiteral("journal.photo.insert"));
    m_remove = menu->addAction(tr("Retirer la photo"));
    m_remove->setObjectName(QStringLiteral("journal.photo.remove"));
    button->setMenu(menu);
    m_menuButton = button;
}

void JournalPhotoCell::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_menuButton->move(width() - m_menuButton->width() - 6, 6);
}

void JournalPhotoCell::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    QPainterPath clip;
    clip.addRoundedRect(QRectF(rect()), 10, 10);
    painter.setClipPath(clip);
    painter.drawImage(QRectF(rect()), m_thumbnail);
}

} // namespace brivalen

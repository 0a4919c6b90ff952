#include "app/kit/BackupBadge.h"

#include "app/kit/AppDisplay.h"
#include "app/kit/SymbolIcon.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPaintDevice>
#include <QPainter>

#include <algorithm>

namespace brivalen {

BackupBadge::BackupBadge(std::optional<MemoBackupStatus> status, QWidget *parent)
    : QWidget(parent)
    , m_status(status)
{
    setObjectName(QStringLiteral("backupBadge"));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    connect(&AppDisplay::shared(), &AppDisplay::appearanceChanged, this,
            qOverload<>(&QWidget::update));
    connect(&AppDisplay::shared(), &AppDisplay::textSizeChanged, this, &QWidget::updateGeometry);
    updateAccessibility();
}

void BackupBadge::setStatus(std::optional<MemoBackupStatus> status)
{
    if (status == m_status)
        return;
    m_status = status;
    updateAccessibility();
    updateGeometry();
    update();
}

QString BackupBadge::symbol(MemoBackupStatus status)
{
    switch (status) {
    case MemoBackupStatus::pending:
        return QStringLiteral("arrow.up.circle");
    case MemoBackupStatus::saved:
        return QStringLiteral("checkmark.circle.fill");
    case MemoBackupStatus::attention:
        return QStringLiteral("exclamationmark.circle.fill");
    }
    return {};
}

QColor BackupBadge::color(MemoBackupStatus status)
{
    switch (status) {
    case MemoBackupStatus::pending:
        return journalColor(JournalColor::secondaryText);
    case MemoBackupStatus::saved:
        return journalColor(JournalColor::success);
    case MemoBackupStatus::attention:
        return journalColor(JournalColor::warning);
    }
    return {};
}

int BackupBadge::symbolSize()
{
    return QFontMetrics(AppDisplay::shared().font(AppTextStyle::footnote)).height();
}

void BackupBadge::paint(QPainter *painter, const QRect &rect, MemoBackupStatus status)
{
    const int size = std::min({rect.width(), rect.height(), symbolSize()});
    if (size <= 0)
        return;
    const QRect square(rect.center().x() - size / 2, rect.center().y() - size / 2, size, size);
    const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
    painter->drawPixmap(square, symbolPixmap(symbol(status), size, color(status), ratio));
}

QSize BackupBadge::sizeHint() const
{
    if (!m_status)
        return {0, 0};
    const int size = symbolSize();
    return {size, size};
}

void BackupBadge::paintEvent(QPaintEvent *)
{
    if (!m_status)
        return;
    QPainter painter(this);
    paint(&painter, rect(), *m_status);
}

void BackupBadge::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        updateAccessibility();
    QWidget::changeEvent(event);
}

void BackupBadge::updateAccessibility()
{
    const QString text = m_status ? memoBackupStatusLabel(*m_status) : QString();
    setAccessibleName(text);
    setToolTip(text);
}

} // namespace brivalen

#pragma once

#include "app/services/SyncControl.h"

#include <QColor>
#include <QString>
#include <QWidget>

#include <optional>

class QPainter;

namespace brivalen {

// The backup state of one memo as a coloured symbol: an arrow waiting to go up, a check once the
// copy is verified, an exclamation mark when the last run found a problem. Rows of lists paint it
// with paint(); screens that show one memo use the widget. Without a status (no account paired)
// nothing is drawn.
class BackupBadge : public QWidget {
    Q_OBJECT
public:
    explicit BackupBadge(std::optional<MemoBackupStatus> status = std::nullopt,
                         QWidget *parent = nullptr);

    std::optional<MemoBackupStatus> status() const { return m_status; }
    void setStatus(std::optional<MemoBackupStatus> status);

    static QString symbol(MemoBackupStatus status);
    // In the current appearance.
    static QColor color(MemoBackupStatus status);
    // The symbol's side: the footnote size of the current text size.
    static int symbolSize();
    // Draws the symbol centred in the rectangle, at most symbolSize() large.
    static void paint(QPainter *painter, const QRect &rect, MemoBackupStatus status);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void updateAccessibility();

    std::optional<MemoBackupStatus> m_status;
};

} // namespace brivalen

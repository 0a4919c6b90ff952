#include "core/vault/MemoConflictCopy.h"

#include "core/vault/VaultLayout.h"

#include <QStringList>
#include <QTimeZone>

namespace brivalen {

std::optional<MemoConflictOrigin> MemoConflictOrigin::parse(const QString &fileName)
{
    const qsizetype marker = fileName.indexOf(VaultLayout::conflictMarker);
    if (marker < 0)
        return std::nullopt;
    QString rest = fileName.mid(marker + VaultLayout::conflictMarker.size());
    if (rest.endsWith(QLatin1String(".json")))
        rest.chop(5);
    const QStringList pieces = rest.split(QLatin1Char('-'), Qt::SkipEmptyParts);
    qsizetype stamp = -1;
    for (qsizetype i = pieces.size() - 1; i >= 0; --i) {
        const QString &piece = pieces.at(i);
        if (piece.size() == 16 && piece.endsWith(QLatin1Char('Z')) &&
            piece.contains(QLatin1Char('T'))) {
            stamp = i;
            break;
        }
    }
    if (stamp < 0)
        return std::nullopt;
    MemoConflictOrigin origin;
    origin.device = pieces.mid(0, stamp).join(QLatin1Char('-'));
    QString digits;
    for (QChar c : pieces.at(stamp)) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            digits.append(c);
    }
    if (digits.size() == 14) {
        const QDate date(digits.mid(0, 4).toInt(), digits.mid(4, 2).toInt(),
                         digits.mid(6, 2).toInt());
        const QTime time(digits.mid(8, 2).toInt(), digits.mid(10, 2).toInt(),
                         digits.mid(12, 2).toInt());
        if (date.isValid() && time.isValid())
            origin.keptAt = QDateTime(date, time, QTimeZone::utc());
    }
    return origin;
}

} // namespace brivalen

#include "app/sync/SyncJournalRow.h"

#include "app/kit/AppDisplay.h"
#include "app/kit/AppPalette.h"
#include "app/kit/SymbolIcon.h"
#include "app/services/AppLanguageState.h"
#include "core/net/HTTPTransportError.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QPalette>

#include <unicode/datefmt.h>
#include <unicode/locid.h>
#include <unicode/smpdtfmt.h>

#include <memory>

namespace brivalen {

namespace {

QString text(const char *source)
{
    return QCoreApplication::translate("SyncJournalView", source);
}

QString counted(const char *source, qint64 count)
{
    return QCoreApplication::translate("SyncJournalView", source, nullptr, int(count));
}

constexpr int horizontalPadding = 12;
constexpr int verticalPadding = 2 + 6;
constexpr int lineSpacing = 4;
constexpr int symbolSpacing = 8;

struct PaintedLine {
    QString text;
    QFont font;
    QColor color;
};

QColor systemSecondary()
{
    return QApplication::palette().color(QPalette::PlaceholderText);
}

// The lines under the first one, in order.
QList<PaintedLine> lowerLines(const SyncJournalEntry &entry)
{
    const AppDisplay &display = AppDisplay::shared();
    const QFont footnote = display.font(AppTextStyle::footnote);
    QList<PaintedLine> lines;
    lines.append(
        {JournalRow::countsText(entry), footnote, QApplication::palette().color(QPalette::Text)});
    if (entry.failure)
        lines.append({JournalRow::failureText(*entry.failure), footnote,
                      journalColor(JournalColor::danger)});
    if (entry.integrity)
        lines.append({JournalRow::integrityText(*entry.integrity), footnote,
                      JournalRow::integrityNeedsAttention(*entry.integrity)
                          ? journalColor(JournalColor::warning)
                          : systemSecondary()});
    for (const QString &line : JournalRow::anomalyLines(entry))
        lines.append(
            {line, display.font(AppTextStyle::caption), journalColor(JournalColor::warning)});
    return lines;
}

int wrappedHeight(const QFont &font, int width, const QString &text)
{
    return QFontMetrics(font)
        .boundingRect(QRect(0, 0, std::max(width, 1), 100000), Qt::TextWordWrap, text)
        .height();
}

int firstLineHeight()
{
    const AppDisplay &display = AppDisplay::shared();
    return std::max({QFontMetrics(display.font(AppTextStyle::body)).height(),
                     QFontMetrics(display.font(AppTextStyle::caption)).height(), 18});
}

} // namespace

JournalRow::Status JournalRow::status(const SyncJournalEntry &entry)
{
    if (entry.failure)
        return Status::failure;
    if (!entry.anomalies.isEmpty())
        return Status::successWithAnomalies;
    if (entry.integrity && entry.integrity->intact == 0 && entry.integrity->unverifiable > 0)
        return Status::nothingVerified;
    return Status::success;
}

QString JournalRow::statusSymbol(const SyncJournalEntry &entry)
{
    switch (status(entry)) {
    case Status::failure:
        return QStringLiteral("xmark.octagon");
    case Status::successWithAnomalies:
    case Status::nothingVerified:
        return QStringLiteral("exclamationmark.circle");
    case Status::success:
        return QStringLiteral("checkmark.circle");
    }
    return {};
}

QString JournalRow::statusText(const SyncJournalEntry &entry)
{
    switch (status(entry)) {
    case Status::failure:
        return text(QT_TRANSLATE_NOOP("SyncJournalView", "Échec"));
    case Status::successWithAnomalies:
        return text(QT_TRANSLATE_NOOP("SyncJournalView", "Réussie, avec des anomalies"));
    case Status::nothingVerified:
        return text(QT_TRANSLATE_NOOP("SyncJournalView", "Rien n'a pu être vérifié"));
    case Status::success:
        return text(QT_TRANSLATE_NOOP("SyncJournalView", "Réussie"));
    }
    return {};
}

QString JournalRow::dateText(const SyncJournalEntry &entry)
{
    const QDateTime local = entry.startedAt.toLocalTime();
    UErrorCode status = U_ZERO_ERROR;
    const icu::Locale locale(appLocale().name().toUtf8().constData());
    std::unique_ptr<icu::DateFormat> format(
        icu::DateFormat::createInstanceForSkeleton(icu::UnicodeString(u"dMMMjm"), locale, status));
    if (U_FAILURE(status) || !format)
        return appLocale().toString(local, QStringLiteral("d MMM HH:mm"));
    // The formatter works in its own time zone; give it the local wall time as if it were UTC.
    format->adoptTimeZone(icu::TimeZone::createTimeZone(icu::UnicodeString(u"UTC")));
    const QDateTime wall(local.date(), local.time(), Qt::UTC);
    icu::UnicodeString result;
    format->format(UDate(wall.toMSecsSinceEpoch()), result);
    return QString(reinterpret_cast<const QChar *>(result.getBuffer()), result.length());
}

QString JournalRow::triggerText(SyncJournalEntry::Trigger trigger)
{
    using T = SyncJournalEntry::Trigger;
    switch (trigger) {
    case T::manual:
        return text(QT_TRANSLATE_NOOP("SyncJournalView", "Demandée"));
    case T::appActive:
        return text(QT_TRANSLATE_NOOP("SyncJournalView", "Ouverture"));
    case T::localChange:
        return text(QT_TRANSLATE_NOOP("SyncJournalView", "Modification"));
    case T::pairing:
        return text(QT_TRANSLATE_NOOP("SyncJournalView", "Appairage"));
    case T::settingsChange:
        return text(QT_TRANSLATE_NOOP("SyncJournalView", "Réglage"));
    case T::background:
        return text(QT_TRANSLATE_NOOP("SyncJournalView", "Arrière-plan"));
    case T::integrityCheck:
        return text(QT_TRANSLATE_NOOP("SyncJournalView", "Contrôle"));
    }
    return {};
}

QString JournalRow::countsText(const SyncJournalEntry &entry)
{
    QStringList parts;
    if (entry.uploaded > 0)
        parts.append(counted(QT_TRANSLATE_N_NOOP("SyncJournalView", "%n envoyés"), entry.uploaded));
    // Audio files whose memos still wait: never told as memos sent.
    if (entry.uploadedAudioFiles > 0)
        parts.append(counted(QT_TRANSLATE_N_NOOP("SyncJournalView", "%n fichiers audio envoyés"),
                             entry.uploadedAudioFiles));
    if (entry.downloaded > 0)
        parts.append(counted(QT_TRANSLATE_N_NOOP("SyncJournalView", "%n reçus"), entry.downloaded));
    if (entry.merged > 0)
        parts.append(counted(QT_TRANSLATE_N_NOOP("SyncJournalView", "%n fusionnés"), entry.merged));
    if (entry.movedToTrash > 0)
        parts.append(counted(QT_TRANSLATE_N_NOOP("SyncJournalView", "%n mis à la corbeille"),
                             entry.movedToTrash));
    if (entry.pending > 0)
        parts.append(
            counted(QT_TRANSLATE_N_NOOP("SyncJournalView", "%n en attente"), entry.pending));
    if (parts.isEmpty())
        return text(QT_TRANSLATE_NOOP("SyncJournalView", "Rien à transférer"));
    return parts.join(QStringLiteral(" \u00B7 "));
}

QString JournalRow::failureText(const SyncJournalEntry::Failure &failure)
{
    using C = SyncJournalEntry::Failure::Case;
    switch (failure.failureCase) {
    case C::serverStatus:
        return text(QT_TRANSLATE_NOOP("SyncJournalView", "Le serveur a répondu %1."))
            .arg(failure.status);
    case C::credentialsRevoked:
        return text(QT_TRANSLATE_NOOP("SyncJournalView", "Accès refusé : reconnexion nécessaire."));
    case C::quotaExceeded:
        return text(QT_TRANSLATE_NOOP("SyncJournalView", "Espace du Nextcloud plein."));
    case C::offline:
        return HTTPTransportError::description(HTTPTransportError::Kind::notConnectedToInternet);
    case C::serverStoppedAnswering:
        return HTTPTransportError::description(HTTPTransportError::Kind::networkConnectionLost);
    case C::serverNotAnswering:
        return HTTPTransportError::description(HTTPTransportError::Kind::timedOut);
    case C::waitingForWiFi:
        return text(QT_TRANSLATE_NOOP("SyncJournalView", "En attente du Wi-Fi."));
    case C::cellularCapReached:
        return text(QT_TRANSLATE_NOOP("SyncJournalView",
                                      "Plafond de données mobiles atteint : en attente du Wi-Fi."));
    case C::untrustedCertificate:
        return text(QT_TRANSLATE_NOOP("SyncJournalView", "Certificat du serveur refusé."));
    case C::unsupportedServer:
        return text(QT_TRANSLATE_NOOP("SyncJournalView", "Serveur non pris en charge."));
    case C::interrupted:
        return text(QT_TRANSLATE_NOOP("SyncJournalView", "Interrompue ; elle reprendra."));
    case C::other:
        return text(QT_TRANSLATE_NOOP("SyncJournalView", "Échec."));
    }
    return text(QT_TRANSLATE_NOOP("SyncJournalView", "Échec."));
}

QString JournalRow::integrityText(const SyncJournalEntry::Integrity &integrity)
{
    QStringList parts{
        counted(QT_TRANSLATE_N_NOOP("SyncJournalView", "%n intacts"), integrity.intact)};
    if (!integrity.damaged.isEmpty())
        parts.append(counted(QT_TRANSLATE_N_NOOP("SyncJournalView", "%n altérés"),
                             integrity.damaged.size()));
    if (!integrity.missing.isEmpty())
        parts.append(counted(QT_TRANSLATE_N_NOOP("SyncJournalView", "%n manquants"),
                             integrity.missing.size()));
    if (integrity.unverifiable > 0)
        parts.append(counted(QT_TRANSLATE_N_NOOP("SyncJournalView", "%n invérifiables"),
                             integrity.unverifiable));
    return text(QT_TRANSLATE_NOOP("SyncJournalView", "Intégrité : %1."))
        .arg(parts.join(QStringLiteral(", ")));
}

bool JournalRow::integrityNeedsAttention(const SyncJournalEntry::Integrity &integrity)
{
    return !integrity.damaged.isEmpty() || !integrity.missing.isEmpty() ||
           (integrity.intact == 0 && integrity.unverifiable > 0);
}

QString JournalRow::anomalyText(const SyncJournalEntry::Anomaly &anomaly)
{
    const QString &kind = anomaly.kind;
    if (kind == QLatin1String("remoteLoss"))
        return text(QT_TRANSLATE_NOOP("SyncJournalView", "Fichier disparu du serveur, renvoyé"));
    if (kind == QLatin1String("audioMismatch"))
        return text(
            QT_TRANSLATE_NOOP("SyncJournalView", "Audio différent entre l'appareil et le serveur"));
    if (kind == QLatin1String("audioUnavailable"))
        return text(
            QT_TRANSLATE_NOOP("SyncJournalView", "Audio introuvable, ici comme sur le serveur"));
    if (kind == QLatin1String("audioUnreadable"))
        return text(QT_TRANSLATE_NOOP("SyncJournalView", "Audio illisible sur l'appareil"));
    if (kind == QLatin1String("conflictPreserved"))
        return text(QT_TRANSLATE_NOOP("SyncJournalView", "Conflit : une version conservée à côté"));
    if (kind == QLatin1String("checksumMismatch"))
        return text(QT_TRANSLATE_NOOP("SyncJournalView", "Fichier abîmé écarté"));
    if (kind == QLatin1String("actionFailed"))
        return anomaly.status ? text(QT_TRANSLATE_NOOP("SyncJournalView", "Requête refusée (%1)"))
                                    .arg(*anomaly.status)
                              : text(QT_TRANSLATE_NOOP("SyncJournalView", "Requête refusée"));
    if (kind == QLatin1String("passLimitReached"))
        return text(QT_TRANSLATE_NOOP("SyncJournalView", "Synchronisation inachevée"));
    if (kind == QLatin1String("vaultKeyMismatch"))
        return text(QT_TRANSLATE_NOOP("SyncJournalView", "Un autre coffre occupe ce dossier"));
    if (kind == QLatin1String("journalVersionsKept"))
        return text(QT_TRANSLATE_NOOP("SyncJournalView", "Deux versions gardées : « %1 »"))
            .arg(anomaly.title.value_or(QString()));
    if (kind == QLatin1String("journalRestored"))
        return text(
                   QT_TRANSLATE_NOOP("SyncJournalView", "Rétablie, car modifiée ailleurs : « %1 »"))
            .arg(anomaly.title.value_or(QString()));
    if (kind == QLatin1String("remoteVaultRebuilt"))
        return text(QT_TRANSLATE_NOOP("SyncJournalView",
                                      "Copie du serveur disparue, reconstruite depuis l'appareil"));
    return text(QT_TRANSLATE_NOOP("SyncJournalView", "Anomalie"));
}

QStringList JournalRow::anomalyLines(const SyncJournalEntry &entry)
{
    QStringList texts;
    QList<int> counts;
    for (const SyncJournalEntry::Anomaly &anomaly : entry.anomalies) {
        const QString line = anomalyText(anomaly);
        const qsizetype at = texts.indexOf(line);
        if (at < 0) {
            texts.append(line);
            counts.append(1);
        } else {
            ++counts[at];
        }
    }
    for (qsizetype i = 0; i < texts.size(); ++i) {
        if (counts.at(i) > 1)
            texts[i] += QStringLiteral(" (\u00D7%1)").arg(counts.at(i));
    }
    return texts;
}

QString JournalRow::accessibleText(const SyncJournalEntry &entry)
{
    QStringList parts{statusText(entry), dateText(entry), triggerText(entry.trigger),
                      countsText(entry)};
    if (entry.failure)
        parts.append(failureText(*entry.failure));
    if (entry.integrity)
        parts.append(integrityText(*entry.integrity));
    parts += anomalyLines(entry);
    return parts.join(QStringLiteral(", "));
}

void SyncJournalModel::setEntries(const QList<SyncJournalEntry> &entries)
{
    if (entries == m_entries)
        return;
    beginResetModel();
    m_entries = entries;
    endResetModel();
}

int SyncJournalModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_entries.size());
}

QVariant SyncJournalModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_entries.size())
        return {};
    const SyncJournalEntry &entry = m_entries.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
    case Qt::ToolTipRole:
        return JournalRow::accessibleText(entry);
    case Qt::UserRole:
        return entry.id;
    default:
        return {};
    }
}

void SyncJournalDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                const QModelIndex &index) const
{
    const auto *model = qobject_cast<const SyncJournalModel *>(index.model());
    if (!model || index.row() >= model->entries().size())
        return;
    const SyncJournalEntry &entry = model->entries().at(index.row());
    const AppDisplay &display = AppDisplay::shared();
    painter->save();
    const QRect inner = option.rect.adjusted(horizontalPadding, verticalPadding, -horizontalPadding,
                                             -verticalPadding);

    // Status, date, then the trigger at the trailing edge.
    const int first = firstLineHeight();
    const JournalRow::Status status = JournalRow::status(entry);
    const JournalColor tint = status == JournalRow::Status::failure   ? JournalColor::danger
                              : status == JournalRow::Status::success ? JournalColor::success
                                                                      : JournalColor::warning;
    const int symbolSide = 16;
    const QRect symbolRect(inner.x(), inner.y() + (first - symbolSide) / 2, symbolSide, symbolSide);
    painter->drawPixmap(symbolRect,
                        symbolPixmap(JournalRow::statusSymbol(entry), symbolSide,
                                     journalColor(tint), painter->device()->devicePixelRatioF()));
    const QFont caption = display.font(AppTextStyle::caption);
    const QString trigger = JournalRow::triggerText(entry.trigger);
    const int triggerWidth = QFontMetrics(caption).horizontalAdvance(trigger);
    painter->setFont(caption);
    painter->setPen(journalColor(JournalColor::secondaryText));
    painter->drawText(QRect(inner.right() - triggerWidth, inner.y(), triggerWidth, first),
                      Qt::AlignVCenter | Qt::AlignRight, trigger);
    const QFont body = display.font(AppTextStyle::body);
    painter->setFont(body);
    painter->setPen(option.palette.color(QPalette::Text));
    const QRect dateRect(symbolRect.right() + 1 + symbolSpacing, inner.y(),
                         inner.width() - symbolSide - symbolSpacing - triggerWidth - 8, first);
    painter->drawText(dateRect, Qt::AlignVCenter | Qt::AlignLeft,
                      QFontMetrics(body).elidedText(JournalRow::dateText(entry), Qt::ElideRight,
                                                    dateRect.width()));

    int y = inner.y() + first + lineSpacing;
    for (const PaintedLine &line : lowerLines(entry)) {
        const int height = wrappedHeight(line.font, inner.width(), line.text);
        painter->setFont(line.font);
        painter->setPen(line.color);
        painter->drawText(QRect(inner.x(), y, inner.width(), height),
                          Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, line.text);
        y += height + lineSpacing;
    }

    // A thin separator between rows.
    painter->setPen(journalColor(JournalColor::cardStroke));
    painter->drawLine(option.rect.bottomLeft() + QPoint(horizontalPadding, 0),
                      option.rect.bottomRight() - QPoint(horizontalPadding, 0));
    painter->restore();
}

QSize SyncJournalDelegate::sizeHint(const QStyleOptionViewItem &option,
                                    const QModelIndex &index) const
{
    const auto *model = qobject_cast<const SyncJournalModel *>(index.model());
    if (!model || index.row() >= model->entries().size())
        return QStyledItemDelegate::sizeHint(option, index);
    int width = option.rect.width();
    if (const auto *view = qobject_cast<const QAbstractItemView *>(option.widget))
        width = view->viewport()->width();
    width = std::max(200, width) - 2 * horizontalPadding;
    int height = 2 * verticalPadding + firstLineHeight();
    for (const PaintedLine &line : lowerLines(model->entries().at(index.row())))
        height += lineSpacing + wrappedHeight(line.font, width, line.text);
    return {width + 2 * horizontalPadding, height};
}

} // namespace brivalen

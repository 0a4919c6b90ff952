#include "app/library/LibraryTimelineModel.h"
#include "app/library/LibraryResources.h"

#include "core/vault/AudioProfile.h"

#include <QCoreApplication>

#include <cmath>

namespace brivalen {

namespace {

// Whole seconds, halves away from zero: "m:ss" under an hour, else "h:mm:ss".
QString formatDuration(double seconds)
{
    const qint64 total = qint64(std::llround(seconds));
    const qint64 hours = total / 3600;
    const qint64 minutes = (total % 3600) / 60;
    const qint64 rest = total % 60;
    if (total < 3600)
        return QStringLiteral("%1:%2").arg(total / 60).arg(rest, 2, 10, QLatin1Char('0'));
    return QStringLiteral("%1:%2:%3")
        .arg(hours)
        .arg(minutes, 2, 10, QLatin1Char('0'))
        .arg(rest, 2, 10, QLatin1Char('0'));
}

} // namespace

LibraryTimelineModel::LibraryTimelineModel(QObject *parent)
    : QAbstractListModel(parent)
{
}

QString LibraryTimelineModel::memoDetail(const Memo &memo, const QLocale &locale)
{
    QStringList parts;
    parts.append(
        locale.toString(memo.metadata.createdAt.toLocalTime().time(), QLocale::ShortFormat));
    parts.append(formatDuration(double(memo.metadata.durationMs) / 1000.0));
    if (AudioProfile::fromCodecLabel(memo.metadata.audio.codec) ==
        AudioProfile(AudioProfile::archive))
        parts.append(QStringLiteral("Archive"));
    if (!memo.metadata.tags.isEmpty())
        parts.append(memo.metadata.tags.join(QStringLiteral(", ")));
    return parts.join(QStringLiteral(" · "));
}

QString LibraryTimelineModel::streakHint(const JournalRhythm &rhythm)
{
    if (rhythm.current >= rhythm.best)
        return libraryText(QT_TRANSLATE_NOOP("LibraryView", "C'est votre record"));
    return QCoreApplication::translate("LibraryView", "Record : %n jours", nullptr,
                                       int(rhythm.best));
}

QPair<QString, QString> LibraryTimelineModel::emptyTimelineTexts(const LibraryWindowState &state,
                                                                 const QString &searchText)
{
    if (!searchText.isEmpty() || state.hasActiveFilters())
        return {libraryText(QT_TRANSLATE_NOOP("LibraryView", "Aucun résultat")),
                libraryText(QT_TRANSLATE_NOOP("LibraryView", "Tout effacer"))};
    switch (state.workspaceSection) {
    case WorkspaceSection::pages:
        return {libraryText(QT_TRANSLATE_NOOP("LibraryView", "Aucune page")),
                libraryText(QT_TRANSLATE_NOOP("LibraryView", "Nouvelle page"))};
    case WorkspaceSection::journal:
        return {libraryText(QT_TRANSLATE_NOOP("LibraryView", "Un moment pour vous")),
                libraryText(QT_TRANSLATE_NOOP(
                    "LibraryView", "Une pensée, une image, un instant de votre journée."))};
    case WorkspaceSection::all:
        break;
    }
    return {libraryText(QT_TRANSLATE_NOOP("LibraryView", "Aucun souvenir")),
            libraryText(QT_TRANSLATE_NOOP(
                "LibraryView", "Écrivez votre premier souvenir avec le bouton +, ou gardez une "
                               "trace de votre journée avec un mémo vocal."))};
}

void LibraryTimelineModel::rebuild(const LibraryWindowState &state,
                                   const TimelineListInputs &inputs, const NoteSearch &search)
{
    beginResetModel();
    m_rows.clear();
    m_sections = inputs.modelExists ? state.timelineSections(inputs.memos, search)
                                    : QList<TimelineSection>();
    const bool agenda = state.workspaceSection == WorkspaceSection::journal;

    if (!agenda) {
        m_rows.append({RowKind::syncStatus, inputs.sync.text, {}, {}, {}});
        if (inputs.hasDrafts)
            m_rows.append({RowKind::resumeDraft,
                           libraryText(QT_TRANSLATE_NOOP("LibraryView", "Reprendre un brouillon")),
                           {},
                           {},
                           {}});
    }
    const std::optional<QString> typed =
        inputs.modelExists ? std::optional<QString>(inputs.searchText) : std::nullopt;
    if (state.showsStreakBanner(typed))
        m_rows.append({RowKind::streakBanner,
                       {},
                       state.rhythm.current >= 1 ? streakHint(state.rhythm) : QString(),
                       {},
                       {}});
    if (state.showsPromptCard(typed))
        m_rows.append({RowKind::promptCard, state.prompt, {}, {}, {}});
    if (inputs.modelExists && !inputs.modelLoading && !state.journalLoading &&
        m_sections.isEmpty() && !inputs.selectedMemoTag) {
        const auto [title, detail] = emptyTimelineTexts(state, inputs.searchText);
        m_rows.append({RowKind::emptyTimeline, title, detail, {}, {}});
    }
    if (inputs.errorMessage)
        m_rows.append({RowKind::libraryError, *inputs.errorMessage, {}, {}, {}});
    if (inputs.unreadableCount > 0)
        m_rows.append(
            {RowKind::unreadable,
             QCoreApplication::translate(
                 "LibraryView", "%1 fichier(s) de métadonnées sont illisibles. Les enregistrements "
                                "correspondants sont toujours sur l'appareil.")
                 .arg(inputs.unreadableCount),
             {},
             {},
             {}});
    if (inputs.sync.needsReconnection)
        m_rows.append(
            {RowKind::reconnection,
             libraryText(QT_TRANSLATE_NOOP("LibraryView", "Reconnexion à Nextcloud nécessaire")),
             libraryText(QT_TRANSLATE_NOOP("LibraryView",
                                           "Vos souvenirs restent sur cet appareil. Ils "
                                           "repartiront dès que l'accès sera rétabli.")),
             {},
             {}});
    if (inputs.recoveredCount > 0)
        m_rows.append({RowKind::interrupted,
                       QCoreApplication::translate(
                           "LibraryView", "%1 enregistrement(s) interrompu(s) ont été récupérés.")
                           .arg(inputs.recoveredCount),
                       {},
                       {},
                       {}});
    if (state.scope != JournalScope::written && !inputs.memoTags.isEmpty())
        m_rows.append(
            {RowKind::memoTags, libraryText(QT_TRANSLATE_NOOP("LibraryView", "Tags")), {}, {}, {}});
    if (state.journalLoading && state.scope != JournalScope::voice) {
        for (int i = 0; i < 3; ++i)
            m_rows.append(
                {RowKind::loading,
                 libraryText(QT_TRANSLATE_NOOP("LibraryView", "Chargement des souvenirs…")),
                 {},
                 {},
                 {}});
    }
    for (const TimelineSection &section : std::as_const(m_sections)) {
        if (!agenda)
            m_rows.append({RowKind::sectionHeader, section.title, {}, section.id, {}});
        for (const TimelineItem &item : section.items) {
            if (item.isWritten())
                m_rows.append(
                    {RowKind::page, summaryTitle(item.summary()),
                     item.summary().createdAt
                         ? state.calendar.locale.toString(
                               state.calendar.day(*item.summary().createdAt), QLocale::LongFormat)
                         : QString(),
                     item.id, item});
            else
                m_rows.append({RowKind::memo,
                               item.memo().metadata.title.isEmpty()
                                   ? libraryText(QT_TRANSLATE_NOOP("LibraryView", "Mémo vocal"))
                                   : item.memo().metadata.title,
                               memoDetail(item.memo(), QLocale()), item.id, item});
        }
    }
    endResetModel();
}

qsizetype LibraryTimelineModel::indexOfItem(const QString &itemID) const
{
    for (qsizetype i = 0; i < m_rows.size(); ++i) {
        if (m_rows[i].item && m_rows[i].itemID == itemID)
            return i;
    }
    return -1;
}

int LibraryTimelineModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant LibraryTimelineModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const Row &row = m_rows[index.row()];
    switch (role) {
    case Qt::DisplayRole:
    case TitleRole:
        return row.title;
    case Qt::AccessibleTextRole:
        // A warning is announced as one.
        if (row.kind == RowKind::libraryError || row.kind == RowKind::unreadable)
            return libraryText(QT_TRANSLATE_NOOP("LibraryView", "Attention. ")) + row.title;
        if (row.kind == RowKind::streakBanner)
            return row.title;
        return row.detail.isEmpty() ? row.title : row.title + QStringLiteral(", ") + row.detail;
    case Qt::AccessibleDescriptionRole:
        // What activating the row does, or what the streak means.
        if (row.kind == RowKind::streakBanner)
            return row.detail;
        if (row.kind == RowKind::reconnection)
            return libraryText(
                QT_TRANSLATE_NOOP("LibraryView", "Ouvre les réglages de synchronisation"));
        return {};
    case KindRole:
        return int(row.kind);
    case DetailRole:
        return row.detail;
    case ItemIDRole:
        return row.itemID;
    case ObjectNameRole:
        switch (row.kind) {
        case RowKind::sectionHeader:
            return QStringLiteral("journal.section.heading");
        case RowKind::resumeDraft:
            return QStringLiteral("journal.resume");
        case RowKind::streakBanner:
            return QStringLiteral("journal.streak");
        case RowKind::promptCard:
            return QStringLiteral("journal.prompt");
        default:
            return {};
        }
    default:
        return {};
    }
}

Qt::ItemFlags LibraryTimelineModel::flags(const QModelIndex &index) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return Qt::NoItemFlags;
    const RowKind kind = m_rows[index.row()].kind;
    if (kind == RowKind::memo || kind == RowKind::page)
        return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled;
    return Qt::ItemIsEnabled;
}

} // namespace brivalen

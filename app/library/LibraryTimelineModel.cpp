#include "app/library/LibraryTimelineModel.h"

#include "app/journal/JournalBrowsing.h"
#include "app/library/LibraryResources.h"

#include "app/kit/FormattedDuration.h"
#include "core/vault/AudioProfile.h"

#include <QCoreApplication>

#include <cmath>

namespace brivalen {

LibraryTimelineModel::LibraryTimelineModel(QObject *parent)
    : QAbstractListModel(parent)
{
}

namespace {

bool hasArchiveQuality(const Memo &memo)
{
    return AudioProfile::fromCodecLabel(memo.metadata.audio.codec) ==
           AudioProfile(AudioProfile::archive);
}

QString memoCreationTime(const Memo &memo, const QLocale &locale, const QTimeZone &zone)
{
    return locale.toString(memo.metadata.createdAt.toTimeZone(zone).time(), QLocale::ShortFormat);
}

} // namespace

QString LibraryTimelineModel::memoDetail(const Memo &memo, const QLocale &locale,
                                         const QTimeZone &zone)
{
    QStringList parts;
    parts.append(memoCreationTime(memo, locale, zone));
    parts.append(formatDuration(double(memo.metadata.durationMs) / 1000.0));
    if (hasArchiveQuality(memo))
        parts.append(QStringLiteral("Archive"));
    if (!memo.metadata.tags.isEmpty())
        parts.append(memo.metadata.tags.join(QStringLiteral(", ")));
    return parts.join(QStringLiteral(" · "));
}

QString LibraryTimelineModel::memoSpokenLabel(const MemoRowLabel &label, const QLocale &locale,
                                              const QTimeZone &zone)
{
    QStringList parts{label.title, memoCreationTime(label.memo, locale, zone),
                      formattedDuration(label.memo.metadata.durationMs, locale)};
    if (hasArchiveQuality(label.memo))
        parts.append(libraryText(QT_TRANSLATE_NOOP("LibraryView", "qualité Archive")));
    if (!label.tags.isEmpty())
        parts.append(QCoreApplication::translate("LibraryView", "tags : %1")
                         .arg(label.tags.join(QStringLiteral(", "))));
    if (label.backup)
        parts.append(memoBackupStatusLabel(*label.backup));
    if (label.isPlaying)
        parts.append(libraryText(QT_TRANSLATE_NOOP("LibraryView", "en lecture")));
    return parts.join(QStringLiteral(", "));
}

MemoRowLabel LibraryTimelineModel::memoLabel(const Memo &memo) const
{
    if (m_memoLabel)
        return m_memoLabel(memo);
    MemoRowLabel label;
    label.memo = memo;
    label.title = memo.metadata.title;
    label.tags = memo.metadata.tags;
    return label;
}

QString LibraryTimelineModel::rowTitle(const Row &row) const
{
    if (!row.item)
        return row.title;
    if (row.item->isWritten())
        return summaryTitle(row.item->summary());
    const QString &title = row.item->memo().metadata.title;
    return title.isEmpty() ? libraryText(QT_TRANSLATE_NOOP("LibraryView", "Mémo vocal")) : title;
}

QTimeZone LibraryTimelineModel::timeZone() const
{
    return m_calendar ? m_calendar->timeZone : QTimeZone::systemTimeZone();
}

QString LibraryTimelineModel::rowDetail(const Row &row) const
{
    if (!row.item)
        return row.detail;
    if (!row.item->isWritten())
        return memoDetail(row.item->memo(), QLocale(), timeZone());
    const JournalSummary &summary = row.item->summary();
    // Concurrent versions of one entry are told apart by their number.
    const QString version = journalVersionText(summary.versionIndex, summary.versionCount);
    if (!summary.createdAt || !m_calendar)
        return version;
    const QString day =
        m_calendar->locale.toString(m_calendar->day(*summary.createdAt), QLocale::LongFormat);
    return version.isEmpty() ? day : day + QStringLiteral(" · ") + version;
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
    m_emptyTagNotice = inputs.modelExists && m_sections.isEmpty() && inputs.selectedMemoTag;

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
        m_rows.append({RowKind::unreadable,
                       QCoreApplication::translate(
                           "LibraryView",
                           "%n fichier(s) de métadonnées sont illisibles. Les enregistrements "
                           "correspondants sont toujours sur l'appareil.",
                           nullptr, int(inputs.unreadableCount)),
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
                           "LibraryView", "%n enregistrement(s) interrompu(s) ont été récupérés.",
                           nullptr, int(inputs.recoveredCount)),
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
    // The texts of memo and page rows are made when a row is drawn: a listing has thousands.
    m_calendar = state.calendar;
    for (const TimelineSection &section : std::as_const(m_sections)) {
        if (!agenda)
            m_rows.append({RowKind::sectionHeader, section.title, {}, section.id, {}});
        for (const TimelineItem &item : section.items)
            m_rows.append(
                {item.isWritten() ? RowKind::page : RowKind::memo, {}, {}, item.id, item});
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
        return rowTitle(row);
    case Qt::AccessibleTextRole: {
        if (row.kind == RowKind::memo)
            return memoSpokenLabel(memoLabel(row.item->memo()), QLocale(), timeZone());
        const QString title = rowTitle(row);
        // A warning is announced as one.
        if (row.kind == RowKind::libraryError || row.kind == RowKind::unreadable)
            return libraryText(QT_TRANSLATE_NOOP("LibraryView", "Attention. ")) + title;
        if (row.kind == RowKind::streakBanner)
            return title;
        const QString detail = rowDetail(row);
        return detail.isEmpty() ? title : title + QStringLiteral(", ") + detail;
    }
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
        return rowDetail(row);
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

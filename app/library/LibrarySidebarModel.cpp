#include "app/library/LibrarySidebarModel.h"
#include "app/library/LibraryResources.h"

#include "app/journal/JournalBrowsing.h"
#include "app/kit/AppDisplay.h"
#include "app/kit/AppPalette.h"
#include "app/kit/SymbolIcon.h"
#include "app/library/LibraryMenus.h"
#include "app/services/AppLanguageState.h"

#include <QCoreApplication>

#include <utility>

namespace brivalen {

namespace {

// One icon per symbol: every row of the tree shows one of a few symbols in the accent colour;
// on the selected row the symbol takes the selection's text colour, as the title does. Made again
// when the colours change.
QIcon sidebarSymbolIcon(const QString &symbol)
{
    struct Icons {
        QColor tint;
        QColor selected;
        QHash<QString, QIcon> bySymbol;
    };
    static Icons icons;
    const QColor tint = journalColor(JournalColor::accent);
    const QColor selected = journalColor(JournalColor::onAccent);
    if (icons.tint != tint || icons.selected != selected)
        icons = Icons{tint, selected, {}};
    auto found = icons.bySymbol.constFind(symbol);
    if (found == icons.bySymbol.cend())
        found = icons.bySymbol.insert(symbol, symbolIcon(symbol, tint, selected));
    return *found;
}

} // namespace

LibrarySidebarModel::LibrarySidebarModel(QObject *parent)
    : QStandardItemModel(parent)
    , m_tree(std::make_unique<JournalPageTree>(QList<JournalSummary>()))
{
    // The destinations show symbols of the journal views.
    initSymbolResources();
}

QStandardItem *LibrarySidebarModel::addRow(QStandardItem *parent, const QString &title,
                                           const QString &symbol, Action action,
                                           const std::optional<SidebarItem> &item,
                                           const QString &objectName)
{
    auto *row = new QStandardItem(title);
    row->setEditable(false);
    row->setToolTip(title);
    if (!symbol.isEmpty())
        row->setIcon(sidebarSymbolIcon(symbol));
    row->setData(int(action), ActionRole);
    row->setData(-1, SummaryRole);
    row->setData(objectName, Qt::AccessibleDescriptionRole);
    Qt::ItemFlags flags = Qt::ItemIsEnabled;
    if (item) {
        row->setData(int(m_items.size()), ItemRole);
        m_items.append(*item);
        if (action == Action::select || action == Action::calendar || action == Action::reminders)
            flags |= Qt::ItemIsSelectable;
    }
    row->setFlags(flags);
    parent->appendRow(row);
    if (item && !m_pendingRows.contains(*item))
        m_pendingRows.insert(*item, row);
    return row;
}

void LibrarySidebarModel::addTreeNodes(QStandardItem *parent, const QList<QUuid> &parents,
                                       const LibraryWindowState &state)
{
    for (const qsizetype index : m_tree->childIndexes(parents)) {
        const JournalSummary &summary = m_tree->summaries()[index];
        const QString title = summaryTitle(summary);
        QList<QUuid> childPath = parents;
        childPath.append(summary.file.id);
        QStandardItem *row;
        if (JournalPageTree::isGroup(summary, parents)) {
            row = addRow(parent, title, QStringLiteral("folder"), Action::select,
                         SidebarItem::folder(childPath), QStringLiteral("journal.sidebar.folder"));
            row->setData(true, FolderRole);
            addTreeNodes(row, childPath, state);
        } else if (const auto folder = JournalPageTree::leafRowSelection(summary, parents)) {
            // A folder too deep for a group: selecting it shows its pages, never the composer.
            row = addRow(parent, title, QStringLiteral("folder"), Action::select, *folder,
                         QStringLiteral("journal.sidebar.folder"));
        } else {
            row = addRow(parent, title, QStringLiteral("doc.text"), Action::openPage,
                         SidebarItem::note(summary.file.filename),
                         QStringLiteral("journal.sidebar.page"));
            if (!state.journalPath.isEmpty() && state.journalPath.last().id == summary.file.id) {
                QColor tint = journalColor(JournalColor::accent);
                tint.setAlphaF(0.14);
                row->setBackground(tint);
            }
        }
        row->setData(int(index), SummaryRole);
        row->setData(int(m_parents.size()), ParentsRole);
        m_parents.append(parents);
    }
}

void LibrarySidebarModel::rebuild(const LibraryWindowState &state, const QStringList &tags,
                                  const QStringList &collections)
{
    // The rows found by item go first: views ask for rows while the model empties.
    m_rowsOfItems.clear();
    clear();
    m_items.clear();
    m_parents.clear();
    m_pendingRows.clear();
    m_pendingRows.reserve(state.journalSummaries.size() + tags.size() + collections.size() + 8);
    m_tree = std::make_unique<JournalPageTree>(state.journalSummaries);
    // The rows are made under a holder outside the model and join it at once at the end, so that
    // a view attached to the model takes one insertion rather than one per row.
    QStandardItem holder;
    QStandardItem *root = &holder;

    if (state.offersKnowledge) {
        addRow(root, libraryText(QT_TRANSLATE_NOOP("LibraryView", "Espace de travail")),
               QStringLiteral("square.grid.2x2"), Action::workspace, std::nullopt,
               QStringLiteral("journal.knowledge.workspace"));
        addRow(root, libraryText(QT_TRANSLATE_NOOP("LibraryView", "Capture rapide")),
               QStringLiteral("tray.and.arrow.down"), Action::capture, std::nullopt,
               QStringLiteral("journal.knowledge.capture"));
    }
    addRow(root, libraryText(QT_TRANSLATE_NOOP("LibraryView", "Toutes les notes")),
           QStringLiteral("book.closed"), Action::select, SidebarItem::allNotes(), {});
    addRow(root, libraryText(QT_TRANSLATE_NOOP("LibraryView", "Agenda")),
           QStringLiteral("calendar"), Action::select, SidebarItem::agenda(),
           QStringLiteral("journal.sidebar.agenda"));
    addRow(root, libraryText(QT_TRANSLATE_NOOP("LibraryView", "Calendrier")),
           QStringLiteral("calendar.day.timeline.left"), Action::calendar, SidebarItem::calendar(),
           QStringLiteral("journal.sidebar.calendar"));
    addRow(root, libraryText(QT_TRANSLATE_NOOP("LibraryView", "Rappels")),
           QStringLiteral("checklist"), Action::reminders, SidebarItem::reminders(),
           QStringLiteral("journal.sidebar.reminders"));

    QStandardItem *pages = addRow(root, libraryText(QT_TRANSLATE_NOOP("LibraryView", "Pages")),
                                  QStringLiteral("doc.text"), Action::select, SidebarItem::pages(),
                                  QStringLiteral("journal.sidebar.pages"));
    addTreeNodes(pages, {}, state);

    const auto header = [&](const char *title, const QString &name) {
        QStandardItem *row = addRow(root, libraryText(title), {}, Action::none, std::nullopt, name);
        row->setData(true, HeaderRole);
        QFont font = row->font();
        font.setBold(true);
        row->setFont(font);
        return row;
    };
    const auto hint = [&](QStandardItem *parent, const char *title) {
        QStandardItem *row = addRow(parent, libraryText(title), {}, Action::none, std::nullopt, {});
        row->setForeground(journalColor(JournalColor::secondaryText));
        row->setData(true, HintRole);
    };

    QStandardItem *tagsHeader =
        header(QT_TRANSLATE_NOOP("LibraryView", "Tags"), QStringLiteral("journal.sidebar.tags"));
    if (tags.isEmpty())
        hint(tagsHeader, QT_TRANSLATE_NOOP("LibraryView", "Mots-clés associés aux notes."));
    for (const QString &tag : tags)
        addRow(tagsHeader, tag, organizationGroupSymbol(JournalOrganization::Group::tag),
               Action::select, SidebarItem::tag(tag), QStringLiteral("journal.sidebar.tag"));

    QStandardItem *collectionsHeader = header(QT_TRANSLATE_NOOP("LibraryView", "Collections"),
                                              QStringLiteral("journal.sidebar.collections"));
    if (collections.isEmpty())
        hint(collectionsHeader,
             QT_TRANSLATE_NOOP("LibraryView", "Regroupez des pages sans les déplacer."));
    for (const QString &collection : collections)
        addRow(collectionsHeader, collection,
               organizationGroupSymbol(JournalOrganization::Group::collection), Action::select,
               SidebarItem::collection(collection), QStringLiteral("journal.sidebar.collection"));
    addRow(collectionsHeader,
           libraryText(QT_TRANSLATE_NOOP("LibraryView", "Gérer les tags et collections")),
           QStringLiteral("slider.horizontal.3"), Action::manage, std::nullopt,
           QStringLiteral("journal.organization.manage"));

    QStandardItem *recent = header(QT_TRANSLATE_NOOP("LibraryView", "Entrées récentes"),
                                   QStringLiteral("journal.sidebar.recent"));
    if (state.journalLoading)
        hint(recent, QT_TRANSLATE_NOOP("LibraryView", "Chargement des souvenirs…"));
    else if (state.journalSummaries.isEmpty())
        hint(recent, QT_TRANSLATE_NOOP("LibraryView", "Aucune note"));
    const QList<JournalSummary> &summaries = state.journalSummaries;
    const QLocale locale = appLocale();
    for (qsizetype i = 0; i < summaries.size(); ++i) {
        const JournalSummary &summary = summaries[i];
        if (summaryKind(summary) != JournalDocument::Kind::journal)
            continue;
        QStandardItem *row = addRow(recent, summaryTitle(summary), QStringLiteral("calendar"),
                                    Action::openPage, SidebarItem::note(summary.file.filename),
                                    QStringLiteral("journal.sidebar.entry"));
        if (summary.createdAt)
            row->setData(journalAbbreviatedDay(state.calendar.day(*summary.createdAt), locale),
                         DateRole);
        row->setData(-1, SummaryRole);
        row->setData(int(i), RecentRole);
    }

    invisibleRootItem()->appendRows(holder.takeColumn(0));
    m_rowsOfItems = std::exchange(m_pendingRows, {});
}

QModelIndex LibrarySidebarModel::indexOf(const SidebarItem &item) const
{
    const auto found = m_rowsOfItems.constFind(item);
    return found == m_rowsOfItems.cend() ? QModelIndex() : indexFromItem(*found);
}

std::optional<SidebarItem> LibrarySidebarModel::itemAt(const QModelIndex &index) const
{
    const QVariant value = index.data(ItemRole);
    if (!value.isValid() || value.toInt() < 0 || value.toInt() >= m_items.size())
        return std::nullopt;
    return m_items.at(value.toInt());
}

LibrarySidebarModel::Action LibrarySidebarModel::actionAt(const QModelIndex &index) const
{
    return index.isValid() ? Action(index.data(ActionRole).toInt()) : Action::none;
}

std::optional<JournalSummary> LibrarySidebarModel::summaryAt(const QModelIndex &index) const
{
    const int summary = index.data(SummaryRole).toInt();
    if (index.isValid() && summary >= 0 && summary < m_tree->summaries().size())
        return m_tree->summaries().at(summary);
    const QVariant recent = index.data(RecentRole);
    if (recent.isValid() && recent.toInt() >= 0 && recent.toInt() < m_tree->summaries().size())
        return m_tree->summaries().at(recent.toInt());
    return std::nullopt;
}

QList<QUuid> LibrarySidebarModel::parentsAt(const QModelIndex &index) const
{
    const QVariant value = index.data(ParentsRole);
    if (!value.isValid() || value.toInt() < 0 || value.toInt() >= m_parents.size())
        return {};
    return m_parents.at(value.toInt());
}

bool LibrarySidebarModel::isTreeNode(const QModelIndex &index) const
{
    const int summary = index.data(SummaryRole).toInt();
    return index.isValid() && summary >= 0 && summary < m_tree->summaries().size();
}

QString LibrarySidebarModel::dropKey(const QModelIndex &index) const
{
    if (isTreeNode(index))
        return QStringLiteral("node:") +
               m_tree->summaries().at(index.data(SummaryRole).toInt()).file.filename;
    const std::optional<SidebarItem> item = itemAt(index);
    if (!item)
        return {};
    switch (item->kind) {
    case SidebarItem::Kind::pages:
        return QStringLiteral("pages");
    case SidebarItem::Kind::tag:
        return QStringLiteral("tag:") + item->text;
    case SidebarItem::Kind::collection:
        return QStringLiteral("collection:") + item->text;
    default:
        return {};
    }
}

SidebarDropHighlight LibrarySidebarModel::dropHighlight(const QModelIndex &index,
                                                        const SidebarDropTargets &targets) const
{
    SidebarDropHighlight highlight;
    const std::optional<SidebarItem> item = itemAt(index);
    if (item && item->kind == SidebarItem::Kind::pages) {
        highlight.background = targets.folder == QList<QUuid>();
        return highlight;
    }
    if (item &&
        (item->kind == SidebarItem::Kind::tag || item->kind == SidebarItem::Kind::collection)) {
        highlight.background = targets.organization == item;
        return highlight;
    }
    if (!isTreeNode(index))
        return highlight;
    const JournalSummary &summary = m_tree->summaries().at(index.data(SummaryRole).toInt());
    const QList<QUuid> parents = parentsAt(index);
    if (index.data(FolderRole).toBool()) {
        QList<QUuid> own = parents;
        own.append(summary.file.id);
        highlight.background = targets.folder == own;
    }
    if (targets.insertion && targets.insertion->parents == parents) {
        const QModelIndex next = index.sibling(index.row() + 1, 0);
        const std::optional<QUuid> successor =
            isTreeNode(next)
                ? std::optional(m_tree->summaries().at(next.data(SummaryRole).toInt()).file.id)
                : std::nullopt;
        highlight.lineBefore = targets.insertion->before == summary.file.id;
        // With a next sibling the line is drawn as that row's line before, so that it never
        // shows under an open folder, above its children.
        highlight.lineAfter = !successor && !targets.insertion->before;
    }
    return highlight;
}

} // namespace brivalen

/*
 * Turns the window's state, tags and collections into one flat table of rows that Qt sees as a
 * tree. rebuild() refills the table inside a model reset, through addRow() and, for folders, the
 * recursive addTreeNodes(). A model index carries its row's number as internal id, so index(),
 * parent() and data() are lookups in the table. Rows hold positions in side lists (items, parent
 * paths, the tree's summaries) instead of values, so table, lists and tree have to change
 * together. Accessors such as itemAt() and summaryAt() read these positions back through data()
 * and check them against the lists.
 */
#include "app/library/LibrarySidebarModel.h"
#include "app/library/LibraryResources.h"

#include "app/journal/JournalBrowsing.h"
#include "app/kit/AppDisplay.h"
#include "app/kit/AppPalette.h"
#include "app/kit/SymbolIcon.h"
#include "app/library/LibraryMenus.h"
#include "app/services/AppLanguageState.h"

#include <QBrush>
#include <QCoreApplication>
#include <QFont>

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
    // Shared by all calls. Its colours start out invalid, so the first call with valid colours
    // fills them in.
    static Icons icons;
    const QColor tint = journalColor(JournalColor::accent);
    const QColor selected = journalColor(JournalColor::onAccent);
    // Replacing the whole struct drops the cached icons at once, so icons drawn in old and new
    // colours never mix.
    if (icons.tint != tint || icons.selected != selected)
        icons = Icons{tint, selected, {}};
    auto found = icons.bySymbol.constFind(symbol);
    if (found == icons.bySymbol.cend())
        found = icons.bySymbol.insert(symbol, symbolIcon(symbol, tint, selected));
    return *found;
}

} // namespace

// Starts with a tree over no summaries, so that m_tree is set before the first rebuild(); tree()
// and the accessors dereference it unchecked.
LibrarySidebarModel::LibrarySidebarModel(QObject *parent)
    : QAbstractItemModel(parent)
    , m_tree(std::make_unique<JournalPageTree>(QList<JournalSummary>()))
{
    // The destinations show symbols of the journal views.
    initSymbolResources();
}

// Appends a row and returns its number in m_rows, which is also its internal id in model indexes.
// A parent of -1 puts it at the top; any other parent has to exist already. Siblings appear in the
// order of the calls.
int LibrarySidebarModel::addRow(int parent, const QString &title, const QString &symbol,
                                Action action, const std::optional<SidebarItem> &item,
                                const QString &objectName)
{
    const int number = int(m_rows.size());
    // This reference holds until the next row is added, because growth of the vector may move the
    // rows. Callers keep the returned number instead.
    Row &row = m_rows.emplace_back();
    row.title = title;
    row.symbol = symbol;
    row.objectName = objectName;
    row.action = action;
    row.parent = parent;
    // m_items and m_rowsOfItems grow together: the item at position i belongs to row
    // m_rowsOfItems[i], which is how indexOf() gets from an item to its row.
    if (item) {
        row.item = int(m_items.size());
        m_items.append(*item);
        m_rowsOfItems.append(number);
    }
    QList<int> &siblings = parent < 0 ? m_topRows : m_rows[parent].children;
    // Taken before the append, so the first child gets 0 and the third gets 2. parent() uses it to
    // make an index without searching the siblings.
    row.position = int(siblings.size());
    siblings.append(number);
    return number;
}

// Adds the children of the folder at the path parents below the given row, depth first. The first
// call has the empty path of the "Pages" root; a top folder F drawn as a group then leads to a
// call with the path [F].
void LibrarySidebarModel::addTreeNodes(int parent, const QList<QUuid> &parents,
                                       const LibraryWindowState &state)
{
    // The path is stored once and shared by the siblings. Its index is noted before the recursion
    // appends more paths: the root path has index 0, the children of the first group get 1.
    const int parentsIndex = int(m_parents.size());
    m_parents.append(parents);
    const QUuid open = state.journalPath.isEmpty() ? QUuid() : state.journalPath.last().id;
    for (const qsizetype index : m_tree->childIndexes(parents)) {
        const JournalSummary &summary = m_tree->summaries()[index];
        int number;
        // Three cases in this order: a folder drawn as a group with its children below it, a
        // folder drawn as a leaf, and a page. The first alone sets the folder flag, so FolderRole
        // is absent on a leaf folder.
        if (JournalPageTree::isGroup(summary, parents)) {
            QList<QUuid> childPath = parents;
            childPath.append(summary.file.id);
            number =
                addRow(parent, {}, QStringLiteral("folder"), Action::select,
                       SidebarItem::folder(childPath), QStringLiteral("journal.sidebar.folder"));
            m_rows[number].folder = true;
            addTreeNodes(number, childPath, state);
        } else if (const auto folder = JournalPageTree::leafRowSelection(summary, parents)) {
            // A folder too deep for a group: selecting it shows its pages, never the composer.
            number = addRow(parent, {}, QStringLiteral("folder"), Action::select, *folder,
                            QStringLiteral("journal.sidebar.folder"));
        } else {
            number = addRow(parent, {}, QStringLiteral("doc.text"), Action::openPage,
                            SidebarItem::note(summary.file.filename),
                            QStringLiteral("journal.sidebar.page"));
            // The null test keeps a page with a null id from being marked when no page is open.
            m_rows[number].current = !open.isNull() && open == summary.file.id;
        }
        m_rows[number].summary = int(index);
        m_rows[number].parents = parentsIndex;
    }
}

// Builds the rows again from the state. Indexes taken before the call must not be used after it,
// since the row numbers are given out anew; dropKey() is what identifies a row across calls.
void LibrarySidebarModel::rebuild(const LibraryWindowState &state, const QStringList &tags,
                                  const QStringList &collections)
{
    beginResetModel();
    m_rows.clear();
    m_topRows.clear();
    m_items.clear();
    m_rowsOfItems.clear();
    m_parents.clear();
    // An estimate that saves reallocations, not a limit: recent entries get rows of their own
    // beside those of the tree.
    m_rows.reserve(state.journalSummaries.size() + tags.size() + collections.size() + 16);
    m_items.reserve(qsizetype(m_rows.capacity()));
    m_rowsOfItems.reserve(qsizetype(m_rows.capacity()));
    // The tree (its order, its folder paths) is kept while the summaries are the same list: an
    // open page, a tag or the loading state changes no row of it.
    if (!m_tree->summaries().isSharedWith(state.journalSummaries))
        m_tree = std::make_unique<JournalPageTree>(state.journalSummaries);
    m_calendar = state.calendar;
    m_locale = appLocale();

    // These two rows start a command and stand for no sidebar item, so flags() leaves them
    // unselectable.
    if (state.offersKnowledge) {
        addRow(-1, libraryText(QT_TRANSLATE_NOOP("LibraryView", "Espace de travail")),
               QStringLiteral("square.grid.2x2"), Action::workspace, std::nullopt,
               QStringLiteral("journal.knowledge.workspace"));
        addRow(-1, libraryText(QT_TRANSLATE_NOOP("LibraryView", "Capture rapide")),
               QStringLiteral("tray.and.arrow.down"), Action::capture, std::nullopt,
               QStringLiteral("journal.knowledge.capture"));
    }
    addRow(-1, libraryText(QT_TRANSLATE_NOOP("LibraryView", "Toutes les notes")),
           QStringLiteral("book.closed"), Action::select, SidebarItem::allNotes(), {});
    addRow(-1, libraryText(QT_TRANSLATE_NOOP("LibraryView", "Agenda")), QStringLiteral("calendar"),
           Action::select, SidebarItem::agenda(), QStringLiteral("journal.sidebar.agenda"));
    addRow(-1, libraryText(QT_TRANSLATE_NOOP("LibraryView", "Calendrier")),
           QStringLiteral("calendar.day.timeline.left"), Action::calendar, SidebarItem::calendar(),
           QStringLiteral("journal.sidebar.calendar"));
    addRow(-1, libraryText(QT_TRANSLATE_NOOP("LibraryView", "Rappels")),
           QStringLiteral("checklist"), Action::reminders, SidebarItem::reminders(),
           QStringLiteral("journal.sidebar.reminders"));

    const int pages = addRow(-1, libraryText(QT_TRANSLATE_NOOP("LibraryView", "Pages")),
                             QStringLiteral("doc.text"), Action::select, SidebarItem::pages(),
                             QStringLiteral("journal.sidebar.pages"));
    addTreeNodes(pages, {}, state);

    // A section title has no item and no action. Its number is returned to serve as the parent of
    // the section's rows.
    const auto header = [&](const char *title, const QString &name) {
        const int row = addRow(-1, libraryText(title), {}, Action::none, std::nullopt, name);
        m_rows[row].header = true;
        return row;
    };
    const auto hint = [&](int parent, const char *title) {
        const int row = addRow(parent, libraryText(title), {}, Action::none, std::nullopt, {});
        m_rows[row].hint = true;
    };

    const int tagsHeader =
        header(QT_TRANSLATE_NOOP("LibraryView", "Tags"), QStringLiteral("journal.sidebar.tags"));
    if (tags.isEmpty())
        hint(tagsHeader, QT_TRANSLATE_NOOP("LibraryView", "Mots-clés associés aux notes."));
    for (const QString &tag : tags)
        addRow(tagsHeader, tag, organizationGroupSymbol(JournalOrganization::Group::tag),
               Action::select, SidebarItem::tag(tag), QStringLiteral("journal.sidebar.tag"));

    const int collectionsHeader = header(QT_TRANSLATE_NOOP("LibraryView", "Collections"),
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

    const int recent = header(QT_TRANSLATE_NOOP("LibraryView", "Entrées récentes"),
                              QStringLiteral("journal.sidebar.recent"));
    // Hint and entries do not exclude each other: summaries already present are listed during a
    // load. After it, a journal with summaries but no entry of the journal kind shows neither.
    if (state.journalLoading)
        hint(recent, QT_TRANSLATE_NOOP("LibraryView", "Chargement des souvenirs…"));
    else if (state.journalSummaries.isEmpty())
        hint(recent, QT_TRANSLATE_NOOP("LibraryView", "Aucune note"));
    // Recent entries come newest first; an entry without a date after the dated ones.
    const QList<JournalSummary> &summaries = m_tree->summaries();
    QList<qsizetype> entries;
    for (qsizetype i = 0; i < summaries.size(); ++i)
        if (summaryKind(summaries[i]) == JournalDocument::Kind::journal)
            entries.append(i);
    // An undated entry never sorts before another: none, 3 March, 5 March becomes 5 March, 3
    // March, none. Entries that compare equal keep the order of the summaries, because the sort is
    // stable.
    std::stable_sort(entries.begin(), entries.end(), [&](qsizetype a, qsizetype b) {
        const std::optional<QDateTime> &first = summaries[a].createdAt;
        const std::optional<QDateTime> &second = summaries[b].createdAt;
        return first && (!second || *first > *second);
    });
    for (const qsizetype i : std::as_const(entries)) {
        const JournalSummary &summary = summaries[i];
        const int row = addRow(recent, {}, QStringLiteral("calendar"), Action::openPage,
                               SidebarItem::note(summary.file.filename),
                               QStringLiteral("journal.sidebar.entry"));
        // Stored in recent and not in summary, so isTreeNode() is false for this row and dropKey()
        // is empty.
        m_rows[row].recent = int(i);
    }
    endResetModel();
}

// Maps an index to its place in m_rows, or to -1 when it is invalid, belongs to another model or
// has a number beyond the table. Callers treat -1 as no row.
int LibrarySidebarModel::rowNumber(const QModelIndex &index) const
{
    if (!index.isValid() || index.model() != this || index.internalId() >= m_rows.size())
        return -1;
    return int(index.internalId());
}

// Tree and recent rows are added with an empty title; theirs is read from the summary at each
// call.
QString LibrarySidebarModel::title(const Row &row) const
{
    if (row.summary >= 0)
        return summaryTitle(m_tree->summaries().at(row.summary));
    if (row.recent >= 0)
        return summaryTitle(m_tree->summaries().at(row.recent));
    return row.title;
}

// An invalid parent stands for the top level. A valid parent that is no row of this model has no
// children here, so it must not fall through to the top rows.
QModelIndex LibrarySidebarModel::index(int row, int column, const QModelIndex &parent) const
{
    if (column != 0 || row < 0)
        return {};
    const int parentRow = rowNumber(parent);
    if (parent.isValid() && parentRow < 0)
        return {};
    const QList<int> &siblings = parentRow < 0 ? m_topRows : m_rows[parentRow].children;
    if (row >= siblings.size())
        return {};
    // The internal id is the row's number in the whole table, not its position among its siblings.
    return createIndex(row, 0, quintptr(siblings[row]));
}

QModelIndex LibrarySidebarModel::parent(const QModelIndex &child) const
{
    const int number = rowNumber(child);
    if (number < 0 || m_rows[number].parent < 0)
        return {};
    const int parent = m_rows[number].parent;
    return createIndex(m_rows[parent].position, 0, quintptr(parent));
}

int LibrarySidebarModel::rowCount(const QModelIndex &parent) const
{
    if (!parent.isValid())
        return int(m_topRows.size());
    const int number = rowNumber(parent);
    return number < 0 || parent.column() != 0 ? 0 : int(m_rows[number].children.size());
}

int LibrarySidebarModel::columnCount(const QModelIndex &) const
{
    return 1;
}

bool LibrarySidebarModel::hasChildren(const QModelIndex &parent) const
{
    return rowCount(parent) > 0;
}

QVariant LibrarySidebarModel::data(const QModelIndex &index, int role) const
{
    const int number = rowNumber(index);
    if (number < 0)
        return {};
    const Row &row = m_rows[number];
    switch (role) {
    case Qt::ToolTipRole:
        // A tag or collection row tells what a page dropped on it gets.
        if (row.objectName == QStringLiteral("journal.sidebar.tag") ||
            row.objectName == QStringLiteral("journal.sidebar.collection"))
            return libraryText(
                QT_TRANSLATE_NOOP("LibraryView", "Associer à ce groupe sans déplacer la page."));
        return title(row);
    case Qt::DisplayRole:
    case Qt::EditRole:
        return title(row);
    case Qt::DecorationRole:
        return row.symbol.isEmpty() ? QVariant() : QVariant(sidebarSymbolIcon(row.symbol));
    // The object name doubles as a key that does not depend on the language: the view's
    // topLevelRow() finds the section headers by it.
    case Qt::AccessibleDescriptionRole:
        return row.objectName;
    case Qt::FontRole:
        if (row.header) {
            // Just the weight is set; the item delegate resolves this font against the view's,
            // which supplies family and size.
            QFont font;
            font.setBold(true);
            return font;
        }
        return {};
    case Qt::ForegroundRole:
        return row.hint ? QVariant(QBrush(journalColor(JournalColor::secondaryText))) : QVariant();
    case Qt::BackgroundRole:
        if (row.current) {
            QColor tint = journalColor(JournalColor::accent);
            tint.setAlphaF(0.14);
            return QBrush(tint);
        }
        return {};
    case ActionRole:
        return int(row.action);
    case ItemRole:
        return row.item >= 0 ? QVariant(row.item) : QVariant();
    // -1 is returned as a number, not as an invalid value: toInt() turns an invalid value into 0,
    // which would name the first summary.
    case SummaryRole:
        return row.summary;
    case ParentsRole:
        return row.parents >= 0 ? QVariant(row.parents) : QVariant();
    case FolderRole:
        return row.folder ? QVariant(true) : QVariant();
    case HeaderRole:
        return row.header ? QVariant(true) : QVariant();
    case HintRole:
        return row.hint ? QVariant(true) : QVariant();
    case DateRole:
        // Day and version are joined by a middle dot when both exist. A missing date leaves the
        // version alone, and with neither the value is invalid, so no date line is drawn.
        if (row.recent >= 0) {
            const JournalSummary &summary = m_tree->summaries().at(row.recent);
            const QString version = journalVersionText(summary.versionIndex, summary.versionCount);
            if (!summary.createdAt)
                return version.isEmpty() ? QVariant() : QVariant(version);
            const QString day = journalAbbreviatedDay(m_calendar.day(*summary.createdAt), m_locale);
            return version.isEmpty() ? day : day + QStringLiteral(" · ") + version;
        }
        return {};
    case RecentRole:
        return row.recent >= 0 ? QVariant(row.recent) : QVariant();
    default:
        return {};
    }
}

// Selectable means that the row can stand for what the window shows. Headers, hints and the
// workspace, capture and manage rows are merely enabled.
Qt::ItemFlags LibrarySidebarModel::flags(const QModelIndex &index) const
{
    const int number = rowNumber(index);
    if (number < 0)
        return Qt::NoItemFlags;
    const Row &row = m_rows[number];
    Qt::ItemFlags flags = Qt::ItemIsEnabled;
    // A page or entry row is selectable too: the entry open in the detail column is current.
    if (row.item >= 0 && (row.action == Action::select || row.action == Action::calendar ||
                          row.action == Action::reminders || row.action == Action::openPage))
        flags |= Qt::ItemIsSelectable;
    return flags;
}

// Searches the items in the order the rows were added. A page listed both in the tree and among
// the recent entries is therefore found in the tree.
QModelIndex LibrarySidebarModel::indexOf(const SidebarItem &item) const
{
    // The first row that stands for the item.
    const qsizetype found = m_items.indexOf(item);
    if (found < 0)
        return {};
    const int number = m_rowsOfItems[found];
    return createIndex(m_rows[number].position, 0, quintptr(number));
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

// Serves tree rows and recent entries. The validity test is needed beside the range test: for an
// invalid index toInt() gives 0, which is in range as soon as there is a summary.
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

// An empty list has two meanings: a node directly under "Pages", or a row outside the tree.
// isTreeNode() tells them apart.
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

// Made of file and group names, because row numbers change with a rebuild. The prefixes keep the
// kinds apart: a tag and a collection both named Lyon give tag:Lyon and collection:Lyon.
QString LibrarySidebarModel::dropKey(const QModelIndex &index) const
{
    // Tested first, because tree rows carry an item as well.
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
        // False while no folder is targeted: an absent path differs from the empty path.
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
        // A group folder is the target when the whole path matches, its parents followed by its
        // own id.
        QList<QUuid> own = parents;
        own.append(summary.file.id);
        highlight.background = targets.folder == own;
    }
    // Lines concern the children of one folder. With rows A, B and C, an insertion before B draws
    // the line before B; one without a following page draws it after C.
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

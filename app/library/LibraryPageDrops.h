#pragma once

#include "app/library/JournalDragContext.h"
#include "core/journal/JournalEntryFile.h"
#include "core/journal/JournalOrganization.h"
#include "core/notes/JournalSummary.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QUuid>

#include <optional>

namespace brivalen {

class LibraryPageActions;
class LibraryWindowContext;

// Drag and drop of pages in one library window: the drag tokens of the rows, what each place of
// the sidebar and the pages header accepts (a folder, a line between two pages, a tag or a
// collection), the highlight of the place under the drag, the folder that opens when a drag
// stays over it, and the drop, which moves or classifies the page through the page actions.
// Main thread only.
class LibraryPageDrops : public QObject {
    Q_OBJECT
public:
    LibraryPageDrops(LibraryWindowContext &window, LibraryPageActions &actions,
                     QObject *parent = nullptr);

    JournalDragContext &dragContext() { return m_dragContext; }
    const JournalDragContext &dragContext() const { return m_dragContext; }
    // The drag token of a page row, or none when the row offers no drag now.
    std::optional<QString> registerDrag(const JournalSummary &summary);
    void clearDragContext();
    // Forgets the drag under way and the folder waiting to open under it (the window closed what
    // it presented).
    void dropDragState();

    bool canChangeOrganization(const JournalEntryFile &file, JournalOrganization::Group group,
                               const QString &name) const;
    bool canMovePage(const JournalEntryFile &file, const QList<QUuid> &destination,
                     bool allowSameFolder) const;

    JournalNoteDropDelegate organizationDropDelegate(JournalOrganization::Group group,
                                                     const QString &name);
    bool performOrganizationDrop(const QStringList &texts, JournalOrganization::Group group,
                                 const QString &name);
    bool canAcceptFolderDrop(const QList<QUuid> &path) const;
    void setFolderDropTarget(bool isTargeted, const QList<QUuid> &path);
    JournalNoteDropDelegate folderDropDelegate(const QList<QUuid> &path);
    JournalNoteDropDelegate insertionDropDelegate(const QList<QUuid> &parents,
                                                  const std::optional<QUuid> &before);
    JournalTreeRowDrop treeRowDrop(const JournalSummary &row, const QList<QUuid> &parents,
                                   const QList<JournalSummary> &siblings);
    bool performMoveDrop(const QStringList &texts, const QList<QUuid> &destination,
                         const std::optional<QUuid> &before, bool allowSameFolder);

private:
    void cancelDragExpansion();
    std::optional<JournalEntryFile> droppedFile(const QStringList &texts) const;

    LibraryWindowContext &m_window;
    LibraryPageActions &m_actions;
    JournalDragContext m_dragContext;
    // Bumped to cancel the pending expansion of a folder held under a drag.
    quint64 m_dragExpansionGeneration = 0;
};

} // namespace brivalen

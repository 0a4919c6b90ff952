#pragma once

#include "core/journal/JournalEntryFile.h"

#include <QHash>
#include <QPointF>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QMimeData;

namespace brivalen {

// The drag tokens of one library window. A dragged page or folder carries only a token in plain
// text; the registry maps each live token back to the revision file it stands for. All tokens
// stand for one page, the one registered last; at most 128 live, the oldest forgotten first.
class JournalDragContext {
public:
    static constexpr qsizetype maximumTokens = 128;

    // A fresh token for a new drag of the page. A page that differs from the active one in any
    // of the four members of its file first empties the registry.
    QString registerFile(const JournalEntryFile &file);
    // The page a token stands for; none for an unknown, forgotten or foreign text.
    std::optional<JournalEntryFile> file(const QString &token) const;
    void clear();

    const QHash<QString, JournalEntryFile> &files() const { return m_files; }
    const QStringList &order() const { return m_order; }
    const std::optional<JournalEntryFile> &activeFile() const { return m_activeFile; }

private:
    QHash<QString, JournalEntryFile> m_files;
    QStringList m_order;
    std::optional<JournalEntryFile> m_activeFile;
};

// The one content type of page drags and of every drop place of the window.
QString journalDragTypeIdentifier();
// The drag data of a page: its token as plain text, nothing else.
QMimeData *makeJournalDragData(const QString &token);

// What the desktop proposes while a drag hovers a place.
enum class JournalDropOperation { forbidden, copy, move };

// One drag over a place: where the pointer is (the place's own coordinates, y downwards) and the
// plain texts the drag carries, one per item, in their order. A drag without a plain-text item
// carries none.
struct JournalDropInfo {
    QPointF location;
    QStringList texts;
    bool hasItemsOfType = false;

    static JournalDropInfo from(const QMimeData *data, const QPointF &location);
};

// One drop place of the window: a folder, an insertion point or a tag or collection row. The
// caller decides from the registry whether the place accepts the drag now, is told when the drag
// hovers it or leaves, and performs the drop with the dropped texts.
struct JournalNoteDropDelegate {
    QString type = journalDragTypeIdentifier();
    JournalDropOperation operation = JournalDropOperation::move;
    std::function<bool()> accept;
    std::function<void(bool)> targeted;
    std::function<bool(const QStringList &)> perform;

    bool validateDrop(const JournalDropInfo &info) const;
    bool performDrop(const JournalDropInfo &info) const;
    void dropEntered(const JournalDropInfo &info) const;
    JournalDropOperation dropUpdated(const JournalDropInfo &info) const;
    void dropExited(const JournalDropInfo &info) const;

private:
    bool accepts() const { return accept && accept(); }
    void tell(bool isTargeted) const
    {
        if (targeted)
            targeted(isTargeted);
    }
};

// The drop places of one row of the page tree: before it, into it (folders only) and after it,
// chosen by where the pointer lies on the row; and whether the row draws its insertion lines.
class JournalTreeRowDrop {
public:
    enum class Region { before, inside, after };
    static constexpr double initialHeight = 24;

    JournalTreeRowDrop(JournalNoteDropDelegate before,
                       std::optional<JournalNoteDropDelegate> inside, JournalNoteDropDelegate after,
                       bool highlightBefore = false, bool highlightAfter = false);

    const JournalNoteDropDelegate &before() const { return m_before; }
    const std::optional<JournalNoteDropDelegate> &inside() const { return m_inside; }
    const JournalNoteDropDelegate &after() const { return m_after; }
    bool highlightBefore() const { return m_highlightBefore; }
    bool highlightAfter() const { return m_highlightAfter; }
    double height() const { return m_height; }
    void setHeight(double height) { m_height = height; }
    const std::optional<Region> &region() const { return m_region; }

    Region regionAt(double y) const;
    const JournalNoteDropDelegate &target(Region region) const;

    bool validateDrop(const JournalDropInfo &info) const;
    bool performDrop(const JournalDropInfo &info);
    void dropEntered(const JournalDropInfo &info);
    JournalDropOperation dropUpdated(const JournalDropInfo &info);
    void dropExited(const JournalDropInfo &info);

private:
    void updateRegion(const JournalDropInfo &info);

    JournalNoteDropDelegate m_before;
    std::optional<JournalNoteDropDelegate> m_inside;
    JournalNoteDropDelegate m_after;
    bool m_highlightBefore;
    bool m_highlightAfter;
    double m_height = initialHeight;
    std::optional<Region> m_region;
};

} // namespace brivalen

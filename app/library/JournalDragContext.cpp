#include "app/library/JournalDragContext.h"

#include <QMimeData>
#include <QUuid>

namespace brivalen {

QString JournalDragContext::registerFile(const JournalEntryFile &file)
{
    if (!m_activeFile || !(*m_activeFile == file))
        clear();
    m_activeFile = file;
    const QString token = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
    const bool full = m_order.size() >= maximumTokens;
    m_files.insert(token, file);
    m_order.append(token);
    if (full)
        m_files.remove(m_order.takeFirst());
    return token;
}

std::optional<JournalEntryFile> JournalDragContext::file(const QString &token) const
{
    const auto found = m_files.constFind(token);
    if (found == m_files.constEnd())
        return std::nullopt;
    return *found;
}

void JournalDragContext::clear()
{
    m_files.clear();
    m_order.clear();
    m_activeFile.reset();
}

QString journalDragTypeIdentifier()
{
    static const QString identifier = QStringLiteral("text/plain");
    return identifier;
}

QMimeData *makeJournalDragData(const QString &token)
{
    auto *data = new QMimeData;
    data->setText(token);
    return data;
}

JournalDropInfo JournalDropInfo::from(const QMimeData *data, const QPointF &location)
{
    JournalDropInfo info;
    info.location = location;
    if (data && data->hasFormat(journalDragTypeIdentifier())) {
        info.hasItemsOfType = true;
        info.texts.append(data->text());
    }
    return info;
}

bool JournalNoteDropDelegate::validateDrop(const JournalDropInfo &info) const
{
    return accepts() && info.hasItemsOfType;
}

bool JournalNoteDropDelegate::performDrop(const JournalDropInfo &info) const
{
    tell(false);
    if (!accepts() || !info.hasItemsOfType)
        return false;
    return perform && perform(info.texts);
}

void JournalNoteDropDelegate::dropEntered(const JournalDropInfo &info) const
{
    tell(validateDrop(info));
}

JournalDropOperation JournalNoteDropDelegate::dropUpdated(const JournalDropInfo &) const
{
    return accepts() ? operation : JournalDropOperation::forbidden;
}

void JournalNoteDropDelegate::dropExited(const JournalDropInfo &) const
{
    tell(false);
}

JournalTreeRowDrop::JournalTreeRowDrop(JournalNoteDropDelegate before,
                                       std::optional<JournalNoteDropDelegate> inside,
                                       JournalNoteDropDelegate after, bool highlightBefore,
                                       bool highlightAfter)
    : m_before(std::move(before))
    , m_inside(std::move(inside))
    , m_after(std::move(after))
    , m_highlightBefore(highlightBefore)
    , m_highlightAfter(highlightAfter)
{
}

JournalTreeRowDrop::Region JournalTreeRowDrop::regionAt(double y) const
{
    const double h = m_height;
    if (!m_inside)
        return y < h / 2 ? Region::before : Region::after;
    if (y < h / 4)
        return Region::before;
    if (y > 3 * h / 4)
        return Region::after;
    return Region::inside;
}

const JournalNoteDropDelegate &JournalTreeRowDrop::target(Region region) const
{
    switch (region) {
    case Region::before:
        return m_before;
    case Region::inside:
        return m_inside ? *m_inside : m_before;
    case Region::after:
        return m_after;
    }
    return m_before;
}

void JournalTreeRowDrop::updateRegion(const JournalDropInfo &info)
{
    const Region next = regionAt(info.location.y());
    if (m_region && *m_region == next)
        return;
    if (m_region)
        target(*m_region).dropExited(info);
    m_region = next;
    target(next).dropEntered(info);
}

bool JournalTreeRowDrop::validateDrop(const JournalDropInfo &info) const
{
    return target(regionAt(info.location.y())).validateDrop(info);
}

void JournalTreeRowDrop::dropEntered(const JournalDropInfo &info)
{
    updateRegion(info);
}

JournalDropOperation JournalTreeRowDrop::dropUpdated(const JournalDropInfo &info)
{
    updateRegion(info);
    return target(regionAt(info.location.y())).dropUpdated(info);
}

void JournalTreeRowDrop::dropExited(const JournalDropInfo &info)
{
    if (m_region)
        target(*m_region).dropExited(info);
    m_region.reset();
}

bool JournalTreeRowDrop::performDrop(const JournalDropInfo &info)
{
    updateRegion(info);
    const bool taken = target(regionAt(info.location.y())).performDrop(info);
    m_region.reset();
    return taken;
}

} // namespace brivalen

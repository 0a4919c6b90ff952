#include "app/library/JournalDropArea.h"

#include <QDragEnterEvent>
#include <QDragLeaveEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QResizeEvent>
#include <QWidget>

namespace brivalen {
namespace {

Qt::DropAction dropAction(JournalDropOperation operation)
{
    return operation == JournalDropOperation::copy ? Qt::CopyAction : Qt::MoveAction;
}

} // namespace

JournalDropArea::JournalDropArea(QWidget *widget, JournalNoteDropDelegate place)
    : QObject(widget)
    , m_widget(widget)
    , m_target(std::move(place))
{
    install();
}

JournalDropArea::JournalDropArea(QWidget *widget, JournalTreeRowDrop row)
    : QObject(widget)
    , m_widget(widget)
    , m_target(std::move(row))
{
    install();
}

void JournalDropArea::install()
{
    m_widget->setAcceptDrops(true);
    m_widget->installEventFilter(this);
    if (auto *row = std::get_if<JournalTreeRowDrop>(&m_target); row && m_widget->height() > 0)
        row->setHeight(m_widget->height());
}

void JournalDropArea::setPlace(JournalNoteDropDelegate place)
{
    m_target = std::move(place);
}

void JournalDropArea::setRow(JournalTreeRowDrop row)
{
    if (const auto *previous = std::get_if<JournalTreeRowDrop>(&m_target))
        row.setHeight(previous->height());
    m_target = std::move(row);
}

const JournalTreeRowDrop *JournalDropArea::row() const
{
    return std::get_if<JournalTreeRowDrop>(&m_target);
}

bool JournalDropArea::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_widget)
        return false;
    switch (event->type()) {
    case QEvent::Resize:
        if (auto *row = std::get_if<JournalTreeRowDrop>(&m_target))
            row->setHeight(static_cast<QResizeEvent *>(event)->size().height());
        return false;
    case QEvent::DragEnter: {
        auto *enter = static_cast<QDragEnterEvent *>(event);
        const JournalDropInfo info = JournalDropInfo::from(enter->mimeData(), enter->position());
        std::visit([&](auto &target) { target.dropEntered(info); }, m_target);
        // Entering is allowed for any plain text so that the moves that follow are seen; each
        // move then proposes or forbids the drop.
        if (info.hasItemsOfType)
            enter->acceptProposedAction();
        else
            enter->ignore();
        return true;
    }
    case QEvent::DragMove: {
        auto *move = static_cast<QDragMoveEvent *>(event);
        const JournalDropInfo info = JournalDropInfo::from(move->mimeData(), move->position());
        const JournalDropOperation operation =
            std::visit([&](auto &target) { return target.dropUpdated(info); }, m_target);
        if (operation == JournalDropOperation::forbidden || !info.hasItemsOfType) {
            move->ignore();
        } else {
            move->setDropAction(dropAction(operation));
            move->accept();
        }
        return true;
    }
    case QEvent::DragLeave:
        std::visit([](auto &target) { target.dropExited(JournalDropInfo()); }, m_target);
        return true;
    case QEvent::Drop: {
        auto *drop = static_cast<QDropEvent *>(event);
        const JournalDropInfo info = JournalDropInfo::from(drop->mimeData(), drop->position());
        bool taken = false;
        if (auto *row = std::get_if<JournalTreeRowDrop>(&m_target)) {
            taken = row->performDrop(info);
        } else {
            taken = std::get<JournalNoteDropDelegate>(m_target).performDrop(info);
        }
        if (taken) {
            const JournalDropOperation operation =
                std::holds_alternative<JournalNoteDropDelegate>(m_target)
                    ? std::get<JournalNoteDropDelegate>(m_target).operation
                    : JournalDropOperation::move;
            drop->setDropAction(dropAction(operation));
            drop->accept();
        } else {
            drop->ignore();
        }
        return true;
    }
    default:
        return false;
    }
}

} // namespace brivalen

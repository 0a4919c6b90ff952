#include "app/library/JournalDropArea.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDragLeaveEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QWidget>

namespace brivalen {
namespace {

Qt::DropAction dropAction(JournalDropOperation operation)
{
    return operation == JournalDropOperation::copy ? Qt::CopyAction : Qt::MoveAction;
}

// Proposes the operation of a move over a place, or refuses it.
void answerMove(QDragMoveEvent *move, JournalDropOperation operation, bool hasItemsOfType)
{
    if (operation == JournalDropOperation::forbidden || !hasItemsOfType) {
        move->ignore();
    } else {
        move->setDropAction(dropAction(operation));
        move->accept();
    }
}

// Entering is allowed for any plain text so that the moves that follow are seen; each move then
// proposes or forbids the drop where the pointer is.
void answerEnter(QDragEnterEvent *enter, const JournalDropInfo &info)
{
    if (info.hasItemsOfType)
        enter->acceptProposedAction();
    else
        enter->ignore();
}

void answerDrop(QDropEvent *drop, bool taken, JournalDropOperation operation)
{
    if (taken) {
        drop->setDropAction(dropAction(operation));
        drop->accept();
    } else {
        drop->ignore();
    }
}

} // namespace

JournalDropPlace::JournalDropPlace(JournalNoteDropDelegate place)
    : m_target(std::move(place))
{
}

JournalDropPlace::JournalDropPlace(JournalTreeRowDrop row)
    : m_target(std::move(row))
{
}

void JournalDropPlace::entered(const JournalDropInfo &info)
{
    std::visit([&](auto &target) { target.dropEntered(info); }, m_target);
}

JournalDropOperation JournalDropPlace::updated(const JournalDropInfo &info)
{
    return std::visit([&](auto &target) { return target.dropUpdated(info); }, m_target);
}

void JournalDropPlace::exited()
{
    std::visit([](auto &target) { target.dropExited(JournalDropInfo()); }, m_target);
}

bool JournalDropPlace::dropped(const JournalDropInfo &info)
{
    if (JournalTreeRowDrop *tree = row())
        return tree->performDrop(info);
    return std::get<JournalNoteDropDelegate>(m_target).performDrop(info);
}

JournalDropOperation JournalDropPlace::dropOperation() const
{
    if (const auto *place = std::get_if<JournalNoteDropDelegate>(&m_target))
        return place->operation;
    return JournalDropOperation::move;
}

JournalDropArea::JournalDropArea(QWidget *widget, JournalNoteDropDelegate place)
    : QObject(widget)
    , m_widget(widget)
    , m_place(std::move(place))
{
    install();
}

JournalDropArea::JournalDropArea(QWidget *widget, JournalTreeRowDrop row)
    : QObject(widget)
    , m_widget(widget)
    , m_place(std::move(row))
{
    install();
}

void JournalDropArea::install()
{
    m_widget->setAcceptDrops(true);
    m_widget->installEventFilter(this);
    if (JournalTreeRowDrop *row = m_place.row(); row && m_widget->height() > 0)
        row->setHeight(m_widget->height());
}

void JournalDropArea::setPlace(JournalNoteDropDelegate place)
{
    m_place = JournalDropPlace(std::move(place));
}

void JournalDropArea::setRow(JournalTreeRowDrop row)
{
    if (const JournalTreeRowDrop *previous = m_place.row())
        row.setHeight(previous->height());
    m_place = JournalDropPlace(std::move(row));
}

const JournalTreeRowDrop *JournalDropArea::row() const
{
    return m_place.row();
}

bool JournalDropArea::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_widget)
        return false;
    switch (event->type()) {
    case QEvent::Resize:
        if (JournalTreeRowDrop *row = m_place.row())
            row->setHeight(static_cast<QResizeEvent *>(event)->size().height());
        return false;
    case QEvent::DragEnter: {
        auto *enter = static_cast<QDragEnterEvent *>(event);
        const JournalDropInfo info = JournalDropInfo::from(enter->mimeData(), enter->position());
        m_place.entered(info);
        answerEnter(enter, info);
        return true;
    }
    case QEvent::DragMove: {
        auto *move = static_cast<QDragMoveEvent *>(event);
        const JournalDropInfo info = JournalDropInfo::from(move->mimeData(), move->position());
        answerMove(move, m_place.updated(info), info.hasItemsOfType);
        return true;
    }
    case QEvent::DragLeave:
        m_place.exited();
        return true;
    case QEvent::Drop: {
        auto *drop = static_cast<QDropEvent *>(event);
        const JournalDropInfo info = JournalDropInfo::from(drop->mimeData(), drop->position());
        answerDrop(drop, m_place.dropped(info), m_place.dropOperation());
        return true;
    }
    default:
        return false;
    }
}

JournalItemViewDrag::JournalItemViewDrag(QAbstractItemView *view, DragToken token, PlaceAt placeAt,
                                         RowKey rowKey)
    : QObject(view)
    , m_view(view)
    , m_viewport(view->viewport())
    , m_token(std::move(token))
    , m_placeAt(std::move(placeAt))
    , m_rowKey(std::move(rowKey))
{
    // The view's own drag and drop stays off: rows carry no data of their page.
    m_view->setDragEnabled(false);
    m_view->setDragDropMode(QAbstractItemView::NoDragDrop);
    m_view->viewport()->setAcceptDrops(bool(m_placeAt));
    m_view->viewport()->installEventFilter(this);
}

std::unique_ptr<QMimeData> JournalItemViewDrag::dragData(const QModelIndex &index) const
{
    if (!index.isValid() || !m_token)
        return nullptr;
    const std::optional<QString> token = m_token(index);
    if (!token)
        return nullptr;
    return std::unique_ptr<QMimeData>(makeJournalDragData(*token));
}

void JournalItemViewDrag::startDrag(const QModelIndex &index)
{
    std::unique_ptr<QMimeData> data = dragData(index);
    if (!data)
        return;
    auto *drag = new QDrag(m_view);
    drag->setMimeData(data.release());
    const QRect rect = m_view->visualRect(index);
    if (!rect.isEmpty()) {
        drag->setPixmap(m_view->viewport()->grab(rect));
        drag->setHotSpot(m_pressPosition - rect.topLeft());
    }
    drag->exec(Qt::MoveAction | Qt::CopyAction, Qt::MoveAction);
}

JournalDropInfo JournalItemViewDrag::follow(const QDropEvent *event)
{
    const QPoint position = event->position().toPoint();
    const QModelIndex index = m_view->indexAt(position);
    const QString key = index.isValid() && m_rowKey ? m_rowKey(index) : QString();
    const QRect rect = m_view->visualRect(index);
    JournalDropInfo info =
        JournalDropInfo::from(event->mimeData(), event->position() - QPointF(rect.topLeft()));
    if (key == m_key && (m_place || key.isEmpty()))
        return info;
    leave();
    m_key = key;
    if (!key.isEmpty() && m_placeAt)
        m_place = m_placeAt(index);
    if (m_place) {
        if (JournalTreeRowDrop *row = m_place->row(); row && rect.height() > 0)
            row->setHeight(rect.height());
        m_place->entered(info);
    }
    return info;
}

void JournalItemViewDrag::leave()
{
    if (m_place)
        m_place->exited();
    m_place.reset();
    m_key.clear();
}

bool JournalItemViewDrag::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_viewport)
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto *press = static_cast<QMouseEvent *>(event);
        if (press->button() == Qt::LeftButton) {
            m_pressPosition = press->position().toPoint();
            m_pressed = m_view->indexAt(m_pressPosition);
        }
        return false;
    }
    case QEvent::MouseMove: {
        auto *move = static_cast<QMouseEvent *>(event);
        if (!(move->buttons() & Qt::LeftButton) || !m_pressed.isValid() || !m_token)
            return false;
        if ((move->position().toPoint() - m_pressPosition).manhattanLength() <
            QApplication::startDragDistance())
            return false;
        const QModelIndex pressed = m_pressed;
        m_pressed = QPersistentModelIndex();
        startDrag(pressed);
        return true;
    }
    case QEvent::MouseButtonRelease:
        m_pressed = QPersistentModelIndex();
        return false;
    case QEvent::DragEnter: {
        auto *enter = static_cast<QDragEnterEvent *>(event);
        answerEnter(enter, follow(enter));
        return true;
    }
    case QEvent::DragMove: {
        auto *move = static_cast<QDragMoveEvent *>(event);
        const JournalDropInfo info = follow(move);
        if (!m_place) {
            // Refused here; the moves keep coming, so a row further on can take the drag.
            move->ignore();
            return true;
        }
        answerMove(move, m_place->updated(info), info.hasItemsOfType);
        return true;
    }
    case QEvent::DragLeave:
        leave();
        return true;
    case QEvent::Drop: {
        auto *drop = static_cast<QDropEvent *>(event);
        const JournalDropInfo info = follow(drop);
        if (!m_place) {
            drop->ignore();
            leave();
            return true;
        }
        JournalDropPlace place = std::move(*m_place);
        m_place.reset();
        m_key.clear();
        answerDrop(drop, place.dropped(info), place.dropOperation());
        return true;
    }
    default:
        return false;
    }
}

} // namespace brivalen

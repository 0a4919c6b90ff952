#include "app/compose/JournalComposeWindow.h"

#include "app/compose/JournalComposeView.h"

#include <QCloseEvent>
#include <QTimer>
#include <QVBoxLayout>

namespace brivalen {

JournalComposeWindow::JournalComposeWindow(JournalComposeModel::Services services,
                                           JournalComposeModel::Request request, QWidget *parent)
    : QWidget(parent, Qt::Window)
    , m_services(std::move(services))
{
    setObjectName(QStringLiteral("journal.compose.window"));
    setAttribute(Qt::WA_DeleteOnClose);
    resize(defaultWidth, defaultHeight);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    showComposer(std::move(request));
}

void JournalComposeWindow::showComposer(JournalComposeModel::Request request)
{
    QPointer<JournalComposeWindow> self = this;
    JournalComposeModel::Callbacks callbacks;
    // A revision handed back (a new entry saved on closing, a kept version, a newer revision the
    // user asked for) is shown in the same window.
    callbacks.onSaved = [self](const JournalEntryFile &file) {
        if (!self)
            return;
        if (self->m_closing) {
            self->closeLater();
            return;
        }
        QTimer::singleShot(0, self, [self, file] {
            if (self)
                self->showComposer(JournalComposeModel::Request::editing(file));
        });
    };
    callbacks.onClosed = [self] {
        if (self)
            self->closeLater();
    };
    JournalComposeView *previous = m_view;
    m_view = new JournalComposeView(m_services, std::move(request), std::move(callbacks), this);
    connect(m_view, &QWidget::windowTitleChanged, this, &QWidget::setWindowTitle);
    connect(&m_view->model(), &JournalComposeModel::dismissRequested, this,
            &JournalComposeWindow::closeLater);
    layout()->addWidget(m_view);
    setWindowTitle(m_view->windowTitle());
    if (previous)
        previous->deleteLater();
}

void JournalComposeWindow::closeLater()
{
    m_closing = true;
    QTimer::singleShot(0, this, &QWidget::close);
}

void JournalComposeWindow::closeEvent(QCloseEvent *event)
{
    if (m_closing) {
        event->accept();
        return;
    }
    m_closing = true;
    JournalComposeModel &model = m_view->model();
    model.save(true);
    // The write in progress closes the window when it ends.
    if (model.closingEditor() || model.saving()) {
        event->ignore();
        return;
    }
    event->accept();
}

} // namespace brivalen

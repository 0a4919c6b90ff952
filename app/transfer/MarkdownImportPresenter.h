#pragma once

#include "app/transfer/MarkdownImportView.h"

#include <QObject>
#include <QPointer>

namespace brivalen {

// The application's side of the Markdown import: the session lives here, not in its sheet, so that
// a write goes on when the sheet is closed by a lock or with its window. A sheet opened while a
// write runs, or after one stopped half way, shows that session again (so that the next attempt
// goes on in the folders already written); otherwise a new session takes the window's folders.
// Erasing everything drops a session that is not writing.
class MarkdownImportPresenter : public QObject {
    Q_OBJECT
public:
    MarkdownImportPresenter(MarkdownImportSession::Services services, QObject *parent = nullptr);

    // The sheet over the kept session, or over a new one into folders.
    MarkdownImportView *present(const QList<QUuid> &folders, std::function<void()> onImported,
                                QWidget *parent);
    MarkdownImportSession *session() const { return m_session; }
    // The file chooser of the sheets; the platform's dialogs by default.
    void setChooser(MarkdownImportView::Chooser chooser) { m_chooser = std::move(chooser); }

private:
    MarkdownImportSession::Services m_services;
    MarkdownImportView::Chooser m_chooser;
    QPointer<MarkdownImportSession> m_session;
};

} // namespace brivalen

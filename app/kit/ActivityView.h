#pragma once

#include <QDialog>
#include <QStringList>

#include <functional>

class QLabel;
class QListWidget;
class QPushButton;

namespace brivalen {

class SharingService;

// The sheet through which an exported page is handed on: lists the exported files, warns that
// the export is not encrypted, and offers what the desktop can do with files: show them in the
// file manager, or attach them to a new e-mail.
class ActivityView : public QDialog {
    Q_OBJECT
public:
    ActivityView(QStringList items, std::function<void()> onFinish, SharingService &sharing,
                 QWidget *parent = nullptr);
    ~ActivityView() override;

    QStringList items() const { return m_items; }

protected:
    void changeEvent(QEvent *event) override;
    void done(int result) override;

private:
    void retranslate();
    void share(bool byMail);
    void finishOnce();

    QStringList m_items;
    std::function<void()> m_onFinish;
    SharingService &m_sharing;
    QLabel *m_title;
    QLabel *m_warning;
    QLabel *m_error;
    QListWidget *m_list;
    QPushButton *m_close;
    QPushButton *m_share;
};

} // namespace brivalen

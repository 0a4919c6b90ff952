#pragma once

#include "app/library/JournalPageTree.h"

#include <QDialog>
#include <QSet>

#include <optional>

class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QWidget;

namespace brivalen {

// The sheet "Déplacer des pages…": pages ticked in a list go into one chosen folder, or to the
// top level, in one write. It shows what its owner gives it and reports the user's choices.
class JournalBulkMoveDialog : public QDialog {
    Q_OBJECT
public:
    struct Content {
        JournalPageTree tree{{}};
        QSet<JournalEntryFile> chosen;
        std::optional<QUuid> destination;
        bool isMoving = false;
        bool configurationReadable = true;
    };

    explicit JournalBulkMoveDialog(QWidget *parent = nullptr);

    void setContent(const Content &content);
    const Content &content() const { return m_content; }
    // The revision files of the listed pages, in list order.
    const QList<JournalEntryFile> &listedFiles() const { return m_listed; }
    // The destination options: none ("Pages"), then the id of each offered folder.
    const QList<std::optional<QUuid>> &destinationOptions() const { return m_destinations; }
    bool canConfirm() const;

Q_SIGNALS:
    void fileToggled(const JournalEntryFile &file, bool chosen);
    void destinationChosen(const std::optional<QUuid> &folder);
    void cancelRequested();
    void moveRequested();

public Q_SLOTS:
    void reject() override;

private:
    void rebuild();

    Content m_content;
    QList<JournalEntryFile> m_listed;
    QList<std::optional<QUuid>> m_destinations;
    bool m_rebuilding = false;

    QListWidget *m_pages;
    QComboBox *m_destination;
    QWidget *m_progress;
    QPushButton *m_cancel;
    QPushButton *m_confirm;
};

} // namespace brivalen

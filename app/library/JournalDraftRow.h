#pragma once

#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QPushButton;

namespace brivalen {

// One resumable draft of the journal's home: a card whose body reopens the draft and whose
// "Supprimer" button deletes it.
class JournalDraftRow : public QWidget {
    Q_OBJECT
public:
    struct Fields {
        QString title;
        QString kind;   // the kind of document, already translated
        QString symbol; // a symbol name
        std::optional<QString> date;
        std::optional<QString> folder;
        std::optional<QString> modifiedAt;
        bool disabled = false;
        std::function<void()> onOpen;
        std::function<void()> onDelete;
    };

    explicit JournalDraftRow(Fields fields, QWidget *parent = nullptr);

    // "kind · date", or the kind alone without a date.
    static QString metadataLine(const QString &kind, const std::optional<QString> &date);

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void retranslate();

    Fields m_fields;
    QLabel *m_modified = nullptr;
    QPushButton *m_open;
    QPushButton *m_delete;
};

} // namespace brivalen

#pragma once

#include <QWidget>

class QLabel;
class QPushButton;

namespace brivalen {

// A warning in a row: the triangle symbol in the warning colour, the message, and, for a row
// that can be dismissed, a "Fermer" button that emits dismissed(). Read by assistive technologies
// as "Attention. " followed by the message.
class WarningRow : public QWidget {
    Q_OBJECT
public:
    WarningRow(const QString &message, bool dismissible, QWidget *parent = nullptr);

    QString message() const;
    void setMessage(const QString &message);
    bool isDismissible() const { return m_dismiss != nullptr; }

Q_SIGNALS:
    void dismissed();

protected:
    void changeEvent(QEvent *event) override;

private:
    void updateSymbol();

    QLabel *m_symbol;
    QLabel *m_message;
    QPushButton *m_dismiss = nullptr;
};

} // namespace brivalen

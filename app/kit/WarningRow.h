#pragma once

#include <QString>
#include <QWidget>

#include <functional>

class QLabel;
class QPushButton;

namespace brivalen {

// One warning message beside a warning sign, in the footnote style. Read aloud as
// "Attention. " followed by the message. Only a row given a dismiss action offers "Fermer".
class WarningRow : public QWidget {
    Q_OBJECT
public:
    explicit WarningRow(const QString &message, std::function<void()> onDismiss = {},
                        QWidget *parent = nullptr);

    QString message() const { return m_message; }
    void setMessage(const QString &message);
    bool isDismissible() const { return bool(m_onDismiss); }

protected:
    void changeEvent(QEvent *event) override;

private:
    void retranslate();
    void updateSymbol();

    QString m_message;
    std::function<void()> m_onDismiss;
    QLabel *m_symbol;
    QLabel *m_text;
    QPushButton *m_dismiss = nullptr;
};

} // namespace brivalen

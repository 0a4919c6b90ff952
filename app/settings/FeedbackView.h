#pragma once

#include "app/services/Feedback.h"

#include <QDialog>

class QButtonGroup;
class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace brivalen {

// "Nous écrire": the feedback form. "Envoyer" hands a prefilled message to the user's mail
// application; when none takes it, the user can copy the support address instead.
class FeedbackView : public QDialog {
    Q_OBJECT
public:
    FeedbackView(Feedback::Kind kind, QWidget *parent = nullptr);

    Feedback::Kind kind() const { return m_kind; }
    void setKind(Feedback::Kind kind);
    // The mail link for the texts as they are now.
    QUrl mailURL() const;
    void send();

Q_SIGNALS:
    // No mail application took the message: the fallback question is shown.
    void fallbackShown();

protected:
    void changeEvent(QEvent *event) override;

private:
    void retranslate();
    void updateSendable();
    void showFallback();

    Feedback::Kind m_kind;
    QButtonGroup *m_kinds;
    QPlainTextEdit *m_message;
    QLabel *m_prompt;
    QLabel *m_diagnosticsHeader;
    QPlainTextEdit *m_diagnostics;
    QLabel *m_diagnosticsFooter;
    QLabel *m_note;
    QPushButton *m_cancel;
    QPushButton *m_send;
};

} // namespace brivalen

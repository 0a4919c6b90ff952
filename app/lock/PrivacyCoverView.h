#pragma once

#include <QWidget>

class QLabel;

namespace brivalen {

// A neutral screen that hides a window's content while the application is behind others.
class PrivacyCoverView : public QWidget {
    Q_OBJECT
public:
    explicit PrivacyCoverView(QWidget *parent = nullptr);

protected:
    void changeEvent(QEvent *event) override;

private:
    void updateSymbol();
    QLabel *m_symbol;
};

} // namespace brivalen

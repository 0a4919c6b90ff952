#pragma once

#include "app/kit/AppPalette.h"

#include <QAbstractButton>
#include <QColor>

#include <optional>

class QLabel;

namespace brivalen {

// A flat button whose title wraps to the width it is given instead of widening its column: an
// optional symbol, then the text (taken as plain text), on at most maximumLines lines when that
// is given.
class JournalWrappingButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit JournalWrappingButton(QWidget *parent = nullptr, int maximumLines = 0);

    void setTitle(const QString &title);
    void setSymbol(const QString &symbol, const QColor &color);
    // The symbol in an app-wide colour, drawn again at every change of appearance.
    void setSymbol(const QString &symbol, JournalColor tint);
    void setTitleColor(const QColor &color);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void drawSymbol();

    QString m_symbol;
    QColor m_symbolColor;
    std::optional<JournalColor> m_symbolTint;
    QLabel *m_icon;
    // A wrapping QLabel, or a LineLimitedLabel with a line limit.
    QWidget *m_label;
};

} // namespace brivalen

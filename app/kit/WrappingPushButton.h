#pragma once

#include <QPushButton>

namespace brivalen {

// A push button whose title goes on as many lines as its width needs, broken between words,
// rather than widening its column past a narrow panel at the larger text sizes. Its accessible
// name is the title on one line.
class WrappingPushButton : public QPushButton {
    Q_OBJECT
public:
    enum class Sizing {
        // In a row: the layout asks for its height at the width it gives it.
        heightForWidth,
        // Alone on its line: as wide as the line, up to its title on one line, and as high as
        // the lines it shows there. Its hint is what it shows, as a stack measures the hidden
        // pages it holds; hidden, it shows its title on one line.
        shownLines,
    };

    explicit WrappingPushButton(Sizing sizing = Sizing::heightForWidth, QWidget *parent = nullptr);

    void setTitle(const QString &title);
    QString title() const { return m_title; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return m_sizing == Sizing::heightForWidth; }
    int heightForWidth(int width) const override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    // The button's size around this text, its icon included.
    QSize sizeFor(const QString &text) const;
    // The title broken into lines that stand in a button of this width; a word longer than the
    // width stands alone on its line.
    QString linesFor(int width) const;
    void showLines();

    Sizing m_sizing;
    QString m_title;
};

} // namespace brivalen

#pragma once

#include <QFont>
#include <QStringList>
#include <QWidget>

namespace brivalen {

// The lines of a text wrapped at word boundaries (anywhere in a word wider than the width) to a
// width, at most maximumLines of them, the last one cut with "…" when the text goes on. Line
// breaks of the text count as spaces: this lays out titles, not paragraphs.
QStringList lineLimitedLines(const QString &text, const QFont &font, int width, int maximumLines);

// Plain text that wraps at word boundaries to the width it is given and shows at most a number
// of lines, the last one cut with "…" when the text goes on.
class LineLimitedLabel : public QWidget {
    Q_OBJECT
public:
    explicit LineLimitedLabel(int maximumLines, QWidget *parent = nullptr);

    void setText(const QString &text);
    const QString &text() const { return m_text; }
    int maximumLines() const { return m_maximumLines; }
    // The lines shown at the given width, the last one cut when the text goes on.
    QStringList shownLines(int width) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    QString m_text;
    int m_maximumLines;
};

} // namespace brivalen

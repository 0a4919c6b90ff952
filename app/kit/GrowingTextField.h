#pragma once

#include <QPlainTextEdit>

namespace brivalen {

// A text field with a rounded border that grows with its text from minimumLines to maximumLines
// lines, then scrolls. Return is a new line; the text stays plain.
class GrowingTextField : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit GrowingTextField(int minimumLines = 1, int maximumLines = 3,
                              QWidget *parent = nullptr);

    QString text() const { return toPlainText(); }
    void setText(const QString &text) { setPlainText(text); }
    // The lines the field shows now, between its limits.
    int visibleLines() const { return m_visibleLines; }

private:
    void fitHeight();

    int m_minimumLines;
    int m_maximumLines;
    int m_visibleLines = 0;
};

} // namespace brivalen

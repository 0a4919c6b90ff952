#pragma once

#include <QWidget>

class QPushButton;

namespace brivalen {

// The two-segment switch between the visual editor ("Visuel") and raw Markdown
// ("Markdown brut") ("journal.markdown.mode").
class JournalEditorModePicker : public QWidget {
    Q_OBJECT
    Q_PROPERTY(bool rawMarkdown READ rawMarkdown WRITE setRawMarkdown NOTIFY rawMarkdownChanged)
public:
    explicit JournalEditorModePicker(QWidget *parent = nullptr);

    bool rawMarkdown() const { return m_rawMarkdown; }
    void setRawMarkdown(bool raw);

Q_SIGNALS:
    void rawMarkdownChanged(bool raw);
    // A segment was clicked, the selected one included.
    void modeChosen(bool raw);

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void choose(bool raw);
    void retranslate();
    void updateSegments();

    bool m_rawMarkdown = false;
    QPushButton *m_visual;
    QPushButton *m_raw;
};

} // namespace brivalen

#pragma once

#include <QStringList>
#include <QWidget>

class QLineEdit;
class QVBoxLayout;

namespace brivalen {

class FlowLayout;

// Edits a list of free labels: the labels as removable chips, a field in which several labels
// can be typed at once separated by commas, and the matching known labels as chips to add. Every
// user action changes the list once and announces it with tagsChanged.
class TagEditor : public QWidget {
    Q_OBJECT
public:
    static constexpr int maximumSuggestions = 8;

    TagEditor(QStringList tags, QStringList suggestions, bool isEnabled,
              const QString &fieldIdentifier, const QString &placeholder,
              QWidget *parent = nullptr);
    ~TagEditor() override;

    const QStringList &tags() const { return m_tags; }
    // Sets the list without announcing it (the owner's own assignment).
    void setTags(const QStringList &tags);
    QString draft() const;
    void setDraft(const QString &draft);
    void setSuggestions(const QStringList &suggestions);
    bool isEditable() const { return m_isEnabled; }
    void setEditable(bool enabled);
    QLineEdit *field() const { return m_field; }

    // Adds the labels of a comma-separated text: trimmed, blank pieces and exact repeats
    // skipped, in typing order after the existing labels.
    static void appendTags(const QString &text, QStringList &tags);
    // The known labels offered for the draft: not already present, beginning with the trimmed,
    // lower-cased draft; at most 8.
    static QStringList visibleSuggestions(const QStringList &suggestions, const QStringList &tags,
                                          const QString &draft);

    void commitDraft();
    void removeTag(const QString &tag);
    void addSuggestion(const QString &suggestion);

Q_SIGNALS:
    void tagsChanged(const QStringList &tags);
    void draftChanged(const QString &draft);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void changeTags(const QStringList &tags);
    void rebuild();
    void rebuildSuggestions();

    QStringList m_tags;
    QStringList m_suggestions;
    bool m_isEnabled;
    QWidget *m_chips;
    FlowLayout *m_chipLayout;
    QLineEdit *m_field;
    QWidget *m_suggestionBox;
    FlowLayout *m_suggestionLayout;
};

} // namespace brivalen

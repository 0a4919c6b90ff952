#include "app/kit/TagEditor.h"

#include "app/kit/FlowLayout.h"
#include "app/kit/TagChip.h"
#include "app/services/AppLanguageState.h"
#include "core/journal/JournalText.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QVBoxLayout>

namespace brivalen {

namespace {

void clearTagLayout(QLayout *layout)
{
    while (QLayoutItem *item = layout->takeAt(0)) {
        if (QWidget *widget = item->widget()) {
            widget->hide();
            widget->deleteLater();
        }
        delete item;
    }
}

QString trimmedSpacesAndTabs(const QString &text)
{
    qsizetype start = 0, end = text.size();
    auto blank = [](QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); };
    while (start < end && blank(text.at(start)))
        ++start;
    while (end > start && blank(text.at(end - 1)))
        --end;
    return text.mid(start, end - start);
}

} // namespace

TagEditor::TagEditor(QStringList tags, QStringList suggestions, bool isEnabled,
                     const QString &fieldIdentifier, const QString &placeholder, QWidget *parent)
    : QWidget(parent)
    , m_tags(std::move(tags))
    , m_suggestions(std::move(suggestions))
    , m_isEnabled(isEnabled)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    m_chips = new QWidget(this);
    m_chipLayout = new FlowLayout(6, m_chips);
    layout->addWidget(m_chips);
    m_field = new QLineEdit(this);
    m_field->setObjectName(fieldIdentifier);
    m_field->setAccessibleName(placeholder);
    m_field->setPlaceholderText(placeholder);
    layout->addWidget(m_field);
    m_suggestionBox = new QWidget(this);
    m_suggestionLayout = new FlowLayout(6, m_suggestionBox);
    layout->addWidget(m_suggestionBox);

    // Return adds what was typed as chips and keeps the keyboard in the field; leaving the field
    // keeps it too. Return in an empty field still reaches the dialog's default button.
    m_field->installEventFilter(this);
    connect(m_field, &QLineEdit::editingFinished, this, &TagEditor::commitDraft);
    connect(m_field, &QLineEdit::textChanged, this, [this](const QString &text) {
        rebuildSuggestions();
        Q_EMIT draftChanged(text);
    });
    rebuild();
    // The chips say what a click does in the language in force.
    connect(&AppLanguageState::shared(), &AppLanguageState::languageChanged, this,
            &TagEditor::rebuild);
}

void TagEditor::appendTags(const QString &text, QStringList &tags)
{
    for (const QString &piece : text.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QString label = JournalText::trimmed(piece);
        if (label.isEmpty() || tags.contains(label))
            continue;
        tags.append(label);
    }
}

QStringList TagEditor::visibleSuggestions(const QStringList &suggestions, const QStringList &tags,
                                          const QString &draft)
{
    const QString query = JournalText::lowercased(trimmedSpacesAndTabs(draft));
    QStringList visible;
    for (const QString &suggestion : suggestions) {
        if (tags.contains(suggestion))
            continue;
        if (!query.isEmpty() && !JournalText::lowercased(suggestion).startsWith(query))
            continue;
        visible.append(suggestion);
    }
    if (visible.size() > maximumSuggestions)
        visible = visible.mid(0, maximumSuggestions);
    return visible;
}

TagEditor::~TagEditor()
{
    // The field loses focus while the widget is torn down: a half-typed tag must not be committed
    // into an editor that no longer exists.
    disconnect(m_field, nullptr, this, nullptr);
}

bool TagEditor::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_field && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && !m_field->text().isEmpty()) {
            commitDraft();
            m_field->setFocus(Qt::OtherFocusReason);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TagEditor::setTags(const QStringList &tags)
{
    if (m_tags == tags)
        return;
    m_tags = tags;
    rebuild();
}

QString TagEditor::draft() const
{
    return m_field->text();
}

void TagEditor::setDraft(const QString &draft)
{
    m_field->setText(draft);
}

void TagEditor::setSuggestions(const QStringList &suggestions)
{
    if (m_suggestions == suggestions)
        return;
    m_suggestions = suggestions;
    rebuildSuggestions();
}

void TagEditor::setEditable(bool enabled)
{
    if (m_isEnabled == enabled)
        return;
    m_isEnabled = enabled;
    rebuild();
}

void TagEditor::changeTags(const QStringList &tags)
{
    if (m_tags == tags)
        return;
    m_tags = tags;
    rebuild();
    Q_EMIT tagsChanged(m_tags);
}

void TagEditor::commitDraft()
{
    const QString text = m_field->text();
    if (text.isEmpty())
        return;
    QStringList tags = m_tags;
    appendTags(text, tags);
    m_field->clear();
    changeTags(tags);
}

void TagEditor::removeTag(const QString &tag)
{
    if (!m_isEnabled)
        return;
    QStringList tags = m_tags;
    tags.removeAll(tag);
    changeTags(tags);
}

void TagEditor::addSuggestion(const QString &suggestion)
{
    if (suggestion.isEmpty())
        return;
    QStringList tags = m_tags;
    appendTags(suggestion, tags);
    m_field->clear();
    changeTags(tags);
}

void TagEditor::rebuild()
{
    clearTagLayout(m_chipLayout);
    for (const QString &tag : m_tags) {
        auto *chip = new TagChip(
            tag, true, m_isEnabled ? std::optional(QStringLiteral("xmark")) : std::nullopt,
            m_chips);
        chip->setAccessibleDescription(m_isEnabled ? tr("Retire ce tag") : QString());
        connect(chip, &TagChip::clicked, this, [this, tag] { removeTag(tag); });
        m_chipLayout->addWidget(chip);
    }
    m_chips->setVisible(!m_tags.isEmpty());
    m_field->setVisible(m_isEnabled);
    rebuildSuggestions();
}

void TagEditor::rebuildSuggestions()
{
    clearTagLayout(m_suggestionLayout);
    const QStringList visible =
        m_isEnabled ? visibleSuggestions(m_suggestions, m_tags, m_field->text()) : QStringList();
    for (const QString &suggestion : visible) {
        auto *chip = new TagChip(suggestion, false, QStringLiteral("plus"), m_suggestionBox);
        chip->setAccessibleDescription(tr("Ajoute ce tag"));
        connect(chip, &TagChip::clicked, this, [this, suggestion] { addSuggestion(suggestion); });
        m_suggestionLayout->addWidget(chip);
    }
    m_suggestionBox->setVisible(!visible.isEmpty());
}

} // namespace brivalen

/*
 * Each setter changes one field of the held record and then emits changed(), so a view can redraw
 * from value() after any edit. Nothing reaches the caller until save(), which passes the edited
 * record to the callback and then asks for the sheet to be dismissed. An edit that is never saved
 * therefore leaves no trace outside this object.
 */
#include "app/workspace/JournalKnowledgeEditorModel.h"

#include "core/foundation/WallClock.h"
#include "core/journal/JournalText.h"
#include "core/knowledge/JournalKnowledgeForms.h"
#include "core/knowledge/JournalResearchLink.h"

namespace brivalen {

JournalKnowledgeEditorModel::JournalKnowledgeEditorModel(
    JournalKnowledge value, std::function<void(const JournalKnowledge &)> onSave,
    std::shared_ptr<const WallClock> clock, QObject *parent)
    : QObject(parent)
    , m_value(std::move(value))
    , m_onSave(std::move(onSave))
    , m_clock(std::move(clock))
{
}

void JournalKnowledgeEditorModel::setStatus(const std::optional<JournalKnowledge::Status> &status)
{
    m_value.status = status;
    Q_EMIT changed();
}

void JournalKnowledgeEditorModel::setProject(bool on)
{
    m_value.isProject = JournalKnowledgeForms::storedFlag(on);
    Q_EMIT changed();
}

void JournalKnowledgeEditorModel::setFavorite(bool on)
{
    m_value.favorite = JournalKnowledgeForms::storedFlag(on);
    Q_EMIT changed();
}

void JournalKnowledgeEditorModel::setSource(const QString &text)
{
    const QString trimmed = JournalText::trimmed(text);
    m_value.source = trimmed.isEmpty() ? std::nullopt : std::optional<QString>(trimmed);
    Q_EMIT changed();
}

void JournalKnowledgeEditorModel::setDueDateEnabled(bool on)
{
    // Switching on takes the current moment even when a date was already set, so a repeated call
    // with true overwrites a chosen date.
    m_value.dueAt = on ? std::optional<QDateTime>(m_clock->now()) : std::nullopt;
    Q_EMIT changed();
}

void JournalKnowledgeEditorModel::setDueAt(const QDateTime &date)
{
    m_value.dueAt = date;
    Q_EMIT changed();
}

void JournalKnowledgeEditorModel::setReviewDateEnabled(bool on)
{
    m_value.reviewAt = on ? std::optional<QDateTime>(m_clock->now()) : std::nullopt;
    Q_EMIT changed();
}

void JournalKnowledgeEditorModel::setReviewAt(const QDateTime &date)
{
    m_value.reviewAt = date;
    Q_EMIT changed();
}

void JournalKnowledgeEditorModel::markReviewed()
{
    m_value.reviewedAt = m_clock->now();
    // The review just done settles the planned one, so its date is dropped and changed() goes out
    // once for both fields.
    m_value.reviewAt.reset();
    Q_EMIT changed();
}

bool JournalKnowledgeEditorModel::sourceIsValid() const
{
    return JournalResearchLink::sourceIsValid(m_value.source);
}

void JournalKnowledgeEditorModel::save()
{
    // An invalid source stops the save without any signal: the callback isn't run and the sheet
    // stays open.
    if (!sourceIsValid())
        return;
    m_onSave(m_value);
    Q_EMIT dismissRequested();
}

} // namespace brivalen

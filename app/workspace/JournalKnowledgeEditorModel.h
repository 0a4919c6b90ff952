#pragma once

#include "core/journal/JournalKnowledge.h"

#include <QObject>

#include <functional>
#include <memory>

namespace brivalen {

class WallClock;

// The state of the "Propriétés de la note" sheet: an edited copy of a note's knowledge record,
// handed back on "Enregistrer". Main thread only.
class JournalKnowledgeEditorModel : public QObject {
    Q_OBJECT
public:
    JournalKnowledgeEditorModel(JournalKnowledge value,
                                std::function<void(const JournalKnowledge &)> onSave,
                                std::shared_ptr<const WallClock> clock, QObject *parent = nullptr);

    const JournalKnowledge &value() const { return m_value; }

    void setStatus(const std::optional<JournalKnowledge::Status> &status);
    void setProject(bool on);
    void setFavorite(bool on);
    // Stores the text trimmed, nothing when blank.
    void setSource(const QString &text);
    // On: now; off: no date.
    void setDueDateEnabled(bool on);
    void setDueAt(const QDateTime &date);
    void setReviewDateEnabled(bool on);
    void setReviewAt(const QDateTime &date);
    void markReviewed();

    bool sourceIsValid() const;
    // Hands the record over and closes.
    void save();

Q_SIGNALS:
    void changed();
    void dismissRequested();

private:
    JournalKnowledge m_value;
    std::function<void(const JournalKnowledge &)> m_onSave;
    std::shared_ptr<const WallClock> m_clock;
};

} // namespace brivalen

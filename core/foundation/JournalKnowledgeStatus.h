#pragma once

namespace brivalen {

// The workflow status of a note (JournalKnowledge::Status); calendar tasks map their iCalendar
// STATUS onto it.
enum class JournalKnowledgeStatus { inbox, active, done, archived };

} // namespace brivalen

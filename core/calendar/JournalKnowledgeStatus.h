#pragma once

namespace brivalen {

// The status of a journal note, in the journal notes model's order; tasks map their iCalendar
// STATUS onto it.
enum class JournalKnowledgeStatus { inbox, active, done, archived };

} // namespace brivalen

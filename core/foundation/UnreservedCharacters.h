#pragma once

namespace brivalen {

// Characters a name keeps as they are in a link path or a server object name: "-", ".", "_", "~",
// letters, marks and numbers of any script. Everything else is encoded or replaced.
bool isUnreservedCharacter(char32_t scalar);

} // namespace brivalen

#pragma once

#include <QString>

namespace brivalen {

// A text of the library window, translated in the window's context.
QString libraryText(const char *key);

} // namespace brivalen

#pragma once

#include <QString>

namespace brivalen {

// Makes the library's symbols available to symbolPixmap; idempotent.
void initLibraryResources();

// A text of the library window, translated in the window's context.
QString libraryText(const char *key);

} // namespace brivalen

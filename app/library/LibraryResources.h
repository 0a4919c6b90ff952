#pragma once

namespace brivalen {

// Makes the library's symbols available to symbolPixmap; idempotent.
void initLibraryResources();

} // namespace brivalen

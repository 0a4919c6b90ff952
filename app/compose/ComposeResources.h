#pragma once

namespace brivalen {

// Makes the composer's symbols available to symbolPixmap; idempotent.
void initComposeResources();

} // namespace brivalen

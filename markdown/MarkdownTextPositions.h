#pragma once

#include "markdown/TextRange.h"

#include <QString>

namespace brivalen {

// True when the range lies inside the text and both of its ends fall between characters
// (grapheme clusters), never inside a surrogate pair or a combining sequence.
bool isValidCharacterRange(const QString &text, TextRange range);

// The range of the whole lines touched by `range`, line feeds included.
TextRange paragraphRange(const QString &text, TextRange range);

} // namespace brivalen

/*
 * Builds the shared set of lent sheets on first use.
 */
#include "app/compose/JournalComposeSheets.h"

namespace brivalen {

JournalComposeSheets &JournalComposeSheets::shared()
{
    static JournalComposeSheets sheets;
    return sheets;
}

} // namespace brivalen

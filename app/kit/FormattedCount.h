#pragma once

#include <QString>

namespace brivalen {

// A count shown on its own in a screen (a figure of a form, a progress label): in the
// application's language, as the texts around it, grouped by thousands as that language groups
// them (a narrow space in French, never a comma).
QString formattedCount(qint64 count);

} // namespace brivalen

#pragma once

#include <functional>

class QDialog;
class QWidget;

namespace brivalen {

// A view that places its own sheets (beside a sidebar, say) lends that placement to the sheets
// opened from anything inside it, so that every sheet of one window opens at the same place.
void setSheetPlacement(QWidget *host, std::function<void(QDialog *)> place);
// Places a sheet about to show as the nearest view above its parent, in the parent's window, that
// lends a placement places its own; without one, the sheet keeps the platform's place.
void placeSheet(QDialog *sheet);
// The same for a sheet whose parent is a whole window, opened from `from` inside it.
void placeSheet(QDialog *sheet, QWidget *from);

} // namespace brivalen

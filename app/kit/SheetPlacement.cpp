#include "app/kit/SheetPlacement.h"

#include <QDialog>

namespace brivalen {

namespace {

const char *const placementName = "brivalen.sheetPlacement";

class SheetPlacement final : public QObject {
public:
    SheetPlacement(std::function<void(QDialog *)> place, QObject *parent)
        : QObject(parent)
        , place(std::move(place))
    {
        setObjectName(QLatin1String(placementName));
    }

    std::function<void(QDialog *)> place;
};

SheetPlacement *placementOf(QWidget *widget)
{
    return dynamic_cast<SheetPlacement *>(
        widget->findChild<QObject *>(QLatin1String(placementName), Qt::FindDirectChildrenOnly));
}

} // namespace

void setSheetPlacement(QWidget *host, std::function<void(QDialog *)> place)
{
    if (SheetPlacement *existing = placementOf(host))
        existing->place = std::move(place);
    else
        new SheetPlacement(std::move(place), host);
}

void placeSheet(QDialog *sheet)
{
    placeSheet(sheet, sheet->parentWidget());
}

void placeSheet(QDialog *sheet, QWidget *from)
{
    for (QWidget *widget = from; widget; widget = widget->parentWidget()) {
        if (SheetPlacement *placement = placementOf(widget)) {
            if (!placement->place)
                return;
            // Placed at the size it shows at.
            if (!sheet->testAttribute(Qt::WA_Resized))
                sheet->adjustSize();
            placement->place(sheet);
            return;
        }
        // A sheet opened from another sheet stays where the platform puts it, over that sheet.
        if (widget->isWindow())
            return;
    }
}

} // namespace brivalen

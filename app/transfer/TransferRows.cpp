/*
 * Builds the parts that the transfer sheets put in their rows, each made without a parent, so the
 * caller must place it in a layout or under a widget that will own it.
 */
#include "app/transfer/TransferRows.h"

#include "app/kit/AppDisplay.h"
#include "app/kit/SymbolIcon.h"
#include "app/kit/TextLabels.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>

namespace brivalen {

QWidget *symbolRow(const QString &symbol, JournalColor color, const QString &text,
                   const QString &identifier, QLabel **label)
{
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    auto *icon = new QLabel(row);
    icon->setPixmap(symbolPixmap(symbol, 16, journalColor(color)));
    icon->setAlignment(Qt::AlignTop);
    QLabel *title = textLabel(text, AppTextStyle::body, std::nullopt, row);
    title->setObjectName(identifier);
    title->setAccessibleName(text);
    layout->addWidget(icon, 0, Qt::AlignTop);
    layout->addWidget(title, 1);
    // The pointer lets a caller change the text later; the label still belongs to the row and dies
    // with it.
    if (label)
        *label = title;
    return row;
}

QLabel *valueLabel(const QString &text, const QString &identifier)
{
    QLabel *label = textLabel(text, AppTextStyle::body);
    label->setObjectName(identifier);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

QProgressBar *countingBar(const QString &text, const QString &identifier)
{
    auto *bar = new QProgressBar;
    bar->setObjectName(identifier);
    // A range of 0 to 0 makes Qt show a moving busy bar rather than a share done.
    bar->setRange(0, 0);
    bar->setTextVisible(false);
    bar->setMaximumWidth(120);
    bar->setAccessibleName(text);
    return bar;
}

} // namespace brivalen

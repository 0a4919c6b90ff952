#include "app/kit/TextLabels.h"

#include "app/kit/SymbolIcon.h"

#include <QLabel>
#include <QToolButton>

namespace brivalen {

QLabel *textLabel(const QString &text, AppTextStyle style, std::optional<QFont::Weight> weight,
                  QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setText(text);
    applyJournalFont(label, style, weight);
    return label;
}

QLabel *secondaryLabel(const QString &text, QWidget *parent, AppTextStyle style)
{
    QLabel *label = textLabel(text, style, std::nullopt, parent);
    showAsSecondaryText(label);
    return label;
}

QToolButton *symbolButton(const QString &title, const QString &symbol, const QString &identifier,
                          JournalColor tint)
{
    auto *button = new QToolButton;
    if (!identifier.isEmpty())
        button->setObjectName(identifier);
    button->setAccessibleName(title);
    button->setToolTip(title);
    button->setAutoRaise(true);
    button->setCursor(Qt::PointingHandCursor);
    const auto paint = [button, symbol, tint] {
        button->setIcon(symbolIcon(symbol, journalColor(tint)));
    };
    paint();
    QObject::connect(&AppDisplay::shared(), &AppDisplay::appearanceChanged, button, paint);
    return button;
}

void showAsSecondaryText(QWidget *widget)
{
    const auto apply = [widget] {
        QPalette palette = widget->palette();
        palette.setColor(QPalette::WindowText, journalColor(JournalColor::secondaryText));
        palette.setColor(QPalette::Text, journalColor(JournalColor::secondaryText));
        widget->setPalette(palette);
    };
    apply();
    QObject::connect(&AppDisplay::shared(), &AppDisplay::appearanceChanged, widget, apply);
}

} // namespace brivalen

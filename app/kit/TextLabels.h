#pragma once

#include "app/kit/AppDisplay.h"

#include <QString>

#include <functional>
#include <optional>

class QAbstractButton;
class QLabel;
class QToolButton;
class QWidget;

namespace brivalen {

// The few kinds of labels and small buttons that every screen builds the same way. Texts are
// always shown as plain text, and colours follow a change of appearance.

// Buttons, check boxes, group boxes, tabs and menu items read '&' as the mark of a keyboard
// shortcut. A name the user or a server wrote (a title, tag, file, account or calendar name) goes
// through here before it is set on one, so that it shows as written and takes no shortcut.
QString nameAsButtonText(const QString &name);

// The text with the spaces that French typography keeps unbroken made non-breaking: before
// ":", ";", "!", "?" and "»", and after "«", so that a wrapped line never begins with one of them.
QString withUnbreakableSpaces(const QString &text);

// A wrapping plain-text label in a text style.
QLabel *textLabel(const QString &text, AppTextStyle style,
                  std::optional<QFont::Weight> weight = std::nullopt, QWidget *parent = nullptr);
// A wrapping plain-text label in the secondary text colour (footers, captions, notices).
QLabel *secondaryLabel(const QString &text, QWidget *parent = nullptr,
                       AppTextStyle style = AppTextStyle::footnote);
// A borderless button showing only a symbol, its title as tool tip and accessible name.
QToolButton *symbolButton(const QString &title, const QString &symbol,
                          const QString &identifier = {},
                          JournalColor tint = JournalColor::secondaryText);
// The title of a button that shows only a symbol: its tool tip and accessible name.
void setSymbolButtonTitle(QAbstractButton *button, const QString &title);

// A widget's text in the secondary text colour, following the appearance.
void showAsSecondaryText(QWidget *widget);

// Gives a role of a widget's palette an app-wide colour, now and again at every change of
// appearance. Setting a role again replaces its colour.
void setJournalColor(QWidget *widget, QPalette::ColorRole role, JournalColor color);
void setJournalColor(QWidget *widget, QPalette::ColorGroup group, QPalette::ColorRole role,
                     JournalColor color);

// Shows a symbol as a label's picture, drawn in an app-wide colour at the label's pixel ratio,
// now and again at every change of appearance.
void showSymbol(QLabel *label, const QString &symbol, int size, JournalColor tint);

// A label after its symbol, drawn at the height of the label's font in an app-wide colour; the
// two are shown and hidden as one row, which is returned.
QWidget *withSymbol(QLabel *label, const QString &symbol, JournalColor tint,
                    QWidget *parent = nullptr);

// Gives a widget the style sheet that make writes with the app-wide colours, now and again at
// every change of appearance.
void setJournalStyleSheet(QWidget *widget, const std::function<QString()> &make);

} // namespace brivalen

#include "app/kit/TextLabels.h"

#include "app/kit/SymbolIcon.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QRegularExpression>
#include <QToolButton>
#include <QVariant>

namespace brivalen {

QString nameAsButtonText(const QString &name)
{
    QString text = name;
    return text.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

QString withUnbreakableSpaces(const QString &text)
{
    static const QRegularExpression before(QStringLiteral(" (?=[:;!?\\x{00BB}])"));
    static const QRegularExpression after(QStringLiteral("(?<=\\x{00AB}) "));
    QString spaced = text;
    spaced.replace(before, QStringLiteral("\u00A0"));
    spaced.replace(after, QStringLiteral("\u00A0"));
    return spaced;
}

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
    setSymbolButtonTitle(button, title);
    button->setAutoRaise(true);
    button->setCursor(Qt::PointingHandCursor);
    const auto paint = [button, symbol, tint] {
        button->setIcon(symbolIcon(symbol, journalColor(tint)));
    };
    paint();
    QObject::connect(&AppDisplay::shared(), &AppDisplay::appearanceChanged, button, paint);
    return button;
}

void setSymbolButtonTitle(QAbstractButton *button, const QString &title)
{
    button->setAccessibleName(title);
    button->setToolTip(title);
}

void showAsSecondaryText(QWidget *widget)
{
    setJournalColor(widget, QPalette::WindowText, JournalColor::secondaryText);
    setJournalColor(widget, QPalette::Text, JournalColor::secondaryText);
}

namespace {

// The app-wide colours a widget's palette takes, by group and role.
constexpr char journalColorsProperty[] = "brivalen.journalColors";

void applyJournalColors(QWidget *widget)
{
    const QVariantMap colors = widget->property(journalColorsProperty).toMap();
    QPalette palette = widget->palette();
    for (auto it = colors.cbegin(); it != colors.cend(); ++it) {
        const QStringList place = it.key().split(QLatin1Char(':'));
        palette.setColor(QPalette::ColorGroup(place.value(0).toInt()),
                         QPalette::ColorRole(place.value(1).toInt()),
                         journalColor(JournalColor(it.value().toInt())));
    }
    widget->setPalette(palette);
}

} // namespace

void setJournalColor(QWidget *widget, QPalette::ColorRole role, JournalColor color)
{
    setJournalColor(widget, QPalette::All, role, color);
}

void setJournalColor(QWidget *widget, QPalette::ColorGroup group, QPalette::ColorRole role,
                     JournalColor color)
{
    QVariantMap colors = widget->property(journalColorsProperty).toMap();
    const bool following = !colors.isEmpty();
    colors.insert(QStringLiteral("%1:%2").arg(int(group)).arg(int(role)), int(color));
    widget->setProperty(journalColorsProperty, colors);
    applyJournalColors(widget);
    if (!following) {
        QObject::connect(&AppDisplay::shared(), &AppDisplay::appearanceChanged, widget,
                         [widget] { applyJournalColors(widget); });
    }
}

namespace {

constexpr char shownSymbolProperty[] = "brivalen.shownSymbol";

void drawShownSymbol(QLabel *label)
{
    const QVariantList shown = label->property(shownSymbolProperty).toList();
    label->setPixmap(symbolPixmap(shown.value(0).toString(), shown.value(1).toInt(),
                                  journalColor(JournalColor(shown.value(2).toInt())),
                                  label->devicePixelRatioF()));
}

} // namespace

void showSymbol(QLabel *label, const QString &symbol, int size, JournalColor tint)
{
    const bool following = label->property(shownSymbolProperty).isValid();
    label->setProperty(shownSymbolProperty, QVariantList{symbol, size, int(tint)});
    drawShownSymbol(label);
    if (!following) {
        QObject::connect(&AppDisplay::shared(), &AppDisplay::appearanceChanged, label,
                         [label] { drawShownSymbol(label); });
    }
}

QWidget *withSymbol(QLabel *label, const QString &symbol, JournalColor tint, QWidget *parent)
{
    auto *row = new QWidget(parent);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    auto *icon = new QLabel(row);
    icon->setTextFormat(Qt::PlainText);
    if (!label->objectName().isEmpty())
        icon->setObjectName(label->objectName() + QStringLiteral(".symbol"));
    // As high as the text's line, at each text size.
    const auto fit = [icon, label, symbol, tint] {
        showSymbol(icon, symbol, QFontMetrics(label->font()).height(), tint);
    };
    fit();
    QObject::connect(&AppDisplay::shared(), &AppDisplay::textSizeChanged, icon, fit);
    layout->addWidget(icon, 0, Qt::AlignTop);
    layout->addWidget(label, 1);
    return row;
}

void setJournalStyleSheet(QWidget *widget, const std::function<QString()> &make)
{
    widget->setStyleSheet(make());
    QObject::connect(&AppDisplay::shared(), &AppDisplay::appearanceChanged, widget,
                     [widget, make] { widget->setStyleSheet(make()); });
}

} // namespace brivalen

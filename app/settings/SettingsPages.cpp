/*
 * Builds the forms of the settings window for writing, display, privacy, help and about, with
 * pickers and buttons that wrap their text when the page is too narrow. A control acts on the
 * user's gesture by writing to AppSettings or by asking a service or the page host. The writing
 * and privacy pages then read the state back in update(), run by the change signals, so their
 * controls show what was kept and not what was clicked. Code that sets controls from the state
 * must not set off the handlers that save it. The pages hold the host by reference, so it has to
 * outlive them.
 */
#include "app/settings/SettingsPages.h"

#include "app/kit/AppDisplay.h"
#include "app/kit/AppPalette.h"
#include "app/kit/SymbolIcon.h"
#include "app/kit/TextLabels.h"
#include "app/kit/WarningRow.h"
#include "app/services/AppLanguageState.h"
#include "app/services/AppLockController.h"
#include "app/services/AppPreferences.h"
#include "app/services/AppSettings.h"
#include "markdown/JournalMarkdown.h"
#include "platform/location/LocationCapture.h"

#include <QAbstractScrollArea>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFormLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QResizeEvent>
#include <QStyleOption>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <QTimeEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <optional>

namespace brivalen {

namespace {

// A control of a settings page that never asks for more than the page's visible width: it
// follows the width of the scroll area's viewport it is shown in, and measures the room it has
// from the margins between it and the page, known before the page is laid out, so the first
// layout is final whatever order the page's widgets are laid out in.
template <typename Base> class PageFitted : public Base {
protected:
    // The page's visible width less those margins; none before the control is first shown.
    std::optional<int> room() const
    {
        // The viewport is known from the first show onward. Before that the callers of room() use
        // the width the style asks for, without a limit.
        if (!m_viewport || !this->parentWidget())
            return std::nullopt;
        int margins = 0;
        // A form counts its spacing beside a field even where the field stands under its label.
        if (const auto *form = qobject_cast<const QFormLayout *>(this->parentWidget()->layout()))
            margins += std::max(form->horizontalSpacing(), 0);
        // Adds up what each ancestor takes from the width, both its own margins and those of the
        // layout set on it, and stops at the viewport. With a viewport of 400, a form spacing of
        // 12 and one ancestor whose layout has margins of 16 on each side, room() gives 400 - 12 -
        // 32 = 356.
        for (QWidget *up = this->parentWidget(); up && up != m_viewport; up = up->parentWidget()) {
            margins += up->contentsMargins().left() + up->contentsMargins().right();
            if (const QLayout *layout = up->layout())
                margins += layout->contentsMargins().left() + layout->contentsMargins().right();
        }
        // Can be very small or even negative in a tiny window; the callers apply their own lower
        // bound to it.
        return m_viewport->width() - margins;
    }

    // Measured again at each new width: a narrower control wraps its text over more lines.
    void resizeEvent(QResizeEvent *event) override
    {
        Base::resizeEvent(event);
        // The wrapped height depends on the width alone. Asking for a new layout on a change of
        // height too would answer the layout's own result with another pass.
        if (event->oldSize().width() != event->size().width())
            this->updateGeometry();
    }

    // The search waits for the first show because the control is made without a parent and placed
    // in the page later. It takes the nearest scroll area, and later shows keep the viewport
    // already found.
    void showEvent(QShowEvent *event) override
    {
        Base::showEvent(event);
        for (QWidget *up = this->parentWidget(); up && !m_viewport; up = up->parentWidget())
            if (auto *area = qobject_cast<QAbstractScrollArea *>(up)) {
                m_viewport = area->viewport();
                // The viewport is watched rather than the page, because the page may stay at its
                // minimum width while the viewport goes on shrinking, and the control has to learn
                // of that to give way.
                m_viewport->installEventFilter(this);
                this->updateGeometry();
            }
    }

    // Only observes: the event goes on to the base class, so the viewport still handles its own
    // resize.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_viewport && event->type() == QEvent::Resize)
            this->updateGeometry();
        return Base::eventFilter(watched, event);
    }

private:
    // Turns null by itself if the scroll area is destroyed first, after which room() gives no
    // limit again.
    QPointer<QWidget> m_viewport;
};

// Whether a text is on one line in a rectangle's width, and the rectangle it takes wrapped in it.
bool fitsOnOneLine(const QFontMetrics &metrics, const QString &text, const QRect &field)
{
    // The 2 is the left inset of drawWrapped(), also taken off in wrappedText(). The three must
    // agree, or a text would be measured with other line breaks than it is drawn with. A field 100
    // wide holds one line of up to 98.
    return metrics.horizontalAdvance(text) <= field.width() - 2;
}
QRect wrappedText(const QFontMetrics &metrics, const QString &text, const QRect &field)
{
    // The height of 10000 is only a bound no text is expected to reach, so the width alone decides
    // the lines. The width is kept at 1 or more for a field that has none left.
    return metrics.boundingRect(QRect(0, 0, std::max(1, field.width() - 2), 10000),
                                Qt::TextWordWrap, text);
}
// The height of a control a line tall, grown by the lines its text takes wrapped in the field.
int heightWrappedIn(const QFontMetrics &metrics, const QString &text, const QRect &field,
                    int single)
{
    if (fitsOnOneLine(metrics, text, field))
        return single;
    // The control's height already includes one line, so only the rest is added: a control 30 high
    // with a font height of 18 and a wrapped text 36 high becomes 30 + 36 - 18 = 48.
    return single + wrappedText(metrics, text, field).height() - metrics.height();
}
void drawWrapped(QPainter &painter, const QRect &field, const QString &text)
{
    // Uses the pen and font the painter has, so callers set the pen first. The text is centred in
    // height, which spreads its lines evenly over the grown control.
    painter.drawText(field.adjusted(2, 0, 0, 0),
                     Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, text);
}

// A picker is as wide as its choices where there is room, and never narrower than its current
// choice where the page has the room for it: where the two do not fit beside the label, the row
// puts the picker below it. On a page narrower than the choice itself, the choice wraps over
// more lines and the picker grows taller.
class SettingsPicker : public PageFitted<QComboBox> {
public:
    SettingsPicker()
    {
        // Both size hints depend on the current choice, so the layout has to ask for them again
        // when it changes.
        connect(this, &QComboBox::currentIndexChanged, this, [this] { updateGeometry(); });
    }

    // As tall as its choice needs at the width the row gives it, measured again at each new width.
    QSize sizeHint() const override
    {
        const QSize standard = QComboBox::sizeHint();
        // The size policy given in makePicker() does not announce a height that depends on the
        // width, so layouts take the height from this hint. It is worked out for the width the
        // picker has now; once the row gives it another width, resizeEvent() has it asked again.
        return {standard.width(), heightForWidth(width())};
    }
    int heightForWidth(int width) const override
    {
        // The base class is named on purpose: the picker's own sizeHint() calls heightForWidth(),
        // and the two would call each other without end.
        const int single = QComboBox::sizeHint().height();
        return heightWrappedIn(fontMetrics(), currentText(), choiceRect(QRect(0, 0, width, single)),
                               single);
    }

    QSize minimumSizeHint() const override
    {
        const QSize standard = QComboBox::minimumSizeHint();
        QStyleOptionComboBox option;
        initStyleOption(&option);
        // Measures the current choice alone, not the widest one, with its icon and a gap of 4 if
        // it has one. The style then adds its frame and arrow around that.
        const QSize text(fontMetrics().horizontalAdvance(currentText()) +
                             (option.currentIcon.isNull() ? 0 : iconSize().width() + 4),
                         fontMetrics().height());
        int width = style()->sizeFromContents(QStyle::CT_ComboBox, &option, text, this).width();
        if (const std::optional<int> page = room())
            width = std::min(width, *page);
        // The floor of 120 wins over the page's room: a choice that needs 300 gets a minimum of
        // 250 in a room of 250, but 120 in a room of 90. The height is that of one line, the extra
        // lines being asked for by sizeHint().
        return {std::max(120, width), standard.height()};
    }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        const QRect field = choiceRect(rect());
        // The usual case is left entirely to the style; only a choice too long for its field is
        // drawn by hand below.
        if (fitsOnOneLine(fontMetrics(), currentText(), field)) {
            QComboBox::paintEvent(event);
            return;
        }
        // The frame and the arrow as the style draws them, the choice wrapped in the field.
        QStylePainter painter(this);
        painter.setPen(palette().color(QPalette::ButtonText));
        QStyleOptionComboBox option;
        initStyleOption(&option);
        // The frame is drawn without a text, so that no style can put the choice on one line
        // beneath the wrapped one.
        option.currentText.clear();
        painter.drawComplexControl(QStyle::CC_ComboBox, option);
        drawWrapped(painter, field, currentText());
    }

private:
    // Where the current choice is drawn in a picker of that rectangle.
    QRect choiceRect(const QRect &frame) const
    {
        QStyleOptionComboBox option;
        initStyleOption(&option);
        // Replacing the rectangle lets the style answer for a size the picker does not have yet,
        // as heightForWidth() needs.
        option.rect = frame;
        return style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField,
                                       this);
    }
};

// A button as wide as its title where the page has the room; on a page narrower than the title
// (the largest text on the narrowest window), the title wraps over more lines and the button
// grows taller, rather than widen the page past its edge.
class SettingsLinkButton : public PageFitted<QPushButton> {
public:
    QSize sizeHint() const override
    {
        // Works as in the picker: the height belongs to the present width and is asked for again
        // after each change of it.
        return {QPushButton::sizeHint().width(), heightForWidth(width())};
    }
    int heightForWidth(int width) const override
    {
        // Calls the base class by name, since the button's own sizeHint() comes back here.
        const int single = QPushButton::sizeHint().height();
        return heightWrappedIn(fontMetrics(), text(), titleRect(QRect(0, 0, width, single)),
                               single);
    }
    QSize minimumSizeHint() const override
    {
        const QSize standard = QPushButton::sizeHint();
        // Starts from the width of the whole title on one line, so the button gives way only when
        // the page has less room than that.
        int width = standard.width();
        if (const std::optional<int> page = room())
            width = std::min(width, *page);
        // Never narrower than its symbol and its longest word.
        int word = 0;
        // Wrapping can break a title between words but not inside one, so the longest word sets
        // the narrowest useful width.
        for (const QString &part : text().split(u' ', Qt::SkipEmptyParts))
            word = std::max(word, fontMetrics().horizontalAdvance(part));
        // Everything in the button that is not title, plus the longest word and the inset of 2. A
        // standard width of 200 with a title field of 160 and a longest word of 70 gives 200 - 160
        // + 70 + 2 = 112.
        const int least =
            standard.width() - titleRect(QRect(QPoint(), standard)).width() + word + 2;
        // The least width wins over the page's room, so in an extremely narrow page the button may
        // still ask for more than there is.
        return {std::max(width, least), standard.height()};
    }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        const QRect field = titleRect(rect());
        if (fitsOnOneLine(fontMetrics(), text(), field)) {
            QPushButton::paintEvent(event);
            return;
        }
        // The bevel as the style draws it, the symbol, then the title wrapped beside it.
        QStylePainter painter(this);
        QStyleOptionButton option;
        initStyleOption(&option);
        // Draws the bevel only. The full push button control would also draw its label, with the
        // title on one line.
        painter.drawControl(QStyle::CE_PushButtonBevel, option);
        if (!icon().isNull()) {
            const QRect contents =
                style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
            // The symbol stands at the left edge of the contents and is centred in height.
            // titleRect() reserves this same place, so the two have to change together.
            const QRect symbol(contents.left(), contents.center().y() - iconSize().height() / 2,
                               iconSize().width(), iconSize().height());
            icon().paint(&painter, symbol, Qt::AlignCenter,
                         isEnabled() ? QIcon::Normal : QIcon::Disabled);
        }
        // The painter does not dim a text by itself: a disabled button needs the colour of the
        // disabled group, as its symbol needs the disabled mode above.
        painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled,
                                       QPalette::ButtonText));
        drawWrapped(painter, field, text());
    }

private:
    // Where the title goes in a button of that rectangle: its contents less the symbol.
    QRect titleRect(const QRect &frame) const
    {
        QStyleOptionButton option;
        initStyleOption(&option);
        option.rect = frame;
        QRect contents = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
        // Moving the left edge narrows the rectangle: contents 100 wide with a symbol of 16 leave
        // 100 - 16 - 4 = 80 for the title.
        if (!icon().isNull())
            contents.setLeft(contents.left() + iconSize().width() + 4);
        return contents;
    }
};

// Returns a picker without a parent or choices; the caller fills it, and the form row it is added
// to becomes its owner.
QComboBox *makePicker(const QString &objectName)
{
    auto *picker = new SettingsPicker;
    picker->setObjectName(objectName);
    applyJournalFont(picker, AppTextStyle::body);
    // As wide as its widest choice, measured when first shown and at each new font. Not
    // AdjustToContents: that resizes the picker to its full width on a timer after its choices
    // are added, outside the page's layout, cutting it at the page's edge when the timer comes.
    picker->setSizeAdjustPolicy(QComboBox::AdjustToContentsOnFirstShow);
    // Maximum lets the picker shrink but not grow past its hint, and Fixed makes the height
    // exactly what sizeHint() asks for, extra lines included.
    picker->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    return picker;
}

QCheckBox *makeSwitch(const QString &objectName, const QString &text)
{
    auto *box = new QCheckBox(text);
    box->setObjectName(objectName);
    applyJournalFont(box, AppTextStyle::body);
    return box;
}

// A value that is not among the choices gives the index -1 and leaves the picker blank, without
// replacing what is stored. The pickers here save on activated, which a change made by code does
// not emit, so selecting this way writes nothing.
void selectData(QComboBox *picker, const QVariant &value)
{
    const int index = picker->findData(value);
    picker->setCurrentIndex(index);
}

// Makes a button without a parent, with a symbol in front of its title when a symbol name is
// given.
QPushButton *makeLinkButton(const QString &objectName, const QString &text,
                            const QString &symbol = {})
{
    auto *button = new SettingsLinkButton;
    button->setText(text);
    button->setObjectName(objectName);
    button->setAutoDefault(false);
    applyJournalFont(button, AppTextStyle::body);
    if (!symbol.isEmpty()) {
        // The icon is made with the accent colour, so it is made again at each change of
        // appearance. The button is the context of the connection, which ends with it, so the
        // captured pointer is not used after its deletion.
        const auto tint = [button, symbol] {
            button->setIcon(symbolIcon(symbol, JournalColor::accent));
        };
        tint();
        QObject::connect(&AppDisplay::shared(), &AppDisplay::appearanceChanged, button, tint);
        applySymbolSize(button, 16);
    }
    button->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    return button;
}

AppSettings &settings()
{
    return AppSettings::shared();
}

QString key(const char *name)
{
    return QLatin1String(name);
}

} // namespace

// Writing

WritingSettingsPage::WritingSettingsPage(SettingsPageHost &view, QWidget *parent)
    : SettingsForm(parent)
    , m_view(view)
{
    // The controls are made and connected first and take their state from update() at the end. The
    // recording quality is the exception: it is read once, when the page is built.
    setObjectName(QStringLiteral("settings.page.writing"));
    m_writing = addSection(
        tr("Écriture"),
        tr("Le rappel est une notification locale : rien n'est inscrit à un service distant, et "
           "son texte ne dit jamais ce que vous avez écrit. La question du jour s'affiche sur "
           "l'accueil tant que la journée n'a rien reçu."));
    m_reminder = makeSwitch(QStringLiteral("settings.reminder"), tr("Rappel quotidien"));
    m_writing->addRow(m_reminder);
    m_time = new QTimeEdit;
    m_time->setObjectName(QStringLiteral("settings.reminderTime"));
    m_time->setDisplayFormat(QStringLiteral("HH:mm"));
    m_time->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    applyJournalFont(m_time, AppTextStyle::body);
    m_writing->addRow(tr("Heure du rappel"), m_time);
    m_refused = new WarningRow(tr("Aucun service de notifications ne fonctionne sur cet "
                                  "ordinateur : le rappel ne pourrait pas s'afficher."));
    m_writing->addRow(m_refused);
    m_prompts = makeSwitch(QStringLiteral("settings.prompts"), tr("Question du jour"));
    m_writing->addRow(m_prompts);

    SettingsSection *recording = addSection(
        tr("Enregistrement"),
        tr("La qualité Voix suffit pour la parole. Archive conserve le signal sans compression, "
           "pour un entretien ou une voix qu'on ne pourra pas réenregistrer."));
    QComboBox *quality = makePicker(QStringLiteral("settings.audioProfile"));
    quality->addItem(tr("Voix — environ 43 Mo par heure"), QStringLiteral("voice"));
    quality->addItem(tr("Archive — environ 518 Mo par heure"), QStringLiteral("archive"));
    selectData(quality, settings().string(key(AppSettings::audioProfile), QStringLiteral("voice")));
    recording->addRow(tr("Qualité d'enregistrement"), quality);
    // The signal activated comes from the user's choice only, so a stored value the picker does
    // not know stays stored until another is picked.
    connect(quality, &QComboBox::activated, this, [quality] {
        settings().setValue(key(AppSettings::audioProfile), quality->currentData());
    });

    // The reminder is asked of the host rather than written here. The clicked signal ignores
    // changes made by code, so update() can set the switch without asking for a reminder again.
    connect(m_reminder, &QCheckBox::clicked, this,
            [this](bool on) { m_view.setReminderEnabled(on); });
    // The signal comes at each change of the field, including those made by code. The time is
    // passed on as minutes since midnight: 21:30 becomes 21 * 60 + 30 = 1290.
    connect(m_time, &QTimeEdit::timeChanged, this, [this](const QTime &time) {
        if (time.isValid())
            m_view.setReminderMinutes(time.hour() * 60 + time.minute());
    });
    // The toggled signal also follows changes made by code, which is why update() blocks it while
    // it sets the switch.
    connect(m_prompts, &QCheckBox::toggled, this,
            [](bool on) { settings().setValue(key(AppSettings::prompts), on); });
    // Covers changes made outside this page too. Only the three settings update() reads matter
    // here; the others are passed over.
    connect(&settings(), &AppSettings::changed, this, [this](const QString &changed) {
        if (changed == key(AppSettings::reminder) || changed == key(AppSettings::reminderMinutes) ||
            changed == key(AppSettings::prompts))
            update();
    });
    connect(&view, &SettingsPageHost::reminderRefusedChanged, this, &WritingSettingsPage::update);
    update();
}

// Reads the whole page back from the settings and the host. It hides QWidget::update(), so a call
// to update() on this page sets its controls again instead of asking for a repaint.
void WritingSettingsPage::update()
{
    const bool enabled = settings().boolean(key(AppSettings::reminder));
    // The blockers hold until the method returns. Without them, setting the time and the prompt
    // switch would run the handlers that save: a stored time outside the day would be replaced by
    // the current time just because the page was shown.
    const QSignalBlocker blockReminder(m_reminder);
    const QSignalBlocker blockTime(m_time);
    const QSignalBlocker blockPrompts(m_prompts);
    m_reminder->setChecked(enabled);
    // Without a stored value the time is 1260 minutes, which gives 1260 / 60 = 21 and a remainder
    // of 0, so 21:00. A stored 1440 is already outside the day.
    const qint64 minutes = settings().integer(key(AppSettings::reminderMinutes), 1260);
    // A stored time outside the day shows the current time.
    m_time->setTime(minutes >= 0 && minutes < 1440 ? QTime(int(minutes / 60), int(minutes % 60))
                                                   : QTime::currentTime());
    // The cast relies on the section placing the field directly in a widget whose layout is a
    // form; a field wrapped in another widget would break it.
    auto *rows = static_cast<QFormLayout *>(m_time->parentWidget()->layout());
    // Hiding the row takes the label away with the field, which hiding the field alone would not
    // do.
    rows->setRowVisible(m_time, enabled);
    rows->setRowVisible(m_refused, m_view.isReminderRefused());
    m_prompts->setChecked(settings().boolean(key(AppSettings::prompts), true));
}

// Display

QString languageOptionLabel(const QString &code)
{
    // ICU writes its locale identifiers with an underscore: "pt-BR" is looked up as "pt_BR".
    const QByteArray identifier =
        QString(code).replace(QLatin1Char('-'), QLatin1Char('_')).toUtf8();
    const icu::Locale locale(identifier.constData());
    icu::UnicodeString name;
    // The locale is passed twice: the language is named in that same language, so "de" gives
    // "Deutsch" whatever the application's language.
    locale.getDisplayName(locale, name);
    // The ICU buffer is not sure to end with a null character, so the length goes with it. Both
    // sides hold UTF-16, and the QString makes its own copy before name is destroyed.
    const QString text(reinterpret_cast<const QChar *>(name.getBuffer()), name.length());
    // For a language it has no name for, ICU gives back the identifier; the code is then shown as
    // it came, without a capital.
    if (text.isEmpty() || text == QString::fromLatin1(identifier) || text == code)
        return code;
    // Many languages write their own name in lower case, which would look odd in a list:
    // "français" becomes "Français". The capital follows the rules of that language, which matters
    // for Turkish, where i becomes İ.
    const QLocale own(code);
    return own.toUpper(text.left(1)) + text.mid(1);
}

DisplaySettingsPage::DisplaySettingsPage(SettingsPageHost &view, QWidget *parent)
    : SettingsForm(parent)
{
    // This page has no update(): its controls read the settings once, when it is built, and a
    // change made elsewhere while it is open does not move them.
    setObjectName(QStringLiteral("settings.page.appearance"));
    SettingsSection *display = addSection(
        tr("Affichage"), tr("La taille du système reste la référence ; les autres valeurs ne "
                            "changent que Brivalen."));
    // Each choice carries the raw value that is stored as its data, so the translated label can
    // change without touching the settings.
    QComboBox *appearance = makePicker(QStringLiteral("settings.appearance"));
    appearance->addItem(tr("Apparence du système"), rawValue(AppAppearance::system));
    appearance->addItem(tr("Clair"), rawValue(AppAppearance::light));
    appearance->addItem(tr("Sombre"), rawValue(AppAppearance::dark));
    selectData(appearance,
               settings().string(key(AppSettings::appearance), QStringLiteral("system")));
    display->addRow(tr("Apparence"), appearance);
    connect(appearance, &QComboBox::activated, this, [appearance] {
        settings().setValue(key(AppSettings::appearance), appearance->currentData());
    });

    QComboBox *textSize = makePicker(QStringLiteral("settings.textSize"));
    textSize->addItem(tr("Taille du système"), rawValue(AppTextSize::system));
    textSize->addItem(tr("Normale"), rawValue(AppTextSize::large));
    textSize->addItem(tr("Grande"), rawValue(AppTextSize::extraLarge));
    textSize->addItem(tr("Très grande"), rawValue(AppTextSize::accessible));
    selectData(textSize, settings().string(key(AppSettings::textSize), QStringLiteral("system")));
    display->addRow(tr("Taille du texte"), textSize);
    connect(textSize, &QComboBox::activated, this, [textSize] {
        settings().setValue(key(AppSettings::textSize), textSize->currentData());
    });

    SettingsSection *language = addSection(tr("Langue et autorisations"));
    QComboBox *languages = makePicker(QStringLiteral("settings.language"));
    // The system's language is the choice with an empty code, which is also what is stored when it
    // is picked.
    languages->addItem(tr("Langue du système"), QString());
    // Only the languages the application is translated into: any other would show the French
    // texts with another language's dates.
    // A language chosen before stays listed while it is the one in force.
    const QStringList translated = availableTranslations();
    const QString stored = AppLanguageState::shared().effectiveLanguage();
    for (const QString &code : AppLanguageState::supportedLanguages()) {
        // The list keeps the order of supportedLanguages(). The test on the language in force does
        // not add a language that is missing from that list.
        if (translated.contains(code) || code == stored)
            languages->addItem(languageOptionLabel(code), code);
    }
    // The selection follows the stored setting, while the filter above used the language in force;
    // the two can differ when the system decides.
    selectData(languages, settings().string(key(AppSettings::language)));
    language->addRow(tr("Langue"), languages);
    // The choice is both stored and given to AppLanguageState at once, with the same code, so it
    // takes effect without waiting for a restart to read the setting.
    connect(languages, &QComboBox::activated, this, [languages] {
        const QString code = languages->currentData().toString();
        settings().setValue(key(AppSettings::language), code);
        AppLanguageState::shared().setLanguage(code);
    });

    // Read once when the page is built; the label does not follow a later change of the
    // permission.
    m_microphone = new QLabel(view.isMicrophoneGranted() ? tr("Autorisé") : tr("Refusé"));
    m_microphone->setObjectName(QStringLiteral("settings.microphone"));
    applyJournalFont(m_microphone, AppTextStyle::body);
    language->addRow(tr("Micro"), m_microphone);
}

// Privacy

QString lockFooter(bool canAuthenticate)
{
    // A function outside the class has no tr() of its own, so the context is written out. It has
    // to stay the page's name, under which the translations of these two texts are looked up.
    return canAuthenticate
               ? QCoreApplication::translate(
                     "PrivacySettingsPage",
                     "L’empreinte digitale ou le mot de passe de cet ordinateur protège "
                     "l’ouverture de l’application. Le contenu est masqué lorsque l’app est "
                     "inactive. Le délai choisi règle la demande d’authentification.")
               : QCoreApplication::translate("PrivacySettingsPage",
                                             "Configurez un mot de passe de session sur cet "
                                             "ordinateur pour verrouiller l’application.");
}

PrivacySettingsPage::PrivacySettingsPage(SettingsPageHost &view, const SettingsServices &services,
                                         QWidget *parent)
    : SettingsForm(parent)
    , m_services(services)
{
    setObjectName(QStringLiteral("settings.page.privacy"));
    // The builder is only tested here, to know whether to offer the link. Showing the screen is
    // left to the host, which puts it in place of this page.
    if (services.makeVaultOverview) {
        auto *vault = new QToolButton(this);
        vault->setObjectName(QStringLiteral("settings.privacy.vault"));
        vault->setText(tr("État du coffre"));
        vault->setIcon(symbolIcon(QStringLiteral("archivebox"), JournalColor::accent));
        vault->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        vault->setAutoRaise(true);
        applyJournalFont(vault, AppTextStyle::body);
        applySymbolSize(vault, 16);
        connect(vault, &QToolButton::clicked, this, [&view] { view.showVaultOverview(); });
        addWidget(vault);
    }
    m_position =
        addSection(tr("Position"), tr("Désactivé par défaut. Activé, chaque nouvel enregistrement "
                                      "retient où il a été fait — jamais les anciens."));
    m_recordLocation =
        makeSwitch(QStringLiteral("settings.recordLocation"), tr("Enregistrer la position"));
    m_position->addRow(m_recordLocation);
    m_locationDenied = new WarningRow(tr("Autorisez la localisation pour Brivalen dans les "
                                         "paramètres du système, ou désactivez cette option."));
    m_position->addRow(m_locationDenied);

    // The footer starts empty because it depends on whether this computer can authenticate its
    // user, which update() finds out.
    m_lock = addSection(tr("Verrouillage"), QString());
    m_appLock = makeSwitch(QStringLiteral("settings.appLock"), tr("Verrouiller l'application"));
    m_lock->addRow(m_appLock);
    m_delay = makePicker(QStringLiteral("settings.lockDelay"));
    m_delay->addItem(tr("Aussitôt"), rawValue(AppLockDelay::immediately));
    m_delay->addItem(tr("Après 1 minute"), rawValue(AppLockDelay::oneMinute));
    m_delay->addItem(tr("Après 5 minutes"), rawValue(AppLockDelay::fiveMinutes));
    m_delay->addItem(tr("Après 15 minutes"), rawValue(AppLockDelay::fifteenMinutes));
    m_lock->addRow(tr("Redemander"), m_delay);
    // The row is made once without a message; update() fills it and shows it only while the lock
    // reports an error.
    m_lockError = new WarningRow(QString());
    m_lockError->setObjectName(QStringLiteral("settings.lockError"));
    m_lock->addRow(m_lockError);

    // The click has already moved the switch. Calling update() afterwards puts it back to what the
    // service reports, including when there is no service or it did not accept the change.
    connect(m_recordLocation, &QCheckBox::clicked, this, [this](bool on) {
        if (m_services.location)
            m_services.location->setEnabled(on);
        update();
    });
    connect(m_appLock, &QCheckBox::clicked, this, [this](bool on) {
        // The switch shows the lock's state: it turns on only once the owner has authenticated.
        {
            // Turning the lock on goes as follows: the click checks the box, this unchecks it as
            // the lock is still off, and setEnabled(true) makes the request. Once the lock is on,
            // isEnabledChanged runs update(), which checks the box for good. After a refusal it
            // simply stays unchecked.
            const QSignalBlocker block(m_appLock);
            m_appLock->setChecked(m_services.appLock && m_services.appLock->isEnabled());
        }
        if (m_services.appLock)
            m_services.appLock->setEnabled(on);
    });
    connect(m_delay, &QComboBox::activated, this,
            [this] { settings().setValue(key(AppSettings::lockDelay), m_delay->currentData()); });
    // The services may be missing, here and for the lock below; update() copes with that, but
    // there is then nothing to connect to.
    if (m_services.location) {
        connect(m_services.location, &LocationCapture::isEnabledChanged, this,
                &PrivacySettingsPage::update);
        connect(m_services.location, &LocationCapture::authorizationChanged, this,
                &PrivacySettingsPage::update);
    }
    if (m_services.appLock) {
        connect(m_services.appLock, &AppLockController::isEnabledChanged, this,
                &PrivacySettingsPage::update);
        connect(m_services.appLock, &AppLockController::errorMessageChanged, this,
                &PrivacySettingsPage::update);
    }
    // Only the delay is read from the settings on this page. The states of the location and the
    // lock come from their services, through the signals connected above.
    connect(&settings(), &AppSettings::changed, this, [this](const QString &changed) {
        if (changed == key(AppSettings::lockDelay))
            update();
    });
    update();
}

// Sets the whole page from the services and the stored delay, and may run at any time once the
// controls exist. As on the writing page, it hides QWidget::update() and does not stand for a
// repaint.
void PrivacySettingsPage::update()
{
    LocationCapture *location = m_services.location;
    const bool recording = location && location->isEnabled();
    {
        const QSignalBlocker block(m_recordLocation);
        m_recordLocation->setChecked(recording);
    }
    // Without a location service the switch stays visible, but off and disabled.
    m_recordLocation->setEnabled(location != nullptr);
    auto *positionRows = static_cast<QFormLayout *>(m_recordLocation->parentWidget()->layout());
    // The warning needs both a recording that is on and a permission that is denied. Testing
    // recording first also guards the pointer, since it is false when there is no service.
    positionRows->setRowVisible(m_locationDenied,
                                recording && location->authorization() ==
                                                 LocationCapture::Authorization::denied);

    AppLockController *lock = m_services.appLock;
    const bool enabled = lock && lock->isEnabled();
    const bool canAuthenticate = lock && lock->canAuthenticate();
    {
        const QSignalBlocker block(m_appLock);
        m_appLock->setChecked(enabled);
    }
    // Where nobody can be authenticated the switch cannot be moved, and the footer set next
    // explains what to configure first.
    m_appLock->setEnabled(canAuthenticate);
    m_lock->setFooter(lockFooter(canAuthenticate));
    auto *lockRows = static_cast<QFormLayout *>(m_appLock->parentWidget()->layout());
    // The delay only makes sense with the lock on, so its row, label included, goes when the lock
    // is off.
    lockRows->setRowVisible(m_delay, enabled);
    // Needs no blocker, unlike the switches: the delay is saved on activated, which this does not
    // emit. Without a stored value the delay is 0.
    selectData(m_delay, int(settings().integer(key(AppSettings::lockDelay), 0)));
    // No error is an absent value, not an empty message. The row then keeps its last text but is
    // hidden, so the old message is not seen.
    const std::optional<QString> error = lock ? lock->errorMessage() : std::nullopt;
    if (error)
        m_lockError->setMessage(*error);
    lockRows->setRowVisible(m_lockError, error.has_value());
}

// Help and about

HelpSettingsPage::HelpSettingsPage(SettingsPageHost &view, QWidget *parent)
    : SettingsForm(parent)
{
    setObjectName(QStringLiteral("settings.page.help"));
    SettingsSection *help =
        addSection(tr("Aide et retour"),
                   tr("Votre message s'ouvre dans votre application de messagerie, prérempli et "
                      "modifiable. Rien n'est envoyé automatiquement."));
    QPushButton *problem =
        makeLinkButton(QStringLiteral("settings.reportProblem"), tr("Signaler un problème"),
                       QStringLiteral("exclamationmark.bubble"));
    help->addRow(problem);
    QPushButton *suggestion =
        makeLinkButton(QStringLiteral("settings.suggestImprovement"),
                       tr("Suggérer une amélioration"), QStringLiteral("lightbulb"));
    help->addRow(suggestion);
    // The host is the context of these connections as well as what they call: they end when it is
    // destroyed, so the captured reference is not used after that.
    connect(problem, &QPushButton::clicked, &view,
            [&view] { view.showFeedback(Feedback::Kind::bug); });
    connect(suggestion, &QPushButton::clicked, &view,
            [&view] { view.showFeedback(Feedback::Kind::suggestion); });
}

// Puts the build in parentheses after the version: "1.4.2" and "87" give "1.4.2 (87)". Without a
// build the version stands alone, and an empty version reads "0.0.0".
QString aboutVersionText(const QString &shortVersion, const QString &build)
{
    const QString version = shortVersion.isEmpty() ? QStringLiteral("0.0.0") : shortVersion;
    if (build.isEmpty())
        return version;
    return version + QStringLiteral(" (") + build + QStringLiteral(")");
}

QString aboutVersionText()
{
    // The build number comes from a macro set when compiling. It has to be a string literal, since
    // QStringLiteral accepts nothing else; an empty one leaves the parentheses out.
    return aboutVersionText(QCoreApplication::applicationVersion(),
                            QStringLiteral(BRIVALEN_BUILD_NUMBER));
}

AboutSettingsPage::AboutSettingsPage(SettingsPageHost &view, QWidget *parent,
                                     std::function<void(QWidget *window)> eraseEverything)
    : SettingsForm(parent)
{
    setObjectName(QStringLiteral("settings.page.about"));
    SettingsSection *about = addSection(
        tr("À propos"),
        tr("Brivalen n’envoie ni mesure d’audience ni rapport de plantage. Vos souvenirs restent "
           "sur l’appareil et le Nextcloud choisi. Les images distantes ne sont chargées que sur "
           "votre demande."));
    auto *version = new QLabel(aboutVersionText());
    version->setObjectName(QStringLiteral("settings.version"));
    applyJournalFont(version, AppTextStyle::body);
    // Lets the version be selected and copied, for instance into a message.
    version->setTextInteractionFlags(Qt::TextSelectableByMouse);
    about->addRow(tr("Version"), version);

    QPushButton *onboarding =
        makeLinkButton(QStringLiteral("settings.showOnboarding"), tr("Revoir l'accueil"));
    about->addRow(onboarding);
    connect(onboarding, &QPushButton::clicked, &view, [&view] { view.showOnboarding(); });

    // The licence of the Markdown library, folded at first.
    auto *licence = new QWidget;
    // The toggle and the text share one widget so that they form a single row of the section,
    // without a gap between them as separate rows would have.
    auto *licenceLayout = new QVBoxLayout(licence);
    licenceLayout->setContentsMargins(0, 0, 0, 0);
    auto *disclosure = new QToolButton;
    disclosure->setObjectName(QStringLiteral("settings.license"));
    disclosure->setText(QStringLiteral("cmark-gfm"));
    disclosure->setCheckable(true);
    disclosure->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    disclosure->setArrowType(Qt::RightArrow);
    disclosure->setAutoRaise(true);
    applyJournalFont(disclosure, AppTextStyle::body);
    auto *text = new QPlainTextEdit;
    text->setObjectName(QStringLiteral("settings.licenseText"));
    text->setReadOnly(true);
    text->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // If the licence cannot be read, the field is simply empty. The text is loaded with the page
    // and not when it is unfolded.
    text->setPlainText(JournalMarkdown::licenseText().value_or(QString()));
    text->setMinimumHeight(220);
    // Hidden explicitly, as a child that was never hidden would appear together with the page.
    // This and the right arrow match the toggle's unchecked state, from which no signal comes at
    // the start.
    text->setVisible(false);
    applyJournalFont(text, AppTextStyle::caption);
    licenceLayout->addWidget(disclosure, 0, Qt::AlignLeading);
    licenceLayout->addWidget(text);
    about->addRow(licence);
    // The arrow and the text follow the same signal, so they cannot disagree about whether the
    // licence is open.
    connect(disclosure, &QToolButton::toggled, text, [disclosure, text](bool open) {
        disclosure->setArrowType(open ? Qt::DownArrow : Qt::RightArrow);
        text->setVisible(open);
    });

    // Without the callback the section is not made at all, so no title, footer or disabled button
    // hints at it.
    if (eraseEverything) {
        auto *erase = new QPushButton(tr("Tout supprimer…"));
        erase->setObjectName(QStringLiteral("settings.eraseEverything"));
        setJournalColor(erase, QPalette::ButtonText, JournalColor::danger);
        applyJournalFont(erase, AppTextStyle::body);
        SettingsSection *eraseSection = addSection(
            {}, tr("Souvenirs, corbeille, clés, et coffre sur Nextcloud. L'écran suivant détaille "
                   "ce qui disparaît et ce qui reste hors de portée ; rien n'est supprimé sans "
                   "confirmation."));
        eraseSection->setObjectName(QStringLiteral("settings.eraseSection"));
        eraseSection->addRow(erase);
        // The callback is copied into the connection, because the constructor's parameter is gone
        // by the time of the click. window() is asked at the click too: while the page is being
        // built it may not be in its final window yet.
        connect(erase, &QPushButton::clicked, this,
                [this, eraseEverything] { eraseEverything(window()); });
    }
}

} // namespace brivalen

/*
 * Collects the texts that visible windows show and reports those that belong to the other of two
 * languages, French and English. shownTexts walks the widgets and a Collector notes each text with
 * the place it was found; languageFaults then puts each one to a TranslationTable, which is filled
 * once from the translation files and from the locales' date names. Both sides pass through
 * readable(), so a label with a shortcut mark still equals its entry in the table. A text that
 * neither language knows is no fault unless it holds a date word of the other one.
 */
#include "tests/app/shell/LanguageWalk.h"

#include "app/workspace/JournalKnowledgeRowDelegate.h"
#include "app/workspace/JournalKnowledgeRowsModel.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QFile>
#include <QFileDialog>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsTextItem>
#include <QGraphicsView>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTabBar>
#include <QTableView>
#include <QTextDocumentFragment>
#include <QTextEdit>
#include <QToolButton>
#include <QTreeView>
#include <QXmlStreamReader>

#include <algorithm>
#include <functional>

namespace brivalen::test {

namespace {

// A text as a person reads it: without the marks of keyboard shortcuts.
QString readable(QString text)
{
    // A doubled ampersand stands for a real one, so it is set aside before the single ones go:
    // "Save && &Quit" becomes "Save & Quit".
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return text.trimmed();
}

// The widget's class and name, after the names of the named widgets around it in its window.
QString widgetPath(const QWidget *widget)
{
    // Built from the inside out: the widget first, then each named ancestor put before it, up to
    // the window. Unnamed ancestors are skipped, but the window is kept even without a name. A
    // widget that is itself a window gives its own name only.
    QStringList names;
    const auto named = [](const QObject *object) {
        return QString::fromLatin1(object->metaObject()->className()) + QLatin1Char('(') +
               object->objectName() + QLatin1Char(')');
    };
    names << named(widget);
    for (const QWidget *parent = widget->parentWidget(); parent && !widget->isWindow();
         parent = parent->parentWidget()) {
        if (parent->isWindow()) {
            names.prepend(named(parent));
            break;
        }
        if (!parent->objectName().isEmpty())
            names.prepend(parent->objectName());
    }
    return names.join(QStringLiteral(" > "));
}

// Gathers texts in the order they are met. Its methods append to one list, which the caller reads
// once the walk is over.
class Collector {
public:
    QList<ShownText> texts;

    // Blank texts are dropped here, so callers pass on whatever a property holds without testing
    // it first. The text is kept untrimmed, as the widget has it.
    void add(const QString &where, const QString &text)
    {
        if (!text.trimmed().isEmpty())
            texts.append({where, text});
    }

    void addActions(const QString &where, const QList<QAction *> &actions, int depth = 0)
    {
        // The top level is depth 0, so five levels of menus are read; the bound also ends the walk
        // if a menu leads back to itself.
        if (depth > 4)
            return;
        for (const QAction *action : actions) {
            if (!action->isVisible() || action->isSeparator())
                continue;
            const QString name =
                where + QStringLiteral(" > action(") + action->objectName() + QLatin1Char(')');
            add(name, action->text());
            // An action without a tool tip of its own answers with one made from its text.
            // Comparing with the text both with and without its shortcut mark keeps most of these
            // from being listed again.
            if (action->toolTip() != action->text() &&
                action->toolTip() != readable(action->text()))
                add(name + QStringLiteral(" tool tip"), action->toolTip());
            if (action->menu()) {
                add(name + QStringLiteral(" menu title"), action->menu()->title());
                addActions(name, action->menu()->actions(), depth + 1);
            }
        }
    }

    void addRows(const QAbstractItemView *view, const QString &where)
    {
        // Header texts come from the model, which has them even when the view hides its header, so
        // the view is asked first. A plain list has no header to read.
        const QAbstractItemModel *model = view->model();
        const auto *tree = qobject_cast<const QTreeView *>(view);
        const auto *table = qobject_cast<const QTableView *>(view);
        if ((tree && !tree->isHeaderHidden()) || (table && table->horizontalHeader()->isVisible()))
            for (int column = 0; column < model->columnCount(view->rootIndex()); ++column)
                add(where + QStringLiteral(" header"),
                    model->headerData(column, Qt::Horizontal).toString());
        // One allowance of 400 rows for the whole view, passed by reference so that nested rows
        // draw on it too. It keeps a long or deep model from swamping the walk.
        int budget = 400;
        addRows(view, view->rootIndex(), where, budget);
    }

    void addRows(const QAbstractItemView *view, const QModelIndex &parent, const QString &where,
                 int &budget)
    {
        const QAbstractItemModel *model = view->model();
        // Nested rows may use up the budget before control comes back here; the decrement then
        // takes it below zero, which is why the test is for more than zero. Rows that a model
        // loads on demand are not fetched, so only those already present are read.
        for (int row = 0; row < model->rowCount(parent) && budget > 0; ++row, --budget) {
            for (int column = 0; column < model->columnCount(parent); ++column) {
                const QModelIndex index = model->index(row, column, parent);
                const QString at = where + QStringLiteral(" row %1").arg(row);
                const QString shown = index.data(Qt::DisplayRole).toString();
                add(at, shown);
                const QString tip = index.data(Qt::ToolTipRole).toString();
                // The tool tip and the spoken text are noted only where they differ from the
                // displayed one, so that one wrong text is not reported three times.
                if (tip != shown)
                    add(at + QStringLiteral(" tool tip"), tip);
                const QString spoken = index.data(Qt::AccessibleTextRole).toString();
                if (spoken != shown)
                    add(at + QStringLiteral(" spoken"), spoken);
                // A custom role has a meaning only in the model that defines it; asked of another
                // model, the same number could return something unrelated.
                if (qobject_cast<const JournalKnowledgeRowsModel *>(model))
                    for (const QString &detail :
                         index.data(JournalKnowledgeRowDelegate::detailRole).toStringList())
                        add(at + QStringLiteral(" detail"), detail);
            }
            // By Qt's convention children hang under the first column, so the descent happens once
            // per row, outside the column loop.
            const QModelIndex first = model->index(row, 0, parent);
            if (model->hasChildren(first))
                addRows(view, first, where, budget);
        }
    }

    // Reads what the widget's kind can show, then its actions, rows and scene items. The chain
    // takes the first cast that fits, so a derived kind has to come before its base. Child widgets
    // are not visited from here; shownTexts passes them in one by one.
    void addWidget(QWidget *widget)
    {
        const QString where = widgetPath(widget);
        add(where + QStringLiteral(" tool tip"), widget->toolTip());
        if (auto *label = qobject_cast<QLabel *>(widget)) {
            // Rich text is reduced to its words, since tags left in place would keep it from
            // matching a table entry that has none. "<b>Page</b>" is noted as "Page".
            QString text = label->text();
            if (label->textFormat() == Qt::RichText ||
                (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(text)))
                text = QTextDocumentFragment::fromHtml(text).toPlainText();
            add(where, text);
        } else if (auto *button = qobject_cast<QAbstractButton *>(widget)) {
            add(where, readable(button->text()));
            if (auto *tool = qobject_cast<QToolButton *>(widget); tool && tool->menu())
                addActions(where, tool->menu()->actions());
        } else if (auto *group = qobject_cast<QGroupBox *>(widget)) {
            add(where, readable(group->title()));
        } else if (auto *combo = qobject_cast<QComboBox *>(widget)) {
            for (int i = 0; i < combo->count(); ++i)
                add(where + QStringLiteral(" item"), combo->itemText(i));
            add(where + QStringLiteral(" placeholder"), combo->placeholderText());
        } else if (auto *line = qobject_cast<QLineEdit *>(widget)) {
            // Of an editable field only the placeholder is taken: its content is what a person
            // typed or stored, in whatever language.
            add(where + QStringLiteral(" placeholder"), line->placeholderText());
        } else if (auto *plain = qobject_cast<QPlainTextEdit *>(widget)) {
            add(where + QStringLiteral(" placeholder"), plain->placeholderText());
        } else if (auto *rich = qobject_cast<QTextEdit *>(widget)) {
            add(where + QStringLiteral(" placeholder"), rich->placeholderText());
        } else if (auto *tabs = qobject_cast<QTabBar *>(widget)) {
            for (int i = 0; i < tabs->count(); ++i) {
                add(where + QStringLiteral(" tab"), readable(tabs->tabText(i)));
                add(where + QStringLiteral(" tab tool tip"), tabs->tabToolTip(i));
            }
        } else if (auto *date = qobject_cast<QDateTimeEdit *>(widget)) {
            // A date field is also a spin box, so it is tested before the general case below; its
            // text carries the month and day names that the date check looks for.
            add(where, date->text());
        } else if (auto *spin = qobject_cast<QAbstractSpinBox *>(widget)) {
            add(where + QStringLiteral(" special"), spin->specialValueText());
            if (auto *numbers = qobject_cast<QSpinBox *>(widget)) {
                add(where + QStringLiteral(" prefix"), numbers->prefix());
                add(where + QStringLiteral(" suffix"), numbers->suffix());
            }
        } else if (auto *menus = qobject_cast<QMenuBar *>(widget)) {
            addActions(where, menus->actions());
        }
        // The actions of a menu bar were added just above and would be listed twice.
        if (!qobject_cast<QMenuBar *>(widget) && !qobject_cast<QMenu *>(widget))
            addActions(where, widget->actions());
        // The rows of a file chooser are the names of files, its headers Qt's own.
        if (auto *view = qobject_cast<QAbstractItemView *>(widget);
            view && view->model() && !qobject_cast<QHeaderView *>(widget) &&
            !qobject_cast<QFileDialog *>(widget->window()))
            addRows(view, where);
        // Scene items are not widgets, so the walk over child widgets never meets them. The simple
        // text item is not a QObject either, hence the dynamic casts. The scene returns its items
        // whether or not they are scrolled into view.
        if (auto *graphics = qobject_cast<QGraphicsView *>(widget); graphics && graphics->scene())
            for (const QGraphicsItem *item : graphics->scene()->items()) {
                if (!item->isVisible())
                    continue;
                if (auto *simple = dynamic_cast<const QGraphicsSimpleTextItem *>(item))
                    add(where + QStringLiteral(" scene"), simple->text());
                else if (auto *text = dynamic_cast<const QGraphicsTextItem *>(item))
                    add(where + QStringLiteral(" scene"), text->toPlainText());
            }
    }
};

// The argument marks of a translated text: %1 to %99, %L1, %n and %Ln.
const QRegularExpression &argumentMark()
{
    // Static, so the expression is built once and the returned reference stays valid.
    static const QRegularExpression mark(QStringLiteral("%L?(?:\\d{1,2}|n)"));
    return mark;
}

// A whole word, in any case.
QRegularExpression word(const QString &text, bool anyCase)
{
    // With Unicode properties an accented letter counts as part of a word, so a name is not found
    // inside a longer word that goes on with one.
    QRegularExpression::PatternOptions options = QRegularExpression::UseUnicodePropertiesOption;
    if (anyCase)
        options |= QRegularExpression::CaseInsensitiveOption;
    // A name that ends in a dot has no check on what follows it, as the dot already closes the
    // word; for the others the next character must not belong to a word, so "mai" is not found in
    // "maison".
    return QRegularExpression(
        QStringLiteral("(?<!\\w)") + QRegularExpression::escape(text) +
            (text.endsWith(QLatin1Char('.')) ? QString() : QStringLiteral("(?!\\w)")),
        options);
}

// The names of months and days as dates written in a language carry them. Short names that are
// also words of the other language ("Mon", "mars") count only in a date's own shape.
QList<QRegularExpression> dateWords(const QLocale &locale)
{
    QList<QRegularExpression> words;
    const bool english = locale.language() == QLocale::English;
    // A short name without its dot is only a date's word when it stands as in a date ("Dec 18",
    // "Fri,").
    const auto add = [&](const QString &longName, const QString &shortName, const QString &after) {
        // English long names must have their capital, while French ones match in any case, so
        // "Lundi" at the head of a sentence is found as well as "lundi".
        words << word(longName, !english);
        // Three cases: "janv." counts by itself, an undotted English name needs what follows it in
        // a date, and an undotted French one is left to the long names. Thus "Mon, " is a date
        // word, but the "Mon" of "Mon journal" is not.
        if (shortName.endsWith(QLatin1Char('.')))
            words << word(shortName, true);
        else if (english)
            words << QRegularExpression(QStringLiteral("(?<!\\w)") +
                                        QRegularExpression::escape(shortName) + after);
    };
    for (int month = 1; month <= 12; ++month) {
        add(locale.monthName(month, QLocale::LongFormat),
            locale.monthName(month, QLocale::ShortFormat), QStringLiteral(" \\d"));
        // Some languages write a month differently inside a date and alone, so both forms are
        // listed; where they agree, the second pattern is merely a repeat.
        words << word(locale.standaloneMonthName(month, QLocale::LongFormat), !english);
    }
    for (int day = 1; day <= 7; ++day)
        add(locale.dayName(day, QLocale::LongFormat), locale.dayName(day, QLocale::ShortFormat),
            QStringLiteral(","));
    return words;
}

QString translationsFile(const char *name)
{
    // The path leads into the source tree given at build time, so the .ts files themselves are
    // read, not compiled translations.
    return QStringLiteral(BRIVALEN_SOURCE_DIR "/resources/translations/") +
           QString::fromLatin1(name);
}

// Calls `found` with every source and translation of a translation file (each form of a text
// that counts).
void readTranslations(
    const QString &path,
    const std::function<void(const QString &source, const QStringList &translations)> &found)
{
    QFile file(path);
    // A file that cannot be opened gives no calls at all.
    if (!file.open(QIODevice::ReadOnly))
        return;
    QXmlStreamReader xml(&file);
    QString source;
    QStringList translations;
    // Reset at each message. A message marked vanished, obsolete or unfinished is dropped whole,
    // its source included; one without a translation element is still passed on, with an empty
    // list.
    bool kept = true;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            if (xml.name() == QLatin1String("message")) {
                source.clear();
                translations.clear();
                kept = true;
            } else if (xml.name() == QLatin1String("source")) {
                source = xml.readElementText();
            } else if (xml.name() == QLatin1String("translation")) {
                const QStringView type = xml.attributes().value(QLatin1String("type"));
                kept = type != QLatin1String("vanished") && type != QLatin1String("obsolete") &&
                       type != QLatin1String("unfinished");
                // A text that counts has its forms inside; another its text alone.
                QString text;
                // The content is read piece by piece because readElementText stops with an error
                // on child elements, and a text that counts has them. The characters between its
                // forms are only layout, so they are discarded as soon as one form was seen.
                bool forms = false;
                while (!xml.atEnd()) {
                    xml.readNext();
                    if (xml.isStartElement() && xml.name() == QLatin1String("numerusform")) {
                        forms = true;
                        translations << xml.readElementText();
                    } else if (xml.isCharacters()) {
                        text += xml.text();
                    } else if (xml.isEndElement() && xml.name() == QLatin1String("translation")) {
                        break;
                    }
                }
                if (!forms)
                    translations << text;
            }
        } else if (xml.isEndElement() && xml.name() == QLatin1String("message") && kept) {
            // Called at the end of the message, when both the source and its translations have
            // been read.
            found(source, translations);
        }
    }
}

} // namespace

// The window is added by hand because findChildren leaves it out. A dialog can be a child of this
// window and still be a window itself; comparing window() leaves it to its own turn, so its texts
// are not listed twice.
QList<ShownText> shownTexts(QWidget *window)
{
    Collector collector;
    collector.add(widgetPath(window) + QStringLiteral(" title"), window->windowTitle());
    collector.addWidget(window);
    for (QWidget *widget : window->findChildren<QWidget *>()) {
        if (widget->isVisible() && widget->window() == window)
            collector.addWidget(widget);
    }
    return collector.texts;
}

// Dialogs and open popups are top-level widgets too, so they are covered along with the main
// windows.
QList<ShownText> shownTexts()
{
    QList<ShownText> texts;
    for (QWidget *window : QApplication::topLevelWidgets())
        if (window->isVisible())
            texts += shownTexts(window);
    return texts;
}

// Sorts a text into one of two stores: without arguments it goes into a set for exact lookup, with
// arguments it becomes a pattern. Texts that are empty once made readable are left out.
void TranslationTable::Texts::add(const QString &raw)
{
    const QString text = readable(raw);
    if (text.isEmpty())
        return;
    if (!text.contains(argumentMark())) {
        exact.insert(text);
        return;
    }
    // The words around the arguments, each kept as written; the arguments match any text.
    const QStringList pieces = text.split(argumentMark());
    // Counts the letters outside the arguments. "%1 h %2" has one, too few to tell a language, and
    // as a pattern it would match texts of either.
    QString letters;
    for (const QString &piece : pieces)
        for (const QChar character : piece)
            if (character.isLetter())
                letters += character;
    // A text made of its arguments and signs says nothing of its language.
    if (letters.size() < 3)
        return;
    // The pieces are escaped so that their dots and brackets stand for themselves. "%1 fichiers
    // sur %2" splits into "", " fichiers sur " and "", and the pattern then matches "3 fichiers
    // sur 10". An argument needs at least one character and may run over several lines.
    QStringList escaped;
    for (const QString &piece : pieces)
        escaped << QRegularExpression::escape(piece);
    patterns << QRegularExpression(QStringLiteral("^") + escaped.join(QStringLiteral("[\\s\\S]+")) +
                                       QStringLiteral("$"),
                                   QRegularExpression::UseUnicodePropertiesOption);
}

// Expects a text that has already been made readable and trimmed, as the stored ones were. The
// exact lookup comes first because it is cheap; the patterns are tried one after the other.
bool TranslationTable::Texts::contains(const QString &text) const
{
    if (exact.contains(text))
        return true;
    return std::any_of(patterns.cbegin(), patterns.cend(), [&](const QRegularExpression &pattern) {
        return pattern.match(text).hasMatch();
    });
}

TranslationTable::TranslationTable()
{
    // In this file the source texts are the French ones and the translations the English ones, so
    // a single pass fills both sides.
    readTranslations(translationsFile("brivalen_en.ts"),
                     [this](const QString &source, const QStringList &translations) {
                         m_french.add(source);
                         for (const QString &translation : translations)
                             m_english.add(translation);
                     });
    // The French forms of the texts that count.
    readTranslations(translationsFile("brivalen_fr.ts"),
                     [this](const QString &source, const QStringList &translations) {
                         m_french.add(source);
                         for (const QString &translation : translations)
                             m_french.add(translation);
                     });
    // Each list holds the date words of its own language; fault() later searches a text with the
    // list of the other one.
    m_frenchDates = dateWords(QLocale(QLocale::French, QLocale::France));
    m_englishDates = dateWords(QLocale(QLocale::English, QLocale::UnitedStates));
}

QString TranslationTable::textFault(const QString &text, const Texts &own, const Texts &other) const
{
    // Both conditions matter: "Page" is spelled alike in the two languages and so is no fault, and
    // a text found in neither, such as a note's title, is none either.
    if (other.contains(text) && !own.contains(text))
        return QStringLiteral("a text of the other language only");
    return {};
}

QString TranslationTable::fault(const QString &shown, const QString &language) const
{
    // Any language code but "en" is taken as French.
    const bool english = language == QLatin1String("en");
    const Texts &own = english ? m_english : m_french;
    const Texts &other = english ? m_french : m_english;
    const QString text = readable(shown);
    // The whole text is tried first, then its separate lines, since one label may join several
    // translated texts. With "Titre\nDelete" the whole matches nothing, but in French the second
    // line can still be found out.
    QStringList pieces{text};
    if (text.contains(QLatin1Char('\n')))
        pieces += text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (const QString &piece : std::as_const(pieces))
        if (const QString why = textFault(piece.trimmed(), own, other); !why.isEmpty())
            return why;
    // Dates are composed at run time and are in no translation file, so they are searched for by
    // their words, in the whole text. This comes after the table check, and the first reason found
    // is the one returned.
    for (const QRegularExpression &date : english ? m_frenchDates : m_englishDates)
        if (const QRegularExpressionMatch match = date.match(text); match.hasMatch())
            return QStringLiteral("a date word of the other language: ") + match.captured();
    return {};
}

QStringList languageFaults(const QList<ShownText> &shown, const QString &language,
                           const TranslationTable &table)
{
    QStringList faults;
    for (const ShownText &text : shown)
        if (const QString why = table.fault(text.text, language); !why.isEmpty())
            faults << text.where + QStringLiteral(": «") + text.text + QStringLiteral("» (") + why +
                          QLatin1Char(')');
    // A row's place names neither its column nor its parent row, so equal cells can give the same
    // line; one of them is enough. An empty list means that no fault was found.
    faults.removeDuplicates();
    return faults;
}

} // namespace brivalen::test

#pragma once

#include <QList>
#include <QRegularExpression>
#include <QSet>
#include <QString>
#include <QStringList>

class QWidget;

namespace brivalen::test {

// One text a person sees, and the widget that shows it (its class and name, then those of the
// named widgets around it, up to its window).
struct ShownText {
    QString where;
    QString text;
};

// Every text shown by the visible top-level windows of the application: window titles, labels,
// buttons, check boxes, group titles, tabs, pickers' items, placeholders, tool tips, the actions
// of menus and tool buttons, the rows and headers of item views (as their models give them) and
// the texts of drawn scenes.
QList<ShownText> shownTexts();
// The same for one window.
QList<ShownText> shownTexts(QWidget *window);

// The application's own texts in its two languages, read from its English translation file (the
// French source texts and their English translations) and from the French one (the French forms
// of the texts that count). A text of one language that the other language never writes the same
// way ("Vitesse", "Speed") belongs to that language alone; texts alike in both ("Date", "Note")
// belong to neither alone. Texts with arguments match whatever the arguments are.
class TranslationTable {
public:
    TranslationTable();

    // What is wrong with a text shown while `language` ("fr" or "en") is in force: empty when
    // nothing, else why (a text or a date word of the other language only).
    QString fault(const QString &text, const QString &language) const;

    qsizetype size() const { return m_french.exact.size() + m_english.exact.size(); }

private:
    struct Texts {
        QSet<QString> exact;
        QList<QRegularExpression> patterns;
        void add(const QString &text);
        bool contains(const QString &text) const;
    };

    QString textFault(const QString &text, const Texts &own, const Texts &other) const;

    Texts m_french;
    Texts m_english;
    // The names of months and days of each language, in the forms dates are written with.
    QList<QRegularExpression> m_frenchDates;
    QList<QRegularExpression> m_englishDates;
};

// The texts of `shown` that are wrong while `language` is in force, one line each, naming the
// widget.
QStringList languageFaults(const QList<ShownText> &shown, const QString &language,
                           const TranslationTable &table);

} // namespace brivalen::test

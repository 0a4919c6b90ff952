/*
 * Builds the help dialog once, in its constructor: a scroll area with introductory paragraphs, a
 * form of syntax examples and a note on lists and shortcuts, above a row with the close button.
 * The examples come from rows() as pairs, and the constructor picks the rendering of each by
 * whether it spans several lines. Texts are looked up during construction, so they are in the
 * language in force at that moment.
 */
#include "app/editor/JournalMarkdownHelp.h"

#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace brivalen {

// Titles are translated, examples are not; the ellipsis marks where the user's own text goes. The
// code block and the table are the entries with line breaks, which the constructor renders
// differently.
QList<std::pair<QString, QString>> JournalMarkdownHelp::rows()
{
    const QString e = QStringLiteral("…");
    const QString tick = QStringLiteral("`");
    return {
        {tr("Gras"), QStringLiteral("**…**")},
        {tr("Italique"), QStringLiteral("*…*")},
        {tr("Texte barré"), QStringLiteral("~~…~~")},
        {tr("Styles de paragraphe"), QStringLiteral("# … / ## … / ### …")},
        {tr("Liste à puces"), QStringLiteral("- …")},
        {tr("Liste numérotée"), QStringLiteral("1. …")},
        {tr("Cases à cocher"), QStringLiteral("- [ ] … / - [x] …")},
        {tr("Citation"), QStringLiteral("> …")},
        {tr("Lien"), QStringLiteral("[…](https://…)")},
        {tr("Image Markdown"), QStringLiteral("![…](https://…)")},
        {tr("Code en ligne"), tick + e + tick},
        {tr("Bloc de code"),
         tick.repeated(3) + QLatin1Char('\n') + e + QLatin1Char('\n') + tick.repeated(3)},
        {tr("Séparateur"), QStringLiteral("---")},
        {tr("Tableau"), QStringLiteral("| … | … |\n| --- | --- |\n| … | … |")},
    };
}

JournalMarkdownHelp::JournalMarkdownHelp(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("journal.markdown.help"));
    setWindowTitle(tr("Aide Markdown"));
    setWindowModality(Qt::WindowModal);
    setMinimumSize(420, 480);

    auto *layout = new QVBoxLayout(this);
    auto *scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // Created without a parent; the scroll area takes ownership in setWidget, which is called once
    // the content has its layout.
    auto *content = new QWidget;
    auto *contentLayout = new QVBoxLayout(content);
    auto paragraph = [&](const QString &text) {
        auto *label = new QLabel(text);
        label->setWordWrap(true);
        contentLayout->addWidget(label);
    };
    paragraph(tr("La mise en forme apparaît pendant la saisie. Passez en Markdown brut pour voir "
                 "et modifier tous les caractères de la source."));
    paragraph(tr("Écrivez directement en Markdown ou utilisez les boutons. Le texte et sa mise en "
                 "forme restent portables."));
    auto *form = new QFormLayout;
    // A fixed-width font keeps the pipes of the table example in line.
    const QFont monospace = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    for (const auto &[title, example] : rows()) {
        auto *value = new QLabel;
        value->setObjectName(QStringLiteral("journal.markdown.help.example"));
        value->setFont(monospace);
        if (example.contains(QLatin1Char('\n'))) {
            // The lines of a block get air between them: close together, the backticks of a
            // fence touch the ellipsis above them.
            value->setTextFormat(Qt::RichText);
            // Escaping has to come before the replacement, or the inserted breaks would be escaped
            // and shown as text. The code block, three backticks, a line break, an ellipsis, a
            // line break and three backticks, ends up as one string with two br elements.
            value->setText(
                QStringLiteral("<div style=\"line-height:160%; white-space:pre\">") +
                example.toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br>")) +
                QStringLiteral("</div>"));
        } else {
            // Set explicitly because a QLabel otherwise guesses the format from its content; the
            // Markdown characters must appear as typed.
            value->setTextFormat(Qt::PlainText);
            value->setText(example);
        }
        // Lets the user select an example and copy it.
        value->setTextInteractionFlags(Qt::TextSelectableByMouse);
        form->addRow(title, value);
    }
    contentLayout->addLayout(form);
    paragraph(tr("Les listes se poursuivent avec Entrée. Une ligne vide termine la liste. "
                 "Au clavier : Ctrl+B, Ctrl+I, Ctrl+K, Ctrl+[ et Ctrl+]."));
    // Takes up spare height, so the rows stay together at the top.
    contentLayout->addStretch();
    scroll->setWidget(content);
    layout->addWidget(scroll);

    auto *buttons = new QDialogButtonBox(this);
    QPushButton *close = buttons->addButton(tr("Fermer"), QDialogButtonBox::AcceptRole);
    close->setObjectName(QStringLiteral("journal.markdown.help.close"));
    // accept() ends the dialog, and also deletes it where WA_DeleteOnClose is set, as the toolbar
    // does.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    layout->addWidget(buttons);
}

} // namespace brivalen

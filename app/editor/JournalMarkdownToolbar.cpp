/*
 * Builds the formatting bar and turns its clicks and menu entries into MarkdownAction values. run
 * passes an action to the editor's current view and refreshes the undo state; the controller's
 * signals then lead back to updateState, which sets the controls from the controller and
 * m_preview. Titles are registered as untranslated sources while the controls are built, and
 * retranslate handles the texts that depend on the language. The bar can be built without an
 * editor, in which case its commands do nothing.
 */
#include "app/editor/JournalMarkdownToolbar.h"

#include "app/editor/JournalEditorController.h"
#include "app/editor/JournalEditorModePicker.h"
#include "app/editor/JournalMarkdownHelp.h"
#include "app/editor/MacMarkdownTextView.h"
#include "app/kit/FlowLayout.h"
#include "app/kit/FollowLanguage.h"
#include "app/kit/SymbolIcon.h"

#include <QEvent>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QMenu>
#include <QToolButton>

namespace brivalen {

JournalMarkdownToolbar::JournalMarkdownToolbar(JournalEditorController *editor,
                                               const std::optional<QString> &photoFileName,
                                               QWidget *parent)
    : QWidget(parent)
    , m_editor(editor)
    , m_photoFileName(photoFileName)
{
    auto *outer = new QHBoxLayout(this);
    outer->setContentsMargins(4, 2, 4, 2);
    // The groups wrap onto a second row where the editor is narrow, so that no control is ever
    // out of reach.
    auto *row = new QWidget(this);
    row->setObjectName(QStringLiteral("journal.markdown.toolbar"));
    row->setMinimumHeight(34);
    auto *rowLayout = new FlowLayout(2, row);
    rowLayout->setContentsMargins(0, 3, 0, 3);
    outer->addWidget(row);

    // The editing-mode switch.
    m_modes = new JournalEditorModePicker(row);
    // Connected to modeChosen and not to rawMarkdownChanged: updateState sets the picker's mode
    // itself, and reacting to that change would end the preview without a click.
    connect(m_modes, &JournalEditorModePicker::modeChosen, this,
            &JournalMarkdownToolbar::setRawMarkdown);
    rowLayout->addWidget(m_modes);

    // One container for the formatting, undo and redo buttons, so that updateState can disable
    // them together during a preview. The mode switch, the preview button and the help button sit
    // outside it and stay usable.
    m_formatting = new QWidget(row);
    auto *formattingLayout = new QHBoxLayout(m_formatting);
    formattingLayout->setContentsMargins(0, 0, 0, 0);
    formattingLayout->setSpacing(2);
    rowLayout->addWidget(m_formatting);
    // addButton returns a button without a parent; this gives it to the formatting group and
    // appends it there, so the order of the calls is the order on screen.
    auto add = [&](const char *title, const QString &glyph, const QString &identifier) {
        QToolButton *button = addButton(title, glyph, identifier);
        button->setParent(m_formatting);
        formattingLayout->addWidget(button);
        return button;
    };

    m_headings = add(QT_TR_NOOP("Styles de paragraphe"), QStringLiteral("Aa"),
                     QStringLiteral("journal.markdown.headings"));
    auto *headings = new QMenu(m_headings);
    setTitleSource(
        headings->addAction(QString(), this,
                            [this] { run(MarkdownAction(MarkdownAction::Kind::paragraph)); }),
        staticMetaObject, QT_TR_NOOP("Paragraphe"));
    // The entries start without text; retranslate numbers them from their place in
    // m_headingLevels, so index 0 becomes "Titre 1". The level is captured by value because the
    // loop variable is gone when an entry is triggered.
    for (int level = 1; level <= 6; ++level)
        m_headingLevels.append(headings->addAction(
            QString(), this, [this, level] { run(MarkdownAction::heading(level)); }));
    m_headings->setMenu(headings);
    m_headings->setPopupMode(QToolButton::InstantPopup);

    m_bold = add(QT_TR_NOOP("Gras"), QStringLiteral("B"), QStringLiteral("journal.markdown.bold"));
    QFont boldFont = m_bold->font();
    boldFont.setBold(true);
    m_bold->setFont(boldFont);
    connect(m_bold, &QToolButton::clicked, this,
            [this] { run(MarkdownAction(MarkdownAction::Kind::bold)); });
    m_italic =
        add(QT_TR_NOOP("Italique"), QStringLiteral("I"), QStringLiteral("journal.markdown.italic"));
    QFont italicFont = m_italic->font();
    italicFont.setItalic(true);
    m_italic->setFont(italicFont);
    connect(m_italic, &QToolButton::clicked, this,
            [this] { run(MarkdownAction(MarkdownAction::Kind::italic)); });
    // A click toggles a checkable button by itself, before the command has run. run ends with
    // updateState, which puts the check back to what the controller reports.
    for (QToolButton *button : {m_bold, m_italic})
        button->setCheckable(true);

    // The action is copied into the lambda, as it must outlive this call. Callers pass a bare
    // Kind, which converts to a MarkdownAction; the identifier is optional and becomes the object
    // name.
    auto menuItem = [this](QMenu *menu, const char *title, MarkdownAction action,
                           const QString &identifier = {}) {
        QAction *item = menu->addAction(QString(), this, [this, action] { run(action); });
        setTitleSource(item, staticMetaObject, title);
        if (!identifier.isEmpty())
            item->setObjectName(identifier);
        return item;
    };
    using Kind = MarkdownAction::Kind;
    QToolButton *lists = add(QT_TR_NOOP("Listes et retraits"), QStringLiteral("≡"),
                             QStringLiteral("journal.markdown.lists"));
    auto *listMenu = new QMenu(lists);
    menuItem(listMenu, QT_TR_NOOP("Liste à puces"), Kind::bullet);
    menuItem(listMenu, QT_TR_NOOP("Liste numérotée"), Kind::numbered);
    menuItem(listMenu, QT_TR_NOOP("Cases à cocher"), Kind::task,
             QStringLiteral("journal.markdown.task"));
    menuItem(listMenu, QT_TR_NOOP("Cocher ou décocher"), Kind::toggleTask);
    listMenu->addSeparator();
    menuItem(listMenu, QT_TR_NOOP("Augmenter le retrait"), Kind::indent);
    menuItem(listMenu, QT_TR_NOOP("Diminuer le retrait"), Kind::outdent);
    lists->setMenu(listMenu);
    lists->setPopupMode(QToolButton::InstantPopup);

    QToolButton *insert = add(QT_TR_NOOP("Insérer ou mettre en forme"), QStringLiteral("+"),
                              QStringLiteral("journal.markdown.insert"));
    auto *insertMenu = new QMenu(insert);
    menuItem(insertMenu, QT_TR_NOOP("Texte barré"), Kind::strike);
    menuItem(insertMenu, QT_TR_NOOP("Citation"), Kind::quote);
    menuItem(insertMenu, QT_TR_NOOP("Code en ligne"), Kind::inlineCode);
    menuItem(insertMenu, QT_TR_NOOP("Bloc de code"), Kind::codeBlock);
    menuItem(insertMenu, QT_TR_NOOP("Lien"), Kind::link);
    menuItem(insertMenu, QT_TR_NOOP("Lien de référence"), Kind::referenceLink);
    // Created empty; rebuildImageMenu fills it here and again whenever the photo's name or the
    // language changes.
    m_imageMenu = insertMenu->addMenu(QString());
    setTitleSource(m_imageMenu->menuAction(), staticMetaObject, QT_TR_NOOP("Image Markdown"));
    m_imageMenu->setObjectName(QStringLiteral("journal.markdown.imageMenu"));
    menuItem(insertMenu, QT_TR_NOOP("Tableau"), Kind::table,
             QStringLiteral("journal.markdown.table"));
    menuItem(insertMenu, QT_TR_NOOP("Séparateur"), Kind::divider);
    menuItem(insertMenu, QT_TR_NOOP("Saut de ligne"), Kind::hardBreak);
    menuItem(insertMenu, QT_TR_NOOP("Échapper les caractères Markdown"), Kind::escape);
    insert->setMenu(insertMenu);
    insert->setPopupMode(QToolButton::InstantPopup);
    // Needs m_imageMenu, so it comes after the submenu has been created.
    rebuildImageMenu();

    m_undo = add(QT_TR_NOOP("Annuler la modification"), QStringLiteral("↶"),
                 QStringLiteral("journal.markdown.undo"));
    connect(m_undo, &QToolButton::clicked, this, &JournalMarkdownToolbar::undo);
    m_redo = add(QT_TR_NOOP("Rétablir la modification"), QStringLiteral("↷"),
                 QStringLiteral("journal.markdown.redo"));
    connect(m_redo, &QToolButton::clicked, this, &JournalMarkdownToolbar::redo);

    // Has no glyph because updateState gives it an icon that depends on the preview state.
    m_previewButton = addButton(QT_TR_NOOP("Aperçu Markdown"), QString(),
                                QStringLiteral("journal.markdown.preview"));
    m_previewButton->setParent(row);
    rowLayout->addWidget(m_previewButton);
    connect(m_previewButton, &QToolButton::clicked, this, &JournalMarkdownToolbar::togglePreview);
    QToolButton *helpButton = addButton(QT_TR_NOOP("Aide Markdown"), QStringLiteral("?"),
                                        QStringLiteral("journal.markdown.help"));
    helpButton->setParent(row);
    rowLayout->addWidget(helpButton);
    connect(helpButton, &QToolButton::clicked, this, &JournalMarkdownToolbar::showHelp);

    if (m_editor != nullptr) {
        // The six signals share one signature without arguments, which lets a single list connect
        // them to the same slot. Each change sets the bar again as a whole.
        for (auto signal :
             {&JournalEditorController::rawMarkdownChanged,
              &JournalEditorController::canUndoChanged, &JournalEditorController::canRedoChanged,
              &JournalEditorController::boldChanged, &JournalEditorController::italicChanged,
              &JournalEditorController::headingChanged})
            connect(m_editor, signal, this, &JournalMarkdownToolbar::updateState);
    }
    followLanguage(this, [this] { retranslate(); });
}

// The heading entries and the image menu have no registered title source, so they are written
// here. updateState comes last because the titles of the preview and heading buttons depend on the
// current state.
void JournalMarkdownToolbar::retranslate()
{
    retitle(this);
    for (qsizetype level = 0; level < m_headingLevels.size(); ++level)
        m_headingLevels[level]->setText(tr("Titre %1").arg(level + 1));
    rebuildImageMenu();
    updateState();
}

// The title is the untranslated source text, marked with QT_TR_NOOP where it is passed in. The
// button returned has no parent, and the caller must give it one.
QToolButton *JournalMarkdownToolbar::addButton(const char *title, const QString &glyph,
                                               const QString &identifier)
{
    auto *button = new QToolButton;
    button->setText(glyph);
    setTitleSource(button, staticMetaObject, title);
    button->setObjectName(identifier);
    button->setAutoRaise(true);
    button->setFixedSize(28, 28);
    return button;
}

void JournalMarkdownToolbar::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // The preview icon is drawn in the palette's button text colour, so a new palette needs a new
    // icon.
    if (event->type() == QEvent::PaletteChange)
        updateState();
}

void JournalMarkdownToolbar::rebuildImageMenu()
{
    // Clearing deletes the entries the menu owns, so rebuilding leaves no duplicates.
    m_imageMenu->clear();
    if (m_photoFileName) {
        // The entry captures its own copy of the name and keeps it, which is why setPhotoFileName
        // has to rebuild the menu.
        const QString fileName = *m_photoFileName;
        m_imageMenu->addAction(tr("Photo du souvenir"), this,
                               [this, fileName] { run(MarkdownAction::attachedImage(fileName)); });
    }
    m_imageMenu->addAction(tr("Image distante"), this,
                           [this] { run(MarkdownAction(MarkdownAction::Kind::image)); });
}

void JournalMarkdownToolbar::setPhotoFileName(const std::optional<QString> &photoFileName)
{
    m_photoFileName = photoFileName;
    rebuildImageMenu();
}

void JournalMarkdownToolbar::setPreview(bool preview)
{
    // Repeating the current state has no effect, so previewChanged reports real changes.
    if (preview == m_preview)
        return;
    // The state and the controls are updated before the signal, so its listeners find the bar
    // already switched.
    m_preview = preview;
    updateState();
    Q_EMIT previewChanged(preview);
}

void JournalMarkdownToolbar::run(const MarkdownAction &action)
{
    if (m_editor == nullptr)
        return;
    if (MacMarkdownTextView *view = m_editor->view())
        JournalEditorController::perform(action, view);
    // This signals nothing when undo availability stays the same, hence the direct updateState
    // call after it. If Bold is clicked on a read-only view, for example, the button checks
    // itself, no edit follows, and updateState unchecks it.
    m_editor->refreshUndoState();
    updateState();
}

void JournalMarkdownToolbar::undo()
{
    if (m_editor == nullptr)
        return;
    if (MacMarkdownTextView *view = m_editor->view())
        view->undo();
    // No direct updateState is needed: these buttons hold no check of their own, and a change in
    // availability reaches the bar through the controller's signals.
    m_editor->refreshUndoState();
}

void JournalMarkdownToolbar::redo()
{
    if (m_editor == nullptr)
        return;
    if (MacMarkdownTextView *view = m_editor->view())
        view->redo();
    m_editor->refreshUndoState();
}

void JournalMarkdownToolbar::endEditing()
{
    if (m_editor == nullptr || m_editor->view() == nullptr)
        return;
    MacMarkdownTextView *view = m_editor->view();
    // Focus is taken from the text view alone; if another widget has it, it stays there.
    if (view->hasFocus())
        view->clearFocus();
}

void JournalMarkdownToolbar::togglePreview()
{
    // The text view gives up the focus before the preview state changes, so it no longer takes
    // keystrokes when listeners react.
    endEditing();
    setPreview(!m_preview);
}

void JournalMarkdownToolbar::setRawMarkdown(bool rawMarkdown)
{
    endEditing();
    if (m_editor != nullptr)
        m_editor->setRawMarkdown(rawMarkdown);
    // Choosing a mode leaves the preview, even when the selected segment is clicked again, since
    // modeChosen is emitted for that too.
    setPreview(false);
    // setPreview returns early when the preview was already off, so the controls are updated here
    // as well. Without an editor this also moves the picker back to the visual mode after a click
    // on the other segment.
    updateState();
}

void JournalMarkdownToolbar::showHelp()
{
    if (m_help == nullptr) {
        m_help = new JournalMarkdownHelp(this);
        // Closing deletes the dialog, so m_help has to read as null afterwards for the check above
        // to build a new one. While it is still open, the same dialog is used again.
        m_help->setAttribute(Qt::WA_DeleteOnClose);
    }
    m_help->open();
}

// Reads its values afresh from the controller and m_preview, so it can be called at any time and
// any number of times. A null editor counts as visual mode with no formatting and nothing to undo.
void JournalMarkdownToolbar::updateState()
{
    const bool raw = m_editor != nullptr && m_editor->rawMarkdown();
    // Does not emit modeChosen, so it does not come back to this class's setRawMarkdown.
    m_modes->setRawMarkdown(raw);
    m_formatting->setEnabled(!m_preview);
    m_undo->setEnabled(m_editor != nullptr && m_editor->canUndo());
    m_redo->setEnabled(m_editor != nullptr && m_editor->canRedo());

    const int heading = m_editor != nullptr ? m_editor->heading() : 0;
    QFont headingFont = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    // A heading of 2 shows "H2" in the fixed-width font; 0 means no heading and brings back "Aa"
    // in the toolbar's own font.
    if (heading >= 1) {
        m_headings->setText(QStringLiteral("H%1").arg(heading));
        m_headings->setFont(headingFont);
        m_headings->setToolTip(QString());
    } else {
        m_headings->setText(QStringLiteral("Aa"));
        m_headings->setFont(font());
        m_headings->setToolTip(tr("Styles de paragraphe"));
    }
    // setChecked does not emit clicked, so showing the state never runs the bold or italic
    // command.
    m_bold->setChecked(m_editor != nullptr && m_editor->bold());
    m_italic->setChecked(m_editor != nullptr && m_editor->italic());

    // Drawn symbols: the desktop's fonts need not have a glyph for an eye.
    const QString symbol = m_preview ? QStringLiteral("pencil") : QStringLiteral("eye");
    const QColor color = palette().color(QPalette::ButtonText);
    // This method runs at every change of formatting, so the icon is built again only when its
    // symbol or colour differs from the last one drawn.
    if (symbol != m_previewSymbol || color != m_previewColor) {
        m_previewSymbol = symbol;
        m_previewColor = color;
        m_previewButton->setIcon(symbolIcon(symbol, color));
    }
    // Names what a click will do, not the present state: during a preview it offers to edit. As
    // the button shows just an icon, the tooltip and the accessible name carry these words.
    const QString previewTitle = m_preview ? tr("Modifier") : tr("Aperçu Markdown");
    m_previewButton->setToolTip(previewTitle);
    m_previewButton->setAccessibleName(previewTitle);
}

} // namespace brivalen

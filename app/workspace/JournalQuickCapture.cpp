/*
 * Builds the capture form and keeps it in step with its model, which owns the contents and the
 * saving. User edits go to the model, each change of the model comes back through updateView, and
 * dismissRequested accepts the dialog. The programmatic updates must not count as edits;
 * m_updating and the choice of signals see to that. Clipboard, file loading, file choice and web
 * clipper are replaceable services, the first three with defaults. While the model is busy the
 * form is disabled and the dialog refuses to close.
 */
#include "app/workspace/JournalQuickCapture.h"

#include "app/kit/AppDisplay.h"
#include "app/kit/FileChooser.h"
#include "app/kit/FollowLanguage.h"
#include "app/kit/SymbolIcon.h"
#include "app/kit/TextLabels.h"
#include "app/workspace/JournalKnowledgeSheet.h"
#include "core/journal/JournalAttachmentLoader.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace brivalen {

namespace {

// Fills in the services the caller left empty, so the rest of the class can call them without a
// test. The clipper gets no default: its absence is what hides the clip button.
JournalQuickCapture::Services captureWithDefaults(JournalQuickCapture::Services services)
{
    if (!services.pasteboardText)
        services.pasteboardText = []() -> std::optional<QString> {
            // mimeData may return null, and a clipboard holding just an image has no text; both
            // count as nothing to paste.
            const QMimeData *data = QGuiApplication::clipboard()->mimeData();
            if (!data || !data->hasText())
                return std::nullopt;
            return data->text();
        };
    if (!services.loadAttachments)
        services.loadAttachments = [](const QStringList &paths,
                                      const QList<JournalAttachment> &existing) {
            return loadJournalAttachments(paths, existing);
        };
    if (!services.chooseFiles)
        services.chooseFiles = [](QWidget *parent) -> std::optional<QStringList> {
            // There is no tr() in a free function, so the context is spelled out; it must match
            // the class name for the text to be found among the dialog's translations.
            return FileChooser::openFiles(
                parent, QCoreApplication::translate("JournalQuickCapture", "Ajouter des fichiers"));
        };
    return services;
}

} // namespace

// m_services is declared before m_model and so is initialised first. The model takes its functions
// from m_services, with the defaults already filled in, and not from the moved-from parameter.
JournalQuickCapture::JournalQuickCapture(JournalQuickCaptureModel::CreateAction onCreate,
                                         Services services, QWidget *parent)
    : QDialog(parent)
    , m_services(captureWithDefaults(std::move(services)))
    , m_model(new JournalQuickCaptureModel(std::move(onCreate), m_services.pasteboardText,
                                           m_services.loadAttachments, this))
    , m_form(new QWidget(this))
    , m_template(new QComboBox(m_form))
    , m_title(new QLineEdit(m_form))
    , m_body(new QPlainTextEdit(m_form))
    , m_source(new QLineEdit(m_form))
{
    JournalKnowledgeSheet::prepare(this, QString(), QStringLiteral("journal.knowledge.capture"));
    m_template->setObjectName(QStringLiteral("journal.capture.template"));
    // The items start without a text and carry their kind as an int. The language callback below
    // derives the label from that number, so a new language renames the items without touching the
    // choice.
    for (JournalKnowledgeTemplate kind : JournalKnowledgeTemplates::allCases())
        m_template->addItem(QString(), int(kind));
    m_title->setObjectName(QStringLiteral("journal.capture.title"));
    m_body->setObjectName(QStringLiteral("journal.capture.text"));
    m_body->setMinimumHeight(130);
    m_source->setObjectName(QStringLiteral("journal.capture.source"));
    auto *paste = new QPushButton(m_form);
    paste->setObjectName(QStringLiteral("journal.capture.paste"));
    // Push buttons in a QDialog are auto-default unless told otherwise, so Enter in one of the
    // line edits could press this one.
    paste->setAutoDefault(false);
    m_clip = new QPushButton(symbolIcon(QStringLiteral("globe"), JournalColor::accent), QString(),
                             m_form);
    m_clip->setObjectName(QStringLiteral("journal.capture.clip"));
    m_clip->setAutoDefault(false);
    m_clip->setVisible(bool(m_services.clipper));
    auto *files = new QPushButton(symbolIcon(QStringLiteral("paperclip"), JournalColor::accent),
                                  QString(), m_form);
    files->setObjectName(QStringLiteral("journal.capture.files"));
    files->setAutoDefault(false);
    // The attachment rows have a container of their own, so updateView can empty and refill it
    // without disturbing the form's other rows.
    m_attachmentRows = new QWidget(m_form);
    m_attachmentLayout = new QVBoxLayout(m_attachmentRows);
    m_attachmentLayout->setContentsMargins(0, 0, 0, 0);

    auto *form = new QFormLayout(m_form);
    auto *templateLabel = new QLabel(m_form);
    auto *titleLabel = new QLabel(m_form);
    auto *sourceLabel = new QLabel(m_form);
    form->addRow(templateLabel, m_template);
    form->addRow(titleLabel, m_title);
    form->addRow(m_body);
    form->addRow(sourceLabel, m_source);
    form->addRow(paste);
    form->addRow(m_clip);
    form->addRow(files);
    form->addRow(m_attachmentRows);

    // Placed outside m_form, like the buttons, so disabling the form does not grey out the
    // warning.
    m_failure = new QLabel(this);
    m_failure->setObjectName(QStringLiteral("journal.capture.failure"));
    m_failure->setWordWrap(true);
    setJournalColor(m_failure, QPalette::WindowText, JournalColor::warning);

    auto *buttons = new QDialogButtonBox(this);
    m_cancel = buttons->addButton(QString(), QDialogButtonBox::RejectRole);
    m_cancel->setObjectName(QStringLiteral("journal.capture.cancel"));
    m_cancel->setAutoDefault(false);
    m_save = buttons->addButton(QString(), QDialogButtonBox::AcceptRole);
    m_save->setObjectName(QStringLiteral("journal.capture.save"));
    m_save->setAutoDefault(false);
    // Every text, the templates' names included, in the language in force.
    followLanguage(this, [this, paste, files, templateLabel, titleLabel, sourceLabel] {
        setWindowTitle(tr("Capture rapide"));
        for (int index = 0; index < m_template->count(); ++index)
            m_template->setItemText(index, JournalKnowledgeTemplates::label(JournalKnowledgeTemplate(
                                               m_template->itemData(index).toInt())));
        // The text field has no label in the form, so assistive tools need a name for it.
        m_body->setAccessibleName(tr("Texte"));
        paste->setText(tr("Coller la source"));
        m_clip->setText(tr("Capturer la page Web"));
        files->setText(tr("Ajouter des fichiers"));
        templateLabel->setText(tr("Modèle"));
        titleLabel->setText(tr("Titre"));
        sourceLabel->setText(tr("Adresse de la source"));
        m_failure->setText(
            tr("Le souvenir n’a pas pu être enregistré. Son contenu reste ici ; réessayez."));
        m_cancel->setText(tr("Annuler"));
        m_save->setText(tr("Enregistrer"));
    });

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_form, 1);
    layout->addWidget(m_failure);
    layout->addWidget(buttons);

    // activated reports the user's choices but not setCurrentIndex, so updateView can set the
    // index without calling the model again.
    connect(m_template, &QComboBox::activated, m_model, [this](int index) {
        m_model->setTemplateKind(JournalKnowledgeTemplate(m_template->itemData(index).toInt()));
    });
    // textEdited stays silent on setText, which updateView uses to fill the field.
    connect(m_title, &QLineEdit::textEdited, m_model, &JournalQuickCaptureModel::setTitle);
    // QPlainTextEdit has no signal for user edits alone: textChanged also fires on setPlainText.
    // The flag keeps updateView from writing the text back to the model in the middle of an
    // update.
    connect(m_body, &QPlainTextEdit::textChanged, m_model, [this] {
        if (!m_updating)
            m_model->setBodyText(m_body->toPlainText());
    });
    connect(m_source, &QLineEdit::textEdited, m_model, &JournalQuickCaptureModel::setSource);
    connect(paste, &QPushButton::clicked, m_model, &JournalQuickCaptureModel::pasteSource);
    connect(m_clip, &QPushButton::clicked, this, &JournalQuickCapture::openClipper);
    connect(files, &QPushButton::clicked, this, &JournalQuickCapture::chooseFiles);
    connect(m_cancel, &QPushButton::clicked, this, &JournalQuickCapture::reject);
    connect(m_save, &QPushButton::clicked, m_model, &JournalQuickCaptureModel::save);
    connect(m_model, &JournalQuickCaptureModel::changed, this, &JournalQuickCapture::updateView);
    connect(m_model, &JournalQuickCaptureModel::dismissRequested, this, &QDialog::accept);
    updateView();
}

// Escape and the window's close button end up here as well as Cancel, so a single test keeps the
// dialog open while a save or an import is running.
void JournalQuickCapture::reject()
{
    if (!m_model->isSaving())
        QDialog::reject();
}

// The chooser has three outcomes: a list of paths is imported, an empty list is dropped, and no
// value at all is passed on, which the model turns into a failure.
void JournalQuickCapture::chooseFiles()
{
    if (m_model->isSaving())
        return;
    const std::optional<QStringList> paths = m_services.chooseFiles(this);
    // A chooser closed without a choice adds nothing.
    if (paths && paths->isEmpty())
        return;
    m_model->importFiles(paths);
}

void JournalQuickCapture::openClipper()
{
    // The address is read again at the click, and a source that is no web address opens nothing. A
    // clipper already on screen also ends the call, so there is one at a time.
    const std::optional<QUrl> url = JournalWebPage::webURL(m_model->source());
    if (!url || !m_services.clipper || m_clipper)
        return;
    // The clip arrives through a callback the clipper keeps, possibly after this dialog and its
    // model are gone; the QPointer is then null and the clip is dropped.
    QPointer<JournalQuickCaptureModel> model(m_model);
    QDialog *clipper = m_services.clipper(
        *url, m_model->allowsImage(),
        [model](const JournalWebClip &clip) {
            if (model)
                model->useClip(clip);
        },
        this);
    if (!clipper)
        return;
    // Closing deletes the clipper, which resets the m_clipper QPointer to null and so lets the
    // next click open a new one.
    clipper->setAttribute(Qt::WA_DeleteOnClose);
    m_clipper = clipper;
    // open() returns at once; the result comes through the callback and not from this call.
    clipper->open();
}

// Copies the whole state of the model into the widgets. It runs after each keystroke too, so it
// touches a widget's contents just where they differ.
void JournalQuickCapture::updateView()
{
    m_updating = true;
    // Found by the stored kind, so the order of the items does not matter.
    m_template->setCurrentIndex(m_template->findData(int(m_model->templateKind())));
    // Setting the text moves the cursor to the end. While the user types, field and model already
    // agree, so typing in the middle of a title is not disturbed.
    if (m_title->text() != m_model->title())
        m_title->setText(m_model->title());
    // setPlainText also clears the undo history, one more reason to skip it when nothing differs.
    if (m_body->toPlainText() != m_model->bodyText())
        m_body->setPlainText(m_model->bodyText());
    if (m_source->text() != m_model->source())
        m_source->setText(m_model->source());
    m_clip->setEnabled(m_model->canClip());
    QList<QUuid> ids;
    for (const JournalAttachment &attachment : m_model->attachments())
        ids.append(attachment.id);
    // The rows are rebuilt only when the ids or their order changed, so typing in a field does not
    // recreate them.
    if (ids != m_shownAttachments) {
        m_shownAttachments = ids;
        while (QLayoutItem *item = m_attachmentLayout->takeAt(0)) {
            delete item->widget();
            delete item;
        }
        for (const JournalAttachment &attachment : m_model->attachments()) {
            auto *row = new QWidget(m_attachmentRows);
            auto *rowLayout = new QHBoxLayout(row);
            rowLayout->setContentsMargins(0, 0, 0, 0);
            auto *name = new QLabel(attachment.filename, row);
            // A QLabel guesses the format by default, so a file name containing markup would be
            // rendered; this shows it as written.
            name->setTextFormat(Qt::PlainText);
            rowLayout->addWidget(name, 1);
            QToolButton *remove = symbolButton(tr("Retirer"), QStringLiteral("minus.circle"),
                                               QStringLiteral("journal.capture.remove"));
            remove->setParent(row);
            const QUuid id = attachment.id;
            connect(remove, &QToolButton::clicked, m_model,
                    [this, id] { m_model->removeAttachment(id); });
            rowLayout->addWidget(remove);
            m_attachmentLayout->addWidget(row);
        }
    }
    m_failure->setVisible(m_model->hasFailed());
    m_form->setEnabled(!m_model->isSaving());
    m_cancel->setEnabled(!m_model->isSaving());
    // canSave is already false while the model is busy, so the button needs no extra test here.
    m_save->setEnabled(m_model->canSave());
    m_updating = false;
}

} // namespace brivalen

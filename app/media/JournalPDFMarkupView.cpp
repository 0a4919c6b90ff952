#include "app/media/JournalPDFMarkupView.h"

#include "app/kit/AppDisplay.h"
#include "app/kit/AppPalette.h"
#include "app/kit/ContentScrollArea.h"
#include "app/kit/GrowingTextField.h"
#include "app/kit/SymbolIcon.h"
#include "app/kit/TextLabels.h"
#include "app/services/AppEnvironment.h"
#include "app/services/AppLockController.h"
#include "core/foundation/FutureContinuation.h"
#include "core/foundation/WorkPool.h"
#include "core/knowledge/JournalWebPage.h"
#include "hashing/HexByteStrings.h"

#include <QCryptographicHash>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtConcurrent>

namespace brivalen {

namespace {

QLabel *markupWarningLabel(const QString &text, const char *name)
{
    auto *label = new QLabel(text);
    label->setObjectName(QLatin1String(name));
    label->setWordWrap(true);
    setJournalColor(label, QPalette::WindowText, JournalColor::warning);
    return label;
}

std::optional<int> attachmentPage(const JournalSourceLink &link, const QUuid &attachment)
{
    const auto *position = std::get_if<JournalSourceLink::Attachment>(&link.position);
    if (!position || position->id != attachment)
        return std::nullopt;
    return position->page;
}

} // namespace

JournalPDFMarkupView::JournalPDFMarkupView(JournalAttachment attachment, JournalSourceLink link,
                                           int page, Services services, QWidget *parent)
    : QWidget(parent)
    , m_attachment(std::move(attachment))
    , m_link(std::move(link))
    , m_page(page)
    , m_services(std::move(services))
{
    setObjectName(QStringLiteral("journal.pdf.markup"));
    if (AppEnvironment *environment = m_services.environment) {
        if (!m_services.notes)
            m_services.notes = [environment] { return environment->searchNotes(QString()); };
        connect(environment, &AppEnvironment::knowledgeSearchRevisionChanged, this,
                &JournalPDFMarkupView::refreshAnnotations);
    }
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);

    m_progress = new QProgressBar;
    m_progress->setObjectName(QStringLiteral("journal.pdf.loading"));
    m_progress->setRange(0, 0);
    m_progress->setTextVisible(false);
    m_layout->addWidget(m_progress);
    m_invalid = markupWarningLabel(tr("Ce PDF ne peut pas être affiché."), "journal.pdf.invalid");
    m_invalid->hide();
    m_layout->addWidget(m_invalid);

    m_annotationsToggle = new QToolButton;
    m_annotationsToggle->setObjectName(QStringLiteral("journal.pdf.annotations"));
    m_annotationsToggle->setText(tr("Annotations PDF"));
    m_annotationsToggle->setCheckable(true);
    m_annotationsToggle->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_annotationsToggle->setArrowType(Qt::RightArrow);
    m_annotationsToggle->setAutoRaise(true);
    m_layout->addWidget(m_annotationsToggle);
    m_annotations = new ContentScrollArea;
    m_annotations->setObjectName(QStringLiteral("journal.pdf.annotations.list"));
    m_annotations->setMaximumHeight(120);
    m_annotations->setWidgetResizable(true);
    m_annotations->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_annotations->hide();
    m_layout->addWidget(m_annotations);
    connect(m_annotationsToggle, &QToolButton::toggled, this, [this](bool open) {
        m_annotationsToggle->setArrowType(open ? Qt::DownArrow : Qt::RightArrow);
        updateState();
    });

    m_annotate = new QPushButton(symbolIcon(QStringLiteral("highlighter"), QPalette::ButtonText),
                                 tr("Annoter la sélection ou la page"));
    m_annotate->setObjectName(QStringLiteral("journal.pdf.annotate"));
    m_layout->addWidget(m_annotate, 0, Qt::AlignLeft);
    connect(m_annotate, &QPushButton::clicked, this, &JournalPDFMarkupView::annotate);

    m_draftBox = new QWidget;
    auto *draft = new QVBoxLayout(m_draftBox);
    draft->setContentsMargins(0, 0, 0, 0);
    m_draftPage = new QLabel;
    m_draftPage->setObjectName(QStringLiteral("journal.pdf.draft.page"));
    draft->addWidget(m_draftPage);
    m_draftQuote = new QLabel;
    m_draftQuote->setObjectName(QStringLiteral("journal.pdf.draft.quote"));
    m_draftQuote->setTextFormat(Qt::PlainText);
    m_draftQuote->setWordWrap(true);
    setJournalColor(m_draftQuote, QPalette::WindowText, JournalColor::secondaryText);
    draft->addWidget(m_draftQuote);
    m_comment = new GrowingTextField(1, 3);
    m_comment->setObjectName(QStringLiteral("journal.pdf.comment"));
    m_comment->setPlaceholderText(tr("Commentaire de l’annotation"));
    draft->addWidget(m_comment);
    connect(m_comment, &QPlainTextEdit::textChanged, this, &JournalPDFMarkupView::updateState);
    m_draftButtons = new QWidget;
    auto *buttons = new QHBoxLayout(m_draftButtons);
    buttons->setContentsMargins(0, 0, 0, 0);
    auto *cancel = new QPushButton(tr("Annuler"));
    cancel->setObjectName(QStringLiteral("journal.pdf.cancel"));
    connect(cancel, &QPushButton::clicked, this, &JournalPDFMarkupView::cancelDraft);
    buttons->addWidget(cancel);
    m_save = new QPushButton(tr("Enregistrer l’annotation"));
    m_save->setObjectName(QStringLiteral("journal.pdf.save"));
    connect(m_save, &QPushButton::clicked, this, &JournalPDFMarkupView::save);
    buttons->addWidget(m_save);
    buttons->addStretch();
    draft->addWidget(m_draftButtons);
    m_failedLabel =
        markupWarningLabel(tr("La note n’a pas pu être enregistrée."), "journal.pdf.saveFailed");
    draft->addWidget(m_failedLabel);
    m_layout->addWidget(m_draftBox);

    updateState();

    // Bytes that arrive by sync may be hostile: they are opened away from the window's thread,
    // once the extraction process has opened them without failing.
    continueLater(JournalPDFDocument::load(m_attachment.data), this,
                  [this](QFuture<std::shared_ptr<PDFDocument>> loading) {
                      finishLoading(resultOr(loading, {}));
                  });
}

void JournalPDFMarkupView::finishLoading(std::shared_ptr<PDFDocument> document)
{
    if (!document || m_page < 1 || m_page > document->pageCount()) {
        m_invalidDocument = true;
        updateState();
        Q_EMIT loaded();
        return;
    }
    m_document = new JournalPDFDocument(std::move(document), m_page);
    m_document->setMinimumHeight(180);
    m_layout->insertWidget(m_layout->indexOf(m_progress), m_document, 1);
    updateState();
    Q_EMIT loaded();

    const QByteArray bytes = m_attachment.data;
    const QFuture<QString> hashing = QtConcurrent::run(&workPool(), [bytes] {
        return hexByteStrings(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256))
            .join(QString());
    });
    continueLater(hashing, this, [this](QFuture<QString> hashed) {
        m_digest = hashed.result();
        rebuildAnnotations();
        updateState();
        Q_EMIT digestChanged();
    });
}

QList<JournalSummary> JournalPDFMarkupView::matchingNotes() const
{
    QList<JournalSummary> matching;
    if (!m_digest || !m_services.notes)
        return matching;
    for (const JournalSummary &summary : m_services.notes()) {
        if (!summary.knowledge || !summary.knowledge->pdfMarkup)
            continue;
        const JournalPDFMarkup &markup = *summary.knowledge->pdfMarkup;
        if (markup.digest != *m_digest)
            continue;
        const auto link = JournalSourceLink::parse(markup.source);
        if (!link || link->revision.id != m_link.revision.id ||
            !attachmentPage(*link, m_attachment.id))
            continue;
        matching.append(summary);
    }
    return matching;
}

void JournalPDFMarkupView::refreshAnnotations()
{
    rebuildAnnotations();
    updateState();
}

void JournalPDFMarkupView::rebuildAnnotations()
{
    const QList<JournalSummary> notes = matchingNotes();
    QHash<int, QList<JournalPDFMarkup::Region>> highlights;
    auto *list = new QWidget;
    auto *rows = new QVBoxLayout(list);
    for (const JournalSummary &note : notes) {
        const JournalPDFMarkup &markup = *note.knowledge->pdfMarkup;
        const int page = *attachmentPage(*JournalSourceLink::parse(markup.source), m_attachment.id);
        if (m_document && page >= 1 && page <= m_document->document().pageCount())
            highlights[page] += markup.regions;
        auto *row = new QWidget;
        auto *column = new QVBoxLayout(row);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(4);
        auto *button = new QPushButton(tr("Page %1").arg(page));
        button->setObjectName(QStringLiteral("journal.pdf.annotation.page"));
        button->setFlat(true);
        connect(button, &QPushButton::clicked, this, [this, page] { goToPage(page); });
        column->addWidget(button, 0, Qt::AlignLeft);
        auto *text = new QLabel(note.readingPreview.value_or(note.title()));
        text->setTextFormat(Qt::PlainText);
        text->setWordWrap(true);
        text->setTextInteractionFlags(Qt::TextSelectableByMouse);
        column->addWidget(text);
        rows->addWidget(row);
    }
    rows->addStretch();
    delete m_annotations->takeWidget();
    m_annotations->setWidget(list);
    m_annotationsToggle->setProperty("count", int(notes.size()));
    if (m_document)
        m_document->setHighlights(highlights);
}

void JournalPDFMarkupView::updateState()
{
    const bool drafting = m_draft.has_value();
    m_progress->setVisible(!m_document && !m_invalidDocument);
    m_invalid->setVisible(m_invalidDocument);
    if (m_document) {
        m_document->setVisible(!drafting);
        m_document->setAccessibleName(drafting ? QString() : tr("Document PDF"));
    }
    const bool listed = m_annotationsToggle->property("count").toInt() > 0;
    m_annotationsToggle->setVisible(!drafting && listed && m_document);
    m_annotations->setVisible(m_annotationsToggle->isVisible() && m_annotationsToggle->isChecked());
    const bool capturing = bool(m_services.onCapture) && m_document;
    m_annotate->setVisible(capturing && !drafting);
    m_annotate->setEnabled(m_digest.has_value());
    m_draftBox->setVisible(capturing && drafting);
    if (drafting) {
        const auto page = attachmentPage(m_draft->reference, m_attachment.id);
        m_draftPage->setVisible(page.has_value());
        m_draftPage->setText(tr("Page %1").arg(page.value_or(0)));
        m_draftQuote->setVisible(!m_draft->quote.isEmpty());
        QStringList lines = m_draft->quote.split(QLatin1Char('\n'));
        if (lines.size() > 3)
            lines = lines.mid(0, 3) << QStringLiteral("…");
        m_draftQuote->setText(lines.join(QLatin1Char('\n')));
        m_save->setEnabled(!m_draft->regions.isEmpty() || !m_comment->text().trimmed().isEmpty());
    }
    m_draftButtons->setEnabled(!m_saving);
    m_failedLabel->setVisible(m_failed);
    Q_EMIT stateChanged();
}

void JournalPDFMarkupView::annotate()
{
    if (!m_document || !m_digest)
        return;
    const auto reading = m_document->read();
    if (!reading)
        return;
    Draft draft;
    draft.reference = {m_link.revision,
                       JournalSourceLink::Attachment{m_attachment.id, reading->page}};
    draft.quote = reading->text.left(maximumQuoteCharacters);
    draft.regions = reading->regions;
    m_draft = std::move(draft);
    updateState();
    m_comment->setFocus();
}

void JournalPDFMarkupView::cancelDraft()
{
    m_draft.reset();
    m_failed = false;
    m_comment->clear();
    updateState();
}

QString JournalPDFMarkupView::noteText(const Draft &draft, const QString &comment) const
{
    const QStringList paragraphs{
        tr("Annotation PDF"),
        comment.trimmed(),
        draft.quote.isEmpty() ? QString() : markdownQuote(draft.quote),
        QStringLiteral("[") + tr("Passage source") + QStringLiteral("](<") + draft.reference.url() +
            QStringLiteral(">)"),
    };
    QStringList kept;
    for (const QString &paragraph : paragraphs)
        if (!paragraph.isEmpty())
            kept.append(paragraph);
    return kept.join(QStringLiteral("\n\n"));
}

void JournalPDFMarkupView::save()
{
    if (!m_draft || m_saving || !m_services.onCapture)
        return;
    if (m_services.appLock && m_services.appLock->isLocked())
        return;
    if (!m_digest)
        return;
    JournalKnowledge knowledge;
    knowledge.status = JournalKnowledgeStatus::inbox;
    knowledge.pdfMarkup = JournalPDFMarkup::make(m_draft->reference, *m_digest, m_draft->regions);
    const QString text = noteText(*m_draft, m_comment->text());
    m_saving = true;
    m_failed = false;
    updateState();
    QPointer<JournalPDFMarkupView> guard(this);
    m_services.onCapture(text, knowledge, [guard](bool saved) {
        if (!guard)
            return;
        guard->m_saving = false;
        if (saved) {
            guard->m_draft.reset();
            guard->m_comment->clear();
            guard->rebuildAnnotations();
        } else {
            guard->m_failed = true;
        }
        guard->updateState();
    });
}

void JournalPDFMarkupView::goToPage(int page)
{
    if (m_document)
        m_document->goToPage(page);
}

} // namespace brivalen

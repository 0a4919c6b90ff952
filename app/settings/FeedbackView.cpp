#include "app/settings/FeedbackView.h"

#include "app/kit/AppDisplay.h"
#include "app/kit/AppPalette.h"
#include "app/kit/SettingsForm.h"
#include "app/kit/TextLabels.h"
#include "app/kit/SymbolIcon.h"

#include <QButtonGroup>
#include <QClipboard>
#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace brivalen {

FeedbackView::FeedbackView(Feedback::Kind kind, QWidget *parent)
    : QDialog(parent)
    , m_kind(kind)
    , m_kinds(new QButtonGroup(this))
    , m_message(new QPlainTextEdit(this))
    , m_prompt(new QLabel(this))
    , m_diagnosticsHeader(new QLabel(this))
    , m_diagnostics(new QPlainTextEdit(this))
    , m_diagnosticsFooter(new QLabel(this))
    , m_note(new QLabel(this))
    , m_cancel(new QPushButton(this))
    , m_send(new QPushButton(this))
{
    setObjectName(QStringLiteral("feedbackView"));
    setWindowModality(Qt::WindowModal);
    setMinimumSize(580, 520);
    resize(660, 620);

    // The kind picker: three segments.
    auto *kinds = new QWidget(this);
    kinds->setObjectName(QStringLiteral("feedback.kind"));
    auto *kindsLayout = new QHBoxLayout(kinds);
    kindsLayout->setContentsMargins(0, 0, 0, 0);
    kindsLayout->setSpacing(0);
    m_kinds->setExclusive(true);
    for (Feedback::Kind each : Feedback::allKinds()) {
        auto *segment = new QPushButton(kinds);
        segment->setObjectName(QStringLiteral("feedback.kind.") + Feedback::rawValue(each));
        segment->setCheckable(true);
        segment->setAutoDefault(false);
        segment->setChecked(each == kind);
        m_kinds->addButton(segment, int(each));
        kindsLayout->addWidget(segment, 1);
    }
    const auto paintKinds = [kinds] {
        kinds->setStyleSheet(
            QStringLiteral(
                "QPushButton { padding: 4px 10px; } QPushButton:checked { background: %1; "
                "color: %2; border: 1px solid %1; border-radius: 4px; }")
                .arg(journalColor(JournalColor::accent).name(),
                     journalColor(JournalColor::onAccent).name()));
    };
    paintKinds();
    connect(&AppDisplay::shared(), &AppDisplay::appearanceChanged, kinds, paintKinds);
    connect(m_kinds, &QButtonGroup::idClicked, this,
            [this](int id) { setKind(Feedback::Kind(id)); });

    m_message->setObjectName(QStringLiteral("feedback.message"));
    m_message->setMinimumHeight(160);
    m_message->setTabChangesFocus(true);
    applyJournalFont(m_message, AppTextStyle::body);
    m_prompt->setObjectName(QStringLiteral("feedback.prompt"));
    m_prompt->setWordWrap(true);
    m_prompt->setTextFormat(Qt::PlainText);
    applyJournalFont(m_prompt, AppTextStyle::footnote);
    showAsSecondaryText(m_prompt);

    applyJournalFont(m_diagnosticsHeader, AppTextStyle::headline);
    m_diagnostics->setObjectName(QStringLiteral("feedback.diagnostics"));
    m_diagnostics->setMinimumHeight(90);
    m_diagnostics->setTabChangesFocus(true);
    // The system's monospaced font at the caption size, not scaled by the in-app text size.
    QFont monospace = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    monospace.setPointSizeF(journalFontBaseSize(AppTextStyle::caption) * 0.75);
    m_diagnostics->setFont(monospace);
    m_diagnostics->setPlainText(Feedback::diagnostics());
    m_diagnosticsFooter->setWordWrap(true);
    applyJournalFont(m_diagnosticsFooter, AppTextStyle::footnote);
    showAsSecondaryText(m_diagnosticsFooter);

    auto *noteRow = new QWidget(this);
    auto *noteLayout = new QHBoxLayout(noteRow);
    noteLayout->setContentsMargins(0, 0, 0, 0);
    noteLayout->setSpacing(8);
    auto *noteIcon = new QLabel(noteRow);
    showSymbol(noteIcon, QStringLiteral("lock.shield"), 16, JournalColor::secondaryText);
    m_note->setWordWrap(true);
    applyJournalFont(m_note, AppTextStyle::footnote);
    showAsSecondaryText(m_note);
    noteLayout->addWidget(noteIcon, 0, Qt::AlignTop);
    noteLayout->addWidget(m_note, 1);

    m_cancel->setObjectName(QStringLiteral("feedback.cancel"));
    m_cancel->setAutoDefault(false);
    m_send->setObjectName(QStringLiteral("feedback.send"));
    m_send->setDefault(true);
    auto *buttons = new QDialogButtonBox(this);
    buttons->addButton(m_cancel, QDialogButtonBox::RejectRole);
    buttons->addButton(m_send, QDialogButtonBox::AcceptRole);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_send, &QPushButton::clicked, this, &FeedbackView::send);
    connect(m_message, &QPlainTextEdit::textChanged, this, &FeedbackView::updateSendable);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 20, 24, 16);
    layout->setSpacing(8);
    layout->addWidget(kinds);
    layout->addSpacing(8);
    layout->addWidget(m_message, 3);
    layout->addWidget(m_prompt);
    layout->addSpacing(12);
    layout->addWidget(m_diagnosticsHeader);
    layout->addWidget(m_diagnostics, 1);
    layout->addWidget(m_diagnosticsFooter);
    layout->addSpacing(12);
    layout->addWidget(noteRow);
    layout->addStretch(0);
    layout->addWidget(buttons);

    retranslate();
    updateSendable();
    m_message->setFocus();
}

void FeedbackView::setKind(Feedback::Kind kind)
{
    m_kind = kind;
    if (QAbstractButton *segment = m_kinds->button(int(kind)))
        segment->setChecked(true);
    m_prompt->setText(Feedback::prompt(kind));
}

QUrl FeedbackView::mailURL() const
{
    return Feedback::mailURL(m_kind, m_message->toPlainText(), m_diagnostics->toPlainText());
}

void FeedbackView::send()
{
    if (!m_send->isEnabled())
        return;
    const QUrl url = mailURL();
    if (!url.isValid() || !QDesktopServices::openUrl(url)) {
        showFallback();
        return;
    }
    accept();
}

void FeedbackView::showFallback()
{
    auto *alert = new QMessageBox(this);
    alert->setObjectName(QStringLiteral("feedback.fallback"));
    alert->setAttribute(Qt::WA_DeleteOnClose);
    alert->setIcon(QMessageBox::Information);
    alert->setWindowModality(Qt::WindowModal);
    alert->setText(tr("Aucune application de messagerie"));
    alert->setInformativeText(tr("Écrivez-nous à ") + Feedback::supportAddress() +
                              QStringLiteral("."));
    QPushButton *copy = alert->addButton(tr("Copier l'adresse"), QMessageBox::AcceptRole);
    copy->setObjectName(QStringLiteral("feedback.copyAddress"));
    QPushButton *cancel = alert->addButton(tr("Annuler"), QMessageBox::RejectRole);
    cancel->setObjectName(QStringLiteral("feedback.fallbackCancel"));
    connect(copy, &QPushButton::clicked, this, [this] {
        QGuiApplication::clipboard()->clear();
        QGuiApplication::clipboard()->setText(Feedback::supportAddress());
        accept();
    });
    alert->open();
    Q_EMIT fallbackShown();
}

void FeedbackView::updateSendable()
{
    m_send->setEnabled(!m_message->toPlainText().trimmed().isEmpty());
}

void FeedbackView::retranslate()
{
    setWindowTitle(tr("Nous écrire"));
    for (Feedback::Kind each : Feedback::allKinds()) {
        if (QAbstractButton *segment = m_kinds->button(int(each)))
            segment->setText(Feedback::title(each));
    }
    m_kinds->buttons().constFirst()->parentWidget()->setAccessibleName(tr("Type"));
    m_message->setAccessibleName(tr("Message"));
    m_prompt->setText(Feedback::prompt(m_kind));
    m_diagnosticsHeader->setText(tr("Informations jointes"));
    m_diagnostics->setAccessibleName(tr("Informations jointes"));
    m_diagnosticsFooter->setText(tr("Ces lignes partent dans le corps du message. Vous pouvez "
                                    "les modifier ou les effacer avant l'envoi."));
    m_note->setText(tr("Aucune donnée n'est transmise par l'application. Le message part depuis "
                       "votre compte, avec ce que vous y laissez."));
    m_cancel->setText(tr("Annuler"));
    m_send->setText(tr("Envoyer"));
}

void FeedbackView::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QDialog::changeEvent(event);
}

} // namespace brivalen

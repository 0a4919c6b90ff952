#include "app/compose/JournalKnowledgeTools.h"

#include "app/kit/AppDisplay.h"
#include "app/kit/AppPalette.h"
#include "app/kit/FollowLanguage.h"
#include "app/kit/SymbolIcon.h"
#include "app/kit/TextLabels.h"
#include "core/knowledge/JournalWebPage.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLayoutItem>
#include <QToolButton>
#include <QVBoxLayout>

namespace brivalen {

namespace {

QToolButton *toolButton(const QString &title, const QString &symbol, const QString &identifier)
{
    auto *button = new QToolButton;
    button->setObjectName(identifier);
    button->setText(title);
    button->setAccessibleName(title);
    button->setIcon(symbolIcon(symbol, JournalColor::accent));
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setAutoRaise(true);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

} // namespace

QString JournalKnowledgeToolsContent::statusLabel(JournalKnowledge::Status status)
{
    switch (status) {
    case JournalKnowledge::Status::inbox:
        return QCoreApplication::translate("JournalKnowledgeTools", "À traiter");
    case JournalKnowledge::Status::active:
        return QCoreApplication::translate("JournalKnowledgeTools", "En cours");
    case JournalKnowledge::Status::done:
        return QCoreApplication::translate("JournalKnowledgeTools", "Terminé");
    case JournalKnowledge::Status::archived:
        return QCoreApplication::translate("JournalKnowledgeTools", "Archivé");
    }
    return {};
}

std::optional<QUrl> JournalKnowledgeToolsContent::openableSource(const QString &source)
{
    const QUrl url(source.trimmed(), QUrl::StrictMode);
    if (!url.isValid() || url.isRelative() || url.host().isEmpty())
        return std::nullopt;
    const QString scheme = url.scheme().toLower();
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https"))
        return std::nullopt;
    return url;
}

JournalKnowledgeToolsContent
JournalKnowledgeToolsContent::of(const JournalKnowledge &knowledge,
                                 const std::optional<QUuid> &storedEntry, bool canOpenNotes)
{
    JournalKnowledgeToolsContent content;
    content.board = knowledge.board.has_value();
    if (knowledge.source) {
        content.source = openableSource(*knowledge.source);
        content.clip = JournalWebPage::webURL(*knowledge.source).has_value();
    }
    content.savedView = knowledge.savedView.has_value();
    if (knowledge.status)
        content.statusText = statusLabel(*knowledge.status);
    if (storedEntry && canOpenNotes)
        content.relationsOf = storedEntry;
    return content;
}

JournalKnowledgeTools::JournalKnowledgeTools(Sheets sheets, OpenURL openURL, QWidget *parent)
    : QWidget(parent)
    , m_sheets(std::move(sheets))
    , m_openURL(std::move(openURL))
    , m_layout(new QVBoxLayout(this))
{
    initSymbolResources();
    setObjectName(QStringLiteral("journal.knowledge.tools"));
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(9);
    // Its buttons and lines are made again in the language in force.
    followLanguage(this, [this] { rebuild(); });
}

void JournalKnowledgeTools::setContent(const JournalKnowledgeToolsContent &content)
{
    if (m_built && content == m_content)
        return;
    m_content = content;
    rebuild();
}

bool JournalKnowledgeTools::isEmpty() const
{
    for (int i = 0; i < m_layout->count(); ++i)
        if (m_layout->itemAt(i)->widget())
            return false;
    return true;
}

void JournalKnowledgeTools::rebuild()
{
    m_built = true;
    while (QLayoutItem *item = m_layout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    if (m_content.board && m_sheets.board) {
        auto *button =
            toolButton(tr("Ouvrir le tableau blanc"), QStringLiteral("rectangle.on.rectangle"),
                       QStringLiteral("journal.board.open"));
        connect(button, &QToolButton::clicked, this, &JournalKnowledgeTools::boardRequested);
        m_layout->addWidget(button, 0, Qt::AlignLeft);
    }
    if (m_content.source) {
        auto *button = toolButton(tr("Ouvrir la source"), QStringLiteral("arrow.up.right"),
                                  QStringLiteral("journal.knowledge.source"));
        button->setToolTip(m_content.source->toDisplayString());
        connect(button, &QToolButton::clicked, this, [this] {
            if (m_openURL && m_content.source)
                m_openURL(*m_content.source);
        });
        m_layout->addWidget(button, 0, Qt::AlignLeft);
    }
    if (m_content.clip && m_sheets.webClipper) {
        auto *button = toolButton(tr("Capturer la page Web"), QStringLiteral("globe"),
                                  QStringLiteral("journal.knowledge.clip"));
        connect(button, &QToolButton::clicked, this, &JournalKnowledgeTools::webClipperRequested);
        m_layout->addWidget(button, 0, Qt::AlignLeft);
    }
    if (m_content.savedView && m_sheets.savedViewEditor) {
        auto *button =
            toolButton(tr("Modifier la vue"), QStringLiteral("line.3.horizontal.decrease.circle"),
                       QStringLiteral("journal.knowledge.savedView"));
        connect(button, &QToolButton::clicked, this,
                &JournalKnowledgeTools::savedViewEditorRequested);
        m_layout->addWidget(button, 0, Qt::AlignLeft);
    }
    if (m_content.statusText) {
        auto *label = new QLabel(*m_content.statusText);
        label->setObjectName(QStringLiteral("journal.knowledge.status"));
        applyJournalFont(label, AppTextStyle::caption);
        setJournalColor(label, QPalette::WindowText, JournalColor::secondaryText);
        m_layout->addWidget(label, 0, Qt::AlignLeft);
    }
    if (m_content.relationsOf && m_sheets.relations) {
        if (QWidget *relations = m_sheets.relations(
                *m_content.relationsOf,
                [this](const QUuid &note) { Q_EMIT linkedNoteRequested(note); },
                [this](const MemoID &memo) { Q_EMIT linkedMemoRequested(memo); })) {
            relations->setObjectName(QStringLiteral("journal.knowledge.relations"));
            m_layout->addWidget(relations, 0, Qt::AlignLeft);
        }
    }
    // Each line at the left and the lines at the top: aligned one by one, not as a whole layout,
    // which would hold a wrapped text to the height it has on one line.
    m_layout->addStretch();
    Q_EMIT rebuilt();
}

} // namespace brivalen

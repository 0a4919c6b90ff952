#include "app/library/JournalDraftRow.h"

#include "app/kit/TextLabels.h"
#include "app/kit/AppDisplay.h"
#include "app/kit/AppPalette.h"
#include "app/kit/SettingsForm.h"
#include "app/kit/SymbolIcon.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>

namespace brivalen {

namespace {
} // namespace

QString JournalDraftRow::metadataLine(const QString &kind, const std::optional<QString> &date)
{
    if (!date)
        return kind;
    return kind + QStringLiteral("  · ") + *date;
}

JournalDraftRow::JournalDraftRow(Fields fields, QWidget *parent)
    : QWidget(parent)
    , m_fields(std::move(fields))
    , m_open(new QPushButton(this))
    , m_delete(new QPushButton(this))
{
    setObjectName(QStringLiteral("journal.draft"));
    m_open->setObjectName(QStringLiteral("journal.draft.open"));
    m_open->setFlat(true);
    m_open->setAutoDefault(false);
    m_open->setCursor(Qt::PointingHandCursor);
    m_open->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    m_open->setStyleSheet(QStringLiteral("QPushButton { border: none; text-align: left; }"));

    auto *content = new QHBoxLayout(m_open);
    content->setContentsMargins(0, 0, 0, 0);
    content->setSpacing(12);
    auto *symbol = new QLabel(m_open);
    symbol->setFixedSize(36, 40);
    symbol->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    showSymbol(symbol, m_fields.symbol,
               qRound(journalFontBaseSize(AppTextStyle::title3) * AppDisplay::shared().fontScale()),
               JournalColor::accent);
    content->addWidget(symbol, 0, Qt::AlignTop);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(6);
    auto *title = new QLabel(m_fields.title, m_open);
    title->setObjectName(QStringLiteral("journal.draft.title"));
    title->setTextFormat(Qt::PlainText);
    title->setWordWrap(true);
    applyJournalFont(title, AppTextStyle::headline);
    texts->addWidget(title);
    QLabel *metadata = secondaryLabel(metadataLine(m_fields.kind, m_fields.date), m_open,
                                       AppTextStyle::caption);
    metadata->setObjectName(QStringLiteral("journal.draft.metadata"));
    texts->addWidget(metadata);
    if (m_fields.folder && !m_fields.folder->isEmpty()) {
        auto *folder = new QWidget(m_open);
        folder->setObjectName(QStringLiteral("journal.draft.folder"));
        auto *folderLayout = new QHBoxLayout(folder);
        folderLayout->setContentsMargins(0, 0, 0, 0);
        folderLayout->setSpacing(4);
        auto *folderIcon = new QLabel(folder);
        showSymbol(folderIcon, QStringLiteral("folder"), 12, JournalColor::secondaryText);
        folderLayout->addWidget(folderIcon, 0, Qt::AlignTop);
        folderLayout->addWidget(secondaryLabel(*m_fields.folder, folder, AppTextStyle::caption), 1);
        texts->addWidget(folder);
    }
    if (m_fields.modifiedAt) {
        m_modified = secondaryLabel(QString(), m_open, AppTextStyle::caption);
        m_modified->setObjectName(QStringLiteral("journal.draft.modified"));
        texts->addWidget(m_modified);
    }
    content->addLayout(texts, 1);

    m_delete->setObjectName(QStringLiteral("journal.draft.delete"));
    m_delete->setFlat(true);
    m_delete->setAutoDefault(false);
    m_delete->setMinimumHeight(40);
    m_delete->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    applyJournalFont(m_delete, AppTextStyle::subheadline);
    m_delete->setIcon(symbolIcon(QStringLiteral("trash"), JournalColor::danger));
    setJournalStyleSheet(m_delete, [] {
        return QStringLiteral("QPushButton { color: %1; border: none; padding: 0 8px; }")
            .arg(journalColor(JournalColor::danger).name());
    });

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->setSpacing(16);
    layout->addWidget(m_open, 1);
    layout->addWidget(m_delete, 0, Qt::AlignVCenter);

    connect(m_open, &QPushButton::clicked, this, [this] {
        if (m_fields.onOpen)
            m_fields.onOpen();
    });
    connect(m_delete, &QPushButton::clicked, this, [this] {
        if (m_fields.onDelete)
            m_fields.onDelete();
    });
    setEnabled(!m_fields.disabled);
    retranslate();
    m_open->setMinimumHeight(content->sizeHint().height());
}

void JournalDraftRow::retranslate()
{
    m_open->setToolTip(tr("Reprendre un brouillon"));
    m_open->setAccessibleName(m_fields.title);
    m_delete->setText(tr("Supprimer"));
    m_delete->setFixedWidth(m_delete->sizeHint().width());
    if (m_modified)
        m_modified->setText(tr("Modifié le ") + m_fields.modifiedAt.value_or(QString()));
}

void JournalDraftRow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), 12, 12);
    painter.fillPath(shape, journalColor(JournalColor::cardFill));
}

void JournalDraftRow::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}

} // namespace brivalen

#include "app/kit/SettingsForm.h"

#include "app/kit/TextLabels.h"

#include "app/kit/AppDisplay.h"
#include "app/kit/AppPalette.h"
#include "app/kit/JournalCard.h"

#include <QFormLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace brivalen {

namespace {

// A row's label asks for the width of its text on one line, so that the form puts the field under
// it where the two do not fit side by side; it wraps only where even a row of its own is too
// narrow for it, rather than widen the page past its edge.
class RowLabel : public QLabel {
public:
    RowLabel(const QString &text, QWidget *parent)
        : QLabel(text, parent)
    {
        setTextFormat(Qt::PlainText);
        setWordWrap(true);
    }

    QSize sizeHint() const override
    {
        const QSize wrapped = QLabel::sizeHint();
        const QMargins margins = contentsMargins();
        const int line = fontMetrics().horizontalAdvance(text()) + margins.left() +
                         margins.right() + 2 * margin() + 1;
        return {std::max(wrapped.width(), line), wrapped.height()};
    }
};

} // namespace

SettingsSection::SettingsSection(const QString &header, const QString &footer, QWidget *parent)
    : QWidget(parent)
    , m_header(new QLabel(withUnbreakableSpaces(header), this))
    , m_card(new JournalCard(this))
    , m_rows(new QFormLayout(m_card))
    , m_footer(new QLabel(withUnbreakableSpaces(footer), this))
{
    m_header->setTextFormat(Qt::PlainText);
    m_header->setVisible(!header.isEmpty());
    m_header->setWordWrap(true);
    applyJournalFont(m_header, headerStyle);
    m_footer->setTextFormat(Qt::PlainText);
    m_footer->setWordWrap(true);
    m_footer->setVisible(!footer.isEmpty());
    m_footer->setTextInteractionFlags(Qt::TextSelectableByMouse);
    applyJournalFont(m_footer, AppTextStyle::footnote);
    showAsSecondaryText(m_footer);

    m_rows->setContentsMargins(16, 10, 16, 10);
    m_rows->setHorizontalSpacing(16);
    m_rows->setVerticalSpacing(10);
    m_rows->setLabelAlignment(Qt::AlignLeading | Qt::AlignVCenter);
    m_rows->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    // A field goes below its label only where the two do not fit side by side (large text).
    m_rows->setRowWrapPolicy(QFormLayout::WrapLongRows);
    // QFormLayout keeps row heights it counted while the texts were taking a new size one by one:
    // counted again once all have it, so that a wrapped row is as high as its text.
    connect(
        &AppDisplay::shared(), &AppDisplay::textSizeChanged, this, [this] { m_rows->invalidate(); },
        Qt::QueuedConnection);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    layout->addWidget(m_header);
    layout->addWidget(m_card);
    layout->addWidget(m_footer);
    m_card->hide();
}

void SettingsSection::addRow(const QString &label, QWidget *field)
{
    if (label.isEmpty()) {
        addRow(field);
        return;
    }
    auto *text = new RowLabel(withUnbreakableSpaces(label), m_card);
    text->setBuddy(field);
    applyJournalFont(text, AppTextStyle::body);
    m_rows->addRow(text, field);
    m_card->show();
}

void SettingsSection::addRow(QWidget *field)
{
    field->setParent(m_card);
    m_rows->addRow(field);
    m_card->show();
}

void SettingsSection::setFooter(const QString &footer)
{
    m_footer->setText(withUnbreakableSpaces(footer));
    m_footer->setVisible(!footer.isEmpty());
}

SettingsForm::SettingsForm(QWidget *parent)
    : ContentScrollArea(parent)
{
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    // Rows wrap to the page's width; what cannot (a button's one-line title at the largest text
    // on the narrowest window) stays reachable by scrolling sideways rather than cut.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    auto *content = new QWidget(this);
    content->setObjectName(QStringLiteral("settingsFormContent"));
    content->setAutoFillBackground(false);
    m_column = new QVBoxLayout(content);
    m_column->setContentsMargins(margins);
    m_column->setSpacing(22);
    m_column->addStretch(1);
    setWidget(content);
    viewport()->setAutoFillBackground(false);
    content->setBackgroundRole(QPalette::Window);
}

SettingsSection *SettingsForm::addSection(const QString &header, const QString &footer)
{
    auto *section = new SettingsSection(header, footer, widget());
    m_column->insertWidget(m_column->count() - 1, section);
    return section;
}

void SettingsForm::addWidget(QWidget *widget)
{
    widget->setParent(this->widget());
    m_column->insertWidget(m_column->count() - 1, widget);
}

} // namespace brivalen

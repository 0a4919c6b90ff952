/*
 * Shows two checkable buttons on a painted rounded track and derives their checks, colours and
 * widths from m_rawMarkdown in updateSegments. A click goes through choose, which sets the mode
 * and then emits modeChosen. Calling setRawMarkdown from outside emits at most rawMarkdownChanged,
 * so an owner can bring the switch in line with its own state without that counting as a user's
 * choice.
 */
#include "app/editor/JournalEditorModePicker.h"

#include "app/kit/AppDisplay.h"
#include "app/kit/AppPalette.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>

namespace brivalen {

JournalEditorModePicker::JournalEditorModePicker(QWidget *parent)
    : QWidget(parent)
    , m_visual(new QPushButton(this))
    , m_raw(new QPushButton(this))
{
    setObjectName(QStringLiteral("journal.markdown.mode"));
    m_visual->setObjectName(QStringLiteral("journal.markdown.mode.visual"));
    m_raw->setObjectName(QStringLiteral("journal.markdown.mode.raw"));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(3, 3, 3, 3);
    layout->setSpacing(2);
    for (QPushButton *segment : {m_visual, m_raw}) {
        segment->setCheckable(true);
        // Keeps Enter in a surrounding dialog from pressing a segment.
        segment->setAutoDefault(false);
        segment->setMinimumHeight(28);
        segment->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        applyJournalFont(segment, AppTextStyle::subheadline, QFont::Medium);
        layout->addWidget(segment);
    }
    connect(m_visual, &QPushButton::clicked, this, [this] { choose(false); });
    connect(m_raw, &QPushButton::clicked, this, [this] { choose(true); });
    connect(&AppDisplay::shared(), &AppDisplay::appearanceChanged, this,
            &JournalEditorModePicker::updateSegments);
    // The segments' widths follow their text at the text size in force.
    connect(&AppDisplay::shared(), &AppDisplay::textSizeChanged, this,
            &JournalEditorModePicker::updateSegments);
    // The texts come first because updateSegments measures them.
    retranslate();
    updateSegments();
}

void JournalEditorModePicker::setRawMarkdown(bool raw)
{
    const bool changed = raw != m_rawMarkdown;
    m_rawMarkdown = raw;
    // Runs for an unchanged mode too: clicking the selected segment has just unchecked it, as
    // checkable buttons toggle on a click, and this checks it again.
    updateSegments();
    if (changed)
        Q_EMIT rawMarkdownChanged(raw);
}

void JournalEditorModePicker::choose(bool raw)
{
    // The mode is set first, so listeners of modeChosen already read the new value.
    setRawMarkdown(raw);
    Q_EMIT modeChosen(raw);
}

void JournalEditorModePicker::updateSegments()
{
    // The colours are written into the style sheet as fixed names, so a change of appearance has
    // to build it again.
    const QString selected =
        QStringLiteral("QPushButton { background: %1; color: %2; border: none; border-radius: 9px; "
                       "padding: 0 14px; }")
            .arg(journalColor(JournalColor::accent).name(),
                 journalColor(JournalColor::onAccent).name());
    const QString plain = QStringLiteral("QPushButton { background: transparent; border: none; "
                                         "border-radius: 9px; padding: 0 14px; }");
    m_visual->setChecked(!m_rawMarkdown);
    m_raw->setChecked(m_rawMarkdown);
    m_visual->setStyleSheet(m_rawMarkdown ? plain : selected);
    m_raw->setStyleSheet(m_rawMarkdown ? selected : plain);
    // Measured after the style sheets are set, since their 14-pixel side padding is part of the
    // size hint.
    for (QPushButton *segment : {m_visual, m_raw})
        segment->setFixedWidth(segment->sizeHint().width());
}

void JournalEditorModePicker::retranslate()
{
    setAccessibleName(tr("Mode d’édition"));
    m_visual->setText(tr("Visuel"));
    m_raw->setText(tr("Markdown brut"));
}

void JournalEditorModePicker::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor fill = palette().color(QPalette::WindowText);
    fill.setAlphaF(0.06);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), 12, 12);
    painter.fillPath(shape, fill);
}

void JournalEditorModePicker::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        // New texts have new widths, so the segments are measured again after the translation.
        retranslate();
        updateSegments();
    }
    QWidget::changeEvent(event);
}

} // namespace brivalen

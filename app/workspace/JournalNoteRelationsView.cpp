/*
 * Lists the notes and memos related to one note as clickable rows under up to two headings.
 * Nothing is updated in place: a new search revision, a new voice index or a language change
 * throws the rows away and computes the relations again. Clicks go out through the two callbacks,
 * with an id copied into each row's handler.
 */
#include "app/workspace/JournalNoteRelationsView.h"

#include "app/compose/JournalWrappingButton.h"
#include "app/kit/AppDisplay.h"
#include "app/kit/FollowLanguage.h"
#include "app/kit/LineLimitedLabel.h"
#include "app/kit/SymbolIcon.h"
#include "app/kit/TextLabels.h"
#include "app/services/AppEnvironment.h"

#include <QLabel>
#include <QVBoxLayout>

namespace brivalen {

JournalNoteRelationsView::JournalNoteRelationsView(QUuid id,
                                                   std::function<void(const QUuid &)> onOpen,
                                                   std::function<void(const MemoID &)> openMemo,
                                                   AppEnvironment &environment, QWidget *parent)
    : QWidget(parent)
    , m_id(id)
    , m_onOpen(std::move(onOpen))
    , m_openMemo(std::move(openMemo))
    , m_environment(environment)
    , m_layout(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("journal.knowledge.relations"));
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(8);
    // Relations come from both the notes and the memos, so a change in either index has to trigger
    // the rebuild.
    connect(&m_environment, &AppEnvironment::knowledgeSearchRevisionChanged, this,
            &JournalNoteRelationsView::rebuild);
    connect(&m_environment, &AppEnvironment::voiceIndexChanged, this,
            &JournalNoteRelationsView::rebuild);
    // The headings are translated at the moment they are built, so a new language needs new
    // widgets and not just new texts.
    followLanguage(this, [this] { rebuild(); });
}

void JournalNoteRelationsView::rebuild()
{
    // takeAt hands the item over to the caller, and deleting an item does not delete the widget it
    // manages, so both are deleted. Taking index 0 until null empties the layout whatever its
    // size.
    while (QLayoutItem *item = m_layout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    m_relations = JournalNoteRelations::make(m_id, m_environment.searchNotes(QString()),
                                             m_environment.voiceIndex().memos());
    // An empty block is hidden altogether, so it takes no room in the parent's layout. It shows
    // itself again when a later rebuild finds relations.
    setVisible(!m_relations.isEmpty());
    if (m_relations.isEmpty())
        return;
    // A note's title shows on two lines at most; a memo's title in full.
    const auto makeRow = [&](const QString &symbol, const QString &title, int maximumLines) {
        auto *row = new JournalWrappingButton(this, maximumLines);
        row->setSymbol(symbol, JournalColor::accent);
        row->setTitle(title);
        return row;
    };
    // Shared by the linked and the citing notes, so both kinds look and react alike.
    const auto noteRow = [&](const JournalSummary &note) {
        auto *row = makeRow(QStringLiteral("link"), note.title(), 2);
        row->setObjectName(QStringLiteral("journal.knowledge.relations.note"));
        // Copied because the click comes long after this loop, when the summary the reference
        // points to may have been replaced by another rebuild.
        const QUuid id = note.file.id;
        connect(row, &QAbstractButton::clicked, this, [this, id] {
            if (m_onOpen)
                m_onOpen(id);
        });
        m_layout->addWidget(row);
    };
    // One heading covers both kinds: with 0 linked notes and 1 linked memo it is still shown,
    // followed by the memo row alone.
    if (!m_relations.linkedNotes.isEmpty() || !m_relations.linkedMemos.isEmpty()) {
        m_layout->addWidget(textLabel(tr("Notes liées"), AppTextStyle::headline));
        for (const JournalSummary &note : m_relations.linkedNotes)
            noteRow(note);
        for (const JournalVoiceSummary &memo : m_relations.linkedMemos) {
            auto *row = makeRow(QStringLiteral("waveform"), memo.title(), 0);
            row->setObjectName(QStringLiteral("journal.knowledge.relations.memo"));
            const MemoID id = memo.id();
            connect(row, &QAbstractButton::clicked, this, [this, id] {
                // The callback may be empty, and calling an empty std::function throws, so the row
                // stays visible and its click is ignored.
                if (m_openMemo)
                    m_openMemo(id);
            });
            m_layout->addWidget(row);
        }
    }
    if (!m_relations.citingNotes.isEmpty()) {
        m_layout->addWidget(textLabel(tr("Notes qui citent cette page"), AppTextStyle::headline));
        for (const JournalNoteRelations::Citation &citation : m_relations.citingNotes) {
            noteRow(citation.note);
            // The caption belongs to the row just added, so it has to be appended right after it.
            // A citation without one shows its title alone.
            if (citation.caption) {
                auto *caption = new LineLimitedLabel(2, this);
                caption->setText(*citation.caption);
                applyJournalFont(caption, AppTextStyle::caption);
                setJournalColor(caption, QPalette::WindowText, JournalColor::secondaryText);
                caption->setObjectName(QStringLiteral("journal.knowledge.relations.caption"));
                m_layout->addWidget(caption);
            }
        }
    }
}

} // namespace brivalen

#include "core/notes/JournalVoiceIndex.h"

#include "core/journal/JournalText.h"
#include "core/notes/JournalTextFolding.h"

#include <QCoreApplication>
#include <QTimeZone>

namespace brivalen {

JournalVoiceSummary JournalVoiceSummary::make(const Memo &memo)
{
    MemoFields fields;
    fields.title = memo.metadata.title;
    fields.tags = memo.metadata.tags;
    fields.note = memo.metadata.note;
    return {memo, fields};
}

QString JournalVoiceSummary::title() const
{
    if (!fields.title.isEmpty())
        return fields.title;
    return QCoreApplication::translate("JournalVoiceIndex", "Mémo vocal");
}

bool JournalVoiceSummary::matchesSavedView(const JournalSavedView &view, const QDateTime &now) const
{
    if (view.status || view.collection || view.projectsOnly.value_or(false))
        return false;
    if (!view.tag.isEmpty()) {
        bool found = false;
        for (const QString &tag : fields.tags) {
            if (tag.compare(view.tag, Qt::CaseInsensitive) == 0 ||
                JournalText::lowercased(tag) == JournalText::lowercased(view.tag)) {
                found = true;
                break;
            }
        }
        if (!found)
            return false;
    }
    return view.matchesPeriod(memo.metadata.createdAt, now);
}

JournalVoiceIndex JournalVoiceIndex::build(const QList<Memo> &memos,
                                           const std::function<bool()> &isCancelled)
{
    JournalVoiceIndex index;
    index.m_memos.reserve(memos.size());
    index.m_folded.reserve(memos.size());
    const QString untitled = JournalTextFolding::fold(JournalVoiceSummary().title());
    for (const Memo &memo : memos) {
        if (isCancelled && isCancelled())
            return {};
        const JournalVoiceSummary &summary =
            index.m_memos.emplace_back(JournalVoiceSummary::make(memo));
        index.m_folded.append({summary.fields.title.isEmpty()
                                   ? QString()
                                   : JournalTextFolding::fold(summary.fields.title),
                               JournalTextFolding::fold(summary.fields.note)});
    }
    // The texts of searchTexts(), folded: title, note, then each tag.
    bool cancelled = false;
    index.m_textIndex = JournalTextSearch::buildFolded(
        index.m_memos.size(),
        [&index, &untitled](qint64 i) {
            const FoldedFields &folded = index.m_folded.at(i);
            QStringList texts{index.m_memos.at(i).fields.title.isEmpty() ? untitled : folded.title,
                              folded.note};
            for (const QString &tag : index.m_memos.at(i).fields.tags)
                texts.append(JournalTextFolding::fold(tag));
            return texts;
        },
        [&] {
            cancelled = cancelled || (isCancelled && isCancelled());
            return cancelled;
        });
    if (cancelled)
        return {};
    return index;
}

QStringList JournalVoiceIndex::searchTexts(qint64 index) const
{
    const JournalVoiceSummary &summary = m_memos.at(index);
    QStringList texts{summary.title(), summary.fields.note};
    texts.append(summary.fields.tags);
    return texts;
}

bool JournalVoiceIndex::standardContains(const QString &text, const QString &query)
{
    return !query.isEmpty() && brivalen::standardContains(text, query);
}

qint64 JournalVoiceIndex::rankKey(qint64 index, const QString &query) const
{
    const JournalVoiceSummary &summary = m_memos.at(index);
    qint64 score = 0;
    if (standardContains(summary.title(), query))
        score += 8;
    if (standardContains(summary.fields.note, query))
        score += 4;
    return score;
}

QList<JournalVoiceSummary> JournalVoiceIndex::search(const QString &query) const
{
    const QString trimmed = JournalText::trimmed(query);
    if (trimmed.isEmpty())
        return m_memos;
    QList<JournalVoiceSummary> result;
    if (!JournalTextSearch::tokenize(trimmed).isEmpty()) {
        // rankKey() over the texts folded at build, the query folded once.
        const QString folded = JournalTextFolding::fold(trimmed);
        const QString untitled = JournalTextFolding::fold(JournalVoiceSummary().title());
        const auto hits = m_textIndex.search(trimmed, [&](qint64 i) {
            const FoldedFields &fields = m_folded.at(i);
            const QString &title = m_memos.at(i).fields.title.isEmpty() ? untitled : fields.title;
            return qint64(title.contains(folded) ? 8 : 0) + (fields.note.contains(folded) ? 4 : 0);
        });
        result.reserve(qsizetype(hits.size()));
        for (qint64 i : hits)
            result.append(m_memos.at(i));
        return result;
    }
    for (const JournalVoiceSummary &summary : m_memos) {
        if (standardContains(summary.title(), trimmed) ||
            standardContains(summary.fields.note, trimmed))
            result.append(summary);
    }
    return result;
}

} // namespace brivalen

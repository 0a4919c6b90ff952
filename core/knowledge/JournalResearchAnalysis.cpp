#include "core/knowledge/JournalResearchAnalysis.h"

#include "core/journal/JournalLinks.h"
#include "core/knowledge/JournalWebPage.h"
#include "core/notes/JournalTextFolding.h"
#include "markdown/JournalMarkdown.h"

#include <QCoreApplication>
#include <QHash>

#include <algorithm>

namespace brivalen {

namespace JournalResearchAnalysis {

namespace {

bool analysisCancelled(const CancellationCheck &isCancelled)
{
    return isCancelled && isCancelled();
}

QString plainPrefix(const QString &markdown, qsizetype characters)
{
    return JournalMarkdown::plainText(
        JournalTextFolding::characterPrefix(markdown, characters).toString());
}

} // namespace

size_t qHash(const SourceID &id, size_t seed)
{
    if (const auto *file = std::get_if<JournalEntryFile>(&id.value))
        return qHashMulti(seed, 0, *file);
    return qHashMulti(seed, 1, std::get<MemoID>(id.value));
}

QList<Mode> allModes()
{
    return {Mode::summary, Mode::question, Mode::links};
}

QString rawText(Mode mode)
{
    switch (mode) {
    case Mode::summary:
        return QStringLiteral("summary");
    case Mode::question:
        return QStringLiteral("question");
    case Mode::links:
        return QStringLiteral("links");
    }
    return {};
}

QString label(Mode mode)
{
    switch (mode) {
    case Mode::summary:
        return QCoreApplication::translate("JournalResearchView", "Résumé extractif");
    case Mode::question:
        return QCoreApplication::translate("JournalResearchView", "Question sur les sources");
    case Mode::links:
        return QCoreApplication::translate("JournalResearchView", "Suggestions de liens");
    }
    return {};
}

QString Link::id() const
{
    return from.file.filename + QLatin1Char('/') + to.file.filename;
}

QList<JournalSummary> researchNotes(const QList<JournalSummary> &notes)
{
    QList<JournalSummary> eligible;
    for (const JournalSummary &note : notes)
        if (!note.hasConflict && !(note.knowledge && note.knowledge->savedView))
            eligible.append(note);
    return eligible;
}

QList<JournalResearch::Source> noteSources(const JournalSummary &note)
{
    const QString link = JournalNoteLink::url(note.file.id);
    const QString title = note.title();
    QList<JournalResearch::Source> result{
        {link, link, title, plainPrefix(note.text, noteBodyCharacters), false}};
    for (const JournalSourcePassage &passage : note.passages) {
        QString destination = link;
        if (passage.attachment)
            destination =
                JournalSourceLink{note.file,
                                  JournalSourceLink::Attachment{*passage.attachment, passage.page}}
                    .url();
        else if (passage.seconds)
            destination =
                JournalSourceLink{note.file, JournalSourceLink::Audio{*passage.seconds}}.url();
        result.append({link, destination, title + QStringLiteral(" · ") + passage.label,
                       passage.text, false});
    }
    return result;
}

JournalResearch::Source memoSource(const JournalVoiceSummary &memo)
{
    const QString link = JournalMemoLink::url(memo.id());
    const QString title = memo.title();
    return {link, link, title, title + QLatin1Char('\n') + memo.fields.note, false};
}

QList<JournalResearch::Source> sources(const QList<JournalSummary> &notes,
                                       const QList<JournalVoiceSummary> &memos)
{
    QList<JournalResearch::Source> result;
    for (const JournalSummary &note : notes)
        result.append(noteSources(note));
    for (const JournalVoiceSummary &memo : memos)
        result.append(memoSource(memo));
    return result;
}

QList<Link> linkSuggestions(const QList<JournalSummary> &notes,
                            const CancellationCheck &isCancelled)
{
    QHash<JournalEntryFile, QString> texts;
    for (const JournalSummary &note : notes)
        texts.insert(note.file, plainPrefix(note.text, linkTextCharacters));
    QList<Link> links;
    for (qsizetype first = 0; first < notes.size(); ++first) {
        for (qsizetype second = first + 1; second < notes.size(); ++second) {
            if (analysisCancelled(isCancelled))
                return {};
            const JournalSummary &from = notes[first];
            const JournalSummary &to = notes[second];
            if (from.targets.contains(to.file.id) || to.targets.contains(from.file.id))
                continue;
            const QStringList terms =
                JournalResearch::sharedTerms(texts.value(from.file), texts.value(to.file));
            if (!terms.isEmpty())
                links.append({from, to, terms});
        }
    }
    std::stable_sort(links.begin(), links.end(), [](const Link &a, const Link &b) {
        if (a.terms.size() != b.terms.size())
            return a.terms.size() > b.terms.size();
        return a.id() < b.id();
    });
    if (links.size() > maximumLinks)
        links.resize(maximumLinks);
    return links;
}

Output analyse(Mode mode, const QList<JournalSummary> &notes,
               const QList<JournalVoiceSummary> &memos, const std::optional<QString> &question,
               const CancellationCheck &isCancelled)
{
    if (mode == Mode::links)
        return linkSuggestions(notes, isCancelled);
    const QList<JournalResearch::Source> all = sources(notes, memos);
    Excerpts result;
    result.excerpts = JournalResearch::excerpts(all, question, excerptLimit, isCancelled);
    result.question = question;
    result.isProtected =
        std::any_of(all.begin(), all.end(), [](const auto &source) { return source.isProtected; });
    return result;
}

QString researchNote(const QList<JournalResearch::Excerpt> &excerpts,
                     const std::optional<QString> &question)
{
    QStringList blocks{escapeMarkdown(
        question ? *question
                 : QCoreApplication::translate("JournalResearchView", "Résumé extractif"))};
    for (const JournalResearch::Excerpt &excerpt : excerpts)
        blocks.append(markdownQuote(excerpt.text) + QStringLiteral("\n\n[") +
                      escapeMarkdown(excerpt.source.title) + QStringLiteral("](<") +
                      excerpt.source.destination + QStringLiteral(">)"));
    return blocks.join(QStringLiteral("\n\n"));
}

JournalKnowledge sourceNoteKnowledge()
{
    JournalKnowledge knowledge;
    knowledge.status = JournalKnowledgeStatus::inbox;
    return knowledge;
}

} // namespace JournalResearchAnalysis

} // namespace brivalen

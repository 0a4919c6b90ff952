#include "core/knowledge/JournalKnowledgeSummary.h"

#include "core/notes/JournalTextFolding.h"

#include <QCoreApplication>

namespace brivalen {

namespace {

bool containsFolded(QStringView text, const QString &folded)
{
    return JournalTextFolding::fold(text).contains(folded);
}

bool equalIgnoringCase(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace

bool standardContains(QStringView text, QStringView query)
{
    return containsFolded(text, JournalTextFolding::fold(query));
}

QString JournalKnowledgeSummary::title() const
{
    if (displayTitle && !displayTitle->isEmpty())
        return *displayTitle;
    if (attachmentFilename)
        return *attachmentFilename;
    if (boardTitle)
        return *boardTitle;
    return QCoreApplication::translate("JournalSummary", "Sans titre");
}

bool JournalKnowledgeSummary::matches(const QString &query) const
{
    if (query.isEmpty())
        return true;
    const QString folded = JournalTextFolding::fold(query);
    if (containsFolded(text, folded))
        return true;
    for (const std::optional<QString> &field :
         {std::optional<QString>(displayTitle),
          place ? std::optional<QString>(place->name) : std::nullopt,
          knowledge ? knowledge->source : std::nullopt, boardTitle})
        if (field && containsFolded(*field, folded))
            return true;
    for (const QString &name : attachmentNames)
        if (containsFolded(name, folded))
            return true;
    for (const JournalSourcePassage &passage : passages)
        if (containsFolded(passage.text, folded))
            return true;
    if (organization) {
        for (const QString &tag : organization->tags)
            if (containsFolded(tag, folded))
                return true;
        for (const QString &collection : organization->collections)
            if (containsFolded(collection, folded))
                return true;
    }
    return false;
}

bool JournalKnowledgeSummary::matchesSavedView(const JournalSavedView &view,
                                               const QDateTime &now) const
{
    if (knowledge && knowledge->savedView)
        return false;
    if (!matches(view.query))
        return false;
    if (!view.tag.isEmpty()) {
        if (!organization ||
            std::none_of(organization->tags.begin(), organization->tags.end(),
                         [&](const QString &tag) { return equalIgnoringCase(tag, view.tag); }))
            return false;
    }
    if (view.collection) {
        if (!organization ||
            std::none_of(
                organization->collections.begin(), organization->collections.end(),
                [&](const QString &name) { return equalIgnoringCase(name, *view.collection); }))
            return false;
    }
    if (view.status && (!knowledge || knowledge->status != view.status))
        return false;
    if (view.audioOnly && !hasAudio)
        return false;
    if (view.projectsOnly.value_or(false) && !(knowledge && knowledge->isProject.value_or(false)))
        return false;
    if (view.unlinkedOnly.value_or(false) && (!targets.isEmpty() || !memoTargets.isEmpty()))
        return false;
    return createdAt && view.matchesPeriod(*createdAt, now);
}

JournalDocument::Kind JournalKnowledgeSummary::kind() const
{
    if (document)
        return document->kind;
    return file.directory.startsWith(QStringLiteral("pages/")) ? JournalDocument::Kind::page
                                                               : JournalDocument::Kind::journal;
}

bool JournalKnowledgeSummary::precedes(const JournalKnowledgeSummary &a,
                                       const JournalKnowledgeSummary &b)
{
    const bool aDated = a.createdAt.has_value() && a.createdAt->isValid();
    const bool bDated = b.createdAt.has_value() && b.createdAt->isValid();
    if (aDated != bDated)
        return aDated;
    if (!aDated || *a.createdAt == *b.createdAt)
        return a.file.filename < b.file.filename;
    return *a.createdAt > *b.createdAt;
}

} // namespace brivalen

#include "core/knowledge/JournalKnowledgeTemplate.h"

#include <QCoreApplication>

namespace brivalen::JournalKnowledgeTemplates {

namespace {

// Labels and headings are shown, and the headings written, in the language in force.
struct Texts {
    Q_DECLARE_TR_FUNCTIONS(JournalKnowledgeTemplate)
};

} // namespace

QList<JournalKnowledgeTemplate> allCases()
{
    return {JournalKnowledgeTemplate::blank, JournalKnowledgeTemplate::project,
            JournalKnowledgeTemplate::meeting, JournalKnowledgeTemplate::reading,
            JournalKnowledgeTemplate::decision};
}

QString label(JournalKnowledgeTemplate kind)
{
    switch (kind) {
    case JournalKnowledgeTemplate::blank:
        return Texts::tr("Note rapide");
    case JournalKnowledgeTemplate::project:
        return Texts::tr("Projet");
    case JournalKnowledgeTemplate::meeting:
        return Texts::tr("Réunion");
    case JournalKnowledgeTemplate::reading:
        // Reading, not playing.
        return Texts::tr("Lecture", "template");
    case JournalKnowledgeTemplate::decision:
        return Texts::tr("Décision");
    }
    return {};
}

QStringList sections(JournalKnowledgeTemplate kind)
{
    switch (kind) {
    case JournalKnowledgeTemplate::blank:
        return {};
    case JournalKnowledgeTemplate::project:
        return {Texts::tr("Objectif"), Texts::tr("Décisions"), Texts::tr("Prochaines actions")};
    case JournalKnowledgeTemplate::meeting:
        return {Texts::tr("Participants"), Texts::tr("Décisions"), Texts::tr("Prochaines actions")};
    case JournalKnowledgeTemplate::reading:
        return {Texts::tr("Source"), Texts::tr("Idées essentielles"), Texts::tr("Notes liées")};
    case JournalKnowledgeTemplate::decision:
        return {Texts::tr("Contexte"), Texts::tr("Options"), Texts::tr("Décision")};
    }
    return {};
}

Capture capture(JournalKnowledgeTemplate kind, const QString &title, const QString &bodyText,
                const QString &source)
{
    Capture result;
    const bool project = kind == JournalKnowledgeTemplate::project;
    result.knowledge.status =
        project ? JournalKnowledgeStatus::active : JournalKnowledgeStatus::inbox;
    if (project)
        result.knowledge.isProject = true;
    const QString trimmedTitle = title.trimmed();
    const QString trimmedSource = source.trimmed();
    if (!trimmedSource.isEmpty())
        result.knowledge.source = trimmedSource;
    QStringList parts;
    for (const QString &part : {trimmedTitle, bodyText, trimmedSource})
        if (!part.isEmpty())
            parts.append(part);
    for (const QString &heading : sections(kind))
        parts.append(QStringLiteral("## ") + heading);
    result.text = parts.join(QStringLiteral("\n\n"));
    return result;
}

} // namespace brivalen::JournalKnowledgeTemplates

#include "core/knowledge/JournalKnowledgeTemplate.h"

#include <QCoreApplication>

namespace brivalen::JournalKnowledgeTemplates {

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("JournalKnowledgeTemplate", text);
}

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
        return tr("Note rapide");
    case JournalKnowledgeTemplate::project:
        return tr("Projet");
    case JournalKnowledgeTemplate::meeting:
        return tr("Réunion");
    case JournalKnowledgeTemplate::reading:
        return tr("Lecture");
    case JournalKnowledgeTemplate::decision:
        return tr("Décision");
    }
    return {};
}

QStringList sections(JournalKnowledgeTemplate kind)
{
    switch (kind) {
    case JournalKnowledgeTemplate::blank:
        return {};
    case JournalKnowledgeTemplate::project:
        return {tr("Objectif"), tr("Décisions"), tr("Prochaines actions")};
    case JournalKnowledgeTemplate::meeting:
        return {tr("Participants"), tr("Décisions"), tr("Prochaines actions")};
    case JournalKnowledgeTemplate::reading:
        return {tr("Source"), tr("Idées essentielles"), tr("Notes liées")};
    case JournalKnowledgeTemplate::decision:
        return {tr("Contexte"), tr("Options"), tr("Décision")};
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

#pragma once

#include "core/journal/JournalKnowledge.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace brivalen {

// The templates of quick capture: each presets the knowledge record and appends section
// headings to the new note.
enum class JournalKnowledgeTemplate { blank, project, meeting, reading, decision };

namespace JournalKnowledgeTemplates {

QList<JournalKnowledgeTemplate> allCases();
QString label(JournalKnowledgeTemplate kind);
// The headings as plain texts (none for blank).
QStringList sections(JournalKnowledgeTemplate kind);

// The text and knowledge record of a captured note: the trimmed title, the body as typed and the
// trimmed source (those not empty), then "## " and each heading, joined by blank lines; status
// active and a project for the project template, inbox otherwise; the trimmed source, if any.
struct Capture {
    QString text;
    JournalKnowledge knowledge;
};
Capture capture(JournalKnowledgeTemplate kind, const QString &title, const QString &bodyText,
                const QString &source);

} // namespace JournalKnowledgeTemplates

} // namespace brivalen

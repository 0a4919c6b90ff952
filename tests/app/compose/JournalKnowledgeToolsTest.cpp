#include "app/compose/JournalKnowledgeTools.h"

#include <QLabel>
#include <QToolButton>

#include <gtest/gtest.h>

namespace brivalen {
namespace {

JournalKnowledge knowledgeWithSource(const QString &source)
{
    JournalKnowledge knowledge;
    knowledge.source = source;
    return knowledge;
}

TEST(JournalKnowledgeToolsTest, OnlyWebAddressesAreOfferedToOpen)
{
    const struct {
        QString source;
        bool open;
        bool clip;
    } rows[] = {
        {QStringLiteral("https://exemple.fr/article"), true, true},
        {QStringLiteral("HTTP://exemple.fr"), true, true},
        {QStringLiteral("https://moi:secret@exemple.fr/"), true, false},
        {QStringLiteral("file:///home/moi/.ssh/id_ed25519"), false, false},
        {QStringLiteral("smb://serveur/partage"), false, false},
        {QStringLiteral("javascript:alert(1)"), false, false},
        {QStringLiteral("brivalen://note/0f8fad5b-d9cb-469f-a165-70867728950e"), false, false},
        {QStringLiteral("pas une adresse"), false, false},
        {QStringLiteral("https://"), false, false},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.source.toStdString());
        const auto content =
            JournalKnowledgeToolsContent::of(knowledgeWithSource(row.source), std::nullopt, true);
        EXPECT_EQ(content.source.has_value(), row.open);
        EXPECT_EQ(content.clip, row.clip);
    }
}

TEST(JournalKnowledgeToolsTest, ShowsWhatTheNoteHoldsInOrder)
{
    JournalKnowledge knowledge = knowledgeWithSource(QStringLiteral("https://exemple.fr/page"));
    knowledge.board = JournalBoard();
    knowledge.savedView = JournalSavedView();
    knowledge.status = JournalKnowledgeStatus::active;
    const QUuid entry = QUuid::createUuid();
    std::optional<QUuid> relationsFor;
    JournalKnowledgeTools::OpenNote openNote;
    JournalKnowledgeTools::OpenMemo openMemo;
    QList<QUrl> opened;
    JournalKnowledgeTools tools({true, true, true,
                                 [&](const QUuid &id, JournalKnowledgeTools::OpenNote onOpen,
                                     JournalKnowledgeTools::OpenMemo onOpenMemo) {
                                     relationsFor = id;
                                     openNote = std::move(onOpen);
                                     openMemo = std::move(onOpenMemo);
                                     return new QLabel(QStringLiteral("Liens"));
                                 }},
                                [&](const QUrl &url) { opened.append(url); });
    tools.setContent(JournalKnowledgeToolsContent::of(knowledge, entry, true));

    QStringList shown;
    for (QWidget *child : tools.findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (auto *button = qobject_cast<QToolButton *>(child))
            shown.append(button->text());
        else if (auto *label = qobject_cast<QLabel *>(child))
            shown.append(label->text());
    }
    EXPECT_EQ(
        shown,
        (QStringList{QStringLiteral("Ouvrir le tableau blanc"), QStringLiteral("Ouvrir la source"),
                     QStringLiteral("Capturer la page Web"), QStringLiteral("Modifier la vue"),
                     QStringLiteral("En cours"), QStringLiteral("Liens")}));
    EXPECT_EQ(relationsFor, entry);

    tools.findChild<QToolButton *>(QStringLiteral("journal.knowledge.source"))->click();
    EXPECT_EQ(opened, QList<QUrl>{QUrl(QStringLiteral("https://exemple.fr/page"))});
    const QUuid linked = QUuid::createUuid();
    QList<QUuid> requested;
    QObject::connect(&tools, &JournalKnowledgeTools::linkedNoteRequested, &tools,
                     [&](const QUuid &note) { requested.append(note); });
    openNote(linked);
    EXPECT_EQ(requested, QList<QUuid>{linked});
    QList<MemoID> memos;
    QObject::connect(&tools, &JournalKnowledgeTools::linkedMemoRequested, &tools,
                     [&](const MemoID &memo) { memos.append(memo); });
    const MemoID memo(QDateTime::currentDateTimeUtc());
    openMemo(memo);
    EXPECT_EQ(memos, QList<MemoID>{memo});
}

TEST(JournalKnowledgeToolsTest, LeavesOutWhatIsMissing)
{
    JournalKnowledge knowledge = knowledgeWithSource(QStringLiteral("file:///etc/passwd"));
    knowledge.board = JournalBoard();
    // No board sheet in this application, a new note: neither board nor relations.
    JournalKnowledgeTools tools({false, true, true, {}}, {});
    tools.setContent(JournalKnowledgeToolsContent::of(knowledge, std::nullopt, true));
    EXPECT_TRUE(tools.isEmpty());
    EXPECT_FALSE(JournalKnowledgeToolsContent::of(knowledge, QUuid::createUuid(), false)
                     .relationsOf.has_value());
    EXPECT_EQ(JournalKnowledgeToolsContent::statusLabel(JournalKnowledgeStatus::inbox),
              QStringLiteral("À traiter"));
    EXPECT_EQ(JournalKnowledgeToolsContent::statusLabel(JournalKnowledgeStatus::archived),
              QStringLiteral("Archivé"));
}

} // namespace
} // namespace brivalen

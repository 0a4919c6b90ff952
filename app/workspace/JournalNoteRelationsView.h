#pragma once

#include "core/knowledge/JournalNoteRelations.h"

#include <QWidget>

#include <functional>

class QVBoxLayout;

namespace brivalen {

class AppEnvironment;

// The block of one note's relations: "Notes liées" (the notes and memos its text links to) and
// "Notes qui citent cette page" (the notes linking to it, each with its line). Shows nothing at
// all when there is nothing; follows the indexes as they are replaced.
class JournalNoteRelationsView : public QWidget {
    Q_OBJECT
public:
    // openMemo may be empty: memo rows then do nothing.
    JournalNoteRelationsView(QUuid id, std::function<void(const QUuid &)> onOpen,
                             std::function<void(const MemoID &)> openMemo,
                             AppEnvironment &environment, QWidget *parent = nullptr);

    const JournalNoteRelations &relations() const { return m_relations; }

private:
    void rebuild();

    QUuid m_id;
    std::function<void(const QUuid &)> m_onOpen;
    std::function<void(const MemoID &)> m_openMemo;
    AppEnvironment &m_environment;
    JournalNoteRelations m_relations;
    QVBoxLayout *m_layout;
};

} // namespace brivalen

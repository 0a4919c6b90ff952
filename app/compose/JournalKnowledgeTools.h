#pragma once

#include "core/journal/JournalKnowledge.h"

#include <QUrl>
#include <QUuid>
#include <QWidget>

#include <functional>
#include <optional>

class QVBoxLayout;

namespace brivalen {

// What the knowledge tools of a note offer, from its knowledge record and whether it is stored.
struct JournalKnowledgeToolsContent {
    bool board = false;
    // "Ouvrir la source": only a web address (http or https with a host) is ever opened; a file
    // address or another program's scheme is not offered.
    std::optional<QUrl> source;
    // "Capturer la page Web": the source is an acceptable web address for the clipper.
    bool clip = false;
    bool savedView = false;
    std::optional<QString> statusText;
    // The stored note whose relations are listed.
    std::optional<QUuid> relationsOf;

    static JournalKnowledgeToolsContent of(const JournalKnowledge &knowledge,
                                           const std::optional<QUuid> &storedEntry,
                                           bool canOpenNotes);
    static QString statusLabel(JournalKnowledge::Status status);
    // The source address when it may be opened: absolute http or https with a host.
    static std::optional<QUrl> openableSource(const QString &source);

    bool operator==(const JournalKnowledgeToolsContent &) const = default;
};

// The knowledge block of the attachments sidebar: board, source, page capture, saved view,
// status and relations, each shown only when the note has it.
class JournalKnowledgeTools : public QWidget {
    Q_OBJECT
public:
    using OpenURL = std::function<void(const QUrl &)>;
    using OpenNote = std::function<void(const QUuid &)>;
    using OpenMemo = std::function<void(const MemoID &)>;
    // The relations of a stored note, made by the knowledge workspace; its open actions open a
    // linked note and a linked memo.
    using MakeRelations =
        std::function<QWidget *(const QUuid &entry, OpenNote onOpen, OpenMemo onOpenMemo)>;
    // Which sheets the application can show: a button whose sheet is missing is left out.
    struct Sheets {
        bool board = false;
        bool webClipper = false;
        bool savedViewEditor = false;
        MakeRelations relations;
    };

    JournalKnowledgeTools(Sheets sheets, OpenURL openURL, QWidget *parent = nullptr);

    void setContent(const JournalKnowledgeToolsContent &content);
    const JournalKnowledgeToolsContent &content() const { return m_content; }
    // True when the note has nothing to show here.
    bool isEmpty() const;

Q_SIGNALS:
    void boardRequested();
    void webClipperRequested();
    void savedViewEditorRequested();
    void linkedNoteRequested(const QUuid &note);
    void linkedMemoRequested(const brivalen::MemoID &memo);
    void rebuilt();

private:
    void rebuild();

    Sheets m_sheets;
    OpenURL m_openURL;
    JournalKnowledgeToolsContent m_content;
    bool m_built = false;
    QVBoxLayout *m_layout;
};

} // namespace brivalen

#pragma once

#include "markdown/MarkdownEdit.h"

#include <QString>

#include <optional>

namespace brivalen {

// One formatting command of the editor; `edit` computes its effect on a text and a selection.
class MarkdownAction {
public:
    enum class Kind {
        heading,
        attachedImage,
        paragraph,
        bold,
        italic,
        strike,
        inlineCode,
        codeBlock,
        bullet,
        numbered,
        task,
        toggleTask,
        quote,
        indent,
        outdent,
        link,
        image,
        referenceLink,
        divider,
        table,
        hardBreak,
        escape,
    };

    MarkdownAction(Kind kind)
        : m_kind(kind)
    {
    }
    static MarkdownAction heading(int level) { return MarkdownAction(Kind::heading, level, {}); }
    static MarkdownAction attachedImage(const QString &fileName)
    {
        return MarkdownAction(Kind::attachedImage, 0, fileName);
    }

    Kind kind() const { return m_kind; }
    int level() const { return m_level; }
    QString fileName() const { return m_fileName; }

    bool operator==(const MarkdownAction &) const = default;

    // Nullopt when the selection is not a valid range of whole characters of the text.
    std::optional<MarkdownEdit> edit(const QString &text, TextRange selection) const;

private:
    MarkdownAction(Kind kind, int level, const QString &fileName)
        : m_kind(kind)
        , m_level(level)
        , m_fileName(fileName)
    {
    }

    Kind m_kind;
    int m_level = 0;
    QString m_fileName;
};

} // namespace brivalen

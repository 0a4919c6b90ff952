/*
 * Walks a parsed tree by local name: textAtPath and containsPath both rest on nodeAtPath, which
 * descends through firstChild one step at a time.
 */
#include "core/net/XMLNode.h"

namespace brivalen {

std::vector<XMLNode> XMLNode::childElements(const QString &localName) const
{
    std::vector<XMLNode> found;
    for (const XMLNode &child : children) {
        if (child.name == localName)
            found.push_back(child);
    }
    return found;
}

const XMLNode *XMLNode::firstChild(const QString &localName) const
{
    for (const XMLNode &child : children) {
        if (child.name == localName)
            return &child;
    }
    return nullptr;
}

const XMLNode *XMLNode::nodeAtPath(const QStringList &path) const
{
    // An empty path yields this node itself. There is no backtracking: with two children named a,
    // the path a, b looks for b in the first a only.
    const XMLNode *node = this;
    for (const QString &step : path) {
        node = node->firstChild(step);
        if (!node)
            return nullptr;
    }
    return node;
}

std::optional<QString> XMLNode::textAtPath(const QStringList &path) const
{
    if (const XMLNode *node = nodeAtPath(path))
        return node->text;
    return std::nullopt;
}

bool XMLNode::containsPath(const QStringList &path) const
{
    return nodeAtPath(path) != nullptr;
}

} // namespace brivalen

#include "platform/fiscalkit/LayoutTree.h"

#include <libxml/tree.h>

namespace velta::fiscalkit {

LayoutNode* LayoutNode::Last(const std::string& name) {
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        if ((*it)->schema->name == name)
            return it->get();
    return nullptr;
}

LayoutNode* LayoutNode::Add(const SchemaNode* child) {
    const int index = schema->Index(child->name);
    auto at = children.end();
    while (at != children.begin() && (*(at - 1))->order > index)
        --at;
    auto node = std::make_unique<LayoutNode>();
    node->schema = child;
    node->order = index;
    return children.insert(at, std::move(node))->get();
}

std::vector<std::string> SplitLayoutPath(std::string_view path) {
    std::vector<std::string> parts;
    std::size_t from = 0;
    while (from <= path.size()) {
        const std::size_t slash = path.find('/', from);
        const std::size_t end = slash == std::string_view::npos ? path.size() : slash;
        parts.emplace_back(path.substr(from, end - from));
        from = end + 1;
    }
    return parts;
}

std::string LayoutAttrName(const std::string& segment) {
    return !segment.empty() && segment[0] == '@' ? segment.substr(1) : segment;
}

void EmitLayoutNode(const LayoutNode& node, xmlNode* into, xmlNs* ns) {
    for (const auto& child : node.children) {
        const xmlChar* name = reinterpret_cast<const xmlChar*>(child->schema->name.c_str());
        if (child->schema->attribute) {
            xmlNewProp(into, name, reinterpret_cast<const xmlChar*>(child->value.c_str()));
        } else if (child->leaf) {
            xmlNewTextChild(into, ns, name, reinterpret_cast<const xmlChar*>(child->value.c_str()));
        } else {
            EmitLayoutNode(*child, xmlNewChild(into, ns, name, nullptr), ns);
        }
    }
}

std::string LayoutValue(const LayoutNode& root, std::initializer_list<const char*> path) {
    const LayoutNode* at = &root;
    for (const char* p : path) {
        const LayoutNode* next = nullptr;
        for (const auto& c : at->children)
            if (c->schema->name == p)
                next = c.get();
        if (!next)
            return {};
        at = next;
    }
    return at->value;
}

}  // namespace velta::fiscalkit

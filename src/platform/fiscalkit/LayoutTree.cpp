/*
 * Holds a document as a tree of nodes tied to schema elements, fills it from slash-separated paths
 * and writes it out as libxml2 nodes. A path is split, walked down step by step and ended by a new
 * child, which is inserted by its schema position. Since the walk reuses the last instance of each
 * name, a field that follows a repeated group lands in the newest one. The key check reads the
 * finished tree, so the fields must be placed first.
 */
#include "platform/fiscalkit/LayoutTree.h"

#include <libxml/tree.h>

#include "platform/fiscalkit/AccessKey.h"
#include "platform/rtl/Exceptions.h"

namespace velta::fiscalkit {

LayoutNode* LayoutNode::Last(const std::string& name) {
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        if ((*it)->schema->name == name)
            return it->get();
    return nullptr;
}

LayoutNode* LayoutNode::Last(const SchemaNode* child) {
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        if ((*it)->schema == child)
            return it->get();
    return nullptr;
}

LayoutNode* LayoutNode::Add(const SchemaNode* child) {
    return Add(child, schema->Index(child->name));
}

// Steps back over siblings of a higher order, so equal orders keep their arrival order: among 0,
// 2, 2, 5 a new 2 goes just before the 5. Node addresses survive later insertions, because the
// vector shifts the owning pointers and not the nodes.
LayoutNode* LayoutNode::Add(const SchemaNode* child, int index) {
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
    // Including the end position keeps an empty last part: "a/" gives "a" and "", and an empty
    // path gives one empty part. The result therefore has at least one element, which callers
    // using back() and size() - 1 rely on.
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

namespace {

// The callback normally throws with its own context; the second throw keeps the noreturn promise
// if it comes back.
[[noreturn]] void Raise(const LayoutFail& fail, const std::string& what) {
    fail(what);
    throw rtl::Exception(what);
}

}  // namespace

LayoutNode* ReachLayoutPath(LayoutNode& node, const std::vector<std::string>& path,
                            std::size_t from, std::size_t to, const LayoutFail& fail) {
    LayoutNode* at = &node;
    for (std::size_t i = from; i < to; ++i) {
        const SchemaNode* child = at->schema->Child(path[i]);
        if (!child)
            Raise(fail, "o elemento " + path[i] + " não existe em " + at->schema->name);
        LayoutNode* existing = at->Last(path[i]);
        at = existing ? existing : at->Add(child);
    }
    return at;
}

void AddLayoutLeaf(LayoutNode& node, const std::vector<std::string>& path, std::size_t from,
                   const std::string& value, const LayoutFail& fail) {
    // The walk stops before the last segment, because a leaf is added as a new node and not reused
    // like the groups above it.
    LayoutNode* parent = ReachLayoutPath(node, path, from, path.size() - 1, fail);
    const std::string name = LayoutAttrName(path.back());
    const SchemaNode* leaf = parent->schema->Child(name);
    if (!leaf)
        Raise(fail, "o elemento " + name + " não existe em " + parent->schema->name);
    // A second value fails even when it equals the first.
    if (!leaf->repeated && parent->Last(name))
        Raise(fail, "campo repetido");
    LayoutNode* added = parent->Add(leaf);
    added->leaf = true;
    added->value = value;
}

void EmitLayoutNode(const LayoutNode& node, xmlNode* into, xmlNs* ns) {
    for (const auto& child : node.children) {
        const xmlChar* name = reinterpret_cast<const xmlChar*>(child->schema->name.c_str());
        if (child->schema->attribute) {
            xmlNewProp(into, name, reinterpret_cast<const xmlChar*>(child->value.c_str()));
        } else if (child->leaf) {
            // This call escapes characters such as "&" in the value, whereas xmlNewChild would
            // read them as entity references.
            xmlNewTextChild(into, ns, name, reinterpret_cast<const xmlChar*>(child->value.c_str()));
        } else {
            EmitLayoutNode(*child, xmlNewChild(into, ns, name, nullptr), ns);
        }
    }
}

// The inner loop runs to the end, so the last sibling of a name wins, as in Last(). A group
// answers empty text too, since its value is not filled.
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

// Longer text comes back uncut, so an oversized number fails the key comparison instead of
// matching by its tail.
std::string PadLeft(const std::string& text, std::size_t width) {
    return text.size() >= width ? text : std::string(width - text.size(), '0') + text;
}

// The key of the Id attribute must carry the document's own fields.
void CheckLayoutKey(const LayoutNode& root, int line, const std::string& prefix, const char* number,
                    const char* code) {
    const std::string id = LayoutValue(root, {"Id"});
    auto fail = [&](const std::string& what) {
        throw rtl::Exception("TX2 inválido, documento da linha " + std::to_string(line) +
                             ": a chave de acesso \"" + id + "\" " + what);
    };
    // The length is settled first, so the cuts below stay in range: with the prefix "MDFe" the Id
    // has 48 characters.
    if (id.size() != prefix.size() + 44 || id.compare(0, prefix.size(), prefix) != 0)
        fail("não tem o formato " + prefix + " seguido de 44 dígitos");
    const std::string key = id.substr(prefix.size());
    if (!IsValidAccessKey(key))
        fail("tem dígito verificador inválido (esperado " +
             std::string(1, AccessKeyDigit(key.substr(0, 43))) + ")");
    const AccessKeyParts k = SplitAccessKey(key);
    const std::string dhEmi = LayoutValue(root, {"ide", "dhEmi"});
    std::string doc = LayoutValue(root, {"emit", "CNPJ"});
    // An issuer identified by CPF fills the key's 14 places with zeros on the left, three of them
    // for 11 digits.
    if (doc.empty())
        doc = PadLeft(LayoutValue(root, {"emit", "CPF"}), 14);
    // Each row holds empty text when the field agrees, otherwise the key's part for the message. A
    // dhEmi starting "2024-05" gives "2405" to compare with AAMM, and serie "1" is compared as
    // "001".
    const std::pair<std::string, std::string> checks[] = {
        {"cUF", LayoutValue(root, {"ide", "cUF"}) == k.cUF ? "" : k.cUF},
        {"dhEmi",
         dhEmi.size() >= 7 && dhEmi.substr(2, 2) + dhEmi.substr(5, 2) == k.AAMM ? "" : k.AAMM},
        {"CNPJ/CPF do emitente", doc == k.documento ? "" : k.documento},
        {"mod", LayoutValue(root, {"ide", "mod"}) == k.mod ? "" : k.mod},
        {"serie", PadLeft(LayoutValue(root, {"ide", "serie"}), 3) == k.serie ? "" : k.serie},
        {number, PadLeft(LayoutValue(root, {"ide", number}), 9) == k.nNF ? "" : k.nNF},
        {"tpEmis", LayoutValue(root, {"ide", "tpEmis"}) == k.tpEmis ? "" : k.tpEmis},
        {code, PadLeft(LayoutValue(root, {"ide", code}), 8) == k.cNF ? "" : k.cNF},
        {"cDV", LayoutValue(root, {"ide", "cDV"}) == k.cDV ? "" : k.cDV},
    };
    // The first mismatch in table order is the one reported.
    for (const auto& [field, expected] : checks)
        if (!expected.empty())
            fail("não confere com o campo " + field + " (a chave traz " + expected + ")");
}

}  // namespace velta::fiscalkit

#pragma once

// The document tree the TX2 converters build before writing XML: each node
// knows its element of the layout's schema and keeps its children in the
// order the schema fixes, whatever order the fields came in.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/fiscalkit/SchemaModel.h"

typedef struct _xmlNode xmlNode;
typedef struct _xmlNs xmlNs;

namespace velta::fiscalkit {

struct LayoutNode {
    const SchemaNode* schema = nullptr;
    int order = 0;  // the position of its element among its parent's in the schema
    std::string value;
    bool leaf = false;
    std::vector<std::unique_ptr<LayoutNode>> children;

    // The last child of that name, or null.
    LayoutNode* Last(const std::string& name);
    // The last child of that element of the schema, or null.
    LayoutNode* Last(const SchemaNode* child);
    // A new child in the schema's order, after the children of its name.
    LayoutNode* Add(const SchemaNode* child);
    // The same, `order` being the child's position among the schema's
    // children of this node (its Index).
    LayoutNode* Add(const SchemaNode* child, int order);
};

// "a/b/@c" → {"a", "b", "@c"}.
std::vector<std::string> SplitLayoutPath(std::string_view path);
// The name of a path segment without its attribute mark.
std::string LayoutAttrName(const std::string& segment);

// Raises the converter's error for a field or group that does not fit.
using LayoutFail = std::function<void(const std::string& what)>;

// The element at path[from, to) below node, each step the last instance of
// its name, opened where missing; `fail` when the schema has no such child.
LayoutNode* ReachLayoutPath(LayoutNode& node, const std::vector<std::string>& path,
                            std::size_t from, std::size_t to, const LayoutFail& fail);
// A leaf with the value at path[from, end) below node (the steps before the
// last reached as above); a second value of a leaf that does not repeat
// fails.
void AddLayoutLeaf(LayoutNode& node, const std::vector<std::string>& path, std::size_t from,
                   const std::string& value, const LayoutFail& fail);

// Writes the children of node below `into` (attributes, leaves, groups).
void EmitLayoutNode(const LayoutNode& node, xmlNode* into, xmlNs* ns);

// The value of the leaf at that path below root; empty when absent.
std::string LayoutValue(const LayoutNode& root, std::initializer_list<const char*> path);

// Digits padded with zeros on the left to `width`.
std::string PadLeft(const std::string& text, std::size_t width);

// Raises the TX2 error of the document at `line` unless the access key of
// its Id attribute ("NFe"/"CTe"/"MDFe" + 44 digits) carries the document's own
// fields; `number` and `code` name the ide fields of the number and the
// numeric code ("nNF"/"cNF", "nCT"/"cCT").
void CheckLayoutKey(const LayoutNode& root, int line, const std::string& prefix, const char* number,
                    const char* code);

}  // namespace velta::fiscalkit

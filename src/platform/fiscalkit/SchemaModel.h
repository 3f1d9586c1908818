#pragma once

// The content model of a layout, read from its published XSD: for each
// element its children in the order the schema fixes them, which of them
// repeat, the attributes, and the values a code field may take.

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace velta::fiscalkit {

struct SchemaNode {
    std::string name;
    bool attribute = false;
    bool repeated = false;  // maxOccurs above 1
    bool required = false;
    std::vector<std::string> values;            // enumerated values; empty: any
    std::vector<SchemaNode*> children;          // elements and attributes, schema order
    int Index(const std::string& child) const;  // -1 when not a child
    const SchemaNode* Child(const std::string& child) const;
};

class SchemaModel {
public:
    // Reads the XSD file (following its includes in the same folder) and
    // models the element `root` of the named complex type's content, e.g.
    // type "TNFe", element "infNFe"; with an empty type, the schema's
    // top-level element `root` (the modal "rodo"). Raises Exception when it
    // cannot.
    SchemaModel(const std::string& xsdPath, const std::string& type, const std::string& root);
    ~SchemaModel();
    const SchemaNode& Root() const { return *root_; }

private:
    struct Reader;
    std::vector<std::unique_ptr<SchemaNode>> nodes_;
    SchemaNode* root_ = nullptr;
};

}  // namespace velta::fiscalkit

#pragma once

// TX2 → NF-e 4.00 XML: every field line goes to the element its layout id
// names; the schema gives the order of the elements, the groups that repeat
// and the group of a choice that the values select. An unknown field, a
// field outside its group, a key that disagrees with the fields or a
// document the schema rejects is an error naming the line, field or key.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace velta::fiscalkit {

class SchemaModel;
class SchemaValidator;
struct SchemaNode;
class XmlDocument;
struct Tx2Document;

// A field of the layout table with its element path split once: the path
// below infNFe and the element (or attribute) the field fills.
struct NfeFieldPath {
    std::vector<std::string> path;
    std::string element;
    std::size_t star = std::string::npos;  // the step of its choice ("*"), if any
    // The schema's element of each step from infNFe as far as the schema
    // fixes it (up to the choice, if any), with its position among its
    // parent's children.
    std::vector<const SchemaNode*> nodes;
    std::vector<int> orders;
};

class NfeBuilder {
public:
    // schemaFolder: the folder of the NF-e 4.00 schemas (nfe_v4.00.xsd, …).
    explicit NfeBuilder(const std::string& schemaFolder);
    ~NfeBuilder();

    // The NFe elements of the documents of a TX2 text, one after the other,
    // each checked against its key and the schema (the signature aside).
    std::string Convert(std::string_view tx2) const;
    std::string ConvertDocument(const Tx2Document& document) const;
    // The same, and the tree the text was written from into `built` (its
    // root the NFe element), for a caller that goes on to sign it.
    std::string ConvertDocument(const Tx2Document& document, XmlDocument& built) const;

    const SchemaValidator& NfeSchema() const { return *nfe_; }
    const SchemaModel& Model() const { return *model_; }

private:
    std::unique_ptr<SchemaModel> model_;
    std::unique_ptr<SchemaValidator> nfe_;
    // The layout table's paths, in the table's order.
    std::vector<NfeFieldPath> paths_;
};

// The schema folder the kit uses: the setting when given, else the
// installed layouts.
// settings: the INI file that named `configured`, for the error.
std::string NfeSchemaFolder(const std::string& configured, const std::string& settings = {});

}  // namespace velta::fiscalkit

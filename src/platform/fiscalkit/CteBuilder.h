#pragma once

// TX2 → CT-e 4.00 XML. The kit's CT-e TX2 is a header line ("Formato=tx2"),
// the main record ("incluirCTe" … "salvarCTe") and its groups, each record
// framed by "incluir" + name and "salvar" + name and holding "tag_number=value"
// lines; a group may hold groups of its own (idDocAntEle inside emiDocAnt).
// The schema gives the order of the elements; an unknown field or group, a
// key that disagrees with the fields or a document the schema rejects is an
// error naming the line, field or key.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace velta::fiscalkit {

class SchemaModel;
class SchemaValidator;

struct CteTx2Field {
    std::string name;  // as written
    std::string tag;   // before the last "_"
    std::string id;    // after the last "_"
    std::string value;
    int line = 0;
};

struct CteTx2Record {
    std::string name;  // "CTe", "InfNFe", "ObsCont", … as written
    int line = 0;
    std::vector<CteTx2Field> fields;
    std::vector<CteTx2Record> groups;
};

// The CT-e records of a TX2 text: the main records, each with the groups
// written after it. A record left open, a field outside a record or a
// closing line without its opening raises Exception naming the line.
std::vector<CteTx2Record> ParseTx2Cte(std::string_view text);
// The same reading for the main records named `main` ("enviMDFe"); with
// plainFields, fields without a layout number ("idLote=") are kept with an
// empty id.
std::vector<CteTx2Record> ParseTx2Records(std::string_view text, const std::string& main,
                                          bool plainFields);

class CteBuilder {
public:
    // schemaFolder: the folder of the CT-e 4.00 schemas (cte_v4.00.xsd, …).
    explicit CteBuilder(const std::string& schemaFolder);
    ~CteBuilder();

    // The CTe elements of the documents of a TX2 text, one after the other,
    // each checked against its key and the schema (the signature aside).
    std::string Convert(std::string_view tx2) const;
    std::string ConvertDocument(const CteTx2Record& document) const;

    const SchemaValidator& CteSchema() const { return *cte_; }

private:
    std::unique_ptr<SchemaModel> model_;
    std::unique_ptr<SchemaValidator> cte_;
};

// The CT-e 4.00 schema folder the kit uses: the setting when given, else the
// installed layouts.
// settings: the INI file that named `configured`, for the error.
std::string CteSchemaFolder(const std::string& configured, const std::string& settings = {});

}  // namespace velta::fiscalkit

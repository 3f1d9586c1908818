#pragma once

// TX2 → MDF-e 3.00 XML. The kit's MDF-e TX2 is a header line
// ("Formato=tx2"), the main record ("incluirenviMDFe" … "salvarenviMDFe",
// with the batch lines "idLote=" and "versao=") and the groups written after
// it, the documents of an unloading municipality inside its group and the
// endorsements inside their insurance. The road modal's groups make the
// "rodo" element inside infModal, checked against the modal's own schema.
// An unknown field or group, a group the 3.00 layout has no place for, a key
// that disagrees with the fields or a document a schema rejects is an error
// naming the line, field or key.

#include <memory>
#include <string>
#include <string_view>

namespace velta::fiscalkit {

class SchemaModel;
class SchemaValidator;

class MdfeBuilder {
public:
    // schemaFolder: the folder of the MDF-e 3.00 schemas (mdfe_v3.00.xsd, …).
    explicit MdfeBuilder(const std::string& schemaFolder);
    ~MdfeBuilder();

    // The MDFe elements of the documents of a TX2 text, one after the other.
    std::string Convert(std::string_view tx2) const;

private:
    std::unique_ptr<SchemaModel> model_;
    std::unique_ptr<SchemaModel> rodo_;
    std::unique_ptr<SchemaValidator> mdfe_;
    std::unique_ptr<SchemaValidator> rodoSchema_;
};

// The MDF-e 3.00 schema folder the kit uses: the setting when given, else
// the installed layouts.
// settings: the INI file that named `configured`, for the error.
std::string MdfeSchemaFolder(const std::string& configured, const std::string& settings = {});

}  // namespace velta::fiscalkit

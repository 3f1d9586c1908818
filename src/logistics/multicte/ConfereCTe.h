#pragma once

// A CT-e the MultiCTe service returned is data until checked: before it is
// registered among the received documents its access key must be a valid
// 44-digit key equal to the one the service named, its signature must
// verify, and a document of layout 4.00 must be valid against the CT-e 4.00
// schemas. The CT-e may come bare (CTe) or as its process document
// (cteProc).

#include <memory>
#include <string>
#include <string_view>

namespace velta::fiscalkit {
class SchemaValidator;
}

namespace velta::logistics::multicte {

// The versao of the document's infCte ("" when there is none).
std::string VersaoCTe(std::string_view xml);

class TConfereCTe {
public:
    // schemaFolder: the CT-e 4.00 schemas (the kit's folder when empty).
    explicit TConfereCTe(std::string schemaFolder = {});
    ~TConfereCTe();
    TConfereCTe(const TConfereCTe&) = delete;
    TConfereCTe& operator=(const TConfereCTe&) = delete;

    // Raises rtl::Exception naming what failed and the key.
    void Confere(std::string_view xml, const std::string& chave);

private:
    std::string pasta_;
    std::unique_ptr<fiscalkit::SchemaValidator> cte_, proc_;
};

}  // namespace velta::logistics::multicte

#pragma once

// The unattended import of a MultiCTe CT-e as an inbound invoice, shared by
// the inbound list's "Multi CTe" tab and the freight console's "Resolve":
// the CT-e is checked and loaded into a newest import form first (any layout
// but 3.00 and 4.00 refused), then a CT-e 3.00 is saved through the newest
// import form and any other through the previous-version form, each driven
// without being shown (ImportacaoMultiCTe set: their refusals are errors)
// and released whatever happens.

#include <functional>
#include <string>

#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"

namespace velta::ui {
class Component;
}

namespace velta::inbound {

struct TImportacaoMultiCte {
    velta::ui::Component* dono = nullptr;  // owner of the import forms
    double empresa = 0;
    std::string ufEmpresa;
    std::string chave;
    std::string xml;
    rtl::TDateTime emissao = 0;  // the issue date of the import form
    rtl::TDateTime entrada = 0;  // its entry date
    double categoria = 0;
    // The accounting data configured for MultiCTe (newest form only).
    double conta = 0, objetoCusto = 0;
    std::string descricaoConta, descricaoObjetoCusto;
};

// The CT-e could not be loaded: "Erro ao importar XML: " + the reason +
// " - Chave de Acesso: " + K.
class ECargaMultiCte : public rtl::Exception {
public:
    using rtl::Exception::Exception;
};

// ECargaMultiCte when the CT-e cannot be loaded (its layout, schema or
// signature); then the save's own errors as they come. While it runs, errors that reach the
// application go to `notifica` instead of a box.
void ImportaCTeMultiCte(const TImportacaoMultiCte& dados,
                        const std::function<void(const std::string&)>& notifica);

// The layout version of a CT-e process document ("" when it has none).
std::string VersaoCTeMultiCte(const std::string& xml);

}  // namespace velta::inbound

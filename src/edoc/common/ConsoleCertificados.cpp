// The consoles' certificates command: the certificate and guide dialog for
// each selected document.

#include "edoc/common/ConsoleCertificados.h"

#include "platform/db/dataset/Query.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/Form.h"
#include "platform/ui/FormRegistry.h"

using namespace velta;
using namespace velta::ui;

namespace {

// The dialog lives with the print layouts, above the consoles: it is found
// among the program's registered forms.
FormFactory FabricaDialogo() {
    for (const FormClass& c : RegisteredFormClasses())
        if (c.name == "TF_Rel_Nota_Avulsa_Certificado_Inspecao")
            return c.create;
    return nullptr;
}

}  // namespace

void ImprimeCertificadosSelecao(Component& console, db::Query& selecao) {
    const FormFactory cria = FabricaDialogo();
    if (cria == nullptr)
        throw rtl::Exception(
            "A impressão de certificados e guias de trânsito não está disponível nesta versão.");
    for (selecao.First(); !selecao.Eof(); selecao.Next()) {
        Owned<Form> dialogo(cria(&console));
        dialogo->ShowModal();
    }
}

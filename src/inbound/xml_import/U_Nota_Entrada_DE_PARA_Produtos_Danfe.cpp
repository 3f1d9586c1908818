// "&DANFE" of the legacy import: the access key typed in the source dialog
// asked of the fiscal document server its HTTP client talks to.

#include "inbound/xml_import/DanfeServidor.h"
#include "inbound/xml_import/U_Nota_Entrada_DE_PARA_Produtos.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StrUtils.h"

using namespace velta;

void TF_Nota_Entrada_DE_PARA_Produtos::btnPreviewClick(ui::Component*) {
    if (Origem == nullptr || rtl::Trim(Origem->Servidor).empty())
        throw rtl::Exception("O servidor de documentos fiscais não está configurado.");
    std::string base = rtl::Trim(Origem->Servidor);
    while (!base.empty() && base.back() == '/')
        base.pop_back();
    inbound::AbreDanfeServidor(base, Origem->Usuario, Origem->Senha, {},
                               rtl::Trim(Origem->ChaveAcesso));
}

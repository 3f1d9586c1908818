// The wizard's receivable-title step: a new title of the return in the
// title detail.

#include "logistics/returns/TituloReceberDevolucao.h"
#include "logistics/returns/U_DevolucaoMercadoriaAssistente.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FormRegistry.h"

using namespace velta::ui;

void TF_DevolucaoMercadoriaAssistente::B_TituloReceberClick(Component*) {
    Owned<Form> tela;
    for (const FormClass& c : RegisteredFormClasses())
        if (c.name == "TF_Titulo_Receber_Novo")
            tela = Owned<Form>(c.create(this));
    auto* lista = dynamic_cast<ITituloReceberDevolucao*>(tela.get());
    if (lista == nullptr) {
        MessageBox(
            "A lista de títulos a receber (TF_Titulo_Receber_Novo) não está disponível "
            "nesta versão.",
            ".:: Informação ::.", MB_OK | MB_ICONINFORMATION);
        return;
    }
    struct Modo {
        bool& flag;
        ~Modo() { flag = false; }
    } modo{titulo_devolucao};
    titulo_devolucao = true;
    lista->NovoTituloDevolucao();
    B_Avancar7.SetEnabled(true);
}

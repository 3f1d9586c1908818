// The wizard's settlement step: the return's client's titles in the
// settlement screen, in return mode.

#include "logistics/returns/ContextoDevolucao.h"
#include "logistics/returns/LiquidacaoDevolucao.h"
#include "logistics/returns/U_DevolucaoMercadoriaAssistente.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FormRegistry.h"

using namespace velta::ui;

// Opens the screen registered as TF_Recebimento_Titulo and hands it the return through the
// ILiquidacaoDevolucao interface, with true for operation 0 or 1 at abrangencia 1.
void TF_DevolucaoMercadoriaAssistente::B_BaixaTituloClick(Component*) {
    // Its destructor runs on every way out, the early return included, so page 3 can be left
    // forward without a settlement screen too.
    struct Depois {
        TF_DevolucaoMercadoriaAssistente& w;
        ~Depois() {
            w.B_Voltar3.SetEnabled(false);
            w.B_Avancar3.SetEnabled(true);
        }
    } depois{*this};
    Owned<Form> tela;
    for (const FormClass& c : RegisteredFormClasses())
        if (c.name == "TF_Recebimento_Titulo")
            tela = Owned<Form>(c.create(this));
    // The cast gives null both when no form class had that name and when the form lacks the
    // interface.
    auto* liquidacao = dynamic_cast<ILiquidacaoDevolucao*>(tela.get());
    if (liquidacao == nullptr) {
        MessageBox(
            "A tela de liquidação de títulos (TF_Recebimento_Titulo) não está disponível nesta "
            "versão.",
            ".:: Informação ::.", MB_OK | MB_ICONINFORMATION);
        return;
    }
    const int operacao = contexto->operacaoDevolucao;
    liquidacao->LiquidaDevolucao(*contexto,
                                 (operacao == 0 || operacao == 1) && contexto->abrangencia == 1);
}

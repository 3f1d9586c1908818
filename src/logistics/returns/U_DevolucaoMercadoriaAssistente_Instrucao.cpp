// The wizard's instruction steps: the returned order's titles in the
// collection-instruction screen, in return mode.

#include "logistics/returns/InstrucaoDevolucao.h"
#include "logistics/returns/U_DevolucaoMercadoriaAssistente.h"
#include "platform/ui/FormRegistry.h"

using namespace velta::ui;

// Disables B_TituloPagar, finds the screen registered as TF_Instrucao_Titulo and passes it what
// PreparaInstrucao worked out for the page. Page 2 means the integral case; other pages are
// handled as not integral.
void TF_DevolucaoMercadoriaAssistente::InstrucaoClick(int pagina) {
    const bool integral = pagina == 2;
    struct Depois {
        TF_DevolucaoMercadoriaAssistente& w;
        bool integral;
        // Runs on every exit, so the wizard can go on when no screen is found. The integral case
        // touches the buttons of page 2; the other case opens the way on from pages 1, 5 and 9
        // together.
        ~Depois() {
            if (integral) {
                w.B_Voltar2.SetEnabled(false);
                w.B_Avancar2.SetEnabled(true);
                return;
            }
            for (Button* b : {&w.B_Avancar1, &w.B_Avancar5, &w.B_Avancar9})
                b->SetEnabled(true);
            w.B_Voltar1.SetEnabled(false);
            w.B_Voltar9.SetEnabled(false);
        }
    } depois{*this, integral};
    B_TituloPagar.SetEnabled(false);
    Owned<Form> tela;
    for (const FormClass& c : RegisteredFormClasses())
        if (c.name == "TF_Instrucao_Titulo")
            tela = Owned<Form>(c.create(this));
    auto* instrucao = dynamic_cast<IInstrucaoDevolucao*>(tela.get());
    if (instrucao == nullptr)
        return;
    const PreparoInstrucao preparo = PreparaInstrucao(integral);
    instrucao->InstrucaoDevolucao(*contexto, preparo.sqlTitulos, preparo.sequencialPedido,
                                  preparo.codigoInstrucao, preparo.descricaoInstrucao, integral);
}

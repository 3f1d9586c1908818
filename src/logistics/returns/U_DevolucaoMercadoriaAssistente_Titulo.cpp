// The wizard's title steps: a new receivable title of the return in the
// title detail, and the payable title that pays the return back to the
// client, linked to the return.

#include "framework/global/DataBaseAccess.h"
#include "logistics/returns/ContextoDevolucao.h"
#include "logistics/returns/TituloPagarDevolucao.h"
#include "logistics/returns/TituloReceberDevolucao.h"
#include "logistics/returns/U_DevolucaoMercadoriaAssistente.h"
#include "platform/db/Database.h"
#include "platform/db/Params.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FormRegistry.h"

using namespace velta;
using namespace velta::ui;

namespace {

// These captions alternate on the wizard's forward buttons: "&Concluir" once a payable title
// exists, "&Avançar" until then.
constexpr const char* kConcluirTitulo = "&Concluir";
constexpr const char* kAvancarTitulo = "&Avançar";

// Looks the form class up by its registered name and creates it for the given owner. With no match
// the result is empty, and the dynamic_cast in both callers then yields null, so a form that is
// not registered and one lacking the needed interface take the same branch.
Owned<Form> TelaRegistrada(const char* classe, Component* dono) {
    Owned<Form> tela;
    for (const FormClass& c : RegisteredFormClasses())
        if (c.name == classe)
            tela = Owned<Form>(c.create(dono));
    return tela;
}

}  // namespace

void TF_DevolucaoMercadoriaAssistente::B_TituloReceberClick(Component*) {
    Owned<Form> tela = TelaRegistrada("TF_Titulo_Receber_Novo", this);
    auto* lista = dynamic_cast<ITituloReceberDevolucao*>(tela.get());
    if (lista == nullptr) {
        MessageBox(
            "A lista de títulos a receber (TF_Titulo_Receber_Novo) não está disponível "
            "nesta versão.",
            ".:: Informação ::.", MB_OK | MB_ICONINFORMATION);
        return;
    }
    // The guard clears titulo_devolucao however NovoTituloDevolucao ends, including by an
    // exception. Being declared after tela, it is destroyed first, so the flag is already false
    // when the form is released.
    struct Modo {
        bool& flag;
        ~Modo() { flag = false; }
    } modo{titulo_devolucao};
    titulo_devolucao = true;
    lista->NovoTituloDevolucao();
    // Reached only when NovoTituloDevolucao returns normally; an exception leaves B_Avancar7 as it
    // was.
    B_Avancar7.SetEnabled(true);
}

// Runs the payable title step for one wizard page and then sets that page's buttons. The
// adjustment sits in a destructor, so it also happens when LancaTituloPagar throws.
void TF_DevolucaoMercadoriaAssistente::TituloPagarClick(int pagina) {
    struct Depois {
        TF_DevolucaoMercadoriaAssistente& w;
        int pagina;
        ~Depois() { w.AjustaAposTituloPagar(pagina); }
    } depois{*this, pagina};
    // Cleared before the attempt, so that a missing form or a failure reads as "no title" in
    // AjustaAposTituloPagar instead of showing an earlier result.
    gerou_titulo = 0;
    LancaTituloPagar();
}

void TF_DevolucaoMercadoriaAssistente::LancaTituloPagar() {
    Owned<Form> tela = TelaRegistrada("TF_Titulo_Pagar", this);
    auto* lista = dynamic_cast<ITituloPagarDevolucao*>(tela.get());
    if (lista == nullptr)
        return;
    // The title and the row that ties it to the return stay together: a
    // failure of either takes both back, and the return's own transaction
    // goes on.
    db::Database::Savepoint etapa(framework::DataBase());
    const double titulo = lista->LancaTituloDevolucao(
        contexto->empresa.IsNullOrEmpty() ? 0 : contexto->empresa.AsFloat(),
        contexto->fornecedorDevolucao, contexto->valorDevolucao);
    tela.reset();
    // Zero means no title was made: no link row is inserted, the savepoint is still kept and
    // gerou_titulo stays 0. With a title 5012, the row pairs 5012 with the current
    // idDevolucaoPedido.
    if (titulo != 0) {
        db::Params p;
        p.CreateParam("ID_DEVOLUCAO_PEDIDO").SetAsFloat(contexto->idDevolucaoPedido);
        p.CreateParam("SEQUENCIAL_TITULO_PAGAR").SetAsFloat(titulo);
        framework::Execute(
            "INSERT /* PRG #5123 */ INTO VELTA_VEN.DEVOLUCAO_PEDIDO_PAGAR"
            " (ID_DEVOLUCAO_PEDIDO_PAGAR, ID_DEVOLUCAO_PEDIDO, SEQUENCIAL_TITULO_PAGAR)"
            " VALUES (VELTA_VEN.SQ_DEVOLUCAO_PEDIDO_PAGAR.NEXTVAL, :ID_DEVOLUCAO_PEDIDO,"
            " :SEQUENCIAL_TITULO_PAGAR)",
            p);
    }
    etapa.Keep();
    // Set only after Keep, so a failed insert of the link row leaves gerou_titulo at 0 and the
    // buttons do not report a title that was taken back.
    gerou_titulo = titulo;
}

// Handles pages 0, 9 and 11; another page number changes nothing. Once a title exists, going back
// is disabled on all three, since the step would otherwise be repeated with the title already
// made.
void TF_DevolucaoMercadoriaAssistente::AjustaAposTituloPagar(int pagina) {
    const bool gerou = gerou_titulo != 0;
    switch (pagina) {
        case 0:
            B_Avancar0.SetCaption(gerou ? kConcluirTitulo : kAvancarTitulo);
            B_Avancar0.SetEnabled(true);
            for (Button* b : {&B_Voltar0, &B_Cancelar0, &B_AtualizaPedido})
                b->SetEnabled(!gerou);
            break;
        case 9:
            for (Button* b : {&B_Voltar9, &B_Cancelar9, &B_AtualizaPedido})
                b->SetEnabled(!gerou);
            B_Avancar9.SetEnabled(true);
            B_Instrucao9.SetEnabled(false);
            // One payable title per return.
            B_TituloPagar.SetEnabled(!gerou);
            break;
        case 11:
            B_Avancar11.SetCaption(gerou ? kConcluirTitulo : kAvancarTitulo);
            for (Button* b : {&B_Avancar11, &B_Cancelar11})
                b->SetEnabled(true);
            B_Voltar11.SetEnabled(!gerou);
            break;
        default:
            break;
    }
}

// The list and the goods returns: a title touched by a return opens the
// return's detail view, and that view shows the title read-only here.

#include "framework/global/Controls.h"
#include "logistics/returns/U_AprovacaoTituloPagarDetalhe.h"
#include "platform/db/dataset/Field.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "receivables/U_Titulo_Receber_Novo.h"
#include "receivables/U_Titulo_Receber_Novo_Detalhe.h"

using namespace velta;
using namespace velta::ui;

void TF_Titulo_Receber_Novo::VisualizaTituloDevolucao(double empresa, double titulo) {
    if (!Q_Empresa.Active())
        Q_Empresa.Open();
    AbreTitulo(empresa, titulo);
    TF_Titulo_Receber_Novo_Detalhe& detalhe = *F_Titulo_Receber_Novo_Detalhe;
    HabilitaControles(detalhe, false);
    detalhe.B_Sair.SetEnabled(true);
    detalhe.Novo1.SetVisible(false);
    detalhe.B_GerarParcelas.SetVisible(false);
    detalhe.AdrockDBRadioGroup1.SetReadOnly(true);
    detalhe.Grava1.SetVisible(false);
    B_Altera.Click();
}

void TF_Titulo_Receber_Novo::DetalhesDevolucao1Click(Component*) {
    if (!Q_Titulo_Receber.Active() || Q_Titulo_Receber.IsEmpty())
        return;
    // The title list hands its company and title datasets to the view; the
    // view reads the title's return order itself.
    Owned<TF_AprovacaoTituloPagarDetalhe> tela(Create<TF_AprovacaoTituloPagarDetalhe>(this));
    F_AprovacaoTituloPagarDetalhe = tela.get();
    struct Limpa {
        ~Limpa() { F_AprovacaoTituloPagarDetalhe = nullptr; }
    } limpa;
    tela->titulo_historico = false;
    tela->listaEmpresa = &Q_Titulo_Receber;
    tela->listaTitulos = &Q_Titulo_Receber;
    tela->ShowModal();
}

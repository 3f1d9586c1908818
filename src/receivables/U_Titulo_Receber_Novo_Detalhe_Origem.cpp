// A new origin chosen for the title: a forecast names no client yet, a
// billed title shows its origin document, and the issuer of any other
// title is typed only where the installation uses issuers. The account
// number follows the bank.

#include "framework/global/Lookups.h"
#include "platform/db/dataset/Field.h"
#include "platform/db/dataset/Query.h"
#include "platform/rtl/SysUtils.h"
#include "receivables/U_Titulo_Receber_Novo_Detalhe.h"

using namespace velta;
using namespace velta::ui;

namespace {

// The choices by position.
constexpr int kPrevisoes = 1;
constexpr int kFaturamento = 2;

void Usavel(DBEdit& edit, bool usavel, bool pintado) {
    edit.SetEnabled(usavel);
    if (pintado)
        edit.SetColor(usavel ? clWindow : clBtnFace);
}

}  // namespace

void TF_Titulo_Receber_Novo_Detalhe::AdrockDBRadioGroup1Change(Component*) {
    const int origem = AdrockDBRadioGroup1.ItemIndex();
    for (TCampo* c : {&DBEdit2, &DBEdit3})
        c->edit.SetEnabled(true);
    B_PesquisaCliente.SetEnabled(true);
    B_PesquisaEmpenho.SetEnabled(true);
    if (origem == kPrevisoes && MainTable != nullptr && Editando()) {
        MainTable->FieldByName("CODIGO_CLIENTE").Clear();
        MainTable->FieldByName("RAZAO_SOCIAL_CLIENTE").Clear();
    }
    const bool documento = origem == kFaturamento;
    DBEdit_Documento.edit.SetVisible(documento);
    DBEdit_Documento.rotulo.SetVisible(documento);
    bool emitente = true;
    if (origem != kPrevisoes && origem != kFaturamento) {
        const std::string uso =
            rtl::Trim(rtl::VarToStr(ValorConfiguracao("UTILIZA_EMITENTE_TITULO")));
        emitente = !uso.empty() && uso != "0";
    }
    Usavel(DBEdit14.edit, emitente, origem == kFaturamento);
    B_PesquisaEmitente.SetEnabled(emitente);
    Usavel(DBEdit27.edit, true, origem == kFaturamento);
    B_PesquisaBanco.SetVisible(true);
    // The account number goes with the bank.
    const bool banco = DBEdit27.edit.Enabled();
    DBEdit_Conta.edit.SetEnabled(banco);
    DBEdit_Conta.edit.SetColor(DBEdit27.edit.Color());
    B_PesquisaConta.SetEnabled(DBEdit_Conta.edit.Enabled());
    ConfiguraAprovacao();
}

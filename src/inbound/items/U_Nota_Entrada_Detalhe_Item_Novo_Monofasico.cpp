// The item form's monophasic fuel tab: which ICMS and monophasic fields
// each monophasic CST opens, the tab's release boxes, and the retained-ST
// format chosen on the ICMS ST tab.

#include <string>

#include "framework/global/InboundTax.h"
#include "inbound/header/U_Nota_Entrada_Detalhe_Novo.h"
#include "inbound/items/CamposItem.h"
#include "inbound/items/U_Nota_Entrada_Detalhe_Item_Novo.h"
#include "inbound/rules/ValidacoesImpostoEntrada.h"

using namespace velta;
using namespace velta::ui;
using inbound_items::Escreve;

namespace {

// What a monophasic code does to one control.
enum class Estado { Mesmo, Liga, Desliga, Caixa, Manual };

// The states of one control under the codes 02, 15, 53, 61 and under a CST
// that is not monophasic.
struct Linha {
    // Held as the base type so that edits and check boxes share one table; the styling pass picks
    // the edits out again with dynamic_cast.
    Control* controle;
    // Must be set on a row that uses Caixa, because that state dereferences it without a test;
    // rows without that state pass nullptr.
    DBCheckBox* caixa;  // the release box of a Caixa state
    Estado estados[5];
};

// Gives the index into estados, or -1 for a code that has no column. Column 4 is not returned
// here, as HabilitaCamposMonofasico picks it itself, so a further code would need a case here and
// a further entry in each row of the table.
int Coluna(const std::string& codigo) {
    if (codigo == "02")
        return 0;
    if (codigo == "15")
        return 1;
    if (codigo == "53")
        return 2;
    if (codigo == "61")
        return 3;
    return -1;
}

// Released styling of a box-governed monophasic edit.
void Liberacao(DBEdit& e, bool liberado) {
    e.SetColor(liberado ? kCorLiberado : clMenu);
    ui::Font f = e.Font();
    f.FontColor = liberado ? clBlack : clGray;
    e.SetFont(f);
}

}  // namespace

// Works in two passes over one table: the first sets which controls are enabled, the second
// colours the edits from the result. The passes must stay in this order, since the colours and the
// two dependent controls between them read the enabled state just set.
void TF_Nota_Entrada_Detalhe_Item_Novo::HabilitaCamposMonofasico(const std::string& codigo) {
    const bool monofasico = CSTMonofasica(Texto("CODIGO_SITUACAO_TRIBUTARIA"));
    // With a monophasic CST and the code "61" the column is 3. With any other CST the code is
    // ignored and column 4 applies.
    const int coluna = monofasico ? Coluna(codigo) : 4;
    // A monophasic CST with an unlisted code leaves the controls as they were.
    if (coluna < 0)
        return;
    const bool automatico = vImpostoEntradaAutomatico;
    const bool boletim = cabecalho_ != nullptr && cabecalho_->solicita_boletim_ocorrencia == 1;
    using E = Estado;
    // Built on each call because some entries depend on the current flags: under code 15, DBEdit16
    // is closed when boletim is true, and otherwise open only while automatico is false.
    const Linha linhas[] = {
        {&DBEdit4,
         nullptr,
         {E::Mesmo, E::Mesmo, E::Mesmo, automatico ? E::Desliga : E::Mesmo, E::Manual}},
        {&DBEdit43, nullptr, {E::Mesmo, E::Mesmo, E::Mesmo, E::Desliga, E::Liga}},
        {&chkLiberadaBaseICMS, nullptr, {E::Liga, E::Liga, E::Liga, E::Desliga, E::Mesmo}},
        {&DBEdit16,
         nullptr,
         {E::Desliga, boletim ? E::Desliga : E::Manual, E::Desliga, E::Desliga, E::Mesmo}},
        {&edtIcmsDiferido, nullptr, {E::Desliga, E::Desliga, E::Manual, E::Desliga, E::Mesmo}},
        {&Edt_AliquotaDesoneracao,
         nullptr,
         {E::Desliga, E::Desliga, E::Desliga, E::Desliga, E::Liga}},
        {&Edt_ValorDesoneracao, nullptr, {E::Desliga, E::Desliga, E::Desliga, E::Desliga, E::Liga}},
        {&Edt_ValorIcmsDestacadoNfe,
         nullptr,
         {E::Desliga, E::Desliga, E::Desliga, E::Desliga, E::Mesmo}},
        {&CkB_Libera_qBCMonoReten,
         nullptr,
         {E::Desliga, E::Liga, E::Desliga, E::Desliga, E::Mesmo}},
        {&CkB_LiberavICMSMonoReten,
         nullptr,
         {E::Desliga, E::Liga, E::Desliga, E::Desliga, E::Mesmo}},
        {&BEdt_qBCMonoReten,
         &CkB_Libera_qBCMonoReten,
         {E::Desliga, E::Caixa, E::Caixa, E::Caixa, E::Desliga}},
        {&Edt_vICMSMonoReten,
         &CkB_LiberavICMSMonoReten,
         {E::Desliga, E::Caixa, E::Caixa, E::Caixa, E::Desliga}},
        {&Edt_PercentualDestino,
         nullptr,
         {E::Desliga, E::Manual, E::Desliga, E::Desliga, E::Desliga}},
        {&BEdt_adRemICMSReten,
         nullptr,
         {E::Desliga, E::Manual, E::Desliga, E::Desliga, E::Desliga}},
        {&CkB_LiberaqBCMonoRet, nullptr, {E::Desliga, E::Desliga, E::Desliga, E::Liga, E::Mesmo}},
        {&CkB_LiberavICMSMonoRet, nullptr, {E::Desliga, E::Desliga, E::Desliga, E::Liga, E::Mesmo}},
        {&Edt_qBCMonoRet,
         &CkB_LiberaqBCMonoRet,
         {E::Desliga, E::Caixa, E::Caixa, E::Caixa, E::Desliga}},
        {&Edt_vICMSMonoRet,
         &CkB_LiberavICMSMonoRet,
         {E::Desliga, E::Caixa, E::Caixa, E::Caixa, E::Desliga}},
        {&Edt_adRemICMSRet, nullptr, {E::Desliga, E::Desliga, E::Desliga, E::Manual, E::Desliga}},
    };
    for (const Linha& l : linhas) {
        switch (l.estados[coluna]) {
            case E::Mesmo:
                break;
            case E::Liga:
                l.controle->SetEnabled(true);
                break;
            case E::Desliga:
                l.controle->SetEnabled(false);
                break;
            case E::Caixa:
                // Looks at the tick and not at whether the box is enabled: under code 53 the boxes
                // are closed, yet a ticked one still leaves its edit open.
                l.controle->SetEnabled(l.caixa->Checked());
                break;
            case E::Manual:
                l.controle->SetEnabled(!automatico);
                break;
        }
    }
    // Without a monophasic CST the exemption box follows the reduction edit.
    if (coluna == 4)
        chkLiberadaValorDesoneracao.SetEnabled(DBEdit16.Enabled());
    else
        chkLiberadaValorDesoneracao.SetEnabled(false);
    // Read after the loop, as it copies the state the loop has just given to
    // Edt_PercentualDestino.
    RdG_MotivoReducaoAdRem.SetEnabled(Edt_PercentualDestino.Enabled());

    // This edit greys to clBtnFace instead of clMenu, so the loop below skips it.
    DBEdit4.SetColor(DBEdit4.Enabled() ? clWindow : clBtnFace);
    for (const Linha& l : linhas) {
        auto* e = dynamic_cast<DBEdit*>(l.controle);
        if (e == nullptr || e == &DBEdit4)
            continue;
        const bool retencao = e == &BEdt_qBCMonoReten || e == &Edt_vICMSMonoReten;
        const bool retido = e == &Edt_qBCMonoRet || e == &Edt_vICMSMonoRet;
        // The released styling is used where the box itself can be clicked, code 15 for the first
        // pair and code 61 for the second; elsewhere the colour follows the enabled state.
        if ((coluna == 1 && retencao) || (coluna == 3 && retido))
            Liberacao(*e, l.caixa->Checked());
        else
            e->SetColor(e->Enabled() ? clWindow : clMenu);
    }
}

// One handler serves four release boxes and tells them apart by the data field they are bound to,
// so renaming a field there means renaming it here too.
void TF_Nota_Entrada_Detalhe_Item_Novo::CkB_Libera_qBCMonoRetenClick(Component* Sender) {
    if (!ItemEditando())
        return;
    auto* caixa = dynamic_cast<DBCheckBox*>(Sender);
    if (caixa == nullptr)
        return;
    const std::string campo = caixa->DataField();
    DBEdit* governado = nullptr;
    if (campo == "LIBERA_QBCMONORETEN")
        governado = &BEdt_qBCMonoReten;
    else if (campo == "LIBERA_VICMSMONORETEN")
        governado = &Edt_vICMSMonoReten;
    else if (campo == "LIBERA_QBCMONORET")
        governado = &Edt_qBCMonoRet;
    else if (campo == "LIBERA_VICMSMONORET")
        governado = &Edt_vICMSMonoRet;
    if (governado == nullptr)
        return;
    // Stored before the CST test, so the tick reaches the item even while no CST has been chosen.
    Escreve(Item(), campo.c_str(), caixa->Checked() ? 1 : 0);
    if (Texto("CODIGO_SITUACAO_TRIBUTARIA").empty())
        return;
    AjustaCampoLiberado(*governado, caixa);
    if (caixa->Checked() && governado->CanFocus())
        governado->SetFocus();
    // Tested after the focus may have moved to the released edit, so the recalculation runs only
    // if the box still holds the focus. A change made while another control is active does not
    // start it.
    if (ActiveControl() == caixa)
        CalculaTributacaoMonofasica();
}

// Closing the list goes on to the exit handler of the ICMS ST edit, so picking a format and
// leaving that edit share one path.
void TF_Nota_Entrada_Detalhe_Item_Novo::DBLCBFormatoICMSSTCloseUp(Component* Sender) {
    Verifica(false, false, false, false, false, false, false, false, false, false);
    DbEdtValorSAproveitamentoICMSSTExit(Sender);
}

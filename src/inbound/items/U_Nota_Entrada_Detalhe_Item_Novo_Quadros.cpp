// The item form's smaller ICMS groups: the ICMS highlighted on the
// supplier's invoice, the rate-differential fields, the observation printed
// in the fiscal books and the price-list boxes; the direct-application box
// and the details memo of the top panel.

#include <string>

#include "framework/global/Lookups.h"
#include "inbound/header/U_Nota_Entrada_Detalhe_Novo.h"
#include "inbound/items/CamposItem.h"
#include "inbound/items/U_Nota_Entrada_Detalhe_Item_Novo.h"
#include "inbound/rules/ValidacoesImpostoEntrada.h"
#include "platform/rtl/Exceptions.h"

using namespace velta;
using namespace velta::ui;
using inbound_items::DinheiroEdit;
using inbound_items::Escreve;
using inbound_items::NumeroEdit;

// Lays out and binds the controls first and attaches the handlers last. The item data source is
// borrowed from the header form. When cabecalho_ is null, the controls still get their parents,
// captions and field names, but with a null source, so they show no item data.
void TF_Nota_Entrada_Detalhe_Item_Novo::MontaQuadros() {
    db::DataSource* fonte = cabecalho_ != nullptr ? &cabecalho_->DS_Item_Entrada : nullptr;
    const auto caixa = [fonte](WinControl& pai, DBCheckBox& box, const char* legenda,
                               const char* campo) {
        inbound_items::CaixaItem(pai, box, legenda, fonte, campo);
    };
    const auto par = [fonte](WinControl& pai, Label& rotulo, const char* legenda, DBEdit& edit,
                             const char* campo) {
        rotulo.SetParent(&pai);
        rotulo.SetCaption(legenda);
        edit.SetParent(&pai);
        edit.SetDataSource(fonte);
        edit.SetDataField(campo);
    };
    caixa(pnlAplicacaoDireta, cbTipoAplicacao, "Aplicação Direta", "APLICACAO_DIRETA");
    LabelDetalhes.SetParent(&Panel1);
    LabelDetalhes.SetCaption("Detalhes");
    DBMemo1.SetParent(&Panel1);
    DBMemo1.SetDataSource(fonte);
    DBMemo1.SetDataField("DETALHES");

    caixa(TabSheet10, ckbBaseICMSPauta, "Base ICMS Calculada com Pauta", "MODALIDADE_ICMS");
    caixa(TSICMSST, ckbBaseICMSSTPauta, "Base ICMS ST Calculada com Pauta", "MODALIDADE_ICMS_ST");
    // The price-list boxes only display the calculation mode stored in the item. They are both
    // disabled and read-only, so the user cannot change the mode here.
    for (DBCheckBox* c : {&ckbBaseICMSPauta, &ckbBaseICMSSTPauta}) {
        c->SetEnabled(false);
        c->SetReadOnly(true);
    }
    caixa(TabSheet10, dbCheckImprimeObsLivros, "Imprime na OBS. dos Livros", "IMPRIME_OBS_LIVROS");
    par(TabSheet10, LabelCSTOBS, "CST Nota", DBEditCSTOBS, "IMPRIME_OBS_CST_ICMS_NOTA");
    b_cst_obsicms.SetParent(&TabSheet10);
    DBText20ObsCst.SetParent(&TabSheet10);
    par(TabSheet10, LabelObsAliq, "Alíquota", DBEditObsAliq, "IMPRIME_OBS_ALIQUOTA_ICMS");
    par(TabSheet10, LabelObsAliqRed, "Alíquota Redução", DBEditObsAliqRed,
        "IMPRIME_OBS_ALIQUOTA_REDUCAO");
    par(TabSheet10, LabelObsBase, "Base Cálculo", DBEditObsBase, "IMPRIME_OBS_BASE_CALCULO_ICMS");
    par(TabSheet10, LabelObsValor, "Valor", DBEditObsValor, "IMPRIME_OBS_VALOR_ICMS");

    // The shared handler ignores its sender and reads only dbCheckImprimeObsLivros. A click event
    // from either price-list box therefore just applies the current state of the observation box
    // again.
    for (DBCheckBox* c : {&dbCheckImprimeObsLivros, &ckbBaseICMSPauta, &ckbBaseICMSSTPauta})
        c->OnClick = Bind(this, &TF_Nota_Entrada_Detalhe_Item_Novo::dbCheckImprimeObsLivrosClick);
    DBEditCSTOBS.OnExit = Bind(this, &TF_Nota_Entrada_Detalhe_Item_Novo::DBEditCSTOBSExit);
    Edt_ValorIcmsDestacadoNfe.OnEnter =
        Bind(this, &TF_Nota_Entrada_Detalhe_Item_Novo::DestacadoEnter);
    Edt_ValorIcmsDestacadoNfe.OnExit =
        Bind(this, &TF_Nota_Entrada_Detalhe_Item_Novo::DestacadoExit);
    DBEdit44.OnChange = [this](Component*) { AtualizaIcmsDestacado(); };
    // The two rates need both events: entering stores the old rate and leaving compares it with
    // the new one. The differential base and DBEdit45 below need only the exit, because
    // DiferencialExit handles them without a comparison.
    for (DBEdit* e : {&Edt_AliquotaEstadoOrigem, &DBEdit37}) {
        e->OnEnter = Bind(this, &TF_Nota_Entrada_Detalhe_Item_Novo::DiferencialEnter);
        e->OnExit = Bind(this, &TF_Nota_Entrada_Detalhe_Item_Novo::DiferencialExit);
    }
    DBEditBASEDIFERENCIAL.OnExit = Bind(this, &TF_Nota_Entrada_Detalhe_Item_Novo::DiferencialExit);
    DBEdit45.OnExit = Bind(this, &TF_Nota_Entrada_Detalhe_Item_Novo::DiferencialExit);
    CKLIBERABASEDIF.OnClick = Bind(this, &TF_Nota_Entrada_Detalhe_Item_Novo::CKLIBERABASEDIFClick);
    PageControl4.OnChange = Bind(this, &TF_Nota_Entrada_Detalhe_Item_Novo::PageControl4Change);
}

// ---- highlighted ICMS ----------------------------------------------------------

void TF_Nota_Entrada_Detalhe_Item_Novo::AtualizaIcmsDestacado() {
    // The value's own recomputation of the PIS/COFINS bases changes no ICMS
    // value, so a change made inside it ends here.
    if (atualizandoDestacado_ || !ItemEditando())
        return;
    // Verifica can write item fields that raise change events, so the flag has to be up before any
    // write. It is lowered on the exception path too; left up, it would silently block every later
    // update of the highlighted value.
    atualizandoDestacado_ = true;
    try {
        // Only for taxation type 1 outside the monophasic CSTs does the highlighted value follow
        // VALOR_ICMS_NFE. In other cases it keeps what the item holds, and only the check below
        // runs.
        if (V_CodigoTipoTributacao == 1 && !V_TributacaoMonofasica)
            Escreve(Item(), "VALOR_ICMS_DESTACADO_NFE", Valor("VALOR_ICMS_NFE"));
        // The PIS/COFINS bases are rebuilt only when the supplier lookup returns 1. The PIS and
        // COFINS values are each requested only while their release box is unticked, so a ticked
        // box keeps this call from recalculating that value.
        Verifica(false, false, false, false,
                 PossuiLiminarIcmsBasePis(NotaValor("CODIGO_FORNECEDOR")) == 1, false,
                 !chkLiberadoPIS.Checked(), !chkLiberadoCOFINS.Checked(), false, false);
    } catch (...) {
        atualizandoDestacado_ = false;
        throw;
    }
    atualizandoDestacado_ = false;
}

// Stores the amount as it stands on entry, which DestacadoExit compares with the amount on
// leaving.
void TF_Nota_Entrada_Detalhe_Item_Novo::DestacadoEnter(Component*) {
    Valor_Icms_Destacado_Nfe_Old = DinheiroEdit(Edt_ValorIcmsDestacadoNfe);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::DestacadoExit(Component*) {
    Valor_Icms_Destacado_Nfe_New = DinheiroEdit(Edt_ValorIcmsDestacadoNfe);
    // Tabbing through without a change recalculates nothing: 180.00 on entry and on exit is
    // skipped, while 180.00 changed to 150.00 runs the check. Unlike AtualizaIcmsDestacado, this
    // path always asks for the PIS/COFINS bases, with no supplier lookup. The edit-state test is
    // left to verifica_situacao.
    if (Valor_Icms_Destacado_Nfe_New != Valor_Icms_Destacado_Nfe_Old)
        Verifica(false, false, false, false, true, false, !chkLiberadoPIS.Checked(),
                 !chkLiberadoCOFINS.Checked(), false, false);
}

// ---- rate differential -------------------------------------------------------

void TF_Nota_Entrada_Detalhe_Item_Novo::DiferencialEnter(Component* Sender) {
    // Pairs each rate field with the variable that holds its old value. A new rate field needs a
    // pair here and a matching branch in DiferencialExit.
    Lembra(Sender, {{&Edt_AliquotaEstadoOrigem, &aliq_estado_origem_old},
                    {&DBEdit37, &aliq_icms_interno_old}});
}

void TF_Nota_Entrada_Detalhe_Item_Novo::DiferencialExit(Component* Sender) {
    // DBEdit45 takes its own path: it refreshes the unit value and the differential credit mark,
    // and returns before the differential could be recalculated.
    if (Sender == &DBEdit45) {
        Valor_Unitario(Sender);
        marcaCreditoDifal();
        return;
    }
    bool mudou = true;  // the differential base always recomputes
    if (Sender == &Edt_AliquotaEstadoOrigem) {
        aliq_estado_origem_new = NumeroEdit(Edt_AliquotaEstadoOrigem);
        mudou = aliq_estado_origem_new != aliq_estado_origem_old;
    } else if (Sender == &DBEdit37) {
        aliq_icms_interno_new = NumeroEdit(DBEdit37);
        mudou = aliq_icms_interno_new != aliq_icms_interno_old;
    }
    // A rate entered as 12 and left as 12 stops here; changed to 7, it goes on to both
    // calculations. The base field matches neither branch above and so always passes.
    if (!mudou)
        return;
    atualizaDiferencialAliquota();
    VerificaCalculoDifal();
}

void TF_Nota_Entrada_Detalhe_Item_Novo::CKLIBERABASEDIFClick(Component*) {
    if (MainTable == nullptr || !ItemEditando())
        return;
    // Unticking the box recalculates the differential, while ticking it calculates nothing.
    // CanFocus is read before AjustaCampoLiberado runs, so it reflects the field as it was before
    // this click took effect.
    if (!CKLIBERABASEDIF.Checked() && DBEditBASEDIFERENCIAL.CanFocus())
        CalculaDiferencialAliquota();
    AjustaCampoLiberado(DBEditBASEDIFERENCIAL, &CKLIBERABASEDIF);
}

// ---- observation of the fiscal books ---------------------------------------------

void TF_Nota_Entrada_Detalhe_Item_Novo::HabilitaObservacaoLivros(bool marcado) {
    for (DBEdit* e :
         {&DBEditObsAliq, &DBEditCSTOBS, &DBEditObsAliqRed, &DBEditObsBase, &DBEditObsValor}) {
        e->SetEnabled(marcado);
        e->SetColor(marcado ? clWindow : clMenu);
    }
    b_cst_obsicms.SetEnabled(marcado);
    // Marking the box writes nothing to the item; it only opens the fields and shows the
    // description of the stored CST. An empty CST skips the lookup and leaves the label blank.
    if (marcado) {
        const std::string cst = Texto("IMPRIME_OBS_CST_ICMS_NOTA");
        const rtl::Variant descricao =
            cst.empty() ? rtl::Variant::Null()
                        : RetornaValorCampo("VELTA_FIS.SITUACAO_TRIBUTARIA", "DESCRICAO",
                                            "CODIGO_SITUACAO_TRIBUTARIA", "", rtl::Variant(cst));
        DBText20ObsCst.SetCaption(descricao.IsNullOrEmpty() ? std::string() : descricao.AsString());
        return;
    }
    DBText20ObsCst.SetCaption("");
    // An unmarked item that is merely being viewed gets its fields closed and its label blanked,
    // but its stored values are cleared only while it is being edited.
    if (!ItemEditando())
        return;
    db::Dataset& item = Item();
    for (const char* c :
         {"IMPRIME_OBS_ALIQUOTA_ICMS", "IMPRIME_OBS_VALOR_ICMS", "IMPRIME_OBS_BASE_CALCULO_ICMS",
          "IMPRIME_OBS_ALIQUOTA_REDUCAO", "IMPRIME_OBS_LIVROS"})
        Escreve(item, c, 0);
    // The CST is a text code, so it is emptied with null, whereas the amounts, the rates and the
    // print flag above go to 0.
    Escreve(item, "IMPRIME_OBS_CST_ICMS_NOTA", rtl::Variant::Null());
}

void TF_Nota_Entrada_Detalhe_Item_Novo::dbCheckImprimeObsLivrosClick(Component*) {
    // Click events that arrive while the form is not visible are ignored, so they cannot clear the
    // observation fields through HabilitaObservacaoLivros(false).
    if (Visible())
        HabilitaObservacaoLivros(dbCheckImprimeObsLivros.Checked());
}

void TF_Nota_Entrada_Detalhe_Item_Novo::DBEditCSTOBSExit(Component*) {
    const std::string cst = Texto("IMPRIME_OBS_CST_ICMS_NOTA");
    // The label and the stored description are cleared before Abort, because Abort raises an
    // exception and nothing after it in this handler runs.
    if (cst.empty()) {
        DBText20ObsCst.SetCaption("");
        Escreve(Item(), "DESC_CST_OBS_ICMS", rtl::Variant::Null());
        rtl::Abort();
    }
    const rtl::Variant descricao =
        RetornaValorCampo("VELTA_FIS.SITUACAO_TRIBUTARIA", "DESCRICAO",
                          "CODIGO_SITUACAO_TRIBUTARIA", "", rtl::Variant(cst));
    // A CST that the lookup does not find gives an empty description in both the label and the
    // item; no message appears and the typed code stays.
    const std::string texto = descricao.IsNullOrEmpty() ? std::string() : descricao.AsString();
    DBText20ObsCst.SetCaption(texto);
    Escreve(Item(), "DESC_CST_OBS_ICMS", rtl::Variant(texto));
}

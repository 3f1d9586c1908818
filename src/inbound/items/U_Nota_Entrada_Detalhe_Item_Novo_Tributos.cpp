// The item form's other tax tabs: monophasic fuel and ICMS ST, IPI,
// PIS/COFINS, ISS, IVA and DIFAL; and the layout of the tax tabs.

#include <string>

#include "framework/global/CommercialChecks.h"
#include "framework/global/DataBaseAccess.h"
#include "framework/global/InboundTax.h"
#include "framework/global/Lookups.h"
#include "inbound/header/U_Nota_Entrada_Detalhe_Novo.h"
#include "inbound/items/CalculosItemEntrada.h"
#include "inbound/items/CamposItem.h"
#include "inbound/items/U_Nota_Entrada_Detalhe_Item_Novo.h"
#include "inbound/rules/ValidacoesImpostoEntrada.h"
#include "platform/db/Params.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Dialogs.h"

using namespace velta;
using namespace velta::ui;
using framework::FirstRow;
using inbound_items::DinheiroEdit;
using inbound_items::Escreve;
using inbound_items::Numero;
using inbound_items::NumeroEdit;
using inbound_items::TextoEdit;

namespace {

// Keeps the last two characters of a CST, so "061" and "61" both give "61". Text shorter than two
// characters comes back unchanged, which keeps the size() - 2 subtraction from wrapping below
// zero. The monophasic methods compare and pass on this short code, while lookups that need the
// full CST read the field itself.
std::string Codigo(const std::string& cst) {
    return cst.size() >= 2 ? cst.substr(cst.size() - 2) : cst;
}

}  // namespace

// Builds the tax tabs in code: places the controls, binds them to the item's fields and attaches
// the handlers. The handler section depends on its order, because a later assignment to the same
// event replaces the earlier one. Items are appended to RdG_MotivoReducaoAdRem without clearing it
// first, so a second call would duplicate its options.
void TF_Nota_Entrada_Detalhe_Item_Novo::MontaTabs() {
    // Without a header form there is no item data source. The controls are still laid out, but
    // they are bound to null and show no item data.
    db::DataSource* fonte = cabecalho_ != nullptr ? &cabecalho_->DS_Item_Entrada : nullptr;
    const auto aba = [this](TabSheet& t, const char* legenda) {
        t.SetPageControl(&PageControl4);
        t.SetCaption(legenda);
    };
    aba(TabSheet10, "ICMS");
    aba(TbS_TributacaoMonofasica, "Tributação Monofásica");
    aba(TSICMSST, "ICMS ST");
    aba(TabSheet12, "IPI");
    aba(TabSheet13, "PIS/COFINS");
    aba(TabSheet14, "ISS");
    aba(TabIVA, "IVA");
    aba(tbDifal, "DIFAL");
    aba(TabPrevidencia, "Previdência");
    // The helpers capture fonte by value, so each control gets the data source as it was when this
    // method ran. Assigning a different source to the header later does not reach these controls.
    const auto par = [fonte](TabSheet& t, Label& rotulo, const char* legenda, DBEdit& edit,
                             const char* campo) {
        rotulo.SetParent(&t);
        rotulo.SetCaption(legenda);
        edit.SetParent(&t);
        edit.SetDataSource(fonte);
        edit.SetDataField(campo);
    };
    // A release box stores 1 or 0 in its own item field, so the release is part of the item's data
    // and not just screen state. The calculations read it back through Checked(). Tab stop is off
    // so that the Tab key moves between the edits and skips the boxes.
    const auto caixa = [fonte](TabSheet& t, DBCheckBox& box, const char* dica, const char* campo) {
        box.SetParent(&t);
        box.SetCaption("Liberar");
        box.SetHint(dica);
        box.SetTabStop(false);
        box.SetValueChecked("1");
        box.SetValueUnchecked("0");
        box.SetDataSource(fonte);
        box.SetDataField(campo);
    };
    const auto texto = [fonte](TabSheet& t, DBText& d, const char* campo) {
        d.SetParent(&t);
        d.SetDataSource(fonte);
        d.SetDataField(campo);
    };
    const char* imposto = "Alterar o valor do imposto";
    // ICMS
    par(TabSheet10, Label20, "Sit. Tributária ICMS", DBEdit20, "CODIGO_SITUACAO_TRIBUTARIA");
    b_STributaria.SetParent(&TabSheet10);
    texto(TabSheet10, DBText6, "DESCRICAO_SITUACAO_TRIBUTARIA");
    par(TabSheet10, Label4, "Alíquota", DBEdit4, "ICMS");
    par(TabSheet10, Label16, "Aliquota Redução", DBEdit16, "REDUCAO_ICMS");
    par(TabSheet10, Label56, "Base Cálculo", DBEdit43, "BASE_CALCULO_ICMS");
    // This box shares TRIBUTACAO_ALTERADA_MANUAL with IvaExit, which writes 1 there when the IVA
    // base or tax is changed by hand. Such a change on the IVA tab therefore also ticks this box.
    caixa(TabSheet10, chkLiberadaBaseICMS, "Alterar o valor da base de cálculo",
          "TRIBUTACAO_ALTERADA_MANUAL");
    par(TabSheet10, Label57, "Valor Imposto", DBEdit44, "VALOR_ICMS_NFE");
    caixa(TabSheet10, chkLiberadoICMS, imposto, "LIBERADO_VALOR_ICMS_NFE1");
    par(TabSheet10, LabelDiferido, "ICMS Diferido", edtIcmsDiferido, "ICMS_DIFERIDO");
    par(TabSheet10, LabelAliqDesoneracao, "Alíq. Desoneração", Edt_AliquotaDesoneracao,
        "ALIQUOTA_DESONERACAO");
    par(TabSheet10, LabelValorDesoneracao, "Valor Desoneração", Edt_ValorDesoneracao,
        "VALOR_DESONERACAO");
    caixa(TabSheet10, chkLiberadaValorDesoneracao, "Alterar o valor da Desoneração",
          "LIBERA_VALOR_DESONERACAO1");
    par(TabSheet10, LabelDestacado, "ICMS Destacado Nota", Edt_ValorIcmsDestacadoNfe,
        "VALOR_ICMS_DESTACADO_NFE");
    par(TabSheet10, Label45, "Diferencial Aliquota", DBEdit45, "DIFERENCIAL_ALIQUOTA");
    par(TabSheet10, Label37, "Aliq. ICMS Interno", DBEdit37, "ALIQUOTA_ICMS_INTERNO");
    par(TabSheet10, LabelOrigem, "Alíquota Origem", Edt_AliquotaEstadoOrigem,
        "ALIQUOTA_ESTADO_ORIGEM");
    par(TabSheet10, LabelBaseDif, "Base Cálculo Dif.", DBEditBASEDIFERENCIAL,
        "BASE_DIFERENCIAL_ALIQUOTA");
    caixa(TabSheet10, CKLIBERABASEDIF, "Alterar o valor da base de cálculo diferencial aliquota",
          "LIBERA_BASE_DIF_ALIQUOTA");
    par(TabSheet10, LabelValorDif, "Valor Dif. Alíquota", Edt_ValorDiferencialAliquota,
        "VALOR_DIFERENCIAL_ALIQUOTA");
    // Monophasic fuel
    par(TbS_TributacaoMonofasica, LabelqBCMonoReten, "Base Cálculo", BEdt_qBCMonoReten,
        "QBCMONORETEN");
    caixa(TbS_TributacaoMonofasica, CkB_Libera_qBCMonoReten, "Alterar o valor da base de cálculo",
          "LIBERA_QBCMONORETEN");
    par(TbS_TributacaoMonofasica, LabeladRemICMSReten, "Valor ad rem", BEdt_adRemICMSReten,
        "ADREMICMSRETEN");
    par(TbS_TributacaoMonofasica, LabelvICMSMonoReten, "Valor ICMS", Edt_vICMSMonoReten,
        "VICMSMONORETEN");
    caixa(TbS_TributacaoMonofasica, CkB_LiberavICMSMonoReten, imposto, "LIBERA_VICMSMONORETEN");
    par(TbS_TributacaoMonofasica, LabelPercentualDestino, "Percentual Destino",
        Edt_PercentualDestino, "PERCENTUAL_DESTINO");
    par(TbS_TributacaoMonofasica, LabelqBCMonoRet, "Base Cálculo Ret.", Edt_qBCMonoRet,
        "QBCMONORET");
    caixa(TbS_TributacaoMonofasica, CkB_LiberaqBCMonoRet, "Alterar o valor da base de cálculo",
          "LIBERA_QBCMONORET");
    par(TbS_TributacaoMonofasica, LabeladRemICMSRet, "Valor ad rem Ret.", Edt_adRemICMSRet,
        "ADREMICMSRET");
    par(TbS_TributacaoMonofasica, LabelvICMSMonoRet, "Valor ICMS Ret.", Edt_vICMSMonoRet,
        "VICMSMONORET");
    caixa(TbS_TributacaoMonofasica, CkB_LiberavICMSMonoRet, imposto, "LIBERA_VICMSMONORET");
    RdG_MotivoReducaoAdRem.SetParent(&TbS_TributacaoMonofasica);
    RdG_MotivoReducaoAdRem.SetCaption("Motivo Redução ad rem");
    RdG_MotivoReducaoAdRem.SetColumns(2);
    RdG_MotivoReducaoAdRem.Items().Add("Transporte coletivo de passageiros");
    RdG_MotivoReducaoAdRem.Items().Add("Outros");
    // Items and Values pair up by position: the first caption stores 1 and the second stores 9.
    // Add or reorder both lists together. The value 9 is also what CarregaAliquotasMonofasico
    // writes when no reduction reason applies.
    RdG_MotivoReducaoAdRem.Values().Add("1");
    RdG_MotivoReducaoAdRem.Values().Add("9");
    RdG_MotivoReducaoAdRem.SetDataSource(fonte);
    RdG_MotivoReducaoAdRem.SetDataField("MOTREDADREM");
    // ICMS ST
    LabelFormatoST.SetParent(&TSICMSST);
    LabelFormatoST.SetCaption("Formato");
    DBLCBFormatoICMSST.SetParent(&TSICMSST);
    DBLCBFormatoICMSST.SetDataSource(fonte);
    DBLCBFormatoICMSST.SetDataField("FORMATO_ICMS_ST_RETIDO");
    Q_FormatoICMSSTRetido.SetDatabaseName("Data_Base");
    // The first branch of the union adds a row with a null code and a blank description, so the
    // user can set the format back to none. DbEdtValorSAproveitamentoICMSSTExit then sees neither
    // 1 nor 2 and leaves the ST value alone.
    Q_FormatoICMSSTRetido.SQL().SetText(
        "SELECT /*PRG #1757*/ NULL CODIGO, ' ' DESCRICAO FROM DUAL"
        " UNION ALL SELECT F.CODIGO, F.DESCRICAO FROM VELTA_FIS.VW_FORMATO_ICMS_ST_RETIDO F");
    DBLCBFormatoICMSST.SetListSource(&DS_FormatoICMSSTRetido);
    DBLCBFormatoICMSST.SetKeyField("CODIGO");
    DBLCBFormatoICMSST.SetListField("DESCRICAO");
    DBLCBFormatoICMSST.OnCloseUp =
        Bind(this, &TF_Nota_Entrada_Detalhe_Item_Novo::DBLCBFormatoICMSSTCloseUp);
    par(TSICMSST, LabelBaseSRet, "Base Cálculo", DbEdtBaseCalculoSAproveitamentoICMSST,
        "BASE_CALCULO_ICMS_ST_RETIDO");
    par(TSICMSST, LabelAliqSRet, "Alíquota", DbEdtAliquotaSAproveitamentoICMSST,
        "ALIQUOTA_ICMS_ST_RETIDO");
    par(TSICMSST, LabelValorSRet, "Valor", DbEdtValorSAproveitamentoICMSST, "VALOR_ICMS_ST_RETIDO");
    par(TSICMSST, LabelAliqST, "Alíquota ST", DbEdtAliquotaAproveitamentoICMSST,
        "ALIQUOTA_ICMS_ST");
    par(TSICMSST, LabelRedST, "Alíquota Redução ST", DbEdtAliquotaRedAproveitamentoICMSST,
        "ALIQUOTA_REDUCAO_ICMS_ST");
    par(TSICMSST, LabelValorST, "Valor ST", DbEdtValorAproveitamentoICMSST, "VALOR_ICMS_ST");
    // IPI
    par(TabSheet12, Label38, "Sit. Tributária", DBEdit38, "SITUACAO_TRIBUTARIA_IPI");
    SpeedButton11.SetParent(&TabSheet12);
    texto(TabSheet12, DBText13, "DESCRICAO_SITUACAO_IPI");
    par(TabSheet12, Label5, "Alíquota", DBEdit5, "IPI");
    par(TabSheet12, Label47, "Base Cálculo", DBEdit47, "BASE_CALCULO_IPI");
    par(TabSheet12, Label48, "Valor Imposto", DBEdit48, "VALOR_IPI_NFE");
    caixa(TabSheet12, chkLiberadoIPI, imposto, "LIBERADO_VALOR_IPI_NFE1");
    // PIS/COFINS
    par(TabSheet13, Label49, "Base de Crédito", DBEdit49, "CODIGO_BASE_CREDITO");
    b_base_credito.SetParent(&TabSheet13);
    texto(TabSheet13, DBText14, "DESCRICAO_BASE_CREDITO");
    par(TabSheet13, Label50, "Tipo de Crédito", DBEdit50, "CODIGO_TIPO_CREDITO");
    b_tipo_credito.SetParent(&TabSheet13);
    texto(TabSheet13, DBText15, "DESCRICAO_TIPO_CREDITO");
    par(TabSheet13, Label51, "Sit. Tributária", DBEdit51, "SITUACAO_TRIBUTARIA_PIS");
    b_sit_pis_cofins.SetParent(&TabSheet13);
    texto(TabSheet13, DBText16, "DESCRICAO_SITUACAO_PIS_COFINS");
    par(TabSheet13, Label52, "Base Cálculo PIS", DBEdit52, "BASE_CALCULO_PIS");
    par(TabSheet13, LabelBaseCofins, "Base Cálculo COFINS", Edt_BaseCalculoCofins,
        "BASE_CALCULO_COFINS");
    par(TabSheet13, Label53, "Alíquota PIS", DBEdit53, "ALIQUOTA_PERCENTUAL_PIS");
    par(TabSheet13, Label54, "Alíquota COFINS", DBEdit54, "ALIQUOTA_PERCENTUAL_COFINS");
    par(TabSheet13, Label55, "Crédito Presumido", DBEdit55, "CREDITO_PRESUMIDO_PIS_COFINS");
    par(TabSheet13, Label58x, "Valor PIS", DBEdit56, "VALOR_PIS_NFE");
    caixa(TabSheet13, chkLiberadoPIS, imposto, "LIBERADO_VALOR_PIS_NFE1");
    par(TabSheet13, Label59x, "Valor COFINS", DBEdit57, "VALOR_COFINS_NFE");
    caixa(TabSheet13, chkLiberadoCOFINS, imposto, "LIBERADO_VALOR_COFINS_NFE1");
    // ISS
    par(TabSheet14, Label58, "Base Cálculo", DBEdit58, "BASE_CALCULO_ISS");
    par(TabSheet14, Label59, "Alíquota", DBEdit59, "ALIQUOTA_ISS");
    par(TabSheet14, Label60, "Valor Imposto", DBEdit60, "VALOR_ISS");
    caixa(TabSheet14, chkLiberadoISS, imposto, "LIBERADO_VALOR_ISS1");
    // IVA
    par(TabIVA, LabelRubro, "Rubro", DBEditRubro, "CODIGO_SITUACAO_TRIBUTARIA");
    B_Rubro.SetParent(&TabIVA);
    par(TabIVA, LabelInciso, "Inciso", DBEditInciso, "IVA_INCISO");
    par(TabIVA, LabelCasilla, "Casilla", DBEditCasilla, "IVA_CAIXA");
    par(TabIVA, LabelBaseIVA, "Base", DBEditBaseIVA, "BASE_CALCULO_ICMS");
    par(TabIVA, LabelAliquotaIVA, "Alíquota", DBEditAliquotaIVA, "ICMS");
    par(TabIVA, LabelImpostoIVA, "Imposto", DBEditImpostoIVA, "VALOR_ICMS_NFE");
    // DIFAL
    par(tbDifal, LabelDifaBase, "Base Calc. UF Término", edtDifaBaseCalcUFTermino,
        "DIFAL_BASE_ICMS_DESTINO");
    par(tbDifal, LabelDifaDestino, "Alíquota UF Término", edtDifaAliquotaUFDestino,
        "DIFAL_ALIQUOTA_ICMS_DESTINO");
    par(tbDifal, LabelDifaPartilha, "Percentual Partilha", edtDifaPercentualPartilha,
        "DIFAL_PERCENTUAL_PARTILHA");
    par(tbDifal, LabelDifaReducao, "Alíq. Redução UF Término", edtAliquotaReducaoUfDest,
        "DIFAL_ALIQUOTA_REDUCAO_DESTINO");
    par(tbDifal, LabelDifaInter, "Alíquota InterEstadual", edtDifaAliquotaInterEstadual,
        "DIFAL_ALIQUOTA_INTERESTADUAL");
    par(tbDifal, LabelDifaInicio, "Valor ICMS Início", edtDifaValorICMSInicio,
        "DIFAL_VALOR_ICMS_INICIO");
    par(tbDifal, LabelDifaTermino, "Valor ICMS Término", edtDifaValorICMSDestino,
        "DIFAL_VALOR_ICMS_DESTINO");
    par(tbDifal, LabelDifaPobreza, "% Combate Pobreza", edtDifaPercentualPobreza,
        "DIFAL_PERCENTUAL_POBREZA");
    par(tbDifal, LabelDifaValorPobreza, "Valor Combate Pobreza", edtDifaValorCombatePobreza,
        "DIFAL_VALOR_COMBATE_POBREZA");
    btnCalculoDifal.SetParent(&tbDifal);
    btnCalculoDifal.SetCaption("Calcular");

    // Handlers.
    for (DBCheckBox* c : {&chkLiberadoICMS, &chkLiberadoIPI, &chkLiberadoPIS, &chkLiberadoCOFINS,
                          &chkLiberadoISS, &chkLiberadaValorDesoneracao})
        c->OnClick = Bind(this, &TF_Nota_Entrada_Detalhe_Item_Novo::chkLiberadoICMSClick);
    // The base release box has a handler of its own, unlike the six boxes above, which share
    // chkLiberadoICMSClick.
    chkLiberadaBaseICMS.OnClick =
        Bind(this, &TF_Nota_Entrada_Detalhe_Item_Novo::chkLiberadaBaseICMSClick);
    DBEdit20.OnEnter = Bind(this, &TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit20Enter);
    DBEdit20.OnExit = Bind(this, &TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit20Exit);
    // These edits share one enter and exit pair that tells them apart by Sender. An edit added
    // here must also be known to both handlers, or leaving it has no effect of its own.
    for (DBEdit* e :
         {&DBEdit4, &DBEdit16, &DBEdit43, &DBEdit44, &edtIcmsDiferido, &Edt_AliquotaDesoneracao}) {
        e->OnEnter = Bind(this, &TF_Nota_Entrada_Detalhe_Item_Novo::IcmsEnter);
        e->OnExit = Bind(this, &TF_Nota_Entrada_Detalhe_Item_Novo::IcmsExit);
    }
    for (DBEdit* e : {&BEdt_qBCMonoReten, &BEdt_adRemICMSReten, &Edt_qBCMonoRet, &Edt_adRemICMSRet,
                      &Edt_PercentualDestino, &Edt_vICMSMonoReten, &Edt_vICMSMonoRet}) {
        e->OnEnter = Bind(this, &TF_Nota_Entrada_Detalhe_Item_Novo::MonofasicoEnter);
        e->OnExit = Bind(this, &TF_Nota_Entrada_Detalhe_Item_Novo::MonofasicoExit);
    }
    // Both ST value edits use the same exit handler, so leaving either one applies the format rule
    // and refreshes the totals.
    DbEdtValorSAproveitamentoICMSST.OnExit =
        Bind(this, &TF_Nota_Entrada_Detalhe_Item_Novo::DbEdtValorSAproveitamentoICMSSTExit);
    DbEdtValorAproveitamentoICMSST.OnExit =
        Bind(this, &TF_Nota_Entrada_Detalhe_Item_Novo::DbEdtValorSAproveitamentoICMSSTExit);
    // DBEdit38 and DBEdit51 are in this list for the sake of TributoEnter, which remembers their
    // old codes. Their exit binding is replaced just below.
    for (DBEdit* e : {&DBEdit5, &DBEdit38, &DBEdit47, &DBEdit51, &DBEdit52, &Edt_BaseCalculoCofins,
                      &DBEdit53, &DBEdit54, &DBEdit58, &DBEdit59}) {
        e->OnEnter = Bind(this, &TF_Nota_Entrada_Detalhe_Item_Novo::TributoEnter);
        e->OnExit = Bind(this, &TF_Nota_Entrada_Detalhe_Item_Novo::TributoExit);
    }
    // These assignments must stay after the loop. If they ran before it, TributoExit would take
    // over both events, and it has no branch for either edit, so the codes would be neither
    // validated nor described.
    DBEdit38.OnExit = Bind(this, &TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit38Exit);
    DBEdit51.OnExit = Bind(this, &TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit51Exit);
    // The credit base and credit type edits have no enter handler, because their exit handlers
    // check the code on each exit without comparing it to an old value.
    DBEdit49.OnExit = Bind(this, &TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit49Exit);
    DBEdit50.OnExit = Bind(this, &TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit50Exit);
    btnCalculoDifal.OnClick = Bind(this, &TF_Nota_Entrada_Detalhe_Item_Novo::btnCalculoDifalClick);
    edtDifaValorCombatePobreza.OnExit =
        Bind(this, &TF_Nota_Entrada_Detalhe_Item_Novo::edtDifaValorCombatePobrezaExit);
    tbDifal.OnShow = Bind(this, &TF_Nota_Entrada_Detalhe_Item_Novo::tbDifalShow);
    for (DBCheckBox* c : {&CkB_Libera_qBCMonoReten, &CkB_LiberavICMSMonoReten,
                          &CkB_LiberaqBCMonoRet, &CkB_LiberavICMSMonoRet})
        c->OnClick = Bind(this, &TF_Nota_Entrada_Detalhe_Item_Novo::CkB_Libera_qBCMonoRetenClick);
    for (DBEdit* e : {&DBEditRubro, &DBEditBaseIVA, &DBEditAliquotaIVA, &DBEditImpostoIVA})
        e->OnEnter = Bind(this, &TF_Nota_Entrada_Detalhe_Item_Novo::IvaEnter);
    DBEditRubro.OnExit = Bind(this, &TF_Nota_Entrada_Detalhe_Item_Novo::DBEditRubroExit);
    for (DBEdit* e : {&DBEditBaseIVA, &DBEditAliquotaIVA, &DBEditImpostoIVA})
        e->OnExit = Bind(this, &TF_Nota_Entrada_Detalhe_Item_Novo::IvaExit);
    // These four results start out disabled because they come from calculations. For example,
    // CalculaDiferencialAliquota writes the rate difference value, and CalculaTributacaoMonofasica
    // writes the two monophasic values.
    DBEdit45.SetEnabled(false);
    Edt_ValorDiferencialAliquota.SetEnabled(false);
    Edt_vICMSMonoReten.SetEnabled(false);
    Edt_vICMSMonoRet.SetEnabled(false);
}

// ---- monophasic fuel and ICMS ST ---------------------------------------------

double TF_Nota_Entrada_Detalhe_Item_Novo::BuscaSequencialProduto(double material) {
    db::Params p;
    p.CreateParam("MATERIAL").SetAsFloat(material);
    const auto produto = FirstRow(
        "SELECT /*PRG #1757*/ MIN(P.SEQUENCIAL_PRODUTO) PRODUTO FROM VELTA_VEN.PRODUTO P"
        " WHERE P.CODIGO_MATERIAL = :MATERIAL",
        p);
    return produto ? Numero(produto->Field("PRODUTO")) : 0;
}

// Two separate facts drive the layout. The parameter, which callers take from the product, decides
// whether the tab is visible, while the item's CST decides the captions. A monophasic product with
// an ordinary CST therefore shows the tab but keeps the ordinary captions.
void TF_Nota_Entrada_Detalhe_Item_Novo::ConfiguraTributacaoMonofasica(bool monofasico) {
    TbS_TributacaoMonofasica.SetTabVisible(monofasico);
    const std::string cst = Texto("CODIGO_SITUACAO_TRIBUTARIA");
    // This member outlives the call: CalculaDiferencialAliquota reads it to skip monophasic items.
    // After a CST change this method has to run before that calculation, or the old answer is
    // used.
    V_TributacaoMonofasica = inbound_items::CstMonofasico(cst);
    Label4.SetCaption(V_TributacaoMonofasica ? "Valor ad rem" : "Alíquota");
    Label56.SetCaption(V_TributacaoMonofasica ? "Base ICMS Monofásico" : "Base Cálculo");
    Label57.SetCaption(V_TributacaoMonofasica ? "Valor ICMS" : "Valor Imposto");
    if (monofasico)
        HabilitaCamposMonofasico(Codigo(cst));
}

// Loads the per-unit rates and percentages for the item's CST and clears the fields that the CST
// does not use. It computes no tax amounts. CalculaTributacaoMonofasica does that from the fields
// written here, so this method goes first when both are needed.
void TF_Nota_Entrada_Detalhe_Item_Novo::CarregaAliquotasMonofasico() {
    db::Dataset& item = Item();
    const double material = Valor("CODIGO_MATERIAL");
    // These starting values stand when a client's return finds no matching ICMS group: all rates
    // become zero and the reduction reason becomes 9.
    double adRem = 0, adRemReten = 0, adRemRet = 0, reducao = 0, diferido = 0, destino = 0,
           indice = 0, motivo = 9;
    if (cabecalho_ != nullptr && cabecalho_->solicita_boletim_ocorrencia == 1) {
        // A client's return: the rates of the product's sales ICMS group for
        // the client's region and the item's CST.
        db::Params p;
        p.CreateParam("MATERIAL").SetAsFloat(material);
        p.CreateParam("DESTINO").SetAsString(RetornaRegiaoUFCliente(NotaValor("CODIGO_CLIENTE")));
        p.CreateParam("CST").SetAsString(Texto("CODIGO_SITUACAO_TRIBUTARIA"));
        const auto grupo = FirstRow(
            "SELECT /*PRG #1757*/ I.ALIQUOTA, I.ADREMICMSRET, I.REDUCAO, I.MOTREDADREM,"
            "       I.ICMS_DIFERIDO, I.ALIQUOTA_DESTINO, PR.INDICE_MISTURA"
            "  FROM VELTA_VEN.ITEM_GRUPO_ICMS I"
            "  JOIN VELTA_VEN.PRODUTO PR ON PR.ID_GRUPO_ICMS = I.ID_GRUPO_ICMS"
            "  JOIN VELTA_MAT.MATERIAL MA ON MA.CODIGO_MATERIAL = PR.CODIGO_MATERIAL"
            " WHERE PR.CODIGO_MATERIAL = :MATERIAL AND I.DESTINO = :DESTINO"
            "   AND I.CODIGO_SITUACAO_TRIBUTARIA = :CST",
            p);
        if (grupo) {
            // The group has one ALIQUOTA, which serves both as the item's own rate and as the
            // withholding rate. The rate for tax withheld earlier has its own column,
            // ADREMICMSRET.
            adRem = adRemReten = Numero(grupo->Field("ALIQUOTA"));
            adRemRet = Numero(grupo->Field("ADREMICMSRET"));
            reducao = Numero(grupo->Field("REDUCAO"));
            motivo = grupo->Field("MOTREDADREM").IsNullOrEmpty()
                         ? 9
                         : Numero(grupo->Field("MOTREDADREM"));
            diferido = Numero(grupo->Field("ICMS_DIFERIDO"));
            destino = Numero(grupo->Field("ALIQUOTA_DESTINO"));
            indice = Numero(grupo->Field("INDICE_MISTURA"));
        }
    } else {
        // The rate and blend index are read from the two members right after this call, so they
        // depend on the entry date and the material. The remaining values in this branch come from
        // the item itself.
        AdRemCombustivel(v_aliquota_adrem_icms, v_indice_mistura, NotaValor("DATA_ENTRADA"),
                         material);
        adRem = v_aliquota_adrem_icms;
        indice = v_indice_mistura;
        reducao = Valor("REDUCAO_ICMS");
        diferido = Valor("ICMS_DIFERIDO");
        // With automatic entry tax, the previously withheld rate already on the item is kept.
        // Otherwise the rate just looked up replaces it.
        adRemRet = vImpostoEntradaAutomatico ? Valor("ADREMICMSRET") : adRem;
        adRemReten = Valor("ADREMICMSRETEN");
        motivo = Valor("MOTREDADREM");
        destino = Valor("PERCENTUAL_DESTINO");
    }
    // The layout is refreshed before the editing check, so an item that is only being viewed still
    // gets the right tab and captions. Nothing below this check runs for such an item.
    ConfiguraTributacaoMonofasica(
        TributacaoMonofasicaProduto("P", BuscaSequencialProduto(material)) == 1);
    if (!ItemEditando())
        return;
    const std::string cst = Texto("CODIGO_SITUACAO_TRIBUTARIA");
    const auto zera = [&](std::initializer_list<const char*> campos) {
        for (const char* c : campos)
            Escreve(item, c, 0);
    };
    // For an ordinary CST the ICMS rate is zeroed together with the monophasic fields. A normal
    // rate must therefore be written after this method has run, because one written earlier is
    // lost.
    if (!CSTMonofasica(cst)) {
        Escreve(item, "ICMS", 0);
        zera({"QBCMONORETEN", "ADREMICMSRETEN", "VICMSMONORETEN", "QBCMONORET", "ADREMICMSRET",
              "VICMSMONORET", "VICMSMONOOP", "VICMSMONODIF", "PERCENTUAL_INDICE_MISTURA",
              "PERCENTUAL_DESTINO"});
        Escreve(item, "MOTREDADREM", 9);
        return;
    }
    // A monophasic CST ending in anything other than 02, 15, 53 or 61 matches no branch, and the
    // item's fields stay as they were.
    const std::string codigo = Codigo(cst);
    // Code 02 is taxed on the item's own rate alone, so the withholding, previously withheld,
    // blend and destination fields are cleared. Values left over from a previous CST would
    // otherwise feed the next calculation.
    if (codigo == "02") {
        Escreve(item, "ICMS", adRem);
        zera({"QBCMONORETEN", "ADREMICMSRETEN", "VICMSMONORETEN", "QBCMONORET", "ADREMICMSRET",
              "VICMSMONORET", "VICMSMONOOP", "VICMSMONODIF", "PERCENTUAL_INDICE_MISTURA",
              "PERCENTUAL_DESTINO"});
        Escreve(item, "MOTREDADREM", 9);
    } else if (codigo == "15") {
        // The reduction applies to the item's own rate and not to the withholding rate on the next
        // line. With adRem 1.3721 and a reduction of 10, the result is 1.3721 - 0.13721 = 1.23489,
        // stored as 1.2349. Since adRem comes from a lookup and not from the ICMS field, loading
        // again does not reduce it twice.
        Escreve(item, "ICMS", Redonda(4, adRem - adRem * reducao / 100));
        Escreve(item, "ADREMICMSRETEN", Redonda(4, adRemReten));
        Escreve(item, "REDUCAO_ICMS", reducao);
        Escreve(item, "MOTREDADREM", motivo);
        Escreve(item, "PERCENTUAL_INDICE_MISTURA", indice);
        Escreve(item, "PERCENTUAL_DESTINO", destino);
        zera({"QBCMONORET", "ADREMICMSRET", "VICMSMONORET", "VICMSMONOOP", "VICMSMONODIF"});
    } else if (codigo == "53") {
        // Code 53 stores the full rate next to the deferral percentage. The rate is not lowered
        // here; CalculaTributacaoMonofasica passes both on to the calculation.
        Escreve(item, "ICMS", adRem);
        Escreve(item, "REDUCAO_ICMS", reducao);
        Escreve(item, "ICMS_DIFERIDO", diferido);
        Escreve(item, "MOTREDADREM", 9);
        zera({"QBCMONORETEN", "ADREMICMSRETEN", "VICMSMONORETEN", "QBCMONORET", "ADREMICMSRET",
              "VICMSMONORET", "VICMSMONOOP", "VICMSMONODIF", "PERCENTUAL_INDICE_MISTURA",
              "PERCENTUAL_DESTINO"});
    } else if (codigo == "61") {
        // With code 61 the tax was withheld earlier, so the item's own rate is zero and only the
        // previously withheld rate is filled.
        Escreve(item, "ICMS", 0);
        Escreve(item, "ADREMICMSRET", adRemRet);
        Escreve(item, "MOTREDADREM", 9);
        zera({"QBCMONORETEN", "ADREMICMSRETEN", "VICMSMONORETEN", "VICMSMONOOP", "VICMSMONODIF",
              "PERCENTUAL_INDICE_MISTURA", "PERCENTUAL_DESTINO"});
    }
}

// Gathers rates, quantity, release boxes and current amounts into one structure, has it calculated
// and writes the amounts back. It does nothing for an ordinary CST, an item without a material or
// an item not being edited. The rates come from the item's fields, so they must already be loaded.
void TF_Nota_Entrada_Detalhe_Item_Novo::CalculaTributacaoMonofasica() {
    const std::string cst = Texto("CODIGO_SITUACAO_TRIBUTARIA");
    if (!CSTMonofasica(cst) || Texto("CODIGO_MATERIAL").empty() || !ItemEditando())
        return;
    db::Dataset& item = Item();
    const double sequencial = BuscaSequencialProduto(Valor("CODIGO_MATERIAL"));
    ConfiguraTributacaoMonofasica(TributacaoMonofasicaProduto("P", sequencial) == 1);
    std::string unidade;
    RetornaUnidadeTributavelProduto(unidade, sequencial);
    Monofasico m;
    // Monophasic tax is charged per unit of quantity, not on a price. The item's quantity is
    // therefore first expressed in the product's taxable unit, which can differ from the unit on
    // the note.
    m.quantidade = QuantidadeNaUnidadeTributavel(unidade, Texto("CODIGO_UNIDADE_MEDIDA"),
                                                 Valor("QUANTIDADE_UND"));
    // Monophasic items carry no rate difference base and no highlighted ICMS.
    // CalculaDiferencialAliquota skips them, so the zero base is not filled in again, and the zero
    // highlighted value also stops the recalculation in edtDifaValorCombatePobrezaExit.
    Escreve(item, "BASE_DIFERENCIAL_ALIQUOTA", 0);
    Escreve(item, "VALOR_ICMS_DESTACADO_NFE", 0);
    // For a monophasic CST the ICMS field holds an amount per unit and not a percentage, which is
    // why ConfiguraTributacaoMonofasica renames its caption.
    m.adRem = Valor("ICMS");
    m.percentualIndiceMistura = Valor("PERCENTUAL_INDICE_MISTURA");
    m.adRemReten = Valor("ADREMICMSRETEN");
    m.adRemRet = Valor("ADREMICMSRET");
    m.percentualDestino = Valor("PERCENTUAL_DESTINO");
    m.percentualDiferido = Valor("ICMS_DIFERIDO");
    m.codigoProdutoAnp = Valor("CODIGO_PRODUTO_ANP");
    // Each flag tells the calculation that the user has released that base or value for manual
    // entry. They are read from the boxes on screen, not from the item's fields.
    m.baseLiberada = chkLiberadaBaseICMS.Checked();
    m.valorLiberado = chkLiberadoICMS.Checked();
    m.qBCMonoRetenLiberada = CkB_Libera_qBCMonoReten.Checked();
    m.vICMSMonoRetenLiberado = CkB_LiberavICMSMonoReten.Checked();
    m.qBCMonoRetLiberada = CkB_LiberaqBCMonoRet.Checked();
    m.vICMSMonoRetLiberado = CkB_LiberavICMSMonoRet.Checked();
    // The current amounts go in as well, because the same structure carries both input and result
    // and all eight are written back below. If one were not loaded here, a value the calculation
    // leaves alone would overwrite the item with the structure's initial value.
    m.qBCMono = Valor("BASE_CALCULO_ICMS");
    m.valorIcms = Dinheiro("VALOR_ICMS_NFE");
    m.qBCMonoReten = Valor("QBCMONORETEN");
    m.vICMSMonoReten = Dinheiro("VICMSMONORETEN");
    m.qBCMonoRet = Valor("QBCMONORET");
    m.vICMSMonoRet = Dinheiro("VICMSMONORET");
    m.vICMSMonoOp = Dinheiro("VICMSMONOOP");
    m.vICMSMonoDif = Dinheiro("VICMSMONODIF");
    CalculaMonofasico(Codigo(cst), m);
    Escreve(item, "BASE_CALCULO_ICMS", m.qBCMono);
    Escreve(item, "VALOR_ICMS_NFE", m.valorIcms);
    Escreve(item, "QBCMONORETEN", m.qBCMonoReten);
    Escreve(item, "VICMSMONORETEN", m.vICMSMonoReten);
    Escreve(item, "QBCMONORET", m.qBCMonoRet);
    Escreve(item, "VICMSMONORET", m.vICMSMonoRet);
    Escreve(item, "VICMSMONOOP", m.vICMSMonoOp);
    Escreve(item, "VICMSMONODIF", m.vICMSMonoDif);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::MonofasicoEnter(Component* Sender) {
    // Pairs each edit with the member that keeps its value on entry. MonofasicoExit compares
    // against these members, so an edit missing here would be compared with a stale value.
    Lembra(Sender, {{&BEdt_qBCMonoReten, &qBCMonoReten_Old},
                    {&BEdt_adRemICMSReten, &adRemICMSReten_Old},
                    {&Edt_qBCMonoRet, &qBCMonoRet_Old},
                    {&Edt_adRemICMSRet, &adRemICMSRet_Old},
                    {&Edt_PercentualDestino, &PercentualDestino_Old},
                    {&Edt_vICMSMonoReten, &vICMSMonoReten_Old},
                    {&Edt_vICMSMonoRet, &vICMSMonoRet_Old}});
}

void TF_Nota_Entrada_Detalhe_Item_Novo::MonofasicoExit(Component* Sender) {
    auto* e = dynamic_cast<DBEdit*>(Sender);
    if (e == nullptr)
        return;
    const double v = NumeroEdit(*e);
    const rtl::Currency dinheiro = DinheiroEdit(*e);
    bool mudou = false;
    // Each branch stores the new value and compares it with the remembered one in a single
    // expression. The inner parentheses matter: without them the member would receive the result
    // of the comparison instead of the value.
    if (e == &BEdt_qBCMonoReten)
        mudou = (qBCMonoReten_New = v) != qBCMonoReten_Old;
    else if (e == &BEdt_adRemICMSReten)
        mudou = (adRemICMSReten_New = dinheiro) != adRemICMSReten_Old;
    else if (e == &Edt_qBCMonoRet)
        mudou = (qBCMonoRet_New = v) != qBCMonoRet_Old;
    else if (e == &Edt_adRemICMSRet)
        mudou = (adRemICMSRet_New = dinheiro) != adRemICMSRet_Old;
    else if (e == &Edt_vICMSMonoReten) {
        // A typed tax amount is only remembered. Returning here avoids a recalculation on leaving
        // the field, so tabbing out does not replace what the user has just entered.
        vICMSMonoReten_New = dinheiro;
        return;
    } else if (e == &Edt_vICMSMonoRet) {
        vICMSMonoRet_New = dinheiro;
        return;
    } else if (e == &Edt_PercentualDestino) {
        // The destination percentage is the one edit here that also reloads the rates. The reload
        // must come before the calculation below, which reads the rates back from the item.
        mudou = (PercentualDestino_New = v) != PercentualDestino_Old;
        if (mudou)
            CarregaAliquotasMonofasico();
    }
    if (mudou)
        CalculaTributacaoMonofasica();
}

// For formats 1 and 2 the ST value follows the withheld value. With format 1, a withheld value of
// 35.20 and 30.00 typed as ST, leaving either edit sets ST to 35.20. The total and then the unit
// value are refreshed for any format, even when nothing was copied.
void TF_Nota_Entrada_Detalhe_Item_Novo::DbEdtValorSAproveitamentoICMSSTExit(Component* Sender) {
    const double formato = Valor("FORMATO_ICMS_ST_RETIDO");
    if (ItemEditando() && (formato == 1 || formato == 2))
        Escreve(Item(), "VALOR_ICMS_ST", Valor("VALOR_ICMS_ST_RETIDO"));
    Valor_Total(Sender);
    Valor_Unitario(Sender);
}

// ---- IPI, PIS/COFINS and ISS ---------------------------------------------------

void TF_Nota_Entrada_Detalhe_Item_Novo::TributoEnter(Component* Sender) {
    // The two tax situation codes are kept as text, so leading zeros count: "01" and "1" are
    // different codes. DBEdit38Exit and DBEdit51Exit use them to decide whether the code changed.
    if (Sender == &DBEdit38)
        sitTribIPIOld = TextoEdit(DBEdit38);
    else if (Sender == &DBEdit51)
        sit_trib_pis_cofins_old = TextoEdit(DBEdit51);
    Lembra(Sender, {{&DBEdit5, &aliq_IPI_Old},
                    {&DBEdit47, &base_ipi_old},
                    {&DBEdit52, &base_pis_cofins_old},
                    {&Edt_BaseCalculoCofins, &Base_Calculo_Cofins_old},
                    {&DBEdit53, &aliq_pis_old},
                    {&DBEdit54, &aliq_cofins_old},
                    {&DBEdit58, &base_iss_old},
                    {&DBEdit59, &aliq_iss_old}});
}

// Handles the rate and base edits of IPI, PIS/COFINS and ISS. A changed value first resets the
// matching release boxes, and then Verifica gets one flag per tax. An edit that was entered and
// left unchanged still reaches Verifica, but its release box is kept.
void TF_Nota_Entrada_Detalhe_Item_Novo::TributoExit(Component* Sender) {
    auto* e = dynamic_cast<DBEdit*>(Sender);
    if (e == nullptr || !ItemEditando())
        return;
    const double v = NumeroEdit(*e);
    const rtl::Currency dinheiro = DinheiroEdit(*e);
    // True when the box is not ticked, meaning the tax may be calculated automatically. It reads
    // the box when called, so it has to be evaluated after ResetaLiberados for the reset to count.
    const auto livre = [](DBCheckBox& c) { return !c.Checked(); };
    if (e == &DBEdit5) {
        if ((aliq_IPI_New = v) != aliq_IPI_Old)
            ResetaLiberados({&chkLiberadoIPI});
        // Verifica takes ten flags by position. In this method the fourth stands for IPI, the
        // seventh for PIS, the eighth for COFINS and the ninth for ISS. A flag moved by one place
        // still compiles and silently addresses another tax.
        Verifica(false, false, false, livre(chkLiberadoIPI), false, false, false, false, false,
                 false);
        Valor_Unitario(Sender);
    } else if (e == &DBEdit47) {
        if ((base_ipi_New = dinheiro) != base_ipi_old)
            ResetaLiberados({&chkLiberadoIPI});
        Verifica(false, false, false, livre(chkLiberadoIPI), false, false, false, false, false,
                 false);
    } else if (e == &DBEdit52 || e == &Edt_BaseCalculoCofins) {
        const bool pis = e == &DBEdit52;
        // Only the chosen side of the conditional is evaluated, so only the member of the edit
        // being left gets a new value. The other tax's new and old values stay untouched.
        const bool mudou = pis ? (base_pis_cofins_new = dinheiro) != base_pis_cofins_old
                               : (Base_Calculo_Cofins_new = dinheiro) != Base_Calculo_Cofins_old;
        if (mudou) {
            // A new PIS base resets the release of both taxes, while a new COFINS base resets
            // COFINS alone. A PIS value entered by hand therefore survives a change to the COFINS
            // base.
            if (pis)
                ResetaLiberados({&chkLiberadoPIS, &chkLiberadoCOFINS});
            else
                ResetaLiberados({&chkLiberadoCOFINS});
        }
        Verifica(false, false, false, false, false, false, livre(chkLiberadoPIS),
                 livre(chkLiberadoCOFINS), false, false);
    } else if (e == &DBEdit53) {
        if ((aliq_pis_new = v) != aliq_pis_old)
            ResetaLiberados({&chkLiberadoPIS});
        Verifica(false, false, false, false, false, false, livre(chkLiberadoPIS), false, false,
                 false);
        Valor_Unitario(Sender);
    } else if (e == &DBEdit54) {
        if ((aliq_cofins_new = v) != aliq_cofins_old)
            ResetaLiberados({&chkLiberadoCOFINS});
        Verifica(false, false, false, false, false, false, false, livre(chkLiberadoCOFINS), false,
                 false);
        Valor_Unitario(Sender);
    } else if (e == &DBEdit58 || e == &DBEdit59) {
        const bool mudou = e == &DBEdit58 ? (base_iss_new = dinheiro) != base_iss_old
                                          : (aliq_iss_new = v) != aliq_iss_old;
        if (mudou)
            ResetaLiberados({&chkLiberadoISS});
        Verifica(false, false, false, false, false, false, false, false, livre(chkLiberadoISS),
                 false);
    }
}

// Validates the IPI situation code, fills in its description and asks for the IPI check. An empty
// code is accepted: the description is cleared and the method ends without validation or
// recalculation.
void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit38Exit(Component*) {
    if (!ItemEditando())
        return;
    db::Dataset& item = Item();
    sitTribIPINew = Texto("SITUACAO_TRIBUTARIA_IPI");
    if (sitTribIPINew.empty()) {
        Escreve(item, "DESCRICAO_SITUACAO_IPI", rtl::Variant::Null());
        return;
    }
    const bool mudou = sitTribIPINew != sitTribIPIOld;
    if (mudou)
        ResetaLiberados({&chkLiberadoIPI});
    // Validation is the left operand, so it runs for every company. Country code 5860 only decides
    // whether a rejected code blocks the user; there the rejected code is kept and the method
    // carries on.
    if (!ValidaSituacaoTributariaIPI(sitTribIPINew, false, DBEdit5, DBEdit48, &chkLiberadoIPI) &&
        PaisEmpresa() != 5860) {
        // The tab is brought to the front before the focus test, because a control on a hidden
        // page cannot take the focus. Abort then ends the event without an error message, and the
        // description and checks below do not run.
        PageControl4.SetActivePage(&TabSheet12);
        if (DBEdit38.CanFocus())
            DBEdit38.SetFocus();
        rtl::Abort();
    }
    Escreve(item, "DESCRICAO_SITUACAO_IPI",
            RetornaValorCampo("VELTA_FIS.SITUACAO_TRIBUTARIA_IPI", "DESCRICAO",
                              "CODIGO_SITUACAO_IPI", "", rtl::Variant(sitTribIPINew)));
    // The third flag reports a changed situation code and the fourth whether IPI may be
    // calculated. A changed code has already reset the box above, so the box is read in its new
    // state.
    Verifica(false, false, mudou, !chkLiberadoIPI.Checked(), false, false, false, false, false,
             false);
}

// Applies a PIS/COFINS situation code to the item: validation, description, credit boxes, base
// deductions and, for a changed code, default rates. The final Verifica call comes last so that it
// runs with these values already on the item.
void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit51Exit(Component*) {
    if (!ItemEditando())
        return;
    db::Dataset& item = Item();
    const std::string cst = Texto("SITUACAO_TRIBUTARIA_PIS");
    if (cst.empty()) {
        Escreve(item, "DESCRICAO_SITUACAO_PIS_COFINS", rtl::Variant::Null());
        return;
    }
    sit_trib_pis_cofins_new = cst;
    const bool mudou = sit_trib_pis_cofins_new != sit_trib_pis_cofins_old;
    if (mudou)
        ResetaLiberados({&chkLiberadoPIS, &chkLiberadoCOFINS});
    if (!ValidaSituacaoTributariaPisCofins(cst, false, DBEdit53, DBEdit56, DBEdit54, DBEdit57,
                                           &chkLiberadoPIS, &chkLiberadoCOFINS) &&
        PaisEmpresa() != 5860) {
        PageControl4.SetActivePage(&TabSheet13);
        if (DBEdit51.CanFocus())
            DBEdit51.SetFocus();
        rtl::Abort();
    }
    // The tab has a single situation edit, bound to PIS. The COFINS field is filled from it here,
    // so the two codes match once this handler finishes. This comes after validation, so a
    // rejected code that blocks the user is not copied.
    Escreve(item, "SITUACAO_TRIBUTARIA_COFINS", rtl::Variant(cst));
    Escreve(item, "DESCRICAO_SITUACAO_PIS_COFINS",
            RetornaValorCampo("VELTA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS", "DESCRICAO",
                              "CODIGO_SITUACAO_PIS_COFINS", "OPERACAO = 'E'", rtl::Variant(cst)));
    // When the note's situation is "F", the credit boxes, deduction flags and default rates are
    // left as they are. The code, its description and the Verifica call still apply.
    if (NotaTexto("SITUACAO") != "F") {
        db::Params p;
        p.CreateParam("CST").SetAsString(cst);
        p.CreateParam("EMPRESA").SetAsFloat(NotaValor("CODIGO_EMPRESA"));
        // The two tables have no join condition between them; each is narrowed by its own key, the
        // code for one and the company for the other. An unset company incidence counts as 1 and
        // picks the non-cumulative rates, while any other value picks the cumulative ones.
        const auto padrao = FirstRow(
            "SELECT /*PRG #4489*/ S.CODIGO_TIPO_TRIBUTACAO, S.INCIDE_CUSTO_MEDIO,"
            "       CASE WHEN NVL(E.INCIDENCIA_TRIB_PIS_COFINS, 1) = 1"
            "            THEN S.ALIQ_PIS_NAO_CUMULATIVO ELSE S.ALIQ_PIS_CUMULATIVO END"
            "         ALIQ_PIS_DEFAULT,"
            "       CASE WHEN NVL(E.INCIDENCIA_TRIB_PIS_COFINS, 1) = 1"
            "            THEN S.ALIQ_COFINS_NAO_CUMULATIVO ELSE S.ALIQ_COFINS_CUMULATIVO END"
            "         ALIQ_COFINS_DEFAULT,"
            "       NVL(S.POSSUI_EXCECAO_BASE_PIS_COFINS, 0) POSSUI_EXCECAO_BASE_PIS_COFINS,"
            "       NVL(S.DEDUZ_ICMS_BASE_PIS, 0) DEDUZ_ICMS_BASE_PIS,"
            "       NVL(S.DEDUZ_ICMS_BASE_COFINS, 0) DEDUZ_ICMS_BASE_COFINS,"
            "       NVL(S.DEDUZ_FECP_BASE_PIS, 0) DEDUZ_FECP_BASE_PIS,"
            "       NVL(S.DEDUZ_FECP_BASE_COFINS, 0) DEDUZ_FECP_BASE_COFINS"
            "  FROM VELTA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS S, VELTA_FIS.EMPRESA E"
            " WHERE S.CODIGO_SITUACAO_PIS_COFINS = :CST AND S.OPERACAO = 'E'"
            "   AND E.CODIGO_EMPRESA = :EMPRESA",
            p);
        if (padrao) {
            // Credit requires both settings to be 1. With a taxation type of 1 and an average cost
            // setting of 0, both the PIS and the COFINS box end up unticked.
            const bool credita = Numero(padrao->Field("CODIGO_TIPO_TRIBUTACAO")) == 1 &&
                                 Numero(padrao->Field("INCIDE_CUSTO_MEDIO")) == 1;
            for (DBCheckBox* c : {&cbPis, &cbCofins}) {
                // CreditoClick is called only when the box really changes, so leaving the edit
                // again with the same code does not repeat its work.
                if (c->Checked() != credita) {
                    c->SetChecked(credita);
                    CreditoClick(c);
                }
                // The situation code decides the credit, so the user cannot change these boxes
                // once the defaults have been found.
                c->SetEnabled(false);
            }
            for (const char* c :
                 {"POSSUI_EXCECAO_BASE_PIS_COFINS", "DEDUZ_ICMS_BASE_PIS", "DEDUZ_ICMS_BASE_COFINS",
                  "DEDUZ_FECP_BASE_PIS", "DEDUZ_FECP_BASE_COFINS"})
                Escreve(item, c, padrao->Field(c));
            // The deduction flags above are rewritten on each exit, but the default rates only for
            // a changed code. A rate typed by hand therefore survives when the user merely tabs
            // through the situation edit.
            if (mudou) {
                Escreve(item, "ALIQUOTA_PERCENTUAL_PIS", padrao->Field("ALIQ_PIS_DEFAULT"));
                Escreve(item, "ALIQUOTA_PERCENTUAL_COFINS", padrao->Field("ALIQ_COFINS_DEFAULT"));
            }
        }
    }
    Verifica(false, false, false, false, mudou, false, !chkLiberadoPIS.Checked(),
             !chkLiberadoCOFINS.Checked(), false, false);
}

// A credit base is checked against the item's CFOP and not on its own, so a code accepted for one
// CFOP may be refused for another. A refused code returns the focus and stops the exit; an empty
// one only clears the description.
void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit49Exit(Component*) {
    if (Texto("CODIGO_BASE_CREDITO").empty()) {
        Escreve(Item(), "DESCRICAO_BASE_CREDITO", rtl::Variant::Null());
        return;
    }
    if (!ValidaBaseCreditoCfop(DBText14, Valor("CODIGO_NATUREZA_OPERACAO"),
                               Valor("CODIGO_BASE_CREDITO"))) {
        if (DBEdit49.CanFocus())
            DBEdit49.SetFocus();
        rtl::Abort();
    }
}

// Follows the same pattern as the credit base, with the credit type checked against the item's
// CFOP and DBText15 passed along to the validation.
void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit50Exit(Component*) {
    if (Texto("CODIGO_TIPO_CREDITO").empty()) {
        Escreve(Item(), "DESCRICAO_TIPO_CREDITO", rtl::Variant::Null());
        return;
    }
    if (!ValidaTipoCreditoCfop(DBText15, Valor("CODIGO_NATUREZA_OPERACAO"),
                               Valor("CODIGO_TIPO_CREDITO"))) {
        if (DBEdit50.CanFocus())
            DBEdit50.SetFocus();
        rtl::Abort();
    }
}

double TF_Nota_Entrada_Detalhe_Item_Novo::BuscaAliquotaPisCofins(db::Dataset& QueryItem,
                                                                 int Imposto) {
    // A field that is absent from the dataset counts as zero, just like a null one. Callers can
    // therefore pass a query that does not select all three codes, but the lookup then runs with
    // zero for the missing ones.
    const auto n = [&QueryItem](const char* c) {
        db::Field* f = QueryItem.FindField(c);
        return (f == nullptr || f->IsNull()) ? 0.0 : f->AsFloat();
    };
    // The leading :: selects the global function. Without it, this method's own name would hide
    // that function and the call would not compile.
    return ::BuscaAliquotaPisCofins(n("CODIGO_MATERIAL"), n("CODIGO_NATUREZA_OPERACAO"),
                                    n("CODIGO_EMPRESA"), Imposto);
}

// ---- DIFAL -------------------------------------------------------------------

std::string TF_Nota_Entrada_Detalhe_Item_Novo::FormaCalculoDifal() {
    // An occurrence report's return keeps the form it came with.
    if (cabecalho_ != nullptr && cabecalho_->solicita_boletim_ocorrencia == 1)
        return Texto("FORMA_CALCULO_DIFAL");
    const std::string cst = Texto("CODIGO_SITUACAO_TRIBUTARIA");
    // Goods travel from the partner's state to the company's, so on an entry the partner supplies
    // the origin and the company the destination.
    const std::string origem = NotaTexto("UF_CLIENTE_FORNECEDOR");
    const std::string destino = NotaTexto("UF_EMPRESA");
    const double fornecedor = NotaValor("CODIGO_FORNECEDOR");
    const double material = Valor("CODIGO_MATERIAL");
    const double categoria = NotaValor("SEQUENCIAL_CATEGORIA_ENTRADA");
    const double natureza = NotaValor("NATUREZA_ESTABELECIMENTO");
    const double enquadramento = NotaValor("ENQUADRAMENTO");
    const double classificacao = Valor("ID_CLASSIFICACAO_FISCAL");
    const double cfop = Valor("CODIGO_NATUREZA_OPERACAO");
    const double entrada = NotaValor("DATA_ENTRADA");
    // The key must contain every value passed to the lookup: three texts and eight numbers. If a
    // parameter is added to the call but not to the key, two items that differ only in that value
    // would share one stored answer.
    const std::string chave = inbound_items::LeiturasExibicao::Chave(
        "FORMA_CALCULO_DIFAL", {cst, origem, destino},
        {fornecedor, material, categoria, natureza, enquadramento, classificacao, cfop, entrada});
    return leituras_.Valor<std::string>(chave, [&] {
        return BuscaFormaCalculoDifal(cst, origem, destino, fornecedor, material, categoria,
                                      natureza, enquadramento, classificacao, cfop, entrada);
    });
}

// Finds the calculation form and then the base and value of the rate difference. The form is
// stored even when the calculation is skipped, and an empty form is stored as null instead of
// empty text.
void TF_Nota_Entrada_Detalhe_Item_Novo::CalculaDiferencialAliquota() {
    if (!ItemEditando())
        return;
    db::Dataset& item = Item();
    const std::string forma = FormaCalculoDifal();
    inbound_items::Atualiza(item, "FORMA_CALCULO_DIFAL",
                            forma.empty() ? rtl::Variant::Null() : rtl::Variant(forma));
    // Stops when the goods value is zero or negative, and for monophasic items. The base and value
    // already on the item are then left unchanged.
    if (!(Dinheiro("VALOR_MERCADORIA") > rtl::Currency()) || V_TributacaoMonofasica)
        return;
    // Both variables receive their results from the call below. The item's current base goes in
    // together with the state of its release box, so that a base entered by hand can be taken into
    // account.
    rtl::Currency valor, base;
    CalculaBaseValorDifAliquota(forma, valor, base, Dinheiro("BASE_CALCULO_ICMS"),
                                Valor("DIFERENCIAL_ALIQUOTA"), Valor("ALIQUOTA_ESTADO_ORIGEM"),
                                Valor("ALIQUOTA_ICMS_INTERNO"), CKLIBERABASEDIF.Checked(),
                                Dinheiro("BASE_DIFERENCIAL_ALIQUOTA"));
    inbound_items::Atualiza(item, "BASE_DIFERENCIAL_ALIQUOTA", base);
    inbound_items::Atualiza(item, "VALOR_DIFERENCIAL_ALIQUOTA", valor);
}

// Calculates the DIFAL amounts from the item's percentages and writes them back. The structure d
// is both input and output, so the fields written after the call hold what the calculation left
// there.
void TF_Nota_Entrada_Detalhe_Item_Novo::CalculaDifal() {
    if (!ItemEditando())
        return;
    db::Dataset& item = Item();
    Difal d;
    d.forma = FormaCalculoDifal();
    d.valorMercadoria = Dinheiro("VALOR_MERCADORIA");
    d.baseIcms = Dinheiro("BASE_CALCULO_ICMS");
    d.aliquotaDestino = Valor("DIFAL_ALIQUOTA_ICMS_DESTINO");
    d.aliquotaInterestadual = Valor("DIFAL_ALIQUOTA_INTERESTADUAL");
    d.percentualPartilha = Valor("DIFAL_PERCENTUAL_PARTILHA");
    d.aliquotaReducaoDestino = Valor("DIFAL_ALIQUOTA_REDUCAO_DESTINO");
    d.percentualPobreza = Valor("DIFAL_PERCENTUAL_POBREZA");
    const ResultadoDifal r = ::CalculaDifal(d);
    // The sharing and poverty percentages are written back whatever the outcome, because the
    // calculation may have changed them in d.
    Escreve(item, "DIFAL_PERCENTUAL_PARTILHA", d.percentualPartilha);
    Escreve(item, "DIFAL_PERCENTUAL_POBREZA", d.percentualPobreza);
    // Without a goods value there is no result, so the four amounts on the item keep their
    // previous values instead of being overwritten from d.
    if (r != ResultadoDifal::SemValorMercadoria) {
        Escreve(item, "DIFAL_BASE_ICMS_DESTINO", d.baseDestino);
        Escreve(item, "DIFAL_VALOR_ICMS_INICIO", d.valorInicio);
        Escreve(item, "DIFAL_VALOR_ICMS_DESTINO", d.valorDestino);
        Escreve(item, "DIFAL_VALOR_COMBATE_POBREZA", d.valorPobreza);
    }
    Escreve(item, "FORMA_CALCULO_DIFAL",
            d.forma.empty() ? rtl::Variant::Null() : rtl::Variant(d.forma));
    // A missing destination rate only produces a warning. The amounts have already been written by
    // then, and the focus moves to the rate so the user can fill it in and calculate again.
    if (r == ResultadoDifal::SemAliquotaDestino) {
        MessageDlg("A Alíquota UF Término não foi informada.\rPor Favor Verifique!",
                   MsgDlgType::mtWarning, mbOK);
        if (edtDifaAliquotaUFDestino.CanFocus())
            edtDifaAliquotaUFDestino.SetFocus();
    }
}

void TF_Nota_Entrada_Detalhe_Item_Novo::btnCalculoDifalClick(Component* Sender) {
    CalculaDifal();
    // The calculation writes the poverty fund value straight to the item, so the edit's exit event
    // does not fire. Calling its handler here gives the button the same effect on PIS/COFINS as
    // typing the value.
    edtDifaValorCombatePobrezaExit(Sender);
}

// Acts only when the supplier has the injunction and the note shows highlighted ICMS above zero.
// The fifth flag passed to Verifica is the one DBEdit51Exit uses for a changed situation code; the
// seventh and eighth respect the PIS and COFINS release boxes.
void TF_Nota_Entrada_Detalhe_Item_Novo::edtDifaValorCombatePobrezaExit(Component*) {
    // An injunction takes the poverty fund out of the PIS/COFINS bases.
    if (PossuiLiminarIcmsBasePis(NotaValor("CODIGO_FORNECEDOR")) == 1 &&
        Valor("VALOR_ICMS_DESTACADO_NFE") > 0)
        Verifica(false, false, false, false, true, false, !chkLiberadoPIS.Checked(),
                 !chkLiberadoCOFINS.Checked(), false, false);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::tbDifalShow(Component*) {
    if (edtDifaBaseCalcUFTermino.CanFocus())
        edtDifaBaseCalcUFTermino.SetFocus();
}

// ---- IVA -----------------------------------------------------------------------

void TF_Nota_Entrada_Detalhe_Item_Novo::IvaEnter(Component* Sender) {
    // The rubro is remembered as text for DBEditRubroExit, while the three numeric edits are
    // remembered through the list below for IvaExit.
    if (Sender == &DBEditRubro)
        sit_trib_Old = TextoEdit(DBEditRubro);
    Lembra(Sender, {{&DBEditBaseIVA, &base_Old},
                    {&DBEditAliquotaIVA, &aliq_Old},
                    {&DBEditImpostoIVA, &valor_icms_old}});
}

// Describes the rubro and requests the checks that follow from it. An empty rubro clears the
// description and then aborts, which is stricter than the IPI and PIS/COFINS codes, where leaving
// the field empty is accepted.
void TF_Nota_Entrada_Detalhe_Item_Novo::DBEditRubroExit(Component* Sender) {
    if (!ItemEditando())
        return;
    db::Dataset& item = Item();
    const std::string rubro = Texto("CODIGO_SITUACAO_TRIBUTARIA");
    if (rubro.empty()) {
        Escreve(item, "DESCRICAO_SITUACAO_TRIBUTARIA", rtl::Variant::Null());
        rtl::Abort();
    }
    Escreve(item, "DESCRICAO_SITUACAO_TRIBUTARIA",
            RetornaValorCampo("VELTA_FIS.SITUACAO_TRIBUTARIA", "DESCRICAO",
                              "CODIGO_SITUACAO_TRIBUTARIA", "", rtl::Variant(rubro)));
    sit_trib_New = rubro;
    const bool mudou = sit_trib_New != sit_trib_Old;
    // The first two flags are also set when the inciso edit can take the focus, even if the rubro
    // is the same. Otherwise Verifica still runs, but with no flag set.
    if (mudou || DBEditInciso.CanFocus())
        Verifica(true, true, false, false, false, false, false, false, false, false);
    else
        Verifica(false, false, false, false, false, false, false, false, false, false);
    Valor_Unitario(Sender);
}

// Handles the IVA base, rate and tax, each with its own effect. A changed base is rechecked and
// marked as manual, a changed rate is rechecked without the mark, and a changed tax is marked
// without a recheck.
void TF_Nota_Entrada_Detalhe_Item_Novo::IvaExit(Component* Sender) {
    auto* e = dynamic_cast<DBEdit*>(Sender);
    if (e == nullptr || !ItemEditando())
        return;
    const double v = NumeroEdit(*e);
    // Sets the same field as the ICMS base release box, so a manual change stays recorded on the
    // item after the edit is left.
    const auto manual = [this] { Escreve(Item(), "TRIBUTACAO_ALTERADA_MANUAL", 1); };
    if (e == &DBEditBaseIVA) {
        const bool mudou = (base_New = DinheiroEdit(*e)) != base_Old;
        Verifica(false, mudou, false, false, false, false, false, false, false, false);
        if (mudou)
            manual();
    } else if (e == &DBEditAliquotaIVA) {
        // The unit value is refreshed even when the rate did not change, and before Verifica runs.
        // Only the two flags that follow depend on the comparison with the old rate.
        Valor_Unitario(Sender);
        const bool mudou = (aliq_New = v) != aliq_Old;
        Verifica(mudou, mudou, false, false, false, false, false, false, false, false);
    } else if (e == &DBEditImpostoIVA) {
        // Verifica is not called for a typed tax amount, so leaving the field does not trigger a
        // recalculation that could replace it.
        if ((valor_icms_new = DinheiroEdit(*e)) != valor_icms_old)
            manual();
    }
}

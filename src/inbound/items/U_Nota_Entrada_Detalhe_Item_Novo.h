#pragma once

// TF_Nota_Entrada_Detalhe_Item_Novo ("Detalhes Item Entrada"): one item of
// the inbound-invoice header, edited on the header's Q_Item_Entrada: the
// material and its warehouse, quantities and values, the CFOP, the credit
// boxes and the tax tabs (ICMS, monophasic fuel, ICMS ST, IPI, PIS/COFINS,
// ISS, IVA, DIFAL). Leaving the material applies the entry tax rules when
// automatic entry taxation is in force; every value and tax exit asks the
// tax situation check to refresh what it changed.

#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "framework/forms/C_DetailGrid2.h"
#include "framework/forms/NumEdit.h"
#include "inbound/items/DistribuicaoFinanceiraItem.h"
#include "inbound/items/LeiturasExibicao.h"
#include "platform/db/dataset/DataSource.h"
#include "platform/db/dataset/Query.h"
#include "platform/db/dataset/UpdateSQL.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/Variant.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/KitGrid.h"
#include "platform/ui/StdCtrls.h"

class TF_Nota_Entrada_Detalhe_Novo;

namespace velta::db {
class Dataset;
class Params;
}  // namespace velta::db

struct CiapItem;
struct ControlePatrimonial;
struct LeituraSituacaoICMS;

class TF_Nota_Entrada_Detalhe_Item_Novo : public TF_DetailGrid2 {
    VELTA_UI_CLASS("TF_Nota_Entrada_Detalhe_Item_Novo")
public:
    TF_Nota_Entrada_Detalhe_Item_Novo(velta::ui::Component* AOwner,
                                      TF_Nota_Entrada_Detalhe_Novo* cabecalho);
    ~TF_Nota_Entrada_Detalhe_Item_Novo() override;

    // ---- top panel
    velta::ui::Panel Panel1{this, "Panel1"};
    // The row of code panels: product, remittance note, maker's code and
    // direct application.
    velta::ui::Panel pnlCodigo{this, "pnlCodigo"};
    velta::ui::Panel pnlCodigoProduto{this, "pnlCodigoProduto"};
    velta::ui::Panel pnlNotaSaida{this, "pnlNotaSaida"};
    velta::ui::Panel pnlFabricante{this, "pnlFabricante"};
    velta::ui::Panel pnlAplicacaoDireta{this, "pnlAplicacaoDireta"};
    velta::ui::Label LabelNotaRemessa{this, "LabelNotaRemessa"};
    velta::ui::DBEdit edtNotaRemessa{this, "edtNotaRemessa"};  // NOTA_REMESSA
    velta::ui::SpeedButton btnNotaRemessa{this, "btnNotaRemessa"};
    velta::ui::Label Label1{this, "Label1"};
    velta::ui::DBEdit DBEdit1{this, "DBEdit1"};  // CODIGO_MATERIAL
    velta::ui::SpeedButton b_fornecedor{this, "b_fornecedor"};
    velta::ui::Label LabelFabricante{this, "LabelFabricante"};
    velta::ui::Edit Edit1{this, "Edit1"};              // supplier's code of the material
    velta::ui::DBText DBTextNome{this, "DBTextNome"};  // NOME_MATERIAL
    velta::ui::DBCheckBox cbTipoAplicacao{this, "cbTipoAplicacao"};  // APLICACAO_DIRETA
    velta::ui::Label LabelDetalhes{this, "LabelDetalhes"};
    velta::ui::DBMemo DBMemo1{this, "DBMemo1"};  // DETALHES
    velta::ui::Label Label11{this, "Label11"};
    velta::ui::DBEdit DBEdit11{this, "DBEdit11"};  // CODIGO_ALMOXARIFADO
    velta::ui::SpeedButton b_almoxarifado{this, "b_almoxarifado"};
    velta::ui::DBText DBText3{this, "DBText3"};  // NOME_ALMOXARIFADO
    velta::ui::Label Label19{this, "Label19"};
    velta::ui::DBEdit DBEdit19{this, "DBEdit19"};  // QUANTIDADE_CAIXA
    velta::ui::Label Label13{this, "Label13"};
    velta::ui::DBEdit DBEdit13{this, "DBEdit13"};  // QUANTIDADE_CONVERSAO
    velta::ui::Label LabelUnidade{this, "LabelUnidade"};
    velta::ui::DBLookupComboBox DBLookupComboBox1{this,
                                                  "DBLookupComboBox1"};  // CODIGO_UNIDADE_MEDIDA
    // The units the material converts into.
    velta::db::Query Q_Unidade{"Q_Unidade"};
    velta::db::DataSource DS_Unidade{&Q_Unidade, "DS_Unidade"};
    velta::ui::Label LabelEstoque{this, "LabelEstoque"};
    // QUANTIDADE_UND: shown as a text while the stock quantity follows from
    // the purchase quantity, typed otherwise.
    velta::ui::DBEdit DBTxtQdtEstoque{this, "DBTxtQdtEstoque"};
    velta::ui::DBText DBTextUnidadeEstoque{this, "DBTextUnidadeEstoque"};  // DESC_UNIDADE_ENTRADA
    velta::ui::Label Label3{this, "Label3"};
    velta::ui::DBEdit DBEdit3{this, "DBEdit3"};  // VALOR_UNITARIO_ITEM
    velta::ui::Label Label17{this, "Label17"};
    velta::ui::DBEdit DBEdit17{this, "DBEdit17"};  // VALOR_DESCONTO_ITEM
    velta::ui::Label Label12{this, "Label12"};
    velta::ui::DBEdit DBEdit12{this, "DBEdit12"};  // PERCENTUAL_DESCONTO_ITEM
    velta::ui::Label Label14{this, "Label14"};
    velta::ui::DBEdit DBEdit14{this, "DBEdit14"};  // VALOR_MERCADORIA
    velta::ui::Label Label15{this, "Label15"};
    velta::ui::DBEdit DBEdit15{this, "DBEdit15"};  // VALOR_IPI
    velta::ui::Label Label46{this, "Label46"};
    velta::ui::DBEdit DBEdit46{this, "DBEdit46"};  // VALOR_FRETE
    // ---- credits ("Estoque")
    velta::ui::GroupBox GroupBox2{this, "GroupBox2"};
    velta::ui::DBCheckBox cbIcms{this, "cbIcms"};
    velta::ui::DBCheckBox cbIpi{this, "cbIpi"};
    velta::ui::DBCheckBox cbPis{this, "cbPis"};
    velta::ui::DBCheckBox cbCofins{this, "cbCofins"};
    velta::ui::DBCheckBox CBICMSST{this, "CBICMSST"};
    velta::ui::DBCheckBox cbxDifAliquota{this, "cbxDifAliquota"};
    velta::ui::Label Label10{this, "Label10"};
    velta::ui::DBText DBEdit10{this, "DBEdit10"};  // VALOR_UNITARIO
    // ---- "Tributação"
    velta::ui::GroupBox GroupBox1{this, "GroupBox1"};
    velta::ui::Label Label18{this, "Label18"};
    velta::ui::DBEdit DBEdit18{this, "DBEdit18"};  // CODIGO_NATUREZA_OPERACAO
    velta::ui::SpeedButton b_cfop{this, "b_cfop"};
    velta::ui::DBText DBText5{this, "DBText5"};  // DESCRICAO_NATUREZA_OPERACAO
    velta::ui::DBCheckBox cbNaoConsideraDesconto{this, "cbNaoConsideraDesconto"};
    velta::ui::Button btnVisualizaRegrasImpostos{this, "btnVisualizaRegrasImpostos"};
    velta::ui::PageControl PageControl4{this, "PageControl4"};
    velta::ui::TabSheet TabSheet10{this, "TabSheet10"};  // ICMS
    velta::ui::TabSheet TbS_TributacaoMonofasica{this, "TbS_TributacaoMonofasica"};
    velta::ui::TabSheet TSICMSST{this, "TSICMSST"};
    velta::ui::TabSheet TabSheet12{this, "TabSheet12"};  // IPI
    velta::ui::TabSheet TabSheet13{this, "TabSheet13"};  // PIS/COFINS
    velta::ui::TabSheet TabSheet14{this, "TabSheet14"};  // ISS
    velta::ui::TabSheet TabIVA{this, "TabIVA"};
    velta::ui::TabSheet tbDifal{this, "tbDifal"};
    velta::ui::TabSheet TabPrevidencia{this, "TabPrevidencia"};
    // ICMS
    velta::ui::Label Label20{this, "Label20"};
    velta::ui::DBEdit DBEdit20{this, "DBEdit20"};  // CODIGO_SITUACAO_TRIBUTARIA
    velta::ui::SpeedButton b_STributaria{this, "b_STributaria"};
    velta::ui::DBText DBText6{this, "DBText6"};
    velta::ui::Label Label4{this, "Label4"};
    velta::ui::DBEdit DBEdit4{this, "DBEdit4"};  // ICMS
    velta::ui::Label Label16{this, "Label16"};
    velta::ui::DBEdit DBEdit16{this, "DBEdit16"};  // REDUCAO_ICMS
    velta::ui::Label Label56{this, "Label56"};
    velta::ui::DBEdit DBEdit43{this, "DBEdit43"};  // BASE_CALCULO_ICMS
    velta::ui::DBCheckBox chkLiberadaBaseICMS{this, "chkLiberadaBaseICMS"};
    velta::ui::Label Label57{this, "Label57"};
    velta::ui::DBEdit DBEdit44{this, "DBEdit44"};  // VALOR_ICMS_NFE
    velta::ui::DBCheckBox chkLiberadoICMS{this, "chkLiberadoICMS"};
    velta::ui::Label LabelDiferido{this, "LabelDiferido"};
    velta::ui::DBEdit edtIcmsDiferido{this, "edtIcmsDiferido"};
    velta::ui::Label LabelAliqDesoneracao{this, "LabelAliqDesoneracao"};
    velta::ui::DBEdit Edt_AliquotaDesoneracao{this, "Edt_AliquotaDesoneracao"};
    velta::ui::Label LabelValorDesoneracao{this, "LabelValorDesoneracao"};
    velta::ui::DBEdit Edt_ValorDesoneracao{this, "Edt_ValorDesoneracao"};
    velta::ui::DBCheckBox chkLiberadaValorDesoneracao{this, "chkLiberadaValorDesoneracao"};
    velta::ui::Label LabelDestacado{this, "LabelDestacado"};
    velta::ui::DBEdit Edt_ValorIcmsDestacadoNfe{this, "Edt_ValorIcmsDestacadoNfe"};
    velta::ui::Label Label45{this, "Label45"};
    velta::ui::DBEdit DBEdit45{this, "DBEdit45"};  // DIFERENCIAL_ALIQUOTA
    velta::ui::Label Label37{this, "Label37"};
    velta::ui::DBEdit DBEdit37{this, "DBEdit37"};  // ALIQUOTA_ICMS_INTERNO
    velta::ui::Label LabelOrigem{this, "LabelOrigem"};
    velta::ui::DBEdit Edt_AliquotaEstadoOrigem{this, "Edt_AliquotaEstadoOrigem"};
    velta::ui::Label LabelBaseDif{this, "LabelBaseDif"};
    velta::ui::DBEdit DBEditBASEDIFERENCIAL{this, "DBEditBASEDIFERENCIAL"};
    velta::ui::DBCheckBox CKLIBERABASEDIF{this, "CKLIBERABASEDIF"};
    velta::ui::Label LabelValorDif{this, "LabelValorDif"};
    velta::ui::DBEdit Edt_ValorDiferencialAliquota{this, "Edt_ValorDiferencialAliquota"};
    velta::ui::DBCheckBox ckbBaseICMSPauta{this, "ckbBaseICMSPauta"};  // MODALIDADE_ICMS
    // The observation of the fiscal books.
    velta::ui::DBCheckBox dbCheckImprimeObsLivros{this, "dbCheckImprimeObsLivros"};
    velta::ui::Label LabelCSTOBS{this, "LabelCSTOBS"};
    velta::ui::DBEdit DBEditCSTOBS{this, "DBEditCSTOBS"};  // IMPRIME_OBS_CST_ICMS_NOTA
    velta::ui::SpeedButton b_cst_obsicms{this, "b_cst_obsicms"};
    velta::ui::Label DBText20ObsCst{this, "DBText20ObsCst"};  // DESC_CST_OBS_ICMS
    velta::ui::Label LabelObsAliq{this, "LabelObsAliq"};
    velta::ui::DBEdit DBEditObsAliq{this, "DBEditObsAliq"};
    velta::ui::Label LabelObsAliqRed{this, "LabelObsAliqRed"};
    velta::ui::DBEdit DBEditObsAliqRed{this, "DBEditObsAliqRed"};
    velta::ui::Label LabelObsBase{this, "LabelObsBase"};
    velta::ui::DBEdit DBEditObsBase{this, "DBEditObsBase"};
    velta::ui::Label LabelObsValor{this, "LabelObsValor"};
    velta::ui::DBEdit DBEditObsValor{this, "DBEditObsValor"};
    // Monophasic fuel
    velta::ui::Label LabelqBCMonoReten{this, "LabelqBCMonoReten"};
    velta::ui::DBEdit BEdt_qBCMonoReten{this, "BEdt_qBCMonoReten"};
    velta::ui::DBCheckBox CkB_Libera_qBCMonoReten{this, "CkB_Libera_qBCMonoReten"};
    velta::ui::Label LabeladRemICMSReten{this, "LabeladRemICMSReten"};
    velta::ui::DBEdit BEdt_adRemICMSReten{this, "BEdt_adRemICMSReten"};
    velta::ui::Label LabelvICMSMonoReten{this, "LabelvICMSMonoReten"};
    velta::ui::DBEdit Edt_vICMSMonoReten{this, "Edt_vICMSMonoReten"};
    velta::ui::DBCheckBox CkB_LiberavICMSMonoReten{this, "CkB_LiberavICMSMonoReten"};
    velta::ui::Label LabelPercentualDestino{this, "LabelPercentualDestino"};
    velta::ui::DBEdit Edt_PercentualDestino{this, "Edt_PercentualDestino"};
    velta::ui::Label LabelqBCMonoRet{this, "LabelqBCMonoRet"};
    velta::ui::DBEdit Edt_qBCMonoRet{this, "Edt_qBCMonoRet"};
    velta::ui::DBCheckBox CkB_LiberaqBCMonoRet{this, "CkB_LiberaqBCMonoRet"};
    velta::ui::Label LabeladRemICMSRet{this, "LabeladRemICMSRet"};
    velta::ui::DBEdit Edt_adRemICMSRet{this, "Edt_adRemICMSRet"};
    velta::ui::Label LabelvICMSMonoRet{this, "LabelvICMSMonoRet"};
    velta::ui::DBEdit Edt_vICMSMonoRet{this, "Edt_vICMSMonoRet"};
    velta::ui::DBCheckBox CkB_LiberavICMSMonoRet{this, "CkB_LiberavICMSMonoRet"};
    velta::ui::DBRadioGroup RdG_MotivoReducaoAdRem{this, "RdG_MotivoReducaoAdRem"};  // MOTREDADREM
    // ICMS ST
    velta::ui::Label LabelFormatoST{this, "LabelFormatoST"};
    velta::ui::DBLookupComboBox DBLCBFormatoICMSST{this,
                                                   "DBLCBFormatoICMSST"};  // FORMATO_ICMS_ST_RETIDO
    velta::db::Query Q_FormatoICMSSTRetido{"Q_FormatoICMSSTRetido"};
    velta::db::DataSource DS_FormatoICMSSTRetido{&Q_FormatoICMSSTRetido, "DS_FormatoICMSSTRetido"};
    velta::ui::Label LabelBaseSRet{this, "LabelBaseSRet"};
    velta::ui::DBEdit DbEdtBaseCalculoSAproveitamentoICMSST{
        this, "DbEdtBaseCalculoSAproveitamentoICMSST"};
    velta::ui::Label LabelAliqSRet{this, "LabelAliqSRet"};
    velta::ui::DBEdit DbEdtAliquotaSAproveitamentoICMSST{this,
                                                         "DbEdtAliquotaSAproveitamentoICMSST"};
    velta::ui::Label LabelValorSRet{this, "LabelValorSRet"};
    velta::ui::DBEdit DbEdtValorSAproveitamentoICMSST{this, "DbEdtValorSAproveitamentoICMSST"};
    velta::ui::Label LabelAliqST{this, "LabelAliqST"};
    velta::ui::DBEdit DbEdtAliquotaAproveitamentoICMSST{this, "DbEdtAliquotaAproveitamentoICMSST"};
    velta::ui::Label LabelRedST{this, "LabelRedST"};
    velta::ui::DBEdit DbEdtAliquotaRedAproveitamentoICMSST{this,
                                                           "DbEdtAliquotaRedAproveitamentoICMSST"};
    velta::ui::Label LabelValorST{this, "LabelValorST"};
    velta::ui::DBEdit DbEdtValorAproveitamentoICMSST{this, "DbEdtValorAproveitamentoICMSST"};
    velta::ui::DBCheckBox ckbBaseICMSSTPauta{this, "ckbBaseICMSSTPauta"};  // MODALIDADE_ICMS_ST
    // IPI
    velta::ui::Label Label38{this, "Label38"};
    velta::ui::DBEdit DBEdit38{this, "DBEdit38"};  // SITUACAO_TRIBUTARIA_IPI
    velta::ui::SpeedButton SpeedButton11{this, "SpeedButton11"};
    velta::ui::DBText DBText13{this, "DBText13"};
    velta::ui::Label Label5{this, "Label5"};
    velta::ui::DBEdit DBEdit5{this, "DBEdit5"};  // IPI
    velta::ui::Label Label47{this, "Label47"};
    velta::ui::DBEdit DBEdit47{this, "DBEdit47"};  // BASE_CALCULO_IPI
    velta::ui::Label Label48{this, "Label48"};
    velta::ui::DBEdit DBEdit48{this, "DBEdit48"};  // VALOR_IPI_NFE
    velta::ui::DBCheckBox chkLiberadoIPI{this, "chkLiberadoIPI"};
    // PIS/COFINS
    velta::ui::Label Label49{this, "Label49"};
    velta::ui::DBEdit DBEdit49{this, "DBEdit49"};  // CODIGO_BASE_CREDITO
    velta::ui::SpeedButton b_base_credito{this, "b_base_credito"};
    velta::ui::DBText DBText14{this, "DBText14"};
    velta::ui::Label Label50{this, "Label50"};
    velta::ui::DBEdit DBEdit50{this, "DBEdit50"};  // CODIGO_TIPO_CREDITO
    velta::ui::SpeedButton b_tipo_credito{this, "b_tipo_credito"};
    velta::ui::DBText DBText15{this, "DBText15"};
    velta::ui::Label Label51{this, "Label51"};
    velta::ui::DBEdit DBEdit51{this, "DBEdit51"};  // SITUACAO_TRIBUTARIA_PIS
    velta::ui::SpeedButton b_sit_pis_cofins{this, "b_sit_pis_cofins"};
    velta::ui::DBText DBText16{this, "DBText16"};
    velta::ui::Label Label52{this, "Label52"};
    velta::ui::DBEdit DBEdit52{this, "DBEdit52"};  // BASE_CALCULO_PIS
    velta::ui::Label LabelBaseCofins{this, "LabelBaseCofins"};
    velta::ui::DBEdit Edt_BaseCalculoCofins{this, "Edt_BaseCalculoCofins"};
    velta::ui::Label Label53{this, "Label53"};
    velta::ui::DBEdit DBEdit53{this, "DBEdit53"};  // ALIQUOTA_PERCENTUAL_PIS
    velta::ui::Label Label54{this, "Label54"};
    velta::ui::DBEdit DBEdit54{this, "DBEdit54"};  // ALIQUOTA_PERCENTUAL_COFINS
    velta::ui::Label Label55{this, "Label55"};
    velta::ui::DBEdit DBEdit55{this, "DBEdit55"};  // CREDITO_PRESUMIDO_PIS_COFINS
    velta::ui::Label Label58x{this, "Label58x"};
    velta::ui::DBEdit DBEdit56{this, "DBEdit56"};  // VALOR_PIS_NFE
    velta::ui::DBCheckBox chkLiberadoPIS{this, "chkLiberadoPIS"};
    velta::ui::Label Label59x{this, "Label59x"};
    velta::ui::DBEdit DBEdit57{this, "DBEdit57"};  // VALOR_COFINS_NFE
    velta::ui::DBCheckBox chkLiberadoCOFINS{this, "chkLiberadoCOFINS"};
    // ISS
    velta::ui::Label Label58{this, "Label58"};
    velta::ui::DBEdit DBEdit58{this, "DBEdit58"};  // BASE_CALCULO_ISS
    velta::ui::Label Label59{this, "Label59"};
    velta::ui::DBEdit DBEdit59{this, "DBEdit59"};  // ALIQUOTA_ISS
    velta::ui::Label Label60{this, "Label60"};
    velta::ui::DBEdit DBEdit60{this, "DBEdit60"};  // VALOR_ISS
    velta::ui::DBCheckBox chkLiberadoISS{this, "chkLiberadoISS"};
    // IVA
    velta::ui::Label LabelRubro{this, "LabelRubro"};
    velta::ui::DBEdit DBEditRubro{this, "DBEditRubro"};
    velta::ui::SpeedButton B_Rubro{this, "B_Rubro"};
    velta::ui::Label LabelInciso{this, "LabelInciso"};
    velta::ui::DBEdit DBEditInciso{this, "DBEditInciso"};
    velta::ui::Label LabelCasilla{this, "LabelCasilla"};
    velta::ui::DBEdit DBEditCasilla{this, "DBEditCasilla"};
    velta::ui::Label LabelBaseIVA{this, "LabelBaseIVA"};
    velta::ui::DBEdit DBEditBaseIVA{this, "DBEditBaseIVA"};
    velta::ui::Label LabelAliquotaIVA{this, "LabelAliquotaIVA"};
    velta::ui::DBEdit DBEditAliquotaIVA{this, "DBEditAliquotaIVA"};
    velta::ui::Label LabelImpostoIVA{this, "LabelImpostoIVA"};
    velta::ui::DBEdit DBEditImpostoIVA{this, "DBEditImpostoIVA"};
    // DIFAL
    velta::ui::Label LabelDifaBase{this, "LabelDifaBase"};
    velta::ui::DBEdit edtDifaBaseCalcUFTermino{this, "edtDifaBaseCalcUFTermino"};
    velta::ui::Label LabelDifaDestino{this, "LabelDifaDestino"};
    velta::ui::DBEdit edtDifaAliquotaUFDestino{this, "edtDifaAliquotaUFDestino"};
    velta::ui::Label LabelDifaPartilha{this, "LabelDifaPartilha"};
    velta::ui::DBEdit edtDifaPercentualPartilha{this, "edtDifaPercentualPartilha"};
    velta::ui::Label LabelDifaReducao{this, "LabelDifaReducao"};
    velta::ui::DBEdit edtAliquotaReducaoUfDest{this, "edtAliquotaReducaoUfDest"};
    velta::ui::Label LabelDifaInter{this, "LabelDifaInter"};
    velta::ui::DBEdit edtDifaAliquotaInterEstadual{this, "edtDifaAliquotaInterEstadual"};
    velta::ui::Label LabelDifaInicio{this, "LabelDifaInicio"};
    velta::ui::DBEdit edtDifaValorICMSInicio{this, "edtDifaValorICMSInicio"};
    velta::ui::Label LabelDifaTermino{this, "LabelDifaTermino"};
    velta::ui::DBEdit edtDifaValorICMSDestino{this, "edtDifaValorICMSDestino"};
    velta::ui::Label LabelDifaPobreza{this, "LabelDifaPobreza"};
    velta::ui::DBEdit edtDifaPercentualPobreza{this, "edtDifaPercentualPobreza"};
    velta::ui::Label LabelDifaValorPobreza{this, "LabelDifaValorPobreza"};
    velta::ui::DBEdit edtDifaValorCombatePobreza{this, "edtDifaValorCombatePobreza"};
    velta::ui::Button btnCalculoDifal{this, "btnCalculoDifal"};
    // Social-security withholding ("Previdência").
    velta::ui::DBCheckBox chkPossuiContribuicao{this, "chkPossuiContribuicao"};
    velta::ui::Panel pnlPrevClient{this, "pnlPrevClient"};
    velta::ui::SpeedButton btnTipoImposto{this, "btnTipoImposto"};
    velta::ui::DBEdit edtTipoImposto{this, "edtTipoImposto"};  // CODIGO_TIPO_IMPOSTO
    velta::ui::DBText txtTipoImposto{this, "txtTipoImposto"};  // DESCRICAO_TIPO_IMPOSTO
    velta::ui::SpeedButton btnTipoServico{this, "btnTipoServico"};
    velta::ui::DBEdit edtTipoServico{this, "edtTipoServico"};  // CODIGO_TIPO_SERVICO
    velta::ui::DBText txtTipoServico{this, "txtTipoServico"};  // DESCRICAO_TIPO_SERVICO
    velta::ui::PageControl pgcPrevidencia{this, "pgcPrevidencia"};
    velta::ui::TabSheet tbPrincipal{this, "tbPrincipal"};
    velta::ui::TabSheet tbAdicional{this, "tbAdicional"};
    velta::ui::Label lblPrevBaseCalculo{this, "lblPrevBaseCalculo"};
    velta::ui::DBEdit edtPrevBaseCalculo{this, "edtPrevBaseCalculo"};  // PREV_BASE_CALCULO
    velta::ui::DBEdit edtPrincipalAliq{this, "edtPrincipalAliq"};      // PREV_ALIQUOTA
    velta::ui::Label lblPrincipalRetApurada{this, "lblPrincipalRetApurada"};
    velta::ui::DBEdit edtPrincipalRetApurada{this, "edtPrincipalRetApurada"};
    velta::ui::DBCheckBox chkLiberaRetencaoPrincipal{this, "chkLiberaRetencaoPrincipal"};
    velta::ui::Label lblPrincipalSub{this, "lblPrincipalSub"};
    velta::ui::DBEdit edtPrincipalSub{this, "edtPrincipalSub"};  // PREV_RETENCAO_SUBCONTRATADO
    velta::ui::Label lblPrincipalRetido{this, "lblPrincipalRetido"};
    velta::ui::DBEdit edtPrincipalRetido{this, "edtPrincipalRetido"};
    velta::ui::Label lblPrevProcessoPrincipal{this, "lblPrevProcessoPrincipal"};  // "Detalhes"
    velta::ui::Label lblPrincipalTotal{this, "lblPrincipalTotal"};
    velta::ui::DBEdit edtPrincipalTotal{this, "edtPrincipalTotal"};
    velta::ui::Label lbl15Anos{this, "lbl15Anos"};
    velta::ui::DBEdit edt15Anos{this, "edt15Anos"};
    velta::ui::DBEdit edtAliq15Anos{this, "edtAliq15Anos"};
    velta::ui::Label lbl20Anos{this, "lbl20Anos"};
    velta::ui::DBEdit edt20anos{this, "edt20anos"};
    velta::ui::DBEdit edtAliq20Anos{this, "edtAliq20Anos"};
    velta::ui::Label lbl25Anos{this, "lbl25Anos"};
    velta::ui::DBEdit edt25Anos{this, "edt25Anos"};
    velta::ui::DBEdit edtAliq25Anos{this, "edtAliq25Anos"};
    velta::ui::Label lblAdicionalApurada{this, "lblAdicionalApurada"};
    velta::ui::DBEdit edtAdicionalApurada{this, "edtAdicionalApurada"};
    velta::ui::DBCheckBox chkLiberaRetencaoAdicional{this, "chkLiberaRetencaoAdicional"};
    velta::ui::Label lblValorProcessoAdicional{this, "lblValorProcessoAdicional"};
    velta::ui::DBEdit edtValorProcessoAdicional{this, "edtValorProcessoAdicional"};
    velta::ui::Label lblPrevProcessoAdicional{this, "lblPrevProcessoAdicional"};  // "Detalhes"
    velta::ui::Label lblAdicionalTotal{this, "lblAdicionalTotal"};
    velta::ui::DBEdit edtAdicionalTotal{this, "edtAdicionalTotal"};
    velta::ui::Panel pnlTotalPrev{this, "pnlTotalPrev"};
    velta::ui::Label lblTotalGeralPrevidencia{this, "lblTotalGeralPrevidencia"};
    velta::ui::DBEdit edtTotalGeralPrevidencia{this, "edtTotalGeralPrevidencia"};

    // ---- lower tabs
    velta::ui::PageControl PageControl1{this, "PageControl1"};
    velta::ui::TabSheet TabSheet2{this, "TabSheet2"};  // "Distribuição Financeira"
    velta::ui::TabSheet tsLoteValidade{this, "tsLoteValidade"};
    velta::ui::TabSheet TabSheet1{this, "TabSheet1"};  // "Patrimônio"
    velta::ui::TabSheet tsImportacao{this, "tsImportacao"};
    // Distribution: the apportionment-table strip (unified chart only), the
    // lines and their buttons.
    velta::ui::Panel Panel5{this, "Panel5"};
    velta::ui::Label LabelTabela{this, "LabelTabela"};
    velta::ui::Edit Edit2{this, "Edit2"};
    velta::ui::SpeedButton SpeedButton1{this, "SpeedButton1"};
    velta::ui::SpeedButton SpeedButton2{this, "SpeedButton2"};
    velta::ui::Label Label29{this, "Label29"};
    velta::db::Query Q_Objeto_Custo_Empenho{"Q_Objeto_Custo_Empenho"};
    velta::db::DataSource DS_Objeto_Custo_Empenho{&Q_Objeto_Custo_Empenho,
                                                  "DS_Objeto_Custo_Empenho"};
    velta::ui::DBGrid cxGridDistribuicao{this, "cxGridDistribuicao"};
    velta::ui::Button b_add_obj_custo_empenho{this, "b_add_obj_custo_empenho"};
    velta::ui::Button b_modify_obj_custo_empenho{this, "b_modify_obj_custo_empenho"};
    velta::ui::Button b_exc_obj_custo_empenho{this, "b_exc_obj_custo_empenho"};
    velta::ui::Button btnDespesa{this, "btnDespesa"};
    // The lines' menu is the base's PopupMenu2 with this item added.
    velta::ui::MenuItem Despesa1{this, "Despesa1"};
    // Lots.
    velta::db::Query Q_LoteValidade{"Q_LoteValidade"};
    velta::db::UpdateSQL Upd_LoteValidade{"Upd_LoteValidade"};
    velta::db::DataSource DS_LoteValidade{&Q_LoteValidade, "DS_LoteValidade"};
    velta::ui::DBGrid DBGrid2{this, "DBGrid2"};
    velta::ui::Button b_AdicionaLote{this, "b_AdicionaLote"};
    velta::ui::Button b_ModificaLote{this, "b_ModificaLote"};
    velta::ui::Button b_ExcluiLote{this, "b_ExcluiLote"};
    velta::ui::PopupMenu PopupMenu3{this, "PopupMenu3"};
    velta::ui::MenuItem Adiciona2{this, "Adiciona2"};
    velta::ui::MenuItem Exclui2{this, "Exclui2"};
    velta::ui::Label LabelTotalLote{this, "LabelTotalLote"};
    // Assets and CIAP.
    velta::ui::Label LabelCodigoBemInicial{this, "LabelCodigoBemInicial"};
    velta::ui::DBEdit DBEdit34{this, "DBEdit34"};  // CODIGO_BEM_INICIAL
    velta::ui::Label LabelDescricaoBem{this, "LabelDescricaoBem"};
    velta::ui::DBEdit DBEdit21{this, "DBEdit21"};  // DESCRICAO_BEM
    velta::ui::Panel PnlPatrimonioCiap{this, "PnlPatrimonioCiap"};
    velta::ui::DBCheckBox cbGerarCIAP{this, "cbGerarCIAP"};  // GERAR_CIAP_BEM
    velta::ui::Label lbValorCredito{this, "lbValorCredito"};
    velta::ui::DBEdit DBValorCredito{this, "DBValorCredito"};  // VALOR_BASE_CIAP_BEM
    velta::ui::Label lbNumeroParcela{this, "lbNumeroParcela"};
    // NUMERO_PARCELA_CIAP_BEM: an empty entry and "1" to "48".
    velta::ui::DBComboBox cbNumeroParcela{this, "cbNumeroParcela"};
    velta::ui::Label lblValorParcela{this, "lblValorParcela"};
    // The value of one instalment proposed to the generation.
    TNumEdit edtValorParcela{this, "edtValorParcela"};
    velta::ui::Label lbValorOriginalCiap{this, "lbValorOriginalCiap"};
    velta::ui::DBEdit dbeValorOriginalCiap{this,
                                           "dbeValorOriginalCiap"};  // VALOR_ORIGINAL_CIAP_BEM
    velta::ui::Button bGerarParcelas{this, "bGerarParcelas"};
    // The asset's category, brand and model (not in a return from repair).
    velta::ui::Panel PnlPatrimonioGeral{this, "PnlPatrimonioGeral"};
    velta::ui::Label LabelCategoriaBem{this, "LabelCategoriaBem"};
    velta::ui::DBEdit DBEdit22{this, "DBEdit22"};  // ID_CATEGORIA_BEM
    velta::ui::SpeedButton SpeedButton3{this, "SpeedButton3"};
    velta::ui::DBText DBText7{this, "DBText7"};  // DESC_CATEGORIA
    velta::ui::Label LabelMarcaBem{this, "LabelMarcaBem"};
    velta::ui::DBEdit DBEdit25{this, "DBEdit25"};  // CODIGO_MARCA_BEM
    velta::ui::SpeedButton B_Marca{this, "B_Marca"};
    velta::ui::DBText DBText10{this, "DBText10"};  // DESC_MARCA_BEM
    velta::ui::Label LabelModeloBem{this, "LabelModeloBem"};
    velta::ui::DBEdit DBEdit24{this, "DBEdit24"};  // CODIGO_MODELO_BEM
    velta::ui::SpeedButton SpeedButton4{this, "SpeedButton4"};
    velta::ui::DBText DBText9{this, "DBText9"};  // DESC_MODELO_BEM
    velta::ui::Panel PnlPatrimonioDepreciacao{this, "PnlPatrimonioDepreciacao"};
    velta::ui::Label LabelBaseDepreciacao{this, "LabelBaseDepreciacao"};
    velta::ui::DBEdit DBEdit30{this, "DBEdit30"};  // VALOR_BASE_DEPRECIACAO_BEM
    // The inner pages: units, depreciation, cost-object breakdown.
    velta::ui::PageControl pcPatrimonio{this, "pcPatrimonio"};
    velta::ui::TabSheet tsSeriePlaca{this, "tsSeriePlaca"};
    velta::ui::TabSheet TabSheet4{this, "TabSheet4"};  // "Depreciação"
    velta::ui::TabSheet TabSheet5{this, "TabSheet5"};  // "Localização"
    velta::ui::TabSheet tsCiap{this, "tsCiap"};
    velta::db::Query Q_SeriePlaca{"Q_SeriePlaca"};
    velta::db::UpdateSQL UPD_SeriePlaca{"UPD_SeriePlaca"};
    velta::db::DataSource DS_SeriePlaca{&Q_SeriePlaca, "DS_SeriePlaca"};
    velta::ui::DBGrid dbgSeriePlaca{this, "dbgSeriePlaca"};
    velta::ui::Label LabelTaxaAnual{this, "LabelTaxaAnual"};
    velta::ui::DBEdit DBEdit31{this, "DBEdit31"};  // TAXA_DEPRECIACAO_BEM
    velta::ui::Label LabelVidaUtil{this, "LabelVidaUtil"};
    velta::ui::DBEdit DBEdit27{this, "DBEdit27"};  // VIDA_UTIL_BEM
    velta::ui::Label Label43{this, "Label43"};
    velta::ui::DBEdit DBEdit32{this, "DBEdit32"};  // VALOR_DEPRECIACAO_ACUMULADA
    velta::ui::Label LabelValorBase{this, "LabelValorBase"};
    velta::ui::DBText DBText19{this, "DBText19"};  // VALOR_BASE_DEPRECIACAO_BEM
    velta::ui::PageControl pcLocalizacao{this, "pcLocalizacao"};
    velta::ui::TabSheet TabSheet9{this, "TabSheet9"};  // "Objeto Custo"
    velta::db::Query Q_Localizacao_Bem{"Q_Localizacao_Bem"};
    velta::db::UpdateSQL Upd_Localizacao_Bem{"Upd_Localizacao_Bem"};
    velta::db::DataSource DS_Localizacao_Bem{&Q_Localizacao_Bem, "DS_Localizacao_Bem"};
    velta::ui::DBGrid cxGrid1{this, "cxGrid1"};
    velta::ui::Label LabelTotalObjeto{this, "LabelTotalObjeto"};
    velta::ui::Button b_AdicionaHistorico{this, "b_AdicionaHistorico"};
    velta::ui::Button b_ExcluiHistorico{this, "b_ExcluiHistorico"};
    velta::ui::PopupMenu PopupMenu4{this, "PopupMenu4"};
    velta::ui::MenuItem MenuItem1{this, "MenuItem1"};  // "Adiciona"
    velta::ui::MenuItem MenuItem2{this, "MenuItem2"};  // "Exclui"
    // The asset of a return from repair, the page "Geral" of "Localização",
    // the pages "Complemento" and "Agregado".
    velta::ui::Label LabelCodigoBem{this, "LabelCodigoBem"};
    velta::ui::DBEdit DBEdit29{this, "DBEdit29"};  // CODIGO_BEM
    velta::ui::SpeedButton SpeedButton8{this, "SpeedButton8"};
    velta::ui::TabSheet TabSheet8{this, "TabSheet8"};  // "Geral"
    velta::ui::Panel PnlLocalizacaoObjetoGeral{this, "PnlLocalizacaoObjetoGeral"};
    velta::ui::Label LabelObjetoCustoBem{this, "LabelObjetoCustoBem"};
    velta::ui::DBEdit DBEdit23{this, "DBEdit23"};  // CODIGO_OBJETO_CUSTO_BEM
    velta::ui::SpeedButton SpeedButton7{this, "SpeedButton7"};
    velta::ui::DBText DBText8{this, "DBText8"};  // DESC_OBJETO_CUSTO
    velta::ui::Label LabelLocalBem{this, "LabelLocalBem"};
    velta::ui::DBEdit DBEdit28{this, "DBEdit28"};  // ID_LOCAL_BEM
    velta::ui::SpeedButton SpeedButton5{this, "SpeedButton5"};
    velta::ui::DBText DBText11{this, "DBText11"};  // DESC_LOCAL
    velta::ui::Label LabelResponsavelBem{this, "LabelResponsavelBem"};
    velta::ui::DBEdit DBEdit33{this, "DBEdit33"};  // RESPONSAVEL_BEM
    velta::ui::SpeedButton SpeedButton6{this, "SpeedButton6"};
    velta::ui::Label LabelObservacaoLocal{this, "LabelObservacaoLocal"};
    velta::ui::DBMemo DBMemo3{this, "DBMemo3"};        // OBSERVACAO_LOCAL_BEM
    velta::ui::TabSheet TabSheet6{this, "TabSheet6"};  // "Complemento"
    velta::ui::DBMemo DBMemo2{this, "DBMemo2"};        // COMPLEMENTO_BEM
    velta::ui::TabSheet TabSheet7{this, "TabSheet7"};  // "Agregado"
    velta::ui::Label LabelAgregado{this, "LabelAgregado"};
    velta::ui::DBEdit DBEdit35{this, "DBEdit35"};  // CODIGO_AGREGADO
    velta::ui::SpeedButton SpeedButton9{this, "SpeedButton9"};
    velta::ui::DBText DBText12{this, "DBText12"};  // DESC_AGREGADO
    // The CIAP instalments: only their values are typed (in a transfer),
    // each stored at once.
    velta::db::Query Q_CiapBem{"Q_CiapBem"};
    velta::db::UpdateSQL upd_CiapBem{"upd_CiapBem"};
    velta::db::DataSource DS_CiapBem{&Q_CiapBem, "DS_CiapBem"};
    velta::ui::KitGrid cxgCiap{this, "cxgCiap"};
    velta::ui::GridDBTableView cxgCiapDBTv1{this, "cxgCiapDBTv1"};
    // Import, on four pages: the declaration, its values, the intermediary
    // with the transport way, and the additions.
    velta::ui::PageControl pcImportacao{this, "pcImportacao"};
    velta::ui::TabSheet tsDeclaracaoImportacao{this, "tsDeclaracaoImportacao"};
    velta::ui::TabSheet tsValoresImportacao{this, "tsValoresImportacao"};
    velta::ui::TabSheet tsIntermediador{this, "tsIntermediador"};
    velta::ui::TabSheet tsAdicao{this, "tsAdicao"};
    velta::ui::DBRadioGroup cxDBRadioGroup2{this, "cxDBRadioGroup2"};  // TIPO_DI
    velta::ui::Label lbNumeroDI{this, "lbNumeroDI"};
    velta::ui::DBEdit DBEdit62{this, "DBEdit62"};  // NUMERO_DI
    velta::ui::Label lbAtoDrawback{this, "lbAtoDrawback"};
    velta::ui::DBEdit DBEdit63{this, "DBEdit63"};  // NUMERO_ACDRAW
    velta::ui::Label lbDataRegistroDI{this, "lbDataRegistroDI"};
    velta::ui::DBDateEdit cxDBDateEdit1{this, "cxDBDateEdit1"};  // DATA_REGISTRO_DI
    velta::ui::Label lbUfDesembaraco{this, "lbUfDesembaraco"};
    velta::ui::DBEdit DBEdit66{this, "DBEdit66"};  // UF_DESEMBARACO
    velta::ui::SpeedButton B_UF_Desembaracao{this, "B_UF_Desembaracao"};
    velta::ui::DBText DBText17{this, "DBText17"};  // UF_DESEMBARACO_DESCRICAO
    velta::ui::Label lbLocalDesembaraco{this, "lbLocalDesembaraco"};
    velta::ui::DBEdit DBEdit67{this, "DBEdit67"};  // LOCAL_DESEMBARACO
    velta::ui::Label lbDataDesembaraco{this, "lbDataDesembaraco"};
    velta::ui::DBDateEdit cxDBDateEdit2{this, "cxDBDateEdit2"};  // DATA_DESEMBARACO
    velta::ui::Label lbExportador{this, "lbExportador"};
    velta::ui::DBEdit DBEdtExportador{this, "DBEdtExportador"};  // CODIGO_FORNECEDOR_EXPORTADOR
    velta::ui::SpeedButton B_exportador{this, "B_exportador"};
    velta::ui::DBText DBTxtEsportador{this, "DBTxtEsportador"};  // RAZAO_FORNECEDOR_EXPORTADOR
    velta::ui::Label lbBaseImportacao{this, "lbBaseImportacao"};
    velta::ui::DBEdit DBEdtBaseImportacao{this, "DBEdtBaseImportacao"};  // BASE_CALCULO_IMPORTACAO
    velta::ui::Label lbDespesasAduaneiras{this, "lbDespesasAduaneiras"};
    velta::ui::DBEdit DBEdtDespesasAduaneiras{this, "DBEdtDespesasAduaneiras"};
    velta::ui::Label lbImpostoImportacao{this, "lbImpostoImportacao"};
    velta::ui::DBEdit DBEdtImpostoImportacao{this, "DBEdtImpostoImportacao"};
    velta::ui::Label lbValorIOF{this, "lbValorIOF"};
    velta::ui::DBEdit DBEdtValorIOF{this, "DBEdtValorIOF"};  // IOF
    velta::ui::DBRadioGroup rgTipoIntermediador{this, "rgTipoIntermediador"};
    velta::ui::Label lbIntermediador{this, "lbIntermediador"};
    velta::ui::DBEdit DBIntermediador{this, "DBIntermediador"};  // IMPORT_ID_ENTIDADE_INTER
    velta::ui::SpeedButton b_Intermediador{this, "b_Intermediador"};
    velta::ui::DBText DBTxtIntermediador{this, "DBTxtIntermediador"};  // NOME_INTERMEDIADOR
    velta::ui::DBRadioGroup rgViaTransporteIntermediador{this, "rgViaTransporteIntermediador"};
    velta::ui::Label lbValorAdicionalRenovacao{this, "lbValorAdicionalRenovacao"};
    velta::ui::DBEdit DBEValorAdicionalRenovacao{this, "DBEValorAdicionalRenovacao"};
    // The declaration's additions.
    velta::db::Query Q_Adicao{"Q_Adicao"};
    velta::db::DataSource DS_Adicao{&Q_Adicao, "DS_Adicao"};
    velta::ui::DBGrid cxGrid2{this, "cxGrid2"};
    velta::ui::Button SpeedButton12{this, "SpeedButton12"};  // "Adiciona"
    velta::ui::Button SpeedButton13{this, "SpeedButton13"};  // "Modifica"
    velta::ui::Button SpeedButton14{this, "SpeedButton14"};  // "Exclui"
    velta::ui::PopupMenu PopupMenu6{this, "PopupMenu6"};
    velta::ui::MenuItem Adiciona4{this, "Adiciona4"};
    velta::ui::MenuItem Modifica4{this, "Modifica4"};
    velta::ui::MenuItem Exclui4{this, "Exclui4"};

    // ---- state (remembered and new values of the fields)
    velta::rtl::Currency valor_total_Old, valor_total_New, valor_frete_Old, valor_frete_New;
    double quantidade_Old = 0, quantidade_new = 0;
    velta::rtl::Currency valor_ipi_Old, valor_ipi_New;
    // The typed unit value (more decimals than an amount) and the item's
    // discount percentage.
    double valor_unitario_Old = 0, valor_unitario_new = 0, desconto_Old = 0, desconto_New = 0;
    velta::rtl::Currency valorDescontoOld, valorDescontoNew;
    double aliq_Old = 0, aliq_New = 0, aliq_red_Old = 0, aliq_red_New = 0;
    velta::rtl::Currency base_Old, base_New, valor_icms_old, valor_icms_new;
    double aliq_IPI_Old = 0, aliq_IPI_New = 0;
    velta::rtl::Currency base_ipi_old, base_ipi_New;
    double aliq_pis_old = 0, aliq_pis_new = 0, aliq_cofins_old = 0, aliq_cofins_new = 0;
    velta::rtl::Currency base_pis_cofins_old, base_pis_cofins_new;
    velta::rtl::Currency Base_Calculo_Cofins_old, Base_Calculo_Cofins_new;
    velta::rtl::Currency base_iss_old, base_iss_new;
    double aliq_iss_old = 0, aliq_iss_new = 0;
    double aliq_Desoneracao_Old = 0, aliq_Desoneracao_New = 0;
    double Cfop_Old = 0, CFOP_new = 0;
    velta::rtl::Currency Valor_Icms_Destacado_Nfe_Old, Valor_Icms_Destacado_Nfe_New;
    double aliq_estado_origem_old = 0, aliq_estado_origem_new = 0;
    double aliq_icms_interno_old = 0, aliq_icms_interno_new = 0;
    velta::rtl::Currency vICMSMonoReten_Old, vICMSMonoReten_New, vICMSMonoRet_Old, vICMSMonoRet_New;
    velta::rtl::Currency valorBaseCiapOld, valorBaseCiapNew;
    // The average unit cost before and after its last recalculation.
    double Custo_medio_unit_old = 0, Custo_medio_unit_new = 0;
    std::string codBemOld, codBemNew;
    // A lot is being added by the button (the lot checks ask only the item).
    bool ClickAdiciona = false;
    int plano_contas_unificado = 0;
    bool validaBaseCiap = false;
    // Quantities and rates ad rem (an amount per unit, to the fourth decimal).
    double qBCMonoReten_Old = 0, qBCMonoReten_New = 0, qBCMonoRet_Old = 0, qBCMonoRet_New = 0,
           PercentualDestino_Old = 0, PercentualDestino_New = 0;
    velta::rtl::Currency adRemICMSReten_Old, adRemICMSReten_New, adRemICMSRet_Old, adRemICMSRet_New;
    std::string sit_trib_Old, sit_trib_New, sit_trib_pis_cofins_old, sit_trib_pis_cofins_new;
    std::string sitTribIPIOld, sitTribIPINew;
    int V_CodigoTipoTributacao = -1, V_Codigo_TipoTributacao = 0, V_Diferimento = 0,
        V_CodigoTipoReducao = 0;
    std::string V_CodigoSituacaoTributaria;
    bool executaVerificaSituacao = false, vCalculaQtdeEstoque = true, vHabilitaCheck = false;
    bool V_TributacaoMonofasica = false, V_SituacaoTributariaIcmsOrigemMonofasica = false;
    bool V_CteDifal = false;
    double v_aliquota_adrem_icms = 0, v_indice_mistura = 0;
    int V_Categoria_CreditaICMS = 0, V_Categoria_CreditaIPI = 0;
    bool vImpostoEntradaAutomatico = false;
    double vDataImpostoEntradaAutomatico = 0;

    int controle_patrimonial = 0;
    char vOperacaoControlePatrimonial = '\0';
    // Set while "&Novo" saves the item and starts the next.
    bool Novo = false;

    // ---- lower tabs
    void MontaAbas();
    // The item as the distribution reads it.
    ItemDistribuicao ItemDaDistribuicao() const;
    void TabSheet2Show(velta::ui::Component* Sender);
    void cbTipoAplicacaoClick(velta::ui::Component* Sender);
    void AbreDistribuicao();
    // Saves the item without its before-post handler, after the header's
    // checks (the line actions run on a stored item); false when refused.
    bool GravaItemParaLinha(bool emEdicao);
    // Saves the item through its full check and puts it back in edit; false
    // when the save was refused (after its box).
    bool GravaItemEmEdicao();
    void b_add_obj_custo_empenhoClick(velta::ui::Component* Sender);
    void b_modify_obj_custo_empenhoClick(velta::ui::Component* Sender);
    void b_exc_obj_custo_empenhoClick(velta::ui::Component* Sender);
    void Edit2Exit(velta::ui::Component* Sender);
    void SpeedButton2Click(velta::ui::Component* Sender);
    // Lots: the tab prepared when it becomes active (the default lots made
    // once), the total, the delete.
    void PageControl1Change(velta::ui::Component* Sender);
    void AbreLotes();
    void b_ModificaLoteClick(velta::ui::Component* Sender);
    void b_ExcluiLoteClick(velta::ui::Component* Sender);
    // A lot of a product of the item's material chosen in the product
    // search, stored at once with quantity 0.
    void b_AdicionaLoteClick(velta::ui::Component* Sender);
    // The material's products times those in the material's own unit with
    // one unit per box (above 1: the search leaves those out).
    double contaProdutosMaterial();
    // The lot list's editing: its update object, the row checks before a
    // post, the row stored at once after it.
    void MontaLotes();
    // Which lot columns a change writes: all of them, or only the validity
    // on an invoice made from a goods return.
    void ConfiguraEdicaoLotes(bool devolucao);
    void Q_LoteValidadeBeforeInsert(velta::db::Dataset& DataSet);
    void Q_LoteValidadeBeforePost(velta::db::Dataset& DataSet);
    void Q_LoteValidadeAfterPost(velta::db::Dataset& DataSet);
    // Assets and CIAP.
    void DBEdit34Enter(velta::ui::Component* Sender);
    void DBEdit34Exit(velta::ui::Component* Sender);
    void cbGerarCIAPClick(velta::ui::Component* Sender);
    // The CIAP credit of one unit: remembered on entry; on leaving, the
    // number of instalments (48 for a credit, none without), the original
    // value of a full credit and, when it changed, the depreciation base.
    void DBValorCreditoEnter(velta::ui::Component* Sender);
    void DBValorCreditoExit(velta::ui::Component* Sender);
    // The number of instalments of a transfer: its choice proposes the
    // instalment value; leaving it locks the original value at 48 (the
    // credit's) and frees it below (to be typed, above the credit).
    void cbNumeroParcelaChange(velta::ui::Component* Sender);
    void cbNumeroParcelaExit(velta::ui::Component* Sender);
    void bGerarParcelasClick(velta::ui::Component* Sender);
    // The CIAP panel, its instalment list and grid.
    void MontaCiap();
    void AbreParcelasCiap();
    void Q_CiapBemBeforeOpen(velta::db::Dataset& DataSet);
    void Q_CiapBemAfterPost(velta::db::Dataset& DataSet);
    // The instalment values are typed only in a transfer of an open invoice.
    void HabilitaValorParcelasCiap();
    // The original value is typed only below 48 instalments.
    void HabilitaValorOriginalCiap();
    // The category, brand, model, depreciation, units and breakdown.
    void MontaPatrimonio();
    // The set-up of the tab by the category's operation ("A", "T", "R").
    void ConfiguraPatrimonio();
    void SpeedButton3Click(velta::ui::Component* Sender);
    void B_MarcaClick(velta::ui::Component* Sender);
    void SpeedButton4Click(velta::ui::Component* Sender);
    void DBEdit22Exit(velta::ui::Component* Sender);
    void DBEdit25Exit(velta::ui::Component* Sender);
    void DBEdit24Exit(velta::ui::Component* Sender);
    void DBEdit31Exit(velta::ui::Component* Sender);
    // The depreciation page and the lock of rate and life by the category.
    void AplicaDepreciacaoCategoria(bool copiaTaxa);
    void pcPatrimonioChange(velta::ui::Component* Sender);
    void AbreSeriePlaca();
    void AbreLocalizacaoBem();
    void b_AdicionaHistoricoClick(velta::ui::Component* Sender);
    void b_ExcluiHistoricoClick(velta::ui::Component* Sender);
    // The cost-object cell's search (its button or F3) and typed code.
    void cxGrid1DBTableView1CODIGO_OBJETO_CUSTOPropertiesButtonClick(velta::ui::Component* Sender);
    void cxGrid1DBTableView1CODIGO_OBJETO_CUSTOPropertiesValidate(
        const velta::rtl::Variant& codigo);
    // The asset of a return from repair, the page "Geral", "Agregado".
    void MontaPatrimonioGeral();
    // A code edit of the tab on `pai` at `y`: its caption, the edit bound to
    // the item column, the search button (F3 in the edit clicks it while it
    // is enabled) and the description bound to its column (when given).
    void LinhaCodigoBem(velta::ui::WinControl& pai, velta::ui::Label& rotulo, const char* legenda,
                        velta::ui::DBEdit& edit, const char* campo, velta::ui::SpeedButton& botao,
                        velta::ui::DBText* texto, const char* descricao, int y);
    void ConfiguraPatrimonioGeral(char operacao);
    void SpeedButton8Click(velta::ui::Component* Sender);
    void DBEdit29Exit(velta::ui::Component* Sender);
    void SpeedButton7Click(velta::ui::Component* Sender);
    void DBEdit23Exit(velta::ui::Component* Sender);
    void SpeedButton5Click(velta::ui::Component* Sender);
    void DBEdit28Exit(velta::ui::Component* Sender);
    void SpeedButton6Click(velta::ui::Component* Sender);
    void SpeedButton9Click(velta::ui::Component* Sender);
    void DBEdit35Exit(velta::ui::Component* Sender);
    // The depreciation base: the average unit cost less the CIAP credit of
    // one unit, kept while set and nothing it follows changed.
    void Base_Depreciacao_Bem();
    // Saves the item for the asset and CIAP work, refused (after its box)
    // while the CIAP credit of one unit is not below the unit value.
    bool gravaItemSemEventos();
    // The breakdown's total (`qtde_objeto`), refused above the purchase
    // quantity with its box.
    void TotalObjetoCusto();
    double qtde_objeto = 0;
    // Import: the declaration's pages, the searches of the clearance state,
    // the exporter and the intermediary (each exit fills the name), the
    // intermediary and the maritime value shown by kind and way, and the
    // remittance note a good coming back from storage refers to.
    void MontaImportacao();
    void B_UF_DesembaracaoClick(velta::ui::Component* Sender);
    void DBEdit66Exit(velta::ui::Component* Sender);
    void B_exportadorClick(velta::ui::Component* Sender);
    void DBEdtExportadorExit(velta::ui::Component* Sender);
    void b_IntermediadorClick(velta::ui::Component* Sender);
    void DBIntermediadorExit(velta::ui::Component* Sender);
    void rgTipoIntermediadorClick(velta::ui::Component* Sender);
    void rgViaTransporteIntermediadorClick(velta::ui::Component* Sender);
    // The intermediary's label, edit, button and name by the kind chosen.
    void MostraIntermediador(bool visivel);
    void btnNotaRemessaClick(velta::ui::Component* Sender);
    void edtNotaRemessaExit(velta::ui::Component* Sender);
    // The additions: listed for the item; added (the item stored first),
    // changed and deleted through the addition dialog, each stored at once.
    void MontaAdicoes();
    void AbreAdicoes();
    void SpeedButton12Click(velta::ui::Component* Sender);
    void SpeedButton13Click(velta::ui::Component* Sender);
    void SpeedButton14Click(velta::ui::Component* Sender);
    // The lower tabs' part of the set-up on show.
    void ExibeAbas();

    // ---- warehouse
    void b_almoxarifadoClick(velta::ui::Component* Sender);
    void DBEdit11Exit(velta::ui::Component* Sender);
    // The item's warehouse is the one the product reception of its invoice
    // put its material in; else the box and an abort.
    bool ValidaNotaAlmoxarifado();
    // The item row's company (the invoice's while the row has none).
    double EmpresaDoItem() const;

    // ---- frame
    void FormShow(velta::ui::Component* Sender) override;
    void FormClose(velta::ui::Component* Sender, velta::ui::CloseAction& Action) override;
    void B_GravaClick(velta::ui::Component* Sender) override;
    void B_NovoClick(velta::ui::Component* Sender) override;
    void B_SairClick(velta::ui::Component* Sender) override;
    void PageControl4Change(velta::ui::Component* Sender);
    // The height by the lower tabs, and the window kept on the screen.
    void AjustaForm();
    // A move keeps the window on the screen (without the bottom margin).
    void SetBounds(int left, int top, int width, int height) override;

    // ---- set-up on show
    bool verificaDifalCTe();
    // The remittance-note panel between the product and the maker's code
    // when the category points returns at their remittance notes.
    void posicionaPaineisCodigo();
    void verificaAplicacaoDireta();
    bool existeOrdemCompraAprovada(double material, double nota);
    void habilitaAbaDifal();
    void atualizaDiferencialAliquota();
    void marcaCreditoDifal();
    bool marcarAutoDifalEmpresa(double empresa);
    void chkLiberadoICMSClick(velta::ui::Component* Sender);
    void chkLiberadaBaseICMSClick(velta::ui::Component* Sender);
    void CreditoClick(velta::ui::Component* Sender);
    // The release boxes of the table, each unticked (its click run).
    void ResetaLiberados(std::initializer_list<velta::ui::DBCheckBox*> caixas);
    // The edit's number (0 when empty); the field's text.
    double Valor(std::string_view campo) const;
    // The item's column as an amount (0 when absent, Null or empty).
    velta::rtl::Currency Dinheiro(std::string_view campo) const;
    std::string Texto(std::string_view campo) const;
    bool ItemEditando() const;
    // The CIAP data of the shown item, its invoice and category.
    CiapItem CiapDaTela() const;

    // ---- values
    double Redonda(int casasDecimais, double VR);
    velta::rtl::Currency RedondaValores(unsigned char Casas, velta::rtl::Currency Vr);
    void Valor_Total_Item(velta::ui::Component* Sender);
    void Valor_Total(velta::ui::Component* Sender);
    void Valor_Unitario_Item(velta::ui::Component* Sender);
    void Valor_Unitario(velta::ui::Component* Sender);
    bool configurarCampoDesconto(double sequencial_item_entrada, velta::rtl::Currency desconto_item,
                                 const std::string& gravar_valor);
    void HabilitaDescontoItem(bool habilita);
    // The unit list of the item's material, opened again.
    void AbreUnidades();
    void DBLookupComboBox1KeyUp(velta::ui::Component* Sender, velta::ui::Word& Key,
                                velta::ui::ShiftState Shift);
    // The stock quantity as a text (computed) or as an input (typed).
    void ConfiguraQuantidadeEstoque(bool calculada);
    // Quantity, unit value and product value locked while the invoice has
    // occurrence reports in a category that asks for them.
    void verificaBoletimNotaEntrada();
    void ValorEnter(velta::ui::Component* Sender);
    void ValorExit(velta::ui::Component* Sender);
    void cbNaoConsideraDescontoClick(velta::ui::Component* Sender);

    // ---- material and rules
    void DBEdit1Exit(velta::ui::Component* Sender);
    void Edit1Exit(velta::ui::Component* Sender);
    void btnVisualizaRegrasImpostosClick(velta::ui::Component* Sender);
    void VerificaImpostoEntradaAutomatico();
    void BloqueiaCamposImpostoAutomatico();
    void LimpaCamposImpostoAutomatico();
    void BuscaCreditoCategoria(int& CreditaICMS, int& CreditaIPI);
    // The description of the material's product in the invoice's
    // goods-return report; nothing when the invoice has none.
    std::optional<velta::rtl::Variant> DescricaoDevolucao();
    // The company's automatic cost discount of a new item.
    void DescontoAutomaticoCusto();
    // The size grids of the item's material in the purchase orders delivered
    // on the invoice, copied into the item.
    void Verifica_Insercao_Automatica();

    // ---- searches (F3 in a code field clicks its button)
    void b_fornecedorClick(velta::ui::Component* Sender);
    void b_cfopClick(velta::ui::Component* Sender);
    void b_STributariaClick(velta::ui::Component* Sender);
    void SpeedButton11Click(velta::ui::Component* Sender);
    void b_sit_pis_cofinsClick(velta::ui::Component* Sender);
    void b_base_creditoClick(velta::ui::Component* Sender);
    void b_tipo_creditoClick(velta::ui::Component* Sender);
    void CodigoKeyDown(velta::ui::Component* Sender, velta::ui::Word& Key,
                       velta::ui::ShiftState Shift);

    // ---- CFOP and the tax situation check
    void DBEdit18Enter(velta::ui::Component* Sender);
    void DBEdit18Exit(velta::ui::Component* Sender);
    void verifica_situacao(const std::string& situacao_icms, const std::string& situacao_ipi,
                           const std::string& situacao_pis_cofins, bool pergunta,
                           bool atualiza_base, bool atualiza_valor_imposto, bool atualiza_base_ipi,
                           bool atualiza_valor_ipi, bool atualiza_base_pis_cofins,
                           bool atualiza_base_iss, bool atualiza_valor_pis,
                           bool atualiza_valor_cofins, bool atualiza_valor_iss,
                           bool atualiza_valor_desoneracao);
    // verifica_situacao on the item's three CSTs.
    void Verifica(bool atualiza_base, bool atualiza_valor_imposto, bool atualiza_base_ipi,
                  bool atualiza_valor_ipi, bool atualiza_base_pis_cofins, bool atualiza_base_iss,
                  bool atualiza_valor_pis, bool atualiza_valor_cofins, bool atualiza_valor_iss,
                  bool atualiza_valor_desoneracao);
    void AtualizaCreditosSituacao(int TipoICMS, int SubstituicaoTributaria, int TipoIPI,
                                  int TipoPisCofins, int IncideCustoMedio);

    // ---- ICMS
    void DBEdit20Enter(velta::ui::Component* Sender);
    void DBEdit20Exit(velta::ui::Component* Sender);
    void IcmsEnter(velta::ui::Component* Sender);
    void IcmsExit(velta::ui::Component* Sender);
    void ValidaAlteracaoCSTMonofasico();
    void CalculaDesoneracaoICMS();
    bool BuscaBaseICMS();
    // The supplier's injunction that takes ICMS out of the PIS/COFINS bases.
    int PossuiLiminarIcmsBasePis(double fornecedor);
    // The PIS and COFINS bases under that injunction.
    void BaseLiminarPisCofins(velta::rtl::Currency valorMercadoria, velta::rtl::Currency despesas,
                              velta::rtl::Currency desconto, velta::rtl::Currency frete);
    void VerificaCalculoDifal();
    void AtualizaIcmsDestacado();
    void DestacadoEnter(velta::ui::Component* Sender);
    void DestacadoExit(velta::ui::Component* Sender);
    // The rate-differential fields of the ICMS tab.
    void DiferencialEnter(velta::ui::Component* Sender);
    void DiferencialExit(velta::ui::Component* Sender);
    void CKLIBERABASEDIFClick(velta::ui::Component* Sender);
    // The observation of the fiscal books.
    void HabilitaObservacaoLivros(bool marcado);
    void dbCheckImprimeObsLivrosClick(velta::ui::Component* Sender);
    void b_cst_obsicmsClick(velta::ui::Component* Sender);
    void DBEditCSTOBSExit(velta::ui::Component* Sender);

    // ---- ICMS ST and monophasic fuel
    void ConfiguraTributacaoMonofasica(bool monofasico);
    // SEQUENCIAL_PRODUTO of the material's product; 0 when none.
    double BuscaSequencialProduto(double material);
    void CarregaAliquotasMonofasico();
    // The ICMS and monophasic fields by the CST's code.
    void HabilitaCamposMonofasico(const std::string& codigo);
    void CkB_Libera_qBCMonoRetenClick(velta::ui::Component* Sender);
    void DBLCBFormatoICMSSTCloseUp(velta::ui::Component* Sender);
    void CalculaTributacaoMonofasica();
    void MonofasicoEnter(velta::ui::Component* Sender);
    void MonofasicoExit(velta::ui::Component* Sender);
    void DbEdtValorSAproveitamentoICMSSTExit(velta::ui::Component* Sender);

    // ---- IPI, PIS/COFINS, ISS
    void TributoEnter(velta::ui::Component* Sender);
    void TributoExit(velta::ui::Component* Sender);
    void DBEdit38Exit(velta::ui::Component* Sender);
    void DBEdit51Exit(velta::ui::Component* Sender);
    void DBEdit49Exit(velta::ui::Component* Sender);
    void DBEdit50Exit(velta::ui::Component* Sender);
    double BuscaAliquotaPisCofins(velta::db::Dataset& QueryItem, int Imposto);

    // ---- social-security withholding
    void MontaPrevidencia();
    void tbPrevidenciaShow(velta::ui::Component* Sender);
    void chkPossuiContribuicaoClick(velta::ui::Component* Sender);
    // The tab's fields and links enabled (edits of tag 1 editable) or not.
    void HabilitaPrevidencia(bool flag);
    void btnTipoImpostoClick(velta::ui::Component* Sender);
    void edtTipoImpostoExit(velta::ui::Component* Sender);
    void btnTipoServicoClick(velta::ui::Component* Sender);
    void edtTipoServicoExit(velta::ui::Component* Sender);
    void edtPrevBaseCalculoExit(velta::ui::Component* Sender);
    void edtPrincipalAliqExit(velta::ui::Component* Sender);
    void edtPrincipalRetApuradaExit(velta::ui::Component* Sender);
    void edtAdicionalApuradaExit(velta::ui::Component* Sender);
    void chkLiberaRetencaoPrincipalClick(velta::ui::Component* Sender);
    void chkLiberaRetencaoAdicionalClick(velta::ui::Component* Sender);
    void lblPrevProcessoPrincipalClick(velta::ui::Component* Sender);
    void lblPrevProcessoAdicionalClick(velta::ui::Component* Sender);
    // The database's withholding into the item (a released one kept), then
    // the totals.
    void CalculaPrevidencia();
    void calculaTotaisPrevidencia();
    // Stores the item after the header's checks and opens the processes of
    // that kind (0 principal, 1 additional); their sum goes into `coluna`.
    void AbreProcessosRetencao(int tipo, const char* coluna);
    // The four rate edits editable when the tax type allows several rates.
    void HabilitaAliquotasPrevidencia(bool diversas);

    // ---- DIFAL and IVA
    // The item's DIFAL form: the rules', the material's, the supplier's.
    std::string FormaCalculoDifal();
    void CalculaDiferencialAliquota();
    void CalculaDifal();
    void btnCalculoDifalClick(velta::ui::Component* Sender);
    void edtDifaValorCombatePobrezaExit(velta::ui::Component* Sender);
    void tbDifalShow(velta::ui::Component* Sender);
    void IvaEnter(velta::ui::Component* Sender);
    void DBEditRubroExit(velta::ui::Component* Sender);
    void IvaExit(velta::ui::Component* Sender);
    // The exemption rate, value and box by the invoice and the category.
    void HabilitaDesoneracao(velta::ui::DBEdit& EditAliquota, velta::ui::DBEdit& EditValor,
                             velta::ui::DBCheckBox& CheckBox, double RegimeEspecial);
    // The highlighted ICMS edit by the situation's taxation type.
    void HabilitaIcmsDestacado(int TipoTributacao);

    // The header this item belongs to.
    TF_Nota_Entrada_Detalhe_Novo* Cabecalho() const { return cabecalho_; }
    // The header's item data source, which the data-aware controls show.
    velta::db::DataSource* FonteItem() const;
    template <class Controle>
    void LigaItem(Controle& controle, const char* campo) {
        controle.SetDataSource(FonteItem());
        controle.SetDataField(campo);
    }

private:
    void Monta();
    void MontaQuadros();
    // The invoice has goods-return reports; delivered purchase orders.
    bool PossuiBoletimOcorrencia() const;
    bool PossuiOrdemCompraEntregue() const;
    // The query (parameter NOTA: the invoice) gives a row.
    bool NotaTemLinha(const char* sql) const;
    bool atualizandoDestacado_ = false;
    bool marcandoAplicacao_ = false;
    // Lot rows may be inserted once the item is stored for them.
    bool lotesLiberados_ = false;
    // "Novo" shows the form again for the next item.
    bool reexibindo_ = false;
    void LigaPesquisas();
    // Runs the search; the chosen value into the columns, then the field's
    // exit. False when nothing was chosen.
    bool Pesquisa(velta::ui::DBEdit& campo, const std::string& sql, int resultado,
                  const velta::db::Params& parametros, std::initializer_list<const char*> colunas,
                  bool porPalavra = true, int colunaPadrao = 1);
    void MontaTabs();
    velta::db::Dataset& Item() const;
    velta::db::Dataset* Nota() const;
    double NotaValor(std::string_view campo) const;
    velta::rtl::Currency NotaDinheiro(std::string_view campo) const;
    std::string NotaTexto(std::string_view campo) const;
    double PaisEmpresa() const;
    // CODIGO_TIPO_TRIBUTACAO of the ICMS tax situation `cst`.
    velta::rtl::Variant TipoTributacaoSituacao(const std::string& cst) const;
    // The invoice category's asset control (read once per showing).
    ControlePatrimonial ControleDaCategoria() const;
    // What the ICMS situation check reads for `cst` (once per showing).
    LeituraSituacaoICMS SituacaoICMSLida(const std::string& cst) const;
    double CategoriaValor(std::string_view campo) const;
    void AplicaRegras(bool& faltaIcms, bool& faltaIpi, bool& faltaPis, double entidade);
    void ComSaidas(velta::ui::DBEdit& edit, const char* campo, const velta::rtl::Variant& valor);
    // The Enter pattern: the entered edit's number into its remembered slot.
    // A remembered slot: a number or an amount.
    struct Lembrado {
        Lembrado(velta::ui::DBEdit* e, double* n) : edit(e), numero(n) {}
        Lembrado(velta::ui::DBEdit* e, velta::rtl::Currency* d) : edit(e), dinheiro(d) {}
        velta::ui::DBEdit* edit;
        double* numero = nullptr;
        velta::rtl::Currency* dinheiro = nullptr;
    };
    void Lembra(velta::ui::Component* Sender, std::initializer_list<Lembrado> campos);
    // The invoice's entry category as the form read it on show (looked up
    // by the column's name as written, no copy of it).
    void LeCategoria();
    std::map<std::string, double, std::less<>> categoria_;
    // The reads the set-up on show repeats, kept while it runs.
    mutable inbound_items::LeiturasExibicao leituras_;
    TF_Nota_Entrada_Detalhe_Novo* cabecalho_;
    double entidadeMaterial_ = 0;
};

extern TF_Nota_Entrada_Detalhe_Item_Novo* F_Nota_Entrada_Detalhe_Item_Novo;

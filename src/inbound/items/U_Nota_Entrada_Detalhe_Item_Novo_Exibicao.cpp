// The item form's set-up on show: the state reset and remembered values,
// the areas the invoice's situation and import leave editable, the country
// layout, the material code and the first focus, the value-only invoice,
// the fields each CST and release box opens; and the frame around it: the
// window's height and place, the tax tab's first field, "Novo" and "Sair".

#include <algorithm>
#include <string>

#include "framework/global/Controls.h"
#include "framework/global/DataBaseAccess.h"
#include "framework/global/InboundTax.h"
#include "framework/global/Lookups.h"
#include "inbound/header/U_Nota_Entrada_Detalhe_Novo.h"
#include "inbound/items/CalculosItemEntrada.h"
#include "inbound/items/CamposItem.h"
#include "inbound/items/U_Nota_Entrada_Detalhe_Item_Novo.h"
#include "inbound/rules/PaisEmpresa.h"
#include "platform/db/Params.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"

using namespace velta;
using namespace velta::ui;
using framework::FirstRow;
using inbound_items::CstMonofasico;
using inbound_items::Escreve;
using inbound_items::Numero;

namespace {

// The PaisEmpresa() value that makes FormShow swap the other five tax tabs and the tax check boxes
// for TabIVA.
constexpr double kPaisIva = 5860;

// The invoice situations that keep the item as it is: cancelled, closed,
// awaiting analysis, denied.
bool SituacaoTravada(const std::string& situacao) {
    // The whole text is compared, so an empty situation counts as open. FormShow,
    // atualizaDiferencialAliquota and marcaCreditoDifal share this test, and all three stop
    // writing to the item when it holds.
    return situacao == "C" || situacao == "F" || situacao == "O" || situacao == "R";
}

// Enabled state and colour change together, so a closed field is also a grey one. It is a template
// because it serves the edits and DBMemo1 alike.
template <class Edicao>
void Cor(Edicao& c, bool habilitado) {
    c.SetEnabled(habilitado);
    c.SetColor(habilitado ? clWindow : clMenu);
}

}  // namespace

// The order of the steps matters: state is reset first, then the remembered values are loaded,
// then controls are opened, then a locked invoice is closed again, and only after that do the exit
// handlers recalculate. Moving an enabling step below the locking one would open a locked item.
void TF_Nota_Entrada_Detalhe_Item_Novo::FormShow(Component* Sender) {
    // Lives until the method returns, so it spans the reads made through leituras_ during the
    // set-up, such as the one in marcarAutoDifalEmpresa.
    const inbound_items::LeiturasExibicao::Escopo leituras(leituras_);
    db::Dataset& item = Item();
    const bool novo = item.State() == db::DatasetState::Insert;
    const bool alteracao = item.State() == db::DatasetState::Edit;
    const std::string situacao = NotaTexto("SITUACAO");
    const bool iva = PaisEmpresa() == kPaisIva;
    // The flag raised by B_NovoClick is copied and cleared at once, so it counts for one showing
    // only. The copy is used near the end to tell the next new item from a first one.
    const bool jaVisivel = reexibindo_;
    reexibindo_ = false;
    // 1. The retained-ST formats and the state reset.
    Q_FormatoICMSSTRetido.Close();
    Q_FormatoICMSSTRetido.Open();
    // Stays false until the remembered values and the taxation type are in place, and is turned on
    // again right after HabilitaIcmsDestacado.
    executaVerificaSituacao = false;
    vCalculaQtdeEstoque = true;
    // A window shown again still holds what the previous item left, so these are cleared before
    // anything below reads them. V_Diferimento and V_CodigoTipoReducao also feed
    // CalculaDesoneracaoICMS.
    V_CodigoTipoTributacao = V_Diferimento = V_CodigoTipoReducao = 0;
    V_TributacaoMonofasica = V_SituacaoTributariaIcmsOrigemMonofasica = false;
    v_aliquota_adrem_icms = v_indice_mistura = 0;
    V_Categoria_CreditaICMS = V_Categoria_CreditaIPI = 0;
    LeCategoria();
    // Has to be set before habilitaAbaDifal runs further down, because that method shows the DIFAL
    // tab on this flag even when the CFOP alone would hide it.
    V_CteDifal = verificaDifalCTe();
    // 2. The stock quantity is typed when the category asks for it under
    // billing method M and no report item of the invoice was shipped loose.
    const rtl::Variant metodo = ValorConfiguracao("CALCULO_FATURAMENTO");
    // A missing setting counts as another method. The null test comes first, so AsString is not
    // reached for it.
    const bool auxiliar = !metodo.IsNullOrEmpty() && metodo.AsString() == "METODO_M" &&
                          CategoriaValor("INFORMAR_QTDE_AUX_MOV_ESTOQUE") == 1;
    if (auxiliar &&
        !NotaTemLinha("SELECT /*PRG #1757*/ BI.ID_BOLETIM_OCORRENCIA_DEV_ITEM"
                      "  FROM VELTA_VEN.BOLETIM_OCORRENCIA_DEV B"
                      "  JOIN VELTA_VEN.BOLETIM_OCORRENCIA_DEV_ITEM BI"
                      "    ON BI.ID_BOLETIM_OCORRENCIA_DEV = B.ID_BOLETIM_OCORRENCIA_DEV"
                      "  JOIN VELTA_VEN.ITEM_PEDIDO IP ON IP.SEQUENCIAL_ITEM_PEDIDO = "
                      "BI.SEQUENCIAL_ITEM_PEDIDO"
                      " WHERE B.SEQUENCIAL_NOTA_ENTRADA = :NOTA AND IP.MODO_EMBARQUE = 'L'"))
        vCalculaQtdeEstoque = false;
    // The local copy is what ConfiguraQuantidadeEstoque gets near the end, whatever the calls in
    // between do to the field.
    const bool quantidadeCalculada = vCalculaQtdeEstoque;
    // 3, 4. The areas an imported or an open invoice leaves editable.
    if (!SituacaoTravada(situacao)) {
        if (NotaValor("IMPORTADA") == 1) {
            // The whole panel is closed first and three inputs are then given back. In the
            // opposite order the sweep would close them again.
            HabilitaControles(Panel1, false);
            DBLookupComboBox1.SetEnabled(true);
            DBLookupComboBox1.SetReadOnly(false);
            for (DBEdit* e : {&DBEdit19, &DBEdit15}) {
                e->SetEnabled(true);
                e->SetReadOnly(false);
            }
        } else {
            for (WinControl* area :
                 {static_cast<WinControl*>(&Panel1), static_cast<WinControl*>(&GroupBox2),
                  static_cast<WinControl*>(&GroupBox1), static_cast<WinControl*>(&PageControl1)})
                HabilitaControles(*area, true);
            DBLCBFormatoICMSST.SetEnabled(true);
        }
    }
    // 5. The country's layout.
    for (TabSheet* t : {&TabSheet10, &TSICMSST, &TabSheet12, &TabSheet13, &TabSheet14})
        t->SetTabVisible(!iva);
    TabIVA.SetTabVisible(iva);
    for (DBCheckBox* c : {&cbIcms, &cbIpi, &cbPis, &cbCofins, &CBICMSST, &cbxDifAliquota})
        c->SetVisible(!iva);
    // Chosen after the tabs' visibility is set, so the active page is one that this country shows.
    // It is chosen again after ExibeAbas.
    PageControl4.SetActivePage(iva ? &TabIVA : &TabSheet10);
    // 6, 7. The category's credits; the origin rate the header derived.
    BuscaCreditoCategoria(V_Categoria_CreditaICMS, V_Categoria_CreditaIPI);
    // Only a blank rate is filled, so a typed one survives: with a derived rate of 12, a blank
    // field becomes 12 and a field holding 7 stays 7. This comes before the remembered values are
    // read, so aliq_estado_origem_old already includes the copied rate.
    if (ItemEditando() && rtl::Trim(Texto("ALIQUOTA_ESTADO_ORIGEM")).empty() &&
        Valor("ALIQUOTAESTADOORIGEM") > 0)
        Escreve(item, "ALIQUOTA_ESTADO_ORIGEM", Valor("ALIQUOTAESTADOORIGEM"));
    // 8. Remembered values.
    valor_total_Old = valor_total_New = Dinheiro("VALOR_MERCADORIA");
    valor_frete_Old = valor_frete_New = Dinheiro("VALOR_FRETE");
    quantidade_Old = quantidade_new = Valor("QUANTIDADE_CONVERSAO");
    valor_unitario_Old = valor_unitario_new = Valor("VALOR_UNITARIO_ITEM");
    valor_ipi_Old = valor_ipi_New = Dinheiro("VALOR_IPI");
    desconto_Old = desconto_New = Valor("PERCENTUAL_DESCONTO_ITEM");
    // Amounts are read with Dinheiro and rates with Valor, in step with DinheiroEdit and
    // NumeroEdit in IcmsExit, so both sides of a later comparison are read the same way.
    base_Old = base_New = Dinheiro("BASE_CALCULO_ICMS");
    aliq_Old = aliq_New = Valor("ICMS");
    aliq_red_Old = aliq_red_New = Valor("REDUCAO_ICMS");
    // DBEdit20Exit is called by hand further down and compares the record's CST with this value.
    // As long as the CST is the same, that call leaves the ICMS release box and the monophasic
    // amounts alone.
    sit_trib_Old = sit_trib_New = Texto("CODIGO_SITUACAO_TRIBUTARIA");
    sit_trib_pis_cofins_old = sit_trib_pis_cofins_new = Texto("SITUACAO_TRIBUTARIA_PIS");
    sitTribIPIOld = sitTribIPINew = Texto("SITUACAO_TRIBUTARIA_IPI");
    valorDescontoOld = valorDescontoNew = Dinheiro("VALOR_DESCONTO_ITEM");
    valorBaseCiapOld = valorBaseCiapNew = Dinheiro("VALOR_BASE_CIAP_BEM");
    aliq_Desoneracao_Old = aliq_Desoneracao_New = Valor("ALIQUOTA_DESONERACAO");
    aliq_estado_origem_old = aliq_estado_origem_new = Valor("ALIQUOTA_ESTADO_ORIGEM");
    aliq_icms_interno_old = aliq_icms_interno_new = Valor("ALIQUOTA_ICMS_INTERNO");
    qBCMonoReten_Old = qBCMonoReten_New = Valor("QBCMONORETEN");
    adRemICMSReten_Old = adRemICMSReten_New = Dinheiro("ADREMICMSRETEN");
    vICMSMonoReten_Old = vICMSMonoReten_New = Dinheiro("VICMSMONORETEN");
    qBCMonoRet_Old = qBCMonoRet_New = Valor("QBCMONORET");
    adRemICMSRet_Old = adRemICMSRet_New = Dinheiro("ADREMICMSRET");
    vICMSMonoRet_Old = vICMSMonoRet_New = Dinheiro("VICMSMONORET");
    PercentualDestino_Old = PercentualDestino_New = Valor("PERCENTUAL_DESTINO");
    // 9. The CST's taxation type.
    if (rtl::Trim(sit_trib_Old).empty()) {
        // A blank CST gets -1 to stay apart from 0, which stands for a CST whose type is missing
        // or not a number. HabilitaIcmsDestacado closes its field for -1 but can open it for 0.
        V_CodigoTipoTributacao = -1;
    } else {
        const rtl::Variant tipo = TipoTributacaoSituacao(sit_trib_Old);
        V_CodigoTipoTributacao =
            tipo.IsNullOrEmpty() ? 0 : static_cast<int>(rtl::StrToIntDef(tipo.AsString(), 0));
    }
    // V_TributacaoMonofasica is still false from the reset, so this call sets the field's state
    // even for a monophasic CST. The real flag is assigned some steps below.
    HabilitaIcmsDestacado(V_CodigoTipoTributacao);
    executaVerificaSituacao = true;
    // 10, 11. The price-list boxes; a change refreshes its taxes.
    const bool boletim = CategoriaValor("SOLICITAR_BOLETIM_OCORRENCIA") == 1;
    ckbBaseICMSPauta.SetVisible(boletim);
    ckbBaseICMSSTPauta.SetVisible(boletim);
    if (alteracao) {
        Verifica(false, false, false, false, false, false, false, false, false, false);
        HabilitaObservacaoLivros(dbCheckImprimeObsLivros.Checked());
    }
    // 12 to 14.
    Cfop_Old = CFOP_new = Valor("CODIGO_NATUREZA_OPERACAO");
    codBemOld = codBemNew = Texto("CODIGO_BEM_INICIAL");
    const rtl::Variant plano = ValorConfiguracao("plano_contas_unificado");
    // A missing or non-numeric setting becomes 0.
    plano_contas_unificado =
        plano.IsNullOrEmpty() ? 0 : static_cast<int>(rtl::StrToIntDef(plano.AsString(), 0));
    // Both flags start from the stored CST. The second one keeps the item's original kind, and
    // ValidaAlteracaoCSTMonofasico later refuses an edit that would cross from one kind to the
    // other.
    V_TributacaoMonofasica = V_SituacaoTributariaIcmsOrigemMonofasica = CstMonofasico(sit_trib_Old);
    ConfiguraTributacaoMonofasica(
        TributacaoMonofasicaProduto("P", BuscaSequencialProduto(Valor("CODIGO_MATERIAL"))) == 1);
    // 16, 17. The material and the warehouse.
    if (novo) {
        cbTipoAplicacao.SetEnabled(true);
        DBEdit1.SetEnabled(true);
    }
    // A missing header is treated like one that asks for no report: the warehouse can then be
    // typed on a new item only. When the header does ask for a report, the two controls keep the
    // state they already have.
    if (cabecalho_ == nullptr || cabecalho_->solicita_boletim_ocorrencia == 0) {
        Cor(DBEdit11, novo);
        b_almoxarifado.SetEnabled(novo);
    }
    // 18. An invoice of values only: no stock, no delivered order, no report.
    if (CategoriaValor("ESTOQUE") == 0 && !PossuiOrdemCompraEntregue() &&
        !PossuiBoletimOcorrencia()) {
        for (DBEdit* e : {&DBEdit19, &DBEdit13, &DBEdit3, &DBEdit12, &DBEdit17})
            Cor(*e, false);
        // The zeros go into the record only while it is being edited. A record that is merely
        // viewed keeps its quantities and prices, and just its inputs are greyed.
        if (ItemEditando())
            for (const char* c :
                 {"QUANTIDADE_CAIXA", "QUANTIDADE_CONVERSAO", "QUANTIDADE_UND",
                  "VALOR_UNITARIO_ITEM", "PERCENTUAL_DESCONTO_ITEM", "VALOR_DESCONTO_ITEM"})
                Escreve(item, c, 0);
    } else {
        // The situation is not tested here, so this also runs for a locked invoice. The sweep
        // after ExibeAbas is what closes its areas again.
        for (DBEdit* e : {&DBEdit19, &DBEdit13, &DBEdit3, &DBEdit12, &DBEdit17})
            Cor(*e, true);
    }
    // 19. The material code and the first focus.
    const rtl::Variant grade = ValorConfiguracao("compra_grade");
    const bool compraGrade = !grade.IsNullOrEmpty() && rtl::StrToIntDef(grade.AsString(), 0) == 1;
    // A dataset without the CODIGO_MATERIAL field counts as not read-only, and FindField is asked
    // first so that FieldByName is used only when the field exists.
    const bool materialSoLeitura = item.FindField("CODIGO_MATERIAL") != nullptr &&
                                   item.FieldByName("CODIGO_MATERIAL").ReadOnly();
    // Focus moves only where CanFocus allows it. A hidden or disabled target leaves the focus
    // where it was.
    const auto foca = [](WinControl& c) {
        if (c.CanFocus())
            c.SetFocus();
    };
    const bool estoque = CategoriaValor("ESTOQUE") == 1;
    // There are three cases. A new item starts at the material code. An existing one without
    // compra_grade starts at a quantity field if the category moves stock, otherwise at
    // DBLookupComboBox1. With compra_grade set to 1 the material of an existing item is locked,
    // and focus goes to the first enabled of DBEdit11 and DBEdit13.
    if (novo) {
        Cor(DBEdit1, true);
        b_fornecedor.SetEnabled(true);
        foca(DBEdit1);
    } else if (!compraGrade) {
        Cor(DBEdit1, true);
        b_fornecedor.SetEnabled(!materialSoLeitura);
        if (DBEdit19.Visible())
            foca(estoque ? static_cast<WinControl&>(DBEdit19) : DBLookupComboBox1);
        else
            foca(estoque ? static_cast<WinControl&>(DBEdit13) : DBLookupComboBox1);
    } else {
        Cor(DBEdit1, false);
        b_fornecedor.SetEnabled(false);
        if (DBEdit11.Enabled())
            foca(DBEdit11);
        else if (DBEdit13.Enabled())
            foca(DBEdit13);
    }
    // 20, 21. The next new item starts without the books' observation.
    if (novo && jaVisivel) {
        // Applies only when the form is shown again from "Novo". A new item in a freshly opened
        // window keeps the observation controls as they are.
        HabilitaObservacaoLivros(false);
        dbCheckImprimeObsLivros.SetEnabled(false);
    }
    // Takes the first enabled field in this order, so it must follow the enabling above. It is set
    // before the base class's FormShow runs.
    FirstTabField = DBEdit1.Enabled() ? &DBEdit1 : DBEdit11.Enabled() ? &DBEdit11 : &DBEdit13;
    TF_DetailGrid2::FormShow(Sender);
    // 22, 25, 27.
    if (ItemEditando() && Texto("UTILIZACAO").empty())
        Escreve(item, "UTILIZACAO", rtl::Variant(std::string("C")));
    AbreUnidades();
    const bool caixas = CategoriaValor("UTILIZA_QUANTIDADE_CAIXA") == 1;
    Label19.SetVisible(caixas);
    DBEdit19.SetVisible(caixas);
    if (alteracao) {
        // For an existing item the memo opens only if its material is of type "S". A material that
        // is not found closes it, because the empty result is tested before its field is read.
        db::Params p;
        p.CreateParam("MATERIAL").SetAsFloat(Valor("CODIGO_MATERIAL"));
        const auto tipo = FirstRow(
            "SELECT /*PRG #1757*/ M.TIPO_MATERIAL FROM VELTA_MAT.MATERIAL M"
            " WHERE M.CODIGO_MATERIAL = :MATERIAL",
            p);
        Cor(DBMemo1, tipo && tipo->Field("TIPO_MATERIAL").AsString() == "S");
    }
    // 22 to 26, 30, 32, 39: the lower tabs.
    ExibeAbas();
    // verificaAplicacaoDireta and DBEdit20Exit refuse by calling rtl::Abort. The handler below
    // absorbs that, so the window stays open while the remaining steps of this block are skipped.
    // Other exceptions still leave the method.
    try {
        // 28. A product ticked for direct application ends the set-up here.
        posicionaPaineisCodigo();
        verificaAplicacaoDireta();
        // 29 to 33.
        const bool nacional = inbound::EmpresaBrasileira(Nota());
        GroupBox1.SetVisible(nacional || iva);
        PageControl4.SetActivePage(iva ? &TabIVA : &TabSheet10);
        // A closed invoice or one awaiting analysis opens read-only; so does a
        // cancelled or denied one, whatever the previous showing left.
        const bool fechada = SituacaoTravada(situacao);
        // Earlier steps open controls without looking at the situation, so this sweep has to
        // follow them.
        if (fechada)
            for (WinControl* area :
                 {static_cast<WinControl*>(&Panel1), static_cast<WinControl*>(&GroupBox2),
                  static_cast<WinControl*>(&GroupBox1), static_cast<WinControl*>(&PageControl1)})
                HabilitaControles(*area, false);
        // The combo's own state is part of the condition, so this line can close it but never open
        // it.
        DBLCBFormatoICMSST.SetEnabled(!fechada && DBLCBFormatoICMSST.Enabled());
        B_Novo.SetEnabled(!fechada);
        B_Grava.SetEnabled(!fechada);
        Novo1.SetEnabled(!fechada);
        Grava1.SetEnabled(!fechada);
        // 40. The stock quantity as a text or as an input.
        ConfiguraQuantidadeEstoque(quantidadeCalculada);
        // 36, 37.
        AjustaForm();
        validaBaseCiap = true;
        if (cabecalho_ != nullptr) {
            const DBEdit& descontoNota = cabecalho_->DBEdit8;
            // The item discounts are open only while the header's discount field is disabled or
            // its discount is zero. With that field enabled and DESCONTOS at 50 both inputs close;
            // with 0 they keep their state. Testing e->Enabled() stops this step from reopening
            // what an earlier one closed.
            const bool livres = !descontoNota.Enabled() || NotaValor("DESCONTOS") == 0;
            for (DBEdit* e : {&DBEdit17, &DBEdit12})
                e->SetEnabled(livres && e->Enabled());
        }
        // What follows writes to the item and recalculates taxes, so a locked invoice leaves here.
        // This return also skips the two lines after the handler.
        if (SituacaoTravada(situacao))
            return;
        // 41. The release boxes as the record holds them.
        chkLiberadaBaseICMSClick(&chkLiberadaBaseICMS);
        // The click handlers are called by hand to apply each box's stored state to its fields.
        // One handler serves these boxes, so each is passed as the sender to tell it which one to
        // treat.
        for (DBCheckBox* c : {&chkLiberadoICMS, &chkLiberadoIPI, &chkLiberadoPIS,
                              &chkLiberadoCOFINS, &chkLiberadoISS})
            chkLiberadoICMSClick(c);
        CKLIBERABASEDIFClick(&CKLIBERABASEDIF);
        chkLiberadoICMSClick(&chkLiberadaValorDesoneracao);
        // 42. The CSTs' exits, the DIFAL tab, the automatic taxes.
        if (DBEdit1.CanFocus())
            DBEdit1.SetFocus();
        // DBEdit20Exit ignores its sender, so nullptr is enough. It may refuse the CST and abort,
        // in which case none of the steps below run.
        DBEdit20Exit(nullptr);
        DBEdit38Exit(nullptr);
        DBEdit51Exit(nullptr);
        habilitaAbaDifal();
        calculaTotaisPrevidencia();
        pgcPrevidencia.SetActivePage(&tbPrincipal);
        VerificaImpostoEntradaAutomatico();
        AtualizaIcmsDestacado();
        // The withholding tab: off until its switch is on.
        if (!chkPossuiContribuicao.Checked())
            HabilitaPrevidencia(false);
        chkPossuiContribuicaoClick(&chkPossuiContribuicao);
        chkLiberaRetencaoPrincipal.SetEnabled(chkPossuiContribuicao.Checked());
        chkLiberaRetencaoAdicional.SetEnabled(chkPossuiContribuicao.Checked());
        if (ItemEditando()) {
            chkLiberaRetencaoPrincipalClick(&chkLiberaRetencaoPrincipal);
            chkLiberaRetencaoAdicionalClick(&chkLiberaRetencaoAdicional);
        }
        // DBEdit20Exit makes the same call but returns before it when the CST is blank, so this
        // one covers an item without a CST.
        HabilitaDesoneracao(Edt_AliquotaDesoneracao, Edt_ValorDesoneracao,
                            chkLiberadaValorDesoneracao, CategoriaValor("POSSUI_REGIME_ESPECIAL"));
        // atualizaDiferencialAliquota derives the rate from the internal and the origin rates, so
        // the related value is shown but cannot be typed.
        Edt_ValorDiferencialAliquota.SetEnabled(false);
        Edt_ValorDiferencialAliquota.SetColor(clInactiveBorder);
        atualizaDiferencialAliquota();
        marcaCreditoDifal();
    } catch (const rtl::EAbort&) {
        // A refusal ends the set-up at its step, as the person sees it.
    }
    // Reached after a complete set-up and after an abort alike, but not on a locked invoice. The
    // boxes may be visible, yet they cannot be clicked.
    ckbBaseICMSPauta.SetEnabled(false);
    ckbBaseICMSSTPauta.SetEnabled(false);
}

// Packs the visible panels from left to right behind pnlCodigoProduto, so a hidden one leaves no
// gap. If that panel ends at 100, pnlNotaSaida is hidden and pnlFabricante is 80 wide, then
// pnlFabricante goes to 100 and pnlAplicacaoDireta to 180.
void TF_Nota_Entrada_Detalhe_Item_Novo::posicionaPaineisCodigo() {
    const bool remessa =
        cabecalho_ != nullptr && cabecalho_->vRealizaApontamentoRetornoNotaRemessa == 1;
    pnlNotaSaida.SetVisible(remessa);
    int esquerda = pnlCodigoProduto.Left() + pnlCodigoProduto.Width();
    for (Panel* p : {&pnlNotaSaida, &pnlFabricante, &pnlAplicacaoDireta}) {
        if (!p->Visible())
            continue;
        p->SetLeft(esquerda);
        esquerda += p->Width();
    }
}

bool TF_Nota_Entrada_Detalhe_Item_Novo::PossuiBoletimOcorrencia() const {
    return NotaTemLinha(
        "SELECT /*PRG #1757*/ B.ID_BOLETIM_OCORRENCIA_DEV FROM VELTA_VEN.BOLETIM_OCORRENCIA_DEV B"
        " WHERE B.SEQUENCIAL_NOTA_ENTRADA = :NOTA");
}

bool TF_Nota_Entrada_Detalhe_Item_Novo::PossuiOrdemCompraEntregue() const {
    return NotaTemLinha(
        "SELECT /*PRG #1757*/ O.NUMERO_ORDEM_COMPRA FROM VELTA_MAT.ORDEM_COMPRA_ENTREGUE O"
        " WHERE O.SEQUENCIAL_NOTA_ENTRADA = :NOTA");
}

// Shared by the invoice checks: it binds :NOTA to the current invoice and reports whether a row
// came back, whatever its columns hold. The SQL passed in may use no other parameter.
bool TF_Nota_Entrada_Detalhe_Item_Novo::NotaTemLinha(const char* sql) const {
    db::Params p;
    p.CreateParam("NOTA").SetAsFloat(NotaValor("SEQUENCIAL_NOTA_ENTRADA"));
    return FirstRow(sql, p).has_value();
}

// Only document model 57 reaches the database function; other models give false without a query. A
// missing row, a zero or a negative result also gives false.
bool TF_Nota_Entrada_Detalhe_Item_Novo::verificaDifalCTe() {
    if (NotaTexto("CODIGO_MODELO_DOCUMENTO") != "57")
        return false;
    db::Params p;
    p.CreateParam("NOTA").SetAsFloat(NotaValor("SEQUENCIAL_NOTA_ENTRADA"));
    const auto linha = FirstRow(
        "SELECT /*PRG #1757*/ VELTA_MAT.PKG_ITEM_ENTRADA.CALCULA_DIFAL_CTE(:NOTA) DIFAL"
        "  FROM VELTA.DUAL",
        p);
    return linha && Numero(linha->Field("DIFAL")) > 0;
}

// True when at least one order delivered with the invoice has an approved line for this material.
// Several matching lines make no difference, since only the presence of a row counts.
bool TF_Nota_Entrada_Detalhe_Item_Novo::existeOrdemCompraAprovada(double material, double nota) {
    db::Params p;
    p.CreateParam("MATERIAL").SetAsFloat(material);
    p.CreateParam("NOTA").SetAsFloat(nota);
    return FirstRow(
               "SELECT /*PRG #1757*/ IC.NUMERO_ORDEM_COMPRA"
               "  FROM VELTA_MAT.V_ORDEM_COMPRA_ENTREGUE OC"
               "  JOIN VELTA_MAT.ITEM_COMPRA IC ON IC.NUMERO_ORDEM_COMPRA = OC.NUMERO_ORDEM_COMPRA"
               "   AND IC.ANO_ORDEM_COMPRA = OC.ANO_ORDEM_COMPRA"
               " WHERE IC.APROVADO = 1 AND IC.CODIGO_MATERIAL = :MATERIAL"
               "   AND OC.SEQUENCIAL_NOTA_ENTRADA = :NOTA",
               p)
        .has_value();
}

// A product may not be ticked for direct application, so the tick is removed and the caller
// aborted. A material without an approved order follows its own register: flag 1 forces the option
// and locks the box, anything else leaves it to the user. Other types, and a material that is not
// found, change nothing.
void TF_Nota_Entrada_Detalhe_Item_Novo::verificaAplicacaoDireta() {
    db::Params p;
    p.CreateParam("MATERIAL").SetAsFloat(Valor("CODIGO_MATERIAL"));
    const auto material = FirstRow(
        "SELECT /*PRG #1757*/ NVL(M.APLICACAO_DIRETA, 0) APLICACAO_DIRETA, M.TIPO_MATERIAL"
        "  FROM VELTA_MAT.MATERIAL M WHERE M.CODIGO_MATERIAL = :MATERIAL",
        p);
    if (!material)
        return;
    const std::string tipo = material->Field("TIPO_MATERIAL").IsNullOrEmpty()
                                 ? std::string()
                                 : material->Field("TIPO_MATERIAL").AsString();
    if (tipo == "P" && cbTipoAplicacao.Checked()) {
        MessageDlg(
            "ATENÇÃO! Não é possível selecionar a opção Aplicação Direta pois se trata de um "
            "produto e Aplicação Direta somente é permitido para Material e Serviço. Por favor "
            "verifique.",
            MsgDlgType::mtError, mbOK);
        // The record and the box are both put back before the abort, because nothing after
        // rtl::Abort() runs.
        if (ItemEditando())
            Escreve(Item(), "APLICACAO_DIRETA", 0);
        cbTipoAplicacao.SetChecked(false);
        rtl::Abort();
    }
    // With an approved order for the material this block is skipped, so the option and its box
    // stay as they are.
    if (tipo == "M" && ItemEditando() &&
        !existeOrdemCompraAprovada(Valor("CODIGO_MATERIAL"),
                                   NotaValor("SEQUENCIAL_NOTA_ENTRADA"))) {
        if (Numero(material->Field("APLICACAO_DIRETA")) == 1) {
            Escreve(Item(), "APLICACAO_DIRETA", 1);
            cbTipoAplicacao.SetEnabled(false);
        } else {
            cbTipoAplicacao.SetEnabled(true);
        }
    }
}

void TF_Nota_Entrada_Detalhe_Item_Novo::habilitaAbaDifal() {
    const std::string cfop = Texto("CODIGO_NATUREZA_OPERACAO");
    // The first digit of the CFOP decides: 2102 shows the tab and 1102 hides it. V_CteDifal shows
    // it whatever the CFOP, even a blank one.
    const bool difal = (!cfop.empty() && (cfop[0] == '2' || cfop[0] == '3')) || V_CteDifal;
    tbDifal.SetTabVisible(difal);
    tbDifal.SetEnabled(difal);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::atualizaDiferencialAliquota() {
    if (SituacaoTravada(NotaTexto("SITUACAO")) || !ItemEditando())
        return;
    // Written before marcaCreditoDifal is called, because that method reads this field back to
    // decide on the credit.
    Escreve(Item(), "DIFERENCIAL_ALIQUOTA",
            RetornaDiferencialAliquota(Valor("ALIQUOTA_ICMS_INTERNO"),
                                       Valor("ALIQUOTA_ESTADO_ORIGEM")));
    marcaCreditoDifal();
}

void TF_Nota_Entrada_Detalhe_Item_Novo::marcaCreditoDifal() {
    if (SituacaoTravada(NotaTexto("SITUACAO")) || !ItemEditando())
        return;
    // The credit needs both the company's setting and a differential above zero. Otherwise 0 is
    // written, which also removes a tick made earlier.
    const bool marca =
        marcarAutoDifalEmpresa(NotaValor("CODIGO_EMPRESA")) && Valor("DIFERENCIAL_ALIQUOTA") > 0;
    Escreve(Item(), "CREDITA_DIFERENCIAL_ALIQUOTA", marca ? 1 : 0);
}

bool TF_Nota_Entrada_Detalhe_Item_Novo::marcarAutoDifalEmpresa(double empresa) {
    // The company number is part of the key, so each company has its own entry. A company without
    // a parameter row gives false.
    return leituras_.Valor<bool>(
        inbound_items::LeiturasExibicao::Chave("MARCAR_AUTO_NOTA_ENTRADA_DIFAL", {}, {empresa}),
        [&] {
            db::Params p;
            p.CreateParam("EMPRESA").SetAsFloat(empresa);
            const auto linha = FirstRow(
                "SELECT /*PRG #1757*/ NVL(P.MARCAR_AUTO_NOTA_ENTRADA_DIFAL, 0) MARCAR"
                "  FROM VELTA_MAT.PARAMETRO_MATERIAIS P WHERE P.CODIGO_EMPRESA = :EMPRESA",
                p);
            return linha && Numero(linha->Field("MARCAR")) > 0;
        });
}

// ---- the frame -----------------------------------------------------------------

void TF_Nota_Entrada_Detalhe_Item_Novo::AjustaForm() {
    // Taller while one of the lower tabs is shown.
    bool abas = false;
    for (TabSheet* t : {&TabSheet2, &tsLoteValidade, &TabSheet1, &tsImportacao})
        abas = abas || t->TabVisible();
    SetHeight(abas ? 742 : 515);
    const int esquerda = std::clamp(Left(), 0, std::max(0, Screen().Width() - Width()));
    // std::max keeps the upper limit from going below zero, which std::clamp requires. On a screen
    // 768 high with a form of 742, 768 - 30 - 742 is -4, so the limit becomes 0 and the window
    // goes to the top.
    const int topo = std::clamp(Top(), 0, std::max(0, Screen().Height() - 30 - Height()));
    // The base version is called directly because the position has already been limited here, and
    // only if it really moves.
    if (esquerda != Left() || topo != Top())
        TF_DetailGrid2::SetBounds(esquerda, topo, Width(), Height());
}

// Each placement is pulled back onto the screen without changing the size. On a screen 1280 wide,
// a window of width 1000 asked for at 500 lands at 280. One larger than the screen starts at 0.
void TF_Nota_Entrada_Detalhe_Item_Novo::SetBounds(int left, int top, int width, int height) {
    const int esquerda = std::clamp(left, 0, std::max(0, Screen().Width() - width));
    const int topo = std::clamp(top, 0, std::max(0, Screen().Height() - height));
    TF_DetailGrid2::SetBounds(esquerda, topo, width, height);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::PageControl4Change(Component*) {
    TabSheet* aba = PageControl4.ActivePage();
    // A page outside this list gives nullptr, and the focus then stays where it is.
    WinControl* primeiro = aba == &TabSheet10   ? static_cast<WinControl*>(&DBEdit20)
                           : aba == &TSICMSST   ? &DbEdtAliquotaAproveitamentoICMSST
                           : aba == &TabSheet12 ? &DBEdit38
                           : aba == &TabSheet13 ? &DBEdit51
                           : aba == &TabSheet14 ? &DBEdit58
                           : aba == &TabIVA     ? &DBEditRubro
                                                : nullptr;
    if (primeiro != nullptr && primeiro->CanFocus())
        primeiro->SetFocus();
}

void TF_Nota_Entrada_Detalhe_Item_Novo::B_NovoClick(Component* Sender) {
    // Both flags must be up while the base class starts the new item, so that a FormShow run
    // inside that call sees them.
    reexibindo_ = true;
    Novo = true;
    cbGerarCIAP.SetTag(0);
    try {
        TF_DetailGrid2::B_NovoClick(Sender);
    } catch (...) {
        // The flags are lowered on failure too; otherwise the next ordinary showing would be taken
        // for a repeat. The exception then goes on to the caller.
        reexibindo_ = Novo = false;
        throw;
    }
    reexibindo_ = false;
    Novo = false;
    DBEdit11.SetEnabled(true);
    b_almoxarifado.SetEnabled(true);
    // The dataset may lack this field, so the result is tested before use.
    if (db::Field* f = Item().FindField("CODIGO_MATERIAL"))
        f->SetReadOnly(false);
    b_fornecedor.SetEnabled(true);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::B_SairClick(Component* Sender) {
    // FormShow disables B_Grava on a locked invoice, so the disabled button serves here as the
    // sign of a read-only item. Without a MainTable there is nothing to cancel and the base class
    // handles the exit.
    if (!B_Grava.Enabled() && MainTable != nullptr) {
        // A read-only item: its edits are dropped without a question.
        Cancela();
        Close();
        return;
    }
    TF_DetailGrid2::B_SairClick(Sender);
}

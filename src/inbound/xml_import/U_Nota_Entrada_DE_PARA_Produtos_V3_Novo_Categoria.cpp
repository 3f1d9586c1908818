// The entry category and entry date of the import form: the category exit
// (validation, the first fill of the grid, the category's flags, columns and
// groups), its search, the fill-in hint, the automatic-taxation switch with
// the tax columns' focus, and the tax-rule viewer of the current line.

#include "framework/global/Lookups.h"
#include "framework/global/Rotinas.h"
#include "framework/search/C_PesquisaGlobal5.h"
#include "inbound/rules/U_Nota_Entrada_Detalhe_Item_RegrasImposto.h"
#include "inbound/rules/U_RegraImpostoEntrada.h"
#include "inbound/xml_import/U_Nota_Entrada_DE_PARA_Produtos_V3_Novo.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Math.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Application.h"

using namespace velta;
using namespace velta::ui;

namespace {

// Null counts as 0, so a category flag that was never filled in reads as "off" in the "== 1" tests
// below.
int Inteiro(const db::Field& f) {
    return f.IsNull() ? 0 : static_cast<int>(f.AsFloat());
}

// The text is a whole number other than 0.
bool NumeroInteiroNaoNulo(const std::string& texto) {
    // Dots are dropped as thousands separators before the conversion: "1.234" becomes 1234 and is
    // accepted. "", "0", "0.0" and "12a" are refused.
    std::string digitos;
    for (char c : texto)
        if (c != '.')
            digitos += c;
    int valor = 0;
    return rtl::TryStrToInt(rtl::Trim(digitos), valor) && valor != 0;
}

}  // namespace

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::AtualizaDica() {
    // The hint stays visible until both the entry date and a nonzero category are filled in.
    // CarregaDadosNotaFiscal, the change handlers of both fields and the category exit all call
    // this, which keeps the hint in step with them.
    lbPreenchimento.SetVisible(edt_Data.EditValue().IsNull() ||
                               !NumeroInteiroNaoNulo(edt_CategoriaEntrada.Text()));
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::edt_CategoriaEntradaChange(Component*) {
    AtualizaDica();
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::edt_DataPropertiesEditValueChanged(Component*) {
    AtualizaDica();
    // The previous-version form evaluates the switch only when it is shown.
    if (!versaoAnterior_)
        HabilitaDesabilitaImpostoEntradaAutomatico();
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::MostraColunaNotaRemessa() {
    // Reads a flag that edt_CategoriaEntradaExit sets to 0 first and then takes from the category,
    // so it must be called after that. Without a category the column is hidden.
    Coluna("NotaRemessa")->SetVisible(vRealizaApontamentoRetornoNotaRemessa == 1);
}

// Drops what was chosen for the category left behind: title number, purchase orders and the two
// other tables with their flags. It runs at the end of a category exit, also when the category did
// not change, and unlike the document load it clears all three tables in both form versions.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::ResetaAreasCategoria() {
    NumeroTitulo.clear();
    SeqTituloPagar = 0;
    for (db::MemTable* t : {&RxMemoryOrdemCompra, &RxMemoryBO, &RxMemoryOcAnimais}) {
        t->Close();
        t->Open();
    }
    Memo_OrdemCompra.SetLines({});
    solicita_boletim_ocorrencia = 0;
    contrato_despesa = 0;
    ordem_compra_animais = 0;
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::retornaCreditoCategoria(double categoria,
                                                                       int& creditaIcms,
                                                                       int& creditaIpi) {
    // Both results are set to 0 before the lookups, so the caller finds a defined value even when
    // a lookup throws.
    creditaIcms = 0;
    creditaIpi = 0;
    const rtl::Variant icms =
        RetornaValorCampo("VELTA_MAT.CATEGORIA_NOTA_ENTRADA", "NVL(CREDITA_ICMS, 0)",
                          "SEQUENCIAL_CATEGORIA_ENTRADA", "", rtl::Variant(categoria));
    const rtl::Variant ipi =
        RetornaValorCampo("VELTA_MAT.CATEGORIA_NOTA_ENTRADA", "NVL(CREDITA_IPI, 0)",
                          "SEQUENCIAL_CATEGORIA_ENTRADA", "", rtl::Variant(categoria));
    // NVL covers an empty column; the null test covers a lookup that brings no value at all.
    creditaIcms = icms.IsNull() ? 0 : static_cast<int>(icms.AsFloat());
    creditaIpi = ipi.IsNull() ? 0 : static_cast<int>(ipi.AsFloat());
}

// Runs when the user leaves the category field and also directly from the search button. It reads
// the category, fills the grid the first time, applies flags and columns, and last resets the
// category's areas. An unknown category throws in step 3, so the later steps do not run and the
// orders chosen so far are kept.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::edt_CategoriaEntradaExit(Component*) {
    // 1.
    vRealizaApontamentoRetornoNotaRemessa = 0;
    // Cleared up front because an empty or zero category skips step 3 and would otherwise keep the
    // values of the one before.
    vIdModalidadeTransporte = 0;
    const double categoria = TextoParaValor(edt_CategoriaEntrada.Text(), 0);
    // 2.
    lblCategoria.SetCaption(rtl::VarToStr(
        RetornaValorCampo("VELTA_MAT.CATEGORIA_NOTA_ENTRADA", "DESCRICAO",
                          "SEQUENCIAL_CATEGORIA_ENTRADA", "", rtl::Variant(categoria))));
    // 3.
    if (categoria > 0) {
        // Must come before the fill: PreencheNFe turns the permission on again when the new
        // category brings a default PIS or COFINS rate.
        if (categoria != old_Categoria)
            permiteAlterarAliqPISCOFINS = false;
        q_CategoriaEntrada.Close();
        q_CategoriaEntrada.ParamByName("sequencial_categoria_entrada").SetAsFloat(categoria);
        q_CategoriaEntrada.Open();
        // Decided before the check for an unknown category, so the column is already hidden when
        // that check throws.
        Coluna("QtdeCxPc")
            ->SetVisible(!q_CategoriaEntrada.IsEmpty() &&
                         Inteiro(q_CategoriaEntrada.FieldByName("UTILIZA_QUANTIDADE_CAIXA")) == 1);
        if (q_CategoriaEntrada.IsEmpty()) {
            // The focus goes back to the field only if the form is visible and the field can take
            // it, so that the message below is the error the user gets.
            if (Visible() && edt_CategoriaEntrada.CanFocus())
                edt_CategoriaEntrada.SetFocus();
            throw rtl::Exception("Categoria de entrada não cadastrada");
        }
        SetSeqCategoriaEntrada(rtl::Variant(categoria));
        // The fill happens while no category has been used yet. buscaDeParaCategoria stores the
        // category in old_Categoria, so as long as that is nonzero a later exit keeps the lines.
        // q_CategoriaEntrada has to be open by now, as the tax-rule steps read the return flag and
        // the description from it.
        if (old_Categoria == 0) {
            buscaDeParaCategoria();
            atualizaListaOrdemCompra();
        }
        db::Query& c = q_CategoriaEntrada;
        vRealizaApontamentoRetornoNotaRemessa =
            Inteiro(c.FieldByName("REALIZAR_APONTAMENTO_RET_REM"));
        vCategoriaServico = Inteiro(c.FieldByName("SERVICOS"));
        vIdModalidadeTransporte = Inteiro(c.FieldByName("ID_MODALIDADE_TRANSPORTE"));
        vPermiteTrasporteInterestadual = Inteiro(c.FieldByName("PERMITIR_TRANSP_INTERESTADUAL"));
        // The two quantity columns can be edited for a return or a complement category and are
        // locked for others.
        const bool editaQuantidades = Inteiro(c.FieldByName("DEVOLUCAO")) == 1 ||
                                      Inteiro(c.FieldByName("NOTA_COMPLEMENTO")) == 1;
        Coluna("QuantidadeConvertida")->SetEditing(editaQuantidades);
        Coluna("QuantidadeCompra")->SetEditing(editaQuantidades);
        retornaCreditoCategoria(categoria, V_Categoria_CreditaICMS, V_Categoria_CreditaIPI);
        geraTitulosAutomaticos();
    }
    // 4.
    MostraColunaNotaRemessa();
    // 5.
    if (RxMemoryData.Active() && !RxMemoryData.IsEmpty()) {
        // The tax status is taken from the grid's current line alone, and it decides the reduction
        // column for the whole grid.
        const double situacaoDe = TextoParaValor(RxMemoryData.FieldByName("IcmsDe").AsString(), 0);
        Q_SituacaoTributaria.Close();
        Q_SituacaoTributaria.ParamByName("CODIGO_SITUACAO_TRIBUTARIA").SetAsFloat(situacaoDe);
        Q_SituacaoTributaria.Open();
        const int tributacao =
            Q_SituacaoTributaria.IsEmpty()
                ? 0
                : Inteiro(Q_SituacaoTributaria.FieldByName("CODIGO_TIPO_TRIBUTACAO"));
        const int reducao = Q_SituacaoTributaria.IsEmpty()
                                ? 0
                                : Inteiro(Q_SituacaoTributaria.FieldByName("CODIGO_TIPO_REDUCAO"));
        GridColumn* colReducao = Coluna("ReducaoIcms");
        // The reduction column shows for taxation type 1 with a reduction type other than 0. Type
        // 1 with reduction 0 hides it and may clear the values; another type, or a status that is
        // not found and so counts as 0, just hides it.
        if (tributacao != 1) {
            colReducao->SetVisible(false);
        } else if (reducao != 0) {
            colReducao->SetVisible(true);
        } else {
            colReducao->SetVisible(false);
            // Values are cleared only while the auxiliary table is being edited. The grid line
            // gets its own Edit and Post, whereas the auxiliary record receives the 0 and stays in
            // its edit state.
            if (RxMemoryDataAux.Active() && (RxMemoryDataAux.State() == db::DatasetState::Edit ||
                                             RxMemoryDataAux.State() == db::DatasetState::Insert)) {
                RxMemoryData.Edit();
                RxMemoryData.FieldByName("ReducaoIcms").SetAsFloat(0);
                RxMemoryData.Post();
                RxMemoryDataAux.FieldByName("ReducaoIcms").SetAsFloat(0);
            }
        }
        Q_SituacaoTributaria.Close();
    }
    ResetaAreasCategoria();
    configuraGruposCategoria();
    // 6. and 7.
    AtualizaDica();
    // Comes last; the grid fill in step 3 reads vImpostoEntradaAutomatico before this call works
    // it out again.
    HabilitaDesabilitaImpostoEntradaAutomatico();
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::b_PesquisaClick(Component* Sender) {
    if (Sender != &b_Pesquisa)
        return;
    // The search form is created at the first use and kept in the global pointer for later
    // searches.
    if (F_PesquisaGlobal5 == nullptr)
        F_PesquisaGlobal5 = App().CreateForm<TF_PesquisaGlobal5>();
    const rtl::Variant escolhido = F_PesquisaGlobal5->Open(
        "SELECT sequencial_categoria_entrada \"Código\", descricao \"Descrição\" "
        "FROM VELTA_MAT.CATEGORIA_NOTA_ENTRADA ORDER BY descricao",
        1, 2, 3, pgStyle::pgWordSearch, "");
    if (escolhido.IsNull())
        return;
    // A null result means nothing was chosen and leaves the field as it was. Setting the text does
    // not move the focus out of the field, so the exit handler is called by hand to load the
    // category.
    edt_CategoriaEntrada.SetText(rtl::VarToStr(escolhido));
    edt_CategoriaEntradaExit(this);
}

// Automatic taxation counts as on when the parameter is on and the entry date is not before the
// start date. The member holds the combined result, and the grid fill relies on it to choose
// between tax rules and DE-PARA tables. The button that shows the rules follows the same result.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::HabilitaDesabilitaImpostoEntradaAutomatico() {
    vImpostoEntradaAutomatico = ImpostoEntradaAutomatico();
    if (vImpostoEntradaAutomatico) {
        vDataImpostoEntradaAutomatico = DataImpostoEntradaAutomatico();
        const rtl::TDateTime entrada = edt_Data.Date();
        // A missing start date becomes 0, so the switch then holds for whatever later date is
        // entered.
        const double inicio =
            vDataImpostoEntradaAutomatico.IsNull() ? 0 : vDataImpostoEntradaAutomatico.AsFloat();
        // Int removes the time of day, so the start day itself counts: entry 45000.0 against start
        // 45000.6 compares 45000 with 45000 and stays on. An entry date of 0 means none was
        // entered and turns the switch off.
        if (entrada == 0 || rtl::Int(entrada) < rtl::Int(inicio)) {
            vImpostoEntradaAutomatico = false;
            btnVisualizaRegrasImpostos.SetVisible(false);
        } else {
            btnVisualizaRegrasImpostos.SetVisible(true);
        }
    } else {
        btnVisualizaRegrasImpostos.SetVisible(false);
    }
    if (!versaoAnterior_)
        HabilitaDesabilitaColunasImpostoAuto();
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::HabilitaDesabilitaColunasImpostoAuto() {
    GridTableView& v = cxGrid1DBBandedTableView1;
    for (const char* campo :
         {"CfopPara", "IcmsPara", "AliquotaIcms", "IpiPara", "AliquotaIPI", "CofinsPara",
          "AliquotaPis", "AliquotaCofins", "CfopDe", "IcmsDe", "IpiDe", "CofinsDe"}) {
        GridColumn* c = Coluna(campo);
        if (!vImpostoEntradaAutomatico)
            v.SetFocusedColumn(c);
        else if (v.FocusedColumn() == c)
            v.SetFocusedColumn(nullptr);
    }
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::btnVisualizaRegrasImpostosClick(Component*) {
    if (!RxMemoryData.Active() || RxMemoryData.IsEmpty())
        return;
    // The ids were stored in the line by the AplicaRegra methods. A line mapped through the
    // DE-PARA tables has none, and each null is passed on as 0.
    const auto id = [&](const char* campo) {
        const db::Field& f = RxMemoryData.FieldByName(campo);
        return f.IsNull() ? 0.0 : f.AsFloat();
    };
    F_Nota_Entrada_Detalhe_Item_RegrasImposto->ChamaTela(id("id_parametro_imp_ent_ICMS"),
                                                         id("id_parametro_imp_ent_IPI"),
                                                         id("id_parametro_imp_ent_PISCOFINS"));
}

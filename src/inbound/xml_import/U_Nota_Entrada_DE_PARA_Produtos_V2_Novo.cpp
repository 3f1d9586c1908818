// The previous-version import form: its caption and header, the grid
// without the newest form's columns, its showing, its category exit, its
// purchase-order list, the CT-e's referenced documents and the quantity the
// save writes.

#include "inbound/xml_import/U_Nota_Entrada_DE_PARA_Produtos_V2_Novo.h"

#include "framework/global/DataBaseAccess.h"
#include "framework/global/Lookups.h"
#include "framework/global/Rotinas.h"
#include "framework/search/C_PesquisaGlobal.h"
#include "inbound/xml_import/LeitorXml.h"
#include "platform/db/Params.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"

using namespace velta;
using namespace velta::ui;
using framework::SqlLines;
using inbound::TNoXml;

// Adapts the inherited import form to the previous version. The constructor lets the base class
// build every control, then hides what this version lacks, moves the order list into the header
// and rewires the order list's events. Leaving the category field validates the category and
// stores its quantity mode in `calcula_qtd`, which `retornaQtd` reads when the save writes each
// item, so the category has to be accepted before the save. The orders chosen in the header are
// kept only as lines of `Memo_OrdemCompra`. `LeDocumentosReferenciados` fills the
// referenced-document grid from a CT-e on its own path.
TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo* F_Nota_Entrada_DE_PARA_Produtos_V2_Novo = nullptr;

namespace {

// "dd/mm/yyyy" of a "yyyy-mm-dd" date; the text as written otherwise.
std::string DiaMesAno(const std::string& data) {
    // Only the length is tested, so an empty or short text comes back unchanged. "2014-03-25"
    // gives "25/03/2014", and anything after the tenth character, such as a time, is dropped.
    if (data.size() < 10)
        return data;
    return data.substr(8, 2) + "/" + data.substr(5, 2) + "/" + data.substr(0, 4);
}

}  // namespace

TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo::TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo(
    Component* AOwner)
    : TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo(AOwner, "F_Nota_Entrada_DE_PARA_Produtos_V2_Novo",
                                               true) {
    SetCaption("Importação de XML CTe 2.00 e NFe 3.10");
    // The label and buttons declared in this class are already constructed when the constructor
    // body runs, so the layout can give them a new parent here.
    DispoeVersaoAnterior();
    // The order list is the header's own; the order rows of the document's
    // items do not write it.
    RxMemoryOrdemCompra.AfterPost = nullptr;
    RxMemoryOrdemCompra.AfterDelete = nullptr;
    B_OrdemCompra.OnClick = [this](Component* s) { B_OrdemCompraClick(s); };
    B_LimpaOC.OnClick = [this](Component* s) { B_LimpaOCClick(s); };
}

TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo::~TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo() {
    // The global is cleared only when it points to this instance. Destroying a second form must
    // not blank the pointer to another one that is still open.
    if (F_Nota_Entrada_DE_PARA_Produtos_V2_Novo == this)
        F_Nota_Entrada_DE_PARA_Produtos_V2_Novo = nullptr;
}

// Called once, from the constructor. Columns are found by field name and used without a null test,
// so each name listed here must be a column of the inherited grids.
void TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo::DispoeVersaoAnterior() {
    // No category groups: the header takes the whole width and holds the
    // order list.
    pnTopoDireito.SetVisible(false);
    // The order controls start at 900 in a panel 1180 wide. The memo ends at 900 + 260 = 1160
    // across and 32 + 110 = 142 down, inside the panel's height of 150.
    Panel_Dados.SetBounds(0, 40, 1180, 150);
    Label_OrdemCompra.SetParent(&Panel_Dados);
    Label_OrdemCompra.SetCaption("Ordem Compra");
    Label_OrdemCompra.SetBounds(900, 8, 90, 16);
    B_OrdemCompra.SetParent(&Panel_Dados);
    B_OrdemCompra.SetCaption("...");
    B_OrdemCompra.SetBounds(996, 6, 24, 21);
    B_LimpaOC.SetParent(&Panel_Dados);
    B_LimpaOC.SetCaption("Limpar");
    B_LimpaOC.SetHint("Limpar");
    B_LimpaOC.SetBounds(1024, 6, 60, 21);
    Memo_OrdemCompra.SetParent(&Panel_Dados);
    Memo_OrdemCompra.SetBounds(900, 32, 260, 110);
    Memo_OrdemCompra.SetVisible(true);
    // Disabled so that nobody types into it: the search and "Limpar" change the list from code.
    Memo_OrdemCompra.SetEnabled(false);
    // No band "ICMS ST", no remittance note, box count or reduction.
    GridTableView& v = cxGrid1DBBandedTableView1;
    // The band is picked by position, so reordering the bands of the base form changes which one
    // disappears.
    v.Bands()[4].Visible = false;
    for (const char* campo : {"NotaRemessa", "QtdeCxPc", "ReducaoIcms", "FORMATO_ICMS_ST_RETIDO",
                              "BASE_CALCULO_ICMS_ST_RETIDO", "ALIQUOTA_ICMS_ST_RETIDO",
                              "VALOR_ICMS_ST_RETIDO", "ALIQUOTA_RED_ICMS_ST_RETIDO"})
        Coluna(campo)->SetVisible(false);
    // The referenced documents: no type column and no notice panels.
    viewDocReferenciados.ColumnByFieldName("tipo_doc")->SetVisible(false);
}

void TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo::FormShow(Component* Sender) {
    // The qualified call goes straight to `TF_DetailGrid5`, so a `FormShow` of a class in between
    // does not run. The taxation switch is set before the invoice data is loaded.
    TF_DetailGrid5::FormShow(Sender);
    HabilitaDesabilitaImpostoEntradaAutomatico();
    CarregaDadosNotaFiscal();
}

void TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo::edt_CategoriaEntradaExit(Component*) {
    const double categoria = TextoParaValor(edt_CategoriaEntrada.Text(), 0);
    // The description is looked up before the category is checked, so the label follows the typed
    // code even when that code is then refused.
    lblCategoria.SetCaption(rtl::VarToStr(
        RetornaValorCampo("VELTA_MAT.CATEGORIA_NOTA_ENTRADA", "DESCRICAO",
                          "SEQUENCIAL_CATEGORIA_ENTRADA", "", rtl::Variant(categoria))));
    // This block runs only while `old_Categoria` is 0. After that, leaving the field refreshes the
    // titles, hint and columns but does not query the category again.
    if (categoria > 0 && old_Categoria == 0) {
        q_CategoriaEntrada.Close();
        q_CategoriaEntrada.ParamByName("sequencial_categoria_entrada").SetAsFloat(categoria);
        q_CategoriaEntrada.Open();
        if (q_CategoriaEntrada.IsEmpty()) {
            Recusa(Prefixo("Categoria de entrada não cadastrada"), ".:: Informação ::.",
                   MB_OK | MB_ICONINFORMATION);
            if (Visible() && edt_CategoriaEntrada.CanFocus())
                edt_CategoriaEntrada.SetFocus();
            // Abort leaves the handler by exception, so a refused category is not stored and no
            // titles, hint or column changes follow.
            rtl::Abort();
        }
        SetSeqCategoriaEntrada(rtl::Variant(categoria));
        const rtl::Variant calcula =
            RetornaValorCampo("VELTA_MAT.CATEGORIA_NOTA_ENTRADA", "INFORMAR_QTDE_AUX_MOV_ESTOQUE",
                              "SEQUENCIAL_CATEGORIA_ENTRADA", "", rtl::Variant(categoria));
        // An empty setting counts as 0, which selects the purchase-factor conversion in
        // `retornaQtd`. It is set before the mappings and orders are refreshed.
        calcula_qtd = calcula.IsNullOrEmpty() ? 0 : static_cast<int>(calcula.AsFloat());
        buscaDeParaCategoria();
        atualizaListaOrdemCompra();
    }
    if (categoria > 0)
        geraTitulosAutomaticos();
    AtualizaDica();
    HabilitaDesabilitaColunasImpostoAuto();
}

void TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo::B_OrdemCompraClick(Component*) {
    const std::string ordem = EscolheOrdemCompra();
    // No order chosen: the list and the material data stay as they are.
    if (ordem.empty())
        return;
    std::vector<std::string> linhas = Memo_OrdemCompra.Lines();
    linhas.push_back(ordem);
    Memo_OrdemCompra.SetLines(linhas);
    AtualizaDadosMaterial();
}

void TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo::B_LimpaOCClick(Component*) {
    Memo_OrdemCompra.SetLines({});
}

// With `calcula_qtd` at 0, a document quantity of 10 and a factor of 12 give 120, and
// `qtdeConvertida` is ignored. With any other `calcula_qtd` the converted quantity is returned and
// no query runs.
double TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo::retornaQtd(const std::string& unidade,
                                                            double qtdeConvertida,
                                                            double produtoQtde,
                                                            const std::string& codigoMaterial) {
    if (calcula_qtd != 0)
        return qtdeConvertida;
    db::Params p;
    p.CreateParam("CODIGO_MATERIAL").SetAsString(codigoMaterial);
    p.CreateParam("UNIDADE").SetAsString(unidade);
    const std::optional<framework::Row> r = framework::FirstRow(
        "SELECT /*PRG#1753*/ VELTA_MAT.F_FATOR_CONVERSAO_COMPRA(:CODIGO_MATERIAL, :UNIDADE) "
        "FATOR FROM DUAL",
        p);
    const rtl::Variant fator = r ? r->Field("FATOR") : rtl::Variant::Null();
    // A missing row or a null factor counts as 0, so the result is 0 and not the unconverted
    // quantity.
    return produtoQtde * (fator.IsNullOrEmpty() ? 0 : fator.AsFloat());
}

void TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo::LeDocumentosReferenciados(const TNoXml& infCte) {
    // The dataset is closed and reopened before the first Append, so the list starts over for this
    // CT-e.
    RxMemoryDocRelacionados.Close();
    RxMemoryDocRelacionados.Open();
    db::Dataset& d = RxMemoryDocRelacionados;
    // The paper invoices, without key.
    const TNoXml primeiraNF = infCte.No("infCTeNorm/infDoc/infNF");
    if (primeiraNF.Existe())
        for (const TNoXml& n : primeiraNF.EsteESeguintes()) {
            // The walk covers the node and its following siblings, which may carry other names;
            // those are skipped.
            if (n.Nome() != "infNF")
                continue;
            const std::string modelo = n.Texto("mod");
            d.Append();
            d.FieldByName("chaveacesso").SetAsString("");
            d.FieldByName("DataEmissao").SetAsString(DiaMesAno(n.Texto("dEmi")));
            d.FieldByName("serie").SetAsString(n.Texto("serie"));
            // A document number that is not numeric is stored as 0 instead of stopping the import.
            d.FieldByName("Nota").SetAsFloat(rtl::StrToFloatDef(n.Texto("nDoc"), 0));
            d.FieldByName("Mod").SetAsString(modelo);
            d.FieldByName("Valor").SetAsString(n.Texto("vNF"));
            // The model is accepted with or without its leading zero: "01" and "1" give "NF", "04"
            // and "4" give "NFP", and another model leaves the kind empty.
            d.FieldByName("especie").SetAsString(modelo == "01" || modelo == "1"   ? "NF"
                                                 : modelo == "04" || modelo == "4" ? "NFP"
                                                                                   : "");
            d.Post();
        }
    // The NF-e, with what the company's own NF-e of that key says.
    const TNoXml primeiraNFe = infCte.No("infCTeNorm/infDoc/infNFe");
    if (primeiraNFe.Existe())
        for (const TNoXml& n : primeiraNFe.EsteESeguintes()) {
            if (n.Nome() != "infNFe")
                continue;
            const std::string chave = n.Texto("chave");
            db::Params p;
            p.CreateParam("CHAVE_ACESSO").SetAsString(chave);
            // The key alone is not enough: the invoice must also belong to the current company.
            p.CreateParam("CODIGO_EMPRESA").SetAsFloat(CodigoEmpresa);
            const std::optional<framework::Row> r = framework::FirstRow(
                SqlLines({"SELECT /*PRG#1753*/ DATA_EMISSAO, SERIE, NUMERO_DOCUMENTO",
                          "  FROM VELTA_NFE.NOTA_FISCAL", " WHERE CHAVE_ACESSO = :CHAVE_ACESSO",
                          "   AND CODIGO_EMPRESA = :CODIGO_EMPRESA"}),
                p);
            d.Append();
            d.FieldByName("chaveacesso").SetAsString(chave);
            // An NF-e that is not found still gets its row, with the key and kind but no date,
            // series or number.
            if (r) {
                d.FieldByName("DataEmissao").SetAsString(rtl::VarToStr(r->Field("DATA_EMISSAO")));
                d.FieldByName("serie").SetAsString(rtl::VarToStr(r->Field("SERIE")));
                d.FieldByName("Nota").SetValue(r->Field("NUMERO_DOCUMENTO"));
            }
            d.FieldByName("especie").SetAsString("NFe");
            d.FieldByName("Mod").SetAsString("NFe");
            d.Post();
        }
}

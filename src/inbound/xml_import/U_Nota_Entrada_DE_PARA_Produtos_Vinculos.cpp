// The legacy import's searches of the grids, its purchase orders (the memo,
// key 0 of the key list and the items of the linked orders) and its payable
// titles on screen: the supplier check, the CT-e's titles from its billing
// group or the carrier's instalment rule, and the CT-e's add and delete.

#include "framework/global/DataBaseAccess.h"
#include "framework/global/KeyLists.h"
#include "framework/search/C_PesquisaGlobal5.h"
#include "inbound/xml_import/LeitorXml.h"
#include "inbound/xml_import/PesquisaOrdemCompra.h"
#include "inbound/xml_import/U_Nota_Entrada_DE_PARA_Produtos.h"
#include "inbound/xml_import/VinculosImportacao.h"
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

// ---- Searches ------------------------------------------------------------

std::string TF_Nota_Entrada_DE_PARA_Produtos::abrePesquisa(const std::string& sql,
                                                           const db::Params& p) {
    // The search form is created on the first search and kept in the global, so later searches
    // from any column reuse the same instance.
    if (F_PesquisaGlobal5 == nullptr)
        F_PesquisaGlobal5 = ui::App().CreateForm<TF_PesquisaGlobal5>();
    const rtl::Variant escolhido =
        F_PesquisaGlobal5->Open(sql, 1, 2, 3, pgStyle::pgWordSearch, "", p);
    // A null or empty answer leaves here as an empty string, which both ColunaBotaoClick and
    // FornecedorTituloButtonClick take to mean that nothing is to be changed.
    return escolhido.IsNullOrEmpty() ? std::string() : rtl::VarToStr(escolhido);
}

// Each tipo sets a query and, where needed, its parameters in p; one call at the end opens the
// search for all of them. Types 0 to 5 and 7 come from the table in ColunaBotaoClick, and 6 from
// FornecedorTituloButtonClick, so a new type needs a case here and a caller there.
std::string TF_Nota_Entrada_DE_PARA_Produtos::pesquisaCodigo(int tipo) {
    db::Params p;
    const double empresa = Origem != nullptr ? Origem->codEmpresa : 0;
    // The product is read from the row the grid stands on, because the warehouse and unit searches
    // list only what belongs to that material.
    const std::string produto =
        RxMemoryData.Active() ? RxMemoryData.FieldByName("ProdutoPara").AsString() : "";
    std::string sql;
    switch (tipo) {
        case 0: {
            const std::vector<std::string> ordens = OrdensMemo();
            // With no order in the memo the choice is the whole list of materials in situation D,
            // without the order column.
            if (ordens.empty()) {
                sql = SqlLines({"SELECT CODIGO_MATERIAL \"Código\", NOME \"Descrição\"",
                                "  FROM VELTA_MAT.V_MATERIAL WHERE SITUACAO = 'D'",
                                " ORDER BY CODIGO_MATERIAL"});
                break;
            }
            // The alias passed here has to stay the one given to ITEM_COMPRA below, since the
            // returned text is joined into that query's WHERE. The parameters go in p, the same
            // object handed to the search.
            const std::string filtro = inbound::FiltroOrdens("I", ordens, p);
            // Materials of the linked orders come first with GRUPO 0, then the full list with
            // GRUPO 1 and no order. UNION ALL keeps repeats: a material with one item on each of
            // two linked orders shows three times, twice beside its orders and once in the general
            // part.
            sql = SqlLines(
                {"SELECT \"Código\", \"Ordem Compra\", \"Descrição\" FROM (",
                 "SELECT M.CODIGO_MATERIAL \"Código\",",
                 "       I.ANO_ORDEM_COMPRA || '/' || I.NUMERO_ORDEM_COMPRA \"Ordem Compra\",",
                 "       M.NOME \"Descrição\", 0 GRUPO", "  FROM VELTA_MAT.ITEM_COMPRA I",
                 "  JOIN VELTA_MAT.V_MATERIAL M ON M.CODIGO_MATERIAL = I.CODIGO_MATERIAL",
                 " WHERE M.SITUACAO = 'D' AND" + filtro, "UNION ALL",
                 "SELECT CODIGO_MATERIAL, NULL, NOME, 1 FROM VELTA_MAT.V_MATERIAL",
                 " WHERE SITUACAO = 'D') ORDER BY GRUPO, \"Ordem Compra\", \"Código\""});
            break;
        }
        case 1:
            sql = SqlLines({"SELECT CODIGO_NATUREZA_OPERACAO \"Código\", NOME \"Descrição\"",
                            "  FROM VELTA_MAT.NATUREZA_OPERACAO",
                            " WHERE OPERACAO = 'E' AND TIPO_NATUREZA = :TIPO",
                            " ORDER BY CODIGO_NATUREZA_OPERACAO"});
            // The nature type is asked for at the moment of the search, so the list follows
            // whatever TipoNaturezaEntrada returns then.
            p.CreateParam("TIPO").SetAsString(TipoNaturezaEntrada());
            break;
        case 2:
            sql =
                "SELECT CODIGO_SITUACAO_TRIBUTARIA \"Código\", DESCRICAO \"Descrição\""
                "  FROM VELTA_FIS.SITUACAO_TRIBUTARIA ORDER BY 1";
            break;
        case 3:
            sql =
                "SELECT CODIGO_SITUACAO_IPI \"Código\", DESCRICAO \"Descrição\""
                "  FROM VELTA_FIS.SITUACAO_TRIBUTARIA_IPI WHERE OPERACAO = 'E' ORDER BY 1";
            break;
        case 4:
            sql =
                "SELECT CODIGO_SITUACAO_PIS_COFINS \"Código\", DESCRICAO \"Descrição\""
                "  FROM VELTA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS WHERE OPERACAO = 'E' ORDER BY 1";
            break;
        case 5:
            // A warehouse is offered when it belongs to the company and has a stock row for the
            // material. The quantity is not tested, so a row with zero stock still counts.
            sql =
                SqlLines({"SELECT A.CODIGO_ALMOXARIFADO \"Código\", A.DESCRICAO \"Descrição\"",
                          "  FROM VELTA_MAT.V_ALMOXARIFADO A", " WHERE A.CODIGO_EMPRESA = :EMPRESA",
                          "   AND EXISTS (SELECT 1 FROM VELTA_MAT.ESTOQUE E",
                          "        WHERE E.CODIGO_ALMOXARIFADO = A.CODIGO_ALMOXARIFADO",
                          "          AND E.CODIGO_MATERIAL = :MATERIAL)", " ORDER BY 1"});
            p.CreateParam("EMPRESA").SetAsFloat(empresa);
            p.CreateParam("MATERIAL").SetAsString(produto);
            break;
        case 6:
            sql =
                "SELECT CODIGO_FORNECEDOR \"Código\", RAZAO_SOCIAL \"Razão Social\""
                "  FROM VELTA_MAT.FORNECEDOR ORDER BY 1";
            break;
        case 7:
            // Only units with a conversion registered for this material are offered; a material
            // without conversions gives an empty list.
            sql = SqlLines({"SELECT U.CODIGO_UNIDADE_MEDIDA \"Código\", U.DESCRICAO \"Descrição\"",
                            "  FROM VELTA_MAT.UNIDADE_MEDIDA U",
                            " WHERE U.CODIGO_UNIDADE_MEDIDA IN (SELECT C.UNIDADE_MEDIDA_CONVERSAO",
                            "   FROM VELTA_MAT.CONVERSAO_UNIDADE C",
                            "  WHERE C.CODIGO_MATERIAL = :MATERIAL)",
                            " ORDER BY U.CODIGO_UNIDADE_MEDIDA"});
            p.CreateParam("MATERIAL").SetAsString(produto);
            break;
        default:
            // An unknown type ends here without opening the search form, and the callers see it as
            // no choice made.
            return {};
    }
    return abrePesquisa(sql, p);
}

// The column's field name selects the search type, and the chosen code goes back into that same
// field of the current row. A field that is not in the table does nothing.
void TF_Nota_Entrada_DE_PARA_Produtos::ColunaBotaoClick(const std::string& campo) {
    static const std::pair<const char*, int> tipos[] = {
        {"ProdutoPara", 0}, {"CfopPara", 1},           {"IcmsPara", 2},       {"IpiPara", 3},
        {"CofinsPara", 4},  {"CodigoAlmoxarifado", 5}, {"UnidadeMaterial", 7}};
    for (const auto& [nome, tipo] : tipos) {
        if (campo != nome)
            continue;
        const std::string codigo = pesquisaCodigo(tipo);
        if (codigo.empty())
            return;
        db::MemTable& t = RxMemoryData;
        // The row enters edit mode only once there is a code to write, so a search that returns
        // nothing leaves its state untouched. A row already being edited or inserted is kept as it
        // is.
        if (t.State() != db::DatasetState::Edit && t.State() != db::DatasetState::Insert)
            t.Edit();
        // The warehouse field takes a number, unlike the other columns, and the row is left in
        // edit mode instead of being posted.
        if (campo == "CodigoAlmoxarifado") {
            t.FieldByName(campo).SetAsFloat(rtl::StrToFloat(codigo));
            return;
        }
        t.FieldByName(campo).SetAsString(codigo);
        // A product choice also stays unposted, while the CFOP, tax and unit codes are posted at
        // once. The state is read again after the write so that Post runs only if the row is still
        // being edited.
        if (campo != "ProdutoPara" && t.State() != db::DatasetState::Browse)
            t.Post();
        return;
    }
}

void TF_Nota_Entrada_DE_PARA_Produtos::cxGrid1DBBandedTableView1EditKeyDown(Component*, Word& Key,
                                                                            ShiftState) {
    if (Key != VK_F3)
        return;
    const GridColumn* coluna = cxGrid1DBBandedTableView1.FocusedColumn();
    if (coluna == nullptr || coluna->Editor() != ColumnEditor::ButtonEdit)
        return;
    const std::string campo = coluna->FieldName();
    // F3 does the work of the column's button for every document type but the CT-e. The key is
    // cleared before the search opens, so it is already spent when control goes elsewhere.
    if (TipoDocumentoImportacao != "CTe") {
        Key = 0;
        ColunaBotaoClick(campo);
        return;
    }
    // The unit's and the warehouse's buttons have no F3 of their own.
    if (campo == "UnidadeMaterial" || campo == "CodigoAlmoxarifado")
        Key = 0;
}

void TF_Nota_Entrada_DE_PARA_Produtos::FornecedorTituloButtonClick() {
    const std::string codigo = pesquisaCodigo(6);
    if (codigo.empty())
        return;
    // Only a row in browse is switched to edit; one being inserted must stay an insert and simply
    // receives the supplier.
    if (RxMTitulos.State() == db::DatasetState::Browse)
        RxMTitulos.Edit();
    RxMTitulos.FieldByName("Fornecedor").SetAsFloat(rtl::StrToFloat(codigo));
}

// ---- Purchase orders -----------------------------------------------------

std::vector<std::string> TF_Nota_Entrada_DE_PARA_Produtos::OrdensMemo() const {
    // Lines are trimmed and blank ones dropped, while order and repeats are kept: two orders typed
    // with an empty line between them give two entries. The product search and the key list both
    // read the memo through here.
    std::vector<std::string> ordens;
    for (const std::string& linha : Memo_OrdemCompra.Lines())
        if (const std::string o = rtl::Trim(linha); !o.empty())
            ordens.push_back(o);
    return ordens;
}

void TF_Nota_Entrada_DE_PARA_Produtos::B_OrdemCompraClick(Component*) {
    const std::string escolhido = inbound::EscolheOrdemCompra(
        edt_Data.EditValue(), Origem != nullptr ? Origem->codEmpresa : 0, CNPJEmitente);
    if (escolhido.empty())
        return;
    // The chosen order goes to the end of the existing lines, and nothing here checks whether it
    // is there already. The memo has to be set before the refreshes below, because
    // atualizaItensCompra reads the orders back from it.
    std::vector<std::string> linhas = Memo_OrdemCompra.Lines();
    linhas.push_back(escolhido);
    Memo_OrdemCompra.SetLines(linhas);
    if (RxMemoryData.Active() && !RxMemoryData.IsEmpty())
        atualizaDadosMaterial();
    atualizaItensCompra();
}

void TF_Nota_Entrada_DE_PARA_Produtos::B_LimpaOCClick(Component*) {
    Memo_OrdemCompra.SetLines({});
    atualizaItensCompra();
}

void TF_Nota_Entrada_DE_PARA_Produtos::atualizaItensCompra() {
    std::vector<rtl::Variant> valores;
    for (const std::string& o : OrdensMemo())
        valores.emplace_back(o);
    // Key list 0 must hold the memo's orders before the query is reopened, since that is where the
    // linked orders are passed. An empty memo passes an empty list.
    GravaClausulaIn(0, valores);
    qryItensCompra.Close();
    qryItensCompra.Open();
}

// ---- Titles on screen ----------------------------------------------------

void TF_Nota_Entrada_DE_PARA_Produtos::FornecedorTituloChange(db::Field& f) {
    // Emptying the supplier ends here and leaves the name already in RazaoSocial as it was.
    if (f.IsNull() || f.AsString().empty())
        return;
    db::Params p;
    p.CreateParam("FORNECEDOR").SetAsFloat(f.AsFloat());
    const auto r = framework::FirstRow(
        "SELECT RAZAO_SOCIAL FROM VELTA_MAT.FORNECEDOR"
        " WHERE CODIGO_FORNECEDOR = :FORNECEDOR",
        p);
    if (!r) {
        MessageBox("Fornecedor não existe!", "Títulos", MB_OK | MB_ICONINFORMATION);
        // Abort raises a silent exception, so the name below is not written and the code that was
        // setting the supplier does not carry on.
        rtl::Abort();
    }
    f.DataSet().FieldByName("RazaoSocial").SetAsString(rtl::VarToStr(r->Field("RAZAO_SOCIAL")));
}

// The query is left open on purpose: geraTitulosAutomaticos walks its rows right after this call.
void TF_Nota_Entrada_DE_PARA_Produtos::LeRegraTransportadora(double fornecedor, double categoria) {
    Q_VerificaTransportadora.Close();
    Q_VerificaTransportadora.ParamByName("CODIGO_FORNECEDOR").SetAsFloat(fornecedor);
    Q_VerificaTransportadora.ParamByName("SEQUENCIAL_CATEGORIA_ENTRADA").SetAsFloat(categoria);
    Q_VerificaTransportadora.Open();
}

// Titles for a CT-e come from one of two sources. If the first rule row for the carrier and
// category is flagged automatic, the rule's instalments split the document total; otherwise each
// billing entry of the XML becomes a title. Other document types are left alone.
void TF_Nota_Entrada_DE_PARA_Produtos::geraTitulosAutomaticos() {
    if (TipoDocumentoImportacao != "CTe")
        return;
    double categoria = 0;
    if (!rtl::TryStrToFloat(rtl::Trim(edt_CategoriaEntrada.Text()), categoria))
        categoria = 0;
    LeRegraTransportadora(FornecedorEmitente, categoria);
    db::Query& q = Q_VerificaTransportadora;
    // The buttons and the flag go back to their open state first, because an earlier run may have
    // locked them in the automatic branch.
    sbInserirTitulo.SetEnabled(true);
    sbExcluirTitulo.SetEnabled(true);
    titulosFixos_ = false;
    RxMTitulos.Close();
    RxMTitulos.Open();
    q.First();
    const std::string razao = q.Eof() ? std::string() : q.FieldByName("RAZAO_SOCIAL").AsString();
    const bool automatico = !q.Eof() && q.FieldByName("GERA_TITULO_FRETE_AUTO").AsInteger() == 1;
    int criados = 0;
    if (!automatico) {
        // Without an automatic rule the billing group decides. If it has no entry either, no title
        // is created and the buttons stay enabled for manual entry.
        const std::vector<TNoXml> fat = Informacoes().No("infCTeNorm/cobr").Filhos("fat");
        if (fat.empty())
            return;
        for (const TNoXml& n : fat.front().EsteESeguintes()) {
            const std::string v = n.Texto("vOrig");
            rtl::TDateTime emissao;
            // Every billing entry falls due on the issue date, or has a null due date when that
            // text is not a date. The counter passes 0, 1, 2 and so on in the order of the
            // entries.
            AcrescentaTitulo(inbound::MoedaOuNulo(v), NumeroNota,
                             rtl::TryStrToDate(DataEmissao, emissao) ? rtl::Variant(emissao)
                                                                     : rtl::Variant::Null(),
                             razao, rtl::Variant(criados++), 0);
        }
        return;
    }
    // Titles dictated by the rule may not be changed by hand, so the buttons are disabled and the
    // flag makes both click handlers return as well.
    sbInserirTitulo.SetEnabled(false);
    sbExcluirTitulo.SetEnabled(false);
    titulosFixos_ = true;
    const rtl::Currency total = inbound::MoedaXml(ValorTotal);
    rtl::Currency soma;
    // The due dates below are counted from the issue date, so in this branch it must be a valid
    // date; the billing branch tolerates one that is not.
    const rtl::TDateTime emissao = rtl::StrToDate(DataEmissao);
    for (; !q.Eof(); q.Next()) {
        const int numero = q.FieldByName("NUMERO").AsInteger();
        const int ultima = q.FieldByName("ULTIMA_PARCELA").AsInteger();
        rtl::Currency valor;
        // The last instalment takes what is left instead of its percentage, so the titles add up
        // to the total. If two instalments of a 100.00 total come to 33.33 each, soma is 66.66 and
        // the third gets 33.34. This needs the last one to come after the others in the query.
        if (ultima != numero) {
            valor = inbound::ParcelaFrete(total, q.FieldByName("PERCENTUAL").AsFloat());
            soma += valor;
        } else {
            valor = (total - soma).RoundedTo(2);
        }
        // An instalment of zero or less gives no title and does not advance the counter, so the
        // numbers passed stay without gaps.
        if (valor <= rtl::Currency())
            continue;
        // The final argument is 1 only for the first of several instalments: 1 of 3 passes 1,
        // while 2 of 3 and a single 1 of 1 pass 0.
        AcrescentaTitulo(rtl::Variant(valor.ToDouble()), NumeroNota,
                         rtl::Variant(emissao + q.FieldByName("DIAS_VENCIMENTO").AsFloat()),
                         q.FieldByName("RAZAO_SOCIAL").AsString(), rtl::Variant(criados++),
                         numero == 1 && ultima > 1 ? 1 : 0);
    }
}

void TF_Nota_Entrada_DE_PARA_Produtos::sbInserirTituloClick(Component*) {
    if (TipoDocumentoImportacao != "CTe" || titulosFixos_)
        return;
    rtl::TDateTime emissao;
    RxMTitulos.Insert();
    RxMTitulos.FieldByName("Valor").SetAsFloat(0);
    RxMTitulos.FieldByName("NumeroDuplicata").SetAsString("0");
    RxMTitulos.FieldByName("DataVencimento")
        .SetValue(rtl::TryStrToDate(DataEmissao, emissao) ? rtl::Variant(emissao)
                                                          : rtl::Variant::Null());
    // The flag is up only while the issuer is written to Fornecedor. RazaoSocial is set after it,
    // so the sender's caption is the name that stays.
    restaurando_ = true;
    if (FornecedorEmitente != 0)
        RxMTitulos.FieldByName("Fornecedor").SetAsFloat(FornecedorEmitente);
    restaurando_ = false;
    RxMTitulos.FieldByName("RazaoSocial").SetAsString(L_Remetente.Caption());
    RxMTitulos.Post();
}

void TF_Nota_Entrada_DE_PARA_Produtos::sbExcluirTituloClick(Component*) {
    if (TipoDocumentoImportacao != "CTe" || titulosFixos_)
        return;
    // Delete needs a current row, so a closed or empty table is left alone.
    if (RxMTitulos.Active() && !RxMTitulos.IsEmpty())
        RxMTitulos.Delete();
}

// Cost distribution of direct-application items: shares per product,
// proposed from the listed purchase orders' items, from the account the
// freight integration hands over, or from the entry category's freight
// settings; the account and cost-object descriptions and the share check.
// Proposed shares are rounded to cents and the last takes the remainder, so
// a product's shares add up to what the save compares them with.

#include <vector>

#include "framework/global/DataBaseAccess.h"
#include "framework/global/InboundTax.h"
#include "inbound/xml_import/FlagsImportacao.h"
#include "inbound/xml_import/U_Nota_Entrada_DE_PARA_Produtos_V3_Novo.h"
#include "inbound/xml_import/VinculosImportacao.h"
#include "platform/db/Params.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Dialogs.h"

using namespace velta;
using namespace velta::ui;
using framework::SqlLines;
using inbound::Dinheiro;
using inbound::FiltroOrdens;
using inbound::NumeroDe;

namespace {

// One group of order items: its account, cost object and weight (the
// group's amount).
struct Grupo {
    // Zero, the default, makes AcrescentaCota leave the account and its description unset.
    double conta = 0;
    std::string contaDescricao;
    // A value of zero or less makes AcrescentaCota leave the cost object unset.
    double objeto = 0;
    std::string objetoDescricao;
    rtl::Currency peso;
};

// `total` split by the groups' weights in cents, the last taking the rest.
std::vector<rtl::Currency> Reparte(const std::vector<Grupo>& grupos, rtl::Currency total) {
    // The weights need not add up to `total`; their sum is only the divisor. For a total of 100.00
    // and three equal weights the shares are 33.33, 33.33 and 33.34. Without groups the loop does
    // not run and the result is empty.
    rtl::Currency soma;
    for (const Grupo& g : grupos)
        soma += g.peso;
    std::vector<rtl::Currency> partes;
    rtl::Currency acumulado;
    for (std::size_t i = 0; i < grupos.size(); ++i) {
        // Stays zero for a group that is not the last when the weights sum to zero, which avoids
        // dividing by zero; the last group then gets the whole total.
        rtl::Currency parte;
        if (i + 1 == grupos.size())
            parte = total - acumulado;
        else if (soma != rtl::Currency())
            parte = ParteProporcional(total, grupos[i].peso, soma);
        // Adds the share as already rounded, so the last group's subtraction also absorbs the
        // rounding differences of the groups before it.
        acumulado += parte;
        partes.push_back(parte);
    }
    return partes;
}

}  // namespace

// Remembers the product, then switches the filter off and on again, so that a call with another
// product while a filter is on does not keep the old selection. An empty product shows the shares
// of all products. The product is stored even when the share table is closed.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::FiltraDistribuicao(const std::string& produto) {
    produtoFiltrado_ = produto;
    if (!RxMDistribuicaoCusto.Active())
        return;
    RxMDistribuicaoCusto.SetFiltered(false);
    if (!produto.empty())
        RxMDistribuicaoCusto.SetFiltered(true);
}

// Appends and posts one share. The item id, product and warehouse come from the current row of
// RxMemoryData, so callers must place that table on the right item first.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::AcrescentaCota(double conta,
                                                              const std::string& contaDescricao,
                                                              double objeto,
                                                              const std::string& objetoDescricao,
                                                              rtl::Currency valor) {
    db::MemTable& d = RxMDistribuicaoCusto;
    d.Append();
    d.FieldByName("id_item").SetValue(RxMemoryData.FieldByName("id_item").Value());
    d.FieldByName("ProdutoPara").SetAsString(RxMemoryData.FieldByName("ProdutoPara").AsString());
    d.FieldByName("CodigoAlmoxarifado")
        .SetValue(RxMemoryData.FieldByName("CodigoAlmoxarifado").Value());
    d.FieldByName("Valor").SetAsFloat(valor.ToDouble());
    // The code is written before its description, so a description passed by the caller is the
    // last one set, even if the change of the code has already made ContaContabilChange look one
    // up.
    if (conta != 0) {
        d.FieldByName("CodigoContaContabil").SetAsFloat(conta);
        if (!contaDescricao.empty())
            d.FieldByName("ContaContabil").SetAsString(contaDescricao);
    }
    if (objeto > 0) {
        d.FieldByName("CodigoObjetoCusto").SetAsString(inbound::NumeroTexto(objeto));
        if (!objetoDescricao.empty())
            d.FieldByName("ObjetoCusto").SetAsString(objetoDescricao);
    }
    d.Post();
}

namespace {

// The groups of the listed orders' items of a material: commitment and cost
// object from the item's cost record (direct-application items, or every
// item of a direct order when `direta`) or from its purchase request (always,
// when `daSolicitacao`).
std::vector<Grupo> GruposDaOrdem(const std::vector<std::string>& ordens,
                                 const std::string& material, bool direta,
                                 bool daSolicitacao = false) {
    // Collects the values for the whole statement: the material here, and whatever FiltroOrdens
    // adds while it builds the order condition. The loop before the query opens copies them all,
    // whatever their number.
    db::Params p;
    p.CreateParam("CODIGO_MATERIAL").SetAsString(material);
    const std::string lista = FiltroOrdens("I", ordens, p);
    // `direta` wins over `daSolicitacao`, which is then ignored. The direct form takes its weight
    // from each cost record and drops items that have none. The other form weighs by the item's
    // total and uses outer joins, so an item without cost record or request still counts, with no
    // account. A null APLICACAO_DIRETA reads as 0 and takes the request's values.
    const std::string origem =
        direta
            ? SqlLines(
                  {"SELECT C.CODIGO_EMPENHO, C.CODIGO_OBJETO_CUSTO, C.VALOR PESO",
                   "  FROM VELTA_MAT.ITEM_COMPRA I",
                   "  JOIN VELTA_MAT.ITEM_COMPRA_CUSTO C ON C.ID_ITEM_COMPRA = I.ID_ITEM_COMPRA",
                   " WHERE I.CODIGO_MATERIAL = :CODIGO_MATERIAL", "   AND" + lista})
            : SqlLines({daSolicitacao ? "SELECT S.CODIGO_EMPENHO, S.CODIGO_OBJETO_CUSTO,"
                                      : "SELECT CASE WHEN NVL(I.APLICACAO_DIRETA, 0) = 1 THEN "
                                        "C.CODIGO_EMPENHO ELSE S.CODIGO_EMPENHO END "
                                        "CODIGO_EMPENHO, CASE WHEN NVL(I.APLICACAO_DIRETA, 0) = 1 "
                                        "THEN C.CODIGO_OBJETO_CUSTO ELSE S.CODIGO_OBJETO_CUSTO END "
                                        "CODIGO_OBJETO_CUSTO,",
                        "       I.VALOR_TOTAL PESO", "  FROM VELTA_MAT.ITEM_COMPRA I",
                        "  LEFT JOIN VELTA_MAT.ITEM_COMPRA_CUSTO C",
                        "    ON C.ID_ITEM_COMPRA = I.ID_ITEM_COMPRA",
                        "  LEFT JOIN VELTA_MAT.SOLICITACAO_COMPRA S",
                        "    ON S.ID_ITEM_COMPRA = I.ID_ITEM_COMPRA",
                        " WHERE I.CODIGO_MATERIAL = :CODIGO_MATERIAL", "   AND" + lista});
    db::Query q("Q_RateioOrdemCompra");
    // Rows with the same account and cost object merge: items of 60 and 40 on one pair become a
    // single group of weight 100. The outer joins keep groups whose account or object has no
    // description. The ORDER BY settles which group comes last and so takes the remainder in
    // Reparte.
    q.SQL().SetText(
        SqlLines({"SELECT /*PRG#1753*/ X.CODIGO_EMPENHO, E.DESCRICAO DESCRICAO_EMPENHO,",
                  "       X.CODIGO_OBJETO_CUSTO, O.DESCRICAO DESCRICAO_OBJETO,",
                  "       SUM(X.PESO) PESO", "  FROM (" + origem + ") X",
                  "  LEFT JOIN VELTA_GER.EMPENHO E ON E.CODIGO_EMPENHO = X.CODIGO_EMPENHO",
                  "  LEFT JOIN VELTA_GER.OBJETO_CUSTO O",
                  "    ON O.CODIGO_OBJETO_CUSTO = X.CODIGO_OBJETO_CUSTO",
                  " GROUP BY X.CODIGO_EMPENHO, E.DESCRICAO, X.CODIGO_OBJETO_CUSTO,",
                  "          O.DESCRICAO", " ORDER BY X.CODIGO_EMPENHO, X.CODIGO_OBJETO_CUSTO"}));
    for (int i = 0; i < p.Count(); ++i)
        q.ParamByName(p[i].name).SetValue(p[i].value);
    q.Open();
    std::vector<Grupo> grupos;
    for (; !q.Eof(); q.Next())
        grupos.push_back({NumeroDe(q.FieldByName("CODIGO_EMPENHO")),
                          q.FieldByName("DESCRICAO_EMPENHO").AsString(),
                          NumeroDe(q.FieldByName("CODIGO_OBJETO_CUSTO")),
                          q.FieldByName("DESCRICAO_OBJETO").AsString(),
                          rtl::CurrencyOf(q.FieldByName("PESO").Value())});
    q.Close();
    return grupos;
}

}  // namespace

// What the save compares a product's shares with: the net value plus the
// ICMS ST of every item of that product; in the previous-version form
// (`semImpostos`) the gross value less discount plus expenses and freight,
// without IPI and ICMS ST.
static rtl::Currency TotalDoProduto(db::MemTable& itens, const std::string& produto,
                                    bool semImpostos = false) {
    rtl::Currency total;
    // The scan moves the cursor of the table that AcrescentaCota later reads its item from, so the
    // caller's row is remembered and restored at the end.
    const db::Bookmark atual = itens.GetBookmark();
    // Each amount is rounded to cents before it is added: two amounts of 10.004 give 20.00, while
    // rounding their sum would give 20.01.
    const auto valor = [&](const char* campo) {
        return rtl::CurrencyOf(itens.FieldByName(campo).Value()).RoundedTo(2);
    };
    // Products are compared as integers, so "0012" and "12" are the same product, and text that is
    // not a number counts as 0. With a gross value of 100, discount 10, expenses 5 and freight 3,
    // the form without taxes gives 98.
    for (itens.First(); !itens.Eof(); itens.Next())
        if (rtl::StrToIntDef(itens.FieldByName("ProdutoPara").AsString(), 0) ==
            rtl::StrToIntDef(produto, 0))
            total += semImpostos ? valor("ProdutoValor") - valor("DescontoItem") +
                                       valor("DespesasAcessorias") + valor("ValorFrete")
                                 : valor("ProdutoValorLiquido") + valor("ValorIcmsST");
    if (itens.BookmarkValid(atual))
        itens.GotoBookmark(atual);
    return total;
}

// Proposes shares for one product and leaves the list filtered on it. The filter is set first so
// that the emptiness test concerns this product; shares already there are kept and nothing is
// proposed. RxMemoryData must stand on an item of the product, because AcrescentaCota copies from
// that row.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::rateiaCustoOrdemCompra(const std::string& produto) {
    FiltraDistribuicao(produto);
    if (!RxMDistribuicaoCusto.IsEmpty())
        return;
    const std::vector<std::string> ordens = OrdensListadas();
    if (ordens.empty())
        return;
    // In the previous-version form the accounts come from the purchase requests, and the total to
    // split is the one without IPI and ICMS ST; both calls take the same flag so they stay in
    // step.
    const std::vector<Grupo> grupos = GruposDaOrdem(ordens, produto, false, versaoAnterior_);
    if (grupos.empty())
        return;
    const std::vector<rtl::Currency> partes =
        Reparte(grupos, TotalDoProduto(RxMemoryData, produto, versaoAnterior_));
    for (std::size_t i = 0; i < grupos.size(); ++i)
        AcrescentaCota(grupos[i].conta, grupos[i].contaDescricao, grupos[i].objeto,
                       grupos[i].objetoDescricao, partes[i]);
}

// Proposes shares for the direct-application items in one go. The filter is cleared before the
// test, so a single existing share of any product stops the whole proposal.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::geraDistribuicaoOrdemCompra() {
    FiltraDistribuicao("");
    const std::vector<std::string> ordens = OrdensListadas();
    if (!RxMDistribuicaoCusto.IsEmpty() || ordens.empty())
        return;
    db::MemTable& itens = RxMemoryData;
    // The direct items are gathered before any share is made, so the work on each product can move
    // the item cursor without disturbing this scan.
    std::vector<db::Bookmark> diretos;
    for (itens.First(); !itens.Eof(); itens.Next())
        if (NumeroDe(itens.FieldByName("AplicacaoDireta")) == 1)
            diretos.push_back(itens.GetBookmark());
    // A product on several items is split once, since TotalDoProduto already adds up all its
    // items: two items worth 100 and 50 give one set of shares for 150, not two.
    std::vector<std::string> feitos;
    for (const db::Bookmark& b : diretos) {
        itens.GotoBookmark(b);
        const std::string produto = itens.FieldByName("ProdutoPara").AsString();
        if (std::find(feitos.begin(), feitos.end(), produto) != feitos.end())
            continue;
        feitos.push_back(produto);
        // For a direct order, the accounts come from the cost records of every item, whether or
        // not the item is flagged as direct application.
        const std::vector<Grupo> grupos = GruposDaOrdem(ordens, produto, ordemCompraDireta == 1);
        if (grupos.empty())
            continue;
        const std::vector<rtl::Currency> partes = Reparte(grupos, TotalDoProduto(itens, produto));
        // Returns to the product's first direct item, whose id and warehouse the shares will
        // carry.
        itens.GotoBookmark(b);
        for (std::size_t i = 0; i < grupos.size(); ++i)
            AcrescentaCota(grupos[i].conta, grupos[i].contaDescricao, grupos[i].objeto,
                           grupos[i].objetoDescricao, partes[i]);
    }
    // Moving through the items can run RxMemoryDataAfterScroll, which narrows the list to one
    // product, so the filter is cleared again.
    FiltraDistribuicao("");
}

// Makes one share on the first item, for that item's gross value alone; other items are not added
// in. It does not look at shares already present, so each call appends a row.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::geraDistribuicaoMultiCte() {
    if (!ImportacaoMultiCTe || RxMemoryData.IsEmpty())
        return;
    FiltraDistribuicao("");
    RxMemoryData.First();
    AcrescentaCota(MultiCte_CONTA, MultiCte_DESCR_CONTA_CONTABIL_MC, MultiCte_OBJETO_CUSTO,
                   MultiCte_DESCR_OBJETO_CUSTO_MC,
                   rtl::CurrencyOf(RxMemoryData.FieldByName("ProdutoValor").Value()).RoundedTo(2));
}

// Works only for an entry category marked as freight. The net value of all items is split, and
// every share is attached to the first item.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::geraDistribuicaoFrete() {
    if (!q_CategoriaEntrada.Active() || q_CategoriaEntrada.IsEmpty() ||
        NumeroDe(q_CategoriaEntrada.FieldByName("FRETE")) != 1 || RxMemoryData.IsEmpty())
        return;
    db::MemTable& itens = RxMemoryData;
    rtl::Currency total;
    for (itens.First(); !itens.Eof(); itens.Next())
        total += rtl::CurrencyOf(itens.FieldByName("ProdutoValorLiquido").Value()).RoundedTo(2);
    FiltraDistribuicao("");
    // The summing loop left the cursor past the last item; AcrescentaCota needs it on a row.
    itens.First();
    const double objeto = NumeroDe(q_CategoriaEntrada.FieldByName("OBJETO_CUSTO_FRETE"));
    const bool doReferenciado =
        NumeroDe(q_CategoriaEntrada.FieldByName("OBTER_CONTA_DOC_REFERENCIADO")) == 1;
    if (doReferenciado) {
        // The related document's type must begin with "E". Otherwise no share is proposed, and the
        // category's own account is not used as a fallback.
        if (!RxMemoryDocRelacionados.Active() || RxMemoryDocRelacionados.IsEmpty() ||
            RxMemoryDocRelacionados.FieldByName("tipo_doc").AsString().rfind("E", 0) != 0)
            return;
        db::Query q("Q_ItensReferenciado");
        // Gives one row per item of the referenced entry, weighted by the item's total, with the
        // stock account of its material's family and group. The outer joins keep items without
        // such an account, so their weight still counts. Items sharing an account are not merged.
        q.SQL().SetText(SqlLines(
            {"SELECT /*PRG#1753*/ CC.CONTA, I.VALOR_TOTAL, N.VALOR_TOTAL VALOR_NOTA",
             "  FROM VELTA_MAT.ITEM_ENTRADA I",
             "  JOIN VELTA_MAT.NOTA_ENTRADA N ON N.SEQUENCIAL_NOTA_ENTRADA = "
             "I.SEQUENCIAL_NOTA_ENTRADA",
             "  JOIN VELTA_MAT.MATERIAL M ON M.CODIGO_MATERIAL = I.CODIGO_MATERIAL",
             "  LEFT JOIN VELTA_MAT.GRUPO_CONTA_CONTABIL G ON G.CODIGO_EMPRESA = N.CODIGO_EMPRESA",
             "   AND G.CODIGO_FAMILIA = M.CODIGO_FAMILIA AND G.CODIGO_GRUPO = M.CODIGO_GRUPO",
             "  LEFT JOIN VELTA_FIS.CONTA_CONTABIL CC ON CC.CODIGO_CONTA_CONTABIL = "
             "G.CONTA_ESTOQUE",
             " WHERE I.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA",
             "   AND N.CODIGO_EMPRESA = :CODIGO_EMPRESA", " ORDER BY I.SEQUENCIAL_ITEM_ENTRADA"}));
        q.ParamByName("SEQUENCIAL_NOTA")
            .SetValue(RxMemoryDocRelacionados.FieldByName("sequencial_nota").Value());
        q.ParamByName("CODIGO_EMPRESA").SetAsFloat(CodigoEmpresa);
        q.Open();
        std::vector<Grupo> grupos;
        for (; !q.Eof(); q.Next())
            grupos.push_back({NumeroDe(q.FieldByName("CONTA")),
                              {},
                              objeto,
                              {},
                              rtl::CurrencyOf(q.FieldByName("VALOR_TOTAL").Value())});
        q.Close();
        // A freight total of 90.00 over referenced items of 200 and 100 gives shares of 60.00 and
        // 30.00.
        const std::vector<rtl::Currency> partes = Reparte(grupos, total);
        for (std::size_t i = 0; i < grupos.size(); ++i)
            AcrescentaCota(grupos[i].conta, {}, grupos[i].objeto, {}, partes[i]);
        return;
    }
    // Without the referenced document, the category's freight account takes the whole total as a
    // single share.
    AcrescentaCota(NumeroDe(q_CategoriaEntrada.FieldByName("EMPENHO_FRETE")), {}, objeto, {},
                   total);
}

// Does nothing while controls are disabled, so bulk passes over the items do not refilter the
// shares. On an item that is not direct the filter stays as it was, since the share panel is
// hidden.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::RxMemoryDataAfterScroll() {
    db::MemTable& d = RxMemoryData;
    if (d.IsEmpty() || d.ControlsDisabled())
        return;
    const bool direta = NumeroDe(d.FieldByName("AplicacaoDireta")) == 1;
    if (direta)
        FiltraDistribuicao(d.FieldByName("ProdutoPara").AsString());
    GBDistribuicao.SetVisible(direta);
    // Outside the previous-version form, the flag can be edited in the grid only while it is off.
    if (!versaoAnterior_)
        Coluna("AplicacaoDireta")->SetEditing(!direta);
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::BIncluirDistribuicaoClick(Component*) {
    if (RxMemoryData.IsEmpty())
        return;
    // Zero account and object leave those fields blank for the user. The row still takes the
    // current item's product, which ties it to the product being shown.
    AcrescentaCota(0, {}, 0, {}, rtl::Currency());
    if (!versaoAnterior_)
        cxGridDBDistribuicaoFinanceira.SetFocusedColumn(
            cxGridDBDistribuicaoFinanceira.ColumnByFieldName("CodigoContaContabil"));
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::BExcluirDistribuicaoClick(Component*) {
    if (RxMDistribuicaoCusto.Active() && !RxMDistribuicaoCusto.IsEmpty())
        RxMDistribuicaoCusto.Delete();
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::ContaContabilButtonClick() {
    const std::string conta = RetornaPesquisa(8);
    if (conta.empty() || RxMDistribuicaoCusto.IsEmpty())
        return;
    // Edit is called only from Browse, so a row already being inserted or edited carries on as it
    // is. The row is not posted here.
    if (RxMDistribuicaoCusto.State() == db::DatasetState::Browse)
        RxMDistribuicaoCusto.Edit();
    RxMDistribuicaoCusto.FieldByName("CodigoContaContabil").SetAsFloat(rtl::StrToFloat(conta));
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::ObjetoCustoButtonClick() {
    const std::string objeto = RetornaPesquisa(9);
    if (objeto.empty() || RxMDistribuicaoCusto.IsEmpty())
        return;
    if (RxMDistribuicaoCusto.State() == db::DatasetState::Browse)
        RxMDistribuicaoCusto.Edit();
    RxMDistribuicaoCusto.FieldByName("CodigoObjetoCusto").SetAsString(objeto);
}

// Checks the typed account and fills in its description. An empty code returns early and leaves
// the description untouched.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::ContaContabilChange(db::Field& f) {
    const std::string codigo = f.AsString();
    // The previous-version form looks the code "0" up too.
    if (codigo.empty() || (codigo == "0" && !versaoAnterior_))
        return;
    db::Params p;
    p.CreateParam("CONTA").SetAsString(codigo);
    p.CreateParam("CODIGO_EMPRESA").SetAsFloat(CodigoEmpresa);
    // Accepts accounts of the current company and of any company it is registered under as a
    // branch: if company 5 is a branch of 1, accounts of both are found.
    const std::optional<framework::Row> r = framework::FirstRow(
        SqlLines({"SELECT /*PRG#1753*/ C.DESCRICAO FROM VELTA_FIS.CONTA_CONTABIL C",
                  " WHERE C.CONTA = :CONTA", "   AND (C.CODIGO_EMPRESA = :CODIGO_EMPRESA",
                  "        OR C.CODIGO_EMPRESA IN (SELECT F.CODIGO_EMPRESA FROM VELTA_FIS.FILIAL F",
                  "                                 WHERE F.CODIGO_EMPRESA_FILIAL =",
                  "                                       :CODIGO_EMPRESA))"}),
        p);
    if (!r) {
        if (ImportacaoMultiCTe)
            throw rtl::Exception("Conta Contábil não existe!");
        if (versaoAnterior_)
            MessageBox(Prefixo("Conta Contábil não existe!"), "Distribuição de Custo",
                       MB_OK | MB_ICONINFORMATION);
        else
            MessageBox("Conta Contábil não existe!", ".:: Informação ::.",
                       MB_OK | MB_ICONINFORMATION);
        // Abort raises a silent exception, so the change is interrupted without a second message
        // and the description line below never runs without a row.
        rtl::Abort();
    }
    f.DataSet().FieldByName("ContaContabil").SetAsString(rtl::VarToStr(r->Field("DESCRICAO")));
}

// Looks up the cost object like the account, but has no exception for "0": that code is searched
// in both forms. AcrescentaCota does not write such a code itself.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::ObjetoCustoChange(db::Field& f) {
    if (f.AsString().empty())
        return;
    db::Params p;
    p.CreateParam("CODIGO").SetAsString(f.AsString());
    const std::optional<framework::Row> r = framework::FirstRow(
        "SELECT /*PRG#1753*/ DESCRICAO FROM VELTA_GER.OBJETO_CUSTO"
        " WHERE CODIGO_OBJETO_CUSTO = :CODIGO",
        p);
    // Only the previous-version form, outside the multi-CTe import, shows a dialog and aborts
    // silently; in the other cases the exception carries the message. Either way, execution passes
    // this point only with a row found.
    if (!r && versaoAnterior_ && !ImportacaoMultiCTe) {
        MessageBox(Prefixo("Objeto de Custo não existe!"), "Distribuição de Custo",
                   MB_OK | MB_ICONINFORMATION);
        rtl::Abort();
    }
    if (!r)
        throw rtl::Exception("Objeto de Custo não existe!");
    f.DataSet().FieldByName("ObjetoCusto").SetAsString(rtl::VarToStr(r->Field("DESCRICAO")));
}

// The item dialog's product: the rule chain when the product code is left,
// the product search, the product's defaults, the sale order and the
// destination market of the second tab.
#include "framework/search/C_PesquisaGlobal5.h"
#include "framework/global/Lookups.h"
#include "orders/entry/U_DigitacaoPedido.h"
#include "orders/entry/detail/U_DigitacaoPedidoDetalhe.h"
#include "orders/entry/item/U_DigitacaoPedidoDetalheProduto.h"
#include "orders/entry/item/U_DigitacaoPedidoDetalheProduto_Comum.h"
#include "platform/rtl/FormatFloat.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"

using namespace velta;
using namespace velta::ui;
using namespace velta::orders::item;

namespace {

// The price-table filter of the product checks: the item's table, the
// order's payment condition for a table of price type "CO", the products of
// the inbound return note when the order replaces one.
const char* kFiltroTabela =
    " AND I.SEQUENCIAL_TABELA_PRECO = :TABELA"
    " AND (:TIPO_PRECO <> 'CO' OR I.SEQUENCIAL_CONDICAO_PAGAMENTO = :CONDICAO)"
    " AND (NVL(:NOTA_DEVOLUCAO, 0) <= 0 OR EXISTS (SELECT 1 FROM VELTA_MAT.ITEM_ENTRADA IE"
    " WHERE IE.SEQUENCIAL_NOTA_ENTRADA = :NOTA_DEVOLUCAO AND IE.CODIGO_MATERIAL = "
    "P.CODIGO_MATERIAL))";

}  // namespace

// Records the trimmed code held when the field gains focus. Codigo_ProdutoExit compares it with
// New_produto to decide whether the product changed, and the defaults, the destination market
// fields and the argument of PrecoNoProduto depend on that comparison.
void TF_DigitacaoPedidoDetalheProduto::Codigo_ProdutoEnter(Component* Sender) {
    (void)Sender;
    Old_produto = rtl::Trim(Codigo_Produto.Text());
    DBEdit3.SetEnabled(true);
}

// Runs the numbered rules in order, and later steps rely on earlier ones: New_produto is set
// before the queries that bind it, and sequencial_produto before the availability and client code
// lookups. A refused product leaves through an early return, so none of the later steps run for
// it. B_ProdutoClick also calls this directly after a search.
void TF_DigitacaoPedidoDetalheProduto::Codigo_ProdutoExit(Component* Sender) {
    (void)Sender;
    // The saindoProduto_ test stops re-entry. The chain shows messages and moves the focus itself,
    // which can raise the exit event again before the first run has finished.
    if (!MainTable || !MainTable->Active() || saindoProduto_)
        return;
    saindoProduto_ = true;
    // The destructor clears the flag on each way out, including the early returns and an
    // exception. Resetting it by hand at the end would leave the field unchecked after the first
    // refusal.
    struct Fim {
        bool& flag;
        ~Fim() { flag = false; }
    } fim{saindoProduto_};
    // Closed before any check, so a refused or empty code doesn't leave the previous product's
    // availability open. AbreDisponibilidade is called again only once the product row is found
    // and its key is stored.
    Q_Disponibilidade.Close();
    const std::string digitado = rtl::Trim(Codigo_Produto.Text());
    // An empty code skips the product checks and the price, but the commission, the campaigns and
    // the shipping mode are still refreshed below.
    if (!digitado.empty()) {
        if (TextoItem(*this, "CODIGO_PRODUTO") != digitado) {
            EditaItem();
            GravaItem(*this, "CODIGO_PRODUTO", digitado);
        }
        // Read back from the item rather than taken from the typed text, so the queries below use
        // the value the record really holds.
        New_produto = TextoItem(*this, "CODIGO_PRODUTO");
        // 2: the product must be in the item's price table.
        const bool naTabela = Existe(
            std::string("SELECT /*PRG# 271*/ 1 FROM VELTA_VEN.ITEM_PRECO I, VELTA_VEN.PRODUTO P "
                        "WHERE I.SEQUENCIAL_PRODUTO = P.SEQUENCIAL_PRODUTO "
                        "AND P.CODIGO_PRODUTO = :PRODUTO") +
                kFiltroTabela,
            {{"PRODUTO", New_produto},
             {"TABELA", vSequencialTabelaPreco},
             {"TIPO_PRECO", TextoPedido("TIPO_PRECO")},
             {"CONDICAO", CampoPedido("SEQUENCIAL_CONDICAO_PAGAMENTO")},
             {"NOTA_DEVOLUCAO", CampoPedido("NOTA_DEVOLUCAO")}});
        // Both the code and the name are cleared, so the item doesn't keep a product that its
        // price table lacks, and the focus returns for another try.
        if (!naTabela) {
            Aviso("Este produto não pertence à tabela de preço selecionada ! ");
            EditaItem();
            GravaItem(*this, "CODIGO_PRODUTO", rtl::Variant::Null());
            GravaItem(*this, "NOME", rtl::Variant::Null());
            if (Codigo_Produto.CanFocus())
                Codigo_Produto.SetFocus();
            return;
        }
        // 3: defaults of a new product.
        if (Inserindo() && New_produto != Old_produto &&
            CampoPedido("NOTA_DEVOLUCAO").IsNullOrEmpty())
            DefaultsDoProduto();
        // 4: the product's line must be released to the agent.
        const bool linhaLiberada = Existe(
            "SELECT /*PRG# 271*/ 1 FROM VELTA_VEN.PRODUTO P, VELTA_VEN.LINHA_REPRESENTANTE L "
            "WHERE P.SEQUENCIAL_LINHA = L.SEQUENCIAL_LINHA AND P.CODIGO_PRODUTO = :PRODUTO "
            "AND L.CODIGO_REPRESENTANTE = :REPRESENTANTE",
            {{"PRODUTO", New_produto}, {"REPRESENTANTE", CampoPedido("CODIGO_REPRESENTANTE")}});
        if (!linhaLiberada) {
            Aviso(
                "Este produto pertence a uma linha que não está liberada para o agente.\r"
                "Verifique as preferências do cadastro do agente.");
            EditaItem();
            GravaItem(*this, "CODIGO_PRODUTO", rtl::Variant::Null());
            Codigo_Produto.SetText("");
            if (Codigo_Produto.CanFocus())
                Codigo_Produto.SetFocus();
            return;
        }
        // 5: production-day flag and classification of a changed product.
        const std::vector<rtl::Variant> produto = Linha(
            "SELECT /*PRG# 271*/ NVL(PERMITE_CARREGAR_PRODUCAO_DIA, 0), TIPO_CLASSIFICACAO, "
            "DESCRICAO, SEQUENCIAL_LINHA, SEQUENCIAL_PRODUTO, "
            "NVL(CODIGO_UNIDADE_PESO, CODIGO_UNIDADE_MEDIDA), CODIGO_MATERIAL "
            "FROM VELTA_VEN.PRODUTO WHERE CODIGO_PRODUTO = :PRODUTO",
            {{"PRODUTO", New_produto}});
        // The indexes follow the select list: 0 production-day flag, 1 classification, 2
        // description, 3 line, 4 product key, 5 unit, 6 material.
        if (!produto.empty()) {
            // Only a changed code resets these fields. Passing through the field with the same
            // code keeps the production-day flag and the destination already stored in the item.
            if (New_produto != Old_produto) {
                EditaItem();
                GravaItem(*this, "PERMITE_CARREGAR_PRODUCAO_DIA", produto[0]);
                // The destination market applies to classification "CCO" only. Changing from a
                // "CCO" product to another classification hides the four controls and clears the
                // id and description, so no invisible destination stays in the item.
                const bool cco = rtl::VarToStr(produto[1]) == "CCO";
                for (Control* c : std::initializer_list<Control*>{&Label28, &dbedtDestinoAbate,
                                                                  &btnDestinoAbate, &DBText15})
                    c->SetVisible(cco);
                if (!cco) {
                    GravaItem(*this, "ID_DESTINO_ABATE", rtl::Variant::Null());
                    GravaItem(*this, "DESCRICAO_DESTINO_ABATE", rtl::Variant::Null());
                }
            }
            // 6: the product's name.
            EditaItem();
            GravaItem(*this, "NOME", produto[2]);
            // 7: a blocked material.
            const rtl::Variant bloqueio = Valor(
                "SELECT /*PRG# 271*/ H.TIPO FROM VELTA_MAT.HISTORICO_BLOQUEIO_MATERIAL H "
                "WHERE H.CODIGO_MATERIAL = :MATERIAL AND H.DATA = (SELECT MAX(H2.DATA) FROM "
                "VELTA_MAT.HISTORICO_BLOQUEIO_MATERIAL H2 WHERE H2.CODIGO_MATERIAL = :MATERIAL)",
                {{"MATERIAL", produto[6]}});
            // Only the newest history entry of the material counts. With a "B" entry on day 1 and
            // an entry of another type on day 5, the query returns the day 5 type and the product
            // passes. A material without history passes too.
            if (rtl::VarToStr(bloqueio) == "B") {
                ui::MessageBox("Não é possível realizar esta operação com um material bloqueado",
                               "Material bloqueado", MB_OK | MB_ICONEXCLAMATION);
                if (Codigo_Produto.CanFocus())
                    Codigo_Produto.SetFocus();
                return;
            }
            // 8: the agent's discount on the line.
            const bool desconto = Existe(
                "SELECT /*PRG# 271*/ 1 FROM VELTA_VEN.LINHA_REPRESENTANTE L WHERE "
                "L.SEQUENCIAL_LINHA = :LINHA AND L.CODIGO_REPRESENTANTE = :REPRESENTANTE AND "
                "NVL(L.DESCONTO, 0) <> 0",
                {{"LINHA", produto[3]}, {"REPRESENTANTE", CampoPedido("CODIGO_REPRESENTANTE")}});
            // The discount field opens only if the agent's row for this line has a discount other
            // than zero. NVL turns a null discount into 0, so null and 0 both lock the field and
            // grey it.
            DBEdit5.SetEnabled(desconto);
            DBEdit5.SetColor(desconto ? clWindow : ui::Color(0xC0C0C0));
            // 9, 10: the line for the prices, the product key.
            if (F_DigitacaoPedidoDetalhe)
                F_DigitacaoPedidoDetalhe->sequencial_linha = Numero(produto[3]);
            // Kept in the form as well as in the item: the client code lookup below and the sale
            // order search in b_OrdemVendaClick bind this member, so it must be set before either
            // runs.
            sequencial_produto = Numero(produto[4]);
            GravaItem(*this, "SEQUENCIAL_PRODUTO", produto[4]);
            // The weight unit takes precedence, and the unit of measure is used when it is null.
            // DefaultsDoProduto applies the same rule, so both write the same unit for a product.
            GravaItem(*this, "CODIGO_UNIDADE_MEDIDA", produto[5]);
            AbreDisponibilidade();
        }
        // 11: the price.
        PrecoNoProduto(New_produto != Old_produto);
    }
    // 12: the commission.
    ExibeComissao();
    // 13: the commercial stock of the product.
    if (!digitado.empty())
        Estoque_Vendas(digitado);
    // 14: the client's product code of earlier orders.
    if (!digitado.empty() && F_DigitacaoPedidoDetalhe &&
        F_DigitacaoPedidoDetalhe->vExigeInfPedidoCompraXML == 1 &&
        rtl::Trim(edtCodigoProdutoCliente.Text()).empty()) {
        // Reached only when the client's code is still blank, so a typed code is never
        // overwritten. The current order is excluded, and the sort puts the newest order first,
        // then its highest item number. If orders 10 and 12 both carry a code, the one from order
        // 12 comes first.
        const rtl::Variant anterior = Valor(
            "SELECT /*PRG# 271*/ I.CODIGO_PRODUTO_CLIENTE FROM VELTA_VEN.ITEM_PEDIDO I, "
            "VELTA_VEN.PEDIDO P WHERE I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO "
            "AND I.SEQUENCIAL_PRODUTO = :PRODUTO AND P.CODIGO_CLIENTE = :CLIENTE "
            "AND P.CODIGO_EMPRESA = :EMPRESA AND P.SEQUENCIAL_PEDIDO <> :PEDIDO "
            "AND I.CODIGO_PRODUTO_CLIENTE IS NOT NULL "
            "ORDER BY P.SEQUENCIAL_PEDIDO DESC, I.SEQUENCIAL_ITEM_PEDIDO DESC",
            {{"PRODUTO", sequencial_produto},
             {"CLIENTE", CampoPedido("CODIGO_CLIENTE")},
             {"EMPRESA", CampoPedido("CODIGO_EMPRESA")},
             {"PEDIDO", CampoPedido("SEQUENCIAL_PEDIDO")}});
        if (!anterior.IsNullOrEmpty()) {
            EditaItem();
            GravaItem(*this, "CODIGO_PRODUTO_CLIENTE", anterior);
        }
    }
    // 15: FIFO campaigns of the product; 16: the shipping mode.
    OfereceCampanha();
    HabilitaFormaExpedicao();
}

// Called from Codigo_ProdutoExit only while inserting, for a changed code and without a return
// note, so existing items keep their own values. The outer joins still return the product when its
// unit or material row is absent, with nulls in those columns.
void TF_DigitacaoPedidoDetalheProduto::DefaultsDoProduto() {
    const std::vector<rtl::Variant> d = Linha(
        "SELECT /*PRG# 271*/ P.TIPO_UNIDADE_EXPEDICAO, U.DESCRICAO DESC_UNIDADE_PRODUTO, "
        "P.FORMA_EXPEDICAO_PADRAO, NVL(P.CODIGO_UNIDADE_PESO, P.CODIGO_UNIDADE_MEDIDA) "
        "CODIGO_UNIDADE_MEDIDA, M.TIPO_MATERIAL, NVL(P.PERMITE_PRODUCAO_ENCOMENDA, 0) "
        "FROM VELTA_VEN.PRODUTO P LEFT JOIN VELTA_MAT.UNIDADE_MEDIDA U ON "
        "U.CODIGO_UNIDADE_MEDIDA = NVL(P.CODIGO_UNIDADE_PESO, P.CODIGO_UNIDADE_MEDIDA) "
        "LEFT JOIN VELTA_MAT.MATERIAL M ON M.CODIGO_MATERIAL = P.CODIGO_MATERIAL "
        "WHERE P.CODIGO_PRODUTO = :PRODUTO",
        {{"PRODUTO", New_produto}});
    if (d.empty())
        return;
    EditaItem();
    const bool simplificado =
        F_DigitacaoPedido && F_DigitacaoPedido->ProcessoSimplificadoExpedicaoManual != 0;
    // Material type "S" or the simplified process forces "B" and locks the choice. Otherwise the
    // product's default decides: "L" stays "L", and any other value, null included, becomes "B".
    if (rtl::VarToStr(d[4]) == "S" || simplificado) {
        AdrockDBRadioGroup2.SetEnabled(false);
        GravaItem(*this, "MODO_EMBARQUE", "B");
    } else {
        GravaItem(*this, "MODO_EMBARQUE", rtl::VarToStr(d[2]) == "L" ? "L" : "B");
    }
    // The product's made-to-order flag counts only if the detail form has vProducaoSobEncomenda
    // set. Without that form or setting, the item gets 0 whatever the product says.
    GravaItem(*this, "PRODUTO_ENCOMENDA",
              F_DigitacaoPedidoDetalhe && F_DigitacaoPedidoDetalhe->vProducaoSobEncomenda
                  ? d[5]
                  : rtl::Variant(0));
    GravaItem(*this, "DESC_UNIDADE_PRODUTO", d[1]);
    // A product without a shipping unit type leaves the item's current type in place instead of
    // blanking it.
    if (!d[0].IsNullOrEmpty())
        GravaItem(*this, "TIPO_UNIDADE_MEDIDA", d[0]);
    GravaItem(*this, "CODIGO_UNIDADE_MEDIDA", d[3]);
    // Must follow the write of TIPO_UNIDADE_MEDIDA, because it reads the field back and so also
    // covers a type that was kept. "U" gives "UNIDADE", and everything else, an empty type
    // included, gives "QUILOS".
    GravaItem(*this, "DESC_UNIDADE",
              TextoItem(*this, "TIPO_UNIDADE_MEDIDA") == "U" ? "UNIDADE" : "QUILOS");
}

// Offers products under the same agent line, price table, payment condition and return note limits
// that Codigo_ProdutoExit checks. Keep the two in step, or the search will list products that the
// exit then refuses.
void TF_DigitacaoPedidoDetalheProduto::B_ProdutoClick(Component* Sender) {
    (void)Sender;
    if (!B_Produto.Enabled() || !F_PesquisaGlobal5)
        return;
    // Focus goes to the code field before the search. If it was elsewhere, Codigo_ProdutoEnter can
    // then record the old code before the choice replaces it.
    if (Codigo_Produto.CanFocus())
        Codigo_Produto.SetFocus();
    db::Params parametros;
    parametros.CreateParam("CODIGO_REPRESENTANTE").SetAsFloat(NumeroPedido("CODIGO_REPRESENTANTE"));
    parametros.CreateParam("SEQUENCIAL_TABELA_PRECO").SetAsFloat(vSequencialTabelaPreco);
    std::string sql =
        "SELECT /*PRG# 271*/ SUBSTR(P.DESCRICAO, 0, 70) \"Descrição\", P.CODIGO_PRODUTO "
        "\"Código\" FROM VELTA_VEN.PRODUTO P, VELTA_VEN.LINHA_REPRESENTANTE L, "
        "VELTA_VEN.ITEM_PRECO I WHERE P.SEQUENCIAL_LINHA = L.SEQUENCIAL_LINHA "
        "AND I.SEQUENCIAL_PRODUTO = P.SEQUENCIAL_PRODUTO AND L.CODIGO_REPRESENTANTE = "
        ":CODIGO_REPRESENTANTE AND I.SEQUENCIAL_TABELA_PRECO = :SEQUENCIAL_TABELA_PRECO";
    // Each optional condition is added together with its parameter, so the statement and the
    // parameter list always match.
    if (TextoPedido("TIPO_PRECO") == "CO") {
        sql += " AND I.SEQUENCIAL_CONDICAO_PAGAMENTO = :SEQUENCIAL_CONDICAO_PAGAMENTO";
        parametros.CreateParam("SEQUENCIAL_CONDICAO_PAGAMENTO")
            .SetAsFloat(NumeroPedido("SEQUENCIAL_CONDICAO_PAGAMENTO"));
    }
    if (NumeroPedido("NOTA_DEVOLUCAO") > 0) {
        sql +=
            " AND P.CODIGO_MATERIAL IN (SELECT IE.CODIGO_MATERIAL FROM VELTA_MAT.ITEM_ENTRADA "
            "IE WHERE IE.SEQUENCIAL_NOTA_ENTRADA = :NOTA_DEVOLUCAO)";
        parametros.CreateParam("NOTA_DEVOLUCAO").SetAsFloat(NumeroPedido("NOTA_DEVOLUCAO"));
    }
    // Grouping shows a product once even when the table prices it several times. With three
    // payment conditions and a price type other than "CO", the join yields three rows and the list
    // shows one.
    sql += " GROUP BY P.DESCRICAO, P.CODIGO_PRODUTO ORDER BY P.DESCRICAO";
    const rtl::Variant escolhido =
        F_PesquisaGlobal5->Open(sql, 2, 1, 2, pgStyle::pgWordSearch, "", parametros);
    if (escolhido.IsNullOrEmpty())
        return;
    EditaItem();
    GravaItem(*this, "CODIGO_PRODUTO", escolhido);
    // The control's text is set too, because Codigo_ProdutoExit starts from the text and not from
    // the item field.
    Codigo_Produto.SetText(rtl::VarToStr(escolhido));
    // Runs the whole rule chain on the chosen code. Choosing the code that was already there
    // counts as unchanged, so the defaults are not written again.
    Codigo_ProdutoExit(&Codigo_Produto);
}

// ---- sale order and destination market ---------------------------------------

void TF_DigitacaoPedidoDetalheProduto::b_OrdemVendaClick(Component* Sender) {
    (void)Sender;
    if (!b_OrdemVenda.Enabled() || !F_PesquisaGlobal5)
        return;
    if (DBEdit9.CanFocus())
        DBEdit9.SetFocus();
    // Lists only sale orders with an item for the current product, identified by the key that
    // Codigo_ProdutoExit stored. The lambda is called on the spot and merely builds the parameter
    // list.
    const rtl::Variant escolhido = F_PesquisaGlobal5->Open(
        "SELECT /*PRG# 271*/ O.ID_ORDEM_VENDA \"Código\", O.DESCRICAO \"Descrição\" FROM "
        "VELTA_VEN.ORDEM_VENDA O WHERE EXISTS (SELECT 1 FROM VELTA_VEN.ORDEM_VENDA_ITEM OI WHERE "
        "OI.ID_ORDEM_VENDA = O.ID_ORDEM_VENDA AND OI.SEQUENCIAL_PRODUTO = :SEQUENCIAL_PRODUTO)",
        1, 2, 2, pgStyle::pgWordSearch, "", [this] {
            db::Params p;
            p.CreateParam("SEQUENCIAL_PRODUTO").SetAsFloat(sequencial_produto);
            return p;
        }());
    if (escolhido.IsNullOrEmpty())
        return;
    EditaItem();
    GravaItem(*this, "ID_ORDEM_VENDA", escolhido);
    // Fills in the description. The handler reads the id from the item, so the id must be written
    // first.
    DBEdit9Exit(&DBEdit9);
}

void TF_DigitacaoPedidoDetalheProduto::DBEdit9Exit(Component* Sender) {
    (void)Sender;
    // Passing through the field while the item is not being edited changes nothing.
    if (!EmEdicao())
        return;
    GravaItem(*this, "DESC_ORDEM_VENDA",
              Valor("SELECT DESCRICAO FROM VELTA_VEN.ORDEM_VENDA WHERE ID_ORDEM_VENDA = :ID",
                    {{"ID", CampoItem(*this, "ID_ORDEM_VENDA")}}));
}

void TF_DigitacaoPedidoDetalheProduto::DBCheckBox2Click(Component* Sender) {
    (void)Sender;
    // For an item already shipped, the click leaves both the controls and the sale order as they
    // are.
    if (NumeroItem(*this, "EXPEDIDO") != 0)
        return;
    const bool marcado = DBCheckBox2.Checked();
    DBEdit9.SetEnabled(!marcado);
    DBText9.SetEnabled(!marcado);
    b_OrdemVenda.SetEnabled(!marcado);
    DBEdit9.SetColor(marcado ? clMenu : clWindow);
    // Ticking the box drops the sale order and its description, but only during an edit. Otherwise
    // only the controls follow the box and the record stays untouched.
    if (marcado && EmEdicao()) {
        GravaItem(*this, "ID_ORDEM_VENDA", rtl::Variant::Null());
        GravaItem(*this, "DESC_ORDEM_VENDA", rtl::Variant::Null());
    }
}

void TF_DigitacaoPedidoDetalheProduto::btnDestinoAbateClick(Component* Sender) {
    (void)Sender;
    if (!btnDestinoAbate.Enabled() || !F_PesquisaGlobal5)
        return;
    const rtl::Variant escolhido = F_PesquisaGlobal5->Open(
        "SELECT /*PRG# 271*/ ID_DESTINO_ABATE \"Código\", DESCRICAO \"Descrição\", SIGLA "
        "\"Sigla\" FROM VELTA_PEC.DESTINO_ABATE WHERE NVL(ATIVO,1) = 1",
        1, 2, 2, pgStyle::pgWordSearch, "");
    if (escolhido.IsNullOrEmpty())
        return;
    EditaItem();
    GravaItem(*this, "ID_DESTINO_ABATE", escolhido);
    dbedtDestinoAbateExit(&dbedtDestinoAbate);
}

// Checks a typed code as well as one from the search, which ends by calling this handler. The
// description is looked up from the id stored in the item.
void TF_DigitacaoPedidoDetalheProduto::dbedtDestinoAbateExit(Component* Sender) {
    (void)Sender;
    if (!MainTable || !MainTable->Active())
        return;
    const rtl::Variant id = CampoItem(*this, "ID_DESTINO_ABATE");
    if (id.IsNullOrEmpty()) {
        // An empty id clears the description only if an edit is already under way, so leaving an
        // empty field doesn't start one.
        if (EmEdicao())
            GravaItem(*this, "DESCRICAO_DESTINO_ABATE", rtl::Variant::Null());
        return;
    }
    const rtl::Variant descricao = Valor(
        "SELECT DESCRICAO FROM VELTA_PEC.DESTINO_ABATE WHERE ID_DESTINO_ABATE = :ID AND "
        "NVL(ATIVO,1) = 1 ",
        {{"ID", id}});
    EditaItem();
    // Uses the same active test as the search list, where a null ATIVO counts as 1. A market with
    // ATIVO null or 1 is accepted, while one with 0, or an unknown id, is refused and the id is
    // cleared.
    if (descricao.IsNullOrEmpty()) {
        Aviso("Destino Abate não cadastrado ou inativo!");
        GravaItem(*this, "ID_DESTINO_ABATE", rtl::Variant::Null());
        return;
    }
    GravaItem(*this, "DESCRICAO_DESTINO_ABATE", descricao);
}

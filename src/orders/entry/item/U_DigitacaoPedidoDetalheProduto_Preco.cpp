// The item dialog's price table, proposed price, units and averages,
// quantity rules, item total and commission.
#include <cmath>

#include "framework/global/DataBaseAccess.h"
#include "framework/global/Lookups.h"
#include "orders/entry/U_DigitacaoPedido.h"
#include "orders/entry/detail/U_DigitacaoPedidoDetalhe.h"
#include "orders/entry/item/U_DigitacaoPedidoDetalheProduto.h"
#include "orders/entry/item/U_DigitacaoPedidoDetalheProduto_Comum.h"
#include "orders/prices/U_PrecoPedido.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatFloat.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

using namespace velta;
using namespace velta::ui;
using namespace velta::orders::item;

namespace {

// The number a label shows ("1.234,5" with the default format); 0 when it
// is not one.
double NumeroDoRotulo(const std::string& texto) {
    // Dots are taken as thousands separators and dropped, while the comma is left for the
    // conversion: "12.500,75" becomes "12500,75". A label that used a dot for decimals would be
    // misread, "2.5" turning into 25.
    std::string limpo;
    for (char c : texto)
        if (c != '.')
            limpo += c;
    return rtl::StrToFloatDef(limpo, 0);
}

}  // namespace

// ---- price table -------------------------------------------------------------

void TF_DigitacaoPedidoDetalheProduto::MontaTabelaPreco() {
    // Decides which price table the item uses and leaves it in vSequencialTabelaPreco, which
    // validaTabelaPrecoItem and RetornaPrecoProduto read later. Without the multi-table flag it is
    // simply the order's table.
    const rtl::Variant tabelaPedido = CampoPedido("SEQUENCIAL_TABELA_PRECO");
    if (vMultiTabelaAppPedido) {
        // The tables of the order's client and agent, and the order's own, of
        // the same kind of variation as the order's table.
        Q_TabelaPreco.Close();
        // The text is rebuilt on each call because one condition is optional; without the Clear, a
        // second call would append a second SELECT to the first.
        Q_TabelaPreco.SQL().Clear();
        Q_TabelaPreco.SQL().Add(
            "SELECT TMP.* FROM (SELECT /*PRG# 271*/ T.SEQUENCIAL_TABELA_PRECO, T.NUMERO_TABELA, "
            "T.NUMERO_TABELA || ' - ' || T.DESCRICAO DESCRICAO, NVL(T.VARIACAO_UNIDADE_VENDIDA, 0) "
            "VARIACAO_UNIDADE_VENDIDA, T.TIPO_QTDE_NEGOCIADA FROM VELTA_VEN.TABELA_PRECO T WHERE "
            "NVL(T.CANCELADO, 0) <> 1 AND (T.SEQUENCIAL_TABELA_PRECO = :TABELA_PEDIDO OR EXISTS "
            "(SELECT 1 FROM VELTA_FIN.CLIENTE_TABELA_PRECO C WHERE C.SEQUENCIAL_TABELA_PRECO = "
            "T.SEQUENCIAL_TABELA_PRECO AND C.CODIGO_CLIENTE = :CLIENTE) OR EXISTS (SELECT 1 FROM "
            "VELTA_VEN.TABELA_PRECO_REPRESENTANTE R WHERE R.SEQUENCIAL_TABELA_PRECO = "
            "T.SEQUENCIAL_TABELA_PRECO AND R.CODIGO_REPRESENTANTE = :REPRESENTANTE))) TMP "
            "WHERE TMP.VARIACAO_UNIDADE_VENDIDA = :VARIACAO_UNIDADE_VENDIDA");
        // This flag governs both the extra condition and its parameter below. The two must stay in
        // step, or a parameter would be set that the SQL does not have, or left unset when it
        // does.
        const bool varia = NumeroPedido("VARIACAO_UNIDADE_VENDIDA") == 1;
        if (varia)
            Q_TabelaPreco.SQL().Add(" AND TMP.TIPO_QTDE_NEGOCIADA = :TIPO_QTDE_NEGOCIADA");
        Q_TabelaPreco.SQL().Add(" ORDER BY TMP.NUMERO_TABELA");
        Q_TabelaPreco.ParamByName("TABELA_PEDIDO").SetValue(tabelaPedido);
        Q_TabelaPreco.ParamByName("CLIENTE").SetValue(CampoPedido("CODIGO_CLIENTE"));
        Q_TabelaPreco.ParamByName("REPRESENTANTE").SetValue(CampoPedido("CODIGO_REPRESENTANTE"));
        Q_TabelaPreco.ParamByName("VARIACAO_UNIDADE_VENDIDA")
            .SetAsFloat(NumeroPedido("VARIACAO_UNIDADE_VENDIDA"));
        if (varia)
            Q_TabelaPreco.ParamByName("TIPO_QTDE_NEGOCIADA")
                .SetValue(CampoPedido("TIPO_QTDE_NEGOCIADA"));
        Q_TabelaPreco.Open();
        // A new item may choose its table, and starts from the order's. A cancelled order table is
        // not in the list; the item then receives the table of whichever row the query stands on.
        if (Inserindo()) {
            cmbTabelaPreco.SetEnabled(true);
            Q_TabelaPreco.Locate("SEQUENCIAL_TABELA_PRECO", tabelaPedido, {});
            if (!Q_TabelaPreco.IsEmpty())
                GravaItem(*this, "SEQUENCIAL_TABELA_PRECO",
                          Q_TabelaPreco.FieldByName("SEQUENCIAL_TABELA_PRECO").Value());
        } else {
            // An existing item keeps its table, so the combo is locked. Items stored without a
            // table are shown with the order's.
            cmbTabelaPreco.SetEnabled(false);
            const rtl::Variant daItem = CampoItem(*this, "SEQUENCIAL_TABELA_PRECO");
            Q_TabelaPreco.Locate("SEQUENCIAL_TABELA_PRECO",
                                 daItem.IsNullOrEmpty() ? tabelaPedido : daItem, {});
        }
        // With an empty list there is no current row to read, so the order's table is used as the
        // fallback.
        const rtl::Variant atual =
            Q_TabelaPreco.IsEmpty() ? rtl::Variant::Null()
                                    : Q_TabelaPreco.FieldByName("SEQUENCIAL_TABELA_PRECO").Value();
        vSequencialTabelaPreco = atual.IsNullOrEmpty() ? Numero(tabelaPedido) : Numero(atual);
    } else {
        vSequencialTabelaPreco = Numero(tabelaPedido);
    }
}

// Tells whether the table's type lets the price be changed. The answer is yes unless the type says
// otherwise: a table without a type, a type with a null flag and a table not found all count as
// permitted.
bool TF_DigitacaoPedidoDetalheProduto::TabelaPermiteAlterarPreco(double tabela) {
    const std::vector<rtl::Variant> l = Linha(
        "SELECT /*PRG# 271*/ NVL(TP.PERMITIR_ALTERAR_PRECO, 1) FROM VELTA_VEN.TABELA_PRECO T "
        "LEFT JOIN VELTA_VEN.TIPO_TABELA TP ON TP.ID_TIPO_TABELA = T.ID_TIPO_TABELA "
        "WHERE T.SEQUENCIAL_TABELA_PRECO = :TABELA",
        {{"TABELA", tabela}});
    return l.empty() || Numero(l[0]) == 1;
}

// Applies a table picked in the combo. This handler and cmbTabelaPrecoExit compare the row with
// vSequencialTabelaPreco and store the new value at once, so when both events follow one choice,
// the second finds no difference and does not clear the product again.
void TF_DigitacaoPedidoDetalheProduto::cmbTabelaPrecoCloseUp(Component* Sender) {
    (void)Sender;
    if (Q_TabelaPreco.IsEmpty())
        return;
    const double escolhida = Q_TabelaPreco.FieldByName("SEQUENCIAL_TABELA_PRECO").AsFloat();
    if (escolhida == vSequencialTabelaPreco)
        return;
    vSequencialTabelaPreco = escolhida;
    EditaItem();
    // The product was chosen under the previous table, so its code and name are cleared and the
    // product's exit handler is run on the now empty code. The table is checked last, since that
    // check may abort.
    GravaItem(*this, "CODIGO_PRODUTO", rtl::Variant::Null());
    GravaItem(*this, "NOME", rtl::Variant::Null());
    Codigo_ProdutoExit(&Codigo_Produto);
    validaTabelaPrecoItem();
}

// Catches a table changed without the list being closed, for example by keyboard. It clears the
// product as the close-up does but does not call Codigo_ProdutoExit.
void TF_DigitacaoPedidoDetalheProduto::cmbTabelaPrecoExit(Component* Sender) {
    (void)Sender;
    if (Q_TabelaPreco.IsEmpty())
        return;
    const double escolhida = Q_TabelaPreco.FieldByName("SEQUENCIAL_TABELA_PRECO").AsFloat();
    if (escolhida == vSequencialTabelaPreco)
        return;
    vSequencialTabelaPreco = escolhida;
    EditaItem();
    GravaItem(*this, "CODIGO_PRODUTO", rtl::Variant::Null());
    GravaItem(*this, "NOME", rtl::Variant::Null());
    validaTabelaPrecoItem();
}

// Checks the table against the order in three steps: payment condition, blocking, and link to
// client or agent. A failed step shows its message and aborts, so the function either returns true
// or does not return.
bool TF_DigitacaoPedidoDetalheProduto::validaTabelaPrecoItem() {
    // The checks go by table number, not by its sequence key. The number comes from the list's
    // current row, or from the database when the list is closed or empty, as happens without the
    // multi-table flag.
    const rtl::Variant numero = Q_TabelaPreco.Active() && !Q_TabelaPreco.IsEmpty()
                                    ? Q_TabelaPreco.FieldByName("NUMERO_TABELA").Value()
                                    : Valor(
                                          "SELECT NUMERO_TABELA FROM VELTA_VEN.TABELA_PRECO WHERE "
                                          "SEQUENCIAL_TABELA_PRECO = :TABELA",
                                          {{"TABELA", vSequencialTabelaPreco}});
    const rtl::Variant condicao = CampoPedido("SEQUENCIAL_CONDICAO_PAGAMENTO");
    // Where the payment condition must be registered depends on TIPO_PRECO: "CA" looks in the
    // table's conditions, "CO" in its item prices, and "UN" or null accepts whatever condition the
    // order has. Another type matches no branch and is refused.
    const bool condicaoValida = Existe(
        "SELECT /*PRG# 271*/ 1 FROM VELTA_VEN.TABELA_PRECO T WHERE T.NUMERO_TABELA = :NUMERO AND "
        "((T.TIPO_PRECO = 'CA' AND EXISTS (SELECT 1 FROM VELTA_VEN.TABELA_PRECO_CONDICAO C WHERE "
        "C.SEQUENCIAL_TABELA_PRECO = T.SEQUENCIAL_TABELA_PRECO AND "
        "C.SEQUENCIAL_CONDICAO_PAGAMENTO = :CONDICAO)) OR (T.TIPO_PRECO = 'CO' AND EXISTS (SELECT "
        "1 FROM VELTA_VEN.ITEM_PRECO I WHERE I.SEQUENCIAL_TABELA_PRECO = T.SEQUENCIAL_TABELA_PRECO "
        "AND I.SEQUENCIAL_CONDICAO_PAGAMENTO = :CONDICAO)) OR NVL(T.TIPO_PRECO, 'UN') = 'UN')",
        {{"NUMERO", numero}, {"CONDICAO", condicao}});
    if (!condicaoValida) {
        Aviso(
            "Esta Condição de Pagamento informada no Pedido não está cadastrada para a tabela "
            "de preço informada neste Item !");
        rtl::Abort();
    }
    // The table's state comes from its occurrences of the latest date. Only "B" stops the item, so
    // an older block followed by a later occurrence with another state no longer counts.
    const rtl::Variant situacao = Valor(
        "SELECT /*PRG# 271*/ O.SITUACAO FROM VELTA_VEN.OCORRENCIA_TABELA_PRECO O, "
        "VELTA_VEN.TABELA_PRECO T WHERE O.SEQUENCIAL_TABELA_PRECO = T.SEQUENCIAL_TABELA_PRECO AND "
        "T.NUMERO_TABELA = :NUMERO AND O.DATA = (SELECT MAX(O2.DATA) FROM "
        "VELTA_VEN.OCORRENCIA_TABELA_PRECO O2 WHERE O2.SEQUENCIAL_TABELA_PRECO = "
        "T.SEQUENCIAL_TABELA_PRECO) ORDER BY O.ID_OCORRENCIA_TABELA_PRECO",
        {{"NUMERO", numero}});
    if (rtl::VarToStr(situacao) == "B") {
        Aviso("Não é possível realizar esta operação com uma Tabela Bloqueada!");
        rtl::Abort();
    }
    const bool descentralizada = Numero(Parametro("TABELA_PRECO_DESCENTRALIZADA")) == 1;
    // A client with tables of its own must use one of them; the agent's tables count only for a
    // client that has none. If the client is linked to table 5 and the agent to 7, table 7 is
    // refused. With decentralized tables the company must match as well, which is why the flag
    // goes in as 1 or 0.
    const bool pertence = Existe(
        "SELECT /*PRG# 271*/ 1 FROM VELTA_VEN.TABELA_PRECO T WHERE T.NUMERO_TABELA = :NUMERO AND "
        "(:DESCENTRALIZADA = 0 OR T.CODIGO_EMPRESA = :EMPRESA) AND ((EXISTS (SELECT 1 FROM "
        "VELTA_VEN.TABELA_PRECO_REPRESENTANTE R WHERE R.SEQUENCIAL_TABELA_PRECO = "
        "T.SEQUENCIAL_TABELA_PRECO AND R.CODIGO_REPRESENTANTE = :REPRESENTANTE) AND NOT EXISTS "
        "(SELECT 1 FROM VELTA_FIN.CLIENTE_TABELA_PRECO C WHERE C.CODIGO_CLIENTE = :CLIENTE)) OR "
        "EXISTS (SELECT 1 FROM VELTA_FIN.CLIENTE_TABELA_PRECO C WHERE C.SEQUENCIAL_TABELA_PRECO = "
        "T.SEQUENCIAL_TABELA_PRECO AND C.CODIGO_CLIENTE = :CLIENTE))",
        {{"NUMERO", numero},
         {"DESCENTRALIZADA", descentralizada ? 1 : 0},
         {"EMPRESA", CampoPedido("CODIGO_EMPRESA")},
         {"REPRESENTANTE", CampoPedido("CODIGO_REPRESENTANTE")},
         {"CLIENTE", CampoPedido("CODIGO_CLIENTE")}});
    if (!pertence) {
        Aviso("Essa Tabela de Preço não pertence ao Cliente ou ao Representante!");
        rtl::Abort();
    }
    return true;
}

// ---- the proposed price ----------------------------------------------------------

rtl::Currency TF_DigitacaoPedidoDetalheProduto::Arredonda(int casas, rtl::Currency valor) {
    // The number of decimals is narrowed to an unsigned char, so it has to lie between 0 and 255;
    // a negative value would wrap to a large one.
    return orders::arredondaValor(static_cast<unsigned char>(casas), valor);
}

rtl::Currency TF_DigitacaoPedidoDetalheProduto::RetornaPrecoProduto(const std::string& produto) {
    (void)produto;  // the product is the dialog's sequencial_produto
    // Cleared first so that the description of the previous price does not stay on screen if a
    // later step throws.
    lb_descricao_preco.SetCaption("");
    // The average weight is taken from the label that CalculaMedias fills, with the precision
    // shown there. If the label holds no positive number the averages are computed once, and if
    // that gives none either, the factor is 1 and the weight equals the quantity.
    double fator = NumeroDoRotulo(lbMedia.Caption());
    if (!(fator > 0)) {
        CalculaMedias();
        fator = NumeroDoRotulo(lbMedia.Caption());
    }
    if (!(fator > 0))
        fator = 1;
    orders::ParametrosPrecoTabela p;
    p.seqTabelaPreco = vSequencialTabelaPreco;
    // The price is looked up by the sequence key held in the dialog, so sequencial_produto must
    // already match the product on screen when this is called.
    p.seqProduto = sequencial_produto;
    p.codigoEmpresa = Empresa();
    p.codigoCliente = CampoPedido("CODIGO_CLIENTE");
    p.seqCondicaoPagamento = CampoPedido("SEQUENCIAL_CONDICAO_PAGAMENTO");
    p.data = CampoPedido("DATA_EMISSAO");
    p.sequencialRegiaoVenda = CampoPedido("SEQUENCIAL_REGIAO_VENDA");
    p.codigoRepresentante = CampoPedido("CODIGO_REPRESENTANTE");
    p.seqEspecieCobranca = CampoPedido("ID_ESPECIE_COBRANCA");
    p.idSecaoComercial = CampoPedido("ID_SECAO_COMERCIAL");
    p.sequencialLinha = F_DigitacaoPedidoDetalhe ? F_DigitacaoPedidoDetalhe->sequencial_linha : 0;
    p.sequencialItemPedido = CampoItem(*this, "SEQUENCIAL_ITEM_PEDIDO");
    p.idCampanhaFifo = CampoItem(*this, "ID_CAMPANHA_FIFO");
    const double quantidade = NumeroItem(*this, "QUANTIDADE");
    // In this mode the price depends on a planned quantity and not on the item's weight. The
    // larger of the item total and the order's forecast is used: 120 against a forecast of 100
    // gives 120, while 80 gives 100.
    if (F_DigitacaoPedido && F_DigitacaoPedido->vExibirQtdeNegociadaMixProduto) {
        p.peso = 0;
        const double quantidadeTotal = NumeroItem(*this, "TOTAL_QUANTIDADE_ITEM");
        const double prevista = NumeroPedido("QUANTIDADE_PREVISTA");
        p.quantidadePrevista = quantidadeTotal > prevista ? quantidadeTotal : prevista;
    } else {
        // Kilo items already carry their weight; others are converted. With an average of 2.5, 20
        // units give a weight of 50, while an item of 20 kilos stays at 20.
        p.peso = TextoItem(*this, "TIPO_UNIDADE_MEDIDA") != "P" ? quantidade * fator : quantidade;
        p.quantidadePrevista = 0;
    }
    const orders::LinhaPrecoTabela linha = orders::AbrePrecoTabela(velta::framework::DataBase(), p);
    const orders::PropostaPreco proposta = orders::PropoePreco(linha);
    // The table's price is kept apart from the price returned, so the two can differ and later
    // code can still refer to the table's value.
    v_preco_tabela = proposta.precoTabela;
    lb_descricao_preco.SetCaption(proposta.descricao);
    return proposta.preco;
}

// The proposal when the product was chosen.
void TF_DigitacaoPedidoDetalheProduto::PrecoNoProduto(bool produtoMudou) {
    // While this lock holds, a new item gets no proposal and an empty price stays empty. Quantity
    // negotiated per item gets past it, and so does a changed product on an item being edited.
    const bool travado = AlteraPreco && NumeroPedido("CONDICAO_DESCONTO_ACRESCER") != 1;
    const std::string produto = TextoItem(*this, "CODIGO_PRODUTO");
    bool escreve = false;
    if (F_DigitacaoPedido && F_DigitacaoPedido->vQtdeNegociadaPorItem) {
        escreve = true;
    } else if (Inserindo()) {
        // The unit becomes the product's weight unit when it has one. This comes before the
        // pricing because CalculaMedias, which RetornaPrecoProduto may call, reads the unit code.
        // It happens even when the price is locked.
        if (F_DigitacaoPedidoDetalhe && F_DigitacaoPedidoDetalhe->vExigeInfQtdeAuxiliar == 1)
            GravaItem(*this, "CODIGO_UNIDADE_MEDIDA",
                      Valor("SELECT NVL(CODIGO_UNIDADE_PESO, CODIGO_UNIDADE_MEDIDA) FROM "
                            "VELTA_VEN.PRODUTO WHERE CODIGO_PRODUTO = :PRODUTO",
                            {{"PRODUTO", produto}}));
        escreve = !travado;
    } else if (Editando()) {
        // The parentheses matter: a changed product brings a new price whether or not the lock
        // holds, because the old price belonged to another product. With the same product, a price
        // already filled in is kept.
        escreve = (CampoItem(*this, "VALOR_UNITARIO").IsNullOrEmpty() && !travado) || produtoMudou;
    }
    if (!escreve)
        return;
    const rtl::Currency preco = RetornaPrecoProduto(produto);
    EditaItem();
    GravaItem(*this, "VALOR_UNITARIO", preco.ToDouble());
}

// The proposal when the quantity changed.
void TF_DigitacaoPedidoDetalheProduto::PrecoNaQuantidade() {
    const bool travado = AlteraPreco && NumeroPedido("CONDICAO_DESCONTO_ACRESCER") != 1;
    // Stricter than at the product: a new item is repriced here only when the auxiliary quantity
    // is required, and an edited one only when its price is still empty. A price the user typed
    // thus survives most changes of quantity.
    bool escreve = false;
    if (F_DigitacaoPedido && F_DigitacaoPedido->vQtdeNegociadaPorItem)
        escreve = true;
    else if (Inserindo())
        escreve = F_DigitacaoPedidoDetalhe &&
                  F_DigitacaoPedidoDetalhe->vExigeInfQtdeAuxiliar == 1 && !travado;
    else if (Editando())
        escreve = !travado && CampoItem(*this, "VALOR_UNITARIO").IsNullOrEmpty();
    // Comes after the other rules so that it overrides them: an item in a FIFO campaign is
    // repriced on each change of quantity, even with the price locked.
    if (NumeroItem(*this, "ID_CAMPANHA_FIFO") != 0)
        escreve = true;
    if (!escreve)
        return;
    const rtl::Currency preco = RetornaPrecoProduto(TextoItem(*this, "CODIGO_PRODUTO"));
    EditaItem();
    GravaItem(*this, "VALOR_UNITARIO", preco.ToDouble());
}

// ---- units, averages, quantity ---------------------------------------------------

void TF_DigitacaoPedidoDetalheProduto::CalculaMedias() {
    // Reset before the early return, so that with no open item Valor_Total and other readers do
    // not find the averages of the previous one.
    xPeso = 0;
    MediaQuantidade = 0;
    MediaPeso = 0;
    if (!MainTable || !MainTable->Active())
        return;
    orders::EntradaMedias e;
    e.tipoUnidade = TextoItem(*this, "TIPO_UNIDADE_MEDIDA");
    e.codigoUnidade = TextoItem(*this, "CODIGO_UNIDADE_MEDIDA");
    e.quantidade = NumeroItem(*this, "QUANTIDADE");
    e.expedido = NumeroItem(*this, "EXPEDIDO_ITEM") == 1;
    // What was already shipped is read from the stored row, not from the edited one. A sum without
    // grouping gives one row even when nothing matches, so a new item comes back with zeros.
    const std::vector<rtl::Variant> expedido = Linha(
        "SELECT /*PRG# 271*/ NVL(SUM(QUANTIDADE_PESO), 0), NVL(SUM(QUANTIDADE_EXPEDIDO), 0) "
        "FROM VELTA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = :ITEM",
        {{"ITEM", CampoItem(*this, "SEQUENCIAL_ITEM_PEDIDO")}});
    if (!expedido.empty()) {
        e.pesoExpedido = Numero(expedido[0]);
        e.unidadesExpedidas = Numero(expedido[1]);
    }
    // The code in the edit wins over the item's field, so the averages follow what is on screen;
    // the field is used when the edit is blank.
    const std::string produto = rtl::Trim(Codigo_Produto.Text()).empty()
                                    ? TextoItem(*this, "CODIGO_PRODUTO")
                                    : rtl::Trim(Codigo_Produto.Text());
    double peso = 0;
    // With reserved stock, the weight comes from the package function for the product, company,
    // date and warehouse. A zero from it, or the parameter being off, leads to the product's net
    // weight. The first lookup goes by sequencial_produto and the second by product code, so the
    // two must name the same product.
    const bool reservado = Numero(Parametro("UTILIZA_ESTOQUE_RESERVADO")) == 1;
    if (reservado)
        peso =
            Numero(Valor("SELECT VELTA_VEN.PKG_ITEM_PEDIDO.PESO_MEDIO(:PRODUTO, :EMPRESA, "
                         ":DATA_EMISSAO, :ALMOXARIFADO) FROM DUAL",
                         {{"PRODUTO", sequencial_produto},
                          {"EMPRESA", CampoPedido("CODIGO_EMPRESA")},
                          {"DATA_EMISSAO", rtl::Variant::FromDateTime(DataHoraServidor())},
                          {"ALMOXARIFADO", Codigo_Almoxarifado}}));
    if (!reservado || peso == 0)
        peso =
            Numero(Valor("SELECT PESO_LIQUIDO FROM VELTA_VEN.PRODUTO WHERE CODIGO_PRODUTO = "
                         ":PRODUTO",
                         {{"PRODUTO", produto}}));
    e.pesoUnidade = peso;
    const orders::Medias m = orders::CalculaMedias(e);
    xPeso = m.xPeso;
    MediaPeso = m.mediaPeso;
    MediaQuantidade = m.mediaQuantidade;
    lbDescMedia.SetCaption(m.descricao);
    // RetornaPrecoProduto reads this text back as its factor through NumeroDoRotulo. Changing its
    // format, or adding words to it, would change the prices proposed.
    lbMedia.SetCaption(m.texto);
}

// A quantity has no meaning once its unit changes, since 10 units are not 10 kilos, so it is
// cleared and must be typed again.
void TF_DigitacaoPedidoDetalheProduto::dbRgTipoUnidadeMedidaClick(Component* Sender) {
    (void)Sender;
    if (EmEdicao())
        GravaItem(*this, "QUANTIDADE", rtl::Variant::Null());
}

void TF_DigitacaoPedidoDetalheProduto::dbRgTipoUnidadeMedidaExit(Component* Sender) {
    (void)Sender;
    if (EmEdicao()) {
        if (db::Field* q = MainTable->FindField("QUANTIDADE"))
            q->SetDisplayFormat("###,###,##0.000");
        // Only "U" counts as units here; every other type is described as kilos.
        GravaItem(*this, "DESC_UNIDADE",
                  TextoItem(*this, "TIPO_UNIDADE_MEDIDA") != "U" ? "QUILOS" : "UNIDADE");
        CalculaMedias();
    }
    // Runs even when the item is not being edited, and EditaItem is called before the write for
    // that reason. A product that is not found leaves the present name as it is.
    if (MainTable && MainTable->Active()) {
        const rtl::Variant nome =
            Valor("SELECT DESCRICAO FROM VELTA_VEN.PRODUTO WHERE CODIGO_PRODUTO = :PRODUTO",
                  {{"PRODUTO", rtl::Trim(Codigo_Produto.Text())}});
        if (!nome.IsNullOrEmpty()) {
            EditaItem();
            GravaItem(*this, "NOME", nome);
        }
    }
}

void TF_DigitacaoPedidoDetalheProduto::DBEdit2Enter(Component* Sender) {
    (void)Sender;
    vUnidadeMedida = TextoItem(*this, "TIPO_UNIDADE_MEDIDA") != "U" ? "KG" : "UN";
    // Without a product the user is sent back to its field. Old_quantidade is not refreshed on
    // this path, so it keeps the value of the last normal entry.
    if (rtl::Trim(Codigo_Produto.Text()).empty() && Codigo_Produto.CanFocus()) {
        Codigo_Produto.SetFocus();
        return;
    }
    // Remembered so that DBEdit2Exit can tell whether the quantity really changed.
    Old_quantidade = NumeroItem(*this, "QUANTIDADE");
}

void TF_DigitacaoPedidoDetalheProduto::DBEdit2Exit(Component* Sender) {
    (void)Sender;
    if (!MainTable || !MainTable->Active())
        return;
    if (ActiveControl())
        VerificaExpedicao();
    New_quantidade = NumeroItem(*this, "QUANTIDADE");
    // Passing through the field without changing it leaves price and total alone. The order of the
    // two calls matters: the total is computed from VALOR_UNITARIO, which the first call may have
    // just replaced.
    if (EmEdicao() && Old_quantidade != New_quantidade) {
        PrecoNaQuantidade();
        Valor_Total();
    }
}

// Prevents the quantity from falling below what was already shipped, counted in units for "U" and
// in weight for other types. It throws an exception with the message, so a caller's next steps do
// not run.
void TF_DigitacaoPedidoDetalheProduto::VerificaExpedicao() {
    if (!MainTable || !MainTable->Active())
        return;
    const bool porUnidade = TextoItem(*this, "TIPO_UNIDADE_MEDIDA") == "U";
    const double expedido =
        Numero(Valor(porUnidade ? "SELECT /*PRG# 271*/ NVL(SUM(QUANTIDADE_EXPEDIDO), 0) FROM "
                                  "VELTA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = :CHAVE"
                                : "SELECT /*PRG# 271*/ NVL(SUM(QUANTIDADE_PESO), 0) FROM "
                                  "VELTA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = :CHAVE",
                     {{"CHAVE", CampoItem(*this, "SEQUENCIAL_ITEM_PEDIDO")}}));
    const bool refaturamento = F_DigitacaoPedido && F_DigitacaoPedido->origem == "BO";
    // The shipped amount itself is accepted: with 50 shipped, 50 passes and 49.5 is refused.
    // Orders whose origin is "BO" are exempt, and an item with nothing shipped is not limited.
    if (expedido > 0 && !refaturamento && NumeroItem(*this, "QUANTIDADE") < expedido)
        throw rtl::Exception(
            "Este Item está Expedido. Somente quantidades maiores do que a "
            "expedida (" +
            rtl::FormatFloat("###,###,##0.000", expedido) + ") serão aceitas.");
}

// ---- item total and value exits -----------------------------------------------

void TF_DigitacaoPedidoDetalheProduto::Valor_Total() {
    if (!MainTable || !MainTable->Active())
        return;
    // Must run before the total, because it sets xPeso, which the calculation below receives.
    // Without it, the weight of an earlier quantity would be used.
    CalculaMedias();
    // Rounding is turned off only when both settings match. The currency setting is compared as
    // text, so the index is formatted with no decimals: 2 becomes "2".
    const bool semArredondar = Numero(ValorConfiguracao("CODIGO_PAIS_EMPRESA")) == 5860 &&
                               rtl::VarToStr(ValorConfiguracao("MOEDA_ESTRANGEIRA1")) ==
                                   rtl::FormatFloat("0", CodigoIndiceTabelaPreco);
    const rtl::Currency total = orders::ValorTotalItem(
        rtl::CurrencyOf(CampoItem(*this, "VALOR_UNITARIO")), NumeroItem(*this, "QUANTIDADE"),
        NumeroItem(*this, "DESCONTO"), TextoItem(*this, "TIPO_UNIDADE_MEDIDA"),
        TextoItem(*this, "CODIGO_UNIDADE_MEDIDA"), xPeso, semArredondar);
    EditaItem();
    GravaItem(*this, "VALOR_TOTAL", total.ToDouble());
}

// DBEdit3, DBEdit5 and DBEdit1 form a chain, and the exit of the last visible one finishes the
// item. This handler therefore stops after the total when either of the others is still to be
// filled in, or when the order's origin is "BO".
void TF_DigitacaoPedidoDetalheProduto::DBEdit3Exit(Component* Sender) {
    (void)Sender;
    Valor_Total();
    if ((F_DigitacaoPedido && F_DigitacaoPedido->origem == "BO") || DBEdit5.Visible() ||
        DBEdit1.Visible())
        return;
    // Price and quantity must both be positive before the item is finished automatically. A
    // visible export tab holds it back, since the user still has export data to enter there.
    if (NumeroItem(*this, "VALOR_UNITARIO") > 0 && NumeroItem(*this, "QUANTIDADE") > 0 &&
        !TabSheetExport.TabVisible()) {
        if (!Codigo_Produto.Enabled())
            Codigo_Produto.SetEnabled(B_Produto.Enabled());
        // An item under edit is saved through the button's own click, so its handler applies; a
        // new one goes through AvancaNovoItem.
        if (Editando())
            B_Grava.Click();
        else if (Inserindo())
            AvancaNovoItem(true);
    }
}

void TF_DigitacaoPedidoDetalheProduto::DBEdit5Exit(Component* Sender) {
    (void)Sender;
    Valor_Total();
    // The commission field, when visible, comes after this one and finishes the item in its place.
    // A zero price also keeps the user on the item.
    if (!DBEdit1.Visible() && NumeroItem(*this, "VALOR_UNITARIO") > 0) {
        Codigo_Produto.SetEnabled(true);
        AvancaNovoItem(true);
    }
}

// Last field of the chain, so it moves on without testing price or quantity.
void TF_DigitacaoPedidoDetalheProduto::DBEdit1Exit(Component* Sender) {
    (void)Sender;
    Valor_Total();
    Codigo_Produto.SetEnabled(true);
    AvancaNovoItem(true);
}

// ---- commission ---------------------------------------------------------------

void TF_DigitacaoPedidoDetalheProduto::ExibeComissao() {
    if (!MainTable || !MainTable->Active())
        return;
    // Read by position below: first the general commission setting, then the agent's commission
    // type, then that type's composition. The outer join keeps an agent without a type, with nulls
    // in the last two columns.
    const std::vector<rtl::Variant> c = Linha(
        "SELECT /*PRG# 271*/ (SELECT NVL(UTILIZA_COMISSAO_PEDIDO, 0) FROM VELTA.CONFIG_VELTA), "
        "R.ID_TIPO_COMISSAO, T.COMPOSICAO FROM VELTA_FIN.REPRESENTANTE R LEFT JOIN "
        "VELTA_FIN.TIPO_COMISSAO T ON T.ID_TIPO_COMISSAO = R.ID_TIPO_COMISSAO WHERE "
        "R.CODIGO_REPRESENTANTE = :REPRESENTANTE",
        {{"REPRESENTANTE", CampoPedido("CODIGO_REPRESENTANTE")}});
    const bool alteraComissao = Numero(Parametro("ALTERA_COMISSAO_ITEM_PEDIDO")) == 1;
    const bool visualiza =
        Q_Parametro_Funcionario.Active() && !Q_Parametro_Funcionario.IsEmpty() &&
        Numero(Q_Parametro_Funcionario.FieldByName("PERMITE_VISUALIZAR_COMISSAO").Value()) == 1;
    // Both the general parameter and the employee's permission are needed. When one is missing the
    // method ends before showing the fields or touching the item's commission.
    if (!alteraComissao || !visualiza)
        return;
    // The fields move up when DBEdit5 is hidden, so no gap is left: the edit stands at 199 or 174,
    // and its labels 4 pixels lower, at 203 or 178.
    auto mostra = [this] {
        const int topo = DBEdit5.Visible() ? 199 : 174;
        DBEdit1.SetTop(topo);
        lblComissao.SetTop(topo + 4);
        lblPercentualComissao.SetTop(topo + 4);
        DBEdit1.SetVisible(true);
        lblComissao.SetVisible(true);
        lblPercentualComissao.SetVisible(true);
    };
    // With the same product the stored commission is shown as it is, without consulting the
    // package function or putting the item into edit.
    if (Editando() && TextoItem(*this, "CODIGO_PRODUTO") == Old_produto) {
        mostra();  // an existing item opened again
        return;
    }
    if (rtl::Trim(Codigo_Produto.Text()).empty())
        return;
    const rtl::Variant comissao =
        Valor("SELECT VELTA_VEN.PKG_PEDIDO.COMISSAO(:PEDIDO, :PRODUTO, :TABELA) FROM DUAL",
              {{"PEDIDO", CampoPedido("SEQUENCIAL_PEDIDO")},
               {"PRODUTO", sequencial_produto},
               {"TABELA", CampoItem(*this, "SEQUENCIAL_TABELA_PRECO")}});
    const bool comTipo = !c.empty() && !c[1].IsNullOrEmpty();
    // The warning needs all of these together: the general setting at zero, an agent with a
    // commission type, a composition other than "R", and no percentage from the function. The
    // abort comes before the item is changed.
    if (!c.empty() && Numero(c[0]) == 0 && comTipo && rtl::VarToStr(c[2]) != "R" &&
        comissao.IsNullOrEmpty()) {
        Aviso("Verifique a configuração do Tipo de Comissão do Agente: !");
        rtl::Abort();
    }
    EditaItem();
    // The computed commission fills a new item or an empty field; a percentage already on an item
    // under edit is not overwritten.
    if (Inserindo() || CampoItem(*this, "COMISSAO").IsNullOrEmpty()) {
        GravaItem(*this, "COMISSAO", comissao);
        OldComissao = Numero(comissao);
    } else {
        OldComissao = Numero(comissao);
    }
    mostra();
}

// Compares a new percentage with OldComissao, which ExibeComissao sets, and reports a refusal
// through the return value, not by aborting. Without a parameter row, or for an employee who may
// not see commissions, there is no restriction here.
bool TF_DigitacaoPedidoDetalheProduto::ValidaPermissaoUsuario(double novoPercentualComissao) {
    if (!Q_Parametro_Funcionario.Active() || Q_Parametro_Funcionario.IsEmpty())
        return true;
    if (Numero(Q_Parametro_Funcionario.FieldByName("PERMITE_VISUALIZAR_COMISSAO").Value()) != 1)
        return true;
    // Mode 0 forbids lowering and mode 1 forbids raising; other values allow both. From 5, mode 0
    // refuses 4 and accepts 6, mode 1 does the reverse, and an unchanged 5 passes in either.
    const double modo =
        Numero(Q_Parametro_Funcionario.FieldByName("MODO_ALTERACAO_COMISSAO").Value());
    if (modo == 0 && novoPercentualComissao < OldComissao) {
        Informacao("Usuário não possui permissão para reduzir o percentual de comissão!");
        return false;
    }
    if (modo == 1 && novoPercentualComissao > OldComissao) {
        Informacao("Usuário não possui permissão para aumentar o percentual de comissão!");
        return false;
    }
    return true;
}

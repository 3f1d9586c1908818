// The order's items: the item list Q_Item_Pedido with its computed columns
// and writing statements, the gross weight, the grid, the add, change and
// remove actions through the item dialog, and the dataset events of the list.

#include <initializer_list>
#include <string>
#include <string_view>

#include "framework/global/Controls.h"
#include "framework/global/Lookups.h"
#include "framework/global/TelaEmCodigo.h"
#include "orders/entry/U_DigitacaoPedido.h"
#include "orders/entry/detail/U_DigitacaoPedidoDetalhe.h"
#include "platform/db/Database.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Math.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"

using namespace velta;
using namespace velta::ui;
using velta::framework::Coloca;
using velta::framework::Linhas;

namespace {

// The columns every writing statement of an item shares.
constexpr const char* kInsereItem =
    "INSERT /*PRG#270*/ INTO VELTA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PRODUTO,"
    " SEQUENCIAL_PEDIDO, QUANTIDADE, VALOR_UNITARIO, VALOR_UNITARIO_TABELA, ACRESCIMO_FINANCEIRO,"
    " DESCONTO, TIPO_UNIDADE_MEDIDA, MODO_EMBARQUE, PRECO_CUSTO, EXPEDIDO, PESO_MINIMO_EXPEDICAO,"
    " COMISSAO, QUANTIDADE_ORIGINAL, PERMITE_CARREGAR_PRODUCAO_DIA, PESO_BRUTO,"
    " SEQUENCIAL_PRODUTO_FATURAMENTO, UNIDADE_MEDIDA_FATURAMENTO, QUANTIDADE_FATURAMENTO,"
    " VALOR_UNITARIO_FATURAMENTO, DESATIVAR_CONTRATO, ID_ORDEM_VENDA, LIMITE_CREDITO_CLIENTE,"
    " ID_DESTINO_ABATE, PESO_MINIMO_NEGOCIADO, VALOR_UNITARIO_MINIMO, CODIGO_ITEM_PEDIDO_CLIENTE,"
    " CODIGO_PRODUTO_CLIENTE, QUANTIDADE_AUXILIAR, OBSERVACAO, PESO_MEDIO_ESTOQUE,"
    " NUMERO_DRAWNBACK, ID_CAMPANHA_FIFO, SEQUENCIAL_TABELA_PRECO, PRODUTO_ENCOMENDA)"
    " VALUES (:SEQUENCIAL_ITEM_PEDIDO, :SEQUENCIAL_PRODUTO, :SEQUENCIAL_PEDIDO, :QUANTIDADE,"
    " :VALOR_UNITARIO, :VALOR_UNITARIO_TABELA, NVL(:ACRESCIMO_FINANCEIRO, 0), :DESCONTO,"
    " DECODE(:TIPO_UNIDADE_MEDIDA, 'UN', 'U', 'KG', 'P', :TIPO_UNIDADE_MEDIDA), :MODO_EMBARQUE,"
    " :PRECO_CUSTO, :EXPEDIDO_ITEM, :PESO_MINIMO_EXPEDICAO, :COMISSAO, :QUANTIDADE,"
    " :PERMITE_CARREGAR_PRODUCAO_DIA, :PESO_BRUTO, :SEQUENCIAL_PRODUTO_FATURAMENTO,"
    " :UNIDADE_MEDIDA_FATURAMENTO, :QUANTIDADE_FATURAMENTO, :VALOR_UNITARIO_FATURAMENTO,"
    " NVL(:DESATIVAR_CONTRATO, 0), :ID_ORDEM_VENDA, :LIMITE_CREDITO_CLIENTE, :ID_DESTINO_ABATE,"
    " :PESO_MINIMO_NEGOCIADO, :VALOR_UNITARIO_MINIMO, :CODIGO_ITEM_PEDIDO_CLIENTE,"
    " :CODIGO_PRODUTO_CLIENTE, :QUANTIDADE_AUXILIAR, :OBSERVACAO, :PESO_MEDIO_ESTOQUE,"
    " :NUMERO_DRAWNBACK, :ID_CAMPANHA_FIFO, :SEQUENCIAL_TABELA_PRECO, :PRODUTO_ENCOMENDA)";

// Builds the update of one item. The row is found by the OLD_ value of its key, and the DECODE
// turns the units that the list shows, 'UN' and 'KG', back into the stored 'U' and 'P'; any other
// value goes through as it is. comComissao decides whether the statement also writes COMISSAO. A
// column added here needs a field or parameter of the same name wherever the statement is used.
std::string AlteraItem(bool comComissao) {
    // The literals are wrapped in a std::string first because the conditional piece is a plain
    // character pointer, and two pointers cannot be joined with +.
    return std::string(
               "UPDATE /*PRG#270*/ VELTA_VEN.ITEM_PEDIDO SET SEQUENCIAL_PRODUTO = "
               ":SEQUENCIAL_PRODUTO,"
               " QUANTIDADE = :QUANTIDADE, VALOR_UNITARIO = :VALOR_UNITARIO,"
               " VALOR_UNITARIO_TABELA = :VALOR_UNITARIO_TABELA,"
               " ACRESCIMO_FINANCEIRO = NVL(:ACRESCIMO_FINANCEIRO, 0), DESCONTO = :DESCONTO,"
               " TIPO_UNIDADE_MEDIDA = DECODE(:TIPO_UNIDADE_MEDIDA, 'UN', 'U', 'KG', 'P',"
               " :TIPO_UNIDADE_MEDIDA), MODO_EMBARQUE = :MODO_EMBARQUE, PRECO_CUSTO = :PRECO_CUSTO,"
               " EXPEDIDO = :EXPEDIDO_ITEM, PESO_MINIMO_EXPEDICAO = :PESO_MINIMO_EXPEDICAO,"
               " PERMITE_CARREGAR_PRODUCAO_DIA = :PERMITE_CARREGAR_PRODUCAO_DIA, PESO_BRUTO = "
               ":PESO_BRUTO,"
               " SEQUENCIAL_PRODUTO_FATURAMENTO = :SEQUENCIAL_PRODUTO_FATURAMENTO,"
               " UNIDADE_MEDIDA_FATURAMENTO = :UNIDADE_MEDIDA_FATURAMENTO,"
               " QUANTIDADE_FATURAMENTO = :QUANTIDADE_FATURAMENTO,"
               " VALOR_UNITARIO_FATURAMENTO = :VALOR_UNITARIO_FATURAMENTO,"
               " DESATIVAR_CONTRATO = NVL(:DESATIVAR_CONTRATO, 0), ID_ORDEM_VENDA = "
               ":ID_ORDEM_VENDA,"
               " LIMITE_CREDITO_CLIENTE = :LIMITE_CREDITO_CLIENTE, ID_DESTINO_ABATE = "
               ":ID_DESTINO_ABATE,"
               " PESO_MINIMO_NEGOCIADO = :PESO_MINIMO_NEGOCIADO,"
               " VALOR_UNITARIO_MINIMO = :VALOR_UNITARIO_MINIMO,"
               " CODIGO_ITEM_PEDIDO_CLIENTE = :CODIGO_ITEM_PEDIDO_CLIENTE,"
               " CODIGO_PRODUTO_CLIENTE = :CODIGO_PRODUTO_CLIENTE,"
               " QUANTIDADE_AUXILIAR = :QUANTIDADE_AUXILIAR, OBSERVACAO = :OBSERVACAO,"
               " PESO_MEDIO_ESTOQUE = :PESO_MEDIO_ESTOQUE, NUMERO_DRAWNBACK = :NUMERO_DRAWNBACK,"
               " SEQUENCIAL_TABELA_PRECO = :SEQUENCIAL_TABELA_PRECO,"
               " PRODUTO_ENCOMENDA = :PRODUTO_ENCOMENDA, DATA_VALIDADE = :DATA_VALIDADE,"
               " QUANTIDADE_PESO_BRUTO = :QUANTIDADE_PESO_BRUTO,"
               " QUANTIDADE_EXPEDIDO = :QUANTIDADE_EXPEDIDO, QUANTIDADE_PESO = :QUANTIDADE_PESO") +
           (comComissao ? ", COMISSAO = :COMISSAO" : "") +
           " WHERE SEQUENCIAL_ITEM_PEDIDO = :OLD_SEQUENCIAL_ITEM_PEDIDO";
}

}  // namespace

// Prepares the two queries of the list, their writing statements and their events, but opens
// nothing: ReabreItens sets the order key and opens them. Totals, weights and descriptions are
// computed by the select and appear in no writing statement, so after a write they are current
// only once the list is read again. The OVER () totals repeat the same order-wide sum on each row
// and count cancelled items as zero.
void TF_DigitacaoPedidoDetalhe::MontaDatasetsItens() {
    for (db::Query* q : {&Q_Item_Pedido, &Q_Peso})
        q->SetDatabaseName("Data_Base");
    // The average weight of an item: its own, else the product's net weight.
    Linhas(
        Q_Item_Pedido.SQL(),
        {"SELECT /*PRG#270*/ Q.*,",
         "       ROW_NUMBER() OVER (ORDER BY Q.SEQUENCIAL_ITEM_PEDIDO) - 1 NUM_LINHA,",
         "       SUM(CASE WHEN NVL(Q.ROTULO, 'X') <> 'CANCELADO' THEN Q.VALOR_TOTAL ELSE 0 END) "
         "OVER ()",
         "         VALOR_TOTAL_GERAL_PEDIDO,",
         "       SUM(CASE WHEN NVL(Q.ROTULO, 'X') <> 'CANCELADO' THEN Q.QUANTIDADE_ITEM_FATOR ELSE "
         "0 END)",
         "         OVER () TOTAL_QUANTIDADE_ITEM,",
         "       SUM(CASE WHEN NVL(Q.ROTULO, 'X') <> 'CANCELADO' THEN NVL(Q.PRODUTO_ENCOMENDA, 0) "
         "ELSE 0 END)",
         "         OVER () TOTAL_PRODUTO_ENCOMENDA",
         "  FROM (SELECT IT.SEQUENCIAL_ITEM_PEDIDO, IT.SEQUENCIAL_PEDIDO, IT.SEQUENCIAL_PRODUTO,",
         "               ROUND(IT.QUANTIDADE, 3) QUANTIDADE, ROUND(IT.QUANTIDADE_ORIGINAL, 3) "
         "QUANTIDADE_ORIGINAL,",
         "               DECODE(IT.TIPO_UNIDADE_MEDIDA, 'U', 'UN', 'P', 'KG', "
         "IT.TIPO_UNIDADE_MEDIDA)",
         "                 TIPO_UNIDADE_MEDIDA,",
         "               DECODE(IT.TIPO_UNIDADE_MEDIDA, 'U', 'UNIDADE', 'P', 'QUILOS') "
         "DESC_UNIDADE,",
         "               IT.VALOR_UNITARIO, IT.VALOR_UNITARIO_TABELA, IT.VALOR_UNITARIO_MINIMO,",
         "               IT.PESO_MINIMO_NEGOCIADO, IT.ACRESCIMO_FINANCEIRO, IT.DESCONTO, "
         "IT.DATA_VALIDADE,",
         "               IT.MODO_EMBARQUE, NVL(IT.EXPEDIDO, 0) EXPEDIDO_ITEM, "
         "IT.QUANTIDADE_EXPEDIDO,",
         "               IT.QUANTIDADE_PESO, IT.QUANTIDADE_PESO_BRUTO, IT.PESO_MEDIO_ESTOQUE,",
         "               IT.PRECO_CUSTO, IT.COMISSAO, IT.PESO_MINIMO_EXPEDICAO,",
         "               IT.PERMITE_CARREGAR_PRODUCAO_DIA,",
         "               DECODE(IT.PERMITE_CARREGAR_PRODUCAO_DIA, 1, 'Sim', 'Não') "
         "SITUACAO_PERMITE_CARREGAR,",
         "               IT.SEQUENCIAL_PRODUTO_FATURAMENTO, IT.UNIDADE_MEDIDA_FATURAMENTO,",
         "               IT.QUANTIDADE_FATURAMENTO, IT.VALOR_UNITARIO_FATURAMENTO, "
         "IT.DESATIVAR_CONTRATO,",
         "               IT.ID_CONTRATO, IT.ID_TABELA_PCP, IT.ID_ORDEM_VENDA, OV.DESCRICAO "
         "DESC_ORDEM_VENDA,",
         "               IT.ID_DESTINO_ABATE, DA.DESCRICAO DESCRICAO_DESTINO_ABATE, "
         "IT.LIMITE_CREDITO_CLIENTE,",
         "               IT.CODIGO_ITEM_PEDIDO_CLIENTE, IT.CODIGO_PRODUTO_CLIENTE, "
         "IT.QUANTIDADE_AUXILIAR,",
         "               IT.OBSERVACAO, IT.NUMERO_DRAWNBACK, NVL(IT.ID_CAMPANHA_FIFO, 0) "
         "ID_CAMPANHA_FIFO,",
         "               CF.DESCRICAO DESCRICAO_CAMPANHA, IT.PRODUTO_ENCOMENDA, IT.ROTULO,",
         "               IT.VALOR_UNITARIO_US,",
         "               NVL(IT.VALOR_UNITARIO_US, 0) - NVL(IT.ACRESCIMO_FINANCEIRO, 0) * "
         "NVL(IT.QUANTIDADE, 0)",
         "                 VALOR_TOTAL_US,",
         "               NVL(IT.QUANTIDADE_CORTE, 0) QUANTIDADE_CORTE, IT.QUANTIDADE_RESGATADA, "
         "IT.DATA_CORTE,",
         "               IT.USUARIO_CORTE, IT.JUSTIFICATIVA_CORTE, IT.DATA_DESCARTE, "
         "IT.USUARIO_DESCARTE,",
         "               NVL(IT.TRAVA_QTDE_ITEM_REFATURADO, 0) TRAVA_QTDE_ITEM_REFATURADO,",
         "               VELTA_VEN.PKG_ITEM_PEDIDO.CALCULAR_VALOR_TOTAL(IT.EXPEDIDO, "
         "IT.TIPO_UNIDADE_MEDIDA,",
         "                   IT.QUANTIDADE_PESO, IT.VALOR_UNITARIO, IT.QUANTIDADE_EXPEDIDO, "
         "IT.QUANTIDADE,",
         "                   IT.PESO_MEDIO_ESTOQUE, PR.CODIGO_UNIDADE_PESO, "
         "PR.CODIGO_UNIDADE_MEDIDA,",
         "                   PR.PESO_LIQUIDO, CFG.CODIGO_PAIS_EMPRESA, :V_INDICE_DOLAR,",
         "                   CFG.MOEDA_ESTRANGEIRA1, 2) VALOR_TOTAL,",
         "               (SELECT COUNT(1) FROM VELTA_VEN.ITEM_PEDIDO_LOTE L",
         "                 WHERE L.SEQUENCIAL_ITEM_PEDIDO = IT.SEQUENCIAL_ITEM_PEDIDO) EXPEDIDO,",
         "               CASE WHEN NVL(PR.CODIGO_UNIDADE_PESO, PR.CODIGO_UNIDADE_MEDIDA) = 'KG' "
         "THEN PR.PESO_LIQUIDO",
         "                    ELSE PR.PESO_LIQUIDO / NULLIF(PR.QUANTIDADE_EMBALAGEM, 0) END "
         "PESO_BRUTO,",
         "               NVL(PR.CODIGO_UNIDADE_PESO, PR.CODIGO_UNIDADE_MEDIDA) "
         "CODIGO_UNIDADE_MEDIDA,",
         "               CASE WHEN IT.EXPEDIDO = 1 AND IT.QUANTIDADE_PESO > 0 THEN "
         "IT.QUANTIDADE_PESO",
         "                    WHEN IT.TIPO_UNIDADE_MEDIDA = 'U'",
         "                    THEN NVL(IT.QUANTIDADE, 0) * NVL(IT.PESO_MEDIO_ESTOQUE, "
         "NVL(PR.PESO_LIQUIDO, 0))",
         "                    ELSE NVL(IT.QUANTIDADE, 0) END PESO_ITEM,",
         "               CASE WHEN IT.EXPEDIDO = 1 THEN NVL(NULLIF(IT.QUANTIDADE_EXPEDIDO, 0), "
         "IT.QUANTIDADE)",
         "                    WHEN IT.TIPO_UNIDADE_MEDIDA = 'U' THEN NVL(IT.QUANTIDADE, 1)",
         "                    WHEN IT.QUANTIDADE / NULLIF(NVL(IT.PESO_MEDIO_ESTOQUE, "
         "NVL(PR.PESO_LIQUIDO, 0)), 0) >= 1",
         "                    THEN ROUND(IT.QUANTIDADE / NVL(IT.PESO_MEDIO_ESTOQUE, "
         "NVL(PR.PESO_LIQUIDO, 0)))",
         "                    ELSE 1 END QUANTIDADE_ITEM,",
         "               VELTA_VEN.PKG_ITEM_PRECO.CALCULA_FATOR(",
         "                   NVL(IT.SEQUENCIAL_TABELA_PRECO, P.SEQUENCIAL_TABELA_PRECO), "
         "IT.SEQUENCIAL_PRODUTO,",
         "                   CASE WHEN IT.EXPEDIDO = 1 THEN NVL(NULLIF(IT.QUANTIDADE_EXPEDIDO, 0), "
         "IT.QUANTIDADE)",
         "                        WHEN IT.TIPO_UNIDADE_MEDIDA = 'U' THEN NVL(IT.QUANTIDADE, 0)",
         "                        ELSE IT.QUANTIDADE /",
         "                             NULLIF(NVL(IT.PESO_MEDIO_ESTOQUE, NVL(PR.PESO_LIQUIDO, 0)), "
         "0) END)",
         "                 QUANTIDADE_ITEM_FATOR,",
         "               TO_CHAR(0, 'FM0.0000') PRECO_MINIMO,",
         "               NVL(IT.PESO_MEDIO_ESTOQUE, PR.PESO_LIQUIDO) PESO_MEDIO,",
         "               PR.CODIGO_PRODUTO, PR.NOME, PR.SEQUENCIAL_LINHA, PR.TIPO_CLASSIFICACAO,",
         "               PR.QUANTIDADE_EMBALAGEM, PR.PESO_LIQUIDO, PR.CODIGO_MATERIAL,",
         "               UMP.DESCRICAO DESC_UNIDADE_PRODUTO,",
         "               PF.CODIGO_PRODUTO CODIGO_PRODUTO_FATURAMENTO, PF.NOME "
         "NOME_PRODUTO_FATURAMENTO,",
         "               UMF.DESCRICAO DESC_UNIDADE_MEDIDA_FAT,",
         "               NVL(IT.QUANTIDADE_FATURAMENTO, 0) * NVL(IT.VALOR_UNITARIO_FATURAMENTO, 0)",
         "                 VALOR_TOTAL_FATURAMENTO,",
         "               NVL(IT.SEQUENCIAL_TABELA_PRECO, P.SEQUENCIAL_TABELA_PRECO) "
         "SEQUENCIAL_TABELA_PRECO,",
         "               TP.NUMERO_TABELA, TP.DESCRICAO DESCRICAO_TABELA, 0 UNIDADES_VENDIDAS",
         "          FROM VELTA_VEN.ITEM_PEDIDO IT",
         "          JOIN VELTA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = IT.SEQUENCIAL_PEDIDO",
         "          JOIN VELTA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = IT.SEQUENCIAL_PRODUTO",
         "          LEFT JOIN VELTA_VEN.PRODUTO PF ON PF.SEQUENCIAL_PRODUTO = "
         "IT.SEQUENCIAL_PRODUTO_FATURAMENTO",
         "          LEFT JOIN VELTA_VEN.CAMPANHA_FIFO CF ON CF.ID_CAMPANHA_FIFO = "
         "IT.ID_CAMPANHA_FIFO",
         "          LEFT JOIN VELTA_MAT.UNIDADE_MEDIDA UMF ON UMF.CODIGO_UNIDADE_MEDIDA = "
         "IT.UNIDADE_MEDIDA_FATURAMENTO",
         "          LEFT JOIN VELTA_MAT.UNIDADE_MEDIDA UMP ON UMP.CODIGO_UNIDADE_MEDIDA = "
         "PR.CODIGO_UNIDADE_MEDIDA",
         "          LEFT JOIN VELTA_PEC.DESTINO_ABATE DA ON DA.ID_DESTINO_ABATE = "
         "IT.ID_DESTINO_ABATE",
         "          LEFT JOIN VELTA_VEN.ORDEM_VENDA OV ON OV.ID_ORDEM_VENDA = IT.ID_ORDEM_VENDA",
         "          LEFT JOIN VELTA_VEN.TABELA_PRECO TP",
         "            ON TP.SEQUENCIAL_TABELA_PRECO = NVL(IT.SEQUENCIAL_TABELA_PRECO, "
         "P.SEQUENCIAL_TABELA_PRECO)",
         "         CROSS JOIN VELTA.CONFIG_VELTA CFG",
         "         WHERE IT.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO",
         "           AND IT.SEQUENCIAL_ITEM_PEDIDO > 0) Q",
         " ORDER BY Q.SEQUENCIAL_ITEM_PEDIDO"});
    // The insert binds :QUANTIDADE twice, to QUANTIDADE and to QUANTIDADE_ORIGINAL, and the update
    // never touches the second. An item entered with 100 and later changed to 80 therefore shows
    // 80 with an original quantity of 100. ID_CAMPANHA_FIFO is likewise written by the insert
    // alone.
    UpdQ_Item_Pedido.InsertSQL().SetText(kInsereItem);
    // The update used by the cache leaves COMISSAO out, so an ordinary change of an item keeps the
    // stored commission. Only Q_UpdateItemPedido, set next, carries it, and whoever runs that
    // statement must supply the value.
    UpdQ_Item_Pedido.ModifySQL().SetText(AlteraItem(false));
    Q_UpdateItemPedido.SetText(AlteraItem(true));
    UpdQ_Item_Pedido.DeleteSQL().SetText(
        "DELETE /*PRG#270*/ FROM VELTA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = "
        ":OLD_SEQUENCIAL_ITEM_PEDIDO");
    // The select joins many tables and computes columns, so the list cannot write itself; its
    // changes go through the three statements of the update object. With cached updates on, a post
    // or delete stays in memory until ApplyUpdates sends it, and CancelUpdates can still drop it.
    Q_Item_Pedido.SetUpdateObject(&UpdQ_Item_Pedido);
    Q_Item_Pedido.SetCachedUpdates(true);

    // Items in 'P' count their quantity as weight; the others multiply it by the product's net
    // weight, divided by the package quantity when the product's unit is not 'KG'. Ten units of a
    // product with net weight 24 and package quantity 12 give 10 * (24 / 12) = 20. A zero package
    // quantity makes the division null and the item counts as 0, and an order without items yields
    // 0 instead of null. Cancelled items are left out.
    Linhas(
        Q_Peso.SQL(),
        {"SELECT /*PRG#270*/ NVL(SUM(CASE WHEN IT.TIPO_UNIDADE_MEDIDA = 'P' THEN "
         "NVL(IT.QUANTIDADE, 0)",
         "       ELSE NVL(IT.QUANTIDADE, 0) *",
         "            NVL(CASE WHEN NVL(PR.CODIGO_UNIDADE_PESO, PR.CODIGO_UNIDADE_MEDIDA) = 'KG'",
         "                     THEN PR.PESO_LIQUIDO",
         "                     ELSE PR.PESO_LIQUIDO / NULLIF(PR.QUANTIDADE_EMBALAGEM, 0) END, 0)",
         "       END), 0) PESO_BRUTO", "  FROM VELTA_VEN.ITEM_PEDIDO IT",
         "  JOIN VELTA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = IT.SEQUENCIAL_PRODUTO",
         " WHERE IT.SEQUENCIAL_PEDIDO = :sequencial_pedido AND IT.SEQUENCIAL_ITEM_PEDIDO > 0",
         "   AND NVL(IT.ROTULO, 'X') <> 'CANCELADO'"});
    // The lookup by FindField makes the format optional: if the select no longer returned the
    // column, the query would still open.
    Q_Peso.AfterOpen = [this](db::Dataset& d) {
        if (db::Field* f = d.FindField("PESO_BRUTO"))
            f->SetDisplayFormat("#,###,###,##0.000");
    };

    // BeforeOpen has to be connected before the first opening, because it fills V_INDICE_DOLAR, a
    // parameter that ReabreItens does not set. The remaining handlers hold the rules for
    // inserting, posting and deleting, so they apply whichever form drives the list.
    Q_Item_Pedido.BeforeOpen = [this](db::Dataset& d) { Q_Item_PedidoBeforeOpen(d); };
    Q_Item_Pedido.AfterOpen = [this](db::Dataset& d) { Q_Item_PedidoAfterOpen(d); };
    Q_Item_Pedido.BeforeInsert = [this](db::Dataset& d) { Q_Item_PedidoBeforeInsert(d); };
    Q_Item_Pedido.AfterInsert = [this](db::Dataset& d) { Q_Item_PedidoAfterInsert(d); };
    Q_Item_Pedido.BeforePost = [this](db::Dataset& d) { Q_Item_PedidoBeforePost(d); };
    Q_Item_Pedido.AfterPost = [this](db::Dataset& d) { Q_Item_PedidoAfterPost(d); };
    Q_Item_Pedido.BeforeDelete = [this](db::Dataset& d) { Q_Item_PedidoBeforeDelete(d); };
    Q_Item_Pedido.AfterDelete = [this](db::Dataset& d) { Q_Item_PedidoAfterDelete(d); };
    Q_Item_Pedido.AfterScroll = [this](db::Dataset& d) { Q_Item_PedidoAfterScroll(d); };
}

// Builds the product page in code: the button panel on the left, the message panel at the bottom,
// the grid in the remaining space and its popup menu. It only places and connects controls; which
// buttons are usable is decided later, on each move through the list, by Q_Item_PedidoAfterScroll.
void TF_DigitacaoPedidoDetalhe::MontaItens() {
    Coloca(Panel2, Tab_Produto, 0, 0, 130, 360);
    Panel2.SetAlign(Align::alLeft);
    Panel2.SetBevelOuter(BevelCut::bvNone);
    struct Botao {
        SpeedButton* botao;
        const char* legenda;
        const char* dica;
    };
    // Running top of the button column. Six buttons at steps of 28 start at 4 and leave topo at
    // 172, so the first group box lands at 176 and ends at 246, and the second starts at 252. A
    // button added to the table pushes both boxes down without further changes.
    int topo = 4;
    for (const Botao& b :
         {Botao{&B_Adiciona, "Adiciona", "Inclui Itens Pedido"},
          Botao{&B_Altera, "Altera", "Altera Itens Pedido"},
          Botao{&B_Exclui, "Exclui", "Exclui Itens Pedido"},
          Botao{&btnListaCortesProdutos, "Lista Cortes", "Lista de Cortes de Produtos"},
          Botao{&btnCortarProdutoPedido, "Cortar", "Cortar Produto"},
          Botao{&btnLiberarPrecoVenda, "Liberar Preço", "Liberar Preço de Venda"}}) {
        Coloca(*b.botao, Panel2, 4, topo, 120, 25);
        b.botao->SetCaption(b.legenda);
        b.botao->SetHint(b.dica);
        b.botao->SetShowHint(true);
        topo += 28;
    }
    B_Adiciona.OnClick = Bind(this, &TF_DigitacaoPedidoDetalhe::B_AdicionaClick);
    B_Altera.OnClick = Bind(this, &TF_DigitacaoPedidoDetalhe::B_AlteraClick);
    B_Exclui.OnClick = Bind(this, &TF_DigitacaoPedidoDetalhe::B_ExcluiClick);
    LigaCortes();
    Coloca(gbQuantidadeNegociada, Panel2, 2, topo + 4, 126, 70);
    gbQuantidadeNegociada.SetCaption("Quantidade Negociada Por Pedido (Mix de Produtos)");
    gbQuantidadeNegociada.SetVisible(false);
    Coloca(edtQuantidadePrevista, gbQuantidadeNegociada, 4, 18, 116, 21);
    Coloca(btnCalcular, gbQuantidadeNegociada, 4, 42, 116, 25);
    btnCalcular.SetCaption("&Calcular");
    // Stays off until AfterScroll finds at least one item in an order that works with the
    // negotiated quantity.
    btnCalcular.SetEnabled(false);
    Coloca(gbAdicionaItensBO, Panel2, 2, topo + 80, 126, 76);
    gbAdicionaItensBO.SetCaption("Boletim Ocorrência");
    gbAdicionaItensBO.SetVisible(false);
    Coloca(B_AdicionaItens, gbAdicionaItensBO, 4, 16, 116, 25);
    B_AdicionaItens.SetCaption("Adicionar Itens");
    Coloca(b_Composicao, gbAdicionaItensBO, 4, 44, 116, 25);
    b_Composicao.SetCaption("Composição");

    Coloca(pnlMensagemGrid, Tab_Produto, 130, 330, 1040, 22);
    pnlMensagemGrid.SetAlign(Align::alBottom);
    pnlMensagemGrid.SetBevelOuter(BevelCut::bvNone);
    pnlMensagemGrid.SetCaption("* Preço unitário venda menor que o preço mínimo permitido");
    // The panel starts hidden and is shown by the cell style handler when it meets an item priced
    // under its minimum. The gross weight label and value placed next are children of this panel,
    // so they appear and disappear with it.
    pnlMensagemGrid.SetVisible(false);
    Coloca(lblPesoBruto, pnlMensagemGrid, 600, 4, 80, 13);
    lblPesoBruto.SetCaption("Peso Bruto");
    Coloca(dbPesoBruto, pnlMensagemGrid, 684, 4, 120, 13);
    dbPesoBruto.SetDataSource(&DS_Peso);
    dbPesoBruto.SetDataField("PESO_BRUTO");

    Coloca(cxGridItens, Tab_Produto, 130, 0, 1040, 330);
    cxGridItens.SetAlign(Align::alClient);
    cxGridItens.SetPopupMenu(&PopupMenu5);
    cxGridItensDBTV.SetDataSource(&DSQ_Item_Pedido);
    cxGridItensDBTV.SetKeyFieldNames("SEQUENCIAL_ITEM_PEDIDO");
    // The grid is for viewing only: changes go through the item dialog, so that saving the order,
    // the cache and the reopening of the list keep their order.
    cxGridItensDBTV.SetEditing(false);
    struct Coluna {
        const char* campo;
        const char* legenda;
        bool visivel;
    };
    // Hidden columns are needed too. The cell style handler reads ROTULO, QUANTIDADE,
    // QUANTIDADE_CORTE and SEQUENCIAL_ITEM_PEDIDO through the grid, and a column missing here
    // reads as null there, which silently turns off the colour or the price check that depends on
    // it.
    for (const Coluna& c :
         {Coluna{"CODIGO_PRODUTO", "Produto", true}, Coluna{"NOME", "Descrição", true},
          Coluna{"DATA_VALIDADE", "Validade", true}, Coluna{"UNIDADES_VENDIDAS", "Nº Itens", false},
          Coluna{"QUANTIDADE_ITEM", "Quantidade", true}, Coluna{"PESO_ITEM", "Peso", true},
          Coluna{"TIPO_UNIDADE_MEDIDA", "Und", true}, Coluna{"VALOR_UNITARIO", "Unitário", true},
          Coluna{"PRECO_MINIMO", "Preço Mínimo", false}, Coluna{"VALOR_TOTAL", "Total", true},
          Coluna{"QUANTIDADE_ORIGINAL", "Qtde Original", true},
          Coluna{"QUANTIDADE_EXPEDIDO", "Unidade", false}, Coluna{"NUMERO_TABELA", "Código", false},
          Coluna{"DESCRICAO_TABELA", "Tabela de Preço", false},
          Coluna{"SEQUENCIAL_ITEM_PEDIDO", "Item", false}, Coluna{"ROTULO", "Rótulo", false},
          Coluna{"QUANTIDADE", "Qtde", false}, Coluna{"QUANTIDADE_CORTE", "Qtde Corte", false}}) {
        // The field name completes the component name, so a field may be listed only once if the
        // names are to stay distinct.
        GridColumn& coluna = cxGridItensDBTV.CreateColumn(std::string("cxGridItensDBTV") + c.campo);
        coluna.SetFieldName(c.campo);
        coluna.SetCaption(c.legenda);
        coluna.SetVisible(c.visivel);
        coluna.SetEditing(false);
    }
    // The footer lookups use the returned column without a null test, so each field named here
    // must also be in the column table above.
    cxGridItensDBTV.ColumnByFieldName("PESO_ITEM")
        ->SetFooterSummary(SummaryKind::skSum, "###,##0.000");
    // VALOR_TOTAL is not zeroed for cancelled items in the select, whereas
    // VALOR_TOTAL_GERAL_PEDIDO skips them, so the two figures can differ in an order with
    // cancelled items.
    cxGridItensDBTV.ColumnByFieldName("VALOR_TOTAL")
        ->SetFooterSummary(SummaryKind::skSum, "###,##0.00");
    // For an item in 'P' that is not yet shipped, QUANTIDADE_ITEM is an estimate made by the
    // select: quantity divided by average weight, rounded, and never below 1. With an average
    // weight of 20, a quantity of 45 gives 2.25 and counts as 2, and a quantity of 10 gives 0.5
    // and counts as 1.
    cxGridItensDBTV.ColumnByFieldName("QUANTIDADE_ITEM")
        ->SetFooterSummary(SummaryKind::skSum, "###,##0");
    cxGridItensDBTV.ColumnByFieldName("QUANTIDADE_ORIGINAL")
        ->SetFooterSummary(SummaryKind::skSum, "###,##0.000");
    cxGridItensDBTV.ColumnByFieldName("UNIDADES_VENDIDAS")
        ->SetFooterSummary(SummaryKind::skSum, ",##0");
    cxGridItensDBTV.OnGetContentStyle = [this](GridTableView&, int registro, GridColumn*,
                                               CellStyle& estilo) {
        cxGridItensDBTVCustomDrawCell(registro, estilo);
    };
    // A double click obeys the state of the change button, so the rules of AfterScroll hold for
    // the mouse as well and need no second copy here.
    cxGridItensDBTV.OnCellDblClick = [this](GridTableView&, GridColumn&) {
        if (B_Altera.Enabled())
            B_AlteraClick(&B_Altera);
    };
    cxGridItens.CreateLevel(&cxGridItensDBTV, "cxGridItensLevel1");

    struct Item {
        MenuItem* item;
        const char* legenda;
    };
    // The order of this table is the order of the menu, and a caption of "-" makes a separator
    // line.
    for (const Item& i :
         {Item{&Adiciona2, "&Adiciona"}, Item{&Modifica2, "&Modifica"}, Item{&Exclui2, "Exclui"},
          Item{&N3, "-"}, Item{&ListadeCortesdeProdutos1, "Lista de Cortes de Produtos"},
          Item{&CortarProduto1, "Cortar Produto"}, Item{&N4, "-"},
          Item{&IncluirProdutoBoletim1, "Incluir Produto do Boletim Ocorrência"},
          Item{&IncluirProdutoComposicao1, "Incluir Produto Composição"}}) {
        i.item->SetCaption(i.legenda);
        PopupMenu5.Add(i.item);
    }
    Adiciona2.SetShortCut(ShortCut(VK_INSERT, 0));
    Modifica2.SetShortCut(ShortCut(VK_RETURN, ssCtrl));
    Exclui2.SetShortCut(ShortCut(VK_DELETE, ssCtrl));
    // The menu items keep their own enabled state, which AfterScroll does not set, so the matching
    // button is asked before its handler is called. Without the test the Insert key could add an
    // item to a closed order.
    Adiciona2.OnClick = [this](Component*) {
        if (B_Adiciona.Enabled())
            B_AdicionaClick(&B_Adiciona);
    };
    Exclui2.OnClick = [this](Component*) {
        if (B_Exclui.Enabled())
            B_ExcluiClick(&B_Exclui);
    };
    for (MenuItem* m : {&ListadeCortesdeProdutos1, &CortarProduto1, &IncluirProdutoBoletim1,
                        &IncluirProdutoComposicao1})
        m->SetEnabled(false);
}

// ---- opening the list ---------------------------------------------------------

void TF_DigitacaoPedidoDetalhe::ReabreItens() {
    // Reads the list and the weight again for the current order. The parameters are set while the
    // queries are closed, and the opening runs BeforeOpen and AfterOpen, which add the index
    // parameter and the formats. Both queries are reopened together, since otherwise the weight
    // would still be that of the items before the change. The cursor does not keep its row, so a
    // caller that needs it must locate the item again.
    const rtl::Variant pedido = Pedido().FieldByName("SEQUENCIAL_PEDIDO").Value();
    Q_Item_Pedido.Close();
    Q_Item_Pedido.ParamByName("SEQUENCIAL_PEDIDO").SetValue(pedido);
    Q_Item_Pedido.Open();
    Q_Peso.Close();
    Q_Peso.ParamByName("sequencial_pedido").SetValue(pedido);
    Q_Peso.Open();
}

// Supplies the index that the select hands to CALCULAR_VALOR_TOTAL. It is passed on only when the
// configured country code is "5860"; for other codes the parameter is null.
void TF_DigitacaoPedidoDetalhe::Q_Item_PedidoBeforeOpen(db::Dataset& DataSet) {
    (void)DataSet;
    if (rtl::VarToStr(ValorConfiguracao("CODIGO_PAIS_EMPRESA")) == "5860") {
        Q_Item_Pedido.ParamByName("V_INDICE_DOLAR").SetAsFloat(CodigoIndiceTabelaPreco);
    } else {
        // The member is cleared as well as the parameter, so that an index left from earlier
        // cannot make AfterOpen choose the three-decimal format.
        CodigoIndiceTabelaPreco = 0;
        Q_Item_Pedido.ParamByName("V_INDICE_DOLAR").SetValue(rtl::Variant::Null());
    }
}

// Sets how the numbers are shown, not their values, and then runs the steps that need the loaded
// rows. Columns that the select does not return are skipped.
void TF_DigitacaoPedidoDetalhe::Q_Item_PedidoAfterOpen(db::Dataset& DataSet) {
    auto formato = [&DataSet](const char* campo, const char* mascara) {
        if (db::Field* f = DataSet.FindField(campo))
            f->SetDisplayFormat(mascara);
    };
    formato("DESCONTO", "#,###,###,##0.00");
    formato("VALOR_UNITARIO", "###,##0.0000");
    formato("VALOR_UNITARIO_FATURAMENTO", "###,##0.0000");
    for (const char* c : {"PRECO_CUSTO", "PESO_MINIMO_EXPEDICAO", "VALOR_TOTAL_FATURAMENTO"})
        formato(c, "###,##0.00");
    for (const char* c :
         {"QUANTIDADE_FATURAMENTO", "QUANTIDADE_AUXILIAR", "QUANTIDADE_EXPEDIDO", "PESO_ITEM"})
        formato(c, "###,###0.000");
    formato("QUANTIDADE_ITEM", "###,##0.#");
    const bool pais5860 = rtl::VarToStr(ValorConfiguracao("CODIGO_PAIS_EMPRESA")) == "5860";
    const std::string moeda = rtl::VarToStr(ValorConfiguracao("MOEDA_ESTRANGEIRA1"));
    // Three decimals need the country code, a non-zero index and a configured currency equal to
    // that index. The comparison is made on text: index 2 matches the setting "2" but not "2.0".
    // An index of 0 keeps two decimals even if the setting is "0".
    const bool tresDecimais = pais5860 && moeda == rtl::FloatToStr(CodigoIndiceTabelaPreco) &&
                              CodigoIndiceTabelaPreco != 0;
    formato("VALOR_TOTAL", tresDecimais ? "###,###0.000" : "#,###,###,##0.00");
    formato("VALOR_TOTAL_GERAL_PEDIDO", tresDecimais ? "###,##0.000" : "###,##0.00");
    // The list can be opened while the order list form does not exist, hence the null test before
    // its flag is read.
    if (F_DigitacaoPedido != nullptr && F_DigitacaoPedido->vExibirQtdeNegociadaMixProduto)
        calculaRestanteMix();
    atualizaPrecoMinimoItens();
}

// Last check before a new row exists. Abort raises an exception that stops the insert after the
// message has been shown, so AfterInsert does not run and takes no number from the sequence.
void TF_DigitacaoPedidoDetalhe::Q_Item_PedidoBeforeInsert(db::Dataset& DataSet) {
    (void)DataSet;
    db::Query& pedido = Pedido();
    if (pedido.FieldByName("SITUACAO_SINTEGRA").AsString() == "B") {
        MessageBox("Operação não permitida! O Cliente está com a Situação Bloqueado na Sefaz",
                   ".:: Advertência ::.", MB_OK | MB_ICONERROR);
        rtl::Abort();
    }
    // Tests the quantity held in the order's field, while B_AdicionaClick tests the text in the
    // edit box. This check therefore also covers inserts that do not start from the button.
    if (F_DigitacaoPedido->vExibirQtdeNegociadaMixProduto &&
        pedido.FieldByName("QUANTIDADE_PREVISTA").AsFloat() <= 0) {
        MessageBox(
            "Operação não permitida, foi utilizado Tabela de Preço que possui Quantidade Negociada "
            "por Pedido (Mix de Produtos) e não foi informado a Quantidade Prevista!",
            ".:: Advertência ::.", MB_OK | MB_ICONERROR);
        rtl::Abort();
    }
}

// Gives the new row its key and defaults. The key comes from the sequence right away, not at the
// time of writing, so the row can be identified while it is still being typed. A number taken for
// an insert that is then cancelled is not given back, which leaves gaps in the keys.
void TF_DigitacaoPedidoDetalhe::Q_Item_PedidoAfterInsert(db::Dataset& DataSet) {
    DataSet.FieldByName("SEQUENCIAL_ITEM_PEDIDO")
        .SetAsFloat(ProximoValorSequencia("velta_ven.SQ_ITEM_PEDIDO"));
    DataSet.FieldByName("SEQUENCIAL_PEDIDO")
        .SetValue(Pedido().FieldByName("SEQUENCIAL_PEDIDO").Value());
    // This is the stored code, while the select shows 'UN' for the same unit. The DECODE in the
    // writing statements accepts both, since 'UN' becomes 'U' and 'U' passes unchanged.
    DataSet.FieldByName("TIPO_UNIDADE_MEDIDA").SetAsString("U");
    for (const char* c : {"DESCONTO", "PRODUTO_ENCOMENDA", "PRECO_CUSTO", "DESATIVAR_CONTRATO"})
        DataSet.FieldByName(c).SetAsFloat(0);
    const bool manual =
        F_DigitacaoPedido->ProcessoSimplificadoExpedicaoManual != 0 || pnlNotaDevolucao.Visible();
    DataSet.FieldByName("MODO_EMBARQUE").SetAsString(manual ? "B" : "L");
    DataSet.FieldByName("PERMITE_CARREGAR_PRODUCAO_DIA")
        .SetAsFloat(rtl::VarToStr(ValorConfiguracao("CALCULO_FATURAMENTO")) == "METODO_J" ? 1 : 0);
    // The credit query is closed on each new item so that opening it reads fresh figures. Its SQL
    // text is not set here, and without a text there is nothing to open, so the query then stays
    // closed.
    Q_Credito_Cliente.Close();
    if (!Q_Credito_Cliente.SQL().Text().empty())
        Q_Credito_Cliente.Open();
}

// ---- removing an item -----------------------------------------------------------

void TF_DigitacaoPedidoDetalhe::Q_Item_PedidoBeforeDelete(db::Dataset& DataSet) {
    // The row is still current here, so what later steps need from it is saved now: its product
    // and, at the end, its value. After the delete the cursor stands on another item or on none.
    old_sequencial_produto = DataSet.FieldByName("SEQUENCIAL_PRODUTO").AsFloat();
    db::Params params;
    params.CreateParam("ITEM").SetValue(DataSet.FieldByName("SEQUENCIAL_ITEM_PEDIDO").Value());
    // The list's own database object is used so that these deletes join the transaction in which
    // the item is deleted.
    db::Database& banco = Q_Item_Pedido.GetDatabase();
    // Inside the transaction of the delete: the item, its export rows and its
    // distribution rows go together or not at all.
    banco.ExecSQL(
        "DELETE /*PRG#270*/ FROM VELTA_VEN.ITEM_PEDIDO_EXPORTACAO WHERE SEQUENCIAL_ITEM_PEDIDO = "
        ":ITEM",
        params);
    // Deleting no rows is not an error, so an item without distribution rows passes through as
    // well.
    banco.ExecSQL(
        "BEGIN DELETE /*PRG#270*/ FROM VELTA_VEN.PEDIDO_DISTRIBUICAO_REDE"
        " WHERE SEQUENCIAL_ITEM_PEDIDO = :ITEM; END;",
        params);
    // Kept for AfterDelete, which subtracts it from the order's total. Currency holds the amount
    // in decimal steps, so repeated subtractions do not gather binary rounding errors.
    valorItemExcluido_ = rtl::CurrencyOf(DataSet.FieldByName("VALOR_TOTAL").Value());
}

// Writes the delete, then brings the order's total and the client's credit into line. ApplyUpdates
// comes first on purpose: if it fails, the exception leaves the total untouched.
void TF_DigitacaoPedidoDetalhe::Q_Item_PedidoAfterDelete(db::Dataset& DataSet) {
    (void)DataSet;
    // The delete is written inside the caller's transaction; the cache is
    // emptied so that the caller's apply has nothing left to write.
    Q_Item_Pedido.ApplyUpdates();
    Q_Item_Pedido.CommitUpdates();
    // The order's total drops once the delete is written.
    db::Query& pedido = Pedido();
    if (db::Field* total = pedido.FindField("VALOR_TOTAL")) {
        // Remembers whether the user already had the order in edit. If so, the new total simply
        // joins that edit and is neither posted nor cancelled here. If not, the order is opened
        // for edit, posted and cleared from its cache, so it is not left with a pending change. An
        // order of 1000.00 that loses an item of 150.50 shows 849.50.
        const bool editando = PedidoEmEdicao();
        if (!editando)
            pedido.Edit();
        total->SetAsFloat((rtl::CurrencyOf(total->Value()) - valorItemExcluido_).ToDouble());
        if (db::Field* grade = pedido.FindField("VALOR_TOTAL_GRID"))
            grade->SetAsFloat(total->AsFloat());
        if (!editando) {
            pedido.Post();
            pedido.CommitUpdates();
        }
    }
    // Cleared once used, so the amount cannot be subtracted a second time.
    valorItemExcluido_ = rtl::Currency();
    HabilitaCondicaoPagamento();
    // Cleared before the call, so that atualizaCreditoCliente runs with the flag down.
    vExecutouAtualizacaoLimiteCredCliente = false;
    atualizaCreditoCliente();
}

// ---- the actions ------------------------------------------------------------------

void TF_DigitacaoPedidoDetalhe::TravaClienteAgente() {
    // An order that has items locks the fields and buttons that choose its client and agent; an
    // empty order frees them again. A closed list counts as empty, so callers reopen the list
    // before calling this.
    const bool temItens = Q_Item_Pedido.Active() && !Q_Item_Pedido.IsEmpty();
    for (DBEdit* e : {&DBEdit1, &DBEdit4}) {
        e->SetEnabled(!temItens);
        e->SetColor(temItens ? clMenu : clWindow);
    }
    B_Cliente.SetEnabled(!temItens);
    if (temItens) {
        b_representante.SetEnabled(false);
        realiza_consulta = false;
    } else {
        // The && binds before the ||, so types "S" and "G" get the button in any case. For other
        // types it is off only when the filter is "E" and the representative is typing: "E" with
        // vRepresentanteDigitando true is off for type "R" and on for type "S".
        b_representante.SetEnabled(!(vFiltro_digitacao_pedido == "E" && vRepresentanteDigitando) ||
                                   vTipoRepresentante == "S" || vTipoRepresentante == "G");
    }
}

namespace {

// The item dialog for one action, freed on every path.
class DialogoItem {
public:
    // The creation may yield no dialog, so callers must ask Existe() before they use the arrow
    // operator.
    explicit DialogoItem(TF_DigitacaoPedidoDetalhe& detalhe)
        : detalhe_(detalhe), dialogo_(detalhe.CriaDialogoItem()) {}
    // The objects live inside the try blocks of the actions, so the dialog is released before the
    // list is reopened, on the normal path and also before a catch block starts.
    ~DialogoItem() { detalhe_.LiberaDialogoItem(); }
    // A copy would release the same dialog twice.
    DialogoItem(const DialogoItem&) = delete;
    DialogoItem& operator=(const DialogoItem&) = delete;
    TF_DetailGrid5* operator->() const { return dialogo_; }
    bool Existe() const { return dialogo_ != nullptr; }

private:
    TF_DigitacaoPedidoDetalhe& detalhe_;
    TF_DetailGrid5* dialogo_;
};

// Used by the add and change actions, which cannot work without the dialog. Removing an item does
// not need it and falls back to the base form.
void DialogoIndisponivel() {
    MessageBox("Atenção! A digitação de itens do pedido não está disponível nesta instalação.",
               ".:: Atenção ::.", MB_OK | MB_ICONWARNING);
}

}  // namespace

// Adds an item: checks the expected quantity, saves an order that is in edit, hands the list to
// the dialog and reads it again afterwards. The last step also runs after a failure or a cancel,
// so the grid shows what the database holds.
void TF_DigitacaoPedidoDetalhe::B_AdicionaClick(Component* Sender) {
    (void)Sender;
    // Stops the user before any dialog is created when the box is empty or holds "0". Other
    // spellings of zero go on to the numeric test in BeforeInsert.
    if (F_DigitacaoPedido->vExibirQtdeNegociadaMixProduto) {
        const std::string prevista = rtl::Trim(edtQuantidadePrevista.Text());
        if (prevista.empty() || prevista == "0") {
            MessageBox("Por favor Informe a Quantidade Prevista, não pode ser 0",
                       ".:: Informação ::.", MB_OK | MB_ICONINFORMATION);
            return;
        }
    }
    Visualiza_Descontos();
    if (tratandoAdiciona_)
        return;  // a second click while the first one runs does nothing
    // The flag is shared by the add, change and remove actions, so none of them can start while
    // another is at work, for instance through a shortcut key while messages are being processed.
    tratandoAdiciona_ = true;
    try {
        DialogoItem dialogo(*this);
        if (B_Adiciona.Enabled()) {
            // The order is saved before the item is typed, so that the item refers to an order
            // already written, and is then put back in edit for the user. modifica_item is set
            // before Grava so that it already has its value while the order is being saved.
            if (PedidoEmEdicao()) {
                modifica_item = false;
                Grava();
                EditaPedido();
            }
            // Drops item changes still waiting in the cache, so that the new item is not written
            // together with leftovers from an earlier action.
            Q_Item_Pedido.CancelUpdates();
            if (dialogo.Existe())
                dialogo->NovoRegistro(Q_Item_Pedido);
            else
                DialogoIndisponivel();
        }
    } catch (...) {
        // The flag must be lowered on this path too, or later clicks on all three actions would
        // return without doing anything. The exception is then passed on after the list has been
        // restored.
        tratandoAdiciona_ = false;
        ReabreItens();
        TravaClienteAgente();
        throw;
    }
    tratandoAdiciona_ = false;
    ReabreItens();
    TravaClienteAgente();
}

// Changes the current item. It follows the same path as adding, but has to keep hold of the item
// while the order is saved and the list is read again. On an empty list it only sets
// realiza_consulta and leaves.
void TF_DigitacaoPedidoDetalhe::B_AlteraClick(Component* Sender) {
    (void)Sender;
    if (!Q_Item_Pedido.Active() || Q_Item_Pedido.IsEmpty()) {
        realiza_consulta = true;
        return;
    }
    realiza_consulta = false;
    if (tratandoAdiciona_)
        return;
    tratandoAdiciona_ = true;
    // The key is kept by value because the saving of the order and the reopening of the list can
    // both move the cursor.
    const rtl::Variant item = Q_Item_Pedido.FieldByName("SEQUENCIAL_ITEM_PEDIDO").Value();
    try {
        DialogoItem dialogo(*this);
        if (B_Altera.Enabled()) {
            if (PedidoEmEdicao()) {
                modifica_item = true;
                // alterarPedido decides whether the pending changes of the order are saved or
                // cancelled. In both cases the order is put back in edit, so the user returns to
                // the state he was in.
                if (alterarPedido())
                    Grava();
                else
                    Pedido().Cancel();
                EditaPedido();
            }
            if (dialogo.Existe()) {
                // Saving the order may have moved the list, and the dialog works on the current
                // row; without this step it could open a different item.
                Q_Item_Pedido.Locate("SEQUENCIAL_ITEM_PEDIDO", item);
                dialogo->AlteraRegistro(Q_Item_Pedido);
            } else {
                DialogoIndisponivel();
            }
        }
    } catch (...) {
        tratandoAdiciona_ = false;
        ReabreItens();
        throw;
    }
    tratandoAdiciona_ = false;
    ReabreItens();
    // The list was reopened and stands at its start, so the user is brought back to the item he
    // changed.
    Q_Item_Pedido.Locate("SEQUENCIAL_ITEM_PEDIDO", item);
}

// Removes the current item. The order is saved first if it is in edit, and an empty list is
// treated as in B_AlteraClick. Client and agent are checked again at the end, because the last
// item may have gone.
void TF_DigitacaoPedidoDetalhe::B_ExcluiClick(Component* Sender) {
    (void)Sender;
    if (!Q_Item_Pedido.Active() || Q_Item_Pedido.IsEmpty()) {
        realiza_consulta = true;
        return;
    }
    realiza_consulta = false;
    if (tratandoAdiciona_)
        return;
    tratandoAdiciona_ = true;
    try {
        DialogoItem dialogo(*this);
        if (B_Exclui.Enabled()) {
            if (PedidoEmEdicao()) {
                Grava();
                EditaPedido();
            }
            // The delete needs no dialog of its own: without the item dialog
            // the base record form asks and deletes.
            std::unique_ptr<TF_DetailGrid5, void (*)(TF_DetailGrid5*)> base(
                nullptr, [](TF_DetailGrid5* f) { Free(f); });
            // Points at the form that does the work without owning it. The item dialog belongs to
            // DialogoItem and the fallback form to base, so each is freed once, and after the
            // delete has ended.
            TF_DetailGrid5* quem = nullptr;
            if (dialogo.Existe()) {
                quem = &*dialogo.operator->();
            } else {
                base.reset(Create<TF_DetailGrid5>(this));
                quem = base.get();
            }
            // Whichever form runs the delete, the list's BeforeDelete and AfterDelete events
            // remove the dependent rows, write the delete and lower the total.
            quem->ExcluiRegistro(Q_Item_Pedido, true, 0);
        }
    } catch (...) {
        tratandoAdiciona_ = false;
        ReabreItens();
        TravaClienteAgente();
        throw;
    }
    tratandoAdiciona_ = false;
    ReabreItens();
    TravaClienteAgente();
}

// ---- buttons on every move -----------------------------------------------------------

void TF_DigitacaoPedidoDetalhe::Q_Item_PedidoAfterScroll(db::Dataset& DataSet) {
    (void)DataSet;
    // This runs on every move of the cursor, including the one made by opening the list. It does
    // nothing without the order list form or an open order, and it also skips loops that walk the
    // list with its controls disabled, which would otherwise make the buttons flicker.
    if (F_DigitacaoPedido == nullptr || !Pedido().Active() || Q_Item_Pedido.ControlsDisabled())
        return;
    db::Query& pedido = Pedido();
    TF_DigitacaoPedido& lista = *F_DigitacaoPedido;
    auto texto = [&pedido](const char* c) { return pedido.FieldByName(c).AsString(); };
    const bool fechado = pedido.FieldByName("FECHADO").AsFloat() == 1;
    const bool filho = !pedido.FieldByName("SEQUENCIAL_PEDIDO_ORIGEM").IsNull();
    const bool refaturado = pedido.FieldByName("PEDIDO_REFATURADO").AsFloat() == 1;
    const bool faturado = texto("SITUACAO_PED") == "Faturado";
    // EXPEDIDO in this list is the number of lot rows of the item, not the item's own flag, which
    // the select names EXPEDIDO_ITEM. The value belongs to the current row, so the remove button
    // can change from one item to the next.
    const bool temLotes = Q_Item_Pedido.Active() && !Q_Item_Pedido.IsEmpty() &&
                          Q_Item_Pedido.FieldByName("EXPEDIDO").AsFloat() > 0;
    auto cortes = [this](bool ligado) {
        btnListaCortesProdutos.SetEnabled(ligado);
        btnCortarProdutoPedido.SetEnabled(ligado);
    };
    auto grade = [this](bool ligada) { HabilitaControles(cxGridItens, ligada); };
    // Switches the whole panel, and so the cut buttons with it. Code that turns the panel on must
    // set any exception afterwards, as the cortes(false) near the end does.
    auto painel = [this](bool ligado) { HabilitaControles(Panel2, ligado); };

    // A closed order, or one that comes from another order, is settled first and overrides the
    // rules below. Only the change button stays on, so the item can still be opened.
    if (fechado || filho) {
        B_Adiciona.SetEnabled(false);
        B_Exclui.SetEnabled(false);
        B_Altera.SetEnabled(true);
        cortes(false);
        grade(false);
        return;
    }
    // With this method the buttons keep the state they already had.
    if (lista.vCalculoFaturamento == "METODO_C")
        return;
    const bool formaR = rtl::VarToStr(ValorConfiguracao("forma_faturamento")) == "R";
    // The rules depend on the billing form. When it is not "R", a billed order loses add and
    // remove; otherwise the origin and the lots of the current item decide. An order of origin
    // "CA" gets the full panel on an item without lots, but on an item with two lots the remove
    // button goes off and change stays on.
    if (!formaR) {
        if (texto("CONDICAO_PEDIDO") == "FATURADO" || (refaturado && lista.origem != "BO")) {
            B_Adiciona.SetEnabled(false);
            B_Exclui.SetEnabled(false);
            cortes(false);
            grade(false);
        } else if (lista.origem != "BO" && !temLotes) {
            painel(true);
            grade(true);
        } else if (lista.origem != "BO") {
            B_Altera.SetEnabled(true);
            B_Exclui.SetEnabled(false);
            cortes(false);
        } else {
            // In an order of origin "BO" the items cannot be added with the normal button, but
            // those present can be changed and removed.
            B_Adiciona.SetEnabled(false);
            B_Altera.SetEnabled(true);
            B_Exclui.SetEnabled(true);
            cortes(false);
            grade(true);
        }
    } else {
        // Two independent ways to be free: an order of origin "CA" without a seal number, whatever
        // its billing state, or an order with a shipping mode above 0 that is neither billed nor
        // billed again.
        const bool livre =
            (pedido.FieldByName("NUMERO_LACRE").IsNull() && lista.origem == "CA") ||
            (pedido.FieldByName("MODO_EMBARQUE").AsFloat() > 0 && !faturado && !refaturado);
        if (livre) {
            // In a free order a new item can be added even while the cursor is on an item with
            // lots; the lots only block the removal of that item and the grid.
            B_Adiciona.SetEnabled(true);
            if (!temLotes) {
                painel(true);
                grade(true);
            } else {
                B_Altera.SetEnabled(true);
                B_Exclui.SetEnabled(false);
                grade(false);
                cortes(false);
            }
        } else if (lista.origem == "BO" && !faturado) {
            B_Adiciona.SetEnabled(false);
            B_Altera.SetEnabled(true);
            B_Exclui.SetEnabled(true);
            cortes(false);
            grade(true);
        } else {
            B_Altera.SetEnabled(true);
            cortes(true);
        }
    }
    // The cut dialogs come with the cut screens: their buttons stay off.
    cortes(false);
    // The calculation needs at least one item to work on, so the button follows the state of the
    // list.
    if (lista.vExibirQtdeNegociadaMixProduto)
        btnCalcular.SetEnabled(Q_Item_Pedido.Active() && !Q_Item_Pedido.IsEmpty());
}

// Chooses the text colour of one grid row. Later rules win: a row made green because it was cut
// turns red if its price is also under the minimum. Starting from black makes sure that no colour
// is carried over from another row.
void TF_DigitacaoPedidoDetalhe::cxGridItensDBTVCustomDrawCell(int RecordIndex, CellStyle& Style) {
    Style.TextColor = clBlack;
    // Reads from the record being painted, not from the dataset, whose current row is usually a
    // different one. A column that is not in the grid reads as null, so the rule that uses it does
    // not apply.
    auto valor = [this, RecordIndex](const char* campo) -> rtl::Variant {
        const GridColumn* coluna = cxGridItensDBTV.ColumnByFieldName(campo);
        return coluna == nullptr ? rtl::Variant::Null()
                                 : cxGridItensDBTV.Value(RecordIndex, *coluna);
    };
    if (!Q_Item_Pedido.Active())
        return;
    const std::string rotulo = rtl::VarToStr(valor("ROTULO"));
    if (rotulo == "CANCELADO") {
        Style.TextColor = clRed;
    } else {
        const rtl::Variant quantidade = valor("QUANTIDADE");
        const rtl::Variant corte = valor("QUANTIDADE_CORTE");
        // Green marks an item whose quantity is zero and which has a cut quantity. Quantity 0 with
        // 12 cut turns green; quantity 5 with 7 cut stays black. A null quantity is not taken as
        // zero.
        if (!quantidade.IsNullOrEmpty() && quantidade.AsFloat() == 0 && !corte.IsNullOrEmpty() &&
            corte.AsFloat() > 0)
            Style.TextColor = clGreen;
    }
    // Prices are compared only for users with the release permission and while the list is being
    // browsed, so a row in the middle of an insert or edit is not judged.
    if (vPERMITE_LIBERAR_PRECO_VENDA && Q_Item_Pedido.State() == db::DatasetState::Browse) {
        // The default of -1 marks a price that is missing or cannot be read, and the test below
        // lets it through without a mark. A real price of 0 is compared like any other.
        const double unitario = rtl::StrToFloatDef(rtl::VarToStr(valor("VALOR_UNITARIO")), -1);
        // The listed column carries no minimum: the price routines keep each
        // item's minimum by its key.
        const rtl::Variant item = valor("SEQUENCIAL_ITEM_PEDIDO");
        // A record without a key gets a zero minimum, and zero means that there is nothing to
        // compare with.
        const rtl::Currency minimo =
            item.IsNullOrEmpty() ? rtl::Currency() : PrecoMinimoItem(item.AsFloat());
        // Both sides are compared as Currency, so tiny binary differences do not mark a price that
        // equals the minimum. With a minimum of 10.00, a price of 9.50 turns red and shows the
        // message panel, and a price of 10.00 does not.
        if (unitario >= 0 && minimo > rtl::Currency() &&
            rtl::Currency::FromDouble(unitario) < minimo) {
            Style.TextColor = clRed;
            pnlMensagemGrid.SetVisible(true);
        }
    }
}

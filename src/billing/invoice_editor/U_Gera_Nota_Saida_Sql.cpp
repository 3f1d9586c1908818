// The SQL texts of the manual invoice screen.

#include "billing/invoice_editor/U_Gera_Nota_Saida.h"
#include "framework/global/DataBaseAccess.h"

using velta::framework::SqlLines;

namespace {

// Replaces the whole statement text of q with the given lines; nothing is opened here.
void Texto(velta::db::Query& q, std::initializer_list<std::string_view> linhas) {
    q.SQL().SetText(SqlLines(linhas));
}

// The quantity of a product already on the load's invoices.
constexpr const char* kJaFaturado =
    "(SELECT NVL(SUM(S.QUANTIDADE), 0) FROM VELTA_VEN.ITEM_SAIDA_PRODUTO S"
    " JOIN VELTA_MAT.NOTA_SAIDA N ON N.SEQUENCIAL_NOTA_SAIDA = S.SEQUENCIAL_NOTA_SAIDA"
    " WHERE N.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO"
    " AND S.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO)";

// The lots of one order item (or of the load's product) not yet taken, the
// first QUANTIDADE_PESOS of them, with their summed weights.
std::string Lotes(const std::string& filtro) {
    // filtro is spliced unbracketed ahead of further AND conditions, so it must be a condition or
    // several joined by AND: a top-level OR would let lots past the tests that follow. SUM(...)
    // OVER () repeats the total on every row, so a reader gets the summed weight from whichever
    // row it stands on: lots of 10, 12 and 11 give 33 in PESO on all three rows. Lots without a
    // weight count as zero.
    return SqlLines(
        {"SELECT /*PRG #4486*/ X.ID_ITEM_PEDIDO_LOTE, SUM(NVL(X.PESO, 0)) OVER () PESO,",
         "       SUM(NVL(X.PESO_EMBALAGEM, 0)) OVER () PESO_EMBALAGEM",
         "  FROM (SELECT L.ID_ITEM_PEDIDO_LOTE, L.PESO, L.PESO_EMBALAGEM",
         "          FROM VELTA_VEN.ITEM_PEDIDO_LOTE L",
         "          JOIN VELTA_VEN.ITEM_PEDIDO I ON I.SEQUENCIAL_ITEM_PEDIDO = "
         "L.SEQUENCIAL_ITEM_PEDIDO",
         "          JOIN VELTA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = I.SEQUENCIAL_PEDIDO",
         "         WHERE " + filtro, "           AND NVL(L.DISTRIBUIDO, 0) = 0",
         "           AND L.ID_ITEM_SAIDA_PRODUTO IS NULL",
         "           AND ROWNUM <= :QUANTIDADE_PESOS",
         "         ORDER BY L.ID_ITEM_PEDIDO_LOTE) X"});
}

}  // namespace

// Gives the screen's datasets and its item update object their SQL. It opens nothing, so it has to
// run before the first of these queries is opened. The column names chosen here are the field
// names that code reading the datasets must use, and the names after the colons are the parameters
// to be filled before opening.
void TF_Gera_Nota_Saida_Desenho(TF_Gera_Nota_Saida& f) {
    // The outer joins keep an order in the list even when its customer or representative has no
    // matching row; the label then ends after the dash. Customer code 12 reads "000012 - "
    // followed by the name. Orders without a loading position count as 0 and so come before
    // positions 1, 2 and up.
    Texto(f.Q_Pedido,
          {"SELECT /*PRG #4486*/ P.SEQUENCIAL_PEDIDO, P.NUMERO_PEDIDO, P.CODIGO_CLIENTE,",
           "       P.SEQUENCIAL_CATEGORIA_PEDIDO, P.CODIGO_REPRESENTANTE, NVL(P.VALOR_FRETE, 0) "
           "VALOR_FRETE,",
           "       LPAD(TO_CHAR(P.CODIGO_CLIENTE), 6, '0') || ' - ' || C.RAZAO_SOCIAL CLIENTE,",
           "       LPAD(TO_CHAR(P.CODIGO_REPRESENTANTE), 6, '0') || ' - ' || R.NOME REPRESENTANTE",
           "  FROM VELTA_VEN.PEDIDO P",
           "  LEFT JOIN VELTA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = P.CODIGO_CLIENTE",
           "  LEFT JOIN VELTA_FIN.REPRESENTANTE R ON R.SEQUENCIAL_REPRESENTANTE = "
           "P.SEQUENCIAL_REPRESENTANTE",
           " WHERE P.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO",
           " ORDER BY NVL(P.ORDEM_CARREGAMENTO, 0), P.SEQUENCIAL_PEDIDO"});
    // QUANTIDADE is what is still to be invoiced: the shipped quantity, or the quantity to invoice
    // when nothing was recorded as shipped, less what the load's notes already hold of the
    // product. With 10 shipped and 4 invoiced, 6 remain; with 10 invoiced the row drops out
    // through QUANTIDADE <> 0. That filter acts before the window sums, so TOTAL_PECAS and
    // VALOR_TOTAL_GERAL cover just the rows returned.
    const std::string itens = SqlLines(
        {"SELECT /*PRG #4486*/ X.*, SUM(X.QUANTIDADE) OVER () TOTAL_PECAS,",
         "       SUM(X.VALOR_TOTAL) OVER () VALOR_TOTAL_GERAL",
         "  FROM (SELECT I.SEQUENCIAL_ITEM_PEDIDO, I.SEQUENCIAL_PEDIDO, "
         "I.SEQUENCIAL_PRODUTO,",
         "               NVL(I.QUANTIDADE_EXPEDIDO, I.QUANTIDADE_FATURAR) - " +
             std::string(kJaFaturado) + " QUANTIDADE,",
         "               I.VALOR_UNITARIO VALOR, NVL(I.DESCONTO, 0) DESCONTO,",
         "               PR.CODIGO_UNIDADE_MEDIDA, PR.CODIGO_PRODUTO, PR.DESCRICAO NOME,",
         "               PR.SEQUENCIAL_LINHA LINHA, CAST(NULL AS VARCHAR2(30)) "
         "ESPECIE_VOLUME,",
         "               CAST(NULL AS VARCHAR2(30)) MARCA,",
         "               ROUND(CASE WHEN I.TIPO_UNIDADE_MEDIDA = 'U'",
         "                          THEN NVL(I.QUANTIDADE_EXPEDIDO, 0) * NVL(PR.PESO_LIQUIDO, "
         "0) * NVL(I.VALOR_UNITARIO, 0)",
         "                          ELSE NVL(I.QUANTIDADE_EXPEDIDO, 0) * "
         "NVL(I.VALOR_UNITARIO, 0) END, 2) VALOR_TOTAL,",
         "               NVL(I.QUANTIDADE_PESO, 0) PESO", "          FROM VELTA_VEN.ITEM_PEDIDO I",
         "          JOIN VELTA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = I.SEQUENCIAL_PEDIDO",
         "          JOIN VELTA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = "
         "I.SEQUENCIAL_PRODUTO",
         "         WHERE P.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO) X",
         " WHERE X.QUANTIDADE <> 0", " ORDER BY X.NOME"});
    f.Q_Item_Pedido.SQL().SetText(itens);
    // The whole-load twin has one row per product and the same column names as Q_Item_Pedido, so
    // code reading the fields can work with either. The invoiced quantity is the same for each
    // order item of a product, hence MAX and not SUM: items of 10 and 5 with 4 invoiced leave 15 -
    // 4 = 11, while summing would take the 4 off twice. Prices, discounts and the order keys are
    // 0, as a merged row belongs to no single order.
    Texto(f.Q_ItemPedidoDistribuir,
          {"SELECT /*PRG #4486*/ X.*, SUM(X.QUANTIDADE) OVER () TOTAL_PECAS,",
           "       SUM(X.VALOR_TOTAL) OVER () VALOR_TOTAL_GERAL",
           "  FROM (SELECT 0 SEQUENCIAL_ITEM_PEDIDO, 0 SEQUENCIAL_PEDIDO, I.SEQUENCIAL_PRODUTO,",
           "               SUM(NVL(I.QUANTIDADE_EXPEDIDO, I.QUANTIDADE_FATURAR)) - MAX(" +
               std::string(kJaFaturado) + ") QUANTIDADE,",
           "               0 VALOR, 0 DESCONTO, PR.CODIGO_UNIDADE_MEDIDA, PR.CODIGO_PRODUTO,",
           "               PR.DESCRICAO NOME, PR.SEQUENCIAL_LINHA LINHA,",
           "               CAST(NULL AS VARCHAR2(30)) ESPECIE_VOLUME, CAST(NULL AS VARCHAR2(30)) "
           "MARCA,",
           "               0 VALOR_TOTAL, SUM(NVL(I.QUANTIDADE_PESO, 0)) PESO",
           "          FROM VELTA_VEN.ITEM_PEDIDO I",
           "          JOIN VELTA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = I.SEQUENCIAL_PEDIDO",
           "          JOIN VELTA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO",
           "         WHERE P.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO",
           "         GROUP BY I.SEQUENCIAL_PRODUTO, PR.CODIGO_UNIDADE_MEDIDA, PR.CODIGO_PRODUTO,",
           "                  PR.DESCRICAO, PR.SEQUENCIAL_LINHA) X", " WHERE X.QUANTIDADE <> 0",
           " ORDER BY X.NOME"});
    // An item's total is quantity for unit type "U", otherwise weight, times the price less its
    // percentage discount: 10 units at 5.00 with 10 percent off give 10 * 4.50 = 45.00. A null
    // unit type falls into the weight branch. The CAST(NULL ...) columns give the dataset typed
    // fields that this query does not read from a table; the statements below write none of them.
    Texto(f.Q_Item_Saida,
          {"SELECT /*PRG #4486*/ X.*, SUM(X.QUANTIDADE) OVER () TOTAL_PECAS,",
           "       SUM(X.VALOR_TOTAL) OVER () VALOR_TOTAL_GERAL,",
           "       SUM(X.PESO) OVER () PESO_TOTAL_GERAL",
           "  FROM (SELECT I.SEQUENCIAL_ITEM_SAIDA_PRODUTO, I.SEQUENCIAL_NOTA_SAIDA,",
           "               I.SEQUENCIAL_PRODUTO, I.QUANTIDADE, I.VALOR_UNITARIO, "
           "I.TIPO_UNIDADE_MEDIDA,",
           "               I.DESCONTO, I.PESO, I.VALOR_UNITARIO_PAUTA, "
           "I.CODIGO_SITUACAO_TRIBUTARIA,",
           "               I.CODIGO_NATUREZA_OPERACAO, PR.CODIGO_PRODUTO, PR.DESCRICAO,",
           "               CAST(NULL AS VARCHAR2(30)) ESPECIE_VOLUME, CAST(NULL AS VARCHAR2(30)) "
           "MARCA,",
           "               DECODE(I.TIPO_UNIDADE_MEDIDA, 'U', 'Unidade', 'Peso') "
           "DESCRICAO_TIPO_UNIDADE,",
           "               ROUND(DECODE(I.TIPO_UNIDADE_MEDIDA, 'U', NVL(I.QUANTIDADE, 0), "
           "NVL(I.PESO, 0)) *",
           "                     (NVL(I.VALOR_UNITARIO, 0) - NVL(I.VALOR_UNITARIO, 0) * "
           "NVL(I.DESCONTO, 0) / 100), 2) VALOR_TOTAL,",
           "               CAST(NULL AS NUMBER) SEQUENCIAL_ITEM_PEDIDO",
           "          FROM VELTA_VEN.ITEM_SAIDA_PRODUTO I",
           "          JOIN VELTA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO",
           "         WHERE I.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA) X",
           " ORDER BY X.SEQUENCIAL_ITEM_SAIDA_PRODUTO"});
    // The column order must match the VALUES list of the insert below, name for name; the item's
    // own key is put in front of it there.
    const char* colunas =
        "SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PRODUTO, QUANTIDADE, VALOR_UNITARIO, "
        "TIPO_UNIDADE_MEDIDA, DESCONTO, PESO, VALOR_UNITARIO_PAUTA, CODIGO_SITUACAO_TRIBUTARIA, "
        "CODIGO_NATUREZA_OPERACAO";
    // The key comes from the row itself, so SEQUENCIAL_ITEM_SAIDA_PRODUTO must be filled before
    // the insert is applied. An item without a tax situation is stored with '040', and the update
    // below repeats that default so that an edit cannot store a null.
    f.Upd_Item_Saida.InsertSQL().SetText(
        std::string("INSERT INTO VELTA_VEN.ITEM_SAIDA_PRODUTO (SEQUENCIAL_ITEM_SAIDA_PRODUTO, ") +
        colunas +
        ")\nVALUES (:SEQUENCIAL_ITEM_SAIDA_PRODUTO, :SEQUENCIAL_NOTA_SAIDA, :SEQUENCIAL_PRODUTO, "
        ":QUANTIDADE, :VALOR_UNITARIO, :TIPO_UNIDADE_MEDIDA, :DESCONTO, :PESO, "
        ":VALOR_UNITARIO_PAUTA, NVL(:CODIGO_SITUACAO_TRIBUTARIA, '040'), "
        ":CODIGO_NATUREZA_OPERACAO)");
    // The note's key is not among the columns set, so an edit cannot move an item to another note.
    f.Upd_Item_Saida.ModifySQL().SetText(
        "UPDATE VELTA_VEN.ITEM_SAIDA_PRODUTO SET SEQUENCIAL_PRODUTO = :SEQUENCIAL_PRODUTO,\n"
        "  QUANTIDADE = :QUANTIDADE, VALOR_UNITARIO = :VALOR_UNITARIO, TIPO_UNIDADE_MEDIDA = "
        ":TIPO_UNIDADE_MEDIDA,\n"
        "  DESCONTO = :DESCONTO, PESO = :PESO, VALOR_UNITARIO_PAUTA = :VALOR_UNITARIO_PAUTA,\n"
        "  CODIGO_SITUACAO_TRIBUTARIA = NVL(:CODIGO_SITUACAO_TRIBUTARIA, '040'),\n"
        "  CODIGO_NATUREZA_OPERACAO = :CODIGO_NATUREZA_OPERACAO\n"
        "WHERE SEQUENCIAL_ITEM_SAIDA_PRODUTO = :OLD_SEQUENCIAL_ITEM_SAIDA_PRODUTO");
    f.Upd_Item_Saida.DeleteSQL().SetText(
        "DELETE FROM VELTA_VEN.ITEM_SAIDA_PRODUTO WHERE SEQUENCIAL_ITEM_SAIDA_PRODUTO = "
        ":OLD_SEQUENCIAL_ITEM_SAIDA_PRODUTO");
    // Each item is rounded before the sum, so the total agrees with the line totals of
    // Q_Item_Saida: two items of 0.335 make 0.68, not 0.67. TOTAL_PRODUTOS is already net of the
    // item discounts; the note's own discounts come off next and the freight is added: 65.00 -
    // 5.00 + 12.00 = 72.00. Selecting from DUAL yields one row even for a note without items. The
    // sums read the table, so items not yet written there do not count.
    Texto(f.Q_Totais,
          {"SELECT /*PRG #4486*/ X.TOTAL_PRODUTOS, X.TOTAL_DESCONTOS,",
           "       X.TOTAL_PRODUTOS - X.TOTAL_DESCONTOS + NVL(:valor_frete, 0) TOTAL_NOTA",
           "  FROM (SELECT (SELECT NVL(SUM(ROUND(DECODE(I.TIPO_UNIDADE_MEDIDA, 'U', "
           "NVL(I.QUANTIDADE, 0),",
           "                       NVL(I.PESO, 0)) * (NVL(I.VALOR_UNITARIO, 0) - "
           "NVL(I.VALOR_UNITARIO, 0) *",
           "                       NVL(I.DESCONTO, 0) / 100), 2)), 0)",
           "                  FROM VELTA_VEN.ITEM_SAIDA_PRODUTO I",
           "                 WHERE I.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA) "
           "TOTAL_PRODUTOS,",
           "               (SELECT NVL(SUM(D.VALOR), 0) FROM VELTA_MAT.NOTA_SAIDA_DESCONTO D",
           "                 WHERE D.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA) "
           "TOTAL_DESCONTOS",
           "          FROM DUAL) X"});
    // Notes in situation 'C' or 'R' add no weight. The NVL matters: a null situation would make
    // NOT IN yield null and silently drop the note, whereas here it counts as 'G'.
    Texto(f.Q_Peso_Romaneio,
          {"SELECT /*PRG #4486*/ NVL(SUM(I.PESO), 0) PESO", "  FROM VELTA_VEN.ITEM_SAIDA_PRODUTO I",
           "  JOIN VELTA_MAT.NOTA_SAIDA N ON N.SEQUENCIAL_NOTA_SAIDA = I.SEQUENCIAL_NOTA_SAIDA",
           " WHERE N.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO",
           "   AND NVL(N.SITUACAO, 'G') NOT IN ('C', 'R')"});
    Texto(f.Q_Parametros,
          {"SELECT /*PRG #4486*/ UTILIZA_ORDEM_CARREGAMENTO, CONSULTA_SINTEGRA,",
           "       CONSULTA_SINTEGRA_MARCHANT, UTILIZA_FRETE_PEDIDO, SERIE, ESPECIE",
           "  FROM velta_ven.parametros WHERE codigo_empresa = :codigo_empresa"});
    // The SELECT itself calls the database function, so opening the query again calls it again;
    // keep the value read if it is needed twice.
    Texto(f.Q_NumeroNFe, {"SELECT /*PRG #4486*/ VELTA_MAT.GERAR_NUMERO_NFE(:empresa, 'NS') "
                          "NUMERO_NOTA FROM DUAL"});
    // Aggregates without GROUP BY return one row even for a load without orders, with the flag at
    // 0. Among several orders the highest flag wins: 0, 0 and 1 give 1. Series and species are
    // likewise the greatest value found, each on its own.
    Texto(f.Q_CategoriaPedido,
          {"SELECT /*PRG #4486*/ NVL(MAX(CP.GERA_DOC_SEM_VALIDADE_FISCAL), 0) "
           "GERA_DOC_SEM_VALIDADE_FISCAL,",
           "       MAX(CP.SERIE) SERIE_CATEGORIA, MAX(CP.ESPECIE) ESPECIE_CATEGORIA",
           "  FROM VELTA_VEN.PEDIDO P",
           "  JOIN VELTA_VEN.CATEGORIA_PEDIDO CP ON CP.SEQUENCIAL_CATEGORIA_PEDIDO = "
           "P.SEQUENCIAL_CATEGORIA_PEDIDO",
           " WHERE P.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO"});
    // The destination is the region of the customer's state. An unknown customer or one without a
    // matching state makes the subquery null, and the query then returns no row. The subquery must
    // not find more than one state, or Oracle raises an error.
    Texto(f.Q_GrupoIcms,
          {"SELECT /*PRG #4486*/ G.CODIGO_SITUACAO_TRIBUTARIA, G.CODIGO_NATUREZA_OPERACAO",
           "  FROM velta_ven.item_grupo_icms G",
           "  JOIN VELTA_VEN.PRODUTO PR ON PR.ID_GRUPO_ICMS = G.ID_GRUPO_ICMS",
           " WHERE PR.SEQUENCIAL_PRODUTO = :SEQUENCIAL_PRODUTO",
           "   AND G.SEQUENCIAL_CATEGORIA_PEDIDO = :SEQUENCIAL_CATEGORIA_PEDIDO",
           "   AND G.DESTINO = (SELECT E.CODIGO_REGIAO_UF FROM velta_mat.estado E",
           "                     JOIN velta_fin.cliente C ON C.UF = E.UF",
           "                    WHERE C.CODIGO_CLIENTE = :CODIGO_CLIENTE)"});
    // Components are returned just for a parent product whose ROMANEIO_COMPOSICAO is 1; for others
    // the result is empty even if components are recorded.
    Texto(f.Q_ExisteComposicao,
          {"SELECT /*PRG #4486*/ C.SEQUENCIAL_PRODUTO_FILHO, C.QUANTIDADE",
           "  FROM VELTA_VEN.COMPOSICAO C",
           "  JOIN VELTA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = C.SEQUENCIAL_PRODUTO_PAI",
           " WHERE C.SEQUENCIAL_PRODUTO_PAI = :SEQUENCIAL_PRODUTO",
           "   AND NVL(PR.ROMANEIO_COMPOSICAO, 0) = 1"});
    // The constant 1 supplies a QUANTIDADE column like that of the composition query above.
    Texto(f.Q_ExisteSimilar, {"SELECT /*PRG #4486*/ G.PRODUTO_SUBSTITUIDO, 1 QUANTIDADE",
                              "  FROM VELTA_VEN.GRUPO_PRODUTO G",
                              " WHERE G.SEQUENCIAL_PRODUTO = :SEQUENCIAL_PRODUTO"});
    // Lots of a single order item, for items listed by Q_Item_Pedido.
    f.Q_BkpItemPedidoLote.SQL().SetText(
        Lotes("L.SEQUENCIAL_ITEM_PEDIDO = :SEQUENCIAL_ITEM_PEDIDO"));
    // Lots of a product across all orders of the load, matching the merged rows of
    // Q_ItemPedidoDistribuir, which carry no usable order item key.
    f.Q_ItemLoteDistribuir.SQL().SetText(
        Lotes("P.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO AND I.SEQUENCIAL_PRODUTO = "
              ":SEQUENCIAL_PRODUTO"));
    // Must stay after the statement above, whose text it copies.
    f.Q_Composicao.SQL().SetText(f.Q_ItemLoteDistribuir.SQL().Text());
}
